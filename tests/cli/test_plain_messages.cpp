/*
 * Runs the tarnex-config program once for each test row and checks what it prints: whole usage
 * errors with exit status 2, settings read from prefixed environment variables, passwords kept off
 * both streams, control characters escaped rather than sent to the terminal, '%' in names and
 * values printed unchanged, and the column layout of the settings table. Each row writes its input
 * file into one shared temporary folder through withFile, which also puts that file's path in
 * place of the CFG placeholder in the arguments. run gives the program a headless environment
 * rooted in the same folder unless a row builds its own.
 */
#include "core/titles/title.h"
#include "program_run.h"
#include "support/core/files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// The bytes of DEL and of the C1 controls as UTF-8 (U+0080 to U+009F), which
// a terminal takes for control characters: U+009B opens an escape sequence
// as ESC [ does.
bool holdsTerminalControl(const QByteArray &bytes)
{
    // Works on raw bytes instead of decoding, so a byte that is not valid UTF-8 is still checked;
    // each byte is read together with the one after it.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // At the last byte next is 0, which fails the 0x80 lower bound, so a 0xC2 that ends the
        // buffer does not count as a control.
        const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        // 0xC2 followed by 0x80 to 0x9F is the two-byte UTF-8 form of U+0080 to U+009F: the files'
        // "\xc2\x9b" matches, while "\xc2\xa0" (U+00A0) does not. ESC (0x1B) is caught as a single
        // byte.
        if (byte == 0x7F || byte == 0x1B || (byte == 0xC2 && next >= 0x80 && next < 0xA0))
            return true;
    }
    // Reached with no match, which includes an empty buffer.
    return false;
}

} // namespace

// The command line says plainly what went wrong: options as typed, what an
// option takes, the setting given twice; it names no password, sends no
// control character to the terminal, and prints a '%' of a name or a value
// as it is.
class TestPlainMessages : public QObject {
    Q_OBJECT
private slots:
    // QTest calls each _data slot to build its rows, then runs the matching test slot once per
    // row; init runs before every test function.
    void init();
    void usageErrorsSayWhatWasGiven_data();
    void usageErrorsSayWhatWasGiven();
    void environmentPrefixTakesItsSettings_data();
    void environmentPrefixTakesItsSettings();
    void passwordsStayOutOfMessages_data();
    void passwordsStayOutOfMessages();
    void controlCharactersStayOffTheTerminal_data();
    void controlCharactersStayOffTheTerminal();
    void percentSignsStayAsTyped_data();
    void percentSignsStayAsTyped();
    void settingsTableKeepsItsColumns();

private:
    // An empty environment selects headless(...), so a caller that passes its own environment must
    // start from headless itself, as environmentPrefixTakesItsSettings does, or the run loses its
    // configuration folder.
    Run run(const QStringList &arguments, const QProcessEnvironment &environment = {})
    {
        return runProgram(arguments, environment.isEmpty() ? headless(m_dir.filePath(u"config"_qs)) : environment);
    }
    // The words with CFG standing for a file of the folder holding `bytes`.
    QStringList withFile(QStringList words, const QByteArray &bytes, const QString &name = u"admin.cfg"_qs);
    // One folder for the object's whole life: a row that writes a file of the same name overwrites
    // the file an earlier row left.
    QTemporaryDir m_dir;
};

void TestPlainMessages::init()
{
    // A failure here skips the test function instead of running the program against a folder that
    // does not exist.
    QVERIFY(m_dir.isValid());
}

// words is taken by value, so the caller's list stays unchanged; every CFG inside any word is
// replaced, so "CFG-not-there" becomes the file's path followed by "-not-there".
QStringList TestPlainMessages::withFile(QStringList words, const QByteArray &bytes, const QString &name)
{
    const QString path = m_dir.filePath(name);
    writeFile(path, bytes);
    words.replaceInStrings(QStringLiteral("CFG"), path);
    return words;
}

void TestPlainMessages::usageErrorsSayWhatWasGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Because the message is compared whole, any extra hint or trailing text makes a row fail.
    QTest::addColumn<QString>("message"); // the whole of standard error, after "tarnex-config: error: "
    const QString show = QStringLiteral("; see tarnex-config show --help");
    const QString write = QStringLiteral("; see tarnex-config write --help");
    const QString program = QStringLiteral("; see tarnex-config --help");
    // The three unknown-option rows show that the help hint points to the command the option came
    // with, or to the program's own help when the option comes before the command.
    QTest::newRow("unknown option") << QStringList{"write", "--jsno", "-"}
                                    << "unknown option '--jsno'; did you mean '--json'? see tarnex-config write --help";
    QTest::newRow("unknown option with one dash and a value")
        << QStringList{"show", "-jsno=1", "CFG"} << "unknown option '-jsno'; did you mean '--json'? see tarnex-config show --help";
    QTest::newRow("unknown option before the command")
        << QStringList{"--jsno=1", "show", "CFG"} << "unknown option '--jsno'; did you mean '--json'? see tarnex-config --help";
    QTest::newRow("--title without its value") << QStringList{"show", "CFG", "--title"}
                                               << "missing value after '--title': it takes 1 or 2" + show;
    QTest::newRow("--title without its value, first")
        << QStringList{"--title"} << "missing value after '--title': it takes 1 or 2" + program;
    // "show" comes after --title and is read as its value, so the command word itself is refused
    // as a title.
    QTest::newRow("--title taking the command for its value")
        << QStringList{"--title", "show", "CFG"} << "--title takes 1 or 2, not 'show'" + program;
    QTest::newRow("--title of no title, in its word") << QStringList{"--title=0", "show", "CFG"}
                                                      << "--title takes 1 or 2, not '0'" + program;
    QTest::newRow("--from without its value") << QStringList{"write", "-", "--from"}
                                              << "missing value after '--from': it takes CFG" + write;
    // Names match without regard to case: sv_hostname and SV_HOSTNAME count as the same setting
    // given twice.
    QTest::newRow("a setting given twice") << QStringList{"write", "--set", "sv_hostname=a", "--set", "SV_HOSTNAME=b", "-"}
                                           << "sv_hostname is given with --set twice: give each setting once" + write;
    QTest::newRow("a setting given twice by two options")
        << QStringList{"write", "--set", "sv_hostname=a", "--set-from-env", "sv_hostname=HOME", "-"}
        << "sv_hostname is given with --set and --set-from-env: give each setting once" + write;
    // The name earlier files gave the rcon password is a variable of its own
    // to the server, which the tool's layout does not hold.
    QTest::newRow("a former name beside the setting")
        << QStringList{"write", "--set", "rconpassword=a", "--set", "rcon_password=b", "-"}
        << QStringLiteral("unknown setting 'rconpassword' for title 2; did you mean 'rcon_password'? "
                          "tarnex-config settings --title 2 lists them all");
    // The file holds no my_var, and the message names it as spelled in the second --set.
    QTest::newRow("a variable of the file given twice")
        << QStringList{"write", "--from", "CFG", "--set", "my_var=1", "--set", "MY_VAR=2", "-"}
        << "MY_VAR is given with --set twice: give each setting once" + write;
}

void TestPlainMessages::usageErrorsSayWhatWasGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Every row uses the same valid one-line file, so the error can only come from the arguments.
    const Run failed = run(withFile(arguments, "set sv_hostname \"Mine\"\r\n"));
    // Usage errors exit with 2 and print nothing to standard output.
    QCOMPARE(failed.status, 2);
    QVERIFY(failed.out.isEmpty());
    QCOMPARE(QString::fromUtf8(failed.err), QStringLiteral("tarnex-config: error: ") + message + u'\n');
}

// Without --from, only the known setting is written and the other three are warned about and
// dropped; with --from, each one is written as --set would write it, and only the misspelled name
// draws a "did you mean".
void TestPlainMessages::environmentPrefixTakesItsSettings_data()
{
    // The options besides --env-prefix TARNEX, what the written file holds
    // (and does not), and what standard error holds.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QList<QByteArray>>("written");
    QTest::addColumn<QList<QByteArray>>("notWritten");
    QTest::addColumn<QList<QByteArray>>("warned");
    QTest::newRow("a new config: the settings, nothing else")
        << QStringList{} << QList<QByteArray>{"set sv_hostname \"Late Shift\"\r\n"}
        << QList<QByteArray>{"antilag", "HOSTNAM \"", "MY_MOD"}
        << QList<QByteArray>{"warning: TARNEX_G_ANTILAG names no setting of title 2 and is passed over; --from CFG "
                             "sets it in a file of yours\n",
                             "warning: TARNEX_SV_HOSTNAM names no setting of title 2 and is passed over; did you "
                             "mean 'sv_hostname'?\n",
                             "warning: TARNEX_MY_MOD names no setting of title 2 and is passed over\n"};
    QTest::newRow("the admin's file: any variable, as with --set")
        << QStringList{"--from", "CFG"}
        << QList<QByteArray>{"set sv_hostname \"Late Shift\"\r\n", "set G_ANTILAG \"1\"\r\n",
                             "set SV_HOSTNAM \"x\"\r\n", "set MY_MOD \"on\"\r\n"}
        << QList<QByteArray>{}
        << QList<QByteArray>{"warning: 'SV_HOSTNAM' is not a variable that tarnex-config knows for title 2; did "
                             "you mean 'sv_hostname'?"};
}

void TestPlainMessages::environmentPrefixTakesItsSettings()
{
    QFETCH(QStringList, options);
    QFETCH(QList<QByteArray>, written);
    QFETCH(QList<QByteArray>, notWritten);
    QFETCH(QList<QByteArray>, warned);
    // Built on headless so the run keeps its configuration folder; the four variables are one
    // known setting, one misspelling of it, and two names that title 2 does not list.
    QProcessEnvironment environment = headless(m_dir.filePath(u"config"_qs));
    for (const auto &[name, value] : {std::pair{"TARNEX_SV_HOSTNAME", "Late Shift"}, std::pair{"TARNEX_G_ANTILAG", "1"},
                                      std::pair{"TARNEX_SV_HOSTNAM", "x"}, std::pair{"TARNEX_MY_MOD", "on"}})
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    const QStringList arguments =
        withFile(QStringList{u"write"_qs, u"--env-prefix"_qs, u"TARNEX"_qs} + options + QStringList{u"-"_qs},
                 "set sv_hostname \"Mine\"\r\n");
    const Run done = run(arguments, environment);
    // On failure the program's standard error is shown as the reason.
    QVERIFY2(done.status == 0, done.err.constData());
    for (const QByteArray &line : written)
        QVERIFY2(done.out.contains(line), line.constData());
    for (const QByteArray &text : notWritten)
        QVERIFY2(!done.out.contains(text), text.constData());
    for (const QByteArray &text : warned)
        QVERIFY2(done.err.contains(text), done.err.constData());
}

void TestPlainMessages::passwordsStayOutOfMessages_data()
{
    // A password that stands where it should not, in a malformed argument
    // or in place of a file or variable; CFG's line sets a password with a
    // ';' in it. Whether standard output is the written file, which holds
    // what it was given, and whether a message shows the password masked (a
    // name with a character no name holds is refused before its value is
    // looked at: the message names only what comes before that character).
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("outIsTheFile");
    QTest::addColumn<bool>("masked");
    QTest::newRow("--set NAME:VALUE") << QStringList{"write", "--set", "rcon_password:TopSecret", "-"} << false << true;
    QTest::newRow("--set NAME VALUE") << QStringList{"write", "--set", "RCON_PASSWORD TopSecret", "-"} << false << true;
    QTest::newRow("a blank for the =") << QStringList{"write", "--set", "rcon_password TopSecret=x", "-"} << false
                                       << false;
    QTest::newRow("the first title's") << QStringList{"write", "--title", "1", "--set", "rconpassword:TopSecret", "-"}
                                       << false << true;
    QTest::newRow("the private password's, from a file")
        << QStringList{"write", "--set-from-file", "sv_privatepassword:TopSecret", "-"} << false << true;
    QTest::newRow("the password for the variable")
        << QStringList{"write", "--set-from-env", "rcon_password=TopSecret", "-"} << false << false;
    QTest::newRow("the password for the file")
        << QStringList{"write", "--set-from-file", "rcon_password=TopSecret", "-"} << false << false;
    QTest::newRow("--unset NAME=VALUE")
        << QStringList{"write", "--from", "CFG", "--unset", "rcon_password=TopSecret", "-"} << true << false;
    QTest::newRow("--unset of a dictionary password")
        << QStringList{"write", "--from", "CFG", "--set", "g_password=x", "--unset", "G_PASSWORD:TopSecret", "-"}
        << true << false;
    QTest::newRow("given twice")
        << QStringList{"write", "--set", "rcon_password=TopSecret", "--set", "rcon_password=TopSecret2", "-"} << false
        << false;
    QTest::newRow("show") << QStringList{"show", "CFG"} << false << true;
    QTest::newRow("show --json") << QStringList{"show", "--json", "CFG"} << false << true;
    QTest::newRow("check") << QStringList{"check", "CFG"} << false << false;
}

void TestPlainMessages::passwordsStayOutOfMessages()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, outIsTheFile);
    QFETCH(bool, masked);
    // The file's password "abc;defSecret" has a ';' before "Secret", so looking for "Secret"
    // catches a leak of the part after the ';' as well as of TopSecret and TopSecret2.
    const Run done = run(withFile(arguments, "set rcon_password abc;defSecret\r\nset sv_pure \"2\"\r\n"));
    QVERIFY2(!done.err.contains("Secret"), done.err.constData());
    // When standard output is the written file it must hold the password, so only standard error
    // is checked in that case.
    if (!outIsTheFile)
        QVERIFY2(!done.out.contains("Secret"), done.out.constData());
    // Eight asterisks on standard error are enough; standard output counts only when it is not the
    // written file.
    if (masked)
        QVERIFY2(done.err.contains("********") || (!outIsTheFile && done.out.contains("********")), done.err.constData());
}

void TestPlainMessages::controlCharactersStayOffTheTerminal_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file");
    // DEL, the C1 control U+009B in a UTF-8 file, and an undefined byte of
    // Windows-1252 (0x81), which is read as the C1 control U+0081.
    const QByteArray utf8 = "set sv_hostname \"A\xc2\x9b" "31mB\x7f\"\r\nset my_var \"\xc2\x9b" "2J\"\r\n"
                            "set sv_pure \"\x7f\"\r\nset g_log \"\xc2\x9b" "0m\"\r\nset sv_maxclients \"1\x7f\"\r\n";
    const QByteArray windows1252 = "set sv_hostname \"A\x81" "B\x7f\"\r\nset my_var \"\x81\xe9\"\r\nset sv_pure \"\x81\"\r\n"
                                   "set sv_maxclients \"1\x81\"\r\n";
    // Both files run under the same four commands, so there are eight rows, each name starting
    // with its encoding.
    for (const auto &[code, bytes] : {std::pair{"UTF-8", utf8}, std::pair{"Windows-1252", windows1252}}) {
        const QByteArray name = QByteArray(code) + ": ";
        QTest::newRow(name + "show") << QStringList{"show", "CFG"} << bytes;
        QTest::newRow(name + "show --json") << QStringList{"show", "--json", "CFG"} << bytes;
        QTest::newRow(name + "check") << QStringList{"check", "CFG"} << bytes;
        // The --set value itself holds DEL and the two-byte C1 sequence, and the write target
        // cannot be written, so the error message also has to escape what was given.
        QTest::newRow(name + "write --from, a failed write")
            << QStringList{"write", "--from", "CFG", "--set", "scr_motd=x\x7f\xc2\x9by\"", "/nonexistent-tarnex/x.cfg"}
            << bytes;
    }
}

void TestPlainMessages::controlCharactersStayOffTheTerminal()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    const Run done = run(withFile(arguments, file));
    QVERIFY2(!holdsTerminalControl(done.out), done.out.constData());
    QVERIFY2(!holdsTerminalControl(done.err), done.err.constData());
    QVERIFY2(done.out.contains("\\x7f") || done.out.contains("\\u007f") || done.err.contains("\\x7f")
                 || done.out.contains("\\x81") || done.out.contains("\\u0081") || done.err.contains("\\x81"),
             done.out.constData());
    if (arguments.contains(u"--json"_qs)) {
        // A script reads the strings as the file holds them.
        const QJsonObject shown = QJsonDocument::fromJson(done.out).object();
        const QString host = shown.value(u"settings").toObject().value(u"sv_hostname").toObject().value(u"value").toString();
        // JSON keeps the raw characters: the Windows-1252 host "A", U+0081, "B", DEL is 4
        // characters, the least a row can give; the UTF-8 one, "A", U+009B, "31mB", DEL, is 7.
        QVERIFY2(host.startsWith(u'A') && host.endsWith(QChar(0x7F)) && host.size() >= 4, qPrintable(host));
        QVERIFY(host.contains(QChar(0x9B)) || host.contains(QChar(0x81)));
    }
}

void TestPlainMessages::percentSignsStayAsTyped_data()
{
    // The file's name (holding CFG's bytes), the arguments, and what
    // standard error or output says.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    // CFG in the expected text is replaced with the file's path as well, so the message has to
    // print the name with its '%' unchanged.
    QTest::newRow("a line of the file written from")
        << "my%20server.cfg" << QStringList{"write", "--from", "CFG", "-"}
        << "warning: CFG:2: set sv_pure \"2\": sv_pure is a check box, which holds 0 or 1, not \"2\"; the line stays as it is";
    QTest::newRow("%1 in the name of the file written from")
        << "my%1.cfg" << QStringList{"write", "--from", "CFG", "-"} << "warning: CFG:2: set sv_pure \"2\"";
    // write without --from refuses a target that already exists.
    QTest::newRow("an existing file") << "my%1.cfg" << QStringList{"write", "CFG"}
                                      << "error: CFG exists; --from CFG edits it in place";
    QTest::newRow("a file that cannot be written")
        << "my%1.cfg" << QStringList{"write", "--from", "CFG", "--quiet", "/nonexistent-tarnex/%1%20.cfg"}
        << "error: cannot write /nonexistent-tarnex/%1%20.cfg: ";
    QTest::newRow("a file that cannot be read") << "my%1.cfg" << QStringList{"check", "CFG-not-there"}
                                                << "error: cannot read CFG-not-there: the file does not exist";
    QTest::newRow("a value of the file") << "my%20server.cfg" << QStringList{"check", "CFG"}
                                         << "sv_maxclients: \"%1 players\": ";
    // The '"' inside the value is shown as given, between the quotes of the message.
    QTest::newRow("a value given") << "my%1.cfg" << QStringList{"write", "--set", "sv_hostname=50%1\"%20", "-"}
                                   << "error: sv_hostname: \"50%1\"%20\": ";
    QTest::newRow("the file of a value") << "my%1.cfg" << QStringList{"write", "--set-from-file", "scr_motd=%1-%20", "-"}
                                         << "error: cannot read %1-%20 (for scr_motd)";
    QTest::newRow("an unknown command") << "my%1.cfg" << QStringList{"wr%1te", "CFG"}
                                        << "error: unknown command 'wr%1te'";
}

void TestPlainMessages::percentSignsStayAsTyped()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    const QString path = m_dir.filePath(name);
    says.replace(QStringLiteral("CFG"), path);
    // "%1" and "%20" in the file, the names and the values are formatting and URL-escape forms; a
    // row passes only if they come out as typed.
    const Run done = run(withFile(arguments, "set sv_maxclients \"%1 players\"\r\nset sv_pure \"2\"\r\n", name));
    // Both streams are joined, so a row passes whichever stream carries its text.
    const QString said = QString::fromUtf8(done.err + done.out);
    QVERIFY2(said.contains(says), qPrintable(said));
}

// The defaults' column is as wide as it needs, up to a limit: the map
// rotation's default is cut there, so every meaning starts in one column.
void TestPlainMessages::settingsTableKeepsItsColumns()
{
    for (const Title *title : {&firstTitle(), &secondTitle()}) {
        const Run listed = run({u"settings"_qs, u"--title"_qs, QString::number(title->id)});
        QCOMPARE(listed.status, 0);
        const QStringList lines = QString::fromUtf8(listed.out).split(u'\n', Qt::SkipEmptyParts);
        // The header's MEANING position sets the column that every following row must use.
        const qsizetype column = lines.first().indexOf(QStringLiteral("MEANING"));
        QVERIFY(column > 0);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // Rows after the header are taken to list title->bindings in order, one row for each
            // binding.
            const Binding &binding = title->bindings[i - 1];
            QCOMPARE(lines[i].mid(column), binding.meaning);
            // At least two spaces must come before each meaning, even on the row whose default is
            // cut.
            QVERIFY2(lines[i][column - 1] == u' ' && lines[i][column - 2] == u' ', qPrintable(lines[i]));
        }
        // lines[bindings.size()] is the last binding's row: with 3 bindings, lines[3] is the third
        // row after the header. That row must be the map rotation, whose cut default ends with
        // "..." and two spaces.
        const QString rotation = lines[title->bindings.size()];
        QVERIFY2(rotation.contains(QStringLiteral(" gametype ")) && rotation.contains(QStringLiteral("...  ")),
                 qPrintable(rotation));
    }
}

// Builds main with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestPlainMessages)
#include "test_plain_messages.moc"
