/*
 * Stores one row's cells as one run of text units in m_units: a byte per unit while every
 * character is Latin-1, UTF-16 once Widen has run. One spare unit lies between consecutive cells.
 * Ends mode finds cells by m_ends, each cell's end offset, and its spare units may hold anything;
 * delimited mode fills every spare unit with m_delimiter, which no cell contains, and keeps in
 * m_starts only the start of every kStride-th cell. AppendCells takes a line's split fields in one
 * copy, delimited where it can; SetCell and Truncate first return to ends mode through UseEnds.
 */
#include "ListRow.h"

#include <algorithm>
#include <cstring>

namespace tk {

namespace {
// Fixed-length blocks in the loops below let the compiler use vector code.
constexpr qsizetype kBlock = 32;

// Copies UTF-16 units as bytes, counts those equal to `unit`, and gives the OR of all
// of them: when that is below 0x100, the bytes are the text in Latin-1.
char16_t Narrow(char *__restrict out, const char16_t *__restrict in, qsizetype size, char16_t unit,
                qsizetype &count)
{
    char16_t all = 0;
    count = 0;
    qsizetype i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        const char16_t *from = in + i;
        char *to = out + i;
        char16_t block = 0;
        // A block has at most 32 matches, so a byte counter cannot overflow before it is added to
        // count.
        quint8 inBlock = 0;
        for (qsizetype j = 0; j < kBlock; ++j) {
            block |= from[j];
            to[j] = char(from[j]);
            inBlock += from[j] == unit ? 1 : 0;
        }
        all |= block;
        count += inBlock;
    }
    for (; i < size; ++i) {
        all |= in[i];
        out[i] = char(in[i]);
        count += in[i] == unit ? 1 : 0;
    }
    return all;
}

// Copies units as UTF-16 (a byte is a Latin-1 character), each `from` becoming `to`.
template <typename Unit>
void CopyReplacing(char16_t *__restrict out, const Unit *__restrict in, qsizetype size,
                   char16_t from, char16_t to)
{
    qsizetype i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        for (qsizetype j = 0; j < kBlock; ++j) {
            const char16_t unit = in[i + j];
            out[i + j] = unit == from ? to : unit;
        }
    }
    for (; i < size; ++i) {
        const char16_t unit = in[i];
        out[i] = unit == from ? to : unit;
    }
}

qsizetype CountUnits(const char16_t *in, qsizetype size, char16_t unit)
{
    qsizetype count = 0;
    qsizetype i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        quint8 inBlock = 0;
        for (qsizetype j = 0; j < kBlock; ++j)
            inBlock += in[i + j] == unit ? 1 : 0;
        count += inBlock;
    }
    for (; i < size; ++i)
        count += in[i] == unit ? 1 : 0;
    return count;
}
} // namespace

char16_t ListRow::Unit(qsizetype at) const
{
    if (m_wide)
        return reinterpret_cast<const char16_t *>(m_units.constData())[at];
    return char16_t(uchar(m_units.at(at)));
}

qsizetype ListRow::NextDelimiter(qsizetype from) const
{
    const qsizetype size = Size();
    if (!m_wide) {
        const char *units = m_units.constData();
        // The narrow form only becomes delimited with a delimiter below 0x100, so the byte search
        // finds it. With no delimiter left this is the last cell, ending at Size().
        const void *hit = std::memchr(units + from, m_delimiter, size_t(size - from));
        return hit ? static_cast<const char *>(hit) - units : size;
    }
    const char16_t *units = reinterpret_cast<const char16_t *>(m_units.constData());
    return std::find(units + from, units + size, m_delimiter) - units;
}

qsizetype ListRow::Start(size_t column) const
{
    // In ends mode a cell begins just past the spare unit at the previous cell's end.
    if (!m_delimited)
        return column == 0 ? 0 : qsizetype(m_ends[column - 1]) + 1;
    // Delimited: from the nearest checkpoint, one delimiter per cell in between. Column
    // 2*kStride+3 starts from m_starts[1], the start of cell 2*kStride, and skips three
    // delimiters.
    qsizetype start = column < kStride ? 0 : qsizetype(m_starts[column / kStride - 1]);
    for (size_t c = column - column % kStride; c < column; ++c)
        start = NextDelimiter(start) + 1;
    return start;
}

qsizetype ListRow::End(size_t column, qsizetype start) const
{
    return m_delimited ? NextDelimiter(start) : qsizetype(m_ends[column]);
}

QString ListRow::Cell(size_t column, qsizetype maxLength) const
{
    if (column >= m_count)
        return {};
    const qsizetype start = Start(column);
    qsizetype length = End(column, start) - start;
    // A negative maxLength copies the whole cell; a cap keeps a huge cell from being copied in
    // full.
    if (maxLength >= 0)
        length = std::min(length, maxLength);
    if (m_wide)
        return QString(reinterpret_cast<const QChar *>(m_units.constData()) + start, length);
    return QString::fromLatin1(m_units.constData() + start, length);
}

void ListRow::UseEnds()
{
    if (!m_delimited)
        return;
    std::vector<quint32> ends;
    ends.reserve(m_count);
    qsizetype start = 0;
    // The delimiters stay in place as the spare units, so only the index changes, not the text.
    for (size_t c = 0; c < m_count; ++c) {
        const qsizetype end = NextDelimiter(start);
        ends.push_back(quint32(end));
        start = end + 1;
    }
    m_ends = std::move(ends);
    m_starts = {};
    m_delimited = false;
}

void ListRow::Widen()
{
    const QString wide = QString::fromLatin1(m_units);
    m_units = QByteArray(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2);
    m_wide = true;
}

void ListRow::Append(QStringView text)
{
    if (!m_wide) {
        const qsizetype old = m_units.size();
        m_units.resize(old + text.size());
        qsizetype unused = 0;
        // The narrow copy is tried first; a unit of 0x100 or more undoes it and widens the row,
        // earlier cells included.
        if (Narrow(m_units.data() + old, text.utf16(), text.size(), 0, unused) < 0x100)
            return;
        m_units.truncate(old);
        Widen();
    }
    m_units.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

void ListRow::AppendSpare()
{
    // No spare unit precedes the first cell, so n cells have n - 1 spare units; callers run this
    // before m_count grows.
    if (m_count > 0)
        m_units.append(m_wide ? 2 : 1, '\0');
}

void ListRow::SetCell(size_t column, QStringView text)
{
    // A replaced text or filled-in cell could move offsets or hold the delimiter, so the delimited
    // index is given up first.
    UseEnds();
    if (column < m_count) {
        if (!m_wide && !QtPrivate::isLatin1(text))
            Widen();
        const qsizetype start = Start(column);
        const qsizetype length = qsizetype(m_ends[column]) - start;
        const int unit = m_wide ? 2 : 1;
        const QByteArray units =
            m_wide ? QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)
                   : text.toLatin1();
        m_units.replace(start * unit, length * unit, units);
        // Later ends shift by the change in length: "abc" replaced by "x" moves them by -2.
        const qint64 delta = qint64(text.size()) - length;
        for (size_t i = column; i < m_count; ++i)
            m_ends[i] = quint32(qint64(m_ends[i]) + delta);
        return;
    }
    // Cells missing before column become empty: each adds a spare unit and ends where it starts. A
    // row of one cell set at column 3 gains empty cells 1 and 2.
    while (m_count < column) {
        AppendSpare();
        m_ends.push_back(quint32(Size()));
        ++m_count;
    }
    AppendSpare();
    Append(text);
    m_ends.push_back(quint32(Size()));
    ++m_count;
}

void ListRow::AppendCells(std::span<const QStringView> texts)
{
    if (texts.empty())
        return;
    // Texts one unit apart in one string, as a line's fields are, go in as one
    // stretch, with the units between them as spare units.
    const QChar *next = texts.front().data();
    for (const QStringView text : texts) {
        // Not laid out as one line's fields: appended one at a time through SetCell.
        if (text.data() != next) {
            for (const QStringView each : texts)
                SetCell(m_count, each);
            return;
        }
        next = text.data() + text.size() + 1;
    }
    const QStringView stretch(texts.front().data(), texts.back().data() + texts.back().size());
    // A single text into a row not yet delimited has no unit between texts to take as the
    // delimiter, so it goes by ends. Otherwise the delimiter is the row's own or the unit just
    // before the second text.
    if (m_delimited || texts.size() > 1) {
        const char16_t delimiter = m_delimited ? m_delimiter : (texts[1].data() - 1)->unicode();
        if (AppendDelimited(texts, stretch, delimiter))
            return;
    }
    // The delimited form was refused or skipped; stored by ends, the units between texts become
    // spare units.
    UseEnds();
    AppendStretch(texts, stretch);
}

// Appends the stretch when every unit between the texts is the delimiter and no
// text, new or old, holds it; otherwise changes nothing and gives false.
bool ListRow::AppendDelimited(std::span<const QStringView> texts, QStringView stretch,
                              char16_t delimiter)
{
    for (size_t i = 1; i < texts.size(); ++i) {
        if ((texts[i].data() - 1)->unicode() != delimiter)
            return false;
    }
    // A row turning delimited must hold the delimiter in no stored cell; the scan stops at each
    // end, so spare units are not looked at.
    if (!m_delimited) {
        for (size_t c = 0; c < m_count; ++c) {
            for (qsizetype at = Start(c); at < qsizetype(m_ends[c]); ++at) {
                if (Unit(at) == delimiter)
                    return false;
            }
        }
    }
    // With the units between the texts all delimiters, any further one is in a text.
    const qsizetype between = qsizetype(texts.size()) - 1;
    const qsizetype spare = m_count == 0 ? 0 : 1;
    const qsizetype base = Size() + spare;
    bool appended = false;
    // The narrow attempt fills a new array, so a failed count leaves the row as it was; a stretch
    // with a unit of 0x100 or more drops the array and takes the UTF-16 path.
    if (!m_wide && delimiter < 0x100) {
        QByteArray units(m_units.size() + spare + stretch.size(), Qt::Uninitialized);
        char *out = std::copy_n(m_units.constData(), m_units.size(), units.data());
        if (spare)
            *out++ = char(delimiter);
        qsizetype count = 0;
        const char16_t all = Narrow(out, stretch.utf16(), stretch.size(), delimiter, count);
        if (all < 0x100) {
            // Three fields have two delimiters between them; a third means some field holds the
            // delimiter.
            if (count != between)
                return false;
            m_units = std::move(units);
            appended = true;
        }
    }
    if (!appended) {
        // Counted before Widen, so refusing still changes nothing.
        if (CountUnits(stretch.utf16(), stretch.size(), delimiter) != between)
            return false;
        if (!m_wide)
            Widen();
        m_units.reserve(m_units.size() + (spare + stretch.size()) * 2);
        if (spare)
            m_units.append(reinterpret_cast<const char *>(&delimiter), 2);
        m_units.append(reinterpret_cast<const char *>(stretch.utf16()), stretch.size() * 2);
    }
    if (!m_delimited) {
        // The cells that were there: their spare units become delimiters too.
        for (size_t c = 0; c < m_count; ++c) {
            // Checkpoints for the stored cells kStride, 2*kStride, ..., taken while Start still
            // reads m_ends.
            if (c > 0 && c % kStride == 0)
                m_starts.push_back(quint32(Start(c)));
            // The spare unit after the last old cell was written as the delimiter above.
            if (c + 1 < m_count && m_wide)
                reinterpret_cast<char16_t *>(m_units.data())[m_ends[c]] = delimiter;
            else if (c + 1 < m_count)
                m_units[m_ends[c]] = char(delimiter);
        }
        m_ends = {};
        m_delimiter = delimiter;
        m_delimited = true;
    }
    // The first new cell at a multiple of kStride, never cell 0, which needs no checkpoint: with
    // m_count at kStride + 1 it is 2*kStride. Each start is base plus the text's offset in the
    // stretch.
    const size_t first = std::max(kStride, (m_count + kStride - 1) / kStride * kStride);
    for (size_t cell = first; cell < m_count + texts.size(); cell += kStride) {
        const QStringView text = texts[cell - m_count];
        m_starts.push_back(quint32(base + (text.data() - stretch.data())));
    }
    m_count += texts.size();
    return true;
}

void ListRow::AppendStretch(std::span<const QStringView> texts, QStringView stretch)
{
    // Each new end is base plus its text's end offset within the stretch; base skips the spare
    // unit that precedes them when the row already has cells.
    const qsizetype base = m_count == 0 ? 0 : Size() + 1;
    m_ends.reserve(m_count + texts.size());
    for (const QStringView text : texts)
        m_ends.push_back(quint32(base + (text.data() + text.size() - stretch.data())));
    const qsizetype spare = m_count == 0 ? 0 : 1;
    m_units.reserve(m_units.size() + (spare + stretch.size()) * (m_wide ? 2 : 1));
    AppendSpare();
    m_count += texts.size();
    Append(stretch);
}

void ListRow::Truncate(size_t cells)
{
    if (cells >= m_count)
        return;
    UseEnds();
    m_ends.resize(cells);
    m_count = cells;
    // The run stops at the last kept cell's end, dropping the spare unit after it.
    const qsizetype size = cells == 0 ? 0 : qsizetype(m_ends.back());
    m_units.truncate(m_wide ? size * 2 : size);
}

// Where the first `cells` stored cells end.
qsizetype ListRow::StoredEnd(size_t cells) const
{
    if (cells == 0)
        return 0;
    if (cells >= m_count)
        return Size();
    if (!m_delimited)
        return qsizetype(m_ends[cells - 1]);
    return End(cells - 1, Start(cells - 1));
}

qsizetype ListRow::JoinedSize(size_t cells) const
{
    if (cells == 0)
        return 0;
    const size_t kept = std::min(cells, m_count);
    // Stored units already hold one spare unit between kept cells; each missing cell adds a
    // separator. Three columns over the single cell "ab" give 2 + 2 = 4 units; an empty row gives
    // 2.
    return StoredEnd(kept) + qsizetype(cells - std::max<size_t>(kept, 1));
}

void ListRow::AppendJoined(QString &out, size_t cells, QChar separator) const
{
    if (cells == 0)
        return;
    const size_t kept = std::min(cells, m_count);
    const qsizetype stored = StoredEnd(kept);
    const qsizetype padding = qsizetype(cells - std::max<size_t>(kept, 1));
    const qsizetype old = out.size();
    out.resize(old + stored + padding);
    char16_t *to = reinterpret_cast<char16_t *>(out.data()) + old;
    const char16_t sep = separator.unicode();
    // Delimited, every delimiter ends a cell. Found by their ends, the spare units may
    // hold anything and are set one by one below; 0x100 matches no byte.
    const char16_t from = m_delimited ? m_delimiter : char16_t(0x100);
    if (m_wide) {
        const char16_t *units = reinterpret_cast<const char16_t *>(m_units.constData());
        if (m_delimited)
            CopyReplacing(to, units, stored, from, sep);
        else
            std::copy_n(units, stored, to);
    } else {
        CopyReplacing(to, reinterpret_cast<const uchar *>(m_units.constData()), stored, from, sep);
    }
    // In ends mode the spare units may hold anything, so each one between kept cells is
    // overwritten with the separator.
    if (!m_delimited) {
        for (size_t c = 0; c + 1 < kept; ++c)
            to[m_ends[c]] = sep;
    }
    std::fill(to + stored, to + stored + padding, sep);
}

} // namespace tk
