// A config written again in the tool's layout (write --rewrite) runs the
// same on a real dedicated server: over many random configs with files
// beside them that they execute, the server ends with the same value of
// every variable from the rewritten file as from the original, or the
// rewrite is refused and names the line that stops it.

#include "core/document/opened_config.h"
#include "core/titles/title.h"
#include "support/core/config_files.h"
#include "support/core/dedicated_server.h"
#include "support/core/random_config.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// The variable that a config sets to a setting's command, for vstr.
const QString kCommandVariable = QStringLiteral("rw_command");

// Variables that no setting of either title holds.
const QStringList kOthers = {QStringLiteral("g_password"), QStringLiteral("g_log"), QStringLiteral("sv_fps"),
                             QStringLiteral("rw_other")};

struct Case {
    QByteArray name;
    RandomConfig::WithFiles original;
    QByteArray rewritten; // empty when refused
    QString problem;      // why it was refused
};

// The file written again as write --from CFG --rewrite writes it.
Case rewrite(const Title &title, QByteArray name, RandomConfig::WithFiles original)
{
    OpenedConfig opened = OpenedConfig::fromBytes(title, original.config);
    SettingsMap settings = defaultSettings(title);
    RememberedValues remembered;
    opened.applyTo(settings, remembered);
    WriteResult result;
    const QByteArray rewritten = opened.rewrittenBytes(settings, remembered, u"server.cfg", &result);
    return {std::move(name), std::move(original), rewritten, result.completed ? QString() : result.problem};
}

// The settings a case picks from: a few of the title's, so that one is
// often set twice, in the file and in a file beside it.
QStringList someSettings(const Title &title, RandomConfig &random)
{
    QStringList all = settingVariableNames(title);
    QStringList some;
    for (int i = 0; i < 4; ++i)
        some.append(all.takeAt(qsizetype(random.bounded(quint32(all.size())))));
    return some;
}

QStringList namesToAsk(const Title &title)
{
    QStringList names = settingVariableNames(title) + kOthers;
    names.append(kCommandVariable);
    for (const FormerName &former : title.formerNames)
        names.append(QString::fromUtf16(former.former));
    return names;
}

// The marks the server lists for each variable (cvarlist), by lower-case
// name: its nine columns of letters, "S    A   " for a variable in the
// server info that is archived.
QHash<QString, QByteArray> marksListed(const QByteArray &log)
{
    static const QRegularExpression kListed(QStringLiteral("^([SsURIALC? ]{9}) (\\S+) \""));
    QHash<QString, QByteArray> marks;
    for (const QByteArray &line : log.split('\n')) {
        const QRegularExpressionMatch match = kListed.match(QString::fromLatin1(line));
        if (match.hasMatch())
            marks.insert(match.captured(2).toLower(), match.captured(1).toLatin1());
    }
    return marks;
}

// The line of the original that a refusal names, "server.cfg:LINE: ...".
int namedLine(const QString &problem)
{
    static const QRegularExpression kPlace(QStringLiteral("^server\\.cfg:(\\d+): \\S"));
    const QRegularExpressionMatch match = kPlace.match(problem);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

class TestRewriteServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void serverEndsWithTheSameValues_data();
    void serverEndsWithTheSameValues();
    void serverKeepsTheMarks();
};

void TestRewriteServer::initTestCase()
{
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary() + QStringLiteral(" is not installed (package ioquake3-server)")));
}

void TestRewriteServer::serverEndsWithTheSameValues_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestRewriteServer::serverEndsWithTheSameValues()
{
    QFETCH(int, title);
    const Title &chosen = *titleById(title);
    RandomConfig random(7300u + quint32(title));
    constexpr int kCases = 300;
    QList<Case> cases;
    QList<QByteArray> configs;
    QHash<QString, QByteArray> beside;
    for (int i = 0; i < kCases; ++i) {
        QStringList others = kOthers;
        for (const FormerName &former : chosen.formerNames)
            others.append(QString::fromUtf16(former.former));
        const QString prefix = QStringLiteral("c%1_").arg(i);
        const QStringList settings = someSettings(chosen, random);
        Case rewritten = rewrite(chosen, "case " + QByteArray::number(i),
                                 random.withFilesBeside(settings, others, kCommandVariable, prefix));
        for (auto file = rewritten.original.files.cbegin(); file != rewritten.original.files.cend(); ++file)
            beside.insert(file.key(), file.value());
        if (rewritten.problem.isEmpty())
            configs << rewritten.original.config << rewritten.rewritten;
        cases.append(rewritten);
    }

    // A refusal names a line of the file that holds a command.
    int refusals = 0;
    for (const Case &refused : cases) {
        if (refused.problem.isEmpty())
            continue;
        ++refusals;
        QVERIFY2(refused.rewritten.isEmpty(), refused.name.constData());
        const int line = namedLine(refused.problem);
        static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
        const QStringList lines = QString::fromLatin1(refused.original.config).split(kLineEnd);
        QVERIFY2(line >= 1 && line <= lines.size() && !lines[line - 1].trimmed().isEmpty(),
                 qPrintable(QString::fromLatin1(refused.name + ": ") + refused.problem));
    }
    // Most random files are written: the proof below covers them.
    QVERIFY2(refusals > 0 && refusals < kCases / 2, qPrintable(QStringLiteral("%1 of %2 refused")
                                                                   .arg(QString::number(refusals),
                                                                        QString::number(kCases))));

    const QStringList names = namesToAsk(chosen);
    const DedicatedServer::ReadBacks server = DedicatedServer::readBackEach(configs, names, {}, beside, 240000);
    QVERIFY2(server.ran, qPrintable(server.problem));
    QCOMPARE(server.values.size(), configs.size());
    int pair = 0;
    int differentFromThePrelude = 0;
    for (const Case &written : cases) {
        if (!written.problem.isEmpty())
            continue;
        const QHash<QString, QByteArray> &original = server.values[2 * pair];
        const QHash<QString, QByteArray> &rewritten = server.values[2 * pair + 1];
        ++pair;
        for (const QString &name : names) {
            const QString lower = name.toLower();
            QVERIFY2(rewritten.value(lower) == original.value(lower),
                     qPrintable(QStringLiteral("%1, %2: the server took \"%3\" from the original, \"%4\" from the "
                                               "rewritten file\n--- original\n%5\n--- rewritten\n%6")
                                    .arg(QString::fromLatin1(written.name), name,
                                         QString::fromLatin1(original.value(lower)),
                                         QString::fromLatin1(rewritten.value(lower)),
                                         QString::fromLatin1(written.original.config),
                                         QString::fromLatin1(written.rewritten))));
            if (!original.value(lower).isEmpty())
                ++differentFromThePrelude;
        }
    }
    // The files set many values: the comparison is not one of empty values.
    QVERIFY(differentFromThePrelude > pair * 4);
}

// The marks that seta, sets and setu give a variable (archive, server
// info, user info) stay: each file runs on a server of its own, which lists
// every variable with its marks.
void TestRewriteServer::serverKeepsTheMarks()
{
    const QByteArray config = "seta sv_hostname \"A\"; set g_log games.log\n"
                              "set sv_hostname \"B\"\n"
                              "sets scr_motd hello\n"
                              "SETU sv_maxclients 12\n"
                              "Setu g_gametype dm\n"
                              "setu net_port 28961\n";
    const QStringList names = {u"sv_hostname"_qs, u"g_log"_qs, u"scr_motd"_qs, u"sv_maxclients"_qs,
                               u"g_gametype"_qs, u"net_port"_qs};
    for (const int title : {1, 2}) {
        const Case rewritten = rewrite(*titleById(title), "marks", {config, {}});
        QVERIFY2(rewritten.problem.isEmpty(), qPrintable(rewritten.problem));
        const DedicatedServer::ReadBack before = DedicatedServer::readBack(config, QStringList{u"cvarlist"_qs});
        const DedicatedServer::ReadBack after =
            DedicatedServer::readBack(rewritten.rewritten, QStringList{u"cvarlist"_qs});
        QVERIFY2(before.ran, qPrintable(before.problem));
        QVERIFY2(after.ran, qPrintable(after.problem));
        const QHash<QString, QByteArray> original = marksListed(before.log);
        const QHash<QString, QByteArray> kept = marksListed(after.log);
        // The marks the file gives, and none for an upper-case SETU.
        QVERIFY(original.value(u"scr_motd"_qs).startsWith('S'));
        QVERIFY(original.value(u"g_gametype"_qs).contains('U'));
        QVERIFY(!original.value(u"sv_maxclients"_qs).contains('U'));
        for (const QString &name : names) {
            QVERIFY2(original.contains(name), qPrintable(name));
            QVERIFY2(kept.value(name) == original.value(name),
                     qPrintable(QStringLiteral("%1: \"%2\" from the original, \"%3\" from the rewritten file\n%4")
                                    .arg(name, QString::fromLatin1(original.value(name)),
                                         QString::fromLatin1(kept.value(name)),
                                         QString::fromLatin1(rewritten.rewritten))));
        }
    }
}

QTEST_APPLESS_MAIN(TestRewriteServer)
#include "test_rewrite_server.moc"
