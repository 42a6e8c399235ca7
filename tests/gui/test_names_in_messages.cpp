// A file name or a value with "%" in it ("my%20server.cfg", a value "%1")
// stands in every message and caption as it is: no message reads it as a
// place of its own, and Qt has nothing to warn of.

#include "gui/config_window.h"
#include "gui/open_dialog.h"
#include "gui/other_lines_window.h"
#include "gui/save_dialog.h"
#include "gui/unsaved_changes.h"
#include "support/core/files.h"
#include "support/gui/shown_messages.h"
#include "support/gui/title_windows.h"

#include <QLabel>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace tarnex;
using namespace tarnex::testing;

class TestNamesInMessages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void namesAndValuesStandAsTheyAre_data();
    void namesAndValuesStandAsTheyAre();

private:
    QList<ShownMessage> m_messages;
    QStringList m_asked; // the unsaved-changes questions
};

void TestNamesInMessages::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestNamesInMessages::init()
{
    // A placeholder that arg() finds missing is a warning of Qt's.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QString::arg")));
    recordShownMessages(m_messages);
    m_asked.clear();
    setUnsavedAnswerForTests([this](QWidget *, const QString &text) {
        m_asked.append(text);
        return UnsavedChoice::Discard;
    });
}

void TestNamesInMessages::cleanup()
{
    stopRecordingShownMessages();
    setUnsavedAnswerForTests({});
    OpenDialog::setAnswerForTests({});
    SaveDialog::setAnswerForTests({});
}

void TestNamesInMessages::namesAndValuesStandAsTheyAre_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("name");
    for (const int title : {1, 2}) {
        for (const char *name : {"my%20server.cfg", "%1.cfg", "%2 %1 100%.cfg", "a%L1b%99.cfg"})
            QTest::addRow("title %d, %s", title, name) << title << QString::fromLatin1(name);
    }
}

void TestNamesInMessages::namesAndValuesStandAsTheyAre()
{
    QFETCH(int, title);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QString shownPath = QDir::toNativeSeparators(path);
    const auto window = windowOf(title);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // OPEN: the notes name the file, and the lines give their values as read.
    for (const QByteArray &lines : {QByteArray("set sv_pure \"%1\"\n"),
                                    QByteArray("set sv_pure \"%1\"\nset sv_gamespy \"%20\"\nset sv_fps \"%2\"\n")}) {
        writeFile(path, lines);
        m_messages.clear();
        QVERIFY(window->openFile(path));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].text.contains(u" of "_qs + shownPath + u" set"_qs), qPrintable(m_messages[0].text));
        QVERIFY2(m_messages[0].details.contains(u"set sv_pure \"%1\""_qs), qPrintable(m_messages[0].details));
    }
    QVERIFY(m_messages[0].text.startsWith(u"2 lines of "_qs));
    QVERIFY2(m_messages[0].details.contains(u"set sv_gamespy \"%20\""_qs), qPrintable(m_messages[0].details));

    // The caption, and the list of the lines the window has no box for.
    const QString caption = title == 1 ? u"QUORLIN Tarnex"_qs : u"Quorlin Tarnex2 Config"_qs;
    QCOMPARE(window->windowHandle()->title(), name + QString::fromUtf16(u" \u2014 ") + caption);
    window->showOtherLines();
    OtherLinesWindow *other = window->otherLinesWindow();
    QVERIFY(other->windowTitle().startsWith(u"Other Lines of "_qs + name + u" - "_qs));
    QVERIFY(other->findChild<QLabel *>()->text().contains(shownPath));
    QCOMPARE(other->table()->item(0, 1)->text(), u"sv_fps"_qs);
    QCOMPARE(other->table()->item(0, 2)->text(), u"%2"_qs);
    other->close();

    // The question before leaving names the file; OPEN of another one names that.
    window->values().setText(window->title().binding(u"sv_hostname")->control, u"%1 typed %20"_qs);
    const QString next = dir.filePath(u"next %1.cfg"_qs);
    writeFile(next, "set sv_hostname \"next\"\n");
    OpenDialog::setAnswerForTests([next](const QString &) { return next; });
    window->open();
    QCOMPARE(m_asked.size(), 1);
    QVERIFY2(m_asked[0].contains(u"("_qs + shownPath + u")"_qs), qPrintable(m_asked[0]));
    QVERIFY2(m_asked[0].endsWith(u"Save them before next %1.cfg is opened?"_qs), qPrintable(m_asked[0]));

    // OPEN of a file that is not there.
    m_messages.clear();
    QVERIFY(QFile::remove(path));
    QVERIFY(!window->openFile(path));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.contains(u"File: "_qs + shownPath + u"\n"_qs), qPrintable(m_messages[0].text));

    // SAVE to a folder that has gone, and SAVE of a file with another name.
    const QString gone = dir.filePath(u"gone %20/"_qs + name);
    SaveDialog::setAnswerForTests([gone](const QString &) { return gone; });
    m_messages.clear();
    QVERIFY(!window->save());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.contains(u"File: "_qs + QDir::toNativeSeparators(gone) + u"\n"_qs),
             qPrintable(m_messages[0].text));
#ifdef Q_OS_UNIX
    writeFile(path, "set sv_hostname \"linked\"\n");
    const QString hardLink = dir.filePath(u"other name %1.cfg"_qs);
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()) == 0);
    SaveDialog::setAnswerForTests([path](const QString &) { return path; });
    m_messages.clear();
    QVERIFY(window->save());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.startsWith(u"The config was saved.\n\nFile: "_qs + shownPath + u"\n"_qs),
             qPrintable(m_messages[0].text));
#endif
}

QTEST_MAIN(TestNamesInMessages)
#include "test_names_in_messages.moc"
