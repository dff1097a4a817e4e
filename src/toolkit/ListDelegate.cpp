#include "ListDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>
#include <algorithm>

namespace tk {

ListDelegate::ListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void ListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty())
        return;

    // The colour the style gives an item's text.
    QPalette::ColorGroup group = QPalette::Normal;
    if (!(opt.state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole role =
        opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;

    // Laid out in its own reading direction, which its first strong letter decides, so
    // that a cut right-to-left text shows its "…" at the left, where it was cut. Such a
    // text starts at the cell's right edge, where its reader starts.
    const bool rightToLeft = text.isRightToLeft();
    QTextOption direction;
    direction.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const QFontMetricsF metrics(opt.fontMetrics);

    // The text keeps kTextMargin from the cell's edge; one up to that much too wide for
    // it gives up what it needs of the margin rather than letters.
    const QRectF cell(opt.rect);
    QString shown = text;
    qreal advance = metrics.horizontalAdvance(text, direction);
    qreal margin = std::clamp(cell.width() - advance, 0.0, kTextMargin);
    if (advance > cell.width()) {
        shown = metrics.elidedText(text, opt.textElideMode, cell.width() - kTextMargin);
        if (shown.isEmpty()) {
            shown = text; // not even "…" fits: the start of the text, cut at the cell's edge
        } else {
            margin = kTextMargin;
            advance = metrics.horizontalAdvance(shown, direction);
        }
    }
    const qreal x = rightToLeft ? cell.right() - margin - advance : cell.left() + margin;
    // On a line box centred on whole pixels, as the style lays out a line.
    const int lineHeight = qRound(metrics.height());
    const qreal baseline = opt.rect.top() + (opt.rect.height() - lineHeight) / 2 + metrics.ascent();

    painter->save();
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    painter->setFont(opt.font);
    painter->setLayoutDirection(direction.textDirection());
    painter->setPen(opt.palette.color(group, role));
    painter->drawText(QPointF(x, baseline), shown);
    painter->restore();
}

} // namespace tk
