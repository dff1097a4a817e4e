#include "Runtime.h"

#include "Application.h"
#include "ErrorBoundary.h"
#include "Exceptions.h"
#include "FolderItem.h"
#include "Log.h"
#include "Window.h"

#include <QApplication>
#include <QFile>
#include <QObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace tk {

namespace {
Runtime *s_current = nullptr;
}

Runtime::Runtime(int &argc, char **argv) : m_settingsDir(std::make_unique<QTemporaryDir>())
{
    // Before anything can write a line, Qt's start-up included.
    InstallControlEscaping();
    // The program keeps nothing between runs, but Qt's open dialog saves its history
    // as user settings: send those to a folder that goes with the process.
    if (m_settingsDir->isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir->path());
    }
    if (!QApplication::instance()) {
        m_qapp = std::make_unique<QApplication>(argc, argv);
        for (int i = 1; i < argc; ++i)
            m_arguments.append(QByteArray(argv[i]));
    } else {
        // Qt took its options out of another argv; what it kept is all there is.
        const QStringList arguments = QCoreApplication::arguments();
        for (qsizetype i = 1; i < arguments.size(); ++i)
            m_arguments.append(QFile::encodeName(arguments.at(i)));
    }
    s_current = this;
}

Runtime::~Runtime()
{
    Finalise();
    if (s_current == this)
        s_current = nullptr;
}

Runtime *Runtime::Current()
{
    return s_current;
}

Runtime &Runtime::Instance()
{
    if (!s_current)
        throw NilObjectException(QStringLiteral("The toolkit's runtime is not running."));
    return *s_current;
}

void Runtime::SetApplication(std::unique_ptr<Application> app)
{
    m_app = std::move(app);
}

Application *Runtime::ApplicationObject() const
{
    return m_app.get();
}

void Runtime::Adopt(std::unique_ptr<QObject> object)
{
    m_adopted.push_back(std::move(object));
}

void Runtime::Initialize(std::function<void()> lateStartup)
{
    m_lateStartup = std::move(lateStartup);
    QTimer::singleShot(0, [this] { StartUp(); });
}

void Runtime::StartUp()
{
    if (m_lateStartup)
        Guarded(m_lateStartup);
    Application *app = m_app.get();
    if (!app)
        return;
    for (const FolderItem &item : LaunchDocuments())
        app->RaiseOpenDocument(item);
    // Open waits one turn of the event loop, so the window that late start-up showed
    // is mapped before the open dialog is built, not after.
    QTimer::singleShot(0, app, [app] { app->RaiseOpen(); });
}

QString Runtime::SettingsPath() const
{
    return m_settingsDir->path();
}

int Runtime::RunEventLoop()
{
    m_exitCode = QApplication::exec();
    return m_exitCode;
}

int Runtime::Exit()
{
    Finalise();
    return m_exitCode;
}

QList<FolderItem> Runtime::LaunchDocuments() const
{
    QList<FolderItem> items;
    for (const QByteArray &argument : m_arguments)
        items.append(FolderItem::FromNativePath(argument));
    return items;
}

void Runtime::Finalise()
{
    if (m_finalised)
        return;
    m_finalised = true;
    // Windows and menus are widgets: they must go before the Qt application does.
    Window::DestroyAll();
    while (!m_adopted.empty()) {
        // Out of the list before it goes, should its destructor reach the runtime.
        const std::unique_ptr<QObject> last = std::move(m_adopted.back());
        m_adopted.pop_back();
    }
    m_app.reset();
}

} // namespace tk
