/*
 * Drives the main window in the Edit tests as a person would: key presses go to whichever window
 * has the keyboard, and clicks land on list rows, menu titles and menu items. Do reads each
 * textual step and hands it to one of these helpers, then flushes events before the next step.
 * ShowMainWindowWith prepares the window, loading a file through the application when bytes are
 * given, and is meant to run before any steps. A failing QTest macro returns only from the helper
 * it is in.
 */
#include "EditSteps.h"

#include "TestSupport.h"
#include "core/App.h"
#include "core/MenuBar1.h"
#include "core/Window1.h"
#include "toolkit/ListBox.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace grellowtest {

namespace {
QMenuBar &Bar()
{
    return *::Window1().menuBar();
}

// Where the keyboard goes: the open menu while one is, else the main window.
QWindow *KeyWindow()
{
    // Press calls this for each combination, because an earlier key may open or close a menu.
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    return ::Window1().windowHandle();
}
} // namespace

QMenu &EditMenu()
{
    // Index 1, the menu bar's second item, is taken as the Edit menu.
    return *::MenuBar1().Item(1)->Menu();
}

QAction *EditAction(const QString &name)
{
    return ::MenuBar1().Item(1)->Child(name)->Action();
}

void Press(const QString &keys)
{
    // PortableText reads "Ctrl+A, Ctrl+C" as two combinations. Text it cannot parse gives an empty
    // sequence, which fails the test with that text as the message.
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    QVERIFY2(!sequence.isEmpty(), qPrintable(keys));
    for (int i = 0; i < sequence.count(); ++i) {
        QWindow *window = KeyWindow();
        QVERIFY(window);
        const QKeyCombination key = sequence[i];
        // QTest spells out only the keys that have a character or a name of its own.
        if (key.key() == Qt::Key_Copy)
            QTest::sendKeyEvent(QTest::Click, window, key.key(), QString(),
                                key.keyboardModifiers());
        else
            QTest::keyClick(window, key.key(), key.keyboardModifiers());
    }
}

void ClickMenuTitle(const QString &caption)
{
    for (QAction *action : Bar().actions()) {
        if (action->text() == caption) {
            // Clicks the centre of the title's rectangle on the bar.
            QTest::mouseClick(&Bar(), Qt::LeftButton, {}, Bar().actionGeometry(action).center());
            return;
        }
    }
    // No title matched, so the test fails with the caption.
    QFAIL(qPrintable(caption));
}

void CloseMenus()
{
    // Each Esc closes one menu level. The loop stops as soon as no popup is left, and at most
    // three presses are made.
    for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i)
        Press(QStringLiteral("Esc"));
    // After the menus close, focus can stay on the bar, and one more Esc leaves it.
    if (qobject_cast<QMenuBar *>(QApplication::focusWidget()))
        Press(QStringLiteral("Esc"));
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!qobject_cast<QMenuBar *>(QApplication::focusWidget()));
}

void ClickRow(int row)
{
    tk::ListBox &list = ::Window1().Listbox1();
    const QRect cell = list.visualRect(list.model()->index(row, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    // Focus arrives through events, so the check retries until it holds.
    QTRY_VERIFY(list.hasFocus());
    QCOMPARE(list.SelectedRowCount(), 1);
}

void ClickEmptyList()
{
    tk::ListBox &list = ::Window1().Listbox1();
    // When there are no rows, a point near the viewport's corner hits no cell.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_VERIFY(list.hasFocus());
}

void ClickRowWith(Qt::KeyboardModifier modifier, int row)
{
    tk::ListBox &list = ::Window1().Listbox1();
    const QRect cell = list.visualRect(list.model()->index(row, 1));
    // Unlike ClickRow, this neither waits for focus nor checks the selection.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifier, cell.center());
}

void Do(const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step == QLatin1String("click")) {
            ClickRow(1);
        } else if (step.startsWith(QLatin1String("Ctrl+click "))) {
            // "Ctrl+click " is 11 characters long and "Shift+click " is 12. A number that does not
            // parse becomes row 0.
            ClickRowWith(Qt::ControlModifier, step.sliced(11).toInt());
        } else if (step.startsWith(QLatin1String("Shift+click "))) {
            ClickRowWith(Qt::ShiftModifier, step.sliced(12).toInt());
        } else if (step == QLatin1String("Edit>Copy")) {
            ClickMenuTitle(QStringLiteral("&Edit"));
            // The item can only be clicked once the menu is showing.
            QTRY_VERIFY(EditMenu().isVisible());
            QTest::mouseClick(
                &EditMenu(), Qt::LeftButton, {},
                EditMenu().actionGeometry(EditAction(QStringLiteral("EditCopy"))).center());
        } else {
            Press(step);
        }
        // Lets each step's effects land before the next step is taken.
        QCoreApplication::processEvents();
    }
}

void ShowMainWindowWith(const QByteArray *bytes)
{
    // Dialogs raised while loading are scripted, so no message box blocks the test.
    ScriptedDialogs dialogs;
    ::Window1().Listbox1().DeleteAllRows();
    if (bytes) {
        const TempFile file(QStringLiteral("edit.csv"), *bytes);
        ::App().ProcessFile(file.Item());
    }
    ::Window1().activateWindow();
    // Keys sent before the window is active would go elsewhere.
    QVERIFY(QTest::qWaitForWindowActive(&::Window1()));
    // The view learns of the rows once the event loop has run.
    const tk::ListBox &list = ::Window1().Listbox1();
    QTRY_COMPARE(list.model()->rowCount(), list.RowCount());
}

} // namespace grellowtest
