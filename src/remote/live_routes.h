#pragma once

#include "core/titles/title.h"

#include <QStringView>

#include <span>

namespace tarnex::remote {

// How a setting reaches a running server of a title.
enum class LiveRoute {
    // The engine itself holds the variable and uses a new value at once; a
    // value that waits for a restart, the engine says so when it is set.
    Engine,
    // The game reads the variable when a map starts: a new value takes
    // effect with a map restart. What is not known to be the engine's is
    // taken to be this.
    MapRestart,
    // Read only when the server starts (the address and port it binds): a
    // change there could cut the running server off, so it is never sent.
    ServerStart,
};

// The route of a variable in a title, its name in any case.
LiveRoute liveRoute(const Title &title, QStringView variable);

// The variables that a title's table names, with their routes, for the
// tests that hold the table to the engine.
struct RoutedVariable {
    const char16_t *variable;
    LiveRoute route;
};
std::span<const RoutedVariable> routedVariables(const Title &title);

// Whether the variable holds the title's rcon password: the one setting
// that every later request needs, so a change of it is sent last.
bool isRconPassword(const Title &title, QStringView variable);

} // namespace tarnex::remote
