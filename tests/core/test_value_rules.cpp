// The rules that tell what the server will misread in a value: each rule with
// a value that triggers it and a near value that does not.

#include "core/values/value_rules.h"

#include <QTest>

using namespace tarnex;

namespace {

// Maps each Problem to its enumerator name so a list of findings compares as one string; a value
// outside the listed cases gives "?".
const char *problemName(Problem problem)
{
    switch (problem) {
    case Problem::LineBreak: return "LineBreak";
    case Problem::NullCharacter: return "NullCharacter";
    case Problem::DoubleQuote: return "DoubleQuote";
    case Problem::Semicolon: return "Semicolon";
    case Problem::LineComment: return "LineComment";
    case Problem::BlockComment: return "BlockComment";
    case Problem::BlanksOutsideQuotes: return "BlanksOutsideQuotes";
    case Problem::AccentsOutsideQuotes: return "AccentsOutsideQuotes";
    case Problem::NothingOutsideQuotes: return "NothingOutsideQuotes";
    case Problem::TooLong: return "TooLong";
    case Problem::LineCut: return "LineCut";
    case Problem::NotInCodePage: return "NotInCodePage";
    case Problem::NotWholeNumber: return "NotWholeNumber";
    case Problem::NotDecimalNumber: return "NotDecimalNumber";
    case Problem::OutOfRange: return "OutOfRange";
    case Problem::NotAnAddress: return "NotAnAddress";
    case Problem::MorePrivateThanPlayers: return "MorePrivateThanPlayers";
    case Problem::RotationSkipsWords: return "RotationSkipsWords";
    case Problem::RotationEndsWithoutName: return "RotationEndsWithoutName";
    case Problem::EmptyRotation: return "EmptyRotation";
    case Problem::UnknownMode: return "UnknownMode";
    case Problem::BuiltInPassword: return "BuiltInPassword";
    }
    return "?";
}

// A line that does not set what it shows breaks the file; the rest are
// values the server reads as something else.
Severity expectedSeverity(Problem problem)
{
    // Only the nine value problems listed below are expected as ReadDifferently; every other
    // problem, such as LineBreak or Semicolon, is expected as BreaksFile.
    switch (problem) {
    case Problem::NotInCodePage:
    case Problem::NotWholeNumber:
    case Problem::NotDecimalNumber:
    case Problem::OutOfRange:
    case Problem::NotAnAddress:
    case Problem::MorePrivateThanPlayers:
    case Problem::RotationEndsWithoutName:
    case Problem::EmptyRotation:
    case Problem::UnknownMode:
        return Severity::ReadDifferently;
    default:
        return Severity::BreaksFile;
    }
}

QString names(const QList<Finding> &findings)
{
    // Joins the names with single blanks, so no findings gives the empty string that the clean
    // rows expect.
    QStringList list;
    for (const Finding &finding : findings)
        list << QString::fromLatin1(problemName(finding.problem));
    return list.join(u' ');
}

} // namespace

// Checks valueFindings row by row, the line length limit, and the server's ways of reading whole
// and decimal numbers. It also checks the private-slot rule and the message format.
class TestValueRules : public QObject {
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void findingsInAUtf8File_data();
    void findingsInAUtf8File();
    void longestValueFollowsTheName();
    void serverWholeNumber_data();
    void serverWholeNumber();
    void serverDecimalNumber_data();
    void serverDecimalNumber();
    void privateSlots_data();
    void privateSlots();
    void message();
};

void TestValueRules::findings_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<ValueForm>("form");
    QTest::addColumn<Content>("content");
    QTest::addColumn<QString>("problems"); // names, in the order of the rules
    QTest::addColumn<QString>("mentions"); // a part of the first sentence

    // Short aliases keep each row on one line: Q and B are the written forms, T, N, P, S and A the
    // kinds of content.
    const ValueForm Q = ValueForm::Quoted, B = ValueForm::Bare;
    const Content T = Content::Text, N = Content::WholeNumber, P = Content::Port, S = Content::PlayerSlots,
                  A = Content::Address;
    const QString host = QStringLiteral("sv_hostname"), ip = QStringLiteral("net_ip"),
                  port = QStringLiteral("net_port");

    // Line breaks, both forms.
    QTest::newRow("line feed") << host << "a\nb" << Q << T << "LineBreak" << "sets \"a b\"";
    // CR LF counts as one break, so the server sets "a b".
    QTest::newRow("CR LF, bare") << ip << "a\r\nb" << B << T << "LineBreak" << "sets \"a b\"";
    QTest::newRow("near: blank in place of the break") << host << "a b" << Q << T << "" << "";
    // The character of code 0, both forms.
    QTest::newRow("code 0, quoted") << host << QString::fromUtf16(u"a\0b", 3) << Q << T << "NullCharacter" << "every line after";
    // Written bare, code 0 also raises BlanksOutsideQuotes, listed after NullCharacter in the
    // rules' order.
    QTest::newRow("code 0, bare") << ip << QString::fromUtf16(u"a\0b", 3) << B << T << "NullCharacter BlanksOutsideQuotes"
                                  << "";
    // The literal is split in two so the hex escape stops at 01 instead of taking the b in as
    // 0x1b.
    QTest::newRow("near: code 1, quoted") << host << "a\x01" "b" << Q << T << "" << "";
    // Double quotes, both forms.
    QTest::newRow("quote in quoted") << host << "say \"hi\"" << Q << T << "DoubleQuote" << "double quote";
    QTest::newRow("quote in bare") << ip << "ab\"cd" << B << T << "DoubleQuote" << "double quote";
    QTest::newRow("near: apostrophes") << host << "say 'hi'" << Q << T << "" << "";
    // What ends a command outside quotes.
    QTest::newRow("semicolon in bare") << ip << "x;quit" << B << T << "Semicolon" << "sets \"x\" and runs";
    QTest::newRow("near: semicolon in quoted") << host << "x;quit" << Q << T << "" << "";
    // // in a bare value starts a comment, so only ab is set. One slash alone is plain text.
    QTest::newRow("// in bare") << ip << "ab//cd" << B << T << "LineComment" << "sets only \"ab\"";
    QTest::newRow("near: // in quoted") << host << "ab//cd" << Q << T << "" << "";
    QTest::newRow("near: one slash in bare") << ip << "ab/cd" << B << T << "" << "";
    QTest::newRow("/* in bare") << ip << "ab/*cd" << B << T << "BlockComment" << "following lines";
    QTest::newRow("near: /* in quoted") << host << "ab/*cd*/" << Q << T << "" << "";
    // Blanks outside quotes.
    QTest::newRow("two blanks in bare") << ip << "a  b" << B << T << "BlanksOutsideQuotes" << "sets \"a b\"";
    // The server drops leading and trailing blanks of a bare value.
    QTest::newRow("leading blank in bare") << ip << " a" << B << T << "BlanksOutsideQuotes" << "sets \"a\"";
    QTest::newRow("trailing blank in bare") << ip << "a " << B << T << "BlanksOutsideQuotes" << "sets \"a\"";
    QTest::newRow("tab in bare") << ip << "a\tb" << B << T << "BlanksOutsideQuotes" << "sets \"a b\"";
    QTest::newRow("near: one blank in bare") << ip << "a b" << B << T << "" << "";
    QTest::newRow("near: blanks and tab in quoted") << host << "  a  b\t" << Q << T << "" << "";
    // Bytes above 0x7F outside quotes.
    QTest::newRow("accent in bare") << ip << QString::fromUtf8("caf\u00e9x") << B << T << "AccentsOutsideQuotes"
                                    << "sets \"caf x\"";
    QTest::newRow("euro sign in bare") << ip << QString::fromUtf8("5\u20ac") << B << T << "AccentsOutsideQuotes"
                                       << "sets \"5\"";
    QTest::newRow("near: accent in quoted") << host << QString::fromUtf8("caf\u00e9x") << Q << T << "" << "";
    // Nothing after the name.
    QTest::newRow("empty bare") << ip << "" << B << T << "NothingOutsideQuotes" << "previous value";
    QTest::newRow("only blanks, bare") << ip << "   " << B << T << "NothingOutsideQuotes" << "previous value";
    QTest::newRow("near: empty quoted") << host << "" << Q << T << "" << "";
    // The server's line length: "set sv_hostname \"" takes 17 of 1023.
    QTest::newRow("longest quoted") << host << QString(1006, u'x') << Q << T << "" << "";
    QTest::newRow("one too long, quoted") << host << QString(1007, u'x') << Q << T << "TooLong"
                                          << "first 1006 characters";
    // Bare has no quote: "set net_ip " takes 11 characters, and 1023 - 11 = 1012.
    QTest::newRow("longest bare") << ip << QString(1012, u'x') << B << T << "" << "";
    QTest::newRow("one too long, bare") << ip << QString(1013, u'x') << B << T << "TooLong" << "shorten it by 1";
    // The emoji is two UTF-16 units but counts as one character: 1005 + 1 = 1006 still fits, so
    // only the code page is reported.
    QTest::newRow("emoji counts once") << host << QString(1005, u'x') + QString::fromUtf8("\U0001F600") << Q << T
                                       << "NotInCodePage" << "";
    // Characters the code page lacks.
    QTest::newRow("smiley") << host << QString::fromUtf8("Zo\u00eb \u263a") << Q << T << "NotInCodePage"
                            << QString::fromUtf8("sets \"Zo\u00eb ?\"");
    QTest::newRow("smiley, bare") << ip << QString::fromUtf8("a\u263a") << B << T << "NotInCodePage" << "sets \"a?\"";
    QTest::newRow("near: euro and question mark") << host << QString::fromUtf8("Zo\u00eb \u20ac?") << Q << T << ""
                                                  << "";
    // Whole numbers, read the C way.
    QTest::newRow("32 players") << "sv_maxclients" << "32 players" << Q << N << "NotWholeNumber" << "takes 32";
    QTest::newRow("leading blank") << "sv_maxping" << " 32" << Q << N << "NotWholeNumber" << "takes 32";
    QTest::newRow("hexadecimal") << "sv_maxping" << "0x20" << Q << N << "NotWholeNumber" << "takes 0";
    QTest::newRow("letters") << "sv_maxping" << "abc" << Q << N << "NotWholeNumber" << "takes 0";
    QTest::newRow("fraction") << "sv_maxping" << "27961.9" << Q << N << "NotWholeNumber" << "takes 27961";
    QTest::newRow("empty number") << "sv_maxping" << "" << Q << N << "NotWholeNumber" << "takes 0";
    // A sign is accepted, but a leading blank counts against the text even though the server skips
    // it.
    QTest::newRow("near: plus sign") << "sv_maxping" << "+32" << Q << N << "" << "";
    QTest::newRow("near: the same on a text") << host << "32 players" << Q << T << "" << "";
    // A bare port with a blank inside is read only up to the blank, 28.
    QTest::newRow("port with a blank") << port << "28 960" << B << P << "NotWholeNumber" << "takes 28";
    // Decimal numbers, read the C way: minutes and seconds of rounds and maps.
    const Content D = Content::DecimalNumber;
    const QString round = QStringLiteral("scr_sd_roundlength");
    QTest::newRow("near: two and a half minutes") << round << "2.5" << Q << D << "" << "";
    QTest::newRow("near: half a minute") << round << "0.5" << Q << D << "" << "";
    QTest::newRow("near: trailing zero") << round << "2.50" << Q << D << "" << "";
    QTest::newRow("near: point first") << round << ".5" << Q << D << "" << "";
    QTest::newRow("near: whole minutes") << round << "30" << Q << D << "" << "";
    // The comma stops the reading, so "2,5" gives 2.
    QTest::newRow("decimal comma") << round << "2,5" << Q << D << "NotDecimalNumber" << "takes 2 from it";
    QTest::newRow("letters for minutes") << round << "abc" << Q << D << "NotDecimalNumber" << "takes 0 from it";
    QTest::newRow("no minutes") << round << "" << Q << D << "NotDecimalNumber" << "takes 0 from it";
    QTest::newRow("minutes and a word") << round << "2.5 min" << Q << D << "NotDecimalNumber" << "takes 2.5 from it";
    QTest::newRow("negative minutes") << round << "-2.5" << Q << D << "OutOfRange" << "reads -2.5";
    QTest::newRow("negative whole minutes") << round << "-1" << Q << D << "OutOfRange" << "from 0 up";
    // On a whole-number variable, 2.5 is read as 2 and reported.
    QTest::newRow("near: the same on a whole number") << "sv_maxping" << "2.5" << Q << N << "NotWholeNumber"
                                                      << "takes 2";
    // Ranges.
    QTest::newRow("negative ping") << "sv_maxping" << "-1" << Q << N << "OutOfRange" << "from 0 to 2147483647";
    QTest::newRow("near: zero ping") << "sv_maxping" << "0" << Q << N << "" << "";
    QTest::newRow("near: largest whole number") << "sv_maxping" << "2147483647" << Q << N << "" << "";
    // 2147483648 is one past the largest 32-bit int and wraps to -2147483648.
    QTest::newRow("beyond the largest") << "sv_maxping" << "2147483648" << Q << N << "OutOfRange"
                                        << "reads -2147483648";
    QTest::newRow("port 0") << port << "0" << B << P << "OutOfRange" << "from 1 to 65535";
    QTest::newRow("near: port 1") << port << "1" << B << P << "" << "";
    QTest::newRow("near: port 65535") << port << "65535" << B << P << "" << "";
    QTest::newRow("port 65536") << port << "65536" << B << P << "OutOfRange" << "reads 65536";
    // 4294967328 is 2^32 + 32. It is reported from the written number, although the server keeps
    // only the lower 32 bits and reads 32.
    QTest::newRow("port 2^32 + 32") << port << "4294967328" << B << P << "OutOfRange" << "reads 32";
    QTest::newRow("65 slots") << "sv_maxclients" << "65" << Q << S << "OutOfRange" << "0 to 64";
    QTest::newRow("negative slots") << "sv_privateclients" << "-1" << Q << S << "OutOfRange" << "";
    QTest::newRow("near: 64 slots") << "sv_maxclients" << "64" << Q << S << "" << "";
    QTest::newRow("near: 0 slots") << "sv_privateclients" << "0" << Q << S << "" << "";
    // Addresses.
    QTest::newRow("default address") << ip << "999.999.999.999" << B << A << "NotAnAddress" << "0 to 255";
    // Leading zeros make a part invalid even when its number is in range.
    QTest::newRow("leading zero") << ip << "010.0.0.1" << B << A << "NotAnAddress" << "leading zeros";
    QTest::newRow("three numbers") << ip << "1.2.3" << B << A << "NotAnAddress" << "host name";
    QTest::newRow("words") << ip << "my host" << B << A << "NotAnAddress" << "host name";
    QTest::newRow("near: dotted quad") << ip << "192.168.1.10" << B << A << "" << "";
    QTest::newRow("near: all addresses") << ip << "0.0.0.0" << B << A << "" << "";
    // A text that is not four dotted numbers passes when it can be a host name; three numbers or a
    // blank inside do not.
    QTest::newRow("near: host name") << ip << "game-1.example.net" << B << A << "" << "";
    QTest::newRow("near: localhost") << ip << "localhost" << B << A << "" << "";
    // An empty bare address reports only NothingOutsideQuotes, not NotAnAddress as well.
    QTest::newRow("empty address, bare") << ip << "" << B << A << "NothingOutsideQuotes" << "";
    // Several rules at once, in the order of the rules.
    QTest::newRow("injected command") << ip << "x;set rcon_password \"owned\"" << B << T << "DoubleQuote Semicolon"
                                      << "double quote";
}

void TestValueRules::findings()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(ValueForm, form);
    QFETCH(Content, content);
    QFETCH(QString, problems);
    QFETCH(QString, mentions);

    // With no encoding given, values are judged in the default encoding, where the code page
    // checks above apply.
    const QList<Finding> found = valueFindings(variable, value, form, content);
    QCOMPARE(names(found), problems);
    for (const Finding &finding : found) {
        QCOMPARE(finding.severity, expectedSeverity(finding.problem));
        // Every finding has the severity its problem implies, and every text is one sentence: it
        // ends with a period and holds no ". " inside.
        QVERIFY2(finding.text.endsWith(u'.') && finding.text.count(u". ") == 0, qPrintable(finding.text));
    }
    // Only the first finding's text is searched for the expected phrase.
    if (!mentions.isEmpty())
        QVERIFY2(found.first().text.contains(mentions), qPrintable(found.first().text));
}

// In a UTF-8 file every character is kept, and the line limit counts the
// bytes: three for each of these, four for an emoji.
void TestValueRules::findingsInAUtf8File_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<ValueForm>("form");
    QTest::addColumn<QString>("problems");
    QTest::addColumn<QString>("mentions");
    const ValueForm Q = ValueForm::Quoted, B = ValueForm::Bare;
    const QString host = QStringLiteral("sv_hostname"), ip = QStringLiteral("net_ip");
    const QString threeBytes(335, QChar(u'\u65e5')); // 1005 bytes of the 1006 a host name keeps
    const QString emoji = QString::fromUtf8("\U0001F600");
    QTest::newRow("characters Windows-1252 lacks") << host << QStringLiteral("\u65e5\u672c \u2014 ok") + emoji << Q
                                                   << "" << "";
    // 1005 bytes plus x is 1006 bytes, exactly what a quoted host name keeps.
    QTest::newRow("longest in bytes") << host << threeBytes + u'x' << Q << "" << "";
    // 1007 bytes is one over. The message counts kept characters: 335 + 1 = 336.
    QTest::newRow("one byte too many") << host << threeBytes + QStringLiteral("xx") << Q << "TooLong"
                                       << "first 336 characters of this value; shorten it by 1";
    // 1005 + 3 = 1008 bytes. The three-byte character cannot be split, so only the 1005 x are
    // kept.
    QTest::newRow("a character is never split") << host << QString(1005, u'x') + QChar(u'\u65e5') << Q << "TooLong"
                                                 << "first 1005 characters";
    // 1002 + 4 = 1006 bytes fits; 1003 + 4 = 1007 is one over, and the emoji is dropped whole.
    QTest::newRow("emoji takes four bytes") << host << QString(1002, u'x') + emoji << Q << "" << "";
    QTest::newRow("emoji one byte over") << host << QString(1003, u'x') + emoji << Q << "TooLong"
                                         << "first 1003 characters";
    // Characters above 0x7F outside quotes are still reported in UTF-8.
    QTest::newRow("accent outside quotes") << ip << QString::fromUtf8("caf\u00e9x") << B << "AccentsOutsideQuotes"
                                           << "";
}

void TestValueRules::findingsInAUtf8File()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(ValueForm, form);
    QFETCH(QString, problems);
    QFETCH(QString, mentions);

    // Content is always Text here, so only the line-form and length rules apply.
    const QList<Finding> found = valueFindings(variable, value, form, Content::Text, TextEncoding::Utf8);
    QCOMPARE(names(found), problems);
    if (!mentions.isEmpty())
        QVERIFY2(found.first().text.contains(mentions), qPrintable(found.first().text));
}

void TestValueRules::longestValueFollowsTheName()
{
    // The quoted limit is 1023 minus the line's start: 1023 - 17 = 1006 for sv_hostname, and 1023
    // - 7 = 1016 for x. Bare has no quote, so sv_hostname gets 1007.
    QCOMPARE(longestValue(u"sv_hostname", ValueForm::Quoted), 1006);
    QCOMPARE(longestValue(u"sv_hostname", ValueForm::Bare), 1007);
    QCOMPARE(longestValue(u"x", ValueForm::Quoted), 1016);
}

void TestValueRules::serverWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");

    // Rows follow the C way of reading: skip blanks, take one sign, then read digits until
    // something else.
    QTest::newRow("digits") << "28960" << int(28960);
    QTest::newRow("words after") << "32 players" << int(32);
    QTest::newRow("leading blanks and tab") << " \t32" << int(32);
    QTest::newRow("plus") << "+32" << int(32);
    QTest::newRow("minus") << "-5" << int(-5);
    QTest::newRow("hexadecimal") << "0x20" << int(0);
    QTest::newRow("fraction") << "27961.9" << int(27961);
    QTest::newRow("letters") << "abc" << int(0);
    QTest::newRow("empty") << "" << int(0);
    QTest::newRow("sign alone") << "-" << int(0);
    // A blank after the sign stops the reading before any digit, so the result is 0.
    QTest::newRow("blank after the sign") << "- 5" << int(0);
    // The reading keeps the lower 32 bits: 2147483648 becomes -2147483648, and 2^32 + 32 becomes
    // 32.
    QTest::newRow("32 bits over") << "2147483648" << int(-2147483648);
    QTest::newRow("lower 32 bits") << "4294967328" << int(32);
    // Too large a number is held at 2^63 - 1, whose lower 32 bits are all ones, giving -1. The
    // negative limit -2^63 has lower 32 bits of zero.
    QTest::newRow("held at the 64-bit limit") << "99999999999999999999" << int(-1);
    QTest::newRow("held at the negative limit") << "-99999999999999999999" << int(0);
}

void TestValueRules::serverWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(tarnex::serverWholeNumber(text), number);
}

void TestValueRules::serverDecimalNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("number");
    // Decimal reading follows the C float reading: a point on either side, blanks and a sign
    // first, and reading stops at the first character that does not fit.
    QTest::newRow("plain") << "2.5" << 2.5f;
    QTest::newRow("point first") << ".5" << 0.5f;
    QTest::newRow("point last") << "5." << 5.0f;
    QTest::newRow("comma stops") << "2,5" << 2.0f;
    QTest::newRow("letters") << "abc" << 0.0f;
    QTest::newRow("empty") << "" << 0.0f;
    QTest::newRow("point alone") << "." << 0.0f;
    QTest::newRow("blanks and sign") << " \t-0.25x" << -0.25f;
    QTest::newRow("plus sign") << "+1.5" << 1.5f;
    // 25e-1 is 2.5. In "2e" the exponent has no digits, so the e is left unread and the result is
    // 2.
    QTest::newRow("exponent") << "25e-1" << 2.5f;
    QTest::newRow("exponent without digits") << "2e" << 2.0f;
    // 1e-50 is below the smallest float and reads as 0.
    QTest::newRow("below a float") << "1e-50" << 0.0f;
    // The expected value is the float nearest to 0.1, not the double.
    QTest::newRow("a float's precision") << "0.1" << 0.1f;
    // 0x1.8 is 1 + 8/16 = 1.5, and -0x3p-1 is -3 × 2^-1 = -1.5. In "0xg" no hex digit follows, so
    // only the 0 is read.
    QTest::newRow("hexadecimal") << "0x1.8" << 1.5f;
    QTest::newRow("hexadecimal, binary exponent") << "-0x3p-1" << -1.5f;
    QTest::newRow("no hexadecimal digit") << "0xg" << 0.0f;
}

void TestValueRules::serverDecimalNumber()
{
    QFETCH(QString, text);
    QFETCH(float, number);
    QCOMPARE(tarnex::serverDecimalNumber(text), number);
}

void TestValueRules::privateSlots_data()
{
    QTest::addColumn<QString>("players");
    QTest::addColumn<QString>("privateSlots");
    QTest::addColumn<bool>("finding");

    // Both counts are read the server's way, so "8 players" against "10 friends" compares 8 with
    // 10. Two empty values both read 0, which is equal and raises nothing.
    QTest::newRow("fewer") << "20" << "4" << false;
    QTest::newRow("as many") << "20" << "20" << false;
    QTest::newRow("one more") << "20" << "21" << true;
    QTest::newRow("read the server's way") << "8 players" << "10 friends" << true;
    QTest::newRow("none of none") << "" << "" << false;
}

void TestValueRules::privateSlots()
{
    QFETCH(QString, players);
    QFETCH(QString, privateSlots);
    QFETCH(bool, finding);

    const std::optional<Finding> found = privateSlotsFinding(players, privateSlots);
    QCOMPARE(found.has_value(), finding);
    if (found) {
        QCOMPARE(found->problem, Problem::MorePrivateThanPlayers);
        QCOMPARE(found->severity, Severity::ReadDifferently);
        // The text names the player count as the server reads it, after "at most".
        QVERIFY2(found->text.contains(QStringLiteral("at most %1").arg(tarnex::serverWholeNumber(players))),
                 qPrintable(found->text));
    }
}

void TestValueRules::message()
{
    // The default address gives one NotAnAddress finding, reused for both message forms below.
    const QList<Finding> found = valueFindings(u"net_ip", u"999.999.999.999", ValueForm::Bare, Content::Address);
    QCOMPARE(found.size(), 1);
    // The message is the label with its trailing colon dropped, the variable in parentheses, the
    // quoted value and a colon, then the finding's text.
    QCOMPARE(findingMessage(u"IP Address:", u"net_ip", u"999.999.999.999", found.first()),
             QStringLiteral("IP Address (net_ip): \"999.999.999.999\": ") + found.first().text);
    // A label without a colon gets the same form.
    QCOMPARE(findingMessage(u"Server Host Name", u"sv_hostname", u"x", found.first()),
             QStringLiteral("Server Host Name (sv_hostname): \"x\": ") + found.first().text);
}

// Builds the test program around TestValueRules and creates the application object it runs under.
QTEST_MAIN(TestValueRules)
#include "test_value_rules.moc"
