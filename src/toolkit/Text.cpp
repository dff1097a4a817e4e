#include "Text.h"

#include <algorithm>

namespace tk {

QList<QStringView> Split(QStringView text, QChar delimiter)
{
    QList<QStringView> pieces;
    Split(text, delimiter, pieces);
    return pieces;
}

void Split(QStringView text, QChar delimiter, QList<QStringView> &pieces)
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
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == d)
            add(i);
    }
    add(size);
    pieces.resize(count);
}

qsizetype Len(QStringView text)
{
    // A character beyond the BMP takes two units; count each pair once. Counted in
    // blocks of fixed length, which the compiler turns into vector code.
    constexpr qsizetype kBlock = 64;
    const char16_t *data = text.utf16();
    const qsizetype size = text.size();
    qsizetype lowSurrogates = 0;
    qsizetype i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        quint8 inBlock = 0;
        for (qsizetype j = 0; j < kBlock; ++j)
            inBlock += (data[i + j] & 0xFC00) == 0xDC00 ? 1 : 0;
        lowSurrogates += inBlock;
    }
    for (; i < size; ++i)
        lowSurrogates += (data[i] & 0xFC00) == 0xDC00 ? 1 : 0;
    return size - lowSurrogates;
}

} // namespace tk
