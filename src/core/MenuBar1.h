#pragma once

#include "toolkit/MenuBar.h"

#include <optional>

namespace grellow {

// The one menu bar, shared by the application and the main window.
class MenuBar1 : public tk::MenuBar {
    Q_OBJECT

public:
    MenuBar1();
    ~MenuBar1() override;

    void FileMenu();
    void EditMenu();
    void HelpMenu();

private:
    void AddMenu(const QString &name, const QString &caption);
    // A separator's shortcut is left alone: no shortcut text at all.
    void AddItem(const QString &menuName, tk::MenuItem::Kind kind, const QString &name,
                 const QString &caption, const std::optional<QString> &shortcut);
};

} // namespace grellow

// The one menu bar, built on first use and kept by the toolkit's runtime until it
// finalises. Throws NilObjectException when there is no runtime.
grellow::MenuBar1 &MenuBar1();
