#include "support/gui/title_windows.h"
#include "gui/first_title_window.h"
#include "gui/open_dialog.h"
#include "gui/save_dialog.h"
#include "gui/second_title_window.h"
#include "support/core/config_files.h"
#include "support/core/files.h"
#include "support/core/random_text.h"
#include "support/gui/shown_messages.h"
#include "support/core/hostile_files.h"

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

private:
    void answerOpen(const QString &fileName);
    void answerSave(const QString &fileName);

    QList<ShownMessage> m_messages;
    QStringList m_openOffered; // the folders the open dialog would start in
    QTemporaryDir m_dir;
};

void TestOpenConfig::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestOpenConfig::init()
{
    m_openOffered.clear();
    recordShownMessages(m_messages);
}

void TestOpenConfig::cleanup()
{
    stopRecordingShownMessages();
    OpenDialog::setAnswerForTests({});
    SaveDialog::setAnswerForTests({});
}

void TestOpenConfig::answerOpen(const QString &fileName)
{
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
    const QString path = m_dir.filePath(QStringLiteral("hand-%1.cfg").arg(title));
    writeFile(path, "// by hand\nset sv_hostname \"Fr\xe9nch Frag\"\nset g_gametype \"dm\"\n"
                    "set scr_allow_vote \"0\"\nset sv_maprotation \"gametype dm map mp_brecourt\"\n");
    const auto window = windowOf(title);
    answerOpen(path);
    window->control<QPushButton>("Command5")->click();

    QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].text));
    QCOMPARE(window->control<QLineEdit>("Text26")->text(), u"Fr\u00e9nch Frag"_qs);
    QCOMPARE(window->control<QComboBox>("Combo1")->currentText(), QStringLiteral("Deathmatch"));
    QVERIFY(!window->control<QCheckBox>("Check20")->isChecked());
    // Untouched settings keep their defaults.
    QCOMPARE(window->control<QLineEdit>("Text32")->text(), QStringLiteral("28960"));
    // The next SAVE offers the opened file.
    QStringList offered;
    SaveDialog::setAnswerForTests([&offered](const QString &name) {
        offered << name;
        return QString();
    });
    window->save();
    QCOMPARE(offered, QStringList{path});
}

void TestOpenConfig::saveOpenSaveGivesTheSameFile_data()
{
    openReadsTheFileSilently_data();
}

void TestOpenConfig::saveOpenSaveGivesTheSameFile()
{
    QFETCH(int, title);
    RandomText random(4242u + quint32(title));
    for (int round = 0; round < 8; ++round) {
        const auto first = windowOf(title);
        const Title &chosen = first->title();
        randomState(chosen, *first, random);

        const QString one = m_dir.filePath(QStringLiteral("one.cfg"));
        const QString two = m_dir.filePath(QStringLiteral("two.cfg"));
        answerSave(one);
        first->save();
        const auto second = windowOf(title);
        answerOpen(one);
        second->open();
        answerSave(two);
        second->save();
        QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].details));
        QCOMPARE(readFile(two), readFile(one));
        for (const Binding &binding : chosen.bindings) {
            if (binding.kind == SettingKind::Text)
                QCOMPARE(second->text(binding.control), first->text(binding.control));
        }
        QCOMPARE(second->text("Combo1"), first->text("Combo1"));
    }
}

void TestOpenConfig::unreadableFileChangesNothing()
{
    SecondTitleWindow window;
    window.setText("Text26", "Typed before");
    const QString path = m_dir.filePath(QStringLiteral("binary.cfg"));
    writeFile(path, QByteArray("set sv_hostname \"x\"\n\0\0", 22));
    answerOpen(path);
    window.open();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].owner, &window);
    QVERIFY(m_messages[0].text.contains(QDir::toNativeSeparators(path)));
    QVERIFY(m_messages[0].text.contains(QStringLiteral("not opened")));
    QCOMPARE(window.text("Text26"), QStringLiteral("Typed before"));

    answerOpen(m_dir.filePath(QStringLiteral("missing.cfg")));
    window.open();
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(m_messages[1].text.contains(QStringLiteral("missing.cfg")));
    QCOMPARE(window.text("Text26"), QStringLiteral("Typed before"));
}

void TestOpenConfig::namedPipeIsNotWaitedOn()
{
    // No writer will ever come: the window says so at once and stays as it was.
    SecondTitleWindow window;
    window.setText("Text26", "Typed before");
    const QString path = m_dir.filePath(QStringLiteral("pipe.cfg"));
    const NamedPipe pipe(path);
    QVERIFY(pipe.isReady());
    answerOpen(path);
    window.open();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.contains(QStringLiteral("not opened")), qPrintable(m_messages[0].text));
    QVERIFY2(m_messages[0].text.contains(QStringLiteral("this is a pipe (FIFO), not a config file")),
             qPrintable(m_messages[0].text));
    QCOMPARE(window.text("Text26"), QStringLiteral("Typed before"));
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
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("lines"); // the notes' lines, in order
    QTest::newRow("two lines")
        << QByteArray("set sv_hostname \"Kept\"\nset sv_pure \"2\"\nset sv_fps \"20\"\n")
        << "2 lines of" << QStringList{"Line 2: set sv_pure \"2\"", "Line 3: set sv_fps \"20\""};
    QTest::newRow("exactly one line")
        << QByteArray("set sv_hostname \"Kept\"\nset sv_fps \"20\"\n")
        << "1 line of" << QStringList{"Line 2: set sv_fps \"20\""};
}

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
    QCOMPARE(window.text("Text26"), QStringLiteral("Kept"));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].owner, &window);
    QVERIFY2(m_messages[0].text.contains(count), qPrintable(m_messages[0].text));
    QVERIFY(m_messages[0].text.contains(QStringLiteral("will not be in the file that SAVE writes")));
    const QString details = m_messages[0].details;
    qsizetype previous = -1;
    for (const QString &line : lines) {
        // In the order of the file's lines.
        const qsizetype at = details.indexOf(line);
        QVERIFY2(at > previous, qPrintable(line + QStringLiteral(" in:\n") + details));
        previous = at;
    }
    QVERIFY(details.contains(QStringLiteral("which the second-title config does not hold")));
}

// A first-title file in the second-title window says so first.
void TestOpenConfig::otherTitlesFileIsToldFirst()
{
    SecondTitleWindow window;
    const QString first = m_dir.filePath(QStringLiteral("first.cfg"));
    writeFile(first, fixture(firstTitle(), "defaults.cfg"));
    answerOpen(first);
    window.open();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages[0].text.startsWith(QStringLiteral("This looks like a first-title config")));
    QVERIFY(m_messages[0].details.startsWith(QStringLiteral("This looks like a first-title config")));
}

void TestOpenConfig::openStartsWhereTheLastSaveWas()
{
    FirstTitleWindow window;
    QTemporaryDir folder;
    answerSave(folder.filePath(QStringLiteral("saved.cfg")));
    window.save();
    answerOpen({});
    window.open();
    QCOMPARE(m_openOffered, QStringList{folder.path()});
}

void TestOpenConfig::keysAndDropOpenAndSave()
{
    SecondTitleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QString path = m_dir.filePath(QStringLiteral("keys.cfg"));
    writeFile(path, "set sv_hostname \"By Ctrl+O\"\n");
    answerOpen(path);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window.text("Text26"), QStringLiteral("By Ctrl+O"));

    const QString saved = m_dir.filePath(QStringLiteral("by-ctrl-s.cfg"));
    answerSave(saved);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(readFile(saved).contains("set sv_hostname \"By Ctrl+O\""));

    // A .cfg dropped onto the window opens it; another file is refused.
    const QString dropped = m_dir.filePath(QStringLiteral("dropped.cfg"));
    writeFile(dropped, "set sv_hostname \"Dropped\"\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QCOMPARE(window.text("Text26"), QStringLiteral("Dropped"));

    QMimeData picture;
    picture.setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("banner.bmp")))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QApplication::sendEvent(&window, &refused);
    QVERIFY(!refused.isAccepted());
}

QTEST_MAIN(TestOpenConfig)
#include "test_open_config.moc"
