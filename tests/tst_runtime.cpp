#include "LogLines.h"
#include "TestSupport.h"
#include "toolkit/Application.h"
#include "toolkit/ErrorBoundary.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Log.h"
#include "toolkit/Runtime.h"
#include "toolkit/Window.h"

#include <QTemporaryFile>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <unistd.h>

using grellowtest::LogLines;
using grellowtest::ScriptedDialogs;
using Thrower = std::function<void()>;
Q_DECLARE_METATYPE(Thrower)

namespace {
// What the process writes to stderr while the call runs. QtTest takes Qt's messages for
// its own log; for the call, Qt's own handler writes them to stderr, as in the program,
// behind the escaping the runtime puts in front of it.
QByteArray StderrOf(const std::function<void()> &call)
{
    QTemporaryFile capture;
    if (!capture.open())
        return "no file to capture stderr in";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    const QtMessageHandler testLog = qInstallMessageHandler(nullptr);
    tk::InstallControlEscaping();
    call();
    qInstallMessageHandler(testLog);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    capture.seek(0);
    return capture.readAll();
}

const QString kProbeClass = QStringLiteral("Probe.Probe");

class ProbeWindow : public tk::Window {
    Q_OBJECT

public:
    ProbeWindow() : tk::Window(kProbeClass) {}

protected:
    void Layout() override
    {
        tk::WindowProperties p;
        p.title = QStringLiteral("Probe");
        ApplyProperties(p);
    }
    void CreateControls() override {}
};

// Writes down the application events it gets, and whether the probe window was shown
// when Open came.
class ProbeApplication : public tk::Application {
    Q_OBJECT

public:
    QStringList events;
    bool shownAtOpen = false;

protected:
    void Event_Open() override
    {
        const tk::Window *window = tk::Window::FindOpen(kProbeClass);
        shownAtOpen = window && window->isVisible();
        events.append(QStringLiteral("Open"));
    }
};
} // namespace

class RuntimeTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { grellowtest::CloseAllWindows(); }

    void startUpOpensAfterLateStartup_data();
    void startUpOpensAfterLateStartup();
    void uncaughtErrorIsLoggedAndShown_data();
    void uncaughtErrorIsLoggedAndShown();
    void controlCharactersReachStderrEscaped_data();
    void controlCharactersReachStderrEscaped();
};

void RuntimeTest::startUpOpensAfterLateStartup_data()
{
    QTest::addColumn<bool>("lateStartupThrows");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("late start-up shows a window") << false << QStringList() << QStringList();
    QTest::newRow("late start-up fails after showing it")
        << true << QStringList{"The settings are gone."}
        << QStringList{"tk: IOException: The settings are gone."};
}

// Late start-up runs first; Open comes a turn later, once, over the window it showed,
// even when late start-up failed.
void RuntimeTest::startUpOpensAfterLateStartup()
{
    QFETCH(bool, lateStartupThrows);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, log);

    ScriptedDialogs dialogs;
    auto owned = std::make_unique<ProbeApplication>();
    ProbeApplication &app = *owned;
    tk::Runtime::Instance().SetApplication(std::move(owned));
    QStringList eventsAtLateStartup{QStringLiteral("none yet")};
    LogLines lines;
    tk::Runtime::Instance().Initialize([&] {
        eventsAtLateStartup = app.events;
        (new ProbeWindow())->Construct();
        if (lateStartupThrows)
            throw tk::IOException(QStringLiteral("The settings are gone."));
    });
    QVERIFY(eventsAtLateStartup.contains(QStringLiteral("none yet")));

    QTRY_COMPARE(app.events, QStringList{QStringLiteral("Open")});
    QCoreApplication::processEvents();
    QCOMPARE(app.events, QStringList{QStringLiteral("Open")});
    QCOMPARE(eventsAtLateStartup, QStringList());
    QVERIFY(app.shownAtOpen);
    QCOMPARE(dialogs.messages, messages);
    // The offscreen platform has warnings of its own about the window.
    QCOMPARE(lines.lines.filter(QRegularExpression(QStringLiteral("^tk: "))), log);
}

void RuntimeTest::uncaughtErrorIsLoggedAndShown_data()
{
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("toolkit error")
        << Thrower([] { throw tk::NilObjectException(QStringLiteral("The list is gone.")); })
        << "The list is gone."
        << "tk: NilObjectException: The list is gone.";
    QTest::newRow("standard exception")
        << Thrower([] { throw std::length_error("The line is too long."); })
        << "The line is too long."
        << "tk: error: The line is too long.";
    QTest::newRow("something that is no exception")
        << Thrower([] { throw 42; }) << "An unknown error occurred."
        << "tk: error: An unknown error occurred.";
}

// What escapes guarded program code is written to stderr with its kind, shown to the
// user, and the guarded call gives its fallback.
void RuntimeTest::uncaughtErrorIsLoggedAndShown()
{
    QFETCH(Thrower, thrower);
    QFETCH(QString, message);
    QFETCH(QString, logLine);

    ScriptedDialogs dialogs;
    LogLines lines;
    tk::Guarded(thrower);
    const int result = tk::Guarded(-1, [&] {
        thrower();
        return 1;
    });
    QCOMPARE(result, -1);
    QCOMPARE(dialogs.messages, QStringList(2, message));
    QCOMPARE(lines.lines, QStringList(2, logLine));
}

void RuntimeTest::controlCharactersReachStderrEscaped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");

    QTest::newRow("terminal title, clear screen and red")
        << "\x1B]0;TITLE\x07\x1B[2J\x1B[31m red.csv"
        << "\\x1B]0;TITLE\\x07\\x1B[2J\\x1B[31m red.csv";
    QTest::newRow("CR, LF and tab") << "a\rb\nc\td.csv"
                                    << "a\\x0Db\\x0Ac\\x09d.csv";
    QTest::newRow("NUL and the last C0") << QStringLiteral("a\0b\x1F.csv") << "a\\x00b\\x1F.csv";
    QTest::newRow("DEL") << "a\x7F.csv"
                         << "a\\x7F.csv";
    QTest::newRow("C1: first, CSI and last")
        << QStringLiteral("\u0080\u009B\u009F.csv") << "\\x80\\x9B\\x9F.csv";
    QTest::newRow("space and no-break space stay")
        << QStringLiteral(" \u00A0.csv") << QStringLiteral(" \u00A0.csv");
    QTest::newRow("letters, backslash and emoji stay")
        << QStringLiteral("\u00E9t\u00E9 \u65E5\u672C\\x1B \U0001F600.csv")
        << QStringLiteral("\u00E9t\u00E9 \u65E5\u672C\\x1B \U0001F600.csv");
}

// The line on stderr shows every control character as an escape, so a terminal acts on
// none; the rest of the name and the message box stay as they are.
void RuntimeTest::controlCharactersReachStderrEscaped()
{
    QFETCH(QString, name);
    QFETCH(QString, written);

    ScriptedDialogs dialogs;
    const QString message =
        QStringLiteral("Cannot open \u201c%1\u201d: No such file or directory.");
    const QByteArray err = StderrOf(
        [&] { tk::HandleUncaught(std::make_exception_ptr(tk::IOException(message.arg(name)))); });
    QCOMPARE(QString::fromUtf8(err),
             QStringLiteral("tk: IOException: ") + message.arg(written) + u'\n');
    QCOMPARE(dialogs.messages, QStringList{message.arg(name)});
}

GRELLOW_TEST_MAIN(RuntimeTest)
#include "tst_runtime.moc"
