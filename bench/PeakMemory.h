#pragma once

#include <QString>

// Peak memory of one load, measured in a fresh process so that nothing an earlier
// load left in the allocator hides or adds to it.
//
// The child runs the program's start-up to the shown, painted, empty window and takes
// its resident size as the base. It then resets the kernel's high-water mark
// (/proc/self/clear_refs, 5), opens the file as a user waits for it (rows emptied,
// load, events, one paint) and reads VmHWM. Peak above the empty window is
// VmHWM - base. Resident size counts everything the load touches (heap, the view's
// buffers, the stream), not just what malloc hands out.
//
// For a copy, the child loads the file first; the base is then the window with the
// file shown, and the peak is that of Select All and building the copied text.
class PeakMemory {
public:
    enum class Action { Load, Copy };

    struct Result {
        bool ok = false;
        qint64 baseBytes = 0; // resident size with the empty window
        qint64 peakBytes = 0; // high-water mark of the load
        qint64 heapBytes = 0; // heap in use after the load (mallinfo2)
        QString error;
    };

    // Starts this program again as the child, for the file.
    static Result Measure(const QString &program, const QString &path, Action action);
    // The child's flags, followed by the file's path.
    static const char *Flag(Action action);
    // The child's side: prints "base peak heap" in bytes; returns the exit code.
    static int RunChild(const QString &path, Action action);
};
