/*
 * Test helpers around the toolkit. ScriptedDialogs stands in for the toolkit's dialogs: it records
 * messages and file filters and hands out queued answers to open requests. TempFile writes bytes
 * under a name in its own directory. Free functions give data paths, UTF-16 file bytes, rows as
 * text, and a way to close open windows.
 */
#include "TestSupport.h"

#include "toolkit/FolderItem.h"
#include "toolkit/ListBox.h"
#include "toolkit/Window.h"

#include <QApplication>
#include <QFile>

namespace grellowtest {

ScriptedDialogs::ScriptedDialogs()
{
    tk::Dialogs::SetScript(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Clears the script only while it is still this one, so destroying an older instance does not
    // remove a newer one.
    if (tk::Dialogs::Script() == this)
        tk::Dialogs::SetScript(nullptr);
}

void ScriptedDialogs::MessageBox(const QString &text)
{
    messages.append(text);
}

tk::FolderItem ScriptedDialogs::GetOpenFile(const QString &filterText)
{
    openFilters.append(filterText);
    // When the queued answers run out, an empty FolderItem is returned.
    return m_openAnswers.isEmpty() ? tk::FolderItem() : m_openAnswers.takeFirst();
}

TempFile::TempFile(const QString &name, const QByteArray &bytes) : m_path(m_dir.filePath(name))
{
    QFile file(m_path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

tk::FolderItem TempFile::Item() const
{
    return tk::FolderItem(m_path);
}

QString DataPath(const QString &name)
{
    // The path is joined to the data-folder macro as string literals at compile time.
    return QStringLiteral(GRELLOW_TEST_DATA "/") + name;
}

QByteArray Utf16File(QStringView text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        // Each UTF-16 unit is split into two bytes in the chosen order after the mark, so 'A' is
        // 41 00 in little-endian order.
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

QStringList Rows(const tk::ListBox &list)
{
    QStringList rows;
    for (int r = 0; r < list.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.ColumnCount(); ++c)
            cells.append(list.Cell(r, c));
        // One string per row, with cells joined by '|'.
        rows.append(cells.join(u'|'));
    }
    return rows;
}

void CloseAllWindows()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<tk::Window *>(widget); window && window->IsOpen())
            window->close();
    }
    // Delivers the deletions that were deferred while the windows closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace grellowtest
