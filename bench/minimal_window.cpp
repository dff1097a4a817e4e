// The least a Qt Widgets program does to show a window: what start-up is measured
// against. Usage: minimal_window TITLE
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Empty"));
    window.resize(600, 400);
    window.show();
    return QApplication::exec();
}
