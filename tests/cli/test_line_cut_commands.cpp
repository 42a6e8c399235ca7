#include "core/engine/map_rotation.h"
#include "core/titles/title.h"
#include "program_run.h"
#include "support/core/files.h"
#include "support/core/rotation_cases.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// A busy server's rotation of 65 entries on one line: the server reads the
// first 1,023 characters of the line and plays the first 35 entries.
QString longRotation()
{
    return stockRotation(secondTitle().config, 65);
}

// What every command says of that line.
QString lossOfLongRotation()
{
    const QList<RotationEntry> entries = MapRotation::fromText(longRotation()).entries();
    return QStringLiteral("The server reads the first 1,023 characters of this line: the rotation loses its last 30 "
                          "entries (%1 \u2026 %2)")
        .arg(entries[35].map, entries[64].map);
}

} // namespace

// A line longer than the server reads is named plainly by every command that
// shows findings, and a rotation given that long is refused.
class TestLineCutCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void commandsSayWhatTheLineLoses_data();
    void commandsSayWhatTheLineLoses();
    void rotationGivenTooLongIsRefused();

private:
    Run run(const QStringList &arguments) { return runProgram(arguments, headless(m_dir.filePath(u"config"_qs))); }
    QTemporaryDir m_dir;
    QString m_file;
};

void TestLineCutCommands::init()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("busy.cfg"));
    writeFile(m_file, "set sv_maprotation \"" + longRotation().toLatin1() + "\"\r\nset net_ip 0.0.0.0\r\n");
}

void TestLineCutCommands::commandsSayWhatTheLineLoses_data()
{
    // The command (CFG standing for the file), its status, and where it
    // says it: "out" or "err".
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("where");
    QTest::newRow("check") << QStringList{"check", "CFG"} << 1 << "out";
    QTest::newRow("show") << QStringList{"show", "CFG"} << 0 << "out";
    QTest::newRow("write --from") << QStringList{"write", "--from", "CFG", "--set", "sv_hostname=Busy", "-"} << 0
                                  << "err";
}

void TestLineCutCommands::commandsSayWhatTheLineLoses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, where);
    arguments.replaceInStrings(QStringLiteral("CFG"), m_file);
    const Run done = run(arguments);
    QCOMPARE(done.status, status);
    const QString said = QString::fromUtf8(where == u"out" ? done.out : done.err);
    QCOMPARE(said.count(lossOfLongRotation()), 1);
    // Said once, in plain words: not as a word of the rotation that the
    // server skips, nor as a line of other commands kept.
    QVERIFY2(!said.contains(QStringLiteral("skips")), qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral(": kept: ")), qPrintable(said));
    const QStringList lines = said.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!line.contains(lossOfLongRotation()))
            continue;
        // The line's text as a report gives it: its start.
        QVERIFY2(line.size() < 600, qPrintable(line));
        if (arguments.first() == u"check")
            QVERIFY(line.startsWith(QStringLiteral("sv_maprotation: \"gametype ")));
        else
            QVERIFY(line.contains(QStringLiteral(":1: set sv_maprotation \"")) || line.startsWith(u"line 1: "_qs));
    }
    // The line stays as the admin wrote it.
    if (arguments.first() == u"write")
        QVERIFY(done.out.startsWith(readFile(m_file)));
}

void TestLineCutCommands::rotationGivenTooLongIsRefused()
{
    const QStringList given{u"write"_qs, u"--set"_qs, u"sv_maprotation="_qs + longRotation(), u"-"_qs};
    const Run refused = run(given);
    QCOMPARE(refused.status, 1);
    QVERIFY(refused.out.isEmpty());
    const QString err = QString::fromUtf8(refused.err);
    QVERIFY2(err.contains(QStringLiteral("error: sv_maprotation: \"gametype ")), qPrintable(err));
    QVERIFY2(err.contains(lossOfLongRotation()), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral(" (--as-typed writes it anyway)\n")), qPrintable(err));

    const Run typed = run(QStringList{u"write"_qs, u"--as-typed"_qs} + given.mid(1));
    QCOMPARE(typed.status, 0);
    QVERIFY(typed.out.contains("set sv_maprotation \"" + longRotation().toLatin1() + "\"\r\n"));
    QVERIFY(typed.err.contains(lossOfLongRotation().toUtf8()));

    const Run json = run({u"show"_qs, u"--json"_qs, m_file});
    const QJsonArray unplaced = QJsonDocument::fromJson(json.out).object().value(u"unplaced").toArray();
    QCOMPARE(unplaced.size(), 1);
    QVERIFY(unplaced[0].toObject().value(u"reason").toString().startsWith(lossOfLongRotation()));
    QCOMPARE(QJsonDocument::fromJson(json.out).object().value(u"kept").toArray().size(), 0);
}

QTEST_GUILESS_MAIN(TestLineCutCommands)
#include "test_line_cut_commands.moc"
