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

using grellowtest::LogLines;
using grellowtest::ScriptedDialogs;
using grellowtest::TempFile;

namespace {
const QByteArray kFile = "a,b\n1,2\n3,4\n5,6\n";
const QString kAllRows = QStringLiteral("0001\t1\t2\n0002\t3\t4\n0003\t5\t6");
const QString kUntouched = QStringLiteral("what the clipboard held before");

// What the program asked of the clipboard's owner: which types it offers, and its data.
int s_typesAsked = 0;
int s_dataAsked = 0;

// Clipboard contents as another program offers them, counting each request.
class OfferedText : public QMimeData {
public:
    explicit OfferedText(const QString &text) { setText(text); }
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
    QVariant retrieveData(const QString &type, QMetaType meta) const override
    {
        ++s_dataAsked;
        return QMimeData::retrieveData(type, meta);
    }
};

void OfferOnClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setMimeData(new OfferedText(text));
    s_typesAsked = s_dataAsked = 0;
}

QMenu &EditMenu()
{
    return *::MenuBar1().Item(1)->Menu();
}

QAction *EditAction(const QString &name)
{
    return ::MenuBar1().Item(1)->Child(name)->Action();
}

// Whether the open Edit menu draws the item as one that can be chosen: in the colour of
// its enabled entries, not in the greyed one.
bool ShownEnabled(const QString &name)
{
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

QMenuBar &Bar()
{
    return *::Window1().menuBar();
}

// Where the keyboard goes: the open menu while one is, else the main window.
QWindow *KeyWindow()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    return ::Window1().windowHandle();
}

// Presses the keys as a person would, through the window system: each combination of
// "Ctrl+A, Ctrl+C", or one plain key as Qt names it ("A", "Esc", "Copy").
void Press(const QString &keys)
{
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    QVERIFY2(!sequence.isEmpty(), qPrintable(keys));
    for (int i = 0; i < sequence.count(); ++i) {
        QWindow *window = KeyWindow();
        QVERIFY(window);
        const QKeyCombination key = sequence[i];
        // QTest spells out only the keys that have a character or a name of its own.
        if (key.key() == Qt::Key_Copy)
            QTest::sendKeyEvent(QTest::Click, window, key.key(), QString(),
                                key.keyboardModifiers());
        else
            QTest::keyClick(window, key.key(), key.keyboardModifiers());
    }
}

// Clicks the title of the named menu (QMenuBar's own names: "&File", "&Edit").
void ClickMenuTitle(const QString &caption)
{
    for (QAction *action : Bar().actions()) {
        if (action->text() == caption) {
            QTest::mouseClick(&Bar(), Qt::LeftButton, {}, Bar().actionGeometry(action).center());
            return;
        }
    }
    QFAIL(qPrintable(caption));
}

// Escape out of any open menu and out of the menu bar, as a person would.
void CloseMenus()
{
    for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i)
        Press(QStringLiteral("Esc"));
    if (qobject_cast<QMenuBar *>(QApplication::focusWidget()))
        Press(QStringLiteral("Esc"));
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!qobject_cast<QMenuBar *>(QApplication::focusWidget()));
}

void ClickRow(int row)
{
    tk::ListBox &list = ::Window1().Listbox1();
    const QRect cell = list.visualRect(list.model()->index(row, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_VERIFY(list.hasFocus());
    QCOMPARE(list.SelectedRowCount(), 1);
}

void ClickEmptyList()
{
    tk::ListBox &list = ::Window1().Listbox1();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_VERIFY(list.hasFocus());
}

// A text field in the main window, focused, for the Edit commands to act on.
std::unique_ptr<QLineEdit> FocusedField()
{
    auto field = std::make_unique<QLineEdit>(::Window1().centralWidget());
    field->setGeometry(20, 20, 200, 24);
    field->show();
    QTest::mouseClick(field.get(), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return field->hasFocus(); }))
        return nullptr;
    return field;
}

// A click on the row with Ctrl or Shift held.
void ClickRowWith(Qt::KeyboardModifier modifier, int row)
{
    tk::ListBox &list = ::Window1().Listbox1();
    const QRect cell = list.visualRect(list.model()->index(row, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifier, cell.center());
}

// A step is keys, or "click" on the second row, or "Ctrl+click N" or "Shift+click N" on
// row N, or "Edit>Copy" chosen by the mouse.
void Do(const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step == QLatin1String("click")) {
            ClickRow(1);
        } else if (step.startsWith(QLatin1String("Ctrl+click "))) {
            ClickRowWith(Qt::ControlModifier, step.sliced(11).toInt());
        } else if (step.startsWith(QLatin1String("Shift+click "))) {
            ClickRowWith(Qt::ShiftModifier, step.sliced(12).toInt());
        } else if (step == QLatin1String("Edit>Copy")) {
            ClickMenuTitle(QStringLiteral("&Edit"));
            QTRY_VERIFY(EditMenu().isVisible());
            QTest::mouseClick(
                &EditMenu(), Qt::LeftButton, {},
                EditMenu().actionGeometry(EditAction(QStringLiteral("EditCopy"))).center());
        } else {
            Press(step);
        }
        QCoreApplication::processEvents();
    }
}

// A comma file far wider than the window, and what copying all its rows gives: each
// line with its number before it and a tab for each comma, a short line filled up
// with empty cells.
struct WideFile {
    QByteArray bytes;
    QString copied;
};

WideFile MakeWideFile()
{
    constexpr int kFields = 700;
    QStringList heading;
    for (int c = 1; c <= kFields; ++c)
        heading.append(QStringLiteral("Column %1").arg(c));
    QList<QStringList> lines;
    QStringList plain;
    QStringList latin1;
    QStringList wide;
    QStringList tabs;
    for (int c = 0; c < kFields; ++c) {
        plain.append(QStringLiteral("r1c%1").arg(c));
        latin1.append(c % 9 == 0 ? QStringLiteral("\u00e9t\u00e9 %1").arg(c) : QString());
        wide.append(c == 650 ? QStringLiteral("\u20ac 650") : QString::number(c * 7));
        tabs.append(c % 5 == 0 ? QStringLiteral("a\tb") : QStringLiteral("x%1").arg(c));
    }
    lines = {plain, latin1,
             wide,  {QStringLiteral("short"), QStringLiteral("line")},
             tabs,  QStringList(kFields, QString())};

    WideFile file;
    file.bytes = heading.join(u',').toUtf8() + '\n';
    QStringList copied;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        file.bytes += lines[i].join(u',').toUtf8() + '\n';
        QStringList cells = lines[i];
        cells.resize(kFields);
        copied.append(QStringLiteral("%1").arg(i + 1, 4, 10, QChar(u'0')) + u'\t' +
                      cells.join(u'\t'));
    }
    file.copied = copied.join(u'\n');
    return file;
}

void ShowMainWindowWith(const QByteArray *bytes)
{
    ScriptedDialogs dialogs;
    ::Window1().Listbox1().DeleteAllRows();
    if (bytes) {
        const TempFile file(QStringLiteral("edit.csv"), *bytes);
        ::App().ProcessFile(file.Item());
    }
    ::Window1().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&::Window1()));
    // The view learns of the rows once the event loop has run.
    const tk::ListBox &list = ::Window1().Listbox1();
    QTRY_COMPARE(list.model()->rowCount(), list.RowCount());
}
} // namespace

class EditKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { grellowtest::StartApplication(); }
    void init() { QGuiApplication::clipboard()->setText(kUntouched); }
    void cleanup() { CloseMenus(); }

    void keysCopyWhatTheMenuCopies_data();
    void keysCopyWhatTheMenuCopies();
    void copiesTheSelectedRowsInOrder_data();
    void copiesTheSelectedRowsInOrder();
    void rowsCountWhenEveryCellIsSelected_data();
    void rowsCountWhenEveryCellIsSelected();
    void copiesEveryColumnOfAWideFile_data();
    void copiesEveryColumnOfAWideFile();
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

    QTest::newRow("click, Ctrl+C") << QStringList{"click", "Ctrl+C"} << "0002\t3\t4";
    QTest::newRow("click, Ctrl+A, Ctrl+C") << QStringList{"click", "Ctrl+A", "Ctrl+C"} << kAllRows;
    QTest::newRow("click, Ctrl+A, Edit>Copy")
        << QStringList{"click", "Ctrl+A", "Edit>Copy"} << kAllRows;
    QTest::newRow("click, Alt+E A, Alt+E C")
        << QStringList{"click", "Alt+E", "A", "Alt+E", "C"} << kAllRows;
    QTest::newRow("click, Alt+E A, Ctrl+C")
        << QStringList{"click", "Alt+E", "A", "Ctrl+C"} << kAllRows;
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
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void EditKeysTest::copiesTheSelectedRowsInOrder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("a row above the clicked one")
        << QStringList{"click", "Ctrl+click 0", "Ctrl+C"} << "0001\t1\t2\n0002\t3\t4";
    QTest::newRow("below, then above")
        << QStringList{"click", "Ctrl+click 2", "Ctrl+click 0", "Ctrl+C"} << kAllRows;
    QTest::newRow("a stretch") << QStringList{"click", "Shift+click 2", "Ctrl+C"}
                               << "0002\t3\t4\n0003\t5\t6";
    QTest::newRow("all but the middle")
        << QStringList{"click", "Ctrl+A", "Ctrl+click 1", "Ctrl+C"} << "0001\t1\t2\n0003\t5\t6";
    QTest::newRow("none left") << QStringList{"click", "Ctrl+click 1", "Ctrl+C"} << kUntouched;
}

void EditKeysTest::copiesTheSelectedRowsInOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);

    ShowMainWindowWith(&kFile);
    Do(steps);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);
    const tk::ListBox &list = ::Window1().Listbox1();
    QCOMPARE(list.SelectedRowCount(), list.selectionModel()->selectedRows().size());
}

// Selections the view makes of whole rows; a program can select any cells, and a row
// counts as selected only when all of its cells are.
void EditKeysTest::rowsCountWhenEveryCellIsSelected_data()
{
    QTest::addColumn<QList<QRect>>("cells"); // columns as x, rows as y
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("one cell") << QList<QRect>{{0, 1, 1, 1}} << kUntouched;
    QTest::newRow("a row in two parts") << QList<QRect>{{1, 1, 2, 1}, {0, 1, 1, 1}} << "0002\t3\t4";
    QTest::newRow("overlapping parts")
        << QList<QRect>{{0, 0, 2, 2}, {1, 0, 2, 3}} << "0001\t1\t2\n0002\t3\t4";
    QTest::newRow("a column missing") << QList<QRect>{{0, 0, 1, 3}, {2, 0, 1, 3}} << kUntouched;
    QTest::newRow("rows out of order")
        << QList<QRect>{{0, 2, 3, 1}, {0, 0, 3, 1}} << "0001\t1\t2\n0003\t5\t6";
}

void EditKeysTest::rowsCountWhenEveryCellIsSelected()
{
    QFETCH(QList<QRect>, cells);
    QFETCH(QString, clipboard);

    ShowMainWindowWith(&kFile);
    ClickRow(1);
    tk::ListBox &list = ::Window1().Listbox1();
    list.clearSelection();
    for (const QRect &area : cells) {
        const QItemSelection selection(list.model()->index(area.top(), area.left()),
                                       list.model()->index(area.bottom(), area.right()));
        list.selectionModel()->select(selection, QItemSelectionModel::Select);
    }
    QCOMPARE(list.SelectedRowCount(), list.selectionModel()->selectedRows().size());
    Press(QStringLiteral("Ctrl+C"));
    QCoreApplication::processEvents();
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void EditKeysTest::copiesEveryColumnOfAWideFile_data()
{
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("Ctrl+A, Ctrl+C") << QStringList{"click", "Ctrl+A", "Ctrl+C"};
    QTest::newRow("Ctrl+A, Edit>Copy") << QStringList{"click", "Ctrl+A", "Edit>Copy"};
    QTest::newRow("Alt+E A, Alt+E C") << QStringList{"click", "Alt+E", "A", "Alt+E", "C"};
}

void EditKeysTest::copiesEveryColumnOfAWideFile()
{
    QFETCH(QStringList, steps);

    const WideFile file = MakeWideFile();
    ShowMainWindowWith(&file.bytes);
    QCOMPARE(::Window1().Listbox1().ColumnCount(), 701);
    Do(steps);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), file.copied);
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
        const QByteArray name = way.toUtf8();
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
    QCoreApplication::processEvents();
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
    QTest::newRow("letters in a field") << true << QStringList{"A", "B", "C", "D", "E"} << "abcde";
    QTest::newRow("Ctrl+A, arrows, Backspace in a field")
        << true << QStringList{"X", "Y", "Ctrl+A", "Left", "Right", "Backspace"} << "x";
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
