// tarnex-config status: whether a running server answers, and what it says
// of itself (host name, map, game type, players), for people and for a
// container's health check.

#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/live_session.h"
#include "cli/terminal.h"
#include "remote/config_for_server.h"
#include "remote/status_query.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tarnex::commands {
namespace {

// The info keys that the engine and the titles' servers send.
struct StatusFields {
    QString hostName;
    QString map;
    QString gameType;
    qsizetype players = 0;
    std::optional<int> maxPlayers;
};

StatusFields fieldsOf(const remote::ServerStatus &status)
{
    StatusFields fields;
    // A missing key becomes an empty string, so the output shows an empty field rather than
    // nothing.
    fields.hostName = status.value(u"sv_hostname").value_or(QString());
    fields.map = status.value(u"mapname").value_or(QString());
    fields.gameType = status.value(u"g_gametype").value_or(QString());
    // players counts the entries of the status's player list; it is not an info key.
    fields.players = status.players.size();
    bool number = false;
    // sv_maxclients counts only when it parses as an integer; a missing or non-numeric value
    // leaves maxPlayers empty, shown as "?" in text and null in JSON.
    const int max = status.value(u"sv_maxclients").value_or(QString()).toInt(&number);
    if (number)
        fields.maxPlayers = max;
    return fields;
}

// Only called for a server that answered; the first line names the server as the result gives it.
QString statusText(const remote::StatusResult &result)
{
    const StatusFields fields = fieldsOf(result.status);
    const QString max = fields.maxPlayers ? QString::number(*fields.maxPlayers) : QStringLiteral("?");
    return QStringLiteral("%1: answers\nhost name: %2\nmap: %3\ngame type: %4\nplayers: %5/%6\n")
        .arg(result.server, terminal::printable(fields.hostName), terminal::printable(fields.map),
             terminal::printable(fields.gameType), QString::number(fields.players), max);
}

QByteArray statusJson(const remote::StatusResult &result)
{
    // The JSON always carries server and answers, plus either the server's fields or the problem,
    // so a script gets output even when nothing answered.
    QJsonObject object{{QStringLiteral("server"), result.server}, {QStringLiteral("answers"), result.answered}};
    if (result.answered) {
        const StatusFields fields = fieldsOf(result.status);
        object.insert(QStringLiteral("host_name"), fields.hostName);
        object.insert(QStringLiteral("map"), fields.map);
        object.insert(QStringLiteral("game_type"), fields.gameType);
        object.insert(QStringLiteral("players"), fields.players);
        object.insert(QStringLiteral("max_players"),
                      fields.maxPlayers ? QJsonValue(*fields.maxPlayers) : QJsonValue(QJsonValue::Null));
    } else {
        object.insert(QStringLiteral("problem"), result.problem);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace

int status(const Invocation &invocation)
{
    QString problem;
    // The first file argument is the server address, and the title's default port is passed in for
    // an address that gives none.
    const std::optional<remote::ServerAddress> server = remote::parseServerAddress(
        invocation.files().first(), remote::titleDefaultPort(invocation.title()), &problem);
    if (!server)
        return usageErrorWithHelp(problem, QStringLiteral("status"));

    LiveSession session;
    remote::StatusQuery query(*server);
    // run blocks in a local event loop until the query reports finished.
    session.run(query);
    const remote::StatusResult &result = query.result();

    const bool json = invocation.isSet(options().json);
    // The problem goes to standard error in either format; the JSON repeats it under "problem".
    if (!result.answered)
        terminal::error(result.problem);
    if (json) {
        // A failure to print returns its own status in place of the query's outcome.
        if (const terminal::Status printed = terminal::printResult(statusJson(result)); printed != terminal::Succeeded)
            return printed;
    } else if (result.answered) {
        if (const terminal::Status printed = terminal::printResult(statusText(result)); printed != terminal::Succeeded)
            return printed;
    }
    // A server that does not answer exits with Failed even after its JSON is printed, so a health
    // check can go by the exit status alone.
    return result.answered ? terminal::Succeeded : terminal::Failed;
}

} // namespace tarnex::commands
