#include "TextInputStream.h"

#include "Exceptions.h"
#include "FileName.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {
constexpr qint64 kChunkSize = 256 * 1024;

QString FolderMessage(const QString &name)
{
    return QStringLiteral("Cannot open \u201c%1\u201d: it is a folder, not a file.").arg(name);
}

QString DeviceMessage(const QString &name)
{
    return QStringLiteral("Cannot open \u201c%1\u201d: it is a device or a pipe, not a file.")
        .arg(name);
}

QString OpenErrorMessage(const QString &name, const QString &error)
{
    return QStringLiteral("Cannot open \u201c%1\u201d: %2.").arg(name, error);
}

bool IsUtf16(QStringConverter::Encoding encoding)
{
    return encoding == QStringConverter::Utf16 || encoding == QStringConverter::Utf16LE ||
           encoding == QStringConverter::Utf16BE;
}

// Qt's UTF-16 decoder passes a surrogate without its partner through, where every other
// input that does not decode becomes U+FFFD; so does this one.
void ReplaceLoneSurrogates(QChar *begin, QChar *end)
{
    for (QChar *c = begin; c < end; ++c) {
        if (!c->isSurrogate())
            continue;
        if (c->isHighSurrogate() && c + 1 < end && c[1].isLowSurrogate())
            ++c;
        else
            *c = QChar::ReplacementCharacter;
    }
}
} // namespace

std::unique_ptr<TextInputStream> TextInputStream::Open(const QByteArray &nativePath)
{
    const QString name = FileNameOf(QFile::decodeName(nativePath));
    const char *path = nativePath.constData();
    struct stat info;
    // Looked at before it is opened, as opening a device may already do something.
    if (::stat(path, &info) == 0) {
        if (S_ISDIR(info.st_mode))
            throw IOException(FolderMessage(name));
        // A device or a pipe may never end, or block the program until someone writes to it.
        if (!S_ISREG(info.st_mode))
            throw IOException(DeviceMessage(name));
    }
    // Not blocking, and looked at again once open: a pipe put in its place meanwhile
    // would wait for a writer.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw IOException(OpenErrorMessage(name, qt_error_string(errno)));
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        throw IOException(OpenErrorMessage(name, qt_error_string(error)));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw IOException(S_ISDIR(info.st_mode) ? FolderMessage(name) : DeviceMessage(name));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto stream = std::make_unique<TextInputStream>(name);
    if (!stream->m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw IOException(OpenErrorMessage(name, stream->m_file.errorString()));
    }
    return stream;
}

std::unique_ptr<TextInputStream> TextInputStream::Open(const QString &path)
{
    return Open(QFile::encodeName(path));
}

TextInputStream::TextInputStream(QString name) : m_name(std::move(name)) {}

void TextInputStream::SetEncoding(QStringConverter::Encoding encoding)
{
    m_encoding = encoding;
}

void TextInputStream::Start()
{
    m_started = true;
    m_used = m_encoding;
    qsizetype mark = 0;
    // A spreadsheet's "Unicode text" is UTF-16 with a byte-order mark.
    if (m_bytes.startsWith("\xFF\xFE")) {
        m_used = QStringConverter::Utf16LE;
        mark = 2;
    } else if (m_bytes.startsWith("\xFE\xFF")) {
        m_used = QStringConverter::Utf16BE;
        mark = 2;
    } else if (m_used == QStringConverter::Utf8 && m_bytes.startsWith("\xEF\xBB\xBF")) {
        mark = 3;
    }
    m_bytes.remove(0, mark);
    // Every piece is decoded on its own, so only the file's own mark is dropped.
    m_decoder = QStringDecoder(m_used, QStringConverter::Flag::Stateless |
                                           QStringConverter::Flag::ConvertInitialBom);
}

// Qt's decoders lose characters when one call ends inside a UTF-8 sequence, even an
// invalid one, and mishandle a UTF-16 call of an odd byte count. So each piece of bytes
// is decoded on its own and ends where nothing can be open: after an ASCII byte, or
// after a whole code unit. The bytes held back from the last piece end in no such place,
// so only the new ones are searched. A UTF-16 piece does not end in a high surrogate
// either, which may be the first half of a pair whose second half is not yet read.
qsizetype TextInputStream::DecodableEnd(qsizetype held, bool atEnd) const
{
    switch (m_used) {
    case QStringConverter::Utf16:
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE: {
        const qsizetype end = m_bytes.size() & ~qsizetype(1);
        if (atEnd || end < 2)
            return end;
        const bool bigEndian =
            m_used == QStringConverter::Utf16BE ||
            (m_used == QStringConverter::Utf16 && QSysInfo::ByteOrder == QSysInfo::BigEndian);
        const auto first = quint8(m_bytes.at(end - 2));
        const auto second = quint8(m_bytes.at(end - 1));
        const char16_t last =
            bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
        return QChar::isHighSurrogate(last) ? end - 2 : end;
    }
    case QStringConverter::Utf32:
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
        return m_bytes.size() & ~qsizetype(3);
    case QStringConverter::Latin1:
        return m_bytes.size();
    default:
        break;
    }
    if (atEnd)
        return m_bytes.size();
    qsizetype end = m_bytes.size();
    while (end > held && quint8(m_bytes.at(end - 1)) >= 0x80)
        --end;
    return end == held ? 0 : end;
}

bool TextInputStream::Fill()
{
    if (m_exhausted || !m_file.isOpen())
        return false;
    // Both buffers are kept from chunk to chunk: fresh memory for each would be
    // paged in anew every time. The bytes held back from the last piece come first.
    const qsizetype held = m_bytes.size();
    m_bytes.resize(held + kChunkSize);
    const qint64 got = m_file.read(m_bytes.data() + held, kChunkSize);
    m_bytes.truncate(held + std::max<qint64>(got, 0));
    if (got < 0)
        throw IOException(
            QStringLiteral("Cannot read \u201c%1\u201d: %2.").arg(m_name, m_file.errorString()));
    if (!m_started)
        Start();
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
    const bool atEnd = got == 0;
    const qsizetype end = DecodableEnd(held, atEnd);
    // Decoded straight behind the unread text.
    m_buffer.resize(keep + m_decoder.requiredSpace(end));
    const QChar *last =
        m_decoder.appendToBuffer(m_buffer.data() + keep, QByteArrayView(m_bytes).first(end));
    m_buffer.resize(last - m_buffer.constData());
    if (IsUtf16(m_used))
        ReplaceLoneSurrogates(m_buffer.data() + keep, m_buffer.data() + m_buffer.size());
    // What is held back moves to the front, before the next read.
    const qsizetype rest = m_bytes.size() - end;
    if (end > 0 && rest > 0)
        std::memmove(m_bytes.data(), m_bytes.constData() + end, size_t(rest));
    m_bytes.truncate(rest);
    if (atEnd) {
        m_exhausted = true;
        // Part of a code unit is left: no text, but not nothing either.
        if (!m_bytes.isEmpty())
            m_buffer += QChar::ReplacementCharacter;
        m_bytes.clear();
    }
    return !atEnd;
}

void TextInputStream::SkipPendingLineFeed()
{
    if (!m_skipLineFeed)
        return;
    while (m_pos >= m_buffer.size() && Fill()) {
    }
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
    m_bytes.clear();
    m_buffer.clear();
    m_pos = 0;
    m_exhausted = true;
}

} // namespace tk
