#pragma once

#include <QString>

class QWidget;

namespace tk {

// Qt reads "[*]" in a window title as the place of the modified marker and drops it.
// These keep a title shown exactly as given, whatever characters it holds.
void SetShownTitle(QWidget &window, const QString &title);
// The title as it was given to SetShownTitle, and as the window shows it.
QString ShownTitle(const QWidget &window);

} // namespace tk
