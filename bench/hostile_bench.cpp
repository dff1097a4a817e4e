// Loads and paints each hostile file and reports the time and the peak memory of it.
// Run: build/bench/hostile_bench [--benchmark_filter=REGEX]

#include "HostileFiles.h"
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "core/App.h"
#include "core/Window1.h"
#include "toolkit/FolderItem.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

using grellowtest::HostileFile;

namespace {

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// Made once, on first use, so that a filter skips the rest; empty when it could not be.
QString PathOf(const HostileFile &c)
{
    const QString path = Dir().filePath(c.fileName);
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !c.write(file) || !file.flush()) {
        file.remove();
        return QString();
    }
    return path;
}

void Empty()
{
    static const QString path = [] {
        const QString p = Dir().filePath(QStringLiteral("empty.csv"));
        grellowtest::MakeFile(p, [](QIODevice &) {});
        return p;
    }();
    ::App().RaiseOpenDocument(tk::FolderItem(path));
    QCoreApplication::processEvents();
    // Hands what the last load freed back, so that the next one is measured from scratch.
    malloc_trim(0);
}

// The road of a document handed over by the desktop: what fails reaches a message.
void Load(const QString &path)
{
    ::App().RaiseOpenDocument(tk::FolderItem(path));
    QCoreApplication::processEvents();
}

void BM_Load(benchmark::State &state, const HostileFile &c)
{
    const QString path = PathOf(c);
    if (path.isEmpty()) {
        state.SkipWithError("the file could not be made");
        return;
    }
    grellowtest::ScriptedDialogs dialogs;
    qint64 peak = 0;
    qint64 held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Empty();
        const qint64 before = grellowtest::ResidentKiB();
        grellowtest::ResetPeakResident();
        state.ResumeTiming();
        Load(path);
        state.PauseTiming();
        peak = std::max(peak, grellowtest::PeakResidentKiB() - before);
        held = std::max(held, grellowtest::ResidentKiB() - before);
        state.ResumeTiming();
    }
    const tk::ListBox &list = ::Window1().Listbox1();
    state.counters["peak_MiB"] = double(peak) / 1024;
    state.counters["held_MiB"] = double(held) / 1024;
    state.counters["columns"] = list.ColumnCount();
    state.counters["rows"] = list.RowCount();
    state.counters["messages"] = double(dialogs.messages.size()) / double(state.iterations());
    Empty();
}

void BM_Paint(benchmark::State &state, const HostileFile &c)
{
    const QString path = PathOf(c);
    if (path.isEmpty()) {
        state.SkipWithError("the file could not be made");
        return;
    }
    grellowtest::ScriptedDialogs dialogs;
    Load(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(::Window1().grab());
    Empty();
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tk::Runtime runtime(argc, argv);
    grellowtest::StartApplication();
    for (const HostileFile &c : grellowtest::HostileFiles()) {
        benchmark::RegisterBenchmark((std::string("load/") + c.id).c_str(), BM_Load, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        if (c.paint)
            benchmark::RegisterBenchmark((std::string("paint/") + c.id).c_str(), BM_Paint, c)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return runtime.Exit();
}
