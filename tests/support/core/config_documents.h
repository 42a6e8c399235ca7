#pragma once

#include "core/document/config_document.h"
#include "core/titles/title.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

// Config files as admins keep them by hand, and edits of them through a
// config document, for the tests of the document in core and against the
// dedicated server.
namespace tarnex::testing {

struct NamedConfig {
    QByteArray name;
    QByteArray bytes;
};

// Hand-written configs that either title may open: comments of both kinds,
// several commands on a line, every set form, upper-case names, CR LF, LF,
// CR and mixed line ends, UTF-8 and Windows-1252 with its undefined bytes, a
// byte-order mark, a variable set twice, no final line end, commands the
// title has no setting for.
QList<NamedConfig> handWrittenConfigs();

// The first lines of an admin's own file that either title opens: a comment
// of each kind, a setting of the windows, variables and a command the windows
// have no box for (lines 3 and 4), LF line ends, and no address, passwords,
// player count, rotation, game type or vote setting.
inline QByteArray adminsFileStart()
{
    return "// My server\n"
           "seta sv_hostname \"Old Name\" // shown in the list\n"
           "set sv_fps 20; set g_log \"games.log\"\n"
           "/* kept */ exec extra.cfg\n";
}

// The hand-written configs and the title's fixture defaults.cfg.
QList<NamedConfig> configsToEdit(const Title &title);

struct ValueChange {
    QString variable;
    QString value;
};

// count different settings of the title, each with a value other than the
// one the document holds, of the kind the setting holds; sometimes one that
// needs double quotes to be read as one value. The server keeps each as
// written.
QList<ValueChange> randomChanges(const Title &title, const ConfigDocument &document, QRandomGenerator &random,
                                 int count);

// What is wrong with an edited document's bytes as the least change: empty
// when the lines that differ from the file are exactly the lines of the
// winning commands of the changes made in place, and one added block (its
// comment line and one line for each other change) stands before the line
// of the file's first map command, or after its lines when it has none.
QString leastChangeProblem(const ConfigDocument &document, const QList<ValueChange> &changes);

// The numbers of the lines (split at LF) of `edited` that differ from those of
// `original`.
QList<int> changedLines(const QByteArray &original, const QByteArray &edited);

} // namespace tarnex::testing
