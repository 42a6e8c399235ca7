/*
 * Carries the command line's traffic with the standard streams. Results go to standard output, and
 * errors, warnings and hints go to standard error, each message made printable first.
 * guardStandardStreams sets outputClosed, after which every writeOut fails at once. warningsShown
 * decides whether warnings and hints print, while warningsGiven records every warning either way.
 */
#include "cli/terminal.h"

#include "core/engine/config_text.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarnex::terminal {
namespace {

// Set when descriptor 1 was closed at start: output to the null device put in its place is
// reported as failed instead of vanishing.
bool outputClosed = false;
bool warningsShown = true;
QStringList warningsGiven;

void writeError(const char *kind, const QString &message)
{
    const QByteArray line =
        "tarnex-config: " + QByteArray(kind) + ": " + printable(message, true).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

QString printable(QStringView text, bool keepLineEnds)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        // A carriage return is escaped even with keepLineEnds; ESC (0x1B) becomes \x1b, while
        // U+00A0 and above pass unchanged.
        if (!control || (keepLineEnds && (code == u'\n' || code == u'\t')))
            shown += c;
        else
            shown += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
    }
    return shown;
}

void guardStandardStreams()
{
#if defined(Q_OS_UNIX)
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // Only EBADF marks a descriptor closed; any other failure of fcntl leaves it alone.
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (stream == STDOUT_FILENO)
            outputClosed = true;
        // With 0, 1 and 2 checked in order, open usually gets the closed descriptor itself as the
        // lowest free one; dup2 covers the case where it does not.
        const int null = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null != -1 && null != stream) {
            dup2(null, stream);
            close(null);
        }
    }
#endif
}

bool writeOut(const QByteArray &bytes)
{
    if (outputClosed)
        return false;
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // fflush runs even after a short fwrite, and both must succeed for true.
    return std::fflush(stdout) == 0 && written == size_t(bytes.size());
}

bool writeOut(const QString &text)
{
    return writeOut(text.toLocal8Bit());
}

Status printResult(const QByteArray &bytes)
{
    if (writeOut(bytes))
        return Succeeded;
    error(QStringLiteral("cannot write to standard output"));
    return Failed;
}

Status printResult(const QString &text)
{
    return printResult(text.toLocal8Bit());
}

Status printJson(const QByteArray &json)
{
    // Outside its strings a JSON text holds ASCII only, so every such
    // character stands in a string.
    QByteArray escaped;
    escaped.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<unsigned char>(json[i]);
        const auto next = i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) : 0;
        const bool c1 = byte == 0xC2 && next >= 0x80 && next < 0xA0;
        if (byte == 0x7F || c1) {
            const int code = byte == 0x7F ? 0x7F : static_cast<unsigned char>(json[++i]);
            escaped += "\\u00" + QByteArray::number(code, 16);
        } else {
            escaped += char(byte);
        }
    }
    return printResult(escaped);
}

void error(const QString &message)
{
    writeError("error", message);
}

void warning(const QString &message)
{
    // Recorded even when hidden, so a report still lists it; hints are never recorded.
    warningsGiven.append(message);
    if (warningsShown)
        writeError("warning", message);
}

void hint(const QString &message)
{
    if (warningsShown)
        writeError("hint", message);
}

void setWarningsShown(bool shown)
{
    warningsShown = shown;
}

bool warningsAreShown()
{
    return warningsShown;
}

const QStringList &givenWarnings()
{
    return warningsGiven;
}

bool readIn(QByteArray &bytes)
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return false;
    bytes.clear();
    // wanted falls to 0 once bytes reach one byte past kMaxConfigFileBytes, so an oversized input
    // shows to the caller as bytes longer than the limit.
    for (qsizetype wanted = kMaxConfigFileBytes + 1; wanted > 0; wanted = kMaxConfigFileBytes + 1 - bytes.size()) {
        const QByteArray more = in.read(wanted);
        if (more.isEmpty())
            break;
        bytes += more;
    }
    return in.error() == QFileDevice::NoError;
}

bool isStandardOutput(const QString &name)
{
#if defined(Q_OS_UNIX)
    struct stat named {};
    struct stat output {};
    // stat follows /dev/stdout to the terminal or pipe itself; a regular file is left out so a
    // redirect to a file is treated as that file.
    return ::stat(QFile::encodeName(name).constData(), &named) == 0 && ::fstat(STDOUT_FILENO, &output) == 0
        && !S_ISREG(output.st_mode) && named.st_dev == output.st_dev && named.st_ino == output.st_ino;
#else
    Q_UNUSED(name);
    return false;
#endif
}

} // namespace tarnex::terminal
