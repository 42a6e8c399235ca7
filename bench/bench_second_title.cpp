// The second-title config: producing one file in memory, creating the window
// with its defaults, and one complete save to a local file.
//
// Run with repetitions and read the medians, e.g.
//   bench_second_title --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "core/document/config_reader.h"
#include "core/document/config_save.h"
#include "core/document/config_writer.h"
#include "core/titles/title.h"
#include "core/values/setting_defaults.h"
#include "gui/second_title_window.h"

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
    loadDefaults(secondTitle().defaults, settings);
    return settings;
}

// (1) The bytes of one complete file from the defaults, in memory.
void BM_ConfigBytesFromDefaults(benchmark::State &state)
{
    SettingsMap settings = defaultSettings();
    const ConfigTable &table = secondTitle().config;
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

// (1b) Reading a complete 176-line file back into settings in memory: the
// bytes decoded, the console commands split, each setting placed through the
// bindings and put in place.
void BM_ReadConfigIntoSettings(benchmark::State &state)
{
    SettingsMap settings = defaultSettings();
    RememberedValues remembered;
    const QByteArray file = configBytes(secondTitle().config, settings, remembered);
    for (auto _ : state) {
        const ConfigReading reading = readConfigBytes(secondTitle(), file);
        reading.applyTo(settings, remembered);
        benchmark::DoNotOptimize(&reading);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * file.size());
}
BENCHMARK(BM_ReadConfigIntoSettings)->Unit(benchmark::kMicrosecond);

// (2) Creating the window, which puts its defaults in place.
void BM_CreateWindowWithDefaults(benchmark::State &state)
{
    for (auto _ : state) {
        SecondTitleWindow window;
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_CreateWindowWithDefaults)->Unit(benchmark::kMillisecond);

// (3) One complete save from the window's settings to a local file, the
// dialog left out: open, header, 172 lines, put in place (with its sync).
void BM_SaveToLocalFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SecondTitleWindow window;
    RememberedValues remembered;
    for (auto _ : state) {
        if (!saveConfig(path, secondTitle(), window.values(), remembered).saved) {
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
