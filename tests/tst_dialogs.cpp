/*
 * Tests the program's real modal dialogs: the file open dialog reached through App().GetFile() and
 * fileOpen_Action(), and the message box from tk::Dialogs::MsgBox. Each test first calls WhenUp to
 * arm a polling timer, then makes the blocking call that shows the dialog. The answer lambda runs
 * inside that dialog's modal event loop and writes into locals captured by reference. The test
 * checks those locals after the call returns. Arming must come first, because the call does not
 * return until something closes the dialog.
 */
#include "ProgramSupport.h"
#include "TestSupport.h"
#include "core/App.h"
#include "core/Window1.h"
#include "toolkit/Dialogs.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QtTest>

// Drives the real modal dialogs: a timer answers them once they are up.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Starts the application once, before any test builds a window or dialog.
    void initTestCase() { grellowtest::StartApplication(); }

    void openDialogListsTheTypeAndLoadsTheChoice();
    void openDialogCancelled();
    void messageBoxShowsPlainText();

private:
    // Polls every 20 ms for a modal widget of type Dialog. A modal widget of any other type casts
    // to null, so polling goes on.
    template <class Dialog, class F> void WhenUp(F answer)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(20);
        connect(timer, &QTimer::timeout, this, [timer, answer] {
            if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
                timer->stop();
                // deleteLater rather than delete, because this runs inside the timer's own timeout
                // signal.
                timer->deleteLater();
                answer(dialog);
            }
        });
        timer->start();
        // Never hang: whatever is modal after a minute is closed.
        QTimer::singleShot(60000, this, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
    }
};

void DialogsTest::openDialogListsTheTypeAndLoadsTheChoice()
{
    QTemporaryDir dir;
    // Two files of the type differ only in the case of their extension, one is .tab and one is
    // .png. All hold the same two lines.
    for (const char *name : {"a.csv", "B.CSV", "c.tab", "d.png"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x,y\n1,2\n");
    }
    QDir::setCurrent(dir.path());
    QStringList listed;
    QStringList filters;
    // Runs inside GetFile's modal loop, filling listed and filters for the checks made after
    // GetFile returns.
    WhenUp<QFileDialog>([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        dialog->setDirectory(dir.path());
        auto *model = dialog->findChild<QFileSystemModel *>();
        // The file system model fills its rows asynchronously, so this waits up to 5 s for entries
        // under the folder.
        QTRY_VERIFY_WITH_TIMEOUT(model && model->rowCount(model->index(dir.path())) > 0, 5000);
        const QModelIndex root = model->index(dir.path());
        for (int r = 0; r < model->rowCount(root); ++r) {
            const QModelIndex index = model->index(r, 0, root);
            // Only enabled entries count as listed, so files the filter leaves out do not appear.
            if (model->flags(index) & Qt::ItemIsEnabled)
                listed << model->fileName(index);
        }
        // Typed as a person would: the whole path in the file name box, then Open.
        auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameEdit);
        nameEdit->setText(dir.filePath(QStringLiteral("B.CSV")));
        QTest::keyClick(nameEdit, Qt::Key_Return);
    });
    ::App().GetFile();
    QCOMPARE(filters, QStringList{"application/text (*.tab *.txt *.csv *.xls)"});
    listed.sort();
    // Sorting compares code units, so "B.CSV" comes before "a.csv". The expected list also shows
    // that d.png is not listed.
    QCOMPARE(listed, (QStringList{"B.CSV", "a.csv", "c.tab"}));
    QCOMPARE(::Window1().Title(), QStringLiteral("B.CSV"));
    // A "1" in this cell shows that the data line "1,2" of the chosen file was loaded.
    QCOMPARE(::Window1().Listbox1().Cell(0, 1), QStringLiteral("1"));
    // The dialog's history stays with this run.
    const QSettings dialogSettings(QSettings::UserScope, QStringLiteral("QtProject"));
    QVERIFY2(dialogSettings.fileName().startsWith(tk::Runtime::Instance().SettingsPath()),
             qPrintable(dialogSettings.fileName()));
}

void DialogsTest::openDialogCancelled()
{
    ::Window1().Listbox1().AddRow(QStringLiteral("kept"));
    const int rows = ::Window1().Listbox1().RowCount();
    WhenUp<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    // The action reports true even though the dialog was rejected.
    QVERIFY(::App().fileOpen_Action());
    QCOMPARE(::Window1().Listbox1().RowCount(), rows);
}

void DialogsTest::messageBoxShowsPlainText()
{
    // The text holds markup. It must come back verbatim, with PlainText format, so the tags are
    // shown and not rendered.
    const QString text = QStringLiteral("Cannot open \u201c<b>bold</b>.csv\u201d");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    WhenUp<QMessageBox>([&](QMessageBox *box) {
        shown = box->text();
        format = box->textFormat();
        // Clicking Ok ends the message box's modal loop, letting MsgBox return.
        box->button(QMessageBox::Ok)->click();
    });
    tk::Dialogs::MsgBox(text);
    QCOMPARE(shown, text);
    QCOMPARE(format, Qt::PlainText);
}

GRELLOW_TEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
