/*
 * Runs a real engine process for tests and asks it questions over the remote console. start()
 * makes a fresh temporary folder, writes the password file and launches the server with its output
 * going to server.log. It then polls that log until the map is loaded and keeps sending status
 * requests until one is answered. The log is reread from disk on every call, and the request
 * counts found in it feed m_pacer, so each rcon call first waits until the server's rate limit has
 * room. Each send waits in a local event loop that the reply callback ends.
 */
#include "support/remote/openarena_server.h"


#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTimer>
#include <QUdpSocket>

namespace tarnex::testing {
namespace {

const QString kLogFile = QStringLiteral("server.log");

int countOf(const QByteArray &log, QByteArrayView what)
{
    return int(log.count(what));
}

// Lets the event loop run for a while.
void pause(qint64 ms)
{
    // A nested event loop rather than a sleep, so that timers and socket signals, including the
    // remote console's replies, are still handled while waiting.
    QEventLoop loop;
    QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

QString OpenArenaServer::program()
{
    const QString chosen = qEnvironmentVariable("TARNEX_OPENARENA_SERVER");
    return chosen.isEmpty() ? QStringLiteral("/usr/games/openarena-server") : chosen;
}

bool OpenArenaServer::available()
{
    const QFileInfo info(program());
    return info.isFile() && info.isExecutable();
}

OpenArenaServer::OpenArenaServer()
{
    m_clock.start();
}

OpenArenaServer::~OpenArenaServer()
{
    stop();
}

quint16 OpenArenaServer::freePort()
{
    QUdpSocket socket;
    // Port 0 lets the system choose the port; the socket is destroyed on return, which releases
    // the port again.
    socket.bind(QHostAddress::LocalHost, 0);
    return socket.localPort();
}

bool OpenArenaServer::start(const QString &password, QString *problem, int timeoutMs)
{
    // Replacing the pointer destroys any earlier temporary folder, so a second start() begins with
    // an empty folder.
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        *problem = QStringLiteral("no temporary folder: ") + m_dir->errorString();
        return false;
    }
    m_folder = m_dir->path();
    m_password = password;
    m_port = freePort();
    QDir(m_folder).mkpath(QStringLiteral("baseoa"));
    // The +exec below names this file without a folder, so it goes under baseoa in the folder that
    // is passed as fs_homepath and HOME.
    QFile passwordFile(m_folder + QStringLiteral("/baseoa/tarnex_password.cfg"));
    if (!passwordFile.open(QIODevice::WriteOnly)
        || passwordFile.write("set rconpassword \"" + password.toLatin1() + "\"\n") < 0) {
        *problem = QStringLiteral("cannot write the password file");
        return false;
    }
    passwordFile.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_folder);
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(m_folder);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Output is merged into one file, which log(), requestsSeen() and requestsDropped() reread on
    // each call.
    m_process.setStandardOutputFile(m_folder + u'/' + kLogFile);
    m_process.setStandardInputFile(QProcess::nullDevice());
    QStringList arguments = {
        QStringLiteral("+set"), QStringLiteral("dedicated"), QStringLiteral("1"),
        QStringLiteral("+set"), QStringLiteral("developer"), QStringLiteral("1"),
        QStringLiteral("+set"), QStringLiteral("net_ip"), QStringLiteral("127.0.0.1"),
        QStringLiteral("+set"), QStringLiteral("net_port"), QString::number(m_port),
        QStringLiteral("+set"), QStringLiteral("fs_homepath"), m_folder,
    };
    // With an empty password no file is exec'ed, so the server gets no rconpassword.
    if (!password.isEmpty())
        arguments << QStringLiteral("+exec") << QStringLiteral("tarnex_password.cfg");
    arguments << QStringLiteral("+map") << QStringLiteral("oa_dm1");
    // Line by line into the log, so that it shows each request as soon as
    // the server takes it (a file would otherwise get it in blocks).
    m_process.start(QStringLiteral("stdbuf"), QStringList{QStringLiteral("-oL"), program()} + arguments);
    // stdbuf wraps the program, so a missing stdbuf also shows up here as a failure to start.
    if (!m_process.waitForStarted(10000)) {
        *problem = QStringLiteral("%1 did not start: %2").arg(program(), m_process.errorString());
        return false;
    }
    // The map runs once its bots' navigation is loaded.
    QElapsedTimer waited;
    waited.start();
    // Polls every 100 ms. It gives up early if the process has exited, and reports the last 2000
    // bytes of the log as the reason.
    while (!log().contains("AAS initialized")) {
        if (m_process.state() != QProcess::Running || waited.elapsed() > timeoutMs) {
            *problem = QStringLiteral("the server did not run its map: ") + QString::fromLatin1(log().right(2000));
            return false;
        }
        pause(100);
    }
    // Its first frames, then one status request to see that it answers.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Every attempt, including the first, is paced like a real request, so these status checks
        // count against the server's rate limit as well.
        waitForRoom(1);
        remote::RemoteConsole console(QHostAddress::LocalHost, m_port);
        bool answered = false;
        bool done = false;
        QEventLoop loop;
        console.requestStatus([&](const remote::Reply &reply) {
            answered = reply.answered();
            done = true;
            loop.quit();
        });
        // The callback may already have run inside requestStatus. Calling quit() before exec()
        // would not stop the loop, so it would hang.
        if (!done)
            loop.exec();
        if (answered)
            return true;
    }
    *problem = QStringLiteral("the server runs its map but does not answer");
    return false;
}

void OpenArenaServer::stop()
{
    // Does nothing once the process has ended, so calling stop() and then the destructor is
    // harmless.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // A polite terminate first; kill only if the server is still running after 5 s.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString OpenArenaServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QByteArray OpenArenaServer::log() const
{
    QFile file(m_folder + u'/' + kLogFile);
    // A missing or unreadable log gives an empty array, so searches of the log simply find nothing
    // yet.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int OpenArenaServer::requestsSeen() const
{
    return countOf(log(), "SV packet 127.0.0.1");
}

int OpenArenaServer::requestsDropped() const
{
    return countOf(log(), "exceeded, dropping request");
}

void OpenArenaServer::waitForRoom(int requests)
{
    // The requests seen since the last count, as if all had come now: the
    // bucket is never thought emptier than the server holds it.
    const int seen = requestsSeen();
    // m_counted makes sure each request found in the log is noted in the pacer only once, however
    // often this runs.
    for (; m_counted < seen; ++m_counted)
        m_pacer.noteSent(m_clock.elapsed());
    // One to spare: the server counts by its own clock, in its own frames,
    // so the harness never fills its bucket to the brim.
    const remote::RequestPacer::Limit limit = remote::RequestPacer::kEngineLimit;
    // With requests = 2, this asks for room for 3. When requests + 1 is more than the burst, it
    // asks for a full burst and adds one more period on top.
    const qint64 wait = requests + 1 > limit.burst
        ? m_pacer.waitMs(m_clock.elapsed(), limit.burst) + limit.periodMs
        : m_pacer.waitMs(m_clock.elapsed(), requests + 1);
    if (wait > 0)
        pause(std::min<qint64>(wait, 13000));
}

QByteArray OpenArenaServer::rcon(const QByteArray &command, remote::RequestKind kind)
{
    return rconReply(command, kind).text;
}

remote::Reply OpenArenaServer::rconReply(const QByteArray &command, remote::RequestKind kind)
{
    waitForRoom(2);
    remote::RemoteConsole console(QHostAddress::LocalHost, m_port);
    // The password is read on each call, so setPassword() takes effect from the next command on.
    console.setPassword(m_password.toLatin1());
    remote::Reply answer;
    bool done = false;
    QEventLoop loop;
    console.send(kind, command, [&](const remote::Reply &reply) {
        answer = reply;
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec();
    return answer;
}


} // namespace tarnex::testing
