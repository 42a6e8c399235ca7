#pragma once

#include "core/file/byte_positions.h"
#include "core/file/config_reader.h"
#include "core/file/config_text.h"
#include "core/file/console_commands.h"
#include "core/titles/title.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <unordered_map>
#include <vector>

namespace tarnex {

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

// A line that holds a command the title has no setting for.
struct KeptLine {
    int line = 0;  // 1-based
    QString text;  // without its line end; a long line as a report gives it (reportedLineText)
};

// A command on a kept line: one that sets a variable that no setting of the
// title holds, or one that sets none (exec, map_rotate, ...).
struct KeptCommand {
    int line = 0;     // 1-based line of its first word
    QString text;     // the command without the ';' that ends it; a long one as a report gives it
    QString variable; // the variable it sets, as the file spells it; empty for a command that sets none
};

// An opened config file, kept as the text it was read from and edited in
// place: a changed value replaces only the value of the command that sets it
// last, keeping that command's form; a value the file does not set is added
// in a line of its own before the first command that starts a map (whose
// map would miss a setting read after it), under the file's "added by"
// heading where it has one there; at the end of a file without one, or where
// the line must follow a command after the map. Every other byte stays as
// read, so a document with no change gives back exactly the bytes it was
// read from.
//
// A command sets a variable in any form the server takes: "set", "seta",
// "sets", "setu", and the bare "NAME VALUE" of a variable the server holds by
// then (a setting of the title, a common variable, or one the file has set
// before). Names compare as the server compares them (sameName).
class ConfigDocument {
public:
    // Reads a file's bytes as the title's config; a file that cannot be read
    // gives a document that is not ok, with the reason. A reader given takes
    // each command as the document reads it, so that both read the text in
    // one visit of its commands.
    static ConfigDocument fromText(const Title &title, const ConfigText &text, ConfigReader *reader = nullptr);
    static ConfigDocument fromBytes(const Title &title, const QByteArray &bytes);
    static ConfigDocument fromFile(const Title &title, const QString &path);

    bool isOk() const { return m_ok; }
    const QString &problem() const { return m_problem; }
    const Title &title() const { return *m_title; }

    // The file as read.
    const QByteArray &originalBytes() const { return m_bytes; }
    const QString &originalText() const { return m_text; }
    TextEncoding encoding() const { return m_encoding; }
    bool hasByteOrderMark() const { return m_byteOrderMark; }
    bool endsWithLineEnd() const;
    // The line end of the file's last line end: CR LF, LF or CR; CR LF when
    // the file has none.
    QString lineEnd() const;

    // Whether the file sets a variable (any case), and the command that sets
    // it last.
    bool sets(QStringView variable) const { return winningCommand(variable) != nullptr; }
    const SettingCommand *winningCommand(QStringView variable) const;
    // The command that sets each variable last, one a variable the file
    // sets, in the order of the file's lines.
    QList<const SettingCommand *> winningCommands() const;

    // The lines that hold a command the title has no setting for, in order,
    // each once.
    QList<KeptLine> keptLines() const;
    qsizetype keptLineCount() const { return qsizetype(m_keptLines.size()); }
    // The commands of those lines that set no setting of the title, in order.
    QList<KeptCommand> keptCommands() const;

    // The value a variable has now: the one given to setValue, else the
    // file's; nullopt when neither sets it.
    std::optional<QString> value(QStringView variable) const;

    // Gives a variable a new value. A value equal to the file's own is no
    // change. A line break in the value becomes one blank, as in every line
    // the tool writes. A name that is no console variable's name
    // (isVariableName) changes nothing: false.
    bool setValue(QStringView variable, const QString &value);
    bool isChanged() const { return !m_changes.isEmpty() || !m_unset.isEmpty(); }
    // Whether a variable's change replaces the value where the file sets it
    // last; else it is set again in a line the save adds.
    bool isChangedInPlace(QStringView variable) const;
    // The command that a variable's change writes, as the file will hold it:
    // the command that sets it last with the new value where it stands, else
    // the line added for it; nullopt when the variable is not changed.
    std::optional<QString> changedCommand(QStringView variable) const;

    // Removes every command that sets a variable, in any form: a command
    // alone on its line goes with its line and line end, one that shares its
    // line goes with its ';', the rest of the line staying. An "added by"
    // heading left over none of the lines under it goes too. Drops a change
    // given to it before; a later setValue sets it again. Gives how many
    // commands it removes; 0 for a name that is no console variable's name.
    // A command on a line whose bytes are not the text read from them (a
    // file marked UTF-8 with bytes that are not) goes with its whole line
    // where nothing else stands on it; else it stays (linesUnsetKeeps).
    qsizetype unset(QStringView variable);
    // The lines of the commands setting a variable that unset cannot remove:
    // they share a line whose bytes are not the text read from them with
    // other commands. Empty for most files.
    QList<int> linesUnsetKeeps(QStringView variable) const;
    bool isUnset(QStringView variable) const;
    // The variables given a value that is a change, in the order first
    // given; a setting of the title by its binding's name.
    QStringList changedVariables() const;
    // The variables whose commands are removed, of those the file sets:
    // a setting of the title by its binding's name, another folded.
    QStringList unsetVariables() const;

    // The full texts of the lines that hold no setting of the title, in
    // order: what a file rewritten in the tool's own layout keeps.
    QStringList linesWithoutSettings() const;

    // The file with its changes, in the encoding it was read in; with no
    // change exactly the bytes read.
    QByteArray bytes() const;
    // The same as text.
    QString text() const;

private:
    // A stretch of the text replaced by another.
    struct Replacement {
        qsizetype begin;
        qsizetype end;
        QString text;
    };
    // A changed value.
    struct Change {
        QString variable; // a setting of the title by its binding's name, another as given
        QString value;
    };

    void read(const ConfigText &text, ConfigReader *reader);
    void keepLineOf(const CommandView &command);
    // Where a kept command's text ends for its row: after its last word.
    qsizetype keptCommandEnd(const CommandView &command) const;
    // Where a command that sets a variable stands, for its removal.
    struct CommandSpan {
        qsizetype lineStart;  // where the line of its first word starts
        qsizetype end;        // where the command ends: at its ';', line end or the file's end
        qsizetype wordsBegin; // its first word, an opening quote included
        qsizetype wordsEnd;   // the end of its value
        int line;             // 1-based line of its first word
    };
    // A command as it is read: the texts of those that win are copied from
    // the text once the whole file is read.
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
    void record(RecordedCommand &recorded, const CommandView &command, const SettingWords &words);
    void copyTexts(RecordedCommand &recorded) const;
    // The command that sets a variable last, or where its place would be:
    // null for a variable that is not the title's and that the file does
    // not set.
    const SettingCommand *placeOf(QStringView variable) const;
    const RecordedCommand *recordOf(QStringView variable) const;
    // A variable as m_unset holds it: a setting's binding's name, another
    // variable folded (foldedName).
    QString unsetName(QStringView variable) const;
    // The stretch of text that removing a command takes away.
    std::optional<Replacement> removalOf(const CommandSpan &span) const;
    bool placesInBytes(qsizetype position) const;
    const Change *changeOf(QStringView variable) const;
    // The command whose value a change replaces where it stands; null when
    // the change gets a line of its own.
    const SettingCommand *commandChangedInPlace(const Change &change) const;
    bool readsBackInPlace(const SettingCommand &command, const Change &change) const;
    // Every edit of the text: in-place values, removals and added lines, in
    // the order of the text.
    std::vector<Replacement> replacements() const;
    // The file's "added by" heading that stands before the place of added
    // lines, and the lines the tool added under it.
    struct AddedBlock {
        qsizetype headingBegin = -1; // -1: the file has none there
        qsizetype headingEnd = 0;    // after its line end
        qsizetype end = 0;           // after the line end of its last line
        QStringList variables;       // those its lines set, as unsetName() gives them
    };
    AddedBlock addedBlock(qsizetype before) const;
    // Adds the lines of the changes that are not made in place, and removes
    // a heading that the edit leaves over none of its lines.
    void addLines(std::vector<Replacement> &replaced) const;
    QString addedLine(const Change &change) const;
    // What must stand before lines added at the end of the file so that the
    // server reads them as commands of their own: a line end where the file
    // has none at its end, and the close of a block comment left open there.
    QString beforeAddedLines() const;

    const Title *m_title = nullptr;
    bool m_ok = false;
    QString m_problem;
    QByteArray m_bytes;
    QString m_text;
    TextEncoding m_encoding = TextEncoding::Windows1252;
    bool m_byteOrderMark = false;
    BytePositions m_positions;
    // The title's settings, one per binding; line 0 for those the file
    // does not set.
    std::vector<RecordedCommand> m_settings;
    // Every other variable the file sets, or names in a bare command before
    // it exists, by its folded name (foldedName), found in any case.
    std::unordered_map<QString, RecordedCommand, CaselessHash, SameName> m_otherSettings;
    RecordedCommand &otherSetting(QStringView variable);
    // The kept lines: each one's number and where it starts in the text.
    struct KeptLineStart {
        int line;
        qsizetype start;
        bool holdsSetting = false; // a command on it also sets a setting of the title
    };
    std::vector<KeptLineStart> m_keptLines;
    // The commands of the kept lines that set no setting of the title.
    struct KeptCommandSpan {
        int line;
        qsizetype begin;
        qsizetype end;
        QString variable; // as the file spells it; empty for none
    };
    std::vector<KeptCommandSpan> m_keptCommands;
    qsizetype m_lastCommandBegin = 0; // where the file's last command starts
    qsizetype m_firstMapLineStart = -1; // the line of the first command that starts a map; -1: none
    QList<Change> m_changes; // in the order they were first made
    int m_lastSettingLine = 0; // the line of the last command read that sets a setting of the title
    QStringList m_unset; // the variables whose commands are removed, as unsetName() gives them
};

// Whether a value written without double quotes would be read back as
// another: it is empty, or holds a character the server ends a word at, ';',
// or the start of a comment.
bool valueNeedsQuotes(QStringView value);

} // namespace tarnex
