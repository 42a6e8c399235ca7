#include "app/windows_loader.h"

#include "app/windows_module.h"
#include "cli/terminal.h"

#include <QtGlobal>

#include <cstdlib>

#if defined(TARNEX_WINDOWS_LINKED)

namespace tarnex {
namespace {

void reportNoDisplay(const char *display);

int startWindows(int argc, char *argv[])
{
    return tarnexRunWindows(&argc, argv, reportNoDisplay);
}

} // namespace
} // namespace tarnex

#else

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_DARWIN)
#include <mach-o/dyld.h>
#endif

namespace tarnex {
namespace {

void reportNoDisplay(const char *display);

// The folder of the running program, found before any application object
// exists (the windows' module creates it).
QString programFolder(const char *argv0)
{
#if defined(Q_OS_WIN)
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        return QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath();
#elif defined(Q_OS_DARWIN)
    char path[4096];
    uint32_t size = sizeof path;
    if (_NSGetExecutablePath(path, &size) == 0)
        return QFileInfo(QString::fromLocal8Bit(path)).canonicalPath();
#else
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!self.isEmpty())
        return QFileInfo(self).absolutePath();
#endif
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

int startWindows(int argc, char *argv[])
{
    const QDir folder(programFolder(argv[0]));
    // Beside the program in the build tree and on Windows; in the program's
    // own folder under libexec after installing; in the bundle's plug-ins on macOS.
    const QStringList places = {
        folder.absolutePath(),
        folder.absoluteFilePath(QStringLiteral(TARNEX_WINDOWS_MODULE_DIR)),
        folder.absoluteFilePath(QStringLiteral("../PlugIns")),
    };
    QStringList problems;
    for (const QString &place : places) {
        QLibrary module(QDir(place).absoluteFilePath(QStringLiteral(TARNEX_WINDOWS_MODULE)));
        if (auto run = reinterpret_cast<RunWindows>(module.resolve(TARNEX_WINDOWS_ENTRY)))
            return run(&argc, argv, reportNoDisplay);
        problems.append(module.errorString());
    }
    terminal::error(QStringLiteral("cannot load the windows:\n  ") + problems.join(QLatin1String("\n  ")));
    return terminal::Failed;
}

} // namespace
} // namespace tarnex

#endif

namespace tarnex {
namespace {

// The one line that ends the program when the windows have no display,
// with `why`.
void tellNoDisplay(const QString &why)
{
    terminal::error(QStringLiteral("the window needs a display, and %1; the command line needs none: "
                                   "tarnex-config --help")
                        .arg(why));
}

// Called by the windows while Qt is about to abort: says so and ends the
// program at once, as without a display.
void reportNoDisplay(const char *display)
{
    const QString name = QString::fromLocal8Bit(display);
    tellNoDisplay(name.isEmpty() ? QStringLiteral("none can be reached")
                                 : QStringLiteral("the display %1 cannot be reached").arg(name));
    std::_Exit(terminal::UsageError);
}

// Whether a window can show at all. On Linux and the BSDs the windows need an
// X or a Wayland display; a platform chosen in QT_QPA_PLATFORM (offscreen,
// say) is Qt's to judge. Windows and macOS always have their desktop.
bool displayFound()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

} // namespace

int runWindows(int argc, char *argv[])
{
    // Checked before any application object exists: without a display Qt
    // would end the program with a message of its own.
    if (!displayFound()) {
        tellNoDisplay(QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set"));
        return terminal::UsageError;
    }
    return startWindows(argc, argv);
}

} // namespace tarnex
