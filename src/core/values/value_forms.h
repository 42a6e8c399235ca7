#pragma once

namespace tarnex {

// How the file writes the value: `set NAME "value"` or `set NAME value`.
enum class ValueForm { Quoted, Bare };

// What the value means to the server.
enum class Content {
    Text,
    WholeNumber, // pings, times, limits, rates, counts: 0 or more
    DecimalNumber, // round lengths, grace periods and time limits: 0 or more, decimals after a point
    Port,        // 1 to 65535
    PlayerSlots, // player and private slots: 0 to 64
    Address,     // the IPv4 address or host name the server binds
    Password,    // free text that stays secret: the windows mask its box
    Flag,        // on or off: 0 or 1
};

} // namespace tarnex
