/*
 * Tests for tk::ListRow, a row of text cells that can be filled from the fields of one split line,
 * from separate texts, or one cell at a time, and then read, replaced, truncated and joined.
 * LoadedRow builds rows the way the loader does, with "0001" in cell 0 and the line's fields after
 * it, and Cells reads them back for comparison. Cases mix Latin-1 and wider characters, surrogate
 * pairs, delimiters inside cells, and rows longer than a stride of kept cell starts, so each way
 * of building a row is checked for correct reads and changes. The last test runs every way of
 * building a row through AppendJoined and JoinedSize.
 */
#include "toolkit/ListRow.h"
#include "toolkit/Text.h"

#include <QtTest>
#include <functional>

using RowMaker = std::function<tk::ListRow()>;
// Registers the maker type with Qt's meta-type system, so QTest::addColumn and QFETCH can carry it
// as test data.
Q_DECLARE_METATYPE(RowMaker)

namespace {
// Reads cells 0 to CellCount - 1 into a list; cells past CellCount are not read here.
QStringList Cells(const tk::ListRow &row)
{
    QStringList cells;
    for (int c = 0; c < row.CellCount(); ++c)
        cells.append(row.Cell(size_t(c)));
    return cells;
}

// A row as the loader builds it: the line number, then the fields that have a column.
tk::ListRow LoadedRow(const QString &line, int columns, QChar delimiter = u',')
{
    tk::ListRow row;
    row.SetCell(0, QStringLiteral("0001"));
    const QList<QStringView> fields = tk::Split(line, delimiter);
    // Fields past the column count are dropped: "a,bb,ccc" with 2 columns keeps "a" and "bb" after
    // the line number.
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
    void wideLines_data();
    void wideLines();
    void textHoldingTheSeparator();
    void earlierCellHoldingTheSeparator();
    void moreFieldsAfterALine_data();
    void moreFieldsAfterALine();
    void joinedTextIsTheCellsJoined_data();
    void joinedTextIsTheCellsJoined();
};

void ListRowTest::appendsLineFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("plain") << "a,bb,ccc" << 3 << QStringList{"0001", "a", "bb", "ccc"};
    QTest::newRow("fewer columns than fields") << "a,bb,ccc" << 2 << QStringList{"0001", "a", "bb"};
    // ",x,," splits into four fields, three of them empty, and each becomes an empty cell.
    QTest::newRow("empty fields") << ",x,," << 4 << QStringList{"0001", "", "x", "", ""};
    QTest::newRow("one field") << "solo" << 1 << QStringList{"0001", "solo"};
    QTest::newRow("Latin-1 beyond ASCII")
        << QStringLiteral("\u00e9t\u00e9,\u00ff") << 2
        << QStringList{"0001", QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00ff")};
    QTest::newRow("beyond Latin-1 in the last field")
        << QStringLiteral("a,b,\u20ac9") << 3
        << QStringList{"0001", "a", "b", QStringLiteral("\u20ac9")};
    // The emoji is two UTF-16 units but one cell.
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

    // Each case starts from "0001", "a", "bb", "ccc" and sets one cell; column is the cell index,
    // with the line number as cell 0.
    QTest::newRow("longer middle") << 2 << "BBBB" << QStringList{"0001", "a", "BBBB", "ccc"};
    QTest::newRow("shorter middle") << 3 << "" << QStringList{"0001", "a", "bb", ""};
    QTest::newRow("first") << 0 << "x" << QStringList{"x", "a", "bb", "ccc"};
    QTest::newRow("beyond Latin-1 widens the row")
        << 1 << QStringLiteral("\u20ac")
        << QStringList{"0001", QStringLiteral("\u20ac"), "bb", "ccc"};
    QTest::newRow("appended after the last")
        << 4 << QStringLiteral("\u3042")
        << QStringList{"0001", "a", "bb", "ccc", QStringLiteral("\u3042")};
    // Setting cell 6 in a 4-cell row fills cells 4 and 5 with empty text.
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
    // Three views into different strings, so the texts are not parts of one line.
    const QStringView texts[] = {a, b, c};
    tk::ListRow row;
    row.SetCell(0, QStringLiteral("0001"));
    row.AppendCells(texts);
    QCOMPARE(Cells(row), (QStringList{"0001", a, b, c}));
}

void ListRowTest::skippedCellsAreEmpty()
{
    tk::ListRow row;
    // Setting cell 3 of an empty row makes cells 0 to 2 empty and CellCount 4.
    row.SetCell(3, QStringLiteral("x"));
    QCOMPARE(Cells(row), (QStringList{"", "", "", "x"}));
    // Filling a skipped cell later leaves the cells after it as they were.
    row.SetCell(1, QStringLiteral("y"));
    QCOMPARE(Cells(row), (QStringList{"", "y", "", "x"}));
}

void ListRowTest::truncateKeepsFirstCells_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QStringList>("cells");

    // Rows are loaded with 3 columns, cut to keep cells, and then given "ghi" at the new end, so
    // the result also shows where the next cell lands.
    QTest::newRow("Latin-1") << "a,bb,ccc" << 2 << QStringList{"0001", "a", "ghi"};
    QTest::newRow("wide") << QStringLiteral("\u20ac,bb,ccc") << 2
                          << QStringList{"0001", QStringLiteral("\u20ac"), "ghi"};
    // Truncate(0) removes the line number too, so "ghi" becomes cell 0.
    QTest::newRow("none") << "a,bb" << 0 << QStringList{"ghi"};
    // Keeping more cells than the row has changes nothing: "0001" and "a" stay, and "ghi" follows
    // them.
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
    // Reading past the end gives an empty string and adds no cells; the row stays at 2.
    QCOMPARE(row.Cell(2), QString());
    QCOMPARE(row.CellCount(), 2);
}

namespace {
// A line of `count` fields: "f0", "f1", ..., with `odd` in every seventh one.
QString Fields(int count, const QString &odd, QChar delimiter)
{
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields.append(i % 7 == 3 ? odd + QString::number(i) : QStringLiteral("f%1").arg(i));
    return fields.join(delimiter);
}
} // namespace

// Rows wider than the stride at which cell starts are kept, read and then changed.
void ListRowTest::wideLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QChar>("delimiter");

    // 200 fields plus the line number make 201 cells.
    QTest::newRow("Latin-1") << Fields(200, QStringLiteral("\u00e9"), u',') << QChar(u',');
    QTest::newRow("empty fields") << Fields(150, QString(), u';').replace(u'f', QString())
                                  << QChar(u';');
    QTest::newRow("beyond Latin-1") << Fields(130, QStringLiteral("\u20ac"), u'\t') << QChar(u'\t');
    // A delimiter outside Latin-1, U+2016, in an otherwise plain line.
    QTest::newRow("delimiter beyond Latin-1")
        << Fields(70, QStringLiteral("x"), QChar(0x2016)) << QChar(0x2016);
    // 65 fields and a trailing delimiter give 66 fields, the last one empty, so 67 cells.
    QTest::newRow("trailing empty field")
        << Fields(65, QStringLiteral("y"), u',') + u',' << QChar(u',');
}

void ListRowTest::wideLines()
{
    QFETCH(QString, line);
    QFETCH(QChar, delimiter);
    // QString::split gives the expected fields, empty ones included, independently of tk::Split.
    const QStringList fields = line.split(delimiter);
    const QStringList expected = QStringList{"0001"} + fields;
    // The column count equals the field count, so every field is kept.
    tk::ListRow row = LoadedRow(line, int(fields.size()), delimiter);
    QCOMPARE(Cells(row), expected);

    // Each change works on its own copy. cut is later compared with the cells as loaded, so the
    // change made to changed must not reach it.
    tk::ListRow changed = row;
    // With the line number as cell 0, cell 64 is the first cell of the second stride.
    changed.SetCell(64, QStringLiteral("new"));
    QStringList afterSet = expected;
    afterSet[64] = QStringLiteral("new");
    QCOMPARE(Cells(changed), afterSet);

    tk::ListRow cut = row;
    // Cutting to 66 cells ends the row two cells into the second stride.
    cut.Truncate(66);
    QCOMPARE(Cells(cut), expected.first(66));

    tk::ListRow longer = row;
    longer.SetCell(size_t(longer.CellCount()), QStringLiteral("last"));
    QCOMPARE(Cells(longer), expected + QStringList{"last"});
}

void ListRowTest::textHoldingTheSeparator()
{
    // One unit apart, but the first text holds the unit between them.
    const QString line = QStringLiteral("a,b,c,d");
    const QStringView texts[] = {QStringView(line).first(3), QStringView(line).sliced(4, 1),
                                 QStringView(line).last(1)};
    tk::ListRow row;
    row.SetCell(0, QStringLiteral("0001"));
    row.AppendCells(texts);
    // The cells are kept as given, so "a,b" keeps its comma and is not split again.
    QCOMPARE(Cells(row), (QStringList{"0001", "a,b", "c", "d"}));
}

void ListRowTest::earlierCellHoldingTheSeparator()
{
    tk::ListRow row;
    row.SetCell(0, QStringLiteral("0,1"));
    const QString line = QStringLiteral("x,y");
    const QList<QStringView> fields = tk::Split(line, u',');
    row.AppendCells(fields);
    // The comma inside cell 0 is not taken for a boundary between the appended fields.
    QCOMPARE(Cells(row), (QStringList{"0,1", "x", "y"}));
}

void ListRowTest::moreFieldsAfterALine_data()
{
    QTest::addColumn<int>("first");
    // 100 fields plus the line number give 101 cells, so the appended fields start inside the
    // second stride.
    QTest::newRow("ending inside a stride") << 100;
    // With the line number, 64 cells: the next one starts a stride.
    QTest::newRow("ending on a stride") << 63;
}

void ListRowTest::moreFieldsAfterALine()
{
    QFETCH(int, first);
    const QString line = Fields(first, QStringLiteral("z"), u',');
    tk::ListRow row = LoadedRow(line, first);
    // 40 more fields, every seventh holding U+3042, come from a different string than the loaded
    // line.
    const QString more = Fields(40, QStringLiteral("\u3042"), u',');
    const QList<QStringView> fields = tk::Split(more, u',');
    row.AppendCells(fields);
    // The expected list is the line number followed by QString::split of both lines.
    QStringList expected = QStringList{"0001"} + line.split(u',') + more.split(u',');
    QCOMPARE(Cells(row), expected);
    // Fields of another delimiter: the row finds its cells by their ends from here on.
    const QString other = QStringLiteral("p;q");
    const QList<QStringView> otherFields = tk::Split(other, u';');
    row.AppendCells(otherFields);
    expected += QStringList{"p", "q"};
    QCOMPARE(Cells(row), expected);
}

namespace {
// Sets each cell at the current CellCount, which appends it.
tk::ListRow SetOneByOne(const QStringList &cells)
{
    tk::ListRow row;
    for (const QString &cell : cells)
        row.SetCell(size_t(row.CellCount()), cell);
    return row;
}

// Takes the row by value, applies change to that copy and returns it, so a maker can build and
// alter a row in one expression.
tk::ListRow Changed(tk::ListRow row, const std::function<void(tk::ListRow &)> &change)
{
    change(row);
    return row;
}
} // namespace

// However a row keeps its cells, the joined text is its cells joined one by one.
void ListRowTest::joinedTextIsTheCellsJoined_data()
{
    QTest::addColumn<RowMaker>("make");

    // Gives every field a column: a line with n delimiters has n + 1 fields, so nothing is
    // dropped.
    const auto loaded = [](const QString &line, QChar delimiter = u',') {
        return RowMaker([=] { return LoadedRow(line, int(line.count(delimiter)) + 1, delimiter); });
    };
    QTest::newRow("empty row") << RowMaker([] { return tk::ListRow(); });
    QTest::newRow("line, Latin-1") << loaded(QStringLiteral("a,bb,\u00e9\u00ff"));
    QTest::newRow("line, empty fields") << loaded(QStringLiteral(",x,,"));
    QTest::newRow("line, wider than a stride")
        << loaded(Fields(200, QStringLiteral("\u00e9"), u','));
    QTest::newRow("line, trailing empty field, semicolons")
        << loaded(Fields(65, QStringLiteral("y"), u';') + u';', u';');
    QTest::newRow("line beyond Latin-1, tabs")
        << loaded(Fields(130, QStringLiteral("\u20ac"), u'\t'), u'\t');
    QTest::newRow("line, delimiter beyond Latin-1")
        << loaded(Fields(70, QStringLiteral("x"), QChar(0x2016)), QChar(0x2016));
    QTest::newRow("line, surrogate pair") << loaded(QStringLiteral("\U0001F600,x"));
    QTest::newRow("comma line, cells holding tabs") << loaded(QStringLiteral("a\tb,\t,c\t"));
    QTest::newRow("cells set one by one") << RowMaker([] {
        return SetOneByOne({"x", "", "yy", "z"});
    });
    QTest::newRow("cells set one by one, beyond Latin-1") << RowMaker([] {
        return SetOneByOne({"x", QStringLiteral("\u3042"), "", "z"});
    });
    QTest::newRow("cells holding NUL and tabs") << RowMaker([] {
        // QStringLiteral keeps the NUL inside "a\0b", so that cell has three characters, and
        // QString(1, QChar(0)) is a single NUL.
        return SetOneByOne({QStringLiteral("a\0b"), "\t", QString(1, QChar(0))});
    });
    QTest::newRow("skipped cells") << RowMaker([] {
        tk::ListRow row;
        row.SetCell(3, QStringLiteral("x"));
        return row;
    });
    QTest::newRow("replaced cell, longer") << RowMaker([=] {
        return Changed(LoadedRow(QStringLiteral("a,bb,ccc"), 3),
                       [](tk::ListRow &row) { row.SetCell(2, QStringLiteral("BBBB")); });
    });
    QTest::newRow("replaced cell, empty, last") << RowMaker([=] {
        return Changed(LoadedRow(QStringLiteral("a,bb,ccc"), 3),
                       [](tk::ListRow &row) { row.SetCell(3, QString()); });
    });
    // A character outside Latin-1 is set in cell 70 of a row that is otherwise Latin-1 up to then.
    QTest::newRow("replaced cell widens the row") << RowMaker([=] {
        return Changed(LoadedRow(Fields(100, QStringLiteral("q"), u','), 100),
                       [](tk::ListRow &row) { row.SetCell(70, QStringLiteral("\u20ac")); });
    });
    QTest::newRow("cell set past the end of a line") << RowMaker([=] {
        return Changed(LoadedRow(QStringLiteral("a,b"), 2),
                       [](tk::ListRow &row) { row.SetCell(6, QStringLiteral("z")); });
    });
    // 201 cells are cut to 66, which ends inside the second stride.
    QTest::newRow("truncated inside a stride") << RowMaker([=] {
        return Changed(LoadedRow(Fields(200, QStringLiteral("\u00e9"), u','), 200),
                       [](tk::ListRow &row) { row.Truncate(66); });
    });
    QTest::newRow("truncated, beyond Latin-1") << RowMaker([=] {
        return Changed(LoadedRow(Fields(130, QStringLiteral("\u20ac"), u'\t'), 130, u'\t'),
                       [](tk::ListRow &row) { row.Truncate(5); });
    });
    QTest::newRow("truncated to nothing") << RowMaker([=] {
        return Changed(LoadedRow(QStringLiteral("a,b"), 2),
                       [](tk::ListRow &row) { row.Truncate(0); });
    });
    QTest::newRow("separate texts") << RowMaker([] {
        // The texts are static, so every call of the maker reads the same strings.
        static const QString a = QStringLiteral("first");
        static const QString b = QStringLiteral("\u20acsecond");
        const QStringView texts[] = {a, b};
        tk::ListRow row;
        row.SetCell(0, QStringLiteral("0001"));
        row.AppendCells(texts);
        return row;
    });
    QTest::newRow("text holding the delimiter") << RowMaker([] {
        static const QString line = QStringLiteral("a,b,c,d");
        const QStringView texts[] = {QStringView(line).first(3), QStringView(line).sliced(4, 1),
                                     QStringView(line).last(1)};
        tk::ListRow row;
        row.SetCell(0, QStringLiteral("0001"));
        row.AppendCells(texts);
        return row;
    });
    QTest::newRow("earlier cell holding the delimiter") << RowMaker([] {
        tk::ListRow row;
        row.SetCell(0, QStringLiteral("0,1"));
        static const QString line = QStringLiteral("x,y");
        row.AppendCells(tk::Split(line, u','));
        return row;
    });
    QTest::newRow("fields of another delimiter after a line") << RowMaker([] {
        tk::ListRow row = LoadedRow(Fields(100, QStringLiteral("z"), u','), 100);
        static const QString other = QStringLiteral("p;q");
        row.AppendCells(tk::Split(other, u';'));
        return row;
    });
}

void ListRowTest::joinedTextIsTheCellsJoined()
{
    QFETCH(RowMaker, make);
    const tk::ListRow row = make();
    const QString before = QStringLiteral("kept\n");
    // Tab and comma occur inside cells of some cases; U+2016 is a separator outside Latin-1.
    for (const QChar separator : {QChar(u'\t'), QChar(u','), QChar(0x2016)}) {
        // Fewer cells than the row has, all of them, and more.
        QStringList joined;
        QStringList expected;
        // Counts run from 0 to CellCount + 3. For the cells "x", "", "yy", "z" joined with a tab,
        // 2 gives "x\t". 6 gives "x\t\tyy\tz\t\t", since cells past the end are empty.
        for (int cells = 0; cells <= row.CellCount() + 3; ++cells) {
            QStringList each;
            for (int c = 0; c < cells; ++c)
                each.append(row.Cell(size_t(c)));
            expected.append(before + each.join(separator));
            // Starting from "kept\n" checks that AppendJoined adds after the existing text and
            // leaves that text in place.
            QString text = before;
            row.AppendJoined(text, size_t(cells), separator);
            joined.append(text);
            // JoinedSize must equal the number of units AppendJoined added.
            QCOMPARE(row.JoinedSize(size_t(cells)), text.size() - before.size());
        }
        QCOMPARE(joined, expected);
    }
}

// The tests run without any application object, since ListRow needs no event loop.
QTEST_APPLESS_MAIN(ListRowTest)
#include "tst_listrow.moc"
