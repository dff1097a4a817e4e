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
class ListRow {
public:
    int CellCount() const { return int(m_ends.size()); }
    // Characters stored, spare units included.
    qsizetype Size() const { return m_wide ? m_units.size() / 2 : m_units.size(); }
    // The cell's text; empty past the last cell.
    QString Cell(size_t column) const;
    // Sets a cell; the cells between the last one and it become empty.
    void SetCell(size_t column, QStringView text);
    // Appends cells after the last one.
    void AppendCells(std::span<const QStringView> texts);
    // Keeps the first `cells` cells.
    void Truncate(size_t cells);

private:
    qsizetype Start(size_t column) const;
    void Widen();
    void Append(QStringView text);
    void AppendSpare();

    QByteArray m_units;
    std::vector<quint32> m_ends; // end of each cell, in characters
    bool m_wide = false;
};

} // namespace tk
