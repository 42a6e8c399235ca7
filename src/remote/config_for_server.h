#pragma once

#include "core/document/opened_config.h"
#include "core/titles/title.h"
#include "remote/live_settings.h"
#include "remote/server_address.h"

#include <QList>

namespace tarnex::remote {

// Every variable a config sets, with the value the server takes from it and
// the command word the file sets it with: what an apply gives the server.
// The command line reads it from the file it is given, a window from the
// bytes its SAVE would write, so both send the same for the same file.
QList<WantedSetting> wantedSettings(const OpenedConfig &opened);

// The rcon password that the config itself sets; empty when it sets none.
std::optional<QString> ownRconPassword(const QList<WantedSetting> &wanted);

// The title's default port: the default of its net_port.
quint16 titleDefaultPort(const Title &title);

// The server that a config belongs to: the net_ip and net_port it sets where
// a client can reach them (not empty, not the placeholder, not 0.0.0.0,
// which binds every address), else 127.0.0.1 and the title's default port.
ServerAddress serverOfConfig(const OpenedConfig &opened);

} // namespace tarnex::remote
