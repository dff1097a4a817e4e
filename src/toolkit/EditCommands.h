#pragma once

#include <QString>

class QWidget;

namespace tk {

// The toolkit's standard Edit commands, known by item name, acting on the focused control.
class EditCommands {
public:
    static bool IsEditCommand(const QString &itemName);
    static bool CanPerform(const QString &itemName);
    static void Perform(const QString &itemName);

    // The control the commands act on: the focused one or, while a menu bar or menu holds
    // the keyboard (Alt, an access key, Escape out of a menu), the one it took it from.
    static QWidget *Target();
    // Keeps Target() up to date; the menu bar passes on each change of focus.
    static void FocusChanged(QWidget *now);
};

} // namespace tk
