/*
 * Registers itself as the dialog script while alive, records every message text and answers every
 * open dialog with a default FolderItem.
 */
#include "BenchDialogs.h"

BenchDialogs::BenchDialogs()
{
    tk::Dialogs::SetScript(this);
}

BenchDialogs::~BenchDialogs()
{
    if (tk::Dialogs::Script() == this)
        tk::Dialogs::SetScript(nullptr);
}

void BenchDialogs::MessageBox(const QString &text)
{
    messages.append(text);
}

tk::FolderItem BenchDialogs::GetOpenFile(const QString &)
{
    return tk::FolderItem();
}
