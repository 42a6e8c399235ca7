#pragma once

#include "core/titles/title.h"

#include <QStringList>

namespace tarnex {

// The values that a setting takes when it takes one of a few (a check box
// 0 or 1, the game-type codes, the voice qualities), as a file or `--set`
// gives them; empty for a setting that takes any text.
QStringList settingChoices(const Title &title, const Binding &binding);
// The same for a kind of setting of a title's config table.
QStringList settingChoices(const ConfigTable &table, SettingKind kind);

} // namespace tarnex
