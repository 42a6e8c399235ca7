// A window's SAVE to the file it opened or last saved finds the bytes it
// left there, or saves nothing: a change that another program or window
// saved meanwhile is never lost unseen.

#include "gui/open_dialog.h"
#include "gui/save_dialog.h"
#include "support/core/config_documents.h"
#include "support/core/files.h"
#include "support/gui/shown_messages.h"
#include "support/gui/title_windows.h"

#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

const QByteArray kAdminsFile = adminsFileStart() + "set net_port 28961\n";
const QByteArray kByAnother = kAdminsFile + "set g_motd \"saved by another program\"\n";

} // namespace

class TestWindowSaveGuard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void changedFileIsNotSavedOver_data();
    void changedFileIsNotSavedOver();
    void anotherNameIsSavedAsAlways();

private:
    // Types a host name into the window, as the admin does.
    void typeHostName(ConfigWindow &window, const QString &name);
    bool saveAs(ConfigWindow &window, const QString &path);

    QList<ShownMessage> m_messages;
    QTemporaryDir m_dir;
    QString m_path;
};

void TestWindowSaveGuard::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestWindowSaveGuard::init()
{
    recordShownMessages(m_messages);
    m_path = m_dir.filePath(QStringLiteral("server.cfg"));
    QFile::remove(m_path);
}

void TestWindowSaveGuard::cleanup()
{
    stopRecordingShownMessages();
    OpenDialog::setAnswerForTests({});
    SaveDialog::setAnswerForTests({});
}

void TestWindowSaveGuard::typeHostName(ConfigWindow &window, const QString &name)
{
    auto *box = window.control<QLineEdit>(window.title().binding(u"sv_hostname")->control);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, name);
}

bool TestWindowSaveGuard::saveAs(ConfigWindow &window, const QString &path)
{
    SaveDialog::setAnswerForTests([path](const QString &) { return path; });
    return window.save();
}

void TestWindowSaveGuard::changedFileIsNotSavedOver_data()
{
    // Whether the window holds the file as opened or as it saved it itself.
    QTest::addColumn<int>("title");
    QTest::addColumn<bool>("savedFirst");
    QTest::newRow("first title, as opened") << 1 << false;
    QTest::newRow("second title, as opened") << 2 << false;
    QTest::newRow("second title, as last saved") << 2 << true;
}

void TestWindowSaveGuard::changedFileIsNotSavedOver()
{
    QFETCH(int, title);
    QFETCH(bool, savedFirst);
    writeFile(m_path, kAdminsFile);
    const auto window = windowOf(title);
    OpenDialog::setAnswerForTests([this](const QString &) { return m_path; });
    window->open();
    if (savedFirst) {
        typeHostName(*window, QStringLiteral("First Save"));
        QVERIFY(saveAs(*window, m_path));
    }
    const QByteArray another = readFile(m_path) + "set g_motd \"saved by another program\"\n";
    writeFile(m_path, another);
    typeHostName(*window, QStringLiteral("Edited Here"));
    m_messages.clear();

    QVERIFY(!saveAs(*window, m_path));
    QCOMPARE(readFile(m_path), another);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.contains("The config was not saved.") && m_messages[0].text.contains(m_path)
                 && m_messages[0].text.contains("The file has changed since it was opened or last saved here"),
             qPrintable(m_messages[0].text));
    QVERIFY(window->hasUnsavedChanges());
    QCOMPARE(entriesOf(m_dir), QStringList{QStringLiteral("server.cfg")});
}

void TestWindowSaveGuard::anotherNameIsSavedAsAlways()
{
    // A file of another name is the admin's choice in the dialog: the window
    // never held its bytes, so it has none to find there.
    writeFile(m_path, kAdminsFile);
    const QString other = m_dir.filePath(QStringLiteral("other.cfg"));
    writeFile(other, kByAnother);
    const auto window = windowOf(2);
    OpenDialog::setAnswerForTests([this](const QString &) { return m_path; });
    window->open();
    typeHostName(*window, QStringLiteral("Edited Here"));
    m_messages.clear();
    QVERIFY(saveAs(*window, other));
    QVERIFY(m_messages.isEmpty());
    QVERIFY(readFile(other).contains("Edited Here"));
    QCOMPARE(readFile(m_path), kAdminsFile);
}

QTEST_MAIN(TestWindowSaveGuard)
#include "test_window_save_guard.moc"
