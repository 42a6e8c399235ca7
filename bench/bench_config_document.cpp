// An opened config edited in place: the file read as a document, two values
// changed and the edited bytes made, for the second title's own file and a
// 2,000-line one; and the same files opened as OPEN opens them, the document
// and the settings read in one visit of the file's commands.
//
// Run with repetitions and read the medians, e.g.
//   bench_config_document --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "core/document/config_document.h"
#include "core/document/config_writer.h"
#include "core/document/opened_config.h"
#include "core/titles/title.h"
#include "core/values/setting_defaults.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace tarnex;

namespace {

// The second title's own file.
QByteArray toolsFile()
{
    SettingsMap settings;
    loadDefaults(secondTitle().defaults, settings);
    RememberedValues remembered;
    return configBytes(secondTitle().config, settings, remembered);
}

// An admin's file of about 2,000 lines: the tool's file with comments,
// other variables and commands the title has no setting for between its
// lines, and the title's settings set again further on.
QByteArray largeFile()
{
    QByteArray bytes = toolsFile();
    int line = int(bytes.count('\n'));
    for (int block = 0; line < 2000; ++block) {
        bytes += "// block " + QByteArray::number(block) + " of the admin's own settings\r\n";
        bytes += "set sv_fps 20; set g_log \"games" + QByteArray::number(block) + ".log\"\r\n";
        bytes += "seta scr_motd \"Welcome back, round " + QByteArray::number(block) + "\" /* note */\r\n";
        bytes += "exec maps" + QByteArray::number(block % 7) + ".cfg\r\n";
        bytes += "SET sv_maxclients " + QByteArray::number(10 + block % 20) + "\r\n";
        bytes += "\r\n";
        line += 6;
    }
    return bytes;
}

void openEditAndWrite(benchmark::State &state, const QByteArray &file)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), file);
        document.setValue(u"sv_hostname", QStringLiteral("Late Shift"));
        document.setValue(u"sv_maxclients", QStringLiteral("24"));
        const QByteArray edited = document.bytes();
        benchmark::DoNotOptimize(edited.constData());
        bytes += edited.size();
    }
    state.SetBytesProcessed(bytes);
}

void open(benchmark::State &state, const QByteArray &file)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        const OpenedConfig opened = OpenedConfig::fromBytes(secondTitle(), file);
        benchmark::DoNotOptimize(opened.reading().ok);
        bytes += file.size();
    }
    state.SetBytesProcessed(bytes);
}

void BM_EditToolsFile(benchmark::State &state)
{
    openEditAndWrite(state, toolsFile());
}
BENCHMARK(BM_EditToolsFile)->Unit(benchmark::kMicrosecond);

void BM_EditLargeFile(benchmark::State &state)
{
    openEditAndWrite(state, largeFile());
}
BENCHMARK(BM_EditLargeFile)->Unit(benchmark::kMicrosecond);

void BM_OpenToolsFile(benchmark::State &state)
{
    open(state, toolsFile());
}
BENCHMARK(BM_OpenToolsFile)->Unit(benchmark::kMicrosecond);

void BM_OpenLargeFile(benchmark::State &state)
{
    open(state, largeFile());
}
BENCHMARK(BM_OpenLargeFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
