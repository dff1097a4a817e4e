#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace tk {

class TextInputStream;

// A reference to a file by its path. A null reference stands for "no file".
// The path is kept as the OS has it, bytes that need not be valid UTF-8, and as text.
class FolderItem {
public:
    FolderItem() = default;
    // A path as text, as the open dialog and the desktop's file-open events give it.
    explicit FolderItem(QString path);
    // A path as the OS gives it, as on the command line.
    static FolderItem FromNativePath(QByteArray path);

    bool IsNull() const { return m_nativePath.isEmpty(); }
    // The path as text; a byte that is not UTF-8 shows as U+FFFD.
    QString Path() const { return m_path; }
    QByteArray NativePath() const { return m_nativePath; }
    // The file's own name, without the folders above it.
    QString Name() const;
    bool Exists() const;
    // Whether it is a plain file, after links.
    bool IsFile() const;

    // Throws NilObjectException for a null reference and IOException when the file
    // cannot be opened for reading.
    std::unique_ptr<TextInputStream> OpenAsTextFile() const;

    bool operator==(const FolderItem &other) const = default;

private:
    QString m_path;
    QByteArray m_nativePath;
};

} // namespace tk
