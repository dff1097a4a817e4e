#include "BenchProgram.h"

#include "core/App.h"
#include "core/Startup.h"
#include "core/Window1.h"
#include "toolkit/FolderItem.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"

#include <QCoreApplication>

namespace benchprogram {

void Start()
{
    grellow::EarlyStartup();
    tk::Runtime::Instance().Initialize(&grellow::LateStartup);
    // Start-up is queued for the event loop; this runs it.
    QCoreApplication::processEvents();
}

void Load(const QString &path)
{
    LoadFile(path);
    ProcessPendingEvents();
}

void LoadFile(const QString &path)
{
    ::Window1().Listbox1().DeleteAllRows();
    ::App().ProcessFile(tk::FolderItem(path));
}

void ProcessPendingEvents()
{
    // The window is shown, so the view's update requests among these paint it once.
    QCoreApplication::processEvents();
}

void ResetColumns()
{
    ::Window1().Listbox1().SetColumnCount(1);
    QCoreApplication::processEvents();
}

} // namespace benchprogram
