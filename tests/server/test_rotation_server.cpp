// Map rotations as admins write them, saved by the tool and read by a real
// dedicated server: the server holds the rotation's text as written, and
// splits it into the words the rotation model reads.

#include "core/file/config_writer.h"
#include "core/settings/map_rotation.h"
#include "core/settings/setting_changes.h"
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

QTEST_GUILESS_MAIN(TestRotationServer)
#include "test_rotation_server.moc"
