/*
 * Runs a real dedicated server binary on config files written for it, and turns what it printed
 * back into variable values. Each read-back builds its files and hands a layout callback to
 * runServer. runServer makes a temporary folder, lets the callback write the files and return the
 * command line, then runs the binary with HOME set to that folder. The joined log is searched for
 * the "execing" line of each file. Only the text after the names file's line goes to parsePrinted,
 * which maps each lower-case name to its value bytes.
 */
#include "dedicated_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>

namespace tarnex::testing {
namespace {

// The game folder under both the base and the home folder.
const QString kGame = QStringLiteral("tarnex");
// readBack and readBackAfterMap write these two names and then look for them in the log.
const QString kConfigFile = QStringLiteral("tarnex_saved.cfg");
const QString kNamesFile = QStringLiteral("tarnex_names.cfg");

// True only when the file opened, every byte was written and the flush succeeded; a short write
// counts as failure, which the layouts turn into nullopt.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

QString DedicatedServer::binary()
{
    const QString chosen = qEnvironmentVariable("TARNEX_IOQ3DED");
    return chosen.isEmpty() ? QStringLiteral("/usr/lib/ioquake3/ioq3ded") : chosen;
}

bool DedicatedServer::available()
{
    const QFileInfo info(binary());
    return info.isFile() && info.isExecutable();
}

std::optional<QByteArray> DedicatedServer::ReadBack::value(const QString &name) const
{
    // parsePrinted stores keys in lower case, so the lookup lowers name too: value("SV_Hostname")
    // finds "sv_hostname".
    const auto found = values.constFind(name.toLower());
    if (found == values.constEnd())
        return std::nullopt;
    return *found;
}

namespace {

// The server's command line: networking off, and a game folder of our own
// under base and home, which makes the engine run without the original game
// data. It executes the files in order, then quits.
QStringList serverArguments(const QString &base, const QString &home, const QStringList &execFiles)
{
    // Each setting takes three arguments, "+set name value"; the base and home paths point at the
    // two folders the layout made under the temporary folder.
    QStringList arguments = {
        QStringLiteral("+set"), QStringLiteral("dedicated"), QStringLiteral("1"),
        QStringLiteral("+set"), QStringLiteral("net_enabled"), QStringLiteral("0"),
        QStringLiteral("+set"), QStringLiteral("com_standalone"), QStringLiteral("1"),
        QStringLiteral("+set"), QStringLiteral("com_basegame"), kGame,
        QStringLiteral("+set"), QStringLiteral("fs_basepath"), base,
        QStringLiteral("+set"), QStringLiteral("fs_homepath"), home,
    };
    // One "+exec file" per file, in the order given, then "+quit", so the server leaves once the
    // files are done.
    for (const QString &file : execFiles)
        arguments << QStringLiteral("+exec") << file;
    arguments << QStringLiteral("+quit");
    return arguments;
}

// problem stays empty when the run went well; log holds whatever output was collected, even after
// a timeout.
struct ServerRun {
    QString problem;
    QByteArray log;
};

// The server's files under its folder, and its arguments; nullopt when they
// cannot be written.
using ServerLayout = std::function<std::optional<QStringList>(const QString &folder)>;

// Runs a server binary in a temporary folder of its own, its home too, up to
// timeoutMs to start and as long again to quit.
ServerRun runServer(const QString &binary, const ServerLayout &layout, int timeoutMs)
{
    ServerRun result;
    // QTemporaryDir removes the folder and its contents when runServer returns, so the files exist
    // only for this run.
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
    // A nullopt from the layout stops the run before any process starts.
    const std::optional<QStringList> arguments = layout(dir.path());
    if (!arguments) {
        result.problem = QStringLiteral("could not prepare the server's folders in ") + dir.path();
        return result;
    }
    QProcess server;
    server.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Anything the engine puts under the user's home lands in the temporary folder as well.
    environment.insert(QStringLiteral("HOME"), dir.path());
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start(binary, *arguments, QIODevice::ReadWrite);
    if (!server.waitForStarted(timeoutMs)) {
        result.problem = QStringLiteral("the server did not start: ") + server.errorString();
        return result;
    }
    // The server gets end of input on standard input rather than an open pipe.
    server.closeWriteChannel();
    // The same timeout again for quitting; after a kill it waits at most 5 s more, so the partial
    // log can go with the problem.
    if (!server.waitForFinished(timeoutMs)) {
        server.kill();
        server.waitForFinished(5000);
        result.log = server.readAllStandardError() + server.readAllStandardOutput();
        result.problem = QStringLiteral("the server did not quit in time");
        return result;
    }
    // The engine prints everything on standard error; keep both channels.
    result.log = server.readAllStandardError() + server.readAllStandardOutput();
    // A crash or a non-zero exit code becomes a problem, but the log is still filled for the
    // caller.
    if (server.exitStatus() != QProcess::NormalExit || server.exitCode() != 0)
        result.problem = QStringLiteral("the server ended with exit code %1").arg(server.exitCode());
    return result;
}

// Runs ioq3ded without game data; files maps file names in the home game
// folder to their bytes.
ServerRun runServer(const QHash<QString, QByteArray> &files, const QStringList &execFiles, int timeoutMs)
{
    // base/tarnex holds only default.cfg with one comment line, and home/tarnex holds every entry
    // of files; the loop stops at the first write that fails.
    return runServer(DedicatedServer::binary(), [&](const QString &folder) -> std::optional<QStringList> {
        const QString base = folder + QStringLiteral("/base");
        const QString home = folder + QStringLiteral("/home");
        bool prepared = QDir().mkpath(base + u'/' + kGame) && QDir().mkpath(home + u'/' + kGame)
            && writeFile(base + u'/' + kGame + QStringLiteral("/default.cfg"), "// test base\n");
        for (auto file = files.constBegin(); prepared && file != files.constEnd(); ++file)
            prepared = writeFile(home + u'/' + kGame + u'/' + file.key(), file.value());
        if (!prepared)
            return std::nullopt;
        return serverArguments(base, home, execFiles);
    }, timeoutMs);
}

// The log text that shows a file ran and where its output begins: executed("a.cfg") is "execing
// a.cfg".
QByteArray executed(const QString &file)
{
    return "execing " + file.toLatin1();
}

// One file that names each variable on a line of its own: naming a variable
// prints its value.
QByteArray namesFile(const QStringList &names)
{
    // For ["sv_hostname", "g_gametype"] this gives "sv_hostname\ng_gametype\n"; toLatin1 turns
    // characters outside Latin-1 into '?'.
    QByteArray bytes;
    for (const QString &name : names)
        bytes += name.toLatin1() + '\n';
    return bytes;
}

} // namespace

DedicatedServer::ReadBack DedicatedServer::readBack(const QByteArray &configBytes,
                                                    const QStringList &names, int timeoutMs)
{
    ReadBack result;
    // The trailing "quit" makes the server leave as soon as the names are printed, ahead of the
    // "+quit" argument.
    const QByteArray namesBytes = namesFile(names) + "quit\n";
    const ServerRun run = runServer({{kConfigFile, configBytes}, {kNamesFile, namesBytes}},
                                    {kConfigFile, kNamesFile}, timeoutMs);
    result.log = run.log;
    if (!run.problem.isEmpty()) {
        result.problem = run.problem;
        return result;
    }
    // A missing execing line means the server stopped before reaching that file, and no value
    // after it could be read.
    if (!result.log.contains(executed(kConfigFile))) {
        result.problem = QStringLiteral("the server did not execute the config file");
        return result;
    }
    if (!result.log.contains(executed(kNamesFile))) {
        result.problem = QStringLiteral("the server did not execute the list of names");
        return result;
    }
    // Parsing starts at the names file's execing line, so lines the config itself printed (a bare
    // variable name in it prints its value) are not taken for the read-back.
    result.values = parseValues(result.log.mid(result.log.indexOf(executed(kNamesFile))));
    result.ran = true;
    return result;
}

DedicatedServer::ReadBacks DedicatedServer::readBackEach(const QList<QByteArray> &configs,
                                                         const QStringList &names, int timeoutMs)
{
    // With no unknown names and no files beside the configs, every name is treated as known and
    // set to "" before each config.
    return readBackEach(configs, names, {}, {}, timeoutMs);
}

DedicatedServer::ReadBacks DedicatedServer::readBackEach(const QList<QByteArray> &configs, const QStringList &known,
                                                         const QStringList &unknown,
                                                         const QHash<QString, QByteArray> &besideFiles, int timeoutMs)
{
    ReadBacks result;
    const QString prelude = QStringLiteral("tarnex_prelude.cfg");
    const QString list = QStringLiteral("tarnex_batch.cfg");
    QByteArray preludeBytes;
    // For known ["sv_hostname"] and unknown ["x"] the prelude is set sv_hostname ""\nunset x\n.
    for (const QString &name : known)
        preludeBytes += "set " + name.toLatin1() + " \"\"\n";
    for (const QString &name : unknown)
        preludeBytes += "unset " + name.toLatin1() + "\n";
    // The files beside the configs are copied first, so an entry with the name of the prelude, the
    // names file, the batch or a config is replaced by the inserts below.
    QHash<QString, QByteArray> files = besideFiles;
    files.insert(prelude, preludeBytes);
    files.insert(kNamesFile, namesFile(known + unknown));
    QByteArray listBytes;
    // Config i runs as prelude, config, the two closing lines, then the names file; with two
    // configs the prelude runs twice and the log holds two prelude execing lines.
    for (qsizetype i = 0; i < configs.size(); ++i) {
        const QString config = QStringLiteral("tarnex_config_%1.cfg").arg(i);
        files.insert(config, configs[i]);
        // The two lines after the config close a block comment that it
        // leaves open, whatever its double quotes, so that it cannot swallow
        // the rest of the run.
        listBytes += "exec " + prelude.toLatin1() + "\nexec " + config.toLatin1()
            + "\n*/\n\"*/\nexec " + kNamesFile.toLatin1() + "\n";
    }
    files.insert(list, listBytes);
    // Only the batch is passed on the command line; it executes all the other files.
    const ServerRun run = runServer(files, {list}, timeoutMs);
    result.log = run.log;
    if (!run.problem.isEmpty()) {
        result.problem = run.problem;
        return result;
    }
    // The log in stretches, one per config: from its prelude to the next.
    const QByteArray preludeExecuted = executed(prelude);
    // Stretch i runs from the i-th prelude execing line up to the next one, or to the end of the
    // log for the last; searching from start + 1 skips the current one.
    qsizetype start = result.log.indexOf(preludeExecuted);
    for (qsizetype i = 0; i < configs.size(); ++i) {
        const QString config = QStringLiteral("tarnex_config_%1.cfg").arg(i);
        const qsizetype next = start < 0 ? -1 : result.log.indexOf(preludeExecuted, start + 1);
        const QByteArray stretch = start < 0 ? QByteArray() : result.log.mid(start, next < 0 ? -1 : next - start);
        const qsizetype namesStart = stretch.indexOf(executed(kNamesFile));
        // Once start is -1, every later stretch is empty and fails here. On failure ran stays
        // false and values holds only the configs parsed so far.
        if (!stretch.contains(executed(config)) || namesStart < 0) {
            result.problem = QStringLiteral("the server did not execute %1 and the list of names after it").arg(config);
            return result;
        }
        // Appended in config order, so values[i] belongs to configs[i].
        result.values.append(parseValues(stretch.mid(namesStart)));
        start = next;
    }
    result.ran = true;
    return result;
}

QString DedicatedServer::mapServerBinary()
{
    const QString chosen = qEnvironmentVariable("TARNEX_OPENARENA_SERVER");
    return chosen.isEmpty() ? QStringLiteral("/usr/games/openarena-server") : chosen;
}

bool DedicatedServer::mapServerAvailable()
{
    const QFileInfo info(mapServerBinary());
    return info.isFile() && info.isExecutable();
}

DedicatedServer::MapReadBack DedicatedServer::readBackAfterMap(const QByteArray &configBytes,
                                                               const QStringList &names, int timeoutMs)
{
    MapReadBack result;
    // "mapname" is printed along with the names, so the running map can be read back; it is taken
    // out of values below.
    const QByteArray namesBytes = namesFile(QStringList(names) << QStringLiteral("mapname"));
    const ServerRun run = runServer(mapServerBinary(), [&](const QString &folder) -> std::optional<QStringList> {
        // The game's own folder under its home holds the two files.
        const QString game = folder + QStringLiteral("/baseoa/");
        if (!QDir().mkpath(game) || !writeFile(game + kConfigFile, configBytes)
            || !writeFile(game + kNamesFile, namesBytes))
            return std::nullopt;
        // Unlike serverArguments, neither fs_basepath, com_standalone nor com_basegame is set
        // here.
        return QStringList{QStringLiteral("+set"), QStringLiteral("dedicated"), QStringLiteral("1"),
                           QStringLiteral("+set"), QStringLiteral("net_enabled"), QStringLiteral("0"),
                           QStringLiteral("+set"), QStringLiteral("fs_homepath"), folder,
                           QStringLiteral("+exec"), kConfigFile, QStringLiteral("+exec"), kNamesFile,
                           QStringLiteral("+quit")};
    }, timeoutMs);
    result.log = run.log;
    if (!run.problem.isEmpty()) {
        result.problem = run.problem;
        return result;
    }
    const qsizetype namesStart = result.log.indexOf(executed(kNamesFile));
    if (!result.log.contains(executed(kConfigFile)) || namesStart < 0) {
        result.problem = QStringLiteral("the server did not execute the config and the list of names");
        return result;
    }
    // Values in effect go into values and latched ones into result.waiting.
    result.values = parseCurrentValues(result.log.mid(namesStart), result.waiting);
    // take removes "mapname" from values; map is an empty QByteArray when it was not printed.
    result.map = result.values.take(QStringLiteral("mapname"));
    result.ran = true;
    return result;
}

QStringList DedicatedServer::setVariableNames(const QByteArray &configBytes)
{
    QStringList names;
    // Only lines that begin with exactly "set " count, after a CR before the LF is dropped. "seta
    // x 1", " set x 1" and "set\tx 1" are skipped. "set sv_hostname My Server" gives
    // "sv_hostname", and "set x" gives "x". Duplicates are kept.
    for (QByteArray line : configBytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.startsWith("set "))
            continue;
        const QByteArray rest = line.mid(4);
        const qsizetype blank = rest.indexOf(' ');
        names.append(QString::fromLatin1(blank < 0 ? rest : rest.left(blank)));
    }
    return names;
}

namespace {

// What the server printed for each variable named, by lower-case name: the
// value in effect now, and a value waiting for a restart.
void parsePrinted(const QByteArray &printed, QHash<QString, QByteArray> &values,
                  QHash<QString, QByteArray> &waiting)
{
    // In a printed line such as "sv_hostname" is:"My Server^7", kIs follows the quoted name and
    // kValueEnd closes the value.
    static const QByteArray kIs = "\" is:\"";
    static const QByteArray kValueEnd = "^7\"";
    static const QByteArray kLatched = "latched: \"";
    qsizetype at = 0;
    // at moves past all that each match consumed, so the next search resumes after it.
    for (qsizetype is = printed.indexOf(kIs); is >= 0; is = printed.indexOf(kIs, at)) {
        at = is + kIs.size();
        // The name in double quotes from the start of the line.
        const qsizetype lineStart = printed.lastIndexOf('\n', is) + 1;
        // The line must begin with a double quote and carry a non-empty name before kIs; otherwise
        // this match is skipped.
        if (is == lineStart || printed.at(lineStart) != '"')
            continue;
        // The value runs to the first kValueEnd after it, even on a later line, so a value with
        // line ends is taken whole; without one nothing further can be complete and parsing stops.
        const qsizetype valueEnd = printed.indexOf(kValueEnd, at);
        if (valueEnd < 0)
            break;
        // The name lies between the opening quote and is: "sv_hostname" for the example above,
        // with the value My Server.
        const QString name = QString::fromLatin1(printed.mid(lineStart + 1, is - lineStart - 1)).toLower();
        values.insert(name, printed.mid(at, valueEnd - at));
        at = valueEnd + kValueEnd.size();
        // A value waiting for a restart stands on the next line.
        const qsizetype nextLine = printed.indexOf('\n', at) + 1;
        if (nextLine == 0 || !printed.mid(nextLine).startsWith(kLatched))
            continue;
        const qsizetype latchedStart = nextLine + kLatched.size();
        qsizetype latchedEnd = printed.indexOf('\n', latchedStart);
        if (latchedEnd < 0)
            latchedEnd = printed.size();
        QByteArray latched = printed.mid(latchedStart, latchedEnd - latchedStart);
        if (latched.endsWith('\r'))
            latched.chop(1);
        // A latched value counts only when its line ends in a double quote once a CR is dropped:
        // latched: "28960" gives 28960. Otherwise at stays put and the line is searched again.
        if (latched.endsWith('"')) {
            latched.chop(1);
            waiting.insert(name, latched);
            at = latchedEnd;
        }
    }
}

} // namespace

QHash<QString, QByteArray> DedicatedServer::parseValues(const QByteArray &printed)
{
    QHash<QString, QByteArray> values;
    QHash<QString, QByteArray> waiting;
    parsePrinted(printed, values, waiting);
    // Each latched value replaces the one in effect, so net_port in the header's example reads
    // 28960.
    values.insert(waiting);
    return values;
}

QHash<QString, QByteArray> DedicatedServer::parseCurrentValues(const QByteArray &printed,
                                                               QHash<QString, QByteArray> &waiting)
{
    QHash<QString, QByteArray> values;
    // waiting is not cleared first: entries the caller already had stay unless a name here
    // replaces them.
    parsePrinted(printed, values, waiting);
    return values;
}

} // namespace tarnex::testing
