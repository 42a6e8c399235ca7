#include "cli/completion.h"

#include "cli/command_table.h"
#include "core/engine/config_text.h"
#include "core/engine/console_commands.h"
#include "core/settings/setting_choices.h"
#include "core/titles/common_variables.h"
#include "core/titles/title.h"

#include <QDir>

namespace tarnex::commands {
namespace {

const QString kConfigs = QStringLiteral(":configs");
const QString kNoSpace = QStringLiteral(":nospace");
const QString kFiles = QStringLiteral(":files");
const QString kVariables = QStringLiteral(":variables");

// The option that a word gives; null when it gives none that `command` (or,
// before a command, the program) takes.
const CommandOption *optionOfWord(const Command *command, QStringView word)
{
    const QStringView name = optionNameOfWord(word);
    if (name.isEmpty())
        return nullptr;
    return command ? command->option(name) : programOption(name);
}

// The title that the words choose with --title; the second when they choose
// none that exists.
const Title &chosenTitle(const QStringList &words)
{
    const CommandOption &titleOption = options().title;
    const Title *chosen = nullptr;
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (!titleOption.names().contains(optionNameOfWord(words[i])))
            continue;
        const QString &word = words[i];
        const QString id = word.contains(u'=') ? word.section(u'=', 1) : words.value(i + 1);
        chosen = id.size() == 1 ? titleOfId(id) : chosen;
    }
    return chosen ? *chosen : secondTitle();
}

// The value of the last option of `option`'s names among the words, as the
// shell would give it to the program: "~/" for the home folder, quotes and
// backslashes taken away; empty when none is given.
QString optionValue(const QStringList &words, const CommandOption &option)
{
    QString value;
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (!option.names().contains(optionNameOfWord(words[i])))
            continue;
        const QString &word = words[i];
        value = word.contains(u'=') ? word.section(u'=', 1) : words.value(i + 1);
    }
    if (value.size() >= 2 && (value.front() == u'\'' || value.front() == u'"') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    else
        value.remove(u'\\');
    if (value.startsWith(QLatin1String("~/")))
        value = QDir::homePath() + value.mid(1);
    return value;
}

// The console variables that the file given with --from sets, as it spells
// them, each once: with --from, --set and --unset name any variable of the
// admin's file. None without --from, or when the file cannot be read.
QStringList variablesOfFrom(const QStringList &words, const Title &title)
{
    const QString path = optionValue(words, options().from);
    if (path.isEmpty() || path == u"-")
        return {};
    const ConfigText text = readConfigText(path);
    if (!text.ok)
        return {};
    const KnownVariable isKnown = [&title](QStringView name) {
        return title.binding(name) || commonVariable(title, name);
    };
    QStringList names;
    visitConsoleCommands(text.text, text.encoding, [&](const CommandView &command) {
        const std::optional<SettingWords> setting = settingIn(command.words, isKnown);
        if (setting && !names.contains(setting->variable, Qt::CaseInsensitive))
            names.append(setting->variable.toString());
    });
    return names;
}

// The variables that --set and its kin name: the title's settings, and with
// --from those that the file sets besides.
QStringList settableVariables(const QStringList &words, const Title &title)
{
    QStringList names = settingVariableNames(title);
    for (const QString &name : variablesOfFrom(words, title)) {
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

QStringList startingWith(const QStringList &candidates, QStringView typed, Qt::CaseSensitivity sensitivity)
{
    QStringList found;
    for (const QString &candidate : candidates) {
        if (candidate.startsWith(typed, sensitivity))
            found.append(candidate);
    }
    return found;
}

// What completes "NAME=VALUE" of `--set` and its kin: the console variables
// with their "=" while the name is typed, then what the option takes after
// it: the values of a setting that takes one of a few (the name as typed), a
// file or an environment variable.
QStringList settingCompletions(ValueCompletion completion, const Title &title, const QString &typed,
                               const QString &prefix, const QStringList &words)
{
    QStringList found;
    if (const qsizetype equals = typed.indexOf(u'='); equals >= 0) {
        if (completion == ValueCompletion::SettingFile)
            return {kFiles};
        if (completion == ValueCompletion::SettingVariable)
            return {kVariables};
        const QString name = typed.left(equals + 1);
        if (const Binding *binding = title.binding(typed.left(equals))) {
            for (const QString &choice : settingChoices(title, *binding))
                found.append(prefix + name + choice);
        }
        return startingWith(found, prefix + typed, Qt::CaseSensitive);
    }
    for (const QString &variable : settableVariables(words, title))
        found.append(prefix + variable + u'=');
    found = startingWith(found, prefix + typed, Qt::CaseInsensitive);
    if (!found.isEmpty())
        found.append(kNoSpace);
    return found;
}

// The values that complete an option's value `typed`, each after `prefix`
// ("--title=" when the value is in the option's word).
QStringList valueCompletions(const CommandOption &option, const QString &typed, const QString &prefix,
                             const QStringList &words)
{
    QStringList values;
    switch (option.completion) {
    case ValueCompletion::Nothing:
        return {};
    case ValueCompletion::ConfigFile:
        return {kConfigs};
    case ValueCompletion::Choice:
        for (const QString &choice : option.choices)
            values.append(prefix + choice);
        return startingWith(values, prefix + typed, Qt::CaseSensitive);
    case ValueCompletion::TitleId:
        for (const Title *title : {&firstTitle(), &secondTitle()})
            values.append(prefix + QString::number(title->id));
        return startingWith(values, prefix + typed, Qt::CaseSensitive);
    case ValueCompletion::SettingName: {
        // With --from, what the file sets is what there is to remove.
        const QStringList fileSets = variablesOfFrom(words, chosenTitle(words));
        const QStringList names = fileSets.isEmpty() ? settingVariableNames(chosenTitle(words)) : fileSets;
        for (const QString &name : names)
            values.append(prefix + name);
        return startingWith(values, prefix + typed, Qt::CaseInsensitive);
    }
    case ValueCompletion::SettingValue:
    case ValueCompletion::SettingFile:
    case ValueCompletion::SettingVariable:
        return settingCompletions(option.completion, chosenTitle(words), typed, prefix, words);
    }
    return {};
}

} // namespace

QStringList completions(const QStringList &words, qsizetype current)
{
    const QString typed = words.value(current);

    // The command, and the option whose value the word is.
    const Command *command = nullptr;
    const CommandOption *valueOf = nullptr;
    for (qsizetype i = 1; i < current && i < words.size(); ++i) {
        const QString &word = words[i];
        if (valueOf) {
            valueOf = nullptr;
        } else if (word.startsWith(u'-') && word != u"-") {
            const CommandOption *option = optionOfWord(command, word);
            if (option && option->takesValue() && !word.contains(u'='))
                valueOf = option;
        } else if (!command) {
            command = commandNamed(word);
            if (!command)
                return {};
        }
    }
    if (valueOf)
        return valueCompletions(*valueOf, typed, {}, words);

    if (typed.startsWith(u'-')) {
        if (const qsizetype equals = typed.indexOf(u'='); equals > 0) {
            const CommandOption *option = optionOfWord(command, typed);
            return option && option->takesValue()
                ? valueCompletions(*option, typed.mid(equals + 1), typed.left(equals + 1), words)
                : QStringList();
        }
        return startingWith(optionNamesOf(command ? command->options : programOptions(), QStringLiteral("--")),
                            typed, Qt::CaseSensitive);
    }
    if (!command)
        return startingWith(allCommandNames(), typed, Qt::CaseSensitive);
    const bool config = !command->arguments.isEmpty()
        && command->arguments.first().completion == ValueCompletion::ConfigFile;
    return config ? QStringList{kConfigs} : QStringList();
}

} // namespace tarnex::commands
