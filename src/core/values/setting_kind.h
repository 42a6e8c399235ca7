#pragma once

namespace tarnex {

// What a setting's value is, and so how the file writes it, how the window
// holds it and how a value from a file or the command line goes into it.
// What each kind does is one type in setting_kinds.cpp; a kind added here
// is named by the compiler at every place that must handle it.
enum class SettingKind {
    Text,         // a text box's text, as typed
    Flag,         // a check box: "1" when checked, else "0"
    GameTypeCode, // the code of the game type chosen in the game-type list
    VoiceQuality, // the quality chosen in the voice-quality list
    MapRotation,  // the rotation's text, or "gametype CODE map NAME " for each checked map (settings/rotation_text.h)
    WeaponFlag,   // a weapon's check box: "1" when the weapon is allowed
    FriendlyFire, // the friendly-fire check box and its list of modes: 0 to 3 (see ModeRule)
};

} // namespace tarnex
