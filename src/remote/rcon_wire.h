#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace tarnex::remote {

// The datagrams of the engine's remote console. A request is one datagram:
// four 0xFF bytes, then "rcon PASSWORD COMMAND". The server runs exactly one
// command per request (a ';' does not split it), reads at most
// kMaxRequestBytes of the text, and turns '%' and every byte above 127 into
// '.'. It answers with one or more datagrams of four 0xFF bytes, "print\n"
// and a part of the text the command printed: no request id, no end marker.

// The most bytes of a request's text, after the four 0xFF bytes, that the
// server reads.
inline constexpr qsizetype kMaxRequestBytes = 1023;

// The longest value that a running server's game can take: the game keeps
// its copies of the variables in buffers of 256 bytes, and a longer value set
// while a map runs stops the map ("exceeds MAX_CVAR_VALUE_STRING").
inline constexpr qsizetype kMaxLiveValueBytes = 255;

// "\xff\xff\xff\xffrcon PASSWORD COMMAND".
QByteArray rconDatagram(QByteArrayView password, QByteArrayView command);
// "\xff\xff\xff\xffgetstatus": the server's info and its players, for anyone.
QByteArray statusDatagram();

// The text of a reply to a remote-console request: what follows
// "\xff\xff\xff\xffprint\n"; empty for a datagram that is no such reply.
std::optional<QByteArray> printText(QByteArrayView datagram);
// The text of a reply to getstatus: what follows
// "\xff\xff\xff\xffstatusResponse\n"; empty for any other datagram.
std::optional<QByteArray> statusText(QByteArrayView datagram);

// Why a value would not reach the server as the file sets it when sent as
// `set NAME "VALUE"`: a byte above 127 or a '%' (the server reads '.'), a
// double quote (it ends the value), a line end or a NUL (they end the
// request), or more bytes than a running game takes. Empty when it is sent
// as it stands.
QString unsendableValueReason(QStringView value);

// Why a password cannot open the remote console: empty, a blank, a control
// character, a double quote, '%', a byte above 127, or "//" or "/*" (the
// server reads the rest of the request as a comment). Empty when it can.
QString unusablePasswordReason(QStringView password);

// The command that sets a variable: set NAME "VALUE" (or seta, sets, setu,
// as `word` says). The value in double quotes keeps blanks, ';' and "//" as
// they stand. For a value of which unsendableValueReason() says nothing.
QByteArray setCommand(QStringView variable, QStringView value, QStringView word = u"set");

// Whether a request of `command` with `password` fits what the server reads.
bool fitsRequest(QByteArrayView password, QByteArrayView command);

} // namespace tarnex::remote
