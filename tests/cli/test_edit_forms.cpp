// write --from edits a file as the server reads it: a name that the server
// would read as something else is refused before anything is written, a
// former name is a variable of its own, a bare "name value" sets its
// variable, and added lines go before the command that starts the map.

#include "program_run.h"
#include "support/core/files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex::testing;

// Runs the built program against config files in a temporary directory and checks its exit status,
// both output streams, and the file left on disk.
class TestEditForms : public QObject {
    Q_OBJECT
private slots:
    void init();
    void namesOfNoVariableAreRefused_data();
    void namesOfNoVariableAreRefused();
    void editsEveryForm_data();
    void editsEveryForm();
    void showGivesWhatTheServerHolds();

private:
    // Runs the program with a headless environment whose config folder lies inside this test's
    // temporary directory. Each variable in environment is added on top, and insert replaces a
    // headless variable of the same name.
    Run run(const QStringList &arguments, const QProcessEnvironment &environment = {})
    {
        QProcessEnvironment chosen = headless(m_dir.filePath(u"config"_qs));
        for (const QString &name : environment.keys())
            chosen.insert(name, environment.value(name));
        return runProgram(arguments, chosen);
    }
    // Writes bytes to name inside the temporary directory and returns the path. A second call with
    // the same name overwrites the earlier file.
    QString file(const QByteArray &bytes, const QString &name = u"server.cfg"_qs);
    QTemporaryDir m_dir;
};

void TestEditForms::init()
{
    // If the temporary directory could not be made, every path below would point nowhere, so each
    // test stops here first.
    QVERIFY(m_dir.isValid());
}

QString TestEditForms::file(const QByteArray &bytes, const QString &name)
{
    const QString path = m_dir.filePath(name);
    writeFile(path, bytes);
    return path;
}

void TestEditForms::namesOfNoVariableAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments"); // after write --from CFG
    QTest::addColumn<QString>("environment");   // NAME=VALUE for the program's environment, or empty
    QTest::addColumn<QByteArray>("says");
    // The text after ';' must never be printed; the test checks that 'pwned' is absent from the
    // error.
    QTest::newRow("a second command") << QStringList{u"--set"_qs, u"foo;set pwned 1;set bar=1"_qs} << QString()
                                      << QByteArray("--set: the name 'foo' is followed by ';'");
    QTest::newRow("a line break") << QStringList{u"--set"_qs, u"foo\nset pwned 1=x"_qs} << QString()
                                  << QByteArray("--set: the name 'foo' is followed by U+000A");
    QTest::newRow("a block comment") << QStringList{u"--set"_qs, u"x/*=1"_qs} << QString()
                                     << QByteArray("--set: the name 'x' is followed by '/'");
    // U+212A lowercases to 'k', so under case-insensitive matching this name would read as kill,
    // which the file below sets.
    QTest::newRow("a Kelvin sign") << QStringList{u"--set"_qs, u"\u212aill=1"_qs} << QString()
                                   << QByteArray("--set: the name starts with U+212A");
    QTest::newRow("unset with a Kelvin sign") << QStringList{u"--unset"_qs, u"sv_\u212aeywords"_qs} << QString()
                                              << QByteArray("--unset: the name 'sv_' is followed by U+212A");
    // The part after '=' is a password, and the test checks that 'TopSecret' never reaches the
    // error output.
    QTest::newRow("unset with a value") << QStringList{u"--unset"_qs, u"rcon_password=TopSecret"_qs} << QString()
                                        << QByteArray("--unset: the name 'rcon_password' is followed by '='");
    // An empty name gets its own message instead of a report of a character.
    QTest::newRow("unset of no name") << QStringList{u"--unset"_qs, QString()} << QString()
                                      << QByteArray("--unset names no variable");
    QTest::newRow("from a file") << QStringList{u"--set-from-file"_qs, u"a b=/dev/null"_qs} << QString()
                                 << QByteArray("--set-from-file: the name 'a' is followed by U+0020");
    QTest::newRow("from the environment") << QStringList{u"--set-from-env"_qs, u"sv_host-name=HOME"_qs} << QString()
                                          << QByteArray("--set-from-env: the name 'sv_host' is followed by '-'");
    // The environment column supplies the variable that the prefix picks up; the part after the
    // prefix is taken as the name, and its '.' is refused.
    QTest::newRow("by a prefix") << QStringList{u"--env-prefix"_qs, u"TARNEX_T"_qs} << u"TARNEX_T_sv.fps=20"_qs
                                 << QByteArray("TARNEX_T_sv.fps: the name 'sv' is followed by '.'");
}

// Refused with a usage error that names where the name was given and the
// character the server would read otherwise; nothing after the name is
// printed, and the file stays as it was.
void TestEditForms::namesOfNoVariableAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QByteArray, says);
    // Holds sv_keywords and kill, so a name that a looser match would take for one of them has a
    // real line to change. The file must come back byte for byte.
    const QByteArray bytes = "set sv_hostname a\r\nset sv_keywords ctf\r\nset kill 1\r\n";
    const QString config = file(bytes);
    QProcessEnvironment given;
    // section splits at the first '=' only, so a value that itself holds '=' stays whole.
    if (!environment.isEmpty())
        given.insert(environment.section(u'=', 0, 0), environment.section(u'=', 1));
    // The same file is both the --from source and the target, so any write would show up in
    // readFile below.
    const Run written = run(QStringList{u"write"_qs, u"--from"_qs, config} + arguments + QStringList{config}, given);
    // Status 2 is the usage-error exit; a refused value gives 1 elsewhere in these tests.
    QCOMPARE(written.status, 2);
    QVERIFY2(written.err.contains(says), written.err.constData());
    // Each refusal also states which characters a name may hold.
    QVERIFY2(written.err.contains("letters A to Z, digits and '_'"), written.err.constData());
    QVERIFY2(!written.err.contains("TopSecret") && !written.err.contains("pwned"), written.err.constData());
    // A refusal prints nothing on standard output.
    QCOMPARE(written.out, QByteArray());
    QCOMPARE(readFile(config), bytes);
}

void TestEditForms::editsEveryForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("edited");
    // A set line and a later bare line of the same variable, followed by an unrelated exec. The
    // edit replaces only the bare line, the last one that sets the variable, and leaves the set
    // line untouched.
    const QByteArray bare = "set g_password \"old\"\r\ng_password \"clan2024\"\r\nexec more.cfg\r\n";
    QTest::newRow("a bare line after a set")
        << bare << QStringList{u"--set"_qs, u"g_password=newpass"_qs}
        << QByteArray("set g_password \"old\"\r\ng_password \"newpass\"\r\nexec more.cfg\r\n");
    // Unset matches the name in any case and drops both the set line and the bare line, keeping
    // the exec.
    QTest::newRow("unset with its bare line") << bare << QStringList{u"--unset"_qs, u"G_PASSWORD"_qs}
                                              << QByteArray("exec more.cfg\r\n");
    // rconpassword and rcon_password are separate variables, so unsetting either removes only its
    // own line.
    const QByteArray both = "set rconpassword \"old\"\r\nset rcon_password \"new\"\r\n";
    QTest::newRow("unset of a former name") << both << QStringList{u"--unset"_qs, u"rconpassword"_qs}
                                            << QByteArray("set rcon_password \"new\"\r\n");
    QTest::newRow("unset of the current name") << both << QStringList{u"--unset"_qs, u"rcon_password"_qs}
                                               << QByteArray("set rconpassword \"old\"\r\n");
    // The added comment and setting go before map_rotate rather than at the end of the file.
    QTest::newRow("added before the map rotates")
        << QByteArray("set sv_hostname a\r\nmap_rotate\r\n") << QStringList{u"--set"_qs, u"sv_maxclients=16"_qs}
        << QByteArray("set sv_hostname a\r\n// Added by Tarnex Config\r\nset sv_maxclients \"16\"\r\nmap_rotate\r\n");
}

void TestEditForms::editsEveryForm()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, edited);
    // '-' as the target sends the edited file to standard output, so the whole result can be
    // compared byte for byte.
    const Run written = run(QStringList{u"write"_qs, u"--from"_qs, file(bytes)} + arguments + QStringList{u"-"_qs});
    QVERIFY2(written.status == 0, written.err.constData());
    QCOMPARE(written.out, edited);
}

// A file of the former name alone sets no rcon password for the server:
// show says the file does not set it, and keeps the line.
void TestEditForms::showGivesWhatTheServerHolds()
{
    // --show-secrets lets the kept line carry its password text, which the check on the output
    // below looks for.
    const Run shown = run({u"show"_qs, u"--json"_qs, u"--show-secrets"_qs, file("set rconpassword \"old\"\r\n")});
    QVERIFY2(shown.status == 0, shown.err.constData());
    const QJsonObject object = QJsonDocument::fromJson(shown.out).object();
    // The current name is reported as not in the file, even though the file has a line for the
    // former name.
    const QJsonObject password = object.value(u"settings"_qs).toObject().value(u"rcon_password"_qs).toObject();
    QCOMPARE(password.value(u"inFile"_qs), QJsonValue(false));
    // In the JSON the kept line's quotes appear escaped as \".
    QVERIFY2(shown.out.contains("set rconpassword \\\"old\\\""), shown.out.constData());
    // No 'looks like' hint is printed for the former name.
    QVERIFY2(!shown.err.contains("looks like"), shown.err.constData());
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestEditForms)
#include "test_edit_forms.moc"
