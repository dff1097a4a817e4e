#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <Qt>

class QAction;
class QMenu;

// What a person does with the main window in the Edit tests: keys through the window
// system, clicks on rows and menu titles. Each step fails the running test when it
// cannot be taken.
namespace grellowtest {

// A small comma file, and what copying all its rows gives.
inline const QByteArray kFile = "a,b\n1,2\n3,4\n5,6\n";
inline const QString kAllRows = QStringLiteral("0001\t1\t2\n0002\t3\t4\n0003\t5\t6");
// What a test puts on the clipboard first, so a copy of nothing shows.
inline const QString kUntouched = QStringLiteral("what the clipboard held before");

QMenu &EditMenu();
QAction *EditAction(const QString &name);

// Presses the keys as a person would, through the window system: each combination of
// "Ctrl+A, Ctrl+C", or one plain key as Qt names it ("A", "Esc", "Copy").
void Press(const QString &keys);
// Clicks the title of the named menu (QMenuBar's own names: "&File", "&Edit").
void ClickMenuTitle(const QString &caption);
// Escape out of any open menu and out of the menu bar, as a person would.
void CloseMenus();
// A click on the row, which then is the one selected.
void ClickRow(int row);
// A click on the row with Ctrl or Shift held.
void ClickRowWith(Qt::KeyboardModifier modifier, int row);
void ClickEmptyList();
// The main window, active, showing the file of these bytes or, with none, nothing.
void ShowMainWindowWith(const QByteArray *bytes);
// A step is keys, or "click" on the second row, or "Ctrl+click N" or "Shift+click N" on
// row N, or "Edit>Copy" chosen by the mouse.
void Do(const QStringList &steps);

} // namespace grellowtest
