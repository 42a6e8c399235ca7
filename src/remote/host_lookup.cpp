/*
 * Resolves the host of a remote console, handing a literal address straight to the callback and
 * any other name to QHostInfo, always with the callback run later in the event loop.
 */
#include "remote/host_lookup.h"

#include <QHostInfo>
#include <QTimer>

#include <algorithm>

namespace tarnex::remote {

int lookUpHost(const QString &host, QObject *context, HostFound found)
{
    if (QHostAddress address; address.setAddress(host)) {
        // A zero timer runs found later in the event loop, as a real look-up would, and not before
        // lookUpHost returns; the callback is dropped if context is destroyed first.
        QTimer::singleShot(0, context, [address, found] { found(address, {}); });
        return -1;
    }
    return QHostInfo::lookupHost(host, context, [host, found](const QHostInfo &info) {
        const QList<QHostAddress> addresses = info.addresses();
        if (info.error() != QHostInfo::NoError || addresses.isEmpty()) {
            found(std::nullopt, QStringLiteral("cannot find the host %1: %2").arg(host, info.errorString()));
            return;
        }
        const auto v4 = std::find_if(addresses.cbegin(), addresses.cend(), [](const QHostAddress &each) {
            return each.protocol() == QAbstractSocket::IPv4Protocol;
        });
        // When no IPv4 address is among them, the first address is used.
        found(v4 != addresses.cend() ? *v4 : addresses.first(), {});
    });
}

void abortHostLookup(int id)
{
    if (id >= 0)
        QHostInfo::abortHostLookup(id);
}

} // namespace tarnex::remote
