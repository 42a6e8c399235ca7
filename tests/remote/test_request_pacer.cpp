#include "remote/request_pacer.h"

#include <QTest>

using tarnex::remote::RequestPacer;

namespace {

// One step of a run: a request sent, a request lost, or the wait asked for
// `requests` at `atMs`, which must be `expectedMs`.
struct Step {
    enum Kind { Send, Lose, Wait } kind;
    qint64 atMs;
    int requests = 1;
    qint64 expectedMs = 0;
};

QList<Step> sends(int count, qint64 atMs)
{
    return QList<Step>(count, Step{Step::Send, atMs});
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

// The pacer keeps the engine's count: a burst of 10, then one a second (and
// a margin), and one a second from anyone once a request was lost.
class TestRequestPacer : public QObject {
    Q_OBJECT
private slots:
    void waits_data();
    void waits();
};

void TestRequestPacer::waits_data()
{
    const qint64 period = RequestPacer::kEngineLimit.periodMs;
    const qint64 margin = RequestPacer::kMarginMs;
    QTest::addColumn<QList<Step>>("steps");
    QTest::newRow("a burst goes at once")
        << sends(9, 0) + QList<Step>{{Step::Wait, 0, 1, 0}};
    QTest::newRow("the eleventh waits a period")
        << sends(10, 0) + QList<Step>{{Step::Wait, 0, 1, period + margin}, {Step::Wait, 500, 1, period + margin - 500}};
    QTest::newRow("then one a period")
        << sends(10, 0)
               + QList<Step>{{Step::Send, period + margin}, {Step::Wait, period + margin, 1, period}};
    QTest::newRow("an idle server takes a burst again")
        << sends(10, 0) + QList<Step>{{Step::Wait, 10 * period, 10, 0}, {Step::Wait, 9 * period, 10, period + margin}};
    QTest::newRow("room for several") << sends(6, 0)
                                             + QList<Step>{{Step::Wait, 0, 4, 0}, {Step::Wait, 0, 5, period + margin}};
    QTest::newRow("after a loss, one a period")
        << QList<Step>{{Step::Send, 0}, {Step::Lose, 1500}, {Step::Wait, 1500, 1, period + margin},
                       {Step::Send, 1500 + period + margin}, {Step::Wait, 1500 + period + margin, 1, period + margin},
                       {Step::Wait, 60 * period, 1, 0}};
}

void TestRequestPacer::waits()
{
    QFETCH(QList<Step>, steps);
    RequestPacer pacer;
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Send:
            QCOMPARE(pacer.waitMs(step.atMs), 0);
            pacer.noteSent(step.atMs);
            break;
        case Step::Lose:
            pacer.slowDown(step.atMs);
            break;
        case Step::Wait:
            QCOMPARE(pacer.waitMs(step.atMs, step.requests), step.expectedMs);
            break;
        }
    }
}

QTEST_GUILESS_MAIN(TestRequestPacer)
#include "test_request_pacer.moc"
