/*
 * Tests for tk::ListModel, a table model whose rows are stored at once by AddRow but reported to
 * attached views only when the event loop runs or Flush is called. Each test builds a fresh model,
 * sets a column count, adds rows and cells, and then compares two sides. The stored side is read
 * through StoredRowCount, Cell, Heading and AppendRowText. The view side is read through rowCount,
 * data, headerData and the signals caught by QSignalSpy. Where QCoreApplication::processEvents is
 * called decides what the views should see at each check.
 */
#include "toolkit/Exceptions.h"
#include "toolkit/ListModel.h"
#include "toolkit/Text.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Reads every cell of one row through Cell, which sees stored rows whether or not views have been
// told of them; ColumnCount bounds the loop, so cells past the last column are left out.
QStringList Row(const tk::ListModel &model, int row)
{
    QStringList cells;
    for (int c = 0; c < model.ColumnCount(); ++c)
        cells.append(model.Cell(row, c));
    return cells;
}
} // namespace

// Rows are announced to views once the event loop runs; the list's own calls see
// them at once.
class ListModelTest : public QObject {
    Q_OBJECT

private slots:
    void rowsAreAnnouncedOnceTogether();
    void cellsOfAnnouncedRowsReportChanges();
    void changesBeforeTheEventLoopPassTester_data();
    void changesBeforeTheEventLoopPassTester();
    void setCellsChecksLikeSetCell();
    void flushAnnouncesAtOnce();
    void showsTextCutAfter4096Characters_data();
    void showsTextCutAfter4096Characters();
    void rowTextHasEveryColumn_data();
    void rowTextHasEveryColumn();
    void rowTextOfNoRowThrows();
};

void ListModelTest::rowsAreAnnouncedOnceTogether()
{
    tk::ListModel model;
    model.SetColumnCount(3);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // 1,001 rows with indices 0 to 1000, each holding its own number in column 0.
    for (int i = 0; i < 1001; ++i)
        model.AddRow(QString::number(i));
    QCOMPARE(model.StoredRowCount(), 1001);
    QCOMPARE(model.LastIndex(), 1000);
    // Before the event loop runs, views see no rows even though the store already holds all 1,001.
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.Cell(1000, 0), QStringLiteral("1000"));
    QCoreApplication::processEvents();
    QCOMPARE(model.rowCount(), 1001);
    // One rowsInserted covers the whole batch: its arguments 1 and 2 are the first and last row, 0
    // and 1000.
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(inserted[0][2].toInt(), 1000);
    QCOMPARE(model.data(model.index(1000, 0), Qt::DisplayRole).toString(), QStringLiteral("1000"));
}

void ListModelTest::cellsOfAnnouncedRowsReportChanges()
{
    tk::ListModel model;
    model.SetColumnCount(3);
    model.AddRow(QStringLiteral("0001"));
    // Row 0 is announced here, so later changes to its cells must be signalled.
    QCoreApplication::processEvents();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QString line = QStringLiteral("a,b");
    // Two one-unit views into the same string, "a" and "b", set as columns 1 and 2.
    const QStringView cells[] = {QStringView(line).first(1), QStringView(line).last(1)};
    model.SetCells(0, 1, cells);
    // Row 1 is still pending when its cell changes, so no dataChanged is expected for it.
    model.AddRow(QStringLiteral("0002"));
    model.SetCell(1, 1, u"new");
    QCoreApplication::processEvents();
    // Only the change to row 0 is signalled, once, with row 0 as both the top-left and the
    // bottom-right index.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 0);
    QCOMPARE(changed[0][1].toModelIndex().row(), 0);
    QCOMPARE(Row(model, 0), (QStringList{"0001", "a", "b"}));
    QCOMPARE(Row(model, 1), (QStringList{"0002", "new", ""}));
}

void ListModelTest::changesBeforeTheEventLoopPassTester_data()
{
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<int>("columnsAfter");
    // Each case changes rows or columns while row 0002 is still unannounced; columnsAfter 3 keeps
    // the column count, 2 shrinks it and 5 grows it.
    QTest::newRow("rows added, then all removed") << true << 3;
    QTest::newRow("rows added, then columns changed") << false << 2;
    QTest::newRow("rows added, removed, columns changed") << true << 5;
}

void ListModelTest::changesBeforeTheEventLoopPassTester()
{
    QFETCH(bool, deleteFirst);
    QFETCH(int, columnsAfter);
    tk::ListModel model;
    // The tester checks every signal the model sends against what rowCount, columnCount and data
    // report, and fails the test through QtTest on any mismatch.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetColumnCount(3);
    model.AddRow(QStringLiteral("0001"));
    // Row 0001 is announced here; everything after it stays pending until the next processEvents.
    QCoreApplication::processEvents();
    model.AddRow(QStringLiteral("0002"));
    model.SetCell(1, 2, u"x");
    if (deleteFirst) {
        model.DeleteAllRows();
        model.AddRow(QStringLiteral("0001"));
    }
    model.SetColumnCount(columnsAfter);
    model.AddRow(QStringLiteral("0003"));
    QCoreApplication::processEvents();
    QCOMPARE(model.rowCount(), model.StoredRowCount());
    // With deletion only the re-added 0001 and 0003 remain; without it 0001, 0002 and 0003 do.
    QCOMPARE(model.rowCount(), deleteFirst ? 2 : 3);
}

void ListModelTest::setCellsChecksLikeSetCell()
{
    tk::ListModel model;
    model.SetColumnCount(3);
    model.AddRow(QStringLiteral("0001"));
    const QString line = QStringLiteral("a,b,c");
    // Three one-character views into "a,b,c": "a", "b" and "c".
    const QList<QStringView> all = {QStringView(line).sliced(0, 1), QStringView(line).sliced(2, 1),
                                    QStringView(line).sliced(4, 1)};
    // Column 3 does not exist: the cells before it are set, then it fails.
    QVERIFY_THROWS_EXCEPTION(tk::OutOfBoundsException,
                             model.SetCells(0, 1, std::span(all.constData(), 3)));
    // The two cells before the missing column stay set after the exception.
    QCOMPARE(Row(model, 0), (QStringList{"0001", "a", "b"}));
    // Row 1 does not exist, so the QList overload throws just as the span overload did.
    QVERIFY_THROWS_EXCEPTION(tk::OutOfBoundsException, model.SetCells(1, 1, all));
}

void ListModelTest::flushAnnouncesAtOnce()
{
    tk::ListModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.AddRow(QStringLiteral("0001"));
    model.AddRow(QStringLiteral("0002"));
    // Flush announces the pending rows in one rowsInserted without waiting for the event loop.
    model.Flush();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(inserted.size(), 1);
    // Nothing is left pending after Flush, so running the event loop sends no second signal.
    QCoreApplication::processEvents();
    QCOMPARE(inserted.size(), 1);
}

void ListModelTest::showsTextCutAfter4096Characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // Characters, not UTF-16 units, are counted. A surrogate pair is one character, and so is a
    // lone surrogate. Text past 4,096 characters is shown as its first 4,096 characters followed
    // by an ellipsis.
    const QString x = QStringLiteral("x");
    const QString smile = QStringLiteral("\U0001F600");
    const QString ellipsis = QStringLiteral("\u2026");
    const QString loneHigh = QString(QChar(0xD800));
    const QString loneLow = QString(QChar(0xDC00));
    QTest::newRow("ASCII, 4,096 whole") << x.repeated(4096) << x.repeated(4096);
    QTest::newRow("ASCII, 4,097 cut") << x.repeated(4097) << x.repeated(4096) + ellipsis;
    QTest::newRow("3,000 emoji whole") << smile.repeated(3000) << smile.repeated(3000);
    QTest::newRow("4,096 emoji whole") << smile.repeated(4096) << smile.repeated(4096);
    QTest::newRow("4,097 emoji cut") << smile.repeated(4097) << smile.repeated(4096) + ellipsis;
    QTest::newRow("a megabyte of emoji cut")
        << smile.repeated(500'000) << smile.repeated(4096) + ellipsis;
    // 4,095 x are followed by the emoji, whose pair covers units 4,096 and 4,097. The emoji is the
    // 4,096th character and stays, and the final x is cut.
    QTest::newRow("pair across unit 4,096 kept whole before the cut")
        << x.repeated(4095) + smile + x << x.repeated(4095) + smile + ellipsis;
    // One x and 5,000 emoji are 5,001 characters; the shown text keeps the x and 4,095 emoji,
    // which make 4,096 characters.
    QTest::newRow("one unit, then emoji past the fetched units")
        << x + smile.repeated(5000) << x + smile.repeated(4095) + ellipsis;
    QTest::newRow("mixed, 4,096 characters whole")
        << (x + smile).repeated(2048) << (x + smile).repeated(2048);
    QTest::newRow("mixed, 4,097 characters cut")
        << (x + smile).repeated(2048) + x << (x + smile).repeated(2048) + ellipsis;
    QTest::newRow("lone surrogates, 4,096 whole")
        << loneHigh.repeated(4096) << loneHigh.repeated(4096);
    QTest::newRow("lone surrogates, 4,097 cut")
        << loneLow.repeated(4097) << loneLow.repeated(4096) + ellipsis;
    // 4,095 emoji make 4,095 characters, so the lone low after them is the 4,096th. It is shown,
    // and the trailing x is cut.
    QTest::newRow("lone low after 4,095 emoji is the 4,096th character")
        << smile.repeated(4095) + loneLow + x << smile.repeated(4095) + loneLow + ellipsis;
}

// What the view is given to draw for a cell or a heading; Cell() and Heading() keep it all.
void ListModelTest::showsTextCutAfter4096Characters()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    tk::ListModel model;
    model.SetColumnCount(2);
    model.AddRow(QStringLiteral("0001"));
    model.SetCell(0, 1, text);
    // The same text goes into a cell and a heading, so one case checks both.
    model.SetHeading(1, text);
    // Flush makes the row visible to data and headerData without running the event loop.
    model.Flush();

    QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), shown);
    QCOMPARE(model.data(model.index(0, 1), Qt::AccessibleTextRole).toString(), shown);
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), shown);
    QCOMPARE(model.Cell(0, 1), text);
    QCOMPARE(model.Heading(1), text);
}

void ListModelTest::rowTextHasEveryColumn_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("columnsAfter");
    QTest::addColumn<QString>("text");

    // Each case gives the column count when loaded, the comma line set from column 1, the column
    // count when the text is made, and the text expected after "kept".
    QTest::newRow("as loaded") << 4 << "a,b,c" << 4 << "0001\ta\tb\tc";
    // "a," splits into "a" and an empty field. With 5 columns the text has 4 tabs and three
    // trailing empty cells.
    QTest::newRow("short line") << 5 << "a," << 5 << "0001\ta\t\t\t";
    QTest::newRow("columns added later") << 3 << "a,b" << 5 << "0001\ta\tb\t\t";
    QTest::newRow("columns taken away later") << 4 << "a,b,c" << 2 << "0001\ta";
    // With no columns the row text is empty, without even the line number.
    QTest::newRow("no columns left") << 4 << "a,b,c" << 0 << "";
    QTest::newRow("beyond Latin-1")
        << 3 << QStringLiteral("\u20ac,\u00e9") << 3 << QStringLiteral("0001\t\u20ac\t\u00e9");
}

void ListModelTest::rowTextHasEveryColumn()
{
    QFETCH(int, columns);
    QFETCH(QString, line);
    QFETCH(int, columnsAfter);
    QFETCH(QString, text);

    tk::ListModel model;
    model.SetColumnCount(columns);
    // A row before the tested one makes its index 1, so the index AddRow returns is the one used.
    model.AddRow(QStringLiteral("before"));
    const int row = model.AddRow(QStringLiteral("0001"));
    const QList<QStringView> fields = tk::Split(line, u',');
    model.SetCells(row, 1, fields);
    model.SetColumnCount(columnsAfter);
    QString out = QStringLiteral("kept");
    // AppendRowText adds to what out already holds, so "kept" must stay in front.
    model.AppendRowText(row, out, u'\t');
    QCOMPARE(out, QStringLiteral("kept") + text);
    // RowTextSize must equal the number of units AppendRowText added.
    QCOMPARE(model.RowTextSize(row), text.size());
}

void ListModelTest::rowTextOfNoRowThrows()
{
    tk::ListModel model;
    model.AddRow(QStringLiteral("0001"));
    QString out;
    // The model has only row 0, so 1 and -1 are both out of range.
    QVERIFY_THROWS_EXCEPTION(tk::OutOfBoundsException, model.AppendRowText(1, out, u'\t'));
    QVERIFY_THROWS_EXCEPTION(tk::OutOfBoundsException, model.AppendRowText(-1, out, u'\t'));
    QVERIFY_THROWS_EXCEPTION(tk::OutOfBoundsException, model.RowTextSize(1));
    // The failed calls leave out untouched.
    QCOMPARE(out, QString());
}

// A QCoreApplication is created, which processEvents needs to deliver the pending row
// announcements.
QTEST_GUILESS_MAIN(ListModelTest)
#include "tst_listmodel.moc"
