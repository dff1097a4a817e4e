#pragma once

#include <QStyledItemDelegate>

namespace tk {

// Draws the list's cells. The style draws background, selection and focus; the text
// comes after it, a pixel from the cell's edge, so that digits and most words show
// whole in a column of nine pixels per character (the style's own margins of three
// pixels a side would cut them). A text too wide is cut with "…", and a cell too
// narrow for even that shows the start of its text rather than nothing.
class ListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ListDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    static constexpr qreal kTextMargin = 1;
};

} // namespace tk
