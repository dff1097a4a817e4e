/*
 * Sets up a raised box frame and maps the properties onto it, with the value becoming the sunken
 * shadow that Value() reads back.
 */
#include "FramedPanel.h"

namespace tk {

FramedPanel::FramedPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);
}

void FramedPanel::ApplyProperties(const FramedPanelProperties &p)
{
    setFrameShadow(p.value ? QFrame::Sunken : QFrame::Raised);
    setEnabled(p.enabled);
    setToolTip(p.tooltip);
    setAutoFillBackground(!p.transparent);
    setVisible(p.visible);
}

} // namespace tk
