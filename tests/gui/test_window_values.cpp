// A configuration window is a view of its editing session's values: the
// admin's typing, clicks and choices go into the values (and from there into
// the saved file), and a value changed through the session shows in its
// control at once, an unset box standing for it without showing it. One row
// per title.

#include "support/core/files.h"
#include "support/gui/title_windows.h"

#include "core/table_text.h"
#include "core/titles/config_table.h"
#include "core/titles/control_binding.h"
#include "gui/save_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

QString hostBox(const ConfigWindow &window)
{
    return window.title().binding(u"sv_hostname")->control;
}

// The check box of the first flag the title sets.
QString flagBox(const ConfigWindow &window)
{
    for (const Binding &binding : window.title().bindings) {
        if (binding.kind == SettingKind::Flag && window.control<QCheckBox>(binding.control))
            return binding.control;
    }
    return {};
}

QString gameTypeList(const ConfigWindow &window)
{
    return tableText(window.title().config.gameTypeCombo);
}

} // namespace

class TestWindowValues : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { SaveDialog::setAnswerForTests({}); }

    void titles_data();
    void typingGoesIntoTheValues_data() { titles_data(); }
    void typingGoesIntoTheValues();
    void changedValuesShowInTheControls_data() { titles_data(); }
    void changedValuesShowInTheControls();
    void anUnsetBoxStandsForItsValue_data() { titles_data(); }
    void anUnsetBoxStandsForItsValue();
};

void TestWindowValues::titles_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

// Typed text, a click and a choice from the list are the values that a save
// writes; typing keeps its cursor where the admin left it.
void TestWindowValues::typingGoesIntoTheValues()
{
    QFETCH(int, title);
    const auto window = windowOf(title);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    auto *host = window->control<QLineEdit>(hostBox(*window));
    host->clear();
    QTest::keyClicks(host, QStringLiteral("Typed Host"));
    QCOMPARE(window->values().text(hostBox(*window)), QStringLiteral("Typed Host"));
    QCOMPARE(host->cursorPosition(), int(QStringLiteral("Typed Host").size()));

    const QString flag = flagBox(*window);
    QVERIFY(!flag.isEmpty());
    auto *check = window->control<QCheckBox>(flag);
    const bool wasChecked = check->isChecked();
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(window->values().isChecked(flag), !wasChecked);

    auto *list = window->control<QComboBox>(gameTypeList(*window));
    const int other = list->currentIndex() == 0 ? 1 : 0;
    list->setFocus();
    QTest::keyClick(list, other == 1 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(list->currentIndex(), other);
    QCOMPARE(window->values().text(gameTypeList(*window)), list->itemText(other));
    QVERIFY(window->hasUnsavedChanges());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SaveDialog::setAnswerForTests([path](const QString &) { return path; });
    QVERIFY(window->save());
    QVERIFY(readFile(path).contains("sv_hostname \"Typed Host\""));
    const Binding *flagBinding = bindingOfControl(window->title(), flag);
    QVERIFY(flagBinding);
    QVERIFY(readFile(path).contains((flagBinding->variable + QStringLiteral(" \"%1\"").arg(wasChecked ? 0 : 1)).toLatin1()));
}

// What the session changes shows in the controls: a text, a check, a list's
// text (its item selected where the list holds it), and the rate that Auto
// Rate works out when SAVE runs.
void TestWindowValues::changedValuesShowInTheControls()
{
    QFETCH(int, title);
    const auto window = windowOf(title);
    window->values().setText(hostBox(*window), QStringLiteral("Set Elsewhere"));
    QCOMPARE(window->control<QLineEdit>(hostBox(*window))->text(), QStringLiteral("Set Elsewhere"));

    const QString flag = flagBox(*window);
    const bool checked = !window->values().isChecked(flag);
    window->values().setChecked(flag, checked);
    QCOMPARE(window->control<QCheckBox>(flag)->isChecked(), checked);

    auto *list = window->control<QComboBox>(gameTypeList(*window));
    const QString last = list->itemText(list->count() - 1);
    window->values().setText(gameTypeList(*window), last);
    QCOMPARE(list->currentIndex(), list->count() - 1);
    window->values().setText(gameTypeList(*window), QStringLiteral("Not a listed type"));
    QCOMPARE(list->currentText(), QStringLiteral("Not a listed type"));
    window->values().setText(gameTypeList(*window), last);

    const MaxRateRule &rule = window->title().config.maxRate;
    window->values().setChecked(tableText(rule.autoRateCheck), true);
    window->values().setText(tableText(rule.bandwidthBox), QStringLiteral("1500000"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SaveDialog::setAnswerForTests([path](const QString &) { return path; });
    QVERIFY(window->save());
    const QString rate = window->values().text(tableText(rule.rateBox));
    QVERIFY(readFile(path).contains(("sv_maxrate \"" + rate + "\"").toLatin1()));
    QCOMPARE(window->control<QLineEdit>(tableText(rule.rateBox))->text(), rate);
}

// A box the opened file does not set shows no text of its own: a new value
// given to it shows as its placeholder and leaves it unset (SAVE keeps the
// file as it was); the admin's typing in it sets it to what was typed.
void TestWindowValues::anUnsetBoxStandsForItsValue()
{
    QFETCH(int, title);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    const QByteArray file = "set g_motd \"Welcome\"\n";
    writeFile(path, file);
    const auto window = windowOf(title);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->openFile(path));
    const QString host = hostBox(*window);
    auto *box = window->control<QLineEdit>(host);
    QVERIFY(window->isUnset(host));

    window->values().setText(host, QStringLiteral("Stood For"));
    QVERIFY(window->isUnset(host));
    QCOMPARE(box->text(), QString());
    QCOMPARE(box->placeholderText(), QStringLiteral("Stood For"));
    SaveDialog::setAnswerForTests([path](const QString &) { return path; });
    QVERIFY(window->save());
    QCOMPARE(readFile(path), file);

    QTest::keyClicks(box, QStringLiteral("Ours"));
    QVERIFY(!window->isUnset(host));
    QCOMPARE(window->values().text(host), QStringLiteral("Ours"));
    QVERIFY(window->save());
    QVERIFY(readFile(path).startsWith(file));
    QVERIFY(readFile(path).contains("sv_hostname \"Ours\""));
}

QTEST_MAIN(TestWindowValues)
#include "test_window_values.moc"
