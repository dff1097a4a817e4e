#include "PushButton.h"

#include "Exceptions.h"

namespace tk {

PushButton::PushButton(QWidget *parent) : QPushButton(parent), m_action(*this)
{
    // Return and Escape belong to the window, not to whichever button has focus.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { m_action.Raise(); });
}

void PushButton::ApplyProperties(const PushButtonProperties &p)
{
    if (p.buttonStyle != 0)
        throw OutOfBoundsException(
            QStringLiteral("Button style %1 is not supported.").arg(p.buttonStyle));
    setText(p.caption);
    setEnabled(p.enabled);
    setToolTip(p.tooltip);
    setFocusPolicy(p.tabStop ? Qt::StrongFocus : Qt::NoFocus);
    ApplyFont(*this, p.font);
    setVisible(p.visible);
}

} // namespace tk
