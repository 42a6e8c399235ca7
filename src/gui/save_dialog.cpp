/*
 * SaveDialog::ask gets a file name from either a test answer or a ConfigFileDialog, and keeps any
 * non-empty choice as the name to offer next time. ConfigFileDialog is a save dialog for .cfg
 * files, set up through prepareConfigFileDialog, that refuses a name whose folder is missing.
 */
#include "gui/save_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace tarnex {
namespace {

SaveDialog::Answer &answerForTests()
{
    // One answer is shared by every SaveDialog. While it is empty, ask runs the real dialog. Once
    // set, it stays until it is replaced, and setting an empty Answer brings the dialog back.
    static SaveDialog::Answer answer;
    return answer;
}

} // namespace

void SaveDialog::setAnswerForTests(Answer answer)
{
    answerForTests() = std::move(answer);
}

QString SaveDialog::ask(QWidget *owner)
{
    QString chosen;
    if (answerForTests()) {
        // The test function gets the same name the dialog would preselect, even when that name is
        // empty.
        chosen = answerForTests()(m_lastFileName);
    } else {
        ConfigFileDialog dialog(owner);
        if (!m_lastFileName.isEmpty())
            dialog.selectFile(m_lastFileName);
        // A dialog accepted with no selected file leaves chosen empty, just as a cancel does.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    // A cancel keeps the earlier name, so the next ask offers that name again.
    if (!chosen.isEmpty())
        m_lastFileName = chosen;
    return chosen;
}

void prepareConfigFileDialog(QFileDialog &dialog, bool withAllFiles)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(Qt::WindowModal);
    // The shown filter text is "Files (*.cfg) "; the pattern part is hidden.
    QStringList filters{QStringLiteral("Files (*.cfg) (*.cfg)")};
    if (withAllFiles)
        filters.append(QStringLiteral("All files (*)"));
    dialog.setNameFilters(filters);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // The list shows the descriptions as they stand, trailing blank included;
    // the dialog picks filters by position, not by this text.
    if (auto *list = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
        // Position 0 is the *.cfg filter and position 1 the all-files one, in the order
        // setNameFilters was given.
        list->setItemText(0, QStringLiteral("Files (*.cfg) "));
        if (withAllFiles)
            list->setItemText(1, QStringLiteral("All files (*)"));
    }
}

ConfigFileDialog::ConfigFileDialog(QWidget *owner) : QFileDialog(owner)
{
    setObjectName(QStringLiteral("cdlfiles"));
    setDefaultSuffix(QStringLiteral("cfg"));
    setWindowTitle(QStringLiteral("Save Tarnex Config File"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    prepareConfigFileDialog(*this, false);
}

void ConfigFileDialog::accept()
{
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
        const QFileInfo chosen(files.constFirst());
        if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nThe folder does not exist.\nCheck the folder name and try again.")
                                     .arg(QDir::toNativeSeparators(chosen.absoluteFilePath())));
            return;
        }
    }
    QFileDialog::accept();
}

} // namespace tarnex
