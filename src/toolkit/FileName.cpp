/*
 * Finds the last path part by index arithmetic on a view, without splitting.
 */
#include "FileName.h"

namespace tk {

QString FileNameOf(QStringView path)
{
    qsizetype end = path.size();
    while (end > 0 && path.at(end - 1) == u'/')
        --end;
    if (end == 0)
        return path.isEmpty() ? QString() : QStringLiteral("/");
    // With no slash left, lastIndexOf gives -1 and start is 0. For "a//", end is 1, giving "a".
    const qsizetype start = path.first(end).lastIndexOf(u'/') + 1;
    return path.sliced(start, end - start).toString();
}

} // namespace tk
