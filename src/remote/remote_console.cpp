#include "remote/remote_console.h"

#include "remote/rcon_wire.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <utility>

namespace tarnex::remote {

RemoteConsole::RemoteConsole(const QHostAddress &address, quint16 port, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_port(port)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RemoteConsole::onTimer);
}

RemoteConsole::~RemoteConsole() = default;

void RemoteConsole::send(RequestKind kind, const QByteArray &command, Done done)
{
    m_queue.push_back({kind, false, command, std::move(done)});
    if (m_state == State::Idle)
        startNext();
}

void RemoteConsole::requestStatus(Done done)
{
    m_queue.push_back({RequestKind::Read, true, {}, std::move(done)});
    if (m_state == State::Idle)
        startNext();
}

void RemoteConsole::cancel()
{
    m_stopping = false;
    m_timer.stop();
    m_socket.reset();
    m_state = State::Idle;
    std::deque<Pending> dropped;
    dropped.swap(m_queue);
    for (Pending &pending : dropped) {
        pending.reply.outcome = Reply::Outcome::Cancelled;
        pending.done(pending.reply);
    }
}

bool RemoteConsole::stopAfterCurrent()
{
    if (m_state != State::AwaitingReply && m_state != State::Collecting) {
        cancel();
        return false;
    }
    m_stopping = true;
    return true;
}

const ReplyTiming &RemoteConsole::timingOf(const Pending &pending) const
{
    return pending.kind == RequestKind::Action ? m_actionTiming : m_timing;
}

void RemoteConsole::startNext()
{
    if (m_queue.empty()) {
        m_state = State::Idle;
        return;
    }
    m_state = State::Pacing;
    m_timer.start(int(m_pacer.waitMs(now())));
}

void RemoteConsole::sendAttempt()
{
    Pending &pending = m_queue.front();
    const QByteArray datagram = pending.status ? statusDatagram() : rconDatagram(m_password, pending.command);
    m_socket = std::make_unique<QUdpSocket>();
    connect(m_socket.get(), &QUdpSocket::readyRead, this, &RemoteConsole::onReadyRead);
    connect(m_socket.get(), &QUdpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::ConnectionRefusedError)
            onUnreachable();
    });
    m_unreachable = false;
    // Connected, the socket takes datagrams from the server alone, and hears
    // when the system says that nothing listens there.
    m_socket->connectToHost(m_address, m_port);
    ++pending.reply.attempts;
    ++m_datagramsSent;
    m_attemptSentMs = now();
    m_state = State::AwaitingReply;
    m_timer.start(timingOf(pending).firstDatagramMs);
    if (m_socket->state() != QAbstractSocket::ConnectedState
        || m_socket->write(datagram) != datagram.size()) {
        // The system refuses to send: nothing to wait for.
        onUnreachable();
    }
}

void RemoteConsole::onReadyRead()
{
    if (m_state != State::AwaitingReply && m_state != State::Collecting)
        return;
    Pending &pending = m_queue.front();
    bool more = false;
    bool received = false;
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        received = true;
        const QByteArray bytes = datagram.data();
        const std::optional<QByteArray> text = pending.status ? statusText(bytes) : printText(bytes);
        if (!text)
            continue; // not a reply of this kind: another packet of the server's
        pending.reply.text += *text;
        ++pending.reply.datagrams;
        more = true;
    }
    if (!more) {
        // Readable, and yet no datagram at all: the system had an error to
        // give (the peek for a datagram took it), which on a connected
        // socket is the refusal of the server's address: nothing listens.
        if (!received && pending.reply.datagrams == 0)
            onUnreachable();
        return;
    }
    const ReplyTiming &timing = timingOf(pending);
    if (m_state == State::AwaitingReply) {
        // The server counted the request before it answered: counted now,
        // the pacer never thinks its bucket emptier than it is, however
        // late the server got to the request.
        m_pacer.noteSent(now());
        m_state = State::Collecting;
        m_quietMs = std::clamp(int(now() - m_attemptSentMs), timing.minQuietMs, timing.maxQuietMs);
    }
    m_timer.start(m_quietMs);
}

void RemoteConsole::onUnreachable()
{
    if (m_state != State::AwaitingReply)
        return;
    m_unreachable = true;
    // The refusal stands for the reply: the attempt ends now.
    m_timer.stop();
    QTimer::singleShot(0, this, [this] {
        if (m_state == State::AwaitingReply && m_unreachable)
            endAttempt(Reply::Outcome::Unreachable);
    });
}

void RemoteConsole::onTimer()
{
    switch (m_state) {
    case State::Idle:
        return;
    case State::Pacing:
        sendAttempt();
        return;
    case State::AwaitingReply:
        endAttempt(Reply::Outcome::NoReply);
        return;
    case State::Collecting:
        finish(Reply::Outcome::Answered);
        return;
    }
}

void RemoteConsole::endAttempt(Reply::Outcome outcome)
{
    m_socket.reset();
    Pending &pending = m_queue.front();
    if (outcome == Reply::Outcome::NoReply) {
        m_pacer.noteSent(now());
        m_pacer.slowDown(now()); // dropped, perhaps: the bucket may be full
    }
    const bool again = !m_stopping && pending.kind != RequestKind::Action
        && pending.reply.attempts < timingOf(pending).attempts;
    if (!again) {
        finish(outcome);
        return;
    }
    m_state = State::Pacing;
    m_timer.start(int(m_pacer.waitMs(now())));
}

void RemoteConsole::finish(Reply::Outcome outcome)
{
    m_timer.stop();
    m_socket.reset();
    Pending done = std::move(m_queue.front());
    m_queue.pop_front();
    done.reply.outcome = outcome;
    m_state = State::Idle;
    const bool stopping = std::exchange(m_stopping, false);
    done.done(done.reply);
    if (stopping)
        cancel(); // what is queued, asked for by `done` too, goes no further
    else if (m_state == State::Idle)
        startNext();
}

} // namespace tarnex::remote
