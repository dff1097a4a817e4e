#include "ListRow.h"

#include <algorithm>

namespace tk {

namespace {
// Copies UTF-16 units as bytes and gives the OR of all of them: when that is below
// 0x100, the bytes are the text in Latin-1. Blocks of fixed length let the compiler
// use vector code.
char16_t Narrow(char *__restrict out, const char16_t *__restrict in, qsizetype size)
{
    constexpr qsizetype kBlock = 32;
    char16_t all = 0;
    qsizetype i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        const char16_t *from = in + i;
        char *to = out + i;
        char16_t block = 0;
        for (qsizetype j = 0; j < kBlock; ++j) {
            block |= from[j];
            to[j] = char(from[j]);
        }
        all |= block;
    }
    for (; i < size; ++i) {
        all |= in[i];
        out[i] = char(in[i]);
    }
    return all;
}
} // namespace

qsizetype ListRow::Start(size_t column) const
{
    return column == 0 ? 0 : qsizetype(m_ends[column - 1]) + 1;
}

QString ListRow::Cell(size_t column) const
{
    if (column >= m_ends.size())
        return {};
    const qsizetype start = Start(column);
    const qsizetype length = qsizetype(m_ends[column]) - start;
    if (m_wide)
        return QString(reinterpret_cast<const QChar *>(m_units.constData()) + start, length);
    return QString::fromLatin1(m_units.constData() + start, length);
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
        if (Narrow(m_units.data() + old, text.utf16(), text.size()) < 0x100)
            return;
        m_units.truncate(old);
        Widen();
    }
    m_units.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

void ListRow::AppendSpare()
{
    if (!m_ends.empty())
        m_units.append(m_wide ? 2 : 1, '\0');
}

void ListRow::SetCell(size_t column, QStringView text)
{
    if (column < m_ends.size()) {
        if (!m_wide && !QtPrivate::isLatin1(text))
            Widen();
        const qsizetype start = Start(column);
        const qsizetype length = qsizetype(m_ends[column]) - start;
        const int unit = m_wide ? 2 : 1;
        const QByteArray units =
            m_wide ? QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)
                   : text.toLatin1();
        m_units.replace(start * unit, length * unit, units);
        const qint64 delta = qint64(text.size()) - length;
        for (size_t i = column; i < m_ends.size(); ++i)
            m_ends[i] = quint32(qint64(m_ends[i]) + delta);
        return;
    }
    while (m_ends.size() < column) {
        AppendSpare();
        m_ends.push_back(quint32(Size()));
    }
    AppendSpare();
    Append(text);
    m_ends.push_back(quint32(Size()));
}

void ListRow::AppendCells(std::span<const QStringView> texts)
{
    if (texts.empty())
        return;
    // When the texts lie one unit apart in one string, as a line's fields do, the
    // stretch from the first to the last is copied as it is, delimiters as spare
    // units. The ends are worked out while that is checked.
    const size_t cells = m_ends.size();
    const qsizetype base = cells == 0 ? 0 : Size() + 1;
    const QChar *first = texts.front().data();
    m_ends.resize(cells + texts.size());
    quint32 *ends = m_ends.data() + cells;
    const QChar *next = first;
    for (const QStringView text : texts) {
        if (text.data() != next) {
            m_ends.resize(cells);
            for (const QStringView each : texts)
                SetCell(m_ends.size(), each);
            return;
        }
        next = text.data() + text.size();
        *ends++ = quint32(base + (next - first));
        ++next;
    }
    const QStringView stretch(first, texts.back().data() + texts.back().size());
    const qsizetype spare = cells == 0 ? 0 : 1;
    if (!m_wide) {
        // One block of the final size, written in place.
        QByteArray units(m_units.size() + spare + stretch.size(), Qt::Uninitialized);
        char *out = std::copy_n(m_units.constData(), m_units.size(), units.data());
        if (spare)
            *out++ = '\0';
        if (Narrow(out, stretch.utf16(), stretch.size()) < 0x100) {
            m_units = std::move(units);
            return;
        }
        Widen();
    }
    m_units.reserve(m_units.size() + (spare + stretch.size()) * 2);
    if (spare)
        m_units.append(2, '\0');
    Append(stretch);
}

void ListRow::Truncate(size_t cells)
{
    if (cells >= m_ends.size())
        return;
    m_ends.resize(cells);
    const qsizetype size = cells == 0 ? 0 : qsizetype(m_ends.back());
    m_units.truncate(m_wide ? size * 2 : size);
}

} // namespace tk
