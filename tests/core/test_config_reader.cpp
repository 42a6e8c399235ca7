/*
 * Checks that readConfigBytes and readConfigFile turn a server config back into what the window
 * holds, for each of two titles. A reading carries ok, a problem text, the texts and checks it
 * placed, the lines it could not place with their reasons, and a note of the other title;
 * savedAfterReading and savedWithEdits let the rows compare a reading by the bytes a save would
 * write rather than field by field. Rows cover random round trips, each kind of setting, lines of
 * the other title, commands that fit nowhere, very long lines, values remembered for the next save
 * and files that cannot be read.
 */
#include "core/document/config_reader.h"
#include "core/titles/title.h"
#include "support/core/config_files.h"
#include "support/core/files.h"
#include "support/core/hostile_files.h"
#include "support/core/random_text.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Gives each unplaced line as its number, a colon and its reason, in the order the reading holds
// them, so placesEachKind can match the rows' expected reasons by index.
QStringList reasonsOf(const ConfigReading &reading)
{
    QStringList reasons;
    for (const UnplacedLine &line : reading.unplaced)
        reasons << QStringLiteral("%1: %2").arg(line.line).arg(line.reason);
    return reasons;
}

// The characters a reading holds in its strings: what keeping it costs.
qsizetype heldCharacters(const ConfigReading &reading)
{
    // Counts UTF-16 units, not bytes; longLineCostsLinearMemory multiplies by sizeof(QChar) before
    // comparing with the file's size. A check adds only its control name, as its bool holds no
    // text.
    qsizetype held = reading.problem.size() + reading.otherTitle.size();
    for (const UnplacedLine &line : reading.unplaced)
        held += line.text.size() + line.reason.size();
    reading.texts.forEach([&held](const QString &control, const QString &text) { held += control.size() + text.size(); });
    reading.checks.forEach([&held](const QString &control, bool) { held += control.size(); });
    return held;
}

} // namespace

class TestConfigReader : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void placesEachKind_data();
    void placesEachKind();
    void otherTitleIsToldFirst_data();
    void otherTitleIsToldFirst();
    void formerRconNameOfTheSecondTitle();
    void commandsOfALineAreToldOnce();
    void longLineCostsLinearMemory_data();
    void longLineCostsLinearMemory();
    void saveWritesWhatTheFileGaveToRemember_data();
    void saveWritesWhatTheFileGaveToRemember();
    void byteOrderMarkIsNoPartOfTheFirstLine();
    void unreadableFilesChangeNothing_data();
    void unreadableFilesChangeNothing();
};

void TestConfigReader::roundTrip_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestConfigReader::roundTrip()
{
    QFETCH(int, title);
    const Title &chosen = *titleById(title);
    // The seed differs per title, so each title gets its own random states, yet the same ones on
    // every run.
    RandomText random(20261213u + quint32(title));
    for (int round = 0; round < 150; ++round) {
        // Every round starts again from the defaults so one round's random edits do not carry into
        // the next.
        SettingsMap state = defaultSettings(chosen);
        randomState(chosen, state, random);
        RememberedValues remembered;
        // Saving, reading the save and saving again must give the same bytes, so nothing the
        // window holds may be lost or changed on the way.
        const QByteArray saved = savedBytes(chosen, state, remembered);

        const ConfigReading reading = readConfigBytes(chosen, saved);
        QVERIFY(reading.ok);
        QVERIFY2(reading.unplaced.isEmpty(), qPrintable(reading.notes().join(u'\n')));
        QVERIFY(reading.otherTitle.isEmpty());
        QCOMPARE(savedAfterReading(chosen, reading), saved);
        // The window holds what it held, for every setting the file carries.
        for (const Binding &binding : chosen.bindings) {
            if (binding.kind == SettingKind::Text)
                QCOMPARE(reading.texts.value(binding.control), state.text(binding.control));
            if (binding.kind == SettingKind::Flag || binding.kind == SettingKind::WeaponFlag)
                QCOMPARE(reading.checks.value(binding.control), state.isChecked(binding.control));
        }
        // Map check boxes are not among the bindings, so they are compared apart, by the check
        // name each map row gives.
        for (const MapRow &map : chosen.config.maps) {
            const QString check = QString::fromUtf16(map.check);
            QCOMPARE(reading.checks.value(check), state.isChecked(check));
        }
    }
}

void TestConfigReader::placesEachKind_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("edits");   // what the window then holds, against its defaults
    QTest::addColumn<QStringList>("reasons"); // "line: start of the reason" of each unplaced line
    const QStringList none;

    // The lone byte \xe9 is not UTF-8, yet it reads as é in the hostname, so a file in the older
    // single-byte encoding still reads.
    QTest::newRow("text, flag and number")
        << 2 << QByteArray("set sv_hostname \"Caf\xe9 Frag\"\nset sv_pure \"0\"\nset sv_maxclients 20\n")
        << QStringList{u"Text26=Caf\u00e9 Frag"_qs, "Check22=0", "Text1=20"} << none;
    // Keywords and variable names match in any case, seta works as set, the value need not be
    // quoted, and both line and block comments are dropped.
    QTest::newRow("seta, bare form, upper case, comments")
        << 2 << QByteArray("// server\r\nSETA SV_HOSTNAME \"A\" // name\r\nsv_maxPing 250 /* ping */\r\n")
        << QStringList{"Text26=A", "Text6=250"} << none;
    // Semicolons split commands only outside quotes: net_port ends at 2, the last it is given,
    // while the motd keeps x;y.
    QTest::newRow("several commands on a line, last wins")
        << 2 << QByteArray("set net_port 1; set net_port 2;set scr_motd \"x;y\"\n")
        << QStringList{"Text32=2", "Text27=x;y"} << none;
    // A code in the file selects the matching entry of the list, here sd as Search and Destroy.
    QTest::newRow("game type and voice quality")
        << 2 << QByteArray("set g_gametype \"sd\"\nset sv_voicequality \"7\"\n")
        << QStringList{"Combo1=Search and Destroy", "Combo3=7"} << none;
    // A rotation is held as the file has it, its maps checked; the game
    // type is g_gametype's alone.
    QTest::newRow("rotation with a game type per map")
        << 2 << QByteArray("set sv_maprotation \"gametype tdm map mp_carentan gametype tdm map mp_toujane\"\n")
        << QStringList{"Check35..51=0", "Check41=1", "Check46=1",
                       "MapRotation=gametype tdm map mp_carentan gametype tdm map mp_toujane"}
        << none;
    // The first title reads a rotation the same way: a single game type may lead several maps.
    QTest::newRow("rotation with one game type before its maps")
        << 1 << QByteArray("set sv_maprotation \"gametype re map mp_depot map mp_ship\"\n")
        << QStringList{"Check24..35=0", "Check28=1", "Check35=1",
                       "MapRotation=gametype re map mp_depot map mp_ship"}
        << none;
    // The first title's friendly fire is a check box alone, so 2 has nowhere to go and the line is
    // left unplaced.
    QTest::newRow("check box of 2")
        << 1 << QByteArray("set scr_friendlyfire \"2\"\n") << none
        << QStringList{"1: scr_friendlyfire is a check box"};
    // The second title's friendly fire is its check box and the list of
    // modes beside it: 0 leaves the list as it is.
    QTest::newRow("friendly fire reflecting damage")
        << 2 << QByteArray("set scr_friendlyfire \"2\"\n") << QStringList{"Check19=1", "Combo2=Reflect Damage"} << none;
    QTest::newRow("friendly fire sharing damage")
        << 2 << QByteArray("scr_friendlyfire 3\n") << QStringList{"Check19=1", "Combo2=Share Damage"} << none;
    QTest::newRow("friendly fire on")
        << 2 << QByteArray("set scr_friendlyfire \"1\"\n") << QStringList{"Check19=1", "Combo2=On"} << none;
    QTest::newRow("friendly fire off after a mode")
        << 2 << QByteArray("set scr_friendlyfire \"3\"\nset scr_friendlyfire \"0\"\n") << QStringList{"Check19=0"} << none;
    // A value past 3 is refused with all four modes named in the reason, and the window keeps its
    // defaults.
    QTest::newRow("friendly fire beyond the modes")
        << 2 << QByteArray("set scr_friendlyfire \"7\"\n") << none
        << QStringList{"1: The server holds 7, but the game knows only 0 to 3 (0 Off, 1 On, 2 Reflect Damage, 3 Share Damage)"};
    QTest::newRow("game type not listed")
        << 1 << QByteArray("set g_gametype \"ctf\"\n") << none
        << QStringList{"1: game type \"ctf\""};
    QTest::newRow("voice quality not listed")
        << 2 << QByteArray("set sv_voicequality \"12\"\n") << none
        << QStringList{"1: voice quality \"12\""};
    // Map names match in any case (MP_Carentan checks its box), and Combo1 still follows
    // g_gametype, hq read as Headquarters, though the rotation names dm and sd.
    QTest::newRow("rotation mixing game types, after the game type")
        << 2 << QByteArray("set g_gametype hq\nset sv_maprotation \"gametype dm map mp_brecourt gametype sd map MP_Carentan\"\n")
        << QStringList{"Check35..51=0", "Check38=1", "Check41=1", "Combo1=Headquarters",
                       "MapRotation=gametype dm map mp_brecourt gametype sd map MP_Carentan"}
        << none;
    // The rotation text keeps its outer blanks, its double blank and the repeated map; an unknown
    // map checks nothing, and mp_toujane, named twice, is one check.
    QTest::newRow("rotation with an unknown map, out of order, a map twice")
        << 2 << QByteArray("set sv_maprotation \" gametype dm map mp_toujane map mp_nowhere  map mp_brecourt map mp_toujane \"\n")
        << QStringList{"Check35..51=0", "Check38=1", "Check46=1",
                       "MapRotation= gametype dm map mp_toujane map mp_nowhere  map mp_brecourt map mp_toujane "}
        << none;
    // A set with no value only shows the variable, so it places nothing; a variable the title does
    // not hold and every command other than set are told with their line.
    QTest::newRow("unknown variable and other commands")
        << 2 << QByteArray("set sv_fps \"20\"\nexec other.cfg\nmap_rotate\nset sv_hostname\n")
        << none
        << QStringList{"1: sets sv_fps", "2: \"exec\" is not a setting", "3: \"map_rotate\" is not a setting",
                       "4: only shows the value of sv_hostname"};
    // The server keeps 1,023 bytes of a command: the 17 of the command's
    // start, 502 two-byte accents and 2 of the euro sign's 3 bytes, which
    // read as one U+FFFD (written back as '?'). The line says so.
    QByteArray cut = "set sv_hostname \"";
    for (int i = 0; i < 502; ++i)
        cut += "\xc3\xa9";
    // The line after the cut one shows reading goes on at the next line, placing sv_maxclients as
    // usual.
    cut += "\xe2\x82\xac\nset sv_maxclients 9\n";
    QTest::newRow("a value cut inside a character")
        << 2 << cut << QStringList{"Text26=" + QString(502, QChar(0xE9)) + QChar(0xFFFD), "Text1=9"}
        << QStringList{"1: The server reads the first 1,023 bytes of this line: the value loses its last character"};
    // Blank lines and comments alone leave each setting at its default and nothing unplaced.
    QTest::newRow("a line the file never sets keeps its value")
        << 1 << QByteArray("\n\n// nothing but comments\n") << none << none;
}

void TestConfigReader::placesEachKind()
{
    QFETCH(int, title);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, reasons);
    const Title &chosen = *titleById(title);
    const ConfigReading reading = readConfigBytes(chosen, file);
    QVERIFY(reading.ok);
    const QStringList found = reasonsOf(reading);
    // The counts must match exactly, but each reason is then checked by prefix only, so a row
    // names the start of a reason and its wording after that may change.
    QCOMPARE(found.size(), reasons.size());
    for (qsizetype i = 0; i < reasons.size(); ++i)
        QVERIFY2(found[i].startsWith(reasons[i]), qPrintable(found[i]));
    // An unplaced line carries its text so the admin can see what the reading left out.
    for (const UnplacedLine &line : reading.unplaced)
        QVERIFY(!line.text.isEmpty());
    // Comparing the bytes of a save against the defaults with the row's edits covers every
    // setting, including those the row never mentions.
    QCOMPARE(savedAfterReading(chosen, reading), savedWithEdits(chosen, edits));
}

void TestConfigReader::otherTitleIsToldFirst_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("says");
    // A whole config of the other title is known by its header.
    QTest::newRow("first-title file in the second-title window")
        << 2 << fixture(firstTitle(), "defaults.cfg") << "first-title config: its header";
    QTest::newRow("second-title file in the first-title window")
        << 1 << fixture(secondTitle(), "defaults.cfg") << "second-title config: its header";
    // One variable that only the other title has is enough to name that title.
    QTest::newRow("a variable only the other title has")
        << 2 << QByteArray("set scr_bel_timelimit \"20\"\n") << "first-title config: it sets scr_bel_timelimit";
}

void TestConfigReader::otherTitleIsToldFirst()
{
    QFETCH(int, title);
    QFETCH(QByteArray, file);
    QFETCH(QString, says);
    const ConfigReading reading = readConfigBytes(*titleById(title), file);
    QVERIFY(reading.ok);
    // The note naming the other title must come first, before the reasons of any line.
    QVERIFY2(reading.notes().constFirst().contains(says), qPrintable(reading.notes().constFirst()));
    // The other title's lines are still listed as unplaced, so naming the title does not hide
    // them.
    QVERIFY(!reading.unplaced.isEmpty());
}

// The rcon password's former name is a variable of its own: the box holds
// what the file sets for the name the title's server reads, and a line of
// the former name is kept and told, no sign of the other title.
void TestConfigReader::formerRconNameOfTheSecondTitle()
{
    struct Case {
        const char *file;
        const char *password; // nullptr: the box keeps its value
        // How many lines use the former name; each must be unplaced, marked as the other line and
        // told with its reason.
        qsizetype formerLines;
    };
    // rcon_password sets the box and its last setting wins; a former-name line never sets it,
    // whether it comes before or after, or is written in upper case.
    const Case cases[] = {
        {"set rcon_password \"old\"\n", "old", 0},
        {"set rconpassword \"old\"\n", nullptr, 1},
        {"set rcon_password new; set RCONPASSWORD old\n", "new", 1},
        {"set rconpassword old\nset rcon_password new\nrconpassword other\n", "new", 2},
    };
    for (const Case &c : cases) {
        const ConfigReading reading = readConfigBytes(secondTitle(), c.file);
        QVERIFY2(reading.otherTitle.isEmpty(), c.file);
        QCOMPARE(reading.texts.contains(u"Text2"_qs), c.password != nullptr);
        if (c.password)
            QCOMPARE(reading.texts.value(u"Text2"_qs), QString::fromLatin1(c.password));
        QCOMPARE(reading.unplaced.size(), c.formerLines);
        for (const UnplacedLine &line : reading.unplaced) {
            QVERIFY(line.isOtherLine);
            QVERIFY2(line.reason.contains(u"which the second-title server reads instead"), qPrintable(line.reason));
        }
    }
    // The first title's server reads rconpassword only.
    const ConfigReading first = readConfigBytes(firstTitle(), "set rcon_password \"new\"\n");
    QCOMPARE(first.unplaced.size(), 1);
    QVERIFY(!first.texts.contains(QStringLiteral("Text2")));
}

// Each line is told once with the reasons of its commands, each reason once.
void TestConfigReader::commandsOfALineAreToldOnce()
{
    // The first line names exec twice but its reason tells it once, and the reasons of a line are
    // joined with semicolons in the order they first appear.
    const ConfigReading reading =
        readConfigBytes(secondTitle(), "exec a.cfg; set sv_fps 20; exec a.cfg\nset sv_pure 1; wait\n");
    QVERIFY(reading.ok);
    QCOMPARE(reasonsOf(reading),
             (QStringList{u"1: \"exec\" is not a setting; the second-title config holds only its settings; "
                          "sets sv_fps, which the second-title config does not hold"_qs,
                          u"2: \"wait\" is not a setting; the second-title config holds only its settings"_qs}));
    // The unplaced text is the whole line as written, without its line break.
    QCOMPARE(reading.unplaced[0].text, QStringLiteral("exec a.cfg; set sv_fps 20; exec a.cfg"));
    // notes() gives one entry per unplaced line here, as no other title is involved.
    QCOMPARE(reading.notes().size(), 2);
}

// A line of thousands of commands without a place is read in time and room
// that grow with the file, not with the square of its length: the reading
// keeps the start of the line and a few of its reasons, and tells how much
// it left out.
void TestConfigReader::longLineCostsLinearMemory_data()
{
    tarnex::testing::addLongLineRows();
}

void TestConfigReader::longLineCostsLinearMemory()
{
    QFETCH(QByteArray, bytes);
    // Both titles must keep their memory linear, as each reads the same bytes through its own
    // rules.
    for (const Title *title : {&firstTitle(), &secondTitle()}) {
        const ConfigReading reading = readConfigBytes(*title, bytes);
        QVERIFY(reading.ok);
        // However many commands the line holds, it gives a single unplaced entry.
        QCOMPARE(reading.unplaced.size(), 1);
        const UnplacedLine &line = reading.unplaced.constFirst();
        QCOMPARE(line.line, 1);
        // The kept text is the first kMaxReportedCharacters bytes read as Latin-1, then the count
        // of characters left out, so its size is fixed whatever the line's length.
        const QString leftOut = QStringLiteral("... (%1 more characters)").arg(bytes.size() - kMaxReportedCharacters);
        QCOMPARE(line.text, QString::fromLatin1(bytes.first(kMaxReportedCharacters)) + leftOut);
        // The reason is bounded too: it may name a few of the line's commands but not all of them.
        QVERIFY2(line.reason.size() < 4 * kMaxReportedCharacters, qPrintable(line.reason));
        const qsizetype heldBytes = heldCharacters(reading) * qsizetype(sizeof(QChar));
        // All a reading keeps must stay under a sixteenth of the file's size, so neither the text
        // nor the reasons can grow with the line.
        QVERIFY2(heldBytes < bytes.size() / 16, qPrintable(QString::number(heldBytes)));
    }
}

void TestConfigReader::saveWritesWhatTheFileGaveToRemember_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("edits"); // what the admin changes after opening
    QTest::addColumn<QByteArray>("line");   // a line of the next save
    // A game type typed by hand is none of the list: the save keeps the code
    // the file gave.
    QTest::newRow("first title's game type")
        << 1 << QByteArray("set g_gametype \"re\"\n") << QStringList{"Combo1=typed"}
        << QByteArray("set g_gametype \"re\"");
    QTest::newRow("second title's game type")
        << 2 << QByteArray("set g_gametype \"sd\"\n") << QStringList{"Combo1=typed"}
        << QByteArray("set g_gametype \"sd\"");
    // With voice off the save writes the quality that voice had last.
    QTest::newRow("voice quality with voice off")
        << 2 << QByteArray("set sv_voice \"0\"\nset sv_voicequality \"7\"\n") << QStringList()
        << QByteArray("set sv_voicequality \"7\"");
}

void TestConfigReader::saveWritesWhatTheFileGaveToRemember()
{
    QFETCH(int, title);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, edits);
    QFETCH(QByteArray, line);
    const Title &chosen = *titleById(title);
    const ConfigReading reading = readConfigBytes(chosen, file);
    QVERIFY(reading.ok && reading.unplaced.isEmpty());
    SettingsMap settings = defaultSettings(chosen);
    RememberedValues remembered;
    // applyTo fills remembered as well as settings; after Combo1 is set to text outside the list,
    // the save must still write the code the file gave.
    reading.applyTo(settings, remembered);
    applyEdits(settings, edits);
    const QByteArray saved = savedBytes(chosen, settings, remembered);
    // configLines splits the save into lines, so the row's line must match a whole line of it.
    QVERIFY2(configLines(saved).contains(line), saved.constData());
}

// What the admin reads of a file marked as UTF-8: its first line as it
// stands, without the mark.
void TestConfigReader::byteOrderMarkIsNoPartOfTheFirstLine()
{
    // The UTF-8 mark starts the first line; the unplaced text must begin at set and carry neither
    // the mark nor the CR LF.
    const ConfigReading reading = readConfigBytes(secondTitle(), "\xef\xbb\xbfset sv_fps \"20\"\r\n");
    QVERIFY(reading.ok);
    QCOMPARE(reading.unplaced.size(), 1);
    QCOMPARE(reading.unplaced[0].line, 1);
    QCOMPARE(reading.unplaced[0].text, QStringLiteral("set sv_fps \"20\""));
}

void TestConfigReader::unreadableFilesChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // null: no file; "/": a folder
    QTest::newRow("missing") << "missing.cfg" << QByteArray();
    QTest::newRow("a folder") << "folder.cfg" << QByteArray("/");
    // One byte over 1 MiB is already too much to read.
    QTest::newRow("over 1 MiB") << "huge.cfg" << QByteArray(1024 * 1024 + 1, 'a');
    // The explicit length keeps the NUL bytes that a C string would stop at; a NUL anywhere makes
    // the file unreadable though its first line is a valid setting.
    QTest::newRow("NUL bytes") << "binary.cfg" << QByteArray("set sv_hostname \"a\"\n\0\x01", 23);
}

void TestConfigReader::unreadableFilesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    // Each row gets a fresh temporary folder, removed with dir at the end of the row.
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (bytes == "/")
        QVERIFY(QDir().mkdir(path));
    else if (!bytes.isNull())
        writeFile(path, bytes);
    const ConfigReading reading = readConfigFile(secondTitle(), path);
    QVERIFY(!reading.ok);
    QVERIFY(!reading.problem.isEmpty());
    QVERIFY(reading.texts.isEmpty() && reading.checks.isEmpty());
    // A failed reading saves exactly the title's defaults fixture, so it places no setting.
    QCOMPARE(savedAfterReading(secondTitle(), reading), fixture(secondTitle(), "defaults.cfg"));
}

QTEST_APPLESS_MAIN(TestConfigReader)
#include "test_config_reader.moc"
