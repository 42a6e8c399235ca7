#include "remote/live_apply.h"
#include "support/remote/scripted_server.h"
#include "support/remote/udp_responder.h"

#include <QSignalSpy>
#include <QTest>

using namespace tarnex::remote;
using tarnex::testing::ScriptedServer;
using tarnex::testing::UdpResponder;

namespace {

ApplyOptions quickOptions()
{
    ApplyOptions options;
    options.timing.firstDatagramMs = 400;
    options.timing.minQuietMs = 60;
    options.timing.maxQuietMs = 200;
    return options;
}

WantedSetting wanted(const QString &variable, const QString &value, LiveRoute route = LiveRoute::Engine)
{
    WantedSetting setting;
    setting.variable = variable;
    setting.value = value;
    setting.route = route;
    setting.titleKnows = true;
    return setting;
}

// Runs an apply to its end against the scripted server.
ApplyReport applied(ScriptedServer &server, const QList<WantedSetting> &settings, const QString &password = "pw",
                    const ApplyOptions &options = quickOptions())
{
    UdpResponder responder(server.handler());
    LiveApply apply({QStringLiteral("127.0.0.1"), responder.port()}, password, settings, options);
    QSignalSpy finished(&apply, &LiveApply::finished);
    apply.start();
    if (!finished.wait(20000))
        qWarning("the apply did not finish");
    return apply.report();
}

const SettingReport *reportOf(const ApplyReport &report, const QString &variable)
{
    for (const SettingReport &setting : report.settings) {
        if (setting.variable == variable)
            return &setting;
    }
    return nullptr;
}

} // namespace

// An apply against a scripted server: the wordings, extra lines and faults
// of the game's own servers that the engine on hand does not show.
class TestLiveApply : public QObject {
    Q_OBJECT
private slots:
    void otherWordingOfAWrongPassword();
    void extraLinesAroundTheReplies();
    void aListInOddPiecesIsReadWhole();
    void aServerThatNeverAnswers();
    void aLateListIsNotTakenForALaterReply();
    void passwordGoesLastAndTheNewOneIsUsed();
    void cancelReportsWhatWasNotSent();
};

void TestLiveApply::otherWordingOfAWrongPassword()
{
    ScriptedServer server;
    server.wrongPassword = "Invalid password.\n";
    const ApplyReport report = applied(server, {wanted("sv_hostname", "Late Shift")}, "not it");
    QVERIFY(!report.answered);
    QVERIFY2(report.problem.contains(QStringLiteral("refuses the rcon password")), qPrintable(report.problem));
    QVERIFY(report.problem.contains(QStringLiteral("Invalid password.")));
    QCOMPARE(report.settings.first().result, LiveResult::Failed);
    QVERIFY(!report.allApplied());
    QCOMPARE(server.values["sv_hostname"], QStringLiteral("noname"));
}

void TestLiveApply::extraLinesAroundTheReplies()
{
    ScriptedServer server;
    server.bannerLine = "Server: welcome\n";
    const ApplyReport report = applied(server, {wanted("sv_hostname", "Late Shift"), wanted("g_motd", "")});
    QVERIFY2(report.problem.isEmpty(), qPrintable(report.problem));
    const SettingReport *hostName = reportOf(report, "sv_hostname");
    QCOMPARE(hostName->result, LiveResult::Set);
    QCOMPARE(hostName->before, QStringLiteral("noname"));
    QCOMPARE(hostName->after, QStringLiteral("Late Shift"));
    // The lines it does not know are reported as they came.
    QVERIFY2(hostName->reason.contains(QStringLiteral("Server: welcome")), qPrintable(hostName->reason));
    QCOMPARE(reportOf(report, "g_motd")->result, LiveResult::Unchanged);
    QCOMPARE(server.values["sv_hostname"], QStringLiteral("Late Shift"));
}

void TestLiveApply::aListInOddPiecesIsReadWhole()
{
    ScriptedServer server;
    for (int i = 0; i < 40; ++i)
        server.values[QStringLiteral("tarnex_filler_%1").arg(i)] = QStringLiteral("value %1").arg(i);
    server.values["zz_last"] = QStringLiteral("at the end");
    server.listPieces = {1, 7, 333, 2, 500};
    const ApplyReport report =
        applied(server, {wanted("zz_last", "at the end"), wanted("tarnex_filler_3", "value 3")});
    QCOMPARE(reportOf(report, "zz_last")->result, LiveResult::Unchanged);
    QCOMPARE(reportOf(report, "tarnex_filler_3")->result, LiveResult::Unchanged);
    QVERIFY(report.allApplied());
    // One request told it all.
    QCOMPARE(report.requests, 1);
}

void TestLiveApply::aServerThatNeverAnswers()
{
    ScriptedServer server;
    server.silent = true;
    const ApplyReport report = applied(server, {wanted("sv_hostname", "x")});
    QVERIFY(!report.answered);
    QVERIFY2(report.problem.contains(QStringLiteral("does not answer")), qPrintable(report.problem));
    QCOMPARE(report.requests, quickOptions().timing.attempts);
    QCOMPARE(report.settings.first().result, LiveResult::Failed);
    QVERIFY(!report.settings.first().read); // an empty before is no answer, not a variable it lacks
}

void TestLiveApply::aLateListIsNotTakenForALaterReply()
{
    // The first list comes after its wait: the list is asked again, and the
    // late one, which mentions the variable, must not stand for the reply
    // to the variable's own query that follows.
    ScriptedServer server;
    server.lateListMs = 600;
    server.values["sv_maxclients"] = QStringLiteral("8");
    WantedSetting unlisted = wanted("tarnex_new", "1");
    const ApplyReport report = applied(server, {wanted("sv_hostname", "Late Shift"), unlisted});
    QVERIFY2(report.problem.isEmpty(), qPrintable(report.problem));
    QCOMPARE(reportOf(report, "sv_hostname")->result, LiveResult::Set);
    QCOMPARE(reportOf(report, "tarnex_new")->result, LiveResult::Set);
    QCOMPARE(reportOf(report, "tarnex_new")->before, std::nullopt);
    QVERIFY(reportOf(report, "tarnex_new")->read); // read, and not on the server
}

void TestLiveApply::passwordGoesLastAndTheNewOneIsUsed()
{
    ScriptedServer server;
    server.values["rconpassword"] = QStringLiteral("pw");
    WantedSetting password = wanted("rconpassword", "fresh");
    password.password = true;
    password.secret = true;
    UdpResponder responder(server.handler());
    LiveApply apply({QStringLiteral("127.0.0.1"), responder.port()}, QStringLiteral("pw"),
                    {password, wanted("sv_hostname", "Late Shift"), wanted("g_motd", "hello")}, quickOptions());
    QSignalSpy finished(&apply, &LiveApply::finished);
    apply.start();
    QVERIFY(finished.wait(20000));
    const ApplyReport &report = apply.report();
    QCOMPARE(reportOf(report, "rconpassword")->result, LiveResult::Set);
    const QList<QByteArray> &requests = responder.requests();
    QVERIFY(requests.size() >= 2);
    QCOMPARE(requests[requests.size() - 2], QByteArray("rcon pw set rconpassword \"fresh\""));
    QCOMPARE(requests.last(), QByteArray("rcon fresh rconpassword"));
    for (qsizetype i = 0; i + 2 < requests.size(); ++i)
        QVERIFY2(requests[i].startsWith("rcon pw "), requests[i].constData());
}

void TestLiveApply::cancelReportsWhatWasNotSent()
{
    // Cancelled while the first set is in flight: its reply is waited for,
    // nothing after it goes out, and the report tells the set that went
    // from those that did not.
    ScriptedServer server;
    server.replyDelayMs = 150;
    UdpResponder responder(server.handler());
    LiveApply apply({QStringLiteral("127.0.0.1"), responder.port()}, QStringLiteral("pw"),
                    {wanted("sv_hostname", "Late Shift"), wanted("g_motd", "hello")}, quickOptions());
    QSignalSpy finished(&apply, &LiveApply::finished);
    apply.start();
    QTRY_COMPARE_WITH_TIMEOUT(responder.requests().size(), 2, 5000); // cvarlist, the first set
    apply.cancel();
    QCOMPARE(finished.size(), 0); // the set in flight is answered first
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    QTest::qWait(2 * quickOptions().timing.firstDatagramMs);
    QCOMPARE(responder.requests().size(), 2);
    QCOMPARE(server.values["sv_hostname"], QStringLiteral("Late Shift"));
    const SettingReport *hostName = reportOf(apply.report(), "sv_hostname");
    QCOMPARE(hostName->result, LiveResult::NotReadBack);
    QVERIFY(hostName->sent);
    const SettingReport *motd = reportOf(apply.report(), "g_motd");
    QCOMPARE(motd->result, LiveResult::Cancelled);
    QVERIFY(!motd->sent);
    QVERIFY(!apply.report().allApplied());
    // A second cancel, or one after the end, changes nothing.
    apply.cancel();
    QCOMPARE(finished.size(), 1);
}

QTEST_GUILESS_MAIN(TestLiveApply)
#include "test_live_apply.moc"
