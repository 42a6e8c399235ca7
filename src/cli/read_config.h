#pragma once

#include "cli/command.h"
#include "core/document/editing_session.h"
#include "core/document/opened_config.h"
#include "core/titles/title.h"

#include <optional>

namespace tarnex::commands {

// The one config that show or check reads, over the title's defaults.
struct ReadConfig {
    explicit ReadConfig(const Title &title) : title(&title), session(title) {}
    const Title *title;
    EditingSession session;
    const OpenedConfig *opened = nullptr; // the session's, once read
    bool secretsShown = false;            // --show-secrets
};

// Reads the one config that a command names over the defaults; the exit
// status when that ends the command.
std::optional<int> readCommandConfig(const Invocation &invocation, ReadConfig &read);

} // namespace tarnex::commands
