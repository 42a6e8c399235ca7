#pragma once

#include "remote/rcon_replies.h"
#include "remote/remote_console.h"
#include "remote/server_address.h"

#include <QObject>
#include <QString>

#include <optional>

namespace tarnex::remote {

// What getstatus found: whether the server answers, and what it says of
// itself and its players.
struct StatusResult {
    QString server;   // "host:port"
    bool answered = false;
    QString problem;  // why it did not answer
    ServerStatus status;
    int requests = 0;
};

// Asks a server for its status (getstatus, which needs no password) in the
// event loop: start(), then finished() once.
class StatusQuery : public QObject {
    Q_OBJECT
public:
    StatusQuery(const ServerAddress &server, const ReplyTiming &timing = {}, QObject *parent = nullptr);
    ~StatusQuery() override;

    void start();
    void cancel();
    const StatusResult &result() const { return m_result; }

signals:
    void finished();

private:
    void finish();

    ServerAddress m_server;
    ReplyTiming m_timing;
    StatusResult m_result;
    RemoteConsole *m_console = nullptr;
    int m_lookup = -1;
    bool m_finished = false;
};

// Why a request got no reply, as a message names the server.
QString noAnswerProblem(const QString &server, const Reply &reply);

} // namespace tarnex::remote
