#pragma once

#include "core/engine/map_rotation.h"
#include "core/titles/config_table.h"
#include "core/titles/title.h"
#include "core/values/remembered_values.h"
#include "core/values/settings_access.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tarnex {

// The rotation of a title's settings: its text under kRotationKey (title.h),
// of which the maps' check boxes and the game-type list are a view.

// The map-rotation text: for each checked map, "gametype ", the code and the
// map's piece.
QString rotationOfCheckedMaps(const ConfigTable &table, const SettingsAccess &settings, const QString &gameTypeCode);

// The rotation's text as the file writes it: the text under kRotationKey,
// or while that is empty the checked maps, each in `gameTypeCode`.
QString rotationText(const ConfigTable &table, const SettingsAccess &settings, const QString &gameTypeCode);

// Sets a rotation's text, from a file, the command line or the rotation
// editor: each map's check box is checked when the rotation plays that map.
void setRotationText(const ConfigTable &table, SettingsAccess &settings, const QString &text);

// The code of the game type that the game-type list shows; the remembered
// one while the list's text names none.
QString listedGameTypeCode(const ConfigTable &table, const SettingsAccess &settings,
                           const RememberedValues &remembered);

// Whether the check boxes and the game-type list can express a rotation:
// each map of the list at most once and in the list's order, every entry in
// the game type `gameTypeCode`.
bool checkBoxesExpress(const ConfigTable &table, const MapRotation &rotation, QStringView gameTypeCode);

// The admin has checked or unchecked a map's box. While the check boxes
// express the rotation they are the rotation; else checking adds the map at
// the end in `gameTypeCode`, the list's, and unchecking removes every entry
// of the map.
void followMapCheck(const ConfigTable &table, SettingsAccess &settings, const MapRow &map,
                    const QString &gameTypeCode);

// The admin has chosen another game type in the list, which showed
// `formerCode` before. While the check boxes expressed the rotation in that
// game type, every entry takes the new one; else the rotation keeps its own
// game types and the list sets g_gametype only.
void followGameTypeChoice(const ConfigTable &table, SettingsAccess &settings, const QString &formerCode);

// Notes on the maps and game types of a rotation that the title does not
// know: "mp_nowhere is not a stock map of this title: every player needs it
// installed".
QStringList rotationNotes(const Title &title, const MapRotation &rotation);

} // namespace tarnex
