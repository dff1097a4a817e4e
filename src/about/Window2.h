#pragma once

#include "toolkit/Window.h"

namespace grellow {

// The About window.
class Window2 : public tk::Window {
    Q_OBJECT

public:
    Window2();

    // Shows the window without making it modal.
    void Show();

protected:
    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
};

} // namespace grellow

// The open About window, built when none is open.
grellow::Window2 &Window2();
