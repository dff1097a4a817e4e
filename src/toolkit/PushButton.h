#pragma once

#include "ControlEvent.h"
#include "FontProperties.h"

#include <QPushButton>
#include <QString>

namespace tk {

struct PushButtonProperties {
    QString caption;
    int buttonStyle = 0; // 0 the platform's push button; no other style is drawn
    bool enabled = true;
    bool visible = true;
    QString tooltip;
    bool tabStop = true;
    FontProperties font;
};

// A push button whose Action event fires when it is pressed.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(QWidget *parent = nullptr);

    // Refuses a button style it cannot draw; nothing is changed then.
    void ApplyProperties(const PushButtonProperties &properties);

    QString Caption() const { return text(); }

    ControlEvent<PushButton, void()> &Action() { return m_action; }

private:
    ControlEvent<PushButton, void()> m_action;
};

} // namespace tk
