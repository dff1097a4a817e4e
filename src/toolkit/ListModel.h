#pragma once

#include "ListRow.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <span>
#include <vector>

namespace tk {

// The rows and headings of a list box. Each row keeps all its cells in one block
// (ListRow), so a wide file costs little more than its own text.
class ListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ListModel(QObject *parent = nullptr);

    // The most characters of one cell or heading that the view is given to draw; a
    // longer text is cut there and ends in an ellipsis. Cell() and Heading() keep it all.
    static constexpr qsizetype kMaxShownLength = 4096;
    // Each column costs the list and its header some hundred bytes whether it holds text
    // or not; past this a wide enough first line would use up the memory.
    static constexpr int kMaxColumns = 1 << 20;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Throws OutOfBoundsException for a count below 0 or above kMaxColumns.
    void SetColumnCount(int count);
    int ColumnCount() const { return m_columns; }
    void SetHeading(int column, const QString &text);
    QString Heading(int column) const;

    // Appends a row whose cell 0 holds the text; returns its index.
    int AddRow(const QString &cell0);
    int LastIndex() const { return m_lastIndex; }
    // Throws OutOfBoundsException for a row or column outside the list.
    void SetCell(int row, int column, QStringView text);
    // Sets the cells from `column` on, left to right, as SetCell does one by one.
    void SetCells(int row, int column, std::span<const QStringView> texts);
    QString Cell(int row, int column) const;
    // The row's cells 0..ColumnCount()-1 joined by the separator: the length of that
    // text, and appending it. Throws OutOfBoundsException for a row outside the list.
    qsizetype RowTextSize(int row) const;
    void AppendRowText(int row, QString &out, QChar separator) const;
    void DeleteAllRows();
    // Every row added, also those the views are not yet told about.
    int StoredRowCount() const { return int(m_rows.size()); }
    // Tells the views now what they would otherwise learn once the event loop runs.
    void Flush();

private:
    void CheckRow(int row) const;
    void CheckCell(int row, int column) const;
    void CheckRowSize(int row, qsizetype added) const;
    void MarkRowChanged(int row);
    void MarkHeadingChanged(int column);
    void QueueFlush();

    std::vector<ListRow> m_rows;
    QStringList m_headings;
    int m_columns = 1;
    int m_lastIndex = -1;
    // Change notices are gathered and sent once the event loop runs again, so that a
    // load of ten million cells does not send ten million signals. Added rows are
    // announced the same way: a view told of them one by one does work per row.
    int m_announcedRows = 0;
    int m_dirtyRowFirst = -1;
    int m_dirtyRowLast = -1;
    int m_dirtyHeadFirst = -1;
    int m_dirtyHeadLast = -1;
    bool m_flushQueued = false;
};

} // namespace tk
