#pragma once

#include <QFileDialog>
#include <QString>

#include <functional>

class QWidget;

namespace tarnex {

// The save-file dialog of a configuration window: "Save Tarnex Config File",
// one filter for *.cfg, the extension .cfg added to a typed name that has
// none, a question before an existing file is replaced, and only names in a
// folder that exists. It offers the name chosen last time again.
class SaveDialog {
public:
    // Asks for a file name, modal to owner; empty when cancelled.
    QString ask(QWidget *owner);

    QString lastFileName() const { return m_lastFileName; }
    // The name to offer next time, e.g. the file the window opened.
    void setLastFileName(const QString &fileName) { m_lastFileName = fileName; }

    // Tests answer the dialog in its place: the function gets the name the
    // dialog would offer and returns the chosen one (empty for cancel).
    using Answer = std::function<QString(const QString &offered)>;
    static void setAnswerForTests(Answer answer);

private:
    QString m_lastFileName;
};

// Makes a file dialog one of the windows' own: Qt's dialog (not the
// desktop's), modal to its window, with the filter "Files (*.cfg) " and, when
// withAllFiles, "All files (*)", each shown as it stands.
void prepareConfigFileDialog(QFileDialog &dialog, bool withAllFiles);

// The dialog itself, which refuses a name in a folder that does not exist
// with a warning and stays open.
class ConfigFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit ConfigFileDialog(QWidget *owner);

public slots:
    void accept() override;
};

} // namespace tarnex
