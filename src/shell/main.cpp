#include "shell.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tarnex::setApplicationIdentity();
    // The program ends when no window of it is visible any more.
    QApplication::setQuitOnLastWindowClosed(true);
    tarnex::Shell shell;
    shell.start();
    return QApplication::exec();
}
