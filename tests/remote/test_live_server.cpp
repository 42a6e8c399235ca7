/*
 * Runs the program's apply and status commands as child processes against one live engine, started
 * in initTestCase and stopped in cleanupTestCase, and checks their exit status, text or JSON
 * reports, the engine's log and the values it holds. All cases share that server, its password, a
 * temporary directory in which every writeConfig call adds a new numbered config, and the engine's
 * state. Qt runs the slots in declared order, and later cases rely on what earlier ones left: the
 * host name "Tarnex Live" from the first applies row, "Edited Live" restored for textAndDiff, and
 * the password changes at the end. Before each run the helpers wait for room under the engine's
 * rcon rate limit, and cleanupTestCase fails if the log shows a dropped request.
 */
#include "cli/program_run.h"
#include "support/core/dedicated_server.h"
#include "support/remote/openarena_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

using namespace tarnex::testing;

namespace {

// Name of the environment variable that carries the rcon password to the program; apply passes
// only this name with --password-env, so the password itself never shows in the argument list.
const QString kPasswordVariable = QStringLiteral("TARNEX_TEST_RCON");

// "variable=value" pairs, as the table gives them.
QHash<QString, QString> pairs(const QStringList &list)
{
    // Splits at the first '=' only, so "a=b=c" gives key "a" and value "b=c"; an entry with no '='
    // becomes a key with an empty value, and a repeated key keeps the last value because
    // QHash::insert replaces it.
    QHash<QString, QString> found;
    for (const QString &entry : list)
        found.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    return found;
}

// The result word of each setting in a JSON report.
QHash<QString, QString> resultsOf(const QJsonObject &report)
{
    // A report with no "settings" array gives an empty hash; a setting that lacks "variable" or
    // "result" contributes empty strings, and a variable listed twice keeps its last result.
    QHash<QString, QString> results;
    for (const QJsonValue &setting : report.value(QStringLiteral("settings")).toArray())
        results.insert(setting[QStringLiteral("variable")].toString(), setting[QStringLiteral("result")].toString());
    return results;
}

// Counts every set the engine logged from localhost, including sets sent by the test's own client;
// the applies cases take the count before and after a run, so only the difference matters.
int setsIn(const QByteArray &log)
{
    return int(log.count("Rcon from 127.0.0.1: set "));
}

} // namespace

// apply and status, the program itself, against a real engine that runs a
// map on 127.0.0.1: openarena-server, started once for all the cases. The
// first title's config names the engine's rcon password variable
// (rconpassword); the server's password reaches the program through the
// environment, never its arguments.
class TestLiveServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void applies_data();
    void applies();
    void aValueFromTheEndOfAReplyOfManyDatagrams();
    void latchedWaitsThenTheRestartAppliesIt();
    void restartWaitsForAnEmptyServer();
    void editsTheFileAndTheServerInOneStep();
    void textAndDiff();
    void status();
    void aServerThatIsNotThere();
    void passwordChangeGoesLast();
    void noPasswordOnTheServer();

private:
    // A variable's value as the engine prints it (the value that waits for a
    // restart, where one does), read by the test support's own reader.
    std::optional<QString> value(const QString &variable);
    // The default of 4 is the room waited for under the rate limit before the run; cases that send
    // more or fewer requests pass their own bound.
    Run apply(const QByteArray &config, const QStringList &arguments, int requests = 4);
    // Each call writes a fresh file, server1.cfg, server2.cfg and so on, so textAndDiff can name
    // the latest one from m_files.
    QString writeConfig(const QByteArray &config);

    OpenArenaServer m_server;
    // Built from the process id, e.g. "tarnex-4242" for pid 4242, so the password differs from one
    // test process to the next.
    QString m_password = QStringLiteral("tarnex-%1").arg(QCoreApplication::applicationPid());
    QTemporaryDir m_dir;
    // Number of config files written so far; writeConfig increments it before naming a file.
    int m_files = 0;
};

void TestLiveServer::initTestCase()
{
    // Without the engine every case is skipped; otherwise the single server that all cases use is
    // started with m_password as its rcon password.
    if (!OpenArenaServer::available())
        QSKIP("openarena-server is not installed (Debian: openarena-server)");
    QVERIFY(m_dir.isValid());
    QString problem;
    QVERIFY2(m_server.start(m_password, &problem), qPrintable(problem));
}

void TestLiveServer::cleanupTestCase()
{
    // No request of the table was dropped by the server's rate limit.
    // (When one is, the requests before it show which.)
    QByteArrayList requests;
    // Keeps only lines about rcon requests ("con from" matches "Rcon from"), status queries and
    // drops, so that a failure shows the requests leading up to a drop.
    for (const QByteArray &line : m_server.log().split('\n')) {
        if (line.contains("con from 127.0.0.1") || line.contains("getstatus") || line.contains("dropping"))
            requests.append(line);
    }
    // indexOf needs the whole line to match exactly; a drop logged with other wording is not found
    // here.
    const qsizetype dropped = requests.indexOf("SVC_RemoteCommand: rate limit from 127.0.0.1 exceeded, dropping request");
    // On a drop, prints up to fifteen requests before it plus the drop line itself: a drop at
    // index 20 shows entries 5 to 20.
    QVERIFY2(dropped < 0, requests.mid(std::max<qsizetype>(0, dropped - 15), 16).join('\n').constData());
    m_server.stop();
}

std::optional<QString> TestLiveServer::value(const QString &variable)
{
    // Sending a bare variable name makes the engine print that variable; the lookup uses the
    // lowercased name, and a reply that names no such variable gives std::nullopt.
    const QHash<QString, QByteArray> values = DedicatedServer::parseValues(m_server.rcon(variable.toLatin1()));
    const auto found = values.constFind(variable.toLower());
    return found == values.constEnd() ? std::nullopt : std::optional(QString::fromLatin1(*found));
}

QString TestLiveServer::writeConfig(const QByteArray &config)
{
    // The counter is incremented before use, so the first file of a run is server1.cfg.
    const QString path = m_dir.filePath(QStringLiteral("server%1.cfg").arg(++m_files));
    QFile file(path);
    // A failed open or short write only warns; the path is returned anyway.
    if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// Runs apply on a first-title config against the server, once it has room
// for `requests` requests.
Run TestLiveServer::apply(const QByteArray &config, const QStringList &arguments, int requests)
{
    // Waits until the server's rate limit leaves room for `requests` more requests, so the
    // program's own requests are not dropped.
    m_server.waitForRoom(requests);
    QProcessEnvironment environment = headless(m_dir.path());
    environment.insert(kPasswordVariable, m_password);
    QStringList all{QStringLiteral("apply"), QStringLiteral("--title"), QStringLiteral("1")};
    // The live server's address is added only when the case gives no --server of its own, as
    // aServerThatIsNotThere does.
    if (!arguments.contains(QStringLiteral("--server")))
        all << QStringLiteral("--server") << m_server.address();
    // A config that sets rconpassword gets no --password-env, so the program uses the config's
    // password; the wrong password row depends on this, and passwordChangeGoesLast calls
    // runProgram itself to pass both.
    if (!config.contains("rconpassword"))
        all << QStringLiteral("--password-env") << kPasswordVariable;
    all += arguments;
    // The config path always comes last, after any arguments of the case.
    all << writeConfig(config);
    return runProgram(all, environment);
}

void TestLiveServer::applies_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("requests"); // at most, to wait for room
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<int>("sets");         // sets that reach the server
    QTest::addColumn<QStringList>("holds"); // what the engine holds afterwards
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("changed"); // the server took a value (with --check: would)
    // The report's count of settings the server took: the read only row sends one set that is
    // refused, so sets is 1 and taken 0, and --check rows take nothing even when changed is true.
    QTest::addColumn<int>("taken");

    const QStringList json{QStringLiteral("--json")};
    // sv_hostname is an engine variable and is set at once; g_motd, a game variable, waits for a
    // map restart while the engine already holds it, and the semicolon and // inside the quotes
    // reach it unchanged.
    QTest::newRow("set, then read back")
        << QByteArray("set sv_hostname \"Tarnex Live\"\nset g_motd \"Hello; there // all\"\n") << json << 4 << 0
        << QStringList{"sv_hostname=set", "g_motd=waits-for-restart"} << 2
        << QStringList{"sv_hostname=Tarnex Live", "g_motd=Hello; there // all"} << QString() << true << 2;
    // Relies on the row before: both values are already held, so no set is sent and 2 requests of
    // room suffice.
    QTest::newRow("the same again sends nothing")
        << QByteArray("set sv_hostname \"Tarnex Live\"\nset g_motd \"Hello; there // all\"\n") << json << 2 << 0
        << QStringList{"sv_hostname=unchanged", "g_motd=unchanged"} << 0 << QStringList{"sv_hostname=Tarnex Live"}
        << QString() << false << 0;
    // With --check nothing is sent; sv_maxclients is latched by the engine and so would wait, and
    // the held values show the engine still at "Tarnex Live" and 8.
    QTest::newRow("check sends no set")
        << QByteArray("set sv_hostname \"Checked\"\nset sv_maxclients \"12\"\n") << QStringList{"--json", "--check"} << 3
        << 0 << QStringList{"sv_hostname=would-set", "sv_maxclients=would-wait-for-restart"} << 0
        << QStringList{"sv_hostname=Tarnex Live", "sv_maxclients=8"} << QString() << true << 0;
    // The engine refuses a set of the read only variable: one set reaches it, the exit status is 1
    // and nothing is taken.
    QTest::newRow("read only")
        << QByteArray("set version \"tarnex\"\n") << json << 4 << 1 << QStringList{"version=refused"} << 1
        << QStringList() << QString() << false << 0;
    // A variable the server does not know is refused before any set is sent.
    QTest::newRow("unknown to the server is not sent")
        << QByteArray("set tarnex_nothing \"1\"\n") << json << 2 << 1 << QStringList{"tarnex_nothing=refused"} << 0
        << QStringList() << QString() << false << 0;
    // A percent sign and a non-ASCII character are values unsendableValueReason rejects, so
    // neither setting is sent and the host name stays as it was.
    QTest::newRow("a value the console would change is not sent")
        << QByteArray("set sv_hostname \"100% Tarnex\"\nset g_motd \"caf\xc3\xa9\"\n") << json << 2 << 1
        << QStringList{"sv_hostname=not-sent", "g_motd=not-sent"} << 0
        << QStringList{"sv_hostname=Tarnex Live"} << QString() << false << 0;
    // net_ip and net_port route to a server restart, so neither is sent and the status is 1.
    QTest::newRow("address and port are never sent")
        << QByteArray("set net_ip \"127.0.0.2\"\nset net_port \"1\"\n") << json << 2 << 1
        << QStringList{"net_ip=needs-server-restart", "net_port=needs-server-restart"} << 0 << QStringList()
        << QString() << false << 0;
    // The config's "not-it" replaces the real password for this run; the engine refuses it,
    // sv_hostname fails and stderr names the refusal.
    QTest::newRow("wrong password")
        << QByteArray("set rconpassword \"not-it\"\nset sv_hostname \"Intruder\"\n") << json << 2 << 1
        << QStringList{"sv_hostname=failed"} << 0 << QStringList{"sv_hostname=Tarnex Live"}
        << QStringLiteral("refuses the rcon password") << false << 0;

    // More settings than the engine's burst: paced, none dropped.
    QByteArray many;
    QStringList manyResults;
    QStringList manyHolds;
    // Fourteen game variables, each set to "0" and so each waiting for a restart; only 10 requests
    // of room are awaited, so the program itself must pace the 14 sets under the rate limit, which
    // cleanupTestCase then checks.
    const QStringList weapons{"bar", "bren", "enfield", "kar98k", "kar98ksniper", "m1carbine", "m1garand",
                              "mp40", "mp44", "nagant", "nagantsniper", "panzerfaust", "ppsh", "springfield"};
    for (const QString &weapon : weapons) {
        const QString variable = QStringLiteral("scr_allow_") + weapon;
        many += "set " + variable.toLatin1() + " \"0\"\n";
        manyResults << variable + QStringLiteral("=waits-for-restart");
        manyHolds << variable + QStringLiteral("=0");
    }
    // sets equals the number of weapons, fourteen.
    QTest::newRow("more than a burst") << many << json << 10 << 0 << manyResults << int(weapons.size()) << manyHolds
                                       << QString() << true << 14;
}

void TestLiveServer::applies()
{
    QFETCH(QByteArray, config);
    QFETCH(QStringList, arguments);
    QFETCH(int, requests);
    QFETCH(int, status);
    QFETCH(QStringList, results);
    QFETCH(int, sets);
    QFETCH(QStringList, holds);
    QFETCH(QString, error);
    QFETCH(bool, changed);
    QFETCH(int, taken);

    // Taken before the run, so that the difference afterwards counts only this run's sets.
    const int setsBefore = setsIn(m_server.log());
    const Run run = apply(config, arguments, requests);
    QVERIFY2(run.status == status, run.err.constData());
    // stderr is searched only when the row names an error.
    if (!error.isEmpty())
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(error), run.err.constData());
    const QJsonObject report = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(report.value(QStringLiteral("server")).toString(), m_server.address());
    QCOMPARE(report.value(QStringLiteral("changed")), QJsonValue(changed));
    QCOMPARE(report.value(QStringLiteral("taken")), QJsonValue(taken));
    // Only --set edits the file, and no row here gives it, so the report carries no diff.
    QVERIFY(report.value(QStringLiteral("diff")).isNull()); // no edit of the file
    QVERIFY(report.value(QStringLiteral("warnings")).isArray());
    const QHash<QString, QString> found = resultsOf(report);
    const QHash<QString, QString> wanted = pairs(results);
    // Only the wanted variables are checked, and others in the report are ignored; a failure
    // prints the variable, the result found and the whole output.
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        QVERIFY2(found.value(it.key()) == it.value(), qPrintable(it.key() + u' ' + found.value(it.key()) + u'\n' + run.out));
    QCOMPARE(setsIn(m_server.log()) - setsBefore, sets);

    // What the engine itself holds now.
    const QHash<QString, QString> held = pairs(holds);
    // Only the many-weapons row holds more than two values; they are checked with one cvarlist
    // request, which matches the engine's ` name "value"` lines, instead of one request per
    // variable.
    if (held.size() > 2) {
        m_server.waitForRoom(1);
        const QByteArray list = m_server.rcon("cvarlist scr_allow_*");
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            QVERIFY2(list.contains(' ' + it.key().toLatin1() + " \"" + it.value().toLatin1() + '"'), list.constData());
        return;
    }
    // Each value() call is one rcon request, so this path is kept to rows of at most two holds.
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        QCOMPARE(value(it.key()), it.value());
}

void TestLiveServer::aValueFromTheEndOfAReplyOfManyDatagrams()
{
    // The engine's variable list takes many datagrams; the variable it
    // lists last stands in the last of them.
    const tarnex::remote::Reply list = m_server.rconReply("cvarlist");
    // The check is meaningful only if the list really spans more than one datagram.
    QVERIFY2(list.datagrams > 1, list.text.constData());
    QByteArray last;
    // The last line holding a quote is the last variable listed, so its value arrived in the last
    // datagram.
    for (const QByteArray &line : list.text.split('\n')) {
        if (line.contains('"'))
            last = line.trimmed();
    }
    const qsizetype quote = last.indexOf('"');
    // The name is the last blank-separated word before the first quote, after the flag columns: `
    // S   A  sv_hostname "x"` gives sv_hostname.
    const QByteArray variable = last.left(quote).trimmed().split(' ').last();
    // The value keeps its quotes as printed, so the set restates what the engine holds.
    const QByteArray assignment = "set " + variable + ' ' + last.mid(quote) + '\n';
    const Run run = apply(assignment, {QStringLiteral("--json")}, 2);
    QVERIFY2(run.status == 0, run.err.constData() + assignment);
    // unchanged proves the program read this variable's value from the end of the multi-datagram
    // reply.
    QCOMPARE(resultsOf(QJsonDocument::fromJson(run.out).object()).value(QString::fromLatin1(variable)),
             QStringLiteral("unchanged"));
}

void TestLiveServer::latchedWaitsThenTheRestartAppliesIt()
{
    const QByteArray config("set sv_maxclients \"9\"\n");
    Run run = apply(config, {QStringLiteral("--json")});
    QCOMPARE(run.status, 0);
    QJsonObject report = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(resultsOf(report).value(QStringLiteral("sv_maxclients")), QStringLiteral("waits-for-restart"));
    // A latched value makes the report ask for a restart without performing one.
    QVERIFY(report.value(QStringLiteral("restart_required")).toBool());
    QVERIFY(!report.value(QStringLiteral("restarted")).toBool());
    const QByteArray waiting = m_server.rcon("sv_maxclients");
    // The engine prints the waiting value after "latched:".
    QVERIFY2(waiting.contains("latched: \"9\""), waiting.constData());

    // With --restart if-needed the program restarts the map because a value waits, and the setting
    // is then reported as set.
    run = apply(config, {QStringLiteral("--json"), QStringLiteral("--restart"), QStringLiteral("if-needed")});
    QVERIFY2(run.status == 0, run.err.constData());
    report = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(resultsOf(report).value(QStringLiteral("sv_maxclients")), QStringLiteral("set"));
    QVERIFY(report.value(QStringLiteral("restarted")).toBool());
    QVERIFY(!report.value(QStringLiteral("restart_required")).toBool());
    const QByteArray applied = m_server.rcon("sv_maxclients");
    // After the restart the value is current, printed with its "^7" suffix, and no latched line is
    // left.
    QVERIFY2(applied.contains("is:\"9^7\"") && !applied.contains("latched"), applied.constData());
    // The restart went out as rcon map_restart 0 from the program.
    QVERIFY(m_server.log().contains("Rcon from 127.0.0.1: map_restart 0"));
}

void TestLiveServer::restartWaitsForAnEmptyServer()
{
    const QByteArray config("set sv_maxclients \"10\"\n");
    const QStringList arguments{QStringLiteral("--restart"), QStringLiteral("if-needed"), QStringLiteral("--when-empty")};
    // A bot counts as a player, so --when-empty must hold back the restart.
    m_server.rcon("addbot sarge", tarnex::remote::RequestKind::Action);
    // Restarts logged before the first run; the run should add none while the bot is present.
    const int restarts = int(m_server.log().count("Rcon from 127.0.0.1: map_restart"));
    const Run waiting = apply(config, arguments, 5);
    // The bot is kicked right after the first run, so the second finds the server empty.
    m_server.rcon("kick allbots", tarnex::remote::RequestKind::Action);
    QVERIFY2(waiting.status == 0, waiting.err.constData());
    QVERIFY2(waiting.out.contains("sv_maxclients: waits for a restart"), waiting.out.constData());
    QVERIFY2(waiting.out.contains("not restarted: 1 player on the server"), waiting.out.constData());
    QCOMPARE(int(m_server.log().count("Rcon from 127.0.0.1: map_restart")), restarts);

    // Empty again: the restart goes, and the value is the server's.
    const Run restarted = apply(config, arguments, 5);
    QVERIFY2(restarted.status == 0, restarted.err.constData());
    QVERIFY2(restarted.out.contains("sv_maxclients: set"), restarted.out.constData());
    QVERIFY2(restarted.out.contains("the map restarted"), restarted.out.constData());
    QCOMPARE(int(m_server.log().count("Rcon from 127.0.0.1: map_restart")), restarts + 1);
}

void TestLiveServer::editsTheFileAndTheServerInOneStep()
{
    const QByteArray config("// ours\nset sv_hostname \"Before Edit\"\n");
    m_server.waitForRoom(4);
    QProcessEnvironment environment = headless(m_dir.path());
    environment.insert(kPasswordVariable, m_password);
    const QString path = writeConfig(config);
    // --set both rewrites the config file and applies the new value to the server in one run.
    const Run run = runProgram({QStringLiteral("apply"), QStringLiteral("--title"), QStringLiteral("1"),
                                QStringLiteral("--server"), m_server.address(), QStringLiteral("--password-env"),
                                kPasswordVariable, QStringLiteral("--set"), QStringLiteral("sv_hostname=Edited Live"),
                                path},
                               environment);
    QVERIFY2(run.status == 0, run.err.constData());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the value changes; the comment line and the layout of the file are kept.
    QCOMPARE(file.readAll(), QByteArray("// ours\nset sv_hostname \"Edited Live\"\n"));
    QCOMPARE(value(QStringLiteral("sv_hostname")), QStringLiteral("Edited Live"));

    // A change of the file alone is a change; the same edit again is none.
    m_server.waitForRoom(1);
    // The test sets the host name itself, so the server already holds the value the next edit
    // writes and only the file can differ.
    m_server.rcon("set sv_hostname \"Held Already\"", tarnex::remote::RequestKind::Set);
    const QStringList again{QStringLiteral("apply"), QStringLiteral("--title"), QStringLiteral("1"),
                            QStringLiteral("--json"), QStringLiteral("--server"), m_server.address(),
                            QStringLiteral("--password-env"), kPasswordVariable, QStringLiteral("--set"),
                            QStringLiteral("sv_hostname=Held Already"), path};
    // The first run changes the file from "Edited Live", so changed is true though the server is
    // unchanged; the second finds file and server alike, so changed is false. taken is 0 both
    // times.
    for (const bool changed : {true, false}) {
        m_server.waitForRoom(4);
        const Run edit = runProgram(again, environment);
        QVERIFY2(edit.status == 0, edit.err.constData());
        const QJsonObject report = QJsonDocument::fromJson(edit.out).object();
        QCOMPARE(report.value(QStringLiteral("changed")), QJsonValue(changed));
        QCOMPARE(report.value(QStringLiteral("taken")), QJsonValue(0));
        const QJsonObject diff = report.value(QStringLiteral("diff")).toObject();
        QCOMPARE(diff.value(QStringLiteral("after")).toString(), u"// ours\nset sv_hostname \"Held Already\"\n"_qs);
        QCOMPARE(diff.value(QStringLiteral("before")).toString().contains(u"Edited Live"), changed);
        QCOMPARE(resultsOf(report).value(QStringLiteral("sv_hostname")), QStringLiteral("unchanged"));
    }

    // --check changes nothing: it does not go with an edit of the file.
    const Run checked = runProgram(QStringList{again}.replaceInStrings(u"--json"_qs, u"--check"_qs), environment);
    QCOMPARE(checked.status, 2);
    QVERIFY2(checked.err.contains("write --check"), checked.err.constData());

    // The cases after this one start from the host name the edit gave.
    m_server.waitForRoom(1);
    // textAndDiff expects the server to hold "Edited Live" before it runs.
    m_server.rcon("set sv_hostname \"Edited Live\"", tarnex::remote::RequestKind::Set);
}

void TestLiveServer::textAndDiff()
{
    const QByteArray config("set sv_hostname \"Diffed\"\nset g_motd \"Hello; there // all\"\n");
    // With --check and --diff the output is a diff from the server's values to the config just
    // written, listing only lines that differ; g_motd is already held, so it is absent.
    const Run diff = apply(config, {QStringLiteral("--check"), QStringLiteral("--diff")}, 2);
    QVERIFY2(diff.status == 0, diff.err.constData());
    QCOMPARE(diff.out, "--- " + m_server.address().toLatin1() + "\n+++ " + m_dir.filePath("server").toLatin1()
                           + QByteArray::number(m_files) + ".cfg\n-set sv_hostname \"Edited Live\"\n"
                           + "+set sv_hostname \"Diffed\"\n");
    // Without --json the output has a line per setting, old and new value for a set, and a summary
    // line per server; this run really sets the host name to "Diffed".
    const Run text = apply(config, {});
    QVERIFY2(text.status == 0, text.err.constData());
    QVERIFY2(text.out.startsWith("sv_hostname: set: \"Edited Live\" -> \"Diffed\"\ng_motd: unchanged: "),
             text.out.constData());
    QVERIFY2(text.out.contains(m_server.address().toLatin1() + ": 1 unchanged, 1 set\n"), text.out.constData());
}

void TestLiveServer::status()
{
    m_server.waitForRoom(1);
    // status gets no password in its environment and takes the address as a bare argument.
    const Run run = runProgram({QStringLiteral("status"), QStringLiteral("--json"), m_server.address()},
                               headless(m_dir.path()));
    QVERIFY2(run.status == 0, run.err.constData());
    const QJsonObject status = QJsonDocument::fromJson(run.out).object();
    QVERIFY(status.value(QStringLiteral("answers")).toBool());
    QCOMPARE(status.value(QStringLiteral("map")).toString(), QStringLiteral("oa_dm1"));
    // The report's host name and player limit are checked against values read from the engine at
    // that moment, not against constants, since earlier cases changed them.
    QCOMPARE(status.value(QStringLiteral("host_name")).toString(), value(QStringLiteral("sv_hostname")));
    QCOMPARE(status.value(QStringLiteral("players")).toInt(), 0);
    QCOMPARE(QString::number(status.value(QStringLiteral("max_players")).toInt()),
             value(QStringLiteral("sv_maxclients")));
}

void TestLiveServer::aServerThatIsNotThere()
{
    // A free port, with nothing listening on it, stands for an absent server.
    const QString nowhere = QStringLiteral("127.0.0.1:%1").arg(OpenArenaServer::freePort());
    const Run status = runProgram({QStringLiteral("status"), nowhere}, headless(m_dir.path()));
    QCOMPARE(status.status, 1);
    QVERIFY2(status.err.contains("nothing answers at " + nowhere.toLatin1()), status.err.constData());
    // 0 requests of room are awaited because nothing reaches the live server; stdout must stay
    // empty even without --json.
    const Run applied = apply("set sv_hostname \"x\"\n", {QStringLiteral("--server"), nowhere}, 0);
    QCOMPARE(applied.status, 1);
    QVERIFY2(applied.err.contains("nothing answers at " + nowhere.toLatin1()), applied.err.constData());
    QVERIFY(applied.out.isEmpty());
}

void TestLiveServer::passwordChangeGoesLast()
{
    const QString fresh = m_password + QStringLiteral("-new");
    const QByteArray config("set rconpassword \"" + fresh.toLatin1() + "\"\nset sv_hostname \"New Keys\"\n");
    // Room for 6 requests, awaited before the password change, because after it the test's own
    // client must switch too.
    m_server.waitForRoom(6);
    QProcessEnvironment environment = headless(m_dir.path());
    environment.insert(kPasswordVariable, m_password);
    // runProgram is called directly so that both the config's new rconpassword and --password-env
    // with the old one are passed; apply() would drop --password-env.
    const Run run = runProgram({QStringLiteral("apply"), QStringLiteral("--title"), QStringLiteral("1"),
                                QStringLiteral("--json"), QStringLiteral("--server"), m_server.address(),
                                QStringLiteral("--password-env"), kPasswordVariable, writeConfig(config)},
                               environment);
    QVERIFY2(run.status == 0, run.err.constData());
    // The engine holds the new password now, so the test's client must use it for every later
    // request.
    m_server.setPassword(fresh);
    // Neither the old nor the new password may appear in the report.
    QVERIFY2(!run.out.contains(fresh.toLatin1()) && !run.out.contains(m_password.toLatin1()), run.out.constData());
    const QJsonObject report = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(resultsOf(report).value(QStringLiteral("rconpassword")), QStringLiteral("set"));
    QCOMPARE(resultsOf(report).value(QStringLiteral("sv_hostname")), QStringLiteral("set"));
    // The host name went with the old password, the password last.
    const QByteArray log = m_server.log();
    // The host name set appears in the log before the password set, so it still went out under the
    // old password.
    QVERIFY(log.lastIndexOf("Rcon from 127.0.0.1: set sv_hostname") < log.lastIndexOf("Rcon from 127.0.0.1: set rconpassword"));
    QCOMPARE(value(QStringLiteral("sv_hostname")), QStringLiteral("New Keys"));
}

void TestLiveServer::noPasswordOnTheServer()
{
    // Clears the engine's password through the test's client; m_password still goes to the program
    // through the environment.
    m_server.rcon("set rconpassword \"\"", tarnex::remote::RequestKind::Set);
    const Run run = apply("set sv_hostname \"x\"\n", {}, 2);
    QCOMPARE(run.status, 1);
    // The message names both the program's verdict and the engine's own refusal text.
    QVERIFY2(run.err.contains("has no rcon password"), run.err.constData());
    QVERIFY2(run.err.contains("No rconpassword set on the server."), run.err.constData());
}

QTEST_GUILESS_MAIN(TestLiveServer)
#include "test_live_server.moc"
