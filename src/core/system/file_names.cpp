#include "core/system/file_names.h"

#ifdef Q_OS_UNIX
#include "core/system/unix_files.h"

#include <QStringDecoder>
#include <QStringView>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFile>
#include <QFileInfo>
#endif

namespace tarnex {

#ifdef Q_OS_UNIX
namespace {

// The stand-ins for the bytes 0x80 to 0xFF that are not part of valid UTF-8:
// low surrogates, which UTF-8 cannot hold.
constexpr char16_t kByteStandIns = 0xDC00;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The bytes of the valid UTF-8 character at bytes[i]; 0 when none starts there.
qsizetype utf8CharacterAt(const QByteArray &bytes, qsizetype i)
{
    const auto at = [&bytes](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    // The range of the second byte that keeps the character valid: no
    // overlong form, no surrogate, nothing past U+10FFFF.
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (qsizetype k = i + 2; k < i + length; ++k) {
        if (!isContinuation(at(k)))
            return 0;
    }
    return length;
}

bool isByteStandIn(QStringView name, qsizetype i)
{
    const char16_t unit = name[i].unicode();
    return unit >= kByteStandIns + 0x80 && unit <= kByteStandIns + 0xFF && !(i > 0 && name[i - 1].isHighSurrogate());
}

// Whether a folder is the list of this process's open descriptors:
// /proc/<this process>/fd, or a thread's own list under its task folder.
bool isOwnDescriptorFolder(const QByteArray &folder)
{
    char *resolved = ::realpath(folder.constData(), nullptr);
    if (!resolved)
        return false;
    const QByteArray real(resolved);
    std::free(resolved);
    const QByteArray own = "/proc/" + QByteArray::number(::getpid());
    return real == own + "/fd" || (real.startsWith(own + "/task/") && real.endsWith("/fd"));
}

// The descriptor number a name in such a folder gives; -1 for another name.
int descriptorNumber(const QByteArray &name)
{
    bool isNumber = false;
    const int number = name.toInt(&isNumber);
    return isNumber && number >= 0 && name == QByteArray::number(number) ? number : -1;
}

} // namespace

QString fileNameFromBytes(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8.decode(bytes);
    if (!utf8.hasError())
        return name;
    name.clear();
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = utf8CharacterAt(bytes, i);
        if (length == 0) {
            name += QChar(char16_t(kByteStandIns + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + i, length);
        i += length;
    }
    return name;
}

QByteArray fileNameToBytes(const QString &name)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isByteStandIn(name, i))
            continue;
        bytes += QStringView(name).sliced(runStart, i - runStart).toUtf8();
        bytes += char(name[i].unicode() - kByteStandIns);
        runStart = i + 1;
    }
    bytes += QStringView(name).sliced(runStart).toUtf8();
    return bytes;
}

PathFacts pathFacts(const QString &path)
{
    const QByteArray bytes = fileNameToBytes(path);
    struct stat entry {};
    PathFacts facts;
    if (bytes.isEmpty() || ::stat(bytes.constData(), &entry) != 0)
        return facts;
    facts.exists = true;
    facts.isFolder = S_ISDIR(entry.st_mode);
    facts.isRegularFile = S_ISREG(entry.st_mode);
    facts.size = entry.st_size;
    facts.isReadable = ::access(bytes.constData(), R_OK) == 0;
    return facts;
}

int ownDescriptorNamed(const QString &path)
{
    // /dev/stdout is a link to /proc/self/fd/1, which is a link to the file
    // itself: the descriptor shows in the chain, before the file does.
    constexpr int kMostLinks = 40;
    QByteArray current = fileNameToBytes(path);
    for (int links = 0; links <= kMostLinks && !current.isEmpty(); ++links) {
        const int number = descriptorNumber(unix_files::nameOf(current));
        if (number >= 0 && isOwnDescriptorFolder(unix_files::folderOf(current)))
            return number;
        struct stat entry {};
        QByteArray target;
        if (::lstat(current.constData(), &entry) != 0 || !S_ISLNK(entry.st_mode)
            || !unix_files::linkTarget(current, entry.st_size, target))
            return -1;
        current = target;
    }
    return -1;
}

bool isSameFile(const QString &a, const QString &b)
{
    const QByteArray first = fileNameToBytes(a);
    const QByteArray second = fileNameToBytes(b);
    struct stat one {};
    struct stat other {};
    return !first.isEmpty() && !second.isEmpty() && ::stat(first.constData(), &one) == 0
        && ::stat(second.constData(), &other) == 0 && one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

#else

QString fileNameFromBytes(const QByteArray &bytes)
{
    return QFile::decodeName(bytes);
}

QByteArray fileNameToBytes(const QString &name)
{
    return QFile::encodeName(name);
}

PathFacts pathFacts(const QString &path)
{
    const QFileInfo info(path);
    return {info.exists(), info.isDir(), info.isFile(), info.size(), info.isReadable()};
}

bool isSameFile(const QString &a, const QString &b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

int ownDescriptorNamed(const QString &)
{
    return -1;
}

#endif

} // namespace tarnex
