#include "gui/accessible_names.h"

#include "core/message_text.h"
#include "core/table_text.h"
#include "forms/form_widgets.h"
#include "gui/config_window.h"
#include "gui/password_box.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace tarnex {
namespace {

// The caption a control shows: a label's or a button's text, a frame's
// title; empty for anything else.
QString captionOf(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(widget))
        return frame->title();
    return {};
}

bool isBox(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget);
}

// The name of every check box, and of every box or list that a label or
// the window's own table names, by control name.
QHash<QString, QString> namesFromCaptions(const ConfigWindow &window, const ScreenReaderSetup &setup)
{
    QHash<QString, QString> names;
    for (auto control = window.controls().cbegin(); control != window.controls().cend(); ++control) {
        QWidget *widget = control.value();
        if (auto *check = qobject_cast<QCheckBox *>(widget)) {
            names.insert(control.key(), check->text());
        } else if (isBox(widget)) {
            if (QLabel *label = window.captionLabelOf(control.key())) {
                label->setBuddy(widget);
                names.insert(control.key(), captionWithoutColon(label->text()));
            }
        }
    }
    for (const NamedBy &row : setup.namedBy) {
        const QString control = tableText(row.control);
        const QString own = row.word ? tableText(row.word) : names.value(control);
        names.insert(control, captionOf(window.control(tableText(row.namer))) + u' ' + own);
    }
    return names;
}

// Where controls of one page share a name, each takes the caption of its
// group first: the heading it stands under, or else its frame.
void tellApartRepeated(const ConfigWindow &window, std::span<const NamedBy> headings,
                       QHash<QString, QString> &names)
{
    const auto *tabs = window.findChild<TabControl *>();
    QHash<QPair<int, QString>, QStringList> sharing; // controls by page and name
    for (auto name = names.cbegin(); name != names.cend(); ++name) {
        const int page = tabs ? tabs->tabOf(window.control(name.key())) : -1;
        sharing[{page, name.value()}] << name.key();
    }
    QHash<QString, QString> headingOf;
    for (const NamedBy &row : headings)
        headingOf.insert(tableText(row.control), tableText(row.namer));
    for (const QStringList &controls : std::as_const(sharing)) {
        if (controls.size() < 2)
            continue;
        for (const QString &control : controls) {
            const QWidget *group = headingOf.contains(control)
                                       ? window.control(headingOf.value(control))
                                       : window.control(control)->parentWidget();
            const QString caption = captionOf(group);
            if (!caption.isEmpty())
                names[control] = caption + u' ' + names[control];
        }
    }
}

// An editable list as a screen reader meets it: named by its accessible
// name, its value the text it shows. (Qt's own interface for a list gives it
// the shown text as its name on Linux and leaves the name to a label beside
// it, which some lists do not have.)
class NamedListAccessible : public QAccessibleWidget {
public:
    explicit NamedListAccessible(QComboBox *list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = list()->isEditable();
        state.expandable = true;
        state.expanded = list()->view()->isVisible();
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
};

// Lists that were given a name speak it; every other one keeps Qt's own.
QAccessibleInterface *namedListFactory(const QString &, QObject *object)
{
    auto *list = qobject_cast<QComboBox *>(object);
    if (list && !list->accessibleName().isEmpty())
        return new NamedListAccessible(list);
    return nullptr;
}

} // namespace

void nameForScreenReaders(ConfigWindow &window, const ScreenReaderSetup &setup)
{
    static const bool listsSpeakTheirNames = (QAccessible::installFactory(&namedListFactory), true);
    Q_UNUSED(listsSpeakTheirNames);
    QHash<QString, QString> names = namesFromCaptions(window, setup);
    tellApartRepeated(window, setup.headings, names);
    for (auto name = names.cbegin(); name != names.cend(); ++name) {
        QWidget *widget = window.control(name.key());
        if (auto *box = qobject_cast<QLineEdit *>(widget); box && box->echoMode() == QLineEdit::Password)
            namePasswordBox(box, name.value());
        else
            widget->setAccessibleName(name.value());
        if (auto *list = qobject_cast<QComboBox *>(widget); list && list->lineEdit())
            list->lineEdit()->setAccessibleName(name.value()); // its edit field is the list
    }
    // Filling the lists with their defaults made Qt's own interface for them
    // already: it gives way to the one that speaks the name.
    for (QComboBox *list : window.findChildren<QComboBox *>()) {
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(list);
        if (made && !dynamic_cast<NamedListAccessible *>(made) && !list->accessibleName().isEmpty())
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    // The tooltip of a setting names its console variable and what that
    // does: a screen reader reads the same as the description.
    for (QWidget *widget : window.controls()) {
        if (!widget->toolTip().isEmpty())
            widget->setAccessibleDescription(widget->toolTip());
    }
}

} // namespace tarnex
