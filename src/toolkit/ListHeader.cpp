#include "ListHeader.h"

namespace tk {

ListHeader::ListHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Widths apply exactly as given, down to the 9 pixels of an empty heading.
    setMinimumSectionSize(0);
    setMaximumSectionSize(32767);
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
}

void ListHeader::ApplyWidths(const std::vector<int> &widths)
{
    m_widths = widths;
    m_applying = true;
    resizeSections(QHeaderView::ResizeToContents);
    m_applying = false;
    m_widths.clear();
}

QSize ListHeader::sectionSizeFromContents(int logicalIndex) const
{
    if (m_applying) {
        const bool given = logicalIndex >= 0 && size_t(logicalIndex) < m_widths.size() &&
                           m_widths[size_t(logicalIndex)] >= 0;
        return QSize(given ? m_widths[size_t(logicalIndex)] : sectionSize(logicalIndex), 0);
    }
    return QHeaderView::sectionSizeFromContents(logicalIndex);
}

} // namespace tk
