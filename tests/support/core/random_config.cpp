/*
 * Builds random console configs from one seeded generator, so the same seed yields the same text.
 * Small helpers pick a line end, a blank, a spelling or a word, and these nest into quoted values,
 * commands, comments and whole lines. anyCommands strings lines into a config of any syntax,
 * settingEach writes one known setting per entry, and withFilesBeside builds a config together
 * with the files it executes. Every text passes through encoded last, which picks the code page.
 * All choices draw from the same generator, so the order of the calls decides the output for a
 * seed.
 */
#include "random_config.h"

#include "core/engine/encoding.h"

#include <algorithm>

namespace tarnex::testing {

QString RandomConfig::lineEnd()
{
    // CR LF is listed twice, so it comes up in half the calls, and LF and CR come up in a quarter
    // each.
    return oneOf({"\r\n", "\r\n", "\n", "\r"});
}

QString RandomConfig::blank()
{
    // A single space is listed twice, so it comes up in a third of the calls; the rest are two
    // spaces, a tab, a space-tab-space run or a form feed.
    return oneOf({" ", " ", "  ", "\t", " \t ", "\x0c"});
}

// The name in lower case, upper case or with a capital first letter; the
// server ignores the case of a name.
QString RandomConfig::spelled(const QString &variable)
{
    QString name = variable;
    // One in four calls gives upper case, one in four a capital first letter, and half leave the
    // name as given: "g_gametype" becomes "G_GAMETYPE", "G_gametype" or stays "g_gametype".
    switch (pick(4)) {
    case 0:
        return name.toUpper();
    case 1:
        name[0] = name[0].toUpper();
        return name;
    default:
        return name;
    }
}

QString RandomConfig::accent()
{
    return oneOf({"\u00e9", "\u00fc", "\u20ac", "\u00df", "\u017d", "\u00f1", "\u00ff"});
}

QString RandomConfig::word(const QStringList &variables)
{
    // Half the picks are plain ASCII words; cases 0 to 3, one in eight each, give a variable's
    // name, an accented word, a lone accent, or a word with slashes, a star, DEL or a dot.
    switch (pick(8)) {
    case 0:
        return spelled(oneOf(variables));
    case 1:
        return QStringLiteral("caf") + accent() + QStringLiteral("s");
    case 2:
        return accent();
    case 3:
        return oneOf({"a/b", "/", "*", "*/", "x\u007fy", "1.5"});
    default:
        return oneOf({"red", "Zo", "12", "x", "a-b", "p.q", "0", "Big"});
    }
}

QString RandomConfig::quoted(const QStringList &variables)
{
    QString inside;
    // There are 0 to 4 pieces, so the result may be two quotes with nothing between, an empty
    // value.
    const int pieces = pick(5);
    for (int i = 0; i < pieces; ++i) {
        switch (pick(6)) {
        case 0:
            // Semicolons and comment marks land inside the quotes here, so a reader must keep them
            // as part of the value.
            inside += oneOf({";", " ; ", "//", "/*", "*/", "\t", "\u0001"});
            break;
        case 1:
            inside += blank();
            break;
        default:
            inside += word(variables);
            break;
        }
    }
    return u'"' + inside + u'"';
}

QString RandomConfig::value(const QStringList &variables)
{
    QString words;
    // There are 0 to 3 words; with none, the value is empty.
    const int count = pick(4);
    for (int i = 0; i < count; ++i) {
        // Words after the first are always parted by a blank; the first word gets a leading blank
        // only half the time.
        if (i > 0 || pick(2) == 0)
            words += blank();
        // One word in three is a quoted run, the others bare.
        words += pick(3) == 0 ? quoted(variables) : word(variables);
    }
    return words;
}

QString RandomConfig::setWord()
{
    // "set" is listed twice, so it comes up two times in seven.
    return oneOf({"set", "set", "seta", "sets", "setu", "SET", "Seta"});
}

QString RandomConfig::command(const QStringList &variables)
{
    // Cases 0 to 3 come up one time in seven each; the full set form takes the remaining three in
    // seven.
    switch (pick(7)) {
    case 0:
        return spelled(oneOf(variables)) + blank() + value(variables); // the bare form
    case 1:
        return setWord() + blank() + spelled(oneOf(variables)); // only shows the value
    case 2:
        return spelled(oneOf(variables)); // only shows the value
    case 3:
        return QStringLiteral("bogus") + blank() + value(variables); // sets nothing
    default:
        return setWord() + blank() + spelled(oneOf(variables)) + blank() + value(variables);
    }
}

// The commands inside comments set the first variables, in vain.
QString RandomConfig::blockComment(const QStringList &variables)
{
    QString inside;
    // Holds 1 to 4 pieces, each after a blank.
    const int pieces = 1 + pick(4);
    for (int i = 0; i < pieces; ++i) {
        inside += blank()
            + oneOf({"set " + variables.value(0) + " 9", "x", "; set " + variables.value(1) + " 9", "// y", "red",
                     lineEnd()});
    }
    return QStringLiteral("/*") + inside + blank() + QStringLiteral("*/");
}

QString RandomConfig::lineComment(const QStringList &variables)
{
    // Besides a bare "//" and a note, the line comment carries a quote, a block comment start or a
    // set command, all of which it must swallow up to the line end.
    return QStringLiteral("//")
        + oneOf({"", " note", " \"; set " + variables.value(2) + " 9", " /* x", " set " + variables.value(3) + " 9"});
}

QString RandomConfig::line(const QStringList &variables)
{
    // One line in three starts with a blank.
    QString text = pick(3) == 0 ? blank() : QString();
    // There are 0 to 3 commands, so a line may be empty or hold only the trailing comment or open
    // quote.
    const int commands = pick(4);
    bool afterBlockComment = false;
    for (int i = 0; i < commands; ++i) {
        // The "*/" closing a block comment ends a command, too.
        if (i > 0)
            text += afterBlockComment && pick(2) == 0 ? blank() : oneOf({";", "; ", " ;", ";;"});
        text += command(variables);
        // This is drawn after each command, so the next separator knows whether a block comment
        // has just closed.
        afterBlockComment = pick(5) == 0;
        if (afterBlockComment)
            text += blank() + blockComment(variables) + blank();
    }
    switch (pick(6)) {
    case 0:
        text += blank() + lineComment(variables);
        break;
    case 1: // a quote left open runs to the line end
        // The ';' starts a new command even on a line with no command before it; everything after
        // the open quote, the "; " included, belongs to the value.
        text += QStringLiteral(";") + setWord() + blank() + spelled(oneOf(variables)) + QStringLiteral(" \"open; ")
            + word(variables);
        break;
    default:
        break;
    }
    return text;
}

QByteArray RandomConfig::encoded(const QString &text)
{
    // Windows-1252 and UTF-8 come up with even odds.
    return pick(2) == 0 ? toWindows1252(text) : text.toUtf8();
}

QByteArray RandomConfig::anyCommands(const QStringList &variables)
{
    QString text;
    // There are 1 to 12 lines, each ended by a freshly picked line end, so one config can mix
    // kinds.
    const int lines = 1 + pick(12);
    for (int i = 0; i < lines; ++i)
        text += line(variables) + lineEnd();
    if (pick(4) == 0)
        text.chop(lineEnd().size()); // sometimes no line end after the last line
    return encoded(text);
}

bool RandomConfig::mayStandBare(const QString &value)
{
    // True only for printable ASCII from '!' to '~' with no '"' or ';' and no comment start.
    // "mp_toujane" and "1.5" pass, "Late Shift" fails on the blank, "café" on the accent, "x//y"
    // on the comment start, and an empty value always fails.
    return !value.isEmpty() && !value.contains(u"//") && !value.contains(u"/*")
        && std::all_of(value.cbegin(), value.cend(), [](QChar c) {
               return c.unicode() > u' ' && c.unicode() < 0x7F && c != u'"' && c != u';';
           });
}

QByteArray RandomConfig::settingEach(const QList<ConsoleSetting> &settings)
{
    // The empty form writes the bare form, the name followed by the value; it comes up for one
    // setting in four.
    static const QStringList kForms = {u"set "_qs, u"seta "_qs, u"SET "_qs, QString()};
    // One line end serves the whole config, LF or CR LF with even odds.
    const QString end = pick(2) ? QStringLiteral("\n") : QStringLiteral("\r\n");
    QString text = QStringLiteral("// a config written by hand") + end;
    for (const ConsoleSetting &setting : settings) {
        // A value that may stand bare is still quoted half the time.
        const bool bare = mayStandBare(setting.value) && pick(2);
        // The name is upper case one time in three.
        text += oneOf(kForms) + (pick(3) ? setting.variable : setting.variable.toUpper()) + u' '
            + (bare ? setting.value : u'"' + setting.value + u'"');
        // Case 0 keeps the next setting on the same line after "; "; case 2's block comment spans
        // a line end and is followed by one more.
        switch (pick(5)) {
        case 0:
            text += QStringLiteral("; ");
            break;
        case 1:
            text += QStringLiteral(" // note") + end;
            break;
        case 2:
            text += QStringLiteral(" /* a note") + end + QStringLiteral(" over two lines */") + end;
            break;
        default:
            text += end;
        }
    }
    return encoded(text);
}

// Values of every kind, those that a window cannot hold among them.
QString RandomConfig::settingValue(const QStringList &variables)
{
    // One time in three this is a generated value, trimmed of the blanks at its ends.
    if (pick(3) == 0)
        return value(variables).trimmed();
    // The fixed values include an empty one, several words, a ';' and a "//".
    return oneOf({"mcbot", "2", "", "999.999.999.999", "Late Shift", "caf\u00e9", "0", "1", "ctf", "SD", "24",
                  "gametype sd map mp_toujane", "a;b", "x//y", "-1", "7.5"});
}

QString RandomConfig::settingCommand(const QStringList &settings, const QStringList &variables)
{
    const QString name = spelled(oneOf(settings));
    const QString chosen = settingValue(variables);
    QString written;
    // A value with quotes of its own is written as it came, and so is a value that may stand bare,
    // half the time. "Late Shift" may not stand bare, so it is quoted seven times in eight and
    // left with an open quote once.
    if (chosen.contains(u'"') || (mayStandBare(chosen) && pick(2)))
        written = chosen; // a value of several words or quotes stands as it came
    else if (pick(8) == 0)
        written = u'"' + chosen; // a quote left open runs to the line end
    else
        written = u'"' + chosen + u'"';
    // The bare form comes up one time in five and never for an empty value.
    if (pick(5) == 0 && !chosen.isEmpty())
        return name + blank() + written; // the bare form
    return setWord() + blank() + name + blank() + written;
}

QString RandomConfig::otherCommand(const QStringList &others, const QStringList &variables)
{
    // One time in five each gives the bare form of another variable or a shown value; three in
    // five give a set of another variable to a quoted value.
    switch (pick(5)) {
    case 0:
        return spelled(oneOf(others)) + blank() + value(variables); // the bare form
    case 1:
        return setWord() + blank() + spelled(oneOf(variables)); // only shows the value
    default:
        return setWord() + blank() + spelled(oneOf(others)) + blank() + quoted(variables);
    }
}

QString RandomConfig::orderedCommand(const QStringList &settings, const QStringList &files,
                                     const QString &commandVariable)
{
    // Cases 0 to 4 come up one time in seven each; exec of a file beside the config takes the
    // other two in seven.
    switch (pick(7)) {
    case 0:
        return QStringLiteral("vstr ") + commandVariable;
    case 1:
        return QStringLiteral("toggle ") + oneOf(settings);
    case 2:
        return QStringLiteral("reset ") + oneOf(settings);
    case 3:
        return QStringLiteral("bogus") + blank() + word(settings);
    case 4:
        // No file beside the config has this name.
        return QStringLiteral("exec missing_file.cfg");
    default:
        return QStringLiteral("exec ") + oneOf(files);
    }
}

RandomConfig::WithFiles RandomConfig::withFilesBeside(const QStringList &settings, const QStringList &others,
                                                      const QString &commandVariable, const QString &prefix)
{
    WithFiles result;
    const QStringList variables = settings + others;
    QStringList files;
    // One or two files, named after the prefix with "a.cfg" or "b.cfg".
    for (int i = 0, count = 1 + pick(2); i < count; ++i) {
        const QString name = prefix + QChar(u'a' + i) + QStringLiteral(".cfg");
        QString text;
        for (int line = 0, lines = 1 + pick(4); line < lines; ++line) {
            // Two lines in three set a setting; the rest are other commands.
            text += (pick(3) ? settingCommand(settings, variables) : otherCommand(others, variables)) + lineEnd();
        }
        result.files.insert(name, encoded(text));
        files.append(name);
    }

    QString text = QStringLiteral("// ") + prefix + lineEnd();
    // A placed "vstr" of commandVariable runs this stored command, which sets a setting to
    // made_by_vstr at that point.
    text += QStringLiteral("set ") + commandVariable + QStringLiteral(" \"set ") + oneOf(settings)
        + QStringLiteral(" made_by_vstr\"") + lineEnd();
    // Before the first setting: commands of any kind, the last one now and
    // then on the first setting's line.
    for (int i = 0, count = pick(3); i < count; ++i)
        text += (pick(2) ? orderedCommand(settings, files, commandVariable) : otherCommand(others, variables))
            + lineEnd();
    // One time in four an ordered command ends with "; " and no line end, so it shares the line of
    // the first middle entry.
    if (pick(4) == 0)
        text += orderedCommand(settings, files, commandVariable) + QStringLiteral("; ");
    // The settings, with other variables, shown values and comments between.
    QStringList middle;
    for (int i = 0, count = 1 + pick(8); i < count; ++i) {
        // Cases 0 to 4 come up one time in nine each; a setting, sometimes with a line comment,
        // takes the remaining four in nine.
        switch (pick(9)) {
        case 0:
            middle.append(otherCommand(others, variables));
            break;
        case 1:
            middle.append(settingCommand(settings, variables) + oneOf({";", "; ", " ;"})
                          + otherCommand(others, variables));
            break;
        case 2:
            middle.append(otherCommand(others, variables) + QStringLiteral(";") + settingCommand(settings, variables));
            break;
        case 3:
            middle.append(pick(2) ? QStringLiteral("// ") + oneOf(settings) : blockComment(variables));
            break;
        case 4:
            middle.append(blank());
            break;
        default:
            middle.append(settingCommand(settings, variables)
                          + (pick(4) == 0 ? blank() + lineComment(variables) : QString()));
            break;
        }
    }
    if (pick(3) == 0)
        middle.insert(pick(int(middle.size()) + 1), orderedCommand(settings, files, commandVariable));
    // lineEnd is picked once for the join, so all middle lines share one kind of line end.
    text += middle.join(lineEnd()) + lineEnd();
    // After the last setting: commands of any kind, the first one now and
    // then on the last setting's line.
    if (pick(4) == 0) {
        // Drops the last line end, two characters for CR LF and one for LF or CR, so the ordered
        // command joins the last middle line.
        text.chop(text.endsWith(u"\r\n") ? 2 : 1);
        text += QStringLiteral(" ;") + orderedCommand(settings, files, commandVariable) + lineEnd();
    }
    // Between 0 and 3 commands follow the last setting, each on its own line.
    for (int i = 0, count = pick(4); i < count; ++i)
        text += (pick(2) ? orderedCommand(settings, files, commandVariable) : otherCommand(others, variables))
            + lineEnd();
    if (pick(4) == 0)
        text.chop(text.endsWith(u"\r\n") ? 2 : 1); // no line end after the last line
    result.config = encoded(text);
    return result;
}

} // namespace tarnex::testing
