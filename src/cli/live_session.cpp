#include "cli/live_session.h"

#include "cli/console.h"
#include "core/file/opened_config.h"
#include "core/settings/value_rules.h"

#include <QString>

#include <algorithm>
#include <cstdio>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace tarnex::commands {
namespace {

int gArgc = 1;
char gName[] = "tarnex-config";
char *gArgv[] = {gName, nullptr};

bool progressShown()
{
#if defined(Q_OS_UNIX)
    return console::warningsAreShown() && isatty(STDERR_FILENO);
#else
    return false;
#endif
}

// The value that the file gives a setting's variable, as the server takes it.
QString fileValue(const OpenedConfig &opened, QStringView variable)
{
    const SettingCommand *command = opened.document().winningCommand(variable);
    return command ? command->value : QString();
}

} // namespace

LiveSession::LiveSession()
{
    if (!QCoreApplication::instance())
        m_application = std::make_unique<QCoreApplication>(gArgc, gArgv);
}

LiveSession::~LiveSession() = default;

void LiveSession::showProgress(int done, int planned)
{
    if (!progressShown())
        return;
    const QByteArray line = QStringLiteral("\rtarnex-config: %1 of %2 requests answered ").arg(QString::number(done), QString::number(planned)).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

void LiveSession::clearProgress()
{
    if (!progressShown())
        return;
    const QByteArray blank = '\r' + QByteArray(60, ' ') + '\r';
    std::fwrite(blank.constData(), 1, size_t(blank.size()), stderr);
    std::fflush(stderr);
}

quint16 titleDefaultPort(const Title &title)
{
    const Binding *port = title.binding(u"net_port");
    const auto row = std::find_if(title.defaults.begin(), title.defaults.end(), [port](const DefaultRow &each) {
        return port && port->control == QStringView(each.control);
    });
    const std::optional<quint16> number =
        row != title.defaults.end() && row->text ? remote::parsePort(QStringView(row->text)) : std::nullopt;
    Q_ASSERT(number); // every title's table gives net_port a default
    return number.value_or(0);
}

remote::ServerAddress serverOfConfig(const OpenedConfig &opened)
{
    const Title &title = opened.title();
    remote::ServerAddress server{QStringLiteral("127.0.0.1"), titleDefaultPort(title)};
    const QString host = fileValue(opened, u"net_ip");
    const bool anyAddress = host == u"0.0.0.0" || host == u"::";
    if (!host.isEmpty() && !anyAddress
        && valueFindings(u"net_ip", host, ValueForm::Quoted, Content::Address).isEmpty())
        server.host = host;
    if (const std::optional<quint16> port = remote::parsePort(fileValue(opened, u"net_port")))
        server.port = *port;
    return server;
}

} // namespace tarnex::commands
