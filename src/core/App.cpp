#include "App.h"

#include "Window1.h"
#include "about/Window2.h"
#include "toolkit/AppleEvent.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Exceptions.h"
#include "toolkit/FolderItem.h"
#include "toolkit/ListBox.h"
#include "toolkit/ListModel.h"
#include "toolkit/Text.h"
#include "toolkit/TextInputStream.h"

#include <QStringList>
#include <charconv>
#include <vector>

namespace grellow {

namespace {
constexpr int kMaxRows = 1000;
constexpr qint64 kLineColumnWidth = 40;

qint64 HeadingMeasure(QStringView heading)
{
    return (tk::Len(heading) + 1) * 9;
}

// Long cells are measured narrower per character, as they were always meant to wrap.
// In a line without surrogate pairs every unit is a character, so the count is the size.
qint64 CellMeasure(QStringView cell, bool unitsAreCharacters)
{
    const qint64 m = unitsAreCharacters ? cell.size() : tk::Len(cell);
    return m <= 40 ? m * 9 : m * 7;
}

// Entry j of the width list; a field without an entry is out of range.
void RaiseWidth(std::vector<qint64> &widths, qsizetype j, qint64 measure)
{
    if (j < 0 || size_t(j) >= widths.size())
        throw tk::OutOfBoundsException(QStringLiteral("Field %1 has no column.").arg(j));
    widths[size_t(j)] = std::max(widths[size_t(j)], measure);
}

// "0000" followed by the counter in decimal, cut to its last four characters.
QString LineNumber(int counter)
{
    char text[16] = "0000";
    const char *end = std::to_chars(text + 4, text + sizeof text, counter).ptr;
    return QString::fromLatin1(end - 4, 4);
}

QChar ChooseDelimiter(const QString &headingLine)
{
    for (const QChar candidate : {QChar(9), QChar(u';'), QChar(u',')}) {
        if (headingLine.contains(candidate))
            return candidate;
    }
    return u',';
}
} // namespace

bool App::Event_HandleAppleEvent(const tk::AppleEvent &theEvent, const QString &eventClass,
                                 const QString &eventID)
{
    if (eventClass.compare(QStringLiteral("aevt")) != 0)
        return false;
    if (eventID.compare(QStringLiteral("odoc")) != 0)
        return false;
    const tk::AppleEventDescList *list = theEvent.DescListParam(QStringLiteral("----"));
    if (!list)
        return true;
    const tk::FolderItem f = list->FolderItemItem(1);
    ::Window1().Listbox1().DeleteAllRows();
    ::App().ProcessFile(f);
    return true;
}

void App::Event_Open()
{
    GetFile();
}

void App::Event_OpenDocument(const tk::FolderItem &item)
{
    ::Window1().Listbox1().DeleteAllRows();
    ::App().ProcessFile(item);
}

bool App::fileOpen_Action()
{
    GetFile();
    return true;
}

bool App::HelpAboutGrellow_Action()
{
    ::Window2().Show();
    return true;
}

void App::GetFile()
{
    const tk::FolderItem f = tk::Dialogs::GetOpenFolderItem(QStringLiteral("application/text"));
    if (f.IsNull())
        return;
    ::Window1().Listbox1().DeleteAllRows();
    ProcessFile(f);
}

void App::ProcessFile(const tk::FolderItem &f)
{
    const std::unique_ptr<tk::TextInputStream> t = f.OpenAsTextFile();
    t->SetEncoding(QStringConverter::Utf8);

    const QString headingLine = t->ReadLine();
    const QChar delimiter = ChooseDelimiter(headingLine);
    // A first line with more fields than the list can have columns fails at
    // SetColumnCount; cutting the rest of it would only use up memory.
    const QList<QStringView> headings =
        tk::Split(headingLine, delimiter, tk::ListModel::kMaxColumns);
    const qsizetype headingCount = headings.size();

    std::vector<qint64> widths;
    widths.reserve(size_t(headingCount) + 3);
    widths.push_back(kLineColumnWidth);
    for (const QStringView heading : headings)
        widths.push_back(HeadingMeasure(heading));
    widths.push_back(0);
    widths.push_back(0);

    // Nothing but this call runs until it ends (the message box aside), so the list
    // is looked up once for the rows.
    tk::ListBox &list = ::Window1().Listbox1();
    list.SetColumnCount(int(headingCount) + 1);
    list.SetHeading(0, QStringLiteral("Line"));
    for (qsizetype i = 1; i <= headingCount; ++i)
        list.SetHeading(int(i), headings[i - 1].toString());

    int rowCounter = 0;
    QList<QStringView> fields; // one list for all lines, so its storage is reused
    try {
        for (;;) {
            const QString line = t->ReadLine();
            ++rowCounter;
            // The third field past the headings ends the load, so no later one is cut.
            tk::Split(line, delimiter, fields, headingCount + 3);
            const bool unitsAreCharacters = tk::Len(line) == line.size();
            list.AddRow(LineNumber(rowCounter));
            // The fields that have a column go into the row in one call; then each
            // field counts for its width entry, the first without one ending the load.
            const qsizetype shown = std::min(fields.size(), headingCount);
            list.SetCells(list.LastIndex(), 1, std::span(fields.constData(), size_t(shown)));
            for (qsizetype j = 1; j <= fields.size(); ++j)
                RaiseWidth(widths, j, CellMeasure(fields[j - 1], unitsAreCharacters));
            if (t->EndOfFile() || rowCounter > kMaxRows)
                break;
        }
    } catch (const tk::OutOfBoundsException &) {
        tk::Dialogs::MsgBox(QStringLiteral("Not a valid CSV file."));
    }
    t->Close();

    QStringList widthTexts;
    widthTexts.reserve(headingCount + 1);
    for (qsizetype i = 0; i <= headingCount; ++i)
        widthTexts.append(QString::number(widths[size_t(i)]));
    ::Window1().Listbox1().SetColumnWidths(widthTexts.join(u','));
    ::Window1().SetTitle(f.Name());
}

} // namespace grellow

grellow::App &App()
{
    tk::Application *app = tk::Application::Instance();
    if (!app)
        throw tk::NilObjectException(QStringLiteral("There is no application object."));
    auto *own = qobject_cast<grellow::App *>(app);
    if (!own)
        throw tk::TypeMismatchException(
            QStringLiteral("The application object is of another class."));
    return *own;
}
