#include "ListRow.h"

namespace tk {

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
    if (!m_wide && !QtPrivate::isLatin1(text))
        Widen();
    if (m_wide)
        m_units.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    else
        m_units.append(text.toLatin1());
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
    for (size_t i = 1; i < texts.size(); ++i) {
        if (texts[i].data() != texts[i - 1].data() + texts[i - 1].size() + 1) {
            for (const QStringView text : texts)
                SetCell(m_ends.size(), text);
            return;
        }
    }
    // The texts lie one unit apart in one string, as a line's fields do: the stretch
    // from the first to the last is copied as it is, delimiters as spare units.
    const QChar *first = texts.front().data();
    const QStringView stretch(first, texts.back().data() + texts.back().size());
    if (!m_wide && !QtPrivate::isLatin1(stretch))
        Widen();
    const qsizetype spare = m_ends.empty() ? 0 : 1;
    m_units.reserve(m_units.size() + (spare + stretch.size()) * (m_wide ? 2 : 1));
    AppendSpare();
    const qsizetype base = Size();
    Append(stretch);
    m_ends.reserve(m_ends.size() + texts.size());
    for (const QStringView text : texts)
        m_ends.push_back(quint32(base + (text.data() + text.size() - first)));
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
