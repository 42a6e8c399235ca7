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
// differently, with each note under "Show Details...". `lead` comes first
// (the file looks like the other title's). With an `offer` (the caption of a
// button: "Open in the first-title window") the box offers to open the file
// there; true when the admin takes the offer.
bool reportOpenNotes(QWidget *owner, const QString &fileName, const QString &lead,
                     int shownDifferently, const QStringList &notes, const QString &offer = {});

// Tests receive each message, its details (empty for a failure) and the
// caption of the button that it offers (empty for none) in place of the
// modal box, and answer whether the offer is taken.
using MessageSink = std::function<bool(QWidget *owner, const QString &text, const QString &details,
                                       const QString &offer)>;
void setMessageSinkForTests(MessageSink sink);

} // namespace tarnex
