#include "gui/failure_message.h"

#include <QDir>
#include <QMessageBox>

namespace tarnex {
namespace {

FailureSink &sinkForTests()
{
    static FailureSink sink;
    return sink;
}

NotesSink &notesSinkForTests()
{
    static NotesSink sink;
    return sink;
}

} // namespace

void setNotesSinkForTests(NotesSink sink)
{
    notesSinkForTests() = std::move(sink);
}

void setFailureSinkForTests(FailureSink sink)
{
    sinkForTests() = std::move(sink);
}

QString saveFailureText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The config was not saved.\n\nFile: %1\n\n%2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

QString openFailureText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The config was not opened; the window is as it was.\n\nFile: %1\n\n%2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

void reportOpenFailure(QWidget *owner, const QString &fileName, const QString &reason)
{
    const QString text = openFailureText(fileName, reason);
    if (sinkForTests()) {
        sinkForTests()(owner, text);
        return;
    }
    QMessageBox::critical(owner, QStringLiteral("Tarnex Config"), text);
}

void reportOpenNotes(QWidget *owner, const QString &fileName, const QString &lead,
                     int unplacedLines, const QStringList &notes)
{
    QString text = lead.isEmpty() ? QString() : lead + QStringLiteral("\n\n");
    if (unplacedLines > 0) {
        text += (unplacedLines == 1
                     ? QStringLiteral("1 line of %1 has no place in this window and will not be in "
                                      "the file that SAVE writes.")
                     : QStringLiteral("%2 lines of %1 have no place in this window and will not be in "
                                      "the file that SAVE writes."))
                    .arg(QDir::toNativeSeparators(fileName))
                    .arg(unplacedLines);
    } else {
        text += QStringLiteral("Every line of %1 has its place in this window.")
                    .arg(QDir::toNativeSeparators(fileName));
    }
    const QString details = notes.join(QStringLiteral("\n"));
    if (notesSinkForTests()) {
        notesSinkForTests()(owner, text, details);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tarnex Config"), text, QMessageBox::Ok, owner);
    box.setDetailedText(details);
    box.exec();
}

void reportSaveFailure(QWidget *owner, const QString &fileName, const QString &reason)
{
    const QString text = saveFailureText(fileName, reason);
    if (sinkForTests()) {
        sinkForTests()(owner, text);
        return;
    }
    QMessageBox::critical(owner, QStringLiteral("Tarnex Config"), text);
}

} // namespace tarnex
