#pragma once

#include "toolkit/Window.h"

namespace tk {
class FramedPanel;
class Label;
class PushButton;
} // namespace tk

namespace grellow {

// The About window: the version line, a description, the link to the maker's page and
// a Close button.
class Window2 : public tk::Window {
    Q_OBJECT

public:
    Window2();

    // Shows the window without making it modal.
    void Show();

    tk::PushButton &PushButton1() const;
    tk::FramedPanel &Placard1() const;
    tk::Label &StaticText1() const;
    tk::Label &Label2() const;
    tk::Label &Label1() const;

protected:
    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
    void PushButton1_Action(tk::PushButton &sender);
    void Label1_MouseUp(tk::Label &sender, qint64 x, qint64 y);
    bool Label1_MouseDown(tk::Label &sender, qint64 x, qint64 y);
    void Event_Open() override;
};

} // namespace grellow

// The open About window, built when none is open.
grellow::Window2 &Window2();
