// The least a Qt Widgets program does to show a window: what start-up is measured
// against. Usage: minimal_window TITLE [TEXT]
// With TEXT the window shows it in a label, so fonts are loaded and text is drawn,
// which an empty window never does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Empty"));
    window.resize(600, 400);
    if (argc > 2)
        (new QLabel(QString::fromLocal8Bit(argv[2]), &window))->move(20, 14);
    window.show();
    return QApplication::exec();
}
