/*
 * Normalises the semicolon-separated extension text into a list.
 */
#include "FileType.h"

namespace tk {

QStringList FileType::ExtensionList() const
{
    QStringList list;
    for (const QString &part : extensions.split(u';', Qt::SkipEmptyParts)) {
        const QString ext = part.trimmed();
        // Parts of only spaces drop out, and "txt" becomes ".txt".
        if (!ext.isEmpty())
            list.append(ext.startsWith(u'.') ? ext : u'.' + ext);
    }
    return list;
}

} // namespace tk
