/*
 * Wraps fsync, renameat, fsetxattr, ftruncate, ftruncate64, openat and openat64 in the test
 * executable. Each wrapper looks up the C library's own function with dlsym(RTLD_NEXT) once and
 * calls it, unless fails() says the matching entry of one process-wide table is armed. A
 * FailingCall arms its entry on construction and disarms it on destruction. fails() lets the first
 * passing calls through, then counts each failure and sets errno or raises SIGKILL. ftruncate and
 * ftruncate64 share one entry, and openat goes through fails() only for O_TMPFILE opens.
 */
#include "failing_calls.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tarnex::testing {
namespace {

struct Armed {
    // Atomic fields, so a wrapper on any thread can read them while a test arms or disarms.
    std::atomic<bool> on{false};
    std::atomic<int> error{0};
    std::atomic<int> passing{0};
    std::atomic<int> failures{0};
};

// Counts entries by taking UnnamedFile, the last enumerator, plus one.
constexpr std::size_t kCalls = std::size_t(SystemCall::UnnamedFile) + 1;
std::array<Armed, kCalls> armed;

// Whether this call fails; when it does, errno is set (or the process ends).
bool fails(SystemCall call)
{
    Armed &state = armed[std::size_t(call)];
    if (!state.on)
        return false;
    // With passing 2, the first two calls pass and count it down to 0; the third and each later
    // call fails.
    if (state.passing > 0) {
        --state.passing;
        return false;
    }
    ++state.failures;
    // With kKilled (-1) the process gets SIGKILL here and the call never returns.
    if (state.error == FailingCall::kKilled)
        ::raise(SIGKILL);
    errno = state.error;
    return true;
}

template<typename Function>
Function next(const char *name)
{
    // RTLD_NEXT finds the next definition of name after this object in lookup order.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

FailingCall::FailingCall(SystemCall call, int error, int passing)
    : m_call(call)
{
    // A second FailingCall on the same call shares this entry: it overwrites the settings, and
    // destroying either one disarms both.
    Armed &state = armed[std::size_t(call)];
    state.error = error;
    state.passing = passing;
    state.failures = 0;
    // on is set last, so a call that sees it armed also sees the new error, passing and failures.
    state.on = true;
}

FailingCall::~FailingCall()
{
    // Only on is cleared; failures() keeps its count.
    armed[std::size_t(m_call)].on = false;
}

int FailingCall::failures() const
{
    return armed[std::size_t(m_call)].failures;
}

} // namespace tarnex::testing

using tarnex::testing::SystemCall;
using tarnex::testing::fails;
using tarnex::testing::next;

// The C library's names, defined here with its own declarations.
extern "C" {

int fsync(int file)
{
    static const auto real = next<int (*)(int)>("fsync");
    return fails(SystemCall::Sync) ? -1 : real(file);
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to) __THROW
{
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    return fails(SystemCall::Rename) ? -1 : real(fromFolder, from, toFolder, to);
}

int fsetxattr(int file, const char *name, const void *value, size_t size, int flags) __THROW
{
    static const auto real = next<int (*)(int, const char *, const void *, size_t, int)>("fsetxattr");
    return fails(SystemCall::SetAttribute) ? -1 : real(file, name, value, size, flags);
}

int ftruncate(int file, off_t length) __THROW
{
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    return fails(SystemCall::Truncate) ? -1 : real(file, length);
}

int ftruncate64(int file, off64_t length) __THROW
{
    static const auto real = next<int (*)(int, off64_t)>("ftruncate64");
    return fails(SystemCall::Truncate) ? -1 : real(file, length);
}

} // extern "C"

namespace {

using OpenAt = int (*)(int, const char *, int, ...);

// openat and openat64 (which large-file builds call instead): the mode comes
// only with a file that may be made.
int openFile(OpenAt real, int folder, const char *path, int flags, va_list arguments)
{
    // O_TMPFILE includes the O_DIRECTORY bit, hence the full-mask test. The mode is read as int,
    // since variadic arguments narrower than int are promoted.
    const bool takesMode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
    const mode_t mode = takesMode ? mode_t(va_arg(arguments, int)) : 0;
    // Only O_TMPFILE opens can be made to fail; every other open reaches the library.
    if ((flags & O_TMPFILE) == O_TMPFILE && fails(SystemCall::UnnamedFile))
        return -1;
    return real(folder, path, flags, mode);
}

} // namespace

extern "C" {

int openat(int folder, const char *path, int flags, ...)
{
    static const auto real = next<OpenAt>("openat");
    va_list arguments;
    va_start(arguments, flags);
    const int opened = openFile(real, folder, path, flags, arguments);
    va_end(arguments);
    return opened;
}

int openat64(int folder, const char *path, int flags, ...)
{
    static const auto real = next<OpenAt>("openat64");
    va_list arguments;
    va_start(arguments, flags);
    const int opened = openFile(real, folder, path, flags, arguments);
    va_end(arguments);
    return opened;
}

} // extern "C"
