#pragma once

#include "core/document/config_index.h"
#include "core/document/config_reader.h"
#include "core/engine/byte_positions.h"
#include "core/engine/config_text.h"
#include "core/engine/console_commands.h"
#include "core/titles/title.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace tarnex {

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
// Which command sets what is read once into a ConfigIndex; the document
// edits the text from it. Of its title it asks only DocumentVariables.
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
    const SettingCommand *winningCommand(QStringView variable) const { return m_index.winningCommand(variable); }
    // The command that sets each variable last, one a variable the file
    // sets, in the order of the file's lines.
    QList<const SettingCommand *> winningCommands() const { return m_index.winningCommands(); }

    // The other lines: those that hold a command the title has no setting
    // for, in order, each once.
    QList<OtherLine> otherLines() const { return m_index.otherLines(); }
    qsizetype otherLineCount() const { return m_index.otherLineCount(); }
    // The commands of those lines that set no setting of the title, in order.
    QList<OtherCommand> otherCommands() const { return m_index.otherCommands(); }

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

    // The full texts of the other lines that hold no setting of the title,
    // in order: what a file rewritten in the tool's own layout keeps.
    QStringList otherLinesWithNoSetting() const { return m_index.otherLinesWithNoSetting(); }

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

    using CommandSpan = ConfigIndex::CommandSpan;
    using RecordedCommand = ConfigIndex::RecordedCommand;

    void read(const ConfigText &text, ConfigReader *reader);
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
    std::shared_ptr<const DocumentVariables> m_variables;
    bool m_ok = false;
    QString m_problem;
    QByteArray m_bytes;
    QString m_text;
    TextEncoding m_encoding = TextEncoding::Windows1252;
    bool m_byteOrderMark = false;
    BytePositions m_positions;
    ConfigIndex m_index;
    QList<Change> m_changes; // in the order they were first made
    QStringList m_unset; // the variables whose commands are removed, as unsetName() gives them
};

// Whether a value written without double quotes would be read back as
// another: it is empty, or holds a character the server ends a word at, ';',
// or the start of a comment.
bool valueNeedsQuotes(QStringView value);

} // namespace tarnex
