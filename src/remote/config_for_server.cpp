#include "remote/config_for_server.h"

#include "core/engine/console_commands.h"
#include "core/titles/common_variables.h"
#include "core/titles/secret_values.h"
#include "core/values/value_rules.h"
#include "remote/live_routes.h"

#include <algorithm>

namespace tarnex::remote {
namespace {

// The command word that a file's command sets its variable with: set,
// seta, sets or setu, so that a variable gets the flags the file gives it;
// set for the bare form.
QString commandWordOf(const OpenedConfig &opened, const SettingCommand &command)
{
    // The text between the start of the command and its variable's name holds the command word: a
    // quoted "SetA" with spaces around it becomes seta after trimming, removing quotes and
    // lowering, and any word that is no set command falls back to set.
    const QString words = opened.document().originalText().mid(command.commandBegin,
                                                               command.nameBegin - command.commandBegin);
    const QString word = words.trimmed().remove(u'"').toLower();
    return isSetCommand(word) ? word : QStringLiteral("set");
}

// The value that the file gives a setting's variable, as the server takes it.
QString fileValue(const OpenedConfig &opened, QStringView variable)
{
    const SettingCommand *command = opened.document().winningCommand(variable);
    return command ? command->value : QString();
}

} // namespace

QList<WantedSetting> wantedSettings(const OpenedConfig &opened)
{
    const Title &title = opened.title();
    QList<WantedSetting> wanted;
    for (const SettingCommand *command : opened.document().winningCommands()) {
        const Binding *binding = title.binding(command->variable);
        WantedSetting setting;
        // A bound variable takes the binding's spelling of its name; any other keeps the file's.
        setting.variable = binding ? binding->variable : command->variable;
        setting.value = command->value;
        setting.command = commandWordOf(opened, *command);
        setting.route = liveRoute(title, setting.variable);
        setting.password = isRconPassword(title, setting.variable);
        setting.secret = isSecretVariable(title, setting.variable);
        // Known means bound to a control or among the title's common variables; decide() refuses a
        // variable that is neither when the server lacks it too.
        setting.titleKnows = binding || commonVariable(title, setting.variable);
        wanted.append(setting);
    }
    return wanted;
}

std::optional<QString> ownRconPassword(const QList<WantedSetting> &wanted)
{
    // The first setting marked as the password gives the value; no such setting gives nullopt.
    const auto own = std::find_if(wanted.cbegin(), wanted.cend(), [](const WantedSetting &setting) {
        return setting.password;
    });
    return own == wanted.cend() ? std::nullopt : std::optional(own->value);
}

quint16 titleDefaultPort(const Title &title)
{
    const Binding *port = title.binding(u"net_port");
    // Finds the defaults row of net_port's control; without a binding for net_port no row matches
    // and the assert below fires.
    const auto row = std::find_if(title.defaults.begin(), title.defaults.end(), [port](const DefaultRow &each) {
        return port && port->control == QStringView(each.control);
    });
    const std::optional<quint16> number =
        row != title.defaults.end() && row->text ? parsePort(QStringView(row->text)) : std::nullopt;
    Q_ASSERT(number); // every title's table gives net_port a default
    return number.value_or(0);
}

ServerAddress serverOfConfig(const OpenedConfig &opened)
{
    ServerAddress server{QStringLiteral("127.0.0.1"), titleDefaultPort(opened.title())};
    const QString host = fileValue(opened, u"net_ip");
    const bool anyAddress = host == u"0.0.0.0" || host == u"::";
    // The host is taken only when valueFindings reports nothing against it as an address, so a
    // malformed net_ip leaves 127.0.0.1.
    if (!host.isEmpty() && !anyAddress
        && valueFindings(u"net_ip", host, ValueForm::Quoted, Content::Address).isEmpty())
        server.host = host;
    // A net_port that does not parse as a port keeps the title's default.
    if (const std::optional<quint16> port = parsePort(fileValue(opened, u"net_port")))
        server.port = *port;
    return server;
}

} // namespace tarnex::remote
