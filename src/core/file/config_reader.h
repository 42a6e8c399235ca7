#pragma once

#include "core/file/config_text.h"
#include "core/file/config_writer.h"
#include "core/settings/control_values.h"
#include "core/settings/setting_findings.h"
#include "core/settings/settings_access.h"
#include "core/titles/title.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarnex {

// A line of a config file that no setting of the window can hold.
struct UnplacedLine {
    int line = 0;   // 1-based
    QString text;   // the line as the file has it
    QString reason; // why it has no place, in the admin's words
};

// What a config file gives the settings of one title's window: the values of
// the controls it sets, and every line it cannot place.
struct ConfigReading {
    bool ok = false;      // the whole file was read; else nothing may change
    QString problem;      // why the file could not be read
    QString otherTitle;   // says so when the file looks like the other title's config
    QList<UnplacedLine> unplaced;
    // What the server holds for unplaced values that the game reads all the
    // same (friendly fire beyond its modes), as findings of the control
    // that cannot show them.
    QList<SettingFinding> findings;

    // The changes, by control name; controls the file does not set keep
    // their values.
    ByControl<QString> texts;  // text boxes and the text of lists
    ByControl<bool> checks;
    std::optional<QString> gameTypeCode;
    std::optional<QString> voiceQuality;

    // Puts the changes in place, all at once. Does nothing when !ok.
    void applyTo(SettingsAccess &settings, RememberedValues &remembered) const;

    // The notes for the admin: the other-title note first, then each
    // unplaced line as "Line N: TEXT\n    REASON".
    QStringList notes() const;
};

// The words of a map rotation, split at blanks and tabs.
QList<QStringView> rotationWords(QStringView rotation);

// Reads config text as the title's dedicated server would execute it and maps
// every setting back to its control through the title's bindings: the last
// setting of a variable wins, names compare without regard to case.
ConfigReading readConfig(const Title &title, const ConfigText &text);

// The same for a file's bytes or a file; a file that cannot be read gives a
// reading with ok false and the reason.
ConfigReading readConfigBytes(const Title &title, const QByteArray &bytes);
ConfigReading readConfigFile(const Title &title, const QString &path);

} // namespace tarnex
