#pragma once

#include "remote/live_routes.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarnex::remote {

// One setting that a config gives a running server: what the file sets.
struct WantedSetting {
    QString variable;  // the name the server is asked by
    QString value;     // what the server takes from the file's command
    QString command = QStringLiteral("set"); // or seta, sets, setu, as the file sets it
    LiveRoute route = LiveRoute::MapRestart;
    bool password = false;    // the rcon password itself: sent last
    bool secret = false;      // a password: its value is never shown
    bool titleKnows = false;  // a variable of the title, which its game may make only when a map starts

    bool operator==(const WantedSetting &) const = default;
};

// What became of a setting on the server.
enum class LiveResult {
    Unchanged,          // the server holds the file's value
    Set,                // sent, and read back as the file's value
    WaitsForRestart,    // sent; the server takes it with a map restart
    Refused,            // the server would not take it: read only, protected, unknown to it
    Failed,             // no reply
    NeedsServerRestart, // the address or port: never sent to a running server
    NotSent,            // the remote console would change the value: write the file and restart
    WouldSet,           // read and compared only: it differs, a set would send it
    WouldWait,          // ... and the server would take it with a map restart
    Cancelled,          // not sent: the apply was cancelled first
    NotReadBack,        // sent, but the apply was cancelled before it was read back
};

// The word of a result in JSON: "unchanged", "set", "waits-for-restart", ...
QString resultWord(LiveResult result);
// The same as a person reads it: "waits for a restart".
QString resultText(LiveResult result);
// Whether the server holds what the file sets, or will with a restart.
bool isApplied(LiveResult result);

struct SettingReport {
    QString variable;
    QString file;                  // the file's value
    std::optional<QString> before; // the server's before; empty when it held none or was not read
    std::optional<QString> after;  // read back; empty when it was not read
    LiveResult result = LiveResult::Unchanged;
    QString reason; // why, in a few words, without the values; the server's own words where it gave some
    bool secret = false; // a password: its values are never shown
    bool sent = false;   // a set for it went to the server
    bool read = false;   // the server said whether it holds the variable: an empty before is "none"
};

// What a report shows for a value of the server that it has not: the server
// holds no such variable, or (no reply) it was never read.
QString absentServerValue(const SettingReport &setting);

// What an apply did: each setting in the order given, and what it could not
// do at all.
struct ApplyReport {
    QString server;            // "host:port"
    bool answered = false;     // the server answered at all
    QString problem;           // what stopped the apply: no answer, the password refused; empty when none
    QList<SettingReport> settings;
    bool restartRequired = false; // something waits for a map restart
    bool restarted = false;       // map_restart was sent and answered
    QString restartNote;          // why no restart was sent when one was asked for
    int requests = 0;             // datagrams sent to the server

    // How many settings the server took (or will take with a restart).
    int taken() const;
    // Whether this apply changed the server: a value it sent that the server
    // took or takes with a map restart, or the map restarted; read and
    // compared only, whether it would send one. A value that waited for a
    // restart already changes nothing.
    bool changesServer() const;
    // Whether the file's values are on the server, or will be with a
    // restart, or (read and compared only) would be: exit status 0.
    bool allApplied() const;
};

// How many settings came to each result, in the order of the results:
// "3 set, 1 waits for a restart, 40 unchanged".
QString resultCounts(const ApplyReport &report);

} // namespace tarnex::remote
