#pragma once

#include <QString>

class QWidget;

namespace tk {

// A control's font. "System" and size 0 keep the application's font; a size is in points.
struct FontProperties {
    QString name = QStringLiteral("System");
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

void ApplyFont(QWidget &control, const FontProperties &font);

} // namespace tk
