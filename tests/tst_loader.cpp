/*
 * Tests of the whole load path. Each test writes bytes to a temporary file and passes it to
 * App().ProcessFile. It then checks what Window1's Listbox1 holds: its headings, rows, title and
 * column widths, the text views are given, and the messages the scripted dialogs caught. The
 * application is started once, and the list is emptied before every test because each load adds to
 * the rows already there. The data cases cover how fields are split, how lines end, how UTF-8 and
 * UTF-16 are decoded, when extra fields stop the load, and how many rows are read. They also check
 * that long texts are cut for display but kept whole.
 */
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "core/App.h"
#include "core/Window1.h"
#include "toolkit/Exceptions.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QtTest>

using grellowtest::Rows;
using grellowtest::ScriptedDialogs;
using grellowtest::TempFile;

namespace {
// Joins the list's headings with "|". In every case here the first heading is "Line", the column
// of line numbers.
QString Headings(const tk::ListBox &list)
{
    QStringList headings;
    for (int c = 0; c < list.ColumnCount(); ++c)
        headings.append(list.Heading(c));
    return headings.join(u'|');
}

// Reads the width each column actually has in the list, to compare with the widths text from
// ColumnWidths.
QString AppliedWidths(const tk::ListBox &list)
{
    QStringList widths;
    for (int c = 0; c < list.ColumnCount(); ++c)
        widths.append(QString::number(list.ColumnWidth(c)));
    return widths.join(u',');
}
} // namespace

class LoaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { grellowtest::StartApplication(); }
    // Runs before each test; without it rows from the previous test would stay, as
    // keepsRowsOfEarlierCallers shows.
    void init() { ::Window1().Listbox1().DeleteAllRows(); }

    void loadsFile_data();
    void loadsFile();
    void stopsAfter1001Rows_data();
    void stopsAfter1001Rows();
    void keepsRowsOfEarlierCallers();
    void missingFileLeavesListAlone();
    void modelPassesTester();
    void screenReaderReadsHeadingsAndCells();
    void showsLongTextsByCharacters_data();
    void showsLongTextsByCharacters();
};

void LoaderTest::loadsFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("headings");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("widths");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    const QStringList invalid{QStringLiteral("Not a valid CSV file.")};
    // An empty file still gives one row, "0001", with only the Line column.
    QTest::newRow("empty file") << QByteArray() << "Line" << QStringList{"0001"} << "40" << none;
    // A file holding only a heading line still shows row 0001, with empty cells for its columns.
    QTest::newRow("heading only, no line end")
        << QByteArray("a,bb") << "Line|a|bb" << QStringList{"0001||"} << "40,18,27" << none;
    QTest::newRow("heading only, line end")
        << QByteArray("a,bb\n") << "Line|a|bb" << QStringList{"0001||"} << "40,18,27" << none;
    QTest::newRow("comma") << QByteArray("name,age\nAnn,31\nBo,7\n") << "Line|name|age"
                           << QStringList{"0001|Ann|31", "0002|Bo|7"} << "40,45,36" << none;
    // With a tab present, the semicolon and comma stay inside the fields.
    QTest::newRow("tab wins over semicolon and comma")
        << QByteArray("a;b,c\td\nx;y,z\tw") << "Line|a;b,c|d" << QStringList{"0001|x;y,z|w"}
        << "40,54,18" << none;
    // With a semicolon present, the comma stays inside the fields.
    QTest::newRow("semicolon wins over comma") << QByteArray("a,b;c\n1,2;3") << "Line|a,b|c"
                                               << QStringList{"0001|1,2|3"} << "40,36,18" << none;
    // The heading has no delimiter and so one column, yet "x,y" is still cut at the comma, and "y"
    // has no column to go to.
    QTest::newRow("no delimiter: one heading, data cut at commas")
        << QByteArray("title\nx,y\n") << "Line|title" << QStringList{"0001|x"} << "40,54" << none;
    QTest::newRow("quotes are ordinary characters")
        << QByteArray("a,b,c\n\"x,y\",z\n") << "Line|a|b|c" << QStringList{"0001|\"x|y\"|z"}
        << "40,18,18,18" << none;
    QTest::newRow("blanks kept and measured")
        << QByteArray("h\n  x  \n") << "Line|h" << QStringList{"0001|  x  "} << "40,45" << none;
    QTest::newRow("fewer fields leave cells empty")
        << QByteArray("a,b,c\n1\n") << "Line|a|b|c" << QStringList{"0001|1||"} << "40,18,18,18"
        << none;
    // With one column, "1,2" and "1,2,3" carry one and two extra fields, which are dropped without
    // a message.
    QTest::newRow("one or two extra fields are not shown")
        << QByteArray("a\n1,2\n1,2,3\n") << "Line|a" << QStringList{"0001|1", "0002|1"} << "40,18"
        << none;
    // "22,x,y,z" has three extra fields. Its row is still shown with "22", then the message
    // appears and "never" is not read.
    QTest::newRow("three extra fields end the load")
        << QByteArray("a\n1\n22,x,y,z\nnever\n") << "Line|a" << QStringList{"0001|1", "0002|22"}
        << "40,18" << invalid;
    // An empty heading gives no data columns. "x" is one extra field, and "a,b,c" has three, which
    // end the load after its row 0002.
    QTest::newRow("empty heading line, three fields")
        << QByteArray("\nx\na,b,c\nlater\n") << "Line" << QStringList{"0001", "0002"} << "40"
        << invalid;
    QTest::newRow("empty data line shows its number")
        << QByteArray("a\n\nb\n") << "Line|a" << QStringList{"0001|", "0002|b"} << "40,18" << none;
    QTest::newRow("widths: 40 characters measure 360")
        << QByteArray("abcd\n") + QByteArray(40, 'x') << "Line|abcd"
        << QStringList{"0001|" + QString(40, u'x')} << "40,360" << none;
    QTest::newRow("widths: 41 characters measure only 287")
        << QByteArray("abcd\n") + QByteArray(41, 'x') << "Line|abcd"
        << QStringList{"0001|" + QString(41, u'x')} << "40,287" << none;
    QTest::newRow("empty heading measures 9")
        << QByteArray(",a\n") << "Line||a" << QStringList{"0001||"} << "40,9,18" << none;
    // CRLF and a lone CR each end one line, giving two rows and no extra empty one.
    QTest::newRow("CRLF and lone CR end lines")
        << QByteArray("a,b\r\n1,2\r3,4\r\n") << "Line|a|b" << QStringList{"0001|1|2", "0002|3|4"}
        << "40,18,18" << none;
    QTest::newRow("UTF-8 byte-order mark is not part of the heading")
        << QByteArray("\xEF\xBB\xBFid,x\n1,2") << "Line|id|x" << QStringList{"0001|1|2"}
        << "40,27,18" << none;
    QTest::newRow("characters, not bytes, are measured")
        << QByteArray("\xC3\xA9t\xC3\xA9\n\xF0\x9F\x98\x80\n") << "Line|\u00e9t\u00e9"
        << QStringList{QStringLiteral("0001|\U0001F600")} << "40,36" << none;
    QTest::newRow("invalid UTF-8 becomes U+FFFD")
        << QByteArray("a\n\xFF\n") << "Line|a" << QStringList{QStringLiteral("0001|\uFFFD")}
        << "40,18" << none;
    // The FF FE order mark is followed by "a\tb\r\n1\t2" in UTF-16 little-endian. The explicit
    // size of 18 bytes is needed because the literal holds NUL bytes, at which a plain C string
    // would end.
    QTest::newRow("UTF-16 with byte-order mark")
        << QByteArray("\xFF\xFE"
                      "a\0\t\0b\0\r\0\n\0"
                      "1\0\t\0"
                      "2\0",
                      18)
        << "Line|a|b" << QStringList{"0001|1|2"} << "40,18,18" << none;
}

void LoaderTest::loadsFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, headings);
    QFETCH(QStringList, rows);
    QFETCH(QString, widths);
    QFETCH(QStringList, messages);

    ScriptedDialogs dialogs;
    const TempFile file(QStringLiteral("data.csv"), bytes);
    ::App().ProcessFile(file.Item());

    const tk::ListBox &list = ::Window1().Listbox1();
    QCOMPARE(Headings(list), headings);
    QCOMPARE(Rows(list), rows);
    QCOMPARE(list.ColumnWidths(), widths);
    QCOMPARE(AppliedWidths(list), widths);
    QCOMPARE(dialogs.messages, messages);
    // The window title becomes the file's name.
    QCOMPARE(::Window1().Title(), QStringLiteral("data.csv"));
}

void LoaderTest::stopsAfter1001Rows_data()
{
    QTest::addColumn<int>("dataLines");
    QTest::addColumn<int>("shown");
    QTest::newRow("1000 lines") << 1000 << 1000;
    QTest::newRow("1001 lines") << 1001 << 1001;
    QTest::newRow("1500 lines") << 1500 << 1001;
}

void LoaderTest::stopsAfter1001Rows()
{
    QFETCH(int, dataLines);
    QFETCH(int, shown);
    // Heading "n", then data lines numbered 1 to dataLines, one field each.
    QByteArray bytes("n\n");
    for (int i = 1; i <= dataLines; ++i)
        bytes += QByteArray::number(i) + '\n';
    // A line past row 1001 that would end the load if it were ever read.
    bytes += "x,x,x,x,x\n";
    ScriptedDialogs dialogs;
    const TempFile file(QStringLiteral("long.txt"), bytes);
    ::App().ProcessFile(file.Item());
    const tk::ListBox &list = ::Window1().Listbox1();
    // Below 1001 data lines the x line is read: it is shown as one more row and ends the load with
    // a message. At 1001 or more, reading stops before it.
    QCOMPARE(list.RowCount(), shown + (dataLines < 1001 ? 1 : 0));
    // The last counted row holds its number padded to four digits; for 1000 lines, row 999 holds
    // "1000".
    QCOMPARE(list.Cell(shown - 1, 0), QStringLiteral("%1").arg(shown, 4, 10, QLatin1Char('0')));
    QCOMPARE(dialogs.messages.isEmpty(), dataLines >= 1001);
}

void LoaderTest::keepsRowsOfEarlierCallers()
{
    ScriptedDialogs dialogs;
    const TempFile file(QStringLiteral("a.tab"), "h\n1\n");
    ::App().ProcessFile(file.Item());
    ::App().ProcessFile(file.Item());
    // Each load adds rows after those already there and numbers its own from 0001, so both rows
    // read "0001|1".
    QCOMPARE(Rows(::Window1().Listbox1()), (QStringList{"0001|1", "0001|1"}));
}

void LoaderTest::missingFileLeavesListAlone()
{
    ScriptedDialogs dialogs;
    const TempFile file(QStringLiteral("shown.csv"), "h\n1\n");
    ::App().ProcessFile(file.Item());
    // A path next to the written file that does not exist.
    const tk::FolderItem missing(file.Path() + QStringLiteral(".gone"));
    QVERIFY_THROWS_EXCEPTION(tk::IOException, ::App().ProcessFile(missing));
    QVERIFY_THROWS_EXCEPTION(tk::NilObjectException, ::App().ProcessFile(tk::FolderItem()));
    // The rows and title from the earlier load are unchanged by both failures.
    QCOMPARE(Rows(::Window1().Listbox1()), QStringList{"0001|1"});
    QCOMPARE(::Window1().Title(), QStringLiteral("shown.csv"));
}

void LoaderTest::modelPassesTester()
{
    ScriptedDialogs dialogs;
    QAbstractItemModelTester tester(::Window1().Listbox1().model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The data has a full line, a short one, an empty one and one with an extra field.
    const TempFile file(QStringLiteral("t.csv"), "a,b\n1,2\n3\n\n4,5,6\n");
    ::App().ProcessFile(file.Item());
    QCoreApplication::processEvents();
    ::Window1().Listbox1().DeleteAllRows();
    ::App().ProcessFile(file.Item());
    QCoreApplication::processEvents();
}

void LoaderTest::screenReaderReadsHeadingsAndCells()
{
    ScriptedDialogs dialogs;
    const TempFile file(QStringLiteral("a11y.csv"), "name;town\nAnn;Oslo\n");
    ::App().ProcessFile(file.Item());
    // The rows reach the view only once events are processed.
    QCoreApplication::processEvents();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&::Window1().Listbox1());
    QVERIFY(iface);
    QAccessibleTableInterface *table = iface->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 1);
    // There are three columns: Line, name and town.
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->columnDescription(2), QStringLiteral("town"));
    QAccessibleInterface *cell = table->cellAt(0, 1);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Ann"));
}

void LoaderTest::showsLongTextsByCharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("cell"); // of the first row
    QTest::addColumn<QString>("shownHeading");
    QTest::addColumn<QString>("shownCell");
    QTest::addColumn<QString>("widths");  // the widths text
    QTest::addColumn<QString>("applied"); // what the header can show of them

    using grellowtest::Utf16File;
    const QString x = QStringLiteral("x");
    const QString smile = QStringLiteral("\U0001F600");
    const QString ellipsis = QStringLiteral("\u2026");
    const QString fffd = QStringLiteral("\uFFFD");
    // 3,000 emoji are 6,000 UTF-16 units but fewer than 4,096 characters, so the cell is shown
    // whole.
    QTest::newRow("3,000 emoji shown whole")
        << "h\n" + smile.repeated(3000).toUtf8() << 1 << "h" << smile.repeated(3000) << "h"
        << smile.repeated(3000) << "40,21000"
        << "40,21000";
    QTest::newRow("4,097 emoji cut after 4,096")
        << "h\n" + smile.repeated(4097).toUtf8() << 1 << "h" << smile.repeated(4097) << "h"
        << smile.repeated(4096) + ellipsis << "40,28679"
        << "40,28679";
    // Where the widths text holds a number above 32767, the applied width is 32767, here and in
    // the last case alike.
    QTest::newRow("heading of 4,097 emoji cut after 4,096")
        << smile.repeated(4097).toUtf8() + "\n1" << 1 << smile.repeated(4097) << "1"
        << smile.repeated(4096) + ellipsis << "1"
        << "40,36882"
        << "40,32767";
    // 4,095 x come before the emoji, so its first unit is unit 4,096 and the whole pair is the
    // 4,096th character. It is shown, and "yz" is cut.
    QTest::newRow("UTF-16 LE, unit 4,096 the first half of a pair")
        << Utf16File(QString("h\n" + x.repeated(4095) + smile + "yz"), false) << 1 << "h"
        << x.repeated(4095) + smile + "yz"
        << "h" << x.repeated(4095) + smile + ellipsis << "40,28686"
        << "40,28686";
    // The second argument of Utf16File is true in the big-endian case and false in the
    // little-endian ones.
    QTest::newRow("UTF-16 BE, lone high is one U+FFFD")
        << Utf16File(QStringLiteral("h\na") + QChar(0xD800) + u'b', true) << 1 << "h"
        << "a" + fffd + "b"
        << "h"
        << "a" + fffd + "b"
        << "40,27"
        << "40,27";
    QTest::newRow("UTF-16 LE, lone low in the heading is one U+FFFD")
        << Utf16File(QChar(0xDC00) + QStringLiteral("\n1"), false) << 1 << fffd << "1" << fffd
        << "1"
        << "40,18"
        << "40,18";
    // The lone high is the last unit of the first read; the next one starts with "b".
    const QString filler = x.repeated(131065);
    // The first line's long field is heading 1 and "i" is heading 2, so column 2 is the one
    // checked.
    QTest::newRow("UTF-16 LE, lone high before the read boundary")
        << Utf16File(filler + QStringLiteral(",i\n,a") + QChar(0xD800) + QStringLiteral("b\n"),
                     false)
        << 2 << "i"
        << "a" + fffd + "b"
        << "i"
        << "a" + fffd + "b"
        << "40,1179594,27"
        << "40,32767,27";
}

// What the view is given to draw, the text kept, and the widths.
void LoaderTest::showsLongTextsByCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, column);
    QFETCH(QString, heading);
    QFETCH(QString, cell);
    QFETCH(QString, shownHeading);
    QFETCH(QString, shownCell);
    QFETCH(QString, widths);
    QFETCH(QString, applied);

    ScriptedDialogs dialogs;
    const TempFile file(QStringLiteral("long.txt"), bytes);
    ::App().ProcessFile(file.Item());
    QCoreApplication::processEvents();

    const tk::ListBox &list = ::Window1().Listbox1();
    const QAbstractItemModel &model = *list.model();
    // None of these cases should end the load or show a message.
    QCOMPARE(dialogs.messages, QStringList());
    QCOMPARE(list.RowCount(), 1);
    QCOMPARE(list.Heading(column), heading);
    QCOMPARE(list.Cell(0, column), cell);
    // headerData and data give the display text, cut after 4,096 characters, while Heading and
    // Cell above keep the whole text.
    QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), shownHeading);
    QCOMPARE(model.data(model.index(0, column), Qt::DisplayRole).toString(), shownCell);
    QCOMPARE(list.ColumnWidths(), widths);
    QCOMPARE(AppliedWidths(list), applied);
}

GRELLOW_TEST_MAIN(LoaderTest)
#include "tst_loader.moc"
