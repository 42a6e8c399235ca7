// Leaving settings that are not saved: EXIT, the close box and OPEN of
// another file ask Save / Discard / Cancel, only when something changed since
// the defaults, the last OPEN or the last SAVE; each answer does what it says.

#include "core/settings/rotation_text.h"
#include "gui/config_window.h"
#include "gui/control_names.h"
#include "gui/open_dialog.h"
#include "gui/save_dialog.h"
#include "gui/unsaved_changes.h"
#include "support/core/config_files.h"
#include "support/core/files.h"
#include "support/gui/shown_messages.h"
#include "support/gui/title_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Each value goes into the data tables as an int and is cast back with Leaving(leaving), so a row
// holds the enumerator's position: Exit 0, CloseBox 1, Open 2.
enum class Leaving { Exit, CloseBox, Open };

// Each way of leaving in each title's window, with its row name's start.
struct LeavingRow {
    int title;
    Leaving leaving;
    // Ends in a comma and a blank, so the data functions only append the case, as "first title,
    // EXIT, " + "changed".
    QByteArray name;
};

// Six rows, three ways of leaving for each of titles 1 and 2; the tests build their own rows on
// these, two each for asksOnlyWhenSomethingChanged (12 rows) and four each for
// eachAnswerDoesWhatItSays (24 rows).
QList<LeavingRow> leavingRows()
{
    QList<LeavingRow> rows;
    for (int title : {1, 2}) {
        const QByteArray window = title == 1 ? "first title, " : "second title, ";
        rows.append({title, Leaving::Exit, window + "EXIT, "});
        rows.append({title, Leaving::CloseBox, window + "close box, "});
        rows.append({title, Leaving::Open, window + "OPEN, "});
    }
    return rows;
}

// One record for each time the unsaved-changes question was asked, appended by the hook that
// init() installs: the window it was asked for and the words it showed.
struct Question {
    QWidget *owner;
    QString text;
};

// The name of the control bound to sv_hostname in the window's title; every test types its changes
// into this box, and leave() reads it to see whether OPEN loaded the other file.
QString hostBox(const ConfigWindow &window)
{
    return window.title().binding(u"sv_hostname")->control;
}

// EXIT pressed in `window` with the event loop running: true when the
// program ended.
bool exitEnds(ConfigWindow &window)
{
    QTimer stayed; // ends the loop with 7 after EXIT, if EXIT did not end it
    stayed.setSingleShot(true);
    // Status 7 tells "the window stayed" apart from the 0 that the program's own exit gives, so
    // exitEnds() returns false only when EXIT did not end the loop.
    QObject::connect(&stayed, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
    // Queued with a zero delay, so the click runs only once QApplication::exec() below has started
    // the loop that EXIT has to end.
    QTimer::singleShot(0, &window, [&window, &stayed] {
        window.control<QPushButton>(tableText(kExitButton))->click();
        // Started after the click returns; if the question was answered with Cancel the loop is
        // still running, and this timer then ends it with 7.
        stayed.start(0);
    });
    const int status = QApplication::exec();
    // Stopped, so that a timer still pending cannot end the next test's exec() early.
    stayed.stop();
    return status == 0;
}

} // namespace

class TestUnsavedChanges : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void asksOnlyWhenSomethingChanged_data();
    void asksOnlyWhenSomethingChanged();
    void eachAnswerDoesWhatItSays_data();
    void eachAnswerDoesWhatItSays();
    void openAndSaveLeaveNothingUnsaved();
    void exitAsksForEveryOpenWindow();
    void questionNamesTheWindowAndItsFile_data();
    void questionNamesTheWindowAndItsFile();
    void captionNamesTheFile_data();
    void captionNamesTheFile();
    void settingAnUnsetBoxToItsDefaultIsAChange_data();
    void settingAnUnsetBoxToItsDefaultIsAChange();
    void rotationOrderIsAChange();

private:
    // Does `leaving` in `window`; true when the window was left: the program
    // ended, the window closed, or the other file was opened.
    bool leave(ConfigWindow &window, Leaving leaving);

    // A fresh directory for each test function, made in init(); replacing it removes the one
    // before, along with the files written into it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<Question> m_asked;
    // The answer the question hook returns; init() does not reset it, so each test that can be
    // asked sets it before leaving.
    UnsavedChoice m_answer = UnsavedChoice::Cancel;
    QString m_saveAs; // the save dialog's answer; empty: cancelled
    // Counts the calls of the save dialog's hook; a Discard or an unchanged window must leave it
    // at 0.
    int m_saveDialogs = 0;
};

void TestUnsavedChanges::initTestCase()
{
    // Test mode points standard locations at test folders, so settings read or written by the
    // windows stay out of the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

// Runs before every test function and every data row, so each one starts with an empty m_asked,
// its own directory and hooks that report to this object.
void TestUnsavedChanges::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_asked.clear();
    // Save goes through by default: the dialog answers saved.cfg in the fresh directory; a row
    // that cancels the dialog clears this path.
    m_saveAs = m_dir->filePath(u"saved.cfg"_qs);
    m_saveDialogs = 0;
    setUnsavedAnswerForTests([this](QWidget *owner, const QString &text) {
        m_asked.append({owner, text});
        return m_answer;
    });
    SaveDialog::setAnswerForTests([this](const QString &) {
        ++m_saveDialogs;
        return m_saveAs;
    });
    // OPEN always picks other.cfg; leave() writes that file before it clicks OPEN, and
    // openAndSaveLeaveNothingUnsaved later replaces this hook for a file that does not exist.
    OpenDialog::setAnswerForTests([this](const QString &) { return m_dir->filePath(u"other.cfg"_qs); });
}

void TestUnsavedChanges::cleanup()
{
    // Each hook is set back to an empty function after every test function, so none of the
    // lambdas, which capture this, stays installed once the test is over.
    setUnsavedAnswerForTests({});
    SaveDialog::setAnswerForTests({});
    OpenDialog::setAnswerForTests({});
}

// Each way of leaving is checked by its own result: Exit by the status of the event loop, the
// close box by the window being hidden, and OPEN by the host box showing the other file's value.
bool TestUnsavedChanges::leave(ConfigWindow &window, Leaving leaving)
{
    switch (leaving) {
    case Leaving::Exit:
        return exitEnds(window);
    case Leaving::CloseBox:
        window.close();
        return !window.isVisible();
    case Leaving::Open:
        // Written before the click, because the OPEN dialog's hook answers this path and the
        // window then reads it; a host name of "The other file" makes a successful open visible in
        // leave()'s result.
        writeFile(m_dir->filePath(u"other.cfg"_qs),
                  savedWithEdits(window.title(), {hostBox(window) + u"=The other file"_qs}));
        window.control<QPushButton>(tableText(kOpenButton))->click();
        return window.values().text(hostBox(window)) == u"The other file";
    }
    // Reached only for a value that is none of the three.
    return false;
}

void TestUnsavedChanges::asksOnlyWhenSomethingChanged_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<int>("leaving");
    QTest::addColumn<bool>("changed");
    for (const LeavingRow &row : leavingRows()) {
        QTest::newRow(row.name + "unchanged") << row.title << int(row.leaving) << false;
        QTest::newRow(row.name + "changed") << row.title << int(row.leaving) << true;
    }
}

// Discard lets every way of leaving go on whether or not the question comes, so leave() must
// return true in both kinds of rows; only the number of questions differs.
void TestUnsavedChanges::asksOnlyWhenSomethingChanged()
{
    QFETCH(int, title);
    QFETCH(int, leaving);
    QFETCH(bool, changed);
    const std::unique_ptr<ConfigWindow> window = windowOf(title);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Flipping sv_pure from whatever it shows makes a change in either starting state.
    if (changed)
        window->values().setChecked(window->title().binding(u"sv_pure")->control,
                           !window->values().isChecked(window->title().binding(u"sv_pure")->control));
    QCOMPARE(window->hasUnsavedChanges(), changed);
    m_answer = UnsavedChoice::Discard;
    QVERIFY(leave(*window, Leaving(leaving)));
    QCOMPARE(m_asked.size(), changed ? 1 : 0);
    if (changed) {
        QCOMPARE(m_asked.constFirst().owner, window.get());
        QVERIFY2(m_asked.constFirst().text.contains(u"not saved"), qPrintable(m_asked.constFirst().text));
    }
    // Neither a window without changes nor a Discard may open the save dialog.
    QCOMPARE(m_saveDialogs, 0);
}

void TestUnsavedChanges::eachAnswerDoesWhatItSays_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<int>("leaving");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("saved");
    // The structured binding takes LeavingRow's fields in order, so row is the name start; each
    // way of leaving gets four rows: Save leaves and writes, Save with its dialog cancelled stays,
    // Discard leaves without writing, and Cancel stays.
    for (const auto &[title, leaving, row] : leavingRows()) {
        QTest::newRow(row + "Save") << title << int(leaving) << int(UnsavedChoice::Save) << false << true
                                    << true;
        QTest::newRow(row + "Save, its dialog cancelled")
            << title << int(leaving) << int(UnsavedChoice::Save) << true << false << false;
        QTest::newRow(row + "Discard") << title << int(leaving) << int(UnsavedChoice::Discard) << false
                                       << true << false;
        QTest::newRow(row + "Cancel") << title << int(leaving) << int(UnsavedChoice::Cancel) << false
                                      << false << false;
    }
}

void TestUnsavedChanges::eachAnswerDoesWhatItSays()
{
    QFETCH(int, title);
    QFETCH(int, leaving);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogCancelled);
    QFETCH(bool, left);
    QFETCH(bool, saved);
    const std::unique_ptr<ConfigWindow> window = windowOf(title);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->values().setText(hostBox(*window), u"Typed and not saved"_qs);
    m_answer = UnsavedChoice(answer);
    // An empty answer from the save dialog stands for its Cancel; Save must then keep the window
    // as if Cancel had been chosen.
    if (saveDialogCancelled)
        m_saveAs.clear();

    QCOMPARE(leave(*window, Leaving(leaving)), left);
    QCOMPARE(m_asked.size(), 1);
    // The path that init() gave the save dialog, so the file exists only when Save wrote it, and
    // then it must hold the title's settings with the one typed host name.
    const QString savedFile = m_dir->filePath(u"saved.cfg"_qs);
    QCOMPARE(QFileInfo::exists(savedFile), saved);
    if (saved) {
        QCOMPARE(readFile(savedFile),
                 savedWithEdits(window->title(), {hostBox(*window) + u"=Typed and not saved"_qs}));
    }
    if (!left) {
        // Stayed: the window as it was, its change still unsaved.
        QVERIFY(window->isVisible());
        QCOMPARE(window->values().text(hostBox(*window)), u"Typed and not saved"_qs);
        QVERIFY(window->hasUnsavedChanges());
    }
}

// Changes are measured from the last OPEN or SAVE: typing and then restoring the old text is no
// change, and a successful save or openFile() clears any change without asking.
void TestUnsavedChanges::openAndSaveLeaveNothingUnsaved()
{
    const std::unique_ptr<ConfigWindow> window = windowOf(2);
    const QString box = hostBox(*window);
    const QString before = window->values().text(box);
    window->values().setText(box, u"Changed"_qs);
    QVERIFY(window->hasUnsavedChanges());
    window->values().setText(box, before); // changed back: nothing to save
    QVERIFY(!window->hasUnsavedChanges());

    window->values().setText(box, u"Changed"_qs);
    // The save dialog's hook answers saved.cfg, so this writes there.
    QVERIFY(window->save());
    QVERIFY(!window->hasUnsavedChanges());

    window->values().setText(box, u"Changed again"_qs);
    // A file with the title's settings and no edits, for openFile() to load.
    writeFile(m_dir->filePath(u"other.cfg"_qs), savedWithEdits(window->title(), {}));
    QVERIFY(window->openFile(m_dir->filePath(u"other.cfg"_qs)));
    QVERIFY(!window->hasUnsavedChanges());

    // Neither save() nor openFile(), called directly, asks the question, though the window had
    // changes both times.
    QVERIFY(m_asked.isEmpty());

    // OPEN of a file that cannot be read asks nothing: it is told, and
    // changes nothing, the unsaved state included.
    window->values().setText(box, u"Changed once more"_qs);
    // Replaces init()'s OPEN answer for the rest of this test; cleanup() clears it.
    OpenDialog::setAnswerForTests([this](const QString &) { return m_dir->filePath(u"missing.cfg"_qs); });
    QList<ShownMessage> messages;
    recordShownMessages(messages);
    window->open();
    stopRecordingShownMessages();
    // Exactly one message, naming the file that could not be read.
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.constFirst().text.contains(u"missing.cfg"));
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(window->values().text(box), u"Changed once more"_qs);
    QVERIFY(window->hasUnsavedChanges());
}

// EXIT asks once for each shown window that has a change, starting with the window EXIT was
// pressed in; the hidden window has a change too, yet is never asked about.
void TestUnsavedChanges::exitAsksForEveryOpenWindow()
{
    const std::unique_ptr<ConfigWindow> second = windowOf(2);
    const std::unique_ptr<ConfigWindow> first = windowOf(1);
    const std::unique_ptr<ConfigWindow> hidden = windowOf(1); // closed before: not asked about
    for (ConfigWindow *window : {second.get(), first.get()}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->values().setText(hostBox(*window), u"Typed"_qs);
    }
    hidden->values().setText(hostBox(*hidden), u"Typed"_qs);

    m_answer = UnsavedChoice::Cancel;
    // Cancel for the first window asked keeps the program running, so the second window is never
    // asked.
    QVERIFY(!exitEnds(*second));
    QCOMPARE(m_asked.size(), 1); // the first Cancel stays at once
    QCOMPARE(m_asked.at(0).owner, second.get());

    m_asked.clear();
    m_answer = UnsavedChoice::Discard;
    // With Discard both shown windows are asked, second then first, and the program ends.
    QVERIFY(exitEnds(*second));
    QCOMPARE(m_asked.size(), 2);
    QCOMPARE(m_asked.at(0).owner, second.get());
    QCOMPARE(m_asked.at(1).owner, first.get());
}

void TestUnsavedChanges::questionNamesTheWindowAndItsFile_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("holds"); // "": no file yet, "opened" or "saved"
    for (const int title : {1, 2}) {
        for (const char *holds : {"", "opened", "saved"})
            QTest::addRow("title %d, %s", title, *holds ? holds : "no file") << title << QString::fromLatin1(holds);
    }
}

// The first-title window shares its caption with the credits window: the
// question names the window by its title, and the file it holds.
void TestUnsavedChanges::questionNamesTheWindowAndItsFile()
{
    QFETCH(int, title);
    QFETCH(QString, holds);
    const std::unique_ptr<ConfigWindow> window = windowOf(title);
    const QString file = m_dir->filePath(u"server.cfg"_qs);
    if (holds == u"opened") {
        writeFile(file, "set sv_hostname \"Opened\"\n");
        QVERIFY(window->openFile(file));
    } else if (holds == u"saved") {
        // The save dialog answers server.cfg, so after save() the window holds that file just as
        // after openFile().
        m_saveAs = file;
        QVERIFY(window->save());
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->values().setText(hostBox(*window), u"Typed"_qs);
    m_answer = UnsavedChoice::Cancel;
    // Cancel keeps the window open, so the close box must not close it.
    QVERIFY(!leave(*window, Leaving::CloseBox));
    QCOMPARE(m_asked.size(), 1);
    const QString windowName = title == 1 ? u"the first-title window"_qs : u"the second-title window"_qs;
    // With a file, the window name is followed by its native path in brackets, as in "the
    // second-title window (" + the native path of server.cfg + ")"; with no file, just the window
    // name.
    const QString named = holds.isEmpty() ? windowName : windowName + u" ("_qs + QDir::toNativeSeparators(file) + u')';
    QVERIFY2(m_asked[0].text.startsWith(u"The settings in "_qs + named + u" have changes that are not saved."_qs),
             qPrintable(m_asked[0].text));
}

void TestUnsavedChanges::captionNamesTheFile_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<bool>("byOpen"); // else by SAVE
    QTest::addColumn<QString>("caption");
    for (const int title : {1, 2}) {
        // Each title's own caption, which must stay the last part of the caption after a file name
        // is added.
        const QString caption = title == 1 ? u"QUORLIN Tarnex"_qs : u"Quorlin Tarnex2 Config"_qs;
        QTest::addRow("title %d, OPEN", title) << title << true << caption;
        QTest::addRow("title %d, SAVE", title) << title << false << caption;
    }
}

// After OPEN or SAVE the caption names the file, with the modified marker
// while there are unsaved changes; before, it is the window's own.
void TestUnsavedChanges::captionNamesTheFile()
{
    QFETCH(int, title);
    QFETCH(bool, byOpen);
    QFETCH(QString, caption);
    const std::unique_ptr<ConfigWindow> window = windowOf(title);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Reads the caption that the platform window shows.
    const auto shown = [&window] { return window->windowHandle()->title(); };
    auto *host = window->control<QLineEdit>(hostBox(*window));
    // A change made before any OPEN or SAVE: the caption stays the window's own, with no marker.
    QTest::keyClicks(host, u"!"_qs);
    QCOMPARE(shown(), caption); // no file yet: no marker either
    const QString file = m_dir->filePath(u"server.cfg"_qs);
    if (byOpen) {
        writeFile(file, "set sv_hostname \"Opened\"\n");
        m_answer = UnsavedChoice::Discard;
        QVERIFY(window->openFile(file));
    } else {
        m_saveAs = file;
        QVERIFY(window->save());
    }
    QCOMPARE(window->fileName(), file);
    // For title 1 this is "server.cfg — QUORLIN Tarnex": file name, a dash, then the window's
    // caption.
    const QString named = QString::fromUtf16(u"server.cfg \u2014 ") + caption;
    QCOMPARE(shown(), named);
    QTest::keyClicks(host, u"x"_qs);
    // An asterisk right after the file name marks the unsaved change.
    QCOMPARE(shown(), QString::fromUtf16(u"server.cfg* \u2014 ") + caption);
    // Removing the typed x gives back what the file held, so the marker goes away again.
    QTest::keyClick(host, Qt::Key_Backspace); // back as it was: nothing to save
    QCOMPARE(shown(), named);
    QTest::keyClicks(host, u"y"_qs);
    // Saving again asks the dialog, which now answers renamed.cfg, and the caption follows the new
    // file name.
    m_saveAs = m_dir->filePath(u"renamed.cfg"_qs);
    QVERIFY(window->save());
    QCOMPARE(shown(), QString::fromUtf16(u"renamed.cfg \u2014 ") + caption);
}

void TestUnsavedChanges::settingAnUnsetBoxToItsDefaultIsAChange_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("variable");
    for (const int title : {1, 2}) {
        // One check box and one text box in each title; four rows in all.
        QTest::addRow("title %d, check box clicked to its default", title) << title << u"sv_pure"_qs;
        QTest::addRow("title %d, its default typed into a text box", title) << title << u"sv_maxclients"_qs;
    }
}

// A box the file does not set, set by the admin to the very value it stood
// for, is a change: SAVE writes it, so EXIT asks first.
void TestUnsavedChanges::settingAnUnsetBoxToItsDefaultIsAChange()
{
    QFETCH(int, title);
    QFETCH(QString, variable);
    const std::unique_ptr<ConfigWindow> window = windowOf(title);
    const QString file = m_dir->filePath(u"server.cfg"_qs);
    writeFile(file, "set sv_hostname \"Opened\"\n");
    // The file sets only sv_hostname, so the box under test starts unset.
    QVERIFY(window->openFile(file));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QString control = window->title().binding(variable)->control;
    QVERIFY(window->isUnset(control));
    // What the unset box shows, read before any input; the click or the typing below must leave
    // the same value.
    const QString stoodFor = window->values().text(control);
    const bool stoodChecked = window->values().isChecked(control);
    if (auto *check = window->control<QCheckBox>(control)) {
        // The check after the click expects the state the box showed before: the click must not
        // change the shown state, only mark the box as set.
        check->click();
        QCOMPARE(check->isChecked(), stoodChecked);
    } else {
        // Typed into the line edit; afterwards values() must read the same text, so the only
        // change is that the box is no longer unset.
        QTest::keyClicks(window->control<QLineEdit>(control), stoodFor);
        QCOMPARE(window->values().text(control), stoodFor);
    }
    QVERIFY(!window->isUnset(control));
    QVERIFY(window->hasUnsavedChanges());
    m_answer = UnsavedChoice::Discard;
    // Discard lets EXIT end the program; the question counted below shows that EXIT saw the
    // change.
    QVERIFY(leave(*window, Leaving::Exit));
    QCOMPARE(m_asked.size(), 1);
}

// The rotation's order is a setting, though no box shows it.
void TestUnsavedChanges::rotationOrderIsAChange()
{
    const std::unique_ptr<ConfigWindow> window = windowOf(2);
    const QString file = m_dir->filePath(u"server.cfg"_qs);
    // Two entries: sd on mp_toujane, then dm on mp_brecourt.
    writeFile(file, "set sv_maprotation \"gametype sd map mp_toujane gametype dm map mp_brecourt\"\n");
    QVERIFY(window->openFile(file));
    QVERIFY(!window->hasUnsavedChanges());
    // The same two entries in the opposite order: no value differs, only the order.
    setRotationText(window->title().config, window->values(), u"gametype dm map mp_brecourt gametype sd map mp_toujane"_qs);
    QVERIFY(window->hasUnsavedChanges());
}

QTEST_MAIN(TestUnsavedChanges)
#include "test_unsaved_changes.moc"
