#include "TextInputStream.h"

#include "Exceptions.h"

#include <QFileInfo>
#include <cstring>

namespace tk {

namespace {
constexpr qint64 kChunkSize = 256 * 1024;

QString DisplayName(const QFile &file)
{
    return QFileInfo(file.fileName()).fileName();
}
} // namespace

std::unique_ptr<TextInputStream> TextInputStream::Open(const QString &path)
{
    auto stream = std::make_unique<TextInputStream>(path);
    QFile &file = stream->m_file;
    const QFileInfo info(path);
    if (info.isDir())
        throw IOException(QStringLiteral("Cannot open \u201c%1\u201d: it is a folder, not a file.")
                              .arg(info.fileName()));
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot open \u201c%1\u201d: %2.")
                              .arg(info.fileName(), file.errorString()));
    return stream;
}

TextInputStream::TextInputStream(const QString &path) : m_file(path) {}

void TextInputStream::SetEncoding(QStringConverter::Encoding encoding)
{
    m_encoding = encoding;
}

bool TextInputStream::Fill()
{
    if (m_exhausted || !m_file.isOpen())
        return false;
    // Both buffers are kept from chunk to chunk: fresh memory for each would be
    // paged in anew every time.
    m_bytes.resize(kChunkSize);
    const qint64 got = m_file.read(m_bytes.data(), kChunkSize);
    if (got < 0)
        throw IOException(QStringLiteral("Cannot read \u201c%1\u201d: %2.")
                              .arg(DisplayName(m_file), m_file.errorString()));
    const QByteArrayView bytes(m_bytes.constData(), got);
    if (!m_started) {
        m_started = true;
        // A spreadsheet's "Unicode text" is UTF-16 with a byte-order mark.
        QStringConverter::Encoding encoding = m_encoding;
        if (bytes.startsWith("\xFF\xFE"))
            encoding = QStringConverter::Utf16LE;
        else if (bytes.startsWith("\xFE\xFF"))
            encoding = QStringConverter::Utf16BE;
        m_decoder = QStringDecoder(encoding);
    }
    // The unread rest moves to the front; removing the read part instead would leave
    // room at the front only, and the next decode would allocate anew.
    const qsizetype keep = m_buffer.size() - m_pos;
    if (m_pos > 0) {
        if (keep > 0) {
            QChar *data = m_buffer.data();
            std::memmove(data, data + m_pos, size_t(keep) * sizeof(QChar));
        }
        m_buffer.truncate(keep);
        m_pos = 0;
    }
    if (got == 0) {
        m_exhausted = true;
        // Flush what a truncated sequence left in the decoder.
        m_buffer += m_decoder.decode(QByteArrayView());
        return false;
    }
    // Decoded straight behind the unread text.
    m_buffer.resize(keep + m_decoder.requiredSpace(got));
    const QChar *end = m_decoder.appendToBuffer(m_buffer.data() + keep, bytes);
    m_buffer.resize(end - m_buffer.constData());
    return true;
}

void TextInputStream::SkipPendingLineFeed()
{
    if (!m_skipLineFeed)
        return;
    if (m_pos >= m_buffer.size())
        Fill();
    if (m_pos < m_buffer.size()) {
        if (m_buffer.at(m_pos) == u'\n')
            ++m_pos;
        m_skipLineFeed = false;
    } else if (m_exhausted) {
        m_skipLineFeed = false;
    }
}

QString TextInputStream::ReadLine()
{
    SkipPendingLineFeed();
    qsizetype searchFrom = m_pos;
    for (;;) {
        const QChar *data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        for (qsizetype i = searchFrom; i < size; ++i) {
            const char16_t c = data[i].unicode();
            if (c == u'\n' || c == u'\r') {
                QString line = m_buffer.mid(m_pos, i - m_pos);
                m_pos = i + 1;
                m_skipLineFeed = (c == u'\r');
                return line;
            }
        }
        const qsizetype scanned = size - m_pos;
        if (!Fill()) {
            QString line = m_buffer.mid(m_pos);
            m_pos = m_buffer.size();
            return line;
        }
        searchFrom = m_pos + scanned;
    }
}

bool TextInputStream::EndOfFile()
{
    SkipPendingLineFeed();
    while (m_pos >= m_buffer.size()) {
        if (!Fill())
            return m_pos >= m_buffer.size();
    }
    return false;
}

void TextInputStream::Close()
{
    m_file.close();
    m_buffer.clear();
    m_pos = 0;
    m_exhausted = true;
}

} // namespace tk
