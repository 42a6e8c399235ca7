#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarnex::testing {

// A named pipe (FIFO) for the tests of names that are no regular file. A
// program that opens one to read waits for a writer; so that a test of a
// program that waits fails instead of hanging, the pipe is opened for writing
// and closed again (an empty input) once `patience` has passed, for as long
// as it exists.
class NamedPipe {
public:
    explicit NamedPipe(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(5))
        : m_path(QFile::encodeName(path))
    {
#if defined(Q_OS_UNIX)
        if (::mkfifo(m_path.constData(), 0644) != 0)
            return;
        m_made = true;
        m_unblocker = std::thread([this, patience] {
            const auto start = std::chrono::steady_clock::now();
            while (!m_gone) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (std::chrono::steady_clock::now() - start < patience)
                    continue;
                const int writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0)
                    ::close(writer);
            }
        });
#else
        Q_UNUSED(patience);
#endif
    }

    ~NamedPipe()
    {
        m_gone = true;
        if (m_unblocker.joinable())
            m_unblocker.join();
#if defined(Q_OS_UNIX)
        if (m_made)
            ::unlink(m_path.constData());
#endif
    }

    NamedPipe(const NamedPipe &) = delete;
    NamedPipe &operator=(const NamedPipe &) = delete;

    bool isReady() const { return m_made; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_gone{false};
    std::thread m_unblocker;
};

} // namespace tarnex::testing
