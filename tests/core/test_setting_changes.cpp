/*
 * Tests how values reach a title's settings by console-variable name: splitting "name=value" text,
 * applyChange refusing values a control cannot hold, the map rotation text checking map boxes, and
 * the nearest variable for a misspelt name. Every check starts from defaultSettings of title 1 or
 * 2, so rows share no state. fileLineAndChangeAgree ties the config reader, applyChange and
 * savedBytes together: reading a one-line file and applying the same value must give equal
 * controls and equal saved bytes, or both must refuse.
 */
#include "core/document/config_reader.h"
#include "core/settings/setting_changes.h"
#include "core/titles/title.h"
#include "support/core/config_files.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

// Placing values into the settings by console variable, the rotation text,
// and the nearest name for a misspelt one.
class TestSettingChanges : public QObject {
    Q_OBJECT
private slots:
    void assignment_data();
    void assignment();
    void refusedValues_data();
    void refusedValues();
    void fileLineAndChangeAgree_data();
    void fileLineAndChangeAgree();
    void rotationChecksTheNamedMaps();
    void rotationProblems_data();
    void rotationProblems();
    void nearestName_data();
    void nearestName();
};

void TestSettingChanges::assignment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    // Only the first "=" splits, so "a=b" stays whole in the value; an empty value is allowed, but
    // a missing "=" or an empty name gives no change.
    QTest::newRow("plain") << "sv_hostname=My Server" << true << "sv_hostname" << "My Server";
    QTest::newRow("empty value") << "scr_motd=" << true << "scr_motd" << "";
    QTest::newRow("= in value") << "sv_hostname=a=b" << true << "sv_hostname" << "a=b";
    QTest::newRow("no =") << "sv_hostname" << false << "" << "";
    QTest::newRow("no name") << "=x" << false << "" << "";
}

// The variable and value are fetched only for valid rows, whose columns hold something to compare.
void TestSettingChanges::assignment()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto change = settingChange(text);
    QCOMPARE(change.has_value(), valid);
    if (change) {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QCOMPARE(change->variable, variable);
        QCOMPARE(change->value, value);
    }
}

void TestSettingChanges::refusedValues_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem");
    // Each refusal must contain the allowed values; the game-type lists differ between titles 1
    // and 2.
    QTest::newRow("flag 2") << 2 << "sv_pure" << "2" << "0 or 1";
    QTest::newRow("flag yes") << 1 << "sv_pure" << "yes" << "0 or 1";
    QTest::newRow("weapon flag") << 2 << "scr_allow_bar" << "" << "0 or 1";
    QTest::newRow("game-type name") << 2 << "g_gametype" << "Deathmatch" << "ctf, dm, hq, sd, tdm";
    // "ctf" is a code of title 2, so title 1 refuses it.
    QTest::newRow("other title's code") << 1 << "g_gametype" << "ctf" << "bel, dm, re, sd, tdm";
    QTest::newRow("voice quality 10") << 2 << "sv_voicequality" << "10" << "0, 1, 2";
    QTest::newRow("rotation with a double quote") << 2 << "sv_maprotation" << "map \"mp_decoy" << "double quote";
}

void TestSettingChanges::refusedValues()
{
    QFETCH(int, title);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, problem);
    const Title &chosen = *titleById(title);
    // applyChange returns an empty text when it accepts, as rotationChecksTheNamedMaps expects.
    SettingsMap settings = defaultSettings(chosen);
    const Binding *binding = chosen.binding(variable);
    QVERIFY(binding);
    const QString refusal = applyChange(chosen, *binding, value, settings);
    QVERIFY2(refusal.contains(problem), qPrintable(refusal));
}

// Values of each kind as a file's line or --set gives them: sound ones and
// ones the control cannot hold.
QStringList valuesOfKind(const Title &title, SettingKind kind)
{
    // The first map row's name gives the rotation values a map the title knows.
    const QString firstMap = mapName(title.config.maps.front()).toString();
    switch (kind) {
    case SettingKind::Text:
        return {u"Friday Night Frag"_qs, u"28961"_qs, u""_qs, u"Gr\u00fc\u00dfe"_qs, u"x^1y; z"_qs};
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        // Sound and refused values are mixed on purpose, such as "2", "yes", an empty text and "
        // 1" for a flag.
        return {u"0"_qs, u"1"_qs, u"2"_qs, u"yes"_qs, u""_qs, u" 1"_qs};
    case SettingKind::GameTypeCode:
        // The codes of both titles, in every case, and a game type's name.
        return {u"sd"_qs, u"SD"_qs, u"Sd"_qs, u"sD"_qs, u"dm"_qs, u"DM"_qs, u"tdm"_qs, u"TdM"_qs,
                u"ctf"_qs, u"CTF"_qs, u"hq"_qs, u"HQ"_qs, u"bel"_qs, u"BEL"_qs, u"re"_qs, u"Re"_qs,
                u"xx"_qs, u""_qs, u"Deathmatch"_qs};
    case SettingKind::VoiceQuality: {
        QStringList values{u"10"_qs, u"-1"_qs, u"07"_qs, u""_qs, u"high"_qs};
        for (int quality = 0; quality <= 9; ++quality)
            values.append(QString::number(quality));
        return values;
    }
    case SettingKind::FriendlyFire:
        return {u"0"_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"-1"_qs, u"02"_qs, u" 2"_qs, u""_qs, u"On"_qs};
    case SettingKind::MapRotation:
        return {u"gametype dm map "_qs + firstMap, u"gametype SD map "_qs + firstMap,
                u"map "_qs + firstMap, u"gametype dm map mp_nowhere"_qs, u""_qs};
    }
    // Reached only if the switch does not return for the kind given.
    return {};
}

void TestSettingChanges::fileLineAndChangeAgree_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    // One row per title, bound variable and value of that binding's kind.
    for (const int title : {1, 2}) {
        for (const Binding &binding : titleById(title)->bindings) {
            for (const QString &value : valuesOfKind(*titleById(title), binding.kind)) {
                QTest::addRow("%d %s=%s", title, qPrintable(binding.variable), qPrintable(value))
                    << title << binding.variable << value;
            }
        }
    }
}

// A file's line and a --set of the same value put the same settings into
// the window and so give the same file, or are both refused.
void TestSettingChanges::fileLineAndChangeAgree()
{
    QFETCH(int, title);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    const Title &chosen = *titleById(title);
    const Binding &binding = *chosen.binding(variable);

    ConfigText line;
    line.ok = true;
    // A one-line config with the value quoted and a CRLF ending; ok is set so readConfig treats
    // the text as read.
    line.text = QStringLiteral("set %1 \"%2\"\r\n").arg(variable, value);
    const ConfigReading reading = readConfig(chosen, line);
    SettingsMap fromFile = defaultSettings(chosen);
    RememberedValues rememberedFromFile;
    // applyTo places what the reading accepted; what it could not place stays in reading.unplaced.
    reading.applyTo(fromFile, rememberedFromFile);

    SettingsMap fromChange = defaultSettings(chosen);
    RememberedValues rememberedFromChange;
    const QString refusal = applyChange(chosen, binding, value, fromChange);

    // Both routes must agree on refusal; the message joins the reader's notes and applyChange's
    // reason.
    QVERIFY2(reading.unplaced.isEmpty() == refusal.isEmpty(),
             qPrintable(reading.notes().join(u'\n') + u" / --set: "_qs + refusal));
    if (!refusal.isEmpty())
        return; // refused by both (a window's OPEN still places the rest of a file)
    // Every control's text and check state must match, then the saved files, each built with its
    // own fresh remembered values.
    for (const DefaultRow &row : chosen.defaults) {
        const QString control = QString::fromUtf16(row.control);
        QCOMPARE(fromFile.text(control), fromChange.text(control));
        QCOMPARE(fromFile.isChecked(control), fromChange.isChecked(control));
    }
    QCOMPARE(savedBytes(chosen, fromFile, rememberedFromFile), savedBytes(chosen, fromChange, rememberedFromChange));
}

void TestSettingChanges::rotationChecksTheNamedMaps()
{
    const Title &title = secondTitle();
    SettingsMap settings = defaultSettings(title);
    // The lookup ignores letter case, since "SV_MAPROTATION" here and "sv_maprotation" below find
    // the same binding.
    const Binding *rotation = title.binding(u"SV_MAPROTATION");
    QVERIFY(rotation);
    // Doubled blanks, an upper-case map name, an unknown map and a second game type are all
    // accepted.
    const QString given = QStringLiteral("gametype tdm map mp_decoy  map MP_TOUJANE gametype sd map mp_custom");
    QCOMPARE(applyChange(title, *rotation, given, settings), QString());
    // The game type stays the list's: the rotation plays its own.
    QCOMPARE(settings.text(QStringLiteral("Combo1")), QStringLiteral("Capture the Flag"));
    QStringList checked;
    for (const MapRow &map : title.config.maps) {
        if (settings.isChecked(QString::fromUtf16(map.check)))
            checked.append(QString::fromUtf16(map.check));
    }
    // Checked boxes are listed in map-row order, so Check48 comes before Check46.
    QCOMPARE(checked, QStringList({QStringLiteral("Check48"), QStringLiteral("Check46")}));
    // The value written is the given text unchanged, not a rotation rebuilt from the check boxes.
    QCOMPARE(valueToWrite(title, *rotation, settings, RememberedValues{QStringLiteral("ctf"), {}}), given);
}

void TestSettingChanges::rotationProblems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    // Any rotation the server plays is taken; words it skips are a finding.
    QTest::newRow("two game types") << "gametype dm map mp_decoy gametype sd map mp_toujane" << "";
    QTest::newRow("unknown word") << "gametype dm level mp_decoy" << "";
    QTest::newRow("unknown map") << "gametype dm map mp_nowhere" << "";
    QTest::newRow("another order") << "gametype dm map mp_toujane map mp_decoy" << "";
    QTest::newRow("a map twice") << "gametype dm map mp_decoy map mp_decoy" << "";
    QTest::newRow("unknown code") << "gametype xx map mp_decoy" << "";
    QTest::newRow("no game type") << "map mp_toujane" << "";
    QTest::newRow("double quote") << "gametype dm map \"mp_decoy" << "double quote";
    QTest::newRow("nothing") << "" << "";
}

void TestSettingChanges::rotationProblems()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    const Title &title = secondTitle();
    SettingsMap settings = defaultSettings(title);
    const QString refusal = applyChange(title, *title.binding(u"sv_maprotation"), text, settings);
    QVERIFY2(problem.isEmpty() ? refusal.isEmpty() : refusal.contains(problem), qPrintable(refusal));
}

void TestSettingChanges::nearestName_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("nearest");
    QTest::newRow("letter missing") << 2 << "sv_hostnme" << "sv_hostname";
    // Letter case is ignored, and the answer keeps the table's own spelling, "sv_maxPing".
    QTest::newRow("case and a letter") << 2 << "SV_MAXPNG" << "sv_maxPing";
    QTest::newRow("dropped prefix") << 1 << "maxclients" << "sv_maxclients";
}

void TestSettingChanges::nearestName()
{
    QFETCH(int, title);
    QFETCH(QString, typed);
    QFETCH(QString, nearest);
    QCOMPARE(nearestVariable(*titleById(title), typed), nearest);
}

QTEST_GUILESS_MAIN(TestSettingChanges)
#include "test_setting_changes.moc"
