#pragma once

#include <QString>
#include <QStringList>

namespace tk {

// A named file type; its name stands for its extensions in filter texts.
struct FileType {
    QString name;
    QString extensions; // ".tab;.txt": each with its full stop, semicolon separated
    QString macType;
    QString macCreator;
    QString mimeType;
    bool imported = false;
    QString conformsTo;
    QString uti;

    QStringList ExtensionList() const;
};

} // namespace tk
