// A config opened in a window is the admin's file: SAVE writes back only what
// changed, the settings the file does not set stay unset (and show so) until
// the admin sets them, the lines the window has no box for stay and are
// listed under "Other Lines (N)...", and no save makes the server run a
// command that a value lets through.

#include "core/titles/control_binding.h"
#include "gui/open_dialog.h"
#include "gui/other_lines_window.h"
#include "gui/save_dialog.h"
#include "gui/unset_boxes.h"
#include "support/core/config_documents.h"
#include "support/core/config_files.h"
#include "support/core/dedicated_server.h"
#include "support/core/files.h"
#include "support/gui/shown_messages.h"
#include "support/gui/title_windows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// An admin's own file, with a setting that both titles' windows hold.
const QByteArray kAdminsFile = adminsFileStart() + "set net_port 28961\n";

// A binding the test needs; the test stops when the title has none.
const Binding &bindingOf(const Title &title, QStringView variable)
{
    const Binding *binding = title.binding(variable);
    if (!binding)
        qFatal("title %d has no setting %s", title.id, qPrintable(variable.toString()));
    return *binding;
}

// The context menu that a right click on a control opens, or null; the
// menu of a list is that of its edit field.
QMenu *contextMenuOf(QWidget *control)
{
    auto *list = qobject_cast<QComboBox *>(control);
    QWidget *clicked = list && list->lineEdit() ? list->lineEdit() : control;
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), clicked->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(clicked, &click);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// "Leave unset (server default)" of a control's context menu; null when the
// menu does not offer it. The menu stays open.
QAction *leaveUnsetOf(QWidget *control)
{
    QMenu *menu = contextMenuOf(control);
    return menu ? menu->findChild<QAction *>(QStringLiteral("LeaveUnset")) : nullptr;
}

void closeContextMenu()
{
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->close();
}

// Types into a box as the admin does, replacing what it holds.
void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

} // namespace

class TestOpenedFileInWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openAndSaveGiveTheSameBytes_data();
    void openAndSaveGiveTheSameBytes();
    void editChangesItsLinesAlone_data();
    void editChangesItsLinesAlone();
    void unsetBoxesShowTheirState_data();
    void unsetBoxesShowTheirState();
    void settingAnUnsetBoxAddsItAtTheEnd();
    void unsetBoxesAreNotJudged();
    void otherLinesListsEachOtherLine_data();
    void otherLinesListsEachOtherLine();
    void valueRunningACommandIsRefused_data();
    void valueRunningACommandIsRefused();
    void openedFilesQuotedCommandStaysHarmless();
    void utf8FileHoldsEveryCharacter();
    void chosenVoiceQualityIsSaved_data();
    void chosenVoiceQualityIsSaved();
    void setBoxCanBeLeftUnset_data();
    void setBoxCanBeLeftUnset();

private:
    std::unique_ptr<ConfigWindow> opened(int titleId, const QByteArray &bytes);
    // SAVE to a file of the temporary folder; its bytes, or "<missing>".
    QByteArray saved(ConfigWindow &window, const QString &name = QStringLiteral("saved.cfg"));

    QList<ShownMessage> m_messages;
    QTemporaryDir m_dir;
};

void TestOpenedFileInWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestOpenedFileInWindow::init()
{
    recordShownMessages(m_messages);
}

void TestOpenedFileInWindow::cleanup()
{
    stopRecordingShownMessages();
    OpenDialog::setAnswerForTests({});
    SaveDialog::setAnswerForTests({});
}

std::unique_ptr<ConfigWindow> TestOpenedFileInWindow::opened(int titleId, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("opened.cfg"));
    writeFile(path, bytes);
    auto window = windowOf(titleId);
    OpenDialog::setAnswerForTests([path](const QString &) { return path; });
    window->open();
    return window;
}

QByteArray TestOpenedFileInWindow::saved(ConfigWindow &window, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    SaveDialog::setAnswerForTests([path](const QString &) { return path; });
    window.save();
    return readFile(path);
}

void TestOpenedFileInWindow::openAndSaveGiveTheSameBytes_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("bytes");
    for (const int id : {1, 2}) {
        QTest::addRow("title %d, admin's file", id) << id << kAdminsFile;
        for (const NamedConfig &config : configsToEdit(*titleById(id)))
            QTest::addRow("title %d, %s", id, config.name.constData()) << id << config.bytes;
    }
}

void TestOpenedFileInWindow::openAndSaveGiveTheSameBytes()
{
    QFETCH(int, title);
    QFETCH(QByteArray, bytes);
    const auto window = opened(title, bytes);
    QVERIFY(!window->hasUnsavedChanges());
    m_messages.clear(); // the notes of OPEN
    QCOMPARE(saved(*window), bytes);
    QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].text));
    // And again, from what the first SAVE wrote.
    QCOMPARE(saved(*window, QStringLiteral("again.cfg")), bytes);
}

void TestOpenedFileInWindow::editChangesItsLinesAlone_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestOpenedFileInWindow::editChangesItsLinesAlone()
{
    QFETCH(int, title);
    const auto window = opened(title, kAdminsFile);
    const Title &chosen = window->title();
    typeInto(window->control<QLineEdit>(bindingOf(chosen, u"sv_hostname").control), QStringLiteral("New Name"));
    typeInto(window->control<QLineEdit>(bindingOf(chosen, u"net_port").control), QStringLiteral("28970"));
    QVERIFY(window->hasUnsavedChanges());
    const QByteArray bytes = saved(*window);
    QCOMPARE(changedLines(kAdminsFile, bytes), (QList<int>{2, 5}));
    QVERIFY(bytes.contains("seta sv_hostname \"New Name\" // shown in the list\n"));
    QVERIFY(bytes.contains("set net_port 28970\n"));
    QVERIFY(!window->hasUnsavedChanges());
}

void TestOpenedFileInWindow::unsetBoxesShowTheirState_data()
{
    editChangesItsLinesAlone_data();
}

void TestOpenedFileInWindow::unsetBoxesShowTheirState()
{
    QFETCH(int, title);
    const auto fresh = windowOf(title);
    const auto window = opened(title, kAdminsFile);
    const Title &chosen = window->title();
    // Text boxes: empty, the default as placeholder, which the settings read.
    for (const char16_t *variable : {u"net_ip", u"sv_maxclients"}) {
        const QString control = bindingOf(chosen, variable).control;
        auto *box = window->control<QLineEdit>(control);
        QVERIFY2(window->isUnset(control), qPrintable(control));
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->placeholderText(), fresh->values().text(control));
        QCOMPARE(window->values().text(control), fresh->values().text(control));
        QVERIFY2(box->toolTip().startsWith(UnsetBoxes::notSetText()), qPrintable(box->toolTip()));
        QVERIFY(box->toolTip().contains(QStringView(variable)));
        QVERIFY(box->accessibleDescription().startsWith(UnsetBoxes::notSetText()));
    }
    // A password box does not show the default password, even as a placeholder.
    for (const Binding &binding : chosen.bindings) {
        if (binding.content != Content::Password)
            continue;
        auto *box = window->control<QLineEdit>(binding.control);
        QVERIFY(window->isUnset(binding.control));
        QCOMPARE(box->text(), QString());
        QVERIFY(!box->placeholderText().isEmpty());
        QVERIFY(!box->placeholderText().contains(fresh->values().text(binding.control)));
    }
    // The map check boxes of the rotation, and a check box of a flag: partial.
    for (const QString &control : controlsOfBinding(chosen, bindingOf(chosen, u"sv_mapRotation"))) {
        auto *check = window->control<QCheckBox>(control);
        QCOMPARE(check->checkState(), Qt::PartiallyChecked);
        QCOMPARE(window->values().isChecked(control), fresh->values().isChecked(control));
        QVERIFY(check->toolTip().startsWith(UnsetBoxes::notSetText()));
    }
    // The game-type list.
    auto *list = window->control<QComboBox>(bindingOf(chosen, u"g_gametype").control);
    QCOMPARE(list->currentText(), QString());
    QCOMPARE(list->lineEdit()->placeholderText(), fresh->values().text(list->objectName()));
    // What the file sets holds its value.
    const QString host = bindingOf(chosen, u"sv_hostname").control;
    QVERIFY(!window->isUnset(host));
    QCOMPARE(window->control<QLineEdit>(host)->text(), QStringLiteral("Old Name"));
    QVERIFY(!window->control(host)->toolTip().contains(UnsetBoxes::notSetText()));
    // SAVE writes none of them.
    const QByteArray bytes = saved(*window);
    QCOMPARE(bytes, kAdminsFile);
    // A new window has no unset box.
    for (const Binding &binding : chosen.bindings) {
        for (const QString &control : controlsOfBinding(chosen, binding))
            QVERIFY(!fresh->isUnset(control));
    }
}

void TestOpenedFileInWindow::settingAnUnsetBoxAddsItAtTheEnd()
{
    const auto window = opened(2, kAdminsFile);
    const Title &title = window->title();
    typeInto(window->control<QLineEdit>(bindingOf(title, u"net_ip").control), QStringLiteral("10.0.0.5"));
    auto *vote = window->control<QCheckBox>(bindingOf(title, u"scr_allow_vote").control);
    QCOMPARE(vote->checkState(), Qt::PartiallyChecked);
    vote->click();
    QCOMPARE(vote->checkState(), Qt::Checked);
    QVERIFY(!vote->isTristate());
    QVERIFY(!vote->toolTip().contains(UnsetBoxes::notSetText()));
    vote->click();
    QCOMPARE(vote->checkState(), Qt::Unchecked); // never partial again
    // One click on a map sets the rotation: the other maps show what they stood for.
    const QStringList maps = controlsOfBinding(title, bindingOf(title, u"sv_mapRotation"));
    auto *first = window->control<QCheckBox>(maps.constFirst());
    first->click();
    for (const QString &map : maps) {
        QVERIFY(!window->isUnset(map));
        QVERIFY(window->control<QCheckBox>(map)->checkState() != Qt::PartiallyChecked);
    }
    QVERIFY(window->hasUnsavedChanges());

    const QByteArray bytes = saved(*window);
    QVERIFY2(bytes.startsWith(kAdminsFile), bytes.constData());
    const QByteArray added = bytes.mid(kAdminsFile.size());
    QVERIFY2(added.contains("set net_ip 10.0.0.5\n"), added.constData());
    QVERIFY2(added.contains("set scr_allow_vote \"0\"\n"), added.constData());
    QVERIFY2(added.contains("set sv_maprotation \"gametype "), added.constData());
    for (const char *absent : {"sv_maxclients", "password", "g_gametype"})
        QVERIFY2(!added.toLower().contains(QByteArray(absent).toLower()), absent);
    QVERIFY(!window->hasUnsavedChanges());
    // Saved, they are the file's settings now: another SAVE writes the same.
    QCOMPARE(saved(*window, QStringLiteral("again.cfg")), bytes);
}

void TestOpenedFileInWindow::unsetBoxesAreNotJudged()
{
    // The window's default address is a placeholder that the server cannot
    // bind: a new window marks it, an opened file that does not set the
    // address does not.
    const auto fresh = windowOf(2);
    const QString address = bindingOf(fresh->title(), u"net_ip").control;
    const auto marker = [address](ConfigWindow &window) {
        return window.findChild<QAction *>(address + QStringLiteral("Warning"));
    };
    QVERIFY(marker(*fresh)->isVisible());
    const auto window = opened(2, kAdminsFile);
    QVERIFY(!marker(*window)->isVisible());
    typeInto(window->control<QLineEdit>(address), QStringLiteral("999.999.999.999"));
    QVERIFY(marker(*window)->isVisible());
}

void TestOpenedFileInWindow::otherLinesListsEachOtherLine_data()
{
    editChangesItsLinesAlone_data();
}

void TestOpenedFileInWindow::otherLinesListsEachOtherLine()
{
    QFETCH(int, title);
    const auto fresh = windowOf(title);
    auto *freshButton = fresh->control<QPushButton>(QStringLiteral("Command6"));
    QCOMPARE(freshButton->text(), QStringLiteral("Other Lines (0)..."));
    QVERIFY(!freshButton->isEnabled());

    // Lines 3 and 4 set two variables and run a command.
    const auto window = opened(title, kAdminsFile);
    auto *button = window->control<QPushButton>(QStringLiteral("Command6"));
    QCOMPARE(button->text(), QStringLiteral("Other Lines (3)..."));
    QVERIFY(button->isEnabled());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    button->click();
    OtherLinesWindow *list = window->otherLinesWindow();
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QVERIFY(!list->isModal());
    QTableWidget *table = list->table();
    QVERIFY(!table->accessibleName().isEmpty());
    const QStringList rows = {u"3|sv_fps|20"_qs, u"3|g_log|games.log"_qs, u"4|exec extra.cfg|"_qs};
    QCOMPARE(table->rowCount(), rows.size());
    for (int row = 0; row < table->rowCount(); ++row) {
        QCOMPARE(QStringList({table->item(row, 0)->text(), table->item(row, 1)->text(), table->item(row, 2)->text()})
                     .join(u'|'),
                 rows[row]);
    }
    QVERIFY2(table->item(0, 3)->text().contains(QStringLiteral("frames the server runs each second")),
             qPrintable(table->item(0, 3)->text()));
    QCOMPARE(table->item(2, 3)->text(), QStringLiteral("runs another config file"));
    QVERIFY(list->windowTitle().contains(QStringLiteral("opened.cfg")));
    // What each row does shows whole, without resizing a column or the window.
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString meaning = table->item(row, 3)->text();
        const int ends = table->columnViewportPosition(3) + table->fontMetrics().horizontalAdvance(meaning);
        QVERIFY2(ends < table->viewport()->width(), qPrintable(meaning));
    }
    QTest::keyClick(table, Qt::Key_Escape);
    QVERIFY(!list->isVisible());

    // A password that an other line sets stays hidden.
    writeFile(m_dir.filePath(QStringLiteral("secret.cfg")), "set g_password \"hunter2\"\n");
    OpenDialog::setAnswerForTests([this](const QString &) { return m_dir.filePath(QStringLiteral("secret.cfg")); });
    window->open();
    button->click();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("********"));
    QVERIFY2(!table->item(0, 2)->data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("hunter2")),
             qPrintable(table->item(0, 2)->data(Qt::AccessibleTextRole).toString()));
    QVERIFY2(!table->item(0, 2)->toolTip().contains(QStringLiteral("hunter2")), qPrintable(table->item(0, 2)->toolTip()));
    QTest::keyClick(table, Qt::Key_Escape);

    // A file without such lines: nothing to list, but a variable may be added.
    writeFile(m_dir.filePath(QStringLiteral("plain.cfg")), "set sv_hostname \"Plain\"\n");
    OpenDialog::setAnswerForTests([this](const QString &) { return m_dir.filePath(QStringLiteral("plain.cfg")); });
    window->open();
    QCOMPARE(button->text(), QStringLiteral("Other Lines (0)..."));
    QVERIFY(button->isEnabled());
}

void TestOpenedFileInWindow::valueRunningACommandIsRefused_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("file"); // empty: a new config
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("typed");
    for (const int id : {1, 2}) {
        QTest::addRow("title %d, new config, address", id) << id << QByteArray() << "net_ip" << "0.0.0.0;set x y";
        QTest::addRow("title %d, new config, host name", id)
            << id << QByteArray() << "sv_hostname" << "Frag\";set x y;\"";
        QTest::addRow("title %d, opened, host name in place", id)
            << id << kAdminsFile << "sv_hostname" << "Frag\";set x y;\"";
        QTest::addRow("title %d, opened, host name added at the end", id)
            << id << QByteArray("set net_port 28961\n") << "sv_hostname" << "Frag\";set x y;\"";
    }
}

// A value that would make the server run "set x y" stops SAVE with a message
// naming the box and the command; nothing is written.
void TestOpenedFileInWindow::valueRunningACommandIsRefused()
{
    QFETCH(int, title);
    QFETCH(QByteArray, file);
    QFETCH(QString, variable);
    QFETCH(QString, typed);
    const auto window = file.isEmpty() ? windowOf(title) : opened(title, file);
    m_messages.clear();
    const QString control = bindingOf(window->title(), variable).control;
    typeInto(window->control<QLineEdit>(control), typed);
    const QString path = m_dir.filePath(QStringLiteral("kept.cfg"));
    writeFile(path, "// the old file\n");
    SaveDialog::setAnswerForTests([path](const QString &) { return path; });
    QVERIFY(!window->save());
    QCOMPARE(readFile(path), QByteArray("// the old file\n"));
    QCOMPARE(m_messages.size(), 1);
    const QString text = m_messages[0].text;
    QVERIFY2(text.contains(QStringLiteral("not saved")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("(%1)").arg(variable)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"set x y\"")), qPrintable(text));
    QVERIFY(window->hasUnsavedChanges());
}

// A file that holds the command in quotes keeps it harmless through OPEN and
// SAVE; an address typed with a semicolon into a file's bare line is written
// in quotes. The server runs no "set x y" from either.
void TestOpenedFileInWindow::openedFilesQuotedCommandStaysHarmless()
{
    const QByteArray quotedFile = "set net_ip \"0.0.0.0;set x y\"\nset sv_hostname \"Old\"\n";
    const auto window = opened(2, quotedFile);
    typeInto(window->control<QLineEdit>(QStringLiteral("Text26")), QStringLiteral("New"));
    m_messages.clear();
    const QByteArray first = saved(*window);
    QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].text));
    QCOMPARE(first, QByteArray("set net_ip \"0.0.0.0;set x y\"\nset sv_hostname \"New\"\n"));

    const auto bare = opened(2, "set net_ip 10.0.0.1\n");
    typeInto(bare->control<QLineEdit>(bindingOf(bare->title(), u"net_ip").control), QStringLiteral("0.0.0.0;set x y"));
    m_messages.clear();
    const QByteArray second = saved(*bare, QStringLiteral("bare.cfg"));
    QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].text));
    QCOMPARE(second, QByteArray("set net_ip \"0.0.0.0;set x y\"\n"));

    if (!DedicatedServer::available())
        QSKIP("The dedicated server is not installed: what it runs is not checked.");
    const DedicatedServer::ReadBacks read = DedicatedServer::readBackEach({first, second}, {"x", "net_ip"});
    QVERIFY2(read.ran, qPrintable(read.problem));
    for (const QHash<QString, QByteArray> &values : read.values) {
        QCOMPARE(values.value(QStringLiteral("net_ip")), QByteArray("0.0.0.0;set x y"));
        QVERIFY2(values.value(QStringLiteral("x")) != "y", values.value(QStringLiteral("x")).constData());
    }
}

// A UTF-8 file holds characters that Windows-1252 lacks: they are not
// marked as turning into '?', and SAVE writes them; a Windows-1252 file
// opened next marks them again.
void TestOpenedFileInWindow::utf8FileHoldsEveryCharacter()
{
    const auto window = opened(2, "set sv_hostname \"\xe6\x97\xa5\xe6\x9c\xac Server\"\r\nset scr_motd \"Hi\"\r\n");
    const QString host = bindingOf(window->title(), u"sv_hostname").control;
    const QString motd = bindingOf(window->title(), u"scr_motd").control;
    QAction *hostMarker = window->findChild<QAction *>(host + QStringLiteral("Warning"));
    QAction *motdMarker = window->findChild<QAction *>(motd + QStringLiteral("Warning"));
    QVERIFY(hostMarker && motdMarker);
    QCOMPARE(window->control<QLineEdit>(host)->text(), QStringLiteral("\u65e5\u672c Server"));
    QVERIFY2(!hostMarker->isVisible(), qPrintable(hostMarker->toolTip()));

    const QString welcome = QStringLiteral("\u3088\u3046\u3053\u305d \u2014 \U0001F3AE");
    // Pasted: the keyboard of a test types no such characters.
    window->control<QLineEdit>(motd)->setText(welcome);
    QVERIFY2(!motdMarker->isVisible(), qPrintable(motdMarker->toolTip()));
    m_messages.clear();
    const QByteArray bytes = saved(*window);
    QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].text));
    QVERIFY2(bytes.contains("set scr_motd \"" + welcome.toUtf8() + "\"\r\n"), bytes.constData());

    const QString path = m_dir.filePath(QStringLiteral("windows-1252.cfg"));
    writeFile(path, "set sv_hostname \"Caf\xe9\"\r\nset scr_motd \"Hi\"\r\n");
    OpenDialog::setAnswerForTests([path](const QString &) { return path; });
    window->open();
    window->control<QLineEdit>(motd)->setText(welcome);
    QVERIFY(motdMarker->isVisible());
    QVERIFY2(motdMarker->toolTip().contains(QStringLiteral("Windows-1252")), qPrintable(motdMarker->toolTip()));
}

void TestOpenedFileInWindow::chosenVoiceQualityIsSaved_data()
{
    QTest::addColumn<QByteArray>("voice");
    QTest::newRow("voice off") << QByteArray("0");
    QTest::newRow("voice on") << QByteArray("1");
}

// A quality chosen in the list is saved where the file sets it, whatever
// the Voice check box says, and the list still shows it.
void TestOpenedFileInWindow::chosenVoiceQualityIsSaved()
{
    QFETCH(QByteArray, voice);
    const QByteArray file = "set sv_voice " + voice + "\nset sv_voicequality 5\n";
    const auto window = opened(2, file);
    auto *quality = window->control<QComboBox>(bindingOf(window->title(), u"sv_voicequality").control);
    QCOMPARE(quality->currentText(), u"5"_qs);
    quality->setCurrentIndex(quality->findText(u"3"_qs));
    emit quality->activated(quality->currentIndex());
    QVERIFY(window->hasUnsavedChanges());
    QCOMPARE(saved(*window), "set sv_voice " + voice + "\nset sv_voicequality 3\n");
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(quality->currentText(), u"3"_qs);
    QVERIFY(!window->hasUnsavedChanges());
}

void TestOpenedFileInWindow::setBoxCanBeLeftUnset_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("variable");
    for (const int title : {1, 2}) {
        for (const char *variable : {"sv_hostname", "sv_pure", "g_gametype", "sv_maprotation", "scr_friendlyfire"})
            QTest::addRow("title %d, %s", title, variable) << title << QString::fromLatin1(variable);
    }
}

// A box the file sets can be left unset again from its context menu: it
// shows the window's default as an unset box does, and SAVE removes every
// command of the file that sets it, as write --unset does.
void TestOpenedFileInWindow::setBoxCanBeLeftUnset()
{
    QFETCH(int, title);
    QFETCH(QString, variable);
    const QByteArray file = "// mine\nseta sv_hostname \"Old Name\" // shown\nset sv_pure 0; set sv_fps 20\n"
                            "set g_gametype sd\nset scr_friendlyfire 1\n"
                            "set sv_maprotation \"gametype sd map mp_custom map mp_brecourt\"\nset sv_pure 0\n";
    const Binding &binding = bindingOf(*titleById(title), variable);
    const QStringList controls = controlsOfBinding(*titleById(title), binding);
    // A new config writes every setting: nothing to leave unset.
    const auto fresh = windowOf(title);
    QVERIFY(!leaveUnsetOf(fresh->control(controls.constLast())));
    closeContextMenu();

    const auto window = opened(title, file);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QWidget *control = window->control(controls.constLast());
    QAction *leave = leaveUnsetOf(control);
    QVERIFY(leave);
    QCOMPARE(leave->text(), UnsetBoxes::leaveUnsetText());
    leave->trigger();
    closeContextMenu();
    for (const QString &box : controls) {
        QVERIFY2(window->isUnset(box), qPrintable(box));
        QCOMPARE(window->values().text(box), fresh->values().text(box));
        QCOMPARE(window->values().isChecked(box), fresh->values().isChecked(box));
    }
    QVERIFY(window->hasUnsavedChanges());
    QVERIFY(window->windowHandle()->title().contains(u'*'));
    // An unset box offers nothing more.
    QVERIFY(!leaveUnsetOf(control));
    closeContextMenu();

    OpenedConfig unset = OpenedConfig::fromBytes(window->title(), file);
    QVERIFY(unset.unset(binding.variable) > 0);
    const QByteArray bytes = saved(*window);
    QCOMPARE(bytes, unset.document().bytes());
    QVERIFY(!bytes.toLower().contains(variable.toLower().toLatin1()));
    QVERIFY(!window->hasUnsavedChanges());
    for (const QString &box : controls)
        QVERIFY(window->isUnset(box));
    // Saved, the file does not set it any more: another SAVE writes the same.
    QCOMPARE(saved(*window, QStringLiteral("again.cfg")), bytes);
}

QTEST_MAIN(TestOpenedFileInWindow)
#include "test_opened_file_in_window.moc"
