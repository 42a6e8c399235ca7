/*
 * Builds the dialog that takes a new console variable's name and value, and keeps its note, value
 * mask and Add button in step with the typed name. The name box completes from a two-column model
 * of the title's dictionary, sorted by name and matched anywhere in a name, in any case.
 * followName runs once in the constructor and again on each edit of the name and each toggle of
 * the reveal action, so those widgets are worked out afresh from the current name and the action's
 * checked state each time.
 */
#include "gui/add_variable_dialog.h"

#include "core/engine/console_commands.h"
#include "core/titles/common_variables.h"
#include "core/titles/secret_values.h"
#include "gui/password_box.h"

#include <QAction>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace tarnex {
namespace {

// The names the name box completes, each with what it does beside it.
QCompleter *dictionaryCompleter(const Title &title, QObject *parent)
{
    // Column 0 holds the name the completer inserts and column 1 its meaning; the tooltip carries
    // the meaning onto the name cell too.
    auto *model = new QStandardItemModel(0, 2, parent);
    for (const CommonVariable *variable : commonVariables(title)) {
        auto *name = new QStandardItem(QString::fromUtf16(variable->name));
        auto *meaning = new QStandardItem(QString::fromUtf16(variable->meaning));
        name->setToolTip(meaning->text());
        model->appendRow({name, meaning});
    }
    model->sort(0);
    auto *completer = new QCompleter(model, parent);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    // Only the name goes into the box, so typing "rate" and picking a row inserts that row's full
    // name, not its meaning.
    completer->setCompletionColumn(0);
    // A flat tree view shows both columns side by side, with no header and no root decoration,
    // since every row is top-level.
    auto *popup = new QTreeView;
    popup->setRootIsDecorated(false);
    popup->header()->hide();
    popup->setObjectName(QStringLiteral("VariableCompletions"));
    completer->setPopup(popup);
    // The name column takes the width of the longest name, so the meanings line up after it; the
    // minimum width leaves room for them.
    popup->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    popup->setMinimumWidth(560);
    return completer;
}

} // namespace

AddVariableDialog::AddVariableDialog(const Title &title, std::function<QString(const Binding &)> boxOf,
                                     std::function<bool(QStringView)> listed, QWidget *parent)
    : QDialog(parent), m_title(title), m_boxOf(std::move(boxOf)), m_listed(std::move(listed))
{
    setObjectName(QStringLiteral("AddVariable"));
    setWindowTitle(QStringLiteral("Add Variable"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("VariableName"));
    m_name->setAccessibleName(QStringLiteral("Variable"));
    m_name->setCompleter(dictionaryCompleter(title, this));
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("VariableValue"));
    m_value->setAccessibleName(QStringLiteral("Value"));
    // The action returned here is shown, hidden and read only by followName.
    m_reveal = maskWithReveal(m_value);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("VariableNote"));
    m_note->setWordWrap(true);
    m_note->setMinimumWidth(420);
    m_note->setTextFormat(Qt::PlainText);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Add"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Variable:"), m_name);
    form->addRow(QString(), m_note);
    form->addRow(QStringLiteral("V&alue:"), m_value);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
    connect(m_name, &QLineEdit::textChanged, this, &AddVariableDialog::followName);
    connect(m_reveal, &QAction::toggled, this, &AddVariableDialog::followName);
    // Called once before any signal fires: an empty name gives the prompt note and a disabled Add
    // button.
    followName();
}

QString AddVariableDialog::variable() const
{
    // Blanks around the typed name do not count, so " sv_x " is checked and added as "sv_x".
    return m_name->text().trimmed();
}

QString AddVariableDialog::value() const
{
    return m_value->text();
}

void AddVariableDialog::followName()
{
    const QString name = variable();
    QString note;
    bool addable = false;
    // The checks run in this order and the first that matches wins: a name a box holds gets the
    // box's note even if the list also holds it, and only the last branch enables Add.
    if (name.isEmpty()) {
        note = QStringLiteral("Type a variable's name, or pick one of those the list offers.");
    } else if (!isVariableName(name)) {
        note = QStringLiteral("A variable's name holds only the letters A to Z, digits and '_'.");
    } else if (const Binding *binding = m_title.binding(name)) {
        note = QStringLiteral("%1 is the window's \"%2\" box: set it there.").arg(binding->variable, m_boxOf(*binding));
    } else if (m_listed(name)) {
        note = QStringLiteral("The list holds %1 already: change its value there.").arg(name);
    } else {
        note = variableMeaning(m_title, name);
        addable = true;
    }
    m_note->setText(note);
    // A screen reader hears the same note as the one shown, including why Add is off.
    m_name->setAccessibleDescription(note);
    // A password stays masked until the eye shows it; any other value shows.
    const bool secret = isSecretVariable(m_title, name);
    m_reveal->setVisible(secret);
    if (!secret)
        m_value->setEchoMode(QLineEdit::Normal);
    else
        m_value->setEchoMode(m_reveal->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
    // The name says "masked" only while the value is actually hidden, matching the echo mode set
    // just above.
    m_value->setAccessibleName(secret && !m_reveal->isChecked() ? QStringLiteral("Value, masked")
                                                                : QStringLiteral("Value"));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(addable);
}

} // namespace tarnex
