/*
 * Reads the text of the engine's console replies into structures: a password refusal, a variable's
 * printed and latched values, the outcome of a set, the variable list and getstatus. Most readers
 * split a reply into trimmed, non-empty lines, match each line against a known wording, and keep
 * unmatched lines in unreadLines so that callers can show them as they came. Each regular
 * expression is a function-local static, built on first use. The variable list and status readers
 * split the raw text themselves, because leading blanks in a cvarlist line belong to the flag
 * column.
 */
#include "remote/rcon_replies.h"

#include <QRegularExpression>

namespace tarnex::remote {
namespace {

// Splits on '\n' only; trimmed() removes a '\r' before it, and blank lines are dropped, so
// "a\r\n\r\nb" gives "a" and "b".
QStringList replyLines(QStringView reply)
{
    QStringList lines;
    for (const QStringView line : reply.split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed.toString());
    }
    return lines;
}

// Capture 1 is the name, capture 2 the value: for "sv_hostname" is:"Hello^7" default:"noname^7"
// the lazy capture stops before "^7", giving sv_hostname and Hello; a value without "^7" is taken
// whole.
const QRegularExpression &variableLine()
{
    // The value ends at the last double quote that the line's end, ", the
    // default" or " default:..." follows; the engine closes it with "^7".
    static const QRegularExpression pattern(
        QStringLiteral("^\"([^\"]+)\" is: ?\"(.*?)(?:\\^7)?\"(?:, the default| default: ?\".*\")?$"));
    return pattern;
}

const QRegularExpression &latchedLine()
{
    // Greedy to the last double quote, so quotes inside the value stay in it: latched: "9" gives
    // 9.
    static const QRegularExpression pattern(QStringLiteral("^latched: ?\"(.*)\"$"));
    return pattern;
}

} // namespace

// Lines are tried in order, and on each line Wrong before NoneOnServer; the first match decides.
// The case is ignored and the underscore is optional; a Wrong wording must be the whole line, a
// NoneOnServer wording only its start.
PasswordRefusal passwordRefusal(QStringView reply)
{
    static const QRegularExpression wrong(QStringLiteral("^(Bad rcon_?password|Invalid password)\\.?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression noneSet(QStringLiteral("^No rcon_?password set"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString &line : replyLines(reply)) {
        if (wrong.match(line).hasMatch())
            return PasswordRefusal::Wrong;
        if (noneSet.match(line).hasMatch())
            return PasswordRefusal::NoneOnServer;
    }
    return PasswordRefusal::None;
}

// A line counts only when its name equals `variable`, ignoring case; prints of other variables go
// to unreadLines. When nothing matches, the result is empty and every line is discarded.
std::optional<VariableReply> parseVariableReply(QStringView reply, QStringView variable)
{
    std::optional<VariableReply> found;
    QStringList other;
    for (const QString &line : replyLines(reply)) {
        if (const QRegularExpressionMatch match = variableLine().match(line);
            match.hasMatch() && match.capturedView(1).compare(variable, Qt::CaseInsensitive) == 0) {
            // A repeated print of the same variable replaces the earlier one, its latched value
            // included.
            found = VariableReply{match.captured(1), match.captured(2), std::nullopt, {}};
        } else if (const QRegularExpressionMatch latched = latchedLine().match(line); latched.hasMatch() && found) {
            found->latched = latched.captured(1);
        } else {
            other.append(line);
        }
    }
    if (found)
        found->unreadLines = other;
    return found;
}

// Wordings match by their ending, so any variable name may come before them: "sv_pure will be
// changed upon restarting." gives Latched.
SetReply parseSetReply(QStringView reply)
{
    static const std::pair<const char16_t *, SetOutcome> kWordings[] = {
        {u" will be changed upon restarting.", SetOutcome::Latched},
        {u" is read only.", SetOutcome::ReadOnly},
        {u" is write protected.", SetOutcome::WriteProtected},
        {u" is cheat protected.", SetOutcome::CheatProtected},
    };
    SetReply read;
    bool known = false;
    for (const QString &line : replyLines(reply)) {
        bool matched = false;
        for (const auto &[ending, outcome] : kWordings) {
            // Once one line has set the outcome, every later line is kept as unread, even one that
            // has a known wording.
            if (!known && line.endsWith(QStringView(ending), Qt::CaseInsensitive)) {
                read.outcome = outcome;
                known = matched = true;
                break;
            }
        }
        if (!matched)
            read.unreadLines.append(line);
    }
    // An empty reply stays Taken; a reply such as "foo", in which nothing is known, gives Unknown.
    if (!known && !read.unreadLines.isEmpty())
        read.outcome = SetOutcome::Unknown;
    return read;
}

// The first variable in list order whose name matches, ignoring case; the pointer points into
// `variables` and stays valid only while that list is unchanged.
const ListedVariable *VariableList::find(QStringView name) const
{
    for (const ListedVariable &variable : variables) {
        if (variable.name.compare(name, Qt::CaseInsensitive) == 0)
            return &variable;
    }
    return nullptr;
}

// The greedy flag column takes everything up to the last blank before the name: "S    A
// sv_hostname "noname"" gives name sv_hostname, flags "SA", value noname. A line that matches
// neither pattern is skipped.
VariableList parseVariableList(QStringView reply)
{
    static const QRegularExpression listed(QStringLiteral("^([A-Za-z? ]*) (\\S+) \"(.*)\"$"));
    static const QRegularExpression total(QStringLiteral("^ *(\\d+) total cvars"));
    VariableList list;
    for (const QStringView line : reply.split(u'\n')) {
        if (const QRegularExpressionMatch match = listed.match(line); match.hasMatch()) {
            list.variables.append({match.captured(2), match.captured(1).remove(u' '), match.captured(3)});
        } else if (const QRegularExpressionMatch count = total.match(line); count.hasMatch()) {
            // A later total line overwrites an earlier one; with none, total stays empty and
            // complete() is false.
            list.total = count.capturedView(1).toLongLong();
        }
    }
    return list;
}

// Keys are searched in the order sent; the first that matches, ignoring case, wins.
std::optional<QString> ServerStatus::value(QStringView key) const
{
    for (const auto &[name, value] : info) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// Empty text yields no info and no players.
ServerStatus parseServerStatus(QStringView text)
{
    static const QRegularExpression playerLine(QStringLiteral("^(-?\\d+) (-?\\d+) \"(.*)\"$"));
    ServerStatus status;
    const QList<QStringView> lines = text.split(u'\n');
    if (lines.isEmpty())
        return status;
    QStringView infoLine = lines.first();
    // Without this, the first field would be empty and every key would pair with the wrong value:
    // "" with "mapname".
    if (infoLine.startsWith(u'\\'))
        infoLine = infoLine.mid(1);
    const QList<QStringView> fields = infoLine.split(u'\\');
    // "\mapname\mp_toujane\g_gametype\sd" gives two pairs; a trailing key with no value is
    // dropped.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        status.info.append({fields[i].toString(), fields[i + 1].toString()});
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Scores and pings may be negative; a line that is not score, ping and quoted name is
        // skipped.
        if (const QRegularExpressionMatch match = playerLine.match(lines[i].trimmed()); match.hasMatch())
            status.players.append({match.capturedView(1).toInt(), match.capturedView(2).toInt(), match.captured(3)});
    }
    return status;
}

} // namespace tarnex::remote
