// What Copy puts on the clipboard: the selected rows in order, each whole row and only
// whole rows, every column of a file far wider than the window.

#include "EditSteps.h"
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "core/Window1.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"

#include <QClipboard>
#include <QtTest>

using namespace grellowtest;

namespace {
// A comma file far wider than the window, and what copying all its rows gives: each
// line with its number before it and a tab for each comma, a short line filled up
// with empty cells.
struct WideFile {
    // The file as loaded; copied is the clipboard text expected from selecting every row.
    QByteArray bytes;
    QString copied;
};

WideFile MakeWideFile()
{
    // 700 fields plus the line-number column make the 701 columns checked later.
    constexpr int kFields = 700;
    QStringList heading;
    for (int c = 1; c <= kFields; ++c)
        heading.append(QStringLiteral("Column %1").arg(c));
    QList<QStringList> lines;
    QStringList plain;
    QStringList latin1;
    QStringList wide;
    QStringList tabs;
    for (int c = 0; c < kFields; ++c) {
        plain.append(QStringLiteral("r1c%1").arg(c));
        // Every ninth field holds non-ASCII text and the others are empty.
        latin1.append(c % 9 == 0 ? QStringLiteral("\u00e9t\u00e9 %1").arg(c) : QString());
        // A character outside Latin-1 sits in field 650, far to the right of the window.
        wide.append(c == 650 ? QStringLiteral("\u20ac 650") : QString::number(c * 7));
        // Every fifth field has a tab inside it, which is copied unchanged.
        tabs.append(c % 5 == 0 ? QStringLiteral("a\tb") : QStringLiteral("x%1").arg(c));
    }
    // Six lines: plain, sparse, non-ASCII, a two-field short line, tab-bearing, and all empty.
    lines = {plain, latin1,
             wide,  {QStringLiteral("short"), QStringLiteral("line")},
             tabs,  QStringList(kFields, QString())};

    WideFile file;
    file.bytes = heading.join(u',').toUtf8() + '\n';
    QStringList copied;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        file.bytes += lines[i].join(u',').toUtf8() + '\n';
        QStringList cells = lines[i];
        // Pads the short line with empty cells to 700, so "short" and "line" are followed by 698
        // more tabs.
        cells.resize(kFields);
        // The row number is padded to four digits, e.g. i = 0 gives "0001".
        copied.append(QStringLiteral("%1").arg(i + 1, 4, 10, QChar(u'0')) + u'\t' +
                      cells.join(u'\t'));
    }
    // Lines are joined with newlines, with none after the last.
    file.copied = copied.join(u'\n');
    return file;
}
} // namespace

class CopyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { grellowtest::StartApplication(); }
    // A case that copies nothing then finds kUntouched still on the clipboard.
    void init() { QGuiApplication::clipboard()->setText(kUntouched); }
    void cleanup() { CloseMenus(); }

    void copiesTheSelectedRowsInOrder_data();
    void copiesTheSelectedRowsInOrder();
    void rowsCountWhenEveryCellIsSelected_data();
    void rowsCountWhenEveryCellIsSelected();
    void copiesEveryColumnOfAWideFile_data();
    void copiesEveryColumnOfAWideFile();
};

void CopyTest::copiesTheSelectedRowsInOrder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("clipboard");

    // The copy follows row order, not the order of the clicks.
    QTest::newRow("a row above the clicked one")
        << QStringList{"click", "Ctrl+click 0", "Ctrl+C"} << "0001\t1\t2\n0002\t3\t4";
    QTest::newRow("below, then above")
        << QStringList{"click", "Ctrl+click 2", "Ctrl+click 0", "Ctrl+C"} << kAllRows;
    QTest::newRow("a stretch") << QStringList{"click", "Shift+click 2", "Ctrl+C"}
                               << "0002\t3\t4\n0003\t5\t6";
    QTest::newRow("all but the middle")
        << QStringList{"click", "Ctrl+A", "Ctrl+click 1", "Ctrl+C"} << "0001\t1\t2\n0003\t5\t6";
    // Ctrl+click on the only selected row leaves nothing selected, so the clipboard stays as init
    // left it.
    QTest::newRow("none left") << QStringList{"click", "Ctrl+click 1", "Ctrl+C"} << kUntouched;
}

void CopyTest::copiesTheSelectedRowsInOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);

    ShowMainWindowWith(&kFile);
    Do(steps);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);
    const tk::ListBox &list = ::Window1().Listbox1();
    // The list's own count must agree with Qt's selectedRows, which counts only rows whose every
    // column is selected.
    QCOMPARE(list.SelectedRowCount(), list.selectionModel()->selectedRows().size());
}

// Selections the view makes of whole rows; a program can select any cells, and a row
// counts as selected only when all of its cells are.
void CopyTest::rowsCountWhenEveryCellIsSelected_data()
{
    QTest::addColumn<QList<QRect>>("cells"); // columns as x, rows as y
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("one cell") << QList<QRect>{{0, 1, 1, 1}} << kUntouched;
    // The two parts cover columns 1-2 and column 0 of row 1, which together make the whole row.
    QTest::newRow("a row in two parts") << QList<QRect>{{1, 1, 2, 1}, {0, 1, 1, 1}} << "0002\t3\t4";
    QTest::newRow("overlapping parts")
        << QList<QRect>{{0, 0, 2, 2}, {1, 0, 2, 3}} << "0001\t1\t2\n0002\t3\t4";
    // Column 1 is never selected, so no row is complete and nothing is copied.
    QTest::newRow("a column missing") << QList<QRect>{{0, 0, 1, 3}, {2, 0, 1, 3}} << kUntouched;
    QTest::newRow("rows out of order")
        << QList<QRect>{{0, 2, 3, 1}, {0, 0, 3, 1}} << "0001\t1\t2\n0003\t5\t6";
}

void CopyTest::rowsCountWhenEveryCellIsSelected()
{
    QFETCH(QList<QRect>, cells);
    QFETCH(QString, clipboard);

    ShowMainWindowWith(&kFile);
    ClickRow(1);
    tk::ListBox &list = ::Window1().Listbox1();
    list.clearSelection();
    for (const QRect &area : cells) {
        // QRect's right and bottom are inclusive, so {0, 0, 2, 2} spans columns 0-1 and rows 0-1.
        const QItemSelection selection(list.model()->index(area.top(), area.left()),
                                       list.model()->index(area.bottom(), area.right()));
        list.selectionModel()->select(selection, QItemSelectionModel::Select);
    }
    QCOMPARE(list.SelectedRowCount(), list.selectionModel()->selectedRows().size());
    Press(QStringLiteral("Ctrl+C"));
    // Handles the key's events before the clipboard is polled.
    QCoreApplication::processEvents();
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void CopyTest::copiesEveryColumnOfAWideFile_data()
{
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("Ctrl+A, Ctrl+C") << QStringList{"click", "Ctrl+A", "Ctrl+C"};
    QTest::newRow("Ctrl+A, Edit>Copy") << QStringList{"click", "Ctrl+A", "Edit>Copy"};
    // The same two actions as the other rows, reached through the Edit menu from the keyboard.
    QTest::newRow("Alt+E A, Alt+E C") << QStringList{"click", "Alt+E", "A", "Alt+E", "C"};
}

void CopyTest::copiesEveryColumnOfAWideFile()
{
    QFETCH(QStringList, steps);

    const WideFile file = MakeWideFile();
    ShowMainWindowWith(&file.bytes);
    QCOMPARE(::Window1().Listbox1().ColumnCount(), 701);
    Do(steps);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), file.copied);
}

GRELLOW_TEST_MAIN(CopyTest)
#include "tst_copy.moc"
