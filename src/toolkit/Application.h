#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace tk {

class AppleEvent;
class FolderItem;
class MenuBar;

// Base of the program's application object: version data, the menu bar, menu handlers
// registered by item name, and the application's own events.
class Application : public QObject {
    Q_OBJECT

public:
    struct Version {
        qint64 major = 0;
        qint64 minor = 0;
        qint64 bug = 0;
        qint64 nonRelease = 0;
        qint64 stageCode = 0;
        QString longVersion;
        QString shortVersion;
        QString packageInfo;
    };

    Application();
    ~Application() override;

    // The application object the runtime holds, or none.
    static Application *Instance();

    void SetVersion(const Version &version);
    const Version &VersionData() const { return m_version; }
    QString ShortVersion() const { return m_version.shortVersion; }

    void SetMenuBar(MenuBar *bar) { m_menuBar = bar; }
    MenuBar *MenuBarObject() const { return m_menuBar; }

    // Item names match registered names without regard to letter case.
    void AddMenuHandler(const QString &name, std::function<bool()> handler);
    bool HasMenuHandler(const QString &name) const;
    // Runs the handler registered under the item's name; false when none handled it.
    bool HandleMenuCommand(const QString &itemName);

    void Quit(int exitCode = 0);

    // The toolkit raises these; each guards the program's handler.
    void RaiseOpen();
    void RaiseOpenDocument(const FolderItem &item);
    bool RaiseAppleEvent(const AppleEvent &event);

protected:
    virtual bool Event_HandleAppleEvent(const AppleEvent &event, const QString &eventClass,
                                        const QString &eventID);
    virtual void Event_Open();
    virtual void Event_OpenDocument(const FolderItem &item);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Version m_version;
    MenuBar *m_menuBar = nullptr;
    QHash<QString, std::function<bool()>> m_menuHandlers;
};

} // namespace tk
