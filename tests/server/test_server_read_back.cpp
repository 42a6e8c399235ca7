// A real idTech3 dedicated server reads a saved config of either title:
// every variable of a "set" line holds what the window held, and so does
// each variable that a line without "set" names and the server knows.

#include "support/gui/title_windows.h"
#include "support/core/config_files.h"
#include "support/core/dedicated_server.h"
#include "support/core/files.h"
#include "support/gui/expected_server_values.h"

#include "core/titles/title.h"
#include "gui/first_title_window.h"
#include "gui/save_dialog.h"
#include "gui/second_title_window.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// The lines of the first title that name their variable without "set" and
// that the server knows: it takes "name value" as setting a variable it
// already has, and reports any other such line as an unknown command
// (sv_gamespy).
const QStringList kFirstTitleKnownWithoutSet{u"sv_privateclients"_qs, u"sv_privatepassword"_qs,
                                             u"sv_maxrate"_qs, u"sv_pure"_qs};

// The lines of a title's config that start with "set ".
qsizetype setLineCount(const ConfigTable &table)
{
    qsizetype count = 0;
    for (const LineRow &row : table.lines)
        count += row.setsVariable() && QStringView(row.text).startsWith(u"set ") ? 1 : 0;
    for (const WeaponRow &weapon : table.weapons)
        count += QStringView(weapon.prefix).startsWith(u"set ") ? 1 : 0;
    return count;
}

} // namespace

class TestServerReadBack : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void serverReadsTheSavedFile_data();
    void serverReadsTheSavedFile();
};

void TestServerReadBack::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings().remove(u"defaults"_qs);
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary() + u" is not installed (package ioquake3-server)"_qs));
}

void TestServerReadBack::cleanup()
{
    SaveDialog::setAnswerForTests({});
}

void TestServerReadBack::serverReadsTheSavedFile_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("withoutSet"); // variables of lines without "set" the server knows

    QTest::newRow("first title, defaults") << 1 << QStringList{} << kFirstTitleKnownWithoutSet;
    QTest::newRow("first title, auto rate")
        << 1 << QStringList{u"Check23=1"_qs} << kFirstTitleKnownWithoutSet;
    // Blanks, semicolons and accented letters; no double quotes, which the
    // console syntax cannot carry inside a value. The unquoted address and
    // port keep to ASCII with single blanks, and so do the values of the
    // first title's lines without "set": outside quotes the console joins
    // words with one blank and takes a byte above 0x7F for a blank.
    QTest::newRow("first title, blanks, semicolons, accents")
        << 1
        << QStringList{
               u"Text26=  Le Caf\u00e9; de Zo\u00eb  "_qs,
               u"Text27=Bienvenue \u00e0 tous;  viel Spa\u00df; quit"_qs,
               u"Text5=my host"_qs,
               u"Text32=28961"_qs,
               u"Text2=p\u00e4ssw\u00f6rt; kill"_qs,
               u"Text4=geheim \u00f6ffentlich"_qs,
               u"Text3=2"_qs,
               u"Text28=drei ; 3"_qs,
               u"Text17=1"_qs,
               u"Text6=12000"_qs,
               u"Combo1=Retrieval"_qs,
               u"Check19=1"_qs,
               u"Check22=0"_qs,
               u"Check36=1"_qs,
               u"Check37=1"_qs,
               u"Check5=0"_qs,
               u"Check24..28=0"_qs,
           }
        << kFirstTitleKnownWithoutSet;
    QTest::newRow("second title, defaults") << 2 << QStringList{} << QStringList{};
    QTest::newRow("second title, blanks, semicolons, accents")
        << 2
        << QStringList{
               u"Text26=  Le Caf\u00e9; de Zo\u00eb  "_qs,
               u"Text27=Bienvenue \u00e0 tous;  viel Spa\u00df; quit"_qs,
               u"Text5=my host"_qs,
               u"Text32=28961"_qs,
               u"Text2=p\u00e4ssw\u00f6rt; kill"_qs,
               u"Text4=geheim \u00f6ffentlich"_qs,
               u"Text3="_qs,
               u"Text28=drei ; 3"_qs,
               u"Text22=f\u00fcnf \u20ac"_qs,
               u"Text9=12000"_qs,
               u"Combo1=Headquarters"_qs,
               u"Combo2=Share Damage"_qs,
               u"Combo3=7"_qs,
               u"Check19=1"_qs,
               u"Check32=1"_qs,
               u"Check36=1"_qs,
               u"Check5=0"_qs,
               u"Check38=0"_qs,
               u"Check50=0"_qs,
           }
        << QStringList{};
}

void TestServerReadBack::serverReadsTheSavedFile()
{
    QFETCH(int, title);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, withoutSet);
    const Title &theTitle = *titleById(title);
    // Every variable of the title has its line, and the window holds a value
    // for each.
    const qsizetype setLines = setLineCount(theTitle.config);
    const qsizetype held = theTitle.bindings.size();

    QTemporaryDir dir;
    const QString path = dir.filePath(u"server.cfg"_qs);
    const std::unique_ptr<ConfigWindow> window = windowOf(theTitle);
    applyEdits(window->values(), edits);
    SaveDialog::setAnswerForTests([path](const QString &) { return path; });
    window->save();
    const QByteArray saved = readFile(path);
    QCOMPARE(configLines(saved).size(), theTitle.config.lineCount);

    const QStringList setNames = DedicatedServer::setVariableNames(saved);
    QCOMPARE(setNames.size(), setLines);
    const QStringList names = setNames + withoutSet;
    const DedicatedServer::ReadBack server = DedicatedServer::readBack(saved, names);
    QVERIFY2(server.ran, qPrintable(server.problem + u'\n' + QString::fromLatin1(server.log)));

    const QHash<QString, QByteArray> expectedByName = expectedServerValues(theTitle.config, *window);
    QCOMPARE(expectedByName.size(), held);
    for (const QString &name : names) {
        QVERIFY2(expectedByName.contains(name.toLower()), qPrintable(name));
        const std::optional<QByteArray> value = server.value(name);
        QVERIFY2(value, qPrintable(name + u" was not printed by the server"_qs));
        QVERIFY2(*value == expectedByName.value(name.toLower()),
                 qPrintable(name + u": the server holds \""_qs + QString::fromLatin1(*value)
                            + u"\", the window held \""_qs
                            + QString::fromLatin1(expectedByName.value(name.toLower())) + u'"'));
    }
}

QTEST_MAIN(TestServerReadBack)
#include "test_server_read_back.moc"
