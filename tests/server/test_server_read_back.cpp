// A real idTech3 dedicated server reads a saved second-title config: every
// variable the file sets holds what the window held.

#include "writer_support.h"

#include "support/dedicated_server.h"
#include "support/held_values.h"

#include "core/config_writer.h"
#include "core/encoding.h"
#include "gui/save_dialog.h"
#include "core/second_title/config_table.h"
#include "gui/second_title_window.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::second_title::testing;
using tarnex::testing::DedicatedServer;
using tarnex::testing::heldValues;

namespace {


} // namespace

class TestSecondTitleServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void serverReadsTheSavedFile_data();
    void serverReadsTheSavedFile();
};

void TestSecondTitleServer::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary() + QStringLiteral(" is not installed (package ioquake3-server)")));
}

void TestSecondTitleServer::cleanup()
{
    SaveDialog::setAnswerForTests({});
}

void TestSecondTitleServer::serverReadsTheSavedFile_data()
{
    QTest::addColumn<QStringList>("edits");

    QTest::newRow("defaults") << QStringList{};
    // Blanks, semicolons and accented letters; no double quotes, which the
    // console syntax cannot carry inside a value. The two unquoted values
    // (address and port) keep to ASCII with single blanks: outside quotes the
    // console joins words with one blank and takes a byte above 0x7F for a
    // blank.
    QTest::newRow("blanks, semicolons, accents")
        << QStringList{
               QString::fromUtf8("Text26=  Le Caf\u00e9; de Zo\u00eb  "),
               QString::fromUtf8("Text27=Bienvenue \u00e0 tous;  viel Spa\u00df; quit"),
               "Text5=my host",
               "Text32=28961",
               QString::fromUtf8("Text2=p\u00e4ssw\u00f6rt; kill"),
               QString::fromUtf8("Text4=geheim \u00f6ffentlich"),
               "Text3=",
               QString::fromUtf8("Text28=drei ; 3"),
               QString::fromUtf8("Text22=f\u00fcnf \u20ac"),
               "Text9=12000",
               "Combo1=Headquarters",
               "Combo2=Share Damage",
               "Combo3=7",
               "Check19=1",
               "Check32=1",
               "Check36=1",
               "Check5=0",
               "Check38=0",
               "Check50=0",
           };
}

void TestSecondTitleServer::serverReadsTheSavedFile()
{
    QFETCH(QStringList, edits);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SecondTitleWindow window;
    for (const QString &edit : std::as_const(edits))
        applyEdit(window, edit);
    SaveDialog::setAnswerForTests([path](const QString &) { return path; });
    window.save();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QCOMPARE(configLines(saved).size(), 176);

    const QStringList names = DedicatedServer::setVariableNames(saved);
    QCOMPARE(names.size(), 69);
    const DedicatedServer::ReadBack server = DedicatedServer::readBack(saved, names);
    QVERIFY2(server.ran, qPrintable(server.problem + u'\n' + QString::fromLatin1(server.log)));

    const QHash<QString, QByteArray> held = heldValues(second_title::configTable(), window);
    QCOMPARE(held.size(), names.size());
    for (const QString &name : names) {
        QVERIFY2(held.contains(name.toLower()), qPrintable(name));
        const std::optional<QByteArray> value = server.value(name);
        QVERIFY2(value, qPrintable(name + QStringLiteral(" was not printed by the server")));
        QVERIFY2(*value == held.value(name.toLower()),
                 qPrintable(name + QStringLiteral(": the server holds \"") + QString::fromLatin1(*value)
                            + QStringLiteral("\", the window held \"")
                            + QString::fromLatin1(held.value(name.toLower())) + u'"'));
    }
}

QTEST_MAIN(TestSecondTitleServer)
#include "test_second_title_server.moc"
