#include "Text.h"

namespace tk {

QList<QStringView> Split(QStringView text, QChar delimiter)
{
    QList<QStringView> pieces;
    if (text.isEmpty())
        return pieces;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = text.indexOf(delimiter, start);
        if (at < 0) {
            pieces.append(text.mid(start));
            return pieces;
        }
        pieces.append(text.mid(start, at - start));
        start = at + 1;
    }
}

qsizetype Len(QStringView text)
{
    qsizetype lowSurrogates = 0;
    for (const QChar c : text)
        lowSurrogates += c.isLowSurrogate() ? 1 : 0;
    return text.size() - lowSurrogates;
}

} // namespace tk
