/*
 * Runs ansible-playbook as a child process, with an environment that puts this program's folder
 * first on PATH, takes collections from a folder fixed at build time and keeps Ansible's home,
 * temp files, config and the program's settings inside the test folder. After the run it keeps
 * stdout, stderr and the exit code. It then parses the play recap into counts for each host.
 */
#include "ansible_run.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tarnex::testing {

QString ansiblePlaybook()
{
    return QStandardPaths::findExecutable(QStringLiteral("ansible-playbook"));
}

PlaybookRun runPlaybook(const QString &folder, const QString &inventory, const QString &playbook,
                        const QStringList &arguments, int timeoutMs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString programFolder = QFileInfo(QStringLiteral(TARNEX_PROGRAM)).absolutePath();
    // The program's folder goes first on PATH, so a lookup of its name finds this build before any
    // other copy.
    environment.insert(QStringLiteral("PATH"), programFolder + u':' + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("ANSIBLE_COLLECTIONS_PATH"), QStringLiteral(TARNEX_COLLECTIONS));
    // Ansible's own files stay in the test's folder, away from the user's.
    const QString home = QDir(folder).filePath(QStringLiteral("ansible-home"));
    for (const char *name : {"ANSIBLE_HOME", "ANSIBLE_LOCAL_TEMP", "ANSIBLE_REMOTE_TEMP"})
        environment.insert(QString::fromLatin1(name), home);
    // Ansible reads its config from a path in the test folder, not from the user's or the system's
    // config.
    environment.insert(QStringLiteral("ANSIBLE_CONFIG"), QDir(folder).filePath(QStringLiteral("none.cfg")));
    environment.insert(QStringLiteral("ANSIBLE_NOCOLOR"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ANSIBLE_RETRY_FILES_ENABLED"), QStringLiteral("0"));
    environment.insert(QStringLiteral("ANSIBLE_STDOUT_CALLBACK"), QStringLiteral("default"));
    environment.insert(QStringLiteral("ANSIBLE_FORKS"), QStringLiteral("3"));
    // The program's own settings (default passwords) from an empty folder.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(folder).filePath(QStringLiteral("config")));
    // With no display variables, nothing the playbook starts can reach the user's screen.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(ansiblePlaybook(), QStringList{QStringLiteral("-i"), inventory} + arguments + QStringList{playbook});
    // Standard input gets end of file at once, so a prompt reads nothing and does not wait until
    // the timeout.
    process.closeWriteChannel();
    PlaybookRun run;
    // On timeout the process is killed and waited on for up to five seconds. The status then stays
    // as PlaybookRun starts it, as it also does after a crash.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        run.err = "ansible-playbook did not finish in time\n";
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.status = process.exitCode();
    }
    run.out = process.readAllStandardOutput();
    run.err += process.readAllStandardError();

    // "one : ok=1 changed=1 unreachable=0 failed=0 ..."
    static const QRegularExpression line(
        QStringLiteral(R"(^(\S+)\s+:\s+ok=(\d+)\s+changed=(\d+)\s+unreachable=\d+\s+failed=(\d+))"),
        QRegularExpression::MultilineOption);
    const QString out = QString::fromUtf8(run.out);
    // With MultilineOption, ^ matches at each line start. "one : ok=1 changed=1 unreachable=0
    // failed=0" records host "one" with ok 1, changed 1, failed 0; the unreachable count is
    // matched but not kept.
    for (auto match = line.globalMatch(out); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        run.recap.insert(found.captured(1),
                         {found.captured(2).toInt(), found.captured(3).toInt(), found.captured(4).toInt()});
    }
    return run;
}

} // namespace tarnex::testing
