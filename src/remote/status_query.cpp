/*
 * Runs one status request against a server. start() looks up the host, then a RemoteConsole child
 * asks for the status, and both paths end in finish(), which emits finished() at most once.
 * StatusResult is filled in as the steps go, and cancel() ends the query early, including a
 * pending lookup.
 */
#include "remote/status_query.h"

#include "core/engine/encoding.h"
#include "remote/host_lookup.h"

namespace tarnex::remote {

QString noAnswerProblem(const QString &server, const Reply &reply)
{
    if (reply.outcome == Reply::Outcome::Unreachable)
        return QStringLiteral("nothing answers at %1: the system refuses its datagrams (is the server running?)")
            .arg(server);
    // Any outcome other than Unreachable reads like "host:port does not answer: no reply to 3
    // attempts".
    return QStringLiteral("%1 does not answer: no reply to %2 attempts").arg(server, QString::number(reply.attempts));
}

StatusQuery::StatusQuery(const ServerAddress &server, const ReplyTiming &timing, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_timing(timing)
{
    m_result.server = server.shown();
}

StatusQuery::~StatusQuery()
{
    abortHostLookup(m_lookup);
}

void StatusQuery::start()
{
    m_lookup = lookUpHost(m_server.host, this, [this](const std::optional<QHostAddress> &address, const QString &problem) {
        m_lookup = -1;
        // m_finished is already set here when cancel() ran before the lookup answered, and the
        // result is then left alone.
        if (m_finished)
            return;
        if (!address) {
            m_result.problem = problem;
            finish();
            return;
        }
        m_console = new RemoteConsole(*address, m_server.port, this);
        m_console->setTiming(m_timing);
        m_console->requestStatus([this](const Reply &reply) {
            m_result.requests = m_console->datagramsSent();
            // A Cancelled reply leaves the result as it stands and does not call finish() again.
            if (reply.outcome == Reply::Outcome::Cancelled)
                return;
            m_result.answered = reply.answered();
            if (reply.answered())
                m_result.status = parseServerStatus(fromWindows1252(reply.text));
            else
                m_result.problem = noAnswerProblem(m_result.server, reply);
            finish();
        });
    });
}

void StatusQuery::cancel()
{
    abortHostLookup(m_lookup);
    m_lookup = -1;
    // An earlier reason for failure is kept rather than being replaced by "cancelled".
    if (m_result.problem.isEmpty())
        m_result.problem = QStringLiteral("cancelled");
    finish();
}

void StatusQuery::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_console)
        m_console->cancel();
    emit finished();
}

} // namespace tarnex::remote
