#pragma once

#include <QString>
#include <QStringView>

namespace tk {

// The last part of the path as it is given, slashes at its end aside: "data" for "data/"
// and "data//", "/" for the root, the path itself when it holds no slash.
QString FileNameOf(QStringView path);

} // namespace tk
