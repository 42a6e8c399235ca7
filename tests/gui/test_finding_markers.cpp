#include "support/gui/title_windows.h"
#include "core/settings/rotation_text.h"
#include "core/settings/setting_findings.h"
#include "core/table_text.h"
#include "forms/form_widgets.h"
#include "support/core/files.h"
#include "support/core/rotation_cases.h"
#include "support/gui/caption_fit.h"
#include "support/gui/shown_messages.h"
#include "gui/control_names.h"
#include "gui/first_title_window.h"
#include "gui/second_title_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <memory>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

} // namespace

class TestFindingMarkers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void markerFollowsTheTyping_data();
    void markerFollowsTheTyping();
    void tabShowsWhereAFindingIs();
    void rotationLineTooLongIsMarked_data();
    void rotationLineTooLongIsMarked();
};

void TestFindingMarkers::markerFollowsTheTyping_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("says");
    for (const int title : {1, 2}) {
        const QByteArray t = title == 1 ? "first: " : "second: ";
        QTest::newRow(t + "address") << title << "Text5" << "10.0.0.1;quit" << "10.0.0.1" << "Server IP (net_ip)";
        QTest::newRow(t + "host name") << title << "Text26" << "x\";set rcon_password \"owned" << "My server"
                                     << "(sv_hostname): \"x\";set rcon_password \"owned\"";
        QTest::newRow(t + "players") << title << "Text1" << "32 players" << "32" << "32";
        QTest::newRow(t + "built-in rcon password")
            << title << "Text2" << "Bafcecuq" << "OwnRcon" << "\"********\": This is the tool's built-in password";
        QTest::newRow(t + "built-in private password")
            << title << "Text4" << "Meygbpku6" << "OwnPrivate" << "anyone can use it";
    }
}

void TestFindingMarkers::markerFollowsTheTyping()
{
    QFETCH(int, title);
    QFETCH(QString, control);
    QFETCH(QString, bad);
    QFETCH(QString, good);
    QFETCH(QString, says);
    const auto window = windowOf(title);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *box = window->control<QLineEdit>(control);
    QAction *marker = window->findChild<QAction *>(control + QStringLiteral("Warning"));
    QVERIFY(box && marker);
    const auto buttons = box->findChildren<QToolButton *>();
    const auto markerButton = std::find_if(buttons.cbegin(), buttons.cend(),
                                           [marker](QToolButton *b) { return b->defaultAction() == marker; });
    QVERIFY(markerButton != buttons.cend());
    QCOMPARE((*markerButton)->accessibleName(), QStringLiteral("Warning"));

    typeInto(box, good);
    QCOMPARE(box->text(), good);
    QVERIFY(!marker->isVisible());
    QVERIFY(marker->toolTip().isEmpty());

    typeInto(box, bad);
    QCOMPARE(box->text(), bad);
    QVERIFY(marker->isVisible());
    QVERIFY2(marker->toolTip().contains(says), qPrintable(marker->toolTip()));
    // A password box's tooltip hides the password, as the box does.
    if (box->echoMode() == QLineEdit::Password)
        QVERIFY2(!marker->toolTip().contains(bad), qPrintable(marker->toolTip()));

    // Deleting back to a sound value takes the marker away again.
    for (qsizetype i = 0; i < bad.size(); ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, good);
    QCOMPARE(box->text(), good);
    QVERIFY(!marker->isVisible());
}

void TestFindingMarkers::tabShowsWhereAFindingIs()
{
    SecondTitleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTabBar *tabs = window.findChild<TabControl *>()->tabBar();
    // The defaults' findings are the placeholder address and the built-in
    // passwords, all on the Server tab.
    QVERIFY(!tabs->tabIcon(0).isNull());
    for (int tab = 1; tab < tabs->count(); ++tab)
        QVERIFY(tabs->tabIcon(tab).isNull());

    typeInto(window.control<QLineEdit>("Text5"), "192.168.1.20");
    QVERIFY(!tabs->tabIcon(0).isNull());
    typeInto(window.control<QLineEdit>("Text2"), "OwnRcon");
    typeInto(window.control<QLineEdit>("Text4"), "OwnPrivate");
    QVERIFY(tabs->tabIcon(0).isNull());

    // A score limit in words marks the Game Type tab.
    typeInto(window.control<QLineEdit>("Text10"), "fifty");
    QVERIFY(!tabs->tabIcon(3).isNull());
    QVERIFY(tabs->tabIcon(0).isNull());
    QCOMPARE(tabs->tabText(3), QStringLiteral("Game Type"));

    // With warnings on both pages that hold text boxes, every tab's caption
    // is still whole beside its icon.
    typeInto(window.control<QLineEdit>("Text5"), "999.999.999.999");
    QVERIFY(!tabs->tabIcon(0).isNull() && !tabs->tabIcon(3).isNull());
    QCOMPARE(captionCut(tabs), QString());
}

void TestFindingMarkers::rotationLineTooLongIsMarked_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

// The rotation has no box: "Edit Rotation..." and its tab carry the sign of
// an opened line longer than the server reads, and of a rotation held too
// long for its line, and lose it once the rotation fits.
void TestFindingMarkers::rotationLineTooLongIsMarked()
{
    QFETCH(int, title);
    const auto window = windowOf(title);
    const ConfigTable &table = window->title().config;
    const QString rotation = stockRotation(table, 65);
    const std::optional<Finding> cut = rotationCutFinding(table, rotation);
    QVERIFY(cut);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("busy.cfg"));
    writeFile(file, "set sv_maprotation \"" + rotation.toLatin1() + "\"\r\n");
    QList<ShownMessage> messages;
    recordShownMessages(messages);
    QVERIFY(window->openFile(file));
    stopRecordingShownMessages();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // The message after OPEN names the line and what it loses.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].details.contains(u"Line 1: "_qs) && messages[0].details.contains(cut->text),
             qPrintable(messages[0].details));
    auto *button = window->control<QPushButton>(tableText(kRotationButton));
    QVERIFY(button);
    TabControl *tabs = window->findChild<TabControl *>();
    const auto mapsTabMarked = [&] { return tabs && !tabs->tabBar()->tabIcon(tabs->tabOf(button)).isNull(); };
    QVERIFY(!button->icon().isNull());
    QVERIFY2(button->toolTip().contains(cut->text), qPrintable(button->toolTip()));
    QVERIFY(button->accessibleDescription().contains(cut->text));
    QCOMPARE(mapsTabMarked(), tabs != nullptr);
    const qint64 warning = button->icon().cacheKey();

    // A rotation that fits: no warning (the note that the map boxes do not
    // show every entry may stand, with its own icon).
    setRotationText(table, window->values(), stockRotation(table, 3));
    QVERIFY(button->icon().cacheKey() != warning);
    QVERIFY2(!button->toolTip().contains(cut->text), qPrintable(button->toolTip()));
    QVERIFY(!button->accessibleDescription().contains(cut->text));
    QVERIFY(!mapsTabMarked());

    // The whole rotation held, as the editor or a paste gives it: the same
    // sentence.
    setRotationText(table, window->values(), rotation);
    QCOMPARE(button->icon().cacheKey(), warning);
    QVERIFY(button->toolTip().endsWith(cut->text));
    QCOMPARE(mapsTabMarked(), tabs != nullptr);
}

QTEST_MAIN(TestFindingMarkers)
#include "test_finding_markers.moc"
