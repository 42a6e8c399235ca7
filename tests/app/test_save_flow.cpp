/*
 * Tests the saving of the second-title window's config. In most tests SaveDialog's test hook
 * stands in for the file dialog: it records each name offered and returns m_answer, with an empty
 * answer acting as cancel. The dialog tests remove the hook and drive the real QFileDialog and its
 * message boxes through whenModal timers, which act on whichever modal window is active while
 * save() blocks in that window's own event loop. Messages shown to the user are recorded into
 * m_messages for the whole run, and init and cleanup reset that record and the hook around each
 * test function.
 */
#include "gui/save_dialog.h"
#include "core/titles/title.h"
#include "gui/second_title_window.h"
#include "support/core/files.h"
#include "support/gui/shown_messages.h"
#include "support/core/hostile_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Runs `step` on the active modal window every 50 ms until it returns true.
void whenModal(const std::function<bool(QWidget *)> &step)
{
    // Parented to qApp so that it outlives the caller's scope; it deletes itself once its step
    // succeeds.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        QWidget *modal = QApplication::activeModalWidget();
        // A step that does not recognise the current modal window returns false and is tried again
        // 50 ms later, so several steps can wait side by side, each for its own kind of window.
        if (modal && step(modal)) {
            timer->stop();
            // deleteLater, because the timer is still inside its own timeout handler here.
            timer->deleteLater();
        }
    });
    timer->start(50);
}

// Types a name into the open save dialog and presses Enter.
bool typeName(QWidget *modal, const QString &name)
{
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    if (!dialog)
        return false;
    // The name field of Qt's own file dialog; if it is not found the step returns false and keeps
    // polling.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return false;
    edit->setText(name);
    // Return accepts the dialog as if Save had been pressed.
    QTest::keyClick(edit, Qt::Key_Return);
    return true;
}

// Answers an open message box with `button`, remembering its text.
std::function<bool(QWidget *)> answerBox(QMessageBox::StandardButton button, QString *seen)
{
    // The step ignores every modal window that is not a message box; seen is written through a
    // pointer, so the caller's string must live until the box appears.
    return [button, seen](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        *seen = box->text();
        box->button(button)->click();
        return true;
    };
}

} // namespace

class TestSaveFlow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cancelIsSilentAndWritesNothing();
    void saveIsSilentAndOffersTheNameAgain();
    void failureAfterTheDialogIsReported_data();
    void failureAfterTheDialogIsReported();
    void otherNamesOfTheFileAreTold();

    void dialogAddsTheExtension_data();
    void dialogAddsTheExtension();
    void dialogAsksBeforeReplacing();
    void dialogRefusesAMissingFolder();
    void dialogLooksAsItShould();

private:
    QList<ShownMessage> m_messages;
    QStringList m_offered;
    QString m_answer;
};

void TestSaveFlow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Started once for all tests; init clears what was recorded by the test before.
    recordShownMessages(m_messages);
}

void TestSaveFlow::init()
{
    m_messages.clear();
    m_offered.clear();
    m_answer.clear();
    // Each time save asks for a name, the offered name is appended to m_offered and the current
    // m_answer is returned.
    SaveDialog::setAnswerForTests([this](const QString &offered) {
        m_offered.append(offered);
        return m_answer;
    });
}

void TestSaveFlow::cleanup()
{
    // An empty function removes the hook, so nothing outside these tests is answered by it.
    SaveDialog::setAnswerForTests({});
}

void TestSaveFlow::cancelIsSilentAndWritesNothing()
{
    QTemporaryDir dir;
    SecondTitleWindow window;
    m_answer.clear(); // cancel
    window.save();
    QVERIFY(entriesOf(dir).isEmpty());
    QVERIFY(m_messages.isEmpty());
    // A cancelled save leaves what the window remembers untouched.
    QCOMPARE(window.remembered().gameTypeCode, QString());
}

void TestSaveFlow::saveIsSilentAndOffersTheNameAgain()
{
    QTemporaryDir dir;
    SecondTitleWindow window;
    m_answer = dir.filePath("first.cfg");
    window.save();
    const QByteArray bytes = readFile(m_answer);
    QVERIFY(bytes.startsWith("// This config file was created with\r\n// Quorlin Tarnex Server Config\r\n// "));
    // The count of CRLF pairs equals the config's line count, so every line, the last included,
    // ends with CRLF.
    QCOMPARE(bytes.count("\r\n"), secondTitle().config.lineCount);
    QVERIFY(bytes.endsWith("\"\r\n"));
    QVERIFY(m_messages.isEmpty());

    m_answer.clear();
    window.save();
    // The first save offered no name; the second offered the file just saved, and its cancel wrote
    // nothing further.
    QCOMPARE(m_offered, (QStringList{QString(), dir.filePath("first.cfg")}));
    QCOMPARE(entriesOf(dir), QStringList{"first.cfg"});
}

void TestSaveFlow::failureAfterTheDialogIsReported_data()
{
    QTest::addColumn<QString>("what");
    // An empty reason means any reason will do for that row.
    QTest::addColumn<QString>("reason"); // what the message must say, beyond that it gives a reason
    QTest::newRow("folder removed after the dialog") << "gone" << QString();
    QTest::newRow("name is a folder") << "folder" << QString();
    QTest::newRow("name is a named pipe") << "pipe" << "The name is a pipe (FIFO), not a regular file.";
    QTest::newRow("full disk") << "full" << "There is no room left on the disk";
    QTest::newRow("link planted by another user") << "planted" << "a link that another user made in a shared folder";
}

void TestSaveFlow::failureAfterTheDialogIsReported()
{
    QFETCH(QString, what);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QByteArray old = "// the config that was there\r\nset sv_hostname \"Old\"\r\n";
    // Made only for their rows, so the rows that do not use them need no pipe or small file
    // system.
    std::optional<NamedPipe> pipe;
    std::optional<SmallFileSystem> disk;
    PlantedLink planted;
    if (what == "gone") {
        // The folder named removed is never created, so its path is missing at save time.
        m_answer = dir.filePath("removed/server.cfg");
    } else if (what == "pipe") {
        m_answer = dir.filePath("server.cfg");
        pipe.emplace(m_answer);
        QVERIFY(pipe->isReady());
    } else if (what == "full") {
        disk.emplace(64);
        if (!disk->isReady())
            QSKIP(qPrintable(disk->whyNot()));
        m_answer = disk->filePath("server.cfg");
        writeFile(m_answer, old);
        QVERIFY(disk->fillLeaving(4096)); // a page of room, for a file of two
    } else if (what == "planted") {
        planted = plantLink(dir, old);
        if (!planted.made)
            QSKIP("a link of another user is made by root");
        m_answer = planted.link;
    } else {
        m_answer = dir.filePath("server.cfg");
        // A folder stands under the name the save tries to write.
        QVERIFY(QDir().mkdir(m_answer));
    }
    SecondTitleWindow window;
    window.save();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().owner, &window);
    const QString text = m_messages.first().text;
    QVERIFY2(text.contains("not saved"), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(m_answer)), qPrintable(text));
    // The last line of the trimmed message must have text, which is where the reason stands.
    QVERIFY2(text.trimmed().section('\n', -1).size() > 0, "the message gives a reason");
    QVERIFY2(text.contains(reason), qPrintable(text));
    // What is left on disk afterwards: nothing for the missing folder, only the folder itself,
    // only the pipe with no temporary file beside it, the old bytes on the full disk, and an
    // untouched victim behind the planted link.
    if (what == "gone")
        QVERIFY(entriesOf(dir).isEmpty());
    else if (what == "folder")
        QCOMPARE(entriesOf(dir), QStringList{"server.cfg"});
    else if (what == "pipe") // the pipe, and nothing beside it
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"server.cfg"});
    else if (what == "full")
        QCOMPARE(readFile(m_answer), old);
    else
        QCOMPARE(readFile(planted.victim), old);
}

void TestSaveFlow::otherNamesOfTheFileAreTold()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    m_answer = dir.filePath("server.cfg");
    const QString other = dir.filePath("backup.cfg");
    writeFile(m_answer, "old bytes\r\n");
    // Gives the same file a second name; link returns 0 on success.
    QCOMPARE(::link(qPrintable(m_answer), qPrintable(other)), 0);
    SecondTitleWindow window;
    window.save();
    QCOMPARE(readFile(m_answer).count("\r\n"), secondTitle().config.lineCount);
    // The other name keeps the old bytes, so the save put a new file under the chosen name instead
    // of rewriting the one the two names share.
    QCOMPARE(readFile(other), QByteArray("old bytes\r\n"));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().owner, &window);
    const QString text = m_messages.first().text;
    // Even a successful save shows a message here, because the file had another name.
    QVERIFY2(text.startsWith("The config was saved."), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(m_answer)), qPrintable(text));
    QVERIFY2(text.contains("another name (a hard link)"), qPrintable(text));
#else
    QSKIP("hard links are made here on Unix only");
#endif
}

void TestSaveFlow::dialogAddsTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // The default suffix is added only when the typed name has none.
    QTest::newRow("no extension gets .cfg") << "myserver" << "myserver.cfg";
    QTest::newRow(".cfg kept") << "myserver.cfg" << "myserver.cfg";
    QTest::newRow("another extension kept") << "myserver.txt" << "myserver.txt";
}

void TestSaveFlow::dialogAddsTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // Removes the hook that init set, so save opens the real dialog.
    SaveDialog::setAnswerForTests({});
    QTemporaryDir dir;
    SecondTitleWindow window;
    // Registered before save(), because save() blocks inside the dialog until the step answers it.
    whenModal([&](QWidget *modal) { return typeName(modal, dir.filePath(typed)); });
    window.save();
    QCOMPARE(entriesOf(dir), QStringList{saved});
    QCOMPARE(window.saveDialog().lastFileName(), dir.filePath(saved));
}

void TestSaveFlow::dialogAsksBeforeReplacing()
{
    SaveDialog::setAnswerForTests({});
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    writeFile(path, "old bytes\r\n");
    SecondTitleWindow window;
    QString question;

    // Declining returns to the dialog, which is then cancelled.
    whenModal([&](QWidget *modal) { return typeName(modal, path); });
    whenModal([&](QWidget *modal) {
        if (!qobject_cast<QMessageBox *>(modal))
            return false;
        answerBox(QMessageBox::No, &question)(modal);
        // Registered only once the box has been answered; set up at the start, it could reject the
        // dialog before the name was typed.
        whenModal([](QWidget *dialog) {
            auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
            if (fileDialog)
                fileDialog->reject();
            return fileDialog != nullptr;
        });
        return true;
    });
    window.save();
    QVERIFY2(question.contains("already exists"), qPrintable(question));
    // Declining left the old file as it was.
    QCOMPARE(readFile(path), QByteArray("old bytes\r\n"));

    // Confirming replaces the old content completely.
    question.clear();
    whenModal([&](QWidget *modal) { return typeName(modal, path); });
    whenModal(answerBox(QMessageBox::Yes, &question));
    window.save();
    QVERIFY(!question.isEmpty());
    QCOMPARE(readFile(path).count("\r\n"), secondTitle().config.lineCount);
}

void TestSaveFlow::dialogRefusesAMissingFolder()
{
    SaveDialog::setAnswerForTests({});
    QTemporaryDir dir;
    SecondTitleWindow window;
    QString warning;
    whenModal([&](QWidget *modal) { return typeName(modal, dir.filePath("missing/server.cfg")); });
    whenModal([&](QWidget *modal) {
        if (!qobject_cast<QMessageBox *>(modal))
            return false;
        answerBox(QMessageBox::Ok, &warning)(modal);
        // the dialog stays open: a good name now saves
        whenModal([&](QWidget *dialog) { return typeName(dialog, dir.filePath("server.cfg")); });
        return true;
    });
    window.save();
    QVERIFY2(warning.contains("does not exist"), qPrintable(warning));
    QCOMPARE(entriesOf(dir), QStringList{"server.cfg"});
}

void TestSaveFlow::dialogLooksAsItShould()
{
    // Built directly, without a parent and never shown, just to read its settings.
    ConfigFileDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Save Tarnex Config File"));
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("cfg"));
    // Overwrite confirmation must be on; dialogAsksBeforeReplacing depends on it.
    QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
    // The filter list of Qt's own file dialog, found by its object name.
    auto *filters = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(filters);
    QCOMPARE(filters->count(), 1);
    QCOMPARE(filters->itemText(0), QStringLiteral("Files (*.cfg) "));
}

// Creates the application object that the dialogs and timers need, then runs every test slot.
QTEST_MAIN(TestSaveFlow)
#include "test_save_flow.moc"
