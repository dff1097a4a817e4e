#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace tk {

// The rows and headings of a list box. A row keeps all its cells in one string with
// their end offsets, so a wide file costs little more than its own text.
class ListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void SetColumnCount(int count);
    int ColumnCount() const { return m_columns; }
    void SetHeading(int column, const QString &text);
    QString Heading(int column) const;

    // Appends a row whose cell 0 holds the text; returns its index.
    int AddRow(const QString &cell0);
    int LastIndex() const { return m_lastIndex; }
    // Throws OutOfBoundsException for a row or column outside the list.
    void SetCell(int row, int column, QStringView text);
    QString Cell(int row, int column) const;
    QStringView CellView(int row, int column) const;
    void DeleteAllRows();
    int RowCount() const { return int(m_rows.size()); }

private:
    struct Row {
        QString text;
        std::vector<quint32> ends; // end offset of each cell set so far
        QStringView View(int column) const;
    };

    void CheckCell(int row, int column) const;
    void MarkRowChanged(int row);
    void MarkHeadingChanged(int column);
    void Flush();

    std::vector<Row> m_rows;
    QStringList m_headings;
    int m_columns = 1;
    int m_lastIndex = -1;
    // Change notices are gathered and sent once the event loop runs again, so that a
    // load of ten million cells does not send ten million signals.
    int m_dirtyRowFirst = -1;
    int m_dirtyRowLast = -1;
    int m_dirtyHeadFirst = -1;
    int m_dirtyHeadLast = -1;
    bool m_flushQueued = false;
};

} // namespace tk
