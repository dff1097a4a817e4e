#include "Startup.h"
#include "toolkit/Runtime.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    tk::Runtime runtime(argc, argv);
    // Not the display name: Qt would add it to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("Grellow"));
    QGuiApplication::setDesktopFileName(QStringLiteral("grellow"));
    grellow::Main();
    return runtime.Exit();
}
