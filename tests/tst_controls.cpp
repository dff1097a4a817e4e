/*
 * Tests the toolkit's controls and event binding using ProbeWindow, whose button and label
 * handlers append one line per call to calls. NewProbe builds a window and calls Construct, after
 * which Button and Text look up its controls by name. The label's MouseDown handler returns
 * whether a MouseUp should follow, and can be made to throw so the tests see how a failure is
 * reported. Further cases check button Action by click and Space, refused cross-window binding,
 * label alignment codes, out-of-range property values, and that Browser::ShowURL failures only log
 * a warning.
 */
#include "RecordedBrowser.h"
#include "TestSupport.h"
#include "toolkit/Browser.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Label.h"
#include "toolkit/PushButton.h"
#include "toolkit/Runtime.h"
#include "toolkit/Window.h"

#include <QtTest>

using grellowtest::RecordedBrowser;
using grellowtest::ScriptedDialogs;

namespace {
tk::ControlGeometry At(int left, int top, int width, int height)
{
    tk::ControlGeometry g;
    g.left = left;
    g.top = top;
    g.width = width;
    g.height = height;
    return g;
}

// A window with one button and one label, whose handlers write down what reached them.
class ProbeWindow : public tk::Window {
    Q_OBJECT

public:
    ProbeWindow() : tk::Window(QStringLiteral("Probe.Probe")) {}

    tk::PushButton &Button() const { return Control<tk::PushButton>(QStringLiteral("Button")); }
    tk::Label &Text() const { return Control<tk::Label>(QStringLiteral("Text")); }

    // Each handler logs its sender's objectName, so the tests see which control reached it.
    void Button_Action(tk::PushButton &sender) { calls.append("Action " + sender.objectName()); }
    bool Text_MouseDown(tk::Label &sender, qint64 x, qint64 y)
    {
        calls.append(QStringLiteral("Down %1 %2,%3").arg(sender.objectName()).arg(x).arg(y));
        // pressThrows lets a test check that a handler's exception is reported as a message and
        // stops the release.
        if (pressThrows)
            throw tk::RuntimeException(QStringLiteral("The press failed."));
        // Whether a release is wanted: the data rows expect an Up entry only when this is true.
        return pressResult;
    }
    void Text_MouseUp(tk::Label &sender, qint64 x, qint64 y)
    {
        calls.append(QStringLiteral("Up %1 %2,%3").arg(sender.objectName()).arg(x).arg(y));
    }

    QStringList calls;
    bool pressResult = false;
    bool pressThrows = false;

protected:
    void Layout() override
    {
        tk::WindowProperties p;
        p.width = 200;
        p.height = 100;
        p.title = QStringLiteral("Probe");
        ApplyProperties(p);
    }
    void CreateControls() override
    {
        tk::PushButton &button = AddControl<tk::PushButton>(QStringLiteral("Button"));
        Place(button, At(10, 10, 80, 20));
        tk::PushButtonProperties buttonValues;
        buttonValues.caption = QStringLiteral("Go");
        button.ApplyProperties(buttonValues);
        // Bind takes the window and its member. Binding a member of another window throws, as
        // bindingToAnotherWindowIsRefused checks.
        button.Action().Bind(*this, &ProbeWindow::Button_Action);

        tk::Label &label = AddControl<tk::Label>(QStringLiteral("Text"));
        Place(label, At(10, 40, 100, 20));
        tk::LabelProperties labelValues;
        labelValues.text = QStringLiteral("text");
        label.ApplyProperties(labelValues);
        label.MouseDown().Bind(*this, &ProbeWindow::Text_MouseDown);
        label.MouseUp().Bind(*this, &ProbeWindow::Text_MouseUp);
    }
};

ProbeWindow &NewProbe()
{
    auto *window = new ProbeWindow();
    // Construct runs before the window is used, so the named controls exist when Button and Text
    // are called.
    window->Construct();
    return *window;
}
} // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { grellowtest::CloseAllWindows(); }

    void labelPressAndRelease_data();
    void labelPressAndRelease();
    void buttonActionPassesTheButton();
    void bindingToAnotherWindowIsRefused();
    void labelAlignment_data();
    void labelAlignment();
    void refusedValuesChangeNothing();
    void browserFailuresAreOnlyReported_data();
    void browserFailuresAreOnlyReported();
};

void ControlsTest::labelPressAndRelease_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("pressResult");
    QTest::addColumn<bool>("pressThrows");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("messages");

    const QStringList down{"Down Text 3,4"};
    QTest::newRow("press handler declines the release")
        << Qt::LeftButton << false << false << down << QStringList();
    QTest::newRow("press handler asks for the release")
        << Qt::LeftButton << true << false << QStringList{"Down Text 3,4", "Up Text 50,6"}
        << QStringList();
    QTest::newRow("press handler fails: reported, no release")
        << Qt::LeftButton << true << true << down << QStringList{"The press failed."};
    // Even with pressResult true, a right press calls neither handler.
    QTest::newRow("right button raises nothing")
        << Qt::RightButton << true << false << QStringList() << QStringList();
}

void ControlsTest::labelPressAndRelease()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, pressResult);
    QFETCH(bool, pressThrows);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, messages);

    ScriptedDialogs dialogs;
    ProbeWindow &window = NewProbe();
    window.pressResult = pressResult;
    window.pressThrows = pressThrows;
    // Coordinates are local to the label, and the expected lines carry the same numbers, so
    // handlers get label-relative positions.
    QTest::mousePress(&window.Text(), button, {}, QPoint(3, 4));
    QTest::mouseRelease(&window.Text(), button, {}, QPoint(50, 6));
    QCOMPARE(window.calls, calls);
    QCOMPARE(dialogs.messages, messages);

    // The next press starts afresh, also after a failed one.
    window.calls.clear();
    window.pressThrows = false;
    window.pressResult = false;
    QTest::mouseClick(&window.Text(), Qt::LeftButton, {}, QPoint(1, 2));
    QCOMPARE(window.calls, QStringList{"Down Text 1,2"});
}

void ControlsTest::buttonActionPassesTheButton()
{
    ProbeWindow &window = NewProbe();
    QTest::mouseClick(&window.Button(), Qt::LeftButton);
    // A Space key press reaches the button only with focus.
    window.Button().setFocus();
    QTest::keyClick(&window.Button(), Qt::Key_Space);
    QCOMPARE(window.calls, (QStringList{"Action Button", "Action Button"}));
}

void ControlsTest::bindingToAnotherWindowIsRefused()
{
    ProbeWindow &first = NewProbe();
    ProbeWindow &second = NewProbe();
    QVERIFY_THROWS_EXCEPTION(tk::RuntimeException,
                             first.Button().Action().Bind(second, &ProbeWindow::Button_Action));
    // After the refused Bind, the first button still calls its own window's handler, and the
    // second window gets nothing.
    QTest::mouseClick(&first.Button(), Qt::LeftButton);
    QCOMPARE(first.calls, QStringList{"Action Button"});
    QVERIFY(second.calls.isEmpty());
}

void ControlsTest::labelAlignment_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("alignment");
    QTest::newRow("0 left") << 0 << int(Qt::AlignLeft | Qt::AlignTop);
    // Codes 0 and 1 both give left alignment; the vertical alignment is top for every code.
    QTest::newRow("1 left as 0") << 1 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("2 centred") << 2 << int(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("3 right") << 3 << int(Qt::AlignRight | Qt::AlignTop);
}

void ControlsTest::labelAlignment()
{
    QFETCH(int, code);
    QFETCH(int, alignment);
    tk::Label label;
    tk::LabelProperties p;
    p.textAlign = code;
    label.ApplyProperties(p);
    QCOMPARE(int(label.alignment()), alignment);
}

void ControlsTest::refusedValuesChangeNothing()
{
    tk::Label label;
    tk::LabelProperties labelValues;
    labelValues.text = QStringLiteral("kept");
    label.ApplyProperties(labelValues);
    // -1 and 4 lie outside 0..3. The text set in the same properties must stay unchanged, so
    // nothing is applied when a value is refused.
    for (const int code : {-1, 4}) {
        labelValues.text = QStringLiteral("replaced");
        labelValues.textAlign = code;
        QVERIFY_THROWS_EXCEPTION(tk::OutOfBoundsException, label.ApplyProperties(labelValues));
        QCOMPARE(label.Text(), QStringLiteral("kept"));
    }

    tk::PushButton button;
    tk::PushButtonProperties buttonValues;
    buttonValues.caption = QStringLiteral("kept");
    button.ApplyProperties(buttonValues);
    buttonValues.caption = QStringLiteral("replaced");
    // Only style 0 is accepted, so 1 is refused and the caption is kept.
    buttonValues.buttonStyle = 1;
    QVERIFY_THROWS_EXCEPTION(tk::OutOfBoundsException, button.ApplyProperties(buttonValues));
    QCOMPARE(button.Caption(), QStringLiteral("kept"));
}

void ControlsTest::browserFailuresAreOnlyReported_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("handedOver");
    QTest::addColumn<bool>("reported");

    const QString page = QStringLiteral("https://example.org/a?b=c");
    QTest::newRow("opened") << page << true << QStringList{page} << false;
    QTest::newRow("no browser") << page << false << QStringList{page} << true;
    // A relative or malformed address never reaches the browser and is reported.
    QTest::newRow("relative address never handed over")
        << QStringLiteral("example.org") << true << QStringList() << true;
    QTest::newRow("malformed address never handed over")
        << QStringLiteral("http://exa mple.org/") << true << QStringList() << true;
}

void ControlsTest::browserFailuresAreOnlyReported()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    QFETCH(QStringList, handedOver);
    QFETCH(bool, reported);

    ScriptedDialogs dialogs;
    RecordedBrowser browser(opens);
    // Registers the expected warning so QtTest does not treat it as unexpected output.
    if (reported)
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("could not open %1 in a browser.").arg(address)));
    tk::Browser::ShowURL(address);
    QCOMPARE(browser.addresses, handedOver);
    // In every case no dialog appears; failures show up only as the warning.
    QVERIFY(dialogs.messages.isEmpty());
}

GRELLOW_TEST_MAIN(ControlsTest)
#include "tst_controls.moc"
