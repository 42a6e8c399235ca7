#pragma once

#include "core/values/settings_access.h"

#include <span>

namespace tarnex {

// One step of a window's load handler: the default of one setting control.
// A text box takes `text`; a check box is checked when `text` is "1"; a combo
// box takes `items` and selects item 0. A row with a `storedKey` reads its
// text from the application's settings under that key, `text` standing in
// while the setting is absent (the built-in passwords).
struct DefaultRow {
    const char16_t *control;
    const char16_t *text = nullptr;
    std::span<const char16_t *const> items = {};
    const char16_t *storedKey = nullptr;
};

// Puts every default in place, in the order of the rows.
void loadDefaults(std::span<const DefaultRow> rows, SettingsAccess &settings);

// The default text of a row, with a stored setting taking precedence.
QString defaultText(const DefaultRow &row);

} // namespace tarnex
