#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarnex {
struct Title;
}

namespace tarnex::commands {

// How the shell completes the value of an option.
enum class ValueCompletion {
    Nothing,        // anything the admin types: a number, a prefix
    TitleId,        // the id of a title
    ConfigFile,     // a config file's name
    SettingValue,   // a console variable, "=", and for a setting of a few values one of them
    SettingName,    // a console variable
    SettingFile,    // a console variable, "=" and a file's name
    SettingVariable, // a console variable, "=" and an environment variable's name
    Choice,         // one of the option's choices
};

// One option of a command, as its help, its parser and the shell's completion
// take it.
struct CommandOption {
    QString name = {};         // "from", given as --from
    QString shortName = {};    // "h" for -h; mostly empty
    QString valueName = {};    // "CFG"; empty for a switch
    QString help = {};
    QString defaultValue = {}; // the value while the option is not given
    bool repeatable = false; // may be given more than once
    bool global = false;     // may stand before the command's name too
    ValueCompletion completion = ValueCompletion::Nothing;
    QStringList choices = {}; // the values it takes, for ValueCompletion::Choice

    QStringList names() const;
    bool takesValue() const { return !valueName.isEmpty(); }
    // The help, with " Repeatable." for an option that may be repeated.
    QString fullHelp() const;
};

// One file that a command names after its options.
struct CommandArgument {
    QString name; // "FILE", as the usage shows it
    QString help;
    ValueCompletion completion = ValueCompletion::ConfigFile; // or Nothing: a server's address
};

// The name of the option that a word gives: "from" of "--from", "-from" and
// "--from=x.cfg"; empty for a word that is no option ("-", "--", "x.cfg").
QStringView optionNameOfWord(QStringView word);

// An option's word as the admin typed it, without a value after its "=":
// "--jsno" of "--jsno=1", "-json" of "-json".
QStringView typedOption(QStringView word);

// "missing value after '--title': it takes 1 or 2", for an option given last
// without its value.
QString missingValue(const CommandOption &option, QStringView word);

// The name of `names` that `typed` is likely a slip of (a few letters
// apart: "sohw" of "show"); empty when none is that near.
QString likelyName(QStringView typed, const QStringList &names);
// "; did you mean 'NAME'?" when `typed` is likely a slip of one of `names`,
// the name shown after `dashes`; empty otherwise.
QString didYouMean(QStringView typed, const QStringList &names, const QString &dashes = {});

// The title that a --title value names: "1" or "2" exactly, no sign, no
// leading zero; null for any other value.
const Title *titleOfId(QStringView id);
// "--title takes 1 or 2, not 'ID'".
QString wrongTitle(const QString &id);

// Reports a usage error and where to read the usage ("PROBLEM; see
// tarnex-config COMMAND --help", the program's usage without a command);
// returns the exit status of a usage error.
int usageErrorWithHelp(const QString &problem, const QString &command = {});

class Invocation;

// A command of the command line: what its usage, its help, its parser and
// the shell's completion know of it, and what runs it.
struct Command {
    QString name;
    QString summary;
    QList<const CommandOption *> options; // in the order of its help
    QList<CommandArgument> arguments;     // each exactly once, in order
    int (*run)(const Invocation &invocation);

    bool takes(const CommandOption &option) const { return options.contains(&option); }
    // The option of this command given as `name` (long or short, without
    // dashes); null when it takes none of that name.
    const CommandOption *option(QStringView name) const;
};

// A command's arguments, parsed and checked against its data.
class Invocation {
public:
    explicit Invocation(const Command &command);

    bool isSet(const CommandOption &option) const;
    QString value(const CommandOption &option) const;
    QStringList values(const CommandOption &option) const;
    // The options as given, in order, each once per use.
    QStringList optionNames() const { return m_parser.optionNames(); }
    // The files after the options, as many as the command's arguments.
    const QStringList &files() const { return m_files; }
    // The title that --title chose.
    const Title &title() const { return *m_title; }

    // Parses the arguments after the command's name (the program's name
    // first). Returns the exit status when that ends the command: its help
    // printed, or a usage error reported.
    std::optional<int> parse(const QStringList &arguments);
    // The command's help, as --help prints it.
    QString helpText();

private:
    std::optional<int> usageError(const QString &problem) const;

    const Command &m_command;
    QCommandLineParser m_parser;
    QStringList m_files;
    const Title *m_title = nullptr;
};

} // namespace tarnex::commands
