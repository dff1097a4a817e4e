/*
 * Checks that Edit commands given by keys do what the Edit menu does, and that the menu is drawn
 * enabled or greyed as the focused control allows. Copy keys on an empty list must change nothing.
 * Ordinary keys must never query a clipboard owned by another program. The menu may ask only which
 * types that clipboard holds, and only pasting may fetch its text. OfferedText plays the other
 * program: it counts type queries and data fetches in two file-scope counters that
 * OfferOnClipboard resets. ShownEnabled judges enabled state by the colour in which the menu
 * paints an item's text. init puts kUntouched on the clipboard, so a command that copies nothing
 * leaves it in place.
 */
#include "EditSteps.h"
#include "LogLines.h"
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "TextRecorder.h"
#include "core/App.h"
#include "core/MenuBar1.h"
#include "core/Window1.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QtTest>
#include <memory>

using grellowtest::ClickEmptyList;
using grellowtest::ClickMenuTitle;
using grellowtest::ClickRow;
using grellowtest::CloseMenus;
using grellowtest::Do;
using grellowtest::EditAction;
using grellowtest::EditMenu;
using grellowtest::kAllRows;
using grellowtest::kFile;
using grellowtest::kUntouched;
using grellowtest::LogLines;
using grellowtest::Press;
using grellowtest::ScriptedDialogs;
using grellowtest::ShowMainWindowWith;
using grellowtest::TempFile;

namespace {
// What the program asked of the clipboard's owner: which types it offers, and its data.
int s_typesAsked = 0;
// The counters live at file scope, so they outlast the OfferedText object, which the clipboard
// owns once it is set.
int s_dataAsked = 0;

// Clipboard contents as another program offers them, counting each request.
class OfferedText : public QMimeData {
public:
    explicit OfferedText(const QString &text) { setText(text); }
    // Listing the types counts as a type query, just as hasFormat does below.
    QStringList formats() const override
    {
        ++s_typesAsked;
        return QMimeData::formats();
    }
    bool hasFormat(const QString &type) const override
    {
        ++s_typesAsked;
        return QMimeData::hasFormat(type);
    }

protected:
    // QMimeData gets the data for a type through retrieveData, so this counts each time the
    // content itself is fetched.
    QVariant retrieveData(const QString &type, QMetaType meta) const override
    {
        ++s_dataAsked;
        return QMimeData::retrieveData(type, meta);
    }
};

void OfferOnClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setMimeData(new OfferedText(text));
    // The counters are reset after setMimeData, so any query made while the data is being
    // installed is not counted.
    s_typesAsked = s_dataAsked = 0;
}

// Whether the open Edit menu draws the item as one that can be chosen: in the colour of
// its enabled entries, not in the greyed one.
bool ShownEnabled(const QString &name)
{
    // Records the text painted in the item's rectangle. Any run in the disabled text colour means
    // greyed. If nothing is painted at all, the result is also false.
    QMenu &menu = EditMenu();
    const QRect area = menu.actionGeometry(EditAction(name));
    grellowtest::TextRecorder recorder(menu.size());
    recorder.Record(menu, area);
    const QColor greyed = menu.palette().color(QPalette::Disabled, QPalette::Text);
    bool drawn = false;
    for (const grellowtest::TextRecorder::Text &text : recorder.Texts()) {
        if (text.color == greyed)
            return false;
        drawn = true;
    }
    return drawn;
}

// A text field in the main window, focused, for the Edit commands to act on.
std::unique_ptr<QLineEdit> FocusedField()
{
    // The field is a child of the central widget, and the unique_ptr deletes it when the test
    // ends.
    auto field = std::make_unique<QLineEdit>(::Window1().centralWidget());
    field->setGeometry(20, 20, 200, 24);
    field->show();
    QTest::mouseClick(field.get(), Qt::LeftButton);
    // Returns null if the click never gives the field focus. Callers check for that with QVERIFY.
    if (!QTest::qWaitFor([&] { return field->hasFocus(); }))
        return nullptr;
    return field;
}

} // namespace

class EditKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { grellowtest::StartApplication(); }
    void init() { QGuiApplication::clipboard()->setText(kUntouched); }
    // Closes any open menu, so the next test does not start with a popup up.
    void cleanup() { CloseMenus(); }

    void keysCopyWhatTheMenuCopies_data();
    void keysCopyWhatTheMenuCopies();
    void editMenuFollowsTheControl_data();
    void editMenuFollowsTheControl();
    void copyInAnEmptyListDoesNothing_data();
    void copyInAnEmptyListDoesNothing();
    void keysAskTheClipboardNothing_data();
    void keysAskTheClipboardNothing();
    void pasteAsksOnlyWhatItNeeds();
};

void EditKeysTest::keysCopyWhatTheMenuCopies_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("clipboard");

    // A single clicked row is copied as its fields joined by tabs. After Select All, everything in
    // kAllRows is copied.
    QTest::newRow("click, Ctrl+C") << QStringList{"click", "Ctrl+C"} << "0002\t3\t4";
    QTest::newRow("click, Ctrl+A, Ctrl+C") << QStringList{"click", "Ctrl+A", "Ctrl+C"} << kAllRows;
    QTest::newRow("click, Ctrl+A, Edit>Copy")
        << QStringList{"click", "Ctrl+A", "Edit>Copy"} << kAllRows;
    // Alt+E opens the Edit menu, and the following letter picks an item from it.
    QTest::newRow("click, Alt+E A, Alt+E C")
        << QStringList{"click", "Alt+E", "A", "Alt+E", "C"} << kAllRows;
    QTest::newRow("click, Alt+E A, Ctrl+C")
        << QStringList{"click", "Alt+E", "A", "Ctrl+C"} << kAllRows;
    // Two Escapes close the File menu and leave the menu bar, so Ctrl+A reaches the list.
    QTest::newRow("click, Alt+F, Esc, Esc, Ctrl+A, Ctrl+C")
        << QStringList{"click", "Alt+F", "Esc", "Esc", "Ctrl+A", "Ctrl+C"} << kAllRows;
    // Every Copy key copies what Ctrl+C copies.
    QTest::newRow("click, Ctrl+Insert") << QStringList{"click", "Ctrl+Ins"} << "0002\t3\t4";
    QTest::newRow("click, Ctrl+A, Ctrl+Insert")
        << QStringList{"click", "Ctrl+A", "Ctrl+Ins"} << kAllRows;
    QTest::newRow("click, Copy key") << QStringList{"click", "Copy"} << "0002\t3\t4";
    QTest::newRow("click, Alt+E A, Copy key")
        << QStringList{"click", "Alt+E", "A", "Copy"} << kAllRows;
}

void EditKeysTest::keysCopyWhatTheMenuCopies()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);

    ShowMainWindowWith(&kFile);
    Do(steps);
    // QTRY, because the clipboard may take effect only once events are processed.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void EditKeysTest::editMenuFollowsTheControl_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("selectAllEnabled");

    // However the menu opens, it shows what the list can do: with a row clicked, or all
    // selected, Copy and Select All; with nothing loaded, neither.
    const QStringList ways{"mouse", "Alt+E", "File by mouse, Esc, Edit by mouse"};
    for (const QString &way : ways) {
        // addRow takes a printf-style format with a char pointer, hence the UTF-8 copy.
        const QByteArray name = way.toUtf8();
        // With a row clicked or all rows selected, both Copy and Select All are enabled. With an
        // empty list, neither is.
        QTest::addRow("%s, one row", name.constData()) << way << true << false << true << true;
        QTest::addRow("%s, all rows", name.constData()) << way << true << true << true << true;
        QTest::addRow("%s, empty list", name.constData())
            << way << false << false << false << false;
    }
}

void EditKeysTest::editMenuFollowsTheControl()
{
    QFETCH(QString, opening);
    QFETCH(bool, loaded);
    QFETCH(bool, selectAll);
    QFETCH(bool, copy);
    QFETCH(bool, selectAllEnabled);

    ShowMainWindowWith(loaded ? &kFile : nullptr);
    if (loaded)
        ClickRow(1);
    else
        ClickEmptyList();
    if (selectAll)
        Press(QStringLiteral("Ctrl+A"));
    if (opening == QLatin1String("Alt+E")) {
        Press(QStringLiteral("Alt+E"));
    } else {
        // The third way opens File by mouse and closes it with Esc before Edit is clicked.
        if (opening != QLatin1String("mouse")) {
            ClickMenuTitle(QStringLiteral("&File"));
            QTRY_VERIFY(QApplication::activePopupWidget());
            Press(QStringLiteral("Esc"));
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        ClickMenuTitle(QStringLiteral("&Edit"));
    }
    QTRY_VERIFY(EditMenu().isVisible());
    QCOMPARE(ShownEnabled(QStringLiteral("EditCopy")), copy);
    QCOMPARE(ShownEnabled(QStringLiteral("EditSelectAll")), selectAllEnabled);
    // Paste stays greyed with the list focused, even though the clipboard holds text.
    QVERIFY(!ShownEnabled(QStringLiteral("EditPaste")));
}

void EditKeysTest::copyInAnEmptyListDoesNothing_data()
{
    QTest::addColumn<bool>("refusedFileFirst");
    QTest::newRow("nothing loaded") << false;
    QTest::newRow("after a refused file") << true;
}

void EditKeysTest::copyInAnEmptyListDoesNothing()
{
    QFETCH(bool, refusedFileFirst);

    ShowMainWindowWith(nullptr);
    if (refusedFileFirst) {
        // The dialogs are scoped to this block. Opening a folder yields exactly one message and
        // leaves the list empty.
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        QFileOpenEvent open(dir.path());
        QCoreApplication::sendEvent(QCoreApplication::instance(), &open);
        QCOMPARE(dialogs.messages.size(), 1);
    }
    QCOMPARE(::Window1().Listbox1().RowCount(), 0);
    ClickEmptyList();

    LogLines log;
    for (const char *key : {"Ctrl+C", "Ctrl+A", "Ctrl+C", "Ctrl+Ins", "Copy"})
        Press(QString::fromLatin1(key));
    // Handles pending events, so anything the keys queued has run before the checks.
    QCoreApplication::processEvents();
    // Nothing may be recorded in the log while these keys are pressed on an empty list.
    QCOMPARE(log.lines, QStringList());
    QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
}

void EditKeysTest::keysAskTheClipboardNothing_data()
{
    QTest::addColumn<bool>("inField");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("fieldText");

    // Another program owns the clipboard: no key but a paste key may wait on it.
    QTest::newRow("letters in the list") << false << QStringList{"A", "B", "C"} << "";
    QTest::newRow("arrows in the list")
        << false << QStringList{"Down", "Down", "Up", "End", "Home", "PgDown"} << "";
    QTest::newRow("Ctrl+A, Ctrl+C in the list") << false << QStringList{"Ctrl+A", "Ctrl+C"} << "";
    // The keys are named in upper case but type lower-case letters, as the expected texts show.
    QTest::newRow("letters in a field") << true << QStringList{"A", "B", "C", "D", "E"} << "abcde";
    QTest::newRow("Ctrl+A, arrows, Backspace in a field")
        << true << QStringList{"X", "Y", "Ctrl+A", "Left", "Right", "Backspace"} << "x";
    // Copy, cut and undo inside a field must not read the other program's clipboard either.
    QTest::newRow("Ctrl+C, Ctrl+X, Ctrl+Z in a field")
        << true << QStringList{"X", "Ctrl+A", "Ctrl+C", "Ctrl+X", "Ctrl+Z"} << "x";
}

void EditKeysTest::keysAskTheClipboardNothing()
{
    QFETCH(bool, inField);
    QFETCH(QStringList, keys);
    QFETCH(QString, fieldText);

    ShowMainWindowWith(&kFile);
    std::unique_ptr<QLineEdit> field;
    if (inField) {
        field = FocusedField();
        QVERIFY(field);
    } else {
        ClickRow(1);
    }
    // The offer comes after the click or focus, so only the keys below are counted.
    OfferOnClipboard(kUntouched);
    for (const QString &key : keys)
        Press(key);
    QCoreApplication::processEvents();
    QCOMPARE(s_typesAsked, 0);
    QCOMPARE(s_dataAsked, 0);
    if (field)
        QCOMPARE(field->text(), fieldText);
}

// Opening the Edit menu asks whether text is offered, not for the text; the paste key
// fetches it to paste.
void EditKeysTest::pasteAsksOnlyWhatItNeeds()
{
    ShowMainWindowWith(&kFile);
    const std::unique_ptr<QLineEdit> field = FocusedField();
    QVERIFY(field);
    OfferOnClipboard(QStringLiteral("offered"));

    // Deciding whether Paste is enabled may ask which types are offered, but must not fetch the
    // text.
    ClickMenuTitle(QStringLiteral("&Edit"));
    QTRY_VERIFY(EditMenu().isVisible());
    QVERIFY(ShownEnabled(QStringLiteral("EditPaste")));
    QVERIFY(s_typesAsked > 0);
    QCOMPARE(s_dataAsked, 0);
    CloseMenus();

    ::Window1().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&::Window1()));
    QTest::mouseClick(field.get(), Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    Press(QStringLiteral("Ctrl+V"));
    QCOMPARE(field->text(), QStringLiteral("offered"));
}

GRELLOW_TEST_MAIN(EditKeysTest)
#include "tst_editkeys.moc"
