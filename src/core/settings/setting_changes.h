#pragma once

#include "core/settings/setting_kinds.h"
#include "core/titles/title.h"
#include "core/values/remembered_values.h"
#include "core/values/settings_access.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tarnex {

// One change of a setting named by the console variable its config line
// sets, as a script gives it: "sv_hostname=My Server".
struct SettingChange {
    QString variable;
    QString value;
};

// Splits "NAME=VALUE" at its first "="; empty when there is no "=" or no name.
std::optional<SettingChange> settingChange(QStringView assignment);

// Puts a value into the control that holds a setting, as the admin would in
// the window: a text box takes the text, a check box takes "0" or "1", the
// game-type list takes a game-type code in any case, as a file's line does
// (see controlValue), the voice-quality list one of its
// qualities, and the map rotation takes any rotation text the server plays
// ("gametype sd map mp_toujane map mp_matmata gametype dm map mp_custom"),
// set as given with its maps checked; the game type stays as it is.
// Returns why the value cannot be placed, or an empty text when it was.
QString applyChange(const Title &title, const Binding &binding, const QString &value,
                    SettingsAccess &settings);

// Why a changed setting will not be written with the value it was given (a
// voice quality while voice is off, a max rate that Auto Rate replaces); empty when the file writes it. Compares
// after a save has updated the settings and the remembered values.
QString unwrittenChange(const Title &title, const Binding &binding, const QString &value,
                        const SettingsAccess &settings, const RememberedValues &remembered);

// The console variable of the title whose name is nearest to `name`, case
// ignored (the fewest letters to add, drop or change).
QString nearestVariable(const Title &title, QStringView name);

} // namespace tarnex
