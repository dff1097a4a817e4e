/*
 * Checks the About window reached through the main window's Help menu. It covers the window's
 * fixed size and dialog flags, its five controls and their positions, the label texts and styles,
 * and when the version line is filled. It also covers reuse of an open window, rebuilding after
 * close, the link to the download page, clicks that must do nothing, a browser that fails, and
 * quitting from the main window. Each test opens the window with ChooseAbout, which triggers the
 * menu action and looks the window up by class name. cleanup closes any open About window and
 * destroys closed ones, so the next test starts without one.
 */
#include "ProgramSupport.h"
#include "RecordedBrowser.h"
#include "TestSupport.h"
#include "about/Window2.h"
#include "core/App.h"
#include "core/Window1.h"
#include "toolkit/FramedPanel.h"
#include "toolkit/Label.h"
#include "toolkit/PushButton.h"
#include "toolkit/Runtime.h"

#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using grellowtest::RecordedBrowser;
using grellowtest::ScriptedDialogs;

namespace {
// The class name tk::Window reports, used both to find the open window and to count windows.
const QString kAboutClass = QStringLiteral("Window2.Window2");
const QString kDownload = QStringLiteral("https://grellow.example.org/download");

// The About item as the main window's menu bar shows it.
QAction *AboutItem()
{
    // Without a QMenuBar as the menu widget there is nothing to search, and the caller gets null.
    auto *bar = qobject_cast<QMenuBar *>(::Window1().menuWidget());
    if (!bar)
        return nullptr;
    // Searches every top-level menu's items by object name, not caption, and returns the first
    // match.
    for (QAction *menu : bar->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *item : menu->menu()->actions()) {
            if (item->objectName() == QStringLiteral("HelpAboutGrellow"))
                return item;
        }
    }
    return nullptr;
}

// Chooses Help > About Grellow... and gives the About window that is open afterwards.
grellow::Window2 *ChooseAbout()
{
    QAction *item = AboutItem();
    if (!item)
        return nullptr;
    // The handler runs during trigger. The window is then looked up, and null comes back if none
    // is open or it is not a Window2.
    item->trigger();
    return qobject_cast<grellow::Window2 *>(tk::Window::FindOpen(kAboutClass));
}

int OpenAboutWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<tk::Window *>(widget);
        // The bool adds 0 or 1. This shows whether reopening built a second window.
        count += window && window->IsOpen() && window->ClassNameText() == kAboutClass;
    }
    return count;
}

QRect InWindow(const tk::Window &window, const QWidget &control)
{
    // The table's geometries are in window content coordinates, so a control inside Placard1 is
    // mapped through the panel. For example, Label2 at (20,13) inside the panel at (20,21) gives
    // (40,34).
    return QRect(control.mapTo(window.Content(), QPoint(0, 0)), control.size());
}

void DropClosedWindows()
{
    // Closed windows are destroyed only when the deferred deletes are sent. This makes the
    // QPointers in the tests go null, and later lookups see no stale window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records what the About window's version label shows when its Open event comes.
class OpenProbe : public grellow::Window2 {
public:
    QString versionAtOpen;

protected:
    // Reads the label before calling the base handler, so it sees the text the window had before
    // the version line was written.
    void Event_Open() override
    {
        versionAtOpen = Label2().Text();
        grellow::Window2::Event_Open();
    }
};
} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowProperties();
    void controls_data();
    void controls();
    void labels_data();
    void labels();
    void versionLineIsWrittenWhenItOpens();
    void secondAboutShowsTheSameWindow();
    void closedWindowIsBuiltAfresh_data();
    void closedWindowIsBuiltAfresh();
    void linkOpensDownloadPageOncePerPress_data();
    void linkOpensDownloadPageOncePerPress();
    void pressesElsewhereDoNothing_data();
    void pressesElsewhereDoNothing();
    void linkWithoutBrowserChangesNothing();
    void closingMainWindowQuitsWithZero();
};

void AboutTest::initTestCase()
{
    grellowtest::StartApplication();
    // Every test goes through this menu item, so a missing item stops the run here.
    QVERIFY(AboutItem());
}

void AboutTest::cleanup()
{
    if (tk::Window *about = tk::Window::FindOpen(kAboutClass))
        about->close();
    DropClosedWindows();
}

void AboutTest::windowProperties()
{
    grellow::Window2 *about = ChooseAbout();
    QVERIFY(about);
    QCOMPARE(about->Title(), QStringLiteral("About"));
    QVERIFY(about->isVisible());
    // The content is as large as the window, so nothing such as a menu bar takes space inside it.
    QCOMPARE(about->size(), QSize(366, 337));
    QCOMPARE(about->ContentSize(), QSize(366, 337));
    QCOMPARE(about->minimumSize(), QSize(366, 337));
    QCOMPARE(about->maximumSize(), QSize(366, 337));
    // What the window manager is told: it cannot be resized.
    QVERIFY(about->windowHandle());
    QCOMPARE(about->windowHandle()->minimumSize(), QSize(366, 337));
    QCOMPARE(about->windowHandle()->maximumSize(), QSize(366, 337));
    QCOMPARE(about->menuWidget(), nullptr);

    const Qt::WindowFlags flags = about->windowFlags();
    // The window type bits are masked out so that the hint flags do not affect the comparison.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowFullscreenButtonHint));

    // Not modal: the main window stays usable.
    QCOMPARE(about->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(::Window1().isEnabled());
    QVERIFY(::Window1().IsOpen());
}

void AboutTest::controls_data()
{
    // kind is the class name from the meta-object. An empty parent means the window's content
    // widget itself.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");

    // Positions in window coordinates, also inside the panel.
    QTest::newRow("PushButton1") << "PushButton1"
                                 << "tk::PushButton"
                                 << "" << QRect(143, 297, 80, 20);
    QTest::newRow("Placard1") << "Placard1"
                              << "tk::FramedPanel"
                              << "" << QRect(20, 21, 326, 237);
    QTest::newRow("StaticText1") << "StaticText1"
                                 << "tk::Label"
                                 << "Placard1" << QRect(38, 66, 290, 173);
    QTest::newRow("Label2") << "Label2"
                            << "tk::Label"
                            << "Placard1" << QRect(40, 34, 286, 20);
    QTest::newRow("Label1") << "Label1"
                            << "tk::Label"
                            << "" << QRect(112, 265, 141, 20);
}

void AboutTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);

    grellow::Window2 *about = ChooseAbout();
    QVERIFY(about);
    // The names come in this exact order, so a reordered or extra control fails every row.
    QCOMPARE(about->ControlNames(),
             (QStringList{"PushButton1", "Placard1", "StaticText1", "Label2", "Label1"}));
    QWidget *control = about->FindControl(name);
    QVERIFY(control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QWidget *expectedParent = parent.isEmpty() ? about->Content() : about->FindControl(parent);
    QCOMPARE(control->parentWidget(), expectedParent);
    QCOMPARE(InWindow(*about, *control), geometry);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());

    // The member of that name gives the same control, as its kind.
    const QHash<QString, QWidget *> members{{"PushButton1", &about->PushButton1()},
                                            {"Placard1", &about->Placard1()},
                                            {"StaticText1", &about->StaticText1()},
                                            {"Label2", &about->Label2()},
                                            {"Label1", &about->Label1()}};
    QCOMPARE(members.value(name), control);
}

void AboutTest::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("wraps");

    // An empty string is a blank line in the joined text.
    QTest::newRow("StaticText1: the description")
        << "StaticText1"
        << QStringList{"Grellow, a viewer for delimited text files.",
                       "",
                       "Display CSV files.",
                       "-> extensions: .csv, .tab, .txt, .xls",
                       "-> Loads max 1000 lines",
                       "-> First line is used for column headings",
                       "",
                       "Drag or drop a file on its icon,",
                       "its open window or choose Open...",
                       "from the File-menu."}
        << QColor(0x3F, 0x3F, 0x3F) << true;
    QTest::newRow("Label2: the version line")
        << "Label2" << QStringList{"Grellow v1.4"} << QColor(0, 0, 0) << false;
    QTest::newRow("Label1: the link")
        << "Label1" << QStringList{"grellow.example.org"} << QColor(0, 0, 0xFF) << false;
}

void AboutTest::labels()
{
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    QFETCH(QColor, color);
    QFETCH(bool, wraps);

    grellow::Window2 *about = ChooseAbout();
    QVERIFY(about);
    const tk::Label &label = about->Control<tk::Label>(name);
    // Joined with single line feeds and nothing after the last line.
    QCOMPARE(label.Text(), lines.join(u'\n'));
    QCOMPARE(label.TextColor(), color);
    QCOMPARE(label.wordWrap(), wraps);
    // Only the horizontal part of the alignment is fixed; the vertical part is not checked.
    QCOMPARE(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QCOMPARE(label.textInteractionFlags(), Qt::NoTextInteraction);
    QVERIFY(!label.font().bold());
    QVERIFY(!label.font().italic());
    QVERIFY(!label.font().underline());
    QCOMPARE(about->PushButton1().Caption(), QStringLiteral("Close"));
}

void AboutTest::versionLineIsWrittenWhenItOpens()
{
    // Built directly rather than from the menu, so Construct runs Event_Open on this probe. At
    // that moment Label2 still holds its designed text, and only the base handler writes the
    // version.
    auto *probe = new OpenProbe();
    probe->Construct();
    QCOMPARE(probe->versionAtOpen, QStringLiteral("Untitled"));
    QCOMPARE(probe->Label2().Text(), QStringLiteral("Grellow v1.4"));
    // The accessor finds the open window, so the About command shows this one.
    QCOMPARE(ChooseAbout(), probe);

    // The line follows the application's short version, with nothing between.
    probe->close();
    DropClosedWindows();
    // The version is restored right after the window is built and before any check can end the
    // test early. A failure therefore cannot leave the changed version for later tests.
    tk::Application::Version version = ::App().VersionData();
    const tk::Application::Version original = version;
    version.shortVersion = QStringLiteral("2.0b");
    ::App().SetVersion(version);
    grellow::Window2 *about = ChooseAbout();
    ::App().SetVersion(original);
    QVERIFY(about);
    // The line is "Grellow v" followed by the short version, so "2.0b" gives "Grellow v2.0b".
    QCOMPARE(about->Label2().Text(), QStringLiteral("Grellow v2.0b"));
}

void AboutTest::secondAboutShowsTheSameWindow()
{
    QPointer<grellow::Window2> first = ChooseAbout();
    QVERIFY(first);
    // Hiding leaves the window open, so the second command must show this same object again.
    first->hide();
    grellow::Window2 *second = ChooseAbout();
    QCOMPARE(second, first.data());
    QVERIFY(second->isVisible());
    QCOMPARE(OpenAboutWindows(), 1);
}

void AboutTest::closedWindowIsBuiltAfresh_data()
{
    // Tests both ways of closing: the Close button and the window manager's close box.
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("Close button") << false;
    QTest::newRow("close box") << true;
}

void AboutTest::closedWindowIsBuiltAfresh()
{
    QFETCH(bool, byCloseBox);

    ScriptedDialogs dialogs;
    QPointer<grellow::Window2> first = ChooseAbout();
    QVERIFY(first);
    // Guarding a control as well shows that the controls are destroyed with the window.
    QPointer<tk::Label> firstLink = &first->Label1();
    if (byCloseBox)
        first->windowHandle()->close();
    else
        QTest::mouseClick(&first->PushButton1(), Qt::LeftButton);
    // The window stops counting as open as soon as it closes, before it is deleted.
    QCOMPARE(tk::Window::FindOpen(kAboutClass), nullptr);
    DropClosedWindows();
    QVERIFY(!first);
    QVERIFY(!firstLink);
    QVERIFY(::Window1().IsOpen());
    QVERIFY(::Window1().isVisible());

    // The new window has its own controls and bindings, and its version line again.
    grellow::Window2 *second = ChooseAbout();
    QVERIFY(second);
    QCOMPARE(second->ControlNames().size(), 5);
    QCOMPARE(second->Label2().Text(), QStringLiteral("Grellow v1.4"));
    // The browser recorder is created only now, so it sees only the new window's link.
    RecordedBrowser browser;
    QTest::mouseClick(&second->Label1(), Qt::LeftButton);
    QCOMPARE(browser.addresses, QStringList{kDownload});
    QTest::mouseClick(&second->PushButton1(), Qt::LeftButton);
    QCOMPARE(tk::Window::FindOpen(kAboutClass), nullptr);
    QVERIFY(dialogs.messages.isEmpty());
}

void AboutTest::linkOpensDownloadPageOncePerPress_data()
{
    QTest::addColumn<QPoint>("at");
    // The corners of the 141×20 link label; (140,19) is its last pixel.
    QTest::newRow("top left corner") << QPoint(0, 0);
    QTest::newRow("middle") << QPoint(70, 10);
    QTest::newRow("bottom right corner") << QPoint(140, 19);
}

void AboutTest::linkOpensDownloadPageOncePerPress()
{
    QFETCH(QPoint, at);

    ScriptedDialogs dialogs;
    RecordedBrowser browser;
    grellow::Window2 *about = ChooseAbout();
    QVERIFY(about);
    tk::Label &link = about->Label1();
    // The page opens on the press itself. The release adds nothing, and a full click adds one
    // more.
    QTest::mousePress(&link, Qt::LeftButton, {}, at);
    QCOMPARE(browser.addresses, QStringList{kDownload});
    QTest::mouseRelease(&link, Qt::LeftButton, {}, at);
    QCOMPARE(browser.addresses, QStringList{kDownload});
    QTest::mouseClick(&link, Qt::LeftButton, {}, at);
    QCOMPARE(browser.addresses, (QStringList{kDownload, kDownload}));
    // The link's text is not what it opens, and pressing it changes nothing on screen.
    QCOMPARE(link.Text(), QStringLiteral("grellow.example.org"));
    QCOMPARE(tk::Window::FindOpen(kAboutClass), about);
    QVERIFY(dialogs.messages.isEmpty());
}

void AboutTest::pressesElsewhereDoNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    // The panel is pressed on its frame margin, where none of its labels lies.
    QTest::newRow("Placard1") << "Placard1" << QPoint(5, 5);
    // A point on the description text, where no handler is bound.
    QTest::newRow("StaticText1") << "StaticText1" << QPoint(145, 80);
    QTest::newRow("Label2") << "Label2" << QPoint(143, 10);
    QTest::newRow("window background") << "" << QPoint(5, 5);
}

void AboutTest::pressesElsewhereDoNothing()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);

    ScriptedDialogs dialogs;
    RecordedBrowser browser;
    grellow::Window2 *about = ChooseAbout();
    QVERIFY(about);
    QWidget *target = name.isEmpty() ? about->Content() : about->FindControl(name);
    QVERIFY(target);
    // The point must hit the target itself and not a child, or the click would go elsewhere.
    QCOMPARE(target->childAt(at), nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    QVERIFY(browser.addresses.isEmpty());
    QCOMPARE(tk::Window::FindOpen(kAboutClass), about);
    QCOMPARE(about->Label2().Text(), QStringLiteral("Grellow v1.4"));
    QVERIFY(dialogs.messages.isEmpty());
    // The two plain labels have no mouse handlers bound at all, not just handlers that do nothing.
    for (tk::Label *label : {&about->StaticText1(), &about->Label2()}) {
        QVERIFY(!label->MouseDown().IsBound());
        QVERIFY(!label->MouseUp().IsBound());
    }
}

void AboutTest::linkWithoutBrowserChangesNothing()
{
    ScriptedDialogs dialogs;
    // Passing false makes opening fail. ignoreMessage also fails the test if the expected warning
    // never appears.
    RecordedBrowser browser(false);
    grellow::Window2 *about = ChooseAbout();
    QVERIFY(about);
    QTest::ignoreMessage(
        QtWarningMsg, qPrintable(QStringLiteral("could not open %1 in a browser.").arg(kDownload)));
    QTest::mouseClick(&about->Label1(), Qt::LeftButton);
    // The address is still recorded as tried even though opening failed.
    QCOMPARE(browser.addresses, QStringList{kDownload});
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(tk::Window::FindOpen(kAboutClass), about);
    QTest::mouseClick(&about->PushButton1(), Qt::LeftButton);
    QCOMPARE(tk::Window::FindOpen(kAboutClass), nullptr);
}

void AboutTest::closingMainWindowQuitsWithZero()
{
    QPointer<grellow::Window2> about;
    // Runs inside the event loop started below, so closing the main window can end that loop.
    QTimer::singleShot(0, [&about] {
        about = ChooseAbout();
        ::Window1().close();
    });
    // Bounds the loop should the quit never come.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    // Returns 0 on a normal quit; 99 means the timeout above ended it.
    const int exitCode = QCoreApplication::exec();
    QCOMPARE(exitCode, 0);
    // The About window is still alive and open: closing the main window quits even while it is
    // showing.
    QVERIFY(about);
    QVERIFY(about->IsOpen());
}

GRELLOW_TEST_MAIN(AboutTest)
#include "tst_about.moc"
