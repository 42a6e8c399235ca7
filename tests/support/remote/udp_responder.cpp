/*
 * Binds a loopback UDP socket and answers it through a handler. For each datagram that carries the
 * marker, onReadyRead records the request text and its sender, asks the handler what to answer,
 * and schedules each answer datagram on its own timer. The numbering of requests and the list of
 * senders stay in step, so a reply can go to the sender of an earlier request.
 */
#include "support/remote/udp_responder.h"

#include <QNetworkDatagram>
#include <QTimer>

namespace tarnex::testing {

UdpResponder::UdpResponder(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    m_socket.bind(QHostAddress::LocalHost, 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, &UdpResponder::onReadyRead);
}

QByteArray UdpResponder::print(QByteArrayView text)
{
    return QByteArray("\xff\xff\xff\xffprint\n", 10) + text.toByteArray();
}

QList<UdpResponder::Datagram> UdpResponder::printInPieces(QByteArrayView text, const QList<int> &lengths, int gapMs)
{
    QList<Datagram> pieces;
    qsizetype at = 0;
    // Text of 25 bytes with lengths {10, 10} gives pieces 0–10, 10–20 and 20–25, sent at 0, gap
    // and 2×gap ms. If the lengths add up to exactly the text size, the last piece is empty.
    for (qsizetype i = 0; i <= lengths.size() && at <= text.size(); ++i) {
        const qsizetype length = i < lengths.size() ? lengths[i] : text.size() - at;
        pieces.append({int(i) * gapMs, print(text.sliced(at, std::min(length, text.size() - at)))});
        at += length;
    }
    return pieces;
}

void UdpResponder::onReadyRead()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const QByteArray bytes = datagram.data();
        // Datagrams without the marker are skipped and get no number.
        if (!bytes.startsWith("\xff\xff\xff\xff"))
            continue;
        const int index = int(m_requests.size());
        m_requests.append(bytes.mid(4));
        m_senders.append({datagram.senderAddress(), quint16(datagram.senderPort())});
        for (const Datagram &answer : m_handler(bytes.mid(4), index)) {
            const Sender to = m_senders.value(answer.toRequest < 0 ? index : answer.toRequest);
            // The bytes are copied into the lambda because the handler's list is gone before the
            // timer fires.
            QTimer::singleShot(answer.delayMs, this, [this, to, bytes = answer.bytes] {
                m_socket.writeDatagram(bytes, to.address, to.port);
            });
        }
    }
}

} // namespace tarnex::testing
