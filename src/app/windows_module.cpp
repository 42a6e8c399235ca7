// The windows as a module of their own: the program loads it only when it
// starts without a command, so that commands run with QtCore alone.

#include "app/window_flow.h"
#include "app/windows_module.h"

#include <QApplication>

extern "C" Q_DECL_EXPORT int tarnexRunWindows(int *argc, char **argv)
{
    QApplication app(*argc, argv);
    tarnex::setApplicationIdentity();
    tarnex::WindowFlow windows;
    windows.start();
    return QApplication::exec();
}
