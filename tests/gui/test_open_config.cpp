/*
 * Tests of opening config files in the first- and second-title windows: most tests write a file
 * into a temporary folder, then drive OPEN and SAVE through the dialogs' test hooks. The tests
 * then check the boxes a window shows, the messages it records and the bytes a later SAVE writes.
 * answerOpen and answerSave install those dialog answers. init starts recording shown messages
 * into m_messages; cleanup stops the recording and clears both hooks. m_dir is one folder for the
 * whole test object, so names such as one.cfg or missing.cfg are shared and rewritten across test
 * functions and rows.
 */
#include "support/gui/title_windows.h"
#include "gui/first_title_window.h"
#include "gui/open_dialog.h"
#include "gui/save_dialog.h"
#include "gui/second_title_window.h"
#include "gui/unsaved_changes.h"
#include "support/core/config_files.h"
#include "support/core/files.h"
#include "support/core/random_text.h"
#include "support/gui/shown_messages.h"
#include "support/core/hostile_files.h"
#include "support/gui/shown_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace tarnex;
using namespace tarnex::testing;

class TestOpenConfig : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openReadsTheFileSilently_data();
    void openReadsTheFileSilently();
    void saveOpenSaveGivesTheSameFile_data();
    void saveOpenSaveGivesTheSameFile();
    void unreadableFileChangesNothing();
    void failedOpenKeepsTheFileThatSaveOffers();
    void linesWithoutAPlaceAreTold_data();
    void namedPipeIsNotWaitedOn();
    void linesWithoutAPlaceAreTold();
    void otherTitlesFileIsToldFirst();
    void openStartsWhereTheLastSaveWas();
    void keysAndDropOpenAndSave();
    void openCarriesNothingOver_data();
    void openCarriesNothingOver();
    void tickedFriendlyFireOfTheNextFileIsOn();

private:
    void answerOpen(const QString &fileName);
    void answerSave(const QString &fileName);

    QList<ShownMessage> m_messages;
    QStringList m_openOffered; // the folders the open dialog would start in
    // One temporary folder kept for the life of the test object, not one per test function, so
    // files written by one test stay until the object is destroyed.
    QTemporaryDir m_dir;
};

void TestOpenConfig::initTestCase()
{
    // Test mode points QStandardPaths at test-only locations, so folders and settings the windows
    // remember never touch the real user's ones.
    QStandardPaths::setTestModeEnabled(true);
}

void TestOpenConfig::init()
{
    m_openOffered.clear();
    // Every message a window shows from here on is recorded in m_messages, which the tests count
    // and read.
    recordShownMessages(m_messages);
}

void TestOpenConfig::cleanup()
{
    stopRecordingShownMessages();
    // The hooks are cleared after each test because some answers capture locals, such as the
    // offered list in openReadsTheFileSilently, which would dangle if a later dialog called them.
    OpenDialog::setAnswerForTests({});
    SaveDialog::setAnswerForTests({});
}

void TestOpenConfig::answerOpen(const QString &fileName)
{
    // Each time the open dialog is asked, the folder it would start in is logged for
    // openStartsWhereTheLastSaveWas; the answer itself is always the same file name.
    OpenDialog::setAnswerForTests([this, fileName](const QString &folder) {
        m_openOffered << folder;
        return fileName;
    });
}

void TestOpenConfig::answerSave(const QString &fileName)
{
    SaveDialog::setAnswerForTests([fileName](const QString &) { return fileName; });
}

void TestOpenConfig::openReadsTheFileSilently_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestOpenConfig::openReadsTheFileSilently()
{
    QFETCH(int, title);
    // One file per row: hand-1.cfg for the first title, hand-2.cfg for the second.
    const QString path = m_dir.filePath(QStringLiteral("hand-%1.cfg").arg(title));
    // The host name holds the single byte 0xE9, which is not valid UTF-8 alone; the check below
    // expects it read as é.
    writeFile(path, "// by hand\nset sv_hostname \"Fr\xe9nch Frag\"\nset g_gametype \"dm\"\n"
                    "set scr_allow_vote \"0\"\nset sv_maprotation \"gametype dm map mp_brecourt\"\n");
    const auto window = windowOf(title);
    answerOpen(path);
    // The button click reaches the file through the open answer set just above, not through a
    // direct openFile call.
    window->control<QPushButton>("Command5")->click();

    // The failure text reads the first message only when there is one, so an empty list is never
    // indexed.
    QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].text));
    QCOMPARE(window->control<QLineEdit>("Text26")->text(), u"Fr\u00e9nch Frag"_qs);
    // The list shows the game type's name, not the raw value dm the file holds.
    QCOMPARE(window->control<QComboBox>("Combo1")->currentText(), QStringLiteral("Deathmatch"));
    QVERIFY(!window->control<QCheckBox>("Check20")->isChecked());
    // A setting the file does not set is unset: its box shows the default
    // as a placeholder, which the window's settings still read.
    QVERIFY(window->isUnset("Text32"));
    QCOMPARE(window->control<QLineEdit>("Text32")->text(), QString());
    QCOMPARE(window->control<QLineEdit>("Text32")->placeholderText(), QStringLiteral("28960"));
    QCOMPARE(window->values().text("Text32"), QStringLiteral("28960"));
    // The next SAVE offers the opened file.
    QStringList offered;
    // Only the name the save dialog is offered matters here, so the answer records it and writes
    // nothing meaningful back.
    SaveDialog::setAnswerForTests([&offered](const QString &name) {
        offered << name;
        return QString();
    });
    window->save();
    QCOMPARE(offered, QStringList{path});
}

void TestOpenConfig::saveOpenSaveGivesTheSameFile_data()
{
    // Same two rows as openReadsTheFileSilently: title 1 and title 2.
    openReadsTheFileSilently_data();
}

void TestOpenConfig::saveOpenSaveGivesTheSameFile()
{
    QFETCH(int, title);
    // The seed depends only on the title (title 2 seeds 4244), so a failing round repeats on every
    // run; the eight rounds draw further states from the same generator.
    RandomText random(4242u + quint32(title));
    for (int round = 0; round < 8; ++round) {
        // Each round: a random window is saved to one.cfg, opened into a second new window, and
        // saved again to two.cfg. The two files must match byte for byte.
        const auto first = windowOf(title);
        const Title &chosen = first->title();
        randomState(chosen, first->values(), random);

        const QString one = m_dir.filePath(QStringLiteral("one.cfg"));
        const QString two = m_dir.filePath(QStringLiteral("two.cfg"));
        answerSave(one);
        first->save();
        const auto second = windowOf(title);
        answerOpen(one);
        second->open();
        answerSave(two);
        second->save();
        // A round trip must raise no note at all, such as a value shown differently.
        QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].details));
        QCOMPARE(readFile(two), readFile(one));
        // Text boxes are compared one by one; Combo1, the game-type list, is compared separately
        // below.
        for (const Binding &binding : chosen.bindings) {
            if (binding.kind == SettingKind::Text)
                QCOMPARE(second->values().text(binding.control), first->values().text(binding.control));
        }
        QCOMPARE(second->values().text("Combo1"), first->values().text("Combo1"));
    }
}

void TestOpenConfig::unreadableFileChangesNothing()
{
    SecondTitleWindow window;
    window.values().setText("Text26", "Typed before");
    const QString path = m_dir.filePath(QStringLiteral("binary.cfg"));
    // 22 bytes: the 20-byte set line plus two NUL bytes. The size is given because a plain C
    // string would stop at the first NUL.
    writeFile(path, QByteArray("set sv_hostname \"x\"\n\0\0", 22));
    answerOpen(path);
    window.open();
    QCOMPARE(m_messages.size(), 1);
    // The message belongs to the window that tried the open.
    QCOMPARE(m_messages[0].owner, &window);
    QVERIFY(m_messages[0].text.contains(QDir::toNativeSeparators(path)));
    QVERIFY(m_messages[0].text.contains(QStringLiteral("not opened")));
    // The failed open leaves the text typed before untouched.
    QCOMPARE(window.values().text("Text26"), QStringLiteral("Typed before"));

    // A file that does not exist fails the same way; messages were not cleared, so the count rises
    // to 2.
    answerOpen(m_dir.filePath(QStringLiteral("missing.cfg")));
    window.open();
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(m_messages[1].text.contains(QStringLiteral("missing.cfg")));
    QCOMPARE(window.values().text("Text26"), QStringLiteral("Typed before"));
}

void TestOpenConfig::namedPipeIsNotWaitedOn()
{
    // No writer will ever come: the window says so at once and stays as it was.
    SecondTitleWindow window;
    window.values().setText("Text26", "Typed before");
    const QString path = m_dir.filePath(QStringLiteral("pipe.cfg"));
    const NamedPipe pipe(path);
    QVERIFY(pipe.isReady());
    answerOpen(path);
    // No writer ever opens the pipe, so this call must return on its own for the test to go on.
    window.open();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.contains(QStringLiteral("not opened")), qPrintable(m_messages[0].text));
    QVERIFY2(m_messages[0].text.contains(QStringLiteral("this is a pipe (FIFO), not a config file")),
             qPrintable(m_messages[0].text));
    QCOMPARE(window.values().text("Text26"), QStringLiteral("Typed before"));
}

// The next SAVE offers the file opened last, not one that could not be
// opened.
void TestOpenConfig::failedOpenKeepsTheFileThatSaveOffers()
{
    SecondTitleWindow window;
    const QString opened = m_dir.filePath(QStringLiteral("opened.cfg"));
    writeFile(opened, "set sv_hostname \"Opened\"\n");
    answerOpen(opened);
    window.open();
    answerOpen(m_dir.filePath(QStringLiteral("missing.cfg")));
    // The first open raised no message, so the single message is the failure of missing.cfg.
    window.open();
    QCOMPARE(m_messages.size(), 1);
    QStringList offered;
    SaveDialog::setAnswerForTests([&offered](const QString &name) {
        offered << name;
        return QString();
    });
    window.save();
    QCOMPARE(offered, QStringList{opened});
}

void TestOpenConfig::linesWithoutAPlaceAreTold_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("count");    // empty: no message
    QTest::addColumn<QStringList>("lines"); // the notes' lines, in order
    // sv_fps stays out of the notes in every row, as the check at the end of
    // linesWithoutAPlaceAreTold asserts.
    QTest::newRow("a value shown differently and an other line")
        << QByteArray("set sv_hostname \"Kept\"\nset sv_pure \"7\"\nset sv_fps \"20\"\nset sv_gamespy \"5\"\n")
        << "2 lines of" << QStringList{"Line 2: set sv_pure \"7\"", "Line 4: set sv_gamespy \"5\""};
    QTest::newRow("exactly one value shown differently")
        << QByteArray("set sv_hostname \"Kept\"\nset sv_pure \"7\"\nset sv_fps \"20\"\n")
        << "1 line of" << QStringList{"Line 2: set sv_pure \"7\""};
    // A file with only sv_fps and an exec line besides the host name gives no message at all.
    QTest::newRow("only other lines") << QByteArray("set sv_hostname \"Kept\"\nset sv_fps \"20\"\nexec extra.cfg\n")
                                      << QString() << QStringList{};
}

// OPEN tells the values that the window shows differently from what the
// server reads, one note per line; the lines the window has no box for are
// kept without a word (Other Lines lists them).
void TestOpenConfig::linesWithoutAPlaceAreTold()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, count);
    QFETCH(QStringList, lines);
    SecondTitleWindow window;
    const QString path = m_dir.filePath(QStringLiteral("mixed.cfg"));
    writeFile(path, file);
    answerOpen(path);
    window.open();
    // Whatever else the file holds, its host name line still reaches Text26.
    QCOMPARE(window.values().text("Text26"), QStringLiteral("Kept"));
    if (count.isEmpty()) {
        QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].text));
        return;
    }
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].owner, &window);
    QVERIFY2(m_messages[0].text.contains(count), qPrintable(m_messages[0].text));
    QVERIFY(m_messages[0].text.contains(QStringLiteral("shows differently from what the server reads")));
    const QString details = m_messages[0].details;
    // Starting at -1 makes the first line count only if it is found; indexOf gives -1 for a
    // missing line, and -1 > -1 fails. For example, a first line at 0 passes, and the next must
    // then lie beyond 0.
    qsizetype previous = -1;
    for (const QString &line : lines) {
        // In the order of the file's lines.
        const qsizetype at = details.indexOf(line);
        QVERIFY2(at > previous, qPrintable(line + QStringLiteral(" in:\n") + details));
        previous = at;
    }
    QVERIFY2(!details.contains(QStringLiteral("sv_fps")), qPrintable(details));
}

// A first-title file in the second-title window says so first.
void TestOpenConfig::otherTitlesFileIsToldFirst()
{
    SecondTitleWindow window;
    const QString first = m_dir.filePath(QStringLiteral("first.cfg"));
    // The first title's defaults.cfg fixture is opened into the second-title window.
    writeFile(first, fixture(firstTitle(), "defaults.cfg"));
    answerOpen(first);
    window.open();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages[0].text.startsWith(QStringLiteral("This looks like a first-title config")));
    QVERIFY(m_messages[0].details.startsWith(QStringLiteral("This looks like a first-title config")));
    // Every sign points to the first title: the message offers its window.
    QCOMPARE(m_messages[0].offer, QStringLiteral("Open in the first-title window"));
}

void TestOpenConfig::openStartsWhereTheLastSaveWas()
{
    FirstTitleWindow window;
    // A folder apart from m_dir, so the folder the open dialog is offered can only have come from
    // this SAVE.
    QTemporaryDir folder;
    answerSave(folder.filePath(QStringLiteral("saved.cfg")));
    window.save();
    // Only the folder the open dialog is offered is checked; the file name it returns plays no
    // part.
    answerOpen({});
    window.open();
    QCOMPARE(m_openOffered, QStringList{folder.path()});
}

void TestOpenConfig::keysAndDropOpenAndSave()
{
    SecondTitleWindow window;
    window.show();
    // Ctrl+O and Ctrl+S reach the window's shortcuts only once it is the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QString path = m_dir.filePath(QStringLiteral("keys.cfg"));
    writeFile(path, "set sv_hostname \"By Ctrl+O\"\n");
    answerOpen(path);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window.values().text("Text26"), QStringLiteral("By Ctrl+O"));

    const QString saved = m_dir.filePath(QStringLiteral("by-ctrl-s.cfg"));
    answerSave(saved);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(readFile(saved).contains("set sv_hostname \"By Ctrl+O\""));

    // A .cfg dropped onto the window opens it; another file is refused.
    const QString dropped = m_dir.filePath(QStringLiteral("dropped.cfg"));
    writeFile(dropped, "set sv_hostname \"Dropped\"\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    // The drop is sent only after the window accepts the drag enter, in the order a real drag
    // takes.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QCOMPARE(window.values().text("Text26"), QStringLiteral("Dropped"));

    QMimeData picture;
    picture.setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("banner.bmp")))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
    // Marked refused before sending, so the event can read as accepted only if the window accepts
    // it.
    refused.setAccepted(false);
    QApplication::sendEvent(&window, &refused);
    QVERIFY(!refused.isAccepted());
}

void TestOpenConfig::openCarriesNothingOver_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("before"); // empty: a file from a random state of the window
    QTest::addColumn<QStringList>("typed"); // the admin's edits between the two files
    QTest::addColumn<QByteArray>("after");
    // A one-line file that sets only the host name, used as the second file of most rows.
    const QByteArray little = "set sv_hostname \"Little\"\n";
    for (const int title : {1, 2}) {
        QTest::addRow("title %d, every setting, then one", title) << title << QByteArray() << QStringList() << little;
        QTest::addRow("title %d, every setting, then none", title) << title << QByteArray() << QStringList()
                                                                   << QByteArray("// nothing\n");
        QTest::addRow("title %d, own rotation and game type, then neither", title)
            << title << QByteArray("set g_gametype dm\nset sv_maprotation \"map mp_custom gametype sd map mp_brecourt\"\n"
                                   "map_rotate\n")
            << QStringList() << little;
        QTest::addRow("title %d, Auto Rate and typing, then a file", title)
            << title << little << QStringList{u"Check23=1"_qs, u"Text1=12"_qs, u"Text26=Typed"_qs} << little;
    }
    QTest::newRow("title 2, Reflect Damage, then no friendly fire")
        << 2 << QByteArray("set scr_friendlyfire 2\n") << QStringList() << little;
    QTest::newRow("title 2, voice quality with voice off, then neither")
        << 2 << QByteArray("set sv_voice 0\nset sv_voicequality 7\n") << QStringList() << little;
    QTest::newRow("title 2, everything unset, then every setting")
        << 2 << QByteArray("// nothing\n") << QStringList() << QByteArray();
}

// After OPEN every control shows what a new window shows after the same
// OPEN, whatever the window held before: the file opened before, the
// admin's typing, the values the writer remembers.
void TestOpenConfig::openCarriesNothingOver()
{
    QFETCH(int, title);
    QFETCH(QByteArray, before);
    QFETCH(QStringList, typed);
    QFETCH(QByteArray, after);
    // Saves a random state of a new window to random.cfg and returns its bytes. Each call seeds a
    // new generator with 9000 plus the title, and the bytes are read before a second call
    // overwrites the file.
    const auto randomFile = [&] {
        const auto source = windowOf(title);
        RandomText random(9000u + quint32(title));
        randomState(source->title(), source->values(), random);
        const QString path = m_dir.filePath(QStringLiteral("random.cfg"));
        answerSave(path);
        source->save();
        return readFile(path);
    };
    const QString first = m_dir.filePath(QStringLiteral("before.cfg"));
    const QString second = m_dir.filePath(QStringLiteral("after.cfg"));
    writeFile(first, before.isEmpty() ? randomFile() : before);
    writeFile(second, after.isEmpty() ? randomFile() : after);

    const auto window = windowOf(title);
    answerOpen(first);
    window->open();
    // Edits are strings of the form control=value, such as Check23=1, applied as the admin's
    // typing between the two opens.
    applyEdits(window->values(), typed);
    // Typing leaves unsaved changes, so the second open asks first. Answering Discard lets it go
    // on, and the answer is cleared right after.
    setUnsavedAnswerForTests([](QWidget *, const QString &) { return UnsavedChoice::Discard; });
    answerOpen(second);
    window->open();
    setUnsavedAnswerForTests({});
    const auto fresh = windowOf(title);
    // The open answer still names after.cfg, so the new window opens the same file the first
    // window opened last.
    fresh->open();
    const QStringList differences = stateDifferences(shownState(*window), shownState(*fresh));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));

    // And a SAVE after the same edit writes the same file.
    const auto savedAfterTicking = [this](ConfigWindow &target, const QString &name) {
        // Check19 is clicked in both windows; the two saved files must then be the same bytes.
        QCheckBox *box = target.control<QCheckBox>(u"Check19"_qs);
        box->click();
        const QString path = m_dir.filePath(name);
        answerSave(path);
        target.save();
        return readFile(path);
    };
    QCOMPARE(savedAfterTicking(*window, u"window.cfg"_qs), savedAfterTicking(*fresh, u"fresh.cfg"_qs));
}

// The tester's case: a file with Reflect Damage, then one without friendly
// fire; ticking Friendly Fire writes 1, and the list beside it says On.
void TestOpenConfig::tickedFriendlyFireOfTheNextFileIsOn()
{
    SecondTitleWindow window;
    const QString reflect = m_dir.filePath(QStringLiteral("reflect.cfg"));
    const QString plain = m_dir.filePath(QStringLiteral("plain.cfg"));
    writeFile(reflect, "set scr_friendlyfire 2\n");
    writeFile(plain, "set sv_hostname \"Plain\"\n");
    answerOpen(reflect);
    window.open();
    // The value 2 of scr_friendlyfire shows as Reflect Damage in the list.
    QCOMPARE(window.control<QComboBox>(u"Combo2"_qs)->currentText(), u"Reflect Damage"_qs);
    answerOpen(plain);
    window.open();
    // plain.cfg does not set friendly fire, so the list's value reads Off, not the Reflect Damage
    // of the file before.
    QCOMPARE(window.values().text(u"Combo2"_qs), u"Off"_qs);
    window.control<QCheckBox>(u"Check19"_qs)->click();
    // Saving back onto plain.cfg overwrites it, and the file is read back below.
    answerSave(plain);
    window.save();
    const QByteArray saved = readFile(plain);
    // The ticked box's line comes after the host name line, as the file's last line with the value
    // 1.
    QVERIFY2(saved.endsWith("set scr_friendlyfire \"1\"\n"), saved.constData());
}

QTEST_MAIN(TestOpenConfig)
#include "test_open_config.moc"
