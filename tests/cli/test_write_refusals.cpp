#include "program_run.h"
#include "support/core/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace tarnex::testing;

namespace {

// An admin's own config: comments, the order they chose, a variable and a
// command that the tool's layout has no line for.
const QByteArray kAdminsFile = "// Late Shift, by Jo\r\nset sv_hostname \"Late Shift\"\r\nset g_log games.log\r\n"
                               "exec maps.cfg\r\nset sv_maxclients \"24\"\r\n";
// Another admin's config, to start from.
const QByteArray kOtherFile = "set sv_hostname \"Other\"\r\n";

// The words of a command line with FILE, OTHER and LINK standing for the
// files of a folder.
QStringList inFolder(QStringList words, const QTemporaryDir &folder)
{
    for (QString &word : words) {
        for (const char *name : {"FILE", "OTHER", "LINK"}) {
            if (word == QLatin1String(name))
                word = folder.filePath(QLatin1String(name).toString().toLower() + QStringLiteral(".cfg"));
        }
    }
    return words;
}

} // namespace

// write asks before it replaces what is there, and refuses a value that the
// server would misread unless the admin asks for it as typed.
class TestWriteRefusals : public QObject {
    Q_OBJECT
private slots:
    void existingFileIsTheAdmins_data();
    void existingFileIsTheAdmins();
    void writesRacingForANewFileLeaveOne();
    void misreadValuesAreRefused_data();
    void misreadValuesAreRefused();
    void autoRateSpeaksOfItsOption_data();
    void autoRateSpeaksOfItsOption();
    void autoRateNamesItsUnit();

private:
    Run run(const QStringList &arguments)
    {
        return runProgram(arguments, headless(m_config.path()));
    }
    QTemporaryDir m_config;
};

void TestWriteRefusals::existingFileIsTheAdmins_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");   // in standard error; empty: nothing at all
    QTest::addColumn<QByteArray>("after");  // FILE after the run: "admin", "new", "edited", "other"
    const QString refused = QStringLiteral("tarnex-config: error: FILE exists; --from FILE edits it in place, "
                                           "--force replaces it with a new config\n");
    QTest::newRow("write FILE") << QStringList{"write", "--quiet", "FILE"} << 1 << refused << QByteArray("admin");
    QTest::newRow("write --set FILE")
        << QStringList{"write", "--quiet", "--set", "sv_hostname=X", "FILE"} << 1 << refused << QByteArray("admin");
    QTest::newRow("write --from OTHER FILE")
        << QStringList{"write", "--quiet", "--from", "OTHER", "FILE"} << 1
        << QStringLiteral("tarnex-config: error: FILE exists, and --from names another file; --force replaces "
                          "it with the edited OTHER\n")
        << QByteArray("admin");
    QTest::newRow("write --from - FILE") << QStringList{"write", "--quiet", "--from", "-", "FILE"} << 1
                                         << QStringLiteral("--force replaces it with the edited standard input")
                                         << QByteArray("admin");
    QTest::newRow("write --from FILE FILE edits it")
        << QStringList{"write", "--quiet", "--from", "FILE", "--set", "sv_hostname=X", "FILE"} << 0 << QString()
        << QByteArray("edited");
    QTest::newRow("write --from LINK FILE edits it: the link names FILE")
        << QStringList{"write", "--quiet", "--from", "LINK", "--set", "sv_hostname=X", "FILE"} << 0 << QString()
        << QByteArray("edited");
    QTest::newRow("write --force FILE") << QStringList{"write", "--quiet", "--force", "FILE"} << 0 << QString()
                                        << QByteArray("new");
    QTest::newRow("write --from OTHER --force FILE")
        << QStringList{"write", "--quiet", "--force", "--from", "OTHER", "FILE"} << 0 << QString()
        << QByteArray("other");
}

void TestWriteRefusals::existingFileIsTheAdmins()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QByteArray, after);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("file.cfg"));
    writeFile(file, kAdminsFile);
    writeFile(folder.filePath(QStringLiteral("other.cfg")), kOtherFile);
    QVERIFY(QFile::link(file, folder.filePath(QStringLiteral("link.cfg"))));

    const Run done = run(inFolder(arguments, folder));
    QCOMPARE(done.status, status);
    message.replace(QStringLiteral("FILE"), file).replace(QStringLiteral("OTHER"), folder.filePath(u"other.cfg"_qs));
    if (message.isEmpty() || message.endsWith(u'\n'))
        QCOMPARE(QString::fromLocal8Bit(done.err), message);
    else
        QVERIFY2(done.err.contains(message.toLocal8Bit()), done.err.constData());

    const QByteArray bytes = readFile(file);
    if (after == "admin") {
        QCOMPARE(bytes, kAdminsFile);
    } else if (after == "edited") {
        QCOMPARE(bytes, QByteArray(kAdminsFile).replace("\"Late Shift\"", "\"X\""));
    } else if (after == "other") {
        QCOMPARE(bytes, kOtherFile);
    } else {
        const Run fresh = run({QStringLiteral("write"), QStringLiteral("--quiet"), QStringLiteral("-")});
        QCOMPARE(bytes, fresh.out);
    }
    // A refused write leaves no file beside the old one.
    QCOMPARE(entriesOf(folder), (QStringList{u"file.cfg"_qs, u"link.cfg"_qs, u"other.cfg"_qs}));
}

// Writes of one new file at once: the first to put it in place wins; each
// of the others finds it there, before or during its save, and replaces
// nothing.
void TestWriteRefusals::writesRacingForANewFileLeaveOne()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(u"new.cfg"_qs);
    constexpr int kWriters = 12;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < kWriters; ++i) {
        auto &writer = writers.emplace_back(std::make_unique<QProcess>());
        writer->setProcessEnvironment(headless(m_config.path()));
        writer->start(QStringLiteral(TARNEX_PROGRAM),
                      {u"write"_qs, u"--quiet"_qs, u"--set"_qs, u"sv_hostname=Writer %1"_qs.arg(i), file});
    }
    QStringList winners;
    for (int i = 0; i < kWriters; ++i) {
        QProcess &writer = *writers[std::size_t(i)];
        QVERIFY(writer.waitForFinished(60000));
        const QByteArray err = writer.readAllStandardError();
        if (writer.exitCode() == 0)
            winners.append(u"Writer %1"_qs.arg(i));
        else
            QVERIFY2(err.contains("exists") || err.contains("nothing was saved"), err.constData());
    }
    QCOMPARE(winners.size(), 1);
    QVERIFY(readFile(file).contains("set sv_hostname \"" + winners.first().toUtf8() + '"'));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"new.cfg"_qs});
}

void TestWriteRefusals::misreadValuesAreRefused_data()
{
    // The options of a write to standard output (FROM: an admin's file that
    // sets its own odd player count), whether it is refused, the finding
    // named, and the line that --as-typed writes (empty: the value cannot be
    // written as typed, and it stays refused).
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("finding");
    QTest::addColumn<QByteArray>("asTyped");
    QTest::newRow("a count in words") << QStringList{"--set", "sv_maxclients=abc"} << true
                                      << "sv_maxclients: \"abc\": The server reads only a whole number"
                                      << QByteArray("set sv_maxclients \"abc\"\r\n");
    QTest::newRow("a count and its unit") << QStringList{"--set", "sv_maxPing=300ms"} << true
                                          << "sv_maxPing: \"300ms\": " << QByteArray("set sv_maxPing \"300ms\"\r\n");
    QTest::newRow("a port out of range") << QStringList{"--set", "net_port=70000"} << true
                                         << "net_port: \"70000\": A port goes from 1 to 65535"
                                         << QByteArray("set net_port 70000\r\n");
    QTest::newRow("a decimal with a comma") << QStringList{"--set", "scr_sd_roundlength=2,5"} << true
                                            << "scr_sd_roundlength: \"2,5\": "
                                            << QByteArray("set scr_sd_roundlength \"2,5\"\r\n");
    QTest::newRow("an address the server cannot bind") << QStringList{"--set", "net_ip=10.0.0.256"} << true
                                                       << "net_ip: \"10.0.0.256\": "
                                                       << QByteArray("set net_ip 10.0.0.256\r\n");
    QTest::newRow("a character the code page lacks") << QStringList{"--set", "sv_hostname=Łódź"} << true
                                                     << "sv_hostname: \"Łódź\": The file's code page"
                                                     << QByteArray("set sv_hostname \"?\xf3\x64?\"\r\n");
    QTest::newRow("fewer players than private slots") << QStringList{"--set", "sv_maxclients=2"} << true
                                                      << "sv_privateclients: \"4\": 4 private slots are more"
                                                      << QByteArray("set sv_maxclients \"2\"\r\n");
    QTest::newRow("a flag given 2") << QStringList{"--set", "sv_pure=2"} << true << "sv_pure: \"2\": takes 0 or 1"
                                    << QByteArray();
    QTest::newRow("a variable of the admin's file")
        << QStringList{"--from", "FROM", "--set", "sv_fps=fast"} << true << "sv_fps: \"fast\": "
        << QByteArray("set sv_fps \"fast\"\r\n");
    // What the admin did not give is theirs, and only warned of.
    QTest::newRow("the placeholder address of the defaults")
        << QStringList{"--set", "sv_hostname=Mine"} << false << "warning: net_ip: \"999.999.999.999\": "
        << QByteArray();
    QTest::newRow("the admin's own count") << QStringList{"--from", "FROM", "--set", "sv_hostname=Mine"} << false
                                           << QString() << QByteArray();
}

void TestWriteRefusals::misreadValuesAreRefused()
{
    QFETCH(QStringList, options);
    QFETCH(bool, refused);
    QFETCH(QString, finding);
    QFETCH(QByteArray, asTyped);
    QTemporaryDir folder;
    const QString from = folder.filePath(QStringLiteral("from.cfg"));
    writeFile(from, "set sv_maxclients \"abc\"\r\n");
    options.replaceInStrings(QStringLiteral("FROM"), from);
    finding.replace(QStringLiteral("FROM"), from);

    const Run written = run(QStringList{QStringLiteral("write")} + options + QStringList{QStringLiteral("-")});
    QCOMPARE(written.status, refused ? 1 : 0);
    QVERIFY2(written.err.contains(finding.toUtf8()), written.err.constData());
    if (!refused) {
        QVERIFY(!written.err.contains("error:"));
        return;
    }
    QVERIFY(written.out.isEmpty());
    const Run typed = run(QStringList{QStringLiteral("write"), QStringLiteral("--as-typed")} + options
                          + QStringList{QStringLiteral("-")});
    if (asTyped.isEmpty()) {
        QCOMPARE(typed.status, 1);
        QVERIFY(!written.err.contains("--as-typed"));
        return;
    }
    QVERIFY2(written.err.contains("error: " + finding.toUtf8())
                 && written.err.contains(" (--as-typed writes it anyway)\n"),
             written.err.constData());
    QVERIFY2(typed.status == 0, typed.err.constData());
    QVERIFY2(typed.out.contains(asTyped), typed.out.constData());
    QVERIFY2(typed.err.contains("warning: " + finding.toUtf8()), typed.err.constData());
}

void TestWriteRefusals::autoRateSpeaksOfItsOption_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("a bandwidth in words")
        << QStringList{"--auto-rate", "fast"} << 1
        << "error: --auto-rate takes the upload bandwidth in bits per second, such as 2560000, not 'fast'\n";
    QTest::newRow("no players") << QStringList{"--set", "sv_maxclients=0", "--auto-rate", "100000"} << 1
                                << "error: --auto-rate shares the bandwidth among the player slots, and "
                                   "sv_maxclients is '0'; give a number of players other than 0\n";
    QTest::newRow("a max rate given beside it")
        << QStringList{"--set", "sv_maxrate=5000", "--auto-rate", "2560000"} << 2
        << "error: --set sv_maxrate and --auto-rate conflict: --auto-rate computes sv_maxrate; give one of them";
    QTest::newRow("the max rate given first") << QStringList{"--auto-rate", "2560000", "--set", "SV_MAXRATE=1"} << 2
                                              << "error: --set sv_maxrate and --auto-rate conflict";
}

void TestWriteRefusals::autoRateSpeaksOfItsOption()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, message);
    const Run refused = run(QStringList{QStringLiteral("write"), QStringLiteral("--quiet")} + options
                            + QStringList{QStringLiteral("-")});
    QCOMPARE(refused.status, status);
    QVERIFY(refused.out.isEmpty());
    QVERIFY2(refused.err.contains(message.toUtf8()), refused.err.constData());
    QVERIFY2(!refused.err.contains("Auto Rate") && !refused.err.contains("Upstream"), refused.err.constData());
}

void TestWriteRefusals::autoRateNamesItsUnit()
{
    for (const QStringList &arguments : {QStringList{u"--help"_qs}, QStringList{u"write"_qs, u"--help"_qs}}) {
        const QString help = QString::fromUtf8(run(arguments).out).simplified();
        const qsizetype option = help.indexOf(QStringLiteral("--auto-rate"));
        QVERIFY(option >= 0);
        const qsizetype next = help.indexOf(QStringLiteral(" --"), option + 1);
        QVERIFY2(help.mid(option, next - option).contains(QStringLiteral("bits per second")), qPrintable(help));
    }
}

QTEST_GUILESS_MAIN(TestWriteRefusals)
#include "test_write_refusals.moc"
