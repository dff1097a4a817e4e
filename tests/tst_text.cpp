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
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("no delimiter") << "abc" << QStringList{"abc"};
    QTest::newRow("only a delimiter") << "," << QStringList{"", ""};
    QTest::newRow("leading and trailing") << ",a," << QStringList{"", "a", ""};
    QTest::newRow("consecutive") << "a,,b" << QStringList{"a", "", "b"};
    QTest::newRow("quotes mean nothing") << "\"a,b\"" << QStringList{"\"a", "b\""};
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many.append(QString::number(i));
    QTest::newRow("more pieces than the first storage") << many.join(u',') << many;
}

void TextTest::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QStringList got;
    for (const QStringView piece : tk::Split(text, u','))
        got.append(piece.toString());
    QCOMPARE(got, pieces);
}

void TextTest::splitReusesList()
{
    QList<QStringView> pieces;
    const QString wide = QStringLiteral("a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r");
    tk::Split(wide, u',', pieces);
    QCOMPARE(pieces.size(), 18);
    const QString narrow = QStringLiteral("x;y");
    tk::Split(narrow, u';', pieces);
    QCOMPARE(pieces.size(), 2);
    QCOMPARE(pieces[0], u"x");
    QCOMPARE(pieces[1], u"y");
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
    QTest::newRow("pair at a block start") << QString(64, u'a') + pair << qsizetype(65);
    QTest::newRow("many pairs") << pair.repeated(100) << qsizetype(100);
}

void TextTest::len()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, length);
    QCOMPARE(tk::Len(text), length);
}

QTEST_APPLESS_MAIN(TextTest)
#include "tst_text.moc"
