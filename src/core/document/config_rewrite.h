#pragma once

#include "core/engine/config_text.h"
#include "core/titles/title.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tarnex {

// A config file written again in the tool's own layout, so that the server
// ends with the same values as from the file:
// - the header, then the lines of the file that run before its first
//   setting of the title, under a comment that names the file;
// - the layout's lines for the settings the file sets, each with the value
//   the server takes from the file (whatever the window makes of it), in
//   double quotes where the bare form would read otherwise, with the set
//   word's mark (seta, sets, setu) where the file gives one; a setting the
//   file does not set has no line, and a heading whose settings all have
//   none is left out too;
// - every other command of the file, in order, each line as it stands but
//   for the settings taken out of it, under a comment that names the file.
// Comment lines and empty lines of the file are left out; where the file
// holds a block comment, which may run over lines, its lines are all kept.
// A setting always runs before the commands that follow it in the file;
// commands that could change a setting, or read one, or whose effect
// depends on when they run (exec, vstr, reset, toggle, map, commands the
// tool does not know) are only moved where no setting stands between.
// What the layout cannot keep is refused, naming the line: such a command
// between settings, a setting marked two ways, one longer than the server
// reads or running on past the file's end in a block comment, bytes that
// are not UTF-8 in a file marked as UTF-8.
struct RewrittenConfig {
    QByteArray bytes; // empty when refused
    int line = 0;     // the line of the file that stops it; 0 when written or the text is unread
    QString problem;  // why, in the admin's words, for after "FILE:LINE: " (after "FILE: " for line 0)
};

// Writes `text` of the title's config again in the layout. `fileName` goes
// into the comments; `fileLines` is the number of lines of the admin's own
// file, whose edited text `text` may be: a setting on a line past them was
// given on the command line. In the file's code page, with its byte-order
// mark when it has one.
RewrittenConfig rewrittenConfig(const Title &title, const ConfigText &text, QStringView fileName, int fileLines);

// The number of lines of a config text: each line end ends one (CR LF is
// one), and text after the last line end is one more.
int lineCountOf(QStringView text);

} // namespace tarnex
