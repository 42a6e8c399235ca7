// The map rotation as the server plays it: read from its text, written back
// in the same words, edited entry by entry, and held in a title's settings
// with the map check boxes and the game-type list as its view.

#include "core/engine/map_rotation.h"
#include "core/settings/rotation_text.h"
#include "core/settings/setting_findings.h"
#include "core/table_text.h"
#include "core/titles/title.h"
#include "support/core/config_files.h"
#include "support/core/rotation_cases.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Names of the title's stock maps whose box is checked, in the order of title.config.maps, for
// comparing with what a rotation holds.
QStringList checkedMaps(const Title &title, const SettingsAccess &settings)
{
    QStringList checked;
    for (const MapRow &map : title.config.maps) {
        if (settings.isChecked(tableText(map.check)))
            checked.append(mapName(map).toString());
    }
    return checked;
}

// Dereferences the stockMap result, so it is called only with maps the title has.
const MapRow &mapRowOf(const Title &title, QStringView name)
{
    return *stockMap(title.config, name);
}

// code is the game type that a rotation written from the check boxes gives each entry.
QString writtenRotation(const Title &title, const SettingsAccess &settings, const QString &code)
{
    return rotationText(title.config, settings, code);
}

} // namespace

class TestMapRotation : public QObject {
    Q_OBJECT
private slots:
    void readsAndWritesBackUnchanged_data();
    void readsAndWritesBackUnchanged();
    void unplayedWords_data();
    void unplayedWords();
    void editsKeepTheWordsOfUnchangedEntries();
    void checkBoxesExpress_data();
    void checkBoxesExpress();
    void checkBoxesAreTheRotationWhileTheyExpressIt();
    void checkBoxesEditARotationTheyCannotExpress();
    void gameTypeListSetsOnlyTheGameTypeOfAFreeRotation();
    void notesNameUnknownMapsAndGameTypes();
    void findings_data();
    void findings();
};

void TestMapRotation::readsAndWritesBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    for (const RotationCase &rotation : rotationCases())
        QTest::newRow(rotation.name) << rotation.text << rotation.entries;
}

void TestMapRotation::readsAndWritesBackUnchanged()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    const MapRotation rotation = MapRotation::fromText(text);
    QCOMPARE(entriesOf(rotation), entries);
    // text() gives back the input exactly, spacing and case included.
    QCOMPARE(rotation.text(), text);
    // Its entries put again in the same order change nothing.
    MapRotation same = rotation;
    // Setting the same entries again must leave the words untouched.
    same.setEntries(rotation.entries());
    QCOMPARE(same.text(), text);
}

void TestMapRotation::unplayedWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QString>("endsWithoutName");
    QTest::newRow("none") << "gametype sd map mp_toujane map mp_decoy " << QStringList() << QString();
    // level is no keyword, so it and the name after it are both skipped.
    QTest::newRow("a word of neither kind") << "gametype dm level mp_decoy" << QStringList{"level", "mp_decoy"}
                                            << QString();
    // Only mp_brecourt is reported; the word map after the empty code is not among the skipped.
    QTest::newRow("an empty game-type code") << "gametype  map mp_brecourt " << QStringList{"mp_brecourt"} << QString();
    // A keyword at the end with no name after it is reported as written, case kept, and not as
    // skipped.
    QTest::newRow("a last gametype") << "map mp_decoy GameType" << QStringList() << "GameType";
    QTest::newRow("a last map") << "gametype sd map mp_decoy gametype dm map " << QStringList() << "map";
}

void TestMapRotation::unplayedWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, skipped);
    QFETCH(QString, endsWithoutName);
    const UnplayedWords unplayed = tarnex::unplayedWords(text);
    QStringList words;
    // The skipped words are views into text and are copied to strings to compare.
    for (const QStringView word : unplayed.skipped)
        words.append(word.toString());
    QCOMPARE(words, skipped);
    QCOMPARE(unplayed.endsWithoutName.toString(), endsWithoutName);
}

void TestMapRotation::editsKeepTheWordsOfUnchangedEntries()
{
    // Mixed case, double spaces, a tab and no trailing space, so the test can see which words
    // survive each edit.
    const QString text = QStringLiteral("  GAMETYPE sd  MAP mp_toujane\tmap mp_Custom gametype dm map mp_decoy");
    MapRotation rotation = MapRotation::fromText(text);
    rotation.append({QStringLiteral("mp_railyard"), QStringLiteral("ctf")});
    // The earlier words stay as they were; the new entry is written in lower case with a trailing
    // space.
    QCOMPARE(rotation.text(), text + QStringLiteral(" gametype ctf map mp_railyard "));
    // Entry 3 is the appended mp_railyard, after mp_toujane, mp_Custom and mp_decoy. It moves to
    // the front with its words, while the two leading spaces stay at the start of the text.
    rotation.move(3, 0);
    QCOMPARE(rotation.text(), QStringLiteral("  gametype ctf map mp_railyard GAMETYPE sd  MAP mp_toujane\tmap mp_Custom "
                                             "gametype dm map mp_decoy"));
    // removeMap matches regardless of case; after it, index 2 is mp_decoy. Replacing that entry
    // with no game type drops its gametype dm words.
    rotation.removeMap(u"MP_CUSTOM");
    rotation.replace(2, {QStringLiteral("mp_decoy"), std::nullopt});
    QCOMPARE(rotation.text(), QStringLiteral("  gametype ctf map mp_railyard GAMETYPE sd  MAP mp_toujane\tmap mp_decoy "));
    // Read again, the entry with no game type shows as "-".
    QCOMPARE(entriesOf(MapRotation::fromText(rotation.text())),
             QStringList({"ctf:mp_railyard", "sd:mp_toujane", "-:mp_decoy"}));
    // Reordered by a list of entries, each keeps its own words.
    MapRotation reordered = MapRotation::fromText(text);
    // Reversed, each entry carries its own words: mp_decoy keeps gametype dm, mp_Custom its bare
    // map, and mp_toujane its upper-case words and tab.
    QList<RotationEntry> entries = reordered.entries();
    std::reverse(entries.begin(), entries.end());
    reordered.setEntries(entries);
    QCOMPARE(reordered.text(),
             QStringLiteral("  gametype dm map mp_decoy map mp_Custom GAMETYPE sd  MAP mp_toujane\t"));
}

void TestMapRotation::checkBoxesExpress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expressed");
    QTest::newRow("empty") << "" << true;
    // The boxes express a rotation only in the list's map order, each stock map once, each entry
    // with the chosen code tdm regardless of case; the empty rotation qualifies.
    QTest::newRow("the list's order and game type") << "gametype tdm map mp_carentan gametype TDM map MP_TOUJANE" << true;
    QTest::newRow("another order") << "gametype tdm map mp_toujane gametype tdm map mp_carentan" << false;
    QTest::newRow("another game type") << "gametype sd map mp_carentan" << false;
    QTest::newRow("a game type per map") << "gametype tdm map mp_carentan gametype sd map mp_toujane" << false;
    QTest::newRow("no game type") << "map mp_carentan" << false;
    QTest::newRow("a custom map") << "gametype tdm map mp_carentan gametype tdm map mp_custom" << false;
    QTest::newRow("a map twice") << "gametype tdm map mp_carentan gametype tdm map mp_carentan" << false;
}

void TestMapRotation::checkBoxesExpress()
{
    QFETCH(QString, text);
    QFETCH(bool, expressed);
    QCOMPARE(tarnex::checkBoxesExpress(secondTitle().config, MapRotation::fromText(text), u"tdm"), expressed);
}

void TestMapRotation::checkBoxesAreTheRotationWhileTheyExpressIt()
{
    const Title &title = secondTitle();
    SettingsMap settings = defaultSettings(title);
    // New settings: the rotation is the check boxes', as it always was.
    const QString everyMap = writtenRotation(title, settings, QStringLiteral("ctf"));
    QVERIFY(everyMap.startsWith(u"gametype ctf map mp_brecourt gametype ctf map mp_carentan "));
    QCOMPARE(everyMap, rotationOfCheckedMaps(title.config, settings, QStringLiteral("ctf")));

    // Holding a rotation the boxes can express checks exactly its maps, and the written text is
    // the held one, word for word.
    setRotationText(title.config, settings, QStringLiteral("gametype tdm map mp_carentan gametype tdm map mp_toujane"));
    QCOMPARE(checkedMaps(title, settings), QStringList({"mp_carentan", "mp_toujane"}));
    QCOMPARE(writtenRotation(title, settings, QStringLiteral("tdm")),
             QStringLiteral("gametype tdm map mp_carentan gametype tdm map mp_toujane"));
    // Checking a box puts the map at its place in the list's order.
    settings.setChecked(tableText(mapRowOf(title, u"mp_brecourt").check), true);
    // The map goes before mp_carentan as in the list; the text is now rebuilt, hence the trailing
    // space.
    followMapCheck(title.config, settings, mapRowOf(title, u"mp_brecourt"), QStringLiteral("tdm"));
    QCOMPARE(writtenRotation(title, settings, QStringLiteral("tdm")),
             QStringLiteral("gametype tdm map mp_brecourt gametype tdm map mp_carentan gametype tdm map mp_toujane "));
    // Choosing a game type changes every entry.
    followGameTypeChoice(title.config, settings, QStringLiteral("tdm"));
    QCOMPARE(writtenRotation(title, settings, QStringLiteral("sd")),
             QStringLiteral("gametype sd map mp_brecourt gametype sd map mp_carentan gametype sd map mp_toujane "));
}

void TestMapRotation::checkBoxesEditARotationTheyCannotExpress()
{
    const Title &title = secondTitle();
    SettingsMap settings = defaultSettings(title);
    // Mixed game types, a custom map and mp_toujane twice: no set of boxes can express this.
    setRotationText(title.config, settings,
                    QStringLiteral("gametype sd map mp_toujane gametype dm map mp_carentan map mp_custom map mp_toujane"));
    // The boxes still show which stock maps occur; the custom map has no box.
    QCOMPARE(checkedMaps(title, settings), QStringList({"mp_carentan", "mp_toujane"}));
    // Checking adds the map at the end, in the list's game type.
    settings.setChecked(tableText(mapRowOf(title, u"mp_brecourt").check), true);
    followMapCheck(title.config, settings, mapRowOf(title, u"mp_brecourt"), QStringLiteral("ctf"));
    QCOMPARE(writtenRotation(title, settings, QStringLiteral("ctf")),
             QStringLiteral("gametype sd map mp_toujane gametype dm map mp_carentan map mp_custom map mp_toujane "
                            "gametype ctf map mp_brecourt "));
    // Unchecking removes every entry of the map.
    settings.setChecked(tableText(mapRowOf(title, u"mp_toujane").check), false);
    // Both mp_toujane entries go, the first with its gametype sd words; the rest keep their own
    // words.
    followMapCheck(title.config, settings, mapRowOf(title, u"mp_toujane"), QStringLiteral("ctf"));
    QCOMPARE(writtenRotation(title, settings, QStringLiteral("ctf")),
             QStringLiteral("gametype dm map mp_carentan map mp_custom gametype ctf map mp_brecourt "));
}

void TestMapRotation::gameTypeListSetsOnlyTheGameTypeOfAFreeRotation()
{
    const Title &title = firstTitle();
    SettingsMap settings = defaultSettings(title);
    const QString mixed = QStringLiteral("gametype sd map mp_depot gametype dm map mp_ship");
    setRotationText(title.config, settings, mixed);
    followGameTypeChoice(title.config, settings, QStringLiteral("sd"));
    // A rotation the boxes cannot express stays exactly as held: neither the followed sd nor the
    // re given for writing changes it.
    QCOMPARE(writtenRotation(title, settings, QStringLiteral("re")), mixed);
}

void TestMapRotation::notesNameUnknownMapsAndGameTypes()
{
    const MapRotation rotation = MapRotation::fromText(
        u"gametype sd map mp_toujane gametype ctfb map mp_custom map mp_custom gametype SD map MP_DECOY");
    // Each unknown name is noted once, though mp_custom occurs twice; SD and MP_DECOY count as
    // known despite their case.
    QCOMPARE(rotationNotes(secondTitle(), rotation),
             QStringList({"mp_custom is not a stock map of this title: every player needs it installed",
                          "ctfb is not a game type of this title: the server needs its game-type scripts installed"}));
    // Stock maps, with a box in the rotation editor or without one.
    QCOMPARE(rotationNotes(secondTitle(), MapRotation::fromText(u"map mp_toujane map mp_rhine map MP_Harbor")),
             QStringList());
    // The notes depend on the title: mp_rhine is stock in the second title only.
    QCOMPARE(rotationNotes(firstTitle(), MapRotation::fromText(u"map mp_rhine")),
             QStringList({"mp_rhine is not a stock map of this title: every player needs it installed"}));
}

void TestMapRotation::findings_data()
{
    QTest::addColumn<int>("title");
    // The empty rotation means none is held and the check boxes give it.
    QTest::addColumn<QString>("rotation"); // held; empty: the check boxes'
    QTest::addColumn<bool>("mapsChecked");
    QTest::addColumn<bool>("rotates");
    QTest::addColumn<QStringList>("found"); // the start of each finding's sentence
    QTest::newRow("the defaults") << 2 << "" << true << true << QStringList();
    QTest::newRow("no map checked, no map_rotate") << 2 << "" << false << false << QStringList();
    QTest::newRow("no map checked while the file rotates")
        << 2 << "" << false << true << QStringList{"The rotation plays no map while the file runs map_rotate"};
    QTest::newRow("a last gametype") << 1 << "map mp_depot gametype" << true << false
                                     << QStringList{"The rotation ends with \"gametype\" and no game type"};
    // Two findings, in this order: the name-less last word, then the empty rotation it leaves.
    QTest::newRow("a last map while the file rotates")
        << 2 << "gametype sd Map" << false << true
        << QStringList{"The rotation ends with \"Map\" and no map", "The rotation plays no map"};
    // A held rotation with a custom map finds nothing, even with no box checked.
    QTest::newRow("a free rotation") << 2 << "map mp_custom" << false << true << QStringList();
}

void TestMapRotation::findings()
{
    QFETCH(int, title);
    QFETCH(QString, rotation);
    QFETCH(bool, mapsChecked);
    QFETCH(bool, rotates);
    QFETCH(QStringList, found);
    const Title &chosen = *titleById(title);
    SettingsMap settings = defaultSettings(chosen);
    // All boxes are set alike, so mapsChecked decides whether the boxes' rotation is empty.
    for (const MapRow &map : chosen.config.maps)
        settings.setChecked(tableText(map.check), mapsChecked);
    settings.setText(tableText(kRotationKey), rotation);
    settings.setChecked(tableText(kRotatesKey), rotates);
    QStringList sentences;
    for (const SettingFinding &finding : settingFindings(chosen, settings)) {
        // Only the rotation's findings are compared; other settings may find things of their own.
        if (finding.variable != u"sv_maprotation")
            continue;
        // Each rotation finding here is ReadDifferently and carries the held text as its value,
        // empty when the boxes give it.
        QCOMPARE(finding.finding.severity, Severity::ReadDifferently);
        QCOMPARE(finding.value, rotation);
        sentences.append(finding.finding.text);
    }
    QCOMPARE(sentences.size(), found.size());
    // Findings must come in the expected order; each is matched by the start of its sentence.
    for (qsizetype i = 0; i < found.size(); ++i)
        QVERIFY2(sentences[i].startsWith(found[i]), qPrintable(sentences[i]));
}

QTEST_GUILESS_MAIN(TestMapRotation)
#include "test_map_rotation.moc"
