#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tarnex {

// Tells the admin that a config was not saved: one message box owned by the
// configuration window, naming the file and the reason.
void reportSaveFailure(QWidget *owner, const QString &fileName, const QString &reason);

// The text of that message.
QString saveFailureText(const QString &fileName, const QString &reason);

// Tests receive the message in place of the modal box.
using FailureSink = std::function<void(QWidget *owner, const QString &text)>;
void setFailureSinkForTests(FailureSink sink);

} // namespace tarnex
