#pragma once

#include "remote/request_pacer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class QUdpSocket;

namespace tarnex::remote {

// What a request does, which says whether it may go again when its reply
// does not come.
enum class RequestKind {
    Read,   // a variable's value, the variable list, the server's status: asked again
    Set,    // set NAME VALUE: the same value twice does no harm, sent again
    Action, // map_restart and the like: sent once, never again
};

// How long a request waits for its reply. The reply has no end marker: it
// is complete when the line goes quiet, for as long as its first datagram
// took to come, within the bounds.
struct ReplyTiming {
    int firstDatagramMs = 1500; // no datagram by then: the request is lost
    int minQuietMs = 50;
    int maxQuietMs = 500;
    int attempts = 2;           // for a Read or a Set; an Action goes once
};

struct Reply {
    enum class Outcome {
        Answered,
        NoReply,     // no datagram came, to any attempt
        Unreachable, // the system says that nothing takes datagrams there
        Cancelled,
    };
    Outcome outcome = Outcome::NoReply;
    QByteArray text;   // the texts of the reply's datagrams, in the order they came
    int datagrams = 0;
    int attempts = 0;

    bool answered() const { return outcome == Outcome::Answered; }
};

// The remote console of one running server: requests go one at a time, in
// the order given, paced so that the server drops none (RequestPacer). Each
// attempt goes from a socket of its own, so that a reply that comes late to
// an earlier request reaches a closed socket and is never taken for the
// answer to a later one. Everything happens in the event loop; `done` is
// called there, once per request.
class RemoteConsole : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const Reply &reply)>;

    RemoteConsole(const QHostAddress &address, quint16 port, QObject *parent = nullptr);
    ~RemoteConsole() override;

    void setPassword(const QByteArray &password) { m_password = password; }
    // The timing of reads and sets, and of actions, which may print for
    // seconds (a map restart loads the map before it ends).
    void setTiming(const ReplyTiming &timing) { m_timing = timing; }
    void setActionTiming(const ReplyTiming &timing) { m_actionTiming = timing; }

    // Queues a command for the remote console.
    void send(RequestKind kind, const QByteArray &command, Done done);
    // Queues getstatus, which needs no password and is repeated when lost.
    void requestStatus(Done done);
    // Ends the request in flight and drops those queued: each gets a reply
    // Cancelled, in order.
    void cancel();
    // Lets the request in flight, whose datagram is out, come to its end
    // without another attempt, then drops those queued: each gets a reply
    // Cancelled, in order, after it. False when none was in flight: then it
    // is cancel().
    bool stopAfterCurrent();

    // The datagrams sent so far, repeated attempts included.
    int datagramsSent() const { return m_datagramsSent; }

private:
    struct Pending {
        RequestKind kind;
        bool status;
        QByteArray command;
        Done done;
        Reply reply = {};
    };
    enum class State { Idle, Pacing, AwaitingReply, Collecting };

    void startNext();
    void sendAttempt();
    void onReadyRead();
    void onTimer();
    void onUnreachable();
    void endAttempt(Reply::Outcome outcome);
    void finish(Reply::Outcome outcome);
    const ReplyTiming &timingOf(const Pending &pending) const;
    qint64 now() const { return m_clock.elapsed(); }

    QHostAddress m_address;
    quint16 m_port;
    QByteArray m_password;
    ReplyTiming m_timing;
    ReplyTiming m_actionTiming{5000, 1000, 2000, 1};
    RequestPacer m_pacer;
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::unique_ptr<QUdpSocket> m_socket;
    std::deque<Pending> m_queue; // the front is in flight while State is not Idle
    State m_state = State::Idle;
    qint64 m_attemptSentMs = 0;
    int m_quietMs = 0;
    int m_datagramsSent = 0;
    bool m_unreachable = false; // the attempt in flight was refused by the system
    bool m_stopping = false;    // the request in flight is the last: no attempt again, nothing after it
};

} // namespace tarnex::remote
