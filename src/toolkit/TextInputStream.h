#pragma once

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <memory>

namespace tk {

// Reads a text file one line at a time. LF, CRLF and a lone CR each end a line.
// A byte-order mark picks UTF-16 or is dropped for UTF-8; bytes that do not decode
// become U+FFFD.
class TextInputStream {
public:
    // Opens the file by its path as the OS has it, bytes that need not be valid UTF-8.
    // Throws IOException naming the file when it cannot be opened, and for a folder, a
    // device or a pipe.
    static std::unique_ptr<TextInputStream> Open(const QByteArray &nativePath);
    static std::unique_ptr<TextInputStream> Open(const QString &path);

    // A stream not yet open, of the file that messages call name.
    explicit TextInputStream(QString name);

    void SetEncoding(QStringConverter::Encoding encoding);
    // The next line without its line end; empty when nothing is left.
    QString ReadLine();
    // True when no unread text remains, also after a final line end.
    bool EndOfFile();
    void Close();

private:
    void Start();
    qsizetype DecodableEnd(qsizetype held, bool atEnd) const;
    bool Fill();
    void SkipPendingLineFeed();

    QString m_name;
    QFile m_file;
    QStringConverter::Encoding m_encoding = QStringConverter::Utf8;
    QStringConverter::Encoding m_used = QStringConverter::Utf8; // after the byte-order mark
    QStringDecoder m_decoder;
    QByteArray m_bytes; // read but not yet decoded
    QString m_buffer;
    qsizetype m_pos = 0;
    bool m_started = false;
    bool m_exhausted = false;
    bool m_skipLineFeed = false;
};

} // namespace tk
