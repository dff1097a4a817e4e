#include "WindowTitle.h"

#include <QWidget>

namespace tk {

namespace {
const QString kPlaceholder = QStringLiteral("[*]");
const QString kDoubled = QStringLiteral("[*][*]");
} // namespace

void SetShownTitle(QWidget &window, const QString &title)
{
    // Every run of placeholders becomes an even one, which Qt halves and keeps whole.
    QString escaped = title;
    window.setWindowTitle(escaped.replace(kPlaceholder, kDoubled));
}

QString ShownTitle(const QWidget &window)
{
    QString title = window.windowTitle();
    return title.replace(kDoubled, kPlaceholder);
}

} // namespace tk
