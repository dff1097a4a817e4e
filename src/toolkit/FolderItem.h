#pragma once

#include <QString>
#include <memory>

namespace tk {

class TextInputStream;

// A reference to a file by its path. A null reference stands for "no file".
class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(QString path);

    bool IsNull() const { return m_path.isEmpty(); }
    QString Path() const { return m_path; }
    // The file's own name, without the folders above it.
    QString Name() const;
    bool Exists() const;

    // Throws NilObjectException for a null reference and IOException when the file
    // cannot be opened for reading.
    std::unique_ptr<TextInputStream> OpenAsTextFile() const;

    bool operator==(const FolderItem &other) const = default;

private:
    QString m_path;
};

} // namespace tk
