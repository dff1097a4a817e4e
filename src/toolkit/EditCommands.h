#pragma once

#include <QString>

namespace tk {

class MenuItem;

// The toolkit's standard Edit commands, known by item name, acting on the focused widget.
class EditCommands {
public:
    static bool IsEditCommand(const QString &itemName);
    static bool CanPerform(const QString &itemName);
    static void Perform(const QString &itemName);
    // Enables each Edit item below the root by whether the focused widget can take it.
    static void Refresh(MenuItem &root);
};

} // namespace tk
