#pragma once

#include "remote/remote_console.h"
#include "remote/request_pacer.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tarnex::testing {

// A real engine that runs a map and answers its remote console: Debian's
// openarena-server, on 127.0.0.1 and a free port, in a temporary folder of
// its own, with its rcon password in an exec'ed file (never in its
// arguments). The benchmarks use it too, so it needs QtCore and the remote
// console only. It prints what it does (developer 1) to a log file: each
// request that reaches it ("SV packet 127.0.0.1:PORT : rcon") and each that
// its rate limit drops.
class OpenArenaServer {
public:
    // $TARNEX_OPENARENA_SERVER, else /usr/games/openarena-server.
    static QString program();
    static bool available();

    OpenArenaServer();
    ~OpenArenaServer();
    OpenArenaServer(const OpenArenaServer &) = delete;
    OpenArenaServer &operator=(const OpenArenaServer &) = delete;

    // Starts the server with `password` (none when empty) and waits, within
    // `timeoutMs`, until it runs its map; false with the reason otherwise.
    bool start(const QString &password, QString *problem, int timeoutMs = 60000);
    void stop();

    quint16 port() const { return m_port; }
    QString address() const; // "127.0.0.1:PORT"
    const QString &folder() const { return m_folder; }

    // What the server has printed so far.
    QByteArray log() const;
    // The requests that have reached it, and those its rate limit dropped.
    int requestsSeen() const;
    int requestsDropped() const;

    // Waits, at most 13 s, until the server takes `requests` more requests
    // from 127.0.0.1 without dropping one: each request it has seen counts
    // in its bucket as the engine counts it (RequestPacer).
    void waitForRoom(int requests);

    // Sends one remote-console command with the password it was started
    // with (or given since) and gives the reply's text; empty when none came.
    QByteArray rcon(const QByteArray &command, remote::RequestKind kind = remote::RequestKind::Read);
    // The same, with how many datagrams the reply took.
    remote::Reply rconReply(const QByteArray &command, remote::RequestKind kind = remote::RequestKind::Read);
    void setPassword(const QString &password) { m_password = password; }

    // A free UDP port of 127.0.0.1: bound, then let go.
    static quint16 freePort();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_password;
    remote::RequestPacer m_pacer;
    int m_counted = 0; // requests already counted into m_pacer
    QElapsedTimer m_clock;
};

} // namespace tarnex::testing
