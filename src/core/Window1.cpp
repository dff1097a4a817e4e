/*
 * Builds the main window, which holds one list control, and routes a closed window and dropped
 * files to the application object. Layout attaches the shared menu bar and applies the window
 * properties. CreateControls0 adds and places the list, and Event_Open makes the window accept
 * drops of the registered file type. A dropped file clears the list before App::ProcessFile fills
 * it, since ProcessFile only adds rows. The free function Window1() returns the shared instance
 * through which the rest of the program reaches the list.
 */
#include "Window1.h"

#include "App.h"
#include "FileTypes.h"
#include "MenuBar1.h"
#include "toolkit/DragItem.h"
#include "toolkit/ListBox.h"

namespace grellow {

namespace {
const QString kClassName = QStringLiteral("Window1.Window1");

tk::WindowProperties WindowValues()
{
    tk::WindowProperties p;
    p.width = 600;
    p.height = 400;
    p.minWidth = 64;
    p.minHeight = 64;
    p.maxWidth = 32000;
    p.maxHeight = 32000;
    p.typeCode = 0;
    p.title = QStringLiteral("Untitled");
    p.closeButton = true;
    p.maximizeButton = true;
    p.minimizeButton = true;
    p.fullScreenButton = false;
    p.resizable = true;
    p.composite = false;
    p.macProcID = 0;
    p.fullScreen = false;
    p.defaultLocation = 0;
    p.visible = true;
    p.hasBackColor = false;
    p.backColor = QColor(0xFF, 0xFF, 0xFF);
    p.menuBarVisible = true;
    return p;
}

tk::ListBoxProperties ListValues()
{
    tk::ListBoxProperties p;
    p.enabled = true;
    p.visible = true;
    p.font.bold = false;
    // One column until ProcessFile sets one per heading plus the line-number column.
    p.columnCount = 1;
    p.columnWidths = QString();
    p.defaultRowHeight = -1;
    p.headingIndex = -1;
    p.initialValue = QString();
    p.font.italic = false;
    p.tabStop = true;
    p.font.underline = false;
    p.hasBorder = true;
    p.gridLinesHorizontal = 2;
    p.gridLinesVertical = 2;
    p.hasHeading = true;
    p.tooltip = QString();
    p.scrollBarHorizontal = true;
    p.scrollBarVertical = true;
    p.font.name = QStringLiteral("System");
    p.font.size = 0;
    p.scrollBarsAutoHide = true;
    p.columnsResizable = true;
    p.dragReorderRows = false;
    p.selectionType = 1;
    return p;
}

// Locked on all four sides. 20 + 560 and 14 + 366 leave a 20-pixel margin at the right and bottom
// of the 600 by 400 window.
tk::ControlGeometry ListGeometry()
{
    tk::ControlGeometry g;
    g.left = 20;
    g.top = 14;
    g.width = 560;
    g.height = 366;
    g.lockLeft = true;
    g.lockTop = true;
    g.lockRight = true;
    g.lockBottom = true;
    return g;
}
} // namespace

Window1::Window1() : tk::Window(kClassName) {}

tk::ListBox &Window1::Listbox1() const
{
    return Control<tk::ListBox>(QStringLiteral("Listbox1"));
}

void Window1::Layout()
{
    SetMenuBar(&::MenuBar1());
    ApplyProperties(WindowValues());
}

void Window1::CreateControls()
{
    CreateControls0();
}

void Window1::CreateControls0()
{
    AddControl<tk::ListBox>(QStringLiteral("Listbox1"));
    tk::ListBox &list = Control<tk::ListBox>(QStringLiteral("Listbox1"));
    Place(list, ListGeometry());
    list.ApplyProperties(ListValues());
}

// Closing the main window ends the program with exit code 0.
void Window1::Event_Close()
{
    ::App().Quit(0);
}

void Window1::Event_DropObject(tk::DragItem &obj, qint64 action)
{
    Q_UNUSED(action)
    if (!obj.FolderItemAvailable())
        return;
    const tk::FolderItem file = obj.FolderItemValue();
    if (file.IsNull())
        return;
    ::Window1().Listbox1().DeleteAllRows();
    ::App().ProcessFile(file);
}

void Window1::Event_Open()
{
    AcceptFileDrop(FileTypes::All());
}

} // namespace grellow

grellow::Window1 &Window1()
{
    return tk::Window::Shared<grellow::Window1>(QStringLiteral("Window1.Window1"));
}
