// An opened config saved from the settings it was read into: with no change
// the file's own bytes, a changed setting only on its own line, a setting the
// file does not set written only once the admin sets it.

#include "core/document/config_reader.h"
#include "core/document/opened_config.h"
#include "core/titles/title.h"
#include "core/values/setting_defaults.h"

#include "support/core/config_documents.h"
#include "support/core/config_files.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// An admin's own file, with a setting of the second title's window and an
// upper-case flag that its check box cannot hold.
const QByteArray kAdminsFile = adminsFileStart() + "set sv_maxPing 250\n"
                                                   "SET SV_PURE 7\n";

struct Opened {
    OpenedConfig config;
    SettingsMap settings;
    RememberedValues remembered;
};

// A reading as one text that names every part of it, for comparing two.
QString described(const ConfigReading &reading)
{
    QStringList parts{u"ok "_qs + QString::number(reading.ok), u"problem "_qs + reading.problem,
                      u"other title "_qs + reading.otherTitle + QString::number(reading.onlyOtherTitle)};
    parts << reading.notes();
    for (const UnplacedLine &line : reading.unplaced)
        parts << QStringLiteral("line %1 kept %2").arg(line.line).arg(line.isOtherLine);
    for (const SettingFinding &finding : reading.findings)
        parts << finding.control + u' ' + finding.variable + u' ' + finding.value + u' ' + finding.finding.text;
    QStringList controls;
    reading.texts.forEach([&controls](const QString &control, const QString &text) { controls << control + u'=' + text; });
    reading.checks.forEach([&controls](const QString &control, bool checked) {
        controls << control + u'=' + QString::number(checked);
    });
    controls.sort();
    parts << controls;
    parts << u"code "_qs + reading.gameTypeCode.value_or(u"-"_qs) << u"voice "_qs + reading.voiceQuality.value_or(u"-"_qs);
    return parts.join(u'\n');
}

Opened opened(const Title &title, const QByteArray &bytes)
{
    Opened o{OpenedConfig::fromBytes(title, bytes), defaultSettings(title), {}};
    o.config.applyTo(o.settings, o.remembered);
    return o;
}

} // namespace

class TestOpenedConfig : public QObject {
    Q_OBJECT
private slots:
    void noChangeGivesTheSameBytes_data();
    void noChangeGivesTheSameBytes();
    void changedSettingChangesItsLineAlone();
    void unsetSettingsAreNotWritten();
    void settingTheAdminSetsIsAdded();
    void linesWithoutABoxAreKept();
    void savedFileIsWhatTheNextSaveComparesWith();
    void unreadableFileSetsNothing();
    void oneVisitReadsAsTheReaderAlone_data();
    void oneVisitReadsAsTheReaderAlone();
    void savedFileIsReadAfresh();
    void voiceQualityIsWrittenWhateverVoiceSays_data();
    void voiceQualityIsWrittenWhateverVoiceSays();
};

void TestOpenedConfig::noChangeGivesTheSameBytes_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("bytes");
    for (const int id : {1, 2}) {
        const Title &title = *titleById(id);
        QTest::addRow("title %d, admin's file", id) << id << kAdminsFile;
        QTest::addRow("title %d, the tool's own file", id) << id << fixture(title, QStringLiteral("defaults.cfg"));
        for (const NamedConfig &config : configsToEdit(title))
            QTest::addRow("title %d, %s", id, config.name.constData()) << id << config.bytes;
    }
}

void TestOpenedConfig::noChangeGivesTheSameBytes()
{
    QFETCH(int, title);
    QFETCH(QByteArray, bytes);
    Opened o = opened(*titleById(title), bytes);
    QVERIFY(o.config.isOk());
    QCOMPARE(o.config.bytes(o.settings, o.remembered), bytes);
}

void TestOpenedConfig::changedSettingChangesItsLineAlone()
{
    Opened o = opened(secondTitle(), kAdminsFile);
    o.settings.setText(QStringLiteral("Text26"), QStringLiteral("New Name"));
    o.settings.setText(QStringLiteral("Text6"), QStringLiteral("300"));
    const QByteArray saved = o.config.bytes(o.settings, o.remembered);
    QCOMPARE(changedLines(kAdminsFile, saved), (QList<int>{2, 5}));
    QVERIFY(saved.contains("seta sv_hostname \"New Name\" // shown in the list\n"));
    QVERIFY(saved.contains("set sv_maxPing 300\n"));
}

void TestOpenedConfig::unsetSettingsAreNotWritten()
{
    for (const int id : {1, 2}) {
        const Title &title = *titleById(id);
        Opened o = opened(title, kAdminsFile);
        for (const char *variable : {"net_ip", "sv_maxclients", "sv_mapRotation", "sv_privatePassword"}) {
            const Binding *binding = title.binding(QString::fromLatin1(variable));
            QVERIFY(binding);
            QVERIFY2(!o.config.sets(*binding), variable);
        }
        // A default the window holds for an unset box is not written either.
        o.settings.setText(QStringLiteral("Text26"), QStringLiteral("Changed"));
        const QByteArray saved = o.config.bytes(o.settings, o.remembered);
        for (const char *absent : {"net_ip", "999.999.999.999", "sv_maxclients", "sv_mapRotation", "password"})
            QVERIFY2(!saved.toLower().contains(QByteArray(absent).toLower()), absent);
    }
}

void TestOpenedConfig::settingTheAdminSetsIsAdded()
{
    const Title &title = secondTitle();
    Opened o = opened(title, kAdminsFile);
    const Binding *address = title.binding(u"net_ip");
    o.config.markSet(*address);
    o.settings.setText(address->control, QStringLiteral("10.0.0.5"));
    const QByteArray saved = o.config.bytes(o.settings, o.remembered);
    QVERIFY2(saved.startsWith(kAdminsFile), saved.constData());
    const QByteArray added = saved.mid(kAdminsFile.size());
    QVERIFY2(added.endsWith("set net_ip 10.0.0.5\n"), added.constData());
    QCOMPARE(added.count('\n'), 2); // one comment line, then the setting
}

void TestOpenedConfig::linesWithoutABoxAreKept()
{
    const OpenedConfig config = OpenedConfig::fromBytes(secondTitle(), kAdminsFile);
    QList<int> kept, shownDifferently;
    for (const UnplacedLine &line : config.reading().unplaced)
        (line.isOtherLine ? kept : shownDifferently).append(line.line);
    QCOMPARE(kept, (QList<int>{3, 4}));
    QCOMPARE(shownDifferently, QList<int>{6}); // a check box does not hold 7
}

void TestOpenedConfig::savedFileIsWhatTheNextSaveComparesWith()
{
    const Title &title = secondTitle();
    Opened o = opened(title, kAdminsFile);
    o.settings.setText(QStringLiteral("Text26"), QStringLiteral("Second"));
    const QByteArray first = o.config.bytes(o.settings, o.remembered);
    o.config = o.config.saved(first, o.settings, o.remembered);
    QCOMPARE(o.config.bytes(o.settings, o.remembered), first);
    o.settings.setText(QStringLiteral("Text6"), QStringLiteral("99"));
    QCOMPARE(changedLines(first, o.config.bytes(o.settings, o.remembered)), QList<int>{5});
}

void TestOpenedConfig::unreadableFileSetsNothing()
{
    const OpenedConfig missing = OpenedConfig::fromFile(secondTitle(), QStringLiteral("/nonexistent/folder/server.cfg"));
    QVERIFY(!missing.isOk());
    QVERIFY(!missing.problem().isEmpty());
    for (const Binding &binding : secondTitle().bindings)
        QVERIFY(!missing.fileSets(binding));
}

void TestOpenedConfig::voiceQualityIsWrittenWhateverVoiceSays_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("quality"); // chosen in the quality list; empty: left as opened
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("voice off, quality changed")
        << QByteArray("set sv_voice 0\nset sv_voicequality 5\n") << u"3"_qs
        << QByteArray("set sv_voice 0\nset sv_voicequality 3\n");
    QTest::newRow("voice on, quality changed")
        << QByteArray("set sv_voice 1\nset sv_voicequality \"5\"\n") << u"9"_qs
        << QByteArray("set sv_voice 1\nset sv_voicequality \"9\"\n");
    QTest::newRow("voice off, quality as opened")
        << QByteArray("set sv_voice 0\nset sv_voicequality 5\n") << QString()
        << QByteArray("set sv_voice 0\nset sv_voicequality 5\n");
    QTest::newRow("voice off, the empty quality of an earlier save kept")
        << QByteArray("set sv_voice \"0\"\nset sv_voicequality \"\"\n") << QString()
        << QByteArray("set sv_voice \"0\"\nset sv_voicequality \"\"\n");
    QTest::newRow("voice off, the empty quality of an earlier save changed")
        << QByteArray("set sv_voice \"0\"\nset sv_voicequality \"\"\n") << u"4"_qs
        << QByteArray("set sv_voice \"0\"\nset sv_voicequality \"4\"\n");
}

// A voice quality that the file sets is written when it changes, whatever
// the voice check box says: the quality list shows it, and the file gets it.
void TestOpenedConfig::voiceQualityIsWrittenWhateverVoiceSays()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, quality);
    QFETCH(QByteArray, saved);
    const Title &title = secondTitle();
    Opened o = opened(title, file);
    const Binding *binding = title.binding(u"sv_voicequality");
    QVERIFY(o.config.fileSets(*binding));
    if (!quality.isEmpty())
        o.settings.setText(binding->control, quality);
    QCOMPARE(o.config.bytes(o.settings, o.remembered), saved);
    if (!quality.isEmpty())
        QCOMPARE(o.remembered.voiceQuality, quality);
    // A quality the file does not set, which the admin sets, is added.
    Opened added = opened(title, "set sv_voice 0\n");
    added.config.markSet(*binding);
    added.settings.setText(binding->control, u"6"_qs);
    const QByteArray bytes = added.config.bytes(added.settings, added.remembered);
    QVERIFY2(bytes.endsWith("set sv_voicequality \"6\"\n"), bytes.constData());
}

void TestOpenedConfig::oneVisitReadsAsTheReaderAlone_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("bytes");
    for (const int id : {1, 2}) {
        const Title &title = *titleById(id);
        QTest::addRow("title %d, admin's file", id) << id << kAdminsFile;
        QTest::addRow("title %d, the other title's file", id) << id << fixture(otherTitleOf(title), u"defaults.cfg"_qs);
        for (const NamedConfig &config : configsToEdit(title))
            QTest::addRow("title %d, %s", id, config.name.constData()) << id << config.bytes;
        // A setting's command cut at the length limit, and the rest of its
        // line after it.
        QTest::addRow("title %d, a line past the limit", id)
            << id << "set sv_hostname \"" + QByteArray(1100, 'x') + "\"; set g_log x\nset sv_maxclients 9\n";
        QTest::addRow("title %d, not text", id) << id << QByteArray("set sv_hostname \"a") + '\0' + QByteArray("b\"\n");
    }
}

// Opening a file reads its document and its settings in one visit of its
// commands: what the settings read is what the reader alone makes of the
// same text.
void TestOpenedConfig::oneVisitReadsAsTheReaderAlone()
{
    QFETCH(int, title);
    QFETCH(QByteArray, bytes);
    const Title &chosen = *titleById(title);
    const OpenedConfig opened = OpenedConfig::fromBytes(chosen, bytes);
    const ConfigReading alone = readConfigBytes(chosen, bytes);
    QCOMPARE(described(opened.reading()), described(alone));
    QCOMPARE(opened.document().bytes(), ConfigDocument::fromBytes(chosen, bytes).bytes());
}

// A save reads the saved bytes as a document, which the next save edits;
// the reading stays the one of the file as opened.
void TestOpenedConfig::savedFileIsReadAfresh()
{
    Opened o = opened(secondTitle(), kAdminsFile);
    const QString before = described(o.config.reading());
    o.settings.setText(QStringLiteral("Text6"), QStringLiteral("180"));
    const QByteArray saved = o.config.bytes(o.settings, o.remembered);
    const OpenedConfig next = o.config.saved(saved, o.settings, o.remembered);
    QCOMPARE(next.document().originalBytes(), saved);
    QCOMPARE(next.document().winningCommand(u"sv_maxping")->value, u"180"_qs);
    // What the saved file holds, not what the file held when opened.
    QCOMPARE(described(next.reading()), described(OpenedConfig::fromBytes(secondTitle(), saved).reading()));
    QVERIFY(described(next.reading()) != before);
    QCOMPARE(next.bytes(o.settings, o.remembered), saved);
}

QTEST_GUILESS_MAIN(TestOpenedConfig)
#include "test_opened_config.moc"
