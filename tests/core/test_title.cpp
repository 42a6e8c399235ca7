// A title's own lookups: the binding of a console variable, its name in any
// case as the server compares names; a former name; the titles by id.

#include "core/titles/title.h"

#include "support/core/config_files.h"

#include <QSet>
#include <QTest>

using namespace tarnex;

class TestTitle : public QObject {
    Q_OBJECT
private slots:
    void everyBindingIsFoundByItsName_data();
    void everyBindingIsFoundByItsName();
    void lookup_data();
    void lookup();
    void formerNames();
    void titlesById();
    void variableNamesFollowTheBindings();
};

void TestTitle::everyBindingIsFoundByItsName_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

// Each variable of the title, as written, in upper and in lower case, finds
// its own binding and no other.
void TestTitle::everyBindingIsFoundByItsName()
{
    QFETCH(int, id);
    const Title &title = *titleById(id);
    QVERIFY(!title.bindings.isEmpty());
    QSet<QString> seen;
    for (const Binding &binding : title.bindings) {
        QVERIFY2(!seen.contains(binding.variable.toLower()), qPrintable(binding.variable + u" twice"_qs));
        seen.insert(binding.variable.toLower());
        for (const QString &name : {binding.variable, binding.variable.toUpper(), binding.variable.toLower()})
            QVERIFY2(title.binding(name) == &binding, qPrintable(name));
    }
}

void TestTitle::lookup_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found"); // the binding's variable; empty for none

    QTest::newRow("mixed case") << 2 << u"SV_MaxPing"_qs << u"sv_maxPing"_qs;
    QTest::newRow("a weapon") << 1 << u"Scr_Allow_Panzerfaust"_qs << u"scr_allow_panzerfaust"_qs;
    QTest::newRow("the rotation") << 2 << u"sv_maprotation"_qs << u"sv_maprotation"_qs;
    QTest::newRow("another title's variable") << 1 << u"sv_maxPing"_qs << QString();
    QTest::newRow("a variable no window sets") << 2 << u"g_log"_qs << QString();
    QTest::newRow("empty") << 2 << QString() << QString();
    QTest::newRow("a prefix") << 2 << u"sv_maxPin"_qs << QString();
    QTest::newRow("one longer") << 2 << u"sv_maxPingx"_qs << QString();
    // '_' (0x5F) and DEL (0x7F) differ only in the bit that folds case: the
    // same hash, another name.
    QTest::newRow("a character that folds like a letter") << 2 << u"sv\x7fhostname"_qs << QString();
    QTest::newRow("a blank around it") << 2 << u" sv_hostname"_qs << QString();
}

void TestTitle::lookup()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, found);
    const Binding *binding = titleById(id)->binding(name);
    QCOMPARE(binding ? binding->variable : QString(), found);
}

void TestTitle::formerNames()
{
    const FormerName *former = secondTitle().formerName(u"RconPassword");
    QVERIFY(former);
    QCOMPARE(QStringView(former->current), u"rcon_password");
    QVERIFY(secondTitle().binding(QStringView(former->current)));
    // The former name is a variable of its own: no binding takes it.
    QVERIFY(!secondTitle().binding(u"rconpassword"));
    QVERIFY(!secondTitle().formerName(u"rcon_password"));
    // The first title still sets it under that name.
    QVERIFY(firstTitle().binding(u"rconpassword"));
    QVERIFY(!firstTitle().formerName(u"rconpassword"));
}

void TestTitle::titlesById()
{
    QCOMPARE(titleById(1), &firstTitle());
    QCOMPARE(titleById(2), &secondTitle());
    QCOMPARE(titleById(0), nullptr);
    QCOMPARE(titleById(3), nullptr);
    QCOMPARE(titleById(-1), nullptr);
    QCOMPARE(&otherTitleOf(firstTitle()), &secondTitle());
    QCOMPARE(&otherTitleOf(secondTitle()), &firstTitle());
    QCOMPARE(titleName(firstTitle()), u"first-title"_qs);
    QCOMPARE(titleName(secondTitle()), u"second-title"_qs);
}

void TestTitle::variableNamesFollowTheBindings()
{
    for (const Title *title : {&firstTitle(), &secondTitle()}) {
        const QStringList names = settingVariableNames(*title);
        QCOMPARE(names.size(), title->bindings.size());
        // In the order of the file's lines.
        int previousLine = 0;
        for (qsizetype i = 0; i < names.size(); ++i) {
            QCOMPARE(names.at(i), title->bindings.at(i).variable);
            const int line = testing::lineOf(*title, names.at(i));
            QVERIFY2(line > previousLine, qPrintable(names.at(i)));
            previousLine = line;
        }
    }
}

QTEST_GUILESS_MAIN(TestTitle)
#include "test_title.moc"
