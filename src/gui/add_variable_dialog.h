#pragma once

#include "core/titles/title.h"

#include <QDialog>

#include <functional>

class QAction;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace tarnex {

// "Add Variable...": a console variable of any name and its value, for a
// line that SAVE adds to the opened file. The name box completes the names
// of the title's dictionary, each shown with what it does; below it stands
// what the typed variable does, or why it cannot be added here: a name the
// server would not read as one variable, a variable that a box of the window
// holds (the note names the box), or one the list holds already. A password
// is masked, with the eye that shows it. Cancel and Escape add nothing.
class AddVariableDialog : public QDialog {
    Q_OBJECT
public:
    // `boxOf` gives the caption of the box that holds a setting; `listed`
    // whether the list holds a variable already.
    AddVariableDialog(const Title &title, std::function<QString(const Binding &)> boxOf,
                      std::function<bool(QStringView)> listed, QWidget *parent = nullptr);

    QString variable() const;
    QString value() const;

    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *valueBox() const { return m_value; }
    // What the typed variable does, or why it cannot be added.
    QLabel *note() const { return m_note; }

private:
    // The note, the value's mask and the OK button follow the typed name.
    void followName();

    const Title &m_title;
    std::function<QString(const Binding &)> m_boxOf;
    std::function<bool(QStringView)> m_listed;
    QLineEdit *m_name;
    QLineEdit *m_value;
    QAction *m_reveal;
    QLabel *m_note;
    QDialogButtonBox *m_buttons;
};

} // namespace tarnex
