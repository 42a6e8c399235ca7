// The windows as a module of their own: the program loads it only when it
// starts without a command, so that commands run with QtCore alone.

#include "app/window_flow.h"
#include "app/windows_module.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A message of Qt's, kept with what it needs to be passed on.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

NoDisplayReport reportNoDisplay = nullptr;
QtMessageHandler passOn = nullptr;
std::vector<HeldMessage> held;

// Whether one of Qt's messages says that it could not connect to the display
// (X11 or Wayland).
bool saysNoDisplay(const QString &message)
{
    return message.contains(QLatin1String("could not connect to display"), Qt::CaseInsensitive)
           || message.contains(QLatin1String("Failed to create wl_display"), Qt::CaseInsensitive);
}

// The messages held go on as Qt gives them, and so do those that follow.
void passOnHeldMessages()
{
    qInstallMessageHandler(passOn);
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(message.file.isNull() ? nullptr : message.file.constData(), message.line,
                                         message.function.isNull() ? nullptr : message.function.constData(),
                                         message.category.isNull() ? nullptr : message.category.constData());
        passOn(message.type, context, message.text);
    }
    held.clear();
}

// While the application object connects to the display, Qt's messages wait.
// A display that cannot be reached ends in Qt's fatal message (after its
// warning that it could not connect, "... Reinstalling the application may
// fix this problem."), which becomes the program's own report (one line,
// exit status 2) instead of an abort. Any other fatal message (a platform
// plug-in that is missing) goes on as Qt gives it.
void holdWhileConnecting(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg && std::any_of(held.cbegin(), held.cend(), [](const HeldMessage &warning) {
            return saysNoDisplay(warning.text);
        })) {
        QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty())
            display = qgetenv("WAYLAND_DISPLAY");
        reportNoDisplay(display.constData());
        std::abort(); // not reached: the report ends the program
    }
    if (type == QtFatalMsg) {
        passOnHeldMessages();
        passOn(type, context, message);
        return;
    }
    held.push_back({type, context.file, context.function, context.category, context.line, message});
}

} // namespace

extern "C" Q_DECL_EXPORT int tarnexRunWindows(int *argc, char **argv, NoDisplayReport noDisplay)
{
    reportNoDisplay = noDisplay;
    passOn = qInstallMessageHandler(holdWhileConnecting);
    QApplication app(*argc, argv);
    passOnHeldMessages();
    tarnex::setApplicationIdentity();
    tarnex::WindowFlow windows;
    windows.start();
    return QApplication::exec();
}
