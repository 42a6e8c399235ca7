// Which title a config is for: only evidence counts, a variable that one
// title's game alone knows or a stock map of one title alone; a variable
// that both titles' servers know says nothing, whichever window holds it.

#include "core/document/config_reader.h"
#include "core/titles/title.h"
#include "core/titles/title_evidence.h"
#include "support/core/config_files.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// A config that a first-title admin writes by hand: the engine's own
// variables that both servers know (the real rcon variable, pings,
// downloads, flood protection), first-title game types and maps.
const QByteArray kFirstTitlesOwn = "set sv_hostname \"Old Guard\"\n"
                                   "set rcon_password \"secret\"\n"
                                   "set sv_maxPing 250\nset sv_minPing 0\n"
                                   "set sv_allowDownload 1\nset sv_floodProtect 1\n"
                                   "set scr_bel_timelimit 20\n"
                                   "set sv_maprotation \"gametype bel map mp_chateau map mp_brecourt\"\n";
// The same without any evidence: what both servers know alone.
const QByteArray kBothKnow = "set sv_hostname \"Old Guard\"\nset rcon_password \"secret\"\nset sv_maxPing 250\n"
                             "set sv_allowDownload 1\nset scr_teamBalance 1\n"
                             "set sv_maprotation \"gametype dm map mp_brecourt map mp_carentan\"\n";
// A config that a second-title admin writes by hand.
const QByteArray kSecondTitlesOwn = "set sv_hostname \"New Guard\"\nset sv_voice 1\nset scr_ctf_scorelimit 5\n"
                                    "set sv_maprotation \"gametype ctf map mp_toujane map mp_harbor map mp_rhine\"\n";

} // namespace

// Feeds config bytes to readConfigBytes for a chosen title and checks two results: the note in
// otherTitle and the onlyOtherTitle flag. It also checks isStockMap on map names for each title.
class TestTitleEvidence : public QObject {
    Q_OBJECT
private slots:
    void onlyEvidenceTellsTheTitle_data();
    void onlyEvidenceTellsTheTitle();
    void stockMapsOfEachTitle_data();
    void stockMapsOfEachTitle();
};

void TestTitleEvidence::onlyEvidenceTellsTheTitle_data()
{
    // Each row gives the title the config is read for, the config bytes, the expected start of the
    // note, and whether every sign points to the other title.
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("note");  // the start of the note; empty: none
    QTest::addColumn<bool>("onlyOther"); // every sign points to the other title
    // A config read for its own title, or one holding only variables both servers know, gives no
    // note whichever title reads it.
    QTest::newRow("first title's own config, first title") << 1 << kFirstTitlesOwn << QString() << false;
    // Read for the second title, the first-title config is named by scr_bel_timelimit, though it
    // also sets rcon_password, pings and other variables that both servers know.
    QTest::newRow("first title's own config, second title")
        << 2 << kFirstTitlesOwn
        << u"This looks like a first-title config: it sets scr_bel_timelimit, which only the first-title game knows."_qs
        << true;
    QTest::newRow("what both know, first title") << 1 << kBothKnow << QString() << false;
    QTest::newRow("what both know, second title") << 2 << kBothKnow << QString() << false;
    QTest::newRow("second title's own config, second title") << 2 << kSecondTitlesOwn << QString() << false;
    QTest::newRow("second title's own config, first title")
        << 1 << kSecondTitlesOwn
        << u"This looks like a second-title config: it sets sv_voice, which only the second-title game knows."_qs
        << true;
    // A rotation with no game type still counts. mp_brecourt is stock in both titles and says
    // nothing, while mp_POWCAMP marks the first title, and the note quotes it as written.
    QTest::newRow("a first-title map alone")
        << 2 << QByteArray("set sv_maprotation \"map mp_brecourt map mp_POWCAMP\"\n")
        << u"This looks like a first-title config: its rotation plays mp_POWCAMP, a stock map of the first-title "
           "game only."_qs
        << true;
    QTest::newRow("a second-title map alone")
        << 1 << QByteArray("set sv_maprotation \"gametype dm map mp_rhine\"\n")
        << u"This looks like a second-title config: its rotation plays mp_rhine"_qs << true;
    // Upper-case SET and variable names are still recognised, and the note quotes the name as the
    // file writes it.
    QTest::newRow("a variable in capitals")
        << 1 << QByteArray("SET SCR_ALLOW_SHOTGUN 1\n") << u"This looks like a second-title config: it sets "
                                                            "SCR_ALLOW_SHOTGUN"_qs
        << true;
    // With signs of both titles, the note opens with "This may be" rather than "This looks like",
    // names both variables, and onlyOtherTitle stays false.
    QTest::newRow("signs of both titles")
        << 2 << QByteArray("set scr_re_timelimit 5\nset sv_voice 1\n")
        << u"This may be a first-title config: it sets scr_re_timelimit, which only the first-title game knows; but it "
           "sets sv_voice, which only the second-title game knows."_qs
        << false;
    // The second title's defaults.cfg fixture is recognised by its header.
    QTest::newRow("the other title's header")
        << 1 << fixture(secondTitle(), u"defaults.cfg"_qs) << u"This looks like a second-title config: its header"_qs
        << true;
    // rconpassword, though the first title's window binds it, is known to neither game and so is
    // no evidence.
    QTest::newRow("a variable of neither game") << 2 << QByteArray("set rconpassword \"old\"\n") << QString() << false;
}

void TestTitleEvidence::onlyEvidenceTellsTheTitle()
{
    QFETCH(int, title);
    QFETCH(QByteArray, file);
    QFETCH(QString, note);
    QFETCH(bool, onlyOther);
    const ConfigReading reading = readConfigBytes(*titleById(title), file);
    // The read must succeed in every row: evidence of the other title never makes it fail.
    QVERIFY(reading.ok);
    // An empty note column means no note at all; otherwise only the start is compared, so the rest
    // of the message can grow.
    if (note.isEmpty())
        QVERIFY2(reading.otherTitle.isEmpty(), qPrintable(reading.otherTitle));
    else
        QVERIFY2(reading.otherTitle.startsWith(note), qPrintable(reading.otherTitle));
    QCOMPARE(reading.onlyOtherTitle, onlyOther);
}

void TestTitleEvidence::stockMapsOfEachTitle_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    // Each map is checked against both titles. MP_Harbor shows the lookup ignores case, and
    // mp_custom is stock in neither title.
    QTest::newRow("of both, with a check box in both windows") << u"mp_brecourt"_qs << true << true;
    QTest::newRow("of both, a second-title update's") << u"MP_Harbor"_qs << true << true;
    QTest::newRow("of the first title") << u"mp_pavlov"_qs << true << false;
    QTest::newRow("of the second title, with a check box") << u"mp_toujane"_qs << false << true;
    QTest::newRow("of the second title, an update's") << u"mp_rhine"_qs << false << true;
    QTest::newRow("a map of one's own") << u"mp_custom"_qs << false << false;
}

void TestTitleEvidence::stockMapsOfEachTitle()
{
    QFETCH(QString, map);
    QFETCH(bool, first);
    QFETCH(bool, second);
    QCOMPARE(isStockMap(firstTitle(), map), first);
    QCOMPARE(isStockMap(secondTitle(), map), second);
}

QTEST_GUILESS_MAIN(TestTitleEvidence)
#include "test_title_evidence.moc"
