#pragma once

#include "gui/failure_message.h"

#include <QList>
#include <QString>

class QWidget;

namespace tarnex::testing {

// A message box that a window would have shown.
struct ShownMessage {
    QWidget *owner = nullptr;
    QString text;
    QString details; // the notes under "Show Details...", if any
    QString offer;   // the caption of the button it offers, if any
};

// From now on the failure messages and the notes of opened files go into
// `into`, emptied first, in place of modal boxes; an offer is taken when
// `takeOffers` says so.
inline void recordShownMessages(QList<ShownMessage> &into, bool takeOffers = false)
{
    into.clear();
    setMessageSinkForTests(
        [&into, takeOffers](QWidget *owner, const QString &text, const QString &details, const QString &offer) {
            into.append({owner, text, details, offer});
            return takeOffers;
        });
}

// Modal boxes again.
inline void stopRecordingShownMessages()
{
    setMessageSinkForTests({});
}

} // namespace tarnex::testing
