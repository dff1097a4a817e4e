/*
 * Holds the application object that the rest of the toolkit reaches through Instance, with its
 * version and its menu handlers keyed by case-folded item name. The raise functions run the
 * overridable events inside Guarded. Menu items send their commands through a handler set in the
 * constructor. File-open events from Qt become document-open events.
 */
#include "Application.h"

#include "AppleEvent.h"
#include "ErrorBoundary.h"
#include "FolderItem.h"
#include "MenuItem.h"

#include <QCoreApplication>
#include <QFileOpenEvent>

namespace tk {

namespace {
Application *s_instance = nullptr;
}

Application::Application()
{
    // The latest application constructed becomes the instance; the destructor clears it only if it
    // is still this one.
    s_instance = this;
    MenuItem::SetCommandHandler([this](const MenuItem &item) {
        if (item.ItemKind() != MenuItem::Kind::Quit)
            return HandleMenuCommand(item.Name());
        Quit(0);
        return true;
    });
    // The desktop may hand over documents as file-open events as well.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

Application::~Application()
{
    if (s_instance == this) {
        s_instance = nullptr;
        MenuItem::SetCommandHandler({});
    }
}

Application *Application::Instance()
{
    return s_instance;
}

void Application::SetVersion(const Version &version)
{
    m_version = version;
    QCoreApplication::setApplicationVersion(version.shortVersion);
}

void Application::AddMenuHandler(const QString &name, std::function<bool()> handler)
{
    // Case-folded, so fileOpen and fileOPen name the same handler; a second handler for a name
    // replaces the first.
    m_menuHandlers.insert(name.toCaseFolded(), std::move(handler));
}

bool Application::HasMenuHandler(const QString &name) const
{
    return m_menuHandlers.contains(name.toCaseFolded());
}

bool Application::HandleMenuCommand(const QString &itemName)
{
    const auto it = m_menuHandlers.constFind(itemName.toCaseFolded());
    if (it == m_menuHandlers.constEnd())
        return false;
    // Copied out of the hash before the call, so a handler that adds or removes handlers does not
    // invalidate the one running.
    const std::function<bool()> handler = it.value();
    return Guarded(false, handler);
}

void Application::Quit(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

void Application::RaiseOpen()
{
    Guarded([this] { Event_Open(); });
}

void Application::RaiseOpenDocument(const FolderItem &item)
{
    Guarded([this, &item] { Event_OpenDocument(item); });
}

bool Application::RaiseAppleEvent(const AppleEvent &event)
{
    return Guarded(false, [this, &event] {
        return Event_HandleAppleEvent(event, event.EventClass(), event.EventID());
    });
}

bool Application::Event_HandleAppleEvent(const AppleEvent &, const QString &, const QString &)
{
    return false;
}

void Application::Event_Open() {}

void Application::Event_OpenDocument(const FolderItem &) {}

bool Application::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FileOpen && watched == QCoreApplication::instance()) {
        const auto *open = static_cast<QFileOpenEvent *>(event);
        RaiseOpenDocument(FolderItem(open->file()));
        // Returning true keeps Qt from handling the event any further.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tk
