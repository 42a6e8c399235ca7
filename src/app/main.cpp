#include "cli/command_line.h"
#include "cli/console.h"
#include "app/windows_loader.h"

#include <QString>
#include <QStringList>

int main(int argc, char *argv[])
{
    // Without arguments the windows start, as they always have; with them the
    // command line runs on QtCore alone, without a display.
    if (argc <= 1)
        return tarnex::runWindows(argc, argv);
    tarnex::console::guardStandardStreams();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return tarnex::runCommandLine(arguments);
}
