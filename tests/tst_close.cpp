/*
 * Checks how the application's event loop ends. Closing the main window, either by a close event
 * like the window manager's or by the File menu's Quit item, must make QApplication::exec return
 * 0, leave no open Window1 and show no messages, even with the About window open. Closing only the
 * About window must leave the loop running. Each test runs the real loop alongside a timer that
 * exits it with kStillRunning, so a hang becomes a failed comparison. cleanup closes all windows
 * between cases.
 */
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "about/Window2.h"
#include "core/Window1.h"
#include "toolkit/Runtime.h"

#include <QAction>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using grellowtest::ScriptedDialogs;

namespace {
// What the event loop returns when nothing ended it in time.
constexpr int kStillRunning = 99;

// The item as the window's menu bar shows it.
QAction *MenuAction(QWidget &window, const QString &name)
{
    // static_cast does no check, so the window passed must be a QMainWindow. qobject_cast yields
    // null when there is no menu widget or it is not a QMenuBar.
    auto *bar = qobject_cast<QMenuBar *>(static_cast<QMainWindow &>(window).menuWidget());
    if (!bar)
        return nullptr;
    // Searches one level only: the direct items of each top menu, matched by objectName rather
    // than text.
    for (QAction *menu : bar->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *action : menu->menu()->actions()) {
            if (action->objectName() == name)
                return action;
        }
    }
    return nullptr;
}
} // namespace

class CloseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { grellowtest::StartApplication(); }
    void cleanup() { grellowtest::CloseAllWindows(); }

    void closingMainWindowEndsLoop_data();
    void closingMainWindowEndsLoop();
    void closingAboutWindowKeepsRunning();
};

void CloseTest::closingMainWindowEndsLoop_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("aboutOpen");

    QTest::newRow("window manager") << "manager" << false;
    QTest::newRow("window manager, About open") << "manager" << true;
    QTest::newRow("File > Quit, About open") << "quit" << true;
}

void CloseTest::closingMainWindowEndsLoop()
{
    QFETCH(QString, how);
    QFETCH(bool, aboutOpen);
    ScriptedDialogs dialogs;
    grellow::Window1 &main = ::Window1();
    QVERIFY(QTest::qWaitForWindowExposed(&main, 5000));
    QPointer<QWidget> about;
    if (aboutOpen) {
        ::Window2().Show();
        about = &::Window2();
        QVERIFY(QTest::qWaitForWindowExposed(about, 5000));
    }
    QAction *quit = MenuAction(main, QStringLiteral("FileQuit"));
    QVERIFY(quit);

    // A zero-delay timer runs the close only once exec below has started the loop, so the close
    // has a loop to end.
    QTimer::singleShot(0, &main, [&main, how, quit] {
        if (how == QStringLiteral("manager")) {
            // What the platform sends when the window manager asks the window to close.
            QCloseEvent close;
            // Sent to the QWindow rather than the widget, so it takes the same route as a platform
            // close request.
            QCoreApplication::sendEvent(main.windowHandle(), &close);
        } else {
            quit->trigger();
        }
    });
    // Exits with kStillRunning after 10 seconds if closing did not end the loop; it is stopped
    // right after exec returns.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    watchdog.start(10000);
    const int code = QApplication::exec();
    watchdog.stop();

    QVERIFY2(code != kStillRunning, "closing the main window did not end the event loop");
    QCOMPARE(code, 0);
    // Once the main window is closed, no open window with that name may remain.
    QCOMPARE(tk::Window::FindOpen(QStringLiteral("Window1.Window1")), nullptr);
    QCOMPARE(dialogs.messages, QStringList());
}

void CloseTest::closingAboutWindowKeepsRunning()
{
    ScriptedDialogs dialogs;
    grellow::Window1 &main = ::Window1();
    ::Window2().Show();
    QPointer<grellow::Window2> about = &::Window2();
    QVERIFY(QTest::qWaitForWindowExposed(about, 5000));

    QTimer::singleShot(0, about, [about] { about->close(); });
    // Ends the loop 200 ms later with kStillRunning. Getting that value back shows that closing
    // About did not end the loop by itself.
    QTimer::singleShot(200, [] { QCoreApplication::exit(kStillRunning); });
    QCOMPARE(QApplication::exec(), kStillRunning);
    QVERIFY(main.IsOpen());
}

GRELLOW_TEST_MAIN(CloseTest)
#include "tst_close.moc"
