#include "random_config.h"

#include "core/file/encoding.h"

#include <algorithm>

namespace tarnex::testing {

QString RandomConfig::lineEnd()
{
    return oneOf({"\r\n", "\r\n", "\n", "\r"});
}

QString RandomConfig::blank()
{
    return oneOf({" ", " ", "  ", "\t", " \t ", "\x0c"});
}

// The name in lower case, upper case or with a capital first letter; the
// server ignores the case of a name.
QString RandomConfig::spelled(const QString &variable)
{
    QString name = variable;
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
    const int pieces = pick(5);
    for (int i = 0; i < pieces; ++i) {
        switch (pick(6)) {
        case 0:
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
    const int count = pick(4);
    for (int i = 0; i < count; ++i) {
        if (i > 0 || pick(2) == 0)
            words += blank();
        words += pick(3) == 0 ? quoted(variables) : word(variables);
    }
    return words;
}

QString RandomConfig::setWord()
{
    return oneOf({"set", "set", "seta", "sets", "setu", "SET", "Seta"});
}

QString RandomConfig::command(const QStringList &variables)
{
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
    return QStringLiteral("//")
        + oneOf({"", " note", " \"; set " + variables.value(2) + " 9", " /* x", " set " + variables.value(3) + " 9"});
}

QString RandomConfig::line(const QStringList &variables)
{
    QString text = pick(3) == 0 ? blank() : QString();
    const int commands = pick(4);
    bool afterBlockComment = false;
    for (int i = 0; i < commands; ++i) {
        // The "*/" closing a block comment ends a command, too.
        if (i > 0)
            text += afterBlockComment && pick(2) == 0 ? blank() : oneOf({";", "; ", " ;", ";;"});
        text += command(variables);
        afterBlockComment = pick(5) == 0;
        if (afterBlockComment)
            text += blank() + blockComment(variables) + blank();
    }
    switch (pick(6)) {
    case 0:
        text += blank() + lineComment(variables);
        break;
    case 1: // a quote left open runs to the line end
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
    return pick(2) == 0 ? toWindows1252(text) : text.toUtf8();
}

QByteArray RandomConfig::anyCommands(const QStringList &variables)
{
    QString text;
    const int lines = 1 + pick(12);
    for (int i = 0; i < lines; ++i)
        text += line(variables) + lineEnd();
    if (pick(4) == 0)
        text.chop(lineEnd().size()); // sometimes no line end after the last line
    return encoded(text);
}

bool RandomConfig::mayStandBare(const QString &value)
{
    return !value.isEmpty() && !value.contains(u"//") && !value.contains(u"/*")
        && std::all_of(value.cbegin(), value.cend(), [](QChar c) {
               return c.unicode() > u' ' && c.unicode() < 0x7F && c != u'"' && c != u';';
           });
}

QByteArray RandomConfig::settingEach(const QList<ConsoleSetting> &settings)
{
    static const QStringList kForms = {u"set "_qs, u"seta "_qs, u"SET "_qs, QString()};
    const QString end = pick(2) ? QStringLiteral("\n") : QStringLiteral("\r\n");
    QString text = QStringLiteral("// a config written by hand") + end;
    for (const ConsoleSetting &setting : settings) {
        const bool bare = mayStandBare(setting.value) && pick(2);
        text += oneOf(kForms) + (pick(3) ? setting.variable : setting.variable.toUpper()) + u' '
            + (bare ? setting.value : u'"' + setting.value + u'"');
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

} // namespace tarnex::testing
