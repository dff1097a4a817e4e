/*
 * Applies label properties to a plain-text QLabel and turns left-button presses and releases into
 * its two events. The press handler's result, kept in a flag, decides whether the next release is
 * reported.
 */
#include "Label.h"

#include "Exceptions.h"

#include <QMouseEvent>

namespace tk {

namespace {
Qt::Alignment HorizontalAlignment(int code)
{
    switch (code) {
    case 0:
    case 1:
        return Qt::AlignLeft;
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight;
    default:
        throw OutOfBoundsException(QStringLiteral("Text alignment %1 is not supported.").arg(code));
    }
}
} // namespace

Label::Label(QWidget *parent) : QLabel(parent), m_mouseDown(*this), m_mouseUp(*this)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void Label::ApplyProperties(const LabelProperties &p)
{
    // Worked out first, so that a bad code throws before any property is touched.
    const Qt::Alignment horizontal = HorizontalAlignment(p.textAlign);
    setText(p.text);
    setWordWrap(p.multiline);
    // The text always sits at the top of the label's height.
    setAlignment(horizontal | Qt::AlignTop);
    setTextInteractionFlags(p.selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, p.textColor);
    setPalette(palette);
    setAutoFillBackground(!p.transparent);
    setEnabled(p.enabled);
    setToolTip(p.tooltip);
    ApplyFont(*this, p.font);
    setVisible(p.visible);
}

QColor Label::TextColor() const
{
    return palette().color(QPalette::WindowText);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    // The base class selects text when the label allows it.
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Accepted so that the press is not passed on to the parent widget.
    event->accept();
    const QPoint at = event->position().toPoint();
    // A handler that is unbound or throws yields false, so no release follows.
    m_wantsRelease = m_mouseDown.Raise(at.x(), at.y());
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_wantsRelease)
        return;
    event->accept();
    // Cleared before raising, so a second release without a new press is ignored.
    m_wantsRelease = false;
    const QPoint at = event->position().toPoint();
    m_mouseUp.Raise(at.x(), at.y());
}

} // namespace tk
