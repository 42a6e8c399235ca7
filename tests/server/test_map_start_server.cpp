// Lines that a save adds to a file that starts a map go before the map
// command: a real server that loads the map (openarena-server) starts it
// with the added values, where lines after the command leave the values
// that are read at map start waiting for the next map.

#include "core/document/config_document.h"
#include "core/titles/title.h"
#include "support/core/dedicated_server.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Two settings that the server reads only when a map starts, with values
// other than its defaults (0 and 8).
const QList<std::pair<QString, QByteArray>> kMapStartValues = {{u"g_gametype"_qs, "3"}, {u"sv_maxclients"_qs, "5"}};

QStringList mapStartNames()
{
    QStringList names;
    for (const auto &[name, value] : kMapStartValues)
        names.append(name);
    return names << u"sv_hostname"_qs;
}

QString shown(const DedicatedServer::MapReadBack &server)
{
    return QStringLiteral("map %1, values %2, waiting %3")
        .arg(QString::fromLatin1(server.map), QString::fromLatin1(server.values.value(u"g_gametype"_qs)),
             QString::fromLatin1(server.waiting.value(u"g_gametype"_qs)));
}

} // namespace

class TestMapStartServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void addedLinesReachTheFirstMap_data();
    void addedLinesReachTheFirstMap();
    void linesAfterTheMapWait();
};

void TestMapStartServer::initTestCase()
{
    if (!DedicatedServer::mapServerAvailable())
        QSKIP(qPrintable(DedicatedServer::mapServerBinary() + u" is not installed (package openarena-server)"_qs));
}

void TestMapStartServer::addedLinesReachTheFirstMap_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a map at the end") << QByteArray("set sv_hostname Before\r\nmap oa_dm1\r\nset sv_hostname After\r\n");
    QTest::newRow("upper case and quoted") << QByteArray("set sv_hostname Before\n\"MAP\" oa_dm1\n");
    QTest::newRow("sharing its line") << QByteArray("set sv_hostname Before\r\nset g_motd x; devmap oa_dm1\r\n");
    QTest::newRow("after a block comment over lines")
        << QByteArray("set sv_hostname Before\r\n/* the first map\r\n*/ map oa_dm1\r\n");
    QTest::newRow("the map first") << QByteArray("map oa_dm1\r\nset sv_hostname After\r\n");
    QTest::newRow("under the heading of an earlier save")
        << QByteArray("set sv_hostname Before\r\n// Added by Tarnex Config\r\nset sv_maxPing \"300\"\r\nmap oa_dm1\r\n");
}

void TestMapStartServer::addedLinesReachTheFirstMap()
{
    QFETCH(QByteArray, bytes);
    ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), bytes);
    QVERIFY(document.isOk());
    for (const auto &[name, value] : kMapStartValues)
        QVERIFY(document.setValue(name, QString::fromLatin1(value)));
    QCOMPARE(document.bytes().count("// Added by Tarnex Config"), 1);
    const DedicatedServer::MapReadBack server = DedicatedServer::readBackAfterMap(document.bytes(), mapStartNames());
    QVERIFY2(server.ran, qPrintable(server.problem + u'\n' + QString::fromLatin1(server.log)));
    QCOMPARE(server.map, QByteArray("oa_dm1"));
    for (const auto &[name, value] : kMapStartValues) {
        QVERIFY2(server.values.value(name) == value && !server.waiting.contains(name),
                 qPrintable(name + u": "_qs + shown(server) + u'\n' + QString::fromLatin1(document.bytes())));
    }
    // The file's own commands keep their order around the lines.
    const ConfigDocument original = ConfigDocument::fromBytes(secondTitle(), bytes);
    QCOMPARE(server.values.value(u"sv_hostname"_qs), original.value(u"sv_hostname").value_or(QString()).toLatin1());
}

// The same lines after the map command (where the file ends) reach the
// server only for the next map: the placement is what the test above tells.
void TestMapStartServer::linesAfterTheMapWait()
{
    QByteArray bytes = "set sv_hostname Before\r\nmap oa_dm1\r\n// Added by Tarnex Config\r\n";
    for (const auto &[name, value] : kMapStartValues)
        bytes += "set " + name.toLatin1() + " \"" + value + "\"\r\n";
    const DedicatedServer::MapReadBack server = DedicatedServer::readBackAfterMap(bytes, mapStartNames());
    QVERIFY2(server.ran, qPrintable(server.problem + u'\n' + QString::fromLatin1(server.log)));
    QCOMPARE(server.map, QByteArray("oa_dm1"));
    for (const auto &[name, value] : kMapStartValues) {
        QVERIFY2(server.values.value(name) != value, qPrintable(name + u": "_qs + shown(server)));
        QCOMPARE(server.waiting.value(name), value);
    }
}

QTEST_APPLESS_MAIN(TestMapStartServer)
#include "test_map_start_server.moc"
