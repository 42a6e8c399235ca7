#pragma once

#include "core/engine/config_lines.h"
#include "core/titles/config_layout.h"
#include "core/values/remembered_values.h"
#include "core/values/settings_access.h"

#include <QString>
#include <QStringView>

namespace tarnex {

struct WriteResult {
    bool completed = true;
    QString problem; // why the lines stopped, naming the box that holds the cause
};

// Writes lines 5 onwards of a config file from the settings, walking the
// table. Updates the remembered values, and with Auto Rate checked the rate
// box, as it goes. Stops at a max-rate computation that fails; the lines that
// follow are then not written.
WriteResult writeConfigBody(const ConfigTable &table, SettingsAccess &settings,
                            RememberedValues &remembered, ConfigLines &lines);

// Where the voice step takes the remembered voice quality from. A new config
// takes it from the quality list only while voice is on, so that with voice
// off it writes the quality of the last save with voice on. A file that sets
// the quality itself (or whose quality the admin set) takes it from the list
// whenever the list holds a quality: the file gets what the box shows,
// whatever the voice check box says.
enum class QualityFrom { ListWhileVoiceOn, List };

// What a save does to the settings without writing a line: the remembered
// game-type code and voice quality, and with Auto Rate checked the rate box,
// as writeConfigBody leaves them.
WriteResult settleSettings(const ConfigTable &table, SettingsAccess &settings, RememberedValues &remembered,
                           QualityFrom qualityFrom = QualityFrom::ListWhileVoiceOn);

// The whole file, header included, as bytes: what a save writes and the
// command line prints, in Windows-1252 unless `encoding` says otherwise.
// `result`, when given, says whether every line was written (see
// writeConfigBody).
QByteArray configBytes(const ConfigTable &table, SettingsAccess &settings, RememberedValues &remembered,
                       WriteResult *result = nullptr, TextEncoding encoding = TextEncoding::Windows1252);

} // namespace tarnex
