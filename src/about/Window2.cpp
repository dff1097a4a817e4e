#include "Window2.h"

namespace grellow {

namespace {
tk::WindowProperties WindowValues()
{
    tk::WindowProperties p;
    p.width = 366;
    p.height = 337;
    p.typeCode = 8;
    p.title = QStringLiteral("About");
    p.maximizeButton = false;
    p.minimizeButton = false;
    p.resizable = false;
    return p;
}
} // namespace

Window2::Window2() : tk::Window(QStringLiteral("Window2.Window2")) {}

void Window2::Show()
{
    show();
    raise();
    activateWindow();
}

void Window2::Layout()
{
    ApplyProperties(WindowValues());
}

void Window2::CreateControls()
{
    CreateControls0();
}

void Window2::CreateControls0() {}

} // namespace grellow

grellow::Window2 &Window2()
{
    return tk::Window::Shared<grellow::Window2>(QStringLiteral("Window2.Window2"));
}
