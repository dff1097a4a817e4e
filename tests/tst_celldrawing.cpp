/*
 * Checks how the list box paints cell and heading text. Each case loads a CSV file through the
 * application and takes the list that Window1 shows. It records the text runs the view paints and
 * keeps those whose baseline and first visible pixel lie in the wanted cell. CellRect maps a cell
 * or header section into list coordinates, Visible trims a run to its clip, DrawnIn filters runs
 * by cell, and Paint joins the three for one cell. The tests check whether text shows whole,
 * elided, cut at an edge or not at all, for left-to-right and right-to-left scripts, and whether
 * the text colour matches Qt's stock delegate.
 */
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "TextRecorder.h"
#include "core/App.h"
#include "core/Window1.h"
#include "toolkit/ListBox.h"
#include "toolkit/ListDelegate.h"
#include "toolkit/ListHeader.h"
#include "toolkit/Runtime.h"

#include <QStyledItemDelegate>
#include <QtTest>

using grellowtest::ScriptedDialogs;
using grellowtest::TempFile;
using grellowtest::TextRecorder;

namespace {
// The outcome a data row expects: the whole text, text ending in an ellipsis, text cut by the
// clip, or no run in the cell at all.
enum class Drawn { Whole, Elided, Part, Nothing };

// Stands for the header instead of a data row. -1 is never a model row, so CellRect and the tests
// can branch on it.
constexpr int kHeading = -1;
// The character that elided text is expected to end with.
const QChar kEllipsis(0x2026);

// Where a cell (or, for row kHeading, a heading) lies in the list's own coordinates.
QRect CellRect(const tk::ListBox &list, int row, int column)
{
    if (row == kHeading) {
        const tk::ListHeader &header = *list.Header();
        // Section positions are relative to the header's viewport, and the section takes the
        // header's full height from its top.
        const QRect section(header.sectionViewportPosition(column), 0, header.sectionSize(column),
                            header.height());
        // Shifting by the viewport's origin puts the section in the list's own coordinates, the
        // same ones the recorder uses since it is sized to the list.
        return section.translated(header.viewport()->mapTo(&list, QPoint()));
    }
    // visualRect is in the list viewport's coordinates. Translating it the same way as the header
    // section lets both cases be compared with recorded runs.
    const QRect visual = list.visualRect(list.model()->index(row, column));
    return visual.translated(list.viewport()->mapTo(&list, QPoint()));
}

// The part of a run of text that is not clipped away, from left to right.
std::pair<qreal, qreal> Visible(const TextRecorder::Text &text)
{
    // A run spans from its baseline x for its advance width. For example, a run at 20 that is 40
    // wide, clipped to 10..50, shows from 20 to 50.
    qreal left = text.baseline.x();
    qreal right = left + text.width;
    // Without a clip the whole advance counts as visible.
    if (text.clipped) {
        left = std::max(left, text.clip.left());
        right = std::min(right, text.clip.right());
    }
    return {left, right};
}

// The runs of text drawn in the cell: those on its height that start showing in it.
QList<TextRecorder::Text> DrawnIn(const TextRecorder &recorder, const QRect &cell)
{
    QList<TextRecorder::Text> drawn;
    for (const TextRecorder::Text &text : recorder.Texts()) {
        const qreal start = Visible(text).first;
        // The baseline must lie below the cell's top and no lower than bottom()+1, the cell's
        // lower edge, since QRect's bottom is inclusive. The visible start must be in [left,
        // left+width). Because of this, a run whose clip begins in this cell counts here even when
        // its baseline x lies further left.
        if (text.baseline.y() > cell.top() && text.baseline.y() <= cell.bottom() + 1 &&
            start >= cell.left() && start < cell.left() + cell.width())
            drawn.append(text);
    }
    return drawn;
}

// The list with a file of the bytes loaded, as the view shows it.
tk::ListBox &Load(const QByteArray &bytes)
{
    ScriptedDialogs dialogs;
    const TempFile file(QStringLiteral("cells.csv"), bytes);
    ::App().ProcessFile(file.Item());
    // Handles events posted while loading, so the list is measured after it reflects the file.
    QCoreApplication::processEvents();
    // The same list box is returned on every call; init empties it between cases.
    return ::Window1().Listbox1();
}

QList<TextRecorder::Text> Paint(tk::ListBox &list, int row, int column)
{
    // A fresh recorder for each call, so runs from an earlier painting never mix into this one.
    TextRecorder recorder(list.size());
    recorder.Record(list);
    return DrawnIn(recorder, CellRect(list, row, column));
}
} // namespace

// Lets Drawn serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Drawn)

class CellDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { grellowtest::StartApplication(); }
    // The list is shared by all cases, so rows from the previous file are removed first.
    void init() { ::Window1().Listbox1().DeleteAllRows(); }

    void textShowsInItsColumn_data();
    void textShowsInItsColumn();
    void rightToLeftTextIsCutAtItsEnd_data();
    void rightToLeftTextIsCutAtItsEnd();
    void textColourIsTheStyles_data();
    void textColourIsTheStyles();
};

void CellDrawingTest::textShowsInItsColumn_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // width is the column width the list chooses after loading. narrowedTo, when above 0, resizes
    // the section to that many pixels before painting.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("narrowedTo");
    QTest::addColumn<Drawn>("drawn");

    // With the font Qt picks when no desktop sets one ("Sans Serif" 9 pt, 96 dpi; the same
    // offscreen and on X), a digit is 7.6 pixels wide and "name" 34.
    const int h = kHeading;
    // Column 0 holds line numbers, as the "line number 0001" row shows, so the file's first field
    // is column 1.
    QTest::newRow("two digits under a one-letter heading")
        << QByteArray("a\n22\n") << 0 << 1 << 18 << 0 << Drawn::Whole;
    QTest::newRow("1001") << QByteArray("a\n1001\n") << 0 << 1 << 36 << 0 << Drawn::Whole;
    QTest::newRow("1234") << QByteArray("a\n1234\n") << 0 << 1 << 36 << 0 << Drawn::Whole;
    QTest::newRow("line number 0001") << QByteArray("a\nx\n") << 0 << 0 << 40 << 0 << Drawn::Whole;
    QTest::newRow("name") << QByteArray("a\nname\n") << 0 << 1 << 36 << 0 << Drawn::Whole;
    QTest::newRow("value") << QByteArray("a\nvalue\n") << 0 << 1 << 45 << 0 << Drawn::Whole;
    QTest::newRow("game") << QByteArray("a\ngame\n") << 0 << 1 << 36 << 0 << Drawn::Whole;
    QTest::newRow("made") << QByteArray("a\nmade\n") << 0 << 1 << 36 << 0 << Drawn::Whole;
    QTest::newRow("common") << QByteArray("a\ncommon\n") << 0 << 1 << 54 << 0 << Drawn::Whole;
    QTest::newRow("city") << QByteArray("a\ncity\n") << 0 << 1 << 36 << 0 << Drawn::Whole;
    QTest::newRow("one letter under a one-letter heading")
        << QByteArray("a\nx\n") << 0 << 1 << 18 << 0 << Drawn::Whole;
    // The first heading is empty, so column 1 is only 9 pixels wide. A W does not fit and is
    // clipped rather than elided, while an x fits whole.
    QTest::newRow("W alone in 9 pixels")
        << QByteArray(",a\nW,b\n") << 0 << 1 << 9 << 0 << Drawn::Part;
    QTest::newRow("x alone in 9 pixels")
        << QByteArray(",a\nx,b\n") << 0 << 1 << 9 << 0 << Drawn::Whole;
    QTest::newRow("wide letters elide")
        << QByteArray("a\nWWWW\n") << 0 << 1 << 36 << 0 << Drawn::Elided;
    QTest::newRow("long text elides")
        << QByteArray("a\nQUARTERLY REVENUE BY REGION AND PRODUCT LINE 2023\n") << 0 << 1 << 343
        << 0 << Drawn::Elided;
    // The data row's first field is empty, so column 1 has nothing to draw and no run may land in
    // it.
    QTest::newRow("empty cell draws nothing")
        << QByteArray("a,b\n,x\n") << 0 << 1 << 18 << 0 << Drawn::Nothing;
    // A 6- or 2-pixel cell is expected to clip the text rather than elide it.
    QTest::newRow("cell narrowed to 6 pixels")
        << QByteArray("a\nname\n") << 0 << 1 << 36 << 6 << Drawn::Part;
    QTest::newRow("cell narrowed to 2 pixels")
        << QByteArray("a\nname\n") << 0 << 1 << 36 << 2 << Drawn::Part;
    QTest::newRow("heading of one letter")
        << QByteArray("W\n1\n") << h << 1 << 18 << 0 << Drawn::Whole;
    QTest::newRow("heading Line") << QByteArray("a\n1\n") << h << 0 << 40 << 0 << Drawn::Whole;
    QTest::newRow("heading name") << QByteArray("name\n1\n") << h << 1 << 45 << 0 << Drawn::Whole;
    QTest::newRow("empty heading draws nothing")
        << QByteArray(",a\n1,2\n") << h << 1 << 9 << 0 << Drawn::Nothing;
    QTest::newRow("long heading elides")
        << QByteArray("WWWWWWWWWW\n1\n") << h << 1 << 99 << 0 << Drawn::Elided;
    QTest::newRow("heading narrowed to 6 pixels")
        << QByteArray("name\n1\n") << h << 1 << 45 << 6 << Drawn::Part;
    QTest::newRow("heading narrowed to 2 pixels")
        << QByteArray("name\n1\n") << h << 1 << 45 << 2 << Drawn::Part;
}

void CellDrawingTest::textShowsInItsColumn()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, width);
    QFETCH(int, narrowedTo);
    QFETCH(Drawn, drawn);

    tk::ListBox &list = Load(bytes);
    // Pins the font metrics that the widths above rely on. A different font fails here, before any
    // drawing check.
    QCOMPARE(list.ColumnWidth(column), width);
    if (narrowedTo > 0)
        list.Header()->resizeSection(column, narrowedTo);

    // The expected text is what the list holds for the heading or cell, not the raw bytes.
    const QString text = row == kHeading ? list.Heading(column) : list.Cell(row, column);
    const QRect cell = CellRect(list, row, column);
    const QList<TextRecorder::Text> texts = Paint(list, row, column);
    if (drawn == Drawn::Nothing) {
        QVERIFY(texts.isEmpty());
        return;
    }
    // Every case other than Nothing must put exactly one run in the cell.
    QCOMPARE(texts.size(), 1);
    const TextRecorder::Text &shown = texts.first();
    const auto [left, right] = Visible(shown);
    // All outcomes need a non-empty visible span lying inside the cell.
    QVERIFY2(left >= cell.left() && right <= cell.left() + cell.width() && right > left,
             qPrintable(QStringLiteral("%1 shows from %2 to %3 in a cell from %4 to %5")
                            .arg(shown.text)
                            .arg(left)
                            .arg(right)
                            .arg(cell.left())
                            .arg(cell.left() + cell.width())));
    switch (drawn) {
    case Drawn::Whole:
        QCOMPARE(shown.text, text);
        // For whole text, nothing is clipped: the visible span equals the run's full advance.
        QCOMPARE(left, shown.baseline.x());
        QCOMPARE(right, left + shown.width);
        break;
    case Drawn::Elided:
        // Elided text ends with the ellipsis, keeps at least one real letter before it, and that
        // part is a prefix of the full text.
        QVERIFY2(shown.text.endsWith(kEllipsis), qPrintable(shown.text));
        QVERIFY2(shown.text.size() > 1, qPrintable(shown.text));
        QVERIFY(text.startsWith(shown.text.chopped(1)));
        QCOMPARE(left, shown.baseline.x());
        QCOMPARE(right, left + shown.width);
        break;
    case Drawn::Part:
        // The text is cut on the right only, so its first letter shows.
        QCOMPARE(left, shown.baseline.x());
        // Only a prefix of the text needs to appear; the right end may be clipped anywhere.
        QVERIFY2(text.startsWith(shown.text), qPrintable(shown.text));
        break;
    case Drawn::Nothing:
        break;
    }
}

void CellDrawingTest::rightToLeftTextIsCutAtItsEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("row");
    // The column is always 1 here. narrowedTo 0 leaves the width the list chose.
    QTest::addColumn<int>("narrowedTo");
    QTest::addColumn<Drawn>("drawn");

    const int h = kHeading;
    const QByteArray shalom = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"; // Hebrew
    const QByteArray salaam = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85"; // Arabic
    const QByteArray yerushalayim = "\xd7\x99\xd7\xa8\xd7\x95\xd7\xa9\xd7\x9c\xd7\x99\xd7\x9d";
    QTest::newRow("Hebrew word") << "a\n" + shalom + "\n" << 0 << 0 << Drawn::Whole;
    QTest::newRow("Arabic word") << "a\n" + salaam + "\n" << 0 << 0 << Drawn::Whole;
    // Every recorded run must be right-to-left, also when Latin letters or digits share the text.
    QTest::newRow("Hebrew then Latin") << "a\n" + shalom + " abc\n" << 0 << 0 << Drawn::Whole;
    QTest::newRow("digits then Hebrew") << "a\n12 " + shalom + "\n" << 0 << 0 << Drawn::Whole;
    // A 30- or 40-pixel cell is too narrow for these words, so they are expected to elide.
    QTest::newRow("Hebrew narrowed") << "a\n" + yerushalayim + "\n" << 0 << 30 << Drawn::Elided;
    QTest::newRow("Arabic narrowed") << "a\n" + salaam + " " + salaam + "\n"
                                     << 0 << 30 << Drawn::Elided;
    QTest::newRow("Hebrew then Latin, narrowed") << "a\n" + yerushalayim + " abc\n"
                                                 << 0 << 40 << Drawn::Elided;
    QTest::newRow("Hebrew narrowed to 6 pixels") << "a\n" + shalom + "\n" << 0 << 6 << Drawn::Part;
    QTest::newRow("Hebrew heading") << shalom + "\n1\n" << h << 0 << Drawn::Whole;
    QTest::newRow("Hebrew heading narrowed") << yerushalayim + "\n1\n" << h << 40 << Drawn::Elided;
    QTest::newRow("Arabic heading narrowed") << salaam + " " + salaam + "\n1\n"
                                             << h << 40 << Drawn::Elided;
    QTest::newRow("Hebrew heading narrowed to 6 pixels") << shalom + "\n1\n"
                                                         << h << 6 << Drawn::Part;
    // Cut after 4,096 letters by the list itself, in a column that has room for them.
    const QByteArray vav = "\xd7\x95";
    // All 5,000 letters are the same one, so after eliding, the rightmost letter still equals the
    // text's first.
    QTest::newRow("Hebrew cut after 4096 letters") << "a\n" + vav.repeated(5000) + "\n"
                                                   << 0 << 0 << Drawn::Elided;
    QTest::newRow("Hebrew heading cut after 4096 letters") << vav.repeated(5000) + "\n1\n"
                                                           << h << 0 << Drawn::Elided;
}

// A right-to-left text reads from the cell's right edge. Where it is cut, at its end, the
// "…" stands at the left, and its start still shows at the right.
void CellDrawingTest::rightToLeftTextIsCutAtItsEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, row);
    QFETCH(int, narrowedTo);
    QFETCH(Drawn, drawn);

    tk::ListBox &list = Load(bytes);
    // Column 1 holds the file's first field.
    const int column = 1;
    if (narrowedTo > 0)
        list.Header()->resizeSection(column, narrowedTo);

    const QString text = row == kHeading ? list.Heading(column) : list.Cell(row, column);
    const QRect cell = CellRect(list, row, column);
    // One past the cell's last pixel, matching the spans Visible returns.
    const qreal cellRight = cell.left() + cell.width();
    const QList<TextRecorder::Text> runs = Paint(list, row, column);
    QVERIFY(!runs.isEmpty());

    // The characters as they stand from left to right, and where the runs show.
    QList<std::pair<qreal, QChar>> letters;
    QString drawnText;
    // Each bound starts at the opposite edge so the first run replaces it. left and right track
    // the visible extent, while runLeft and runRight track the unclipped one.
    qreal left = cellRight, right = cell.left(), runLeft = cellRight, runRight = cell.left();
    for (const TextRecorder::Text &run : runs) {
        QCOMPARE(run.direction, Qt::RightToLeft);
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            // Joiners and marks of direction show nothing.
            if (!qIsNaN(run.charX[i]) && run.text[i].category() != QChar::Other_Format)
                letters.append({run.charX[i], run.text[i]});
        }
        drawnText += run.text;
        left = std::min(left, Visible(run).first);
        right = std::max(right, Visible(run).second);
        runLeft = std::min(runLeft, run.baseline.x());
        runRight = std::max(runRight, run.baseline.x() + run.width);
    }
    // Sorting by x gives visual order; stable_sort keeps logical order for characters at equal x.
    // For right-to-left text, the text's first letter ends up last and an ellipsis ends up first.
    std::stable_sort(letters.begin(), letters.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QVERIFY(!letters.isEmpty());
    QVERIFY2(left >= cell.left() && right <= cellRight,
             qPrintable(QStringLiteral("%1 shows from %2 to %3 in a cell from %4 to %5")
                            .arg(drawnText)
                            .arg(left)
                            .arg(right)
                            .arg(cell.left())
                            .arg(cellRight)));
    switch (drawn) {
    case Drawn::Whole:
        // Whole; a cell's text one pixel from the right edge, as a left-to-right one is
        // from the left.
        QCOMPARE(drawnText.size(), text.size());
        QCOMPARE(left, runLeft);
        QCOMPARE(right, runRight);
        if (row != kHeading)
            QCOMPARE(right, cellRight - tk::ListDelegate::kTextMargin);
        break;
    case Drawn::Elided:
        // The leftmost glyph is the ellipsis and lies inside the cell, while the rightmost is the
        // text's first letter, left unclipped.
        QCOMPARE(letters.first().second, kEllipsis);
        QVERIFY(letters.first().first >= cell.left());
        QCOMPARE(letters.last().second, text.front());
        QCOMPARE(right, runRight);
        break;
    case Drawn::Part:
        // Cut at the left edge; the start of the text shows at the right.
        QVERIFY(text.startsWith(drawnText));
        QCOMPARE(letters.last().second, text.front());
        QCOMPARE(right, runRight);
        // The cut is on the left: the run starts left of what shows, while its right end is whole.
        QVERIFY(left > runLeft);
        break;
    case Drawn::Nothing:
        break;
    }
}

void CellDrawingTest::textColourIsTheStyles_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("enabled");
    // Every combination of selected and enabled is covered.
    QTest::newRow("plain") << false << true;
    QTest::newRow("selected") << true << true;
    QTest::newRow("disabled") << false << false;
    QTest::newRow("selected, disabled") << true << false;
}

// The text takes the colour Qt's own item delegate would give it.
void CellDrawingTest::textColourIsTheStyles()
{
    QFETCH(bool, selected);
    QFETCH(bool, enabled);

    // One heading and one value, so the painted cell is row 0, column 1.
    tk::ListBox &list = Load("heading\nvalue\n");
    if (selected)
        list.selectAll();
    list.setEnabled(enabled);

    QAbstractItemDelegate *own = list.itemDelegate();
    QStyledItemDelegate qts;
    // First paints with Qt's stock delegate to get the expected colour. The list's own delegate is
    // restored before qts, a local, goes out of scope.
    list.setItemDelegate(&qts);
    const QList<TextRecorder::Text> expected = Paint(list, 0, 1);
    list.setItemDelegate(own);
    const QList<TextRecorder::Text> texts = Paint(list, 0, 1);
    // init only deletes rows, so the enabled state and the selection are reset here for the next
    // case.
    list.setEnabled(true);
    list.clearSelection();

    QCOMPARE(expected.size(), 1);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first().color, expected.first().color);
}

GRELLOW_TEST_MAIN(CellDrawingTest)
#include "tst_celldrawing.moc"
