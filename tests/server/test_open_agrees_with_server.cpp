// OPEN reads a config as the dedicated server does: a config opened into a
// title's settings and saved again sets every variable that the original
// sets to the value a real server takes from the original.

#include "core/file/config_reader.h"
#include "core/file/console_commands.h"
#include "core/file/encoding.h"
#include "core/titles/title.h"
#include "support/config_files.h"
#include "support/dedicated_server.h"

#include <QRandomGenerator>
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

// Configs of random settings that the window can hold, written in a random
// mix of the console's forms: set, seta, the bare form, upper-case names,
// quotes where the value allows none, ';' between commands, comments of both
// kinds, a variable set twice, LF or CR LF line ends.
class RandomConfig {
public:
    RandomConfig(const Title &title, quint32 seed) : m_title(title), m_random(seed) {}

    QByteArray next()
    {
        QStringList commands;
        const int count = 4 + int(m_random.bounded(14));
        for (int i = 0; i < count; ++i) {
            const Binding &binding = m_title.bindings[qsizetype(m_random.bounded(quint32(m_title.bindings.size())))];
            if (binding.kind == SettingKind::MapRotation || binding.kind == SettingKind::GameTypeCode)
                continue; // the game type and rotation come together below
            commands.append(command(binding.variable, valueFor(binding)));
        }
        if (m_random.bounded(2)) {
            const NamedCode &gameType = pick(m_title.config.gameTypes);
            QString rotation;
            for (const MapRow &map : m_title.config.maps) {
                if (m_random.bounded(3))
                    rotation += QStringLiteral("gametype ") + QString::fromUtf16(gameType.code) + QString::fromUtf16(map.piece);
            }
            commands.append(command(QStringLiteral("g_gametype"), QString::fromUtf16(gameType.code)));
            commands.append(command(QStringLiteral("sv_maprotation"), rotation));
        }
        const QString end = m_random.bounded(2) ? QStringLiteral("\n") : QStringLiteral("\r\n");
        QString text = QStringLiteral("// a config written by hand") + end;
        for (const QString &one : commands) {
            text += one;
            switch (m_random.bounded(5)) {
            case 0:
                text += QStringLiteral("; ");
                break;
            case 1:
                text += QStringLiteral(" // note") + end;
                break;
            case 2:
                text += QStringLiteral(" /* a note") + end + QStringLiteral(" over two lines */") + end;
                break;
            default:
                text += end;
            }
        }
        const bool utf8 = m_random.bounded(2);
        return utf8 ? text.toUtf8() : toWindows1252(text);
    }

private:
    template <typename T> const T &pick(std::span<const T> items)
    {
        return items[m_random.bounded(quint32(items.size()))];
    }

    QString valueFor(const Binding &binding)
    {
        switch (binding.kind) {
        case SettingKind::Flag:
        case SettingKind::WeaponFlag:
            return m_random.bounded(2) ? QStringLiteral("1") : QStringLiteral("0");
        case SettingKind::VoiceQuality:
            return QString::fromUtf16(pick(m_title.config.voice->qualities));
        case SettingKind::Text: {
            static const QStringList kPlain = {u"28960"_qs, u"10.0.0.5"_qs, u"Fr\u00e9nch"_qs, u"x^1y"_qs,
                                               u"M\u00fcller"_qs, u"300"_qs, u"a/b"_qs};
            static const QStringList kQuoted = {u"Late Shift ; fun"_qs, u"Caf\u00e9 \u20ac 5"_qs,
                                                u"http://www.example/x"_qs, u"two  blanks"_qs, u""_qs};
            if (!binding.quoted || m_random.bounded(2))
                return kPlain[qsizetype(m_random.bounded(quint32(kPlain.size())))];
            return kQuoted[qsizetype(m_random.bounded(quint32(kQuoted.size())))];
        }
        case SettingKind::GameTypeCode:
        case SettingKind::MapRotation:
            break;
        }
        return {};
    }

    // One command that sets name to value, in a random form the server reads
    // the same way.
    QString command(const QString &name, const QString &value)
    {
        const bool plain = !value.isEmpty() && !value.contains(u' ') && !value.contains(u';')
            && !value.contains(u"//") && !value.contains(u"/*")
            && std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x80; });
        const QString written = plain && m_random.bounded(2) ? value : u'"' + value + u'"';
        const QString spelled = m_random.bounded(3) ? name : name.toUpper();
        static const QStringList kForms = {u"set "_qs, u"seta "_qs, u"SET "_qs, QString()};
        return kForms[qsizetype(m_random.bounded(quint32(kForms.size())))] + spelled + u' ' + written;
    }

    const Title &m_title;
    QRandomGenerator m_random;
};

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
        RandomConfig random(*titleById(title), 7000u + quint32(title));
        for (int i = 0; i < 60; ++i)
            configs.append(random.next());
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
