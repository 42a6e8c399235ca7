/*
 * Holds a dictionary of console variables and commands that configs set beyond the windows'
 * settings, each variable marked for one title or both. It turns names and whole other lines into
 * short meanings. Lookups filter the dictionary by the title's id bit. variableMeaning tries, in
 * order, the title's bindings, the dictionary and its former names. otherLineMeaning splits a line
 * into commands, takes one meaning per command through commandMeaning, and joins the distinct
 * ones.
 */
#include "core/titles/common_variables.h"

#include "core/engine/console_commands.h"
#include "core/titles/shared_meanings.h"

#include <algorithm>
#include <iterator>

namespace tarnex {
namespace {

using enum Content;

// A bit mask: 3 matches both the first title's bit and the second title's bit in isOfTitle.
constexpr int kBothTitles = kFirstTitle | kSecondTitle;

// What the servers' own documentation and the engine's variable list say of
// each variable: Infinity Ward's server notes for both titles (their console
// variables and commands), and the Quake III Arena engine both servers are
// built on for its own variables (logging, frame rate, time-outs, flood
// protection, votes). A variable that a title's window sets is not here for
// that title.
constexpr CommonVariable kCommonVariables[] = {
    // Logging
    {u"g_log", u"the name of the game's log file; empty writes none", Text, kBothTitles},
    {u"g_logsync", u"writes the game's log at once rather than in blocks", WholeNumber, kBothTitles},
    {u"logfile", u"writes the console to a log file: 0 no, 1 in blocks, 2 at once, 3 appended", WholeNumber,
     kBothTitles},
    // Access
    {u"g_password", u"the password every player needs to join", Password, kBothTitles},
    {u"sv_punkbuster", u"runs the PunkBuster anticheat on the server", Flag, kBothTitles},
    {u"sv_cheats", u"allows cheat commands", Flag, kBothTitles},
    {u"sv_disableClientConsole", u"players cannot open their console on this server", Flag, kSecondTitle},
    // Downloads
    {u"sv_allowDownload", meanings::sv_allowDownload, Flag, kFirstTitle},
    {u"sv_wwwDownload", u"players download missing files from a web server", Flag, kSecondTitle},
    {u"sv_wwwBaseURL", u"the web address that missing files are downloaded from", Text, kSecondTitle},
    {u"sv_wwwDlDisconnected", u"players leave the server while they download from the web server", Flag,
     kSecondTitle},
    // Network, frame rate and time-outs
    {u"sv_fps", u"frames the server runs each second", WholeNumber, kBothTitles},
    {u"sv_timeout", u"seconds without a message before a player is dropped", WholeNumber, kBothTitles},
    {u"sv_zombietime", u"seconds a dropped player's slot stays held", WholeNumber, kBothTitles},
    {u"sv_reconnectlimit", u"seconds before a player may connect again", WholeNumber, kBothTitles},
    {u"sv_floodProtect", u"limits how many commands a player may send each second", Flag, kFirstTitle},
    {u"sv_maxPing", meanings::sv_maxPing, WholeNumber, kFirstTitle},
    {u"sv_minPing", meanings::sv_minPing, WholeNumber, kFirstTitle},
    {u"g_inactivity", u"seconds without moving before a player is kicked; 0 never", WholeNumber, kBothTitles},
    // Game play and voting
    {u"g_antilag", u"judges shots by where the target was on the shooter's screen", Flag, kSecondTitle},
    {u"scr_killcam", u"shows a dead player the kill cam", Flag, kBothTitles},
    {u"g_allowvote", u"players may call votes", Flag, kBothTitles},
    // Info keys, shown with the server's info
    {u"_Admin", u"the admin's name, shown with the server's info", Text, kBothTitles},
    {u"_Email", u"the admin's e-mail address, shown with the server's info", Text, kBothTitles},
    {u"_Website", u"the server's web site, shown with the server's info", Text, kBothTitles},
    {u"_Location", u"where the server stands, shown with the server's info", Text, kBothTitles},
    {u"_IRC", u"the server's IRC channel, shown with the server's info", Text, kBothTitles},
};

// Commands other than those that set a variable, which admins' configs run.
struct CommonCommand {
    const char16_t *name;
    const char16_t *meaning;
};

constexpr CommonCommand kCommonCommands[] = {
    {u"exec", u"runs another config file"},
    {u"map_rotate", u"starts the map rotation"},
    {u"map", u"loads a map"},
    {u"devmap", u"loads a map with cheats allowed"},
    {u"map_restart", u"restarts the map"},
    {u"vstr", u"runs the commands that a variable holds"},
    {u"wait", u"waits a frame before the next command"},
};

// The PunkBuster server's commands all start so.
constexpr QStringView kPunkBusterCommandStart = u"pb_sv_";

bool isOfTitle(const CommonVariable &variable, const Title &title)
{
    // Title id 1 selects kFirstTitle, and any other id selects kSecondTitle. For sv_fps, 3 & 2 is
    // nonzero, so it belongs to the second title.
    return (variable.titles & (title.id == 1 ? kFirstTitle : kSecondTitle)) != 0;
}

// What one command of an other line does.
QString commandMeaning(const Title &title, std::span<const QStringView> words)
{
    // A name is known when it is a current setting name or a dictionary variable of this title.
    // Former names do not count here, since binding() rejects them.
    const auto isKnown = [&title](QStringView name) {
        return title.binding(name) || commonVariable(title, name);
    };
    // A command that sets a known variable, such as "set g_log games.log", is described by that
    // variable's meaning. This needs at least one word in the command.
    if (const std::optional<SettingWords> setting = settingIn(words, isKnown))
        return variableMeaning(title, setting->variable);
    // Only the first word is compared, so "map mp_carentan" matches the map command whatever
    // follows.
    for (const CommonCommand &command : kCommonCommands) {
        if (sameName(words.front(), QStringView(command.name)))
            return QString::fromUtf16(command.meaning);
    }
    // The prefix is compared without regard to case.
    if (words.front().startsWith(kPunkBusterCommandStart, Qt::CaseInsensitive))
        return QStringLiteral("a command of the PunkBuster anticheat");
    // Here the words set nothing. If they begin with a set command or a known variable, such as
    // "sv_fps" alone, the line reads a value rather than setting one.
    return isSetCommand(words.front()) || isKnown(words.front()) ? QStringLiteral("shows a variable's value")
                                                                 : QStringLiteral("unknown command");
}

} // namespace

QList<const CommonVariable *> commonVariables(const Title &title)
{
    QList<const CommonVariable *> variables;
    for (const CommonVariable &variable : kCommonVariables) {
        if (isOfTitle(variable, title))
            variables.append(&variable);
    }
    return variables;
}

const CommonVariable *commonVariable(const Title &title, QStringView name)
{
    // A linear search that returns the first entry of this title whose name sameName accepts.
    const auto found = std::find_if(std::begin(kCommonVariables), std::end(kCommonVariables),
                                    [&](const CommonVariable &variable) {
                                        return isOfTitle(variable, title)
                                            && sameName(name, QStringView(variable.name));
                                    });
    return found == std::end(kCommonVariables) ? nullptr : found;
}

QStringList knownVariableNames(const Title &title)
{
    // Setting names come first, then the dictionary's names in table order.
    QStringList names = settingVariableNames(title);
    for (const CommonVariable *variable : commonVariables(title))
        names.append(QString::fromUtf16(variable->name));
    return names;
}

QString variableMeaning(const Title &title, QStringView variable)
{
    // A setting's own meaning wins over a dictionary entry of the same name.
    if (const Binding *binding = title.binding(variable))
        return binding->meaning;
    if (const CommonVariable *common = commonVariable(title, variable))
        return QString::fromUtf16(common->meaning);
    // A former name gets here only because binding() gives null for it.
    if (const FormerName *former = title.formerName(variable))
        return QStringLiteral("an earlier name of %1, which the server reads instead")
            .arg(QString::fromUtf16(former->current));
    return QStringLiteral("unknown variable");
}

QString otherLineMeaning(const Title &title, const OtherLine &line)
{
    QStringList meanings;
    visitConsoleCommands(line.text, TextEncoding::Utf8, [&](const CommandView &command) {
        const QString meaning = commandMeaning(title, command.words);
        // Meanings are kept once each, in the order first seen: two unknown commands give a single
        // "unknown command".
        if (!meanings.contains(meaning))
            meanings.append(meaning);
    });
    // A line with no commands gives an empty string.
    return meanings.join(QStringLiteral("; "));
}

} // namespace tarnex
