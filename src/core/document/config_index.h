#pragma once

#include "core/engine/byte_positions.h"
#include "core/engine/console_commands.h"
#include "core/document/document_variables.h"
#include "core/titles/other_line.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <unordered_map>
#include <vector>

namespace tarnex {

class ConfigReader;

// The command of a file that sets a variable last: the one whose value the
// server keeps. Positions are in the text the file was read as.
struct SettingCommand {
    int line = 0;             // 1-based line of the command's first word; 0: the file does not set it
    qsizetype nameBegin = 0;  // the variable's name as the file spells it, quotes left out
    qsizetype nameEnd = 0;
    qsizetype valueBegin = 0; // the value's words, their double quotes included
    qsizetype valueEnd = 0;
    qsizetype commandBegin = 0; // the whole command, up to the ';' or line end that ends it
    qsizetype commandEnd = 0;
    bool quoted = false;      // the value opens with a double quote
    bool closed = false;      // ... and closes with one
    // The value can be replaced where it stands; else a changed value is set
    // again at the end of the file.
    bool editableInPlace = false;
    QString variable;         // as the file spells it
    QString value;            // what the server takes: the value's words joined by one blank
};

// A command on an other line: one that sets a variable that no setting of the
// title holds, or one that sets none (exec, map_rotate, ...).
struct OtherCommand {
    int line = 0;     // 1-based line of its first word
    QString text;     // the command without the ';' that ends it; a long one as a report gives it
    QString variable; // the variable it sets, as the file spells it; empty for a command that sets none
};

// Which command of a config text sets what, and where: for each variable
// the command that sets it last and every command that sets it, and the
// lines of commands that set no setting of the config. Read in one visit
// of the text's commands, as the server runs them; the text is never
// changed here (ConfigDocument edits it).
//
// A command sets a variable in any form the server takes: "set", "seta",
// "sets", "setu", and the bare "NAME VALUE" of a variable the server holds by
// then (a setting of the config, a common variable, or one the file has set
// before). Names compare as the server compares them (sameName).
class ConfigIndex {
public:
    // Where a command that sets a variable stands, for its removal.
    struct CommandSpan {
        qsizetype lineStart;  // where the line of its first word starts
        qsizetype end;        // where the command ends: at its ';', line end or the file's end
        qsizetype wordsBegin; // its first word, an opening quote included
        qsizetype wordsEnd;   // the end of its value
        int line;             // 1-based line of its first word
    };
    // What the file does with one variable.
    struct RecordedCommand {
        SettingCommand command; // line 0 while no command has set the variable
        // The end of the last command that sets the variable, or that would
        // set it if a line before it had created the variable: a line added
        // for the variable must come after it.
        qsizetype reach = 0;
        // Every command that sets the variable and can be removed; one cut
        // at the length limit or inside a character cannot.
        std::vector<CommandSpan> spans;
        bool variableCopied = false;
        bool valueCopied = false;
    };

    ConfigIndex() = default;
    // Reads the commands of `text`, whose places in the file's bytes are
    // `positions`. A reader given takes each command as the index reads it,
    // so that both read the text in one visit of its commands.
    ConfigIndex(const QString &text, TextEncoding encoding, const BytePositions &positions,
                std::shared_ptr<const DocumentVariables> variables, ConfigReader *reader);

    const DocumentVariables &variables() const { return *m_variables; }

    // What the file does with a variable (any case): null for a variable
    // that is no setting of the config and that the file does not set.
    const RecordedCommand *recordOf(QStringView variable) const;
    // The command that sets a variable last; null when the file sets none.
    const SettingCommand *winningCommand(QStringView variable) const;
    // The command that sets each variable last, in the order of the file.
    QList<const SettingCommand *> winningCommands() const;

    // The other lines: those that hold a command the config has no setting
    // for, in order, each once, and their commands that set no setting.
    QList<OtherLine> otherLines() const;
    qsizetype otherLineCount() const { return qsizetype(m_otherLines.size()); }
    QList<OtherCommand> otherCommands() const;
    // The full texts of the other lines that hold no setting of the config.
    QStringList otherLinesWithNoSetting() const;

    qsizetype lastCommandBegin() const { return m_lastCommandBegin; }
    // Where the line of the first command that starts a map starts; -1 for none.
    qsizetype firstMapLineStart() const { return m_firstMapLineStart; }

private:
    void noteOtherLineOf(const CommandView &command);
    void noteOtherCommand(const CommandView &command, const std::optional<SettingWords> &setting);
    // Where an other command's text ends for its row: after its last word.
    qsizetype otherCommandEnd(const CommandView &command) const;
    void record(RecordedCommand &recorded, const CommandView &command, const SettingWords &words,
                const BytePositions &positions);
    void copyTexts(RecordedCommand &recorded) const;
    RecordedCommand &otherSetting(QStringView variable);

    std::shared_ptr<const DocumentVariables> m_variables;
    QString m_text;
    // The config's settings, one per setting index; line 0 for those the
    // file does not set.
    std::vector<RecordedCommand> m_settings;
    // Every other variable the file sets, or names in a bare command before
    // it exists, by its folded name (foldedName), found in any case.
    std::unordered_map<QString, RecordedCommand, CaselessHash, SameName> m_otherSettings;
    // The other lines: each one's number and where it starts in the text.
    struct OtherLineStart {
        int line;
        qsizetype start;
        bool holdsSetting = false; // a command on it also sets a setting of the config
    };
    std::vector<OtherLineStart> m_otherLines;
    // The commands of the other lines that set no setting of the config.
    struct OtherCommandSpan {
        int line;
        qsizetype begin;
        qsizetype end;
        // The variable it sets as the file spells it, where it stands in the
        // text; -1 for none, and for a command cut inside a character, whose
        // name is copied instead.
        qsizetype variableBegin = -1;
        qsizetype variableSize = 0;
        QString copiedVariable;
    };
    std::vector<OtherCommandSpan> m_otherCommands;
    qsizetype m_lastCommandBegin = 0;
    qsizetype m_firstMapLineStart = -1;
    int m_lastSettingLine = 0; // the line of the last command read that sets a setting of the config
};

} // namespace tarnex
