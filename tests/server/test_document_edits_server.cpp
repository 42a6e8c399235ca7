// A config document changed in k settings and saved: a real dedicated
// server ends with the same values as for the original file for every
// variable (those the original sets and those it leaves alone), except the k
// changed, which hold their new values; and the lines that differ are only
// those of the changed settings.

#include "core/file/config_document.h"
#include "core/file/console_commands.h"
#include "core/file/encoding.h"
#include "core/titles/title.h"
#include "support/core/config_documents.h"
#include "support/core/copied_commands.h"
#include "support/core/dedicated_server.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// One config and its document changed in some settings.
struct Edit {
    QByteArray name;
    ConfigDocument document;
    QList<ValueChange> changes;
};

// The variables the server is asked for: the title's, their former names,
// and every other variable a config sets.
QStringList namesToAsk(const Title &title, const QList<Edit> &edits)
{
    QSet<QString> names;
    for (const Binding &binding : title.bindings)
        names.insert(binding.variable.toLower());
    for (const FormerName &former : title.formerNames)
        names.insert(QString::fromUtf16(former.former));
    for (const Edit &edit : edits) {
        const ConfigDocument &document = edit.document;
        const QList<ConsoleCommand> commands = consoleCommands(document.originalText(), document.encoding());
        const QHash<QString, QString> set = finalValues(commands, [&title](QStringView name) { return title.binding(name); });
        for (auto variable = set.cbegin(); variable != set.cend(); ++variable)
            names.insert(variable.key());
    }
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort();
    return sorted;
}

QByteArray encoded(const QString &value, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? value.toUtf8() : toWindows1252(value);
}

// What is wrong with an edited file as the server read it: a changed
// variable that does not hold its new value, or another one whose value is
// not the original's. Empty when nothing is; compared counts the values
// looked at.
QString editProblem(const Edit &edit, const QHash<QString, QByteArray> &original,
                    const QHash<QString, QByteArray> &edited, const QStringList &names, int &compared)
{
    QSet<QString> changed;
    for (const ValueChange &change : edit.changes) {
        changed.insert(change.variable.toLower());
        const QByteArray expected = encoded(change.value, edit.document.encoding());
        const QByteArray holds = edited.value(change.variable.toLower());
        if (holds != expected)
            return QStringLiteral("%1, %2: the server holds \"%3\", not \"%4\"\n%5")
                .arg(QString::fromLatin1(edit.name), change.variable, QString::fromLatin1(holds),
                     QString::fromLatin1(expected), QString::fromLatin1(edit.document.bytes()));
        ++compared;
    }
    for (const QString &name : names) {
        if (changed.contains(name))
            continue;
        if (edited.value(name) != original.value(name))
            return QStringLiteral("%1, %2: the server took \"%3\" from the original, \"%4\" from the edited file\n%5")
                .arg(QString::fromLatin1(edit.name), name, QString::fromLatin1(original.value(name)),
                     QString::fromLatin1(edited.value(name)), QString::fromLatin1(edit.document.bytes()));
        ++compared;
    }
    return {};
}

} // namespace

class TestDocumentEditsServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void serverHoldsOnlyTheChanges_data();
    void serverHoldsOnlyTheChanges();
    void valueThatEndsItsCommand_data();
    void valueThatEndsItsCommand();
    void unsetVariablesAreNotSet();
};

void TestDocumentEditsServer::initTestCase()
{
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary() + QStringLiteral(" is not installed (package ioquake3-server)")));
}

void TestDocumentEditsServer::serverHoldsOnlyTheChanges_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestDocumentEditsServer::serverHoldsOnlyTheChanges()
{
    QFETCH(int, title);
    const Title &chosen = *titleById(title);
    QRandomGenerator random(4400u + quint32(title));
    QList<Edit> edits;
    for (const NamedConfig &config : configsToEdit(chosen)) {
        for (int count = 1; count <= 5; ++count) {
            Edit edit{config.name + " with " + QByteArray::number(count) + " changed",
                      ConfigDocument::fromBytes(chosen, config.bytes), {}};
            QVERIFY2(edit.document.isOk(), config.name.constData());
            edit.changes = randomChanges(chosen, edit.document, random, count);
            for (const ValueChange &change : edit.changes)
                edit.document.setValue(change.variable, change.value);
            const QString problem = leastChangeProblem(edit.document, edit.changes);
            QVERIFY2(problem.isEmpty(), qPrintable(QString::fromLatin1(edit.name + ": ") + problem));
            edits.append(edit);
        }
    }
    // Each original, then its edited file, in one server run.
    QList<QByteArray> files;
    for (const Edit &edit : edits)
        files << edit.document.originalBytes() << edit.document.bytes();
    const QStringList names = namesToAsk(chosen, edits);
    const DedicatedServer::ReadBacks server = DedicatedServer::readBackEach(files, names);
    QVERIFY2(server.ran, qPrintable(server.problem));
    QCOMPARE(server.values.size(), files.size());

    int compared = 0;
    for (qsizetype i = 0; i < edits.size(); ++i) {
        const QString problem = editProblem(edits[i], server.values[2 * i], server.values[2 * i + 1], names, compared);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    QVERIFY(compared > edits.size() * 2);
}


// Lines where the value's last word runs to the end of its command, and the
// command ends at the "*/" of a block comment that the server opened outside
// quotes but its words skip: the '*' belongs to the value. A new value there
// would take the command's end with it, so it is set again after the line;
// unset, the command goes with the '/' that ended it, and what follows runs
// as before.
void TestDocumentEditsServer::valueThatEndsItsCommand_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("value");
    QTest::newRow("a bare first word") << QByteArray("set sv_hostname a /* \" */ \"b */ set net_port 2\r\nset g_log x\r\n")
                                       << u"Late Shift"_qs;
    QTest::newRow("a quoted first word")
        << QByteArray("\xef\xbb\xbfset sv_hostname \"Caf\xc3\xa9*/z // 1 /* \" */ g_c \"3 */ set g_c \"3 *1 /* \" */ g_c "
                      "\"3 */ set g_c \"3 */ g_d 4\n")
        << u"Fuzz Value"_qs;
}

void TestDocumentEditsServer::valueThatEndsItsCommand()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, value);
    const Title &title = secondTitle();
    Edit edit{QTest::currentDataTag(), ConfigDocument::fromBytes(title, bytes), {{u"sv_hostname"_qs, value}}};
    QVERIFY(edit.document.isOk());
    edit.document.setValue(u"sv_hostname"_qs, value);
    QVERIFY(edit.document.isChanged());
    ConfigDocument removed = ConfigDocument::fromBytes(title, bytes);
    QCOMPARE(removed.unset(u"sv_hostname"_qs), 1);
    const QStringList names = namesToAsk(title, {edit});
    const DedicatedServer::ReadBacks server = DedicatedServer::readBackEach(
        {edit.document.originalBytes(), edit.document.bytes(), removed.bytes()}, names);
    QVERIFY2(server.ran, qPrintable(server.problem));
    QCOMPARE(server.values.size(), 3);
    int compared = 0;
    const QString problem = editProblem(edit, server.values[0], server.values[1], names, compared);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Read again, the document agrees with the server.
    QCOMPARE(ConfigDocument::fromBytes(title, edit.document.bytes()).value(u"sv_hostname"_qs), value);
    for (const QString &name : names) {
        const QByteArray expected = name == u"sv_hostname"_qs ? QByteArray() : server.values[0].value(name);
        QVERIFY2(server.values[2].value(name) == expected,
                 qPrintable(u"unset: %1 is \"%2\", not \"%3\"\n%4"_qs.arg(name,
                                                                          QString::fromLatin1(server.values[2].value(name)),
                                                                          QString::fromLatin1(expected),
                                                                          QString::fromUtf8(removed.bytes()))));
    }
}

void TestDocumentEditsServer::unsetVariablesAreNotSet()
{
    const Title &title = secondTitle();
    const QByteArray bytes = "// My server\r\nseta sv_hostname \"Mine\" // name\r\n"
                             "set net_port 28961; SET SV_HOSTNAME b\r\n"
                             "set rconpassword old; set g_log games.log // log\r\nset rcon_password new\r\n"
                             "sv_hostname c;set sv_maxclients 24\r\nsets g_log other.log\r\nsv_fps 30\r\n";
    Edit edit{"unset", ConfigDocument::fromBytes(title, bytes), {}};
    QVERIFY(edit.document.isOk());
    const QStringList unset{u"sv_hostname"_qs, u"rcon_password"_qs, u"G_LOG"_qs, u"sv_fps"_qs};
    for (const QString &variable : unset)
        edit.document.unset(variable);
    const QStringList names = namesToAsk(title, {edit}) << u"sv_fps"_qs;
    const DedicatedServer::ReadBacks server =
        DedicatedServer::readBackEach({edit.document.originalBytes(), edit.document.bytes()}, names);
    QVERIFY2(server.ran, qPrintable(server.problem));
    QCOMPARE(server.values.size(), 2);
    const QHash<QString, QByteArray> &original = server.values[0];
    const QHash<QString, QByteArray> &edited = server.values[1];
    // The original sets them; the edited file leaves them as the prelude set
    // them. The former name rconpassword is a variable of its own: it stays.
    const QStringList gone{u"sv_hostname"_qs, u"rcon_password"_qs, u"g_log"_qs, u"sv_fps"_qs};
    for (const QString &name : gone) {
        QVERIFY2(!original.value(name).isEmpty(), qPrintable(name));
        QVERIFY2(edited.value(name).isEmpty(), qPrintable(name + u": "_qs + QString::fromLatin1(edited.value(name))));
    }
    for (const QString &name : names) {
        if (!gone.contains(name))
            QVERIFY2(edited.value(name) == original.value(name), qPrintable(name));
    }
    QCOMPARE(edited.value(u"sv_maxclients"_qs), QByteArray("24"));
    QCOMPARE(edited.value(u"rconpassword"_qs), QByteArray("old"));
}

QTEST_APPLESS_MAIN(TestDocumentEditsServer)
#include "test_document_edits_server.moc"
