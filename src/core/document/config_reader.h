#pragma once

#include "core/document/config_writer.h"
#include "core/engine/config_text.h"
#include "core/engine/console_commands.h"
#include "core/settings/setting_findings.h"
#include "core/titles/title.h"
#include "core/values/control_values.h"
#include "core/values/settings_access.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tarnex {

// The most characters a report gives of one line's text, and of the reasons
// of its commands past the first: a line of thousands of commands is told in
// a few lines, whatever its length.
inline constexpr qsizetype kMaxReportedCharacters = 200;

// A line's text as a report gives it: at most kMaxReportedCharacters of it,
// then "... (N more characters)".
QString reportedLineText(QStringView line);

// A line of a config file that no setting of the window can hold, told once
// however many of its commands have no place.
struct UnplacedLine {
    int line = 0;   // 1-based
    // The line as the file has it; a longer line than kMaxReportedCharacters
    // is cut there, with "..." and the count of the characters left out.
    QString text;
    // Why it has no place, in the admin's words: the reasons of the line's
    // commands, each once, joined by "; "; those past kMaxReportedCharacters
    // are only counted ("; and N more not shown").
    QString reason;
    // An other line (core/titles/other_line.h): the window has no box for
    // it (another variable, another command), and an opened file keeps it
    // as it stands. Otherwise a command of the line sets a setting of the
    // window to a value that the window shows differently.
    bool isOtherLine = false;
};

// What a config file gives the settings of one title's window: the values of
// the controls it sets, and every line it cannot place.
struct ConfigReading {
    bool ok = false;      // the whole file was read; else nothing may change
    QString problem;      // why the file could not be read
    // Says so, with the evidence, when the file looks like the other title's
    // config: a variable only the other title's game knows, a stock map of the
    // other title only, the header of the other title's window.
    QString otherTitle;
    // Every piece of evidence points to the other title, none to this one.
    bool onlyOtherTitle = false;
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
    // The same without the other lines: the other-title note and each line
    // whose value the window shows differently from what the server reads.
    QStringList shownDifferentlyNotes() const;
    qsizetype shownDifferentlyCount() const;
    // The unplaced lines that are no other lines: each line whose value the
    // window shows differently from what the server reads.
    QList<UnplacedLine> shownDifferently() const;
};

// Reads config text as the title's dedicated server would execute it and maps
// every setting back to its control through the title's bindings: the last
// setting of a variable wins, names compare without regard to case.
ConfigReading readConfig(const Title &title, const ConfigText &text);

class ConfigReadingBuilder;

// The reading of a text made from the commands of a visit that another reader
// of the same text makes anyway (the document of an opened file), so that
// the text's commands are visited once: take() each command the visit gives,
// in order, with the setting it makes, then reading().
class ConfigReader {
public:
    ConfigReader(const Title &title, const ConfigText &text);
    ~ConfigReader();
    ConfigReader(const ConfigReader &) = delete;
    ConfigReader &operator=(const ConfigReader &) = delete;

    // Whether the server holds a variable when a bare "NAME VALUE" runs at
    // this point of the text: what settingIn asks of each command.
    bool isKnown(QStringView name) const;
    // The next command and the setting it makes (settingIn with isKnown).
    void take(const CommandView &command, const std::optional<SettingWords> &setting);
    // The reading, once every command is taken.
    ConfigReading reading();

private:
    std::unique_ptr<ConfigReadingBuilder> m_builder;
};

// The same for a file's bytes or a file; a file that cannot be read gives a
// reading with ok false and the reason.
ConfigReading readConfigBytes(const Title &title, const QByteArray &bytes);
ConfigReading readConfigFile(const Title &title, const QString &path);

} // namespace tarnex
