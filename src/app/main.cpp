#include "app/window_flow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tarnex::setApplicationIdentity();
    // The program ends when no window of it is visible any more.
    QApplication::setQuitOnLastWindowClosed(true);
    tarnex::WindowFlow windows;
    windows.start();
    return QApplication::exec();
}
