/*
 * Records the text a widget paints instead of its pixels. Record clears the list and renders the
 * widget onto the recorder, Qt sends each paint call to the private Engine, and drawTextItem turns
 * each text item into a Text entry in device coordinates. All other drawing calls are dropped. The
 * Engine keeps a reference to the recorder's m_texts, which is declared before m_engine, so the
 * list is built before the engine and destroyed after it. metric reports a fixed 96 DPI, 32-bit
 * device of the given size.
 */
#include "TextRecorder.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>

namespace grellowtest {

namespace {
// Where each character of a run shows, laid out as the painter lays out a line of text.
QList<qreal> CharX(const QString &text, const QFont &font, Qt::LayoutDirection direction,
                   qreal start, qreal scale)
{
    // Lays the run out again with the painter's font and direction, then asks for the glyphs of
    // each single character. The first glyph's x is offset by the run's start and scaled by the
    // horizontal scale. For example, start 40, scale 1.5 and a glyph at 12 give 58.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); // from the run's start, as drawn
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<qreal> xs;
    for (int i = 0; i < text.size(); ++i) {
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        // A character that gets no glyph run, or a run with no positions, is marked with NaN
        // rather than left out, so charX stays as long as the text.
        if (runs.isEmpty() || runs.first().positions().isEmpty())
            xs.append(qQNaN());
        else
            xs.append(start + scale * runs.first().positions().first().x());
    }
    return xs;
}
} // namespace

class TextRecorder::Engine : public QPaintEngine {
public:
    // Claiming every feature stops QPainter from emulating anything itself, so text reaches
    // drawTextItem as text.
    explicit Engine(QList<Text> &texts) : QPaintEngine(AllFeatures), m_texts(texts) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    // Everything but text is left out.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {}
    Type type() const override { return User; }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The device transform includes each child widget's offset during render, so recorded
        // positions are in the rendered widget's coordinates.
        const QTransform transform = painter()->deviceTransform();
        Text text;
        text.text = item.text();
        text.baseline = transform.map(p);
        // The width is mapped as a segment, so scaling counts: a 50-wide item under a 2x scale
        // records 100.
        text.width = transform.map(QLineF(p, p + QPointF(item.width(), 0))).length();
        text.clipped = painter()->hasClipping();
        // clipBoundingRect is in logical coordinates, so it is mapped the same way. It is read
        // only when clipping is on.
        if (text.clipped)
            text.clip = transform.mapRect(painter()->clipBoundingRect());
        text.color = painter()->pen().color();
        text.direction = painter()->layoutDirection();
        text.charX =
            CharX(text.text, painter()->font(), text.direction, text.baseline.x(), transform.m11());
        m_texts.append(text);
    }

private:
    QList<Text> &m_texts;
};

TextRecorder::TextRecorder(QSize size) : m_size(size), m_engine(std::make_unique<Engine>(m_texts))
{}

TextRecorder::~TextRecorder() = default;

QPaintEngine *TextRecorder::paintEngine() const
{
    return m_engine.get();
}

void TextRecorder::Record(QWidget &widget, const QRegion &region)
{
    m_texts.clear();
    // A zero target offset keeps the widget's own coordinates. An empty region renders the whole
    // widget.
    widget.render(this, QPoint(), region);
}

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    case PdmWidthMM:
        // Millimetres follow from 96 DPI: pixels × 25.4 / 96. For example, 366 px gives 96 after
        // integer division.
        return m_size.width() * 254 / 960;
    case PdmHeightMM:
        return m_size.height() * 254 / 960;
    }
    // Metrics not listed above report 0.
    return 0;
}

QStringList DrawnText(QWidget &widget, const QRegion &region)
{
    TextRecorder recorder(widget.size());
    recorder.Record(widget, region);
    QStringList texts;
    for (const TextRecorder::Text &text : recorder.Texts())
        texts.append(text.text);
    return texts;
}

} // namespace grellowtest
