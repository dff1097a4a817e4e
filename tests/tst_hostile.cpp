// Files a person may really hand over that are hostile by their content or size: each
// must show what it holds (or the message), paint quickly, and cost memory only for what
// is shown.

#include "HostileFiles.h"
#include "ProgramSupport.h"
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
    QTest::addColumn<int>("index"); // into grellowtest::HostileFiles()
    // The slow ones are for hostile_bench, and here with GRELLOW_SLOW_TESTS=1.
    const bool slowToo = !qEnvironmentVariableIsEmpty("GRELLOW_SLOW_TESTS");
    const std::vector<grellowtest::HostileFile> &files = grellowtest::HostileFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i].slow || slowToo)
            QTest::newRow(files[i].name) << int(i);
    }
}

void HostileTest::loadsHostileFile()
{
    QFETCH(int, index);
    const grellowtest::HostileFile &hostile = grellowtest::HostileFiles()[size_t(index)];
    const QString &fileName = hostile.fileName;
    const QString &message = hostile.message;

    const QString path = m_dir.filePath(fileName);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(hostile.write(file));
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
    QCOMPARE(list.ColumnCount(), hostile.columns);
    QCOMPARE(list.RowCount(), hostile.rows);
    QVERIFY2(list.ColumnWidths().startsWith(hostile.widths),
             qPrintable(list.ColumnWidths().left(80)));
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
        QVERIFY2(peakKiB <= qint64(hostile.peakMiB) * 1024,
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

    // The message names the last part of the path as it was given, slashes at its end aside.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("data")));
    QVERIFY(grellowtest::MakeFile(m_dir.filePath(QStringLiteral("data/s.csv")),
                                  [](QIODevice &f) { f.write("a,b\n1,2\n"); }));
    const QString folderMessage = QStringLiteral("it is a folder, not a file.");
    QTest::newRow("a folder with a slash at the end")
        << m_dir.filePath(QStringLiteral("data/"))
        << "Cannot open \u201cdata\u201d: " + folderMessage;
    QTest::newRow("a folder with two slashes at the end")
        << m_dir.filePath(QStringLiteral("data//"))
        << "Cannot open \u201cdata\u201d: " + folderMessage;
    QTest::newRow("a file with a slash at the end")
        << m_dir.filePath(QStringLiteral("data/s.csv/"))
        << "Cannot open \u201cs.csv\u201d: Not a directory.";
    QTest::newRow("the root") << "/"
                              << "Cannot open \u201c/\u201d: " + folderMessage;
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
