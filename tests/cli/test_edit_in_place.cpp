/*
 * Exercises the command-line program's write, show, check and settings commands on admin config
 * files kept in a temporary directory. Each test writes a file with file(), runs the program
 * through run() with a headless environment whose stored settings live in the same directory, and
 * then inspects the exit status, standard output, standard error and the file on disk. write
 * --from edits the given file line by line, and --rewrite recasts it into the layout written for a
 * title. show and check report what a file sets. The tests pin down byte-exact results, refusals
 * with their exit codes, password masking and control-character escaping.
 */
#include "core/titles/title.h"
#include "program_run.h"
#include "support/core/config_documents.h"
#include "support/core/config_files.h"
#include "support/core/files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

// The command line edits the admin's own file in place, as a save after OPEN
// does; it keeps passwords out of its output and the file's control
// characters away from the terminal.
class TestEditInPlace : public QObject {
    Q_OBJECT
private slots:
    void init();
    void noChangeGivesTheSameBytes_data();
    void noChangeGivesTheSameBytes();
    void changeReplacesOnlyItsLines();
    void sameFileChangesOnlyThoseLines();
    void unsetSettingsAreNotWritten();
    void otherVariablesAreSetInTheFile();
    void likelyTypoIsNamed();
    void percentSignsInNamesArePrintedAsGiven_data();
    void percentSignsInNamesArePrintedAsGiven();
    void commonVariableWithoutFromIsRefused();
    void showMarksWhatTheFileSets();
    void noPasswordInAnyOutput();
    void showSecretsShowsThem();
    void controlCharactersAreEscaped();
    void unsetRemovesEveryCommand();
    void unsetAndRewriteNeedFrom_data();
    void unsetAndRewriteNeedFrom();
    void rewriteGivesTheLayoutAndOtherLines();
    void rewriteOfTheToolsOwnFileIsThatFile();
    void rewriteWritesWhatTheFileSets_data();
    void rewriteWritesWhatTheFileSets();
    void rewriteWritesTheChangesGiven();
    void rewriteRefusesWhatItCannotKeep_data();
    void rewriteRefusesWhatItCannotKeep();
    void rewriteKeepsTheFilesCodePage_data();
    void rewriteKeepsTheFilesCodePage();
    void utf8FileHoldsEveryCharacter();
    void voiceQualityIsWrittenWhateverVoiceSays_data();
    void voiceQualityIsWrittenWhateverVoiceSays();

private:
    // Every run shares this test's config folder, so settings stored with QSettings before a run
    // are the ones the program reads.
    Run run(const QStringList &arguments) { return runProgram(arguments, headless(m_dir.filePath(u"config"_qs))); }
    // Writes bytes under name in the temporary directory and returns the path. Reusing a name
    // overwrites the earlier file.
    QString file(const QByteArray &bytes, const QString &name = u"server.cfg"_qs);
    QTemporaryDir m_dir;
};

void TestEditInPlace::init()
{
    // Without the directory, every path built below would be invalid.
    QVERIFY(m_dir.isValid());
}

namespace {

// The lines of a file that hold commands, without their line ends.
QByteArrayList commandLines(const QByteArray &bytes)
{
    QByteArrayList commands;
    for (const QByteArray &text : bytes.split('\n')) {
        // trimmed drops the '\r' of CRLF endings and surrounding blanks, so lines compare the same
        // whatever the line ends. Lines starting with // are skipped, so headings and blank lines
        // of the layout do not count.
        const QByteArray command = text.trimmed();
        if (!command.isEmpty() && !command.startsWith("//"))
            commands.append(command);
    }
    return commands;
}

} // namespace

QString TestEditInPlace::file(const QByteArray &bytes, const QString &name)
{
    const QString path = m_dir.filePath(name);
    writeFile(path, bytes);
    return path;
}

void TestEditInPlace::noChangeGivesTheSameBytes_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("bytes");
    // Every config the support code lists for titles 1 and 2 becomes a row, named by title and
    // config name.
    for (const int title : {1, 2}) {
        for (const NamedConfig &config : configsToEdit(*titleById(title)))
            QTest::newRow(QByteArray("title " + QByteArray::number(title) + ": " + config.name).constData())
                << title << config.bytes;
    }
}

void TestEditInPlace::noChangeGivesTheSameBytes()
{
    QFETCH(int, title);
    QFETCH(QByteArray, bytes);
    // No change is given, so the output must equal the input exactly, line ends included.
    const Run written = run({u"write"_qs, u"--title"_qs, QString::number(title), u"--from"_qs, file(bytes), u"-"_qs});
    QVERIFY2(written.status == 0, written.err.constData());
    QCOMPARE(written.out, bytes);
}

void TestEditInPlace::changeReplacesOnlyItsLines()
{
    // Mixes a comment line, a variable starting with '_', a value followed by a comment, a seta
    // sharing its line with a second command, and an exec, so each kind of line is seen to
    // survive.
    const QByteArray admin = "// My server\r\nset _Admin \"Jo\"\r\nset sv_hostname \"Old\" // name\r\n"
                             "seta sv_maxclients 16; set g_log games.log\r\nexec maps.cfg\r\n";
    // The file sets sv_maxclients with seta, so the new value keeps that form and stays unquoted.
    // sv_maxPing is not in the file and is added.
    const Run written = run({u"write"_qs, u"--from"_qs, file(admin), u"--set"_qs, u"sv_hostname=Late Shift"_qs,
                             u"--set"_qs, u"sv_maxclients=24"_qs, u"--set"_qs, u"sv_maxPing=250"_qs, u"-"_qs});
    QVERIFY2(written.status == 0, written.err.constData());
    const QList<QByteArray> lines = written.out.split('\n');
    // Two values replaced where the file sets them, in the file's forms; the
    // setting the file did not set added at the end after one comment line.
    QCOMPARE(lines.mid(0, 5), (QList<QByteArray>{"// My server\r", "set _Admin \"Jo\"\r",
                                                 "set sv_hostname \"Late Shift\" // name\r",
                                                 "seta sv_maxclients 24; set g_log games.log\r", "exec maps.cfg\r"}));
    // Splitting on '\n' gives the five kept lines, the comment line, the added setting, and an
    // empty piece after the final line end, eight in all.
    QCOMPARE(lines.size(), 8);
    QVERIFY2(lines[5].startsWith("//"), lines[5].constData());
    QCOMPARE(lines[6], QByteArray("set sv_maxPing \"250\"\r"));
}

void TestEditInPlace::sameFileChangesOnlyThoseLines()
{
    const QByteArray admin = "set sv_hostname Mine\nset scr_motd \"Hi\"\nset g_logsync 1\n";
    const QString path = file(admin);
    // The same path as source and target edits the file in place.
    const Run written = run({u"write"_qs, u"--from"_qs, path, u"--set"_qs, u"scr_motd=Welcome back"_qs, path});
    QVERIFY2(written.status == 0, written.err.constData());
    // The file's '\n' line ends are kept, and only the scr_motd line changes.
    QCOMPARE(readFile(path), QByteArray("set sv_hostname Mine\nset scr_motd \"Welcome back\"\nset g_logsync 1\n"));
}

void TestEditInPlace::unsetSettingsAreNotWritten()
{
    const QByteArray admin = "set sv_hostname \"Mine\"\r\nset g_gametype sd\r\n";
    // Both titles are run, since each has its own defaults that must not leak into the output.
    for (const int title : {1, 2}) {
        const Run written = run({u"write"_qs, u"--title"_qs, QString::number(title), u"--from"_qs, file(admin),
                                 u"--set"_qs, u"scr_motd=Hi"_qs, u"-"_qs});
        QVERIFY2(written.status == 0, written.err.constData());
        // The admin's lines come first, unchanged.
        QVERIFY(written.out.startsWith(admin));
        // Neither the placeholder address, nor the passwords, the player
        // count or a rotation: only the one line the admin asked for.
        for (const QByteArray variable : {"net_ip", "999.999.999.999", "password", "sv_maxclients", "sv_maprotation"})
            QVERIFY2(!written.out.contains(variable), written.out.constData());
        // The two original lines, the comment line and the added line give four line ends.
        QCOMPARE(written.out.count('\n'), 4);
        QVERIFY(written.out.endsWith("set scr_motd \"Hi\"\r\n"));
    }
}

void TestEditInPlace::otherVariablesAreSetInTheFile()
{
    const QByteArray admin = "set g_log games.log\r\nset sv_hostname \"Mine\"\r\n";
    // G_LOG in upper case still finds the file's g_log line, which keeps its unquoted form. The
    // two names not in the file are added quoted.
    const Run written = run({u"write"_qs, u"--from"_qs, file(admin), u"--set"_qs, u"G_LOG=server.log"_qs, u"--set"_qs,
                             u"sv_wwwBaseURL=http://files.example/cod2"_qs, u"--set"_qs, u"my_own_var=a b"_qs, u"-"_qs});
    QVERIFY2(written.status == 0, written.err.constData());
    // No hint or warning is expected for any of these names.
    QVERIFY2(written.err.isEmpty(), written.err.constData());
    const QList<QByteArray> lines = written.out.split('\n');
    QCOMPARE(lines[0], QByteArray("set g_log server.log\r"));
    QCOMPARE(lines[1], QByteArray("set sv_hostname \"Mine\"\r"));
    QVERIFY(written.out.contains("set sv_wwwBaseURL \"http://files.example/cod2\"\r\n"));
    QVERIFY(written.out.contains("set my_own_var \"a b\"\r\n"));

    // The value rules judge a dictionary variable by its content kind.
    const Run refused = run({u"write"_qs, u"--from"_qs, file(admin), u"--set"_qs, u"g_log=a\"b"_qs, u"-"_qs});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("g_log: \"a\"b\": "), refused.err.constData());
    // A word for sv_fps is an error by default, with status 1.
    const Run misread = run({u"write"_qs, u"--from"_qs, file(admin), u"--set"_qs, u"sv_fps=fast"_qs, u"-"_qs});
    QCOMPARE(misread.status, 1);
    QVERIFY2(misread.err.contains("error: sv_fps: \"fast\": "), misread.err.constData());
    // --as-typed turns the same problem into a warning, and the write goes ahead with status 0.
    const Run warned = run({u"write"_qs, u"--from"_qs, file(admin), u"--as-typed"_qs, u"--set"_qs, u"sv_fps=fast"_qs,
                            u"-"_qs});
    QCOMPARE(warned.status, 0);
    QVERIFY2(warned.err.contains("warning: sv_fps: \"fast\": "), warned.err.constData());
}

void TestEditInPlace::likelyTypoIsNamed()
{
    const QString admin = file("set sv_hostname \"Mine\"\r\n");
    // A name close to a known one still writes with status 0, but names the likely variable on
    // standard error.
    const Run typo = run({u"write"_qs, u"--from"_qs, admin, u"--set"_qs, u"sv_hostnme=Other"_qs, u"-"_qs});
    QCOMPARE(typo.status, 0);
    QVERIFY2(typo.err.contains("'sv_hostnme'") && typo.err.contains("did you mean 'sv_hostname'"), typo.err.constData());
    // The hint also covers g_antilag, one of the dictionary's variables.
    const Run dictionaryTypo = run({u"write"_qs, u"--from"_qs, admin, u"--set"_qs, u"g_antilga=1"_qs, u"-"_qs});
    QVERIFY2(dictionaryTypo.err.contains("did you mean 'g_antilag'"), dictionaryTypo.err.constData());
    // A name far from every known one is the admin's own variable.
    const Run own = run({u"write"_qs, u"--from"_qs, admin, u"--set"_qs, u"mymod_rounds=3"_qs, u"-"_qs});
    QCOMPARE(own.status, 0);
    QVERIFY2(own.err.isEmpty(), own.err.constData());
}

void TestEditInPlace::percentSignsInNamesArePrintedAsGiven_data()
{
    // A message's own %1, %2, ... are filled once: a "%2" in a file or
    // variable name is printed as it stands, never filled in its turn.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("printed");
    // Title 2 refuses sv_pure 2, so the program reports the file and line, and the %2 in the file
    // name must appear as it stands.
    QTest::newRow("a file name with %2") << "a%2b.cfg" << "sv_hostname=x" << QByteArray("a%2b.cfg:1: set sv_pure 2");
    // With no file, only the refused game type is reported.
    QTest::newRow("a refused value with %1") << "" << "g_gametype=%1x" << QByteArray("g_gametype: \"%1x\"");
    QTest::newRow("a refused value with %2, in a file") << "b%1.cfg" << "g_gametype=%2x" << QByteArray("g_gametype: \"%2x\"");
}

void TestEditInPlace::percentSignsInNamesArePrintedAsGiven()
{
    QFETCH(QString, fileName);
    QFETCH(QString, change);
    QFETCH(QByteArray, printed);
    QStringList arguments{u"write"_qs, u"--title"_qs, u"2"_qs};
    // An empty fileName means no --from, so the change is made to the program's own layout.
    if (!fileName.isEmpty())
        arguments << u"--from"_qs << file("set sv_pure 2\r\n", fileName);
    const Run written = run(arguments << u"--set"_qs << change << u"-"_qs);
    QVERIFY2(written.err.contains(printed), written.err.constData());
}

void TestEditInPlace::commonVariableWithoutFromIsRefused()
{
    // The fixed layout has no line for it.
    const Run refused = run({u"write"_qs, u"--set"_qs, u"g_antilag=1"_qs, u"-"_qs});
    // Refused as a usage error with status 2, and the message points to --from.
    QCOMPARE(refused.status, 2);
    QVERIFY(refused.out.isEmpty());
    QVERIFY2(refused.err.contains("--from"), refused.err.constData());
}

void TestEditInPlace::showMarksWhatTheFileSets()
{
    const QString admin =
        file("set sv_hostname \"Mine\"\r\nset g_antilag 1; exec maps.cfg\r\nset sv_allowDownload 1\r\nset foo 2\r\n");
    const Run shown = run({u"show"_qs, u"--title"_qs, u"1"_qs, u"--json"_qs, admin});
    QCOMPARE(shown.status, 0);
    // A first-title config that sets sv_allowDownload, which both titles'
    // servers know, is not taken for a second-title one.
    QVERIFY2(shown.err.isEmpty(), shown.err.constData());
    const QJsonObject object = QJsonDocument::fromJson(shown.out).object();
    const QJsonObject settings = object.value(u"settings"_qs).toObject();
    QCOMPARE(settings.value(u"sv_hostname"_qs).toObject().value(u"inFile"_qs), QJsonValue(true));
    // net_ip is listed among the settings but marked as not set by the file.
    QCOMPARE(settings.value(u"net_ip"_qs).toObject().value(u"inFile"_qs), QJsonValue(false));
    const QJsonArray kept = object.value(u"kept"_qs).toArray();
    QCOMPARE(kept.size(), 3);
    QCOMPARE(kept[0].toObject().value(u"line"_qs).toInt(), 2);
    // g_antilag is a second-title variable: unknown to the first title.
    QCOMPARE(kept[0].toObject().value(u"meaning"_qs).toString(), u"unknown variable; runs another config file"_qs);
    QCOMPARE(kept[1].toObject().value(u"meaning"_qs).toString(),
             u"players may download missing files from the server"_qs);
    QCOMPARE(kept[2].toObject().value(u"meaning"_qs).toString(), u"unknown variable"_qs);
}

void TestEditInPlace::noPasswordInAnyOutput()
{
    // The tool's built-in private password, which check finds in a file.
    QByteArray builtIn;
    // Looks up the Text4 row among the second title's defaults; if more than one matches, the last
    // one is kept.
    for (const DefaultRow &row : secondTitle().defaults) {
        if (QStringView(row.control) == u"Text4")
            builtIn = QStringView(row.text).toUtf8();
    }
    // The row must exist, or the built-in password would go unchecked.
    QVERIFY(!builtIn.isEmpty());
    const QByteArray secrets[] = {"Rc0nSecret", "Pr1vSecret", "GameSecret", "St0redRcon", builtIn};
    // The stored default passwords of the settings.
    {
        QSettings stored(m_dir.filePath(u"config/Quorlin/Tarnex Config.conf"_qs), QSettings::IniFormat);
        stored.setValue(u"defaults/rconPassword"_qs, QString::fromLatin1(secrets[3]));
    }
    // Passwords appear quoted with a ';' inside, bare after another command's line, next to a
    // trailing comment, and after a broken quote. The built-in one and a refused sv_pure value are
    // also present, so every command meets secrets in several forms.
    const QString admin = file("set rcon_password \"Rc0nSecret;\"\r\nset sv_privatepassword \"" + builtIn + "\"\r\n"
                               "set g_password \"GameSecret\" // the clan's\r\nset sv_pure 2\r\n"
                               "set rcon_password Rc0nSecret\"x\r\n");
    // Covers reading, checking, listing settings, writing the layout without a file, and writing
    // from the file with accepted and refused changes, for both titles.
    const QList<QStringList> commands{
        {u"show"_qs, admin},
        {u"show"_qs, u"--json"_qs, admin},
        {u"check"_qs, admin},
        {u"settings"_qs},
        {u"write"_qs, u"-"_qs},
        {u"write"_qs, u"--from"_qs, admin, u"-"_qs},
        {u"write"_qs, u"--from"_qs, admin, u"--set"_qs, u"rcon_password=Rc0nSecret\"bad"_qs, u"-"_qs},
        {u"write"_qs, u"--from"_qs, admin, u"--set"_qs, u"sv_privatepassword=Pr1vSecret\nx"_qs, u"-"_qs},
        {u"write"_qs, u"--from"_qs, admin, u"--set"_qs, u"g_password=GameSecret;quit"_qs, u"-"_qs},
        {u"write"_qs, u"--title"_qs, u"1"_qs, u"--from"_qs, admin, u"-"_qs},
        {u"show"_qs, u"--title"_qs, u"1"_qs, admin},
    };
    for (const QStringList &arguments : commands) {
        const Run done = run(arguments);
        // A successful write prints the file itself, which must keep its passwords, so only that
        // standard output is exempt.
        const bool writesTheFile = arguments.first() == u"write" && done.status == 0;
        for (const QByteArray &secret : secrets) {
            QVERIFY2(!done.err.contains(secret), qPrintable(arguments.join(u' ') + QStringLiteral(": ") + QString::fromLocal8Bit(done.err)));
            // The file itself holds the passwords in clear, as the server
            // reads them from it.
            if (!writesTheFile)
                QVERIFY2(!done.out.contains(secret), qPrintable(arguments.join(u' ') + QStringLiteral(": ") + QString::fromLocal8Bit(done.out)));
        }
        // Every other command must show a ******** mark where it masked a value.
        QVERIFY2(writesTheFile || done.out.contains("********") || done.err.contains("********"),
                 qPrintable(arguments.join(u' ')));
    }
}

void TestEditInPlace::showSecretsShowsThem()
{
    const QString admin = file("set rcon_password \"Rc0nSecret\"\r\nset g_password GameSecret\r\n");
    const Run shown = run({u"show"_qs, u"--show-secrets"_qs, admin});
    QCOMPARE(shown.status, 0);
    QVERIFY(shown.out.contains("Rc0nSecret"));
    QVERIFY(shown.out.contains("set g_password GameSecret"));
    const Run json = run({u"show"_qs, u"--json"_qs, u"--show-secrets"_qs, admin});
    QCOMPARE(QJsonDocument::fromJson(json.out)
                 .object()
                 .value(u"settings"_qs)
                 .toObject()
                 .value(u"rcon_password"_qs)
                 .toObject()
                 .value(u"value"_qs)
                 .toString(),
             u"Rc0nSecret"_qs);
}

void TestEditInPlace::controlCharactersAreEscaped()
{
    // Escape and bell bytes sit in the values of known settings and of an unknown variable, so
    // every kind of report meets them.
    const QString admin = file("set sv_hostname \"A\x1b[31mB\x07\"\r\nset my_var \"\x1b]0;title\x07\"\r\n"
                               "set sv_pure \"\x1b\"\r\nset net_ip \"1.2.3.4\x1b\"\r\n");
    const QList<QStringList> commands{{u"show"_qs, admin},
                                      {u"check"_qs, admin},
                                      {u"write"_qs, u"--from"_qs, admin, u"--set"_qs, u"scr_motd=x\x1by"_qs,
                                       u"/nonexistent/folder/out.cfg"_qs}};
    for (const QStringList &arguments : commands) {
        const Run done = run(arguments);
        // Neither a raw escape nor a raw bell may reach either stream.
        for (const char control : {'\x1b', '\x07'}) {
            QVERIFY2(!done.out.contains(control), qPrintable(arguments.join(u' ')));
            QVERIFY2(!done.err.contains(control), qPrintable(arguments.join(u' ')));
        }
        // Each command must print at least one escaped \x1b, showing the byte as text rather than
        // dropping it.
        QVERIFY2(done.out.contains("\\x1b") || done.err.contains("\\x1b"), qPrintable(arguments.join(u' ')));
    }
    const Run shown = run({u"show"_qs, admin});
    // show prints settings as a name and value first, then the kept lines with their line number
    // and reason.
    QVERIFY2(shown.out.startsWith("sv_hostname ") && shown.out.contains("A\\x1b[31mB\\x07\n"), shown.out.constData());
    QVERIFY(shown.out.contains("line 2: set my_var \"\\x1b]0;title\\x07\": kept: unknown variable\n"));
}

void TestEditInPlace::unsetRemovesEveryCommand()
{
    // sv_hostname is set twice, once in upper case in the middle of a line. g_log ends a line
    // before a trailing comment, and rconpassword is the former name.
    const QString admin = file("// My server\r\nseta sv_hostname \"Mine\" // name\r\n"
                               "set net_port 28961; SET SV_HOSTNAME b; set g_log games.log // log\r\n"
                               "set rconpassword old\r\nset sv_maxclients 24\r\n");
    const Run written = run({u"write"_qs, u"--from"_qs, admin, u"--unset"_qs, u"sv_hostname"_qs, u"--unset"_qs,
                             u"RCONPASSWORD"_qs, u"--unset"_qs, u"g_log"_qs, u"--unset"_qs, u"g_antilag"_qs, u"-"_qs});
    QCOMPARE(written.status, 0);
    // Removing commands leaves "set net_port 28961;" and the trailing comment on the middle line,
    // with the blanks between them. Lines that held nothing but removed commands disappear.
    QCOMPARE(written.out, QByteArray("// My server\r\nset net_port 28961;  // log\r\nset sv_maxclients 24\r\n"));
    // A variable the file does not set is named, and nothing else changes.
    QVERIFY2(written.err.contains("does not set 'g_antilag'"), written.err.constData());
    // The edited output is read back with show to confirm which settings the file still sets.
    const Run shown = run({u"show"_qs, u"--json"_qs, file(written.out, u"edited.cfg"_qs)});
    QCOMPARE(shown.status, 0);
    const QJsonObject settings = QJsonDocument::fromJson(shown.out).object().value(u"settings"_qs).toObject();
    QCOMPARE(settings.value(u"sv_hostname"_qs).toObject().value(u"inFile"_qs), QJsonValue(false));
    QCOMPARE(settings.value(u"rcon_password"_qs).toObject().value(u"inFile"_qs), QJsonValue(false));
    QCOMPARE(settings.value(u"sv_maxclients"_qs).toObject().value(u"inFile"_qs), QJsonValue(true));

    // A line whose bytes are not UTF-8, in a file marked UTF-8, that holds
    // another command too: nothing is written, and the line is named.
    const QByteArray mixed = "\xef\xbb\xbfset net_port 1\r\nset sv_hostname \"a\xff\"; set g_log x\r\n";
    const QString stays = file(mixed, u"mixed.cfg"_qs);
    const Run refused = run({u"write"_qs, u"--from"_qs, stays, u"--unset"_qs, u"sv_hostname"_qs, stays});
    // Status 1, not 2: the arguments are valid, and only this line cannot be edited.
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("mixed.cfg, line 2: 'sv_hostname' cannot be removed in place"), refused.err.constData());
    // The file is both source and target, and it stays byte for byte as it was.
    QCOMPARE(readFile(stays), mixed);
}

void TestEditInPlace::unsetAndRewriteNeedFrom_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("named");
    QTest::newRow("--unset without --from") << QStringList{u"--unset"_qs, u"sv_hostname"_qs} << QByteArray("--from");
    QTest::newRow("--rewrite without --from") << QStringList{u"--rewrite"_qs} << QByteArray("--from");
    QTest::newRow("set and unset") << QStringList{u"--from"_qs, u"CFG"_qs, u"--set"_qs, u"sv_hostname=a"_qs,
                                                  u"--unset"_qs, u"SV_HOSTNAME"_qs}
                                   << QByteArray("'SV_HOSTNAME' is both set and unset");
    QTest::newRow("set and unset by a former name")
        << QStringList{u"--from"_qs, u"CFG"_qs, u"--unset"_qs, u"RCONPASSWORD"_qs, u"--set"_qs, u"rconpassword=a"_qs}
        << QByteArray("'RCONPASSWORD' is both set and unset");
    QTest::newRow("set and unset another variable")
        << QStringList{u"--from"_qs, u"CFG"_qs, u"--unset"_qs, u"g_log"_qs, u"--set"_qs, u"G_LOG=a"_qs}
        << QByteArray("'g_log' is both set and unset");
    QTest::newRow("rewrite and unset") << QStringList{u"--from"_qs, u"CFG"_qs, u"--rewrite"_qs, u"--unset"_qs,
                                                      u"g_log"_qs}
                                       << QByteArray("--rewrite");
}

void TestEditInPlace::unsetAndRewriteNeedFrom()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, named);
    const QString admin = file("set sv_hostname \"Mine\"\r\nset g_log games.log\r\n");
    // Each CFG argument becomes the admin file's path.
    arguments.replaceInStrings(u"CFG"_qs, admin);
    const Run refused = run(QStringList{u"write"_qs} + arguments + QStringList{u"-"_qs});
    // Every row is a usage error with status 2 and nothing on standard output.
    QCOMPARE(refused.status, 2);
    QVERIFY(refused.out.isEmpty());
    QVERIFY2(refused.err.contains(named), refused.err.constData());
}

// The layout holds the settings the file sets, with the headings of their
// sections; what runs before them stays before, every other command after,
// a line that mixes both kept without its setting.
void TestEditInPlace::rewriteGivesTheLayoutAndOtherLines()
{
    const QByteArray mine = "// Mine\nexec base.cfg\nset sv_hostname \"Late Shift\"; set g_password \"clanonly\"\n"
                            "seta sv_maxclients 20 // players\nset g_log games.log // log\n"
                            "set sv_maxclients 24; exec maps.cfg\nmap_rotate\n";
    for (const int title : {1, 2}) {
        const QString admin = file(mine);
        const QString titleId = QString::number(title);
        const Run rewritten = run({u"write"_qs, u"--title"_qs, titleId, u"--from"_qs, admin, u"--rewrite"_qs, u"-"_qs});
        QVERIFY2(rewritten.status == 0, rewritten.err.constData());
        // The header of every file the tool writes.
        const Run layout = run({u"write"_qs, u"--title"_qs, titleId, u"-"_qs});
        QCOMPARE(layout.status, 0);
        // The header runs up to and including the first blank line, found by its CRLF CRLF.
        const QByteArray header = layout.out.first(layout.out.indexOf("\r\n\r\n") + 4);
        // The '\n' line ends become CRLF. The seta form of the first sv_maxclients line is kept
        // with the value 24 from the later line. g_password and g_log move to the kept section,
        // and exec maps.cfg is split off from its setting.
        QCOMPARE(rewritten.out, header
                                    + "// Kept from server.cfg, to run before the settings\r\n"
                                      "exec base.cfg\r\n"
                                      "\r\n"
                                      "// Hostname and Message of The Day\r\n"
                                      "set sv_hostname \"Late Shift\"\r\n"
                                      "\r\n"
                                      "// Maximum Players on the Server \r\n"
                                      "seta sv_maxclients \"24\"\r\n"
                                      "\r\n"
                                      "// Kept from server.cfg\r\n"
                                      "set g_password \"clanonly\"\r\n"
                                      "set g_log games.log // log\r\n"
                                      "exec maps.cfg\r\n"
                                      "map_rotate\r\n");
        // Written again, it stays as it is.
        const Run again = run({u"write"_qs, u"--title"_qs, titleId, u"--from"_qs, file(rewritten.out),
                               u"--rewrite"_qs, u"-"_qs});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.out, rewritten.out);
    }
}

// A file in the tool's own layout that sets every setting is that layout.
void TestEditInPlace::rewriteOfTheToolsOwnFileIsThatFile()
{
    for (const int title : {1, 2}) {
        // fixture loads the title's defaults.cfg from the test data.
        const QByteArray own = fixture(*titleById(title), u"defaults.cfg"_qs);
        const Run rewritten = run({u"write"_qs, u"--title"_qs, QString::number(title), u"--from"_qs, file(own),
                                   u"--rewrite"_qs, u"-"_qs});
        QVERIFY2(rewritten.status == 0, rewritten.err.constData());
        QCOMPARE(rewritten.out, own);
    }
}

void TestEditInPlace::rewriteWritesWhatTheFileSets_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("written");
    // Values the windows cannot hold stay the server's.
    QTest::newRow("a game type of a mod") << 2 << QByteArray("set g_gametype \"mcbot\"")
                                          << QByteArray("set g_gametype \"mcbot\"");
    QTest::newRow("developer 2") << 2 << QByteArray("set developer \"2\"") << QByteArray("set developer \"2\"");
    QTest::newRow("no game type") << 1 << QByteArray("set g_gametype \"\"") << QByteArray("set g_gametype \"\"");
    QTest::newRow("no address") << 2 << QByteArray("set net_ip \"\"") << QByteArray("set net_ip \"\"");
    // A quoted address with no blank comes back unquoted, while one of two words, in the next row,
    // is quoted.
    QTest::newRow("an address stays bare") << 2 << QByteArray("set net_ip \"10.0.0.1\"")
                                           << QByteArray("set net_ip 10.0.0.1");
    QTest::newRow("an address of two words") << 1 << QByteArray("set net_ip 10.0.0.1 x")
                                             << QByteArray("set net_ip \"10.0.0.1 x\"");
    QTest::newRow("friendly fire 7") << 2 << QByteArray("set scr_friendlyfire 7")
                                     << QByteArray("set scr_friendlyfire \"7\"");
    QTest::newRow("a rotation as written") << 2 << QByteArray("set sv_maprotation \"gametype sd map mp_toujane\"")
                                           << QByteArray("set sv_maprotation \"gametype sd map mp_toujane\"");
    // Every form of setting, in the layout's words and with its mark.
    QTest::newRow("a value of words") << 2 << QByteArray("SET SV_HOSTNAME Late  Shift")
                                      << QByteArray("set sv_hostname \"Late Shift\"");
    QTest::newRow("the bare form") << 1 << QByteArray("sv_hostname \"x\"") << QByteArray("set sv_hostname \"x\"");
    QTest::newRow("server info") << 2 << QByteArray("sets sv_hostname x") << QByteArray("sets sv_hostname \"x\"");
    // Only lower-case seta or sets carries a mark, so SETA is written as plain set.
    QTest::newRow("upper case marks nothing") << 2 << QByteArray("SETA sv_hostname x")
                                              << QByteArray("set sv_hostname \"x\"");
    QTest::newRow("archived, no set in the layout") << 1 << QByteArray("seta sv_pure 0")
                                                    << QByteArray("seta sv_pure \"0\"");
    // An open quote runs to the end of the line, so '; all' is part of the value, and the rewrite
    // closes the quote.
    QTest::newRow("a quote left open") << 2 << QByteArray("set scr_motd \"Welcome; all")
                                       << QByteArray("set scr_motd \"Welcome; all\"");
    // Each goes to its place in the layout, one line each.
    QTest::newRow("two settings on one line") << 2 << QByteArray("set sv_maxclients 8; set sv_hostname x")
                                              << QByteArray("set sv_hostname \"x\"\nset sv_maxclients \"8\"");
}

// The rewritten file sets what the file sets, to the value the server takes
// from it, and nothing more: no default of the windows for what it leaves
// unset (the placeholder address, the built-in passwords, a game type).
void TestEditInPlace::rewriteWritesWhatTheFileSets()
{
    QFETCH(int, title);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, written);
    const Run rewritten = run({u"write"_qs, u"--title"_qs, QString::number(title), u"--from"_qs,
                               file("// mine\n" + line + "\n"), u"--rewrite"_qs, u"-"_qs});
    QVERIFY2(rewritten.status == 0, rewritten.err.constData());
    // commandLines drops headings and blank lines, so only the commands of the rewritten file are
    // compared, in order.
    QCOMPARE(commandLines(rewritten.out), written.split('\n'));
}

// The changes given with --set are in the layout, or in the other line of a
// variable the windows have no box for.
void TestEditInPlace::rewriteWritesTheChangesGiven()
{
    const QString admin = file("set sv_hostname Old\nset g_log games.log\n");
    const Run rewritten = run({u"write"_qs, u"--from"_qs, admin, u"--rewrite"_qs, u"--set"_qs, u"sv_hostname=New"_qs,
                               u"--set"_qs, u"sv_maxclients=20"_qs, u"--set"_qs, u"g_log=other.log"_qs, u"-"_qs});
    QVERIFY2(rewritten.status == 0, rewritten.err.constData());
    // sv_maxclients, absent from the file, takes its place in the layout. g_log keeps its unquoted
    // kept line, now with the new value.
    QCOMPARE(commandLines(rewritten.out), (QByteArrayList{"set sv_hostname \"New\"", "set sv_maxclients \"20\"",
                                                          "set g_log other.log"}));
}

void TestEditInPlace::rewriteRefusesWhatItCannotKeep_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("named");
    QTest::newRow("exec between settings") << QByteArray("set sv_hostname a\nexec x.cfg\nset sv_maxclients 2\n")
                                           << QStringList() << 2 << QByteArray("\"exec x.cfg\"");
    QTest::newRow("vstr on a setting's line") << QByteArray("set sv_hostname a\nvstr cmd; sv_maxclients 2\n")
                                              << QStringList() << 2 << QByteArray("\"vstr cmd\"");
    QTest::newRow("a command the tool does not know")
        << QByteArray("set sv_hostname a\nkick all\nset sv_maxclients 2\n") << QStringList() << 2
        << QByteArray("\"kick all\"");
    // The exec follows the file's only setting, but the given sv_maxclients would have to go after
    // it, so the given setting is named.
    QTest::newRow("exec before a setting given")
        << QByteArray("set sv_hostname a\nexec x.cfg\n") << QStringList{u"--set"_qs, u"sv_maxclients=5"_qs} << 2
        << QByteArray("sv_maxclients (given on the command line");
    QTest::newRow("two marks") << QByteArray("seta sv_hostname a\nset sv_maxclients 2\nsets sv_hostname b\n")
                               << QStringList() << 3 << QByteArray("sets marks sv_hostname otherwise than seta");
    QTest::newRow("a block comment left open") << QByteArray("set sv_maxclients 2\nset sv_hostname a /* open\n")
                                               << QStringList() << 2 << QByteArray("sv_hostname");
    // A value of 1100 bytes is longer than the 1023-byte limit the message names.
    QTest::newRow("a setting cut at the length limit")
        << QByteArray("set sv_maxclients 2\nset sv_hostname " + QByteArray(1100, 'x') + "\n") << QStringList() << 2
        << QByteArray("1023 bytes");
    QTest::newRow("bytes that are not UTF-8") << QByteArray("\xef\xbb\xbf// x\nset sv_hostname \"\xff\"\n")
                                              << QStringList() << 2 << QByteArray("not UTF-8");
}

// What the layout cannot keep is refused: exit status 1, the line named,
// nothing written.
void TestEditInPlace::rewriteRefusesWhatItCannotKeep()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, changes);
    QFETCH(int, line);
    QFETCH(QByteArray, named);
    const QString admin = file(bytes);
    const QString target = file("old\n", u"target.cfg"_qs);
    const Run refused = run(QStringList{u"write"_qs, u"--force"_qs, u"--from"_qs, admin, u"--rewrite"_qs} + changes
                            + QStringList{target});
    QCOMPARE(refused.status, 1);
    // The error starts with path:line: for the offending line.
    const QByteArray place = QStringLiteral("%1:%2: ").arg(admin, QString::number(line)).toUtf8();
    QVERIFY2(refused.err.contains(place), refused.err.constData());
    QVERIFY2(refused.err.contains(named), refused.err.constData());
    // target.cfg still holds its single old line.
    QCOMPARE(readFile(target), QByteArray("old\n"));
    // Without --rewrite the file is edited in place.
    const Run edited = run(QStringList{u"write"_qs, u"--from"_qs, admin} + changes + QStringList{u"-"_qs});
    QCOMPARE(edited.status, 0);
}

void TestEditInPlace::rewriteKeepsTheFilesCodePage_data()
{
    QTest::addColumn<QByteArray>("byteOrderMark");
    QTest::addColumn<QByteArray>("hostName");
    QTest::addColumn<QByteArray>("otherLine");
    QTest::newRow("Windows-1252") << QByteArray() << QByteArray("Caf\xe9 \x80") << QByteArray("set g_motd2 \"\xe9t\xe9\"");
    QTest::newRow("UTF-8") << QByteArray() << QByteArray("Caf\xc3\xa9 \xe6\x97\xa5")
                           << QByteArray("set g_motd2 \"\xe6\x97\xa5\xe6\x9c\xac \xe2\x80\x94\"");
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbf") << QByteArray("\xf0\x9f\x8e\xae Clan")
                                         << QByteArray("set g_motd2 \"\xc3\xa9t\xc3\xa9\"");
}

// A file rewritten in the tool's layout keeps its code page: its values and
// other lines come back as the bytes they were, none turned into '?'.
void TestEditInPlace::rewriteKeepsTheFilesCodePage()
{
    QFETCH(QByteArray, byteOrderMark);
    QFETCH(QByteArray, hostName);
    QFETCH(QByteArray, otherLine);
    const QString admin = file(byteOrderMark + "set sv_hostname \"" + hostName + "\"\r\n" + otherLine + "\r\n");
    const Run rewritten = run({u"write"_qs, u"--from"_qs, admin, u"--rewrite"_qs, u"-"_qs});
    QCOMPARE(rewritten.status, 0);
    // The byte order mark is written only when the input had one.
    QCOMPARE(rewritten.out.startsWith("\xef\xbb\xbf"), !byteOrderMark.isEmpty());
    // The hostname bytes come back exactly as they were in the input.
    QVERIFY2(rewritten.out.contains("\r\nset sv_hostname \"" + hostName + "\"\r\n"), rewritten.out.constData());
    QVERIFY(rewritten.out.endsWith("\r\n" + otherLine + "\r\n"));

    // Read back, it holds what the admin's file held.
    const Run before = run({u"show"_qs, u"--json"_qs, admin});
    const Run after = run({u"show"_qs, u"--json"_qs, file(rewritten.out, u"rewritten.cfg"_qs)});
    // Both files are read back as JSON. The hostname and the last kept line must match before and
    // after, and must not be empty, so a failed parse cannot pass as equal.
    const auto hostNameOf = [](const Run &shown) {
        return QJsonDocument::fromJson(shown.out)[u"settings"][u"sv_hostname"][u"value"].toString();
    };
    const auto lastOtherLineOf = [](const Run &shown) {
        const QJsonArray otherLines = QJsonDocument::fromJson(shown.out)[u"kept"].toArray();
        return otherLines.isEmpty() ? QString() : otherLines.last()[u"text"].toString();
    };
    QVERIFY(!hostNameOf(before).isEmpty());
    QCOMPARE(hostNameOf(after), hostNameOf(before));
    QVERIFY(!lastOtherLineOf(before).isEmpty());
    QCOMPARE(lastOtherLineOf(after), lastOtherLineOf(before));
}

// A UTF-8 file holds characters that Windows-1252 lacks: neither `check`
// of what it sets nor a change given for it warns that they turn into '?',
// and the change is written as typed.
void TestEditInPlace::utf8FileHoldsEveryCharacter()
{
    const QString admin = file("set sv_hostname \"\xe6\x97\xa5\xe6\x9c\xac Server\"\r\nset g_motd2 \"\xe2\x80\x94\"\r\n");
    // check prints nothing for a UTF-8 file holding characters that Windows-1252 lacks.
    const Run checked = run({u"check"_qs, admin});
    QCOMPARE(checked.status, 0);
    QCOMPARE(checked.out, QByteArray());

    // Characters outside Windows-1252, one of them beyond U+FFFF.
    const QString welcome = QStringLiteral("\u3088\u3046\u3053\u305d \U0001F3AE");
    const Run written = run({u"write"_qs, u"--from"_qs, admin, u"--set"_qs, u"scr_motd="_qs + welcome, u"--set"_qs,
                             u"g_motd2="_qs + welcome, u"-"_qs});
    QCOMPARE(written.status, 0);
    QVERIFY2(!written.err.contains("Windows-1252"), written.err.constData());
    // Each value is written quoted, as UTF-8 bytes, followed by CRLF.
    QVERIFY(written.out.contains("set scr_motd \"" + welcome.toUtf8() + "\"\r\n"));
    QVERIFY(written.out.contains("set g_motd2 \"" + welcome.toUtf8() + "\"\r\n"));

    // A Windows-1252 file cannot hold them: the change is warned of.
    const QString windows1252 = file("set sv_hostname \"Caf\xe9\"\r\n", u"windows-1252.cfg"_qs);
    // The same change to a file read as Windows-1252 brings a warning that names that code page.
    const Run warned = run({u"write"_qs, u"--from"_qs, windows1252, u"--set"_qs, u"scr_motd="_qs + welcome, u"-"_qs});
    QVERIFY2(warned.err.contains("Windows-1252"), warned.err.constData());
}

void TestEditInPlace::voiceQualityIsWrittenWhateverVoiceSays_data()
{
    QTest::addColumn<QByteArray>("voice");
    QTest::newRow("voice off") << QByteArray("0");
    QTest::newRow("voice on") << QByteArray("1");
}

// The voice quality a file sets is set in place, whatever the file's voice
// setting: nothing is refused, and only its line changes.
void TestEditInPlace::voiceQualityIsWrittenWhateverVoiceSays()
{
    QFETCH(QByteArray, voice);
    const QByteArray admin = "set sv_voice " + voice + "\r\nset sv_voicequality 5\r\n";
    const Run written = run({u"write"_qs, u"--from"_qs, file(admin), u"--set"_qs, u"sv_voicequality=3"_qs, u"-"_qs});
    QVERIFY2(written.status == 0, written.err.constData());
    // Only the quality line changes, and it keeps the file's unquoted form.
    QCOMPARE(written.out, "set sv_voice " + voice + "\r\nset sv_voicequality 3\r\n");
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestEditInPlace)
#include "test_edit_in_place.moc"
