#pragma once

#include "core/table_text.h"

namespace tarnex {

// The object names of the windows' controls that code reaches by name; the
// layout tables place them under these names too, so a typo does not
// compile. The setting controls have theirs in each title's controls.h.
inline constexpr char16_t kExitButton[] = u"Command1";       // EXIT, in both configuration windows
inline constexpr char16_t kSaveButton[] = u"Command2";       // SAVE, in both configuration windows
inline constexpr char16_t kOpenButton[] = u"Command5";       // OPEN, in both configuration windows
inline constexpr char16_t kOtherLinesButton[] = u"Command6"; // "Other Lines (N)...", in both configuration windows
inline constexpr char16_t kRotationButton[] = u"Command7";   // "Edit Rotation...", in both configuration windows
inline constexpr char16_t kApplyButton[] = u"Command8";      // "Apply to Server...", in both configuration windows
inline constexpr char16_t kFirstTitleButton[] = u"Command3"; // "First Title Config...", main window
inline constexpr char16_t kRotationNote[] = u"Label49";      // main window, Maps tab: what the map boxes do not show
inline constexpr char16_t kCreditsButton[] = u"Command1";    // "Enough Lets Go !", credits window
inline constexpr char16_t kAuthorLine[] = u"Label7";         // credits window: name, version and maker
inline constexpr char16_t kFirstTitleBanner[] = u"Picture1";
inline constexpr char16_t kSecondTitleBanner[] = u"Picture2";

} // namespace tarnex
