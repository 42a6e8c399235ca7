#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tarnex {

// Tells the admin that a config was not saved: one message box owned by the
// configuration window, naming the file and the reason.
void reportSaveFailure(QWidget *owner, const QString &fileName, const QString &reason);

// Tells the admin what to know of a config that was saved (its other names
// that keep the old bytes, an owner that could not be kept): one message box
// owned by the configuration window, naming the file.
void reportSaveWarning(QWidget *owner, const QString &fileName, const QString &warning);

// Tells the admin that a config was not opened: one message box owned by the
// configuration window, naming the file and the reason.
void reportOpenFailure(QWidget *owner, const QString &fileName, const QString &reason);

// Tells the admin what of an opened config the window shows otherwise than
// the server reads it: how many lines set a value that the window shows
// differently, with each note under "Show Details...".
void reportOpenNotes(QWidget *owner, const QString &fileName, const QString &lead,
                     int shownDifferently, const QStringList &notes);

// Tests receive each message, and its details (empty for a failure), in
// place of the modal box.
using MessageSink = std::function<void(QWidget *owner, const QString &text, const QString &details)>;
void setMessageSinkForTests(MessageSink sink);

} // namespace tarnex
