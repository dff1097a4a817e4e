#pragma once

#include "FolderItem.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
class QObject;
class QTemporaryDir;

namespace tk {

class Application;

// The process-wide runtime: the Qt application, the program's application object,
// start-up sequencing, the objects it keeps for the process and the exit code.
class Runtime {
public:
    Runtime(int &argc, char **argv);
    ~Runtime();
    Runtime(const Runtime &) = delete;
    Runtime &operator=(const Runtime &) = delete;

    static Runtime *Current();
    // Throws NilObjectException when there is no runtime.
    static Runtime &Instance();

    // The toolkit keeps the application object for the rest of the process.
    void SetApplication(std::unique_ptr<Application> app);
    Application *ApplicationObject() const;

    // Keeps a process-wide object until the runtime finalises, when it goes after the
    // windows and before the application object, the last adopted first. Nothing that
    // owns Qt objects may sit in static storage: exit() would destroy it after Qt is gone.
    void Adopt(std::unique_ptr<QObject> object);

    // Queues start-up for the event loop: late start-up, the documents named at launch,
    // then the application's Open event, so the open dialog comes up over a loaded table.
    void Initialize(std::function<void()> lateStartup);
    int RunEventLoop();
    // Closes what is still open, lets go of what it keeps and gives the exit code.
    int Exit();

    // Files handed over on the command line, as the desktop does with "Open with".
    QList<FolderItem> LaunchDocuments() const;

    // Where Qt's own widgets keep their settings for this run only.
    QString SettingsPath() const;

private:
    void Finalise();
    void StartUp();

    std::unique_ptr<QTemporaryDir> m_settingsDir;
    std::unique_ptr<QApplication> m_qapp;
    std::unique_ptr<Application> m_app;
    // After the Qt application, so that anything adopted once finalised still goes before it.
    std::vector<std::unique_ptr<QObject>> m_adopted;
    // The command line after Qt took its own options, as bytes: a file's name need not
    // be valid UTF-8, and as text it would name no file.
    QList<QByteArray> m_arguments;
    std::function<void()> m_lateStartup;
    int m_exitCode = 0;
    bool m_finalised = false;
};

} // namespace tk
