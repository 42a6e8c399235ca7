#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tarnex::remote {

// Where a running server answers: a host name or address, and its port.
struct ServerAddress {
    QString host; // "127.0.0.1", "game.example.org", "::1"
    quint16 port = 0;

    // "host:port", an IPv6 address in brackets: "[::1]:28960".
    QString shown() const;
};

// Reads HOST, HOST:PORT or [IPV6]:PORT; the port is `defaultPort` when the
// text gives none. Empty, with the reason in `problem`, for a text that names
// no host or a port outside 1 to 65535.
std::optional<ServerAddress> parseServerAddress(QStringView text, quint16 defaultPort, QString *problem = nullptr);

// A port from 1 to 65535 as a text gives it in decimal digits; empty for
// anything else.
std::optional<quint16> parsePort(QStringView text);

} // namespace tarnex::remote
