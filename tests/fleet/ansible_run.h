#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// ansible-playbook run as an admin runs it on one machine: a local
// inventory, the repository's collection, the built program first on PATH,
// and Ansible's own folders inside the test's temporary folder.
namespace tarnex::testing {

// What a host's line of the play recap counts.
struct HostRecap {
    int ok = -1;
    int changed = -1;
    int failed = -1;
};

struct PlaybookRun {
    int status = -1;
    QByteArray out; // the play and its recap, as an admin sees them
    QByteArray err;
    QHash<QString, HostRecap> recap;

    QString shown() const { return QString::fromUtf8(out + err); }
};

// ansible-playbook, or empty when it is not installed.
QString ansiblePlaybook();

// Runs `playbook` on `inventory` (files in `folder`) with `arguments` (such
// as --check or --diff), within `timeoutMs`.
PlaybookRun runPlaybook(const QString &folder, const QString &inventory, const QString &playbook,
                        const QStringList &arguments = {}, int timeoutMs = 180000);

} // namespace tarnex::testing
