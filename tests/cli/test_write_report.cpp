#include "program_run.h"
#include "support/core/config_documents.h"
#include "support/core/files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex::testing;

namespace {

// An admin's file: CR LF, comments beside the values, a password.
const QByteArray kAdmin = "// Late server\r\n"
                          "set sv_hostname \"Old Name\" // in the browser\r\n"
                          "seta sv_maxclients 16\r\n"
                          "set rcon_password \"OldSecret\"\r\n"
                          "map_rotate\r\n";

QJsonObject jsonOf(const Run &run)
{
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &problem);
    if (problem.error != QJsonParseError::NoError)
        qWarning("no JSON: %s", run.out.constData());
    return document.object();
}

} // namespace

// write as a step of a fleet tool: it says whether the file changed, leaves a
// file that holds the new config as it is, writes nothing with --check and
// shows a diff with the passwords hidden; check says its findings as JSON.
class TestWriteReport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void sameValuesTwiceLeaveTheFileAsItIs();
    void checkWritesNothing_data();
    void checkWritesNothing();
    void diffHidesPasswordsAndPatchTakesIt();
    void jsonListsTheWarnings();
    void newFileIsAChangeFromNothing();
    void reportOfStandardOutputIsAUsageError();
    void checkFindingsAsJson();
    void checkJsonOfACleanFile();

private:
    Run run(const QStringList &arguments, const QProcessEnvironment &extra = {});
    QString admin(const QByteArray &bytes = kAdmin);
    QStringList edit(const QStringList &options) const;

    QTemporaryDir m_dir;
    QString m_file;
};

void TestWriteReport::init()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("server.cfg"));
}

Run TestWriteReport::run(const QStringList &arguments, const QProcessEnvironment &extra)
{
    QProcessEnvironment environment = headless(m_dir.filePath(QStringLiteral("config")));
    environment.insert(extra);
    return runProgram(arguments, environment);
}

// The admin's file, written an hour back so that a write in the same clock
// tick shows in its modification time.
QString TestWriteReport::admin(const QByteArray &bytes)
{
    writeFile(m_file, bytes);
    if (!ageBy(m_file, 3600))
        qWarning("cannot age %s", qPrintable(m_file));
    return m_file;
}

QStringList TestWriteReport::edit(const QStringList &options) const
{
    return QStringList{QStringLiteral("write"), QStringLiteral("--from"), m_file} + options + QStringList{m_file};
}

void TestWriteReport::sameValuesTwiceLeaveTheFileAsItIs()
{
    admin();
    const QStringList arguments = edit({QStringLiteral("--json"), QStringLiteral("--set"),
                                        QStringLiteral("sv_hostname=New Name"), QStringLiteral("--set"),
                                        QStringLiteral("sv_maxclients=20")});
    const Run first = run(arguments);
    QVERIFY2(first.status == 0, first.err.constData());
    QCOMPARE(jsonOf(first).value(QStringLiteral("changed")), QJsonValue(true));
    QCOMPARE(jsonOf(first).value(QStringLiteral("file")).toString(), m_file);
    const QByteArray edited = readFile(m_file);
    QCOMPARE(changedLines(kAdmin, edited), (QList<int>{2, 3}));

    // Again: the file holds the values already and is not written.
    QVERIFY(ageBy(m_file, 3600));
    const FileState before = fileState(m_file);
    const Run second = run(arguments);
    QVERIFY2(second.status == 0, second.err.constData());
    const QJsonObject report = jsonOf(second);
    QCOMPARE(report.value(QStringLiteral("changed")), QJsonValue(false));
    QVERIFY(fileState(m_file) == before);
    // Nothing changed: both sides of the diff are the file, its password hidden.
    const QJsonObject diff = report.value(QStringLiteral("diff")).toObject();
    QCOMPARE(diff.value(QStringLiteral("before")), diff.value(QStringLiteral("after")));
    QVERIFY(diff.value(QStringLiteral("before")).toString().contains(u"seta sv_maxclients 20\n"));
    QVERIFY(!second.out.contains("OldSecret"));
}

void TestWriteReport::checkWritesNothing_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("text") << QStringList{QStringLiteral("--check")} << QByteArray(": would change\n");
    QTest::newRow("json") << QStringList{QStringLiteral("--check"), QStringLiteral("--json")}
                          << QByteArray("\"changed\": true");
    QTest::newRow("diff") << QStringList{QStringLiteral("--check"), QStringLiteral("--diff")}
                          << QByteArray("+seta sv_maxclients 30\n");
}

void TestWriteReport::checkWritesNothing()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, out);
    admin();
    const FileState before = fileState(m_file);
    const Run checked = run(edit(options + QStringList{QStringLiteral("--set"), QStringLiteral("sv_maxclients=30")}));
    QVERIFY2(checked.status == 0, checked.err.constData());
    QVERIFY2(checked.out.contains(out), checked.out.constData());
    QVERIFY(fileState(m_file) == before);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("server.cfg")});

    // The same values: unchanged.
    const Run same = run(edit({QStringLiteral("--check"), QStringLiteral("--set"), QStringLiteral("sv_maxclients=16")}));
    QVERIFY2(same.status == 0, same.err.constData());
    QCOMPARE(same.out, QFile::encodeName(m_file) + ": unchanged\n");
}

void TestWriteReport::diffHidesPasswordsAndPatchTakesIt()
{
    admin();
    QProcessEnvironment secret;
    secret.insert(QStringLiteral("NEW_RCON"), QStringLiteral("NewSecret"));
    const Run written = run(edit({QStringLiteral("--diff"), QStringLiteral("--json"), QStringLiteral("--set"),
                                  QStringLiteral("sv_hostname=New Name"), QStringLiteral("--set-from-env"),
                                  QStringLiteral("rcon_password=NEW_RCON")}),
                            secret);
    QVERIFY2(written.status == 0, written.err.constData());
    QVERIFY(readFile(m_file).contains("set rcon_password \"NewSecret\"\r\n"));
    for (const QByteArray &output : {written.out, written.err}) {
        QVERIFY2(!output.contains("Secret"), output.constData());
    }
    const QJsonObject diff = jsonOf(written).value(QStringLiteral("diff")).toObject();
    const QString unified = diff.value(QStringLiteral("unified")).toString();
    const QString name = m_file;
    QCOMPARE(unified, QStringLiteral("--- %1\n+++ %1\n@@ -1,5 +1,5 @@\n // Late server\n"
                                     "-set sv_hostname \"Old Name\" // in the browser\n"
                                     "+set sv_hostname \"New Name\" // in the browser\n"
                                     " seta sv_maxclients 16\n"
                                     "-set rcon_password ********\n"
                                     "+set rcon_password ********\n"
                                     " map_rotate\n")
                          .arg(name));
    // A line whose password alone changed says so on the new side.
    QVERIFY(diff.value(QStringLiteral("after")).toString().contains(u"set rcon_password ******** (changed)\n"));
    QVERIFY(diff.value(QStringLiteral("before")).toString().contains(u"set rcon_password ********\n"));

    // Without passwords, patch(1) takes the diff and gives the new file.
    const QString patch = QStandardPaths::findExecutable(QStringLiteral("patch"));
    if (patch.isEmpty())
        return;
    const QString plain = m_dir.filePath(QStringLiteral("plain.cfg"));
    const QByteArray original = "set sv_hostname \"A\"\nset sv_maxclients 8\n";
    writeFile(plain, original);
    const Run diffed = run({QStringLiteral("write"), QStringLiteral("--from"), plain, QStringLiteral("--diff"),
                            QStringLiteral("--set"), QStringLiteral("sv_maxclients=12"), plain});
    QVERIFY2(diffed.status == 0, diffed.err.constData());
    const QByteArray edited = readFile(plain);
    writeFile(plain, original);
    QProcess patching;
    patching.start(patch, {QStringLiteral("-s"), plain});
    QVERIFY(patching.waitForStarted(10000));
    patching.write(diffed.out);
    patching.closeWriteChannel();
    QVERIFY(patching.waitForFinished(10000));
    QCOMPARE(patching.exitCode(), 0);
    QCOMPARE(readFile(plain), edited);
}

void TestWriteReport::jsonListsTheWarnings()
{
    admin();
    const Run written = run(edit({QStringLiteral("--json"), QStringLiteral("--unset"), QStringLiteral("g_motd")}));
    QVERIFY2(written.status == 0, written.err.constData());
    const QJsonObject report = jsonOf(written);
    QCOMPARE(report.value(QStringLiteral("changed")), QJsonValue(false));
    const QJsonArray warnings = report.value(QStringLiteral("warnings")).toArray();
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].toString().contains(u"does not set 'g_motd': nothing to remove"),
             qPrintable(warnings[0].toString()));
    QVERIFY(written.err.contains("does not set 'g_motd'"));
}

void TestWriteReport::newFileIsAChangeFromNothing()
{
    QFile::remove(m_file);
    const Run written = run({QStringLiteral("write"), QStringLiteral("--json"), QStringLiteral("--set"),
                             QStringLiteral("sv_hostname=Fresh"), m_file});
    QVERIFY2(written.status == 0, written.err.constData());
    const QJsonObject report = jsonOf(written);
    QCOMPARE(report.value(QStringLiteral("changed")), QJsonValue(true));
    const QJsonObject diff = report.value(QStringLiteral("diff")).toObject();
    QCOMPARE(diff.value(QStringLiteral("before")).toString(), QString());
    QVERIFY(diff.value(QStringLiteral("after")).toString().contains(u"\"Fresh\""));
    QVERIFY(readFile(m_file).contains("\"Fresh\""));
}

void TestWriteReport::reportOfStandardOutputIsAUsageError()
{
    admin();
    for (const QString &option : {QStringLiteral("--json"), QStringLiteral("--diff"), QStringLiteral("--check")}) {
        const Run written = run({QStringLiteral("write"), QStringLiteral("--from"), m_file, option, QStringLiteral("-")});
        QCOMPARE(written.status, 2);
        QVERIFY(written.out.isEmpty());
        QCOMPARE(written.err, QByteArray("tarnex-config: error: --json, --diff and --check compare the new config "
                                         "with FILE: give a file, not standard output; see tarnex-config write "
                                         "--help\n"));
    }
}

void TestWriteReport::checkFindingsAsJson()
{
    // Findings of several kinds: a number out of range, a number with a
    // unit, the built-in password, a value beyond the game's modes.
    const QByteArray file = "set net_ip 0.0.0.0\r\n"
                            "set sv_maxclients \"80\"\r\n"
                            "// the ping\r\n"
                            "set sv_maxPing \"300 ms\"\r\n"
                            "set rcon_password \"Bafcecuq\"\r\n"
                            "set sv_privatepassword \"OwnPrivate\"\r\n"
                            "set scr_friendlyfire \"7\"\r\n";
    writeFile(m_file, file);
    const Run text = run({QStringLiteral("check"), m_file});
    const Run json = run({QStringLiteral("check"), QStringLiteral("--json"), m_file});
    QCOMPARE(json.status, 1);
    QCOMPARE(json.status, text.status);
    QVERIFY(!json.out.contains("Bafcecuq"));
    const QJsonObject report = jsonOf(json);
    QCOMPARE(report.value(QStringLiteral("file")).toString(), m_file);
    QCOMPARE(report.value(QStringLiteral("title")).toInt(), 2);
    const QJsonArray findings = report.value(QStringLiteral("findings")).toArray();

    // The same findings as the text, in its order, each with its line.
    QList<QByteArray> lines = text.out.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(findings.size(), lines.size());
    const QHash<QString, int> lineOf{{QStringLiteral("sv_maxclients"), 2}, {QStringLiteral("sv_maxPing"), 4},
                                     {QStringLiteral("rcon_password"), 5}, {QStringLiteral("scr_friendlyfire"), 7}};
    QSet<QString> variables;
    for (qsizetype i = 0; i < findings.size(); ++i) {
        const QJsonObject found = findings[i].toObject();
        const QString variable = found.value(QStringLiteral("variable")).toString();
        const QString value = found.value(QStringLiteral("value")).toString();
        const QString finding = found.value(QStringLiteral("finding")).toString();
        QCOMPARE(QString::fromUtf8(lines[i]), QStringLiteral("%1: \"%2\": %3").arg(variable, value, finding));
        QVERIFY2(lineOf.contains(variable), qPrintable(variable));
        QCOMPARE(found.value(QStringLiteral("line")).toInt(), lineOf.value(variable));
        variables.insert(variable);
    }
    QCOMPARE(variables.size(), lineOf.size());
    const auto password = std::find_if(findings.cbegin(), findings.cend(), [](const QJsonValue &found) {
        return found[QStringLiteral("variable")].toString() == u"rcon_password";
    });
    QCOMPARE((*password)[QStringLiteral("value")].toString(), QStringLiteral("********"));
}

void TestWriteReport::checkJsonOfACleanFile()
{
    writeFile(m_file, "set net_ip 0.0.0.0\r\n");
    const Run json = run({QStringLiteral("--title"), QStringLiteral("2"), QStringLiteral("check"),
                          QStringLiteral("--json"), m_file});
    QCOMPARE(json.status, 0);
    QCOMPARE(jsonOf(json).value(QStringLiteral("findings")).toArray(), QJsonArray());
}

QTEST_GUILESS_MAIN(TestWriteReport)
#include "test_write_report.moc"
