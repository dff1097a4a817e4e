#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace tk {

// The cells of one list row in one block: one byte per character while every
// character fits in Latin-1, else UTF-16. One spare unit lies between neighbouring
// cells, so a line's fields, one delimiter apart, go in with a single copy.
//
// Cells are found by their end offsets, or, in a row filled from a line, by the
// line's delimiter: no cell holds it, so the spare units are delimiters and the
// start of every 64th cell is all that is kept. A wide line then costs its text.
class ListRow {
public:
    int CellCount() const { return int(m_count); }
    // Characters stored, spare units included.
    qsizetype Size() const { return m_wide ? m_units.size() / 2 : m_units.size(); }
    // The cell's text, or its first maxLength characters when that is not negative;
    // empty past the last cell.
    QString Cell(size_t column, qsizetype maxLength = -1) const;
    // Sets a cell; the cells between the last one and it become empty.
    void SetCell(size_t column, QStringView text);
    // Appends cells after the last one.
    void AppendCells(std::span<const QStringView> texts);
    // Keeps the first `cells` cells.
    void Truncate(size_t cells);
    // The first `cells` cells, cells past the last one empty, `separator` between each
    // two: the length of the text, and appending it in one pass over the block.
    qsizetype JoinedSize(size_t cells) const;
    void AppendJoined(QString &out, size_t cells, QChar separator) const;

private:
    static constexpr size_t kStride = 64;

    char16_t Unit(qsizetype at) const;
    qsizetype Start(size_t column) const;
    qsizetype End(size_t column, qsizetype start) const;
    qsizetype NextDelimiter(qsizetype from) const;
    qsizetype StoredEnd(size_t cells) const;
    qsizetype Count(char16_t unit) const;
    void UseEnds();
    bool AppendDelimited(std::span<const QStringView> texts, QStringView stretch,
                         char16_t delimiter);
    void AppendStretch(std::span<const QStringView> texts, QStringView stretch);
    void Widen();
    void Append(QStringView text);
    void AppendSpare();

    QByteArray m_units;
    std::vector<quint32> m_ends;   // end of each cell, while cells are found by them
    std::vector<quint32> m_starts; // start of cells kStride, 2 kStride, ..., when delimited
    size_t m_count = 0;
    char16_t m_delimiter = 0;
    bool m_delimited = false;
    bool m_wide = false;
};

} // namespace tk
