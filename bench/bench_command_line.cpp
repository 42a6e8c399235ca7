// The command line as a script meets it: one whole `tarnex-config write`
// process writing a second-title file (the defaults and an address) to a
// temporary folder, timed side by
// side with a python3 one-liner that writes the same bytes to a file, the two
// alternating in one run.
//
//   bench_command_line --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// The benchmark's time is the write process; the counters give both means
// and their ratio (write / one-liner).

#include "core/file/config_writer.h"
#include "core/settings/setting_defaults.h"
#include "core/titles/title.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

using namespace tarnex;

namespace {

// Runs a program to its end; its time in seconds, or a negative number when
// it could not start or did not succeed.
double timedRun(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_WriteProcessAgainstPython(benchmark::State &state)
{
    QTemporaryDir dir;
    const std::string written = dir.filePath(QStringLiteral("written.cfg")).toStdString();
    const std::string copied = dir.filePath(QStringLiteral("copied.cfg")).toStdString();

    SettingsMap settings;
    loadDefaults(secondTitle().defaults, settings);
    // An address the server can bind, so that the write has nothing to warn of.
    settings.setText(secondTitle().binding(u"net_ip")->control, QStringLiteral("0.0.0.0"));
    RememberedValues remembered;
    const QByteArray bytes = configBytes(secondTitle().config, settings, remembered);

    const std::vector<std::string> write = {TARNEX_PROGRAM, "write", "--set", "net_ip=0.0.0.0", written};
    const std::vector<std::string> python = {"python3", "-c",
                                             "import sys; open(sys.argv[1], 'wb').write(bytes.fromhex(sys.argv[2]))",
                                             copied, bytes.toHex().toStdString()};
    double writeTotal = 0;
    double pythonTotal = 0;
    bool writeFirst = true;
    for (auto _ : state) {
        double writeTime = 0;
        double pythonTime = 0;
        if (writeFirst) {
            writeTime = timedRun(write);
            pythonTime = timedRun(python);
        } else {
            pythonTime = timedRun(python);
            writeTime = timedRun(write);
        }
        writeFirst = !writeFirst;
        if (writeTime < 0 || pythonTime < 0) {
            state.SkipWithError("a process could not run or failed");
            return;
        }
        state.SetIterationTime(writeTime);
        writeTotal += writeTime;
        pythonTotal += pythonTime;
    }
    if (readAll(QString::fromStdString(written)) != bytes || readAll(QString::fromStdString(copied)) != bytes) {
        state.SkipWithError("a file differs from the second title's defaults with the address set");
        return;
    }
    const double runs = double(state.iterations());
    state.counters["write_ms"] = 1000 * writeTotal / runs;
    state.counters["python_ms"] = 1000 * pythonTotal / runs;
    state.counters["ratio"] = writeTotal / pythonTotal;
}
BENCHMARK(BM_WriteProcessAgainstPython)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
