#include "gui/open_dialog.h"

#include <QComboBox>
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
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The list shows the descriptions as they stand; the patterns are hidden.
    dialog.setNameFilters({QStringLiteral("Files (*.cfg) (*.cfg)"), QStringLiteral("All files (*)")});
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (auto *filters = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
        filters->setItemText(0, QStringLiteral("Files (*.cfg) "));
        filters->setItemText(1, QStringLiteral("All files (*)"));
    }
    if (const QString folder = startFolder(near); !folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace tarnex
