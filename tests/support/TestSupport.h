#pragma once

#include "toolkit/Dialogs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tk {
class ListBox;
}

namespace grellowtest {

// Answers the modal dialogs in place of a person and remembers what they showed.
class ScriptedDialogs : public tk::DialogScript {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void MessageBox(const QString &text) override;
    tk::FolderItem GetOpenFile(const QString &filterText) override;

    // The next open dialogs answer with these, in order; a null item is Cancel.
    void QueueOpenFile(const tk::FolderItem &item) { m_openAnswers.append(item); }

    QStringList messages;
    QStringList openFilters;

private:
    QList<tk::FolderItem> m_openAnswers;
};

// A file with the bytes in a fresh temporary folder.
class TempFile {
public:
    TempFile(const QString &name, const QByteArray &bytes);
    QString Path() const { return m_path; }
    tk::FolderItem Item() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QString DataPath(const QString &name);

// The text as UTF-16 in either byte order, after its byte-order mark. Any unit goes in
// as it is, a surrogate without its partner too.
QByteArray Utf16File(QStringView text, bool bigEndian);

// Each row of the list as its cells joined by "|".
QStringList Rows(const tk::ListBox &list);

// Closes every window the test left open and drops them.
void CloseAllWindows();

} // namespace grellowtest

// A QtTest main with the toolkit's runtime around it.
#define GRELLOW_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        tk::Runtime runtime(argc, argv);                                                           \
        TestObject test;                                                                           \
        const int failed = QTest::qExec(&test, argc, argv);                                        \
        runtime.Exit();                                                                            \
        return failed;                                                                             \
    }
