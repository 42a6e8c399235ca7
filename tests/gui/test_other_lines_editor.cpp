// "Other Lines (N)..." edits what an opened config sets beyond the window's
// boxes: a value changed in place, a variable added before the map starts,
// one removed with every command of it, passwords masked, commands only
// listed; the edits are held until SAVE and written through it, and the real
// engine reads what was saved.

#include "core/engine/console_commands.h"
#include "core/titles/common_variables.h"
#include "gui/add_variable_dialog.h"
#include "gui/open_dialog.h"
#include "gui/other_lines_window.h"
#include "gui/save_dialog.h"
#include "gui/unsaved_changes.h"
#include "support/core/dedicated_server.h"
#include "support/core/files.h"
#include "support/gui/shown_messages.h"
#include "support/gui/title_windows.h"

#include <QAccessible>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// A private match's config as an admin keeps it: settings of the windows,
// variables they have no box for (a password among them), commands, and the
// map started last.
const QByteArray kMatchConfig = "// Private match\n"
                                "set sv_hostname \"Clan Match\"\n"
                                "set g_password \"oldpass\"\n"
                                "set sv_fps \"20\"\n"
                                "set g_log \"games_mp.log\"\n"
                                "set _IRC \"#oldchannel\"\n"
                                "set _Admin \"Kim\"\n"
                                "exec punkbuster.cfg\n"
                                "pb_sv_enable\n"
                                "map_rotate\n";

// Column indices of the list's table: the name of a variable or the whole text of a command sits
// in NameColumn, and a command's cell spans NameColumn and ValueColumn.
enum Column { LineColumn, NameColumn, ValueColumn, MeaningColumn };

// The row of a variable or command in the list; -1 when it has none.
int rowOf(const QTableWidget *table, const QString &name)
{
    // Scans the rows in order and returns the first whose Name text matches exactly and
    // case-sensitively, so "_irc" would not find "_IRC", and a command is found by its whole line,
    // such as "exec punkbuster.cfg".
    for (int row = 0; row < table->rowCount(); ++row) {
        // The Name item is used without a check, so every row of the table must have one.
        if (table->item(row, NameColumn)->text() == name)
            return row;
    }
    // Callers compare with -1 to prove that a row is gone, for example _IRC after Delete.
    return -1;
}

// The open editor of a value, if any.
QLineEdit *valueEditor(QTableWidget *table)
{
    // Searches the table's descendants by object name, so it finds only the editor named
    // "OtherLinesValue"; once editing ends this turns null, and the callers poll for that with
    // QTRY_VERIFY.
    return table->findChild<QLineEdit *>(QStringLiteral("OtherLinesValue"));
}

// Changes a value with the keyboard alone: to its row, F2, the new value,
// Return.
void typeValue(QTableWidget *table, const QString &variable, const QString &value)
{
    // Focus and a current cell send F2 to the cell the keyboard is on, as it would be for a user;
    // F2 is the item view's edit-key trigger.
    table->setFocus();
    table->setCurrentCell(rowOf(table, variable), ValueColumn);
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit *editor = valueEditor(table);
    QVERIFY(editor);
    // Selecting everything lets the typed text replace the old value, so "20" becomes "30" rather
    // than a mix of both.
    editor->selectAll();
    QTest::keyClicks(editor, value);
    // Return commits the value to the table and closes the editor, which can go away after the
    // event returns, hence the polling check below.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!valueEditor(table));
}

// What a screen reader calls a cell.
QString accessibleNameOf(QTableWidget *table, int row, int column)
{
    // Without an accessible table interface, the sentinel strings make a failing comparison show
    // the reason instead of dereferencing null.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
    if (!view || !view->tableInterface())
        return QStringLiteral("<no table interface>");
    // cellAt takes model coordinates; the tests expect names in the form "name, column meaning,
    // content", such as "sv_fps, value, 20".
    QAccessibleInterface *cell = view->tableInterface()->cellAt(row, column);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
}

} // namespace

// Each test slot opens its own fresh copy of a config file through a new window, and cleanup()
// clears the dialog hooks after every slot and data row.
class TestOtherLinesEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void editAddRemoveAndSave_data();
    void editAddRemoveAndSave();
    void passwordsAreMasked();
    void commandsAreOnlyListed();
    void valueRunningACommandIsRefusedAtSave_data();
    void valueRunningACommandIsRefusedAtSave();
    void addDialogChangesNothingWhenLeft_data();
    void addDialogChangesNothingWhenLeft();
    void addDialogPointsElsewhere_data();
    void addDialogPointsElsewhere();
    void misreadValuesAreMarked();
    void editsAreHeldUntilSaveOrOpen();
    void keyboardAlone();

private:
    std::unique_ptr<ConfigWindow> opened(int titleId, const QByteArray &bytes);
    OtherLinesWindow *listOf(ConfigWindow &window);
    // SAVE to the file the window opened; its bytes afterwards.
    QByteArray saved(ConfigWindow &window);

    // The one config path in the temporary directory that every test writes, opens and saves
    // through.
    QString m_path;
    // Messages shown to the user while recording is on; opened() empties it after opening, so only
    // messages from later steps count.
    QList<ShownMessage> m_messages;
    // Created with the test object and removed when it is destroyed, after all tests have run.
    QTemporaryDir m_dir;
};

void TestOtherLinesEditor::initTestCase()
{
    // Test mode moves QStandardPaths to test locations, so settings written during the run stay
    // out of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // A failure in initTestCase skips every test, since m_path would name no usable directory.
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("match.cfg"));
}

void TestOtherLinesEditor::cleanup()
{
    // Runs after each test function and each data row; with the hooks reset, one test's canned
    // answers cannot answer another test's dialogs.
    stopRecordingShownMessages();
    OpenDialog::setAnswerForTests({});
    SaveDialog::setAnswerForTests({});
    setUnsavedAnswerForTests({});
}

std::unique_ptr<ConfigWindow> TestOtherLinesEditor::opened(int titleId, const QByteArray &bytes)
{
    // The file is rewritten first because earlier tests save over it.
    writeFile(m_path, bytes);
    // A new window for each call, owned by the returned pointer, so no edits carry over between
    // tests.
    auto window = windowOf(titleId);
    recordShownMessages(m_messages);
    // The hook answers every open prompt with m_path, so open() loads the file without a file
    // dialog.
    OpenDialog::setAnswerForTests([this](const QString &) { return m_path; });
    window->open();
    m_messages.clear();
    return window;
}

OtherLinesWindow *TestOtherLinesEditor::listOf(ConfigWindow &window)
{
    // Showing the list and then fetching it gives the same list window again after it has been
    // closed, still holding its edits, as editsAreHeldUntilSaveOrOpen relies on.
    window.showOtherLines();
    return window.otherLinesWindow();
}

QByteArray TestOtherLinesEditor::saved(ConfigWindow &window)
{
    // The save hook answers with the same path, so save() overwrites the opened file; when the
    // save is refused, readFile returns the bytes that were there before.
    SaveDialog::setAnswerForTests([this](const QString &) { return m_path; });
    window.save();
    return readFile(m_path);
}

void TestOtherLinesEditor::editAddRemoveAndSave_data()
{
    // Both titles must edit, add, remove and save alike.
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestOtherLinesEditor::editAddRemoveAndSave()
{
    QFETCH(int, title);
    const auto window = opened(title, kMatchConfig);
    // The count leaves out the comment and sv_hostname, which has a box: 10 lines − 2 = 8 listed
    // lines.
    QCOMPARE(window->control<QPushButton>(QStringLiteral("Command6"))->text(), QStringLiteral("Other Lines (8)..."));
    OtherLinesWindow *list = listOf(*window);
    QTableWidget *table = list->table();
    QCOMPARE(table->rowCount(), 8);
    // LineColumn holds the 1-based line number in the file: the comment is 1, sv_hostname 2,
    // g_password 3, sv_fps 4.
    QCOMPARE(table->item(rowOf(table, u"sv_fps"_qs), LineColumn)->text(), QStringLiteral("4"));
    QCOMPARE(table->item(rowOf(table, u"_IRC"_qs), ValueColumn)->text(), QStringLiteral("#oldchannel"));
    QVERIFY(!window->hasUnsavedChanges());

    // A password and a plain value are both edited; the expected bytes below show each one changed
    // in its own line.
    typeValue(table, u"g_password"_qs, u"newpass"_qs);
    typeValue(table, u"sv_fps"_qs, u"30"_qs);
    QVERIFY(window->hasUnsavedChanges());
    QCOMPARE(table->item(rowOf(table, u"sv_fps"_qs), ValueColumn)->text(), QStringLiteral("30"));
    // Bold marks a value that differs from the file; after SAVE it turns plain again.
    QVERIFY(table->item(rowOf(table, u"sv_fps"_qs), ValueColumn)->font().bold());

    AddVariableDialog *dialog = list->addVariable();
    QVERIFY(dialog);
    QTest::keyClicks(dialog->nameBox(), u"sv_wwwBaseURL"_qs);
    QTest::keyClicks(dialog->valueBox(), u"http://files.example/cod"_qs);
    // Ok adds the row with "new" in place of a line number and makes it current.
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    const int added = rowOf(table, u"sv_wwwBaseURL"_qs);
    QVERIFY(added >= 0);
    QCOMPARE(table->item(added, LineColumn)->text(), QStringLiteral("new"));
    QCOMPARE(table->currentRow(), added);

    table->setFocus();
    table->setCurrentCell(rowOf(table, u"_IRC"_qs), ValueColumn);
    QVERIFY(list->removeButton()->isEnabled());
    // Delete on the value cell removes the whole row; the count stays at 8 because one variable
    // was removed and one added: 8 − 1 + 1.
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(rowOf(table, u"_IRC"_qs), -1);
    QCOMPARE(window->control<QPushButton>(QStringLiteral("Command6"))->text(), QStringLiteral("Other Lines (8)..."));

    // Only the edited lines differ; the new one stands before the map starts.
    const QByteArray bytes = saved(*window);
    // The message is built only when the list is not empty, so a failure shows the first message
    // without indexing an empty list.
    QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].text));
    // _IRC's line is gone, and the marker comment and the new set line come directly before
    // map_rotate, the last line.
    QCOMPARE(bytes, QByteArray("// Private match\n"
                               "set sv_hostname \"Clan Match\"\n"
                               "set g_password \"newpass\"\n"
                               "set sv_fps \"30\"\n"
                               "set g_log \"games_mp.log\"\n"
                               "set _Admin \"Kim\"\n"
                               "exec punkbuster.cfg\n"
                               "pb_sv_enable\n"
                               "// Added by Tarnex Config\n"
                               "set sv_wwwBaseURL \"http://files.example/cod\"\n"
                               "map_rotate\n"));
    // After a successful SAVE the window no longer reports unsaved changes.
    QVERIFY(!window->hasUnsavedChanges());
    // The list shows the file as saved.
    QCOMPARE(table->item(rowOf(table, u"sv_wwwBaseURL"_qs), LineColumn)->text(), QStringLiteral("10"));
    QVERIFY(!table->item(rowOf(table, u"sv_fps"_qs), ValueColumn)->font().bold());

    // QSKIP marks the test as skipped from here on; every check above has still run.
    if (!DedicatedServer::available())
        QSKIP("The dedicated server is not installed: what it reads is not checked.");
    // The saved bytes go to the real server, which is asked for these variables' values.
    const DedicatedServer::ReadBack read =
        DedicatedServer::readBack(bytes, {u"g_password"_qs, u"sv_fps"_qs, u"sv_wwwBaseURL"_qs, u"_IRC"_qs, u"g_log"_qs});
    QVERIFY2(read.ran, qPrintable(read.problem));
    QCOMPARE(read.value(u"g_password"_qs), QByteArray("newpass"));
    QCOMPARE(read.value(u"sv_fps"_qs), QByteArray("30"));
    // Asked above in mixed case, the name is looked up here in lower case.
    QCOMPARE(read.value(u"sv_wwwbaseurl"_qs), QByteArray("http://files.example/cod"));
    QCOMPARE(read.value(u"g_log"_qs), QByteArray("games_mp.log"));
    // The value is an optional; _IRC must have none at all now that its set line is gone, and any
    // value it has is shown on failure.
    QVERIFY2(!read.value(u"_irc"_qs), read.value(u"_irc"_qs).value_or(QByteArray()).constData());
}

void TestOtherLinesEditor::passwordsAreMasked()
{
    const auto window = opened(2, kMatchConfig + "set admin_password \"modsecret\"\n");
    QTableWidget *table = listOf(*window)->table();
    const struct {
        QString variable;
        QString value;
    } passwords[] = {{u"g_password"_qs, u"oldpass"_qs}, {u"admin_password"_qs, u"modsecret"_qs}};
    for (const auto &password : passwords) {
        const int row = rowOf(table, password.variable);
        QVERIFY2(row >= 0, qPrintable(password.variable));
        // The mask is always eight asterisks, whatever the length: "oldpass" has 7 letters and
        // "modsecret" 9.
        QCOMPARE(table->item(row, ValueColumn)->text(), QStringLiteral("********"));
        QCOMPARE(accessibleNameOf(table, row, ValueColumn), password.variable + u", value, masked"_qs);
        // Every column's tooltip and accessible name are checked, so the secret shows nowhere in
        // the row.
        for (int column = LineColumn; column <= MeaningColumn; ++column) {
            QTableWidgetItem *item = table->item(row, column);
            QVERIFY(!item->toolTip().contains(password.value));
            QVERIFY(!accessibleNameOf(table, row, column).contains(password.value));
        }
    }
    // A value that is not a password is spoken as it stands.
    QCOMPARE(accessibleNameOf(table, rowOf(table, u"sv_fps"_qs), ValueColumn), QStringLiteral("sv_fps, value, 20"));
    QCOMPARE(accessibleNameOf(table, rowOf(table, u"g_log"_qs), MeaningColumn),
             u"g_log, what it does, "_qs + variableMeaning(window->title(), u"g_log"));

    // The editor masks it too, with the eye of the password boxes.
    const int row = rowOf(table, u"g_password"_qs);
    table->setFocus();
    table->setCurrentCell(row, ValueColumn);
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit *editor = valueEditor(table);
    QVERIFY(editor);
    // The editor holds the real text behind the password echo mode, so editing works on the actual
    // value.
    QCOMPARE(editor->echoMode(), QLineEdit::Password);
    QCOMPARE(editor->text(), QStringLiteral("oldpass"));
    QAction *eye = editor->findChild<QAction *>(u"OtherLinesValueReveal"_qs);
    QVERIFY(eye);
    // The eye action switches the same editor to Normal echo mode.
    eye->trigger();
    QCOMPARE(editor->echoMode(), QLineEdit::Normal);
    // Escape throws the edit away, so toggling the eye alone records no change.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!valueEditor(table));
    QVERIFY(!window->hasUnsavedChanges());

    // A click on the cell's eye shows the password in the list, another hides it.
    const QRect cell = table->visualItemRect(table->item(row, ValueColumn));
    // The eye lies at the cell's left edge in a square as wide as the cell is high, so its center
    // is half a height in: a 30 px cell starting at x = 200 is clicked at x = 215.
    const QPoint onEye(cell.left() + cell.height() / 2, cell.center().y());
    // Item views take mouse events on the viewport, and visualItemRect gives viewport coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, onEye);
    QCOMPARE(table->item(row, ValueColumn)->text(), QStringLiteral("oldpass"));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, onEye);
    QCOMPARE(table->item(row, ValueColumn)->text(), QStringLiteral("********"));
}

void TestOtherLinesEditor::commandsAreOnlyListed()
{
    const auto window = opened(2, kMatchConfig);
    OtherLinesWindow *list = listOf(*window);
    QTableWidget *table = list->table();
    const struct {
        QString text;
        QString does;
    } commands[] = {{u"exec punkbuster.cfg"_qs, u"runs another config file"_qs},
                    {u"pb_sv_enable"_qs, u"a command of the PunkBuster anticheat"_qs},
                    {u"map_rotate"_qs, u"starts the map rotation"_qs}};
    // For each command: its meaning, the span, no edit flag, Remove disabled, no editor on F2, and
    // no removal on Delete.
    for (const auto &command : commands) {
        const int row = rowOf(table, command.text);
        QVERIFY2(row >= 0, qPrintable(command.text));
        QCOMPARE(table->item(row, MeaningColumn)->text(), command.does);
        // A span of 2 lets the command's text cover the Name and Value columns, as there is no
        // value to show.
        QCOMPARE(table->columnSpan(row, NameColumn), 2);
        QVERIFY(!(table->item(row, ValueColumn)->flags() & Qt::ItemIsEditable));
        table->setFocus();
        table->setCurrentCell(row, ValueColumn);
        QVERIFY(!list->removeButton()->isEnabled());
        QTest::keyClick(table, Qt::Key_F2);
        QVERIFY(!valueEditor(table));
        QTest::keyClick(table, Qt::Key_Delete);
        // The same row index after Delete proves that the row stayed where it was.
        QCOMPARE(rowOf(table, command.text), row);
        QCOMPARE(accessibleNameOf(table, row, NameColumn), command.text + u", command, read-only"_qs);
    }
    QVERIFY(!window->hasUnsavedChanges());
    // Saving with no edits writes the file byte for byte as it was opened.
    QCOMPARE(saved(*window), kMatchConfig);
}

void TestOtherLinesEditor::valueRunningACommandIsRefusedAtSave_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("add");
    // Each value closes the quotes and starts a "quit" command with a semicolon; the added one has
    // no closing quote.
    QTest::newRow("in place") << "g_log" << "x\";quit;\"" << false;
    QTest::newRow("in place, a password") << "g_password" << "x\";quit;\"" << false;
    QTest::newRow("added") << "sv_wwwBaseURL" << "x\";quit" << true;
}

void TestOtherLinesEditor::valueRunningACommandIsRefusedAtSave()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, add);
    const auto window = opened(2, kMatchConfig);
    OtherLinesWindow *list = listOf(*window);
    // The added case fills and accepts the dialog directly, without typing.
    if (add) {
        AddVariableDialog *dialog = list->addVariable();
        dialog->nameBox()->setText(variable);
        dialog->valueBox()->setText(value);
        dialog->accept();
    } else {
        typeValue(list->table(), variable, value);
    }
    QVERIFY(window->hasUnsavedChanges());
    // The file keeps its old bytes, so a refused save writes nothing at all.
    QCOMPARE(saved(*window), kMatchConfig);
    QCOMPARE(m_messages.size(), 1);
    // The single message must name the variable followed by ": " and quote the command "quit".
    QVERIFY2(m_messages[0].text.contains(variable + u": "_qs) && m_messages[0].text.contains(u"\"quit\""_qs),
             qPrintable(m_messages[0].text));
    // The edit stays, for the admin to fix.
    QVERIFY(window->hasUnsavedChanges());

    // A semicolon alone is safe: the value is saved in double quotes.
    typeValue(list->table(), variable, u"a;b"_qs);
    m_messages.clear();
    const QByteArray bytes = saved(*window);
    QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].text));
    // contains is used because the added variable's line sits before map_rotate, not in the edited
    // line's place.
    QVERIFY2(bytes.contains("set " + variable.toLatin1() + " \"a;b\"\n"), bytes.constData());
}

void TestOtherLinesEditor::addDialogChangesNothingWhenLeft_data()
{
    QTest::addColumn<bool>("escape"); // else Cancel
    QTest::newRow("Escape") << true;
    QTest::newRow("Cancel") << false;
}

void TestOtherLinesEditor::addDialogChangesNothingWhenLeft()
{
    QFETCH(bool, escape);
    const auto window = opened(2, kMatchConfig);
    OtherLinesWindow *list = listOf(*window);
    const int rows = list->table()->rowCount();
    AddVariableDialog *dialog = list->addVariable();
    QTest::keyClicks(dialog->nameBox(), u"sv_wwwDownload"_qs);
    QTest::keyClicks(dialog->valueBox(), u"1"_qs);
    // The dialog is checked to be visible first, so the check that follows proves that leaving
    // closed it.
    QVERIFY(dialog->isVisible());
    if (escape)
        QTest::keyClick(dialog->valueBox(), Qt::Key_Escape);
    else
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    // Polled because the dialog, a child of the list, can be destroyed after the event returns; a
    // dialog that was only hidden would still be found.
    QTRY_VERIFY(!list->findChild<AddVariableDialog *>());
    QCOMPARE(list->table()->rowCount(), rows);
    QVERIFY(!window->hasUnsavedChanges());
    QCOMPARE(saved(*window), kMatchConfig);
}

void TestOtherLinesEditor::addDialogPointsElsewhere_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("addable");
    QTest::addColumn<QString>("note"); // a part of what the dialog says
    // Names are compared without regard to case, so SV_HOSTNAME is refused like sv_hostname and
    // G_LOG matches the listed g_log.
    QTest::newRow("a box's variable") << "sv_hostname" << false << "\"Server Host Name\" box";
    QTest::newRow("in any case") << "SV_HOSTNAME" << false << "\"Server Host Name\" box";
    QTest::newRow("listed already") << "G_LOG" << false << "holds G_LOG already";
    // A space or a semicolon is outside the allowed letters.
    QTest::newRow("not a name") << "sv fps" << false << "letters A to Z";
    QTest::newRow("a command's start") << "x;quit" << false << "letters A to Z";
    QTest::newRow("known") << "sv_wwwDownload" << true << "download missing files from a web server";
    QTest::newRow("unknown") << "mod_mine" << true << "unknown variable";
}

void TestOtherLinesEditor::addDialogPointsElsewhere()
{
    QFETCH(QString, name);
    QFETCH(bool, addable);
    QFETCH(QString, note);
    const auto window = opened(2, kMatchConfig);
    AddVariableDialog *dialog = listOf(*window)->addVariable();
    QTest::keyClicks(dialog->nameBox(), name);
    // The note follows what is typed, so it is read right after the keystrokes.
    QVERIFY2(dialog->note()->text().contains(note), qPrintable(dialog->note()->text()));
    auto *add = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    QCOMPARE(add->isEnabled(), addable);
    // A password's value is masked as it is typed.
    dialog->nameBox()->setText(u"g_password"_qs);
    QCOMPARE(dialog->valueBox()->echoMode(), QLineEdit::Password);
    dialog->nameBox()->setText(u"sv_fps"_qs);
    QCOMPARE(dialog->valueBox()->echoMode(), QLineEdit::Normal);
    // The names of the dictionary complete, each with what it does.
    QAbstractItemModel *names = dialog->nameBox()->completer()->model();
    QStringList completed;
    for (int row = 0; row < names->rowCount(); ++row)
        completed.append(names->index(row, 0).data().toString() + u" - "_qs + names->index(row, 1).data().toString());
    QVERIFY2(completed.contains(u"sv_wwwBaseURL - "_qs
                                + variableMeaning(window->title(), u"sv_wwwBaseURL")),
             qPrintable(completed.join(u'\n')));
    // reject() closes the dialog without adding anything.
    dialog->reject();
}

void TestOtherLinesEditor::misreadValuesAreMarked()
{
    const auto window = opened(2, kMatchConfig);
    QTableWidget *table = listOf(*window)->table();
    const int row = rowOf(table, u"sv_fps"_qs);
    // A plain value has no sign; "fast" is not a number of frames, so a warning icon and tooltip
    // appear.
    QVERIFY(table->item(row, NameColumn)->icon().isNull());
    typeValue(table, u"sv_fps"_qs, u"fast"_qs);
    QVERIFY(!table->item(row, NameColumn)->icon().isNull());
    const QString warning = table->item(row, NameColumn)->toolTip();
    QVERIFY2(warning.startsWith(u"sv_fps: \"fast\": "_qs), qPrintable(warning));
    // The value cell's tooltip repeats the name cell's warning.
    QVERIFY2(table->item(row, ValueColumn)->toolTip().contains(warning), qPrintable(table->item(row, ValueColumn)->toolTip()));
    QVERIFY2(accessibleNameOf(table, row, ValueColumn).endsWith(u", warning"_qs),
             qPrintable(accessibleNameOf(table, row, ValueColumn)));
    // The button that opens the list shows the sign as long as the value stands.
    auto *button = window->control<QPushButton>(QStringLiteral("Command6"));
    QVERIFY(!button->icon().isNull());
    typeValue(table, u"sv_fps"_qs, u"30"_qs);
    QVERIFY(table->item(row, NameColumn)->icon().isNull());
    // A valid value clears the sign from both the row and the button.
    QVERIFY(button->icon().isNull());
}

void TestOtherLinesEditor::editsAreHeldUntilSaveOrOpen()
{
    const auto window = opened(1, kMatchConfig);
    OtherLinesWindow *list = listOf(*window);
    typeValue(list->table(), u"g_log"_qs, u"other.log"_qs);
    // Either the window's modified mark or its own flag counts as held.
    QVERIFY(window->isWindowModified() || window->hasUnsavedChanges());
    // Closed and shown again, the list still holds the edit.
    list->close();
    list = listOf(*window);
    QCOMPARE(list->table()->item(rowOf(list->table(), u"g_log"_qs), ValueColumn)->text(), QStringLiteral("other.log"));
    // Changing it back is no change.
    typeValue(list->table(), u"g_log"_qs, u"games_mp.log"_qs);
    // Typing back the value from the file clears the unsaved state.
    QVERIFY(!window->hasUnsavedChanges());
    typeValue(list->table(), u"g_log"_qs, u"other.log"_qs);

    // Leaving asks first; OPEN, once the edit is given up, drops it.
    QStringList asked;
    // The hook records each question's text and gives up the edit.
    setUnsavedAnswerForTests([&asked](QWidget *, const QString &text) {
        asked.append(text);
        return UnsavedChoice::Discard;
    });
    window->open();
    // OPEN asks exactly once before dropping the edit.
    QCOMPARE(asked.size(), 1);
    QVERIFY(!window->hasUnsavedChanges());
    // The same list pointer now shows the value reloaded from the file.
    QCOMPARE(list->table()->item(rowOf(list->table(), u"g_log"_qs), ValueColumn)->text(), QStringLiteral("games_mp.log"));
    QCOMPARE(saved(*window), kMatchConfig);
}

void TestOtherLinesEditor::keyboardAlone()
{
    const auto window = opened(2, kMatchConfig);
    // The window is shown and the list waited on until active, as the focus checks need an active
    // window.
    window->show();
    OtherLinesWindow *list = listOf(*window);
    QVERIFY(QTest::qWaitForWindowActive(list));
    QTableWidget *table = list->table();
    // The list takes the focus, on the first row's value.
    QCOMPARE(QApplication::focusWidget(), table);
    // The cast gives both sides the type int, which QCOMPARE needs.
    QCOMPARE(table->currentColumn(), int(ValueColumn));
    // Typing on a row replaces its value.
    QTest::keyClick(table, Qt::Key_Down);
    // Down moves from g_password, the first listed line, to sv_fps, the next line in the file.
    QCOMPARE(table->item(table->currentRow(), NameColumn)->text(), QStringLiteral("sv_fps"));
    // A printable key starts editing with that key as the first character, so "4" then "5"
    // replaces "20" with "45".
    QTest::keyClick(table, Qt::Key_4);
    QLineEdit *editor = valueEditor(table);
    QVERIFY(editor);
    QTest::keyClicks(editor, u"5"_qs);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!valueEditor(table));
    QCOMPARE(table->item(table->currentRow(), ValueColumn)->text(), QStringLiteral("45"));
    // Tab leaves the list for its buttons, in order.
    table->setFocus();
    // Tab order runs from the table to Add and then to Remove.
    QTest::keyClick(table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list->addButton());
    QTest::keyClick(list->addButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list->removeButton());
}

// QTEST_MAIN creates the application and runs the slots in declaration order, initTestCase first
// and cleanup after each test.
QTEST_MAIN(TestOtherLinesEditor)
#include "test_other_lines_editor.moc"
