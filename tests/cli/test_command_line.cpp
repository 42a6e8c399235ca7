/*
 * Runs the built command-line program as a child process and checks its exit status, standard
 * output and standard error while it writes, shows and checks server config files. Runs go through
 * run, which gives a headless environment whose settings home is a folder inside the fixture's
 * temporary directory unless the test passes one of its own, so passwords stored on the machine
 * never take part. Expected files come from fixture and savedWithEdits, built from the title
 * tables and the window's controls, so most tests compare the program's bytes with the window's
 * for the same settings. Behaviour that needs Unix file modes, owners, limits or descriptors sits
 * behind Q_OS_UNIX and is skipped elsewhere.
 */
#include "core/titles/title.h"
#include "support/core/config_files.h"
#include "support/core/files.h"
#include "support/core/hostile_files.h"
#include "program_run.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tarnex;
using tarnex::testing::headless;
using tarnex::testing::readFile;
using tarnex::testing::Run;
using tarnex::testing::runProgram;
using tarnex::testing::savedWithEdits;
using tarnex::testing::writeFile;

namespace {

// The bytes of a new file for the title, taken from that title's defaults.cfg fixture; titleById's
// result is dereferenced unchecked, so callers pass 1 or 2 only.
QByteArray fixture(int title)
{
    return tarnex::testing::fixture(*titleById(title), QStringLiteral("defaults.cfg"));
}

} // namespace

// The program run as a script runs it: no display, results on standard
// output, messages on standard error, and the exit status.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void init();
    void writeDefaults_data();
    void writeDefaults();
    void setGivesTheWindowsFile_data();
    void setGivesTheWindowsFile();
    void friendlyFireModes_data();
    void friendlyFireModes();
    void rotationChecksMapsAsTheWindowDoes();
    void rotationWithoutAGameTypePlaysTheRunningOne_data();
    void rotationWithoutAGameTypePlaysTheRunningOne();
    void autoRateAsTheWindow();
    void storedPasswordsAreTheDefaults();
    void failures_data();
    void failures();
    void closedStandardOutputFails();
    void didYouMean_data();
    void didYouMean();
    void globalOptionsBeforeOrAfterTheCommand_data();
    void globalOptionsBeforeOrAfterTheCommand();
    void quietSilencesWarningsNotErrors();
    void secretsGiveTheFileOfSet_data();
    void secretsGiveTheFileOfSet();
    void prefixNamesItsUnknownVariable();
    void passwordInTheArgumentsHints_data();
    void passwordInTheArgumentsHints();
    void builtInPasswordsAreWarnedOf_data();
    void builtInPasswordsAreWarnedOf();
    void fullFileSystemFailsTheWrite();
    void sizeLimitFailsTheWrite();
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void standardInputStopsAtTheLimit_data();
    void standardInputStopsAtTheLimit();
    void writesOnlyRegularFiles();
    void standardOutputByName_data();
    void standardOutputByName();
    void writeKeepsWhatTheFileWas();
    void newFileIsForItsOwnerOnly();
    void plantedLinkIsNotFollowed();
    void refusedWriteKeepsTheOldFile_data();
    void refusedWriteKeepsTheOldFile();
    void writeReplacesTheFileWhole_data();
    void writeReplacesTheFileWhole();
    void asTypedWritesTheInjection();
    void roundTripOfWindowFiles_data();
    void roundTripOfWindowFiles();
    void fromStandardInputWithChanges();
    void fromKeepsLinesItCannotPlace();
    void fileNameThatIsNotUtf8();
    void fromKeepsUndefinedBytes_data();
    void fromKeepsUndefinedBytes();
    void showJson();
    void showText();
    void longLineGivesAShortReport_data();
    void longLineGivesAShortReport();
    void check_data();
    void check();
    void helpAndVersion();
    void settingsListsEveryVariable();
    void settingsJsonDescribesEverySetting();
    void withoutArgumentsTheWindowsStart();

private:
    // An empty environment means the default headless one, so a test that wants its own must pass
    // a non-empty environment.
    Run run(const QStringList &arguments, const QProcessEnvironment &environment = {});
    // The environment of an admin who stored passwords of their own, so that
    // a file from the defaults has no finding but the placeholder address.
    QProcessEnvironment ownPasswords();
    // One folder for the whole test object, holding the config homes and many test files; files
    // left by one test can still be there for the next.
    QTemporaryDir m_dir;
};

Run TestCommandLine::run(const QStringList &arguments, const QProcessEnvironment &environment)
{
    return runProgram(arguments,
                      environment.isEmpty() ? headless(m_dir.filePath(QStringLiteral("config"))) : environment);
}

QProcessEnvironment TestCommandLine::ownPasswords()
{
    const QString configHome = m_dir.filePath(QStringLiteral("own"));
    // The folder under XDG_CONFIG_HOME in which the program is expected to read its stored
    // settings; the file written there holds passwords other than the built-in ones.
    QDir().mkpath(configHome + QStringLiteral("/Quorlin"));
    writeFile(configHome + QStringLiteral("/Quorlin/Tarnex Config.conf"),
              "[defaults]\nrconPassword=OwnRcon\nprivatePassword=OwnPrivate\n");
    return headless(configHome);
}

void TestCommandLine::init()
{
    // Each test needs the shared folder, since run places the config home inside it.
    QVERIFY(m_dir.isValid());
}

void TestCommandLine::writeDefaults_data()
{
    QTest::addColumn<QStringList>("titleOption");
    QTest::addColumn<int>("title");
    // No --title option must behave exactly like --title 2.
    QTest::newRow("title 2 by default") << QStringList() << 2;
    QTest::newRow("title 2") << QStringList({QStringLiteral("--title"), QStringLiteral("2")}) << 2;
    QTest::newRow("title 1") << QStringList({QStringLiteral("--title"), QStringLiteral("1")}) << 1;
}

void TestCommandLine::writeDefaults()
{
    QFETCH(QStringList, titleOption);
    QFETCH(int, title);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("server.cfg"));
    // Writes to a named file and then to "-", the name for standard output; both must equal the
    // title's defaults byte for byte.
    const Run toFile = run(QStringList{QStringLiteral("write")} + titleOption + QStringList{file});
    QCOMPARE(toFile.status, 0);
    QCOMPARE(readFile(file), fixture(title));

    const Run toOutput = run(QStringList{QStringLiteral("write")} + titleOption + QStringList{QStringLiteral("-")});
    QCOMPARE(toOutput.status, 0);
    QCOMPARE(toOutput.out, fixture(title));
}

void TestCommandLine::setGivesTheWindowsFile_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    // Text boxes, quoted and bare; check boxes on and off; weapons; the
    // game-type and voice-quality lists; names in any case.
    QTest::newRow("2 host name") << 2 << "sv_hostname=Friday Night Frag" << "Text26" << "Friday Night Frag";
    QTest::newRow("2 accents") << 2 << "scr_motd=Grüße à tous" << "Text27" << "Grüße à tous";
    QTest::newRow("2 bare port") << 2 << "net_port=28961" << "Text32" << "28961";
    QTest::newRow("2 name in capitals") << 2 << "SV_MAXPING=250" << "Text6" << "250";
    QTest::newRow("2 flag on") << 2 << "scr_friendlyfire=1" << "Check19" << "1";
    QTest::newRow("2 flag off") << 2 << "sv_pure=0" << "Check22" << "0";
    QTest::newRow("2 weapon off") << 2 << "scr_allow_thompson=0" << "Check30" << "0";
    // The row's value is the text the window's list shows; the command line takes the short code,
    // in any case.
    QTest::newRow("2 game type") << 2 << "g_gametype=sd" << "Combo1" << "Search and Destroy";
    QTest::newRow("2 game type in capitals") << 2 << "g_gametype=SD" << "Combo1" << "Search and Destroy";
    QTest::newRow("2 voice quality") << 2 << "sv_voicequality=7" << "Combo3" << "7";
    QTest::newRow("1 host name") << 1 << "sv_hostname=Old Guard" << "Text26" << "Old Guard";
    QTest::newRow("1 private slots") << 1 << "sv_privateclients=2" << "Text3" << "2";
    QTest::newRow("1 flag") << 1 << "sv_pure=0" << "Check22" << "0";
    QTest::newRow("1 weapon") << 1 << "scr_allow_kar98k=0" << "Check4" << "0";
    QTest::newRow("1 game type") << 1 << "g_gametype=re" << "Combo1" << "Retrieval";
    QTest::newRow("1 game type in mixed case") << 1 << "g_gametype=Re" << "Combo1" << "Retrieval";
}

void TestCommandLine::setGivesTheWindowsFile()
{
    QFETCH(int, title);
    QFETCH(QString, assignment);
    QFETCH(QString, control);
    QFETCH(QString, value);
    const Title &chosen = *titleById(title);
    const QString variable = assignment.section(u'=', 0, 0);
    // Looks the variable up as typed, here also in capitals, to confirm that the row's control is
    // the one the title binds to it.
    const Binding *binding = chosen.binding(variable);
    QVERIFY2(binding, qPrintable(variable));
    // For game-type codes and voice quality the binding's control is not compared with the row's;
    // only the written file is.
    QVERIFY2(binding->control == control || binding->kind == SettingKind::GameTypeCode
                 || binding->kind == SettingKind::VoiceQuality,
             qPrintable(binding->control));

    const Run written = run({QStringLiteral("write"), QStringLiteral("--title"), QString::number(title),
                             QStringLiteral("--set"), assignment, QStringLiteral("-")});
    QVERIFY2(written.status == 0, written.err.constData());
    // The expected bytes are what the window saves with one control changed; they must differ from
    // the defaults, or the row would prove nothing.
    const QByteArray expected = savedWithEdits(chosen, {control + u'=' + value});
    QVERIFY(expected != fixture(title));
    QCOMPARE(written.out, expected);
    if (binding->kind == SettingKind::GameTypeCode) {
        // The code as the title's list has it, whatever its case on the command line.
        const QByteArray line = "set g_gametype \"" + assignment.section(u'=', 1).toLower().toLatin1() + "\"\r\n";
        QVERIFY2(written.out.contains(line), line.constData());
    }
}

void TestCommandLine::friendlyFireModes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("edits"); // the window's controls for the same file
    QTest::newRow("off") << "0" << QStringList{"Check19=0"};
    // A mode above 0 turns the check box on and picks the matching list entry; mode 0 only clears
    // the box.
    QTest::newRow("on") << "1" << QStringList{"Check19=1", "Combo2=On"};
    QTest::newRow("reflect damage") << "2" << QStringList{"Check19=1", "Combo2=Reflect Damage"};
    QTest::newRow("share damage") << "3" << QStringList{"Check19=1", "Combo2=Share Damage"};
}

void TestCommandLine::friendlyFireModes()
{
    QFETCH(QString, value);
    QFETCH(QStringList, edits);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("friendly.cfg"));
    // net_ip is set beside the mode, and Text5, the window's address box, is set to the same value
    // in the expected file.
    const Run written = run({QStringLiteral("write"), QStringLiteral("--set"), QStringLiteral("scr_friendlyfire=") + value,
                             QStringLiteral("--set"), QStringLiteral("net_ip=0.0.0.0"), file});
    QVERIFY2(written.status == 0, written.err.constData());
    const QByteArray bytes = readFile(file);
    // The file must match the window's save for the row's edits plus the address.
    QCOMPARE(bytes, savedWithEdits(secondTitle(), edits + QStringList{QStringLiteral("Text5=0.0.0.0")}));
    QVERIFY(bytes.contains("set scr_friendlyfire \"" + value.toLatin1() + "\"\r\n"));

    const Run shown = run({QStringLiteral("show"), QStringLiteral("--json"), file});
    QCOMPARE(shown.status, 0);
    // show --json gives a settings object keyed by variable, each with a value field; the mode
    // must read back as the digit written.
    const QJsonObject settings = QJsonDocument::fromJson(shown.out).object().value(QStringLiteral("settings")).toObject();
    QCOMPARE(settings.value(QStringLiteral("scr_friendlyfire")).toObject().value(u"value").toString(), value);
}

void TestCommandLine::rotationChecksMapsAsTheWindowDoes()
{
    // Three entries: tdm on mp_toujane, sd on mp_railyard, and mp_custom with no game type of its
    // own, for which show reports null.
    const QString given = QStringLiteral("gametype tdm map mp_toujane gametype sd map mp_railyard map mp_custom");
    const Run written = run({QStringLiteral("write"), QStringLiteral("--set"), QStringLiteral("g_gametype=tdm"),
                             QStringLiteral("--set"), QStringLiteral("sv_maprotation=") + given,
                             QStringLiteral("-")});
    QVERIFY2(written.status == 0, written.err.constData());
    QStringList edits{QStringLiteral("Combo1=Team Deathmatch"), QStringLiteral("MapRotation=") + given};
    // Each stock map has a check box; only Check46 and Check51, the boxes of the two stock maps in
    // the rotation, are expected on.
    for (const MapRow &map : secondTitle().config.maps) {
        const QString check = QString::fromUtf16(map.check);
        edits.append(check + QLatin1String(check == u"Check46" || check == u"Check51" ? "=1" : "=0"));
    }
    QCOMPARE(written.out, savedWithEdits(secondTitle(), edits));
    QVERIFY(written.out.contains("set sv_maprotation \"" + given.toLatin1() + "\"\r\n"));
    // A map no player has by default is a note, not an error.
    QVERIFY2(written.err.contains("mp_custom is not a stock map of this title: every player needs it installed"),
             written.err.constData());

    // show gives the rotation entry by entry.
    const QString saved = m_dir.filePath(QStringLiteral("rotation.cfg"));
    // The written output becomes the file that show reads back.
    writeFile(saved, written.out);
    const Run shown = run({QStringLiteral("show"), QStringLiteral("--json"), saved});
    QVERIFY2(shown.status == 0, shown.err.constData());
    // rotation is a list of map and game-type pairs in the order the rotation gives them.
    const QJsonArray rotation = QJsonDocument::fromJson(shown.out).object().value(u"rotation").toArray();
    const QJsonArray expected{
        QJsonObject{{QStringLiteral("map"), QStringLiteral("mp_toujane")}, {QStringLiteral("gametype"), QStringLiteral("tdm")}},
        QJsonObject{{QStringLiteral("map"), QStringLiteral("mp_railyard")}, {QStringLiteral("gametype"), QStringLiteral("sd")}},
        QJsonObject{{QStringLiteral("map"), QStringLiteral("mp_custom")}, {QStringLiteral("gametype"), QJsonValue()}},
    };
    QCOMPARE(rotation, expected);
}

void TestCommandLine::rotationWithoutAGameTypePlaysTheRunningOne_data()
{
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QStringList>("edits"); // the window's controls for the same file
    QTest::addColumn<QByteArray>("line");
    // The rotation is kept as given: the server plays a map without a game
    // type in the one that runs.
    QStringList toujaneOnly{QStringLiteral("Check35..51=0"), QStringLiteral("Check46=1")};
    // Without a game type in the rotation, the window's game-type list stays at its default and
    // the rotation line is written exactly as typed.
    QTest::newRow("one map, the default game type")
        << QStringList{"sv_maprotation=map mp_toujane"}
        << toujaneOnly + QStringList{QStringLiteral("MapRotation=map mp_toujane")}
        << QByteArray("set sv_maprotation \"map mp_toujane\"");
    // The capitals of SD turn into the window's list entry, while the rotation text is kept
    // verbatim.
    QTest::newRow("one map, the game type given in capitals")
        << QStringList{"g_gametype=SD", "sv_maprotation=map mp_toujane"}
        << toujaneOnly + QStringList{QStringLiteral("Combo1=Search and Destroy"), QStringLiteral("MapRotation=map mp_toujane")}
        << QByteArray("set sv_maprotation \"map mp_toujane\"");
    // The upper-case MAP keyword is still read as a map, so mp_toujane's box is on, and mp_matmata
    // after gametype tdm turns on Check47.
    QTest::newRow("a map before the game type of the next")
        << QStringList{"sv_maprotation=MAP mp_toujane gametype tdm map mp_matmata"}
        << toujaneOnly + QStringList{QStringLiteral("Check47=1"), QStringLiteral("MapRotation=MAP mp_toujane gametype tdm map mp_matmata")}
        << QByteArray("set sv_maprotation \"MAP mp_toujane gametype tdm map mp_matmata\"");
}

void TestCommandLine::rotationWithoutAGameTypePlaysTheRunningOne()
{
    QFETCH(QStringList, sets);
    QFETCH(QStringList, edits);
    QFETCH(QByteArray, line);
    // Each assignment of the row gets its own --set, and "-" sends the file to standard output.
    QStringList arguments{QStringLiteral("write")};
    for (const QString &set : sets)
        arguments << QStringLiteral("--set") << set;
    const Run written = run(arguments + QStringList{QStringLiteral("-")});
    QVERIFY2(written.status == 0, written.err.constData());
    QCOMPARE(written.out, savedWithEdits(secondTitle(), edits));
    // The rotation line must appear as given, case included, and not be rewritten with a game
    // type.
    QVERIFY2(written.out.contains(line + "\r\n"), written.out.constData());
}

void TestCommandLine::autoRateAsTheWindow()
{
    const Run written = run({QStringLiteral("write"), QStringLiteral("--set"), QStringLiteral("sv_maxclients=20"),
                             QStringLiteral("--auto-rate"), QStringLiteral("1000000"), QStringLiteral("-")});
    QVERIFY2(written.status == 0, written.err.constData());
    // 1000000 / (20 * 8) = 6250
    QVERIFY(written.out.contains("set sv_maxrate \"6250\"\r\n"));
    // In the window this is the auto-rate box Check23, with the bandwidth in Text8 and the player
    // count in Text1.
    QCOMPARE(written.out, savedWithEdits(secondTitle(), {QStringLiteral("Text1=20"), QStringLiteral("Check23=1"),
                                                         QStringLiteral("Text8=1000000")}));
}

void TestCommandLine::storedPasswordsAreTheDefaults()
{
    const QString configHome = m_dir.filePath(QStringLiteral("stored"));
    // The stored settings file in this test's own config home provides the defaults for the two
    // passwords.
    QVERIFY(QDir().mkpath(configHome + QStringLiteral("/Quorlin")));
    writeFile(configHome + QStringLiteral("/Quorlin/Tarnex Config.conf"),
              "[defaults]\nrconPassword=Stored1\nprivatePassword=Stored2\n");
    const Run written = run({QStringLiteral("write"), QStringLiteral("-")}, headless(configHome));
    QCOMPARE(written.status, 0);
    // Both stored values must appear in the written file in place of the built-in ones.
    QVERIFY2(written.out.contains("password \"Stored1\"\r\n"), written.out.constData());
    QVERIFY(written.out.contains("set sv_privatepassword \"Stored2\"\r\n"));
}

void TestCommandLine::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // "-" as the output, so that rows failing at the write itself still name a valid target.
    const QString out = QStringLiteral("-");
    // Status 2 marks a command line that cannot be parsed, status 1 a value or file that is
    // refused; each row names the status it expects.
    QTest::newRow("unknown command") << QStringList{"wirte", out} << 2 << "unknown command 'wirte'";
    QTest::newRow("unknown option") << QStringList{"write", "--colour", out} << 2 << "unknown option '--colour'";
    QTest::newRow("unknown top option") << QStringList{"--colour"} << 2 << "unknown option '--colour'";
    // The message both suggests the nearest name and points to the settings command.
    QTest::newRow("unknown setting")
        << QStringList{"write", "--set", "sv_hostnam=x", out} << 2
        << "unknown setting 'sv_hostnam' for title 2; did you mean 'sv_hostname'? tarnex-config settings";
    // sv_voice is a setting of title 2 only, so under --title 1 it is unknown.
    QTest::newRow("setting of the other title")
        << QStringList{"write", "--title", "1", "--set", "sv_voice=1", out} << 2 << "unknown setting 'sv_voice' for title 1";
    QTest::newRow("set without =") << QStringList{"write", "--set", "sv_pure", out} << 2 << "--set takes NAME=VALUE";
    QTest::newRow("bad title") << QStringList{"write", "--title", "3", out} << 2 << "--title takes 1 or 2, not '3'";
    QTest::newRow("no file") << QStringList{"write"} << 2 << "write needs a FILE";
    QTest::newRow("two files") << QStringList{"write", "a.cfg", "b.cfg"} << 2 << "write takes one FILE, not 2";
    QTest::newRow("a file for settings") << QStringList{"settings", "a.cfg"} << 2 << "settings takes no file";
    QTest::newRow("an option given twice")
        << QStringList{"write", "--from", "a.cfg", "--from", "b.cfg", out} << 2 << "--from is given 2 times";
    // A flag takes only 0 or 1; any other text is refused with status 1.
    QTest::newRow("flag refused") << QStringList{"write", "--set", "sv_pure=yes", out} << 1
                                  << "error: sv_pure: \"yes\": takes 0 or 1";
    QTest::newRow("game type refused") << QStringList{"write", "--set", "g_gametype=bel", out} << 1
                                       << "g_gametype: \"bel\": takes a game-type code";
    QTest::newRow("friendly fire beyond the modes")
        << QStringList{"write", "--set", "scr_friendlyfire=4", out} << 1
        << "scr_friendlyfire: \"4\": takes a number: 0 Off, 1 On, 2 Reflect Damage, 3 Share Damage";
    QTest::newRow("voice quality without voice")
        << QStringList{"write", "--set", "sv_voice=0", "--set", "sv_voicequality=5", out} << 1
        << "only while voice is on";
    // sv_maxrate and --auto-rate both set the rate, so giving both is a usage error.
    QTest::newRow("max rate beside --auto-rate")
        << QStringList{"write", "--set", "sv_maxrate=5000", "--auto-rate", "2560000", out} << 2
        << "--set sv_maxrate and --auto-rate conflict";
    QTest::newRow("--auto-rate without a number") << QStringList{"write", "--auto-rate", "fast", out} << 1
                                                  << "--auto-rate takes the upload bandwidth in bits per second";
    // A quote and a semicolon would end the string and start another command in the written file,
    // so the value is refused when --as-typed is not given.
    QTest::newRow("injection refused")
        << QStringList{"write", "--set", "sv_hostname=x\" ; set rcon_password \"owned", out} << 1
        << "error: sv_hostname: \"x\" ; set rcon_password \"owned\": ";
    QTest::newRow("missing --from file")
        << QStringList{"write", "--from", "/nonexistent-folder-of-tarnex/old.cfg", out} << 1
        << "cannot read /nonexistent-folder-of-tarnex/old.cfg: the file does not exist";
    QTest::newRow("show without a file") << QStringList{"show"} << 2 << "show needs a CFG";
    // A folder cannot be read as a config file; only the start of the message is fixed.
    QTest::newRow("check of a folder") << QStringList{"check", "/"} << 1 << "cannot read /: ";
    QTest::newRow("missing file of a value")
        << QStringList{"write", "--set-from-file", "sv_hostname=/nonexistent-folder-of-tarnex/name", out} << 1
        << "cannot read /nonexistent-folder-of-tarnex/name (for sv_hostname): the file does not exist";
    QTest::newRow("unset environment variable")
        << QStringList{"write", "--set-from-env", "sv_hostname=TARNEX_TEST_UNSET_VARIABLE", out} << 1
        << "the environment variable TARNEX_TEST_UNSET_VARIABLE (for sv_hostname) is not set";
    QTest::newRow("--set-from-file without =") << QStringList{"write", "--set-from-file", "pw.txt", out} << 2
                                               << "--set-from-file takes NAME=PATH, not 'pw.txt'";
    // Writing into a folder that does not exist fails at the write, with status 1.
    QTest::newRow("folder that does not exist")
        << QStringList{"write", "/nonexistent-folder-of-tarnex/server.cfg"} << 1
        << "cannot write /nonexistent-folder-of-tarnex/server.cfg";
}

void TestCommandLine::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    const Run failed = run(arguments);
    QCOMPARE(failed.status, status);
    // A failure writes nothing to standard output, so a pipe downstream never gets a partial file.
    QVERIFY2(failed.out.isEmpty(), failed.out.left(200).constData());
    const QString err = QString::fromLocal8Bit(failed.err);
    // Every message starts with the program's name, whatever the failure.
    QVERIFY2(err.startsWith(QStringLiteral("tarnex-config: ")), qPrintable(err));
    QVERIFY2(err.contains(message), qPrintable(err));
}

void TestCommandLine::closedStandardOutputFails()
{
#if defined(Q_OS_UNIX)
    QProcess process;
    process.setProcessEnvironment(headless(m_dir.filePath(QStringLiteral("config"))));
    // Runs in the child after fork and before exec, so the program starts with descriptor 1
    // already closed.
    process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    process.start(QStringLiteral(TARNEX_PROGRAM), {QStringLiteral("write"), QStringLiteral("-")});
    QVERIFY(process.waitForFinished(60000));
    // Writing to a closed output must be an error with status 1, not a silent success.
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("tarnex-config: error: cannot write to standard output"));
#else
    QSKIP("closing a child's standard output is a Unix matter");
#endif
}

void TestCommandLine::didYouMean_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString cfg = QStringLiteral("server.cfg");
    QTest::newRow("command") << QStringList{"sohw", cfg}
                             << "unknown command 'sohw'; did you mean 'show'? see tarnex-config --help";
    // A mistyped global option before the command points to the program's help; after the command,
    // to that command's help.
    QTest::newRow("option before the command")
        << QStringList{"--tilte", "1", "show", cfg}
        << "unknown option '--tilte'; did you mean '--title'? see tarnex-config --help";
    QTest::newRow("option after the command")
        << QStringList{"show", "--tilte", "1", cfg}
        << "unknown option '--tilte'; did you mean '--title'? see tarnex-config show --help";
    QTest::newRow("option of the command") << QStringList{"write", "--as-typd", "-"}
                                           << "unknown option '--as-typd'; did you mean '--as-typed'? see tarnex-config write --help";
    QTest::newRow("nothing near") << QStringList{"--colour"} << "unknown option '--colour'; see tarnex-config --help";
    QTest::newRow("nothing near a command") << QStringList{"export", cfg}
                                            << "unknown command 'export'; see tarnex-config --help";
    // --show-secrets is no option of write, so no suggestion is offered for it.
    QTest::newRow("option of another command")
        << QStringList{"write", "--show-secrets", "-"} << "unknown option '--show-secrets'; see tarnex-config write --help";
    QTest::newRow("global option without a command") << QStringList{"--quiet"} << "--quiet needs a command after it; see tarnex-config --help";
    QTest::newRow("global option without its value")
        << QStringList{"--title"} << "missing value after '--title': it takes 1 or 2; see tarnex-config --help";
}

void TestCommandLine::didYouMean()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run failed = run(arguments);
    QCOMPARE(failed.status, 2);
    QVERIFY(failed.out.isEmpty());
    // The whole of standard error is compared: one line holding the error prefix, the message and
    // a line end.
    QCOMPARE(QString::fromLocal8Bit(failed.err), QStringLiteral("tarnex-config: error: ") + message + u'\n');
}

void TestCommandLine::globalOptionsBeforeOrAfterTheCommand_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    const QString cfg = QStringLiteral("CFG");
    // Each row gives the same request with the global options before and after the command; CFG is
    // replaced with a real file, and --title=1 must equal --title 1.
    QTest::newRow("title") << QStringList{"--title", "1", "show", cfg} << QStringList{"show", cfg, "--title", "1"};
    QTest::newRow("title with =") << QStringList{"--title=1", "show", cfg} << QStringList{"show", "--title", "1", cfg};
    QTest::newRow("json") << QStringList{"--json", "show", cfg} << QStringList{"show", "--json", cfg};
    QTest::newRow("all three") << QStringList{"--quiet", "--json", "--title", "1", "show", cfg}
                               << QStringList{"show", cfg, "--title", "1", "--json", "--quiet"};
    QTest::newRow("settings") << QStringList{"--title", "1", "settings"} << QStringList{"settings", "--title", "1"};
}

void TestCommandLine::globalOptionsBeforeOrAfterTheCommand()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    const QString file = m_dir.filePath(QStringLiteral("first.cfg"));
    writeFile(file, fixture(1));
    // Replaces the placeholder wherever it occurs; the rows use it only as a whole argument.
    before.replaceInStrings(QStringLiteral("CFG"), file);
    after.replaceInStrings(QStringLiteral("CFG"), file);
    const Run first = run(before);
    const Run second = run(after);
    QVERIFY2(first.status == 0, first.err.constData());
    // Output and messages must be identical for both orders.
    QCOMPARE(first.out, second.out);
    QCOMPARE(first.err, second.err);
    // Non-empty output guards against both runs failing in the same way.
    QVERIFY(!first.out.isEmpty());
}

void TestCommandLine::quietSilencesWarningsNotErrors()
{
    // The injected text is accepted only with --as-typed, and then gives a warning.
    const QStringList warned{"write", "--as-typed", "--set", "sv_hostname=x\" ; quit", "-"};
    const Run loud = run(warned);
    QCOMPARE(loud.status, 0);
    QVERIFY(loud.err.startsWith("tarnex-config: warning: sv_hostname: "));
    // --quiet is tried at both ends of the command line; it must drop the warning but leave the
    // output unchanged.
    for (const QStringList &quiet : {QStringList{"--quiet"} + warned, warned + QStringList{"--quiet"}}) {
        const Run silent = run(quiet);
        QCOMPARE(silent.status, 0);
        QCOMPARE(silent.out, loud.out);
        QCOMPARE(silent.err, QByteArray());
    }
    // Errors are still printed under --quiet and still fail with status 1.
    const Run refused = run({"--quiet", "write", "--set", "sv_pure=2", "-"});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.startsWith("tarnex-config: error: sv_pure: \"2\": takes 0 or 1"), refused.err.constData());
}

void TestCommandLine::secretsGiveTheFileOfSet_data()
{
    // The options with a secret, FILE standing for a file that holds `file`;
    // the environment they run in; the same changes given with --set.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("set");
    // No extra environment variables for the row.
    const QStringList none;
    // Only the first line of the file is the value; its CRLF is not part of it.
    QTest::newRow("file, its first line") << QStringList{"--set-from-file", "rcon_password=FILE"}
                                          << QByteArray("Top Secret\r\nsecond line\r\n") << none
                                          << QStringList{"--set", "rcon_password=Top Secret"};
    QTest::newRow("file without a line end") << QStringList{"--set-from-file", "RCON_PASSWORD=FILE"}
                                             << QByteArray("pw") << none << QStringList{"--set", "rcon_password=pw"};
    // The byte-order mark is dropped and the rest read as UTF-8.
    QTest::newRow("file in UTF-8 with a byte-order mark")
        << QStringList{"--set-from-file", "sv_hostname=FILE"} << QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F""e\n")
        << none << QStringList{"--set", "sv_hostname=Grüße"};
    // Bytes that are not valid UTF-8 are read as Windows-1252, giving the same text as the row
    // before.
    QTest::newRow("file in Windows-1252") << QStringList{"--set-from-file", "sv_hostname=FILE"}
                                          << QByteArray("Gr\xFC\xDF""e\n") << none
                                          << QStringList{"--set", "sv_hostname=Grüße"};
    QTest::newRow("environment variable")
        << QStringList{"--set-from-env", "sv_privatepassword=MY_PRIVATE"} << QByteArray() << QStringList{"MY_PRIVATE=Hidden pass"}
        << QStringList{"--set", "sv_privatepassword=Hidden pass"};
    // Only names that start with the prefix, in its exact case, followed by an underscore are
    // taken; the rest matches a setting in any case, so OTHER_sv_pure and tarnex_sv_pure are
    // passed over.
    const QStringList prefixed{"TARNEX_SV_HOSTNAME=Late Shift", "TARNEX_g_gametype=sd", "TARNEX_Rcon_Password=pw",
                               "OTHER_sv_pure=0", "tarnex_sv_pure=0"};
    // Assignments to different variables give the same file in any order.
    const QStringList prefixedAsSet{"--set", "g_gametype=sd", "--set", "rcon_password=pw", "--set",
                                    "sv_hostname=Late Shift"};
    QTest::newRow("prefix, names in any case") << QStringList{"--env-prefix", "TARNEX"} << QByteArray() << prefixed
                                               << prefixedAsSet;
    // A trailing underscore in the prefix gives the same result as none.
    QTest::newRow("prefix given with its _") << QStringList{"--env-prefix", "TARNEX_"} << QByteArray() << prefixed
                                             << prefixedAsSet;
    // The explicit --set beats the prefixed variable even though it comes first on the command
    // line.
    QTest::newRow("a --set after the prefix wins")
        << QStringList{"--set", "sv_hostname=Given", "--env-prefix", "TARNEX"} << QByteArray()
        << QStringList{"TARNEX_SV_HOSTNAME=From the environment"} << QStringList{"--set", "sv_hostname=Given"};
    // Three sources at once, each setting a different variable.
    QTest::newRow("each from an option of its own")
        << QStringList{"--set", "sv_hostname=First", "--set-from-env", "scr_motd=NAME", "--set-from-file",
                       "sv_maxclients=FILE"}
        << QByteArray("20\n") << QStringList{"NAME=Second"}
        << QStringList{"--set", "sv_hostname=First", "--set", "scr_motd=Second", "--set", "sv_maxclients=20"};
}

void TestCommandLine::secretsGiveTheFileOfSet()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, set);
    // The secret file is written for every row; rows without file bytes write an empty one.
    const QString secret = m_dir.filePath(QStringLiteral("secret"));
    writeFile(secret, file);
    // Only the text "=FILE" is replaced, so the placeholder must follow the = of its assignment.
    options.replaceInStrings(QStringLiteral("=FILE"), u'=' + secret);
    QProcessEnvironment variables = headless(m_dir.filePath(QStringLiteral("config")));
    for (const QString &variable : environment)
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));

    const Run fromSecrets = run(QStringList{QStringLiteral("write")} + options + QStringList{QStringLiteral("-")},
                                variables);
    QVERIFY2(fromSecrets.status == 0, fromSecrets.err.constData());
    // The equivalent --set run uses the default headless environment, without the row's variables.
    const Run fromSet = run(QStringList{QStringLiteral("write")} + set + QStringList{QStringLiteral("-")});
    QVERIFY2(fromSet.status == 0, fromSet.err.constData());
    // The output must differ from the defaults, or equal outputs would prove nothing.
    QVERIFY(fromSet.out != fixture(2));
    QCOMPARE(fromSecrets.out, fromSet.out);
}

void TestCommandLine::prefixNamesItsUnknownVariable()
{
    // The environment of a container holds more than the config: a variable
    // of the prefix that names no setting is named and passed over.
    QProcessEnvironment environment = headless(m_dir.filePath(QStringLiteral("config")));
    // A mistyped setting name under the prefix.
    environment.insert(QStringLiteral("TARNEX_SV_HOSTNAM"), QStringLiteral("x"));
    const Run passed = run({QStringLiteral("write"), QStringLiteral("--env-prefix"), QStringLiteral("TARNEX"),
                            QStringLiteral("-")},
                           environment);
    QCOMPARE(passed.status, 0);
    // The output equals a plain write, so the unknown variable changed nothing.
    QCOMPARE(passed.out, run({QStringLiteral("write"), QStringLiteral("-")}).out);
    QVERIFY2(passed.err.startsWith("tarnex-config: warning: TARNEX_SV_HOSTNAM names no setting of title 2 and is "
                                   "passed over; did you mean 'sv_hostname'?\n"),
             passed.err.constData());
}

void TestCommandLine::passwordInTheArgumentsHints_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("err");
    // The fixed tail of the hint; its front names the password variables.
    const QByteArray safer = " given with --set can be read by other users of this machine; --set-from-file "
                             "NAME=PATH or --set-from-env NAME=VAR keeps it out\n";
    QTest::newRow("rcon password") << QStringList{"--set", "rcon_password=x"}
                                   << "tarnex-config: hint: rcon_password" + safer;
    // Both variables are named in one hint line, in lower case and in the order given.
    QTest::newRow("both, once each")
        << QStringList{"--set", "SV_PRIVATEPASSWORD=x", "--set", "rcon_password=y"}
        << "tarnex-config: hint: sv_privatepassword, rcon_password" + safer;
    // SECRET is replaced with a real file, so --set-from-file gives no hint.
    QTest::newRow("from a file") << QStringList{"--set-from-file", "rcon_password=SECRET"} << QByteArray();
    QTest::newRow("not a password") << QStringList{"--set", "sv_hostname=x"} << QByteArray();
    // --quiet removes hints as well.
    QTest::newRow("quiet") << QStringList{"--quiet", "--set", "rcon_password=x"} << QByteArray();
}

void TestCommandLine::passwordInTheArgumentsHints()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, err);
    const QString secret = m_dir.filePath(QStringLiteral("secret"));
    writeFile(secret, "pw\n");
    options.replaceInStrings(QStringLiteral("SECRET"), secret);
    // A bindable address and stored passwords, so that the hint is all there
    // is to say.
    const Run written = run(QStringList{QStringLiteral("write"), QStringLiteral("--set"), QStringLiteral("net_ip=0.0.0.0")}
                                + options + QStringList{QStringLiteral("-")},
                            ownPasswords());
    QCOMPARE(written.status, 0);
    // The whole of standard error must equal the expected hint, or be empty.
    QCOMPARE(written.err, err);
}

void TestCommandLine::builtInPasswordsAreWarnedOf_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("warned"); // the variables warned of, in the file's order
    QTest::newRow("defaults") << QStringList{} << QStringList{"rcon_password", "sv_privatepassword"};
    // A value from the environment replaces the built-in rcon password, so only the private
    // password is warned of.
    QTest::newRow("rcon password from the environment")
        << QStringList{"--set-from-env", "rcon_password=TARNEX_TEST_RCON"} << QStringList{"sv_privatepassword"};
    QTest::newRow("both from the environment")
        << QStringList{"--set-from-env", "rcon_password=TARNEX_TEST_RCON", "--set-from-env",
                       "sv_privatepassword=TARNEX_TEST_RCON"}
        << QStringList{};
    // Passwords taken from an existing file are not the built-in ones, so nothing is warned of.
    QTest::newRow("own passwords in the file written from") << QStringList{"--from", "OWN"} << QStringList{};
}

void TestCommandLine::builtInPasswordsAreWarnedOf()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, warned);
    const QString own = m_dir.filePath(QStringLiteral("own.cfg"));
    // The file read with --from sets both passwords to values of its own.
    writeFile(own, "set rcon_password \"OwnRcon\"\r\nset sv_privatepassword \"OwnPrivate\"\r\n");
    options.replaceInStrings(QStringLiteral("OWN"), own);
    QProcessEnvironment environment = headless(m_dir.filePath(QStringLiteral("config")));
    // Set for every row; rows that do not name it do not use it.
    environment.insert(QStringLiteral("TARNEX_TEST_RCON"), QStringLiteral("FromTheEnvironment"));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("warned.cfg"));
    const Run written = run(QStringList{QStringLiteral("write"), QStringLiteral("--set"), QStringLiteral("net_ip=0.0.0.0")}
                                + options + QStringList{file},
                            environment);
    QCOMPARE(written.status, 0);
    QByteArray err;
    for (const QString &variable : warned) {
        // The two built-in passwords as the written file must hold them.
        const QString password = variable == u"rcon_password" ? QStringLiteral("Bafcecuq") : QStringLiteral("Meygbpku6");
        // The warning shows the password masked, as every message does.
        err += QStringLiteral("tarnex-config: warning: %1: \"********\": This is the tool's built-in password, the "
                              "same in every copy: anyone can use it; type a password of your own.\n")
                   .arg(variable)
                   .toUtf8();
        // SAVE writes what the box holds all the same.
        QVERIFY(readFile(file).contains(" \"" + password.toLatin1() + "\"\r\n"));
    }
    // Standard error must hold one warning per listed variable, in that order, and nothing else.
    QCOMPARE(written.err, err);
}

void TestCommandLine::fullFileSystemFailsTheWrite()
{
    // A small file system that can be filled; the test is skipped, with the helper's reason, where
    // one cannot be made.
    tarnex::testing::SmallFileSystem disk(64);
    if (!disk.isReady())
        QSKIP(qPrintable(disk.whyNot()));
    const QString file = disk.filePath(QStringLiteral("server.cfg"));
    writeFile(file, fixture(1));
    // Fills the file system, leaving only a little room, so the new file cannot be written whole.
    QVERIFY(disk.fillLeaving(4096));
    // --force asks to replace the existing file, so the only obstacle is the lack of room.
    const Run full = run({QStringLiteral("write"), QStringLiteral("--force"), file});
    QCOMPARE(full.status, 1);
    const QString err = QString::fromLocal8Bit(full.err);
    QVERIFY2(err.contains(QStringLiteral("tarnex-config: error: cannot write %1: ").arg(file)), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("no room")), qPrintable(err));
    // The old file must survive the failed write unchanged.
    QCOMPARE(readFile(file), fixture(1));
}

void TestCommandLine::sizeLimitFailsTheWrite()
{
#if defined(Q_OS_UNIX)
    // A file-size limit of 1 KiB, as `ulimit -f 1` sets it, with the signal
    // the system sends past it left to kill, as a shell leaves it.
    const QString file = m_dir.filePath(QStringLiteral("limited.cfg"));
    writeFile(file, fixture(1));
    QProcess process;
    process.setProcessEnvironment(headless(m_dir.filePath(QStringLiteral("config"))));
    process.setChildProcessModifier([] {
        // Restores the default action for SIGXFSZ, which ends the process; the test then requires
        // a normal exit, so the program must deal with the signal itself.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        // Only the soft limit is lowered, to 1024 bytes; the hard limit read here is kept.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(QStringLiteral(TARNEX_PROGRAM), {QStringLiteral("write"), QStringLiteral("--force"), file});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("tarnex-config: error: cannot write %1: ").arg(file)), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("size limit")), qPrintable(err));
    // The existing file keeps its bytes after the refused write.
    QCOMPARE(readFile(file), fixture(1));
#else
    QSKIP("file-size limits are a Unix matter");
#endif
}

void TestCommandLine::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("show") << "show";
    QTest::newRow("check") << "check";
    // The row is split on spaces, so "write --from" becomes two arguments before the path.
    QTest::newRow("write --from") << "write --from";
}

void TestCommandLine::readsOnlyRegularFiles()
{
    // Refused at once, not waited on: a pipe with no writer, an endless device.
    QFETCH(QString, command);
    const QString pipePath = m_dir.filePath(QStringLiteral("pipe.cfg"));
    // A named pipe with no writer; opening it to read would block, so the program has to look at
    // the file's type first.
    const tarnex::testing::NamedPipe pipe(pipePath);
    QVERIFY(pipe.isReady());
    // /dev/zero stands for a device whose reading never ends.
    for (const auto &[path, kind] : {std::pair{pipePath, QStringLiteral("pipe (FIFO)")},
                                     std::pair{QStringLiteral("/dev/zero"), QStringLiteral("device")}}) {
        QStringList arguments = command.split(u' ') << path;
        // write also needs an output, here standard output.
        if (command.startsWith(QStringLiteral("write")))
            arguments << QStringLiteral("-");
        const Run refused = run(arguments);
        QCOMPARE(refused.status, 1);
        QVERIFY(refused.out.isEmpty());
        // The message names the kind of file found at the path.
        QCOMPARE(QString::fromLocal8Bit(refused.err),
                 QStringLiteral("tarnex-config: error: cannot read %1: this is a %2, not a config file\n").arg(path, kind));
    }
}

void TestCommandLine::standardInputStopsAtTheLimit_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("show -") << QStringList{"show", "-"};
    QTest::newRow("write --from -") << QStringList{"write", "--from", "-", "-"};
}

void TestCommandLine::standardInputStopsAtTheLimit()
{
    // An endless standard input is read no further than a config file may
    // be long, and refused with the words a file that long gets.
    QFETCH(QStringList, arguments);
    QProcess process;
    process.setProcessEnvironment(headless(m_dir.filePath(QStringLiteral("config"))));
    // Standard input never ends, so reading must stop at the size limit of a config file.
    process.setStandardInputFile(QStringLiteral("/dev/zero"));
    process.start(QStringLiteral(TARNEX_PROGRAM), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(err.startsWith(QStringLiteral("tarnex-config: error: cannot read standard input: "
                                           "the file is too large for a config file")),
             qPrintable(err));
}

void TestCommandLine::writesOnlyRegularFiles()
{
    const QString path = m_dir.filePath(QStringLiteral("pipe-target.cfg"));
    const tarnex::testing::NamedPipe pipe(path);
    QVERIFY(pipe.isReady());
    // A real address and stored passwords, so that the refusal is the only message.
    const Run refused =
        run({QStringLiteral("write"), QStringLiteral("--set"), QStringLiteral("net_ip=0.0.0.0"), path}, ownPasswords());
    QCOMPARE(refused.status, 1);
    QCOMPARE(QString::fromLocal8Bit(refused.err),
             QStringLiteral("tarnex-config: error: cannot write %1: The name is a pipe (FIFO), not a regular file.\n")
                 .arg(path));
    // The pipe must still exist and still not be a regular file, so it was not replaced.
    QVERIFY(!QFileInfo(path).isFile());
    QVERIFY(QFileInfo::exists(path));
}

void TestCommandLine::standardOutputByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("/dev/stdout") << "/dev/stdout";
    QTest::newRow("/dev/fd/1") << "/dev/fd/1";
    QTest::newRow("/proc/self/fd/1") << "/proc/self/fd/1";
}

void TestCommandLine::standardOutputByName()
{
    // Standard output here is a pipe, as in `tarnex-config write /dev/stdout | ...`.
    QFETCH(QString, name);
    // Names for standard output differ between systems; a missing one skips the row.
    if (!QFileInfo::exists(name))
        QSKIP("this system has no such name for standard output");
    const Run written = run({QStringLiteral("write"), name});
    QCOMPARE(written.status, 0);
    // Writing to the name must reach the captured standard output.
    QCOMPARE(written.out, fixture(2));
}

void TestCommandLine::writeKeepsWhatTheFileWas()
{
#if defined(Q_OS_UNIX)
    // Root writes the server user's config: owner, group and mode stay; a
    // second name of the file keeps the old bytes, and write says so.
    if (geteuid() != 0)
        QSKIP("only root gives a file to another user");
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("server.cfg"));
    const QString other = folder.filePath(QStringLiteral("backup.cfg"));
    writeFile(file, fixture(1));
    // Gives the file to the ids 4321 and 4322 with mode 0640; only root may change a file's owner,
    // hence the skip.
    QCOMPARE(chown(qPrintable(file), 4321, 4322), 0);
    QCOMPARE(chmod(qPrintable(file), 0640), 0);
    // A second name for the same file, so that the write can replace only the first name.
    QCOMPARE(link(qPrintable(file), qPrintable(other)), 0);
    const Run written = run({QStringLiteral("write"), QStringLiteral("--force"), QStringLiteral("--set"),
                             QStringLiteral("net_ip=0.0.0.0"), file},
                            ownPasswords());
    QCOMPARE(written.status, 0);
    // The warning must be the whole of standard error.
    QCOMPARE(QString::fromLocal8Bit(written.err),
             QStringLiteral("tarnex-config: warning: %1: The file had another name (a hard link): only this name "
                            "holds the new config, and the other one still holds the old config.\n")
                 .arg(file));
    struct stat saved {};
    QCOMPARE(stat(qPrintable(file), &saved), 0);
    QCOMPARE(saved.st_uid, uid_t(4321));
    QCOMPARE(saved.st_gid, gid_t(4322));
    // Only the permission bits are compared, masked with 07777.
    QCOMPARE(saved.st_mode & 07777, mode_t(0640));
    QVERIFY(readFile(file).contains("set net_ip 0.0.0.0\r\n"));
    // The other name still reads the old file, so a new file took the first name's place.
    QCOMPARE(readFile(other), fixture(1));
#else
    QSKIP("owners and hard links are Unix matters");
#endif
}

void TestCommandLine::newFileIsForItsOwnerOnly()
{
#if defined(Q_OS_UNIX)
    // Even where the umask would let every user read it: it holds the rcon password.
    const QString file = m_dir.filePath(QStringLiteral("new.cfg"));
    QProcess process;
    process.setProcessEnvironment(headless(m_dir.filePath(QStringLiteral("config"))));
    // Umask 0 in the child, so any mode narrower than the default comes from the program's own
    // choice.
    process.setChildProcessModifier([] { ::umask(0); });
    process.start(QStringLiteral(TARNEX_PROGRAM), {QStringLiteral("write"), file});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    struct stat made {};
    QCOMPARE(stat(qPrintable(file), &made), 0);
    // Read and write for the owner only.
    QCOMPARE(made.st_mode & 07777, mode_t(0600));
#else
    QSKIP("file modes are a Unix matter");
#endif
}

void TestCommandLine::plantedLinkIsNotFollowed()
{
#if defined(Q_OS_UNIX)
    QTemporaryDir folder;
    // made is false where the link cannot be made as another user's, and the test is skipped.
    const tarnex::testing::PlantedLink planted = tarnex::testing::plantLink(folder, fixture(1));
    if (!planted.made)
        QSKIP("a link of another user is made by root");
    const Run refused = run({QStringLiteral("write"), QStringLiteral("--force"), QStringLiteral("--set"),
                             QStringLiteral("net_ip=0.0.0.0"), planted.link},
                            ownPasswords());
    QCOMPARE(refused.status, 1);
    const QString err = QString::fromLocal8Bit(refused.err);
    QVERIFY2(err.startsWith(QStringLiteral("tarnex-config: error: cannot write %1: The name is a link that another user "
                                           "made in a shared folder")
                                .arg(planted.link)),
             qPrintable(err));
    // The file the link points to must keep its bytes.
    QCOMPARE(readFile(planted.victim), fixture(1));
#else
    QSKIP("links of other users are a Unix matter");
#endif
}

void TestCommandLine::refusedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("refused value") << QStringList{"--set", "sv_pure=2"};
    QTest::newRow("value that breaks the file") << QStringList{"--set", "scr_motd=hi\"; quit"};
    // sv_maxclients=0 leaves no player count to divide the bandwidth by, so the rate cannot be
    // derived.
    QTest::newRow("failed rate") << QStringList{"--set", "sv_maxclients=0", "--auto-rate", "100000"};
}

void TestCommandLine::refusedWriteKeepsTheOldFile()
{
    QFETCH(QStringList, options);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("server.cfg"));
    // Old contents that are not a config at all, so any change to the file shows.
    writeFile(file, "old bytes\r\n");
    // Asked to replace it, so that only the refusal of each row stops the write.
    const Run refused = run(QStringList{QStringLiteral("write"), QStringLiteral("--force")} + options + QStringList{file});
    QCOMPARE(refused.status, 1);
    QCOMPARE(readFile(file), QByteArray("old bytes\r\n"));
    // No temporary file may be left in the folder, hidden ones included.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("server.cfg")});
}

void TestCommandLine::writeReplacesTheFileWhole_data()
{
    QTest::addColumn<QStringList>("arguments"); // "FILE" stands for the file
    QTest::newRow("write --force FILE") << QStringList{"write", "--force", "FILE"};
    QTest::newRow("write --from FILE --set ... FILE")
        << QStringList{"write", "--from", "FILE", "--set", "sv_hostname=Late Shift", "FILE"};
}

// A write puts a new, complete file in the old one's place; it never cuts the
// old file short to write into it, which a crash or a full disk would leave
// half written. Whoever still reads the old file reads all of its bytes.
void TestCommandLine::writeReplacesTheFileWhole()
{
#if defined(Q_OS_UNIX)
    QFETCH(QStringList, arguments);
    const QString file = m_dir.filePath(QStringLiteral("replaced.cfg"));
    for (QString &argument : arguments) {
        if (argument == u"FILE")
            argument = file;
    }
    // The old file differs from what either row writes, so the new file can be told apart from it.
    const QByteArray old = QByteArray(fixture(2)).replace("Call of Duty Server", "Old Server");
    writeFile(file, old);
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &before), 0);
    QFile held(file);
    // Opened unbuffered before the write, so later reads come from the file itself and not from a
    // buffer filled earlier.
    QVERIFY(held.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    const Run written = run(arguments);
    QVERIFY2(written.status == 0, written.err.constData());
    QVERIFY(readFile(file) != old);
    QVERIFY(held.seek(0));
    // The descriptor opened before the write still reads the old bytes in full, which holds only
    // if the file was replaced and not cut short.
    QCOMPARE(held.readAll(), old);
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &after), 0);
    // A new inode at the same name shows that the file was replaced.
    QVERIFY(after.st_ino != before.st_ino);
#else
    QSKIP("a file held open by its descriptor is a Unix matter");
#endif
}

void TestCommandLine::asTypedWritesTheInjection()
{
    // The same injection that the failures row refuses.
    const QString injection = QStringLiteral("x\" ; set rcon_password \"owned");
    const Run written = run({QStringLiteral("write"), QStringLiteral("--as-typed"), QStringLiteral("--set"),
                             QStringLiteral("sv_hostname=") + injection, QStringLiteral("-")});
    QCOMPARE(written.status, 0);
    // With --as-typed the text goes into the host-name box unchanged, as the window would save it.
    QCOMPARE(written.out, savedWithEdits(secondTitle(), {QStringLiteral("Text26=") + injection}));
    QVERIFY(written.err.contains("tarnex-config: warning: sv_hostname: "));
}

void TestCommandLine::roundTripOfWindowFiles_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QStringList>("edits");
    QTest::newRow("2 defaults") << 2 << QStringList();
    QTest::newRow("1 defaults") << 1 << QStringList();
    QTest::newRow("2 voice off") << 2 << QStringList{"Check3=0"};
    // Every map box cleared and the game type set to Search and Destroy.
    QTest::newRow("2 no maps, sd")
        << 2 << QStringList{"Check38=0", "Check41=0", "Check35=0", "Check42=0", "Check39=0", "Check40=0", "Check48=0",
                            "Check46=0", "Check47=0", "Check51=0", "Check45=0", "Check49=0", "Check50=0",
                            "Combo1=Search and Destroy"};
    QTest::newRow("2 texts and toggles")
        << 2 << QStringList{"Text26=Grüße; à tous", "Text27=  two  blanks ", "Text32=28961", "Check19=1",
                            "Check30=0", "Combo3=9"};
    QTest::newRow("1 texts and game type")
        << 1 << QStringList{"Text26=Old Guard", "Text4=pa ss", "Check22=0", "Combo1=Retrieval", "Check4=0"};
}

void TestCommandLine::roundTripOfWindowFiles()
{
    QFETCH(int, title);
    QFETCH(QStringList, edits);
    const QByteArray saved = savedWithEdits(*titleById(title), edits);
    const QString file = m_dir.filePath(QStringLiteral("saved.cfg"));
    writeFile(file, saved);

    // Reading a file the window saved and writing it again must give the same bytes.
    const Run written = run({QStringLiteral("write"), QStringLiteral("--title"), QString::number(title),
                             QStringLiteral("--from"), file, QStringLiteral("-")});
    QVERIFY2(written.status == 0, written.err.constData());
    QCOMPARE(written.out, saved);
}

// A file name that is not UTF-8 (0xE9, 'é' in ISO-8859-1) names that file
// and no other: show reads it, write writes it under exactly its bytes. The
// shell gives the program the names, as bytes.
void TestCommandLine::fileNameThatIsNotUtf8()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder path as local bytes, so that names can be built with raw bytes beside it.
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    {
        // Made with std::ofstream, so no conversion of the file name by Qt takes part.
        std::ofstream from(folder + "/caf\xe9.cfg", std::ios::binary);
        from << "set sv_hostname \"Named\"\r\n";
        QVERIFY(from.good());
    }
    const auto inShell = [&](const QString &command) {
        QProcess process;
        process.setProcessEnvironment(headless(m_dir.filePath(QStringLiteral("config"))));
        process.setWorkingDirectory(dir.path());
        // The shell builds the names with printf's octal escapes and gets the program as $0, so
        // the program receives the names as raw bytes.
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
                                                  u"from=$(printf 'caf\\351.cfg'); to=$(printf 'new\\351.cfg'); "_qs + command,
                                                  QStringLiteral(TARNEX_PROGRAM)});
        process.closeWriteChannel();
        if (!process.waitForFinished(60000))
            qWarning("the program did not finish");
        return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   process.readAllStandardOutput(), process.readAllStandardError()};
    };
    const Run shown = inShell(QStringLiteral("\"$0\" show \"$from\""));
    QVERIFY2(shown.status == 0, shown.err.constData());
    // show lists settings by variable; the host name from the file must be among them.
    QVERIFY(shown.out.startsWith("sv_hostname ") && shown.out.contains("Named"));

    const Run written = inShell(QStringLiteral("\"$0\" write --from \"$from\" --set sv_maxclients=9 \"$to\""));
    QVERIFY2(written.status == 0, written.err.constData());
    // The written file must exist under exactly the non-UTF-8 name.
    std::ifstream to(folder + "/new\xe9.cfg", std::ios::binary);
    QVERIFY(to.is_open());
    const std::string bytes{std::istreambuf_iterator<char>(to), std::istreambuf_iterator<char>()};
    QVERIFY(bytes.find("set sv_hostname \"Named\"") != std::string::npos);
    QVERIFY(bytes.find("set sv_maxclients \"9\"") != std::string::npos);
    // No file under another name; Qt lists no such name, nor removes it.
    std::vector<std::filesystem::path> names;
    // Entries are gathered before any is removed, so the removals do not disturb the iteration.
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path());
    for (const std::filesystem::path &name : names)
        std::filesystem::remove(name);
    // Exactly two files: the source and the one written.
    QCOMPARE(names.size(), std::size_t(2));
}

// The five bytes that Windows-1252 leaves undefined stay as they were in a
// file written from another.
void TestCommandLine::fromKeepsUndefinedBytes_data()
{
    tarnex::testing::addUndefinedByteRows();
}

void TestCommandLine::fromKeepsUndefinedBytes()
{
    QFETCH(char, byte);
    // A host-name line with the row's single undefined byte between a and b.
    const QByteArray hostname = "set sv_hostname \"a" + QByteArray(1, byte) + "b\"";
    QTemporaryDir folder;
    const QString from = folder.filePath(QStringLiteral("from.cfg"));
    const QString written = folder.filePath(QStringLiteral("written.cfg"));
    // The number of the sv_hostname line in the title's file, so that this line is replaced in
    // place.
    const int hostnameLine = tarnex::testing::lineOf(secondTitle(), u"sv_hostname");
    writeFile(from, tarnex::testing::withLine(fixture(2), hostnameLine, hostname));
    // Another setting is changed, so the file is really rewritten and not just copied.
    const Run ran = run({QStringLiteral("write"), QStringLiteral("--from"), from, QStringLiteral("--set"),
                         QStringLiteral("sv_maxclients=24"), written});
    QVERIFY2(ran.status == 0, ran.err.constData());
    // The host-name line must come out with the same bytes.
    QCOMPARE(tarnex::testing::lineAt(readFile(written), hostnameLine), hostname);
}

void TestCommandLine::fromStandardInputWithChanges()
{
    // Two settings of an existing file changed in place.
    const QString file = m_dir.filePath(QStringLiteral("server.cfg"));
    writeFile(file, fixture(2));
    // The same file is both the --from source and the target.
    const Run changed = run({QStringLiteral("write"), QStringLiteral("--from"), file, QStringLiteral("--set"),
                             QStringLiteral("sv_hostname=Late Shift"), QStringLiteral("--set"),
                             QStringLiteral("sv_maxclients=24"), file});
    QVERIFY2(changed.status == 0, changed.err.constData());
    QByteArray expected = fixture(2);
    expected.replace("set sv_hostname \"Call of Duty Server\"", "set sv_hostname \"Late Shift\"");
    expected.replace("set sv_maxclients \"32\"", "set sv_maxclients \"24\"");
    // Only the two set lines change; every other byte stays.
    QCOMPARE(readFile(file), expected);

    QProcess process;
    process.setProcessEnvironment(headless(m_dir.filePath(QStringLiteral("config"))));
    // The second run reads the result through standard input with --from - and must write it back
    // unchanged.
    process.setStandardInputFile(file);
    process.start(QStringLiteral(TARNEX_PROGRAM), {QStringLiteral("write"), QStringLiteral("--from"),
                                                   QStringLiteral("-"), QStringLiteral("-")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(), expected);
}

void TestCommandLine::fromKeepsLinesItCannotPlace()
{
    const QString file = m_dir.filePath(QStringLiteral("odd.cfg"));
    const QByteArray odd = "set sv_hostname \"Odd\"\r\nexec more.cfg\r\nset sv_pure \"2\"\r\nset sv_voice \"1\"\r\n";
    writeFile(file, odd);
    const Run kept = run({QStringLiteral("write"), QStringLiteral("--title"), QStringLiteral("1"),
                          QStringLiteral("--from"), file, QStringLiteral("-")});
    QCOMPARE(kept.status, 0);
    // All four lines are written as read.
    QCOMPARE(kept.out, odd);
    // The line whose value the window holds differently is named; the lines
    // the window has no box for are kept without a word.
    const QString err = QString::fromLocal8Bit(kept.err);
    QVERIFY2(err.contains(file + QStringLiteral(":3: set sv_pure \"2\": sv_pure is a check box, which holds 0 or 1")),
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("; the line stays as it is")), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral(":2:")) && !err.contains(QStringLiteral(":4:")), qPrintable(err));

    // A change of that setting replaces its value where the file sets it.
    const Run changed = run({QStringLiteral("write"), QStringLiteral("--title"), QStringLiteral("1"),
                             QStringLiteral("--from"), file, QStringLiteral("--set"), QStringLiteral("sv_pure=1"),
                             QStringLiteral("-")});
    QCOMPARE(changed.status, 0);
    QCOMPARE(changed.out, QByteArray(odd).replace("sv_pure \"2\"", "sv_pure \"1\""));
}

void TestCommandLine::showJson()
{
    const QString file = m_dir.filePath(QStringLiteral("shown.cfg"));
    // A trailing comment, an empty line and a command the tool does not know.
    writeFile(file, "set sv_hostname \"Shown\"\r\nset g_gametype \"hq\" // comment\r\n\r\nkick all\r\n");
    const Run shown = run({QStringLiteral("show"), QStringLiteral("--json"), file});
    QCOMPARE(shown.status, 0);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(shown.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(object.value(QStringLiteral("title")).toInt(), 2);
    const QJsonObject settings = object.value(QStringLiteral("settings")).toObject();
    // Every setting of the title appears, whether the file sets it or not.
    QCOMPARE(settings.size(), secondTitle().bindings.size());
    const auto setting = [&settings](const char *name) {
        return settings.value(QString::fromLatin1(name)).toObject();
    };
    QCOMPARE(setting("sv_hostname").value(QStringLiteral("value")).toString(), QStringLiteral("Shown"));
    QCOMPARE(setting("sv_hostname").value(QStringLiteral("inFile")), QJsonValue(true));
    QCOMPARE(setting("g_gametype").value(QStringLiteral("value")).toString(), QStringLiteral("hq"));
    // What the file does not set is the server's: no value.
    QCOMPARE(setting("sv_maxPing").value(QStringLiteral("inFile")), QJsonValue(false));
    QVERIFY(setting("sv_maxPing").value(QStringLiteral("value")).isNull());
    QCOMPARE(setting("sv_maprotation").value(QStringLiteral("inFile")), QJsonValue(false));
    // No line ends up in unplaced; the unknown command goes to kept.
    QVERIFY(object.value(QStringLiteral("unplaced")).toArray().isEmpty());
    const QJsonArray kept = object.value(QStringLiteral("kept")).toArray();
    QCOMPARE(kept.size(), 1);
    const QJsonObject line = kept.first().toObject();
    QCOMPARE(line.value(QStringLiteral("line")).toInt(), 4);
    QCOMPARE(line.value(QStringLiteral("text")).toString(), QStringLiteral("kick all"));
    QCOMPARE(line.value(QStringLiteral("meaning")).toString(), QStringLiteral("unknown command"));
}

void TestCommandLine::showText()
{
    const QString file = m_dir.filePath(QStringLiteral("shown.cfg"));
    writeFile(file, "set sv_hostname \"Shown\"\r\nkick all\r\n");
    const Run shown = run({QStringLiteral("show"), file});
    QCOMPARE(shown.status, 0);
    const QList<QByteArray> lines = shown.out.split('\n');
    // One line per setting, one for the kept line, and an empty element after the final line end.
    QCOMPARE(lines.size(), secondTitle().bindings.size() + 2); // each setting, one other line, final line end
    const qsizetype column = lines.first().indexOf("Shown");
    QVERIFY(lines.first().startsWith("sv_hostname "));
    QVERIFY(column > 0);
    // Values start in the same column on every line; the second line is scr_motd, which the file
    // does not set.
    QCOMPARE(lines[1].indexOf("(not set)"), column); // values aligned; scr_motd is the server's
    // The last non-empty line reports the kept line with its number.
    QCOMPARE(lines[lines.size() - 2], QByteArray("line 2: kick all: kept: unknown command"));
}

// A line of thousands of commands without a place is told in a few lines
// by each command that reads it, and read in time that grows with the file.
void TestCommandLine::longLineGivesAShortReport_data()
{
    tarnex::testing::addLongLineRows();
}

void TestCommandLine::longLineGivesAShortReport()
{
    QFETCH(QByteArray, bytes);
    const QString file = m_dir.filePath(QStringLiteral("long.cfg"));
    writeFile(file, bytes);
    // 1 MiB bounds the output and messages of each command together.
    constexpr qsizetype kShortReport = 1024 * 1024;
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("kept.cfg"));
    const QList<std::pair<QStringList, int>> commands = {
        {{QStringLiteral("show"), file}, 0},
        {{QStringLiteral("show"), QStringLiteral("--json"), file}, 0},
        {{QStringLiteral("check"), file}, 0}, // it sets nothing to judge
        {{QStringLiteral("write"), QStringLiteral("--from"), file, target}, 0},
    };
    // Each command must end with its expected status and keep its output and messages under the
    // bound.
    for (const auto &[arguments, status] : commands) {
        const Run ran = run(arguments);
        QVERIFY2(ran.status == status, qPrintable(arguments.join(u' ') + u": "_qs + QString::number(ran.status)));
        QVERIFY2(ran.out.size() + ran.err.size() < kShortReport, qPrintable(arguments.join(u' ')));
    }
    QCOMPARE(readFile(target), bytes); // the lines without a box are kept
    const Run shown = run({QStringLiteral("show"), file});
    // The long line is reported once, with its rest cut short and counted as more characters.
    QCOMPARE(shown.out.count("\nline 1: "), 1);
    QVERIFY2(shown.out.contains(" more characters): "), shown.out.right(1000).constData());
}

void TestCommandLine::check_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<QByteArray>>("findings");
    // Each row gives the file's contents, the expected status and the start of each output line,
    // in order.
    QTest::newRow("clean") << QByteArray("set net_ip 0.0.0.0\r\n") << 0 << QList<QByteArray>();
    // What the file does not set is not judged: the window's placeholder
    // address is no finding of a file that leaves the address to the server.
    QTest::newRow("nothing set") << QByteArray("// empty\r\n") << 0 << QList<QByteArray>();
    // The window's placeholder address is a finding once the file sets it.
    QTest::newRow("placeholder address") << QByteArray("set net_ip 999.999.999.999\r\n") << 1
                                         << QList<QByteArray>{"net_ip: \"999.999.999.999\": "};
    // sv_fps and g_antilag are judged by their content; _Admin gives no finding.
    QTest::newRow("common variables by their content")
        << QByteArray("set net_ip 0.0.0.0\r\nset sv_fps \"20 fps\"\r\nseta g_antilag 2\r\nset _Admin \"Me\"\r\n")
        << 1 << QList<QByteArray>{"sv_fps: \"20 fps\": ", "g_antilag: \"2\": "};
    // A password the file sets is judged, and shown masked.
    const QByteArray own = "set rcon_password \"OwnRcon\"\r\nset sv_privatepassword \"OwnPrivate\"\r\n";
    const QByteArray builtIn = "\": This is the tool's built-in password, the same in every copy: anyone can use it";
    // The private password is the file's own, so only the rcon one is reported.
    QTest::newRow("a built-in password the file sets")
        << QByteArray("set net_ip 0.0.0.0\r\nset rcon_password \"Bafcecuq\"\r\nset sv_privatepassword \"OwnPrivate\"\r\n")
        << 1 << QList<QByteArray>{"rcon_password: \"********" + builtIn};
    // The findings are expected in this order, which is not the order of the file's lines, and
    // sv_privateclients gives two of them.
    QTest::newRow("three findings")
        << "set net_ip 0.0.0.0\r\nset sv_maxclients \"80\"\r\nset sv_maxPing \"300 ms\"\r\n"
           "set sv_privateclients \"90\"\r\n" + own
        << 1
        << QList<QByteArray>{"sv_maxPing: \"300 ms\": ", "sv_maxclients: \"80\": ", "sv_privateclients: \"90\": ",
                             "sv_privateclients: \"90\": "};
    QTest::newRow("friendly fire beyond the modes")
        << "set net_ip 0.0.0.0\r\nset scr_friendlyfire \"7\"\r\n" + own << 1
        << QList<QByteArray>{"scr_friendlyfire: \"7\": The server holds 7, but the game knows only 0 to 3"};
}

void TestCommandLine::check()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QList<QByteArray>, findings);
    const QString path = m_dir.filePath(QStringLiteral("checked.cfg"));
    writeFile(path, file);
    const Run checked = run({QStringLiteral("check"), path});
    QCOMPARE(checked.status, status);
    QList<QByteArray> lines = checked.out.split('\n');
    // The output ends with a line end, so splitting leaves an empty last element.
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), findings.size());
    // Only the start of each finding is fixed; the explanation after it may change.
    for (qsizetype i = 0; i < findings.size(); ++i)
        QVERIFY2(lines[i].startsWith(findings[i]), lines[i].constData());
}

void TestCommandLine::helpAndVersion()
{
    const Run version = run({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // TARNEX_EXPECTED_VERSION is given by the test's build, so the version line must match the
    // build.
    QCOMPARE(version.out, QByteArray("tarnex-config " TARNEX_EXPECTED_VERSION "\n"));

    const Run help = run({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    // Words the program's help must hold: each command and the main write options.
    for (const char *command : {"write", "show", "check", "settings", "--from CFG", "--json", "--set NAME=VALUE",
                                "--as-typed", "--auto-rate"})
        QVERIFY2(help.out.contains(command), command);

    const Run writeHelp = run({QStringLiteral("write"), QStringLiteral("--help")});
    QCOMPARE(writeHelp.status, 0);
    QVERIFY2(writeHelp.out.startsWith("Usage: tarnex-config write"), writeHelp.out.constData());
}

void TestCommandLine::settingsListsEveryVariable()
{
    for (const Title *title : {&firstTitle(), &secondTitle()}) {
        const Run listed = run({QStringLiteral("settings"), QStringLiteral("--title"), QString::number(title->id)});
        QCOMPARE(listed.status, 0);
        const QList<QByteArray> lines = listed.out.split('\n');
        // A heading, one line per binding in table order, and an empty element after the final
        // line end.
        QCOMPARE(lines.size(), title->bindings.size() + 2); // heading, one per setting, final line end
        for (qsizetype i = 0; i < title->bindings.size(); ++i) {
            const Binding &binding = title->bindings[i];
            const QByteArray &line = lines[i + 1];
            QVERIFY2(line.startsWith(binding.variable.toLatin1() + ' '), line.constData());
            // Each line begins with the variable and a space and ends with its meaning.
            QVERIFY2(line.endsWith(binding.meaning.toUtf8()), line.constData());
        }
    }
}

// The listing for a script: every setting in the file's order, with the
// label the window gives it, the kind the table names in one word, the
// default that a new file writes, for a setting of a few values those values
// and for a number the numbers it takes.
void TestCommandLine::settingsJsonDescribesEverySetting()
{
    // The six kind words a setting may have.
    const QStringList kinds{u"text"_qs, u"password"_qs, u"number"_qs, u"flag"_qs, u"choice"_qs, u"rotation"_qs};
    for (const Title *title : {&firstTitle(), &secondTitle()}) {
        const QString titleId = QString::number(title->id);
        const Run listed = run({u"settings"_qs, u"--json"_qs, u"--title"_qs, titleId});
        QCOMPARE(listed.status, 0);
        const QJsonObject listing = QJsonDocument::fromJson(listed.out).object();
        QCOMPARE(listing.value(u"title").toInt(), title->id);
        const QJsonArray settings = listing.value(u"settings").toArray();
        QCOMPARE(settings.size(), title->bindings.size());

        // The text table must give the same kind in the second column of each row.
        const Run table = run({u"settings"_qs, u"--title"_qs, titleId});
        const QList<QByteArray> rows = table.out.split('\n');
        // A new file is written and shown, so that each setting's default can be compared with
        // what a new file holds.
        const Run written = run({u"write"_qs, u"-"_qs, u"--title"_qs, titleId});
        QCOMPARE(written.status, 0);
        const QString newFile = m_dir.filePath(u"new-%1.cfg"_qs.arg(titleId));
        writeFile(newFile, written.out);
        const Run shown = run({u"show"_qs, u"--json"_qs, u"--title"_qs, titleId, newFile});
        const QJsonObject values = QJsonDocument::fromJson(shown.out).object().value(u"settings").toObject();

        QSet<QString> labels;
        QHash<QString, QJsonObject> byVariable;
        for (qsizetype i = 0; i < settings.size(); ++i) {
            const QJsonObject setting = settings.at(i).toObject();
            const QString variable = setting.value(u"variable").toString();
            QCOMPARE(variable, title->bindings[i].variable);
            const QString label = setting.value(u"label").toString();
            // Labels must be present and unique within a title.
            QVERIFY2(!label.isEmpty() && !labels.contains(label), qPrintable(variable + u": "_qs + label));
            labels.insert(label);
            const QString kind = setting.value(u"kind").toString();
            QVERIFY2(kinds.contains(kind), qPrintable(variable + u": "_qs + kind));
            QCOMPARE(QString::fromUtf8(rows[i + 1]).split(u' ', Qt::SkipEmptyParts).value(1), kind);
            const QString defaultValue = setting.value(u"default").toString();
            // The listed default equals the value that show reads from the new file.
            QCOMPARE(defaultValue, values.value(variable).toObject().value(u"value").toString());
            const QStringList choices = setting.value(u"choices").toVariant().toStringList();
            // Choices are listed exactly for flags and choice settings, and must include the
            // default.
            QCOMPARE(!choices.isEmpty(), kind == u"flag" || kind == u"choice");
            if (!choices.isEmpty())
                QVERIFY2(choices.contains(defaultValue), qPrintable(variable));
            // Only numbers have a minimum; a whole number also has a maximum, and a number with
            // decimals has none.
            QCOMPARE(setting.contains(u"minimum"), kind == u"number");
            if (kind == u"number") {
                const bool decimals = setting.value(u"decimals").toBool();
                QCOMPARE(setting.contains(u"maximum"), !decimals);
                // The default lies within the range: compared as a double with the minimum, and as
                // an integer with the maximum.
                QVERIFY2(setting.value(u"minimum").toInteger() <= defaultValue.toDouble(), qPrintable(variable));
                if (!decimals)
                    QVERIFY2(defaultValue.toLongLong() <= setting.value(u"maximum").toInteger(), qPrintable(variable));
            }
            byVariable.insert(variable, setting);
        }
        // Spot checks of known ranges and kinds.
        QCOMPARE(byVariable.value(u"net_port"_qs).value(u"minimum").toInteger(), 1);
        QCOMPARE(byVariable.value(u"net_port"_qs).value(u"maximum").toInteger(), 65535);
        QCOMPARE(byVariable.value(u"sv_maxclients"_qs).value(u"maximum").toInteger(), 64);
        QCOMPARE(byVariable.value(u"g_gametype"_qs).value(u"kind").toString(), u"choice"_qs);
        QCOMPARE(byVariable.value(u"sv_maprotation"_qs).value(u"kind").toString(), u"rotation"_qs);
    }
}

void TestCommandLine::withoutArgumentsTheWindowsStart()
{
    // The windows load from their module and keep running until closed; a
    // program that cannot find them ends at once with status 1.
    QProcessEnvironment environment = headless(m_dir.filePath(QStringLiteral("config")));
    // An offscreen platform lets the windows start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TARNEX_PROGRAM), QStringList());
    QVERIFY(process.waitForStarted());
    // Still running after 3 seconds counts as started; ending before that is the failure.
    const bool ended = process.waitForFinished(3000);
    const QByteArray err = process.readAllStandardError();
    // The process is killed either way, so no window outlives the test.
    process.kill();
    process.waitForFinished();
    // On an early end, standard error is printed to show why.
    QVERIFY2(!ended, err.constData());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
