#pragma once

#include <QHeaderView>
#include <vector>

namespace tk {

// The heading row. Widths are applied in one pass: one section at a time costs
// quadratic time in Qt, which a heading of 100,000 fields cannot afford.
class ListHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit ListHeader(QWidget *parent = nullptr);

    // A negative width leaves that section as it is.
    void ApplyWidths(const std::vector<int> &widths);
    bool IsApplying() const { return m_applying; }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    // A heading too wide for its section is cut with "…"; one too wide for even that
    // shows its start, clipped, rather than nothing.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    std::vector<int> m_widths;
    bool m_applying = false;
};

} // namespace tk
