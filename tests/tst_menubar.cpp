/*
 * Qt Test cases for the program's menu bar. They check the three menus and their order, and each
 * entry's kind, caption, shortcut and separator flag. They also check the text actually painted
 * for an entry, that the application and the main window use one bar, and that the Open, About,
 * Edit and Quit commands do their work. Most cases look entries up by name through FindItem.
 * initTestCase starts the application once, and the cases then share its windows, list, clipboard
 * and event loop. Qt Test runs slots in declaration order, so the quit case, which leaves the main
 * window closed, comes last.
 */
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "TextRecorder.h"
#include "core/App.h"
#include "core/MenuBar1.h"
#include "core/Window1.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

using grellowtest::ScriptedDialogs;
using Kind = tk::MenuItem::Kind;

Q_DECLARE_METATYPE(tk::MenuItem::Kind)

namespace {
// Walks the top-level menus in order and returns the first menu whose own name matches, or else
// the first hit from that menu's Child lookup. Returns nullptr when nothing matches, so callers
// must check before dereferencing.
tk::MenuItem *FindItem(const QString &name)
{
    tk::MenuBar &bar = ::MenuBar1();
    for (int m = 0; m < bar.Count(); ++m) {
        tk::MenuItem *menu = bar.Item(m);
        if (menu->Name() == name)
            return menu;
        if (tk::MenuItem *item = menu->Child(name))
            return item;
    }
    return nullptr;
}

// Keyboard shortcuts are delivered only to the active window. A failing QVERIFY here returns only
// from this helper, so the caller still goes on.
void ActivateMainWindow()
{
    ::Window1().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&::Window1()));
}
} // namespace

class MenuBarTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first case, so every case sees the same started application.
    void initTestCase() { grellowtest::StartApplication(); }

    void menusInOrder();
    void entries_data();
    void entries();
    void drawnText_data();
    void drawnText();
    void sharedByApplicationAndWindow();
    void openCommandReachesHandler_data();
    void openCommandReachesHandler();
    void aboutCommandIsHandled();
    void editCommandsActOnTheList();
    void quitEndsTheEventLoopWithZero();
};

void MenuBarTest::menusInOrder()
{
    tk::MenuBar &bar = ::MenuBar1();
    // A second call yields the same object, so there is one shared bar.
    QCOMPARE(&::MenuBar1(), &bar);
    QCOMPARE(bar.Count(), 3);
    const QStringList names{"FileMenu", "EditMenu", "HelpMenu"};
    // Counts include separators: File is Open, separator and Quit, and Edit holds two separators
    // among its eight entries.
    const QList<int> counts{3, 8, 1};
    for (int m = 0; m < 3; ++m) {
        QCOMPARE(bar.Item(m)->Name(), names[m]);
        QCOMPARE(bar.Item(m)->Count(), counts[m]);
    }
    // Separator names do not follow position: UntitledMenu1 comes before UntitledMenu0.
    const QStringList editOrder{"EditUndo",  "UntitledMenu1", "EditCut",       "EditCopy",
                                "EditPaste", "EditClear",     "UntitledMenu0", "EditSelectAll"};
    for (int i = 0; i < editOrder.size(); ++i)
        QCOMPARE(bar.Item(1)->Item(i)->Name(), editOrder[i]);
}

void MenuBarTest::entries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<tk::MenuItem::Kind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("separator");

    // An empty shortcut column means the entry has none. A caption of "-" goes with a true
    // separator flag.
    QTest::newRow("File") << "FileMenu" << Kind::Ordinary << "&File"
                          << "" << false;
    QTest::newRow("Open") << "fileOPen" << Kind::Ordinary << "Open..."
                          << "Ctrl+O" << false;
    QTest::newRow("File sep") << "UntitledSeparator" << Kind::Ordinary << "-"
                              << "" << true;
    // Quit and the About entry carry special kinds, while every other entry is Ordinary.
    QTest::newRow("Quit") << "FileQuit" << Kind::Quit << "&Quit"
                          << "Ctrl+Q" << false;
    QTest::newRow("Edit") << "EditMenu" << Kind::Ordinary << "&Edit"
                          << "" << false;
    QTest::newRow("Undo") << "EditUndo" << Kind::Ordinary << "&Undo"
                          << "Ctrl+Z" << false;
    QTest::newRow("Edit sep 1") << "UntitledMenu1" << Kind::Ordinary << "-"
                                << "" << true;
    QTest::newRow("Cut") << "EditCut" << Kind::Ordinary << "Cu&t"
                         << "Ctrl+X" << false;
    QTest::newRow("Copy") << "EditCopy" << Kind::Ordinary << "&Copy"
                          << "Ctrl+C" << false;
    QTest::newRow("Paste") << "EditPaste" << Kind::Ordinary << "&Paste"
                           << "Ctrl+V" << false;
    QTest::newRow("Delete") << "EditClear" << Kind::Ordinary << "&Delete"
                            << "" << false;
    QTest::newRow("Edit sep 0") << "UntitledMenu0" << Kind::Ordinary << "-"
                                << "" << true;
    QTest::newRow("Select All") << "EditSelectAll" << Kind::Ordinary << "Select &All"
                                << "Ctrl+A" << false;
    // The Help caption has no ampersand, so it gets no mnemonic.
    QTest::newRow("Help") << "HelpMenu" << Kind::Ordinary << "Help"
                          << "" << false;
    QTest::newRow("About") << "HelpAboutGrellow" << Kind::ApplicationMenu << "About Grellow..."
                           << "" << false;
}

void MenuBarTest::entries()
{
    QFETCH(QString, name);
    QFETCH(tk::MenuItem::Kind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, separator);

    // QVERIFY ends the row on an unknown name before the pointer is used.
    const tk::MenuItem *item = FindItem(name);
    QVERIFY(item);
    QCOMPARE(item->ItemKind(), kind);
    QCOMPARE(item->Caption(), caption);
    QCOMPARE(item->Shortcut(), shortcut);
    // The stored shortcut string must also equal the QAction's key sequence in portable form, so
    // "Ctrl+O" on both sides, and an empty one on both sides for entries without a shortcut.
    QCOMPARE(item->Action()->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(item->IsSeparator(), separator);
    QVERIFY(item->Visible());
    QVERIFY(item->AutoEnable());
}

void MenuBarTest::drawnText_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // The text as it reads on screen; an empty one means nothing is drawn at all.
    QTest::newRow("Open") << "FileMenu"
                          << "fileOPen"
                          << "Open...";
    // The ampersand in "&Quit" marks a mnemonic and is not drawn, so the expected text is "Quit".
    QTest::newRow("File sep") << "FileMenu"
                              << "UntitledSeparator"
                              << "";
    QTest::newRow("Quit") << "FileMenu"
                          << "FileQuit"
                          << "Quit";
    QTest::newRow("Undo") << "EditMenu"
                          << "EditUndo"
                          << "Undo";
    QTest::newRow("Edit sep 1") << "EditMenu"
                                << "UntitledMenu1"
                                << "";
    QTest::newRow("Delete") << "EditMenu"
                            << "EditClear"
                            << "Delete";
    QTest::newRow("Edit sep 0") << "EditMenu"
                                << "UntitledMenu0"
                                << "";
    QTest::newRow("Select All") << "EditMenu"
                                << "EditSelectAll"
                                << "Select All";
}

void MenuBarTest::drawnText()
{
    QFETCH(QString, menu);
    QFETCH(QString, name);
    QFETCH(QString, text);

    // The menu as the menu bar opens it, each entry painted on its own.
    QMenu *view = FindItem(menu)->Menu();
    QAction *action = FindItem(name)->Action();
    QVERIFY(view->actions().contains(action));
    // The entry's own rectangle inside the menu; an empty one would mean the entry has no place to
    // be painted.
    const QRect area = view->actionGeometry(action);
    QVERIFY(!area.isEmpty());
    const QStringList drawn = grellowtest::DrawnText(*view, area);
    // Separators must yield no pieces at all. For text, the pieces are joined without a gap so
    // that a caption painted in several runs still matches, and on failure they are shown joined
    // by bars.
    if (text.isEmpty())
        QCOMPARE(drawn.join(u'|'), QString());
    else
        QVERIFY2(drawn.join(QString()).contains(text), qPrintable(drawn.join(u'|')));
}

void MenuBarTest::sharedByApplicationAndWindow()
{
    QCOMPARE(::App().MenuBarObject(), &::MenuBar1());
    const QMenuBar *view = ::Window1().menuBar();
    QVERIFY(view);
    const QList<QAction *> menus = view->actions();
    QCOMPARE(menus.size(), 3);
    // The window's menu bar holds the very QAction objects of the three top menus, compared by
    // pointer.
    for (int m = 0; m < 3; ++m)
        QCOMPARE(menus[m], ::MenuBar1().Item(m)->Action());
}

void MenuBarTest::openCommandReachesHandler_data()
{
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("menu item chosen") << false;
    // Ctrl+O needs the main window active; the other row triggers the action directly.
    QTest::newRow("Ctrl+O") << true;
}

void MenuBarTest::openCommandReachesHandler()
{
    QFETCH(bool, byShortcut);
    // Records each open-file request's filter, so exactly one "application/text" entry shows that
    // the handler asked once.
    ScriptedDialogs dialogs;
    if (byShortcut) {
        ActivateMainWindow();
        QTest::keyClick(&::Window1(), Qt::Key_O, Qt::ControlModifier);
    } else {
        FindItem(QStringLiteral("fileOPen"))->Action()->trigger();
    }
    QCOMPARE(dialogs.openFilters, QStringList{"application/text"});
}

void MenuBarTest::aboutCommandIsHandled()
{
    // HandleMenuCommand reports the name as handled, and the About window it opens is then closed
    // so it does not linger into later cases.
    QVERIFY(::App().HandleMenuCommand(QStringLiteral("HelpAboutGrellow")));
    QVERIFY(tk::Window::FindOpen(QStringLiteral("Window2.Window2")));
    tk::Window::FindOpen(QStringLiteral("Window2.Window2"))->close();
}

void MenuBarTest::editCommandsActOnTheList()
{
    ScriptedDialogs dialogs;
    // A header line plus two data rows, so the list ends with two rows; it is emptied first so
    // rows from earlier cases don't count.
    const grellowtest::TempFile file(QStringLiteral("e.csv"), "a,b\n1,2\n3,4\n");
    ::Window1().Listbox1().DeleteAllRows();
    ::App().ProcessFile(file.Item());
    ActivateMainWindow();
    tk::ListBox &list = ::Window1().Listbox1();
    list.setFocus();
    QTRY_VERIFY(list.hasFocus());

    tk::MenuItem *copy = FindItem(QStringLiteral("EditCopy"));
    tk::MenuItem *selectAll = FindItem(QStringLiteral("EditSelectAll"));
    list.clearSelection();
    ::MenuBar1().Item(1)->Menu()->aboutToShow();
    QVERIFY(!copy->Action()->isEnabled());
    QVERIFY(selectAll->Action()->isEnabled());
    QVERIFY(!FindItem(QStringLiteral("EditPaste"))->Action()->isEnabled());

    selectAll->Action()->trigger();
    QCOMPARE(list.SelectedRowCount(), 2);
    ::MenuBar1().Item(1)->Menu()->aboutToShow();
    QVERIFY(copy->Action()->isEnabled());
    copy->Action()->trigger();
    // Each row becomes a four-digit row number followed by its cells, all separated by tabs, with
    // rows joined by newlines and no trailing one. So row "1,2" gives "0001\t1\t2".
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0001\t1\t2\n0002\t3\t4"));
}

void MenuBarTest::quitEndsTheEventLoopWithZero()
{
    ::Window1();
    // The zero-delay timer fires only once exec has started the loop. The 10-second timer exits
    // with 99, so a Quit that fails to end the loop makes the comparison fail instead of hanging.
    QTimer::singleShot(0, [] { FindItem(QStringLiteral("FileQuit"))->Action()->trigger(); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    // Quitting leaves the main window closed.
    QVERIFY(!tk::Window::FindOpen(QStringLiteral("Window1.Window1")));
}

GRELLOW_TEST_MAIN(MenuBarTest)
#include "tst_menubar.moc"
