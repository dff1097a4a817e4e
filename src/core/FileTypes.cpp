/*
 * Sets up the program's single file type, named application/text, for .tab, .txt, .csv and .xls
 * files. Initialize keeps a copy in the list of all types and registers the type with the toolkit.
 */
#include "FileTypes.h"

#include "toolkit/Exceptions.h"
#include "toolkit/FileTypeRegistry.h"

namespace grellow {

std::optional<tk::FileType> FileTypes::pApplicationText;
QList<tk::FileType> FileTypes::pAllFileTypes;

void FileTypes::Initialize()
{
    tk::FileType &type = pApplicationText.emplace();
    type.name = QStringLiteral("application/text");
    type.extensions = QStringLiteral(".tab;.txt;.csv;.xls");
    type.macType = QStringLiteral("TEXT");
    type.macCreator = QString();
    type.mimeType = QString();
    type.imported = true;
    type.conformsTo = QStringLiteral(", public.data");
    pAllFileTypes.append(type);
    tk::FileTypeRegistry::Register(ApplicationText());
}

const tk::FileType &FileTypes::ApplicationText()
{
    // Initialize must run first; start-up calls it before anything else.
    if (!pApplicationText)
        throw tk::NilObjectException(QStringLiteral("The file type is not set up yet."));
    return *pApplicationText;
}

QString FileTypes::All()
{
    return QStringLiteral("application/text");
}

const QList<tk::FileType> &FileTypes::AllFileTypes()
{
    return pAllFileTypes;
}

} // namespace grellow
