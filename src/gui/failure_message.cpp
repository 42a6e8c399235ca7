#include "gui/failure_message.h"

#include "core/identity.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace tarnex {
namespace {

MessageSink &sinkForTests()
{
    static MessageSink sink;
    return sink;
}

// One message box owned by the window, with the details under "Show
// Details..." when there are any, and a button for the offer beside OK when
// there is one; the test sink takes it when one is set. True when the admin
// takes the offer.
bool show(QWidget *owner, QMessageBox::Icon icon, const QString &text, const QString &details = {},
          const QString &offer = {})
{
    if (sinkForTests())
        return sinkForTests()(owner, text, details, offer) && !offer.isEmpty();
    QMessageBox box(icon, QLatin1String(kApplicationName), text, QMessageBox::Ok, owner);
    box.setDetailedText(details);
    QPushButton *offered = offer.isEmpty() ? nullptr : box.addButton(offer, QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return offered && box.clickedButton() == offered;
}

} // namespace

void setMessageSinkForTests(MessageSink sink)
{
    sinkForTests() = std::move(sink);
}

void reportSaveFailure(QWidget *owner, const QString &fileName, const QString &reason)
{
    show(owner, QMessageBox::Critical,
         QStringLiteral("The config was not saved.\n\nFile: %1\n\n%2").arg(QDir::toNativeSeparators(fileName), reason));
}

void reportSaveWarning(QWidget *owner, const QString &fileName, const QString &warning)
{
    show(owner, QMessageBox::Warning,
         QStringLiteral("The config was saved.\n\nFile: %1\n\n%2").arg(QDir::toNativeSeparators(fileName), warning));
}

void reportOpenFailure(QWidget *owner, const QString &fileName, const QString &reason)
{
    show(owner, QMessageBox::Critical,
         QStringLiteral("The config was not opened; the window is as it was.\n\nFile: %1\n\n%2")
             .arg(QDir::toNativeSeparators(fileName), reason));
}

bool reportOpenNotes(QWidget *owner, const QString &fileName, const QString &lead,
                     int shownDifferently, const QStringList &notes, const QString &offer)
{
    QString text = lead.isEmpty() ? QString() : lead + QStringLiteral("\n\n");
    const QString file = QDir::toNativeSeparators(fileName);
    if (shownDifferently > 0) {
        // One arg() for every place: a second call would read a "%1" or a
        // "%20" of the file's name as a place of its own.
        text += shownDifferently == 1
                    ? QStringLiteral("1 line of %1 sets a value that this window shows differently from "
                                     "what the server reads.")
                          .arg(file)
                    : QStringLiteral("%2 lines of %1 set values that this window shows differently from "
                                     "what the server reads.")
                          .arg(file, QString::number(shownDifferently));
        text += QStringLiteral(" SAVE keeps such a line as it stands unless you change its setting.");
    } else {
        text += QStringLiteral("Every value that %1 sets shows in this window as the server reads it.").arg(file);
    }
    return show(owner, QMessageBox::Warning, text, notes.join(QStringLiteral("\n")), offer);
}

} // namespace tarnex
