#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QWidget;

namespace tk {

// The toolkit's standard Edit commands, known by item name, acting on the focused control.
class EditCommands {
public:
    static bool IsEditCommand(const QString &itemName);
    static bool CanPerform(const QString &itemName);
    static void Perform(const QString &itemName);
    // The keys an item answers: the one it shows, then any others the platform gives
    // its command where the control would not take them itself.
    static QList<QKeySequence> Keys(const QString &itemName, const QKeySequence &shown);

    // The control the commands act on: the focused one or, while a menu bar or menu holds
    // the keyboard (Alt, an access key, Escape out of a menu), the one it took it from.
    static QWidget *Target();
    // Keeps Target() up to date; the menu bar passes on each change of focus.
    static void FocusChanged(QWidget *now);
};

} // namespace tk
