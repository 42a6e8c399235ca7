// OPEN reads a config as the dedicated server does: a config opened into a
// title's settings and saved again sets every variable that the original
// sets to the value a real server takes from the original.

#include "core/document/config_reader.h"
#include "core/engine/encoding.h"
#include "core/titles/title.h"
#include "support/core/config_files.h"
#include "support/core/copied_commands.h"
#include "support/core/dedicated_server.h"
#include "support/core/random_config.h"
#include "support/core/random_text.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

QStringList variablesOf(const Title &title)
{
    QStringList names;
    for (const Binding &binding : title.bindings)
        names.append(binding.variable.toLower());
    return names;
}

// The text of a value the server printed, in the code page of its file.
QString textOf(const QByteArray &bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
}

// Random settings that a title's window can hold: those of the file that the
// window saves from a random state, in random order, a few of them twice,
// leaving out values too long for the server's command in UTF-8. The whole
// file's settings, for some only go together (the voice quality "" with voice
// off, the game type with the rotation's).
QList<ConsoleSetting> randomSettings(const Title &title, RandomText &text, RandomConfig &random)
{
    SettingsMap state = defaultSettings(title);
    randomState(title, state, text);
    RememberedValues remembered;
    const ConfigText saved = configTextFromBytes(savedBytes(title, state, remembered));
    QList<ConsoleSetting> settings;
    for (const ConsoleCommand &command : consoleCommands(saved.text, saved.encoding)) {
        const std::optional<ConsoleSetting> setting = settingOf(command, {});
        if (setting && setting->value.toUtf8().size() <= 900)
            settings.append(*setting);
    }
    QList<ConsoleSetting> chosen = settings;
    for (qsizetype i = chosen.size() - 1; i > 0; --i)
        chosen.swapItemsAt(i, qsizetype(random.bounded(quint32(i + 1))));
    for (quint32 twice = random.bounded(4); twice > 0; --twice) {
        chosen.insert(qsizetype(random.bounded(quint32(chosen.size() + 1))),
                      settings[qsizetype(random.bounded(quint32(settings.size())))]);
    }
    return chosen;
}

} // namespace

class TestOpenAgreesWithServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void savedFileSetsWhatTheServerTook_data();
    void savedFileSetsWhatTheServerTook();
};

void TestOpenAgreesWithServer::initTestCase()
{
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary() + QStringLiteral(" is not installed (package ioquake3-server)")));
}

void TestOpenAgreesWithServer::savedFileSetsWhatTheServerTook_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QList<QByteArray>>("configs");
    const QByteArray written[] = {
        "// comments of both kinds\r\nset sv_hostname \"One\" // not \"Two\"\r\n/* set sv_maxclients 2\r\n"
        "set sv_maxclients 3 */ set g_teamkillkick 4\r\n",
        "set scr_motd \"a;b\"; set net_port 28961;seta scr_allow_vote 0;\r\n",
        "SET SV_HOSTNAME Upper\r\nSv_MaxClients 12\r\nscr_drawfriend 0\r\n",
        "set sv_hostname first\nset sv_hostname second\nsv_hostname third\n",
        "set sv_hostname \"Caf\xe9 M\xfcller \x80\"\r\n",
        "set sv_hostname \"Caf\xc3\xa9 M\xc3\xbcller \xe2\x82\xac\"\n",
    };
    for (const int title : {1, 2}) {
        QList<QByteArray> configs(std::begin(written), std::end(written));
        RandomText text(7000u + quint32(title));
        RandomConfig random(7000u + quint32(title));
        for (int i = 0; i < 60; ++i)
            configs.append(random.settingEach(randomSettings(*titleById(title), text, random)));
        QTest::newRow(title == 1 ? "first title" : "second title") << title << configs;
    }
}

void TestOpenAgreesWithServer::savedFileSetsWhatTheServerTook()
{
    QFETCH(int, title);
    QFETCH(QList<QByteArray>, configs);
    const Title &chosen = *titleById(title);
    // Each original, then the file saved after opening it, in one server run.
    QList<QByteArray> files;
    QList<ConfigReading> readings;
    for (const QByteArray &original : configs) {
        const ConfigReading reading = readConfigBytes(chosen, original);
        QVERIFY(reading.ok);
        QVERIFY2(reading.unplaced.isEmpty(), qPrintable(reading.notes().join(u'\n') + u'\n' + QString::fromUtf8(original)));
        files << original << savedAfterReading(chosen, reading);
        readings << reading;
    }
    const QStringList names = variablesOf(chosen);
    const DedicatedServer::ReadBacks server = DedicatedServer::readBackEach(files, names);
    QVERIFY2(server.ran, qPrintable(server.problem));
    QCOMPARE(server.values.size(), files.size());

    int compared = 0;
    for (qsizetype i = 0; i < configs.size(); ++i) {
        const ConfigText text = configTextFromBytes(configs[i]);
        const QHash<QString, QString> set = finalValues(consoleCommands(text.text, text.encoding),
                                                        [&chosen](QStringView name) { return chosen.binding(name); });
        const QHash<QString, QByteArray> &original = server.values[2 * i];
        const QHash<QString, QByteArray> &saved = server.values[2 * i + 1];
        for (auto variable = set.cbegin(); variable != set.cend(); ++variable) {
            const QString took = textOf(original.value(variable.key()), text.encoding);
            const QString holds = fromWindows1252(saved.value(variable.key()));
            QVERIFY2(took == holds, qPrintable(QStringLiteral("config %1, %2: the server took \"%3\", the saved file "
                                                              "sets \"%4\"\n%5")
                                                   .arg(i).arg(variable.key(), took, holds, QString::fromUtf8(configs[i]))));
            ++compared;
        }
    }
    QVERIFY(compared > configs.size() * 3);
}

QTEST_APPLESS_MAIN(TestOpenAgreesWithServer)
#include "test_open_agrees_with_server.moc"
