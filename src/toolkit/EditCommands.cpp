#include "EditCommands.h"

#include "ListBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>

namespace tk {

namespace {
enum class Command { None, Undo, Cut, Copy, Paste, Clear, SelectAll };

Command CommandOf(const QString &itemName)
{
    static const struct {
        const char *name;
        Command command;
    } names[] = {{"EditUndo", Command::Undo},   {"EditCut", Command::Cut},
                 {"EditCopy", Command::Copy},   {"EditPaste", Command::Paste},
                 {"EditClear", Command::Clear}, {"EditSelectAll", Command::SelectAll}};
    for (const auto &entry : names) {
        if (itemName.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.command;
    }
    return Command::None;
}

bool IsMenu(const QWidget *widget)
{
    return qobject_cast<const QMenuBar *>(widget) || qobject_cast<const QMenu *>(widget);
}

// The control that had the focus last, menus aside.
QPointer<QWidget> &LastControl()
{
    static QPointer<QWidget> control;
    return control;
}

bool CanOnList(const ListBox &list, Command command)
{
    switch (command) {
    case Command::Copy:
        return list.SelectedRowCount() > 0;
    case Command::SelectAll:
        return list.RowCount() > 0;
    default:
        return false;
    }
}

// Asks only whether text is offered: fetching it would wait for the program that owns
// the clipboard, and copy all it holds, just to grey an item.
bool ClipboardOffersText()
{
    const QMimeData *offered = QApplication::clipboard()->mimeData();
    return offered && offered->hasText();
}

bool CanOnLineEdit(const QLineEdit &edit, Command command)
{
    const bool writable = !edit.isReadOnly();
    switch (command) {
    case Command::Undo:
        return writable && edit.isUndoAvailable();
    case Command::Cut:
    case Command::Clear:
        return writable && edit.hasSelectedText();
    case Command::Copy:
        return edit.hasSelectedText() && edit.echoMode() == QLineEdit::Normal;
    case Command::Paste:
        return writable && ClipboardOffersText();
    case Command::SelectAll:
        return !edit.text().isEmpty();
    case Command::None:
        break;
    }
    return false;
}
} // namespace

bool EditCommands::IsEditCommand(const QString &itemName)
{
    return CommandOf(itemName) != Command::None;
}

bool EditCommands::CanPerform(const QString &itemName)
{
    const Command command = CommandOf(itemName);
    QWidget *focus = Target();
    if (command == Command::None || !focus)
        return false;
    if (const auto *list = qobject_cast<const ListBox *>(focus))
        return CanOnList(*list, command);
    if (const auto *edit = qobject_cast<const QLineEdit *>(focus))
        return CanOnLineEdit(*edit, command);
    return false;
}

void EditCommands::Perform(const QString &itemName)
{
    if (!CanPerform(itemName))
        return;
    const Command command = CommandOf(itemName);
    QWidget *focus = Target();
    if (auto *list = qobject_cast<ListBox *>(focus)) {
        if (command == Command::Copy)
            QApplication::clipboard()->setText(list->SelectedRowsText());
        else if (command == Command::SelectAll)
            list->selectAll();
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(focus)) {
        switch (command) {
        case Command::Undo:
            edit->undo();
            break;
        case Command::Cut:
            edit->cut();
            break;
        case Command::Copy:
            edit->copy();
            break;
        case Command::Paste:
            edit->paste();
            break;
        case Command::Clear:
            edit->del();
            break;
        case Command::SelectAll:
            edit->selectAll();
            break;
        case Command::None:
            break;
        }
    }
}

QList<QKeySequence> EditCommands::Keys(const QString &itemName, const QKeySequence &shown)
{
    QList<QKeySequence> keys;
    if (shown.isEmpty())
        return keys;
    keys.append(shown);
    // The list takes no Copy key itself (it would copy the current cell alone), so
    // Copy answers every one the platform has (Ctrl+Insert among them) and the
    // keyboard's Copy key, which not every platform counts.
    if (CommandOf(itemName) == Command::Copy) {
        QList<QKeySequence> others = QKeySequence::keyBindings(QKeySequence::Copy);
        others.append(QKeySequence(Qt::Key_Copy));
        for (const QKeySequence &key : others) {
            if (!keys.contains(key))
                keys.append(key);
        }
    }
    return keys;
}

QWidget *EditCommands::Target()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && !IsMenu(focus))
        return focus;
    // The keyboard is with a menu bar or an open menu, or, while menus open and close,
    // with no widget at all: the user is still in the control they left for the menu.
    QWidget *last = LastControl();
    if (!last || !last->isVisible())
        return nullptr;
    if (qobject_cast<QMenuBar *>(focus) && focus->window() != last->window())
        return nullptr;
    return last;
}

void EditCommands::FocusChanged(QWidget *now)
{
    if (now && !IsMenu(now))
        LastControl() = now;
}

} // namespace tk
