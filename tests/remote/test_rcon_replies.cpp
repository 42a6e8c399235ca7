/*
 * Checks the remote console's parsing and wire helpers against literal reply texts and datagrams,
 * with no server involved. The data-driven pairs build rows of replies or values and compare one
 * helper's result per row: passwordRefusal, parseVariableReply, parseSetReply,
 * unsendableValueReason and unusablePasswordReason. The other slots check variable lists and their
 * completeness, status replies with players, and datagram framing and size limits directly.
 */
#include "remote/rcon_replies.h"
#include "remote/rcon_wire.h"

#include <QTest>

using namespace tarnex::remote;

// QTest columns and QFETCH need these types registered as metatypes.
Q_DECLARE_METATYPE(PasswordRefusal)
Q_DECLARE_METATYPE(SetOutcome)
Q_DECLARE_METATYPE(std::optional<QString>)

// The replies of the remote console as the engine words them (seen on
// openarena-server's engine), and as the game's own servers may word them.
class TestRconReplies : public QObject {
    Q_OBJECT
private slots:
    void passwordRefusals_data();
    void passwordRefusals();
    void variableReplies_data();
    void variableReplies();
    void setReplies_data();
    void setReplies();
    void variableList();
    void serverStatus();
    void replyDatagrams();
    void unsendableValues_data();
    void unsendableValues();
    void unusablePasswords_data();
    void unusablePasswords();
};

void TestRconReplies::passwordRefusals_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<PasswordRefusal>("expected");
    QTest::newRow("engine's wrong password") << "Bad rconpassword.\n" << PasswordRefusal::Wrong;
    QTest::newRow("game's wrong password") << "Invalid password.\n" << PasswordRefusal::Wrong;
    // A refusal is recognised on any line of the reply, not only the first.
    QTest::newRow("with a line before") << "Server: banner\nInvalid password.\n" << PasswordRefusal::Wrong;
    QTest::newRow("none on the server") << "No rconpassword set on the server.\n" << PasswordRefusal::NoneOnServer;
    QTest::newRow("an empty set reply") << "" << PasswordRefusal::None;
    // Refusal wording inside a quoted value is not taken for a refusal.
    QTest::newRow("a value") << "\"sv_hostname\" is:\"Bad rconpassword.^7\", the default\n" << PasswordRefusal::None;
}

void TestRconReplies::passwordRefusals()
{
    QFETCH(QString, reply);
    QFETCH(PasswordRefusal, expected);
    QCOMPARE(passwordRefusal(reply), expected);
}

void TestRconReplies::variableReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<std::optional<QString>>("latched");
    QTest::addColumn<QStringList>("unreadLines");
    using V = std::optional<QString>;
    // The trailing "^7" of the printed value is dropped.
    QTest::newRow("the default") << "\"sv_hostname\" is:\"noname^7\", the default\n" << "sv_hostname" << V("noname")
                                 << V() << QStringList();
    QTest::newRow("changed") << "\"sv_hostname\" is:\"Hello^7\" default:\"noname^7\"\n" << "sv_hostname" << V("Hello")
                             << V() << QStringList();
    // A "latched:" line gives the waiting value next to the current one.
    QTest::newRow("latched") << "\"sv_maxclients\" is:\"8^7\", the default\nlatched: \"9\"\n" << "sv_maxclients"
                             << V("8") << V("9") << QStringList();
    // Two blanks in a row inside the value are kept.
    QTest::newRow("read only, two blanks kept")
        << "\"version\" is:\"ioq3 1.36 linux-x86_64 Jan  8 2023^7\"\n" << "version"
        << V("ioq3 1.36 linux-x86_64 Jan  8 2023") << V() << QStringList();
    // The name in the reply matches regardless of case.
    QTest::newRow("name in another case") << "\"rconPassword\" is:\"pw1^7\" default:\"^7\"\n" << "rconpassword"
                                          << V("pw1") << V() << QStringList();
    QTest::newRow("empty value") << "\"sv_hostname\" is:\"^7\" default:\"noname^7\"\n" << "sv_hostname" << V("")
                                 << V() << QStringList();
    // Only the last "^7" is stripped; the inner quotes and the inner "^7" stay in the value.
    QTest::newRow("value with quotes and a colour")
        << "\"g_motd\" is:\"say \"hi\"^7^7\" default:\"^7\"\n" << "g_motd" << V("say \"hi\"^7") << V()
        << QStringList();
    QTest::newRow("blanks after the colons") << "\"sv_hostname\" is: \"CoD2Host^7\" default: \"CoD2Host^7\"\n"
                                             << "sv_hostname" << V("CoD2Host") << V() << QStringList();
    // A line that is not the variable's goes to unreadLines rather than being dropped.
    QTest::newRow("extra lines kept") << "Server banner\n\"sv_hostname\" is:\"x^7\", the default\n"
                                      << "sv_hostname" << V("x") << V() << QStringList{"Server banner"};
    QTest::newRow("unknown to the server") << "unknown command: nosuchvar\n" << "nosuchvar" << V() << V()
                                           << QStringList();
    // A reply about some other variable yields no value for the one asked.
    QTest::newRow("another variable's reply") << "\"sv_hostname\" is:\"x^7\", the default\n" << "g_motd" << V()
                                              << V() << QStringList();
}

void TestRconReplies::variableReplies()
{
    QFETCH(QString, reply);
    QFETCH(QString, variable);
    QFETCH(std::optional<QString>, value);
    QFETCH(std::optional<QString>, latched);
    QFETCH(QStringList, unreadLines);
    const std::optional<VariableReply> read = parseVariableReply(reply, variable);
    // Rows with no value expect no reply at all, and then nothing else is compared.
    QCOMPARE(read.has_value(), value.has_value());
    if (!read)
        return;
    QCOMPARE(read->value, *value);
    QCOMPARE(read->latched, latched);
    QCOMPARE(read->unreadLines, unreadLines);
}

void TestRconReplies::setReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<SetOutcome>("outcome");
    QTest::addColumn<QStringList>("unreadLines");
    // An empty print is how the engine answers a set it took.
    QTest::newRow("taken: an empty print") << "" << SetOutcome::Taken << QStringList();
    QTest::newRow("latched") << "sv_maxclients will be changed upon restarting.\n" << SetOutcome::Latched
                             << QStringList();
    QTest::newRow("read only") << "version is read only.\n" << SetOutcome::ReadOnly << QStringList();
    QTest::newRow("write protected") << "dedicated is write protected.\n" << SetOutcome::WriteProtected
                                     << QStringList();
    QTest::newRow("cheat protected") << "bot_memorydump is cheat protected.\n" << SetOutcome::CheatProtected
                                     << QStringList();
    // A clamp warning is not recognised: the outcome is Unknown and the line is kept unread.
    QTest::newRow("clamped, as it came") << "WARNING: cvar 'dedicated' out of range (min 1), setting to 1\n"
                                         << SetOutcome::Unknown
                                         << QStringList{"WARNING: cvar 'dedicated' out of range (min 1), setting to 1"};
    // The recognised line sets the outcome; the extra line is kept.
    QTest::newRow("latched with an extra line") << "sv_pure will be changed upon restarting.\nServer: note\n"
                                                << SetOutcome::Latched << QStringList{"Server: note"};
}

void TestRconReplies::setReplies()
{
    QFETCH(QString, reply);
    QFETCH(SetOutcome, outcome);
    QFETCH(QStringList, unreadLines);
    const SetReply read = parseSetReply(reply);
    QCOMPARE(read.outcome, outcome);
    QCOMPARE(read.unreadLines, unreadLines);
}

void TestRconReplies::variableList()
{
    // As the engine prints it, a value with a double quote included.
    const QString reply = QStringLiteral("   RI     g_arenasFile \"\"\n"
                                         "S    A    sv_hostname \"a \"b\" c\"\n"
                                         "      L   net_port \"27960\"\n"
                                         "        ? tarnexfoo \"bar\"\n"
                                         "\n4 total cvars\n4 cvar indexes\n");
    // Flags are the letters of the columns before the name; the value is everything between the
    // first and the last quote on the line, so inner quotes stay.
    const VariableList list = parseVariableList(reply);
    QCOMPARE(list.variables.size(), 4);
    // total comes from the "4 total cvars" line.
    QCOMPARE(list.total, 4);
    QVERIFY(list.complete());
    QCOMPARE(list.variables[0].flags, QStringLiteral("RI"));
    QCOMPARE(list.variables[0].value, QString());
    // find matches names regardless of case.
    QCOMPARE(list.find(u"SV_HOSTNAME")->value, QStringLiteral("a \"b\" c"));
    QVERIFY(list.find(u"net_port")->hasFlag(u'L'));
    QCOMPARE(list.find(u"tarnexfoo")->flags, QStringLiteral("?"));
    QVERIFY(!list.find(u"sv_cheats"));
    // A datagram lost on the way: fewer listed than counted.
    const VariableList shorter = parseVariableList(QString(reply).remove(QStringLiteral("      L   net_port \"27960\"\n")));
    QVERIFY(!shorter.complete());
    // No count at all: whether it is complete cannot be told.
    QVERIFY(!parseVariableList(QStringLiteral("S    A    sv_hostname \"x\"\n")).complete());
}

void TestRconReplies::serverStatus()
{
    const ServerStatus status = parseServerStatus(
        QStringLiteral("\\sv_hostname\\Late Shift\\mapname\\oa_dm1\\g_gametype\\0\\sv_maxclients\\8\n0 0 \"Sarge\"\n"
                       "12 48 \"A \\\"quoted\\\" one\"\n"));
    // The first line is backslash-separated key and value pairs, looked up regardless of case;
    // each further line is score, ping and quoted name, with escaped quotes in the name.
    QCOMPARE(status.value(u"SV_HOSTNAME"), QStringLiteral("Late Shift"));
    QCOMPARE(status.value(u"mapname"), QStringLiteral("oa_dm1"));
    QCOMPARE(status.value(u"nothing"), std::nullopt);
    QCOMPARE(status.players.size(), 2);
    QCOMPARE(status.players[0].name, QStringLiteral("Sarge"));
    QCOMPARE(status.players[1].score, 12);
    QCOMPARE(status.players[1].ping, 48);
    // A reply with no player lines gives an empty player list.
    QVERIFY(parseServerStatus(QStringLiteral("\\sv_hostname\\empty\n")).players.isEmpty());
}

void TestRconReplies::replyDatagrams()
{
    // The four bytes, "rcon", the password and the command, joined by single blanks.
    QCOMPARE(rconDatagram("pw", "set sv_hostname \"x\""), QByteArray("\xff\xff\xff\xffrcon pw set sv_hostname \"x\""));
    QCOMPARE(printText(QByteArray("\xff\xff\xff\xffprint\nhello\n")), QByteArray("hello\n"));
    QCOMPARE(printText(QByteArray("\xff\xff\xff\xffprint\n")), QByteArray());
    // printText accepts only a print reply with the four bytes in front; another reply kind or a
    // missing prefix gives std::nullopt.
    QCOMPARE(printText(QByteArray("\xff\xff\xff\xffstatusResponse\n\\a\\b")), std::nullopt);
    QCOMPARE(printText(QByteArray("print\nhello")), std::nullopt);
    QCOMPARE(statusText(QByteArray("\xff\xff\xff\xffstatusResponse\n\\a\\b")), QByteArray("\\a\\b"));
    // The value is quoted, so the semicolon and the // stay part of it.
    QCOMPARE(setCommand(u"sv_hostname", u"Late; Shift // x"), QByteArray("set sv_hostname \"Late; Shift // x\""));
    // The third argument replaces the command word set.
    QCOMPARE(setCommand(u"_Admin", u"Jo", u"sets"), QByteArray("sets _Admin \"Jo\""));
    // The whole text after the four bytes counts against what the server reads.
    const QByteArray longest(kMaxRequestBytes - QByteArray("rcon pw ").size(), 'x');
    QVERIFY(fitsRequest("pw", longest));
    QVERIFY(!fitsRequest("pw", longest + 'x'));
}

void TestRconReplies::unsendableValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("sendable");
    QTest::newRow("plain") << "Late Shift" << true;
    QTest::newRow("empty") << "" << true;
    // A semicolon and comment marks are sendable because the value goes in quotes.
    QTest::newRow("semicolon and comment in quotes") << "a; b // c /* d" << true;
    QTest::newRow("tab") << "a\tb" << true;
    QTest::newRow("accent") << "Caf\u00e9" << false;
    QTest::newRow("percent") << "50% off" << false;
    QTest::newRow("double quote") << "say \"hi\"" << false;
    QTest::newRow("line end") << "a\nb" << false;
    // The limit is inclusive: kMaxLiveValueBytes characters pass, one more fails.
    QTest::newRow("longest a game takes") << QString(kMaxLiveValueBytes, u'x') << true;
    QTest::newRow("longer") << QString(kMaxLiveValueBytes + 1, u'x') << false;
}

void TestRconReplies::unsendableValues()
{
    QFETCH(QString, value);
    QFETCH(bool, sendable);
    QCOMPARE(unsendableValueReason(value).isEmpty(), sendable);
}

void TestRconReplies::unusablePasswords_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("usable");
    QTest::newRow("plain") << "Bafcecuq" << true;
    QTest::newRow("punctuation") << "a;b:c!" << true;
    QTest::newRow("empty") << "" << false;
    // Unlike values, a password may not hold a blank, a quote, a percent sign, a non-ASCII
    // character or a comment mark, and may not be empty.
    QTest::newRow("blank") << "two words" << false;
    QTest::newRow("quote") << "a\"b" << false;
    QTest::newRow("percent") << "100%" << false;
    QTest::newRow("accent") << "caf\u00e9" << false;
    QTest::newRow("comment") << "a//b" << false;
}

void TestRconReplies::unusablePasswords()
{
    QFETCH(QString, password);
    QFETCH(bool, usable);
    QCOMPARE(unusablePasswordReason(password).isEmpty(), usable);
}

QTEST_GUILESS_MAIN(TestRconReplies)
#include "test_rcon_replies.moc"
