/*
 * Checks RemoteConsole against a local UdpResponder whose lambda gets each request's text and its
 * index and returns the datagrams to send back, each with a delay. A test queues requests with
 * send or requestStatus, handing each a Done callback from Answers, then waits with QTRY_COMPARE
 * for the callbacks. It then checks the Reply fields (text, datagrams, attempts, outcome) and the
 * request texts the responder recorded. quickTiming keeps the unanswered waits short, and a few
 * tests change one timing field on top of it.
 */
#include "remote/remote_console.h"
#include "support/remote/udp_responder.h"

#include <QElapsedTimer>
#include <QTest>
#include <QUdpSocket>

using namespace tarnex::remote;
using tarnex::testing::UdpResponder;

// QTest::addColumn and QFETCH need these types registered with the meta-type system, or the
// data-driven tests below do not compile.
Q_DECLARE_METATYPE(RequestKind)
Q_DECLARE_METATYPE(Reply::Outcome)

namespace {

// Short waits, so that lost requests cost the tests little.
ReplyTiming quickTiming()
{
    // Only these three fields change; every other ReplyTiming field, including the attempt count,
    // keeps its default. With that default, lostRequestsGoAgainOnlyWhenHarmless shows a Read or
    // Set going out twice.
    ReplyTiming timing;
    timing.firstDatagramMs = 300;
    timing.minQuietMs = 60;
    timing.maxQuietMs = 200;
    return timing;
}

// Collects every reply the console hands back, in the order the callbacks run.
struct Answers {
    QList<Reply> replies;
    RemoteConsole::Done collect()
    {
        // The callback captures this, so all Done handed out by one Answers append to the same
        // list.
        return [this](const Reply &reply) { replies.append(reply); };
    }
};

// A reply text of several lines, longer than one datagram of the engine's.
QByteArray longText()
{
    // There are 60 lines, 38 bytes each for i below 10 and 40 bytes above, so 10*38 + 50*40 = 2380
    // bytes in all.
    QByteArray text;
    for (int i = 0; i < 60; ++i)
        text += "   R      tarnex_variable_" + QByteArray::number(i) + " \"value " + QByteArray::number(i) + "\"\n";
    return text;
}

} // namespace

// The console's requests against a responder that answers as each test
// scripts it: replies in odd pieces, none, late, to an earlier request.
class TestRemoteConsole : public QObject {
    Q_OBJECT
private slots:
    void collectsAReplyInOddPieces();
    void takesOnlyRepliesOfItsKind();
    void lostRequestsGoAgainOnlyWhenHarmless_data();
    void lostRequestsGoAgainOnlyWhenHarmless();
    void aLateReplyIsNotTheNextAnswer();
    void repliesComeInTheOrderAsked();
    void nothingListening();
    void cancelEndsEveryRequest();
    void stopAfterCurrentLetsTheOneInFlightEnd_data();
    void stopAfterCurrentLetsTheOneInFlightEnd();
};

void TestRemoteConsole::collectsAReplyInOddPieces()
{
    const QByteArray text = longText();
    // Cut inside lines and inside a word, one piece of a single byte.
    UdpResponder responder([&](const QByteArray &, int) {
        // The listed pieces add up to 1609 bytes, so the remaining 771 go out as one more
        // datagram, which is why six datagrams are expected below.
        return UdpResponder::printInPieces(text, {3, 1, 700, 5, 900}, 20);
    });
    RemoteConsole console(QHostAddress::LocalHost, responder.port());
    console.setTiming(quickTiming());
    Answers answers;
    console.send(RequestKind::Read, "cvarlist", answers.collect());
    QTRY_COMPARE_WITH_TIMEOUT(answers.replies.size(), 1, 5000);
    const Reply &reply = answers.replies.first();
    QVERIFY(reply.answered());
    QCOMPARE(reply.datagrams, 6);
    QCOMPARE(reply.text, text);
    // No setPassword call here, so the request holds two spaces where takesOnlyRepliesOfItsKind
    // has "pw".
    QCOMPARE(responder.requests(), QList<QByteArray>{"rcon  cvarlist"});
}

void TestRemoteConsole::takesOnlyRepliesOfItsKind()
{
    UdpResponder responder([](const QByteArray &, int) {
        // Every request gets all three datagrams. The read should take only the print reply, and
        // the getstatus request should take only the statusResponse body. The second datagram
        // lacks the prefix the other two carry, so neither request takes it.
        return QList<UdpResponder::Datagram>{
            {0, QByteArray("\xff\xff\xff\xffstatusResponse\n\\sv_hostname\\x\n")},
            {0, QByteArray("print\nnot out of band")},
            {10, UdpResponder::print("\"sv_hostname\" is:\"x^7\", the default\n")},
        };
    });
    RemoteConsole console(QHostAddress::LocalHost, responder.port());
    console.setTiming(quickTiming());
    console.setPassword("pw");
    Answers answers;
    console.send(RequestKind::Read, "sv_hostname", answers.collect());
    // This is queued behind the read, so replies[0] is the read's answer and replies[1] is the
    // status answer.
    console.requestStatus(answers.collect());
    QTRY_COMPARE_WITH_TIMEOUT(answers.replies.size(), 2, 5000);
    QCOMPARE(answers.replies[0].text, QByteArray("\"sv_hostname\" is:\"x^7\", the default\n"));
    QCOMPARE(answers.replies[1].text, QByteArray("\\sv_hostname\\x\n"));
    QCOMPARE(responder.requests(), (QList<QByteArray>{"rcon pw sv_hostname", "getstatus"}));
}

void TestRemoteConsole::lostRequestsGoAgainOnlyWhenHarmless_data()
{
    QTest::addColumn<RequestKind>("kind");
    QTest::addColumn<bool>("secondAnswered");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("answered");
    // Each row gives the kind, whether the responder answers the second request it sees, how many
    // attempts to expect, and whether the reply counts as answered.
    QTest::newRow("a read, never answered") << RequestKind::Read << false << 2 << false;
    QTest::newRow("a set, answered the second time") << RequestKind::Set << true << 2 << true;
    // The responder would answer a second datagram, so answered being false shows the action never
    // went out again.
    QTest::newRow("an action goes once") << RequestKind::Action << true << 1 << false;
}

void TestRemoteConsole::lostRequestsGoAgainOnlyWhenHarmless()
{
    QFETCH(RequestKind, kind);
    QFETCH(bool, secondAnswered);
    QFETCH(int, attempts);
    QFETCH(bool, answered);
    UdpResponder responder([&](const QByteArray &, int index) {
        // index counts the requests the responder has received, so only a repeat of the first
        // request can be answered.
        return index == 1 && secondAnswered ? QList<UdpResponder::Datagram>{{0, UdpResponder::print("")}}
                                            : QList<UdpResponder::Datagram>{};
    });
    RemoteConsole console(QHostAddress::LocalHost, responder.port());
    ReplyTiming timing = quickTiming();
    console.setTiming(timing);
    // Action requests use their own timing, so it must be shortened as well, or the action row
    // waits out the default.
    console.setActionTiming(timing);
    Answers answers;
    console.send(kind, "map_restart 0", answers.collect());
    QTRY_COMPARE_WITH_TIMEOUT(answers.replies.size(), 1, 10000);
    QCOMPARE(answers.replies[0].attempts, attempts);
    QCOMPARE(answers.replies[0].answered(), answered);
    QCOMPARE(responder.requests().size(), attempts);
    // datagramsSent counts repeats too, so it matches the responder's count exactly.
    QCOMPARE(console.datagramsSent(), attempts);
}

void TestRemoteConsole::aLateReplyIsNotTheNextAnswer()
{
    // The first request is answered only after its wait is over, while the
    // second waits for its own reply: the late one goes to the first
    // request's sender, as the engine answers where a request came from.
    UdpResponder responder([](const QByteArray &text, int index) {
        // A delay of 450 ms is past the 300 ms first-datagram wait, so the first request ends as
        // NoReply before this arrives.
        if (index == 0)
            return QList<UdpResponder::Datagram>{{450, UdpResponder::print("\"g_motd\" is:\"late^7\", the default\n")}};
        // The second request goes out about 300 ms in and is answered 150 ms later, so both
        // replies land at about the same time. Only the address they are sent to tells them apart.
        return QList<UdpResponder::Datagram>{{150, UdpResponder::print("answer to " + text + '\n')}};
    });
    RemoteConsole console(QHostAddress::LocalHost, responder.port());
    ReplyTiming timing = quickTiming();
    timing.attempts = 1;
    console.setTiming(timing);
    console.setPassword("pw");
    Answers answers;
    console.send(RequestKind::Read, "g_motd", answers.collect());
    console.send(RequestKind::Read, "sv_hostname", answers.collect());
    QTRY_COMPARE_WITH_TIMEOUT(answers.replies.size(), 2, 5000);
    QCOMPARE(answers.replies[0].outcome, Reply::Outcome::NoReply);
    QCOMPARE(answers.replies[1].text, QByteArray("answer to rcon pw sv_hostname\n"));
    // Wait out the late reply too: nothing more arrives anywhere.
    QTest::qWait(600);
    // The qWait gives the late reply time to land. A third callback would mean it had been taken
    // as an answer.
    QCOMPARE(answers.replies.size(), 2);
}

void TestRemoteConsole::repliesComeInTheOrderAsked()
{
    // Later requests answered sooner: still one at a time, each its own.
    UdpResponder responder([](const QByteArray &text, int index) {
        // The delays are 100, 70 and 40 ms for a, b and c. If all three went out together, c's
        // reply would come back first.
        return QList<UdpResponder::Datagram>{{100 - 30 * index, UdpResponder::print(text + '\n')}};
    });
    RemoteConsole console(QHostAddress::LocalHost, responder.port());
    console.setTiming(quickTiming());
    Answers answers;
    for (const QByteArray command : {"a", "b", "c"})
        console.send(RequestKind::Read, command, answers.collect());
    QTRY_COMPARE_WITH_TIMEOUT(answers.replies.size(), 3, 5000);
    QCOMPARE(answers.replies[0].text, QByteArray("rcon  a\n"));
    QCOMPARE(answers.replies[1].text, QByteArray("rcon  b\n"));
    QCOMPARE(answers.replies[2].text, QByteArray("rcon  c\n"));
}

void TestRemoteConsole::nothingListening()
{
    // Binding to port 0 picks a free port, and the socket closes at the end of the block, so
    // nothing listens there.
    quint16 port = 0;
    {
        QUdpSocket socket;
        socket.bind(QHostAddress::LocalHost, 0);
        port = socket.localPort();
    }
    RemoteConsole console(QHostAddress::LocalHost, port);
    ReplyTiming timing = quickTiming();
    // Each wait is 3000 ms and a Read gets two attempts, so two full waits would take 6000 ms,
    // past the 5000 ms limit below. The test passes only if the refusal ends the attempts early.
    timing.firstDatagramMs = 3000;
    console.setTiming(timing);
    Answers answers;
    console.send(RequestKind::Read, "cvarlist", answers.collect());
    // The system's refusal ends each attempt before its wait is over.
    QTRY_COMPARE_WITH_TIMEOUT(answers.replies.size(), 1, 5000);
    QCOMPARE(answers.replies[0].outcome, Reply::Outcome::Unreachable);
}

void TestRemoteConsole::cancelEndsEveryRequest()
{
    UdpResponder responder([](const QByteArray &, int) { return QList<UdpResponder::Datagram>{}; });
    RemoteConsole console(QHostAddress::LocalHost, responder.port());
    console.setTiming(quickTiming());
    Answers answers;
    for (const QByteArray command : {"a", "b", "c"})
        console.send(RequestKind::Set, command, answers.collect());
    // The first request has reached the responder, while b and c are still queued behind it.
    QTRY_COMPARE_WITH_TIMEOUT(responder.requests().size(), 1, 5000);
    console.cancel();
    // This is checked at once, without QTRY, because cancel must call every callback before it
    // returns.
    QCOMPARE(answers.replies.size(), 3);
    for (const Reply &reply : answers.replies)
        QCOMPARE(reply.outcome, Reply::Outcome::Cancelled);
    // 400 ms is past the 300 ms first-datagram wait, so a repeat of the Set, or a queued request
    // going out, would show in the count.
    QTest::qWait(400);
    QCOMPARE(responder.requests().size(), 1);
}

void TestRemoteConsole::stopAfterCurrentLetsTheOneInFlightEnd_data()
{
    QTest::addColumn<bool>("inFlight");   // the first datagram is out when it stops
    QTest::addColumn<bool>("answers");    // the responder answers
    QTest::addColumn<int>("sent");        // datagrams that reach the responder
    QTest::addColumn<Reply::Outcome>("first");
    // The columns are: the first request is out before the stop, the responder answers, the
    // datagrams expected, and the first request's outcome.
    QTest::newRow("in flight, answered") << true << true << 1 << Reply::Outcome::Answered;
    QTest::newRow("in flight, never answered: no second attempt") << true << false << 1 << Reply::Outcome::NoReply;
    // Nothing was sent yet, so the first request is cancelled like the others and none reaches the
    // responder.
    QTest::newRow("nothing in flight yet") << false << true << 0 << Reply::Outcome::Cancelled;
}

void TestRemoteConsole::stopAfterCurrentLetsTheOneInFlightEnd()
{
    QFETCH(bool, inFlight);
    QFETCH(bool, answers);
    QFETCH(int, sent);
    QFETCH(Reply::Outcome, first);
    // The responder echoes the request text after 150 ms, inside the 300 ms wait.
    UdpResponder responder([answers](const QByteArray &text, int) {
        return answers ? QList<UdpResponder::Datagram>{{150, UdpResponder::print(text + '\n')}}
                       : QList<UdpResponder::Datagram>{};
    });
    RemoteConsole console(QHostAddress::LocalHost, responder.port());
    console.setTiming(quickTiming());
    Answers replies;
    for (const QByteArray command : {"a", "b", "c"})
        console.send(RequestKind::Set, command, replies.collect());
    if (inFlight)
        QTRY_COMPARE_WITH_TIMEOUT(responder.requests().size(), 1, 5000);
    // The return value tells whether a request was in flight to let finish.
    QCOMPARE(console.stopAfterCurrent(), inFlight);
    // The queued ones end at once, in order, after the one in flight.
    QTRY_COMPARE_WITH_TIMEOUT(replies.replies.size(), 3, 5000);
    QCOMPARE(replies.replies[0].outcome, first);
    // sent doubles as the first request's attempt count: 1 in flight, 0 when stopped before
    // sending.
    QCOMPARE(replies.replies[0].attempts, sent);
    QCOMPARE(replies.replies[1].outcome, Reply::Outcome::Cancelled);
    QCOMPARE(replies.replies[2].outcome, Reply::Outcome::Cancelled);
    QCOMPARE(replies.replies[1].attempts, 0);
    // 600 ms, twice the first-datagram wait, which is long enough for a second attempt or a queued
    // request to reach the responder if either had been sent.
    QTest::qWait(2 * quickTiming().firstDatagramMs);
    QCOMPARE(responder.requests().size(), sent);
}

QTEST_GUILESS_MAIN(TestRemoteConsole)
#include "test_remote_console.moc"
