#include "ansible_run.h"
#include "support/core/config_documents.h"
#include "support/core/files.h"
#include "support/remote/openarena_server.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace tarnex::testing;

namespace {

// Three admins' own files of the second title, each as its admin left it.
const QByteArray kOne = "// Alpha One\n"
                        "set sv_hostname \"Alpha One\"\n"
                        "set sv_maxclients \"16\"\n"
                        "set rcon_password \"old-one\"\n"
                        "set g_gametype \"tdm\"\n"
                        "map_rotate\n";
// CR LF, comments beside the values, and a rotation that names each map's
// game type.
const QByteArray kTwo = "// Clan server: keep the rotation's order!\r\n"
                        "seta sv_hostname \"Two\"   // shown in the browser\r\n"
                        "set sv_maxclients 12\r\n"
                        "\r\n"
                        "// per-map game types\r\n"
                        "set sv_mapRotation \"gametype tdm map mp_toujane gametype sd map mp_carentan\"\r\n"
                        "set rcon_password \"old-two\"\r\n"
                        "map_rotate\r\n";
const QByteArray kThree = "set sv_hostname \"Beta Three\"\n"
                          "set sv_maxclients 10 // small box\n"
                          "set rcon_password \"old-three\"\n"
                          "map_rotate\n";

const QByteArray kSecret = "fleet-secret-pw";

// One group's values for all, another's for beta, a host's own for two; the
// rcon password as a vault variable would give it.
const QByteArray kAllVars = "fleet_settings:\n  sv_maxclients: 20\nfleet_rcon_password: " + kSecret + "\n";
const QByteArray kBetaVars = "group_settings:\n  sv_maxclients: 24\n";
const QByteArray kTwoVars = "host_settings:\n  sv_hostname: Clan Two\n";

const QByteArray kPlaybook = R"(- name: Game servers
  hosts: all
  gather_facts: false
  tasks:
    - name: Each server's own config
      tarnex.fleet.server_config:
        path: "{{ server_file }}"
        title: "{{ server_title | default(2) }}"
        settings: "{{ fleet_settings | combine(group_settings | default({}), host_settings | default({})) }}"
        secret_settings: "{{ {'rcon_password': fleet_rcon_password} if fleet_rcon_password is defined else {} }}"
        apply: "{{ server_apply | default(omit) }}"
)";

// The state of each host's file, an hour back so that a write in the same
// clock tick shows.
QHash<QString, FileState> agedStates(const QTemporaryDir &dir)
{
    QHash<QString, FileState> states;
    for (const QString &name : {QStringLiteral("one.cfg"), QStringLiteral("two.cfg"), QStringLiteral("three.cfg")}) {
        const QString path = dir.filePath(name);
        if (!ageBy(path, 3600))
            qWarning("cannot age %s", qPrintable(path));
        states.insert(name, fileState(path));
    }
    return states;
}

// The files whose state differs from the one they had (their bytes, their
// modification time or their inode), by name; empty when none.
QString changedFiles(const QTemporaryDir &dir, const QHash<QString, FileState> &before)
{
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!(fileState(dir.filePath(it.key())) == *it))
            changed.append(it.key());
    }
    return changed.join(u' ');
}

// Whether every host of the play ran without failing and with `changed`
// changes; what the play printed when not.
bool eachHostChanged(const PlaybookRun &run, int changed)
{
    for (const char *host : {"one", "two", "three"}) {
        const HostRecap recap = run.recap.value(QString::fromLatin1(host));
        if (recap.changed != changed || recap.failed != 0)
            return false;
    }
    return true;
}

QByteArray replaced(QByteArray bytes, const QList<std::pair<QByteArray, QByteArray>> &lines)
{
    for (const auto &[from, to] : lines) {
        if (!bytes.contains(from))
            qWarning("no line %s", from.constData());
        bytes.replace(from, to);
    }
    return bytes;
}

} // namespace

// The collection's module run by ansible-playbook on three local hosts, each
// with its own copy of an admin's config: group and host variables set
// values in each file in place, a second run changes nothing, check mode
// writes nothing, a refused value fails its host alone, and apply gives the
// values to real servers on 127.0.0.1.
class TestAnsibleFleet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstRunEditsInPlaceSecondChangesNothing();
    void checkModeWritesNothingAndDiffHidesPasswords();
    void refusedValueFailsItsHostAlone();
    void applyReachesRunningServersAndNamesOneThatIsDown();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeFleet(const QByteArray &inventoryVars = {});
    PlaybookRun play(const QStringList &arguments = {});

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAnsibleFleet::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The inventory: alpha (one, two) and beta (three), each host's config its
// own file, the connection local.
void TestAnsibleFleet::writeFleet(const QByteArray &inventoryVars)
{
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("group_vars")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("host_vars")));
    const QByteArray folder = QFile::encodeName(m_dir->path());
    writeFile(path(QStringLiteral("inventory.ini")),
              "[alpha]\none server_file=" + folder + "/one.cfg\ntwo server_file=" + folder
                  + "/two.cfg\n[beta]\nthree server_file=" + folder
                  + "/three.cfg\n[all:vars]\nansible_connection=local\nansible_python_interpreter=/usr/bin/python3\n"
                  + inventoryVars);
    writeFile(path(QStringLiteral("group_vars/all.yml")), kAllVars);
    writeFile(path(QStringLiteral("group_vars/beta.yml")), kBetaVars);
    writeFile(path(QStringLiteral("host_vars/two.yml")), kTwoVars);
    writeFile(path(QStringLiteral("site.yml")), kPlaybook);
    writeFile(path(QStringLiteral("one.cfg")), kOne);
    writeFile(path(QStringLiteral("two.cfg")), kTwo);
    writeFile(path(QStringLiteral("three.cfg")), kThree);
}

PlaybookRun TestAnsibleFleet::play(const QStringList &arguments)
{
    return runPlaybook(m_dir->path(), path(QStringLiteral("inventory.ini")), path(QStringLiteral("site.yml")),
                       arguments);
}

void TestAnsibleFleet::firstRunEditsInPlaceSecondChangesNothing()
{
    writeFleet();
    const PlaybookRun first = play();
    QVERIFY2(first.status == 0 && eachHostChanged(first, 1), qPrintable(first.shown()));

    // Only the lines of the changed settings differ, each in its own form;
    // comments, blank lines, the rotation and the line ends stay.
    const QByteArray secret = "set rcon_password \"" + kSecret + '"';
    QCOMPARE(readFile(path(QStringLiteral("one.cfg"))),
             replaced(kOne, {{"set sv_maxclients \"16\"", "set sv_maxclients \"20\""},
                             {"set rcon_password \"old-one\"", secret}}));
    QCOMPARE(readFile(path(QStringLiteral("two.cfg"))),
             replaced(kTwo, {{"seta sv_hostname \"Two\"", "seta sv_hostname \"Clan Two\""},
                             {"set sv_maxclients 12", "set sv_maxclients 20"},
                             {"set rcon_password \"old-two\"", secret}}));
    QCOMPARE(changedLines(kTwo, readFile(path(QStringLiteral("two.cfg")))), (QList<int>{2, 3, 7}));
    QCOMPARE(readFile(path(QStringLiteral("three.cfg"))),
             replaced(kThree, {{"set sv_maxclients 10", "set sv_maxclients 24"},
                               {"set rcon_password \"old-three\"", secret}}));

    // The second run finds every value in place: no file is written again.
    const QHash<QString, FileState> before = agedStates(*m_dir);
    const PlaybookRun second = play();
    QVERIFY2(second.status == 0 && eachHostChanged(second, 0), qPrintable(second.shown()));
    QCOMPARE(changedFiles(*m_dir, before), QString());
    QVERIFY2(!second.shown().contains(QString::fromLatin1(kSecret)), qPrintable(second.shown()));
}

void TestAnsibleFleet::checkModeWritesNothingAndDiffHidesPasswords()
{
    writeFleet();
    const QHash<QString, FileState> before = agedStates(*m_dir);
    const PlaybookRun checked = play({QStringLiteral("--check"), QStringLiteral("--diff")});
    QVERIFY2(checked.status == 0 && eachHostChanged(checked, 1), qPrintable(checked.shown()));
    QCOMPARE(changedFiles(*m_dir, before), QString());

    // The diff shows the changed lines; a password line shows neither
    // password, only that it changed.
    const QString shown = checked.shown();
    for (const char *line : {"-seta sv_hostname \"Two\"   // shown in the browser",
                             "+seta sv_hostname \"Clan Two\"   // shown in the browser", "-set sv_maxclients 10 // small box",
                             "+set sv_maxclients 24 // small box", "-set rcon_password ********",
                             "+set rcon_password ******** (changed)"}) {
        QVERIFY2(shown.contains(QString::fromLatin1(line)), qPrintable(line + u"\n"_qs + shown));
    }
    for (const QByteArray &password : {kSecret, QByteArray("old-one"), QByteArray("old-two"), QByteArray("old-three")})
        QVERIFY2(!shown.contains(QString::fromLatin1(password)), qPrintable(shown));
}

void TestAnsibleFleet::refusedValueFailsItsHostAlone()
{
    writeFleet();
    writeFile(path(QStringLiteral("host_vars/two.yml")), "host_settings:\n  sv_maxclients: many\n");
    const PlaybookRun run = play();
    QCOMPARE(run.status, 2); // a host failed
    QVERIFY2(run.recap.value(QStringLiteral("two")).failed == 1, qPrintable(run.shown()));
    QCOMPARE(readFile(path(QStringLiteral("two.cfg"))), kTwo);
    // The tool's own message names the setting and its value.
    QVERIFY2(run.shown().contains(QStringLiteral("sv_maxclients: \\\"many\\\"")), qPrintable(run.shown()));
    for (const char *host : {"one", "three"}) {
        const HostRecap recap = run.recap.value(QString::fromLatin1(host));
        QVERIFY2(recap.changed == 1 && recap.failed == 0, qPrintable(run.shown()));
    }
    QVERIFY(readFile(path(QStringLiteral("one.cfg"))).contains("set sv_maxclients \"20\""));
}

void TestAnsibleFleet::applyReachesRunningServersAndNamesOneThatIsDown()
{
    if (!OpenArenaServer::available())
        QSKIP("openarena-server is not installed (Debian: openarena-server)");
    // Two real servers, each with its own rcon password; the third host's
    // server is down: nothing listens on its port.
    const QString password = QStringLiteral("fleet-%1").arg(QCoreApplication::applicationPid());
    OpenArenaServer servers[2];
    for (OpenArenaServer &server : servers) {
        QString problem;
        QVERIFY2(server.start(password, &problem), qPrintable(problem));
    }
    const QString nowhere = QStringLiteral("127.0.0.1:%1").arg(OpenArenaServer::freePort());

    writeFleet("server_title=1\n");
    // The first title's files, as the engine reads them.
    const QByteArray config = "// the night server\nset sv_hostname \"Before\"\nset g_motd \"hello\"\n";
    for (const char *name : {"one.cfg", "two.cfg", "three.cfg"})
        writeFile(path(QString::fromLatin1(name)), config);
    writeFile(path(QStringLiteral("group_vars/all.yml")), "fleet_settings:\n  sv_hostname: Fleet Night\n");
    writeFile(path(QStringLiteral("host_vars/two.yml")), {});
    writeFile(path(QStringLiteral("password")), password.toLatin1() + '\n');
    // One password as a vault variable gives it, one from a file.
    writeFile(path(QStringLiteral("host_vars/one.yml")),
              "server_apply:\n  server: " + servers[0].address().toLatin1() + "\n  password: " + password.toLatin1()
                  + "\n");
    writeFile(path(QStringLiteral("host_vars/two.yml")),
              "server_apply:\n  server: " + servers[1].address().toLatin1() + "\n  password_file: "
                  + QFile::encodeName(path(QStringLiteral("password"))) + "\n");
    writeFile(path(QStringLiteral("host_vars/three.yml")),
              "server_apply:\n  server: " + nowhere.toLatin1() + "\n  password: " + password.toLatin1() + "\n");

    // Check mode compares the values the files would get with the servers'
    // and sends no set.
    for (OpenArenaServer &server : servers)
        server.waitForRoom(2);
    const PlaybookRun checked = play({QStringLiteral("--check")});
    QCOMPARE(checked.status, 2);
    for (const char *host : {"one", "two"}) {
        const HostRecap recap = checked.recap.value(QString::fromLatin1(host));
        QVERIFY2(recap.changed == 1 && recap.failed == 0, qPrintable(checked.shown()));
    }
    for (const char *name : {"one.cfg", "two.cfg", "three.cfg"})
        QCOMPARE(readFile(path(QString::fromLatin1(name))), config);
    for (OpenArenaServer &server : servers)
        QVERIFY2(!server.log().contains("Rcon from 127.0.0.1: set "), server.log().constData());

    for (OpenArenaServer &server : servers)
        server.waitForRoom(4);
    const PlaybookRun run = play();
    QCOMPARE(run.status, 2);
    for (const char *host : {"one", "two"}) {
        const HostRecap recap = run.recap.value(QString::fromLatin1(host));
        QVERIFY2(recap.changed == 1 && recap.failed == 0, qPrintable(run.shown()));
    }
    QVERIFY2(run.recap.value(QStringLiteral("three")).failed == 1, qPrintable(run.shown()));
    QVERIFY2(run.shown().contains(QStringLiteral("nothing answers at ") + nowhere), qPrintable(run.shown()));
    // The file of the host whose server is down is written all the same.
    QVERIFY(readFile(path(QStringLiteral("three.cfg"))).contains("set sv_hostname \"Fleet Night\""));
    QVERIFY2(!run.shown().contains(password), qPrintable(run.shown()));

    for (OpenArenaServer &server : servers) {
        server.waitForRoom(1);
        const QByteArray held = server.rcon("sv_hostname");
        QVERIFY2(held.contains("\"Fleet Night^7\""), held.constData());
    }

    // Both servers hold the values: a second run changes nothing there.
    writeFile(path(QStringLiteral("host_vars/three.yml")), {});
    for (OpenArenaServer &server : servers)
        server.waitForRoom(4);
    const PlaybookRun second = play();
    QVERIFY2(second.status == 0 && eachHostChanged(second, 0), qPrintable(second.shown()));

    for (OpenArenaServer &server : servers) {
        QVERIFY2(!server.log().contains("rate limit from 127.0.0.1 exceeded"), server.log().constData());
        server.stop();
    }
}

// Without ansible-playbook there is nothing to run: the test is skipped
// (exit status 77), with the reason.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (ansiblePlaybook().isEmpty()) {
        std::fputs("SKIP: ansible-playbook is not installed (Debian: ansible-core)\n", stdout);
        return 77;
    }
    TestAnsibleFleet test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_ansible_fleet.moc"
