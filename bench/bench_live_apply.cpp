// A config applied to a running server: the requests an apply takes and its
// time, against a real engine on the loopback address (openarena-server,
// started by the benchmark). Each iteration alternates the file's values, so
// that every apply has its values to send; between iterations the benchmark
// waits, untimed, until the server's rate limit has room for the next one,
// as it would have between two applies of an admin.
//
//   bench_live_apply --benchmark_report_aggregates_only=true
//
// The time is the wall time of one apply; "requests" is the datagrams it
// sent, repeated attempts included.

#include "remote/live_apply.h"
#include "support/remote/openarena_server.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>

using namespace tarnex;

namespace {

testing::OpenArenaServer *gServer = nullptr;
const QString kPassword = QStringLiteral("tarnex-bench");

// The same settings with one of two values each, by the iteration's parity.
QList<remote::WantedSetting> settings(int count, int round)
{
    QList<remote::WantedSetting> wanted;
    for (int i = 0; i < count; ++i) {
        remote::WantedSetting setting;
        setting.variable = i == 0 ? QStringLiteral("sv_hostname") : QStringLiteral("tarnex_bench_%1").arg(i);
        setting.value = QStringLiteral("value %1 of round %2").arg(i).arg(round % 2);
        setting.route = i == 0 ? remote::LiveRoute::Engine : remote::LiveRoute::MapRestart;
        setting.titleKnows = true;
        wanted.append(setting);
    }
    return wanted;
}

// One apply, run to its end.
remote::ApplyReport applied(const QList<remote::WantedSetting> &wanted)
{
    remote::LiveApply apply({QStringLiteral("127.0.0.1"), gServer->port()}, kPassword, wanted, {});
    QEventLoop loop;
    QObject::connect(&apply, &remote::LiveApply::finished, &loop, &QEventLoop::quit);
    apply.start();
    loop.exec();
    return apply.report();
}

// Applies `count` settings, `changed` of which differ from what the server
// holds, per iteration.
void applySettings(benchmark::State &state)
{
    const int count = int(state.range(0));
    const int changed = int(state.range(1));
    if (!gServer) {
        state.SkipWithError("openarena-server did not start");
        return;
    }
    int round = 0;
    double requests = 0;
    // The server holds the first values before the first iteration.
    QList<remote::WantedSetting> held = settings(count, round);
    gServer->waitForRoom(9);
    applied(held);
    for (auto _ : state) {
        state.PauseTiming();
        QList<remote::WantedSetting> wanted = settings(count, ++round);
        for (int i = changed; i < count; ++i)
            wanted[i] = held[i];
        gServer->waitForRoom(9);
        state.ResumeTiming();
        const remote::ApplyReport report = applied(wanted);
        state.PauseTiming();
        requests += report.requests;
        if (!report.allApplied())
            state.SkipWithError(qPrintable(report.problem));
        held = wanted;
        state.ResumeTiming();
    }
    state.counters["requests"] = benchmark::Counter(requests, benchmark::Counter::kAvgIterations);
}

} // namespace

// A typical apply: a config of 20 settings, 3 of them changed.
BENCHMARK(applySettings)->Args({20, 3})->ArgNames({"settings", "changed"})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// Nothing changed: read and compared only.
BENCHMARK(applySettings)->Args({20, 0})->ArgNames({"settings", "changed"})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// A whole new config: more changes than the engine's burst, paced.
BENCHMARK(applySettings)->Args({24, 24})->ArgNames({"settings", "changed"})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(2);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto server = std::make_unique<testing::OpenArenaServer>();
    QString problem;
    if (testing::OpenArenaServer::available() && server->start(kPassword, &problem))
        gServer = server.get();
    else
        fprintf(stderr, "openarena-server: %s\n", qPrintable(problem));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
