// The commands of the command line and their options: the one description
// from which the usage, each command's help and parser, and the shell's
// completion are made.

#include "cli/command_table.h"

#include "cli/commands.h"

namespace tarnex::commands {

// The table is built once, on the first call, as a function-local static, so the returned
// reference and each member's address stay valid for the rest of the program. The commands below
// hold pointers to these members, and runCommandLine compares options by address (option ==
// &options().help), so each option must exist only here.
const CommandOptions &options()
{
    // The designated initializers follow the member order of CommandOptions, as C++ requires, and
    // a field left out keeps its default. Only title, json and quiet are marked global, which lets
    // them stand before a command's name; help and version are added to the program options
    // separately. The choices of restart are what its Choice completion offers.
    static const CommandOptions table{
        .title = {.name = QStringLiteral("title"),
                  .valueName = QStringLiteral("1|2"),
                  .help = QStringLiteral("Which title's config: 1 or 2 (default 2)."),
                  .defaultValue = QStringLiteral("2"),
                  .global = true,
                  .completion = ValueCompletion::TitleId},
        .json = {.name = QStringLiteral("json"), .help = QStringLiteral("Prints one JSON object."), .global = true},
        .quiet = {.name = QStringLiteral("quiet"),
                  .help = QStringLiteral("Prints no warnings; errors are still printed."),
                  .global = true},
        .help = {.name = QStringLiteral("help"),
                 .shortName = QStringLiteral("h"),
                 .help = QStringLiteral("Shows this help.")},
        .version = {.name = QStringLiteral("version"),
                    .shortName = QStringLiteral("v"),
                    .help = QStringLiteral("Shows the version.")},
        .from = {.name = QStringLiteral("from"),
                 .valueName = QStringLiteral("CFG"),
                 .help = QStringLiteral("Edits CFG (\"-\": standard input) in place instead of writing the "
                                        "defaults: only the changed settings are written, where CFG sets "
                                        "them; a setting CFG does not set is written only when changed, in a "
                                        "line added before the first command that starts a map, else at the "
                                        "end; every other line stays as it stands."),
                 .completion = ValueCompletion::ConfigFile},
        .set = {.name = QStringLiteral("set"),
                .valueName = QStringLiteral("NAME=VALUE"),
                .help = QStringLiteral("Sets one setting by the console variable it writes, the name "
                                       "without regard to case; check boxes take 0 or 1, g_gametype a "
                                       "game-type code, the map rotation a rotation text; in a file edited "
                                       "in place also any other console variable."),
                .repeatable = true,
                .completion = ValueCompletion::SettingValue},
        .unset = {.name = QStringLiteral("unset"),
                  .valueName = QStringLiteral("NAME"),
                  .help = QStringLiteral("In a file edited in place: removes every command of CFG that sets the console "
                                         "variable NAME, in any form and case; a command alone on its line "
                                         "goes with its line."),
                  .repeatable = true,
                  .completion = ValueCompletion::SettingName},
        .rewrite = {.name = QStringLiteral("rewrite"),
                    .help = QStringLiteral("With --from: writes CFG again in the tool's own layout, with the "
                                           "settings it sets and the values the server takes from it, its other "
                                           "commands kept, in the code page of CFG; refuses, naming the line, "
                                           "what that layout cannot keep.")},
        .force = {.name = QStringLiteral("force"),
                  .help = QStringLiteral("Replaces an existing FILE with the new config; without it, an existing "
                                         "FILE other than CFG is refused, and --from FILE edits it in place.")},
        .setFromFile = {.name = QStringLiteral("set-from-file"),
                        .valueName = QStringLiteral("NAME=PATH"),
                        .help = QStringLiteral("Sets one setting to the first line of the file PATH, so that "
                                               "a password stays out of the command line."),
                        .repeatable = true,
                        .completion = ValueCompletion::SettingFile},
        .setFromEnvironment = {.name = QStringLiteral("set-from-env"),
                               .valueName = QStringLiteral("NAME=VAR"),
                               .help = QStringLiteral("Sets one setting to the value of the environment "
                                                      "variable VAR."),
                               .repeatable = true,
                               .completion = ValueCompletion::SettingVariable},
        .envPrefix = {.name = QStringLiteral("env-prefix"),
                      .valueName = QStringLiteral("PREFIX"),
                      .help = QStringLiteral("Sets each setting that an environment variable PREFIX_<NAME> "
                                             "names (NAME in any case) to its value, before the other "
                                             "changes.")},
        .autoRate = {.name = QStringLiteral("auto-rate"),
                     .valueName = QStringLiteral("BANDWIDTH"),
                     .help = QStringLiteral("Computes the max rate from BANDWIDTH, the upload bandwidth in "
                                            "bits per second, and the player slots, as the window's Auto Rate "
                                            "does: BANDWIDTH / (players x 8) bytes per second; not with --set "
                                            "of the max rate.")},
        .asTyped = {.name = QStringLiteral("as-typed"),
                    .help = QStringLiteral("Writes given values that the server would misread, which are "
                                           "otherwise refused.")},
        .showSecrets = {.name = QStringLiteral("show-secrets"),
                        .help = QStringLiteral("Shows the passwords' values, which are otherwise shown as "
                                               "********.")},
        .server = {.name = QStringLiteral("server"),
                   .valueName = QStringLiteral("HOST[:PORT]"),
                   .help = QStringLiteral("The running server (default: the net_ip and net_port that CFG sets, "
                                          "where usable, else 127.0.0.1 and the title's default port).")},
        .passwordFile = {.name = QStringLiteral("password-file"),
                         .valueName = QStringLiteral("PATH"),
                         .help = QStringLiteral("The server's rcon password from the first line of the file "
                                                "PATH (default: the one that CFG sets).")},
        .passwordEnvironment = {.name = QStringLiteral("password-env"),
                                .valueName = QStringLiteral("VAR"),
                                .help = QStringLiteral("The server's rcon password from the environment variable "
                                                       "VAR.")},
        .check = {.name = QStringLiteral("check"),
                  .help = QStringLiteral("Changes nothing: write says whether FILE would change; apply reads the "
                                         "server's values and compares them with CFG's, and sends no set.")},
        .diff = {.name = QStringLiteral("diff"),
                 .help = QStringLiteral("write: prints a unified diff of FILE, old (-) against new (+), with "
                                        "--json in the object's diff; apply: prints the values that differ as a "
                                        "diff, the server's (-) against CFG's (+). Passwords show as ********.")},
        .restart = {.name = QStringLiteral("restart"),
                    .valueName = QStringLiteral("WHEN"),
                    .help = QStringLiteral("never, if-needed (when a value waits for it) or now: restarts the "
                                           "map once (map_restart 0), after every set."),
                    .defaultValue = QStringLiteral("never"),
                    .completion = ValueCompletion::Choice,
                    .choices = {QStringLiteral("never"), QStringLiteral("if-needed"), QStringLiteral("now")}},
        .whenEmpty = {.name = QStringLiteral("when-empty"),
                      .help = QStringLiteral("Restarts the map only while no player is on the server; else says "
                                             "that the restart is pending.")},
    };
    // The same object on every call.
    return table;
}

// Like options(), the list is a function-local static built on the first call only. o and config
// are evaluated on every call but read only that first time, and config is copied into the
// commands that use it.
const QList<Command> &allCommands()
{
    const CommandOptions &o = options();
    // show and check share this argument; apply gives CFG its own help, and write names its
    // argument FILE.
    const CommandArgument config{QStringLiteral("CFG"), QStringLiteral("The config file, or \"-\".")};
    // Each entry holds the name, the description, the options the command takes as pointers into
    // options(), its positional arguments, and the function it runs with. Every command lists
    // --help and none lists --version, which is accepted only before a command. The order of the
    // list is the order that commandNamed and allCommandNames follow.
    static const QList<Command> commands{
        {QStringLiteral("write"),
         QStringLiteral("Writes a config file; FILE \"-\" writes to standard output. A FILE that holds the new "
                        "config already is left as it is."),
         {&o.title, &o.quiet, &o.from, &o.set, &o.unset, &o.rewrite, &o.force, &o.setFromFile, &o.setFromEnvironment,
          &o.envPrefix, &o.autoRate, &o.asTyped, &o.check, &o.diff, &o.json, &o.help},
         {{QStringLiteral("FILE"), QStringLiteral("The config file, or \"-\".")}},
         write},
        {QStringLiteral("show"),
         QStringLiteral("Shows each setting that the tool reads from CFG, \"(not set)\" for one that CFG "
                        "does not set, then each line whose value the tool holds differently, with its number "
                        "and why, and each line it keeps as it stands, with what it does."),
         {&o.title, &o.json, &o.showSecrets, &o.quiet, &o.help},
         {config},
         show},
        {QStringLiteral("check"),
         QStringLiteral("Prints what the server would misread in what CFG sets, one finding a line."),
         {&o.title, &o.json, &o.quiet, &o.help},
         {config},
         check},
        {QStringLiteral("apply"),
         QStringLiteral("Gives CFG's settings to its running server over the remote console: sends only the "
                        "values that differ, reads each back and says what became of it. With --set or "
                        "--unset it first edits CFG in place, as write does."),
         {&o.title, &o.json, &o.quiet, &o.server, &o.passwordFile, &o.passwordEnvironment, &o.check, &o.diff,
          &o.restart, &o.whenEmpty, &o.set, &o.unset, &o.setFromFile, &o.setFromEnvironment, &o.help},
         {{QStringLiteral("CFG"), QStringLiteral("The config file.")}},
         apply},
        {QStringLiteral("status"),
         QStringLiteral("Asks a running server whether it answers, and for its host name, map, game type and "
                        "players: exit status 0 when it answers, 1 when not."),
         {&o.title, &o.json, &o.quiet, &o.help},
         {{QStringLiteral("SERVER"), QStringLiteral("HOST[:PORT] of the server; the port defaults to the title's."),
           ValueCompletion::Nothing}},
         status},
        {QStringLiteral("settings"),
         QStringLiteral("Lists every setting: console variable, kind, default, meaning; with --json also "
                        "what the window calls it and, for a setting of a few values, those values."),
         {&o.title, &o.json, &o.quiet, &o.help},
         {},
         settings},
    };
    // References into this list, such as the result of commandNamed, stay valid because the list
    // is never rebuilt.
    return commands;
}

// This is a linear search with an exact, case-sensitive comparison, so "Write" finds nothing.
const Command *commandNamed(QStringView name)
{
    for (const Command &command : allCommands()) {
        // The names in the table are distinct, so the first match is the only one.
        if (command.name == name)
            return &command;
    }
    // runCommandLine turns null into an unknown-command or unknown-option error, and completion
    // then offers nothing.
    return nullptr;
}

// Feeds completion of a command's name and the suggestion for an unknown command; the names come
// out in the order of allCommands().
QStringList allCommandNames()
{
    QStringList names;
    for (const Command &command : allCommands())
        names.append(command.name);
    return names;
}

// The result is rebuilt on each call from the commands, so marking an option global makes it
// accepted before a command, as long as some command lists it.
QList<const CommandOption *> programOptions()
{
    QList<const CommandOption *> found;
    for (const Command &command : allCommands()) {
        for (const CommandOption *option : command.options) {
            // An option shared by several commands is added once, where it first appears. With the
            // table above, write gives title, quiet and json, the later commands add none, and the
            // result is title, quiet, json, help, version.
            if (option->global && !found.contains(option))
                found.append(option);
        }
    }
    // help and version are not global, yet both are accepted before any command. They come last,
    // so they also come last in suggestions and completions.
    found.append({&options().help, &options().version});
    return found;
}

// The name arrives without dashes, as optionNameOfWord gives it. It is compared against every name
// that names() returns for each option, in programOptions() order, and the first option with a
// match wins.
const CommandOption *programOption(QStringView name)
{
    for (const CommandOption *option : programOptions()) {
        if (option->names().contains(name))
            return option;
    }
    // A null result makes runCommandLine report an unknown option with a suggestion.
    return nullptr;
}

// Only the long name goes in, never shortName, so -h and -v are neither suggested nor completed.
// With dashes "--", the title option gives "--title".
QStringList optionNamesOf(const QList<const CommandOption *> &options, const QString &dashes)
{
    QStringList names;
    for (const CommandOption *option : options)
        names.append(dashes + option->name);
    return names;
}

} // namespace tarnex::commands
