#include "toolkit/ListRow.h"
#include "toolkit/Text.h"

#include <QtTest>

namespace {
QStringList Cells(const tk::ListRow &row)
{
    QStringList cells;
    for (int c = 0; c < row.CellCount(); ++c)
        cells.append(row.Cell(size_t(c)));
    return cells;
}

// A row as the loader builds it: the line number, then the fields that have a column.
tk::ListRow LoadedRow(const QString &line, int columns)
{
    tk::ListRow row;
    row.SetCell(0, QStringLiteral("0001"));
    const QList<QStringView> fields = tk::Split(line, u',');
    row.AppendCells(
        std::span(fields.constData(), size_t(std::min<qsizetype>(fields.size(), columns))));
    return row;
}
} // namespace

class ListRowTest : public QObject {
    Q_OBJECT

private slots:
    void appendsLineFields_data();
    void appendsLineFields();
    void setsCellsAfterAppend_data();
    void setsCellsAfterAppend();
    void separateTextsAppendOneByOne();
    void skippedCellsAreEmpty();
    void truncateKeepsFirstCells_data();
    void truncateKeepsFirstCells();
    void cellPastTheEndIsEmpty();
};

void ListRowTest::appendsLineFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("plain") << "a,bb,ccc" << 3 << QStringList{"0001", "a", "bb", "ccc"};
    QTest::newRow("fewer columns than fields") << "a,bb,ccc" << 2 << QStringList{"0001", "a", "bb"};
    QTest::newRow("empty fields") << ",x,," << 4 << QStringList{"0001", "", "x", "", ""};
    QTest::newRow("one field") << "solo" << 1 << QStringList{"0001", "solo"};
    QTest::newRow("Latin-1 beyond ASCII")
        << QStringLiteral("\u00e9t\u00e9,\u00ff") << 2
        << QStringList{"0001", QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00ff")};
    QTest::newRow("beyond Latin-1 in the last field")
        << QStringLiteral("a,b,\u20ac9") << 3
        << QStringList{"0001", "a", "b", QStringLiteral("\u20ac9")};
    QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600,x") << 2
                                    << QStringList{"0001", QStringLiteral("\U0001F600"), "x"};
    // Long enough to go through the blocks that are copied in one piece.
    QTest::newRow("long fields, wide character at the end")
        << QString(70, u'x') + u',' + QString(40, u'y') + QStringLiteral("\u0100") << 2
        << QStringList{"0001", QString(70, u'x'), QString(40, u'y') + QStringLiteral("\u0100")};
}

void ListRowTest::appendsLineFields()
{
    QFETCH(QString, line);
    QFETCH(int, columns);
    QFETCH(QStringList, cells);
    QCOMPARE(Cells(LoadedRow(line, columns)), cells);
}

void ListRowTest::setsCellsAfterAppend_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("longer middle") << 2 << "BBBB" << QStringList{"0001", "a", "BBBB", "ccc"};
    QTest::newRow("shorter middle") << 3 << "" << QStringList{"0001", "a", "bb", ""};
    QTest::newRow("first") << 0 << "x" << QStringList{"x", "a", "bb", "ccc"};
    QTest::newRow("beyond Latin-1 widens the row")
        << 1 << QStringLiteral("\u20ac")
        << QStringList{"0001", QStringLiteral("\u20ac"), "bb", "ccc"};
    QTest::newRow("appended after the last")
        << 4 << QStringLiteral("\u3042")
        << QStringList{"0001", "a", "bb", "ccc", QStringLiteral("\u3042")};
    QTest::newRow("appended past the last")
        << 6 << "z" << QStringList{"0001", "a", "bb", "ccc", "", "", "z"};
}

void ListRowTest::setsCellsAfterAppend()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QStringList, cells);
    tk::ListRow row = LoadedRow(QStringLiteral("a,bb,ccc"), 3);
    row.SetCell(size_t(column), text);
    QCOMPARE(Cells(row), cells);
    // Later cells still land where they belong.
    row.SetCell(size_t(row.CellCount()), QStringLiteral("end"));
    QCOMPARE(row.Cell(size_t(row.CellCount() - 1)), QStringLiteral("end"));
}

void ListRowTest::separateTextsAppendOneByOne()
{
    const QString a = QStringLiteral("first");
    const QString b = QStringLiteral("\u20acsecond");
    const QString c = QStringLiteral("third");
    const QStringView texts[] = {a, b, c};
    tk::ListRow row;
    row.SetCell(0, QStringLiteral("0001"));
    row.AppendCells(texts);
    QCOMPARE(Cells(row), (QStringList{"0001", a, b, c}));
}

void ListRowTest::skippedCellsAreEmpty()
{
    tk::ListRow row;
    row.SetCell(3, QStringLiteral("x"));
    QCOMPARE(Cells(row), (QStringList{"", "", "", "x"}));
    row.SetCell(1, QStringLiteral("y"));
    QCOMPARE(Cells(row), (QStringList{"", "y", "", "x"}));
}

void ListRowTest::truncateKeepsFirstCells_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("Latin-1") << "a,bb,ccc" << 2 << QStringList{"0001", "a", "ghi"};
    QTest::newRow("wide") << QStringLiteral("\u20ac,bb,ccc") << 2
                          << QStringList{"0001", QStringLiteral("\u20ac"), "ghi"};
    QTest::newRow("none") << "a,bb" << 0 << QStringList{"ghi"};
    QTest::newRow("more than there are") << "a" << 5 << QStringList{"0001", "a", "ghi"};
}

void ListRowTest::truncateKeepsFirstCells()
{
    QFETCH(QString, line);
    QFETCH(int, keep);
    QFETCH(QStringList, cells);
    tk::ListRow row = LoadedRow(line, 3);
    row.Truncate(size_t(keep));
    row.SetCell(size_t(row.CellCount()), QStringLiteral("ghi"));
    QCOMPARE(Cells(row), cells);
}

void ListRowTest::cellPastTheEndIsEmpty()
{
    const tk::ListRow row = LoadedRow(QStringLiteral("a"), 1);
    QCOMPARE(row.Cell(2), QString());
    QCOMPARE(row.CellCount(), 2);
}

QTEST_APPLESS_MAIN(ListRowTest)
#include "tst_listrow.moc"
