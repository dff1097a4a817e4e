/*
 * Measures memory in a child process and reads its report back. Measure restarts the given program
 * with Flag's prefix joined to the path as one argument. It waits up to five minutes and expects
 * exactly three space-separated numbers on standard output. RunChild is the child's side. It
 * starts the program and, for a copy, loads the file. It then takes the resident base, resets the
 * peak, performs the action and prints base, peak and heap.
 */
#include "PeakMemory.h"

#include "BenchProgram.h"
#include "HostileFiles.h"
#include "TestSupport.h"
#include "core/Window1.h"
#include "toolkit/ListBox.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <malloc.h>

const char *PeakMemory::Flag(Action action)
{
    return action == Action::Copy ? "--grellow_peak_memory_copy=" : "--grellow_peak_memory=";
}

PeakMemory::Result PeakMemory::Measure(const QString &program, const QString &path, Action action)
{
    Result result;
    QProcess child;
    // The flag and path are a single argument, so ParseOptions recognises it by prefix and takes
    // the rest as the path.
    child.start(program, {QLatin1String(Flag(action)) + path});
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        result.error = QStringLiteral("the memory probe failed: ") +
                       QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
        return result;
    }
    const QStringList values =
        QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(u' ');
    if (values.size() != 3) {
        result.error = QStringLiteral("the memory probe said nothing useful");
        return result;
    }
    result.baseBytes = values[0].toLongLong();
    result.peakBytes = values[1].toLongLong();
    result.heapBytes = values[2].toLongLong();
    result.ok = true;
    return result;
}

int PeakMemory::RunChild(const QString &path, Action action)
{
    grellowtest::ScriptedDialogs dialogs;
    benchprogram::Start();
    if (action == Action::Copy)
        benchprogram::Load(path);
    const qint64 base = grellowtest::ResidentKiB() * 1024;
    // The base is read before the reset, so a copy's preliminary load counts in the base and not
    // in the peak.
    if (base < 0 || !grellowtest::ResetPeakResident()) {
        std::fprintf(stderr, "cannot read or reset this process's peak resident size\n");
        return 1;
    }
    if (action == Action::Copy) {
        tk::ListBox &list = ::Window1().Listbox1();
        list.selectAll();
        QCoreApplication::processEvents();
        const QString text = list.SelectedRowsText();
        // An empty result means the selection or copy did nothing, so it counts as a failed probe.
        if (text.isEmpty()) {
            std::fprintf(stderr, "the copy gave no text\n");
            return 1;
        }
    } else {
        benchprogram::Load(path);
    }
    const qint64 peak = grellowtest::PeakResidentKiB() * 1024;
    // Heap in use is the sum of allocated small blocks and mmapped blocks.
    const struct mallinfo2 heap = mallinfo2();
    // A message box means the load failed, so nothing is printed and the parent reports the text
    // on stderr.
    if (!dialogs.messages.isEmpty()) {
        std::fprintf(stderr, "the load showed a message\n");
        return 1;
    }
    std::printf("%lld %lld %lld\n", static_cast<long long>(base), static_cast<long long>(peak),
                static_cast<long long>(heap.uordblks + heap.hblkhd));
    std::fflush(stdout);
    return 0;
}
