#pragma once

#include "FileType.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tk {

// The file types the program registered, looked up by the names in a filter text.
class FileTypeRegistry {
public:
    static void Register(const FileType &type);
    static bool IsRegistered(const QString &name);
    static FileType Find(const QString &name);
    static QList<FileType> TypesIn(const QString &filterText);
    // Filters for the open dialog, one per named type.
    static QStringList NameFilters(const QString &filterText);
    // Whether the file's extension belongs to a named type, without regard to case.
    static bool Matches(const QString &filterText, const QString &path);
    static void Clear();
};

} // namespace tk
