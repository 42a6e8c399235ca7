#pragma once

#include "core/document/config_document.h"
#include "core/values/value_rules.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace tarnex {

// One row of what an opened config sets or runs beyond the title's settings:
// a variable that no box shows, with the value it has now, or a command
// (exec, map_rotate, pb_sv_...), whose place among the file's commands
// matters to the server and which is only listed.
struct OtherLineRow {
    enum class Kind { Variable, Command };
    Kind kind = Kind::Variable;
    // The line of the command that sets the variable last (the one the
    // server keeps), or of the command; 0 for a variable added since the
    // file was opened.
    int line = 0;
    QString name;  // the variable as the file spells it (or as added); the command's text
    QString value; // a variable's value now: the file's, or the one given since
    bool changed = false; // the value was given since the file was opened
};

// The rows of a document, in the order of the file's commands, each variable
// once where the file sets it last, then the variables added since it was
// opened in the order they were added. A variable removed since it was
// opened has no row.
QList<OtherLineRow> otherLineRows(const ConfigDocument &document);

// What the server will misread in the value of a variable that no setting
// of the title holds, by what the title's dictionary says it holds (text for
// one it does not know, a password for one whose name says so), in the form
// a save writes it in the document: in double quotes where the file's
// command has them, where the value needs them, and on a line the save adds.
QList<Finding> otherVariableFindings(const ConfigDocument &document, QStringView variable, const QString &value);

// A text that differs whenever the variables given a value or removed since
// the document was read differ: what "unsaved" compares.
QString otherLineEdits(const ConfigDocument &document);

} // namespace tarnex
