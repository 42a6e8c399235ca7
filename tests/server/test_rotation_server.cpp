// Map rotations as admins write them, saved by the tool and read by a real
// dedicated server: the server holds the rotation's text as written, and
// splits it into the words the rotation model reads.

#include "core/document/config_reader.h"
#include "core/document/config_writer.h"
#include "core/engine/map_rotation.h"
#include "core/settings/rotation_text.h"
#include "core/settings/setting_changes.h"
#include "core/settings/setting_findings.h"
#include "core/table_text.h"
#include "core/titles/title.h"
#include "support/core/config_files.h"
#include "support/core/dedicated_server.h"
#include "support/core/rotation_cases.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// The variable that a bare "set" of the rotation's text gives the words of
// that text, as the server splits a command, joined by one blank.
const QString kWords = QStringLiteral("tarnex_rotation_words");

} // namespace

class TestRotationServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void serverHoldsAndSplitsEachRotation();
    void longLineLosesWhatTheFindingSays();
};

void TestRotationServer::initTestCase()
{
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary() + QStringLiteral(" is not installed (package ioquake3-server)")));
}

void TestRotationServer::serverHoldsAndSplitsEachRotation()
{
    const Title &title = secondTitle();
    QList<RotationCase> cases;
    QList<QByteArray> configs;
    for (const RotationCase &rotation : rotationCases()) {
        // A bare "set" with no words after the name sets nothing.
        if (rotationWords(rotation.text).isEmpty())
            continue;
        SettingsMap settings = defaultSettings(title);
        QCOMPARE(applyChange(title, *title.binding(u"sv_maprotation"), rotation.text, settings), QString());
        RememberedValues remembered;
        configs.append(savedBytes(title, settings, remembered) + "set " + kWords.toLatin1() + ' '
                       + rotation.text.toLatin1() + "\r\n");
        cases.append(rotation);
    }
    const DedicatedServer::ReadBacks server
        = DedicatedServer::readBackEach(configs, {QStringLiteral("sv_maprotation"), kWords});
    QVERIFY2(server.ran, qPrintable(server.problem));
    QCOMPARE(server.values.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const RotationCase &rotation = cases[i];
        const QString held = QString::fromLatin1(server.values[i].value(QStringLiteral("sv_maprotation")));
        const QString words = QString::fromLatin1(server.values[i].value(kWords));
        // The file written from the rotation gives the server its text as typed.
        QCOMPARE(held, rotation.text);
        // The model reads the words the server splits, and the same entries
        // from them.
        QStringList modelWords;
        for (const QStringView word : rotationWords(rotation.text))
            modelWords.append(word.toString());
        QVERIFY2(modelWords.join(u' ') == words, rotation.name);
        QCOMPARE(entriesOf(MapRotation::fromText(words)), rotation.entries);
    }
}

// A rotation line longer than the server reads: the server holds what the
// reader reads, and the finding names the entries that the server does not
// play, no more and no fewer; a line that the server reads whole has none.
void TestRotationServer::longLineLosesWhatTheFindingSays()
{
    const Title &title = secondTitle();
    const QString prefix = QStringLiteral("set sv_maprotation \"");
    QList<QString> rotations;
    // Lines of 1,023 to 1,026 characters, padded with a map of their own.
    const QString stock = stockRotation(title.config, 30);
    for (const qsizetype length : {1023, 1024, 1025, 1026}) {
        const qsizetype padding = length - prefix.size() - 1 - stock.size() - QStringLiteral(" map mp_").size();
        rotations.append(stock + QStringLiteral(" map mp_") + QString(padding, u'x'));
    }
    // Long rotations of a busy server, cut in a word, in a map's name and
    // between entries.
    for (const qsizetype entries : {36, 40, 65, 90})
        rotations.append(stockRotation(title.config, entries));
    QList<QByteArray> configs;
    for (const QString &rotation : rotations)
        configs.append((prefix + rotation + QStringLiteral("\"\r\n")).toLatin1());
    const DedicatedServer::ReadBacks server = DedicatedServer::readBackEach(configs, {QStringLiteral("sv_maprotation")});
    QVERIFY2(server.ran, qPrintable(server.problem));
    QCOMPARE(server.values.size(), rotations.size());
    int cut = 0;
    for (qsizetype i = 0; i < rotations.size(); ++i) {
        const QString &rotation = rotations[i];
        const QString held = QString::fromLatin1(server.values[i].value(QStringLiteral("sv_maprotation")));
        const ConfigReading reading = readConfigBytes(title, configs[i]);
        QCOMPARE(reading.texts.value(tableText(kRotationKey)), held);
        const std::optional<Finding> ofSettings = rotationCutFinding(title.config, rotation);
        QCOMPARE(reading.findings.size(), held == rotation ? 0 : 1);
        QCOMPARE(ofSettings.has_value(), held != rotation);
        if (held == rotation)
            continue;
        ++cut;
        QCOMPARE(ofSettings->text, reading.findings[0].finding.text);
        // The entries the server plays are the rotation's up to the first
        // entry the finding names as lost.
        QVERIFY2(ofSettings->text.contains(rotationLoss(rotation, held)), qPrintable(ofSettings->text));
    }
    QCOMPARE(cut, rotations.size() - 2); // the lines of 1,023 and 1,024 are read whole
}

QTEST_GUILESS_MAIN(TestRotationServer)
#include "test_rotation_server.moc"
