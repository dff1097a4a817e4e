/*
 * Holds a list box's headings and rows, one ListRow per row, and batches what the views are told.
 * AddRow, SetCell, SetCells and SetHeading change the stored data at once, widen a pending row or
 * heading range and queue one Flush on the event loop. Flush sends one dataChanged and one
 * headerDataChanged over those ranges and announces every row added since in one insertion, so
 * rowCount trails StoredRowCount until it runs. SetColumnCount resets the views and DeleteAllRows
 * removes the announced rows at once, each dropping the pending row range. The views get texts cut
 * by ShownText; Cell, Heading and the row-text methods give whole texts.
 */
#include "ListModel.h"

#include "Exceptions.h"

#include <limits>

namespace tk {

namespace {
// The view lays out the whole text of a cell or heading each time it paints or measures
// it, so a field of megabytes would make every repaint take seconds. The cut counts
// characters as the widths do (a surrogate pair once, a lone surrogate as one) and never
// falls inside a pair, so a text needs at most twice as many units as characters.
QString ShownText(QString text)
{
    constexpr qsizetype kMax = ListModel::kMaxShownLength;
    // No more units than kMax means no more than kMax characters, so short texts skip the walk.
    if (text.size() <= kMax)
        return text;
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    qsizetype end = 0;
    // Counts characters: a high surrogate followed by a low one advances two units, any other unit
    // one. With kMax 4096, a text of 5000 Latin letters stops at end 4096.
    for (qsizetype shown = 0; shown < kMax && end < size; ++shown) {
        const bool pair =
            data[end].isHighSurrogate() && end + 1 < size && data[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    // Everything fit in kMax characters, as 4096 surrogate pairs in 8192 units do: the text is
    // returned whole.
    if (end == size)
        return text;
    // Cut on a character boundary and marked with an ellipsis, U+2026.
    text.truncate(end);
    return text + QChar(0x2026);
}
} // namespace

ListModel::ListModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_headings.resize(m_columns);
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    // Views see only announced rows; rows added since the last Flush stay out of their reach until
    // it runs.
    return parent.isValid() ? 0 : m_announcedRows;
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        // The most units the shown characters can take, and one to tell that more follow.
        return ShownText(
            m_rows[size_t(index.row())].Cell(size_t(index.column()), 2 * kMaxShownLength + 1));
    }
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation != Qt::Horizontal)
        return section + 1;
    if (section < 0 || section >= m_columns)
        return {};
    return ShownText(m_headings.at(section));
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
    if (count > kMaxColumns)
        throw OutOfBoundsException(
            QStringLiteral("A list cannot have more than %1 columns.").arg(kMaxColumns));
    // The same count needs no reset, so the views do no work.
    if (count == m_columns)
        return;
    beginResetModel();
    m_columns = count;
    m_headings.resize(count);
    for (ListRow &row : m_rows)
        row.Truncate(size_t(count));
    // A reset has the views read everything anew, so the pending ranges are dropped and every
    // stored row counts as announced.
    m_dirtyHeadFirst = m_dirtyHeadLast = m_dirtyRowFirst = m_dirtyRowLast = -1;
    m_announcedRows = StoredRowCount();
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
    const int index = StoredRowCount();
    ListRow row;
    if (m_columns > 0)
        row.SetCell(0, cell0);
    m_rows.push_back(std::move(row));
    m_lastIndex = index;
    // Stored now but announced by the queued Flush, so StoredRowCount grows before rowCount does.
    QueueFlush();
    return index;
}

void ListModel::CheckRow(int row) const
{
    if (row < 0 || row >= StoredRowCount())
        throw OutOfBoundsException(QStringLiteral("There is no row %1.").arg(row));
}

void ListModel::CheckCell(int row, int column) const
{
    CheckRow(row);
    if (column < 0 || column >= m_columns)
        throw OutOfBoundsException(QStringLiteral("There is no column %1.").arg(column));
}

void ListModel::CheckRowSize(int row, qsizetype added) const
{
    // Cell offsets are 32 bits wide; a spare unit comes with each cell.
    if (m_rows[size_t(row)].Size() + added > qsizetype(std::numeric_limits<quint32>::max()))
        throw OutOfBoundsException(QStringLiteral("Row %1 is too long.").arg(row));
}

void ListModel::SetCell(int row, int column, QStringView text)
{
    CheckCell(row, column);
    // The text, its spare unit, and one spare unit per empty cell filled in before it: a row of 2
    // cells set at column 5 adds 3 + 1 units plus the text.
    CheckRowSize(row, text.size() + 1 + std::max(0, column - m_rows[size_t(row)].CellCount()));
    m_rows[size_t(row)].SetCell(size_t(column), text);
    MarkRowChanged(row);
}

void ListModel::SetCells(int row, int column, std::span<const QStringView> texts)
{
    if (texts.empty())
        return;
    CheckCell(row, column);
    ListRow &r = m_rows[size_t(row)];
    // One spare unit per text, plus every text's units.
    qsizetype size = qsizetype(texts.size());
    for (const QStringView text : texts)
        size += text.size();
    // The quick path takes only an append right after the row's last cell, all within the columns
    // and within the offset limit.
    if (column != r.CellCount() || column + qsizetype(texts.size()) > m_columns ||
        r.Size() + size > qsizetype(std::numeric_limits<quint32>::max())) {
        // Not a plain append: one by one, with SetCell's checks and failures.
        for (const QStringView text : texts)
            SetCell(row, column++, text);
        return;
    }
    r.AppendCells(texts);
    MarkRowChanged(row);
}

QString ListModel::Cell(int row, int column) const
{
    CheckCell(row, column);
    return m_rows[size_t(row)].Cell(size_t(column));
}

qsizetype ListModel::RowTextSize(int row) const
{
    CheckRow(row);
    return m_rows[size_t(row)].JoinedSize(size_t(m_columns));
}

void ListModel::AppendRowText(int row, QString &out, QChar separator) const
{
    CheckRow(row);
    m_rows[size_t(row)].AppendJoined(out, size_t(m_columns), separator);
}

void ListModel::DeleteAllRows()
{
    // Rows the views were never told about go without a notice.
    const bool announced = m_announcedRows > 0;
    if (announced)
        beginRemoveRows(QModelIndex(), 0, m_announcedRows - 1);
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_announcedRows = 0;
    m_dirtyRowFirst = m_dirtyRowLast = -1;
    if (announced)
        endRemoveRows();
    m_lastIndex = -1;
}

void ListModel::MarkRowChanged(int row)
{
    // Rows not yet announced are shown as they are when they are.
    if (row >= m_announcedRows)
        return;
    m_dirtyRowFirst = m_dirtyRowFirst < 0 ? row : std::min(m_dirtyRowFirst, row);
    m_dirtyRowLast = std::max(m_dirtyRowLast, row);
    QueueFlush();
}

void ListModel::MarkHeadingChanged(int column)
{
    m_dirtyHeadFirst = m_dirtyHeadFirst < 0 ? column : std::min(m_dirtyHeadFirst, column);
    m_dirtyHeadLast = std::max(m_dirtyHeadLast, column);
    QueueFlush();
}

void ListModel::QueueFlush()
{
    // One queued Flush at a time; changes before it runs only widen the ranges.
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &ListModel::Flush, Qt::QueuedConnection);
    }
}

void ListModel::Flush()
{
    // Cleared first, so any change from here on queues a new Flush, also when this one was called
    // directly with a queued call still pending.
    m_flushQueued = false;
    // Changed rows go out before the insertion and only up to the last announced row, since
    // index() gives a valid index only below rowCount.
    const int lastRow = std::min(m_dirtyRowLast, m_announcedRows - 1);
    if (m_dirtyRowFirst >= 0 && m_dirtyRowFirst <= lastRow && m_columns > 0)
        emit dataChanged(index(m_dirtyRowFirst, 0), index(lastRow, m_columns - 1));
    // All rows added since the last flush go in with one begin/end pair, e.g. rows 10 to 9999 at
    // once.
    if (m_announcedRows < StoredRowCount()) {
        beginInsertRows(QModelIndex(), m_announcedRows, StoredRowCount() - 1);
        m_announcedRows = StoredRowCount();
        endInsertRows();
    }
    const int lastHead = std::min(m_dirtyHeadLast, m_columns - 1);
    if (m_dirtyHeadFirst >= 0 && m_dirtyHeadFirst <= lastHead)
        emit headerDataChanged(Qt::Horizontal, m_dirtyHeadFirst, lastHead);
    m_dirtyRowFirst = m_dirtyRowLast = m_dirtyHeadFirst = m_dirtyHeadLast = -1;
}

} // namespace tk
