/*
 * Checks that running the program's LateStartup through the runtime brings up the open-file dialog
 * once, and only after the main window is visible. A ScriptedDialogs subclass notes, at the moment
 * the dialog is requested, whether Window1 is open and shown.
 */
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "core/Startup.h"
#include "core/Window1.h"
#include "toolkit/Runtime.h"

#include <QtTest>

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void openDialogComesUpOverShownWindow();
};

// The Open event comes a turn after late start-up; it must still come, once, with the
// main window already shown.
void StartupTest::openDialogComesUpOverShownWindow()
{
    struct Dialogs : grellowtest::ScriptedDialogs {
        tk::FolderItem GetOpenFile(const QString &filterText) override
        {
            windowShown = tk::Window::FindOpen(QStringLiteral("Window1.Window1")) != nullptr &&
                          ::Window1().isVisible();
            return ScriptedDialogs::GetOpenFile(filterText);
        }
        bool windowShown = false;
    } dialogs;
    grellowtest::StartApplication();
    tk::Runtime::Instance().Initialize(&grellow::LateStartup);
    QTRY_COMPARE(dialogs.openFilters.size(), 1);
    QVERIFY(dialogs.windowShown);
    // One more event pass after the first request, so a second request would show up as an extra
    // filter.
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.openFilters, QStringList{QStringLiteral("application/text")});
}

GRELLOW_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
