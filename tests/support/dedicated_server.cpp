/*
 * Runs a dedicated server binary in a fresh temporary folder on a config and a names file, then
 * recovers the variable values it printed. readBack prepares base and home game folders, writes
 * the config and a names file ending in quit, starts the process with HOME pointed at the
 * temporary folder and waits for it to end. Each failure returns early with problem set and ran
 * left false. Only once both exec lines appear in the log does parseValues turn the output after
 * the names file into the values map. setVariableNames is a separate helper that pulls the names
 * out of a config's set lines.
 */
#include "dedicated_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace tarnex::testing {
namespace {

// The game folder under both the base and the home folder.
const QString kGame = QStringLiteral("tarnex");
const QString kConfigFile = QStringLiteral("tarnex_saved.cfg");
const QString kNamesFile = QStringLiteral("tarnex_names.cfg");

// True only when the file opened, every byte was written and the flush succeeded; WriteOnly
// truncates any earlier file of that path.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

QString DedicatedServer::binary()
{
    // An unset or empty variable falls back to the fixed path.
    const QString chosen = qEnvironmentVariable("TARNEX_IOQ3DED");
    return chosen.isEmpty() ? QStringLiteral("/usr/lib/ioquake3/ioq3ded") : chosen;
}

bool DedicatedServer::available()
{
    // A missing path, a folder or a file without execute permission all give false.
    const QFileInfo info(binary());
    return info.isFile() && info.isExecutable();
}

std::optional<QByteArray> DedicatedServer::ReadBack::value(const QString &name) const
{
    // Keys are stored lower-case, so the name is lowered too: value("SV_Hostname") finds
    // "sv_hostname". An absent name gives nullopt rather than an empty array, so a variable read
    // back as "" can still be told apart.
    const auto found = values.constFind(name.toLower());
    if (found == values.constEnd())
        return std::nullopt;
    return *found;
}

DedicatedServer::ReadBack DedicatedServer::readBack(const QByteArray &configBytes,
                                                    const QStringList &names, int timeoutMs)
{
    ReadBack result;
    // The folder and all written into it are removed when dir leaves scope, which is after the
    // process has ended on every path below.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        result.problem = QStringLiteral("no temporary folder: ") + dir.errorString();
        return result;
    }
    // The engine splits its command line at blanks, so the folder must have none.
    if (dir.path().contains(u' ')) {
        result.problem = QStringLiteral("the temporary folder has a blank in its path: ") + dir.path();
        return result;
    }
    const QString base = dir.filePath(QStringLiteral("base"));
    const QString home = dir.filePath(QStringLiteral("home"));
    // One name per line, so executing the file prints each variable in turn; the final quit line
    // makes the server leave once every name has been printed.
    QByteArray namesBytes;
    for (const QString &name : names)
        namesBytes += name.toLatin1() + '\n';
    namesBytes += "quit\n";
    // default.cfg goes only into the base game folder; the config and the names file go into the
    // home game folder, where the +exec arguments name them by bare file name.
    if (!QDir().mkpath(base + u'/' + kGame) || !QDir().mkpath(home + u'/' + kGame)
        || !writeFile(base + u'/' + kGame + QStringLiteral("/default.cfg"), "// test base\n")
        || !writeFile(home + u'/' + kGame + u'/' + kConfigFile, configBytes)
        || !writeFile(home + u'/' + kGame + u'/' + kNamesFile, namesBytes)) {
        result.problem = QStringLiteral("could not prepare the server's folders in ") + dir.path();
        return result;
    }

    QProcess server;
    server.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME is pointed into the temporary folder so the run does not depend on the user's real home
    // folder.
    environment.insert(QStringLiteral("HOME"), dir.path());
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::SeparateChannels);
    // Networking off; a game folder of our own makes the engine run without
    // the original game data.
    const QStringList arguments = {
        QStringLiteral("+set"), QStringLiteral("dedicated"), QStringLiteral("1"),
        QStringLiteral("+set"), QStringLiteral("net_enabled"), QStringLiteral("0"),
        QStringLiteral("+set"), QStringLiteral("com_standalone"), QStringLiteral("1"),
        QStringLiteral("+set"), QStringLiteral("com_basegame"), kGame,
        QStringLiteral("+set"), QStringLiteral("fs_basepath"), base,
        QStringLiteral("+set"), QStringLiteral("fs_homepath"), home,
        QStringLiteral("+exec"), kConfigFile,
        QStringLiteral("+exec"), kNamesFile,
        QStringLiteral("+quit"),
    };
    // The set arguments come before both execs, and the names file runs after the config, so the
    // printed values are the ones the config left.
    server.start(binary(), arguments, QIODevice::ReadWrite);
    if (!server.waitForStarted(timeoutMs)) {
        result.problem = QStringLiteral("the server did not start: ") + server.errorString();
        return result;
    }
    // The server's standard input reaches end of file at once; nothing is ever sent to it.
    server.closeWriteChannel();
    // On timeout the process is killed and given a further 5000 ms to end; whatever it printed so
    // far is still kept in the log for diagnosis.
    if (!server.waitForFinished(timeoutMs)) {
        server.kill();
        server.waitForFinished(5000);
        result.log = server.readAllStandardError() + server.readAllStandardOutput();
        result.problem = QStringLiteral("the server did not quit in time");
        return result;
    }
    // The engine prints everything on standard error; keep both channels.
    result.log = server.readAllStandardError() + server.readAllStandardOutput();
    // A crash or any nonzero exit code fails the run even when the log looks complete.
    if (server.exitStatus() != QProcess::NormalExit || server.exitCode() != 0) {
        result.problem = QStringLiteral("the server ended with exit code %1").arg(server.exitCode());
        return result;
    }
    // Each file must show its execing line; without it the printed values would not reflect that
    // file.
    if (!result.log.contains("execing " + kConfigFile.toLatin1())) {
        result.problem = QStringLiteral("the server did not execute the config file");
        return result;
    }
    if (!result.log.contains("execing " + kNamesFile.toLatin1())) {
        result.problem = QStringLiteral("the server did not execute the list of names");
        return result;
    }
    // ran is set only here, after every check above has passed.
    result.values = parseValues(result.log, kNamesFile);
    result.ran = true;
    return result;
}

QStringList DedicatedServer::setVariableNames(const QByteArray &configBytes)
{
    QStringList names;
    for (QByteArray line : configBytes.split('\n')) {
        // Lines ending in CR LF lose the CR, so a name without a value does not carry it.
        if (line.endsWith('\r'))
            line.chop(1);
        // Only lines beginning with lower-case "set " count; "seta" lines and lines with leading
        // blanks are skipped. Names keep their case, and duplicates are kept.
        if (!line.startsWith("set "))
            continue;
        const QByteArray rest = line.mid(4);
        const qsizetype blank = rest.indexOf(' ');
        // The name runs up to the next blank: "set sv_hostname \"My Server\"" gives sv_hostname,
        // and "set g_x" with no value gives g_x.
        names.append(QString::fromLatin1(blank < 0 ? rest : rest.left(blank)));
    }
    return names;
}

QHash<QString, QByteArray> DedicatedServer::parseValues(const QByteArray &log, const QString &namesFile)
{
    QHash<QString, QByteArray> values;
    // Scanning starts at the first execing line of namesFile, so anything printed while the config
    // ran is ignored; without that line the map stays empty.
    const qsizetype start = log.indexOf("execing " + namesFile.toLatin1());
    if (start < 0)
        return values;
    QString last; // the variable whose value a following "latched:" line replaces
    for (QByteArray line : log.mid(start).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // A latched line counts only directly after a parsed value line, and replaces that
        // variable's value with the one waiting for a restart. For latched: "28960" the prefix is
        // 10 bytes and the closing quote 1, so mid(10, size - 11) gives 28960.
        if (line.startsWith("latched: \"") && line.endsWith('"') && !last.isEmpty()) {
            values.insert(last, line.mid(10, line.size() - 11));
            last.clear();
            continue;
        }
        // Any other line breaks the link, so a stray latched line cannot attach to an earlier
        // variable.
        last.clear();
        // "name" is:"value^7" followed by ", the default" or by default:"...".
        if (!line.startsWith('"'))
            continue;
        const qsizetype nameEnd = line.indexOf("\" is:\"", 1);
        if (nameEnd < 0)
            continue;
        // Skips the 6 bytes of `" is:"` to the value's first byte; the value ends at the first ^7"
        // after it, so "net_port" is:"27960^7", the default gives 27960.
        const qsizetype valueStart = nameEnd + 6;
        const qsizetype valueEnd = line.indexOf("^7\"", valueStart);
        if (valueEnd < 0)
            continue;
        // The name is lowered to match ReadBack::value; a later line for the same name overwrites
        // the earlier one.
        last = QString::fromLatin1(line.mid(1, nameEnd - 1)).toLower();
        values.insert(last, line.mid(valueStart, valueEnd - valueStart));
    }
    return values;
}

} // namespace tarnex::testing
