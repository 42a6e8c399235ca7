/*
 * Tests the command-line completion of tarnex-config in two ways. programWords runs the program
 * with `--complete` and the index of the word being completed, then compares its output lines with
 * the expected words. bashCompletes sources bash-completion and the program's script in bash,
 * builds COMP_WORDS the way readline splits the line, calls `_tarnex_config`, and compares the
 * sorted COMPREPLY. Both run in one temporary folder that init fills with config files, so
 * completions of files and variables have something to find. Output lines beginning with ":" stand
 * for completions that the script carries out itself, as the bash rows show.
 */
#include "support/core/files.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using tarnex::testing::writeFile;

namespace {

// bashCompletes skips every row when this script is absent, since the completion script is sourced
// after it.
const QString kBashCompletion = QStringLiteral("/usr/share/bash-completion/bash_completion");

// Runs `program` with `arguments` in `folder`; its standard output, one line
// an entry.
QStringList outputLines(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // Closing the write channel gives the child an end of input at once, so a program that reads
    // standard input cannot hang until the timeout.
    process.closeWriteChannel();
    // A timeout or a nonzero exit only prints standard error as a warning; the comparison of the
    // output still decides the row, so a failure shows both.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning("%s: %s", qPrintable(program), process.readAllStandardError().constData());
    // SkipEmptyParts drops the trailing newline, so an empty expected list means the program
    // printed nothing at all.
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// The shell's completion of the command line: the words that the program
// gives for it, and what bash offers with the installed script.
class TestCompletion : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row, so every row starts from the
    // same files.
    void init();
    void programWords_data();
    void programWords();
    void bashCompletes_data();
    void bashCompletes();

private:
    // A single folder serves the whole run and is removed with the test object; init rewrites its
    // files each time.
    QTemporaryDir m_dir;
};

void TestCompletion::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("configs")));
    // server.cfg is the only config at the top, and notes.txt is not a config; notes.txt only
    // appears where any file is allowed.
    writeFile(m_dir.filePath(QStringLiteral("server.cfg")), "set sv_hostname \"x\"\r\n");
    writeFile(m_dir.filePath(QStringLiteral("notes.txt")), "notes\n");
    // An admin's file: a setting, a variable of the dictionary in its bare
    // form, and one of their own.
    for (const char *name : {"configs/my server.cfg", "configs/admin.cfg"}) {
        // The space in "my server.cfg" exercises the escaped and quoted forms of --from.
        // SV_HOSTNAME repeats sv_hostname in another case, and the --unset row lists it once under
        // the first spelling. The bare "sv_fps 20" still counts as a setting.
        writeFile(m_dir.filePath(QLatin1String(name)),
                  "set sv_hostname \"x\"\r\nset g_log games.log\r\nseta MyMod_Rounds 3\r\nsv_fps 20\r\n"
                  "set SV_HOSTNAME \"y\"\r\n");
    }
}

void TestCompletion::programWords_data()
{
    // The command line's words as bash-completion joins them ("sv_pure=1" one
    // word), the last the one being completed.
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("offered");
    // The program's own order is expected here; only the bash rows are sorted.
    QTest::newRow("commands") << QStringList{""}
                              << QStringList{"write", "show", "check", "apply", "status", "settings"};
    QTest::newRow("a command begun") << QStringList{"s"} << QStringList{"show", "status", "settings"};
    QTest::newRow("restart choices") << QStringList{"apply", "--restart", ""}
                                     << QStringList{"never", "if-needed", "now"};
    // An empty list means the program prints no line, not even a directive.
    QTest::newRow("no file for status") << QStringList{"status", ""} << QStringList{};
    QTest::newRow("the file of apply") << QStringList{"apply", "--check", ""} << QStringList{":configs"};
    QTest::newRow("options before a command")
        << QStringList{"--"} << QStringList{"--title", "--quiet", "--json", "--help", "--version"};
    QTest::newRow("a command after a global option") << QStringList{"--title", "1", "ch"} << QStringList{"check"};
    QTest::newRow("options of write") << QStringList{"write", "--a"} << QStringList{"--auto-rate", "--as-typed"};
    QTest::newRow("options of show") << QStringList{"show", "--"}
                                     << QStringList{"--title", "--json", "--show-secrets", "--quiet", "--help"};
    QTest::newRow("title ids") << QStringList{"write", "--title", ""} << QStringList{"1", "2"};
    QTest::newRow("title id in the option's word") << QStringList{"show", "--title="}
                                                   << QStringList{"--title=1", "--title=2"};
    QTest::newRow("config files") << QStringList{"write", "--from", ""} << QStringList{":configs"};
    QTest::newRow("the file of show") << QStringList{"show", "--json", ""} << QStringList{":configs"};
    QTest::newRow("no file for settings") << QStringList{"settings", ""} << QStringList{};
    QTest::newRow("nothing for a number") << QStringList{"write", "--auto-rate", ""} << QStringList{};
    // Names end in "=" and are followed by ":nospace", so the value can be typed without a space.
    QTest::newRow("setting names")
        << QStringList{"write", "--set", "sv_max"}
        << QStringList{"sv_maxPing=", "sv_maxclients=", "sv_maxrate=", ":nospace"};
    // Matching ignores case, but the names are offered in their dictionary spelling.
    QTest::newRow("setting names in any case") << QStringList{"write", "--set", "SV_HOSTN"}
                                               << QStringList{"sv_hostname=", ":nospace"};
    // Title 1 has no name starting with sv_voice, while the default title offers sv_voicequality
    // (see "voice qualities").
    QTest::newRow("names of the first title") << QStringList{"--title", "1", "write", "--set", "sv_voice"}
                                              << QStringList{};
    QTest::newRow("flag") << QStringList{"write", "--set", "sv_pure="} << QStringList{"sv_pure=0", "sv_pure=1"};
    QTest::newRow("weapon") << QStringList{"write", "--set", "scr_allow_thompson="}
                            << QStringList{"scr_allow_thompson=0", "scr_allow_thompson=1"};
    // Without --title, these rows expect the game types of the second title; title 1 gives tdm for
    // "t", and bel and re in the bash row.
    QTest::newRow("game types of the second title")
        << QStringList{"write", "--set", "g_gametype="}
        << QStringList{"g_gametype=ctf", "g_gametype=dm", "g_gametype=hq", "g_gametype=sd", "g_gametype=tdm"};
    QTest::newRow("game types of the first title")
        << QStringList{"write", "--title", "1", "--set", "g_gametype=t"} << QStringList{"g_gametype=tdm"};
    // The part before "=" is kept as typed, in upper case, while the value is matched.
    QTest::newRow("the name as typed") << QStringList{"write", "--set", "G_GAMETYPE=s"}
                                       << QStringList{"G_GAMETYPE=sd"};
    QTest::newRow("voice qualities") << QStringList{"write", "--set", "sv_voicequality="}
                                     << QStringList{"sv_voicequality=0", "sv_voicequality=1", "sv_voicequality=2",
                                                    "sv_voicequality=3", "sv_voicequality=4", "sv_voicequality=5",
                                                    "sv_voicequality=6", "sv_voicequality=7", "sv_voicequality=8",
                                                    "sv_voicequality=9"};
    QTest::newRow("no values of a text") << QStringList{"write", "--set", "sv_hostname="} << QStringList{};
    QTest::newRow("names for a file") << QStringList{"write", "--set-from-file", "rcon_"}
                                      << QStringList{"rcon_password=", ":nospace"};
    QTest::newRow("a file after the name") << QStringList{"write", "--set-from-file", "rcon_password="}
                                           << QStringList{":files"};
    QTest::newRow("a variable after the name") << QStringList{"write", "--set-from-env", "sv_privatepassword=P"}
                                               << QStringList{":variables"};
    // --unset offers bare names with no "=" and no ":nospace".
    QTest::newRow("names to unset") << QStringList{"write", "--unset", "SV_MAX"}
                                    << QStringList{"sv_maxPing", "sv_maxclients", "sv_maxrate"};
    QTest::newRow("write's options of a file to start from")
        << QStringList{"write", "--re"} << QStringList{"--rewrite"};
    QTest::newRow("an unknown command") << QStringList{"export", "--"} << QStringList{};
    // With --from, the variables the admin's file sets, as it spells them.
    const QString admin = QStringLiteral("configs/my\\ server.cfg");
    // With --from, the file's variables join the dictionary's, so sv_fps appears here but not in
    // the next row.
    QTest::newRow("--set with --from") << QStringList{"write", "--from", admin, "--set", "sv_f"}
                                       << QStringList{"sv_floodProtect=", "sv_fps=", ":nospace"};
    QTest::newRow("--set without --from") << QStringList{"write", "--set", "sv_f"}
                                          << QStringList{"sv_floodProtect=", ":nospace"};
    // --from counts even after an earlier --set and in single quotes; only the last word is
    // completed, and MyMod_Rounds keeps the file's spelling.
    QTest::newRow("a variable of the admin's own")
        << QStringList{"write", "--set", "m", "--from", "'configs/my server.cfg'", "--set", "m"}
        << QStringList{"MyMod_Rounds=", ":nospace"};
    // With --from in the option's own word, --unset offers only what the file sets, in the file's
    // order.
    QTest::newRow("--unset with --from: what the file sets")
        << QStringList{"write", "--from=\"configs/my server.cfg\"", "--unset", ""}
        << QStringList{"sv_hostname", "g_log", "MyMod_Rounds", "sv_fps"};
    // A --from file that cannot be read leaves the dictionary's names.
    QTest::newRow("--unset with a --from file that is not there")
        << QStringList{"write", "--from", "missing.cfg", "--unset", "sv_maxc"} << QStringList{"sv_maxclients"};
}

void TestCompletion::programWords()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    words.prepend(QStringLiteral("tarnex-config"));
    // Word 0 is the program name, so the index points at the last word; e.g.
    // {"apply","--restart",""} gives "--complete 3 tarnex-config apply --restart ''".
    const QStringList arguments = QStringList{QStringLiteral("--complete"), QString::number(words.size() - 1)} + words;
    // The working folder matters because --from files are read relative to it.
    QCOMPARE(outputLines(QStringLiteral(TARNEX_PROGRAM), arguments, m_dir.path()), offered);
}

void TestCompletion::bashCompletes_data()
{
    // The line typed, up to the cursor, and what bash offers: with "=" among
    // the characters that split words, only what follows the last "=".
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("offered");
    // The script's output is piped through sort, hence the alphabetical order.
    QTest::newRow("commands") << "" << QStringList{"apply", "check", "settings", "show", "status", "write"};
    QTest::newRow("options") << "write --a" << QStringList{"--as-typed", "--auto-rate"};
    QTest::newRow("global option before the command") << "--ti" << QStringList{"--title"};
    QTest::newRow("setting names") << "write --set sv_hostn" << QStringList{"sv_hostname="};
    // Because "=" splits words, bash completes only what follows it, so values come without the
    // name.
    QTest::newRow("flag values without the name") << "write --set sv_pure=" << QStringList{"0", "1"};
    QTest::newRow("game types without the name")
        << "--title 1 write --set g_gametype=" << QStringList{"bel", "dm", "re", "sd", "tdm"};
    QTest::newRow("a game type begun") << "write --set g_gametype=t" << QStringList{"tdm"};
    QTest::newRow("title in the option's word") << "show --title=" << QStringList{"1", "2"};
    // ":configs" becomes config files and folders, so notes.txt is left out.
    QTest::newRow("config files and folders") << "show " << QStringList{"configs", "server.cfg"};
    QTest::newRow("a config file begun") << "write --from s" << QStringList{"server.cfg"};
    QTest::newRow("nothing for settings") << "settings " << QStringList{};
    // After --set-from-file's name any file is offered, including notes.txt.
    QTest::newRow("any file after the name") << "write --set-from-file rcon_password=n" << QStringList{"notes.txt"};
    QTest::newRow("variables of the file written from")
        << "write --from configs/admin.cfg --unset " << QStringList{"MyMod_Rounds", "g_log", "sv_fps", "sv_hostname"};
    // The script exports this variable before calling the function, so the environment holds
    // exactly one match.
    QTest::newRow("environment variables after the name")
        << "write --set-from-env rcon_password=TARNEX_COMPLETION_TEST_" << QStringList{"TARNEX_COMPLETION_TEST_SECRET"};
}

void TestCompletion::bashCompletes()
{
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    if (!QFileInfo::exists(kBashCompletion))
        QSKIP("bash-completion is not installed; programWords checks the words that the script offers");
    // COMP_WORDS as readline splits the line (at blanks and at "="), then the
    // script's function, as bash calls it on Tab.
    const QString script = QStringLiteral(R"(
        source %1 && source %2 || exit 1
        export TARNEX_COMPLETION_TEST_SECRET=x
        COMP_LINE="$1"; COMP_POINT=${#COMP_LINE}
        read -ra typed <<<"$1"
        COMP_WORDS=()
        for word in "${typed[@]}"; do
            while [[ $word == *=* ]]; do COMP_WORDS+=("${word%%=*}" "="); word=${word#*=}; done
            [[ -n $word ]] && COMP_WORDS+=("$word")
        done
        [[ $1 == *" " || $1 == *= ]] && COMP_WORDS+=("")
        COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
        _tarnex_config 2>/dev/null
        printf '%s\n' "${COMPREPLY[@]}" | sort
    )").arg(kBashCompletion, QStringLiteral(TARNEX_COMPLETION_SCRIPT));
    // The typed line becomes $1, because "bash" fills $0. For "write --set sv_pure=" the script
    // builds COMP_WORDS as tarnex-config, write, --set, sv_pure, "=", "" with COMP_CWORD 5. A
    // failed source exits nonzero, leaving empty output and a warning.
    const QString typed = QStringLiteral(TARNEX_PROGRAM " ") + line;
    // The function's standard error is discarded in the script, so only COMPREPLY reaches the
    // comparison.
    QCOMPARE(outputLines(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("bash"), typed},
                         m_dir.path()),
             offered);
}

// The class is declared in this .cpp with Q_OBJECT, so the included moc file must follow the main
// macro.
QTEST_GUILESS_MAIN(TestCompletion)
#include "test_completion.moc"
