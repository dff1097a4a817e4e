#pragma once

#include <QFrame>
#include <QString>

namespace tk {

struct FramedPanelProperties {
    bool value = false; // on: the panel looks pressed in
    bool enabled = true;
    bool visible = true;
    QString tooltip;
    bool transparent = true;
};

// A panel with a frame and no title that holds other controls.
class FramedPanel : public QFrame {
    Q_OBJECT

public:
    explicit FramedPanel(QWidget *parent = nullptr);

    void ApplyProperties(const FramedPanelProperties &properties);

    bool Value() const { return frameShadow() == QFrame::Sunken; }
};

} // namespace tk
