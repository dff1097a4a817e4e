/*
 * Builds the File, Edit and Help menus of the shared menu bar and hands the bar to the toolkit
 * runtime on first use. Each item gets a name, a caption and an optional shortcut. Items are found
 * through their menu's name, so a menu must be added before its items. Commands reach the
 * application's handlers by item name.
 */
#include "MenuBar1.h"

#include "toolkit/Exceptions.h"
#include "toolkit/Runtime.h"

#include <memory>

namespace {
// Not an owner: the runtime keeps the bar, and the bar takes itself off here when it goes.
grellow::MenuBar1 *s_menuBar = nullptr;
} // namespace

namespace grellow {

namespace {
using Kind = tk::MenuItem::Kind;
const QString kSeparator = QStringLiteral("-");
} // namespace

MenuBar1::MenuBar1()
{
    // Menus appear in the order they are appended here.
    FileMenu();
    EditMenu();
    HelpMenu();
}

MenuBar1::~MenuBar1()
{
    if (s_menuBar == this)
        s_menuBar = nullptr;
}

void MenuBar1::FileMenu()
{
    AddMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    const QString menu = QStringLiteral("FileMenu");
    // This name differs from the handler's fileOpen only in case. Application folds case when
    // matching, so the two still meet.
    AddItem(menu, Kind::Ordinary, QStringLiteral("fileOPen"), QStringLiteral("Open..."),
            QStringLiteral("Ctrl+O"));
    AddItem(menu, Kind::Ordinary, QStringLiteral("UntitledSeparator"), kSeparator, std::nullopt);
    // Application handles a Quit item itself and ends the program, without looking up a handler.
    AddItem(menu, Kind::Quit, QStringLiteral("FileQuit"), QStringLiteral("&Quit"),
            QStringLiteral("Ctrl+Q"));
}

void MenuBar1::EditMenu()
{
    AddMenu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    const QString menu = QStringLiteral("EditMenu");
    AddItem(menu, Kind::Ordinary, QStringLiteral("EditUndo"), QStringLiteral("&Undo"),
            QStringLiteral("Ctrl+Z"));
    AddItem(menu, Kind::Ordinary, QStringLiteral("UntitledMenu1"), kSeparator, std::nullopt);
    AddItem(menu, Kind::Ordinary, QStringLiteral("EditCut"), QStringLiteral("Cu&t"),
            QStringLiteral("Ctrl+X"));
    AddItem(menu, Kind::Ordinary, QStringLiteral("EditCopy"), QStringLiteral("&Copy"),
            QStringLiteral("Ctrl+C"));
    AddItem(menu, Kind::Ordinary, QStringLiteral("EditPaste"), QStringLiteral("&Paste"),
            QStringLiteral("Ctrl+V"));
    // An empty text rather than nullopt, so SetShortcut is still called, with no shortcut.
    AddItem(menu, Kind::Ordinary, QStringLiteral("EditClear"), QStringLiteral("&Delete"),
            QString());
    AddItem(menu, Kind::Ordinary, QStringLiteral("UntitledMenu0"), kSeparator, std::nullopt);
    AddItem(menu, Kind::Ordinary, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"),
            QStringLiteral("Ctrl+A"));
}

void MenuBar1::HelpMenu()
{
    AddMenu(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
    // The name matches the handler that start-up registers for the About window.
    AddItem(QStringLiteral("HelpMenu"), Kind::ApplicationMenu, QStringLiteral("HelpAboutGrellow"),
            QStringLiteral("About Grellow..."), QString());
}

void MenuBar1::AddMenu(const QString &name, const QString &caption)
{
    auto menu = std::make_unique<tk::MenuItem>(Kind::Ordinary);
    menu->SetName(name);
    menu->SetAutoEnable(true);
    menu->SetCaption(caption);
    menu->SetVisible(true);
    menu->SetShortcut(QString());
    Append(std::move(menu));
}

void MenuBar1::AddItem(const QString &menuName, tk::MenuItem::Kind kind, const QString &name,
                       const QString &caption, const std::optional<QString> &shortcut)
{
    auto item = std::make_unique<tk::MenuItem>(kind);
    item->SetName(name);
    item->SetAutoEnable(true);
    item->SetCaption(caption);
    item->SetVisible(true);
    if (shortcut)
        item->SetShortcut(*shortcut);
    // An unknown menu name throws, and the item built above is then freed with its unique_ptr.
    tk::MenuItem *menu = Child(menuName);
    if (!menu)
        throw tk::NilObjectException(
            QStringLiteral("The menu bar has no menu named \u201c%1\u201d.").arg(menuName));
    menu->Append(std::move(item));
}

} // namespace grellow

grellow::MenuBar1 &MenuBar1()
{
    if (!s_menuBar) {
        tk::Runtime &runtime = tk::Runtime::Instance();
        // A build that fails leaves the reference empty, so the next call starts anew.
        auto bar = std::make_unique<grellow::MenuBar1>();
        // The pointer is taken before the move, because bar is empty afterwards.
        grellow::MenuBar1 *built = bar.get();
        runtime.Adopt(std::move(bar));
        s_menuBar = built;
    }
    return *s_menuBar;
}
