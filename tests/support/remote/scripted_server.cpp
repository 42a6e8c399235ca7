/*
 * Imitates the engine's text replies to remote-console commands for UdpResponder. answer() splits
 * a request into password and command, refuses a wrong password, and then handles cvarlist,
 * map_restart, set variants and bare variable names. It works on the public fields, which a test
 * may change between requests. Values waiting for a restart are kept in latched until map_restart
 * copies them into values.
 */
#include "support/remote/scripted_server.h"

#include <QRegularExpression>

namespace tarnex::testing {

QByteArray ScriptedServer::list() const
{
    QByteArray text;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // One column each for latched (L) and read-only (R), blank when the flag is absent.
        const char flags[] = {latchedOnes.contains(it.key()) ? 'L' : ' ', readOnly.contains(it.key()) ? 'R' : ' ', 0};
        text += "    " + QByteArray(flags) + "      " + it.key().toLatin1() + " \"" + it.value().toLatin1() + "\"\n";
    }
    return text + "\n" + QByteArray::number(values.size()) + " total cvars\n";
}

QList<UdpResponder::Datagram> ScriptedServer::answer(const QByteArray &request, int index)
{
    // The password may be empty. Requests that don't match, and every request while silent is set,
    // get no reply at all.
    static const QRegularExpression rcon(QStringLiteral("^rcon (\\S*) (.*)$"));
    const QRegularExpressionMatch match = rcon.match(QString::fromLatin1(request));
    if (silent || !match.hasMatch())
        return {};
    const auto reply = [this](const QByteArray &text) {
        return QList<UdpResponder::Datagram>{{replyDelayMs, UdpResponder::print(text)}};
    };
    if (match.captured(1) != password)
        return reply(wrongPassword);
    const QString command = match.captured(2);
    if (command == u"cvarlist") {
        // Only the very first request (index 0) is delayed. That reply is a single datagram with
        // no banner line and without replyDelayMs.
        if (index == 0 && lateListMs > 0)
            return {{lateListMs, UdpResponder::print(list())}};
        // The pieces are 10 ms apart, and replyDelayMs is added to each piece on top of that gap.
        QList<UdpResponder::Datagram> pieces = UdpResponder::printInPieces(bannerLine + list(), listPieces, 10);
        for (UdpResponder::Datagram &piece : pieces)
            piece.delayMs += replyDelayMs;
        return pieces;
    }
    if (command.startsWith(u"map_restart")) {
        // What waits for a restart takes its place.
        for (auto waiting = latched.cbegin(); waiting != latched.cend(); ++waiting)
            values[waiting.key()] = waiting.value();
        latched.clear();
        return reply(bannerLine);
    }
    // Matches set, seta, sets and setu. The value must be in double quotes, or the command falls
    // through to the branches below.
    static const QRegularExpression set(QStringLiteral("^set[asu]? (\\S+) \"(.*)\"$"));
    if (const QRegularExpressionMatch assignment = set.match(command); assignment.hasMatch()) {
        const QString name = assignment.captured(1);
        if (readOnly.contains(name))
            return reply(bannerLine + name.toLatin1() + " is read only.\n");
        if (latchedOnes.contains(name)) {
            latched[name] = assignment.captured(2);
            return reply(bannerLine + name.toLatin1() + " will be changed upon restarting.\n");
        }
        values[name] = assignment.captured(2);
        // After this, later requests must carry the new password.
        if (name == u"rconpassword")
            password = assignment.captured(2);
        return reply(bannerLine);
    }
    // A bare variable name reports its current value, and a pending latched value on an extra
    // line.
    if (values.contains(command)) {
        QByteArray text = bannerLine + '"' + command.toLatin1() + "\" is:\"" + values[command].toLatin1()
            + "^7\", the default\n";
        if (latched.contains(command))
            text += "latched: \"" + latched[command].toLatin1() + "\"\n";
        return reply(text);
    }
    return reply("unknown command: " + command.toLatin1() + '\n');
}

UdpResponder::Handler ScriptedServer::handler()
{
    // The lambda keeps only this, so the server must outlive the handler.
    return [this](const QByteArray &text, int index) { return answer(text, index); };
}

} // namespace tarnex::testing
