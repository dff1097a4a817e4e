#include "ListModel.h"

#include "Exceptions.h"

#include <limits>

namespace tk {

ListModel::ListModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_headings.resize(m_columns);
}

QStringView ListModel::Row::View(int column) const
{
    if (column < 0 || size_t(column) >= ends.size())
        return {};
    const quint32 start = column == 0 ? 0 : ends[size_t(column) - 1];
    return QStringView(text).mid(start, ends[size_t(column)] - start);
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RowCount();
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_rows[size_t(index.row())].View(index.column()).toString();
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns ? QVariant(m_headings.at(section)) : QVariant();
    return section + 1;
}

Qt::ItemFlags ListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ListModel::SetColumnCount(int count)
{
    if (count < 0)
        throw OutOfBoundsException(QStringLiteral("A list cannot have %1 columns.").arg(count));
    if (count == m_columns)
        return;
    beginResetModel();
    m_columns = count;
    m_headings.resize(count);
    for (Row &row : m_rows) {
        if (row.ends.size() > size_t(count)) {
            row.ends.resize(size_t(count));
            row.text.truncate(count == 0 ? 0 : row.ends.back());
        }
    }
    m_dirtyHeadFirst = m_dirtyHeadLast = m_dirtyRowFirst = m_dirtyRowLast = -1;
    endResetModel();
}

void ListModel::SetHeading(int column, const QString &text)
{
    if (column < 0 || column >= m_columns)
        throw OutOfBoundsException(QStringLiteral("There is no column %1.").arg(column));
    m_headings[column] = text;
    MarkHeadingChanged(column);
}

QString ListModel::Heading(int column) const
{
    if (column < 0 || column >= m_columns)
        throw OutOfBoundsException(QStringLiteral("There is no column %1.").arg(column));
    return m_headings.at(column);
}

int ListModel::AddRow(const QString &cell0)
{
    const int index = RowCount();
    beginInsertRows(QModelIndex(), index, index);
    Row row;
    if (m_columns > 0) {
        row.text = cell0;
        row.ends.push_back(quint32(cell0.size()));
    }
    m_rows.push_back(std::move(row));
    m_lastIndex = index;
    endInsertRows();
    return index;
}

void ListModel::CheckCell(int row, int column) const
{
    if (row < 0 || row >= RowCount())
        throw OutOfBoundsException(QStringLiteral("There is no row %1.").arg(row));
    if (column < 0 || column >= m_columns)
        throw OutOfBoundsException(QStringLiteral("There is no column %1.").arg(column));
}

void ListModel::SetCell(int row, int column, QStringView text)
{
    CheckCell(row, column);
    Row &r = m_rows[size_t(row)];
    const size_t col = size_t(column);
    const qsizetype limit = std::numeric_limits<quint32>::max();
    if (r.text.size() + text.size() > limit)
        throw OutOfBoundsException(QStringLiteral("Row %1 is too long.").arg(row));
    if (col >= r.ends.size()) {
        // The common case: cells arrive left to right.
        const quint32 end = r.ends.empty() ? 0 : r.ends.back();
        r.ends.resize(col, end);
        r.text.append(text);
        r.ends.push_back(quint32(r.text.size()));
    } else {
        const quint32 start = col == 0 ? 0 : r.ends[col - 1];
        const qsizetype oldLength = r.ends[col] - start;
        r.text.replace(start, oldLength, text.toString());
        const qint64 delta = qint64(text.size()) - oldLength;
        for (size_t i = col; i < r.ends.size(); ++i)
            r.ends[i] = quint32(qint64(r.ends[i]) + delta);
    }
    MarkRowChanged(row);
}

QString ListModel::Cell(int row, int column) const
{
    return CellView(row, column).toString();
}

QStringView ListModel::CellView(int row, int column) const
{
    CheckCell(row, column);
    return m_rows[size_t(row)].View(column);
}

void ListModel::DeleteAllRows()
{
    if (!m_rows.empty()) {
        beginRemoveRows(QModelIndex(), 0, RowCount() - 1);
        m_rows.clear();
        m_rows.shrink_to_fit();
        m_dirtyRowFirst = m_dirtyRowLast = -1;
        endRemoveRows();
    }
    m_lastIndex = -1;
}

void ListModel::MarkRowChanged(int row)
{
    m_dirtyRowFirst = m_dirtyRowFirst < 0 ? row : std::min(m_dirtyRowFirst, row);
    m_dirtyRowLast = std::max(m_dirtyRowLast, row);
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &ListModel::Flush, Qt::QueuedConnection);
    }
}

void ListModel::MarkHeadingChanged(int column)
{
    m_dirtyHeadFirst = m_dirtyHeadFirst < 0 ? column : std::min(m_dirtyHeadFirst, column);
    m_dirtyHeadLast = std::max(m_dirtyHeadLast, column);
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &ListModel::Flush, Qt::QueuedConnection);
    }
}

void ListModel::Flush()
{
    m_flushQueued = false;
    const int lastRow = std::min(m_dirtyRowLast, RowCount() - 1);
    if (m_dirtyRowFirst >= 0 && m_dirtyRowFirst <= lastRow && m_columns > 0)
        emit dataChanged(index(m_dirtyRowFirst, 0), index(lastRow, m_columns - 1));
    const int lastHead = std::min(m_dirtyHeadLast, m_columns - 1);
    if (m_dirtyHeadFirst >= 0 && m_dirtyHeadFirst <= lastHead)
        emit headerDataChanged(Qt::Horizontal, m_dirtyHeadFirst, lastHead);
    m_dirtyRowFirst = m_dirtyRowLast = m_dirtyHeadFirst = m_dirtyHeadLast = -1;
}

} // namespace tk
