#include "cli/command_line.h"
#include "cli/terminal.h"
#include "app/windows_loader.h"
#include "core/system/file_names.h"

#include <QString>
#include <QStringList>

#include <csignal>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    // Past a file-size limit (ulimit -f) the system kills the program in the
    // middle of a save unless this signal is ignored; ignored, the write
    // fails, and the save says why and keeps the old file.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Without arguments the windows start, as they always have; with them the
    // command line runs on QtCore alone, without a display.
    if (argc <= 1)
        return tarnex::runWindows(argc, argv);
    tarnex::terminal::guardStandardStreams();
    // A file name keeps its bytes, UTF-8 or not, so that the file it names is
    // the one read and written.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(tarnex::fileNameFromBytes(QByteArray(argv[i])));
    return tarnex::runCommandLine(arguments);
}
