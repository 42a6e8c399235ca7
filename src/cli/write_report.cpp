// What write says of the file it writes: whether it changed, and how.

#include "cli/write_report.h"

#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/terminal.h"
#include "core/document/config_file_lock.h"
#include "core/document/editing_session.h"
#include "core/document/config_save.h"
#include "core/engine/config_text.h"
#include "core/engine/encoding.h"
#include "core/document/line_diff.h"
#include "core/titles/secret_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <optional>

namespace tarnex::commands {
namespace {

// A config's bytes as text, line by line, as the reader decodes them; a file
// that is no config (a NUL byte in it) byte by byte as Windows-1252.
QStringList linesOf(const QByteArray &bytes)
{
    const ConfigText text = configTextFromBytes(bytes);
    return linesWithEnds(text.ok ? text.text : fromWindows1252(bytes));
}

// The two texts as a diff shows them: each line without its line end (one
// "\n" for it), a password's value hidden. A line whose password changed
// would show the same on both sides: the new one says so.
ShownTexts shownTexts(const Title &title, const QStringList &before, const QStringList &after)
{
    using Kind = LineChange::Kind;
    ShownTexts shown;
    QSet<QString> removed; // the hidden lines removed since the last unchanged line
    const auto hidden = [&title](const QString &line) {
        const QStringView text = withoutLineEnd(line);
        QString seen = withSecretsHidden(title, text);
        return std::pair{seen, seen != text};
    };
    const auto ending = [](const QString &line) { return line.endsWith(u'\n') ? QStringLiteral("\n") : QString(); };
    for (const LineChange &change : lineChanges(before, after)) {
        if (change.kind == Kind::Unchanged) {
            const QString &line = before[change.before];
            const QString seen = hidden(line).first + ending(line);
            shown.before += seen;
            shown.after += seen;
            removed.clear();
        } else if (change.kind == Kind::Removed) {
            const QString &line = before[change.before];
            const QString seen = hidden(line).first;
            shown.before += seen + ending(line);
            removed.insert(seen);
        } else {
            const QString &line = after[change.after];
            const auto [seen, holdsSecret] = hidden(line);
            const bool looksUnchanged = holdsSecret && removed.contains(seen);
            shown.after += seen + (looksUnchanged ? QStringLiteral(" (changed)") : QString()) + ending(line);
        }
    }
    return shown;
}

QByteArray jsonReport(const QString &file, bool changed, const ShownTexts &texts,
                      const std::optional<QString> &unified)
{
    QJsonObject diff = diffObject(texts);
    if (unified)
        diff.insert(QStringLiteral("unified"), *unified);
    const QJsonObject report{
        {QStringLiteral("changed"), changed},
        {QStringLiteral("file"), file},
        {QStringLiteral("diff"), diff},
        {QStringLiteral("warnings"), QJsonArray::fromStringList(terminal::givenWarnings())},
    };
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

} // namespace

std::optional<int> refusedReport(const Invocation &invocation)
{
    const CommandOptions &option = options();
    const QString &file = invocation.files().first();
    const bool reported = invocation.isSet(option.json) || invocation.isSet(option.diff) || invocation.isSet(option.check);
    if (reported && (file == u"-" || terminal::isStandardOutput(file))) {
        return usageErrorWithHelp(QStringLiteral("--json, --diff and --check compare the new config with FILE: give "
                                                 "a file, not standard output"),
                                  QStringLiteral("write"));
    }
    return std::nullopt;
}

int finishWrite(const Invocation &invocation, EditingSession &session, const QByteArray &bytes, ConfigFileLock &lock,
                std::optional<WrittenFile> *written)
{
    const QString &file = invocation.files().first();
    const CommandOptions &option = options();
    const bool json = invocation.isSet(option.json);
    const bool diff = invocation.isSet(option.diff);
    const bool checkOnly = invocation.isSet(option.check);
    if (file == u"-" || terminal::isStandardOutput(file))
        return terminal::printResult(bytes);

    // What the file holds now, read under the lock that the save keeps:
    // nothing when there is no file yet.
    const std::optional<QByteArray> fileNow = lock.lockedBytes();
    const bool changed = fileNow != bytes;
    if (changed && !checkOnly) {
        // Without --force, a file that another program puts there after
        // FILE was found free is kept, as one that was there before is.
        SaveGuard guard{&lock, std::nullopt};
        guard.newFileOnly = !fileNow && !invocation.isSet(option.force);
        const SaveResult saved = session.save(file, bytes, guard);
        if (!saved.saved) {
            terminal::error(QStringLiteral("cannot write %1: %2").arg(file, saved.problem));
            return terminal::Failed;
        }
        if (!saved.warning.isEmpty())
            terminal::warning(QStringLiteral("%1: %2").arg(file, saved.warning));
    }
    if (!json && !diff && !checkOnly && !written)
        return terminal::Succeeded;

    const Title &title = invocation.title();
    const QStringList before = linesOf(fileNow.value_or(QByteArray()));
    const QStringList after = linesOf(bytes);
    if (written)
        *written = WrittenFile{changed, shownTexts(title, before, after)};
    if (!json && !diff && !checkOnly)
        return terminal::Succeeded;

    std::optional<QString> unified;
    if (diff) {
        const QString name = terminal::printable(file);
        unified = unifiedDiff(before, after, name, name, [&title](QStringView line) {
            return terminal::printable(withSecretsHidden(title, line), true);
        });
    }
    if (json)
        return terminal::printJson(jsonReport(file, changed, shownTexts(title, before, after), unified));
    if (unified)
        return terminal::printResult(*unified);
    return terminal::printResult(QStringLiteral("%1: %2\n").arg(terminal::printable(file),
                                                               changed ? QStringLiteral("would change")
                                                                       : QStringLiteral("unchanged")));
}

QJsonObject diffObject(const ShownTexts &texts)
{
    return {{QStringLiteral("before"), texts.before}, {QStringLiteral("after"), texts.after}};
}

} // namespace tarnex::commands
