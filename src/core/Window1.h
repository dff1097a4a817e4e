#pragma once

#include "toolkit/Window.h"

namespace tk {
class ListBox;
}

namespace grellow {

// The main window: the loaded file as a table in its one control, Listbox1.
class Window1 : public tk::Window {
    Q_OBJECT

public:
    Window1();

    tk::ListBox &Listbox1() const;

protected:
    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
    void Event_Close() override;
    void Event_DropObject(tk::DragItem &obj, qint64 action) override;
    void Event_Open() override;
};

} // namespace grellow

// The open main window, built and shown on first use.
grellow::Window1 &Window1();
