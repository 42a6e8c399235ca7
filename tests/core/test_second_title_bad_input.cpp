// Random texts of every kind in every box: every completed save still writes
// all its CR LF lines in Windows-1252 with each value as typed.

#include "support/core/random_text.h"
#include "support/core/config_files.h"

#include "core/document/config_writer.h"
#include "core/titles/second_title/config_table.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// A fixed seed makes every run draw the same texts, so the counts checked at the end come out the
// same each time.
constexpr quint32 kSeed = 20240603;
// Sixty saves: more than thirty must complete, and at least one must stop.
constexpr int kSaves = 60;

// The boxes whose text a line carries, with that line's prefix.
struct BoxLine {
    // Name of the setting that the random text goes into.
    const char *box;
    // Start of the config line, ending in a space; its second word is the variable, taken by
    // splitting on spaces.
    const char *prefix;
    // Whether the written value is wrapped in double quotes.
    bool quoted;
};

// The line of the second title's config that sets a variable.
int line(const QString &variable)
{
    return lineOf(secondTitle(), variable);
}

// Text8 is filled at random too but has no entry, so whatever it holds, every line outside these
// and the four set below must match the defaults.
constexpr BoxLine kBoxLines[] = {
    {"Text26", "set sv_hostname ", true},        {"Text27", "set scr_motd ", true},
    {"Text5", "set net_ip ", false},            {"Text32", "set net_port ", false},
    {"Text6", "set sv_maxPing ", true},         {"Text7", "set sv_minPing ", true},
    {"Text2", "set rcon_password ", true},       {"Text1", "set sv_maxclients ", true},
    {"Text3", "set sv_privateclients ", true},  {"Text4", "set sv_privatepassword ", true},
    {"Text9", "set sv_maxrate ", true},         {"Text28", "set g_teamkillwarn ", true},
    {"Text29", "set g_teamkillkick ", true},    {"Text31", "set sv_invulnerabletime ", true},
    {"Text30", "set g_teamswitchdelay ", true}, {"Text22", "set scr_ctf_scorelimit ", true},
    {"Text23", "set scr_ctf_timelimit ", true}, {"Text10", "set scr_dm_scorelimit ", true},
    {"Text11", "set scr_dm_timelimit ", true}, {"Text14", "set scr_hq_scorelimit ", true},
    {"Text15", "set scr_hq_timelimit ", true}, {"Text20", "set scr_sd_graceperiod ", true},
    {"Text19", "set scr_sd_roundlength ", true}, {"Text18", "set scr_sd_roundlimit ", true},
    {"Text17", "set scr_sd_scorelimit ", true}, {"Text16", "set scr_sd_timelimit ", true},
    {"Text21", "set scr_sd_bombtimer ", true}, {"Text12", "set scr_tdm_scorelimit ", true},
    {"Text13", "set scr_tdm_timelimit ", true},
};

// Same order as kGameTypeCodes, so an index maps a name to its code, e.g. "Team Deathmatch" at
// index 4 to "tdm".
const QStringList kGameTypeNames = {"Capture the Flag", "Deathmatch", "Headquarters",
                                    "Search and Destroy", "Team Deathmatch"};
const QStringList kGameTypeCodes = {"ctf", "dm", "hq", "sd", "tdm"};

QByteArray rotationLine(const QByteArray &code)
{
    QByteArray rotation;
    // Each of the 13 maps adds "gametype <code> map <map> " with a trailing space, so the quoted
    // value ends in a space; with code "dm" it starts "gametype dm map mp_brecourt".
    for (const char *map : {"mp_brecourt", "mp_carentan", "mp_farmhouse", "mp_dawnville",
                            "mp_burgundy", "mp_trainstation", "mp_decoy", "mp_toujane",
                            "mp_matmata", "mp_railyard", "mp_breakout", "mp_leningrad",
                            "mp_downtown"})
        rotation += "gametype " + code + " map " + map + ' ';
    return "set sv_maprotation \"" + rotation + '"';
}

bool onlyWindows1252(const QByteArray &bytes)
{
    // Checks single bytes only: any byte other than these five passes, control codes included.
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return false; // undefined in Windows-1252
    }
    return true;
}

} // namespace

class TestSecondTitleBadInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomTextsInEveryBox();
};

void TestSecondTitleBadInput::initTestCase()
{
    // Test mode keeps standard paths apart from the user's own locations.
    QStandardPaths::setTestModeEnabled(true);
    // A fixed locale keeps number formats the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestSecondTitleBadInput::randomTextsInEveryBox()
{
    RandomText random(kSeed);
    const ConfigTable &table = second_title::configTable();
    const QByteArray defaults = fixture(secondTitle(), "defaults.cfg");
    SettingsMap settings = defaultSettings(secondTitle());
    RememberedValues remembered;
    // Starts empty and changes only when Combo1 holds a known name, so a save whose Combo1 is
    // random text expects the last known code again.
    QString code; // what the remembered values must be
    QString voice;
    int completedSaves = 0;
    int failedSaves = 0;

    for (int save = 0; save < kSaves; ++save) {
        // Names the save in failure messages.
        const QByteArray context = "save " + QByteArray::number(save);
        for (const BoxLine &box : kBoxLines)
            settings.setText(box.box, random.next());
        settings.setText("Text8", random.next());
        // Now and then a game type or a voice quality that the writer knows.
        settings.setText("Combo1", random.chance(2) ? kGameTypeNames.at(random.bounded(5)) : random.next());
        settings.setText("Combo2", random.next());
        // Sometimes a single digit from 0 to 9, the only Combo3 text that a completed save may
        // remember as the voice quality.
        settings.setText("Combo3", random.chance(3) ? QString::number(random.bounded(10)) : random.next());
        const bool autoRate = random.chance(3);
        const bool voiceOn = random.chance(7);
        settings.setChecked("Check23", autoRate);
        settings.setChecked("Check3", voiceOn);
        // Kept to show that Text9 is left as it was when the rate is typed or when its computation
        // stops the save.
        const QString text9Before = settings.text("Text9");

        WriteResult result;
        const QByteArray bytes = configBytes(table, settings, remembered, &result);

        // Updated before the completed check, so the game type of a stopped save still counts
        // toward the remembered value of later saves.
        if (const qsizetype known = kGameTypeNames.indexOf(settings.text("Combo1")); known >= 0)
            code = kGameTypeCodes.at(known);
        QVERIFY2(onlyWindows1252(bytes), context);
        const QList<QByteArray> lines = configLines(bytes);
        if (!result.completed) {
            // Only a max-rate computation can stop a save.
            ++failedSaves;
            QVERIFY2(autoRate, context);
            // A stopped save holds exactly the lines that come before the max-rate step.
            const int written = linesBeforeStep(secondTitle(), LineKind::MaxRateStep);
            QCOMPARE(lines.size(), written);
            QCOMPARE(settings.text("Text9"), text9Before);
            // Nothing follows those whole lines, not even part of a line.
            QCOMPARE(bytes, firstLines(bytes, written));
            continue;
        }
        ++completedSaves;
        // The voice quality is remembered only from a completed save with voice on and a single
        // digit in Combo3; otherwise the last one stays.
        if (voiceOn && QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}.contains(settings.text("Combo3")))
            voice = settings.text("Combo3");
        if (autoRate) {
            // Accepts an optionally negative whole number, or one digit with an optional fraction
            // and a signed exponent, such as 25000 or -1.5E+06.
            static const QRegularExpression rate(QStringLiteral("^-?(\\d+|\\d(\\.\\d+)?E[+-]\\d+)$"));
            QVERIFY2(rate.match(settings.text("Text9")).hasMatch(), qPrintable(settings.text("Text9")));
        } else {
            QCOMPARE(settings.text("Text9"), text9Before);
        }

        QByteArray expected = defaults;
        for (const BoxLine &box : kBoxLines) {
            const QByteArray value = RandomText::expectedBytes(settings.text(box.box));
            // From "set sv_hostname " the split gives "set", "sv_hostname" and an empty part, so
            // at(1) is the variable.
            expected = withLine(expected, line(QString::fromLatin1(box.prefix).split(u' ').at(1)),
                                box.prefix + (box.quoted ? '"' + value + '"' : value));
        }
        // While code is still empty this line is set g_gametype "", and the rotation repeats
        // gametype with nothing after it.
        expected = withLine(expected, line(u"g_gametype"_qs), "set g_gametype \"" + code.toLatin1() + '"');
        expected = withLine(expected, line(u"sv_voice"_qs), voiceOn ? "set sv_voice \"1\"" : "set sv_voice \"0\"");
        expected = withLine(expected, line(u"sv_voicequality"_qs), "set sv_voicequality \"" + voice.toLatin1() + '"');
        expected = withLine(expected, line(u"sv_maprotation"_qs), rotationLine(code.toLatin1()));
        QCOMPARE(lines.size(), table.lineCount);
        // Compares line by line first, up to 200 characters each, so a failure points at the first
        // line that differs before the whole-bytes check.
        if (bytes != expected) {
            for (int n = 1; n <= table.lineCount; ++n)
                QCOMPARE(lineAt(bytes, n).left(200), lineAt(expected, n).left(200));
        }
        QVERIFY2(bytes == expected, context);
        // remembered is shared by all saves, so these checks hold it against the values carried
        // over from earlier ones.
        QCOMPARE(remembered.gameTypeCode, code);
        QCOMPARE(remembered.voiceQuality, voice);
    }
    // The seed gives saves of both kinds.
    QVERIFY(completedSaves > kSaves / 2);
    QVERIFY(failedSaves > 0);
}

QTEST_GUILESS_MAIN(TestSecondTitleBadInput)
#include "test_second_title_bad_input.moc"
