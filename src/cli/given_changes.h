#pragma once

#include "cli/command.h"
#include "core/titles/title.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarnex::commands {

// A change of a setting that the command line gives, its value still where
// it was given: in the argument (--set), in a file (--set-from-file) or in
// the environment (--set-from-env, --env-prefix), so that a password need not
// stand in the arguments, which other users of the machine can list.
struct GivenChange {
    enum class Source { Argument, File, Environment };
    QString variable; // the console variable as given, any case
    Source source;
    QString where;    // the value itself, the file's path or the environment variable's name
    bool fromPrefix = false; // an environment variable found by --env-prefix

    // The value: the argument, the file's first line without its line end,
    // or the environment variable's value. Empty, with the message given,
    // when the file cannot be read or the variable is not set; the message
    // names neither for a password of `title`, in case the password stands
    // where its file or variable should.
    std::optional<QString> value(const Title &title) const;
    // The option that gave it: "--set", "--set-from-file", "--set-from-env"
    // or "--env-prefix".
    QString optionName() const;
};

// Every change that write is given: the environment's of --env-prefix first
// (in the order of their names), then those of --set, --set-from-file and
// --set-from-env as they stand, so a later one of the same setting wins.
// Reports an assignment without "=", and a name given to set or to unset
// that is no console variable's name (isVariableName), and gives the exit
// status that ends the command then.
std::optional<int> givenChanges(const Invocation &invocation, QList<GivenChange> &changes);

} // namespace tarnex::commands
