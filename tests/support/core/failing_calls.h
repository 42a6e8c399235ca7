#pragma once

// System calls of the save that a test makes fail, in its own process: the
// test executable that links this support defines them itself, ahead of the
// C library, and passes every call on to the library's own unless a
// FailingCall is armed. So a test can show what a late EIO of fsync, a
// rename that fails or a kill in the middle of a save does, on a real file
// system, with the program's own code.

namespace tarnex::testing {

enum class SystemCall {
    Sync,         // fsync
    Rename,       // renameat
    SetAttribute, // fsetxattr
    Truncate,     // ftruncate
    UnnamedFile,  // openat with O_TMPFILE, a file without a name
};

// While it lives, each call of `call` after the first `passing` fails with
// `error` (errno), or with kKilled ends the process by SIGKILL there, as a
// kill at that moment would.
class FailingCall {
public:
    static constexpr int kKilled = -1;

    FailingCall(SystemCall call, int error, int passing = 0);
    ~FailingCall();
    FailingCall(const FailingCall &) = delete;
    FailingCall &operator=(const FailingCall &) = delete;

    // How many calls it made fail.
    int failures() const;

private:
    SystemCall m_call;
};

} // namespace tarnex::testing
