/*
 * Works out on its own what the list must show after loading a file's bytes, so tests can check
 * the streaming loader against it. Of decodes the whole file, cuts it into lines, picks the
 * delimiter from the heading, and builds headings, up to 1001 rows and the column widths. Compare
 * walks a ListBox in order and stops at the first difference: the column count, headings, rows,
 * each cell, the text the model shows, the widths text and each width applied. ShownText and
 * CodePoints mirror the cut to the list model's longest shown length.
 */
#include "ReferenceLoad.h"

#include "toolkit/ListBox.h"
#include "toolkit/ListHeader.h"
#include "toolkit/ListModel.h"

#include <QStringDecoder>
#include <limits>

namespace grellowtest {

namespace {
constexpr int kMaxRows = 1001;

QStringList Fields(const QString &line, QChar delimiter)
{
    // An empty line has no fields, not one empty field.
    return line.isEmpty() ? QStringList() : line.split(delimiter);
}
} // namespace

QString DecodeWhole(const QByteArray &bytes)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        encoding = QStringConverter::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = QStringConverter::Utf16BE;
    // In one piece: what does not decode, also at the very end, becomes U+FFFD, and so
    // does the odd byte after the last whole UTF-16 unit.
    const bool odd = encoding != QStringConverter::Utf8 && bytes.size() % 2 == 1;
    // A stateless decoder flushes at the end, so a sequence cut short at the very end also becomes
    // U+FFFD.
    QString text = QStringDecoder(encoding, QStringConverter::Flag::Stateless)
                       .decode(QByteArrayView(bytes).first(bytes.size() - (odd ? 1 : 0)));
    // Qt's UTF-16 decoder keeps a surrogate without its partner; the round trip through
    // UCS-4 makes it U+FFFD. Back from UCS-4 a leading U+FEFF is text: the file's own
    // mark went in the first decoding, and only that one is a mark.
    if (encoding != QStringConverter::Utf8) {
        const QList<uint> ucs4 = text.toUcs4();
        const auto hostOrder = QSysInfo::ByteOrder == QSysInfo::LittleEndian
                                   ? QStringConverter::Utf32LE
                                   : QStringConverter::Utf32BE;
        // toUcs4 yields integers in host order, so they are read back as UTF-32 in that same
        // order.
        text = QStringDecoder(hostOrder, QStringConverter::Flag::Stateless |
                                             QStringConverter::Flag::ConvertInitialBom)
                   .decode(QByteArrayView(reinterpret_cast<const char *>(ucs4.constData()),
                                          ucs4.size() * qsizetype(sizeof(uint))));
    }
    if (odd)
        text += QChar::ReplacementCharacter;
    return text;
}

QStringList CutLines(const QString &text)
{
    QString ends = text;
    // CRLF is replaced first, so it counts as one line end and not two.
    ends.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ends.replace(u'\r', u'\n');
    QStringList lines = ends.split(u'\n');
    // "a\n" splits into "a" and "", and the trailing "" is dropped. Empty text gives no lines at
    // all.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

qsizetype CodePoints(QStringView text)
{
    qsizetype count = 0;
    // A valid surrogate pair advances two units for one count, and a lone surrogate counts as one.
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return count;
}

QString ShownText(const QString &text)
{
    const qsizetype most = tk::ListModel::kMaxShownLength;
    if (CodePoints(text) <= most)
        return text;
    // One entry per character; a lone surrogate becomes U+FFFD, one unit as it was.
    const QList<uint> characters =
        QStringView(text).first(std::min(text.size(), 2 * most)).toUcs4();
    qsizetype units = 0;
    // Counts how many UTF-16 units the first most characters take, so a pair is never split. Text
    // of 5,000 ASCII characters gives 4,096 units plus the ellipsis.
    for (qsizetype i = 0; i < most; ++i)
        units += QChar::requiresSurrogates(characters[i]) ? 2 : 1;
    return text.first(units) + QChar(0x2026);
}

ReferenceLoad ReferenceLoad::Of(const QByteArray &bytes)
{
    ReferenceLoad load;
    const QStringList lines = CutLines(DecodeWhole(bytes));
    const QString heading = lines.value(0);
    QChar delimiter = u',';
    // The first of tab, semicolon and comma found in the heading wins, and comma is used when none
    // is found.
    for (const QChar candidate : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        if (heading.contains(candidate)) {
            delimiter = candidate;
            break;
        }
    }
    const QStringList headingFields = Fields(heading, delimiter);
    const qsizetype count = headingFields.size();
    load.headings = QStringList{QStringLiteral("Line")} + headingFields;
    // Line is 40 wide and each heading is (code points + 1) × 9, so "ab" gives 27. The two zero
    // slots let fields beyond the heading widen columns until they are cut at the end.
    load.widths.append(40);
    for (const QString &field : headingFields)
        load.widths.append((CodePoints(field) + 1) * 9);
    load.widths.append({0, 0});

    QStringList dataLines = lines.mid(1, kMaxRows);
    // A file with no data lines still gives one empty row.
    if (dataLines.isEmpty())
        dataLines.append(QString());
    for (qsizetype r = 0; r < dataLines.size() && !load.invalid; ++r) {
        QStringList row(count + 1);
        // Row numbers are four digits padded with zeros, so 1 becomes "0001".
        row[0] = QStringLiteral("%1").arg(r + 1, 4, 10, QLatin1Char('0'));
        const QStringList fields = Fields(dataLines[r], delimiter);
        for (qsizetype j = 1; j <= fields.size(); ++j) {
            // With heading "a,b" (2 fields), a fifth field marks the load invalid. That row is
            // still appended, and no later rows are read.
            if (j > count + 2) {
                load.invalid = true;
                break;
            }
            if (j <= count)
                row[j] = fields[j - 1];
            const qint64 m = CodePoints(fields[j - 1]);
            // Up to 40 code points a field is 9 per code point, and longer ones 7, so 40 gives 360
            // and 41 gives 287. Each column keeps the widest value over all rows.
            load.widths[j] = std::max(load.widths[j], m <= 40 ? m * 9 : m * 7);
        }
        load.rows.append(row);
    }
    // Drops the two spare slots.
    load.widths.resize(count + 1);
    return load;
}

QString ReferenceLoad::WidthsText() const
{
    QStringList texts;
    for (const qint64 width : widths)
        texts.append(QString::number(width));
    return texts.join(u',');
}

QString ReferenceLoad::Compare(const tk::ListBox &list) const
{
    if (list.ColumnCount() != headings.size())
        return QStringLiteral("%1 columns, not %2").arg(list.ColumnCount()).arg(headings.size());
    const QAbstractItemModel &model = *list.model();
    for (int c = 0; c < list.ColumnCount(); ++c) {
        if (list.Heading(c) != headings[c])
            return QStringLiteral("heading %1 differs").arg(c);
        // The model must hand the view the cut text, not the whole heading.
        if (model.headerData(c, Qt::Horizontal).toString() != ShownText(headings[c]))
            return QStringLiteral("heading %1 is shown otherwise").arg(c);
    }
    if (list.RowCount() != rows.size())
        return QStringLiteral("%1 rows, not %2").arg(list.RowCount()).arg(rows.size());
    for (int r = 0; r < list.RowCount(); ++r) {
        for (int c = 0; c < list.ColumnCount(); ++c) {
            if (list.Cell(r, c) != rows[r][c])
                return QStringLiteral("cell %1,%2 differs").arg(r).arg(c);
            if (model.data(model.index(r, c)).toString() != ShownText(rows[r][c]))
                return QStringLiteral("cell %1,%2 is shown otherwise").arg(r).arg(c);
        }
    }
    if (list.ColumnWidths() != WidthsText())
        return QStringLiteral("widths text %1, not %2").arg(list.ColumnWidths(), WidthsText());
    // What the header applies is clamped to what it can show and what it can add up.
    const qint64 cap = std::min<qint64>(list.Header()->maximumSectionSize(),
                                        std::numeric_limits<int>::max() / 2 / headings.size());
    for (int c = 0; c < list.ColumnCount(); ++c) {
        if (list.ColumnWidth(c) != std::min(widths[c], cap))
            return QStringLiteral("column %1 is %2 wide, not %3")
                .arg(c)
                .arg(list.ColumnWidth(c))
                .arg(std::min(widths[c], cap));
    }
    // Empty means nothing differed.
    return {};
}

} // namespace grellowtest
