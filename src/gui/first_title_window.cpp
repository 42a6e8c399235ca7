/*
 * Builds the first-title configuration window on ConfigWindow from the first title's layout,
 * firstTitle() and the banner's name, then names its controls for screen readers. kHeadings ties
 * each game-type limit box to the heading over its column.
 */
#include "gui/first_title_window.h"

#include "core/titles/first_title/controls.h"
#include "gui/accessible_names.h"
#include "gui/control_names.h"
#include "gui/first_title_layout.h"

namespace tarnex {
namespace {

using namespace first_title::controls;
using namespace first_title::headings;

// The game-type limits stand in columns under their game type's heading,
// with no frame around them.
constexpr NamedBy kHeadings[] = {
    {kSearchAndDestroyGracePeriodBox, kSearchAndDestroy},
    {kSearchAndDestroyRoundLengthBox, kSearchAndDestroy},
    {kSearchAndDestroyRoundLimitBox, kSearchAndDestroy},
    {kSearchAndDestroyScoreLimitBox, kSearchAndDestroy},
    {kSearchAndDestroyTimeLimitBox, kSearchAndDestroy},
    {kTeamDeathmatchScoreLimitBox, kTeamDeathmatch},
    {kTeamDeathmatchTimeLimitBox, kTeamDeathmatch},
    {kDeathmatchScoreLimitBox, kDeathmatch},
    {kDeathmatchTimeLimitBox, kDeathmatch},
    {kRetrievalGracePeriodBox, kRetrieval},
    {kRetrievalRoundLengthBox, kRetrieval},
    {kRetrievalRoundLimitBox, kRetrieval},
    {kRetrievalScoreLimitBox, kRetrieval},
    {kShowCarrierBox, kRetrieval},
    {kRetrievalTimeLimitBox, kRetrieval},
    {kAlivePointTimeBox, kBehindEnemyLines},
    {kBehindEnemyLinesScoreLimitBox, kBehindEnemyLines},
    {kBehindEnemyLinesTimeLimitBox, kBehindEnemyLines},
};

} // namespace

FirstTitleWindow::FirstTitleWindow(QWidget *parent)
    : ConfigWindow({first_title::windowLayout(), firstTitle(), kFirstTitleBanner}, parent)
{
    // This runs only once the ConfigWindow base is fully constructed, as the language orders it.
    nameForScreenReaders(*this, screenReaderSetup());
}

ScreenReaderSetup FirstTitleWindow::screenReaderSetup()
{
    // The first member is given empty; only the heading links are passed, 18 pairs over five
    // headings.
    return {{}, kHeadings};
}

} // namespace tarnex
