// A real idTech3 dedicated server reads a saved first-title config: every
// variable of a "set" line holds what the window held, and so does each of
// the variables that the lines without "set" name and the server knows.

#include "first_title_support.h"

#include "support/dedicated_server.h"
#include "support/held_values.h"

#include "core/first_title/config_table.h"
#include "gui/first_title_window.h"
#include "core/config_writer.h"
#include "core/encoding.h"
#include "gui/save_dialog.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::first_title::testing;
using tarnex::testing::DedicatedServer;
using tarnex::testing::heldValues;

namespace {

// The lines that name their variable without "set " and that the server
// knows: it takes "name value" as setting a variable it already has, and
// reports any other such line as an unknown command (sv_gamespy,
// scr_friendlyfire).
const QStringList kKnownWithoutSet{u"sv_privateclients"_qs, u"sv_privatepassword"_qs,
                                   u"sv_maxrate"_qs, u"sv_pure"_qs};


} // namespace

class TestFirstTitleServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void serverReadsTheSavedFile_data();
    void serverReadsTheSavedFile();
};

void TestFirstTitleServer::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings().remove(u"defaults"_qs);
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary()
                         + u" is not installed (package ioquake3-server)"_qs));
}

void TestFirstTitleServer::cleanup()
{
    SaveDialog::setAnswerForTests({});
}

void TestFirstTitleServer::serverReadsTheSavedFile_data()
{
    QTest::addColumn<QStringList>("edits");

    QTest::newRow("defaults") << QStringList{};
    QTest::newRow("auto rate") << QStringList{u"Check23=1"_qs};
    // Blanks, semicolons and accented letters; no double quotes, which the
    // console syntax cannot carry inside a value. The unquoted address and
    // port keep to ASCII, and the values of the lines without "set" to
    // single blanks: the server joins the words of such a line with one
    // blank.
    QTest::newRow("blanks, semicolons, accents")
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
           };
}

void TestFirstTitleServer::serverReadsTheSavedFile()
{
    QFETCH(QStringList, edits);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"server.cfg"_qs);
    FirstTitleWindow window;
    apply(window, edits);
    SaveDialog::setAnswerForTests([path](const QString &) { return path; });
    window.save();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QCOMPARE(linesOf(saved).size(), 113);

    const QStringList setNames = DedicatedServer::setVariableNames(saved);
    QCOMPARE(setNames.size(), 51);
    const QStringList names = setNames + kKnownWithoutSet;
    const DedicatedServer::ReadBack server = DedicatedServer::readBack(saved, names);
    QVERIFY2(server.ran, qPrintable(server.problem + u'\n' + QString::fromLatin1(server.log)));

    const QHash<QString, QByteArray> held = heldValues(first_title::configTable(), window);
    QCOMPARE(held.size(), setNames.size() + 6);
    for (const QString &name : names) {
        QVERIFY2(held.contains(name.toLower()), qPrintable(name));
        const std::optional<QByteArray> value = server.value(name);
        QVERIFY2(value, qPrintable(name + u" was not printed by the server"_qs));
        QVERIFY2(*value == held.value(name.toLower()),
                 qPrintable(name + u": the server holds \""_qs + QString::fromLatin1(*value)
                            + u"\", the window held \""_qs
                            + QString::fromLatin1(held.value(name.toLower())) + u'"'));
    }
}

QTEST_MAIN(TestFirstTitleServer)
#include "test_first_title_server.moc"
