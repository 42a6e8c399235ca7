// tarnex-config apply: a config given to its running server over the remote
// console. Only the values that differ are sent, each is read back, and the
// report says what became of every setting the file sets.

#include "cli/apply_report.h"
#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/given_changes.h"
#include "cli/live_session.h"
#include "cli/terminal.h"
#include "cli/write_report.h"
#include "core/document/editing_session.h"
#include "core/titles/common_variables.h"
#include "core/titles/secret_values.h"
#include "remote/config_for_server.h"
#include "remote/live_apply.h"
#include "remote/rcon_wire.h"

namespace tarnex::commands {
namespace {

using remote::WantedSetting;

// Passed to each usage error here so its hint reads "tarnex-config apply --help".
const QString kApply = QStringLiteral("apply");

// The options that edit CFG before it is applied, as write takes them.
QList<const CommandOption *> editOptions()
{
    const CommandOptions &o = options();
    // Pointers into the table that options() returns; editFirst matches each typed name against
    // their names() and passes the value on under the long name.
    return {&o.set, &o.unset, &o.setFromFile, &o.setFromEnvironment};
}

// The edit step: --set, --unset and their kin change CFG in place first,
// by the write command itself (write --from CFG ... CFG), so that the file
// and the server change in one step and by the same rules. Nothing when no
// edit is given; else the exit status when the edit fails. `written` gets
// what the edit did to the file.
std::optional<int> editFirst(const Invocation &invocation, std::optional<WrittenFile> &written)
{
    const CommandOptions &o = options();
    // The program's name comes first because Invocation::parse skips index 0; the title is passed
    // by id so write reads CFG as the same title.
    QStringList arguments{QStringLiteral("tarnex-config"), QStringLiteral("--title"),
                          QString::number(invocation.title().id)};
    // Counts, per long name, how many values were taken: optionNames lists one entry per use in
    // typed order, so "--set a=1 --unset b --set c=2" passes --set a=1, --unset b, --set c=2 in
    // that order.
    QHash<QString, qsizetype> used;
    bool edits = false;
    for (const QString &name : invocation.optionNames()) {
        for (const CommandOption *option : editOptions()) {
            if (option->names().contains(name)) {
                arguments << QStringLiteral("--") + option->name << invocation.values(*option).value(used[option->name]++);
                edits = true;
            }
        }
    }
    // With no edit option, `written` stays empty and apply reads CFG as it stands.
    if (!edits)
        return std::nullopt;
    const QString &file = invocation.files().first();
    // An edit in place needs a named file to write back to.
    if (file == u"-")
        return usageErrorWithHelp(QStringLiteral("--set and --unset edit CFG in place: give a file, not \"-\""), kApply);
    // Refused before write runs, so a --check never edits the file.
    if (invocation.isSet(o.check)) {
        return usageErrorWithHelp(QStringLiteral("--check changes nothing, and --set and --unset edit CFG: "
                                                 "write --check tells whether CFG would change"),
                                  kApply);
    }
    // The nested parse sets the warning switch again from its own arguments; without --quiet here
    // it would show warnings apply was told to hide.
    if (invocation.isSet(o.quiet))
        arguments << QStringLiteral("--quiet");
    // The same file is source and output, so write rewrites CFG in place.
    arguments << QStringLiteral("--from") << file << file;
    Invocation edit(*commandNamed(QStringLiteral("write")));
    // write's own Invocation parses this line exactly as a typed write command; a help or
    // usage-error status ends apply.
    if (const std::optional<int> done = edit.parse(arguments))
        return *done;
    // Any failure of write stops apply before the server is contacted; on success `written` holds
    // the edit's outcome.
    if (const int status = write(edit, &written); status != terminal::Succeeded)
        return status;
    return std::nullopt;
}

// The server's rcon password: from --password-file, --password-env or CFG.
std::optional<QString> passwordOf(const Invocation &invocation, const QList<WantedSetting> &wanted)
{
    const CommandOptions &o = options();
    const auto fromFile = invocation.isSet(o.passwordFile);
    const auto fromEnvironment = invocation.isSet(o.passwordEnvironment);
    std::optional<QString> password;
    // apply refuses both options together, so at most one is set here and the ternaries pick that
    // one.
    if (fromFile || fromEnvironment) {
        const GivenChange given{QStringLiteral("the rcon password"),
                                fromFile ? GivenChange::Source::File : GivenChange::Source::Environment,
                                invocation.value(fromFile ? o.passwordFile : o.passwordEnvironment)};
        // An empty result ends here with nullopt, which apply turns into Failed without a further
        // message.
        password = given.value(invocation.title());
        if (!password)
            return std::nullopt;
    } else {
        // Without either option the password is the one the config itself sets, taken from its
        // wanted settings.
        password = remote::ownRconPassword(wanted);
        if (!password) {
            terminal::error(QStringLiteral("%1 sets no rcon password: give the server's with --password-file or "
                                           "--password-env")
                                .arg(configNameOf(invocation.files().first())));
            return std::nullopt;
        }
    }
    // Whatever its source, a password that unusablePasswordReason objects to is refused before any
    // connection; an empty reason lets it through.
    if (const QString unusable = remote::unusablePasswordReason(*password); !unusable.isEmpty()) {
        terminal::error(QStringLiteral("the rcon password cannot open the remote console: %1").arg(unusable));
        return std::nullopt;
    }
    return password;
}

// Maps the --restart word to RestartWhen; any other text gives nullopt and apply's usage error
// quoting it.
std::optional<remote::RestartWhen> restartOf(const QString &value)
{
    if (value == u"never")
        return remote::RestartWhen::Never;
    if (value == u"if-needed")
        return remote::RestartWhen::IfNeeded;
    if (value == u"now")
        return remote::RestartWhen::Now;
    return std::nullopt;
}

} // namespace

int apply(const Invocation &invocation)
{
    const CommandOptions &o = options();
    const std::optional<remote::RestartWhen> restart = restartOf(invocation.value(o.restart));
    if (!restart) {
        return usageErrorWithHelp(
            QStringLiteral("--restart takes never, if-needed or now, not '%1'").arg(invocation.value(o.restart)),
            kApply);
    }
    // All option conflicts are checked before editFirst, so a wrong combination never edits the
    // file.
    if (invocation.isSet(o.passwordFile) && invocation.isSet(o.passwordEnvironment))
        return usageErrorWithHelp(QStringLiteral("give the password with --password-file or --password-env, not both"),
                                  kApply);
    if (invocation.isSet(o.json) && invocation.isSet(o.diff))
        return usageErrorWithHelp(QStringLiteral("--json and --diff are two ways to print: give one"), kApply);
    const bool checkOnly = invocation.isSet(o.check);
    // Only Never passes with --check, so a check run never asks for a restart.
    if (checkOnly && *restart != remote::RestartWhen::Never)
        return usageErrorWithHelp(QStringLiteral("--check sends nothing: it does not go with --restart"), kApply);
    if (invocation.isSet(o.whenEmpty) && *restart == remote::RestartWhen::Never)
        return usageErrorWithHelp(QStringLiteral("--when-empty goes with --restart if-needed or now"), kApply);

    std::optional<remote::ServerAddress> server;
    if (invocation.isSet(o.server)) {
        QString problem;
        // An address without a port gets the title's default port; a parse failure's text follows
        // "--server: ".
        server = remote::parseServerAddress(invocation.value(o.server), remote::titleDefaultPort(invocation.title()), &problem);
        if (!server)
            return usageErrorWithHelp(QStringLiteral("--server: %1").arg(problem), kApply);
    }

    std::optional<WrittenFile> edited;
    // The edit runs before the file is read, so what is compared and sent is the file as edited.
    if (const std::optional<int> done = editFirst(invocation, edited))
        return *done;
    const QString &file = invocation.files().first();
    std::optional<OpenedConfig> read = openConfigOf(invocation.title(), file);
    // openConfigOf reports its own problem, so apply only returns Failed.
    if (!read)
        return terminal::Failed;
    EditingSession config(invocation.title());
    // The opened config moves into the session; `opened` points at the copy the session holds.
    config.take(std::move(*read));
    const OpenedConfig *opened = config.opened();
    // Read before the password, since the password may come from these settings.
    const QList<WantedSetting> wanted = remote::wantedSettings(*opened);
    const std::optional<QString> password = passwordOf(invocation, wanted);
    if (!password)
        return terminal::Failed;
    if (!server) {
        server = remote::serverOfConfig(*opened);
        // Without --server the target comes from the config itself, and the hint names it so the
        // admin sees where values go.
        terminal::hint(QStringLiteral("applying to %1 (--server names another)").arg(server->shown()));
    }

    remote::ApplyOptions applyOptions;
    applyOptions.checkOnly = checkOnly;
    applyOptions.restart = *restart;
    applyOptions.onlyWhenEmpty = invocation.isSet(o.whenEmpty);
    // Values are sent in the file's own text encoding.
    applyOptions.encoding = opened->document().encoding();

    LiveSession session;
    remote::LiveApply job(*server, *password, wanted, applyOptions);
    // The job connects, compares, sends and reads back inside run; its report is read only after
    // run returns.
    session.run(job);
    const remote::ApplyReport &report = job.report();

    // --json wins the test, but apply refuses both together, so at most one is set; neither gives
    // text.
    const ReportForm form = invocation.isSet(o.json) ? ReportForm::Json
        : invocation.isSet(o.diff)                   ? ReportForm::Diff
                                                     : ReportForm::Text;
    // `edited` carries the edit step's outcome into the JSON's "changed" and "diff".
    return printApplyReport(report, form, configNameOf(file), checkOnly, edited);
}

} // namespace tarnex::commands
