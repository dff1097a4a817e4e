/*
 * Renders a widget into an off-screen paint device whose engine draws nothing and keeps only the
 * text items it receives, in drawing order. DrawnText makes a TextRecordingDevice the size of the
 * widget and has the widget and its children render the region into it. It then reads the texts
 * back. The device hands out its one engine from a const method, so a single list collects every
 * text item across the whole render.
 */
#include "DrawnText.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>

namespace grellowtest {

namespace {
// Draws nothing; keeps the text of every text item it is given.
class TextRecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating missing ones through other calls, so
    // text reaches drawTextItem whole.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QStringList texts;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    // The base class draws shapes in terms of one another; lines and fills go nowhere.
    void drawRects(const QRect *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {}
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        // One drawText call may reach here as several items, and each is appended as it arrives.
        texts.append(item.text());
    }
    Type type() const override { return QPaintEngine::User; }
};

class TextRecordingDevice : public QPaintDevice {
public:
    explicit TextRecordingDevice(QSize size) : m_size(size) {}
    ~TextRecordingDevice() override = default;

    // QPaintDevice declares this const, which is why m_engine is mutable.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QStringList Texts() const { return m_engine.texts; }

protected:
    // Reports a 96-dpi device of the widget's pixel size. Millimetres are pixels times 25.4 over
    // 96, so a width of 960 gives 254 mm.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a pixel ratio of 1, the scaled ratio is just the fixed-point scale itself.
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        // Any metric not listed above reads as 0.
        return 0;
    }

private:
    QSize m_size;
    mutable TextRecordingEngine m_engine;
};
} // namespace

QStringList DrawnText(QWidget &widget, const QRegion &region)
{
    TextRecordingDevice device(widget.size());
    // The zero offset makes the region's coordinates the widget's own. Only DrawChildren is
    // passed, so the window background is not painted.
    widget.render(&device, QPoint(), region, QWidget::DrawChildren);
    return device.Texts();
}

} // namespace grellowtest
