#include "LogLines.h"
#include "TestSupport.h"
#include "toolkit/Application.h"
#include "toolkit/ErrorBoundary.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Runtime.h"
#include "toolkit/Window.h"

#include <QtTest>
#include <functional>
#include <stdexcept>

using grellowtest::LogLines;
using grellowtest::ScriptedDialogs;
using Thrower = std::function<void()>;
Q_DECLARE_METATYPE(Thrower)

namespace {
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

GRELLOW_TEST_MAIN(RuntimeTest)
#include "tst_runtime.moc"
