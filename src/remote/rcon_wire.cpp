/*
 * Builds the engine's out-of-band requests, recognizes its replies and checks text before it goes
 * out. A request is the four-byte marker, a word and its text; a reply is known by the marker and
 * a header, and textAfter gives what follows them. Each reason function returns a sentence for the
 * first problem it finds, or an empty string when there is none; setCommand and fitsRequest expect
 * values that have already passed those checks.
 */
#include "remote/rcon_wire.h"

namespace tarnex::remote {
namespace {

constexpr QByteArrayView kOutOfBand{"\xff\xff\xff\xff", 4};
constexpr QByteArrayView kRconWord{"rcon "};

// The marker and then the header must start the datagram, or the result is empty; a match with
// nothing after it gives an empty array that is present.
std::optional<QByteArray> textAfter(QByteArrayView datagram, QByteArrayView header)
{
    if (!datagram.startsWith(kOutOfBand) || !datagram.sliced(kOutOfBand.size()).startsWith(header))
        return std::nullopt;
    return datagram.sliced(kOutOfBand.size() + header.size()).toByteArray();
}

bool isAscii(QChar c)
{
    return c.unicode() < 0x80;
}

} // namespace

QByteArray rconDatagram(QByteArrayView password, QByteArrayView command)
{
    QByteArray datagram;
    datagram.reserve(kOutOfBand.size() + kRconWord.size() + password.size() + 1 + command.size());
    datagram.append(kOutOfBand).append(kRconWord).append(password).append(' ').append(command);
    return datagram;
}

QByteArray statusDatagram()
{
    return kOutOfBand.toByteArray() + "getstatus";
}

std::optional<QByteArray> printText(QByteArrayView datagram)
{
    return textAfter(datagram, "print\n");
}

std::optional<QByteArray> statusText(QByteArrayView datagram)
{
    return textAfter(datagram, "statusResponse\n");
}

// Characters are checked in order and the first problem is reported; only then is the length
// checked. The length counts UTF-16 units, which equal bytes here because every character has
// passed the ASCII test: 300 'a' gives "it is 300 bytes long; a running game takes at most 255".
QString unsendableValueReason(QStringView value)
{
    for (const QChar c : value) {
        if (!isAscii(c))
            return QStringLiteral("it holds '%1', which the remote console turns into '.'").arg(c);
        if (c == u'%')
            return QStringLiteral("it holds '%', which the remote console turns into '.'");
        if (c == u'"')
            return QStringLiteral("it holds a double quote, which ends the value sent");
        if (c == u'\n' || c == u'\r' || c == u'\0')
            return QStringLiteral("it holds a line end, which ends the request");
    }
    if (value.size() > kMaxLiveValueBytes) {
        return QStringLiteral("it is %1 bytes long; a running game takes at most %2")
            .arg(value.size())
            .arg(kMaxLiveValueBytes);
    }
    return {};
}

// Emptiness is checked first, then each character, and the comment markers only after every
// character has passed.
QString unusablePasswordReason(QStringView password)
{
    if (password.isEmpty())
        return QStringLiteral("it is empty");
    for (const QChar c : password) {
        if (c == u' ' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("it holds a blank or a control character");
        if (c == u'"')
            return QStringLiteral("it holds a double quote");
        if (c == u'%' || !isAscii(c))
            return QStringLiteral("it holds '%1', which the remote console turns into '.'").arg(c);
    }
    if (password.contains(u"//") || password.contains(u"/*"))
        return QStringLiteral("it holds '//' or '/*', which the server reads as a comment");
    return {};
}

// set, sv_hostname and My Server give: set sv_hostname "My Server".
QByteArray setCommand(QStringView variable, QStringView value, QStringView word)
{
    return word.toLatin1() + ' ' + variable.toLatin1() + " \"" + value.toLatin1() + '"';
}

// Counts the text after the marker, as rconDatagram builds it: an 8-byte password and a 1009-byte
// command give 5 + 8 + 1 + 1009 = 1023, which fits.
bool fitsRequest(QByteArrayView password, QByteArrayView command)
{
    return kRconWord.size() + password.size() + 1 + command.size() <= kMaxRequestBytes;
}

} // namespace tarnex::remote
