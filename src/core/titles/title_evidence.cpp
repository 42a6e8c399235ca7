#include "core/titles/title_evidence.h"

#include "core/engine/map_rotation.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace tarnex {
namespace {

struct OwnVariable {
    const char16_t *name;
    int title; // the id of the title whose game knows it
};

// Variables that one title's game knows and the other's does not: the game
// types that only the first title plays (Behind Enemy Lines, Retrieval) and
// only the second (Capture the Flag), the weapons that only one of them has,
// and voice talk, which only the second title's game has. Variables of the
// engine and of the game types and weapons both titles have are not here.
constexpr OwnVariable kOwnVariables[] = {
    {u"scr_bel_alivepointtime", 1},
    {u"scr_bel_scorelimit", 1},
    {u"scr_bel_timelimit", 1},
    {u"scr_re_graceperiod", 1},
    {u"scr_re_roundlength", 1},
    {u"scr_re_roundlimit", 1},
    {u"scr_re_scorelimit", 1},
    {u"scr_re_showcarrier", 1},
    {u"scr_re_timelimit", 1},
    {u"scr_allow_panzerfaust", 1},
    {u"scr_ctf_scorelimit", 2},
    {u"scr_ctf_timelimit", 2},
    {u"scr_allow_greasegun", 2},
    {u"scr_allow_pps42", 2},
    {u"scr_allow_svt40", 2},
    {u"scr_allow_g43", 2},
    {u"scr_allow_enfieldsniper", 2},
    {u"scr_allow_shotgun", 2},
    {u"sv_voice", 2},
    {u"sv_voicequality", 2},
};

// Stock maps without a check box: the second title's updates added Rhine and
// Harbor (a map of the same name as the first title's).
constexpr const char16_t *kSecondTitleMapsWithoutBox[] = {u"mp_harbor", u"mp_rhine"};

// The id of the one title whose game knows the variable, its name compared
// without regard to case; 0 when both titles' games know it, or the tool
// cannot tell.
int onlyTitleOf(QStringView variable)
{
    const auto found = std::find_if(std::begin(kOwnVariables), std::end(kOwnVariables), [&](const OwnVariable &own) {
        return variable.compare(QStringView(own.name), Qt::CaseInsensitive) == 0;
    });
    return found == std::end(kOwnVariables) ? 0 : found->title;
}

// onlyTitleOf for each binding of a title, found once: the reader asks
// for every setting of a file.
const std::vector<int> &onlyTitleOfBindings(const Title &title)
{
    const auto make = [](const Title &of) {
        std::vector<int> titles;
        titles.reserve(std::size_t(of.bindings.size()));
        for (const Binding &binding : of.bindings)
            titles.push_back(onlyTitleOf(binding.variable));
        return titles;
    };
    static const std::vector<int> first = make(firstTitle());
    static const std::vector<int> second = make(secondTitle());
    return title.id == 1 ? first : second;
}

} // namespace

bool isStockMap(const Title &title, QStringView map)
{
    if (stockMap(title.config, map))
        return true;
    if (title.id != 2)
        return false;
    return std::any_of(std::begin(kSecondTitleMapsWithoutBox), std::end(kSecondTitleMapsWithoutBox),
                       [&](const char16_t *stock) { return map.compare(QStringView(stock), Qt::CaseInsensitive) == 0; });
}

void TitleEvidence::note(int titleId, const QString &evidence)
{
    QString &first = titleId == m_title.id ? m_own : m_other;
    if (first.isEmpty())
        first = evidence;
}

void TitleEvidence::noteVariable(QStringView variable, qsizetype bindingIndex)
{
    const int only = bindingIndex >= 0 ? onlyTitleOfBindings(m_title)[std::size_t(bindingIndex)]
                                       : onlyTitleOf(variable);
    if (only == 0)
        return;
    const Title &title = *titleById(only);
    note(only, QStringLiteral("it sets %1, which only the %2 game knows").arg(variable, titleName(title)));
}

void TitleEvidence::noteRotation(QStringView rotation)
{
    const Title &other = otherTitleOf(m_title);
    const MapRotation played = MapRotation::fromText(rotation);
    for (const RotationEntry &entry : played.entries()) {
        const bool own = isStockMap(m_title, entry.map);
        if (own == isStockMap(other, entry.map))
            continue; // a map of both titles, or of neither
        const Title &title = own ? m_title : other;
        note(title.id, QStringLiteral("its rotation plays %1, a stock map of the %2 game only")
                           .arg(entry.map, titleName(title)));
    }
}

void TitleEvidence::noteOtherTitlesHeader(const QString &webAddress)
{
    note(otherTitleOf(m_title).id, QStringLiteral("its header names %1").arg(webAddress));
}

QString TitleEvidence::otherTitleNote() const
{
    if (m_other.isEmpty())
        return {};
    const QString other = titleName(otherTitleOf(m_title));
    if (m_own.isEmpty())
        return QStringLiteral("This looks like a %1 config: %2.").arg(other, m_other);
    return QStringLiteral("This may be a %1 config: %2; but %3.").arg(other, m_other, m_own);
}

} // namespace tarnex
