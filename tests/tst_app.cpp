/*
 * Checks the application object: its version record and menu bar, the single registered file type
 * and the names it matches, and menu command dispatch. It also checks the Open dialog with a
 * chosen or cancelled file, documents handed over directly or in an open-documents Apple event,
 * the order of launch events, and the message shown when a load fails. All tests share the one
 * main window. ShowMarker puts a known row in its list and FirstCell reads the first row back, so
 * each test can tell whether a load replaced the list. ScriptedDialogs records the dialogs'
 * filters and messages and gives queued answers to Open.
 */
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "core/App.h"
#include "core/FileTypes.h"
#include "core/MenuBar1.h"
#include "core/Window1.h"
#include "toolkit/AppleEvent.h"
#include "toolkit/FileTypeRegistry.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"

#include <QtTest>

using grellowtest::ScriptedDialogs;
using grellowtest::TempFile;

namespace {
// Fills the list with a marker row, so a test can see whether it was emptied.
void ShowMarker()
{
    tk::ListBox &list = ::Window1().Listbox1();
    list.DeleteAllRows();
    // Two columns so FirstCell can read the second cell. It is empty for the marker, which reads
    // as "marker|".
    list.SetColumnCount(2);
    list.AddRow(QStringLiteral("marker"));
}

QString FirstCell()
{
    const tk::ListBox &list = ::Window1().Listbox1();
    // An empty list gives an empty string. A loaded "a,b\n1,2\n" reads "0001|1": the header line
    // does not become a row, and the first cell is a padded row number.
    return list.RowCount() > 0 ? list.Cell(0, 0) + u'|' + list.Cell(0, 1) : QString();
}
} // namespace

class AppTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { grellowtest::StartApplication(); }

    void versionData();
    void fileType();
    void menuHandlersMatchWithoutCase_data();
    void menuHandlersMatchWithoutCase();
    void openDialogLoadsChosenFile();
    void cancelledDialogLeavesList();
    void openDocumentLoadsFile();
    void appleEvents_data();
    void appleEvents();
    void launchLoadsDocumentsBeforeTheDialog();
    void uncaughtErrorIsShownAndProgramGoesOn();
};

void AppTest::versionData()
{
    const tk::Application::Version &v = ::App().VersionData();
    QCOMPARE(v.major, 1);
    QCOMPARE(v.minor, 4);
    QCOMPARE(v.bug, 0);
    QCOMPARE(v.nonRelease, 0);
    QCOMPARE(v.stageCode, 3);
    QCOMPARE(v.shortVersion, QStringLiteral("1.4"));
    QCOMPARE(v.longVersion, QStringLiteral("Grellow 1.4.0"));
    QCOMPARE(v.packageInfo, v.longVersion);
    QVERIFY(!v.longVersion.contains(u'\n'));
    // The application's menu bar object is the same instance MenuBar1 returns.
    QCOMPARE(::App().MenuBarObject(), &::MenuBar1());
}

void AppTest::fileType()
{
    QCOMPARE(grellow::FileTypes::All(), QStringLiteral("application/text"));
    QCOMPARE(grellow::FileTypes::AllFileTypes().size(), 1);
    const tk::FileType &type = grellow::FileTypes::ApplicationText();
    QCOMPARE(type.name, QStringLiteral("application/text"));
    QCOMPARE(type.extensions, QStringLiteral(".tab;.txt;.csv;.xls"));
    QCOMPARE(type.macType, QStringLiteral("TEXT"));
    QVERIFY(type.mimeType.isEmpty());
    QVERIFY(type.imported);
    // Begins with a comma and a space. The length 13 (2 + "public.data" at 11) rules out anything
    // after it.
    QCOMPARE(type.conformsTo, QStringLiteral(", public.data"));
    QCOMPARE(type.conformsTo.size(), 13);
    QVERIFY(tk::FileTypeRegistry::IsRegistered(QStringLiteral("application/text")));
    // The extension is matched without regard to case, and only as the whole final suffix. A bare
    // "csv", ".csv.bak" and ".xlsx" fail.
    for (const char *name : {"a.tab", "a.txt", "a.csv", "a.xls", "DATA.CSV", "x.Tab"})
        QVERIFY2(tk::FileTypeRegistry::Matches(type.name, QString::fromLatin1(name)), name);
    for (const char *name : {"a.png", "csv", ".csv.bak", "a.xlsx"})
        QVERIFY2(!tk::FileTypeRegistry::Matches(type.name, QString::fromLatin1(name)), name);
}

void AppTest::menuHandlersMatchWithoutCase_data()
{
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<bool>("handled");
    // Names that differ only in case reach the same handler. A handled command opens exactly one
    // dialog, and an unhandled one opens none.
    QTest::newRow("item as named in the menu") << "fileOPen" << true;
    QTest::newRow("name as registered") << "fileOpen" << true;
    QTest::newRow("upper case") << "FILEOPEN" << true;
    QTest::newRow("quit has no handler") << "FileQuit" << false;
    QTest::newRow("edit item has no handler") << "EditCopy" << false;
}

void AppTest::menuHandlersMatchWithoutCase()
{
    QFETCH(QString, itemName);
    QFETCH(bool, handled);
    ScriptedDialogs dialogs;
    QCOMPARE(::App().HandleMenuCommand(itemName), handled);
    QCOMPARE(dialogs.openFilters.size(), handled ? 1 : 0);
}

void AppTest::openDialogLoadsChosenFile()
{
    ScriptedDialogs dialogs;
    const TempFile file(QStringLiteral("chosen.csv"), "a,b\n1,2\n");
    ShowMarker();
    dialogs.QueueOpenFile(file.Item());
    QVERIFY(::App().fileOpen_Action());
    // The dialog is filtered by the file type's name.
    QCOMPARE(dialogs.openFilters, QStringList{"application/text"});
    QCOMPARE(::Window1().Listbox1().RowCount(), 1);
    QCOMPARE(FirstCell(), QStringLiteral("0001|1"));
    QCOMPARE(::Window1().Title(), QStringLiteral("chosen.csv"));
}

void AppTest::cancelledDialogLeavesList()
{
    ScriptedDialogs dialogs;
    ShowMarker();
    const QString title = ::Window1().Title();
    // Nothing is queued here. The list, the title and the message list stay as they were.
    QVERIFY(::App().fileOpen_Action());
    QCOMPARE(dialogs.openFilters.size(), 1);
    QCOMPARE(FirstCell(), QStringLiteral("marker|"));
    QCOMPARE(::Window1().Title(), title);
    QVERIFY(dialogs.messages.isEmpty());
}

void AppTest::openDocumentLoadsFile()
{
    ScriptedDialogs dialogs;
    const TempFile file(QStringLiteral("handed.tab"), "x\ty\n3\t4\n");
    ShowMarker();
    ::App().RaiseOpenDocument(file.Item());
    QCOMPARE(FirstCell(), QStringLiteral("0001|3"));
    QCOMPARE(::Window1().Title(), QStringLiteral("handed.tab"));
}

void AppTest::appleEvents_data()
{
    QTest::addColumn<QString>("eventClass");
    QTest::addColumn<QString>("eventID");
    QTest::addColumn<int>("files"); // -1: no "----" parameter
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("firstCell");

    // Only the first file of an event is loaded, however many are listed. An event without the
    // list still counts as handled but loads nothing.
    QTest::newRow("open documents, three files: first loaded")
        << "aevt"
        << "odoc" << 3 << true << "0001|file1";
    QTest::newRow("open documents, one file") << "aevt"
                                              << "odoc" << 1 << true << "0001|file1";
    QTest::newRow("open documents without a file list") << "aevt"
                                                        << "odoc" << -1 << true << "marker|";
    QTest::newRow("another event ID") << "aevt"
                                      << "quit" << 1 << false << "marker|";
    QTest::newRow("another class") << "misc"
                                   << "odoc" << 1 << false << "marker|";
}

void AppTest::appleEvents()
{
    QFETCH(QString, eventClass);
    QFETCH(QString, eventID);
    QFETCH(int, files);
    QFETCH(bool, result);
    QFETCH(QString, firstCell);

    ScriptedDialogs dialogs;
    // TempFile holds a QTemporaryDir, which cannot be copied. Shared pointers keep every file and
    // its folder alive until the test ends.
    QList<std::shared_ptr<TempFile>> temps;
    QList<tk::FolderItem> items;
    for (int i = 1; i <= files; ++i) {
        const QByteArray name = "file" + QByteArray::number(i);
        // Each file has a header "h" and one row naming it, so the first cell shows which file was
        // loaded.
        temps.append(std::make_shared<TempFile>(QString::fromLatin1(name + ".csv"), "h\n" + name));
        items.append(temps.last()->Item());
    }
    tk::AppleEvent event(eventClass, eventID);
    // For -1 the parameter is left out entirely rather than given an empty list.
    if (files >= 0)
        event.SetDescListParam(QStringLiteral("----"), tk::AppleEventDescList(items));
    ShowMarker();
    QCOMPARE(::App().RaiseAppleEvent(event), result);
    QCOMPARE(FirstCell(), firstCell);
    QCOMPARE(::Window1().Listbox1().RowCount(), 1);
    QVERIFY(dialogs.messages.isEmpty());
}

void AppTest::launchLoadsDocumentsBeforeTheDialog()
{
    // The runtime queues: main window, then the documents named at launch, then Open.
    const TempFile file(QStringLiteral("launch.csv"), "c\nlaunched\n");
    QStringList rowsWhenDialogCame;
    // Takes a snapshot of the list at the moment the dialog is asked for. This shows whether the
    // launch document was already loaded.
    struct Recorder : ScriptedDialogs {
        QStringList *rows = nullptr;
        tk::FolderItem GetOpenFile(const QString &filter) override
        {
            *rows << FirstCell();
            return ScriptedDialogs::GetOpenFile(filter);
        }
    } dialogs;
    dialogs.rows = &rowsWhenDialogCame;
    ShowMarker();
    ::App().RaiseOpenDocument(file.Item());
    ::App().RaiseOpen();
    QCOMPARE(rowsWhenDialogCame, QStringList{"0001|launched"});
}

void AppTest::uncaughtErrorIsShownAndProgramGoesOn()
{
    ScriptedDialogs dialogs;
    ShowMarker();
    const TempFile file(QStringLiteral("there.csv"), "a\n");
    // Sits next to a real file, so its folder exists and only the file itself is missing.
    const tk::FolderItem missing(file.Path() + QStringLiteral("-missing.csv"));
    ::App().RaiseOpenDocument(missing);
    // Exactly one message box, and it names the missing file.
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages.first().contains(missing.Name()), qPrintable(dialogs.messages[0]));
    // The list was emptied for the load that then failed; the window lives on.
    QCOMPARE(::Window1().Listbox1().RowCount(), 0);
    QVERIFY(::Window1().IsOpen());
}

GRELLOW_TEST_MAIN(AppTest)
#include "tst_app.moc"
