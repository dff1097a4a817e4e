/*
 * Tests for tk::Split and tk::Len. Split cuts text at one delimiter character into string views,
 * either returned or written into a caller's list, and can stop after a given number of pieces.
 * Len counts characters, taking a valid surrogate pair as one and a lone surrogate as one. The
 * tests need no QApplication, hence the appless main.
 */
#include "toolkit/Text.h"

#include <QtTest>

class TextTest : public QObject {
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void splitReusesList();
    void len_data();
    void len();
};

void TextTest::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("most"); // pieces cut at most; -1 for all
    QTest::addColumn<QStringList>("pieces");

    const qsizetype all = -1;
    QTest::newRow("empty") << "" << all << QStringList{};
    QTest::newRow("no delimiter") << "abc" << all << QStringList{"abc"};
    // A lone delimiter gives two empty pieces, so n delimiters give n+1 pieces when no limit
    // applies.
    QTest::newRow("only a delimiter") << "," << all << QStringList{"", ""};
    QTest::newRow("leading and trailing") << ",a," << all << QStringList{"", "a", ""};
    QTest::newRow("consecutive") << "a,,b" << all << QStringList{"a", "", "b"};
    QTest::newRow("quotes mean nothing") << "\"a,b\"" << all << QStringList{"\"a", "b\""};
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many.append(QString::number(i));
    QTest::newRow("more pieces than the first storage") << many.join(u',') << all << many;
    // The limit drops the rest of the text instead of folding it into the last piece: "a,b,c" with
    // 2 gives "a","b", not "a","b,c".
    QTest::newRow("at most two of three") << "a,b,c" << qsizetype(2) << QStringList{"a", "b"};
    QTest::newRow("at most as many as there are")
        << "a,b,c" << qsizetype(3) << QStringList{"a", "b", "c"};
    QTest::newRow("at most more than there are") << "a,b" << qsizetype(5) << QStringList{"a", "b"};
    // A limit of zero gives no pieces even for non-empty text.
    QTest::newRow("at most none") << "a,b" << qsizetype(0) << QStringList{};
}

void TextTest::split()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, most);
    QFETCH(QStringList, pieces);
    QStringList got;
    for (const QStringView piece : tk::Split(text, u',', most))
        got.append(piece.toString());
    QCOMPARE(got, pieces);
    // Starts with one stale entry; afterwards the size equals the new piece count, so old entries
    // do not survive.
    QList<QStringView> reused{u"old"};
    tk::Split(text, u',', reused, most);
    QCOMPARE(reused.size(), pieces.size());
}

void TextTest::splitReusesList()
{
    QList<QStringView> pieces;
    const QString wide = QStringLiteral("a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r");
    tk::Split(wide, u',', pieces);
    QCOMPARE(pieces.size(), 18);
    const QString narrow = QStringLiteral("x;y");
    // The list shrinks from 18 to 2 and holds only the new pieces.
    tk::Split(narrow, u';', pieces);
    QCOMPARE(pieces.size(), 2);
    QCOMPARE(pieces[0], u"x");
    QCOMPARE(pieces[1], u"y");
    // An empty string leaves the list empty, matching the "empty" row.
    tk::Split(QString(), u';', pieces);
    QVERIFY(pieces.isEmpty());
}

void TextTest::len_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("length");

    const QString pair = QStringLiteral("\U0001F600");
    QTest::newRow("empty") << QString() << qsizetype(0);
    QTest::newRow("ASCII") << "abc" << qsizetype(3);
    QTest::newRow("Latin-1") << QStringLiteral("\u00e9t\u00e9") << qsizetype(3);
    QTest::newRow("pair") << pair << qsizetype(1);
    // Counting goes in blocks of 64 units; pairs at and across block edges.
    QTest::newRow("pair across a block edge") << QString(63, u'a') + pair << qsizetype(64);
    // The pair starts the second block whole: 64+1 gives 65.
    QTest::newRow("pair at a block start") << QString(64, u'a') + pair << qsizetype(65);
    QTest::newRow("many pairs") << pair.repeated(100) << qsizetype(100);
    // Found by fuzzing: a surrogate without its partner is a character of its own.
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    // A low surrogate with no high before it counts alone: 2+1 gives 3.
    QTest::newRow("lone low surrogate") << QStringLiteral("ab") + low << qsizetype(3);
    QTest::newRow("lone high surrogate") << QString(high) + u'a' << qsizetype(2);
    // The lone high counts one and the following pair one, giving 2.
    QTest::newRow("high, then a pair") << QString(high) + pair << qsizetype(2);
    QTest::newRow("pair, then a lone low") << pair + low << qsizetype(2);
    // The lone low sits first in the second block: 64+1+64 gives 129.
    QTest::newRow("lone low across a block edge")
        << QString(64, u'a') + low + QString(64, u'b') << qsizetype(129);
}

void TextTest::len()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, length);
    QCOMPARE(tk::Len(text), length);
}

QTEST_APPLESS_MAIN(TextTest)
#include "tst_text.moc"
