/*
 * Builds the About window: a framed panel holding the description and a version line, a link label
 * below it and a Close button. CreateControls0 makes each control by name, and the accessors reach
 * it again under that same name. The helpers in the anonymous namespace fill the property and
 * geometry records the toolkit applies. Event_Open fills the version line from the application
 * object, the Close button closes the shared window, and a press on the link label opens the
 * download page in the browser. The free function Window2() hands out the shared instance that the
 * application's About command shows.
 */
#include "Window2.h"

#include "core/App.h"
#include "toolkit/Browser.h"
#include "toolkit/FramedPanel.h"
#include "toolkit/Label.h"
#include "toolkit/PushButton.h"

namespace grellow {

namespace {
// The label shows the maker's site; a press on it opens the download page.
const QString kMakerAddress = QStringLiteral("grellow.example.org");
const QString kDownloadAddress = QStringLiteral("https://grellow.example.org/download");

const QString kDescription = QStringLiteral("Grellow, a viewer for delimited text files.\n"
                                            "\n"
                                            "Display CSV files.\n"
                                            "-> extensions: .csv, .tab, .txt, .xls\n"
                                            "-> Loads max 1000 lines\n"
                                            "-> First line is used for column headings\n"
                                            "\n"
                                            "Drag or drop a file on its icon,\n"
                                            "its open window or choose Open...\n"
                                            "from the File-menu.");

// The About window's fixed frame: 366 by 337, not resizable, with only a close button.
tk::WindowProperties WindowValues()
{
    tk::WindowProperties p;
    p.width = 366;
    p.height = 337;
    p.minWidth = 64;
    p.minHeight = 64;
    p.maxWidth = 32000;
    p.maxHeight = 32000;
    p.typeCode = 8;
    p.title = QStringLiteral("About");
    p.closeButton = true;
    p.maximizeButton = false;
    p.minimizeButton = false;
    p.fullScreenButton = false;
    p.resizable = false;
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

// locked sets only the left and top locks, and the right and bottom locks are never set. An empty
// parent places the control in the window itself; otherwise it goes in the control of that name.
tk::ControlGeometry Geometry(int left, int top, int width, int height, bool locked,
                             const QString &parent = QString())
{
    tk::ControlGeometry g;
    g.left = left;
    g.top = top;
    g.width = width;
    g.height = height;
    g.lockLeft = locked;
    g.lockTop = locked;
    g.lockRight = false;
    g.lockBottom = false;
    g.parent = parent;
    return g;
}

tk::PushButtonProperties CloseButtonValues()
{
    tk::PushButtonProperties p;
    p.caption = QStringLiteral("Close");
    p.buttonStyle = 0;
    p.enabled = true;
    p.visible = true;
    p.tooltip = QString();
    p.tabStop = true;
    return p;
}

tk::FramedPanelProperties PanelValues()
{
    tk::FramedPanelProperties p;
    p.value = false;
    p.enabled = true;
    p.visible = true;
    p.tooltip = QString();
    p.transparent = true;
    return p;
}

tk::LabelProperties LabelValues(const QString &text, bool multiline, const QColor &color,
                                bool transparent)
{
    tk::LabelProperties p;
    p.text = text;
    p.multiline = multiline;
    p.selectable = false;
    p.textAlign = 2;
    p.textColor = color;
    p.transparent = transparent;
    p.enabled = true;
    p.visible = true;
    p.tooltip = QString();
    return p;
}
} // namespace

Window2::Window2() : tk::Window(QStringLiteral("Window2.Window2")) {}

// show alone does nothing for an About window that is already open behind others. raise and
// activateWindow bring it to the front and give it focus, so choosing About again reuses it.
void Window2::Show()
{
    show();
    raise();
    activateWindow();
}

// Each accessor looks the control up under the name CreateControls0 gave it, so renaming a control
// means renaming it in both places.
tk::PushButton &Window2::PushButton1() const
{
    return Control<tk::PushButton>(QStringLiteral("PushButton1"));
}

tk::FramedPanel &Window2::Placard1() const
{
    return Control<tk::FramedPanel>(QStringLiteral("Placard1"));
}

tk::Label &Window2::StaticText1() const
{
    return Control<tk::Label>(QStringLiteral("StaticText1"));
}

tk::Label &Window2::Label2() const
{
    return Control<tk::Label>(QStringLiteral("Label2"));
}

tk::Label &Window2::Label1() const
{
    return Control<tk::Label>(QStringLiteral("Label1"));
}

void Window2::Layout()
{
    ApplyProperties(WindowValues());
}

void Window2::CreateControls()
{
    CreateControls0();
}

void Window2::CreateControls0()
{
    const QString panel = QStringLiteral("Placard1");

    AddControl<tk::PushButton>(QStringLiteral("PushButton1"));
    tk::PushButton &button = Control<tk::PushButton>(QStringLiteral("PushButton1"));
    // The button is centred: 143 plus half its width of 80 gives 183, which is half the window's
    // width of 366.
    Place(button, Geometry(143, 297, 80, 20, false));
    button.ApplyProperties(CloseButtonValues());
    Control<tk::PushButton>(QStringLiteral("PushButton1"))
        .Action()
        .Bind(*this, &Window2::PushButton1_Action);

    AddControl<tk::FramedPanel>(panel);
    tk::FramedPanel &placard = Control<tk::FramedPanel>(panel);
    // 20 from the left plus 326 wide leaves the same 20 margin on the right of the 366-wide
    // window.
    Place(placard, Geometry(20, 21, 326, 237, false));
    placard.ApplyProperties(PanelValues());

    // The description and version labels are added after the panel and name it as their parent.
    AddControl<tk::Label>(QStringLiteral("StaticText1"));
    tk::Label &description = Control<tk::Label>(QStringLiteral("StaticText1"));
    Place(description, Geometry(38, 66, 290, 173, false, panel));
    description.ApplyProperties(LabelValues(kDescription, true, QColor(0x3F, 0x3F, 0x3F), false));

    AddControl<tk::Label>(QStringLiteral("Label2"));
    tk::Label &version = Control<tk::Label>(QStringLiteral("Label2"));
    Place(version, Geometry(40, 34, 286, 20, true, panel));
    // The version label starts as Untitled until Event_Open replaces its text.
    version.ApplyProperties(
        LabelValues(QStringLiteral("Untitled"), false, QColor(0x00, 0x00, 0x00), false));

    AddControl<tk::Label>(QStringLiteral("Label1"));
    tk::Label &link = Control<tk::Label>(QStringLiteral("Label1"));
    Place(link, Geometry(112, 265, 141, 20, true));
    // The link label is the only transparent label and is drawn in blue. Its two mouse handlers
    // are bound right after it is set up.
    link.ApplyProperties(LabelValues(kMakerAddress, false, QColor(0x00, 0x00, 0xFF), true));
    Control<tk::Label>(QStringLiteral("Label1")).MouseUp().Bind(*this, &Window2::Label1_MouseUp);
    Control<tk::Label>(QStringLiteral("Label1"))
        .MouseDown()
        .Bind(*this, &Window2::Label1_MouseDown);
}

void Window2::PushButton1_Action(tk::PushButton &sender)
{
    Q_UNUSED(sender)
    ::Window2().Close();
}

void Window2::Label1_MouseUp(tk::Label &sender, qint64 x, qint64 y)
{
    Q_UNUSED(sender)
    Q_UNUSED(x)
    Q_UNUSED(y)
}

// The download page opens on the press itself.
bool Window2::Label1_MouseDown(tk::Label &sender, qint64 x, qint64 y)
{
    Q_UNUSED(sender)
    Q_UNUSED(x)
    Q_UNUSED(y)
    tk::Browser::ShowURL(kDownloadAddress);
    return false;
}

// Runs on each opening, so the line shows the application's current short version, for example
// Grellow v2.3 when that is 2.3.
void Window2::Event_Open()
{
    tk::Label &version = Label2();
    const QString shortVersion = ::App().ShortVersion();
    version.SetText(QStringLiteral("Grellow v") + shortVersion);
}

} // namespace grellow

// Looks the window up under the same class name the constructor passes to tk::Window.
grellow::Window2 &Window2()
{
    return tk::Window::Shared<grellow::Window2>(QStringLiteral("Window2.Window2"));
}
