/*
 * Shows Qt's file dialog for choosing one existing config file, starting in the folder of a given
 * file. When a test answer is set, that function is called with the same start folder and no
 * dialog appears.
 */
#include "gui/open_dialog.h"

#include "gui/save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tarnex {
namespace {

OpenDialog::Answer &answerForTests()
{
    static OpenDialog::Answer answer;
    return answer;
}

QString startFolder(const QString &near)
{
    // An empty name gives an empty folder, so the dialog keeps Qt's own start folder; "/a/b/x.cfg"
    // gives "/a/b".
    return near.isEmpty() ? QString() : QFileInfo(near).absolutePath();
}

} // namespace

void OpenDialog::setAnswerForTests(Answer answer)
{
    answerForTests() = std::move(answer);
}

QString OpenDialog::ask(QWidget *owner, const QString &near)
{
    if (answerForTests())
        return answerForTests()(startFolder(near));
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("openDialog"));
    dialog.setWindowTitle(QStringLiteral("Open Tarnex Config File"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareConfigFileDialog(dialog, true);
    if (const QString folder = startFolder(near); !folder.isEmpty())
        dialog.setDirectory(folder);
    // Both a cancel and an accept with nothing selected give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace tarnex
