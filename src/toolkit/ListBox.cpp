#include "ListBox.h"

#include "ListDelegate.h"
#include "ListHeader.h"
#include "ListModel.h"
#include "Text.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <algorithm>
#include <limits>
#include <vector>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace tk {

namespace {
// Keeps the sum of all widths inside what a header can measure.
constexpr qint64 kMaxTotalWidth = std::numeric_limits<int>::max() / 2;

// The first touch of each 4 KiB page of a fresh buffer faults: for a hundred megabytes of
// text that costs more than the copying. 2 MiB pages fault 512 times less often.
void AskForHugePages(QString &text)
{
#ifdef Q_OS_LINUX
    constexpr quintptr kHuge = quintptr(2) << 20;
    const auto begin = reinterpret_cast<quintptr>(text.data());
    const quintptr end = begin + quintptr(text.capacity()) * sizeof(QChar);
    const quintptr first = (begin + kHuge - 1) & ~(kHuge - 1);
    if (end > first + kHuge)
        madvise(reinterpret_cast<void *>(first), (end - first) & ~(kHuge - 1), MADV_HUGEPAGE);
#else
    Q_UNUSED(text);
#endif
}
} // namespace

ListBox::ListBox(QWidget *parent)
    : QTableView(parent), m_model(new ListModel(this)), m_header(new ListHeader(this))
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new ListDelegate(this));
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setAcceptDrops(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSortingEnabled(false);
}

void ListBox::ApplyProperties(const ListBoxProperties &p)
{
    setEnabled(p.enabled);
    ApplyFont(*this, p.font);
    SetColumnCount(p.columnCount);
    if (!p.columnWidths.isEmpty())
        SetColumnWidths(p.columnWidths);
    if (p.defaultRowHeight > 0)
        verticalHeader()->setDefaultSectionSize(p.defaultRowHeight);
    setFrameShape(p.hasBorder ? QFrame::StyledPanel : QFrame::NoFrame);
    // Style codes: 1 none, 2 thin dotted, anything else thin solid.
    const int grid = std::max(p.gridLinesHorizontal, p.gridLinesVertical);
    setShowGrid(p.gridLinesHorizontal != 1 || p.gridLinesVertical != 1);
    setGridStyle(grid == 2 ? Qt::DotLine : Qt::SolidLine);
    m_header->setVisible(p.hasHeading);
    setToolTip(p.tooltip);
    const Qt::ScrollBarPolicy shown =
        p.scrollBarsAutoHide ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    setHorizontalScrollBarPolicy(p.scrollBarHorizontal ? shown : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(p.scrollBarVertical ? shown : Qt::ScrollBarAlwaysOff);
    setFocusPolicy(p.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    m_header->setSectionResizeMode(p.columnsResizable ? QHeaderView::Interactive
                                                      : QHeaderView::Fixed);
    setSelectionMode(p.selectionType == 1 ? QAbstractItemView::ExtendedSelection
                                          : QAbstractItemView::SingleSelection);
    setDragDropMode(p.dragReorderRows ? QAbstractItemView::InternalMove
                                      : QAbstractItemView::NoDragDrop);
    // Initial rows: one line per row, cells separated by tabs.
    for (const QString &line : p.initialValue.split(u'\n', Qt::SkipEmptyParts)) {
        const QList<QStringView> cells = Split(line, u'\t');
        AddRow(cells.isEmpty() ? QString() : cells.first().toString());
        for (int c = 1; c < cells.size() && c < ColumnCount(); ++c)
            SetCell(LastIndex(), c, cells[c]);
    }
    setVisible(p.visible);
}

void ListBox::DeleteAllRows()
{
    m_model->DeleteAllRows();
}

int ListBox::RowCount() const
{
    return m_model->StoredRowCount();
}

void ListBox::SetColumnCount(int count)
{
    m_model->SetColumnCount(count);
}

int ListBox::ColumnCount() const
{
    return m_model->ColumnCount();
}

void ListBox::SetHeading(int column, const QString &text)
{
    m_model->SetHeading(column, text);
}

QString ListBox::Heading(int column) const
{
    return m_model->Heading(column);
}

void ListBox::AddRow(const QString &cell0)
{
    m_model->AddRow(cell0);
}

int ListBox::LastIndex() const
{
    return m_model->LastIndex();
}

void ListBox::SetCell(int row, int column, QStringView text)
{
    m_model->SetCell(row, column, text);
}

void ListBox::SetCells(int row, int column, std::span<const QStringView> texts)
{
    m_model->SetCells(row, column, texts);
}

QString ListBox::Cell(int row, int column) const
{
    return m_model->Cell(row, column);
}

void ListBox::SetColumnWidths(const QString &widths)
{
    m_columnWidths = widths;
    const int columns = ColumnCount();
    const QList<QStringView> parts = Split(widths, u',');
    std::vector<int> sizes(size_t(std::min<qsizetype>(parts.size(), columns)), -1);
    const qint64 cap =
        std::min<qint64>(m_header->maximumSectionSize(), kMaxTotalWidth / std::max(1, columns));
    for (size_t i = 0; i < sizes.size(); ++i) {
        bool ok = false;
        const qint64 value = parts[qsizetype(i)].trimmed().toLongLong(&ok);
        if (ok)
            sizes[i] = int(std::clamp<qint64>(value, 0, cap));
    }
    m_header->ApplyWidths(sizes);
}

int ListBox::ColumnWidth(int column) const
{
    return m_header->sectionSize(column);
}

std::vector<int> ListBox::SelectedRows() const
{
    // A row counts when every column of it is selected, as for
    // QItemSelectionModel::selectedRows, which asks the model about each cell of each row:
    // a tenth of a second on every key for a wide file. Here each selected range counts
    // once per row.
    std::vector<int> rows;
    const int columns = m_model->columnCount();
    if (!selectionModel() || columns == 0)
        return rows;
    struct Span {
        int row;
        int left;
        int right;
    };
    std::vector<Span> spans;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (range.parent().isValid())
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            spans.push_back({row, range.left(), range.right()});
    }
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) {
        return a.row != b.row ? a.row < b.row : a.left < b.left;
    });
    for (size_t i = 0; i < spans.size();) {
        const int row = spans[i].row;
        int covered = 0; // columns 0 .. covered - 1 are selected
        for (; i < spans.size() && spans[i].row == row; ++i) {
            if (spans[i].left <= covered)
                covered = std::max(covered, spans[i].right + 1);
        }
        if (covered >= columns)
            rows.push_back(row);
    }
    return rows;
}

int ListBox::SelectedRowCount() const
{
    return int(SelectedRows().size());
}

QString ListBox::SelectedRowsText() const
{
    const std::vector<int> rows = SelectedRows();
    // Tens of megabytes for a wide file: sized once, then each row in one pass.
    qsizetype size = rows.empty() ? 0 : qsizetype(rows.size()) - 1;
    for (const int row : rows)
        size += m_model->RowTextSize(row);
    QString text;
    text.reserve(size);
    AskForHugePages(text);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += u'\n';
        m_model->AppendRowText(rows[i], text, u'\t');
    }
    return text;
}

void ListBox::selectAll()
{
    m_model->Flush();
    QTableView::selectAll();
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    // Copying is the Edit menu's, whose shortcut takes the key whenever it can copy; the
    // view's own copy would take the current cell alone, or ask about no cell at all.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

int ListBox::sizeHintForColumn(int column) const
{
    // While widths are applied, only the given width counts.
    if (m_header->IsApplying())
        return 0;
    return QTableView::sizeHintForColumn(column);
}

} // namespace tk
