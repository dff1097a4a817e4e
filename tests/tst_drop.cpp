/*
 * Tests dropping data onto the main window: which drags it accepts and what a drop loads. DragOnto
 * builds the drag enter, move and drop events the platform would send and delivers them to the
 * native window. It returns whether the move and the drop were accepted. init gives every test row
 * a fresh folder and loads before.csv into the list, so a refused drop can be checked against a
 * known title and rows with CheckUnchanged. Each test then checks both outcome flags and either
 * the new title and rows or the unchanged ones. cleanup requires that ScriptedDialogs collected no
 * message, refused drops included.
 */
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "core/App.h"
#include "core/Window1.h"
#include "toolkit/FolderItem.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"

#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using grellowtest::Rows;
using grellowtest::ScriptedDialogs;

namespace {
struct DragOutcome {
    bool accepted = false; // what the cursor shows while the data is dragged over the window
    // Whether the drop event itself was accepted.
    bool dropped = false;
};

// Drags the data over the window to pos and lets go there, as the platform does: the
// events go to the native window, which finds the widget that takes drops under pos.
// The drop is sent even after a refused drag, so a window that lets one through shows.
DragOutcome DragOnto(QWidget &window, const QMimeData &mime, QPoint pos,
                     Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow *native = window.windowHandle();
    // No native window yet means nothing can be delivered, so both flags stay false.
    if (!native)
        return {};
    QDragEnterEvent enter(pos, actions, &mime, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(native, &enter);
    QDragMoveEvent move(pos, actions, &mime, Qt::LeftButton, modifiers);
    // The move starts out with the answer given to the enter event, as the platform carries it
    // over. Without this, a widget that answers only drag enter would look refused. A widget that
    // handles the move can still override it.
    if (enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction) {
        move.setDropAction(enter.dropAction());
        move.accept();
    }
    QCoreApplication::sendEvent(native, &move);
    DragOutcome outcome;
    // The answer to the last move is what the platform shows.
    outcome.accepted = move.isAccepted();
    // NoButton, because the button has been released by the time of the drop.
    QDropEvent drop(pos, actions, &mime, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(native, &drop);
    outcome.dropped = drop.isAccepted();
    return outcome;
}

// Builds local file URLs for names inside dir. The files need not exist.
QList<QUrl> FileUrls(const QDir &dir, const QStringList &names)
{
    QList<QUrl> urls;
    for (const QString &name : names)
        urls.append(QUrl::fromLocalFile(dir.filePath(name)));
    return urls;
}

// DragOnto takes positions in the window's coordinates, so the list's centre is mapped from list
// to window.
QPoint ListCentre()
{
    tk::ListBox &list = ::Window1().Listbox1();
    return list.mapTo(&::Window1(), list.rect().center());
}

// The rows init expects from before.csv ("h\nb1\nb2\n"). The line h is the heading, and the data
// lines b1 and b2 appear as 0001|b1 and 0002|b2.
const QStringList kBeforeRows{QStringLiteral("0001|b1"), QStringLiteral("0002|b2")};
} // namespace

class DropTest : public QObject {
    Q_OBJECT

private slots:
    // Waits until the window is exposed, so windowHandle() is non-null for DragOnto.
    void initTestCase();
    void init();
    void cleanup();

    void dropOfFiles_data();
    void dropOfFiles();
    void refusedDrag_data();
    void refusedDrag();
    void dropActionIsIgnored_data();
    void dropActionIsIgnored();
    void dropAnywhereOnTheWindow_data();
    void dropAnywhereOnTheWindow();
    void dropOfNameAsBytes_data();
    void dropOfNameAsBytes();

private:
    // Each file's one data line is its own name, so the rows tell which file was loaded.
    void WriteFile(const QString &name);
    void CheckUnchanged();

    // Replaced in init and reset in cleanup, so each test row writes into a new, empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Collects the messages the program would show. cleanup requires that there are none.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void DropTest::initTestCase()
{
    grellowtest::StartApplication();
    ::Window1();
    QVERIFY(QTest::qWaitForWindowExposed(&::Window1(), 5000));
}

void DropTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dialogs = std::make_unique<ScriptedDialogs>();
    QFile before(m_dir->filePath(QStringLiteral("before.csv")));
    QVERIFY(before.open(QIODevice::WriteOnly));
    before.write("h\nb1\nb2\n");
    before.close();
    ::Window1().Listbox1().DeleteAllRows();
    ::App().ProcessFile(tk::FolderItem(before.fileName()));
    QCOMPARE(Rows(::Window1().Listbox1()), kBeforeRows);
}

void DropTest::cleanup()
{
    // No drop here, accepted or refused, may raise a message.
    QCOMPARE(m_dialogs->messages, QStringList());
    m_dialogs.reset();
    m_dir.reset();
}

void DropTest::WriteFile(const QString &name)
{
    QFile file(m_dir->filePath(name));
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.fileName()));
    // For example, "a.csv" gets "h\na.csv\n", which shows up in the list as the row 0001|a.csv.
    file.write("h\n" + name.toUtf8() + '\n');
}

void DropTest::CheckUnchanged()
{
    // The title and rows exactly as init left them.
    QCOMPARE(::Window1().Title(), QStringLiteral("before.csv"));
    QCOMPARE(Rows(::Window1().Listbox1()), kBeforeRows);
}

void DropTest::dropOfFiles_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("loaded"); // empty when the drag is refused

    // The extension is matched whatever its case. It must follow a full stop and end the name:
    // "datacsv" and "data.csv.bak" are refused.
    QTest::newRow("csv") << QStringList{"a.csv"} << "a.csv";
    QTest::newRow("tab") << QStringList{"a.tab"} << "a.tab";
    QTest::newRow("txt") << QStringList{"a.txt"} << "a.txt";
    QTest::newRow("xls") << QStringList{"a.xls"} << "a.xls";
    QTest::newRow("upper-case extension") << QStringList{"DATA.CSV"} << "DATA.CSV";
    QTest::newRow("mixed-case extension") << QStringList{"Data.Tab"} << "Data.Tab";
    QTest::newRow("another type") << QStringList{"notes.pdf"} << "";
    QTest::newRow("extension without its full stop") << QStringList{"datacsv"} << "";
    QTest::newRow("extension not at the end") << QStringList{"data.csv.bak"} << "";
    // Only the first file of the type is loaded. Files of other types before it are skipped, and
    // the later ones are ignored.
    QTest::newRow("several: the first is loaded")
        << QStringList{"first.txt", "second.csv", "third.tab"} << "first.txt";
    QTest::newRow("several: files of another type are passed over")
        << QStringList{"notes.pdf", "data.csv", "more.tab"} << "data.csv";
    QTest::newRow("several, none of the type") << QStringList{"a.pdf", "b.png"} << "";
}

void DropTest::dropOfFiles()
{
    QFETCH(QStringList, names);
    QFETCH(QString, loaded);
    for (const QString &name : names)
        WriteFile(name);
    QMimeData mime;
    mime.setUrls(FileUrls(QDir(m_dir->path()), names));

    const DragOutcome outcome = DragOnto(::Window1(), mime, ListCentre());

    // The cursor's answer and the drop agree: both are accepted exactly when a file is to be
    // loaded.
    QCOMPARE(outcome.accepted, !loaded.isEmpty());
    QCOMPARE(outcome.dropped, !loaded.isEmpty());
    if (loaded.isEmpty()) {
        CheckUnchanged();
        return;
    }
    QCOMPARE(::Window1().Title(), loaded);
    // The single row is the file's own name, because WriteFile writes the name as the data line.
    QCOMPARE(Rows(::Window1().Listbox1()), QStringList{"0001|" + loaded});
}

void DropTest::refusedDrag_data()
{
    QTest::addColumn<QStringList>("urls"); // %DIR% stands for the test's folder
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("picture");

    // folder.csv is made as a folder for every row of refusedDrag. gone.csv is never created.
    QTest::newRow("folder named like a file")
        << QStringList{"file://%DIR%/folder.csv"} << QString() << false;
    QTest::newRow("file that is gone")
        << QStringList{"file://%DIR%/gone.csv"} << QString() << false;
    QTest::newRow("web link") << QStringList{"https://example.org/data.csv"} << QString() << false;
    QTest::newRow("remote file") << QStringList{"sftp://host/data.csv"} << QString() << false;
    // Plain text is refused even when it names or links to an existing file, so only URLs lead to
    // a load.
    QTest::newRow("text naming a file") << QStringList() << "%DIR%/before.csv" << false;
    QTest::newRow("text with a file URL") << QStringList() << "file://%DIR%/before.csv" << false;
    QTest::newRow("picture") << QStringList() << QString() << true;
    QTest::newRow("no data at all") << QStringList() << QString() << false;
}

void DropTest::refusedDrag()
{
    QFETCH(QStringList, urls);
    QFETCH(QString, text);
    QFETCH(bool, picture);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.csv")));
    QMimeData mime;
    if (!urls.isEmpty()) {
        QList<QUrl> list;
        for (const QString &url : urls)
            list.append(QUrl(QString(url).replace(QStringLiteral("%DIR%"), m_dir->path())));
        mime.setUrls(list);
    }
    if (!text.isEmpty())
        mime.setText(text.replace(QStringLiteral("%DIR%"), m_dir->path()));
    if (picture) {
        // An 8 by 8 image offered with no URL at all.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        mime.setImageData(image);
    }

    const DragOutcome outcome = DragOnto(::Window1(), mime, ListCentre());

    QVERIFY(!outcome.accepted);
    QVERIFY(!outcome.dropped);
    // Refused drags must also leave the loaded file in place.
    CheckUnchanged();
}

void DropTest::dropActionIsIgnored_data()
{
    QTest::addColumn<Qt::DropActions>("actions");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // Each offered action and modifier combination must load the file all the same, so the chosen
    // action has no effect on the outcome.
    QTest::newRow("copy") << Qt::DropActions(Qt::CopyAction) << Qt::KeyboardModifiers();
    QTest::newRow("move") << Qt::DropActions(Qt::MoveAction) << Qt::KeyboardModifiers();
    QTest::newRow("link") << Qt::DropActions(Qt::LinkAction) << Qt::KeyboardModifiers();
    QTest::newRow("move chosen with Shift")
        << (Qt::CopyAction | Qt::MoveAction) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("link chosen with Ctrl+Shift")
        << (Qt::CopyAction | Qt::LinkAction)
        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
}

void DropTest::dropActionIsIgnored()
{
    QFETCH(Qt::DropActions, actions);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WriteFile(QStringLiteral("a.csv"));
    QMimeData mime;
    mime.setUrls(FileUrls(QDir(m_dir->path()), {QStringLiteral("a.csv")}));

    const DragOutcome outcome = DragOnto(::Window1(), mime, ListCentre(), actions, modifiers);

    QVERIFY(outcome.accepted);
    QVERIFY(outcome.dropped);
    QCOMPARE(::Window1().Title(), QStringLiteral("a.csv"));
    QCOMPARE(Rows(::Window1().Listbox1()), QStringList{"0001|a.csv"});
}

void DropTest::dropAnywhereOnTheWindow_data()
{
    QTest::addColumn<QString>("where");
    // Each position lies in a different part of the window. Every one of them must take the drop.
    QTest::newRow("on the list") << "list";
    QTest::newRow("on the list's heading row") << "heading";
    QTest::newRow("on the top margin") << "top";
    QTest::newRow("on the left margin") << "left";
    QTest::newRow("on the menu bar") << "menu";
}

void DropTest::dropAnywhereOnTheWindow()
{
    QFETCH(QString, where);
    QWidget *content = ::Window1().Content();
    tk::ListBox &list = ::Window1().Listbox1();
    QPoint pos;
    // For the heading row, a point 2 pixels inside the list's frame, at its top and half way
    // across.
    if (where == QStringLiteral("list"))
        pos = ListCentre();
    else if (where == QStringLiteral("heading"))
        pos = list.mapTo(&::Window1(), QPoint(list.width() / 2, list.frameWidth() + 2));
    else if (where == QStringLiteral("top"))
        pos = content->mapTo(&::Window1(), QPoint(300, 7));
    else if (where == QStringLiteral("left"))
        pos = content->mapTo(&::Window1(), QPoint(10, 200));
    else
        pos = ::Window1().menuWidget()->geometry().bottomRight() - QPoint(5, 5);
    WriteFile(QStringLiteral("a.csv"));
    QMimeData mime;
    mime.setUrls(FileUrls(QDir(m_dir->path()), {QStringLiteral("a.csv")}));

    const DragOutcome outcome = DragOnto(::Window1(), mime, pos);

    QVERIFY(outcome.accepted);
    QVERIFY(outcome.dropped);
    QCOMPARE(::Window1().Title(), QStringLiteral("a.csv"));
    QCOMPARE(Rows(::Window1().Listbox1()), QStringList{"0001|a.csv"});
}

void DropTest::dropOfNameAsBytes_data()
{
    QTest::addColumn<QByteArray>("name"); // the bytes the OS has
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("title"); // empty when the drag is refused

    // Each of the two bytes that are not UTF-8 shows up as one U+FFFD in the title.
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray("bad\xFF\xFE"
                      "bytes.csv")
        << false << QStringLiteral("bad\uFFFD\uFFFDbytes.csv");
    QTest::newRow("a lone continuation byte")
        << QByteArray("\x80.tab") << false << QStringLiteral("\uFFFD.tab");
    // Valid UTF-8 is decoded, so the title shows the letter itself.
    QTest::newRow("UTF-8 letters")
        << QByteArray("caf\xC3\xA9.csv") << false << QStringLiteral("caf\u00E9.csv");
    // Both the percent sign and the blank must be percent-encoded in the URL and decoded back for
    // the title.
    QTest::newRow("a percent sign and a blank")
        << QByteArray("100% sure.txt") << false << QStringLiteral("100% sure.txt");
    // A folder is refused even though its name carries a loadable extension.
    QTest::newRow("a folder whose name is not UTF-8")
        << QByteArray("dir\xFF.csv") << true << QString();
}

// A file manager hands over the bytes of the name, percent-encoded in text/uri-list; the
// file they name is loaded, and the title shows U+FFFD for each byte that is not UTF-8.
void DropTest::dropOfNameAsBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, folder);
    QFETCH(QString, title);
    // The path is built and created as raw bytes with POSIX calls, so a name that is not UTF-8
    // reaches the file system unchanged.
    const QByteArray dir = QFile::encodeName(m_dir->path());
    const QByteArray path = dir + '/' + name;
    if (folder) {
        QCOMPARE(mkdir(path.constData(), 0700), 0);
    } else {
        // O_EXCL fails if the name exists. The folder is fresh for every row.
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        const QByteArray text("h\nrow\n");
        const bool written = write(fd, text.constData(), size_t(text.size())) == text.size();
        // The file is closed before the check, so a failed QVERIFY returning early leaves no open
        // descriptor.
        close(fd);
        QVERIFY(written);
    }
    QMimeData mime;
    // The text/uri-list entry is written by hand from the encoded folder URL and the name's bytes
    // percent-encoded one by one. Each line ends in CRLF.
    mime.setData(QStringLiteral("text/uri-list"), QUrl::fromLocalFile(m_dir->path()).toEncoded() +
                                                      '/' + name.toPercentEncoding() + "\r\n");

    const DragOutcome outcome = DragOnto(::Window1(), mime, ListCentre());

    QCOMPARE(outcome.accepted, !title.isEmpty());
    QCOMPARE(outcome.dropped, !title.isEmpty());
    if (title.isEmpty()) {
        CheckUnchanged();
        return;
    }
    QCOMPARE(::Window1().Title(), title);
    // The file's one data line is "row", so this is the row a successful drop shows.
    QCOMPARE(Rows(::Window1().Listbox1()), QStringList{"0001|row"});
}

GRELLOW_TEST_MAIN(DropTest)
#include "tst_drop.moc"
