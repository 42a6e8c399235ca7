#pragma once

#include "core/values/setting_kind.h"

#include <QStringList>

namespace tarnex {

struct Binding;
struct Title;

// What the window does with the controls of a setting of each kind. Every
// kind has its entry (kindControls), so that a kind added is named by the
// compiler here.
struct KindControls {
    // Its control is a text box that shows a warning marker while a finding
    // holds for its text.
    bool markedTextBox = false;
    // Its control is the settings key of the rotation's text, which the map
    // list's check boxes and the rotation button show.
    bool rotation = false;
    // The list of modes beside its check box is one of its controls.
    bool modeList = false;
};

KindControls kindControls(SettingKind kind);

// The controls whose defaults the window puts back when a setting is left
// unset: its own (the maps' check boxes for the rotation), and the list of
// modes beside a check box with modes.
QStringList controlsLeftUnset(const Title &title, const Binding &binding);

} // namespace tarnex
