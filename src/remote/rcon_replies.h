#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

namespace tarnex::remote {

// What the engine's replies say, read from their text. The wordings are the
// engine's; the game's own servers word some differently and add lines of
// their own, so each reader matches what is known and keeps the rest as it
// came.

// A reply that refuses the request for its password.
enum class PasswordRefusal {
    None,
    Wrong,         // "Bad rconpassword.", "Invalid password."
    NoneOnServer,  // "No rconpassword set on the server."
};
PasswordRefusal passwordRefusal(QStringView reply);

// The reply to a variable's name alone, which prints it:
//     "sv_hostname" is:"Hello^7" default:"noname^7"
//     "sv_maxclients" is:"8^7", the default
//     latched: "9"
// The "latched:" line gives the value that waits for a restart.
struct VariableReply {
    QString name;  // as the server spells it
    QString value;
    std::optional<QString> latched;
    QStringList unreadLines; // lines not understood, as they came
};
// Empty when the reply does not print `variable` (the server does not know
// it: "unknown command: NAME").
std::optional<VariableReply> parseVariableReply(QStringView reply, QStringView variable);

// The reply to `set NAME VALUE`: empty when the server takes the value.
enum class SetOutcome {
    Taken,
    Latched,        // "NAME will be changed upon restarting."
    ReadOnly,       // "NAME is read only."
    WriteProtected, // "NAME is write protected."
    CheatProtected, // "NAME is cheat protected."
    Unknown,        // words the engine does not use for a set: as they came
};
struct SetReply {
    SetOutcome outcome = SetOutcome::Taken;
    QStringList unreadLines; // lines not understood, as they came
};
SetReply parseSetReply(QStringView reply);

// The reply to cvarlist: one line a variable, its flags before its name
// ("L" latched, "R" read only, "I" write protected, "C" cheat protected,
// "?" made by a set), then the total:
//        L   net_port "27960"
//     S    A    sv_hostname "noname"
//     281 total cvars
struct ListedVariable {
    QString name;
    QString flags; // the flag letters, blanks left out
    QString value;

    bool hasFlag(QChar flag) const { return flags.contains(flag); }
};
struct VariableList {
    QList<ListedVariable> variables;
    std::optional<qsizetype> total; // the count the server gives

    // Whether every variable the server counts is listed: nothing of a
    // reply of many datagrams went astray.
    bool complete() const { return total && *total == variables.size(); }
    // The variable of that name, in any case; null when it is not listed.
    const ListedVariable *find(QStringView name) const;
};
VariableList parseVariableList(QStringView reply);

// The reply to getstatus: the server's info keys and one line a player,
//     \sv_hostname\My Server\mapname\mp_toujane\g_gametype\sd\sv_maxclients\20
//     12 48 "Player"
struct StatusPlayer {
    int score = 0;
    int ping = 0;
    QString name;
};
struct ServerStatus {
    QList<std::pair<QString, QString>> info; // in the order sent
    QList<StatusPlayer> players;

    // The value of an info key, in any case; empty when the server sends none.
    std::optional<QString> value(QStringView key) const;
};
ServerStatus parseServerStatus(QStringView text);

} // namespace tarnex::remote
