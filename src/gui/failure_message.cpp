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

} // namespace

void setFailureSinkForTests(FailureSink sink)
{
    sinkForTests() = std::move(sink);
}

QString saveFailureText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The config was not saved.\n\nFile: %1\n\n%2")
        .arg(QDir::toNativeSeparators(fileName), reason);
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
