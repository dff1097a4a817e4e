// The loader as a user waits for it, against the floor of reading the same lines.
// Run from the build tree: bench/grellow_bench (see bench/README.md).

#include "BenchProgram.h"
#include "Fixtures.h"
#include "PaintCounter.h"
#include "PeakMemory.h"
#include "SummaryReporter.h"
#include "TestSupport.h"
#include "core/Window1.h"
#include "toolkit/FolderItem.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"
#include "toolkit/Text.h"
#include "toolkit/TextInputStream.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace {

constexpr int kShownRows = 1001;

struct Sizes {
    int narrowFields = 20;
    int wideFields = 10000;
    int smallHeading = 10000;
    int largeHeading = 100000;
    qint64 paddedBytes = qint64(1) << 30;
};

Fixtures *g_fixtures = nullptr;
grellowtest::ScriptedDialogs *g_dialogs = nullptr;
QString g_program;

// Fixtures are written when a benchmark first needs them, so a filter skips the rest.
class LazyFixture {
public:
    explicit LazyFixture(std::function<Fixture()> make) : m_make(std::move(make)) {}
    const Fixture &Get()
    {
        if (!m_made) {
            m_fixture = m_make();
            m_made = true;
        }
        return m_fixture;
    }

private:
    std::function<Fixture()> m_make;
    Fixture m_fixture;
    bool m_made = false;
};

// Bytes this process has read from files so far (rchar of /proc/self/io), or -1.
qint64 BytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

bool Ready(benchmark::State &state, const Fixture &fixture)
{
    if (fixture.path.isEmpty()) {
        state.SkipWithError("the fixture could not be written");
        return false;
    }
    return true;
}

// What the loader must have shown, so that a fast wrong load does not pass for a fast one.
void CheckLoaded(benchmark::State &state, const Fixture &fixture)
{
    const tk::ListBox &list = ::Window1().Listbox1();
    const int rows = std::max(1, std::min(fixture.dataLines, kShownRows));
    if (list.RowCount() != rows || list.ColumnCount() != fixture.fields + 1 ||
        ::Window1().Title() != fixture.name || !g_dialogs->messages.isEmpty())
        state.SkipWithError("the loader did not show the file as expected");
    state.counters["rows"] = list.RowCount();
    state.counters["columns"] = list.ColumnCount();
}

void Loader(benchmark::State &state, LazyFixture *lazy)
{
    const Fixture &fixture = lazy->Get();
    if (!Ready(state, fixture))
        return;
    g_dialogs->messages.clear();
    // One load first: the first of a file in a process also grows the heap, which
    // would otherwise decide how many iterations a slow case gets.
    benchprogram::ResetColumns();
    benchprogram::Load(fixture.path);
    PaintCounter paints(::Window1().Listbox1().viewport());
    using Clock = std::chrono::steady_clock;
    Clock::duration loading{};
    Clock::duration events{};
    qint64 bytesRead = 0;
    // Reading /proc/self/io counts as reading too.
    const qint64 firstLook = BytesRead();
    const qint64 ownReading = BytesRead() - firstLook;
    for (auto _ : state) {
        // Each load starts from a list of one column, as after start-up, with the
        // previous rows still there to be emptied.
        state.PauseTiming();
        benchprogram::ResetColumns();
        paints.Reset();
        state.ResumeTiming();
        const qint64 readBefore = BytesRead();
        const Clock::time_point start = Clock::now();
        benchprogram::LoadFile(fixture.path);
        const Clock::time_point loaded = Clock::now();
        bytesRead += BytesRead() - readBefore - ownReading;
        benchprogram::ProcessPendingEvents();
        events += Clock::now() - loaded;
        loading += loaded - start;
    }
    CheckLoaded(state, fixture);
    state.counters["paints"] = paints.Count();
    // Where the time goes: the load itself, and the view catching up and painting.
    const auto perIteration = [](Clock::duration d) {
        return benchmark::Counter(std::chrono::duration<double, std::milli>(d).count(),
                                  benchmark::Counter::kAvgIterations);
    };
    state.counters["load_ms"] = perIteration(loading);
    state.counters["events_ms"] = perIteration(events);
    // Shows that a load reads the lines it shows and not the rest of a large file.
    state.counters["read_KiB"] =
        benchmark::Counter(double(bytesRead) / 1024.0, benchmark::Counter::kAvgIterations);
}

// The same lines as the loader reads, through the same stream, cut into fields by the
// same split; nothing is kept.
void Floor(benchmark::State &state, LazyFixture *lazy)
{
    const Fixture &fixture = lazy->Get();
    if (!Ready(state, fixture))
        return;
    const QChar delimiter = u',';
    qsizetype fields = 0;
    QList<QStringView> pieces;
    for (auto _ : state) {
        fields = 0;
        const std::unique_ptr<tk::TextInputStream> stream =
            tk::FolderItem(fixture.path).OpenAsTextFile();
        stream->SetEncoding(QStringConverter::Utf8);
        int rowCounter = -1;
        for (;;) {
            const QString line = stream->ReadLine();
            ++rowCounter;
            tk::Split(line, delimiter, pieces);
            benchmark::DoNotOptimize(pieces.constData());
            fields += pieces.size();
            if (rowCounter > 0 && (stream->EndOfFile() || rowCounter >= kShownRows))
                break;
        }
        stream->Close();
    }
    state.counters["fields"] = double(fields);
}

// What Edit > Copy puts on the clipboard with every row of the loaded fixture selected:
// each data line with its row number before it and tabs for its commas.
QString ExpectedCopy(const Fixture &fixture)
{
    QFile file(fixture.path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const tk::ListBox &list = ::Window1().Listbox1();
    QString text;
    file.readLine();
    for (int row = 0; row < list.RowCount() && !file.atEnd(); ++row) {
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(u'\n'))
            line.chop(1);
        if (row > 0)
            text += u'\n';
        text += list.Cell(row, 0) + u'\t' + line.replace(u',', u'\t');
    }
    return text;
}

// Building the copied text of all rows, as Edit > Copy does before it hands it over.
void CopyText(benchmark::State &state, LazyFixture *lazy)
{
    const Fixture &fixture = lazy->Get();
    if (!Ready(state, fixture))
        return;
    g_dialogs->messages.clear();
    benchprogram::ResetColumns();
    benchprogram::Load(fixture.path);
    CheckLoaded(state, fixture);
    tk::ListBox &list = ::Window1().Listbox1();
    list.selectAll();
    benchprogram::ProcessPendingEvents();
    qsizetype size = 0;
    bool right = true;
    for (auto _ : state) {
        const QString text = list.SelectedRowsText();
        benchmark::DoNotOptimize(text.constData());
        // Checked once, untimed, so that a fast wrong copy does not pass for a fast one.
        if (size == 0) {
            state.PauseTiming();
            right = text == ExpectedCopy(fixture);
            state.ResumeTiming();
        }
        size = text.size();
    }
    if (!right)
        state.SkipWithError("the copied text is not the rows of the file");
    state.counters["text_MiB"] = double(size) * 2 / (1024.0 * 1024.0);
}

void PeakMemoryOf(benchmark::State &state, LazyFixture *lazy, PeakMemory::Action action)
{
    const Fixture &fixture = lazy->Get();
    if (!Ready(state, fixture))
        return;
    PeakMemory::Result result;
    for (auto _ : state)
        result = PeakMemory::Measure(g_program, fixture.path, action);
    if (!result.ok) {
        state.SkipWithError(result.error.toStdString().c_str());
        return;
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    const double above = double(result.peakBytes - result.baseBytes);
    state.counters["file_MiB"] = double(fixture.size) / kMiB;
    state.counters["base_MiB"] = double(result.baseBytes) / kMiB;
    state.counters["peak_above_MiB"] = above / kMiB;
    state.counters["heap_after_MiB"] = double(result.heapBytes) / kMiB;
    state.counters["peak_per_file_byte"] = above / double(fixture.size);
}

std::string Name(const char *kind, const QString &what)
{
    return std::string(kind) + '/' + what.toStdString();
}

// Our own flags go; benchmark's defaults for a trustworthy run are added when absent.
struct Options {
    bool smoke = false;
    QString peakMemoryPath;
    PeakMemory::Action peakAction = PeakMemory::Action::Load;
    std::vector<char *> args;
};

Options ParseOptions(int argc, char **argv)
{
    // Repetitions in random order, so that a busy spell of the machine falls on all
    // benchmarks alike instead of on one side of a ratio.
    static char repetitions[] = "--benchmark_repetitions=7";
    static char aggregates[] = "--benchmark_display_aggregates_only=true";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    Options options;
    bool hasRepetitions = false;
    bool hasAggregates = false;
    bool hasInterleaving = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--grellow_smoke") == 0) {
            options.smoke = true;
            continue;
        }
        bool peak = false;
        for (const PeakMemory::Action action :
             {PeakMemory::Action::Load, PeakMemory::Action::Copy}) {
            const char *flag = PeakMemory::Flag(action);
            if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
                options.peakMemoryPath = QString::fromLocal8Bit(argv[i] + std::strlen(flag));
                options.peakAction = action;
                peak = true;
            }
        }
        if (peak)
            continue;
        hasRepetitions |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
        hasAggregates |= std::strncmp(argv[i], "--benchmark_display_aggregates_only", 35) == 0;
        hasInterleaving |= std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
        options.args.push_back(argv[i]);
    }
    if (!hasRepetitions)
        options.args.push_back(repetitions);
    if (!hasAggregates)
        options.args.push_back(aggregates);
    if (!hasInterleaving)
        options.args.push_back(interleaving);
    options.args.push_back(nullptr);
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Options options = ParseOptions(argc, argv);
    int args = int(options.args.size()) - 1;
    if (options.peakMemoryPath.isEmpty()) {
        benchmark::Initialize(&args, options.args.data());
        if (benchmark::ReportUnrecognizedArguments(args, options.args.data()))
            return 1;
    } else {
        args = 1;
    }

    tk::Runtime runtime(args, options.args.data());
    QCoreApplication::setApplicationName(QStringLiteral("Grellow"));
    if (!options.peakMemoryPath.isEmpty())
        return PeakMemory::RunChild(options.peakMemoryPath, options.peakAction);

    g_program = QCoreApplication::applicationFilePath();
    Fixtures fixtures;
    if (!fixtures.IsValid())
        return 1;
    g_fixtures = &fixtures;
    grellowtest::ScriptedDialogs dialogs;
    g_dialogs = &dialogs;
    benchprogram::Start();

    Sizes sizes;
    if (options.smoke)
        sizes = {20, 50, 100, 1000, qint64(8) << 20};
    LazyFixture narrow([&] { return fixtures.Table(kShownRows, sizes.narrowFields); });
    LazyFixture wide([&] { return fixtures.Table(kShownRows, sizes.wideFields); });
    LazyFixture smallHeading([&] { return fixtures.Table(0, sizes.smallHeading); });
    LazyFixture largeHeading([&] { return fixtures.Table(0, sizes.largeHeading); });
    LazyFixture padded([&] { return fixtures.Padded(narrow.Get(), sizes.paddedBytes); });

    const QString narrowName = QStringLiteral("%1x%2").arg(kShownRows).arg(sizes.narrowFields);
    const QString wideName = QStringLiteral("%1x%2").arg(kShownRows).arg(sizes.wideFields);
    const QString smallName = QStringLiteral("heading_%1").arg(sizes.smallHeading);
    const QString largeName = QStringLiteral("heading_%1").arg(sizes.largeHeading);
    const QString paddedName =
        QStringLiteral("%1_padded_to_%2MiB").arg(narrowName).arg(sizes.paddedBytes >> 20);

    const auto timed = [](const std::string &name, auto function, LazyFixture *fixture) {
        benchmark::RegisterBenchmark(name.c_str(), function, fixture)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    timed(Name("Floor", narrowName), Floor, &narrow);
    timed(Name("Loader", narrowName), Loader, &narrow);
    timed(Name("Floor", wideName), Floor, &wide);
    timed(Name("Loader", wideName), Loader, &wide);
    timed(Name("Loader", smallName), Loader, &smallHeading);
    timed(Name("Loader", largeName), Loader, &largeHeading);
    timed(Name("Loader", paddedName), Loader, &padded);
    timed(Name("Copy", wideName), CopyText, &wide);
    const auto peakMemory = [](const std::string &name, LazyFixture *fixture,
                               PeakMemory::Action action) {
        benchmark::RegisterBenchmark(name.c_str(), PeakMemoryOf, fixture, action)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    };
    peakMemory(Name("PeakMemory", wideName), &wide, PeakMemory::Action::Load);
    peakMemory(Name("PeakMemory", "copy_" + wideName), &wide, PeakMemory::Action::Copy);

    SummaryReporter reporter;
    reporter.AddTimeRatio("loader / floor, " + narrowName.toStdString(), Name("Loader", narrowName),
                          Name("Floor", narrowName), 3);
    reporter.AddTimeRatio("loader / floor, " + wideName.toStdString(), Name("Loader", wideName),
                          Name("Floor", wideName), 3);
    reporter.AddCounter("peak memory above empty window / file size, " + wideName.toStdString(),
                        Name("PeakMemory", wideName), "peak_per_file_byte", 3);
    reporter.AddTimeRatio("copy all rows / floor, " + wideName.toStdString(),
                          Name("Copy", wideName), Name("Floor", wideName), 3);
    reporter.AddCounter("copy peak above loaded window / file size, " + wideName.toStdString(),
                        Name("PeakMemory", "copy_" + wideName), "peak_per_file_byte", 3);
    reporter.AddTimeRatio("loader " + largeName.toStdString() + " / " + smallName.toStdString(),
                          Name("Loader", largeName), Name("Loader", smallName), 12);
    reporter.AddTimeRatio("loader " + paddedName.toStdString() + " / " + narrowName.toStdString(),
                          Name("Loader", paddedName), Name("Loader", narrowName), 1.1);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return runtime.Exit();
}
