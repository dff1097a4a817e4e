#pragma once

#include <QString>

namespace tk {

// The toolkit's standard Edit commands, known by item name, acting on the focused widget.
class EditCommands {
public:
    static bool IsEditCommand(const QString &itemName);
    static bool CanPerform(const QString &itemName);
    static void Perform(const QString &itemName);
};

} // namespace tk
