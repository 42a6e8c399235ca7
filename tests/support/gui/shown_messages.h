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
};

// From now on the failure messages and the notes of opened files go into
// `into`, emptied first, in place of modal boxes.
inline void recordShownMessages(QList<ShownMessage> &into)
{
    into.clear();
    setMessageSinkForTests([&into](QWidget *owner, const QString &text, const QString &details) {
        into.append({owner, text, details});
    });
}

// Modal boxes again.
inline void stopRecordingShownMessages()
{
    setMessageSinkForTests({});
}

} // namespace tarnex::testing
