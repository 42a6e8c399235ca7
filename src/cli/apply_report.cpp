/*
 * Turns the ApplyReport of a live apply into plain text, a diff or JSON, and chooses the exit
 * status. Each form walks report.settings in order. Values pass through shown, so a secret setting
 * prints as kHiddenSecret, and quoted adds quotes and printable escaping, or the server's
 * absent-value text when there is no value. printApplyReport reports any problem as an error
 * first, then prints the chosen form (text and diff only when the server answered), then returns a
 * failed print if there was one, else Succeeded only when allApplied.
 */
#include "cli/apply_report.h"

#include "cli/terminal.h"
#include "core/titles/secret_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarnex::commands {
namespace {

using remote::LiveResult;
using remote::SettingReport;

// A value as a report shows it: a password's hidden.
QString shown(const SettingReport &setting, const QString &value)
{
    // The secret flag hides every value of the setting alike, whether file, before or after, so no
    // form leaks one through another field.
    return setting.secret ? kHiddenSecret.toString() : value;
}

QString quoted(const SettingReport &setting, const std::optional<QString> &value)
{
    // An empty optional prints as remote::absentServerValue for this setting and without quotes,
    // so it never reads like an empty value, which prints as "".
    return value ? u'"' + terminal::printable(shown(setting, *value)) + u'"' : remote::absentServerValue(setting);
}

QJsonValue jsonValue(const SettingReport &setting, const std::optional<QString> &value)
{
    // JSON keeps an absent value as null rather than as the absent-value text the plain report
    // uses.
    return value ? QJsonValue(shown(setting, *value)) : QJsonValue(QJsonValue::Null);
}

// "sv_hostname: set: "noname" -> "Late Shift"", with what the server holds
// when it is neither, and the reason.
QString settingLine(const SettingReport &setting)
{
    QString line = setting.variable + QStringLiteral(": ") + remote::resultText(setting.result) + QStringLiteral(": ");
    // An unchanged setting shows only the file's value, since the server already held it.
    if (setting.result == LiveResult::Unchanged) {
        line += quoted(setting, setting.file);
    } else {
        line += quoted(setting, setting.before) + QStringLiteral(" -> ") + quoted(setting, setting.file);
        // after is added only when it is neither value: before "a", file "b", after "c" gives "a"
        // -> "b", the server holds "c"; an after of "a" or "b" adds nothing, as the arrow already
        // shows it.
        if (setting.after && *setting.after != setting.file && *setting.after != setting.before)
            line += QStringLiteral(", the server holds ") + quoted(setting, setting.after);
    }
    if (!setting.reason.isEmpty())
        line += QStringLiteral(" (") + terminal::printable(setting.reason) + u')';
    return line + u'\n';
}

// What comes of the restart: done, pending and why, or needed.
QString restartLine(const remote::ApplyReport &report, bool checkOnly)
{
    // Order matters: a restart that was done wins over a note, and a note wins over a restart
    // still needed.
    if (report.restarted)
        return QStringLiteral("the map restarted (map_restart 0)\n");
    if (!report.restartNote.isEmpty())
        return report.restartNote + u'\n';
    if (report.restartRequired) {
        return checkOnly ? QStringLiteral("a map restart would be needed\n")
                         : QStringLiteral("a map restart applies what waits: --restart if-needed, or map_restart "
                                          "on the server\n");
    }
    // Nothing to say about a restart gives an empty string, so the text report ends at the counts
    // line.
    return {};
}

QString textReport(const remote::ApplyReport &report, bool checkOnly)
{
    QString text;
    for (const SettingReport &setting : report.settings)
        text += settingLine(setting);
    // The summary follows every setting line: the server's name and remote::resultCounts of the
    // report.
    text += report.server + QStringLiteral(": ") + remote::resultCounts(report) + u'\n';
    return text + restartLine(report, checkOnly);
}

QString diffReport(const remote::ApplyReport &report, const QString &fileName)
{
    // The server is the old side (---) and the file the new side (+++), as in a unified diff
    // header.
    QString text = QStringLiteral("--- %1\n+++ %2\n").arg(report.server, terminal::printable(fileName));
    for (const SettingReport &setting : report.settings) {
        // Settings the server already matches are left out: sv_hostname with before "noname" and
        // file "Late Shift" gives -set sv_hostname "noname" then +set sv_hostname "Late Shift".
        if (setting.result == LiveResult::Unchanged || setting.before == setting.file)
            continue;
        // With no value read from the server there is only the + line.
        if (setting.before) {
            text += QStringLiteral("-set %1 \"%2\"\n")
                        .arg(setting.variable, terminal::printable(shown(setting, *setting.before)));
        }
        text += QStringLiteral("+set %1 \"%2\"\n").arg(setting.variable, terminal::printable(shown(setting, setting.file)));
    }
    return text;
}

QByteArray jsonReport(const remote::ApplyReport &report, const QString &fileName,
                      const std::optional<WrittenFile> &edit)
{
    QJsonArray settings;
    for (const SettingReport &setting : report.settings) {
        settings.append(QJsonObject{{QStringLiteral("variable"), setting.variable},
                                    {QStringLiteral("file"), shown(setting, setting.file)},
                                    {QStringLiteral("before"), jsonValue(setting, setting.before)},
                                    {QStringLiteral("after"), jsonValue(setting, setting.after)},
                                    {QStringLiteral("read"), setting.read},
                                    {QStringLiteral("result"), remote::resultWord(setting.result)},
                                    {QStringLiteral("reason"), setting.reason}});
    }
    const QJsonObject object{
        {QStringLiteral("server"), report.server},
        {QStringLiteral("changed"), (edit && edit->changed) || report.changesServer()},
        {QStringLiteral("taken"), report.taken()},
        {QStringLiteral("restart_required"), report.restartRequired},
        {QStringLiteral("restarted"), report.restarted},
        {QStringLiteral("problem"), report.problem.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(report.problem)},
        {QStringLiteral("settings"), settings},
        {QStringLiteral("file"), fileName},
        {QStringLiteral("diff"), edit ? QJsonValue(diffObject(edit->texts)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("warnings"), QJsonArray::fromStringList(terminal::givenWarnings())},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace

int printApplyReport(const remote::ApplyReport &report, ReportForm form, const QString &fileName, bool checkOnly,
                     const std::optional<WrittenFile> &edit)
{
    // The problem goes to the error stream in every form, before anything is printed.
    if (!report.problem.isEmpty())
        terminal::error(report.problem);
    terminal::Status printed = terminal::Succeeded;
    switch (form) {
    // JSON is printed even when the server did not answer, so that form always yields one object.
    case ReportForm::Json:
        printed = terminal::printResult(jsonReport(report, fileName, edit));
        break;
    case ReportForm::Diff:
        // Without an answer the diff and text forms print nothing; the problem printed above is
        // all the admin sees.
        if (report.answered) {
            printed = terminal::printResult(diffReport(report, fileName));
            for (const SettingReport &setting : report.settings) {
                // A diff shows only values, so each setting not applied is also reported as an
                // error line, without its newline.
                if (!remote::isApplied(setting.result))
                    terminal::error(settingLine(setting).trimmed());
            }
        }
        break;
    case ReportForm::Text:
        if (report.answered)
            printed = terminal::printResult(textReport(report, checkOnly));
        break;
    }
    // A failed print outranks the apply's own result.
    if (printed != terminal::Succeeded)
        return printed;
    return report.allApplied() ? terminal::Succeeded : terminal::Failed;
}

} // namespace tarnex::commands
