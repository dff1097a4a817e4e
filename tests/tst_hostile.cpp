// Files a person may really hand over that are hostile by their content or size: each
// must show what it holds (or the message), paint quickly, and cost memory only for what
// is shown.

#include "HostileFiles.h"
#include "ReferenceLoad.h"
#include "TestSupport.h"
#include "core/App.h"
#include "core/Window1.h"
#include "toolkit/FolderItem.h"
#include "toolkit/ListBox.h"
#include "toolkit/ListModel.h"
#include "toolkit/Runtime.h"

#include <QFileOpenEvent>
#include <QPixmap>
#include <QtTest>
#include <functional>
#include <sys/stat.h>
#include <valgrind/valgrind.h>

using grellowtest::ScriptedDialogs;
using grellowtest::WriteRepeated;
using Maker = std::function<void(QFile &)>;
Q_DECLARE_METATYPE(Maker)

namespace {
const QString kInvalid = QStringLiteral("Not a valid CSV file.");
constexpr qint64 kCompareLimit = 64 << 20;

// Sanitizers and valgrind keep memory of their own, so the bounds hold only without them.
#if defined(__SANITIZE_ADDRESS__)
#define GRELLOW_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRELLOW_SANITIZED 1
#endif
#endif

bool MemoryMeasurable()
{
#ifdef GRELLOW_SANITIZED
    return false;
#else
    return !RUNNING_ON_VALGRIND;
#endif
}

Maker Bytes(const QByteArray &bytes)
{
    return [bytes](QFile &f) { f.write(bytes); };
}

Maker Fixture(const QString &name)
{
    return [name](QFile &f) {
        QFile fixture(grellowtest::DataPath(name));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        f.write(fixture.readAll());
    };
}

// The big files, written at test time.
void FirstLineOf50MB(QFile &f)
{
    WriteRepeated(f, "x", 50'000'000);
}

void DataLineOf50MB(QFile &f)
{
    f.write("h\n");
    WriteRepeated(f, "y", 50'000'000);
}

void LinesOf100kFields(QFile &f)
{
    for (int line = 0; line < 3; ++line) {
        WriteRepeated(f, "h,", 99'999);
        f.write("h\n");
    }
}

void MillionFieldsUnderShortHeading(QFile &f)
{
    f.write("a,b\n");
    WriteRepeated(f, "1,", 999'999);
    f.write("1\n2,3\n");
}

void LinesOfMillionFields(QFile &f)
{
    for (int line = 0; line < 3; ++line) {
        WriteRepeated(f, "1,", 999'999);
        f.write("1\n");
    }
}

void TooManyHeadings(QFile &f)
{
    WriteRepeated(f, ",", 2'000'000);
}

void MillionShortLines(QFile &f)
{
    f.write("a,b\n");
    WriteRepeated(f, "1,2\n", 1'000'000);
}

void MillionLoneCrLines(QFile &f)
{
    f.write("a,b\r");
    WriteRepeated(f, "1,2\r", 1'000'000);
}

void LinesOf20KB(QFile &f)
{
    f.write("a,b\n");
    for (int line = 0; line < 1100; ++line) {
        WriteRepeated(f, "z", 20'000);
        f.write(",2\n");
    }
}

// Past line 1002 a hole of 8 GB of zero bytes without a line end: reading on would take
// the whole of it as one line.
void SparseTailOf8GB(QFile &f)
{
    f.write("a,b\n");
    WriteRepeated(f, "1,2\n", 1001);
    f.resize(qint64(8) << 30);
}

// Hands the file over as the desktop does, so that what fails reaches a message.
void OpenDocument(const QString &path)
{
    QFileOpenEvent event(path);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    QCoreApplication::processEvents();
}

// Brings the list to one column, one row and the title "reset.csv".
void Reset(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("reset.csv"));
    QVERIFY(grellowtest::MakeFile(path, [](QIODevice &) {}));
    OpenDocument(path);
}

// What the view is given to draw stays short, however long the text behind it: at most
// 4,096 characters and an ellipsis.
void VerifyShownTextsBounded(const tk::ListBox &list)
{
    using grellowtest::CodePoints;
    const QAbstractItemModel &model = *list.model();
    const qsizetype most = tk::ListModel::kMaxShownLength + 1;
    const int columns = std::min(list.ColumnCount(), 2000);
    for (int c = 0; c < columns; ++c) {
        QVERIFY(CodePoints(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) <=
                most);
        for (int r = 0; r < std::min(list.RowCount(), 50); ++r)
            QVERIFY(CodePoints(model.data(model.index(r, c), Qt::DisplayRole).toString()) <= most);
    }
}
} // namespace

class HostileTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { grellowtest::StartApplication(); }
    void init() { Reset(m_dir); }

    void loadsHostileFile_data();
    void loadsHostileFile();
    void loadsFuzzFinds_data();
    void loadsFuzzFinds();
    void refusesWhatIsNoFile_data();
    void refusesWhatIsNoFile();
    void reportsFileVanishedAfterDialog();

private:
    QTemporaryDir m_dir;
};

void HostileTest::loadsHostileFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Maker>("make");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("widths"); // how the widths text starts
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("peakMiB"); // what the load may cost at most

    QTest::newRow("binary xls spreadsheet")
        << "sheet.xls" << Fixture(QStringLiteral("sheet.xls")) << 4 << 29 << "40,"
        << "" << 16;
    QTest::newRow("UTF-16 tab-separated text from a spreadsheet")
        << "sheet.txt" << Fixture(QStringLiteral("sheet-utf16.txt")) << 5 << 4 << "40,45,81,63,90"
        << "" << 16;
    QTest::newRow("NUL bytes") << "nul.csv" << Bytes(QByteArray("a\0b,c\n1\0,\0\n\0\0\0\n", 16))
                               << 3 << 3 << "40,36,18"
                               << "" << 16;
    QTest::newRow("invalid UTF-8") << "bad.csv"
                                   << Bytes("h\xFF,\xC3\n\xED\xA0\x80,\xC0\xAF,\xF4\x90\x80\x80\n"
                                            "\xE2\x82")
                                   << 3 << 2 << "40,"
                                   << "" << 16;
    QTest::newRow("lone CR line ends")
        << "mac.csv" << Bytes("a,b\r1,2\r\r3,4\r") << 3 << 3 << "40,18,18"
        << "" << 16;
    QTest::newRow("a UTF-16 byte-order mark alone")
        << "bom.csv" << Bytes("\xFF\xFE") << 1 << 1 << "40"
        << "" << 16;
    QTest::newRow("a UTF-8 byte-order mark cut short")
        << "cut.csv" << Bytes("\xEF\xBB") << 2 << 1 << "40,"
        << "" << 16;
    const QByteArray oddUtf16("\xFF\xFE"
                              "a\0,\0b\0\n\0"
                              "1\0,\0"
                              "2",
                              15);
    QTest::newRow("UTF-16 with an odd byte count")
        << "odd.txt" << Bytes(oddUtf16) << 3 << 1 << "40,18,18"
        << "" << 16;
    QTest::newRow("a lone byte that is no UTF-8") << "ff.csv" << Bytes("\xFF") << 2 << 1 << "40,18"
                                                  << "" << 16;
    QTest::newRow("first line of 50 MB, no line end")
        << "line.csv" << Maker(FirstLineOf50MB) << 2 << 1 << "40,450000009"
        << "" << 400;
    QTest::newRow("data line of 50 MB")
        << "cell.csv" << Maker(DataLineOf50MB) << 2 << 1 << "40,350000000"
        << "" << 400;
    QTest::newRow("heading of 100,000 fields")
        << "wide.csv" << Maker(LinesOf100kFields) << 100'001 << 2 << "40,18,18,18"
        << "" << 64;
    QTest::newRow("line of a million fields under a short heading")
        << "fields.csv" << Maker(MillionFieldsUnderShortHeading) << 3 << 1 << "40,18,18" << kInvalid
        << 64;
    QTest::newRow("heading and lines of a million fields")
        << "million.csv" << Maker(LinesOfMillionFields) << 1'000'001 << 2 << "40,18,18"
        << "" << 600;
    QTest::newRow("first line of more fields than the list has columns")
        << "commas.csv" << Maker(TooManyHeadings) << 1 << 0 << "40"
        << QStringLiteral("A list cannot have more than 1048576 columns.") << 200;
    QTest::newRow("1,000,000 short lines")
        << "lines.csv" << Maker(MillionShortLines) << 3 << 1001 << "40,18,18"
        << "" << 32;
    QTest::newRow("1,000,000 lines with lone CR ends")
        << "cr.csv" << Maker(MillionLoneCrLines) << 3 << 1001 << "40,18,18"
        << "" << 32;
    QTest::newRow("1100 lines of 20 KB")
        << "long.csv" << Maker(LinesOf20KB) << 3 << 1001 << "40,140000,18"
        << "" << 200;
    QTest::newRow("8 GB file whose first 1002 lines are short")
        << "sparse.csv" << Maker(SparseTailOf8GB) << 3 << 1001 << "40,18,18"
        << "" << 32;
}

void HostileTest::loadsHostileFile()
{
    QFETCH(QString, fileName);
    QFETCH(Maker, make);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, widths);
    QFETCH(QString, message);
    QFETCH(int, peakMiB);

    const QString path = m_dir.filePath(fileName);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        make(file);
        QCOMPARE(file.error(), QFileDevice::NoError);
    }
    const auto remove = qScopeGuard([&] { QFile::remove(path); });
    ScriptedDialogs dialogs;
    const qint64 before = grellowtest::ResidentKiB();
    const bool peakReset = grellowtest::ResetPeakResident();
    OpenDocument(path);
    const qint64 peakKiB = grellowtest::PeakResidentKiB() - before;

    const tk::ListBox &list = ::Window1().Listbox1();
    QCOMPARE(dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(list.ColumnCount(), columns);
    QCOMPARE(list.RowCount(), rows);
    QVERIFY2(list.ColumnWidths().startsWith(widths), qPrintable(list.ColumnWidths().left(80)));
    const bool refused = !message.isEmpty() && message != kInvalid;
    QCOMPARE(::Window1().Title(), refused ? QStringLiteral("reset.csv") : fileName);
    if (!refused && QFileInfo(path).size() <= kCompareLimit) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const grellowtest::ReferenceLoad expected = grellowtest::ReferenceLoad::Of(file.readAll());
        QCOMPARE(expected.Compare(list), QString());
        QCOMPARE(expected.invalid, message == kInvalid);
    }

    VerifyShownTextsBounded(list);
    QVERIFY(!::Window1().grab().isNull());
    if (MemoryMeasurable() && peakReset && before > 0)
        QVERIFY2(peakKiB <= qint64(peakMiB) * 1024,
                 qPrintable(QStringLiteral("%1 KiB at the peak").arg(peakKiB)));
}

void HostileTest::loadsFuzzFinds_data()
{
    QTest::addColumn<QString>("path");
    const QDir finds(grellowtest::DataPath(QStringLiteral("fuzz")));
    for (const QString &name : finds.entryList(QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << finds.filePath(name);
}

// Every input with which the fuzzer ever found a fault loads as the plain reading says.
void HostileTest::loadsFuzzFinds()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const grellowtest::ReferenceLoad expected = grellowtest::ReferenceLoad::Of(file.readAll());
    ScriptedDialogs dialogs;
    OpenDocument(path);
    QCOMPARE(expected.Compare(::Window1().Listbox1()), QString());
    QCOMPARE(dialogs.messages, expected.invalid ? QStringList{kInvalid} : QStringList());
    QVERIFY(!::Window1().grab().isNull());
}

void HostileTest::refusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.csv")));
    QTest::newRow("a folder") << m_dir.filePath(QStringLiteral("folder.csv"))
                              << "Cannot open \u201cfolder.csv\u201d: it is a folder, not a file.";
    QTest::newRow("a missing file")
        << m_dir.filePath(QStringLiteral("gone.csv"))
        << "Cannot open \u201cgone.csv\u201d: No such file or directory.";
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.csv"));
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("a named pipe nobody writes to")
        << fifo << "Cannot open \u201cpipe.csv\u201d: it is a device or a pipe, not a file.";
    QTest::newRow("an endless device")
        << "/dev/zero"
        << "Cannot open \u201czero\u201d: it is a device or a pipe, not a file.";
}

// The error names the file, the list keeps its columns and the title, and the next
// file loads as usual.
void HostileTest::refusesWhatIsNoFile()
{
    QFETCH(QString, path);
    QFETCH(QString, message);

    ScriptedDialogs dialogs;
    OpenDocument(path);
    QCOMPARE(dialogs.messages, QStringList{message});
    QCOMPARE(::Window1().Listbox1().ColumnCount(), 1);
    QCOMPARE(::Window1().Title(), QStringLiteral("reset.csv"));

    const QString good = m_dir.filePath(QStringLiteral("good.csv"));
    QVERIFY(grellowtest::MakeFile(good, [](QIODevice &f) { f.write("a,b\n1,2\n"); }));
    OpenDocument(good);
    QCOMPARE(::Window1().Listbox1().Cell(0, 2), QStringLiteral("2"));
    QCOMPARE(dialogs.messages.size(), 1);
}

void HostileTest::reportsFileVanishedAfterDialog()
{
    // Answers the open dialog with a file that is gone by the time it is loaded.
    class VanishingDialogs : public ScriptedDialogs {
    public:
        tk::FolderItem GetOpenFile(const QString &filterText) override
        {
            const tk::FolderItem chosen = ScriptedDialogs::GetOpenFile(filterText);
            QFile::remove(chosen.Path());
            return chosen;
        }
    };
    const QString path = m_dir.filePath(QStringLiteral("vanished.csv"));
    QVERIFY(grellowtest::MakeFile(path, [](QIODevice &f) { f.write("a\n1\n"); }));
    VanishingDialogs dialogs;
    dialogs.QueueOpenFile(tk::FolderItem(path));

    // The menu command reports the failure as not handled.
    QVERIFY(!::App().HandleMenuCommand(QStringLiteral("fileOPen")));
    QCOMPARE(dialogs.messages,
             QStringList{"Cannot open \u201cvanished.csv\u201d: No such file or directory."});
    QCOMPARE(::Window1().Title(), QStringLiteral("reset.csv"));
}

GRELLOW_TEST_MAIN(HostileTest)
#include "tst_hostile.moc"
