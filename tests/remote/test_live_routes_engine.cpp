#include "core/titles/title.h"
#include "remote/live_routes.h"
#include "support/core/dedicated_server.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::remote;
using tarnex::testing::DedicatedServer;

Q_DECLARE_METATYPE(const Title *)

// The settings that a running server takes from the engine itself are the
// engine's variables: a dedicated server that runs no game holds each of
// them. Everything else is taken to be the game's, read when a map starts.
class TestLiveRoutesEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void engineVariablesAreTheEngines_data();
    void engineVariablesAreTheEngines();
};

void TestLiveRoutesEngine::initTestCase()
{
    if (!DedicatedServer::available())
        QSKIP("the dedicated server is not installed (Debian: ioquake3-server)");
}

void TestLiveRoutesEngine::engineVariablesAreTheEngines_data()
{
    QTest::addColumn<const Title *>("title");
    QTest::newRow("first title") << &firstTitle();
    QTest::newRow("second title") << &secondTitle();
}

void TestLiveRoutesEngine::engineVariablesAreTheEngines()
{
    QFETCH(const Title *, title);
    QStringList named;
    for (const RoutedVariable &routed : routedVariables(*title)) {
        const QString variable = QString::fromUtf16(routed.variable);
        QVERIFY2(title->binding(variable), qPrintable(variable + QStringLiteral(" is no setting of the title")));
        QCOMPARE(liveRoute(*title, variable), routed.route);
        QCOMPARE(liveRoute(*title, variable.toUpper()), routed.route);
        named.append(variable);
    }
    const DedicatedServer::ReadBack engine = DedicatedServer::readBack(QByteArray(), named);
    QVERIFY2(engine.ran, qPrintable(engine.problem));
    for (const QString &variable : named)
        QVERIFY2(engine.value(variable), qPrintable(variable + QStringLiteral(" is not the engine's")));
    // A game's own variable, and one nobody knows, wait for a map restart.
    QCOMPARE(liveRoute(*title, u"scr_friendlyfire"), LiveRoute::MapRestart);
    QCOMPARE(liveRoute(*title, u"tarnex_unknown"), LiveRoute::MapRestart);
    QCOMPARE(liveRoute(*title, u"net_port"), LiveRoute::ServerStart);
}

QTEST_GUILESS_MAIN(TestLiveRoutesEngine)
#include "test_live_routes_engine.moc"
