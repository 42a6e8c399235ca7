/*
 * Gives LiveSession a QCoreApplication when none exists yet, and draws a one-line request counter
 * on standard error.
 */
#include "cli/live_session.h"

#include "cli/terminal.h"

#include <QString>

#include <cstdio>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace tarnex::commands {
namespace {

// QCoreApplication keeps references to argc and argv for its whole life, so they live in static
// storage rather than on the constructor's stack.
int gArgc = 1;
char gName[] = "tarnex-config";
char *gArgv[] = {gName, nullptr};

bool progressShown()
{
#if defined(Q_OS_UNIX)
    return terminal::warningsAreShown() && isatty(STDERR_FILENO);
#else
    return false;
#endif
}

} // namespace

LiveSession::LiveSession()
{
    // An existing application is reused; only one made here is owned and destroyed with the
    // session.
    if (!QCoreApplication::instance())
        m_application = std::make_unique<QCoreApplication>(gArgc, gArgv);
}

LiveSession::~LiveSession() = default;

void LiveSession::showProgress(int done, int planned)
{
    if (!progressShown())
        return;
    // The leading carriage return lets each count overwrite the previous one on the same line.
    const QByteArray line = QStringLiteral("\rtarnex-config: %1 of %2 requests answered ").arg(QString::number(done), QString::number(planned)).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

void LiveSession::clearProgress()
{
    if (!progressShown())
        return;
    // Sixty spaces between carriage returns wipe the counter and leave the cursor at the start of
    // the line.
    const QByteArray blank = '\r' + QByteArray(60, ' ') + '\r';
    std::fwrite(blank.constData(), 1, size_t(blank.size()), stderr);
    std::fflush(stderr);
}

} // namespace tarnex::commands
