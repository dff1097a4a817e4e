// Loads and paints each hostile file and reports the time and the peak memory of it.
// Run: build/bench/hostile_bench [--benchmark_filter=REGEX]

#include "HostileFiles.h"
#include "TestSupport.h"
#include "core/App.h"
#include "core/Window1.h"
#include "toolkit/FolderItem.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

using grellowtest::WriteRepeated;

namespace {

struct HostileCase {
    const char *name;
    QString fileName;
    std::function<void(QIODevice &)> write; // empty: the file is a fixture or made apart
    bool paint;
};

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

std::vector<HostileCase> Cases()
{
    return {
        {"xls_spreadsheet", QStringLiteral("sheet.xls"), {}, false},
        {"utf16_spreadsheet_text", QStringLiteral("sheet-utf16.txt"), {}, false},
        {"nul_bytes", QStringLiteral("nul.csv"),
         [](QIODevice &f) { f.write(QByteArray("a\0b,c\n1\0,\0\n\0\0\0\n", 16)); }, false},
        {"invalid_utf8", QStringLiteral("bad.csv"),
         [](QIODevice &f) {
             f.write("h\xFF,\xC3\n\xED\xA0\x80,\xC0\xAF,\xF4\x90\x80\x80\n\xE2\x82");
         },
         false},
        {"first_line_50MB", QStringLiteral("line.csv"),
         [](QIODevice &f) { WriteRepeated(f, "x", 50'000'000); }, true},
        {"data_line_50MB", QStringLiteral("cell50.csv"),
         [](QIODevice &f) {
             f.write("h\n");
             WriteRepeated(f, "y", 50'000'000);
         },
         true},
        {"data_line_200MB", QStringLiteral("cell.csv"),
         [](QIODevice &f) {
             f.write("h\n");
             WriteRepeated(f, "y", 200'000'000);
         },
         true},
        {"heading_100k_fields", QStringLiteral("wide.csv"),
         [](QIODevice &f) {
             WriteRepeated(f, "h,", 100'000);
             f.write("\n");
             for (int i = 0; i < 3; ++i) {
                 WriteRepeated(f, "1,", 100'000);
                 f.write("\n");
             }
         },
         true},
        {"first_line_50MB_of_commas", QStringLiteral("commas.csv"),
         [](QIODevice &f) { WriteRepeated(f, ",", 50'000'000); }, false},
        {"line_1M_fields_short_heading", QStringLiteral("fields.csv"),
         [](QIODevice &f) {
             f.write("a,b\n");
             WriteRepeated(f, "1,", 1'000'000);
         },
         false},
        {"lines_1M_fields_wide_heading", QStringLiteral("fields-wide.csv"),
         [](QIODevice &f) {
             for (int i = 0; i < 4; ++i) {
                 WriteRepeated(f, "1,", 1'000'000);
                 f.write("\n");
             }
         },
         true},
        {"short_lines_1M", QStringLiteral("lines.csv"),
         [](QIODevice &f) {
             f.write("a,b\n");
             WriteRepeated(f, "1,2\n", 1'000'000);
         },
         false},
        {"lone_cr_lines_1M", QStringLiteral("mac.csv"),
         [](QIODevice &f) {
             f.write("a,b\r");
             WriteRepeated(f, "1,2\r", 1'000'000);
         },
         false},
        {"rows_1001_of_20KB", QStringLiteral("long-rows.csv"),
         [](QIODevice &f) {
             f.write("a,b\n");
             for (int i = 0; i < 1100; ++i) {
                 WriteRepeated(f, "z", 20'000);
                 f.write(",2\n");
             }
         },
         true},
        {"sparse_8GB_after_1002_lines", QStringLiteral("sparse.csv"), {}, false},
    };
}

QString PathOf(const HostileCase &c)
{
    if (c.fileName == QStringLiteral("sheet.xls") ||
        c.fileName == QStringLiteral("sheet-utf16.txt"))
        return grellowtest::DataPath(c.fileName);
    const QString path = Dir().filePath(c.fileName);
    if (QFile::exists(path))
        return path;
    if (c.fileName == QStringLiteral("sparse.csv")) {
        QByteArray head("a,b\n");
        for (int i = 0; i < 1001; ++i)
            head += "1,2\n";
        grellowtest::MakeSparseFile(path, head, qint64(8) << 30);
    } else {
        grellowtest::MakeFile(path, c.write);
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

void BM_Load(benchmark::State &state, const HostileCase &c)
{
    const QString path = PathOf(c);
    if (!QFileInfo::exists(path)) {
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

void BM_Paint(benchmark::State &state, const HostileCase &c)
{
    const QString path = PathOf(c);
    if (!QFileInfo::exists(path)) {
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
    for (const HostileCase &c : Cases()) {
        benchmark::RegisterBenchmark((std::string("load/") + c.name).c_str(), BM_Load, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        if (c.paint)
            benchmark::RegisterBenchmark((std::string("paint/") + c.name).c_str(), BM_Paint, c)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return runtime.Exit();
}
