#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

#include <functional>

namespace tarnex::testing {

// A server of the remote console's datagrams in the test's own process, on a
// free port of 127.0.0.1, for the wordings and faults that the engine cannot
// be made to show: a handler gets the text of each request (after the four
// 0xFF bytes) and its number, and says what to send back: datagrams, each
// after its own delay, to the sender of this request or of an earlier one.
class UdpResponder : public QObject {
    Q_OBJECT
public:
    struct Datagram {
        int delayMs = 0;
        QByteArray bytes;
        int toRequest = -1; // the request whose sender gets it; -1: this one's
    };
    using Handler = std::function<QList<Datagram>(const QByteArray &text, int index)>;

    explicit UdpResponder(Handler handler, QObject *parent = nullptr);

    quint16 port() const { return m_socket.localPort(); }
    // Every request's text, in the order they came.
    const QList<QByteArray> &requests() const { return m_requests; }

    // The datagram of a remote-console reply: four 0xFF bytes, "print\n", text.
    static QByteArray print(QByteArrayView text);
    // The datagrams of one reply cut into pieces at the given lengths, the
    // last piece taking the rest, each `gapMs` after the one before.
    static QList<Datagram> printInPieces(QByteArrayView text, const QList<int> &lengths, int gapMs);

private:
    void onReadyRead();

    struct Sender {
        QHostAddress address;
        quint16 port;
    };
    Handler m_handler;
    QUdpSocket m_socket;
    QList<QByteArray> m_requests;
    QList<Sender> m_senders;
};

} // namespace tarnex::testing
