#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The program run as a script runs it: no display, results on standard
// output, messages on standard error, and the exit status. The test's
// target defines TARNEX_PROGRAM.
namespace tarnex::testing {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// An environment without a display and without a stored password: a server
// in a container, with the settings in a folder of its own.
inline QProcessEnvironment headless(const QString &configHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    return environment;
}

inline Run runProgram(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TARNEX_PROGRAM), arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        qWarning("the program did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

} // namespace tarnex::testing
