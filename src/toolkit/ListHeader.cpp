#include "ListHeader.h"

#include <QPainter>
#include <QStyleOptionHeaderV2>

namespace tk {

ListHeader::ListHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Widths apply exactly as given, down to the 9 pixels of an empty heading.
    setMinimumSectionSize(0);
    setMaximumSectionSize(32767);
    setSectionsClickable(false);
    setHighlightSections(false);
    setTextElideMode(Qt::ElideRight);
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

void ListHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    const QString text = opt.text;
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    opt.text = opt.fontMetrics.elidedText(text, textElideMode(), label.width());
    opt.textElideMode = Qt::ElideNone;
    // Each heading in its own reading direction, so a right-to-left one cut shows its "…"
    // at the left, and one too narrow for even that shows its start at the right.
    const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // Without a clip to go back to, the style leaves an empty one behind.
    painter->save();
    painter->setLayoutDirection(direction);
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
    if (!opt.text.isEmpty() || text.isEmpty())
        return;
    // Clear of the section's edges where there is room.
    QRect textRect(rect.left(), label.top(), rect.width(), label.height());
    if (rect.width() > 2)
        textRect.adjust(1, 0, -1, 0);
    painter->save();
    painter->setLayoutDirection(direction);
    painter->setClipRect(textRect, Qt::IntersectClip);
    style()->drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, opt.palette,
                          isEnabled(), text, QPalette::ButtonText);
    painter->restore();
}

} // namespace tk
