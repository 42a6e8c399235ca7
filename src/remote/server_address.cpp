/*
 * Turns typed server addresses into a host and port, and back into text. parseServerAddress splits
 * off a bracketed IPv6 address or a single colon, checks the host, then hands any port text to
 * parsePort. ServerAddress::shown brackets a host that contains a colon, so its output parses back
 * the same way.
 */
#include "remote/server_address.h"

namespace tarnex::remote {

QString ServerAddress::shown() const
{
    // A host with any colon is taken as IPv6, so "::1" with port 28960 shows as "[::1]:28960".
    const QString shownHost = host.contains(u':') ? u'[' + host + u']' : host;
    return shownHost + u':' + QString::number(port);
}

std::optional<quint16> parsePort(QStringView text)
{
    // Rejecting more than five characters up front also keeps the int below from overflowing;
    // "00080" still passes and gives 80.
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    int port = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        port = port * 10 + (c.unicode() - u'0');
    }
    if (port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

std::optional<ServerAddress> parseServerAddress(QStringView text, quint16 defaultPort, QString *problem)
{
    const auto fail = [&](const QString &why) -> std::optional<ServerAddress> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    QStringView host = text.trimmed();
    QStringView port;
    if (host.startsWith(u'[')) {
        const qsizetype close = host.indexOf(u']');
        if (close < 0)
            return fail(QStringLiteral("'%1' opens a bracket that it does not close").arg(text));
        const QStringView after = host.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(u':'))
            return fail(QStringLiteral("'%1' has something other than :PORT after its address").arg(text));
        port = after.mid(1);
        if (after.startsWith(u':') && port.isEmpty())
            return fail(QStringLiteral("'%1' has no port after its ':'").arg(text));
        // For "[::1]:28960" close is 4, so host becomes "::1" and port becomes "28960".
        host = host.mid(1, close - 1);
    } else if (host.count(u':') == 1) {
        const qsizetype colon = host.indexOf(u':');
        port = host.mid(colon + 1);
        if (port.isEmpty())
            return fail(QStringLiteral("'%1' has no port after its ':'").arg(text));
        host = host.left(colon);
    }
    if (host.isEmpty())
        return fail(QStringLiteral("'%1' names no host").arg(text));
    for (const QChar c : host) {
        if (c.isSpace() || c.unicode() < 0x20)
            return fail(QStringLiteral("'%1' is no host name or address").arg(text));
    }
    ServerAddress address{host.toString(), defaultPort};
    if (!port.isEmpty()) {
        const std::optional<quint16> number = parsePort(port);
        if (!number)
            return fail(QStringLiteral("the port '%1' is not a number from 1 to 65535").arg(port));
        address.port = *number;
    }
    return address;
}

} // namespace tarnex::remote
