#include "Startup.h"
#include "toolkit/Runtime.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    tk::Runtime runtime(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Grellow"));
    QGuiApplication::setDesktopFileName(QStringLiteral("grellow"));
    grellow::Main();
    return runtime.Exit();
}
