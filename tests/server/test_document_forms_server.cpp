// The forms in which a config sets a variable, against a real dedicated
// server: a bare "name value" sets a variable that the server holds by then,
// and the document reads, changes and removes it as the server takes it; a
// former name is a variable of its own; a name the tool takes is one the
// server reads as that variable alone, and each name it refuses the server
// reads as something else.

#include "core/document/config_document.h"
#include "core/document/config_reader.h"
#include "core/titles/common_variables.h"
#include "core/titles/title.h"
#include "support/core/dedicated_server.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// What the server holds for a variable: its value, or nullopt when it has no
// variable by that name.
std::optional<QByteArray> held(const QHash<QString, QByteArray> &values, const QString &name)
{
    const auto found = values.constFind(name.toLower());
    return found == values.cend() ? std::nullopt : std::optional<QByteArray>(*found);
}

QString shown(const std::optional<QByteArray> &value)
{
    return value ? u'"' + QString::fromLatin1(*value) + u'"' : u"(none)"_qs;
}

// The variables that the second title's server holds before any config: its
// settings and the common variables.
QStringList knownVariables()
{
    QStringList names = knownVariableNames(secondTitle());
    for (QString &name : names)
        name = name.toLower();
    return names;
}

// A variable that neither the settings nor the dictionary hold: the server
// has it only once a config creates it.
const QString kUnknown = u"my_pass"_qs;

} // namespace

class TestDocumentFormsServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFormCounts();
    void formerNameIsItsOwnVariable();
    void serverHoldsOnlyTheFirstTitlesName();
    void namesAreReadAsGiven();
};

void TestDocumentFormsServer::initTestCase()
{
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary() + QStringLiteral(" is not installed (package ioquake3-server)")));
}

// Each file as read, with the variable changed, and with it unset: the
// document's value is the server's, the change is what the server holds, and
// unset leaves the variable as the server had it before the file.
void TestDocumentFormsServer::everyFormCounts()
{
    struct Case {
        const char *name;
        QByteArray file;
        QString variable;
    };
    const QList<Case> cases = {
        {"a bare line after a set", "set g_password \"old\"\r\ng_password \"clan2024\"\r\n", u"g_password"_qs},
        {"a bare line of a variable the file created", "set my_pass old\r\nMY_PASS \"clan 2024\" // x\r\n", kUnknown},
        {"a bare line before the file creates it", "my_pass early\r\nset my_pass old\r\n", kUnknown},
        {"a bare line of a variable never created", "my_pass early\r\nset sv_hostname a\r\n", kUnknown},
        {"a bare line of several words", "set my_pass a\nmy_pass  two   words\n", kUnknown},
        {"every set form, then bare", "seta my_pass a\r\nsetu my_pass b\r\nsets my_pass c; my_pass d\r\n", kUnknown},
        {"a common variable bare", "sv_fps 30\r\n", u"sv_fps"_qs},
        {"a setting bare after a print", "set sv_hostname a\r\nsv_hostname; SV_HOSTNAME b\r\n", u"sv_hostname"_qs},
        {"a bare line after the map", "set sv_hostname a\r\nmap_rotate\r\nmy_pass late\r\n", kUnknown},
    };
    QList<QByteArray> files;
    QList<ConfigDocument> documents;
    for (const Case &c : cases) {
        ConfigDocument edited = ConfigDocument::fromBytes(secondTitle(), c.file);
        QVERIFY2(edited.isOk(), c.name);
        ConfigDocument unset = edited;
        QVERIFY(edited.setValue(c.variable, u"newpass"_qs));
        unset.unset(c.variable);
        files << c.file << edited.bytes() << unset.bytes();
        documents << edited;
    }
    const DedicatedServer::ReadBacks server = DedicatedServer::readBackEach(files, knownVariables(), {kUnknown});
    QVERIFY2(server.ran, qPrintable(server.problem));
    QCOMPARE(server.values.size(), files.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        const std::optional<QByteArray> before = held(server.values[3 * i], c.variable);
        const std::optional<QByteArray> edited = held(server.values[3 * i + 1], c.variable);
        const std::optional<QByteArray> unset = held(server.values[3 * i + 2], c.variable);
        const ConfigDocument read = ConfigDocument::fromBytes(secondTitle(), c.file);
        // What the server holds without the file: "" for a variable it
        // knows, none for another.
        const std::optional<QByteArray> without =
            kUnknown == c.variable ? std::nullopt : std::optional<QByteArray>(QByteArray());
        const std::optional<QString> value = read.value(c.variable);
        const std::optional<QByteArray> expected = value ? std::optional<QByteArray>(value->toLatin1()) : without;
        QVERIFY2(before == expected, qPrintable(QStringLiteral("%1: the server holds %2, the document reads %3")
                                                    .arg(QString::fromLatin1(c.name), shown(before), shown(expected))));
        QVERIFY2(edited == QByteArray("newpass"),
                 qPrintable(QStringLiteral("%1: changed, the server holds %2\n%3")
                                .arg(QString::fromLatin1(c.name), shown(edited),
                                     QString::fromLatin1(documents[i].bytes()))));
        QVERIFY2(unset == without, qPrintable(QStringLiteral("%1: unset, the server holds %2")
                                                  .arg(QString::fromLatin1(c.name), shown(unset))));
    }
}

// The rcon password's former name and its current one, changed and unset
// one at a time: each is a variable of its own on the server, and the
// document and the reader take each one's value from the server.
void TestDocumentFormsServer::formerNameIsItsOwnVariable()
{
    const QString current = u"rcon_password"_qs;
    const QString former = u"rconpassword"_qs;
    const QList<QByteArray> cases = {
        "set rconpassword old\r\nset rcon_password new\r\n",
        "set rcon_password new; set RCONPASSWORD old\r\n",
        "set rconpassword old\r\n",
    };
    enum Edit { AsRead, SetCurrent, UnsetCurrent, UnsetFormer, EditCount };
    QList<QByteArray> files;
    for (const QByteArray &file : cases) {
        for (int edit = AsRead; edit < EditCount; ++edit) {
            ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), file);
            if (edit == SetCurrent)
                document.setValue(current, u"given"_qs);
            else if (edit == UnsetCurrent)
                document.unset(current);
            else if (edit == UnsetFormer)
                document.unset(former);
            files << document.bytes();
        }
    }
    const DedicatedServer::ReadBacks server = DedicatedServer::readBackEach(files, {current, former});
    QVERIFY2(server.ran, qPrintable(server.problem));
    QCOMPARE(server.values.size(), files.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QHash<QString, QByteArray> &asRead = server.values[EditCount * i + AsRead];
        const ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), cases[i]);
        const ConfigReading reading = readConfigBytes(secondTitle(), cases[i]);
        const QByteArray name = cases[i];
        for (const QString &variable : {current, former})
            QCOMPARE(document.value(variable).value_or(QString()).toLatin1(), asRead.value(variable));
        QCOMPARE(reading.texts.value(u"Text2"_qs).toLatin1(), asRead.value(current));
        const auto expect = [&](Edit edit, const QByteArray &currentValue, const QByteArray &formerValue) {
            const QHash<QString, QByteArray> &values = server.values[EditCount * i + edit];
            QVERIFY2(values.value(current) == currentValue && values.value(former) == formerValue,
                     qPrintable(QStringLiteral("%1 (edit %2): rcon_password \"%3\", rconpassword \"%4\"")
                                    .arg(QString::fromLatin1(name), QString::number(edit),
                                         QString::fromLatin1(values.value(current)),
                                         QString::fromLatin1(values.value(former)))));
        };
        expect(SetCurrent, "given", asRead.value(former));
        expect(UnsetCurrent, "", asRead.value(former));
        expect(UnsetFormer, asRead.value(current), "");
    }
}

// The engine (the first title's kind) holds rconpassword as its own from the
// start; rcon_password is a variable only once a config creates it.
void TestDocumentFormsServer::serverHoldsOnlyTheFirstTitlesName()
{
    const DedicatedServer::ReadBack server =
        DedicatedServer::readBack("// nothing\r\n", {u"rconpassword"_qs, u"rcon_password"_qs});
    QVERIFY2(server.ran, qPrintable(server.problem));
    QCOMPARE(server.value(u"rconpassword"_qs), QByteArray());
    QVERIFY(!server.value(u"rcon_password"_qs));
}

// A name given to set goes into the line that the document adds. Those the
// tool takes, the server sets as given and nothing else; each one it
// refuses, written as given, makes the server set another variable, run a
// command of its own, or take in the lines after it.
void TestDocumentFormsServer::namesAreReadAsGiven()
{
    struct Case {
        const char *name;
        QString variable;
        bool taken;
        // What the server holds after the file, as "name=value", or "name"
        // for a variable it does not hold; "after" is set by the file's last
        // line.
        QStringList holds;
    };
    const QList<Case> cases = {
        {"a setting", u"sv_hostname"_qs, true, {u"sv_hostname=tarnex"_qs, u"after=1"_qs}},
        {"upper case and digits", u"My_Var2"_qs, true, {u"my_var2=tarnex"_qs, u"after=1"_qs}},
        {"a digit first", u"2fort"_qs, true, {u"2fort=tarnex"_qs, u"after=1"_qs}},
        {"a second command", u"foo;set pwned 1;set bar"_qs, false, {u"pwned=1"_qs, u"bar=tarnex"_qs, u"foo"_qs}},
        {"a line break", u"foo\nset pwned 1"_qs, false, {u"pwned=1 tarnex"_qs, u"foo"_qs}},
        {"a block comment", u"x/*"_qs, false, {u"x"_qs, u"after"_qs}},
        {"a Kelvin sign", u"\u212aill"_qs, false, {u"ill=tarnex"_qs, u"kill"_qs}},
        {"a blank", u"a b"_qs, false, {u"a=b tarnex"_qs}},
    };
    const QByteArray file = "set sv_hostname x\r\nmap_rotate\r\nset after 1\r\n";
    QList<QByteArray> files;
    QStringList unknown{u"after"_qs};
    for (const Case &c : cases) {
        ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), file);
        const bool taken = document.setValue(c.variable, u"tarnex"_qs);
        QCOMPARE(taken, c.taken);
        // A refused name as a tool that took it would have written it, in
        // UTF-8, where the place of the line is the same.
        files << (taken ? document.bytes()
                        : QByteArray("set sv_hostname x\r\n// Added by Tarnex Config\r\nset " + c.variable.toUtf8()
                                     + " \"tarnex\"\r\nmap_rotate\r\nset after 1\r\n"));
        for (const QString &holds : c.holds) {
            const QString name = holds.section(u'=', 0, 0).toLower();
            if (name != u"sv_hostname" && !unknown.contains(name))
                unknown << name;
        }
    }
    const DedicatedServer::ReadBacks server = DedicatedServer::readBackEach(files, {u"sv_hostname"_qs}, unknown);
    QVERIFY2(server.ran, qPrintable(server.problem));
    QCOMPARE(server.values.size(), files.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        for (const QString &holds : cases[i].holds) {
            const std::optional<QByteArray> value = held(server.values[i], holds.section(u'=', 0, 0));
            const std::optional<QByteArray> expected = holds.contains(u'=')
                ? std::optional<QByteArray>(holds.section(u'=', 1).toLatin1())
                : std::nullopt;
            QVERIFY2(value == expected, qPrintable(QStringLiteral("%1: %2 is %3\n%4")
                                                       .arg(QString::fromLatin1(cases[i].name), holds, shown(value),
                                                            QString::fromUtf8(files[i]))));
        }
    }
}

QTEST_APPLESS_MAIN(TestDocumentFormsServer)
#include "test_document_forms_server.moc"
