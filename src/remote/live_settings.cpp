/*
 * Turns each apply result into a short word and a readable phrase, decides which results count as
 * applied, and sums up a report: how many values the server took, whether the server changed,
 * whether all applied, and a count per result. The word and the phrase come from one table,
 * searched row by row. Each report check walks the settings once.
 */
#include "remote/live_settings.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace tarnex::remote {
namespace {

struct ResultWords {
    LiveResult result;
    const char16_t *word;
    const char16_t *text;
};

// wordsOf dereferences the row it finds without a check, so each result needs exactly one row
// here.
constexpr ResultWords kResults[] = {
    {LiveResult::Unchanged, u"unchanged", u"unchanged"},
    {LiveResult::Set, u"set", u"set"},
    {LiveResult::WaitsForRestart, u"waits-for-restart", u"waits for a restart"},
    {LiveResult::Refused, u"refused", u"refused"},
    {LiveResult::Failed, u"failed", u"failed"},
    {LiveResult::NeedsServerRestart, u"needs-server-restart", u"needs a server restart"},
    {LiveResult::NotSent, u"not-sent", u"write the file and restart"},
    {LiveResult::WouldSet, u"would-set", u"would be set"},
    {LiveResult::WouldWait, u"would-wait-for-restart", u"would wait for a restart"},
    {LiveResult::Cancelled, u"cancelled", u"cancelled"},
    {LiveResult::NotReadBack, u"not-read-back", u"sent, not read back"},
};

const ResultWords &wordsOf(LiveResult result)
{
    return *std::find_if(std::cbegin(kResults), std::cend(kResults),
                         [result](const ResultWords &words) { return words.result == result; });
}

} // namespace

QString resultWord(LiveResult result)
{
    return QString::fromUtf16(wordsOf(result).word);
}

QString resultText(LiveResult result)
{
    return QString::fromUtf16(wordsOf(result).text);
}

// A setting with no server value shows "(not on the server)" when the server was read, and "(not
// read)" otherwise.
QString absentServerValue(const SettingReport &setting)
{
    return setting.read ? QStringLiteral("(not on the server)") : QStringLiteral("(not read)");
}

bool isApplied(LiveResult result)
{
    // WouldSet and WouldWait count as applied, so a check-only report can be allApplied.
    switch (result) {
    case LiveResult::Unchanged:
    case LiveResult::Set:
    case LiveResult::WaitsForRestart:
    case LiveResult::WouldSet:
    case LiveResult::WouldWait:
        return true;
    case LiveResult::Refused:
    case LiveResult::Failed:
    case LiveResult::NeedsServerRestart:
    case LiveResult::NotSent:
    case LiveResult::Cancelled:
    case LiveResult::NotReadBack:
        return false;
    }
    // Reached only for a value that is none of the enumerators.
    return false;
}

// Only Set and WaitsForRestart count, so an Unchanged setting is not taken.
int ApplyReport::taken() const
{
    return int(std::count_if(settings.cbegin(), settings.cend(), [](const SettingReport &setting) {
        return setting.result == LiveResult::Set || setting.result == LiveResult::WaitsForRestart;
    }));
}

// A taken result counts only when its set was sent, while the would-be results count unsent. A
// restart alone is enough: one Unchanged setting with restarted set gives true.
bool ApplyReport::changesServer() const
{
    return restarted || std::any_of(settings.cbegin(), settings.cend(), [](const SettingReport &setting) {
               const bool taken = setting.result == LiveResult::Set || setting.result == LiveResult::WaitsForRestart;
               const bool wouldBe = setting.result == LiveResult::WouldSet || setting.result == LiveResult::WouldWait;
               return (setting.sent && taken) || wouldBe;
           });
}

// A problem such as a refused password makes this false even when every setting applied. No
// settings and no problem gives true.
bool ApplyReport::allApplied() const
{
    return problem.isEmpty() && std::all_of(settings.cbegin(), settings.cend(), [](const SettingReport &setting) {
               return isApplied(setting.result);
           });
}

QString resultCounts(const ApplyReport &report)
{
    // std::map orders the results by enum value, so the parts follow that order. Two Set and one
    // Refused give "2 set" and "1 refused".
    std::map<LiveResult, int> byResult;
    for (const SettingReport &setting : report.settings)
        ++byResult[setting.result];
    QStringList parts;
    for (const auto &[result, count] : byResult)
        parts.append(QStringLiteral("%1 %2").arg(QString::number(count), resultText(result)));
    // With no settings, this fixed sentence is returned instead of an empty string.
    return parts.isEmpty() ? QStringLiteral("the file sets nothing") : parts.join(QLatin1String(", "));
}

} // namespace tarnex::remote
