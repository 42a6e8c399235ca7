// The command line as a script meets it: one whole `tarnex-config write`
// process writing a second-title file (the defaults and an address) to a
// temporary folder, timed side by side with the three other things an admin
// would run to put the same bytes in a file: a Python one-liner, envsubst
// filling a template and cp of a finished file. The four take turns, in an
// order that moves on by one each round.
//
//   bench_command_line --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// The benchmark's time is the write process; the counters give each
// program's mean wall time and processor time (user and system, of the
// process) in milliseconds, and the write's wall time as a share of each
// other program's.

#include "command_line_peers.h"
#include "core/document/config_writer.h"
#include "core/titles/title.h"
#include "core/values/setting_defaults.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

using namespace tarnex;

namespace {

struct Run {
    std::string name;
    std::vector<std::string> arguments; // the program by its full path first
    std::string input;                  // standard input from this file, if any
    std::string output;                 // standard output to this file, if any
    std::string written;                // the file that must hold the bytes
    double wall = 0;                    // seconds, summed over the rounds
    double cpu = 0;
};

double seconds(const timeval &time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// Runs a program to its end, adding its wall and processor time to the run's
// sums; false when it could not start or did not succeed.
bool timedRun(Run &run)
{
    std::vector<char *> argv;
    for (const std::string &argument : run.arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!run.input.empty())
        posix_spawn_file_actions_addopen(&files, 0, run.input.c_str(), O_RDONLY, 0);
    if (!run.output.empty())
        posix_spawn_file_actions_addopen(&files, 1, run.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // posix_spawn, not posix_spawnp: the path is taken as it stands, never
    // looked up on PATH.
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    run.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpu += seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return true;
}

QByteArray readAll(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const std::string &path, const QByteArray &bytes)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void BM_WriteProcessAgainstOthers(benchmark::State &state)
{
    QTemporaryDir dir;
    const auto path = [&dir](const char *name) { return dir.filePath(QLatin1String(name)).toStdString(); };

    SettingsMap settings;
    loadDefaults(secondTitle().defaults, settings);
    // An address the server can bind, so that the write has nothing to warn of.
    const QByteArray address = "0.0.0.0";
    settings.setText(secondTitle().binding(u"net_ip")->control, QString::fromLatin1(address));
    RememberedValues remembered;
    const QByteArray bytes = configBytes(secondTitle().config, settings, remembered);
    // envsubst's template: the same file with the address as a variable (and
    // no other dollar sign that envsubst would take for one).
    QByteArray withVariable = bytes;
    withVariable.replace("net_ip " + address, "net_ip ${NET_IP}");
    if (bytes.contains('$') || withVariable.count("${NET_IP}") != 1
        || !writeAll(path("template.cfg"), withVariable) || !writeAll(path("finished.cfg"), bytes)) {
        state.SkipWithError("the template and the finished file could not be made");
        return;
    }
    setenv("NET_IP", address.constData(), 1);

    std::array runs{
        Run{"write",
            {TARNEX_PROGRAM, "write", "--force", "--set", "net_ip=" + address.toStdString(), path("written.cfg")},
            {}, {}, path("written.cfg")},
        Run{"python",
            {bench::kPython, "-c", "import sys; open(sys.argv[1], 'wb').write(bytes.fromhex(sys.argv[2]))",
             path("python.cfg"), bytes.toHex().toStdString()},
            {}, {}, path("python.cfg")},
        Run{"envsubst", {bench::kEnvsubst}, path("template.cfg"), path("envsubst.cfg"), path("envsubst.cfg")},
        Run{"cp", {bench::kCopy, path("finished.cfg"), path("copied.cfg")}, {}, {}, path("copied.cfg")},
    };
    std::size_t first = 0;
    for (auto _ : state) {
        const double writeBefore = runs[0].wall;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (!timedRun(runs[(first + i) % runs.size()])) {
                state.SkipWithError("a process could not run or failed");
                return;
            }
        }
        first = (first + 1) % runs.size();
        state.SetIterationTime(runs[0].wall - writeBefore);
    }
    for (const Run &run : runs) {
        if (readAll(run.written) != bytes) {
            state.SkipWithError((run.name + "'s file differs from the second title's defaults with the address set").c_str());
            return;
        }
    }
    const double rounds = double(state.iterations());
    for (const Run &run : runs) {
        state.counters[run.name + "_ms"] = 1000 * run.wall / rounds;
        state.counters[run.name + "_cpu_ms"] = 1000 * run.cpu / rounds;
        if (&run != &runs[0])
            state.counters["write_per_" + run.name] = runs[0].wall / run.wall;
    }
}
BENCHMARK(BM_WriteProcessAgainstOthers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
