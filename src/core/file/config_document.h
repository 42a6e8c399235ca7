#pragma once

#include "core/file/byte_positions.h"
#include "core/file/config_text.h"
#include "core/file/console_commands.h"
#include "core/titles/title.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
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

// An opened config file, kept as the text it was read from and edited in
// place: a changed value replaces only the value of the command that sets it
// last, keeping that command's form; a value the file does not set is added
// at the end of the file. Every other byte stays as read, so a document with
// no change gives back exactly the bytes it was read from.
class ConfigDocument {
public:
    // Reads a file's bytes as the title's config; a file that cannot be read
    // gives a document that is not ok, with the reason.
    static ConfigDocument fromText(const Title &title, const ConfigText &text);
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

    // Whether the file sets a variable (any case, a former name counts as the
    // current one), and the command that sets it last. A setting of the title
    // is found by any of its names; other variables by their own.
    bool sets(QStringView variable) const { return winningCommand(variable) != nullptr; }
    const SettingCommand *winningCommand(QStringView variable) const;
    // The command that sets each variable last, one a variable the file
    // sets, in the order of the file's lines.
    QList<const SettingCommand *> winningCommands() const;

    // The lines that hold a command the title has no setting for, in order,
    // each once.
    QList<KeptLine> keptLines() const;
    qsizetype keptLineCount() const { return qsizetype(m_keptLines.size()); }

    // The value a variable has now: the one given to setValue, else the
    // file's; nullopt when neither sets it.
    std::optional<QString> value(QStringView variable) const;

    // Gives a variable a new value. A value equal to the file's own is no
    // change. A line break in the value becomes one blank, as in every line
    // the tool writes.
    void setValue(QStringView variable, const QString &value);
    bool isChanged() const { return !m_changes.isEmpty() || !m_unset.isEmpty(); }
    // Whether a variable's change replaces the value where the file sets it
    // last; else it is set again in a line added at the end of the file.
    bool isChangedInPlace(QStringView variable) const;
    // The command that a variable's change writes, as the file will hold it:
    // the command that sets it last with the new value where it stands, else
    // the line added at the end; nullopt when the variable is not changed.
    std::optional<QString> changedCommand(QStringView variable) const;

    // Removes every command that sets a variable, in any form (the bare one
    // for a setting of the title or a common variable): a command alone on
    // its line goes with its line and line end, one that shares its line
    // goes with its ';', the rest of the line staying. Drops a change given
    // to it before; a later setValue sets it again. Gives how many commands
    // it removes.
    qsizetype unset(QStringView variable);
    bool isUnset(QStringView variable) const;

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
        QString variable; // a setting of the title by its current name
        QString value;
    };

    void read(const ConfigText &text);
    void keepLineOf(const CommandView &command);
    // Where a command that sets a variable stands, for its removal.
    struct CommandSpan {
        qsizetype lineStart;  // where the line of its first word starts
        qsizetype end;        // where the command ends: at its ';', line end or the file's end
        qsizetype wordsBegin; // its first word, an opening quote included
        qsizetype wordsEnd;   // the end of its value
    };
    // A command as it is read: the texts of those that win are copied from
    // the text once the whole file is read.
    struct RecordedCommand {
        SettingCommand command;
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
    // A variable as m_unset holds it: a setting's current name, another
    // variable in lower case.
    QString unsetName(QStringView variable) const;
    // The stretch of text that removing a command takes away.
    Replacement removalOf(const CommandSpan &span) const;
    const Change *changeOf(QStringView variable) const;
    // The command whose value a change replaces where it stands; null when
    // the change is added at the end.
    const SettingCommand *commandChangedInPlace(const Change &change) const;
    std::vector<Replacement> replacements() const;
    QString addedLines() const;
    QString addedLine(const Change &change) const;
    // What must stand before the added lines so that the server reads them
    // as commands of their own: a line end where the file has none at its
    // end, and the close of a block comment left open there.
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
    // Every other variable the file sets with "set", "seta", "sets" or
    // "setu", by lower-case name. The bare commands of a common variable
    // add only their spans here: they are never the winning command.
    QHash<QString, RecordedCommand> m_otherSettings;
    // The kept lines: each one's number and where it starts in the text.
    struct KeptLineStart {
        int line;
        qsizetype start;
        bool holdsSetting = false; // a command on it also sets a setting of the title
    };
    std::vector<KeptLineStart> m_keptLines;
    qsizetype m_lastCommandBegin = 0; // where the file's last command starts
    QList<Change> m_changes; // in the order they were first made
    int m_lastSettingLine = 0; // the line of the last command read that sets a setting of the title
    QStringList m_unset; // the variables whose commands are removed, as unsetName() gives them
};

// Whether a value written without double quotes would be read back as
// another: it is empty, or holds a character the server ends a word at, ';',
// or the start of a comment.
bool valueNeedsQuotes(QStringView value);

} // namespace tarnex
