#pragma once

#include "toolkit/FileType.h"

#include <QList>
#include <QString>
#include <optional>

namespace grellow {

// The program's one file type.
class FileTypes {
public:
    static void Initialize();
    static const tk::FileType &ApplicationText();
    // The names of all the set's types, as one filter text.
    static QString All();
    static const QList<tk::FileType> &AllFileTypes();

private:
    static std::optional<tk::FileType> pApplicationText;
    static QList<tk::FileType> pAllFileTypes;
};

} // namespace grellow
