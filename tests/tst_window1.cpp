/*
 * Tests of the main window, reached through the ::Window1() accessor, which hands back the window
 * that is open or builds a new one once it has been closed. Every slot shares that one window, and
 * Qt runs the slots in the order they are declared, so order matters. freshWindow must come first,
 * while the title is still Untitled and the list is empty. The file-loading slots change the title
 * and rows, and closedWindowIsBuiltAfresh, last, closes the window. Slots that resize put the size
 * back, so later slots start from the design size.
 */
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "core/App.h"
#include "core/Window1.h"
#include "toolkit/ListBox.h"
#include "toolkit/ListHeader.h"
#include "toolkit/Runtime.h"

#include <QFileInfo>
#include <QLayout>
#include <QWindow>
#include <QtTest>

using grellowtest::ScriptedDialogs;

class Window1Test : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first slot; nothing may call ::Window1() or ::App() before the
    // application is started.
    void initTestCase() { grellowtest::StartApplication(); }

    void freshWindow();
    void accessorReturnsTheOpenWindow();
    void titleIsTheFileName_data();
    void titleIsTheFileName();
    void listFollowsTheWindow_data();
    void listFollowsTheWindow();
    void sizeLimits();
    void windowKeepsTheContentWithinItsLimits_data();
    void windowKeepsTheContentWithinItsLimits();
    void listIsReadOnlyRowsAndResizableColumns();
    void closedWindowIsBuiltAfresh();
};

void Window1Test::freshWindow()
{
    grellow::Window1 &window = ::Window1();
    QVERIFY(window.isVisible());
    QCOMPARE(window.Title(), QStringLiteral("Untitled"));
    QCOMPARE(window.ContentSize(), QSize(600, 400));
    QCOMPARE(window.ControlNames(), QStringList{"Listbox1"});
    const tk::ListBox &list = window.Listbox1();
    QCOMPARE(list.ColumnCount(), 1);
    QCOMPARE(list.RowCount(), 0);
    QVERIFY(list.Header()->isVisibleTo(&window));
    // The list keeps 20 pixels to the left and right, 14 at the top and 20 at the bottom, so 600
    // by 400 gives a width of 600 − 40 = 560 and a height of 400 − 34 = 366.
    QCOMPARE(list.geometry(), QRect(20, 14, 560, 366));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(window.acceptDrops());
    QCOMPARE(window.AcceptedFileTypes(), QStringLiteral("application/text"));
}

void Window1Test::accessorReturnsTheOpenWindow()
{
    ScriptedDialogs dialogs;
    const grellowtest::TempFile file(QStringLiteral("kept.csv"), "a\n1\n");
    ::Window1().Listbox1().DeleteAllRows();
    ::App().ProcessFile(file.Item());
    // The accessor must return the same window as before, not build another, while that window
    // stays open.
    grellow::Window1 *first = &::Window1();
    QCOMPARE(&::Window1(), first);
    QCOMPARE(&first->Listbox1(), &first->Listbox1());
    QCOMPARE(first->Title(), QStringLiteral("kept.csv"));
    QCOMPARE(first->Listbox1().RowCount(), 1);
}

void Window1Test::titleIsTheFileName_data()
{
    QTest::addColumn<QString>("name");
    // Qt's window title treats "[*]" as the placeholder for the modified mark. These names, and
    // the ampersands and markup below, check that the title shows the file name exactly as typed.
    QTest::newRow("placeholder") << "report[*].csv";
    QTest::newRow("doubled placeholders") << "a[*][*].csv";
    QTest::newRow("odd run") << "[*][*][*].csv";
    QTest::newRow("placeholders apart") << "[*]x[*]y[*][*].csv";
    QTest::newRow("placeholder in brackets") << "[[*]*]].csv";
    QTest::newRow("star and brackets") << "[*]*].csv";
    QTest::newRow("ampersand") << "Tom & Jerry &&.csv";
    // A file name cannot hold "/", so no closing tag.
    QTest::newRow("markup") << "<b>x<b>&amp;<i>.csv";
    QTest::newRow("right-to-left")
        << QStringLiteral("\u05d3\u05d5\u05d7 \u062a\u0642\u0631\u064a\u0631[*].csv");
    QTest::newRow("emoji") << QStringLiteral("\U0001F600 \U0001F1E9\U0001F1EA[*].csv");
    // The euro sign takes three UTF-8 bytes: 82 × 3 = 246, plus the 9 bytes of "[*]ab.csv", gives
    // 255, the limit checked by the QVERIFY that opens the test.
    QTest::newRow("255 bytes") << QString(QStringLiteral("\u20ac").repeated(82) + "[*]ab.csv");
}

void Window1Test::titleIsTheFileName()
{
    QFETCH(QString, name);
    QVERIFY(name.toUtf8().size() <= 255);
    ScriptedDialogs dialogs;
    const grellowtest::TempFile file(name, "a\n1\n");
    QVERIFY(QFileInfo::exists(file.Path()));
    ::App().ProcessFile(file.Item());
    grellow::Window1 &window = ::Window1();
    QVERIFY(window.windowHandle());
    // Checks the native window's title as well as the widget's own, since the placeholder handling
    // shows up there.
    QCOMPARE(window.windowHandle()->title(), name);
    QCOMPARE(window.Title(), name);
    QCOMPARE(dialogs.messages, QStringList());
}

void Window1Test::listFollowsTheWindow_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QRect>("list");
    QTest::newRow("design size") << QSize(600, 400) << QRect(20, 14, 560, 366);
    QTest::newRow("larger") << QSize(800, 600) << QRect(20, 14, 760, 566);
    // At the minimum, 64 − 40 = 24 wide and 64 − 34 = 30 high.
    QTest::newRow("minimum") << QSize(64, 64) << QRect(20, 14, 24, 30);
    QTest::newRow("maximum") << QSize(32000, 32000) << QRect(20, 14, 31960, 31966);
}

void Window1Test::listFollowsTheWindow()
{
    QFETCH(QSize, content);
    QFETCH(QRect, list);
    // The content area is resized on its own: a 32000-pixel window would need a
    // 4 GB backing store offscreen.
    QWidget *area = ::Window1().Content();
    area->resize(content);
    QCOMPARE(::Window1().Listbox1().geometry(), list);
    // Back to the design size, so later slots see the list at 560 by 366.
    area->resize(600, 400);
}

void Window1Test::sizeLimits()
{
    const QWidget *area = ::Window1().Content();
    QCOMPARE(area->minimumSize(), QSize(64, 64));
    QCOMPARE(area->maximumSize(), QSize(32000, 32000));
}

void Window1Test::windowKeepsTheContentWithinItsLimits_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("content");
    QTest::newRow("beyond the maximum") << QSize(33000, 33000) << QSize(32000, 32000);
    QTest::newRow("far beyond the maximum") << QSize(16000000, 16000000) << QSize(32000, 32000);
    QTest::newRow("below the minimum") << QSize(10, 10) << QSize(64, 64);
    QTest::newRow("nothing") << QSize(0, 0) << QSize(64, 64);
}

void Window1Test::windowKeepsTheContentWithinItsLimits()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, content);
    // Sized as a window manager would, bounded by the limits the window hands it. Hidden, so
    // that no backing store of that size is made.
    grellow::Window1 &window = ::Window1();
    const QSize before = window.size();
    window.hide();
    // Back to its own size before it is shown again, also when a check fails.
    const auto restore = qScopeGuard([&window, before] {
        window.resize(before);
        window.show();
    });
    // Invalidating and activating the layout applies its size limits now, rather than on a later
    // pass of the event loop.
    window.resize(asked);
    window.layout()->invalidate();
    window.layout()->activate();
    const QWindow *handle = window.windowHandle();
    QVERIFY(handle);
    // The window's limits bound the asked size. For example, 33000 shrinks to the maximum and 10
    // grows to the minimum. The content limits of 64 and 32000 come out of that.
    QCOMPARE(window.size(),
             asked.boundedTo(handle->maximumSize()).expandedTo(handle->minimumSize()));
    // The content is at its limit and fills the window below the menu bar, no more.
    const QWidget *area = window.Content();
    QCOMPARE(area->size(), content);
    // The content's bottom-right corner falls on the window's own, so it ends at the window edge
    // on both sides.
    QCOMPARE(area->mapTo(&window, QPoint(area->width(), area->height())),
             QPoint(window.width(), window.height()));
}

void Window1Test::listIsReadOnlyRowsAndResizableColumns()
{
    const tk::ListBox &list = ::Window1().Listbox1();
    QCOMPARE(list.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(list.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(list.dragDropMode(), QAbstractItemView::NoDragDrop);
    QVERIFY(!list.dragEnabled());
    QCOMPARE(list.Header()->sectionResizeMode(0), QHeaderView::Interactive);
    QVERIFY(list.showGrid());
    QCOMPARE(list.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(list.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(list.focusPolicy(), Qt::StrongFocus);
}

void Window1Test::closedWindowIsBuiltAfresh()
{
    QPointer<grellow::Window1> first = &::Window1();
    first->close();
    // Once closed, no window is found under this name, so the next call to the accessor must build
    // one.
    QVERIFY(!tk::Window::FindOpen(QStringLiteral("Window1.Window1")));
    grellow::Window1 &second = ::Window1();
    QVERIFY(&second != first.data());
    QCOMPARE(second.Title(), QStringLiteral("Untitled"));
    QCOMPARE(second.Listbox1().RowCount(), 0);
    // The closed window is not destroyed at once; QTRY_VERIFY processes events until the pointer
    // clears or time runs out.
    QTRY_VERIFY(first.isNull());
}

GRELLOW_TEST_MAIN(Window1Test)
#include "tst_window1.moc"
