#include "Text.h"

#include <algorithm>

namespace tk {

QList<QStringView> Split(QStringView text, QChar delimiter, qsizetype maxPieces)
{
    QList<QStringView> pieces;
    Split(text, delimiter, pieces, maxPieces);
    return pieces;
}

void Split(QStringView text, QChar delimiter, QList<QStringView> &pieces, qsizetype maxPieces)
{
    if (text.isEmpty()) {
        pieces.clear();
        return;
    }
    // One pass over the characters, writing straight into the list's storage: fields
    // are short, so a search call or an append per field would cost more than the field.
    const char16_t *data = text.utf16();
    const char16_t d = delimiter.unicode();
    const qsizetype size = text.size();
    QStringView *out = pieces.data();
    qsizetype room = pieces.size();
    qsizetype count = 0;
    qsizetype start = 0;
    const auto add = [&](qsizetype end) {
        if (count == room) {
            pieces.resize(std::max<qsizetype>(16, room * 2));
            out = pieces.data();
            room = pieces.size();
        }
        out[count++] = QStringView(data + start, end - start);
        start = end + 1;
    };
    const qsizetype most = maxPieces < 0 ? size + 1 : maxPieces;
    for (qsizetype i = 0; i < size && count < most; ++i) {
        if (data[i] == d)
            add(i);
    }
    if (count < most)
        add(size);
    pieces.resize(count);
}

qsizetype Len(QStringView text)
{
    // A character beyond the BMP takes two units, a high and a low surrogate: count
    // each pair once, and a surrogate without its partner as a character of its own.
    const char16_t *data = text.utf16();
    const qsizetype size = text.size();
    qsizetype pairs = 0;
    for (qsizetype i = 1; i < size; ++i)
        pairs += (data[i] & 0xFC00) == 0xDC00 && (data[i - 1] & 0xFC00) == 0xD800;
    return size - pairs;
}

} // namespace tk
