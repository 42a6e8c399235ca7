/*
 * Applies a config's settings to a running server over the remote console as a chain of
 * asynchronous steps: look up the host, read the variable list, query what the list leaves
 * unclear, decide each entry, send the sets, read them back, restart the map if asked and read the
 * waiting values again, and send a new rcon password last. Each step's reply callback starts the
 * next one, and each entry is settled at most once, with decided marking it. stopsApply ends the
 * chain on a cancel, a missing answer or a refused password, and finish() builds the report and
 * emits finished once only.
 */
#include "remote/live_apply.h"

#include "core/engine/encoding.h"
#include "remote/host_lookup.h"
#include "remote/rcon_wire.h"
#include "remote/status_query.h"


#include <algorithm>
#include <memory>

namespace tarnex::remote {
namespace {

// From this many values on, one variable list reads them back in fewer
// requests than a query each.
constexpr qsizetype kListFrom = 2;

// For settings routed to a map restart: the value reads back as set, but the game takes it only
// when a map starts.
const QString kGameReadsIt =
    QStringLiteral("needs a map restart: the game's own variable, taken to be read when a map starts");
const QString kLatched = QStringLiteral("the server takes it when the map restarts");

// Only the three protection outcomes give a reason; an empty string means the server's own checks
// did not refuse the set.
QString refusalReason(SetOutcome outcome)
{
    switch (outcome) {
    case SetOutcome::ReadOnly:
        return QStringLiteral("read only");
    case SetOutcome::WriteProtected:
        return QStringLiteral("write protected");
    case SetOutcome::CheatProtected:
        return QStringLiteral("cheat protected");
    case SetOutcome::Taken:
    case SetOutcome::Latched:
    case SetOutcome::Unknown:
        break;
    }
    return {};
}

// The server's own words, for a reason: "; the server said: ...".
QString serverSaid(const QStringList &lines)
{
    // The lines are joined with " / " so the reason stays on one line.
    return lines.isEmpty() ? QString() : QStringLiteral("; the server said: ") + lines.join(QLatin1String(" / "));
}

} // namespace

LiveApply::LiveApply(const ServerAddress &server, const QString &password, const QList<WantedSetting> &settings,
                     const ApplyOptions &options, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_password(password)
    , m_options(options)
{
    m_report.server = server.shown();
    // Entries are added only here, so the indexes that the reply callbacks capture stay valid;
    // each callback takes its reference into m_entries afresh.
    m_entries.reserve(std::size_t(settings.size()));
    for (const WantedSetting &wanted : settings) {
        Entry entry;
        entry.wanted = wanted;
        entry.report.variable = wanted.variable;
        // The file's value is what the read back and the restart compare the server's values
        // against.
        entry.report.file = wanted.value;
        entry.report.secret = wanted.secret;
        m_entries.push_back(std::move(entry));
    }
}

LiveApply::~LiveApply()
{
    // abortHostLookup passes over a negative id, which m_lookup holds once the look-up has
    // answered.
    abortHostLookup(m_lookup);
}

void LiveApply::start()
{
    m_lookup = lookUpHost(m_server.host, this, [this](const std::optional<QHostAddress> &address, const QString &problem) {
        // The id is spent once the callback runs, so neither cancel() nor the destructor aborts it
        // afterwards.
        m_lookup = -1;
        // A cancel during the look-up ends the apply here without a request to the server.
        if (m_cancelled)
            finish();
        else if (!address)
            stop(problem);
        else
            begin(*address);
    });
}

void LiveApply::cancel()
{
    // A second cancel, or one after the apply ended, does nothing.
    if (m_finished || m_cancelled)
        return;
    m_cancelled = true;
    if (m_lookup >= 0) {
        abortHostLookup(m_lookup);
        m_lookup = -1;
    }
    // A request in flight is answered first, so that what it did is known;
    // its reply ends the apply.
    if (!m_console || !m_console->stopAfterCurrent())
        finish();
}

void LiveApply::begin(const QHostAddress &address)
{
    m_console = new RemoteConsole(address, m_server.port, this);
    // The password goes as Latin-1 bytes; sendPassword switches it once the server takes a new
    // one.
    m_console->setPassword(m_password.toLatin1());
    m_console->setTiming(m_options.timing);
    // At the start only the variable list is planned; later steps add to m_planned as they learn
    // how much is left.
    m_planned = 1;
    readList();
}

QString LiveApply::decoded(const QByteArray &bytes) const
{
    // Replies are decoded with the encoding the apply was given: UTF-8, or else Windows-1252.
    return m_options.encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
}

void LiveApply::countDone(int morePlanned)
{
    if (m_finished)
        return;
    ++m_done;
    // The plan is never below the count done, so progress never reports more done than planned: 3
    // done against 2 planned reports 3 of 3.
    m_planned = std::max(m_planned + morePlanned, m_done);
    emit progress(m_done, m_planned);
}

bool LiveApply::stopsApply(const Reply &reply)
{
    // A request dropped by cancel(): the request in flight, or cancel()
    // itself, ends the apply.
    if (reply.outcome == Reply::Outcome::Cancelled)
        return true;
    // A reply that arrives after cancel() ends the apply with what is known so far.
    if (m_cancelled) {
        finish();
        return true;
    }
    const QString server = m_server.shown();
    // No answer ends everything; stop() fails every entry still undecided.
    if (!reply.answered()) {
        stop(noAnswerProblem(server, reply));
        return true;
    }
    const QString text = decoded(reply.text).trimmed();
    // Any reply may be a password refusal rather than the asked value, so each one is checked
    // before it is used.
    switch (passwordRefusal(text)) {
    case PasswordRefusal::Wrong:
        stop(QStringLiteral("%1 refuses the rcon password (\"%2\")").arg(server, text));
        return true;
    case PasswordRefusal::NoneOnServer:
        stop(QStringLiteral("%1 has no rcon password, so its remote console is off (\"%2\")").arg(server, text));
        return true;
    case PasswordRefusal::None:
        break;
    }
    // Records for the report that the server was reached.
    m_report.answered = true;
    return false;
}

void LiveApply::stop(const QString &problem)
{
    m_report.problem = problem;
    for (Entry &entry : m_entries) {
        // Entries already settled keep their result; the rest fail, told apart by whether their
        // set went out.
        if (!entry.decided) {
            entry.report.result = LiveResult::Failed;
            entry.report.reason = entry.report.sent ? QStringLiteral("sent, but not known to be set: the apply stopped")
                                                    : QStringLiteral("not sent: the apply stopped");
            entry.decided = true;
        }
    }
    finish();
}

void LiveApply::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // The datagram count is read before cancel() drops the console's pending requests.
    if (m_console) {
        m_report.requests = m_console->datagramsSent();
        m_console->cancel();
    }
    m_report.settings.clear();
    bool waits = false;
    for (Entry &entry : m_entries) {
        // An entry still undecided here was left by a cancel, and settleCancelled tells what is
        // known of it.
        if (!entry.decided)
            settleCancelled(entry);
        entry.report.read = entry.known;
        // A restart is required when any entry waits for one or, in a check, would wait.
        waits = waits || entry.report.result == LiveResult::WaitsForRestart
            || entry.report.result == LiveResult::WouldWait;
        m_report.settings.append(entry.report);
    }
    m_report.restartRequired = waits;
    emit finished();
}

void LiveApply::settleCancelled(Entry &entry)
{
    entry.decided = true;
    // Not sent means nothing of it reached the server.
    if (!entry.report.sent) {
        entry.report.result = LiveResult::Cancelled;
        entry.report.reason = QStringLiteral("the apply was cancelled before it was sent");
        return;
    }
    // A set reply can show a refusal even though no read back followed it.
    const QString said = entry.setReply ? serverSaid(entry.setReply->unreadLines) : QString();
    if (const QString refused = entry.setReply ? refusalReason(entry.setReply->outcome) : QString();
        !refused.isEmpty()) {
        entry.report.result = LiveResult::Refused;
        entry.report.reason = refused + said;
        return;
    }
    entry.report.result = LiveResult::NotReadBack;
    entry.report.reason = (entry.setReply ? QStringLiteral("the apply was cancelled before it was read back")
                                          : QStringLiteral("the apply was cancelled before the server answered"))
        + said;
}

void LiveApply::readList()
{
    // The callback counts the request first, so progress moves even when the reply ends the apply.
    m_console->send(RequestKind::Read, "cvarlist", [this](const Reply &reply) {
        countDone();
        if (stopsApply(reply))
            return;
        onList(reply);
    });
}

void LiveApply::onList(const Reply &reply)
{
    const VariableList list = parseVariableList(decoded(reply.text));
    // A datagram of the list went astray: once more, before anything is
    // taken for unknown to the server.
    if (list.total && !list.complete() && !m_listRetried) {
        m_listRetried = true;
        ++m_planned;
        readList();
        return;
    }
    // sv_cheats decides whether a cheat-protected variable counts as settable in a check-only run.
    if (const ListedVariable *cheats = list.find(u"sv_cheats"))
        m_cheatsAllowed = cheats->value == u"1";
    // A variable missing from an incomplete list stays unknown, so queryUnclear asks for it by
    // name; only a complete list shows that the server lacks it.
    for (Entry &entry : m_entries) {
        if (const ListedVariable *listed = list.find(entry.wanted.variable)) {
            takeListed(entry, listed);
        } else if (list.complete()) {
            entry.known = true;
            entry.onServer = false;
        }
    }
    queryUnclear();
}

void LiveApply::takeListed(Entry &entry, const ListedVariable *listed)
{
    entry.known = true;
    entry.onServer = true;
    // The listed flags later decide how the value is read back and, in a check, what a set would
    // most likely do.
    entry.flags = listed->flags;
    entry.report.before = listed->value;
}

void LiveApply::query(Entry &entry, RequestKind kind,
                      std::function<void(Entry &, const std::optional<VariableReply> &)> onValue)
{
    // The entry's index, not a reference, is captured; the callback looks it up again in
    // m_entries.
    const std::size_t index = std::size_t(&entry - m_entries.data());
    m_console->send(kind, entry.wanted.variable.toLatin1(), [this, index, onValue](const Reply &reply) {
        countDone();
        if (stopsApply(reply))
            return;
        Entry &asked = m_entries[index];
        // parseVariableReply gives nothing when the reply does not show the variable, which the
        // callers take for the server not holding it.
        onValue(asked, parseVariableReply(decoded(reply.text), asked.wanted.variable));
    });
}

void LiveApply::queryUnclear()
{
    // What the list cannot tell: whether the server holds a variable it
    // did not list, and the value that waits for a restart (of no matter
    // for what is never sent).
    QList<std::size_t> unclear;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries[i];
        // A variable with flag L may hold a value waiting for a restart, which only its own reply
        // shows; ServerStart entries are never sent, so their waiting value does not matter.
        const bool mayWait = entry.flags.contains(u'L') && entry.wanted.route != LiveRoute::ServerStart;
        if (!entry.known || (entry.onServer && mayWait))
            unclear.append(i);
    }
    if (unclear.isEmpty()) {
        decide();
        return;
    }
    m_planned += int(unclear.size());
    // A shared counter, one count per query, calls decide() once, after the last reply, whatever
    // order the replies come in.
    auto left = std::make_shared<qsizetype>(unclear.size());
    for (const std::size_t i : unclear) {
        query(m_entries[i], RequestKind::Read, [this, left](Entry &entry, const std::optional<VariableReply> &value) {
            entry.known = true;
            entry.onServer = value.has_value();
            if (value) {
                entry.report.before = value->value;
                // latched holds the value waiting for the restart, when the reply showed one.
                entry.latched = value->latched;
            }
            if (--*left == 0)
                decide();
        });
    }
}

void LiveApply::decide()
{
    for (Entry &entry : m_entries) {
        if (entry.decided)
            continue;
        const QString &file = entry.wanted.value;
        SettingReport &report = entry.report;
        // Settles an entry for good; an entry not settled in this loop is either marked toSend or,
        // in a check, settled by its flags.
        const auto settle = [&entry](LiveResult result, const QString &reason) {
            entry.report.result = result;
            entry.report.reason = reason;
            entry.decided = true;
        };
        // The value the server takes next: the waiting one if there is one, else the current one;
        // before 8, latched 16 and file 16 gives WaitsForRestart.
        const std::optional<QString> waiting = entry.latched ? entry.latched : report.before;
        // Server-start settings are never sent live; only an equal current value counts as
        // unchanged.
        if (entry.wanted.route == LiveRoute::ServerStart) {
            if (entry.onServer && report.before == file)
                settle(LiveResult::Unchanged, {});
            else
                settle(LiveResult::NeedsServerRestart,
                       QStringLiteral("the server binds it when it starts; sent to it running, it could cut the "
                                      "server off"));
            continue;
        }
        if (entry.onServer && waiting == file) {
            if (report.before != file) {
                settle(LiveResult::WaitsForRestart, QStringLiteral("already waits: ") + kLatched);
            } else {
                settle(LiveResult::Unchanged, {});
            }
            continue;
        }
        // A variable that the server does not hold and the title does not know is refused without
        // a set.
        if (!entry.onServer && !entry.wanted.titleKnows) {
            settle(LiveResult::Refused, QStringLiteral("unknown to the server"));
            continue;
        }
        // For a secret variable the reason leaves out unsendable's words.
        const QString unsendable = unsendableValueReason(file);
        if (!unsendable.isEmpty()) {
            settle(LiveResult::NotSent, entry.wanted.secret
                                            ? QStringLiteral("the remote console would change the value")
                                            : QStringLiteral("the remote console would change it: ") + unsendable);
            continue;
        }
        // The length check uses the current password, the one each set request carries.
        if (!fitsRequest(m_password.toLatin1(), setCommand(entry.wanted.variable, file, entry.wanted.command))) {
            settle(LiveResult::NotSent,
                   QStringLiteral("the request would be longer than the %1 bytes the server reads")
                       .arg(kMaxRequestBytes));
            continue;
        }
        // In a real apply the entry waits for sendSets and stays undecided until its set reply or
        // its read back settles it.
        if (!m_options.checkOnly) {
            entry.toSend = true;
            continue;
        }
        // Read and compared only: what a set would most likely do, by the
        // variable's flags.
        if (entry.flags.contains(u'R'))
            settle(LiveResult::Refused, QStringLiteral("read only"));
        else if (entry.flags.contains(u'I'))
            settle(LiveResult::Refused, QStringLiteral("write protected"));
        else if (entry.flags.contains(u'C') && !m_cheatsAllowed)
            settle(LiveResult::Refused, QStringLiteral("cheat protected"));
        else if (entry.flags.contains(u'L'))
            settle(LiveResult::WouldWait, kLatched);
        else if (entry.wanted.route == LiveRoute::MapRestart)
            settle(LiveResult::WouldWait, kGameReadsIt);
        else if (entry.wanted.password)
            settle(LiveResult::WouldSet, QStringLiteral("sent last: every later request needs it"));
        else
            settle(LiveResult::WouldSet, {});
    }
    // In a check-only run nothing is marked toSend, so the chain runs straight through read back
    // and restart to finish().
    sendSets();
}

void LiveApply::sendSets()
{
    QList<std::size_t> sets;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // The password is held back for sendPassword, since after it every request needs the new
        // one.
        if (m_entries[i].toSend && !m_entries[i].wanted.password)
            sets.append(i);
    }
    if (sets.isEmpty()) {
        readBack(&LiveApply::restartIfAsked);
        return;
    }
    // One request per set, plus one planned for the read back after them.
    m_planned += int(sets.size()) + 1;
    auto left = std::make_shared<qsizetype>(sets.size());
    for (const std::size_t i : sets) {
        const Entry &entry = m_entries[i];
        m_console->send(RequestKind::Set, setCommand(entry.wanted.variable, entry.wanted.value, entry.wanted.command),
                        [this, i, left](const Reply &reply) {
                            countDone();
                            // The set reply is stored before stopsApply, so stop() and
                            // settleCancelled know whether the set went out.
                            takeSetReply(m_entries[i], reply);
                            if (stopsApply(reply))
                                return;
                            // The read back starts only after the last set's reply.
                            if (--*left == 0)
                                readBack(&LiveApply::restartIfAsked);
                        });
    }
}

void LiveApply::takeSetReply(Entry &entry, const Reply &reply)
{
    // Attempts above zero mean the request went out, answered or not.
    if (reply.attempts > 0)
        entry.report.sent = true;
    if (reply.answered())
        entry.setReply = parseSetReply(decoded(reply.text));
}

void LiveApply::readBack(Step next)
{
    QList<qsizetype> reads;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry &entry = m_entries[i];
        // Only sets that the server answered are read back, and an answered set is first checked
        // for a refusal.
        if (!entry.toSend || entry.decided || !entry.setReply)
            continue;
        if (const QString refused = refusalReason(entry.setReply->outcome); !refused.isEmpty()) {
            entry.report.result = LiveResult::Refused;
            entry.report.reason = refused + serverSaid(entry.setReply->unreadLines);
            entry.decided = true;
            continue;
        }
        reads.append(qsizetype(i));
    }
    readValues(reads, next, &LiveApply::takeReadBack);
}

void LiveApply::readValues(const QList<qsizetype> &entries, Step next,
                           void (LiveApply::*take)(Entry &, const std::optional<QString> &,
                                                   const std::optional<QString> &))
{
    // A value waiting for a restart shows only in the variable's own reply.
    QList<qsizetype> byList;
    QList<qsizetype> byQuery;
    for (const qsizetype i : entries) {
        const Entry &entry = m_entries[std::size_t(i)];
        // A variable that latches, by its flag, by a waiting value seen earlier or by its set
        // reply, is read with its own query, since the list shows only the current value.
        const bool latches = entry.flags.contains(u'L') || entry.latched
            || (entry.setReply && entry.setReply->outcome == SetOutcome::Latched);
        (latches ? byQuery : byList).append(i);
    }
    // Below kListFrom, for one entry, a list request saves nothing, so that entry is queried too.
    if (byList.size() < kListFrom) {
        byQuery += byList;
        byList.clear();
    }
    const auto runQueries = [this, next, take](const QList<qsizetype> &asked) {
        if (asked.isEmpty()) {
            (this->*next)();
            return;
        }
        auto left = std::make_shared<qsizetype>(asked.size());
        // One request of this step was planned already, so the queries add one fewer; with nothing
        // to ask, next runs at once.
        m_planned += int(asked.size()) - 1;
        for (const qsizetype i : asked) {
            query(m_entries[std::size_t(i)], RequestKind::Read,
                  [this, left, next, take](Entry &entry, const std::optional<VariableReply> &value) {
                      (this->*take)(entry, value ? std::optional(value->value) : std::nullopt,
                                    value ? value->latched : std::nullopt);
                      if (--*left == 0)
                          (this->*next)();
                  });
        }
    };
    if (byList.isEmpty()) {
        runQueries(byQuery);
        return;
    }
    m_planned += 1;
    // The lists are captured by value, as the callback runs after this call has returned.
    m_console->send(RequestKind::Read, "cvarlist", [this, byList, byQuery, runQueries, take](const Reply &reply) {
        countDone();
        if (stopsApply(reply))
            return;
        const VariableList list = parseVariableList(decoded(reply.text));
        QList<qsizetype> more = byQuery;
        for (const qsizetype i : byList) {
            Entry &entry = m_entries[std::size_t(i)];
            if (const ListedVariable *listed = list.find(entry.wanted.variable))
                (this->*take)(entry, listed->value, std::nullopt);
            else
                more.append(i); // not in the list: its own reply tells
        }
        runQueries(more);
    });
}

void LiveApply::takeReadBack(Entry &entry, const std::optional<QString> &value, const std::optional<QString> &latched)
{
    const QString &file = entry.wanted.value;
    SettingReport &report = entry.report;
    report.after = value;
    const QString said = entry.setReply ? serverSaid(entry.setReply->unreadLines) : QString();
    entry.decided = true;
    // A waiting value equal to the file's means the set took effect for the restart; checked
    // first, since the current value then still differs.
    if (latched == file) {
        report.result = LiveResult::WaitsForRestart;
        report.reason = kLatched + said;
    } else if (!value) {
        report.result = LiveResult::Refused;
        report.reason = QStringLiteral("the server does not hold it after the set") + said;
    } else if (*value == file && !latched) {
        const bool game = entry.wanted.route == LiveRoute::MapRestart;
        report.result = game ? LiveResult::WaitsForRestart : LiveResult::Set;
        report.reason = (game ? kGameReadsIt : QString()) + said;
    } else {
        report.result = LiveResult::Refused;
        report.reason = QStringLiteral("the server holds another value after the set") + said;
    }
}

void LiveApply::restartIfAsked()
{
    const bool waits = std::any_of(m_entries.cbegin(), m_entries.cend(), [](const Entry &entry) {
        return entry.report.result == LiveResult::WaitsForRestart;
    });
    // A check never restarts; IfNeeded restarts only when some entry waits for it.
    const bool wanted = !m_options.checkOnly
        && (m_options.restart == RestartWhen::Now || (m_options.restart == RestartWhen::IfNeeded && waits));
    if (!wanted) {
        sendPassword();
        return;
    }
    if (!m_options.onlyWhenEmpty) {
        restartMap();
        return;
    }
    ++m_planned;
    // With onlyWhenEmpty the status comes first, and the map restarts only when it lists no
    // players.
    m_console->requestStatus([this](const Reply &reply) {
        countDone();
        // Cancelled by cancel(): the request in flight, or cancel() itself, ends the apply.
        if (reply.outcome == Reply::Outcome::Cancelled)
            return;
        if (m_cancelled) {
            finish();
            return;
        }
        // Without a status the restart is skipped, but the password step still runs.
        if (!reply.answered()) {
            m_report.restartNote = QStringLiteral("not restarted: the server's status did not come");
            sendPassword();
            return;
        }
        const qsizetype players = parseServerStatus(decoded(reply.text)).players.size();
        if (players > 0) {
            // One player gives "1 player", three give "3 players".
            m_report.restartNote = QStringLiteral("not restarted: %1 on the server; the restart is pending")
                                       .arg(players == 1 ? QStringLiteral("1 player")
                                                         : QStringLiteral("%1 players").arg(players));
            sendPassword();
            return;
        }
        restartMap();
    });
}

void LiveApply::restartMap()
{
    ++m_planned;
    m_console->send(RequestKind::Action, "map_restart 0", [this](const Reply &reply) {
        countDone();
        if (reply.outcome == Reply::Outcome::Cancelled)
            return;
        if (reply.answered()) {
            // An answered restart counts as done unless its reply is a password refusal.
            m_report.restarted = passwordRefusal(decoded(reply.text).trimmed()) == PasswordRefusal::None;
        } else {
            // Sent once only: whether it ran, the values read next tell.
            m_report.restartNote = QStringLiteral("map_restart 0 got no reply");
        }
        if (m_cancelled) {
            finish();
            return;
        }
        // Only an answered reply is checked for a stop, so a restart without a reply still leads
        // to reading the waiting values.
        if (reply.answered() && stopsApply(reply))
            return;
        readBackRestarted();
    });
}

void LiveApply::readBackRestarted()
{
    // Only entries that waited before the restart are read again.
    QList<qsizetype> waiting;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].report.result == LiveResult::WaitsForRestart)
            waiting.append(qsizetype(i));
    }
    readValues(waiting, &LiveApply::sendPassword, &LiveApply::takeRestarted);
}

void LiveApply::takeRestarted(Entry &entry, const std::optional<QString> &value, const std::optional<QString> &latched)
{
    entry.report.after = value;
    // Set only when the current value equals the file's and no other value waits; otherwise the
    // result stays WaitsForRestart with a new reason.
    if (value == entry.wanted.value && (!latched || latched == value)) {
        entry.report.result = LiveResult::Set;
        entry.report.reason = QStringLiteral("applied by the map restart");
    } else {
        entry.report.reason = QStringLiteral("still waits after the map restart");
    }
}

std::optional<qsizetype> LiveApply::passwordEntry() const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].wanted.password && m_entries[i].toSend && !m_entries[i].decided)
            return qsizetype(i);
    }
    return std::nullopt;
}

void LiveApply::sendPassword()
{
    const std::optional<qsizetype> found = passwordEntry();
    if (!found) {
        finish();
        return;
    }
    const std::size_t index = std::size_t(*found);
    // Two requests: the set, and a read that already carries the new password.
    m_planned += 2;
    const Entry &entry = m_entries[index];
    m_console->send(RequestKind::Set, setCommand(entry.wanted.variable, entry.wanted.value, entry.wanted.command),
                    [this, index](const Reply &reply) {
        countDone();
        Entry &password = m_entries[index];
        takeSetReply(password, reply);
        if (stopsApply(reply))
            return;
        // stopsApply returned false, so the reply was answered and takeSetReply stored setReply.
        const SetReply &set = *password.setReply;
        if (const QString refused = refusalReason(set.outcome); !refused.isEmpty()) {
            password.report.result = LiveResult::Refused;
            password.report.reason = refused + serverSaid(set.unreadLines);
            password.decided = true;
            finish();
            return;
        }
        // From here on the server wants the new password.
        m_console->setPassword(password.wanted.value.toLatin1());
        m_console->send(RequestKind::Read, password.wanted.variable.toLatin1(), [this, index](const Reply &reply) {
            countDone();
            Entry &password = m_entries[index];
            password.decided = true;
            const QString text = decoded(reply.text);
            // A refusal here means the variable changed but the server does not use it for rcon;
            // it is checked before stopsApply, which would report a plain refusal.
            if (reply.answered() && passwordRefusal(text) != PasswordRefusal::None) {
                password.report.result = LiveResult::Refused;
                password.report.reason = QStringLiteral(
                    "the server holds the new value, but does not take it as its rcon password");
                finish();
                return;
            }
            if (stopsApply(reply))
                return;
            const std::optional<VariableReply> value = parseVariableReply(text, password.wanted.variable);
            password.report.after = value ? std::optional(value->value) : std::nullopt;
            const bool taken = value && value->value == password.wanted.value;
            password.report.result = taken ? LiveResult::Set : LiveResult::Refused;
            password.report.reason = taken ? QStringLiteral("sent last: every later request needs the new password")
                                           : QStringLiteral("the server holds another value after the set");
            finish();
        });
    });
}

} // namespace tarnex::remote
