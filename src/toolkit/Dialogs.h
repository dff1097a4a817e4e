#pragma once

#include "FolderItem.h"

#include <QString>

namespace tk {

// Stands in for the modal dialogs, so that tests can answer them without a person.
class DialogScript {
public:
    virtual ~DialogScript() = default;
    virtual void MessageBox(const QString &text) = 0;
    virtual FolderItem GetOpenFile(const QString &filterText) = 0;
};

class Dialogs {
public:
    // Shows a modal message box with the text as plain text; returns once dismissed.
    static void MsgBox(const QString &text);
    // Shows the modal open dialog filtered by file-type names (semicolon separated);
    // a null reference when the user cancels.
    static FolderItem GetOpenFolderItem(const QString &filterText);

    // The script answers in place of the real dialogs; null restores them.
    static void SetScript(DialogScript *script);
    static DialogScript *Script();
};

} // namespace tk
