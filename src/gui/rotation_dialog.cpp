/*
 * Edits a map rotation as a two-column list of map and game type, with add, remove, move and drag
 * reordering, and gives the result back through rotation(). A map cell keeps the map name in
 * kValueRole and shows it with its caption. A game-type cell holds the code itself, or the
 * keep-the-running-one text for an entry without a game type. ChoiceDelegate edits both columns
 * through an editable combo box, turning the chosen or typed text into a value and a shown text.
 * Each change to the rows or data reruns followLength, which shows or hides the line-cut warning;
 * followCurrentEntry keeps the buttons in step with the current entry.
 */
#include "gui/rotation_dialog.h"

#include "core/settings/setting_findings.h"
#include "core/settings/setting_kinds.h"
#include "core/table_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnex {
namespace {

enum Column { MapColumn, GameTypeColumn };

// The game type of a cell as the list shows it, "Search and Destroy (sd)".
QString shownGameType(const NamedCode &gameType)
{
    return QStringLiteral("%1 (%2)").arg(tableText(gameType.name), tableText(gameType.code));
}

// What a cell holds, beside the text it shows: the map or the game-type code
// as the rotation writes it.
constexpr int kValueRole = Qt::UserRole;

// A cell edited in a list that takes any text typed as well. `taken` gives
// the value of what was chosen or typed, `shown` the cell's text for a value.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    using Text = std::function<QString(const QString &)>;
    // choices fill the list; name becomes the accessible name of both the list and its edit field.
    ChoiceDelegate(QStringList choices, QString name, Text taken, Text shown, QObject *parent)
        : QStyledItemDelegate(parent), m_choices(std::move(choices)), m_name(std::move(name)),
          m_taken(std::move(taken)), m_shown(std::move(shown))
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *list = new QComboBox(parent);
        list->setEditable(true);
        // NoInsert keeps typed text out of the list; it stays only as the edit text.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->addItems(m_choices);
        list->setAccessibleName(m_name);
        list->lineEdit()->setAccessibleName(m_name);
        return list;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *list = static_cast<QComboBox *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        list->setEditText(text);
        for (int item = 0; item < list->count(); ++item) {
            // An item is chosen when it equals the cell's text or ends with that text in
            // parentheses, so the code "sd" picks "Search and Destroy (sd)"; when several match,
            // the last one wins.
            if (list->itemText(item) == text || list->itemText(item).endsWith(u'(' + text + u')'))
                list->setCurrentIndex(item);
        }
        // The whole text is selected, so typing replaces it.
        list->lineEdit()->selectAll();
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // currentText is the edit text, whether chosen or typed. m_taken turns it into the value
        // stored in kValueRole, and m_shown gives the cell's EditRole text, which a tree item also
        // shows.
        const QString value = m_taken(static_cast<QComboBox *>(editor)->currentText());
        model->setData(index, value, kValueRole);
        model->setData(index, m_shown(value), Qt::EditRole);
    }

private:
    QStringList m_choices;
    QString m_name;
    Text m_taken;
    Text m_shown;
};

} // namespace

QString RotationDialog::keepsRunningGameType()
{
    // This exact text is both the list's choice and the shown text for an entry with no game type;
    // rotation() turns it back into no game type.
    return QStringLiteral("keep the running one");
}

RotationDialog::RotationDialog(const ConfigTable &table, const MapRotation &rotation, const QString &newGameType,
                               const QStringList &mapCaptions, QWidget *parent)
    : QDialog(parent), m_table(table), m_mapCaptions(mapCaptions), m_rotation(rotation), m_newGameType(newGameType)
{
    setObjectName(QStringLiteral("RotationDialog"));
    setWindowTitle(QStringLiteral("Edit Rotation"));

    QStringList maps;
    for (const MapRow &map : table.maps)
        maps.append(shownMap(mapName(map).toString()));
    // table.maps must hold at least one map: its first is the map a new entry starts with.
    m_firstMap = mapName(table.maps.front()).toString();
    QStringList gameTypes;
    for (const NamedCode &gameType : table.gameTypes)
        gameTypes.append(shownGameType(gameType));
    // The last choice leaves the entry without a game type.
    gameTypes.append(keepsRunningGameType());

    m_entries = new QTreeWidget(this);
    m_entries->setObjectName(QStringLiteral("RotationEntries"));
    m_entries->setAccessibleName(QStringLiteral("Rotation entries"));
    m_entries->setAccessibleDescription(QStringLiteral("The maps the server plays in turn, each with its game "
                                                       "type; F2 edits the current cell"));
    m_entries->setColumnCount(2);
    m_entries->setHeaderLabels({QStringLiteral("Map"), QStringLiteral("Game Type")});
    m_entries->setRootIsDecorated(false);
    m_entries->setItemsExpandable(false);
    m_entries->setAllColumnsShowFocus(true);
    m_entries->setSelectionMode(QAbstractItemView::SingleSelection);
    // Left and Right go from a map to its game type.
    m_entries->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_entries->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    // Dragging moves entries within the list only.
    m_entries->setDragDropMode(QAbstractItemView::InternalMove);
    m_entries->setDefaultDropAction(Qt::MoveAction);
    m_entries->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Entries are dropped between others, never into one.
    m_entries->invisibleRootItem()->setFlags(m_entries->invisibleRootItem()->flags() | Qt::ItemIsDropEnabled);
    // Gives the first word of rotationWords, or an empty string for text with no words.
    const auto firstWord = [](const QString &typed) { return rotationWords(typed).value(0).toString(); };
    // A map chosen from the list, or typed by its place or its map name.
    const auto mapOf = [this, firstWord](const QString &typed) {
        for (qsizetype i = 0; i < qsizetype(m_table.maps.size()); ++i) {
            const QString name = mapName(m_table.maps[std::size_t(i)]).toString();
            if (typed == shownMap(name) || (!m_mapCaptions.value(i).isEmpty() && typed == m_mapCaptions.value(i)))
                return name;
        }
        return firstWord(typed);
    };
    const auto mapShown = [this](const QString &map) { return shownMap(map); };
    m_entries->setItemDelegateForColumn(MapColumn,
                                        new ChoiceDelegate(maps, QStringLiteral("Map"), mapOf, mapShown, this));
    // Tries the shown name with its code first, then a bare name through gameTypeByName, then the
    // first word; blank text becomes the keep-the-running-one text.
    const auto gameTypeOf = [&table, firstWord](const QString &typed) {
        for (const NamedCode &gameType : table.gameTypes) {
            if (typed == shownGameType(gameType))
                return tableText(gameType.code);
        }
        if (const NamedCode *named = gameTypeByName(table, typed))
            return tableText(named->code);
        const QString code = firstWord(typed);
        return code.isEmpty() ? keepsRunningGameType() : code;
    };
    // Game-type cells show the code as it is, and rotation() reads the game type from that text.
    const auto asItIs = [](const QString &code) { return code; };
    m_entries->setItemDelegateForColumn(
        GameTypeColumn, new ChoiceDelegate(gameTypes, QStringLiteral("Game type"), gameTypeOf, asItIs, this));
    for (const RotationEntry &entry : rotation.entries())
        m_entries->addTopLevelItem(makeItem(entry));
    // The list's edit field, not the list, holds the focus while a cell is
    // edited: the entries take it back once the edit has ended.
    for (const int column : {MapColumn, GameTypeColumn}) {
        // Queued, so the focus moves only after the editor has closed.
        connect(m_entries->itemDelegateForColumn(column), &QAbstractItemDelegate::closeEditor, m_entries,
                [this] { m_entries->setFocus(); }, Qt::QueuedConnection);
    }

    auto *add = new QPushButton(QStringLiteral("&Add"), this);
    m_remove = new QPushButton(QStringLiteral("&Remove"), this);
    m_moveUp = new QPushButton(QStringLiteral("Move &Up"), this);
    m_moveDown = new QPushButton(QStringLiteral("Move &Down"), this);
    add->setObjectName(QStringLiteral("AddEntry"));
    m_remove->setObjectName(QStringLiteral("RemoveEntry"));
    m_moveUp->setObjectName(QStringLiteral("MoveEntryUp"));
    m_moveDown->setObjectName(QStringLiteral("MoveEntryDown"));
    // No side button is auto-default, so Enter does not press whichever of them has focus.
    for (QPushButton *button : {add, m_remove, m_moveUp, m_moveDown})
        button->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &RotationDialog::addEntry);
    connect(m_remove, &QPushButton::clicked, this, &RotationDialog::removeEntry);
    connect(m_moveUp, &QPushButton::clicked, this, [this] { moveEntry(-1); });
    connect(m_moveDown, &QPushButton::clicked, this, [this] { moveEntry(1); });
    connect(m_entries, &QTreeWidget::currentItemChanged, this, &RotationDialog::followCurrentEntry);
    // A drop inserts rows without changing the current item, so the buttons are updated then as
    // well.
    connect(m_entries->model(), &QAbstractItemModel::rowsInserted, this, &RotationDialog::followCurrentEntry);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *side = new QVBoxLayout;
    for (QPushButton *button : {add, m_remove, m_moveUp, m_moveDown})
        side->addWidget(button);
    side->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_entries, 1);
    middle->addLayout(side);
    auto *whole = new QVBoxLayout(this);
    whole->addLayout(middle);
    m_lineCut = new QWidget(this);
    auto *sign = new QLabel(m_lineCut);
    const int signSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    sign->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(signSize, signSize));
    sign->setAlignment(Qt::AlignTop);
    m_lineCutText = new QLabel(m_lineCut);
    m_lineCutText->setObjectName(QStringLiteral("RotationLineCut"));
    m_lineCutText->setWordWrap(true);
    auto *warning = new QHBoxLayout(m_lineCut);
    warning->setContentsMargins(0, 0, 0, 0);
    warning->addWidget(sign);
    warning->addWidget(m_lineCutText, 1);
    whole->addWidget(m_lineCut);
    whole->addWidget(buttons);
    // Row insertions, removals, moves and cell edits all rerun followLength, since each changes
    // the rotation text.
    for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_entries->model(), changed, this, &RotationDialog::followLength);
    connect(m_entries->model(), &QAbstractItemModel::rowsMoved, this, &RotationDialog::followLength);
    connect(m_entries->model(), &QAbstractItemModel::dataChanged, this, &RotationDialog::followLength);
    followLength();
    resize(520, 360);

    setTabOrder(m_entries, add);
    setTabOrder(add, m_remove);
    setTabOrder(m_remove, m_moveUp);
    setTabOrder(m_moveUp, m_moveDown);
    setTabOrder(m_moveDown, buttons->button(QDialogButtonBox::Ok));
    setTabOrder(buttons->button(QDialogButtonBox::Ok), buttons->button(QDialogButtonBox::Cancel));
    // The first entry, if there is one, becomes current, so the keyboard starts in the list.
    if (m_entries->topLevelItemCount() > 0)
        m_entries->setCurrentItem(m_entries->topLevelItem(0));
    followCurrentEntry();
    m_entries->setFocus();
}

QString RotationDialog::shownMap(const QString &map) const
{
    // Captions are matched to maps by position; the map name is compared case-insensitively.
    for (qsizetype i = 0; i < qsizetype(m_table.maps.size()); ++i) {
        if (mapName(m_table.maps[std::size_t(i)]).compare(map, Qt::CaseInsensitive) == 0)
            return m_mapCaptions.value(i).isEmpty() ? map
                                                    : QStringLiteral("%1 (%2)").arg(m_mapCaptions.value(i), map);
    }
    return map;
}

QTreeWidgetItem *RotationDialog::makeItem(const RotationEntry &entry) const
{
    // A missing game type shows the keep-the-running-one text; the map's own name goes into
    // kValueRole. The flags leave out ItemIsDropEnabled, so drops land between entries.
    auto *item = new QTreeWidgetItem({shownMap(entry.map), entry.gameType ? *entry.gameType : keepsRunningGameType()});
    item->setData(MapColumn, kValueRole, entry.map);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    return item;
}

MapRotation RotationDialog::rotation() const
{
    QList<RotationEntry> entries;
    for (int i = 0; i < m_entries->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_entries->topLevelItem(i);
        // Entries whose map is blank after trimming are left out.
        const QString map = item->data(MapColumn, kValueRole).toString().trimmed();
        if (map.isEmpty())
            continue;
        const QString gameType = item->text(GameTypeColumn);
        entries.append({map, gameType == keepsRunningGameType() ? std::nullopt : std::optional(gameType)});
    }
    // Starts from the rotation it was given, so everything but the entries stays as it was.
    MapRotation rotation = m_rotation;
    rotation.setEntries(entries);
    return rotation;
}

void RotationDialog::addEntry()
{
    // A new entry starts on the table's first map with m_newGameType, or with no game type when
    // that is empty, and opens straight in the map editor.
    QTreeWidgetItem *item = makeItem({m_firstMap, m_newGameType.isEmpty() ? std::nullopt : std::optional(m_newGameType)});
    m_entries->addTopLevelItem(item);
    m_entries->setCurrentItem(item, MapColumn);
    m_entries->setFocus();
    m_entries->editItem(item, MapColumn);
}

void RotationDialog::removeEntry()
{
    const int row = m_entries->indexOfTopLevelItem(m_entries->currentItem());
    if (row < 0)
        return;
    // takeTopLevelItem hands the item back to the caller, so it is deleted here; the entry now in
    // that place, or the new last one, becomes current.
    delete m_entries->takeTopLevelItem(row);
    if (m_entries->topLevelItemCount() > 0)
        m_entries->setCurrentItem(m_entries->topLevelItem(std::min(row, m_entries->topLevelItemCount() - 1)));
    followCurrentEntry();
}

void RotationDialog::moveEntry(int by)
{
    const int row = m_entries->indexOfTopLevelItem(m_entries->currentItem());
    const int to = row + by;
    // Moves out of range do nothing: Move Up on row 0 gives -1.
    if (row < 0 || to < 0 || to >= m_entries->topLevelItemCount())
        return;
    QTreeWidgetItem *item = m_entries->takeTopLevelItem(row);
    // The item is taken out and inserted again at its new place.
    m_entries->insertTopLevelItem(to, item);
    m_entries->setCurrentItem(item);
    followCurrentEntry();
}

void RotationDialog::followLength()
{
    // The whole rotation is rebuilt each time; the warning shows only when rotationCutFinding
    // returns a finding for its text.
    const std::optional<Finding> cut = rotationCutFinding(m_table, rotation().text());
    m_lineCutText->setText(cut ? cut->text : QString());
    m_lineCut->setVisible(cut.has_value());
}

void RotationDialog::followCurrentEntry()
{
    const int row = m_entries->indexOfTopLevelItem(m_entries->currentItem());
    m_remove->setEnabled(row >= 0);
    // Up needs a row above and Down a row below; without a current entry all three buttons are
    // disabled.
    m_moveUp->setEnabled(row > 0);
    m_moveDown->setEnabled(row >= 0 && row + 1 < m_entries->topLevelItemCount());
}

} // namespace tarnex
