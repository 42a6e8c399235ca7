#pragma once

#include "core/document/config_document.h"
#include "core/document/config_writer.h"
#include "core/titles/title.h"
#include "core/values/settings_access.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tarnex {

// A value that a save would write so that the server runs a command of its
// own from its line: a semicolon outside quotes, or a double quote that ends
// the quoted value early and lets a semicolon through. A value the server
// only misreads is not one.
struct ValueRunningCommands {
    const Binding *binding = nullptr; // null for a variable that no setting of the title holds
    QString variable;     // the console variable, as the file writes it
    QString value;        // as the settings hold it
    QStringList commands; // what the server runs besides setting the variable
};

// The commands that one set command, as a file holds it, makes the server
// run besides the first: empty when the server reads it as one command. The
// rest of a command cut at the server's length limit is not counted: the
// value rules tell that value as one the server cuts short.
QStringList commandsBesideSetting(QStringView command, TextEncoding encoding);

// The values of a new config that run commands, each as the title's config
// writes its line, once the writer's steps have run.
QList<ValueRunningCommands> valuesRunningCommands(const Title &title, const SettingsAccess &settings,
                                                  const RememberedValues &remembered);

// The same for an opened config: the values its save changes or adds, the
// title's settings and any other variable, each in the command that the
// edited document writes for it.
QList<ValueRunningCommands> valuesRunningCommands(const ConfigDocument &edited);

// The reason a save stops for such a value, naming its box by its label:
//     Server IP Address (net_ip): "0.0.0.0;set x y" would make the server run "set x y"; ...
// A variable without a box is named alone when the label is empty:
//     g_log: "x";quit"" would make the server run "quit"; ...
QString valueRunningCommandsMessage(QStringView label, const ValueRunningCommands &found);

} // namespace tarnex
