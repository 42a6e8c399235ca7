/*
 * Tests the dialog behind the config window's Apply to Server button, which takes the window's
 * values, saved or not, and compares them with a running server over rcon or sets them there.
 * Helpers open the dialog pointed at a local UdpResponder driven by a ScriptedServer with short
 * reply timing, press a dialog button and wait for workFinished, and read the results table back
 * by variable. Scene saves a second-title window once, seeds the server with every value, then
 * makes five values differ and marks one latched and one read only. The tests check what each row
 * and the status line say, which requests change the server, and that no password text is ever
 * shown. They also check that cancel, a silent server and bad input stop or send nothing.
 */
#include "core/document/opened_config.h"
#include "core/table_text.h"
#include "core/titles/secret_values.h"
#include "gui/apply_dialog.h"
#include "gui/config_window.h"
#include "gui/control_names.h"
#include "gui/save_dialog.h"
#include "remote/config_for_server.h"
#include "remote/live_routes.h"
#include "remote/rcon_wire.h"
#include "support/core/files.h"
#include "support/gui/focus_walk.h"
#include "support/gui/title_windows.h"
#include "support/remote/scripted_server.h"
#include "support/remote/udp_responder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;
using remote::LiveRoute;
using remote::WantedSetting;

namespace {

// Column order of the dialog's "Results" table; tableRows and the header checks read cells by
// these indexes.
enum Column { VariableColumn, WindowColumn, ServerColumn, ResultColumn, ReasonColumn };

// Short waits, so that a server that does not answer costs the tests little.
remote::ReplyTiming quickTiming()
{
    // The attempt count keeps its default; aServerThatDoesNotAnswer expects exactly that many
    // requests.
    remote::ReplyTiming timing;
    timing.firstDatagramMs = 400;
    timing.minQuietMs = 60;
    timing.maxQuietMs = 200;
    return timing;
}

// What the window's SAVE writes to `path`, read back as `apply` reads a file.
QList<WantedSetting> savedWanted(ConfigWindow &window, const QString &path)
{
    // The save dialog is told to answer `path` without asking, and is reset straight after so that
    // later saves ask again. cleanup resets it too, in case a test stops in between.
    SaveDialog::setAnswerForTests([path](const QString &) { return path; });
    const bool saved = window.save();
    SaveDialog::setAnswerForTests({});
    // A failed save gives an empty list, which Scene::prepare and the callers treat as failure.
    if (!saved)
        return {};
    return remote::wantedSettings(OpenedConfig::fromFile(window.title(), path));
}

// A scripted server that holds every value the settings give, with their
// rcon password.
void holdAll(ScriptedServer &server, const QList<WantedSetting> &wanted)
{
    server.values.clear();
    for (const WantedSetting &setting : wanted)
        server.values[setting.variable] = setting.value;
    // With no rcon password among the settings, the server's password is empty.
    server.password = remote::ownRconPassword(wanted).value_or(QString());
}

// The first setting on the route, other than those named, that no password is.
QString settingOnRoute(const Title &title, const QList<WantedSetting> &wanted, LiveRoute route,
                       const QStringList &besides = {})
{
    // Goes in the order of `wanted` and skips secrets, so a password value never becomes the
    // changed "game" setting. It returns empty when nothing matches.
    for (const WantedSetting &setting : wanted) {
        if (remote::liveRoute(title, setting.variable) == route && !setting.secret
            && !besides.contains(setting.variable))
            return setting.variable;
    }
    return {};
}

template <typename Widget>
Widget *part(ApplyDialog *dialog, const char *name)
{
    // Parts are looked up by object name, so a renamed widget makes this return null.
    return dialog->findChild<Widget *>(QString::fromLatin1(name));
}

// Opens the window's dialog with its button and points it at the responder.
ApplyDialog *openDialog(ConfigWindow &window, quint16 port)
{
    // The button is found by the name tableText gives kApplyButton. A missing button or dialog
    // gives null, and callers QVERIFY it.
    auto *button = window.control<QPushButton>(tableText(kApplyButton));
    if (!button)
        return nullptr;
    button->click();
    auto *dialog = window.findChild<ApplyDialog *>();
    if (!dialog)
        return nullptr;
    // The timing is set before any work starts, and the address and port send every request to the
    // responder on this machine.
    dialog->setReplyTiming(quickTiming());
    part<QLineEdit>(dialog, "ServerAddress")->setText(QStringLiteral("127.0.0.1"));
    part<QSpinBox>(dialog, "ServerPort")->setValue(port);
    return dialog;
}

// Presses a button of the dialog and waits for the work it starts to end.
[[nodiscard]] bool runToEnd(ApplyDialog *dialog, const char *button)
{
    // The spy exists before the click, so a finish signalled during the click itself is counted by
    // size() and not waited for. Otherwise it waits up to 20 seconds.
    QSignalSpy finished(dialog, &ApplyDialog::workFinished);
    part<QPushButton>(dialog, button)->click();
    return finished.size() == 1 || finished.wait(20000);
}

struct Row {
    QString window;
    QString server;
    QString result;
    QString reason;
};

// The results table, by variable.
QHash<QString, Row> tableRows(ApplyDialog *dialog)
{
    const auto *table = part<QTableWidget>(dialog, "Results");
    QHash<QString, Row> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Rows are keyed by the text of the variable cell; every row is expected to have an item
        // in all five columns.
        rows.insert(table->item(row, VariableColumn)->text(),
                    {table->item(row, WindowColumn)->text(), table->item(row, ServerColumn)->text(),
                     table->item(row, ResultColumn)->text(), table->item(row, ReasonColumn)->text()});
    }
    return rows;
}

QString quoted(const QString &value)
{
    // Values stand in the table's window and server columns between double quotes; this builds the
    // same form for comparing.
    return u'"' + value + u'"';
}

// The requests that change the server: sets and the map restart.
QList<QByteArray> changingRequests(const UdpResponder &responder)
{
    QList<QByteArray> changing;
    for (const QByteArray &request : responder.requests()) {
        // The command is the text after the first space found from index 5 on. startsWith("set")
        // also keeps seta and sets.
        const QByteArray command = request.mid(request.indexOf(' ', 5) + 1);
        if (command.startsWith("set") || command.startsWith("map_restart"))
            changing.append(command);
    }
    return changing;
}

// Every text the dialog shows or tells: labels, cells, tooltips, its title.
QStringList shownTexts(ApplyDialog *dialog)
{
    // Collects the window title, label texts, every widget's tooltip and accessible texts, and
    // each table cell with its tooltip, so one search can show that a password appears nowhere.
    QStringList texts{dialog->windowTitle()};
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text() << label->toolTip();
    for (const QWidget *widget : dialog->findChildren<QWidget *>())
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
    const auto *table = part<QTableWidget>(dialog, "Results");
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            texts << table->item(row, column)->text() << table->item(row, column)->toolTip();
    }
    return texts;
}

// A second-title window saved once (so that the test knows what it gives a
// server) and a scripted server that holds all of it but a few values: one
// plain, one that waits for a restart, one read only, one of the game's,
// and the port, which is never sent to a running server.
struct Scene {
    // Holds server.cfg for the save, and is removed with the Scene.
    QTemporaryDir dir;
    std::unique_ptr<ConfigWindow> window = windowOf(2);
    QList<WantedSetting> wanted;
    ScriptedServer server;
    // plain, latched and readOnly must be on the engine route; prepare refuses the scene
    // otherwise.
    QString plain = QStringLiteral("sv_hostname");
    QString latched = QStringLiteral("sv_maxclients");
    QString readOnly = QStringLiteral("sv_floodProtect");
    // Filled by prepare with the first non-secret setting that needs a map restart.
    QString game;
    QString port = QStringLiteral("net_port");
    QByteArray savedBytes;

    QString savedFile() const { return dir.filePath(QStringLiteral("server.cfg")); }

    // Returns false if the save fails, if any fixed variable is off the engine route, or if no
    // map-restart setting exists. The test then stops at QVERIFY(prepare()) and not at a confusing
    // compare later.
    bool prepare()
    {
        wanted = savedWanted(*window, savedFile());
        savedBytes = readFile(savedFile());
        const Title &title = window->title();
        for (const QString &engine : {plain, latched, readOnly}) {
            if (remote::liveRoute(title, engine) != LiveRoute::Engine)
                return false;
        }
        game = settingOnRoute(title, wanted, LiveRoute::MapRestart);
        if (wanted.isEmpty() || game.isEmpty())
            return false;
        holdAll(server, wanted);
        for (const QString &differs : {plain, latched, readOnly, game, port})
            server.values[differs] += QStringLiteral("0");
        // The scripted server marks the latched one as needing a restart and the read-only one as
        // refusing a set.
        server.latchedOnes.insert(latched);
        server.readOnly.insert(readOnly);
        return true;
    }
    QString windowValue(const QString &variable) const
    {
        // Empty when the variable is not among the saved settings.
        for (const WantedSetting &setting : wanted) {
            if (setting.variable == variable)
                return setting.value;
        }
        return {};
    }
};

// The text of a result, as the table shows it.
QString text(remote::LiveResult result)
{
    // Table cells are compared with the dialog's own wording, so a change of wording does not
    // break these tests.
    return remote::resultText(result);
}

} // namespace

class TestApplyDialog : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void theButtonStandsInFreeSpace_data();
    void theButtonStandsInFreeSpace();
    void theWindowsAddressAndPasswordComeFirst_data();
    void theWindowsAddressAndPasswordComeFirst();
    void compareSaysWhatWillHappen();
    void applyReportsEachVariable_data();
    void applyReportsEachVariable();
    void cancelStopsAfterTheRequestInFlight();
    void aWrongPasswordIsToldAndNeverShown();
    void aServerThatDoesNotAnswer();
    void nothingIsSentWhenTheDialogCannotStart_data();
    void nothingIsSentWhenTheDialogCannotStart();
    void theWindowSendsWhatApplyReadsFromItsSavedFile();
    void keyboardAndScreenReaders();
};

// Runs after every test function, so a save answer set by a failed test cannot reach the next one.
void TestApplyDialog::cleanup()
{
    SaveDialog::setAnswerForTests({});
}

void TestApplyDialog::theButtonStandsInFreeSpace_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

// The button must be visible, enabled, not a default button, and have a tooltip. It must lie
// wholly inside its parent and cross no visible sibling among the window's controls.
void TestApplyDialog::theButtonStandsInFreeSpace()
{
    QFETCH(int, title);
    const std::unique_ptr<ConfigWindow> window = windowOf(title);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *button = window->control<QPushButton>(tableText(kApplyButton));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Apply to Server..."));
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QVERIFY(!button->autoDefault());
    QVERIFY(!button->toolTip().isEmpty());
    // Whole inside its parent, and over no control that shows there.
    QWidget *parent = button->parentWidget();
    QVERIFY(parent->rect().contains(button->geometry()));
    for (QWidget *control : window->controls()) {
        if (control != button && control->parentWidget() == parent && control->isVisible())
            QVERIFY2(!control->geometry().intersects(button->geometry()), qPrintable(control->objectName()));
    }
    // The dialog it opens keeps the window's values from being changed
    // while it works on them.
    button->click();
    auto *dialog = window->findChild<ApplyDialog *>();
    QVERIFY(dialog);
    // The modality is window modal, so the config window takes no input while the dialog is open.
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QTRY_VERIFY(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    // QTRY waits for the dialog to leave the window's children once Escape has closed it.
    QTRY_VERIFY(!window->findChild<ApplyDialog *>()); // closed and gone
}

void TestApplyDialog::theWindowsAddressAndPasswordComeFirst_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("ip");          // typed in the window, not saved
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("address");     // what the dialog offers
    QTest::addColumn<bool>("windowPort");     // the window's port, else the title's default
    QTest::newRow("first title, a usable address") << 1 << "192.0.2.7" << "27961" << "192.0.2.7" << true;
    QTest::newRow("second title, a usable address") << 2 << "192.0.2.7" << "28961" << "192.0.2.7" << true;
    QTest::newRow("every address of the host") << 2 << "0.0.0.0" << "28962" << "127.0.0.1" << true;
    QTest::newRow("the window's placeholder") << 2 << "999.999.999.999" << "28960" << "127.0.0.1" << true;
    // Port "0" is no usable port, so the dialog offers the title's default port.
    QTest::newRow("no address, no usable port") << 1 << "" << "0" << "127.0.0.1" << false;
}

// The IP, port and rcon password are typed into the window without saving. The dialog must take
// them, keep the password masked with a masked accessible name, and show its text nowhere.
void TestApplyDialog::theWindowsAddressAndPasswordComeFirst()
{
    QFETCH(int, title);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, address);
    QFETCH(bool, windowPort);
    const std::unique_ptr<ConfigWindow> window = windowOf(title);
    const Title &t = window->title();
    window->values().setText(t.binding(u"net_ip")->control, ip);
    window->values().setText(t.binding(u"net_port")->control, port);
    window->values().setText(QStringLiteral("Text2"), QStringLiteral("Unsaved9"));
    window->control<QPushButton>(tableText(kApplyButton))->click();
    auto *dialog = window->findChild<ApplyDialog *>();
    QVERIFY(dialog);
    QCOMPARE(part<QLineEdit>(dialog, "ServerAddress")->text(), address);
    QCOMPARE(part<QSpinBox>(dialog, "ServerPort")->value(),
             windowPort ? port.toInt() : int(remote::titleDefaultPort(t)));
    auto *password = part<QLineEdit>(dialog, "RconPassword");
    QCOMPARE(password->text(), QStringLiteral("Unsaved9"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(password->accessibleName(), QStringLiteral("Rcon password (masked)"));
    QVERIFY(!shownTexts(dialog).join(u'\n').contains(QStringLiteral("Unsaved9")));
}

// Compare must fill one row per saved setting, say what Apply would do to each of the five changed
// ones, and send nothing that changes the server.
void TestApplyDialog::compareSaysWhatWillHappen()
{
    Scene scene;
    QVERIFY(scene.prepare());
    UdpResponder responder(scene.server.handler());
    ApplyDialog *dialog = openDialog(*scene.window, responder.port());
    QVERIFY(dialog);
    QVERIFY(runToEnd(dialog, "Compare"));

    const QHash<QString, Row> rows = tableRows(dialog);
    QCOMPARE(rows.size(), scene.wanted.size());
    struct Expected {
        QString variable;
        remote::LiveResult result;
        QString reason; // a part of it
    };
    // Only the start of each reason is matched, through contains, so the wording around it can
    // change.
    const Expected expected[] = {
        {scene.plain, remote::LiveResult::WouldSet, {}},
        {scene.latched, remote::LiveResult::WouldWait, QStringLiteral("restarts")},
        {scene.readOnly, remote::LiveResult::Refused, QStringLiteral("read only")},
        {scene.game, remote::LiveResult::WouldWait, QStringLiteral("map restart")},
        {scene.port, remote::LiveResult::NeedsServerRestart, QStringLiteral("binds it when it starts")},
    };
    for (const Expected &each : expected) {
        const Row row = rows.value(each.variable);
        QCOMPARE(row.result, text(each.result));
        QVERIFY2(row.reason.contains(each.reason), qPrintable(each.variable + QStringLiteral(": ") + row.reason));
        QCOMPARE(row.window, quoted(scene.windowValue(each.variable)));
        // The server column shows the server's value, which prepare made the window's value plus
        // "0".
        QCOMPARE(row.server, quoted(scene.windowValue(each.variable) + u'0'));
    }
    int unchanged = 0;
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        unchanged += row->result == text(remote::LiveResult::Unchanged);
    // Every setting other than the five changed ones is held as it is, so it must read Unchanged.
    QCOMPARE(unchanged, int(rows.size()) - int(std::size(expected)));
    // What differs stands first.
    const auto *table = part<QTableWidget>(dialog, "Results");
    // The changed rows are sorted first, so the first five rows must not read Unchanged.
    for (int row = 0; row < int(std::size(expected)); ++row)
        QVERIFY(table->item(row, ResultColumn)->text() != text(remote::LiveResult::Unchanged));
    QCOMPARE(table->horizontalHeaderItem(ResultColumn)->text(), QStringLiteral("What will happen"));
    // The password is hidden in the table like everywhere.
    const QString rcon = remote::ownRconPassword(scene.wanted).value();
    // The row is found by the password flag, which is distinct from secret. Its window cell must
    // show kHiddenSecret, not the value.
    const auto password = std::find_if(scene.wanted.cbegin(), scene.wanted.cend(),
                                       [](const WantedSetting &setting) { return setting.password; });
    QVERIFY(password != scene.wanted.cend());
    QCOMPARE(rows.value(password->variable).window, quoted(kHiddenSecret.toString()));
    QVERIFY(!shownTexts(dialog).join(u'\n').contains(rcon));

    // Nothing was sent that changes the server, and the summary counts.
    QCOMPARE(changingRequests(responder), QList<QByteArray>());
    const QString status = part<QLabel>(dialog, "Status")->text();
    // Only the plain setting would be set at once; the latched one, the game one and the port
    // wait, and the read-only one is refused.
    QVERIFY2(status.contains(QStringLiteral("1 would be set")), qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("A map restart would be needed")), qPrintable(status));
    QVERIFY(part<QPushButton>(dialog, "Apply")->isEnabled());
    QVERIFY(!part<QPushButton>(dialog, "CancelWork")->isEnabled());
}

void TestApplyDialog::applyReportsEachVariable_data()
{
    // Index 0 of the MapRestart list never restarts; index 1 restarts when a set needs it.
    QTest::addColumn<int>("restart"); // the choice's place in its list
    QTest::addColumn<bool>("restarts");
    QTest::newRow("never restart") << 0 << false;
    QTest::newRow("restart if needed") << 1 << true;
}

// Apply runs with scr_motd typed but not saved, and the rows and the server's values are then
// checked per variable. When a restart is chosen, one map_restart must follow every set. The saved
// file must not change.
void TestApplyDialog::applyReportsEachVariable()
{
    QFETCH(int, restart);
    QFETCH(bool, restarts);
    Scene scene;
    QVERIFY(scene.prepare());
    // A value changed in the window after the save goes too: the window's
    // values count, saved or not.
    const Binding *motd = scene.window->title().binding(u"scr_motd");
    QVERIFY(motd);
    scene.window->values().setText(motd->control, QStringLiteral("Typed, not saved"));
    UdpResponder responder(scene.server.handler());
    ApplyDialog *dialog = openDialog(*scene.window, responder.port());
    QVERIFY(dialog);
    part<QComboBox>(dialog, "MapRestart")->setCurrentIndex(restart);
    QVERIFY(runToEnd(dialog, "Apply"));

    const QHash<QString, Row> rows = tableRows(dialog);
    const auto resultOf = [&rows](const QString &variable) { return rows.value(variable).result; };
    using remote::LiveResult;
    QCOMPARE(resultOf(scene.plain), text(LiveResult::Set));
    // scr_motd is treated like the map-restart setting here: it is Set only when the restart is
    // run.
    QCOMPARE(resultOf(QStringLiteral("scr_motd")), restarts ? text(LiveResult::Set) : text(LiveResult::WaitsForRestart));
    QCOMPARE(resultOf(scene.latched), restarts ? text(LiveResult::Set) : text(LiveResult::WaitsForRestart));
    QCOMPARE(resultOf(scene.game), restarts ? text(LiveResult::Set) : text(LiveResult::WaitsForRestart));
    QCOMPARE(resultOf(scene.readOnly), text(LiveResult::Refused));
    QVERIFY(rows.value(scene.readOnly).reason.contains(QStringLiteral("read only")));
    QCOMPARE(resultOf(scene.port), text(LiveResult::NeedsServerRestart));
    QCOMPARE(rows.value(QStringLiteral("scr_motd")).window, QStringLiteral("\"Typed, not saved\""));
    // The server now holds what was set; the read-only and the port kept theirs.
    QCOMPARE(scene.server.values[scene.plain], scene.windowValue(scene.plain));
    QCOMPARE(scene.server.values[QStringLiteral("scr_motd")], QStringLiteral("Typed, not saved"));
    // The read-only setting and the port keep the "0" prepare gave them; the port's set command
    // must never be sent.
    QCOMPARE(scene.server.values[scene.readOnly], scene.windowValue(scene.readOnly) + u'0');
    QCOMPARE(scene.server.values[scene.port], scene.windowValue(scene.port) + u'0');
    QCOMPARE(rows.value(scene.plain).server, quoted(scene.windowValue(scene.plain)));
    QCOMPARE(part<QTableWidget>(dialog, "Results")->horizontalHeaderItem(ResultColumn)->text(),
             QStringLiteral("What happened"));

    // One map restart, after every set, when asked and needed.
    const QList<QByteArray> changing = changingRequests(responder);
    QCOMPARE(changing.count("map_restart 0"), restarts ? 1 : 0);
    if (restarts)
        QCOMPARE(changing.last(), QByteArray("map_restart 0"));
    QVERIFY(!changing.contains(remote::setCommand(scene.port, scene.windowValue(scene.port))));
    const QString status = part<QLabel>(dialog, "Status")->text();
    QVERIFY2(status.contains(restarts ? QStringLiteral("The map restarted") : QStringLiteral("A map restart applies")),
             qPrintable(status));
    // Nothing was written: the saved file is as it was.
    QCOMPARE(readFile(scene.savedFile()), scene.savedBytes);
}

void TestApplyDialog::cancelStopsAfterTheRequestInFlight()
{
    Scene scene;
    QVERIFY(scene.prepare());
    // A 150 ms reply delay keeps the first set waiting long enough for Cancel to come while it is
    // in flight.
    scene.server.replyDelayMs = 150;
    UdpResponder responder(scene.server.handler());
    ApplyDialog *dialog = openDialog(*scene.window, responder.port());
    QVERIFY(dialog);
    QSignalSpy finished(dialog, &ApplyDialog::workFinished);
    part<QPushButton>(dialog, "Apply")->click();
    QVERIFY(dialog->isWorking());
    QVERIFY(!part<QPushButton>(dialog, "Apply")->isEnabled());
    // Cancelled while the first set waits for its reply.
    QTRY_VERIFY_WITH_TIMEOUT(!changingRequests(responder).isEmpty(), 10000);
    // Cancel waits for the reply in flight, so workFinished has not yet come and the dialog stays
    // open.
    part<QPushButton>(dialog, "CancelWork")->click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(finished.size(), 0);
    QVERIFY(finished.wait(5000));
    const qsizetype sentAtTheEnd = responder.requests().size();
    // Waits twice the first-reply timeout, 800 ms here, to show that no request follows after the
    // work ended.
    QTest::qWait(2 * quickTiming().firstDatagramMs);
    QCOMPARE(responder.requests().size(), sentAtTheEnd); // nothing further

    const QList<QByteArray> changing = changingRequests(responder);
    QCOMPARE(changing.size(), 1);
    const QHash<QString, Row> rows = tableRows(dialog);
    QString sentVariable;
    int notSent = 0;
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        // Only the one set that was sent reads NotReadBack; every setting not reached reads
        // Cancelled.
        if (row->result == text(remote::LiveResult::NotReadBack))
            sentVariable = row.key();
        notSent += row->result == text(remote::LiveResult::Cancelled);
    }
    // The variable is matched between spaces so that it cannot match part of another name.
    QVERIFY(changing.first().contains(' ' + sentVariable.toLatin1() + ' '));
    QVERIFY(notSent > 0);
    const QString status = part<QLabel>(dialog, "Status")->text();
    QVERIFY2(status.contains(QStringLiteral("Cancelled after %1 was sent; %2 not sent").arg(sentVariable).arg(notSent)),
             qPrintable(status));
    QVERIFY(part<QPushButton>(dialog, "Apply")->isEnabled());
}

// The server refuses the typed password, so nothing is set. Every row fails without a server
// value, and neither the wrong password nor the right one appears anywhere.
void TestApplyDialog::aWrongPasswordIsToldAndNeverShown()
{
    Scene scene;
    QVERIFY(scene.prepare());
    UdpResponder responder(scene.server.handler());
    ApplyDialog *dialog = openDialog(*scene.window, responder.port());
    QVERIFY(dialog);
    const QString wrong = QStringLiteral("NotTheOne7");
    part<QLineEdit>(dialog, "RconPassword")->setText(wrong);
    QVERIFY(runToEnd(dialog, "Apply"));
    const QString status = part<QLabel>(dialog, "Status")->text();
    QVERIFY2(status.contains(QStringLiteral("refuses the rcon password")), qPrintable(status));
    QCOMPARE(changingRequests(responder), QList<QByteArray>());
    for (const Row &row : tableRows(dialog)) {
        QCOMPARE(row.result, text(remote::LiveResult::Failed));
        QCOMPARE(row.server, u"(not read)"_qs);
    }
    const QString shown = shownTexts(dialog).join(u'\n');
    QVERIFY(!shown.contains(wrong));
    QVERIFY(!shown.contains(scene.server.password));
    QCOMPARE(part<QLineEdit>(dialog, "RconPassword")->echoMode(), QLineEdit::Password);
}

// A silent server must get exactly one request per attempt and no more. The dialog must say it
// does not answer and read no server value.
void TestApplyDialog::aServerThatDoesNotAnswer()
{
    Scene scene;
    QVERIFY(scene.prepare());
    scene.server.silent = true;
    UdpResponder responder(scene.server.handler());
    ApplyDialog *dialog = openDialog(*scene.window, responder.port());
    QVERIFY(dialog);
    QVERIFY(runToEnd(dialog, "Compare"));
    const QString status = part<QLabel>(dialog, "Status")->text();
    QVERIFY2(status.contains(QStringLiteral("does not answer")), qPrintable(status));
    QCOMPARE(responder.requests().size(), quickTiming().attempts);
    // A report that never got an answer must not let a row claim the server lacks a variable.
    QVERIFY(!dialog->lastReport()->answered);
    // Nothing was read: no row says the server lacks the variable.
    for (const Row &row : tableRows(dialog)) {
        QCOMPARE(row.result, text(remote::LiveResult::Failed));
        QCOMPARE(row.server, u"(not read)"_qs);
    }
    QVERIFY(part<QPushButton>(dialog, "Compare")->isEnabled());
}

void TestApplyDialog::nothingIsSentWhenTheDialogCannotStart_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("hostName"); // typed in the window
    QTest::addColumn<QString>("told");
    QTest::newRow("no address") << "" << "pw" << "Host" << "Give the server's address";
    // The address field takes a port after a colon; 70000 is above the largest port, 65535.
    QTest::newRow("a port out of range") << "127.0.0.1:70000" << "pw" << "Host" << "not a number from 1 to 65535";
    QTest::newRow("no password") << "127.0.0.1" << "" << "Host" << "Give the server's rcon password";
    QTest::newRow("a password the console cannot send") << "127.0.0.1" << "p\"w" << "Host"
                                                         << "cannot open the remote console";
    // A quote and a semicolon in the host name would end the quoted value and start a new console
    // command.
    QTest::newRow("a value that would run a command") << "127.0.0.1" << "pw" << "Host\";quit;\""
                                                       << "The window's values cannot be sent";
}

// Each bad input is refused when Apply is pressed: no work starts, the status says why, no request
// reaches the responder within 100 ms, and workFinished never comes.
void TestApplyDialog::nothingIsSentWhenTheDialogCannotStart()
{
    QFETCH(QString, address);
    QFETCH(QString, password);
    QFETCH(QString, hostName);
    QFETCH(QString, told);
    const std::unique_ptr<ConfigWindow> window = windowOf(2);
    ScriptedServer server;
    UdpResponder responder(server.handler());
    ApplyDialog *dialog = openDialog(*window, responder.port());
    QVERIFY(dialog);
    window->values().setText(QStringLiteral("Text26"), hostName);
    part<QLineEdit>(dialog, "ServerAddress")->setText(address);
    part<QLineEdit>(dialog, "RconPassword")->setText(password);
    QSignalSpy finished(dialog, &ApplyDialog::workFinished);
    part<QPushButton>(dialog, "Apply")->click();
    QVERIFY(!dialog->isWorking());
    const QString status = part<QLabel>(dialog, "Status")->text();
    QVERIFY2(status.contains(told), qPrintable(status));
    QTest::qWait(100);
    QCOMPARE(responder.requests().size(), 0);
    QCOMPARE(finished.size(), 0);
}

// The settings before the change are read from the opened file, and the server holds all of them.
// The sets the dialog sends must equal, one for one, those built from the file the window then
// saves, taking only the values the server does not already hold.
void TestApplyDialog::theWindowSendsWhatApplyReadsFromItsSavedFile()
{
    // An admin's file with a seta, a variable of its own and a comment,
    // opened in the window and changed there: the dialog sends what apply
    // sends for the file the window then saves, word for word.
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("admin.cfg"));
    writeFile(opened, "// the admin's own\n"
                      "seta sv_hostname \"Night Shift\"\n"
                      "set scr_motd \"Welcome\"\n"
                      "set rconpassword \"Sekrit5\"\n"
                      "sets tarnex_clan \"Quorlin\"\n"
                      "set scr_friendlyfire \"0\"\n"
                      "map_rotate\n");
    const std::unique_ptr<ConfigWindow> window = windowOf(1);
    QVERIFY(window->openFile(opened));
    const QList<WantedSetting> before = remote::wantedSettings(OpenedConfig::fromFile(window->title(), opened));
    window->values().setText(window->title().binding(u"sv_hostname")->control, QStringLiteral("Day Shift"));
    window->values().setText(window->title().binding(u"scr_motd")->control, QStringLiteral("Welcome back"));

    ScriptedServer server;
    holdAll(server, before);
    const QMap<QString, QString> held = server.values;
    UdpResponder responder(server.handler());
    ApplyDialog *dialog = openDialog(*window, responder.port());
    QVERIFY(dialog);
    // The rcon password comes from the opened file when the window has none typed.
    QCOMPARE(part<QLineEdit>(dialog, "RconPassword")->text(), QStringLiteral("Sekrit5"));
    QVERIFY(runToEnd(dialog, "Apply"));
    QVERIFY2(dialog->lastReport()->problem.isEmpty(), qPrintable(dialog->lastReport()->problem));

    const QList<WantedSetting> saved = savedWanted(*window, dir.filePath(QStringLiteral("saved.cfg")));
    QVERIFY(!saved.isEmpty());
    QHash<QString, Row> rows = tableRows(dialog);
    QCOMPARE(rows.size(), saved.size());
    QList<QByteArray> expectedSets;
    for (const WantedSetting &setting : saved) {
        QVERIFY2(rows.contains(setting.variable), qPrintable(setting.variable));
        QCOMPARE(rows.value(setting.variable).window,
                 quoted(setting.secret ? kHiddenSecret.toString() : setting.value));
        if (held.value(setting.variable) != setting.value)
            expectedSets.append(remote::setCommand(setting.variable, setting.value, setting.command));
    }
    QCOMPARE(changingRequests(responder), expectedSets);
    // Of everything in the file, only the two values changed in the window differ from the server,
    // so only they are sent.
    QCOMPARE(expectedSets, (QList<QByteArray>{"seta sv_hostname \"Day Shift\"", "set scr_motd \"Welcome back\""}));
}

void TestApplyDialog::keyboardAndScreenReaders()
{
    const std::unique_ptr<ConfigWindow> window = windowOf(2);
    window->show();
    ScriptedServer server;
    // A 300 ms reply delay keeps the Compare request unanswered while Escape is pressed.
    server.replyDelayMs = 300;
    UdpResponder responder(server.handler());
    ApplyDialog *dialog = openDialog(*window, responder.port());
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // Every control that takes the focus has a name, and Tab walks them in
    // the order they stand.
    const QStringList order{QStringLiteral("ServerAddress"), QStringLiteral("ServerPort"),
                            QStringLiteral("RconPassword"), QStringLiteral("MapRestart"),
                            QStringLiteral("Compare"), QStringLiteral("Apply"), QStringLiteral("Results"),
                            QStringLiteral("Close")};
    part<QLineEdit>(dialog, "ServerAddress")->setFocus();
    QStringList visited;
    for (int step = 0; step < int(order.size()); ++step) {
        QWidget *focus = QApplication::focusWidget();
        // Climbs from an inner editor, which has no object name, to the named control that owns
        // it.
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget(); // the spin box's and the list's own editors
        QVERIFY(focus);
        visited << focus->objectName();
        QVERIFY2(!focus->accessibleName().isEmpty(), qPrintable(focus->objectName()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, order);
    // A caption with an underlined letter leads to its control.
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        // A caption with an & mnemonic must have a buddy, or its shortcut letter would lead
        // nowhere.
        if (label->text().contains(u'&'))
            QVERIFY2(label->buddy(), qPrintable(label->text()));
    }
    // Escape while the work runs cancels it, and the dialog stays to say
    // what became of it; Escape then closes it.
    QSignalSpy finished(dialog, &ApplyDialog::workFinished);
    part<QPushButton>(dialog, "Compare")->click();
    QVERIFY(dialog->isWorking());
    QTRY_VERIFY_WITH_TIMEOUT(!responder.requests().isEmpty(), 5000); // the list is asked for
    // The first Escape cancels the running work instead of closing the dialog, and only the one
    // request already sent is made.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(finished.size(), 0); // its reply is waited for
    QVERIFY(finished.wait(5000));
    QCOMPARE(responder.requests().size(), 1);
    QVERIFY(dialog->isVisible());
    QVERIFY(part<QLabel>(dialog, "Status")->text().startsWith(QStringLiteral("Cancelled")));
    // With no work running, Escape closes the dialog and it is removed from the window's children.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window->findChild<ApplyDialog *>());
}

// QTEST_MAIN makes the QApplication these widget tests need.
QTEST_MAIN(TestApplyDialog)
#include "test_apply_dialog.moc"
