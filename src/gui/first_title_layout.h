#pragma once

#include "forms/form_layout.h"

namespace tarnex::first_title {

// The look of the first-title window: its frame, banner, separator lines,
// sections and controls on one page.
const WindowLayout &windowLayout();

// The headings over the game-type limits, which stand in columns with no
// frame around them: each names the boxes under it for screen readers.
namespace headings {
inline constexpr char16_t kSearchAndDestroy[] = u"Label16";
inline constexpr char16_t kTeamDeathmatch[] = u"Label33";
inline constexpr char16_t kDeathmatch[] = u"Label36";
inline constexpr char16_t kRetrieval[] = u"Label23";
inline constexpr char16_t kBehindEnemyLines[] = u"Label22";
} // namespace headings

} // namespace tarnex::first_title
