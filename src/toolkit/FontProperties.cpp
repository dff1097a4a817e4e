/*
 * Starts from the font the application gives this widget and overrides family and size only when
 * they are set. Bold, italic and underline are always applied, so false clears an inherited style.
 */
#include "FontProperties.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

namespace tk {

void ApplyFont(QWidget &control, const FontProperties &p)
{
    QFont f = QApplication::font(&control);
    if (!p.name.isEmpty() && p.name != QStringLiteral("System"))
        f.setFamily(p.name);
    if (p.size > 0)
        f.setPointSizeF(p.size);
    f.setBold(p.bold);
    f.setItalic(p.italic);
    f.setUnderline(p.underline);
    control.setFont(f);
}

} // namespace tk
