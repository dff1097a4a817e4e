/*
 * Makes the files that stress loading and measures what a load costs in memory. Writers produce
 * huge or malformed content cheaply, and a table of HostileFile cases pairs each writer with the
 * columns, rows, widths prefix, message and memory ceiling its load must show. Writers are stored
 * as functions, so the big files exist only once a test or benchmark calls one on an open QFile.
 * Most writers rest on WriteRepeated, which fills one block of at most a MiB once and writes it
 * again and again. Memory is read from Linux's /proc files.
 */
#include "HostileFiles.h"

#include "TestSupport.h"

#include <QFile>

namespace grellowtest {

void WriteRepeated(QIODevice &out, QByteArrayView piece, qint64 count)
{
    // Nothing is written for an empty piece or a count of zero or less. This also keeps the
    // division below from being by zero.
    if (piece.isEmpty() || count <= 0)
        return;
    constexpr qint64 kBlockBytes = 1 << 20;
    // A 4-byte piece such as "1,2\n" gives 262,144 pieces per block. A piece larger than a MiB
    // still gives one per block.
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / piece.size());
    QByteArray block;
    block.reserve(std::min(perBlock, count) * piece.size());
    for (qint64 i = 0; i < std::min(perBlock, count); ++i)
        block.append(piece);
    // For a million 4-byte pieces this writes three whole blocks (786,432 pieces), then 213,568
    // pieces as 854,272 bytes.
    for (qint64 left = count; left > 0; left -= perBlock) {
        if (left >= perBlock)
            out.write(block);
        else
            out.write(block.constData(), left * piece.size());
    }
}

bool MakeFile(const QString &path, const std::function<void(QIODevice &)> &write)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    write(file);
    // Failed writes show in the device's error state, and flush reports whether the buffered bytes
    // went out.
    return file.error() == QFileDevice::NoError && file.flush();
}

bool MakeSparseFile(const QString &path, const QByteArray &head, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Resizing past the written bytes extends the file with zero bytes.
    return file.write(head) == head.size() && file.resize(size);
}

namespace {
// A line such as "VmRSS:   1234 kB" gives 1234. The result is -1 when the file cannot be opened or
// no line starts with the key.
qint64 StatusKiB(QByteArrayView key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}
} // namespace

qint64 ResidentKiB()
{
    return StatusKiB("VmRSS:");
}

qint64 PeakResidentKiB()
{
    return StatusKiB("VmHWM:");
}

bool ResetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing "5" to clear_refs resets the peak that VmHWM reports.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush();
}

namespace {
using Writer = std::function<bool(QFile &)>;
// The message a load shows for a file it rejects.
const QString kInvalid = QStringLiteral("Not a valid CSV file.");

Writer Bytes(const QByteArray &bytes)
{
    // Succeeds only when every byte was written.
    return [bytes](QFile &f) { return f.write(bytes) == bytes.size(); };
}

Writer Fixture(const QString &name)
{
    return [name](QFile &f) {
        QFile fixture(DataPath(name));
        // The fixture is read when the file is written, and a short read or write fails.
        return fixture.open(QIODevice::ReadOnly) && f.write(fixture.readAll()) == fixture.size();
    };
}

// The big files, written when they are loaded.
bool FirstLineOf50MB(QFile &f)
{
    // With no line end, the whole file is a heading of one field of 50,000,000 code points, and
    // its width is 50,000,001 × 9 = 450,000,009.
    WriteRepeated(f, "x", 50'000'000);
    return true;
}

bool DataLineOf(QFile &f, qint64 bytes)
{
    // A one-field heading, then one data line of that many bytes with no end, at 7 per code point:
    // 50 MB gives width 350,000,000.
    f.write("h\n");
    WriteRepeated(f, "y", bytes);
    return true;
}

bool LinesOf100kFields(QFile &f)
{
    for (int line = 0; line < 3; ++line) {
        // Each line is 99,999 "h," followed by "h", which is 100,000 fields. The first line is the
        // heading, so the list has 100,001 columns and 2 rows.
        WriteRepeated(f, "h,", 99'999);
        f.write("h\n");
    }
    return true;
}

bool MillionFieldsUnderShortHeading(QFile &f)
{
    f.write("a,b\n");
    // One data line of 1,000,000 fields under a two-field heading goes past the two extra fields
    // allowed, so the load is invalid after 1 row.
    WriteRepeated(f, "1,", 999'999);
    f.write("1\n2,3\n");
    return true;
}

bool LinesOfMillionFields(QFile &f)
{
    for (int line = 0; line < 3; ++line) {
        // Three lines of 1,000,000 fields each: the heading plus 2 rows, with 1,000,001 columns
        // counting Line.
        WriteRepeated(f, "1,", 999'999);
        f.write("1\n");
    }
    return true;
}

bool TooManyHeadings(QFile &f)
{
    // 2,000,000 commas with no line end make a heading of 2,000,001 empty fields, over the column
    // limit the message names.
    WriteRepeated(f, ",", 2'000'000);
    return true;
}

bool MillionShortLines(QFile &f)
{
    f.write("a,b\n");
    // Only the first 1001 of the million data lines become rows.
    WriteRepeated(f, "1,2\n", 1'000'000);
    return true;
}

bool MillionLoneCrLines(QFile &f)
{
    f.write("a,b\r");
    WriteRepeated(f, "1,2\r", 1'000'000);
    return true;
}

bool LinesOf20KB(QFile &f)
{
    f.write("a,b\n");
    for (int line = 0; line < 1100; ++line) {
        // Each line is one field of 20,000 code points, then ",2". That field's width is 20,000 ×
        // 7 = 140,000.
        WriteRepeated(f, "z", 20'000);
        f.write(",2\n");
    }
    return true;
}

// Past line 1002 a hole of 8 GB of zero bytes without a line end: reading on would take
// the whole of it as one line.
bool SparseTailOf8GB(QFile &f)
{
    f.write("a,b\n");
    // Together with the heading this makes 1002 short lines. Resizing to 8 << 30 bytes (8 GiB)
    // then extends the file with zero bytes.
    WriteRepeated(f, "1,2\n", 1001);
    return f.resize(qint64(8) << 30);
}
} // namespace

const std::vector<HostileFile> &HostileFiles()
{
    // The length is given because the literal holds NUL bytes. Its 15 bytes leave one byte past
    // the last whole UTF-16 unit.
    const QByteArray oddUtf16("\xFF\xFE"
                              "a\0,\0b\0\n\0"
                              "1\0,\0"
                              "2",
                              15);
    // Built once on the first call. Each entry gives the fields in the struct's order, and the
    // widths text is only checked by how it starts.
    static const std::vector<HostileFile> files{
        {"binary xls spreadsheet", "xls_spreadsheet", QStringLiteral("sheet.xls"),
         Fixture(QStringLiteral("sheet.xls")), 4, 29, QStringLiteral("40,"), QString(), 16, false,
         false},
        {"UTF-16 tab-separated text from a spreadsheet", "utf16_spreadsheet_text",
         QStringLiteral("sheet.txt"), Fixture(QStringLiteral("sheet-utf16.txt")), 5, 4,
         QStringLiteral("40,45,81,63,90"), QString(), 16, false, false},
        {"NUL bytes", "nul_bytes", QStringLiteral("nul.csv"),
         Bytes(QByteArray("a\0b,c\n1\0,\0\n\0\0\0\n", 16)), 3, 3, QStringLiteral("40,36,18"),
         QString(), 16, false, false},
        {"invalid UTF-8", "invalid_utf8", QStringLiteral("bad.csv"),
         Bytes("h\xFF,\xC3\n\xED\xA0\x80,\xC0\xAF,\xF4\x90\x80\x80\n"
               "\xE2\x82"),
         3, 2, QStringLiteral("40,"), QString(), 16, false, false},
        {"lone CR line ends", "lone_cr_line_ends", QStringLiteral("mac.csv"),
         Bytes("a,b\r1,2\r\r3,4\r"), 3, 3, QStringLiteral("40,18,18"), QString(), 16, false, false},
        {"a UTF-16 byte-order mark alone", "utf16_bom_alone", QStringLiteral("bom.csv"),
         Bytes("\xFF\xFE"), 1, 1, QStringLiteral("40"), QString(), 16, false, false},
        {"a UTF-8 byte-order mark cut short", "utf8_bom_cut_short", QStringLiteral("cut.csv"),
         Bytes("\xEF\xBB"), 2, 1, QStringLiteral("40,"), QString(), 16, false, false},
        {"UTF-16 with an odd byte count", "utf16_odd_byte_count", QStringLiteral("odd.txt"),
         Bytes(oddUtf16), 3, 1, QStringLiteral("40,18,18"), QString(), 16, false, false},
        {"a lone byte that is no UTF-8", "lone_invalid_byte", QStringLiteral("ff.csv"),
         Bytes("\xFF"), 2, 1, QStringLiteral("40,18"), QString(), 16, false, false},
        {"first line of 50 MB, no line end", "first_line_50MB", QStringLiteral("line.csv"),
         FirstLineOf50MB, 2, 1, QStringLiteral("40,450000009"), QString(), 400, true, false},
        {"data line of 50 MB", "data_line_50MB", QStringLiteral("cell.csv"),
         [](QFile &f) { return DataLineOf(f, 50'000'000); }, 2, 1, QStringLiteral("40,350000000"),
         QString(), 400, true, false},
        {"data line of 200 MB", "data_line_200MB", QStringLiteral("cell200.csv"),
         [](QFile &f) { return DataLineOf(f, 200'000'000); }, 2, 1, QStringLiteral("40,1400000000"),
         QString(), 1600, true, true},
        {"heading of 100,000 fields", "heading_100k_fields", QStringLiteral("wide.csv"),
         LinesOf100kFields, 100'001, 2, QStringLiteral("40,18,18,18"), QString(), 64, true, false},
        {"line of a million fields under a short heading", "line_1M_fields_short_heading",
         QStringLiteral("fields.csv"), MillionFieldsUnderShortHeading, 3, 1,
         QStringLiteral("40,18,18"), kInvalid, 64, false, false},
        {"heading and lines of a million fields", "lines_1M_fields_wide_heading",
         QStringLiteral("million.csv"), LinesOfMillionFields, 1'000'001, 2,
         QStringLiteral("40,18,18"), QString(), 600, true, false},
        {"first line of more fields than the list has columns", "first_line_2M_commas",
         QStringLiteral("commas.csv"), TooManyHeadings, 1, 0, QStringLiteral("40"),
         QStringLiteral("A list cannot have more than 1048576 columns."), 200, false, false},
        {"1,000,000 short lines", "short_lines_1M", QStringLiteral("lines.csv"), MillionShortLines,
         3, 1001, QStringLiteral("40,18,18"), QString(), 32, false, false},
        {"1,000,000 lines with lone CR ends", "lone_cr_lines_1M", QStringLiteral("cr.csv"),
         MillionLoneCrLines, 3, 1001, QStringLiteral("40,18,18"), QString(), 32, false, false},
        {"1100 lines of 20 KB", "rows_1001_of_20KB", QStringLiteral("long.csv"), LinesOf20KB, 3,
         1001, QStringLiteral("40,140000,18"), QString(), 200, true, false},
        {"8 GB file whose first 1002 lines are short", "sparse_8GB_after_1002_lines",
         QStringLiteral("sparse.csv"), SparseTailOf8GB, 3, 1001, QStringLiteral("40,18,18"),
         QString(), 32, false, false},
    };
    return files;
}

} // namespace grellowtest
