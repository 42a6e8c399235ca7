#include "gui/save_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace tarnex {
namespace {

SaveDialog::Answer &answerForTests()
{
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
        chosen = answerForTests()(m_lastFileName);
    } else {
        ConfigFileDialog dialog(owner);
        if (!m_lastFileName.isEmpty())
            dialog.selectFile(m_lastFileName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (!chosen.isEmpty())
        m_lastFileName = chosen;
    return chosen;
}

ConfigFileDialog::ConfigFileDialog(QWidget *owner) : QFileDialog(owner)
{
    setObjectName(QStringLiteral("cdlfiles"));
    // The shown filter text is "Files (*.cfg) "; the pattern part is hidden.
    setNameFilter(QStringLiteral("Files (*.cfg) (*.cfg)"));
    setOption(QFileDialog::HideNameFilterDetails, true);
    setDefaultSuffix(QStringLiteral("cfg"));
    setWindowTitle(QStringLiteral("Save Tarnex Config File"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontUseNativeDialog, true);
    setWindowModality(Qt::WindowModal);
    // The list shows the filter's description as it stands, trailing blank
    // included; the dialog picks filters by position, not by this text.
    if (auto *filters = findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
        filters->setItemText(0, QStringLiteral("Files (*.cfg) "));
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
