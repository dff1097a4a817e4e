// Lines read across the stream's 256 KiB read boundary come out as if the file had been
// read in one piece: line ends, UTF-8 sequences and UTF-16 units cut by it included.
// A UTF-16 surrogate without its partner becomes U+FFFD, as other input that does not
// decode does; a pair cut by the boundary stays one character.

#include "HostileFiles.h"
#include "ReferenceLoad.h"
#include "TestSupport.h"
#include "toolkit/Exceptions.h"
#include "toolkit/FolderItem.h"
#include "toolkit/Runtime.h"
#include "toolkit/TextInputStream.h"

#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Every line of the file, as the loader reads them.
QStringList ReadLines(const tk::FolderItem &file)
{
    QStringList lines;
    const std::unique_ptr<tk::TextInputStream> stream = file.OpenAsTextFile();
    stream->SetEncoding(QStringConverter::Utf8);
    while (!stream->EndOfFile())
        lines.append(stream->ReadLine());
    stream->Close();
    return lines;
}

QStringList ReadLines(const QString &path)
{
    return ReadLines(tk::FolderItem(path));
}

// The message of the IOException that the call throws, or what went otherwise.
QString IOMessage(const std::function<void()> &call)
{
    try {
        call();
    } catch (const tk::IOException &e) {
        return e.Message();
    }
    return QStringLiteral("no IOException");
}
} // namespace

class TextInputStreamTest : public QObject {
    Q_OBJECT

private slots:
    void readsAcrossReadBoundary_data();
    void readsAcrossReadBoundary();
    void replacesLoneSurrogates_data();
    void replacesLoneSurrogates();
    void keepsMarksAfterTheFirst_data();
    void keepsMarksAfterTheFirst();
    void opensByTheBytesOfItsName_data();
    void opensByTheBytesOfItsName();
    void readErrorNamesTheFile();

private:
    QTemporaryDir m_dir;
};

void TextInputStreamTest::readsAcrossReadBoundary_data()
{
    QTest::addColumn<QByteArray>("head"); // before the boundary, after the filler
    QTest::addColumn<QByteArray>("tail"); // after the boundary
    QTest::addColumn<bool>("utf16");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("lastLine");

    const auto le = [](const char16_t *text) {
        const QString s = QString::fromUtf16(text);
        return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
    };
    QTest::newRow("CRLF cut in two is one line end")
        << QByteArray("\r") << QByteArray("\ny") << false << 2 << "y";
    QTest::newRow("CR then CRLF cut after the CR")
        << QByteArray("\r\r") << QByteArray("\ny") << false << 3 << "y";
    QTest::newRow("lone CR at the end of the read")
        << QByteArray("\r") << QByteArray("z\r") << false << 2 << "z";
    QTest::newRow("4-byte UTF-8 character cut in two")
        << QByteArray("\n\xF0\x9F") << QByteArray("\x98\x80,\n") << false << 2
        << QStringLiteral("\U0001F600,");
    // Found by fuzzing: Qt's decoder dropped the character after an invalid sequence cut
    // by the boundary, here the line end.
    QTest::newRow("truncated UTF-8 sequence cut before a line end")
        << QByteArray("\n\xE2\x82") << QByteArray("\nb") << false << 3 << "b";
    QTest::newRow("invalid lead bytes cut in a run")
        << QByteArray("\n\xD9\xD9\xD9") << QByteArray("\xD9$,\n") << false << 2 << "";
    QTest::newRow("UTF-8 euro sign after a truncated sequence")
        << QByteArray("\n\xE2\x82") << QByteArray("\xE2\x82\xAC") << false << 2 << "";
    QTest::newRow("UTF-16 surrogate pair cut in two")
        << le(u"\n\xD83D") << le(u"\xDE00x") << true << 2 << QStringLiteral("\U0001F600x");
    QTest::newRow("UTF-16 CRLF cut in two") << le(u"\r") << le(u"\ny") << true << 2 << "y";
}

void TextInputStreamTest::readsAcrossReadBoundary()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);
    QFETCH(bool, utf16);
    QFETCH(int, lines);
    QFETCH(QString, lastLine);

    constexpr qsizetype kReadSize = 256 * 1024;
    const qsizetype fillerSize = kReadSize - head.size();
    QByteArray bytes =
        utf16 ? QByteArray("\xFF\xFE") + QByteArray("x\0", 2).repeated((fillerSize - 2) / 2)
              : QByteArray(fillerSize, 'x');
    bytes += head + tail;
    const QString path = m_dir.filePath(QStringLiteral("boundary.txt"));
    QVERIFY(grellowtest::MakeFile(path, [&](QIODevice &f) { f.write(bytes); }));

    const QStringList read = ReadLines(path);

    QCOMPARE(read.size(), lines);
    if (!lastLine.isEmpty())
        QCOMPARE(read.constLast(), lastLine);
    // As if the file had been read in one piece.
    QCOMPARE(read, grellowtest::CutLines(grellowtest::DecodeWhole(bytes)));
}

void TextInputStreamTest::replacesLoneSurrogates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<int>("boundaryAt"); // the unit of the text that the second read starts at
    QTest::addColumn<QStringList>("lines");

    const QString fffd = QStringLiteral("\uFFFD");
    const QString smile = QStringLiteral("\U0001F600");
    struct Case {
        const char *name;
        const char16_t *text;
        int boundaryAt;
        QStringList lines;
    };
    const Case cases[] = {
        {"lone high",
         u"a\xD800"
         u"b",
         -1,
         {"a" + fffd + "b"}},
        {"lone low",
         u"a\xDC00"
         u"b",
         -1,
         {"a" + fffd + "b"}},
        {"lone high at the end of the file", u"a\xD800", -1, {"a" + fffd}},
        {"lone high before a line end", u"a\xD800\r\nb", -1, {"a" + fffd, "b"}},
        {"high before a pair", u"\xD800\xD83D\xDE00", -1, {fffd + smile}},
        {"low before a high", u"\xDE00\xD83Dx", -1, {fffd + fffd + "x"}},
        {"pair kept", u"\xD83D\xDE00", -1, {smile}},
        {"pair across the read boundary",
         u"a\xD83D\xDE00"
         u"b",
         2,
         {"a" + smile + "b"}},
        {"lone high before the read boundary",
         u"a\xD800"
         u"b",
         2,
         {"a" + fffd + "b"}},
        {"lone high before the read boundary, line end after", u"a\xD800\nb", 2, {"a" + fffd, "b"}},
        {"lone high ends the file at the read boundary", u"a\xD800", 2, {"a" + fffd}},
        {"lone low after the read boundary",
         u"a\xDC00"
         u"b",
         1,
         {"a" + fffd + "b"}},
        {"high, then a pair across the read boundary", u"\xD800\xD83D\xDE00", 2, {fffd + smile}},
    };
    for (const bool bigEndian : {false, true}) {
        for (const Case &c : cases) {
            QTest::addRow("%s, %s", bigEndian ? "BE" : "LE", c.name)
                << QString::fromUtf16(c.text) << bigEndian << c.boundaryAt << c.lines;
        }
    }
}

void TextInputStreamTest::replacesLoneSurrogates()
{
    QFETCH(QString, text);
    QFETCH(bool, bigEndian);
    QFETCH(int, boundaryAt);
    QFETCH(QStringList, lines);

    QStringList expected;
    if (boundaryAt >= 0) {
        // A first line that ends where the text must start for the read to cut it there.
        constexpr qsizetype kReadUnits = 256 * 1024 / 2;
        const QString filler = QString(kReadUnits - 2 - boundaryAt, u'x');
        text.prepend(filler + u'\n');
        expected.append(filler);
    }
    const QByteArray bytes = grellowtest::Utf16File(text, bigEndian);
    expected += lines;
    const QString path = m_dir.filePath(QStringLiteral("surrogates.txt"));
    QVERIFY(grellowtest::MakeFile(path, [&](QIODevice &f) { f.write(bytes); }));

    const QStringList read = ReadLines(path);

    QCOMPARE(read, expected);
    QCOMPARE(read, grellowtest::CutLines(grellowtest::DecodeWhole(bytes)));
}

void TextInputStreamTest::keepsMarksAfterTheFirst_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");

    // Only the file's first mark is a mark; a second one is a character of the text.
    QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringLiteral("\uFEFFx");
    QTest::newRow("UTF-16 LE, then an odd byte")
        << QByteArray("\xFF\xFE\xFF\xFE\xD8") << QStringLiteral("\uFEFF\uFFFD");
    QTest::newRow("UTF-16 LE, then a lone surrogate")
        << QByteArray("\xFF\xFE\xFF\xFE\x00\xD8", 6) << QStringLiteral("\uFEFF\uFFFD");
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\xFE\xFF\x00x", 6)
                               << QStringLiteral("\uFEFFx");
}

void TextInputStreamTest::keepsMarksAfterTheFirst()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);

    const QString path = m_dir.filePath(QStringLiteral("marks.txt"));
    QVERIFY(grellowtest::MakeFile(path, [&](QIODevice &f) { f.write(bytes); }));

    QCOMPARE(ReadLines(path), QStringList{line});
    QCOMPARE(grellowtest::CutLines(grellowtest::DecodeWhole(bytes)), QStringList{line});
}

void TextInputStreamTest::opensByTheBytesOfItsName_data()
{
    QTest::addColumn<QByteArray>("name"); // the bytes the OS has
    QTest::addColumn<QString>("kind");    // what is made under it: file, folder, pipe or none
    QTest::addColumn<QString>("shown");   // the name as the item gives it
    QTest::addColumn<QString>("message"); // empty when it opens

    const QString notUtf8 = QStringLiteral("bad\uFFFD\uFFFDbytes.csv");
    const QByteArray bytes("bad\xFF\xFE"
                           "bytes.csv");
    QTest::newRow("a file") << bytes << "file" << notUtf8 << QString();
    QTest::newRow("a file with UTF-8 letters")
        << QByteArray("caf\xC3\xA9.csv") << "file" << QStringLiteral("caf\u00E9.csv") << QString();
    QTest::newRow("no file") << bytes << "none" << notUtf8
                             << "Cannot open \u201c" + notUtf8 +
                                    "\u201d: No such file or directory.";
    QTest::newRow("a folder") << bytes << "folder" << notUtf8
                              << "Cannot open \u201c" + notUtf8 +
                                     "\u201d: it is a folder, not a file.";
    QTest::newRow("a named pipe") << bytes << "pipe" << notUtf8
                                  << "Cannot open \u201c" + notUtf8 +
                                         "\u201d: it is a device or a pipe, not a file.";
}

// A name need not be valid UTF-8: the item opens the file by its bytes and shows U+FFFD
// for each byte that is not UTF-8, in its name and in the messages.
void TextInputStreamTest::opensByTheBytesOfItsName()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
    if (kind == QStringLiteral("file")) {
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        const QByteArray text("x,y\n1,2\n");
        const bool written = write(fd, text.constData(), size_t(text.size())) == text.size();
        close(fd);
        QVERIFY(written);
    } else if (kind == QStringLiteral("folder")) {
        QCOMPARE(mkdir(path.constData(), 0700), 0);
    } else if (kind == QStringLiteral("pipe")) {
        QCOMPARE(mkfifo(path.constData(), 0600), 0);
    }
    const tk::FolderItem item = tk::FolderItem::FromNativePath(path);

    QCOMPARE(item.Name(), shown);
    QCOMPARE(item.Exists(), kind != QStringLiteral("none"));
    QCOMPARE(item.IsFile(), kind == QStringLiteral("file"));
    if (message.isEmpty())
        QCOMPARE(ReadLines(item), (QStringList{"x,y", "1,2"}));
    else
        QCOMPARE(IOMessage([&] { item.OpenAsTextFile(); }), message);
}

// A file that opens but fails to read is named in the message, too.
void TextInputStreamTest::readErrorNamesTheFile()
{
    // The first page of a process's memory is never mapped; reading it fails.
    const tk::FolderItem memory(QStringLiteral("/proc/self/mem"));
    QCOMPARE(IOMessage([&] { ReadLines(memory); }),
             QStringLiteral("Cannot read \u201cmem\u201d: Input/output error."));
}

GRELLOW_TEST_MAIN(TextInputStreamTest)
#include "tst_textinputstream.moc"
