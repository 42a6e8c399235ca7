// What the test support reads from a real dedicated server. A variable that
// changes only when the server restarts (sv_maxclients, for one) keeps its
// old value and prints the new one on a "latched:" line below it: the test
// support reads the new one, the value a config gives it, from one config and
// from many configs in one run alike.

#include "support/core/dedicated_server.h"

#include <QTest>

using tarnex::testing::DedicatedServer;

class TestDedicatedServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void latchedVariableReadsAsItsLatchedValue_data();
    void latchedVariableReadsAsItsLatchedValue();
};

void TestDedicatedServer::initTestCase()
{
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary() + QStringLiteral(" is not installed (package ioquake3-server)")));
}

void TestDedicatedServer::latchedVariableReadsAsItsLatchedValue_data()
{
    QTest::addColumn<bool>("oneRun");
    QTest::newRow("a server run per config") << false;
    QTest::newRow("one server run for all configs") << true;
}

void TestDedicatedServer::latchedVariableReadsAsItsLatchedValue()
{
    QFETCH(bool, oneRun);
    const QList<QByteArray> configs = {"set sv_maxclients 12\r\nset sv_hostname \"Kept\"\r\n",
                                       "set sv_maxclients 20\r\nset sv_hostname \"Next\"\r\n"};
    const QStringList names = {QStringLiteral("sv_maxclients"), QStringLiteral("sv_hostname")};
    QList<QHash<QString, QByteArray>> values;
    QByteArray log;
    if (oneRun) {
        const DedicatedServer::ReadBacks server = DedicatedServer::readBackEach(configs, names);
        QVERIFY2(server.ran, qPrintable(server.problem));
        values = server.values;
        log = server.log;
    } else {
        for (const QByteArray &config : configs) {
            const DedicatedServer::ReadBack server = DedicatedServer::readBack(config, names);
            QVERIFY2(server.ran, qPrintable(server.problem));
            values << server.values;
            log += server.log;
        }
    }
    // The server latched the values: it prints them below a current value
    // that is another.
    QVERIFY2(log.contains("latched: \"12\"") && log.contains("latched: \"20\""), log.constData());
    QVERIFY(!log.contains("\"sv_maxclients\" is:\"12^7\"") && !log.contains("\"sv_maxclients\" is:\"20^7\""));

    QCOMPARE(values.size(), 2);
    QCOMPARE(values[0].value(QStringLiteral("sv_maxclients")), QByteArray("12"));
    QCOMPARE(values[0].value(QStringLiteral("sv_hostname")), QByteArray("Kept"));
    QCOMPARE(values[1].value(QStringLiteral("sv_maxclients")), QByteArray("20"));
    QCOMPARE(values[1].value(QStringLiteral("sv_hostname")), QByteArray("Next"));
}

QTEST_APPLESS_MAIN(TestDedicatedServer)
#include "test_dedicated_server.moc"
