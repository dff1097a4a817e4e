/*
 * Shows the modal message and open dialogs. While a script is set in the file-level pointer, each
 * request goes to the script instead, and no window appears.
 */
#include "Dialogs.h"

#include "FileTypeRegistry.h"
#include "WindowTitle.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace tk {

namespace {
// Not owned here: nothing deletes it, so the script must outlive the time it stays set.
DialogScript *s_script = nullptr;
}

void Dialogs::SetScript(DialogScript *script)
{
    s_script = script;
}

DialogScript *Dialogs::Script()
{
    return s_script;
}

void Dialogs::MsgBox(const QString &text)
{
    if (s_script) {
        s_script->MessageBox(text);
        return;
    }
    // The box is parented to the active window, if any, so it stays above it while modal.
    QMessageBox box(QApplication::activeWindow());
    SetShownTitle(box, QApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

FolderItem Dialogs::GetOpenFolderItem(const QString &filterText)
{
    if (s_script)
        return s_script->GetOpenFile(filterText);
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(FileTypeRegistry::NameFilters(filterText));
    // A cancel, or an accept with no file chosen, gives a null reference.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return FolderItem();
    return FolderItem(dialog.selectedFiles().constFirst());
}

} // namespace tk
