#pragma once

#include <QRegion>
#include <QStringList>

class QWidget;

namespace grellowtest {

// The pieces of text the widget's painting puts inside the region, in the order they are
// drawn, as its style really draws them. A piece may be part of a line, for instance where
// an access key is underlined.
QStringList DrawnText(QWidget &widget, const QRegion &region);

} // namespace grellowtest
