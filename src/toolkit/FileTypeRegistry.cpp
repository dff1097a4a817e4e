/*
 * Keeps registered file types in one process-wide list, where the first registration of a name
 * wins. Turns a semicolon-separated filter text of type names into open-dialog filters or into an
 * extension test on a path. Names that match no registered type are skipped.
 */
#include "FileTypeRegistry.h"

#include <QFileInfo>

namespace tk {

namespace {
QList<FileType> &Types()
{
    static QList<FileType> types;
    return types;
}
} // namespace

void FileTypeRegistry::Register(const FileType &type)
{
    // A second type with a taken name is dropped, not merged.
    if (!IsRegistered(type.name))
        Types().append(type);
}

bool FileTypeRegistry::IsRegistered(const QString &name)
{
    for (const FileType &type : Types()) {
        if (type.name == name)
            return true;
    }
    return false;
}

FileType FileTypeRegistry::Find(const QString &name)
{
    for (const FileType &type : Types()) {
        if (type.name == name)
            return type;
    }
    return {};
}

QList<FileType> FileTypeRegistry::TypesIn(const QString &filterText)
{
    QList<FileType> found;
    for (const QString &part : filterText.split(u';', Qt::SkipEmptyParts)) {
        // Names are compared with letter case and after trimming, so " Text " finds "Text" but
        // "text" does not.
        const QString name = part.trimmed();
        if (IsRegistered(name))
            found.append(Find(name));
    }
    return found;
}

QStringList FileTypeRegistry::NameFilters(const QString &filterText)
{
    QStringList filters;
    for (const FileType &type : TypesIn(filterText)) {
        QStringList patterns;
        for (const QString &ext : type.ExtensionList())
            patterns.append(u'*' + ext);
        // A type "Text" with ".tab;.txt" gives "Text (*.tab *.txt)".
        filters.append(type.name + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

bool FileTypeRegistry::Matches(const QString &filterText, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    for (const FileType &type : TypesIn(filterText)) {
        for (const QString &ext : type.ExtensionList()) {
            // The name must be longer than the extension, so a file named only ".txt" does not
            // match.
            if (name.size() > ext.size() && name.endsWith(ext, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

void FileTypeRegistry::Clear()
{
    Types().clear();
}

} // namespace tk
