#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

#include <memory>

namespace tarnex::commands {

// The event loop that a command of the remote console runs in: the command
// line has none of its own, so one is made for the command and ends with it.
class LiveSession {
public:
    LiveSession();
    ~LiveSession();
    LiveSession(const LiveSession &) = delete;
    LiveSession &operator=(const LiveSession &) = delete;

    // Starts a job (start(), then finished() once) and returns when it has
    // finished. While it runs, standard error shows its progress when it is a
    // terminal and warnings are shown.
    template <typename Job>
    void run(Job &job)
    {
        bool done = false;
        QEventLoop loop;
        QObject::connect(&job, &Job::finished, &loop, [&] {
            done = true;
            loop.quit();
        });
        if constexpr (requires { &Job::progress; })
            QObject::connect(&job, &Job::progress, &loop, [](int done, int planned) { showProgress(done, planned); });
        job.start();
        if (!done)
            loop.exec();
        clearProgress();
    }

private:
    static void showProgress(int done, int planned);
    static void clearProgress();

    std::unique_ptr<QCoreApplication> m_application;
};

} // namespace tarnex::commands
