#pragma once

#include "ControlEvent.h"
#include "FontProperties.h"

#include <QColor>
#include <QLabel>
#include <QString>

namespace tk {

struct LabelProperties {
    QString text;
    bool multiline = false;
    bool selectable = false;
    int textAlign = 0; // 0 and 1 left, 2 centred, 3 right
    QColor textColor = Qt::black;
    bool transparent = false;
    bool enabled = true;
    bool visible = true;
    QString tooltip;
    FontProperties font;
};

// A label with plain text, never markup. It reports presses and releases of the left mouse
// button in its own coordinates; the release only when the press handler asked for it by
// returning true.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    // Refuses an alignment code outside 0 to 3; nothing is changed then.
    void ApplyProperties(const LabelProperties &properties);

    QString Text() const { return text(); }
    void SetText(const QString &text) { setText(text); }
    QColor TextColor() const;

    ControlEvent<Label, bool(qint64, qint64)> &MouseDown() { return m_mouseDown; }
    ControlEvent<Label, void(qint64, qint64)> &MouseUp() { return m_mouseUp; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ControlEvent<Label, bool(qint64, qint64)> m_mouseDown;
    ControlEvent<Label, void(qint64, qint64)> m_mouseUp;
    bool m_wantsRelease = false;
};

} // namespace tk
