#pragma once

#include "toolkit/Application.h"

namespace tk {
class FolderItem;
}

namespace grellow {

// The application object: version data, the two menu commands and the file loader.
class App : public tk::Application {
    Q_OBJECT

public:
    App() = default;

    bool fileOpen_Action();
    bool HelpAboutGrellow_Action();
    void GetFile();
    void ProcessFile(const tk::FolderItem &f);

protected:
    bool Event_HandleAppleEvent(const tk::AppleEvent &theEvent, const QString &eventClass,
                                const QString &eventID) override;
    void Event_Open() override;
    void Event_OpenDocument(const tk::FolderItem &item) override;
};

} // namespace grellow

// The one application object, as the toolkit holds it.
grellow::App &App();
