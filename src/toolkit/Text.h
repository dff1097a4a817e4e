#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tk {

// The pieces between successive delimiters, empty pieces included; an empty text
// gives none. Only the first maxPieces pieces are cut when it is not negative. The
// pieces point into the text, which must outlive them.
QList<QStringView> Split(QStringView text, QChar delimiter, qsizetype maxPieces = -1);
// The same into a list the caller keeps, so that line after line reuses its storage.
void Split(QStringView text, QChar delimiter, QList<QStringView> &pieces, qsizetype maxPieces = -1);

// Length in characters (code points), not UTF-16 units.
qsizetype Len(QStringView text);

} // namespace tk
