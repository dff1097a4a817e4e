/*
 * Writes CSV fixtures whose contents depend only on their arguments. Table writes a heading of
 * "Column N" names. Each cell comes from a hash of its row and column, made into a number, a
 * decimal, a word, a date or a code. Output is buffered up to about 1 MiB and written in chunks.
 * Padded copies a table and stretches it with resize. A failed open, write or copy returns a
 * default Fixture, whose empty path Ready checks.
 */
#include "Fixtures.h"

#include <QByteArray>
#include <QFile>
#include <array>

namespace {
const std::array<const char *, 16> kWords = {
    "alpha",  "Berlin", "closed", "delta",  "euro",   "Fjord", "green", "Hamburg",
    "indigo", "July",   "kilo",   "London", "medium", "north", "open",  "Quebec"};

quint32 Mix(quint32 row, quint32 column)
{
    quint32 h = row * 0x9E3779B1u ^ (column + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

void AppendField(QByteArray &out, quint32 h)
{
    // h % 5 picks the kind of field. For example, h = 7 gives case 2, the word at index (7 >> 8) %
    // 16 = 0, "alpha".
    switch (h % 5) {
    case 0:
        out += QByteArray::number(h % 100000);
        break;
    case 1:
        out += QByteArray::number(h % 10000) + '.' + QByteArray::number(10 + h % 90);
        break;
    case 2:
        out += kWords[(h >> 8) % kWords.size()];
        break;
    case 3:
        // Months run from 10 to 12 and days from 10 to 28, so each part always has two digits.
        out += QByteArray::number(2000 + h % 25) + '-' + QByteArray::number(10 + (h >> 5) % 3) +
               '-' + QByteArray::number(10 + (h >> 9) % 19);
        break;
    default:
        out += QByteArray(1, char('A' + (h >> 4) % 26)) + '-' + QByteArray::number(h % 1000);
        break;
    }
}

bool WriteAll(QFile &file, QByteArray &buffer)
{
    // The buffer is cleared whether or not the write succeeds, and a short write counts as a
    // failure.
    const bool ok = file.write(buffer) == buffer.size();
    buffer.clear();
    return ok;
}
} // namespace

Fixtures::Fixtures() = default;

Fixture Fixtures::Table(int dataLines, int fields)
{
    Fixture f;
    f.name = QStringLiteral("table-%1x%2.csv").arg(dataLines).arg(fields);
    f.path = m_dir.filePath(f.name);
    f.dataLines = dataLines;
    f.fields = fields;
    QFile file(f.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    QByteArray buffer;
    buffer.reserve(1 << 20);
    for (int c = 1; c <= fields; ++c) {
        buffer += "Column " + QByteArray::number(c);
        buffer += c < fields ? ',' : '\n';
    }
    for (int r = 1; r <= dataLines; ++r) {
        for (int c = 1; c <= fields; ++c) {
            AppendField(buffer, Mix(quint32(r), quint32(c)));
            buffer += c < fields ? ',' : '\n';
        }
        // The buffer is written out once it is within 1 KiB of the reserved 1 MiB, which keeps
        // memory bounded however many lines there are.
        if (buffer.size() > (1 << 20) - 1024 && !WriteAll(file, buffer))
            return {};
    }
    if (!WriteAll(file, buffer))
        return {};
    f.size = file.size();
    return f;
}

Fixture Fixtures::Padded(const Fixture &first, qint64 size)
{
    Fixture f = first;
    f.name = QStringLiteral("padded-%1.csv").arg(size);
    f.path = m_dir.filePath(f.name);
    // QFile::copy will not overwrite an existing file, so any earlier one is removed first.
    QFile::remove(f.path);
    if (!QFile::copy(first.path, f.path))
        return {};
    QFile file(f.path);
    // A hole: the size is there at no cost of disk or time.
    if (!file.resize(size))
        return {};
    f.size = size;
    return f;
}
