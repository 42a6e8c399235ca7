#pragma once

#include "support/remote/udp_responder.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>

namespace tarnex::testing {

// A server of the game as a test scripts it, for what the engine cannot be
// made to do on demand: other wordings, extra lines, replies cut oddly or
// late, variables that are read only or wait for a restart. It keeps
// variables, answers cvarlist, a variable's name, set (seta, sets, setu)
// and map_restart as the engine does, with the changes each test asks for.
struct ScriptedServer {
    QString password = QStringLiteral("pw");
    QByteArray wrongPassword = "Bad rconpassword.\n";
    QMap<QString, QString> values{{QStringLiteral("sv_hostname"), QStringLiteral("noname")},
                                  {QStringLiteral("g_motd"), QString()}};
    QSet<QString> readOnly;         // a set is refused: "NAME is read only."
    QSet<QString> latchedOnes;      // a set waits for a restart
    QMap<QString, QString> latched; // the values that wait for a restart
    QByteArray bannerLine;          // a line of its own before every reply
    QList<int> listPieces;          // cvarlist cut at these lengths
    int lateListMs = 0;             // the first cvarlist is answered this late
    int replyDelayMs = 0;           // every reply comes this late
    bool silent = false;

    QByteArray list() const;
    QList<UdpResponder::Datagram> answer(const QByteArray &request, int index);
    // A responder on a free port of the loopback address that answers as
    // this server does; the server must outlive it.
    UdpResponder::Handler handler();
};

} // namespace tarnex::testing
