#include "remote/live_apply.h"
#include "support/remote/udp_responder.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace tarnex::remote;
using tarnex::testing::UdpResponder;

namespace {

// A server of the game as the test scripts it, for what the engine cannot
// be made to do: other wordings, extra lines, replies cut oddly or late. It
// keeps variables, answers cvarlist, a variable's name and set as the
// engine does, with the changes each test asks for.
struct ScriptedServer {
    QString password = QStringLiteral("pw");
    QByteArray wrongPassword = "Bad rconpassword.\n";
    QMap<QString, QString> values{{QStringLiteral("sv_hostname"), QStringLiteral("noname")},
                                  {QStringLiteral("g_motd"), QString()}};
    QByteArray bannerLine;        // a line of its own before every reply
    QList<int> listPieces;        // cvarlist cut at these lengths
    int lateListMs = 0;           // the first cvarlist is answered this late
    bool silent = false;

    QByteArray list() const
    {
        QByteArray text;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            text += "          " + it.key().toLatin1() + " \"" + it.value().toLatin1() + "\"\n";
        return text + "\n" + QByteArray::number(values.size()) + " total cvars\n";
    }

    QList<UdpResponder::Datagram> answer(const QByteArray &request, int index)
    {
        static const QRegularExpression rcon(QStringLiteral("^rcon (\\S*) (.*)$"));
        const QRegularExpressionMatch match = rcon.match(QString::fromLatin1(request));
        if (silent || !match.hasMatch())
            return {};
        if (match.captured(1) != password)
            return {{0, UdpResponder::print(wrongPassword)}};
        const QString command = match.captured(2);
        if (command == u"cvarlist") {
            if (index == 0 && lateListMs > 0)
                return {{lateListMs, UdpResponder::print(list())}};
            return UdpResponder::printInPieces(bannerLine + list(), listPieces, 10);
        }
        static const QRegularExpression set(QStringLiteral("^set (\\S+) \"(.*)\"$"));
        if (const QRegularExpressionMatch assignment = set.match(command); assignment.hasMatch()) {
            values[assignment.captured(1)] = assignment.captured(2);
            if (assignment.captured(1) == u"rconpassword")
                password = assignment.captured(2);
            return {{0, UdpResponder::print(bannerLine)}};
        }
        if (values.contains(command)) {
            return {{0, UdpResponder::print(bannerLine + '"' + command.toLatin1() + "\" is:\""
                                            + values[command].toLatin1() + "^7\", the default\n")}};
        }
        return {{0, UdpResponder::print("unknown command: " + command.toLatin1() + '\n')}};
    }
};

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
    UdpResponder responder([&server](const QByteArray &text, int index) { return server.answer(text, index); });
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
}

void TestLiveApply::passwordGoesLastAndTheNewOneIsUsed()
{
    ScriptedServer server;
    server.values["rconpassword"] = QStringLiteral("pw");
    WantedSetting password = wanted("rconpassword", "fresh");
    password.password = true;
    password.secret = true;
    UdpResponder responder([&server](const QByteArray &text, int index) { return server.answer(text, index); });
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
    ScriptedServer server;
    UdpResponder responder([&server](const QByteArray &text, int index) { return server.answer(text, index); });
    LiveApply apply({QStringLiteral("127.0.0.1"), responder.port()}, QStringLiteral("pw"),
                    {wanted("sv_hostname", "Late Shift"), wanted("g_motd", "hello")}, quickOptions());
    QSignalSpy finished(&apply, &LiveApply::finished);
    QSignalSpy progress(&apply, &LiveApply::progress);
    apply.start();
    // After the list is read, before the sets are answered.
    QVERIFY(progress.wait(5000));
    apply.cancel();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    QCOMPARE(finished.size(), 1);
    for (const SettingReport &setting : apply.report().settings)
        QVERIFY(setting.result == LiveResult::Cancelled || setting.result == LiveResult::Set);
    QVERIFY(std::any_of(apply.report().settings.cbegin(), apply.report().settings.cend(),
                        [](const SettingReport &setting) { return setting.result == LiveResult::Cancelled; }));
}

QTEST_GUILESS_MAIN(TestLiveApply)
#include "test_live_apply.moc"
