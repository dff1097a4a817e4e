// Feeds arbitrary bytes, as a file, through the loader into the real list of the main
// window (offscreen, message box answered by script), and paints the window. Any
// difference from the plain reading of the same bytes stops the run like a crash.

#include "ProgramSupport.h"
#include "ReferenceLoad.h"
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
#include <cstdio>
#include <cstdlib>

namespace {
struct Harness {
    QTemporaryDir dir;
    QString path;
    grellowtest::ScriptedDialogs dialogs;
};

Harness *s_harness = nullptr;

void Fail(const QString &what, const QByteArray &bytes)
{
    std::fprintf(stderr, "fuzz_loader: %s (input of %lld bytes)\n", qPrintable(what),
                 static_cast<long long>(bytes.size()));
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ACCESSIBILITY", "0");
    static int argc = 1;
    static char name[] = "fuzz_loader";
    static char *argv[] = {name, nullptr};
    // The fuzzer ends the process with exit(), when some of Qt's own globals are already
    // gone; tearing the windows down then would crash, so the process ends at once.
    new tk::Runtime(argc, argv);
    std::atexit([] { std::_Exit(0); });
    grellowtest::StartApplication();
    // Hidden, the window paints only when the fuzzer asks it to.
    ::Window1().hide();
    s_harness = new Harness;
    s_harness->path = s_harness->dir.filePath(QStringLiteral("input.csv"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(s_harness->path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            Fail(QStringLiteral("cannot write the input file"), bytes);
    }
    s_harness->dialogs.messages.clear();
    tk::ListBox &list = ::Window1().Listbox1();
    list.DeleteAllRows();
    ::App().ProcessFile(tk::FolderItem(s_harness->path));
    QCoreApplication::processEvents();

    const grellowtest::ReferenceLoad expected = grellowtest::ReferenceLoad::Of(bytes);
    if (const QString difference = expected.Compare(list); !difference.isEmpty())
        Fail(difference, bytes);
    const QStringList messages =
        expected.invalid ? QStringList{QStringLiteral("Not a valid CSV file.")} : QStringList();
    if (s_harness->dialogs.messages != messages)
        Fail(QStringLiteral("messages: ") + s_harness->dialogs.messages.join(u'|'), bytes);
    if (::Window1().Title() != QStringLiteral("input.csv"))
        Fail(QStringLiteral("title: ") + ::Window1().Title(), bytes);
    // Painting costs several loads, so one input in eight is painted, always the same ones.
    if (qHashBits(data, size) % 8 == 0 && ::Window1().grab().isNull())
        Fail(QStringLiteral("the window does not paint"), bytes);
    return 0;
}
