/*
 * Lists the opened config's lines that have no box of their own as a four-column table, and writes
 * value edits, additions and removals into the opened file that the setup's file function returns.
 * fill rebuilds m_rows from the document and creates fresh cells, and fillRow sets each row's
 * texts, roles, icons and tooltips. Both set m_filling so that takeTypedValue, connected to
 * itemChanged, ignores the window's own cell changes. A password's real value lives in kValueRole
 * while the cell text may be masked; the value delegate edits that role and flips m_revealed
 * through the eye. Each change to the file refills the table before edited is emitted.
 */
#include "gui/other_lines_window.h"

#include "core/engine/console_commands.h"
#include "core/identity.h"
#include "core/titles/common_variables.h"
#include "core/titles/secret_values.h"
#include "gui/add_variable_dialog.h"
#include "gui/assets.h"
#include "gui/password_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tarnex {
namespace {

// The window is never narrower than this, in pixels.
constexpr int kLeastWidth = 760;

// A value cell's value, which it shows unless it is a masked password;
// whether it holds a password; and whether the eye shows it.
constexpr int kValueRole = Qt::UserRole;
constexpr int kSecretRole = Qt::UserRole + 1;
constexpr int kRevealedRole = Qt::UserRole + 2;

// The value column: a password shows masked unless its eye (the cell's
// icon) was clicked, and its editor is a masked box with the eye of the
// password boxes. What is typed goes into the value, not into what shows.
class ValueDelegate : public QStyledItemDelegate {
public:
    // toggleReveal gets the row of a clicked eye; the window flips that variable in m_revealed and
    // redraws the row.
    ValueDelegate(std::function<void(int row)> toggleReveal, QObject *parent)
        : QStyledItemDelegate(parent), m_toggleReveal(std::move(toggleReveal))
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The line-edit setup applies only when the base editor is a QLineEdit; any other editor
        // comes back unchanged.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = qobject_cast<QLineEdit *>(editor);
        if (box) {
            box->setObjectName(QStringLiteral("OtherLinesValue"));
            box->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
        }
        // A password editor starts masked or shown as the cell's eye stands, with the same reveal
        // action as the password boxes.
        if (box && index.data(kSecretRole).toBool()) {
            QAction *reveal = maskWithReveal(box);
            reveal->setChecked(index.data(kRevealedRole).toBool());
        }
        return editor;
    }

    // The editor gets the real value from kValueRole, never the masked text the cell shows.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QLineEdit *>(editor))
            box->setText(index.data(kValueRole).toString());
    }

    // Typed text goes only into kValueRole; the change raises itemChanged, and takeTypedValue then
    // writes it to the file and refills the rows.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QLineEdit *>(editor))
            model->setData(index, box->text(), kValueRole);
    }

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // Only a mouse release on a password cell is tested. The item option is filled from the
        // index first so the style knows the cell has an icon and places the decoration rect where
        // the eye is drawn.
        if (event->type() == QEvent::MouseButtonRelease && index.data(kSecretRole).toBool()) {
            QStyleOptionViewItem item = option;
            initStyleOption(&item, index);
            const QWidget *view = option.widget;
            const QStyle *style = view ? view->style() : QApplication::style();
            const QRect eye = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &item, view);
            if (eye.contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
                m_toggleReveal(index.row());
                // Returning true marks the click as handled, so the base delegate does not act on
                // it.
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    std::function<void(int row)> m_toggleReveal;
};

// Enabled and selectable but not editable; fillRow makes only a variable's value cell editable.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

// Built once: the window is not modal and not deleted on close, so the same window can be shown
// again through showLines.
OtherLinesWindow::OtherLinesWindow(OtherLinesSetup setup, QWidget *owner) : QDialog(owner), m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("OtherLines"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_lead = new QLabel(this);
    m_lead->setWordWrap(true);
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("OtherLinesTable"));
    m_table->setAccessibleName(QStringLiteral("Other lines"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Line"), QStringLiteral("Variable"), QStringLiteral("Value"), QStringLiteral("What it does")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit, alongside double-click and F2.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table instead of moving between cells, so the buttons stay reachable by
    // keyboard.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->setItemDelegateForColumn(
        ValueColumn, new ValueDelegate(
                         [this](int row) {
                             // m_revealed is keyed by folded name. remove returns false when the
                             // name was absent, that is, when the password was hidden, and the
                             // name is inserted then.
                             const QString name = foldedName(m_rows.value(row).name);
                             if (!m_revealed.remove(name))
                                 m_revealed.insert(name);
                             fillRow(row, m_rows[row]);
                         },
                         m_table));
    m_lead->setBuddy(m_table);
    connect(m_table, &QTableWidget::itemChanged, this, &OtherLinesWindow::takeTypedValue);
    connect(m_table, &QTableWidget::currentCellChanged, this, &OtherLinesWindow::followCurrentRow);
    // Delete on the list removes the variable, as the button does.
    auto *remove = new QShortcut(QKeySequence::Delete, m_table);
    // WidgetShortcut: Delete acts only while the table itself has focus, not while a cell editor
    // has it.
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &OtherLinesWindow::removeVariable);

    m_add = new QPushButton(QStringLiteral("&Add Variable..."), this);
    m_add->setObjectName(QStringLiteral("AddVariableButton"));
    m_remove = new QPushButton(QStringLiteral("&Remove"), this);
    m_remove->setObjectName(QStringLiteral("RemoveVariableButton"));
    m_remove->setToolTip(QStringLiteral("SAVE removes every command of the variable from the file"));
    connect(m_add, &QPushButton::clicked, this, &OtherLinesWindow::addVariable);
    connect(m_remove, &QPushButton::clicked, this, &OtherLinesWindow::removeVariable);
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lead);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    // 380 pixels is only the starting height; fitColumns sets the width after each fill.
    resize(kLeastWidth, 380);
}

void OtherLinesWindow::showLines(const QString &fileName)
{
    // Only the file's name shows in the title; the lead text shows the whole path.
    const QString name = QDir::toNativeSeparators(QFileInfo(fileName).fileName());
    setWindowTitle(QStringLiteral("Other Lines of %1 - %2").arg(name, QLatin1String(kApplicationName)));
    m_lead->setText(QStringLiteral("The variables and commands of %1 that this window has no box for. Change a "
                                   "value with a double-click, F2 or by typing; SAVE writes the changes in "
                                   "place. Commands stay as they stand: their order matters to the server.")
                        .arg(QDir::toNativeSeparators(fileName)));
    m_table->setAccessibleDescription(m_lead->text());
    // Passwords start masked each time a file is shown.
    m_revealed.clear();
    fill();
    fitColumns();
    // With no rows, row -1 leaves no current cell, and followCurrentRow then disables Remove.
    const int first = m_rows.isEmpty() ? -1 : 0;
    m_table->setCurrentCell(first, ValueColumn);
    followCurrentRow();
    m_table->setFocus();
}

void OtherLinesWindow::refresh()
{
    const int row = m_table->currentRow();
    fill();
    // The current row stays where it was, clamped to the new last row. If the last of five rows
    // (4) is removed, 4 becomes 3; an empty list gives -1 and no current cell.
    m_table->setCurrentCell(std::min(row, int(m_rows.size()) - 1), ValueColumn);
    followCurrentRow();
}

void OtherLinesWindow::fill()
{
    // QScopedValueRollback sets m_filling for this scope and restores it on return.
    const QScopedValueRollback filling(m_filling, true);
    const OpenedConfig *file = m_setup.file();
    // Without an opened file the table empties and Add is disabled.
    m_rows = file ? otherLineRows(file->document()) : QList<OtherLineRow>();
    // Spans of earlier command rows are cleared first, or they would merge the cells of whatever
    // row now stands there.
    m_table->clearSpans();
    m_table->setRowCount(int(m_rows.size()));
    for (int row = 0; row < int(m_rows.size()); ++row) {
        for (int column = 0; column < ColumnCount; ++column)
            m_table->setItem(row, column, cell(QString()));
        fillRow(row, m_rows[row]);
    }
    m_add->setEnabled(file != nullptr);
}

void OtherLinesWindow::fillRow(int row, const OtherLineRow &line)
{
    // fillRow also runs outside fill, from the eye and from takeTypedValue, so it sets m_filling
    // itself; inside fill the rollback restores the value fill set.
    const QScopedValueRollback filling(m_filling, true);
    const Title &title = m_setup.title;
    QTableWidgetItem *number = m_table->item(row, LineColumn);
    QTableWidgetItem *name = m_table->item(row, NameColumn);
    QTableWidgetItem *value = m_table->item(row, ValueColumn);
    QTableWidgetItem *meaning = m_table->item(row, MeaningColumn);
    const QString lineText = line.line > 0 ? QString::number(line.line) : QStringLiteral("new");
    number->setText(lineText);
    number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    name->setText(line.name);
    if (line.kind == OtherLineRow::Kind::Command) {
        const QString does = otherLineMeaning(title, OtherLine{line.line, line.name});
        // The command's text over the name and value columns, greyed: it is
        // not edited here.
        m_table->setSpan(row, NameColumn, 1, 2);
        name->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        name->setToolTip(QStringLiteral("A command: it stays where it stands, for its order matters to the server"));
        meaning->setText(does);
        meaning->setToolTip(does);
        number->setData(Qt::AccessibleTextRole, QStringLiteral("%1, line, %2").arg(line.name, lineText));
        name->setData(Qt::AccessibleTextRole, QStringLiteral("%1, command, read-only").arg(line.name));
        meaning->setData(Qt::AccessibleTextRole, QStringLiteral("%1, what it does, %2").arg(line.name, does));
        // A command row ends here: its value cell stays an empty read-only item under the span.
        return;
    }
    const QString does = variableMeaning(title, line.name);
    const bool secret = isSecretVariable(title, line.name);
    const bool revealed = secret && m_revealed.contains(foldedName(line.name));
    // A masked password shows kHiddenSecret while kValueRole keeps the real value for the editor
    // and for takeTypedValue.
    const QString shown = secret && !revealed ? kHiddenSecret.toString() : line.value;
    value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    value->setText(shown);
    value->setData(kValueRole, line.value);
    value->setData(kSecretRole, secret);
    value->setData(kRevealedRole, revealed);
    // The eye is the cell's decoration, which is what the delegate's click test looks for.
    value->setData(Qt::DecorationRole, secret ? eyeIcon(revealed) : QIcon());
    QFont font = m_table->font();
    font.setBold(line.changed);
    value->setFont(font);
    meaning->setText(does);
    meaning->setToolTip(does);

    // What the server will misread in the value, by what the variable holds.
    QStringList findings;
    const OpenedConfig *file = m_setup.file();
    if (file) {
        // Findings are gathered only while a file is open; their messages become the warning, one
        // per line.
        for (const Finding &finding : otherVariableFindings(file->document(), line.name, line.value)) {
            findings.append(findingMessage(line.name, shownValue(title, line.name, line.value),
                                           shownFinding(title, line.name, finding)));
        }
    }
    const QString warning = findings.join(u'\n');
    name->setData(Qt::DecorationRole, warning.isEmpty() ? QIcon() : warningIcon());
    // The name's tooltip shows the warning when there is one, otherwise what the variable does.
    name->setToolTip(warning.isEmpty() ? does : warning);
    QStringList tip;
    if (line.changed)
        tip.append(line.line > 0 ? QStringLiteral("Changed: SAVE writes it in place")
                                 : QStringLiteral("Added: SAVE writes it on a line of its own"));
    if (secret)
        tip.append(revealed ? QStringLiteral("Click the eye to hide the password")
                            : QStringLiteral("Click the eye to show the password"));
    if (!warning.isEmpty())
        tip.append(warning);
    // With no change, password or warning to tell, the value's tooltip repeats the text shown,
    // which is masked for a hidden password.
    value->setToolTip(tip.isEmpty() ? shown : tip.join(u'\n'));

    // A screen reader names each cell by its variable and column; a masked
    // password only as masked.
    const QString state = QStringList{line.changed ? (line.line > 0 ? QStringLiteral(", changed") : QStringLiteral(", added")) : QString(),
                                      warning.isEmpty() ? QString() : QStringLiteral(", warning")}
                              .join(QString());
    // state adds ", changed" or ", added" and then ", warning", so an edited value with a finding
    // reads "name, variable, changed, warning".
    number->setData(Qt::AccessibleTextRole, QStringLiteral("%1, line, %2").arg(line.name, lineText));
    name->setData(Qt::AccessibleTextRole, QStringLiteral("%1, variable%2").arg(line.name, state));
    value->setData(Qt::AccessibleTextRole,
                   secret && !revealed ? QStringLiteral("%1, value, masked%2").arg(line.name, state)
                                       : QStringLiteral("%1, value, %2%3").arg(line.name, line.value, state));
    // The warning also becomes the value's accessible description, which is empty when there is
    // none.
    value->setData(Qt::AccessibleDescriptionRole, warning);
    meaning->setData(Qt::AccessibleTextRole, QStringLiteral("%1, what it does, %2").arg(line.name, does));
}

void OtherLinesWindow::takeTypedValue(QTableWidgetItem *item)
{
    // Ignores the window's own changes, other columns, and rows beyond m_rows.
    if (m_filling || item->column() != ValueColumn || item->row() >= m_rows.size())
        return;
    OpenedConfig *file = m_setup.file();
    const OtherLineRow &line = m_rows[item->row()];
    const QString typed = item->data(kValueRole).toString();
    // Nothing is written for a command, without a file, or when the typed value equals the row's,
    // so opening and closing an editor without a change does not emit edited.
    if (!file || line.kind != OtherLineRow::Kind::Variable || typed == line.value)
        return;
    file->setOtherVariable(line.name, typed);
    // The rows stay as they are; each shows its value as the file holds it now.
    const QList<OtherLineRow> rows = otherLineRows(file->document());
    // With the same row count every row is refilled in place, because findings are computed
    // against the whole document. A different count means the rows no longer line up, so refresh
    // rebuilds the table.
    if (rows.size() == m_rows.size()) {
        m_rows = rows;
        for (int row = 0; row < int(m_rows.size()); ++row)
            fillRow(row, m_rows[row]);
    } else {
        refresh();
    }
    emit edited();
}

AddVariableDialog *OtherLinesWindow::addVariable()
{
    // Returns null without a file; otherwise it returns the dialog, which open() shows
    // window-modal, so this call returns at once.
    if (!m_setup.file())
        return nullptr;
    auto *dialog = new AddVariableDialog(
        m_setup.title, m_setup.boxOf, [this](QStringView name) { return rowOfVariable(name) >= 0; }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // The file is fetched again on accept, and it may be null by then.
        OpenedConfig *file = m_setup.file();
        if (!file)
            return;
        const QString variable = dialog->variable();
        file->setOtherVariable(variable, dialog->value());
        fill();
        fitColumns();
        // The added variable becomes the current cell; rowOfVariable gives -1 when no row matches,
        // which leaves no current cell.
        m_table->setCurrentCell(rowOfVariable(variable), ValueColumn);
        followCurrentRow();
        emit edited();
    });
    dialog->open();
    return dialog;
}

void OtherLinesWindow::removeVariable()
{
    OpenedConfig *file = m_setup.file();
    const int row = m_table->currentRow();
    // Does nothing without a file, without a current row, or on a command row; the Remove button
    // is disabled in the same cases.
    if (!file || row < 0 || row >= m_rows.size() || m_rows[row].kind != OtherLineRow::Kind::Variable)
        return;
    // unset takes the variable away by name, and refresh then lists the rows the document has
    // left.
    file->unset(m_rows[row].name);
    refresh();
    emit edited();
}

void OtherLinesWindow::followCurrentRow()
{
    // Also connected to currentCellChanged, whose arguments it ignores, reading the table's
    // current row instead.
    const int row = m_table->currentRow();
    const bool variable = row >= 0 && row < m_rows.size() && m_rows[row].kind == OtherLineRow::Kind::Variable;
    m_remove->setEnabled(variable);
}

int OtherLinesWindow::rowOfVariable(QStringView variable) const
{
    // Returns the first variable row whose name matches by sameName, skipping commands; -1 when
    // none does.
    for (int row = 0; row < int(m_rows.size()); ++row) {
        if (m_rows[row].kind == OtherLineRow::Kind::Variable && sameName(m_rows[row].name, variable))
            return row;
    }
    return -1;
}

void OtherLinesWindow::fitColumns()
{
    // The number, the name and what a variable does as wide as their
    // longest cells; the window grows to show them and as much of the values
    // as the screen allows, and the values take the room that is left.
    QHeaderView *header = m_table->horizontalHeader();
    // The value column is made Interactive while sizing, so its width follows its contents before
    // it is read into values below.
    header->setSectionResizeMode(ValueColumn, QHeaderView::Interactive);
    for (int column = 0; column < ColumnCount; ++column)
        m_table->resizeColumnToContents(column);
    // A command spans the name and value columns: the name column need not
    // hold it alone.
    // Room for the warning sign beside every name, which typing may bring.
    const int padding = m_table->iconSize().isValid() ? m_table->iconSize().width() : 16;
    // With a focus margin of 1 and 16-pixel icons this is 4 + 16 + 8 = 28 pixels beyond the text.
    const int cellMargins = 4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + padding + 8;
    // Starts from the header's hint so the column is never narrower than its caption; command rows
    // are skipped because their span covers two columns.
    int names = header->sectionSizeHint(NameColumn);
    for (const OtherLineRow &line : std::as_const(m_rows)) {
        if (line.kind == OtherLineRow::Kind::Variable)
            names = std::max(names, m_table->fontMetrics().horizontalAdvance(line.name) + cellMargins);
    }
    m_table->setColumnWidth(NameColumn, names);
    // Values get at least 160 pixels, however short they are.
    const int values = std::max(m_table->columnWidth(ValueColumn), 160);
    header->setSectionResizeMode(ValueColumn, QHeaderView::Stretch);
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The room is nine tenths of the screen's available width, but never under kLeastWidth; 1920
    // available pixels give 1728.
    const int room = std::max(screen ? screen->availableGeometry().width() * 9 / 10 : 0, kLeastWidth);
    const QMargins margins = layout()->contentsMargins();
    // The frame also counts the vertical scroll bar, so it does not cover the last column.
    const int frame = margins.left() + margins.right() + 2 * m_table->frameWidth()
                      + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table);
    const int wanted = m_table->columnWidth(LineColumn) + names + values + m_table->columnWidth(MeaningColumn) + frame;
    // Only the width changes; room is at least kLeastWidth, so the clamp bounds are always in
    // order.
    resize(std::clamp(wanted, kLeastWidth, room), height());
}

} // namespace tarnex
