/*
 * Runs start-up in a fixed order: file types first, then the application object with its version
 * and menu bar, then the menu handlers, then the event loop. The main window is built later,
 * through the runtime's LateStartup callback. Any exception that escapes start-up or the loop goes
 * to tk::HandleUncaught.
 */
#include "Startup.h"

#include "App.h"
#include "FileTypes.h"
#include "MenuBar1.h"
#include "Version.h"
#include "Window1.h"
#include "toolkit/ErrorBoundary.h"
#include "toolkit/Runtime.h"

#include <functional>
#include <memory>

namespace grellow {

void Main()
{
    try {
        EarlyStartup();
        tk::Runtime::Instance().Initialize(&LateStartup);
        tk::Runtime::Instance().RunEventLoop();
    } catch (...) {
        tk::HandleUncaught(std::current_exception());
    }
}

void EarlyStartup()
{
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
}

void InitFileTypes()
{
    FileTypes::Initialize();
}

void NewAppInstance()
{
    tk::Runtime::Instance().SetApplication(std::make_unique<App>());
    tk::Application::Version version;
    version.major = version::kMajor;
    version.minor = version::kMinor;
    version.bug = version::kBug;
    version.nonRelease = 0;
    version.stageCode = 3;
    // With major 2, minor 3 and bug 5, the short version is 2.3 and the long one is Grellow 2.3.5.
    version.shortVersion = QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
    version.longVersion =
        QStringLiteral("Grellow %1.%2").arg(version.shortVersion).arg(version.bug);
    version.packageInfo = version.longVersion;
    ::App().SetVersion(version);
    ::App().SetMenuBar(&::MenuBar1());
}

// Must follow NewAppInstance: ::App() throws while no application object exists, and each handler
// is bound to that object.
void ApplicationAddMenuHandlers()
{
    ::App().AddMenuHandler(QStringLiteral("fileOpen"), std::bind(&App::fileOpen_Action, &::App()));
    ::App().AddMenuHandler(QStringLiteral("HelpAboutGrellow"),
                           std::bind(&App::HelpAboutGrellow_Action, &::App()));
}

void LateStartup()
{
    MakeDefaultView();
}

void MakeDefaultView()
{
    ::Window1();
}

} // namespace grellow
