#include "core/engine/config_text.h"

#include "core/engine/encoding.h"
#include "core/system/file_names.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <cstdint>
#include <cstring>

#ifdef Q_OS_UNIX
#include "core/system/non_regular_files.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tarnex {
namespace {

ConfigText refused(const QString &problem)
{
    ConfigText result;
    result.problem = problem;
    return result;
}

ConfigText decoded(QString text, TextEncoding encoding)
{
    ConfigText result;
    result.ok = true;
    result.text = std::move(text);
    result.encoding = encoding;
    return result;
}

// Eight bytes at a time: config files are mostly ASCII, and this is the
// first pass over every file that is opened.
bool isAscii(const QByteArray &bytes)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, data + i, sizeof eight);
        if (eight & kHighBits)
            return false;
    }
    for (; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) > 0x7F)
            return false;
    }
    return true;
}

QString byteCount(qsizetype bytes)
{
    return QLocale::c().toString(bytes) + QStringLiteral(" bytes");
}

// A read that stops one byte past the limit knows only that there is more.
ConfigText tooLarge(qsizetype bytes)
{
    if (bytes == kMaxConfigFileBytes + 1) {
        return refused(QStringLiteral("the file is too large for a config file (more than %1)")
                           .arg(byteCount(kMaxConfigFileBytes)));
    }
    return refused(QStringLiteral("the file is too large for a config file (%1, at most %2)")
                       .arg(byteCount(bytes), byteCount(kMaxConfigFileBytes)));
}

// Opens the file to read; a problem when it cannot be read. What is not a
// regular file is refused before anything waits on it: opened without
// blocking, a named pipe that no program writes is seen for what it is
// instead of holding the reader (and the window) forever.
QString openToRead(const QString &path, QFile &file)
{
    const QString cannot = QStringLiteral("the file cannot be read: ");
#ifdef Q_OS_UNIX
    const int handle = ::open(fileNameToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat entry {};
    if (handle < 0 || ::fstat(handle, &entry) != 0) {
        const int error = errno;
        if (handle >= 0)
            ::close(handle);
        return cannot + QString::fromLocal8Bit(std::strerror(error));
    }
    if (!S_ISREG(entry.st_mode)) {
        ::close(handle);
        return QStringLiteral("this is a %1, not a config file").arg(nonRegularFileKind(entry.st_mode));
    }
    if (file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    ::close(handle);
#else
    file.setFileName(path);
    if (file.open(QIODevice::ReadOnly))
        return {};
#endif
    return cannot + file.errorString();
}

// Decodes bytes that may hold a config file.
ConfigText decodedText(const QByteArray &bytes)
{
    if (bytes.size() > kMaxConfigFileBytes)
        return tooLarge(bytes.size());
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) {
        return refused(QStringLiteral("the file holds a NUL byte (at byte %1), so it is not a text config file")
                           .arg(nul + 1));
    }
    if (bytes.startsWith(kUtf8ByteOrderMark)) {
        // Marked as UTF-8: a malformed sequence reads as U+FFFD.
        ConfigText marked = decoded(QString::fromUtf8(QByteArrayView(bytes).sliced(kUtf8ByteOrderMark.size())),
                                    TextEncoding::Utf8);
        marked.byteOrderMark = true;
        return marked;
    }
    if (isAscii(bytes)) // the same text in either code page
        return decoded(QString::fromLatin1(bytes), TextEncoding::Windows1252);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return decoded(std::move(text), TextEncoding::Utf8);
    return decoded(fromWindows1252(bytes), TextEncoding::Windows1252);
}

} // namespace

ConfigText configTextFromBytes(const QByteArray &bytes)
{
    ConfigText text = decodedText(bytes);
    if (text.ok)
        text.bytes = bytes;
    return text;
}

ConfigText readConfigText(const QString &path)
{
    const PathFacts facts = pathFacts(path);
    if (!facts.exists)
        return refused(QStringLiteral("the file does not exist"));
    if (facts.isFolder)
        return refused(QStringLiteral("this is a folder, not a config file"));
    if (facts.size > kMaxConfigFileBytes)
        return tooLarge(facts.size);
    if (!facts.isReadable)
        return refused(QStringLiteral("you have no permission to read the file"));
    QFile file;
    if (const QString problem = openToRead(path, file); !problem.isEmpty())
        return refused(problem);
    // One byte past the limit is enough to know a growing or non-regular file is
    // too large.
    const QByteArray bytes = file.read(kMaxConfigFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("the file cannot be read: ") + file.errorString());
    return configTextFromBytes(bytes);
}

} // namespace tarnex
