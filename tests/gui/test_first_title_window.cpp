// The first-title window: its defaults, its look, its keyboard order, its
// masked password boxes, its tooltips and SAVE through the window.

#include "forms/form_style.h"
#include "forms/form_widgets.h"
#include "support/files.h"
#include "support/focus_walk.h"
#include "caption_fit.h"
#include "first_title_support.h"

#include "core/first_title/config_table.h"
#include "gui/first_title_window.h"
#include "gui/failure_message.h"
#include "gui/save_dialog.h"
#include "forms/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;
using namespace tarnex::first_title::testing;

namespace {

// The Tab key's round through the window, hidden buttons skipped.
QStringList expectedTabOrder()
{
    QStringList order{u"Text26"_qs, u"Text27"_qs, u"Text7"_qs, u"Check23"_qs, u"Text6"_qs,
                      u"Check22"_qs, u"Check21"_qs, u"Check20"_qs, u"Check19"_qs, u"Check18"_qs,
                      u"Check17"_qs, u"Combo1"_qs, u"Text5"_qs, u"Text4"_qs, u"Text3"_qs,
                      u"Text2"_qs, u"Text1"_qs, u"Check36"_qs, u"Text28"_qs, u"Text29"_qs,
                      u"Text30"_qs, u"Text31"_qs, u"Text32"_qs};
    order << numbered(u"Check"_qs, 24, 35) << numbered(u"Text"_qs, 8, 25);
    order << u"Command1"_qs << u"Command2"_qs;
    order << numbered(u"Check"_qs, 1, 16) << u"Check37"_qs << u"Picture1"_qs;
    return order;
}

struct SaveAnswer {
    QString fileName;           // what the dialog answers
    QStringList offered;        // what it was offered each time
};

} // namespace

class TestTarnexConfig : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void defaults();
    void gameTypeList();
    void storedPasswords();
    void maskedPasswords();
    void window();
    void banner();
    void buttonRow();
    void keyboardOrder();
    void captionsFit();
    void toolTipsNameTheVariables();
    void saveDefaults();
    void saveWithAutoRate();
    void cancelChangesNothing();
    void failedRate_data();
    void failedRate();
    void ownDialogName();

private:
    QTemporaryDir m_dir;
    SaveAnswer m_answer;
    QStringList m_messages;
};

void TestTarnexConfig::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    SaveDialog::setAnswerForTests([this](const QString &offered) {
        m_answer.offered << offered;
        return m_answer.fileName;
    });
    setFailureSinkForTests([this](QWidget *, const QString &text) { m_messages << text; });
}

void TestTarnexConfig::init()
{
    QSettings().remove(QStringLiteral("defaults"));
    m_answer = {};
    m_messages.clear();
}

void TestTarnexConfig::cleanup()
{
    QSettings().remove(QStringLiteral("defaults"));
}

void TestTarnexConfig::defaults()
{
    FirstTitleWindow w;
    QCOMPARE(w.objectName(), QStringLiteral("Tarnex_Config"));
    int checked = 0;
    QStringList unchecked;
    for (int n = 1; n <= 37; ++n) {
        const QString name = QStringLiteral("Check%1").arg(n);
        QVERIFY2(w.control<QCheckBox>(name), qPrintable(name));
        if (w.isChecked(name))
            ++checked;
        else
            unchecked << name;
    }
    QCOMPARE(checked, 33);
    QCOMPARE(unchecked, (QStringList{u"Check19"_qs, u"Check23"_qs, u"Check36"_qs, u"Check37"_qs}));
    for (int n = 1; n <= 32; ++n) {
        const QString name = QStringLiteral("Text%1").arg(n);
        QVERIFY2(w.control<QLineEdit>(name), qPrintable(name));
        QVERIFY2(!w.text(name).isEmpty(), qPrintable(name));
    }
    QCOMPARE(w.text(u"Text6"_qs), u"9000"_qs);
    QCOMPARE(w.text(u"Text7"_qs), u"1540000"_qs);
    QCOMPARE(w.text(u"Text32"_qs), u"28960"_qs);
    QCOMPARE(w.text(u"Text27"_qs), u"Wellcome to My Server"_qs);
    QVERIFY(w.remembered().gameTypeCode.isEmpty());
}

void TestTarnexConfig::gameTypeList()
{
    FirstTitleWindow w;
    auto *combo = w.control<QComboBox>(u"Combo1"_qs);
    QVERIFY(combo);
    QVERIFY(combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList{u"Behind Enemy Lines"_qs, u"Deathmatch"_qs, u"Retrieval"_qs,
                                 u"Search and Destroy"_qs, u"Team Deathmatch"_qs}));
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentText(), u"Behind Enemy Lines"_qs);

    // A typed name that is not in the list stays as typed and joins no list.
    QTest::keyClicks(combo->lineEdit(), QString());
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), u"Capture the Flag"_qs);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCOMPARE(w.text(u"Combo1"_qs), u"Capture the Flag"_qs);
    QCOMPARE(combo->count(), 5);
}

void TestTarnexConfig::storedPasswords()
{
    {
        FirstTitleWindow w;
        QCOMPARE(w.text(u"Text2"_qs), u"Bafcecuq"_qs);
        QCOMPARE(w.text(u"Text4"_qs), u"Meygbpku6"_qs);
    }
    QSettings().setValue(u"defaults/rconPassword"_qs, u"only-ours"_qs);
    QSettings().setValue(u"defaults/privatePassword"_qs, u"friends"_qs);
    FirstTitleWindow w;
    QCOMPARE(w.text(u"Text2"_qs), u"only-ours"_qs);
    QCOMPARE(w.text(u"Text4"_qs), u"friends"_qs);
}

void TestTarnexConfig::maskedPasswords()
{
    FirstTitleWindow w;
    for (const QString &name : {u"Text2"_qs, u"Text4"_qs}) {
        auto *box = w.control<QLineEdit>(name);
        QVERIFY(box);
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        auto *reveal = box->findChild<QAction *>(name + u"Reveal"_qs);
        QVERIFY2(reveal, qPrintable(name));
        reveal->toggle();
        QCOMPARE(box->echoMode(), QLineEdit::Normal);
        reveal->toggle();
        QCOMPARE(box->echoMode(), QLineEdit::Password);
    }
    // Every other box shows its text.
    QCOMPARE(w.control<QLineEdit>(u"Text1"_qs)->echoMode(), QLineEdit::Normal);
    QCOMPARE(w.control<QLineEdit>(u"Text6"_qs)->echoMode(), QLineEdit::Normal);
}

void TestTarnexConfig::window()
{
    FirstTitleWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), u"QUORLIN Tarnex"_qs);
    QCOMPARE(w.size(), QSize(725, 529));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(224, 224, 224));
    // Sizable, with minimize and maximize boxes.
    QVERIFY(w.minimumSize() != w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::CustomizeWindowHint));
    QVERIFY(!w.windowIcon().isNull());

    // Enlarging the window moves no control.
    auto *save = w.control(u"Command2"_qs);
    const QRect before = save->geometry();
    w.resize(900, 700);
    QTRY_COMPARE(w.size(), QSize(900, 700));
    QCOMPARE(save->geometry(), before);
    QCOMPARE(before, pxRect(8640, 7440, 975, 375));
}

void TestTarnexConfig::banner()
{
    FirstTitleWindow w;
    auto *banner = w.control<PictureBox>(u"Picture1"_qs);
    QVERIFY(banner);
    QCOMPARE(banner->picture().size(), QSize(610, 60));
    QCOMPARE(banner->geometry(), pxRect(0, 0, 10815, 495));
}

void TestTarnexConfig::buttonRow()
{
    FirstTitleWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList shown;
    for (QPushButton *button : w.findChildren<QPushButton *>()) {
        if (button->isVisible())
            shown << button->text();
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    shown.sort();
    QCOMPARE(shown, (QStringList{u"EXIT"_qs, u"SAVE"_qs}));
    QCOMPARE(w.control<QPushButton>(u"Command3"_qs)->text(), u"ABOUT"_qs);
    QCOMPARE(w.control<QPushButton>(u"Command4"_qs)->text(), u"HELP"_qs);
}

void TestTarnexConfig::keyboardOrder()
{
    FirstTitleWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE(controlOf(w, QApplication::focusWidget()), u"Text26"_qs);

    const QStringList expected = expectedTabOrder();
    QStringList visited{controlOf(w, QApplication::focusWidget())};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << controlOf(w, QApplication::focusWidget());
    }
    QCOMPARE(visited.mid(0, expected.size()), expected);
    QCOMPARE(visited.constLast(), u"Text26"_qs); // wraps around

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(controlOf(w, QApplication::focusWidget()), u"Picture1"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(controlOf(w, QApplication::focusWidget()), u"Check37"_qs);
}

void TestTarnexConfig::captionsFit()
{
    // Every caption is whole in its box in the window's fonts: no label wraps
    // into a line that its box cuts off, no check box text is clipped.
    FirstTitleWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QStringList cut = testing::cutCaptions(w);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void TestTarnexConfig::toolTipsNameTheVariables()
{
    FirstTitleWindow w;
    const ConfigTable &table = first_title::configTable();
    // Each control that a set line reads opens its tooltip with that line's
    // variable.
    int named = 0;
    auto expect = [&](const char16_t *control, QStringView prefix, QStringView also = {}) {
        QString variable = prefix.trimmed().toString();
        if (variable.startsWith(u"set "))
            variable = variable.mid(4);
        const QString tip = w.control(QString::fromUtf16(control))->toolTip();
        QVERIFY2(tip.startsWith(variable + u':') && tip.contains(also),
                 qPrintable(QString::fromUtf16(control) + u": "_qs + tip));
        ++named;
    };
    for (const LineRow &row : table.lines) {
        if ((row.row == Row::Quoted || row.row == Row::Bare) && row.control)
            expect(row.control, row.text);
    }
    for (const WeaponRow &weapon : table.weapons)
        expect(weapon.check, weapon.prefix);
    for (const MapRow &map : table.maps)
        expect(map.check, u"sv_maprotation", QStringView(map.piece).trimmed().mid(4));
    expect(table.gameTypeCombo, u"g_gametype");
    expect(table.maxRate.autoRateCheck, u"sv_maxrate");
    expect(table.maxRate.bandwidthBox, u"sv_maxrate");
    QCOMPARE(named, 39 + 16 + 12 + 3); // set lines, weapons, maps, list and rate

    // Every one of the 70 setting controls has its tooltip.
    int settings = 0;
    for (auto it = w.controls().cbegin(); it != w.controls().cend(); ++it) {
        const QString &name = it.key();
        if (name.startsWith(u"Text") || name.startsWith(u"Check") || name.startsWith(u"Combo")) {
            ++settings;
            QVERIFY2(!it.value()->toolTip().isEmpty(), qPrintable(name));
        }
    }
    QCOMPARE(settings, 70);
}

void TestTarnexConfig::saveDefaults()
{
    FirstTitleWindow w;
    m_answer.fileName = m_dir.filePath(u"defaults.cfg"_qs);
    w.control<QPushButton>(u"Command2"_qs)->click();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(readFile(m_answer.fileName), fixture("defaults.cfg"));
    QCOMPARE(w.remembered().gameTypeCode, u"bel"_qs);
}

void TestTarnexConfig::saveWithAutoRate()
{
    FirstTitleWindow w;
    w.setChecked(u"Check23"_qs, true);
    w.setText(u"Text27"_qs, u"Line one\nline two"_qs);
    m_answer.fileName = m_dir.filePath(u"auto.cfg"_qs);
    w.save();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(w.text(u"Text6"_qs), u"6016"_qs);
    const QByteArray bytes = readFile(m_answer.fileName);
    QCOMPARE(bytes.count("\r\n"), 113);
    QVERIFY(bytes.contains("\r\nsv_maxrate \"6016\"\r\n"));
    QVERIFY(bytes.contains("\r\nset sv_maxclients \"32\"\r\n"));
    QVERIFY(bytes.contains("\r\nset scr_motd \"Line one line two\"\r\n"));

    // With Auto Rate off again, the computed text stays and is written.
    w.setChecked(u"Check23"_qs, false);
    w.setText(u"Text7"_qs, u"1"_qs);
    w.save();
    QVERIFY(readFile(m_answer.fileName).contains("\r\nsv_maxrate \"6016\"\r\n"));
}

void TestTarnexConfig::cancelChangesNothing()
{
    QTemporaryDir dir;
    FirstTitleWindow w;
    w.setChecked(u"Check23"_qs, true);
    w.setText(u"Combo1"_qs, u"Retrieval"_qs);
    m_answer.fileName.clear(); // cancel
    w.save();
    QCOMPARE(w.text(u"Text6"_qs), u"9000"_qs);
    QVERIFY(w.remembered().gameTypeCode.isEmpty());
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());

    // Cancel on a later save leaves the earlier file as it was.
    m_answer.fileName = dir.filePath(u"kept.cfg"_qs);
    w.save();
    const QByteArray saved = readFile(m_answer.fileName);
    QCOMPARE(saved.count("\r\n"), 113);
    w.setText(u"Text26"_qs, u"Changed"_qs);
    m_answer.fileName.clear();
    w.save();
    QCOMPARE(readFile(dir.filePath(u"kept.cfg"_qs)), saved);
}

void TestTarnexConfig::failedRate_data()
{
    QTest::addColumn<QString>("bandwidth");
    QTest::addColumn<QString>("players");
    QTest::addColumn<QString>("named");

    QTest::newRow("empty bandwidth") << QString() << u"32"_qs << u"Upstream Bandwidth:"_qs;
    QTest::newRow("word for players") << u"1540000"_qs << u"all"_qs << u"Maximum Clients:"_qs;
    QTest::newRow("zero players") << u"1540000"_qs << u"0"_qs << u"Maximum Clients:"_qs;
}

void TestTarnexConfig::failedRate()
{
    QFETCH(QString, bandwidth);
    QFETCH(QString, players);
    QFETCH(QString, named);

    QTemporaryDir dir;
    FirstTitleWindow w;
    w.setChecked(u"Check23"_qs, true);
    w.setText(u"Text7"_qs, bandwidth);
    w.setText(u"Text1"_qs, players);
    m_answer.fileName = dir.filePath(u"rate.cfg"_qs);
    w.save();

    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.constFirst().contains(named), qPrintable(m_messages.constFirst()));
    QCOMPARE(w.text(u"Text6"_qs), u"9000"_qs);
    // Nothing is left behind: no file, no partial file, no temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());

    // An existing file keeps its old bytes.
    {
        QFile old(m_answer.fileName);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    w.save();
    QCOMPARE(readFile(m_answer.fileName), QByteArray("old\r\n"));

    // Mended values give the whole file.
    w.setText(u"Text7"_qs, u"25600"_qs);
    w.setText(u"Text1"_qs, u"16"_qs);
    m_messages.clear();
    w.save();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(readFile(m_answer.fileName).count("\r\n"), 113);
    QCOMPARE(w.text(u"Text6"_qs), u"200"_qs);
}

void TestTarnexConfig::ownDialogName()
{
    FirstTitleWindow first;
    FirstTitleWindow other;
    m_answer.fileName = m_dir.filePath(u"mine.cfg"_qs);
    first.save();
    first.save();
    other.save();
    QCOMPARE(m_answer.offered, (QStringList{QString(), m_answer.fileName, QString()}));
    QCOMPARE(first.saveDialog().lastFileName(), m_answer.fileName);
}

QTEST_MAIN(TestTarnexConfig)
#include "test_tarnex_config.moc"
