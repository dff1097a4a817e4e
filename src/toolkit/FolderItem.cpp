#include "FolderItem.h"

#include "Exceptions.h"
#include "FileName.h"
#include "TextInputStream.h"

#include <QFileInfo>

namespace tk {

FolderItem::FolderItem(QString path) : m_path(std::move(path)) {}

QString FolderItem::Name() const
{
    if (IsNull())
        throw NilObjectException(QStringLiteral("No file was given."));
    return FileNameOf(m_path);
}

bool FolderItem::Exists() const
{
    return !IsNull() && QFileInfo::exists(m_path);
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile() const
{
    if (IsNull())
        throw NilObjectException(QStringLiteral("No file was given."));
    return TextInputStream::Open(m_path);
}

} // namespace tk
