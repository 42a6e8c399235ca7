/*
 * Tracks the boxes of the settings that the opened file leaves unset. The constructor maps each
 * control of the title's bindings that the window has to its binding, gives it a custom context
 * menu, and connects the admin's edits, list choices and clicks. unset() saves a box's tooltip and
 * screen-reader description, empties the box and shows the stood-for value as placeholder;
 * setAgain() restores those texts and a value. A box counts as unset exactly while m_unset holds
 * its saved texts, so setAll, setByAdmin, isUnset and the menu all go by that map.
 */
#include "gui/unset_boxes.h"

#include "core/titles/control_binding.h"
#include "forms/form_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace tarnex {
namespace {

// A password box shows no default in clear, even as a placeholder.
QString placeholderOf(const QLineEdit *box, const QString &text)
{
    if (box->echoMode() == QLineEdit::Normal)
        return text;
    // Eight filled circles, the same for every value, so not even the value's length shows.
    return QString(8, QChar(0x25CF));
}

QString withNotSetText(const QString &text)
{
    // An empty tooltip or description gets the not-set text alone; otherwise the not-set text
    // comes first, then a blank line and the box's own text.
    return text.isEmpty() ? UnsetBoxes::notSetText() : UnsetBoxes::notSetText() + QStringLiteral("\n\n") + text;
}

} // namespace

QString UnsetBoxes::notSetText()
{
    return QStringLiteral("Not set in this file: the server keeps its own value. Type or click to set it.");
}

UnsetBoxes::UnsetBoxes(FormWindow &window, const Title &title, const SettingsAccess &values)
    : QObject(&window), m_window(window), m_title(title), m_values(values)
{
    for (const Binding &binding : title.bindings) {
        for (const QString &control : controlsOfBinding(title, binding)) {
            QWidget *widget = window.control(control);
            if (!widget)
                continue;
            // Only controls that have a box are mapped, so m_bindingOf.contains tells unsetBoxesOf
            // which controls to pass over.
            m_bindingOf.insert(control, &binding);
            // The signals connected below fire only on the admin's own actions (textEdited,
            // activated, clicked), not on the setText, setCurrentIndex or setCheckState that unset
            // and setAgain call, so filling a box never counts as setting it.
            const auto set = [this, control] { setByAdmin(control); };
            addContextMenu(widget, control);
            if (auto *box = qobject_cast<QLineEdit *>(widget)) {
                connect(box, &QLineEdit::textEdited, this, set);
            } else if (auto *list = qobject_cast<QComboBox *>(widget)) {
                connect(list, &QComboBox::activated, this, set);
                // In an editable list, typed text sets the setting too, through the list's line
                // edit.
                if (list->lineEdit())
                    connect(list->lineEdit(), &QLineEdit::textEdited, this, set);
            } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
                connect(check, &QCheckBox::clicked, this, set);
            }
        }
    }
}

QString UnsetBoxes::leaveUnsetText()
{
    return QStringLiteral("Leave unset (server default)");
}

void UnsetBoxes::addContextMenu(QWidget *widget, const QString &control)
{
    // A list's own menu is the menu of its edit field.
    auto *list = qobject_cast<QComboBox *>(widget);
    // Taking the line edit for an editable list also lets createStandardContextMenu below give its
    // cut, copy and paste entries.
    QWidget *clicked = list && list->lineEdit() ? list->lineEdit() : widget;
    clicked->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(clicked, &QWidget::customContextMenuRequested, this, [this, clicked, control](const QPoint &at) {
        auto *edit = qobject_cast<QLineEdit *>(clicked);
        // A box that is not a text box starts with an empty menu; WA_DeleteOnClose frees the menu
        // once the popup closes.
        QMenu *menu = edit ? edit->createStandardContextMenu() : new QMenu(clicked);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (m_offerLeavingUnset && !isUnset(control)) {
            if (!menu->isEmpty())
                menu->addSeparator();
            QAction *leave = menu->addAction(leaveUnsetText());
            leave->setObjectName(QStringLiteral("LeaveUnset"));
            // The binding is looked up when the menu opens and captured as a pointer, so the
            // triggered action can name it later.
            const Binding *binding = m_bindingOf.value(control);
            connect(leave, &QAction::triggered, this, [this, binding] { emit leaveUnsetAsked(*binding); });
        }
        // With leaving unset not offered, a check box or list without an edit field has nothing to
        // show, so no empty menu pops up.
        if (menu->isEmpty()) {
            delete menu;
            return;
        }
        menu->popup(clicked->mapToGlobal(at));
    });
}

void UnsetBoxes::setAll()
{
    // The keys are copied first because setAgain takes each control out of m_unset while the loop
    // runs.
    const QList<QString> unsetControls = m_unset.keys();
    for (const QString &control : unsetControls)
        setAgain(control, false);
}

void UnsetBoxes::unsetBoxesOf(const QStringList &controls)
{
    for (const QString &control : controls) {
        if (m_bindingOf.contains(control))
            unset(control);
    }
}

void UnsetBoxes::showStoodFor(const QString &control)
{
    const QString text = m_values.text(control);
    if (auto *box = m_window.control<QLineEdit>(control))
        box->setPlaceholderText(placeholderOf(box, text));
    else if (auto *list = m_window.control<QComboBox>(control); list && list->lineEdit())
        list->lineEdit()->setPlaceholderText(text);
}

void UnsetBoxes::unset(const QString &control)
{
    QWidget *widget = m_window.control(control);
    // Unset before its box is emptied: the emptied box is no value of the
    // setting's.
    SetBoxTexts &texts = m_unset[control];
    // Saved before withNotSetText replaces them, so setAgain can put the box's own tooltip and
    // description back.
    texts.toolTip = widget->toolTip();
    texts.description = widget->accessibleDescription();
    if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        box->clear();
    } else if (auto *list = qobject_cast<QComboBox *>(widget)) {
        // Index -1 together with an empty edit text leaves the list showing nothing.
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        // The partial state can only be shown while tristate is on; setAgain turns tristate off
        // again.
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
    }
    // The placeholder goes in after the box is emptied, so the empty box shows the value it stands
    // for.
    showStoodFor(control);
    widget->setToolTip(withNotSetText(texts.toolTip));
    widget->setAccessibleDescription(withNotSetText(texts.description));
}

void UnsetBoxes::setByAdmin(const QString &control)
{
    // Only the first action on an unset box sets it; typing in a box that is already set does
    // nothing here.
    if (!isUnset(control))
        return;
    const Binding *binding = m_bindingOf.value(control);
    // Every box of the binding is set together: in a binding with two unset boxes, clicking one
    // restores the other to its stood-for value, while the clicked one keeps the click.
    for (const QString &other : controlsOfBinding(m_title, *binding)) {
        if (isUnset(other))
            setAgain(other, other == control);
    }
    emit settingSet(*binding);
}

void UnsetBoxes::setAgain(const QString &control, bool byAdmin)
{
    // take() both returns the saved texts and marks the box set; a control that was not unset gets
    // empty texts.
    const SetBoxTexts texts = m_unset.take(control);
    QWidget *widget = m_window.control(control);
    if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        box->setPlaceholderText(QString());
        // When the admin typed, the typed text stays; otherwise the stood-for value is written
        // back, with the cursor at the start so its beginning shows.
        if (!byAdmin) {
            box->setText(m_values.text(control));
            box->setCursorPosition(0);
        }
    } else if (auto *list = qobject_cast<QComboBox *>(widget)) {
        if (list->lineEdit())
            list->lineEdit()->setPlaceholderText(QString());
        if (!byAdmin) {
            const QString text = m_values.text(control);
            // A value that is none of the list's items leaves no item current and goes in as edit
            // text.
            const int index = list->findText(text);
            list->setCurrentIndex(index);
            if (index < 0)
                list->setEditText(text);
        }
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        // A click has left the partial state already: it holds what was clicked.
        if (!byAdmin || check->checkState() == Qt::PartiallyChecked)
            check->setCheckState(m_values.isChecked(control) ? Qt::Checked : Qt::Unchecked);
        // Tristate goes off only after the state was left partial above.
        check->setTristate(false);
    }
    widget->setToolTip(texts.toolTip);
    widget->setAccessibleDescription(texts.description);
}

} // namespace tarnex
