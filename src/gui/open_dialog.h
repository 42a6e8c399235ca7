#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tarnex {

// The open-file dialog of a configuration window: Qt's own dialog titled
// "Open Tarnex Config File", with the filters "Files (*.cfg) " and
// "All files (*)", for one existing file.
class OpenDialog {
public:
    // Asks for a config file to open, modal to owner, starting in the folder
    // of `near` (the file the window last saved or opened); empty when
    // cancelled.
    static QString ask(QWidget *owner, const QString &near);

    // Tests answer the dialog in its place: the function gets the folder the
    // dialog would start in and returns the chosen file (empty for cancel).
    using Answer = std::function<QString(const QString &startFolder)>;
    static void setAnswerForTests(Answer answer);
};

} // namespace tarnex
