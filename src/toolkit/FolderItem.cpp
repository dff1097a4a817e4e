/*
 * Holds each file reference as both text and native bytes. The file system is queried with the
 * bytes, so a path that is not valid text still reaches the file it names.
 */
#include "FolderItem.h"

#include "Exceptions.h"
#include "FileName.h"
#include "TextInputStream.h"

#include <QFile>
#include <sys/stat.h>

namespace tk {

// The bytes are encoded from the text here, so both forms describe the same path.
FolderItem::FolderItem(QString path)
    : m_path(std::move(path)), m_nativePath(QFile::encodeName(m_path))
{}

FolderItem FolderItem::FromNativePath(QByteArray path)
{
    FolderItem item;
    // The text is decoded from the bytes, the reverse of the constructor; invalid bytes change
    // only the text form.
    item.m_path = QFile::decodeName(path);
    item.m_nativePath = std::move(path);
    return item;
}

QString FolderItem::Name() const
{
    if (IsNull())
        throw NilObjectException(QStringLiteral("No file was given."));
    return FileNameOf(m_path);
}

bool FolderItem::Exists() const
{
    struct stat info;
    // Any stat failure, a missing file or a refused lookup alike, reads as not existing.
    return !IsNull() && ::stat(m_nativePath.constData(), &info) == 0;
}

bool FolderItem::IsFile() const
{
    struct stat info;
    return !IsNull() && ::stat(m_nativePath.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile() const
{
    if (IsNull())
        throw NilObjectException(QStringLiteral("No file was given."));
    return TextInputStream::Open(m_nativePath);
}

} // namespace tk
