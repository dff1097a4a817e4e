#pragma once

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace grellowtest {

// A paint device that keeps the text a widget paints on it: each run of text as the
// paint engine receives it, where it starts and ends, and the clip it is drawn in,
// all in the rendered widget's coordinates.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QPointF baseline; // start of the run on its baseline
        qreal width = 0;  // its advance
        bool clipped = false;
        QRectF clip; // what shows when clipped
        QColor color;
        Qt::LayoutDirection direction = Qt::LeftToRight; // of the paragraph it is laid out in
        QList<qreal> charX; // where each character's glyph starts; NaN for one without
    };

    explicit TextRecorder(QSize size);
    ~TextRecorder() override;

    QPaintEngine *paintEngine() const override;
    // Renders the widget and its children, as they would paint on screen, or only what
    // lies in the region.
    void Record(QWidget &widget, const QRegion &region = QRegion());
    const QList<Text> &Texts() const { return m_texts; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_size;
    QList<Text> m_texts;
    std::unique_ptr<Engine> m_engine;
};

// The runs of text the widget paints inside the region, in the order they are drawn. A
// run may be part of a line, for instance where an access key is underlined.
QStringList DrawnText(QWidget &widget, const QRegion &region);

} // namespace grellowtest
