// The dedicated server's console syntax: where commands end, which words they
// hold, and the settings they make.

#include "core/engine/console_commands.h"
#include "support/core/copied_commands.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

// Registers the enum so cutsLongCommands_data can use it as a column type.
Q_DECLARE_METATYPE(tarnex::TextEncoding)

namespace {

// A command as "line[word][word]...", so a table can spell it out.
QString shown(const ConsoleCommand &command)
{
    QString text = QString::number(command.line);
    for (const QString &word : command.words)
        text += u'[' + word + u']';
    return text;
}

// One string per command, kept in the order consoleCommands returned them.
QStringList shown(const QList<ConsoleCommand> &commands)
{
    QStringList lines;
    for (const ConsoleCommand &command : commands)
        lines.append(shown(command));
    return lines;
}

// The names that settingOf and finalValues accept in the bare form, where the name itself is the
// first word.
const QStringList kKnown = {QStringLiteral("sv_hostname"), QStringLiteral("g_motd"), QStringLiteral("a"),
                            QStringLiteral("b"), QStringLiteral("c")};

// Passed as the predicate to settingOf and finalValues; it matches any letter case of the five
// names, so "G_MOTD" counts as known.
bool isKnown(QStringView name)
{
    return kKnown.contains(name.toString(), Qt::CaseInsensitive);
}

} // namespace

// Tests for how console text is split into commands and words, where each command lies, which
// settings it makes, and how names are compared.
class TestConsoleCommands : public QObject {
    Q_OBJECT
private slots:
    void splitsCommands_data();
    void splitsCommands();
    void keepsLineText();
    void cutsLongCommands_data();
    void cutsLongCommands();
    void tellsWhereEachCommandLies();
    void findsSettings_data();
    void findsSettings();
    void lastSettingWins();
    void comparesNamesAsTheServer_data();
    void comparesNamesAsTheServer();
    void takesPlainVariableNames_data();
    void takesPlainVariableNames();
    void knowsMapCommands();
    void findsWhereLinesStartCommands_data();
    void findsWhereLinesStartCommands();
};

// Each row gives a text and the commands it must split into, in the form that shown() produces.
void TestConsoleCommands::splitsCommands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("commands");

    // Empty text yields no commands.
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("quoted set line") << QStringLiteral("set sv_hostname \"My Server\"\r\n")
                                     << QStringList{"1[set][sv_hostname][My Server]"};
    QTest::newRow("line ends of all kinds")
        << QStringLiteral("set a 1\r\nset b 2\nset c 3\rset d 4\n\rset e 5")
        << QStringList{"1[set][a][1]", "2[set][b][2]", "3[set][c][3]", "4[set][d][4]", "6[set][e][5]"};
    // Semicolons split a line into several commands, and the empty pieces from ";;" or a trailing
    // ";" yield nothing.
    QTest::newRow("several commands on a line") << QStringLiteral("set a 1; set b 2;;set c 3;")
                                                << QStringList{"1[set][a][1]", "1[set][b][2]", "1[set][c][3]"};
    // A quoted semicolon does not split the command, and the quotes themselves are removed from
    // the word.
    QTest::newRow("semicolon inside quotes") << QStringLiteral("set a \"x;y\"; set b 2")
                                             << QStringList{"1[set][a][x;y]", "1[set][b][2]"};
    // Blanks and tabs separate words, but a tab inside quotes stays in the word.
    QTest::newRow("blanks and tabs") << QStringLiteral("\t set\ta  \t1  \n  set b \"p\tq\"")
                                     << QStringList{"1[set][a][1]", "2[set][b][p\tq]"};
    // A line comment runs to the end of the line and hides any ";" in it, so "set c 3" never
    // becomes a command.
    QTest::newRow("line comment") << QStringLiteral("// set a 1\nset b 2 // x; set c 3\nset d 4")
                                  << QStringList{"2[set][b][2]", "3[set][d][4]"};
    // Comment marks inside quotes are plain text.
    QTest::newRow("comment marks inside quotes") << QStringLiteral("set a \"x//y\" \"p/*q\"")
                                                 << QStringList{"1[set][a][x//y][p/*q]"};
    // A quote after "//" opens nothing, so the line end still ends the command.
    QTest::newRow("quote inside a line comment") << QStringLiteral("set a 1 // \"x; set b 2\nset c 3")
                                                 << QStringList{"1[set][a][1]", "2[set][c][3]"};
    // "//" starts a comment even in the middle of a word, so the URL is cut after "http:".
    QTest::newRow("line comment inside an unquoted word") << QStringLiteral("set a http://host/x")
                                                          << QStringList{"1[set][a][http:]"};
    QTest::newRow("single slashes and stars are words") << QStringLiteral("set a / a/b * */")
                                                        << QStringList{"1[set][a][/][a/b][*][*/]"};
    // The closing "*/" ends the command; what follows is a command of its own.
    QTest::newRow("block comment ends a command") << QStringLiteral("set a 1 /* x; y */ set b 2")
                                                  << QStringList{"1[set][a][1]", "1[set][b][2]"};
    QTest::newRow("block comment inside a word") << QStringLiteral("set a x/*y*/z")
                                                 << QStringList{"1[set][a][x]", "1[z]"};
    QTest::newRow("block comment over lines")
        << QStringLiteral("set a 1 /* x\r\nset b 2\r\nset c 3 */ set d 4\r\nset e 5")
        << QStringList{"1[set][a][1]", "3[set][d][4]", "4[set][e][5]"};
    QTest::newRow("block comment over lines ended by CR or LF alone")
        << QStringLiteral("set a 1 /* x\ry\n\r */ set b 2\rset c 3\n/*\n*/\nset d 4")
        << QStringList{"1[set][a][1]", "4[set][b][2]", "5[set][c][3]", "8[set][d][4]"};
    QTest::newRow("slash star slash closes itself") << QStringLiteral("set a 1 /*/ set b 2")
                                                    << QStringList{"1[set][a][1]", "1[set][b][2]"};
    QTest::newRow("block comment inside a line comment") << QStringLiteral("set a 1 // /* x\nset b 2")
                                                         << QStringList{"1[set][a][1]", "2[set][b][2]"};
    QTest::newRow("line comment inside a block comment") << QStringLiteral("set a 1 /* // */ set b 2")
                                                         << QStringList{"1[set][a][1]", "1[set][b][2]"};
    // A double quote inside a block comment hides the "*/" from the end of
    // the command, which then runs on to a "*/" after an even number of
    // quotes; its words skip the comment and keep everything else.
    QTest::newRow("quote inside a block comment")
        << QStringLiteral("set a 1 /* \" */ set b 2\nset c \"3 */ set d 4")
        << QStringList{"1[set][a][1][set][b][2][set][c][3 *]", "2[set][d][4]"};
    // A block comment that is never closed swallows the rest of the text.
    QTest::newRow("unterminated block comment") << QStringLiteral("set a 1 /* x\nset b 2\n")
                                                << QStringList{"1[set][a][1]"};
    // An unclosed quote ends at the line end, so its word keeps the ";", and the next line starts
    // a new command.
    QTest::newRow("unterminated quote ends at the line end")
        << QStringLiteral("set a \"x;set b 2\r\nset c 3") << QStringList{"1[set][a][x;set b 2]", "2[set][c][3]"};
    // A quote in the middle of an unquoted word splits it into three words.
    QTest::newRow("quote inside a word") << QStringLiteral("set a ab\"cd ef\"gh")
                                         << QStringList{"1[set][a][ab][cd ef][gh]"};
    // A backslash does not escape anything: the second quote closes the word "x\", and the last
    // quote opens an empty word that runs to the end of the text.
    QTest::newRow("no escapes") << QStringLiteral("set a \"x\\\"y\"") << QStringList{"1[set][a][x\\][y][]"};
    // Each "" yields an empty word.
    QTest::newRow("empty quoted words") << QStringLiteral("set a \"\" \"\"") << QStringList{"1[set][a][][]"};
    // Unquoted characters above 0x7F separate words and are dropped, so the euro sign vanishes,
    // while the é inside quotes is kept.
    QTest::newRow("characters above 0x7f split unquoted words")
        << QStringLiteral("set a caf\u00e9x \u20ac\"\u00e9\"") << QStringList{"1[set][a][caf][x][\u00e9]"};
    // An unquoted U+0001 splits a word and is dropped, while 0x7F is kept as a word character;
    // inside quotes, U+0001 is kept.
    QTest::newRow("control characters") << QStringLiteral("set a x\u0001y\u007f \"p\u0001q\"")
                                        << QStringList{"1[set][a][x][y\u007f][p\u0001q]"};
    // The NUL ends this command's words, so "y" is lost, but the ";" after it still starts "set b
    // 2".
    QTest::newRow("a NUL ends the command's words") << (QStringLiteral("set a x") + QChar(0) + QStringLiteral("y;set b 2"))
                                                    << QStringList{"1[set][a][x]", "1[set][b][2]"};
    // The NUL inside the quote keeps "p", drops everything up to the line end, and leaves the
    // other commands unharmed.
    QTest::newRow("a NUL in a later command ends only its words")
        << (QStringLiteral("set a x y;set b \"p") + QChar(0) + QStringLiteral("q\" r\nset c 3"))
        << QStringList{"1[set][a][x][y]", "1[set][b][p]", "2[set][c][3]"};
    QTest::newRow("empty commands") << QStringLiteral(";set a 1;;\r\n\r\n\n\r;\rset b 2;")
                                    << QStringList{"1[set][a][1]", "6[set][b][2]"};
}

// Uses the one-argument consoleCommands, relying on its default encoding.
void TestConsoleCommands::splitsCommands()
{
    QFETCH(QString, text);
    QFETCH(QStringList, commands);
    QCOMPARE(shown(consoleCommands(text)), commands);
}

void TestConsoleCommands::keepsLineText()
{
    const QString text = QStringLiteral("// header\r\n\r\nset a 1; bogus x\r\n  /* c\r\n */ set b \"2\"\r\n");
    const QList<ConsoleCommand> commands = consoleCommands(text);
    QCOMPARE(commands.size(), 3);
    QCOMPARE(commands[1].line, 3);
    QCOMPARE(commands[1].lineText, QStringLiteral("set a 1; bogus x"));
    QCOMPARE(commands[1].words, (QStringList{"bogus", "x"}));
    QCOMPARE(commands[2].line, 5);
    // The command that follows a block comment takes the line where the comment closes, not the
    // line where it opened.
    QCOMPARE(commands[2].lineText, QStringLiteral(" */ set b \"2\""));
}

// The rows test the per-command limit: 1,023 bytes are kept, the next byte is lost, and what
// follows is read as a new command.
void TestConsoleCommands::cutsLongCommands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QStringList>("commands");

    // 6 bytes, so 1,017 more make the 1,023 that fit.
    const QString prefix = QStringLiteral("set a ");
    // 1,023 bytes fit; the 1,024th is lost and the rest is a new command.
    QTest::newRow("fits") << prefix + QString(1017, u'x') << TextEncoding::Windows1252
                          << QStringList{"1[set][a][" + QString(1017, u'x') + u']'};
    // "Z" is the 1,024th byte and is lost, and "set b 7" becomes a new command on the same line.
    QTest::newRow("cut") << prefix + QString(1017, u'x') + QStringLiteral("Zset b 7") << TextEncoding::Windows1252
                         << QStringList{"1[set][a][" + QString(1017, u'x') + u']', "1[set][b][7]"};
    // The lost byte may be a line end: the next command still starts a line.
    QTest::newRow("line end lost at the cut")
        << prefix + QString(1017, u'x') + QStringLiteral("\nset b 7\nset c 8") << TextEncoding::Windows1252
        << QStringList{"1[set][a][" + QString(1017, u'x') + u']', "2[set][b][7]", "3[set][c][8]"};
    QTest::newRow("CR LF split by the cut")
        << prefix + QString(1017, u'x') + QStringLiteral("\r\nset b 7\r\nset c 8") << TextEncoding::Windows1252
        << QStringList{"1[set][a][" + QString(1017, u'x') + u']', "2[set][b][7]", "3[set][c][8]"};
    // 7 bytes plus 1,016 x make 1,023, so the ";" is lost and the cut closes the quote. The rest
    // then starts a new command, where the next quote opens and runs to the end, keeping " ; set c
    // 4" as one word.
    QTest::newRow("cut inside quotes")
        << QStringLiteral("set a \"") + QString(1016, u'x') + QStringLiteral("; set b 3\" ; set c 4")
        << TextEncoding::Windows1252
        << QStringList{"1[set][a][" + QString(1016, u'x') + u']', "1[set][b][3][ ; set c 4]"};
    QTest::newRow("cut inside a block comment")
        << QStringLiteral("/*") + QString(1021, u'y') + QStringLiteral("Q set b 5\n*/ set c 6")
        << TextEncoding::Windows1252 << QStringList{"1[set][b][5]", "2[*/][set][c][6]"};
    // In UTF-8 the accents take two bytes each: 508 of them after the 7
    // bytes of "set a \"" fill the 1,023 bytes.
    QTest::newRow("utf-8 counts bytes")
        << QStringLiteral("set a \"") + QString(508, QChar(0xE9)) + QStringLiteral("\u00e9; set b 8")
        << TextEncoding::Utf8 << QStringList{"1[set][a][" + QString(508, QChar(0xE9)) + u']', "1[set][b][8]"};
    // 7 bytes and 507 accents leave 2 bytes for the euro sign's 3: the
    // server keeps 2 bytes that are no character.
    QTest::newRow("utf-8 character split by the cut")
        << QStringLiteral("set a \"") + QString(507, QChar(0xE9)) + QStringLiteral("\u20ac; set b 8")
        << TextEncoding::Utf8
        << QStringList{"1[set][a][" + QString(507, QChar(0xE9)) + QStringLiteral("\ufffd]"), "1[set][b][8]"};
    // Here each accent is one byte: 7 + 509 + 9 bytes fit under the limit, and the quote never
    // closes, so the ";" stays inside the last word.
    QTest::newRow("windows-1252 counts characters")
        << QStringLiteral("set a \"") + QString(508, QChar(0xE9)) + QStringLiteral("\u00e9; set b 8")
        << TextEncoding::Windows1252
        << QStringList{"1[set][a][" + QString(509, QChar(0xE9)) + QStringLiteral("; set b 8]")};
}

// The encoding is passed because the limit counts encoded bytes, not QChars.
void TestConsoleCommands::cutsLongCommands()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(QStringList, commands);
    QCOMPARE(shown(consoleCommands(text, encoding)), commands);
}

// visitConsoleCommands reports each command as an offset range into the text, with end exclusive,
// plus whether the command was cut at the limit.
void TestConsoleCommands::tellsWhereEachCommandLies()
{
    const QString longValue(1017, u'x');
    const QString text = QStringLiteral("set a 1; bogus x\n  set b \"2\" // c\r\nset c ") + longValue
        + QStringLiteral("Zset d 7");
    QStringList commands;
    QList<bool> cut;
    visitConsoleCommands(text, TextEncoding::Windows1252, [&](const CommandView &command) {
        commands.append(text.sliced(command.begin, command.end - command.begin));
        cut.append(command.cutAtLimit);
    });
    // Spans leave out the ";" and the line end but keep leading blanks and a trailing line
    // comment. "set c " and 1,017 x fill the 1,023 bytes, and the lost "Z" belongs to neither
    // span.
    QCOMPARE(commands, (QStringList{u"set a 1"_qs, u" bogus x"_qs, u"  set b \"2\" // c"_qs, u"set c "_qs + longValue,
                                    u"set d 7"_qs}));
    QCOMPARE(cut, (QList<bool>{false, false, false, true, false}));
}

// Each row lists the settings the text makes, as "name=value", in order.
void TestConsoleCommands::findsSettings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("settings");

    // set, seta, sets and setu all assign a variable.
    QTest::newRow("set forms") << QStringLiteral("set a 1\nseta b 2\nsets c 3\nsetu d 4")
                               << QStringList{"a=1", "b=2", "c=3", "d=4"};
    // The command word is matched in any letter case, and the variable keeps its spelling as
    // written.
    QTest::newRow("upper-case commands and names") << QStringLiteral("SET SV_HOSTNAME x\nSeTa G_Motd y")
                                                   << QStringList{"SV_HOSTNAME=x", "G_Motd=y"};
    // Value words are joined by a single blank, while a quoted word keeps its inner blanks.
    QTest::newRow("several value words joined by one blank") << QStringLiteral("set a x   y\t\"p  q\" z")
                                                             << QStringList{"a=x y p  q z"};
    // Splitting removes the quotes, so a quoted command word still counts.
    QTest::newRow("quoted command word") << QStringLiteral("\"set\" a 1") << QStringList{"a=1"};
    // Two empty words joined by a blank give a value of one blank.
    QTest::newRow("empty values") << QStringLiteral("set a \"\"\nset b \"\" \"\"") << QStringList{"a=", "b= "};
    // A known name as the first word sets that variable to the words that follow, and an empty
    // quoted word gives an empty value.
    QTest::newRow("bare form of known names") << QStringLiteral("sv_hostname My  Server\nG_MOTD \"hi\"\nc \"\"")
                                              << QStringList{"sv_hostname=My Server", "G_MOTD=hi", "c="};
    // isKnown rejects the name, so the bare form makes no setting.
    QTest::newRow("bare form of an unknown name") << QStringLiteral("unknown 5") << QStringList{};
    // A name without a value, a bare set, and a bare known name make no setting.
    QTest::newRow("set alone and name alone only print") << QStringLiteral("set a\nset\nsv_hostname\nseta")
                                                         << QStringList{};
    // Only the set forms and bare known names make settings; "reset" is neither.
    QTest::newRow("other commands") << QStringLiteral("map mp_x\nexec other.cfg\nreset a") << QStringList{};
    // After a set word, the name need not pass isKnown.
    QTest::newRow("set may name unknown variables") << QStringLiteral("set zz 1") << QStringList{"zz=1"};
}

void TestConsoleCommands::findsSettings()
{
    QFETCH(QString, text);
    QFETCH(QStringList, settings);
    QStringList found;
    for (const ConsoleCommand &command : consoleCommands(text)) {
        // settingOf gives nothing for commands that make no setting.
        if (const std::optional<ConsoleSetting> setting = settingOf(command, isKnown))
            found.append(setting->variable + u'=' + setting->value);
    }
    QCOMPARE(found, settings);
}

void TestConsoleCommands::lastSettingWins()
{
    const QString text = QStringLiteral("set sv_hostname one\nSV_HOSTNAME two\nset a 1\nSETA Sv_HostName three\n"
                                         "sv_hostname\nset sv_hostname\n");
    // Every spelling of sv_hostname counts as one variable, and the last two lines have no value,
    // so they leave "three" in place.
    const QHash<QString, QString> values = finalValues(consoleCommands(text), isKnown);
    QCOMPARE(values.size(), 2);
    QCOMPARE(values.value(QStringLiteral("sv_hostname")), QStringLiteral("three"));
    QCOMPARE(values.value(QStringLiteral("a")), QStringLiteral("1"));
}

// The server folds the letters A to Z only: a character that Unicode folds
// onto one of them is another character to it.
void TestConsoleCommands::comparesNamesAsTheServer_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("case") << u"SV_HostName"_qs << u"sv_hostname"_qs << true;
    QTest::newRow("digits and '_'") << u"g_2X"_qs << u"G_2x"_qs << true;
    QTest::newRow("Kelvin sign") << u"\u212aill"_qs << u"kill"_qs << false;
    QTest::newRow("dotless i") << u"\u0131p"_qs << u"ip"_qs << false;
    QTest::newRow("long s") << u"\u017fv_fps"_qs << u"sv_fps"_qs << false;
    // '@' (0x40) and '`' (0x60) differ by 0x20, as upper- and lower-case letters do, but they are
    // not letters, so they are not folded.
    QTest::newRow("'@' is not '`'") << u"a@"_qs << u"a`"_qs << false;
    // Likewise '[' (0x5B) and '{' (0x7B) differ by 0x20 but are not folded.
    QTest::newRow("'[' is not '{'") << u"a["_qs << u"a{"_qs << false;
    QTest::newRow("accents are not folded") << u"\u00c9t\u00e9"_qs << u"\u00e9t\u00e9"_qs << false;
    // A name that is a prefix of another is a different name.
    QTest::newRow("length") << u"sv_fps"_qs << u"sv_fps2"_qs << false;
    QTest::newRow("case in a long name") << u"SV_MaxClients"_qs << u"sv_maxclients"_qs << true;
    QTest::newRow("'@' is not '`' in a long name") << u"sv_@name"_qs << u"sv_`name"_qs << false;
    QTest::newRow("'[' is not '{' in a long name") << u"sv_namE["_qs << u"sv_Name{"_qs << false;
}

// The comparison must be symmetric, and equal foldedName results must agree with sameName.
void TestConsoleCommands::comparesNamesAsTheServer()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(sameName(a, b), same);
    QCOMPARE(sameName(b, a), same);
    QCOMPARE(foldedName(a) == foldedName(b), same);
}

// Accepted names are non-empty and made only of ASCII letters, digits and '_'; a digit may come
// first.
void TestConsoleCommands::takesPlainVariableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a setting") << u"sv_hostname"_qs << true;
    QTest::newRow("upper case and digits") << u"Scr_2v2_Limit"_qs << true;
    QTest::newRow("a digit first") << u"2fort"_qs << true;
    QTest::newRow("'_' alone") << u"_"_qs << true;
    QTest::newRow("empty") << QString() << false;
    // A name holding ";" would make the line it is written into run more commands.
    QTest::newRow("a second command") << u"foo;set pwned 1;set bar"_qs << false;
    QTest::newRow("a line break") << u"foo\nset pwned 1"_qs << false;
    QTest::newRow("a carriage return") << u"foo\r"_qs << false;
    QTest::newRow("a block comment") << u"x/*"_qs << false;
    QTest::newRow("a line comment") << u"x//"_qs << false;
    QTest::newRow("a blank") << u"a b"_qs << false;
    QTest::newRow("a double quote") << u"a\"b"_qs << false;
    QTest::newRow("a Kelvin sign") << u"\u212aill"_qs << false;
    QTest::newRow("an accent") << u"caf\u00e9"_qs << false;
    QTest::newRow("a dash") << u"sv-fps"_qs << false;
    QTest::newRow("a dot") << u"sv.fps"_qs << false;
    // The _qs literal keeps the embedded NUL, giving a three-character string.
    QTest::newRow("NUL") << QString(u"a\0b"_qs) << false;
}

void TestConsoleCommands::takesPlainVariableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    QCOMPARE(isVariableName(name), taken);
}

void TestConsoleCommands::knowsMapCommands()
{
    // Map words are matched in any letter case, and every word that starts a map also counts as a
    // server command.
    for (const QString &word : {u"map"_qs, u"MAP"_qs, u"devmap"_qs, u"spmap"_qs, u"SpDevMap"_qs, u"map_restart"_qs,
                                u"fast_restart"_qs, u"Map_Rotate"_qs}) {
        QVERIFY2(startsMap(word), qPrintable(word));
        QVERIFY2(isServerCommand(word), qPrintable(word));
    }
    // Only whole words match: a longer word, a prefix mark, a non-ASCII look-alike letter, or 70
    // letters is not a map command.
    for (const QString &word : {u"maps"_qs, u"mapname"_qs, u"sv_maprotation"_qs, u"exec"_qs, u"vstr"_qs, u"\u212aill"_qs,
                                u"_map"_qs, u"@map"_qs, u"m\u0101p"_qs, QString(70, u'm')})
        QVERIFY2(!startsMap(word), qPrintable(word));
    for (const QString &word : {u"exec"_qs, u"VSTR"_qs, u"kick"_qs, u"say"_qs, u"set"_qs, u"unset"_qs})
        QVERIFY2(isServerCommand(word), qPrintable(word));
    // Variable names, and words that only extend or resemble a command, are not server commands.
    for (const QString &word : {u"sv_hostname"_qs, u"g_password"_qs, u"execs"_qs, u"\u212aick"_qs, u"2kick"_qs})
        QVERIFY2(!isServerCommand(word), qPrintable(word));
}

// Lines put at the start of a line where the server starts a command are
// read as commands of their own.
void TestConsoleCommands::findsWhereLinesStartCommands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before"); // the line that a position stands on, found by its text
    QTest::addColumn<QString>("found");  // the line found, by its text; empty for the start of the text
    // A line that starts a command is its own answer.
    QTest::newRow("its own line") << u"set a 1\r\nmap x\r\n"_qs << u"map x"_qs << u"map x"_qs;
    // The first line gives offset 0, which is shown as an empty found.
    QTest::newRow("the first line") << u"map x\n"_qs << u"map x"_qs << QString();
    QTest::newRow("a CR line end") << u"set a 1\rmap x\r"_qs << u"map x"_qs << u"map x"_qs;
    // An unclosed quote ends at the line end, so the next line starts a command of its own.
    QTest::newRow("after a line with a quote open") << u"set a \"1\nmap x\n"_qs << u"map x"_qs << u"map x"_qs;
    QTest::newRow("a block comment runs into it") << u"set a 1\n/* c\n*/ map x\n"_qs << u"*/ map x"_qs << u"/* c"_qs;
    QTest::newRow("a comment over several lines") << u"set a 1 /*\nb\n*/ map x\n"_qs << u"*/ map x"_qs << u"set a 1 /*"_qs;
    QTest::newRow("a quote in the comment keeps it open")
        << u"set a 1\n/* \" */\n\" */ map x\n"_qs << u"\" */ map x"_qs << u"/* \" */"_qs;
    QTest::newRow("a comment from the first line") << u"/* a\n*/ map x\n"_qs << u"*/ map x"_qs << QString();
}

// Looks up the position of the line named by before, and expects the offset of the line named by
// found, or 0.
void TestConsoleCommands::findsWhereLinesStartCommands()
{
    QFETCH(QString, text);
    QFETCH(QString, before);
    QFETCH(QString, found);
    const qsizetype position = text.indexOf(before);
    QVERIFY(position >= 0);
    // The text is read as Windows-1252.
    const qsizetype start = lastCommandLineStart(text, position, TextEncoding::Windows1252);
    QCOMPARE(start, found.isEmpty() ? 0 : text.indexOf(found));
}

// Builds a main() that runs the tests without creating a QApplication.
QTEST_APPLESS_MAIN(TestConsoleCommands)
#include "test_console_commands.moc"
