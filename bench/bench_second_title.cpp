// The second-title config: producing one file in memory, creating the window
// with its load handler, and one complete save to a local file.
//
// Run with repetitions and read the medians, e.g.
//   bench_second_title --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "output/config_save.h"
#include "output/config_writer.h"
#include "output/form_defaults.h"
#include "second_title/config_table.h"
#include "second_title/settings_table.h"
#include "second_title/tarnex2_config.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

using namespace tarnex;

namespace {

SettingsMap defaultSettings()
{
    SettingsMap settings;
    loadDefaults(second_title::defaults(), settings);
    return settings;
}

// (1) The bytes of one complete file from the defaults, in memory.
void BM_ConfigBytesFromDefaults(benchmark::State &state)
{
    SettingsMap settings = defaultSettings();
    const ConfigTable &table = second_title::configTable();
    qint64 bytes = 0;
    for (auto _ : state) {
        RememberedValues remembered;
        const QByteArray file = configBytes(table, settings, remembered);
        benchmark::DoNotOptimize(file.constData());
        bytes += file.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ConfigBytesFromDefaults);

// (2) Creating the window, which runs its load handler.
void BM_CreateWindowWithLoadHandler(benchmark::State &state)
{
    for (auto _ : state) {
        Tarnex2_Config window;
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_CreateWindowWithLoadHandler)->Unit(benchmark::kMillisecond);

// (3) One complete save from the window's settings to a local file, the
// dialog left out: open, header, 172 lines, put in place (with its sync).
void BM_SaveToLocalFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    Tarnex2_Config window;
    RememberedValues remembered;
    const ConfigTable &table = second_title::configTable();
    for (auto _ : state) {
        ConfigSave save;
        if (!save.start(path, table.webAddress)) {
            state.SkipWithError("the file could not be opened");
            break;
        }
        writeConfigBody(table, window, remembered, save.lines());
        if (!save.end()) {
            state.SkipWithError("the file could not be written");
            break;
        }
    }
}
BENCHMARK(BM_SaveToLocalFile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Windows are created off screen; settings stay out of the user's own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
