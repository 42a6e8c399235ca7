// The map rotation in the windows: the check boxes and the game-type list as
// its view, the rotation editor driven by the keyboard, and OPEN then SAVE
// of a rotation the check boxes cannot express.

#include "core/document/config_writer.h"
#include "core/settings/rotation_text.h"
#include "core/settings/setting_findings.h"
#include "core/table_text.h"
#include "core/settings/setting_kinds.h"
#include "gui/control_names.h"
#include "gui/rotation_dialog.h"
#include "support/core/config_files.h"
#include "support/core/files.h"
#include "support/core/rotation_cases.h"
#include "support/gui/shown_messages.h"
#include "support/gui/title_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// The rotation line the window's SAVE writes now.
QByteArray savedRotationLine(ConfigWindow &window)
{
    RememberedValues remembered = window.remembered();
    const QByteArray bytes = configBytes(window.title().config, window.values(), remembered);
    return lineAt(bytes, lineOf(window.title(), u"sv_maprotation"));
}

QByteArray rotationLine(const QString &rotation)
{
    return "set sv_maprotation \"" + rotation.toLatin1() + '"';
}

QCheckBox *mapCheck(ConfigWindow &window, QStringView map)
{
    return window.control<QCheckBox>(tableText(stockMap(window.title().config, map)->check));
}

// Opens the rotation editor with its button, as the keyboard does.
RotationDialog *openEditor(ConfigWindow &window)
{
    auto *button = window.control<QPushButton>(tableText(kRotationButton));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    auto *dialog = window.findChild<RotationDialog *>();
    if (dialog && !QTest::qWaitForWindowActive(dialog))
        qWarning("the rotation editor is not active: %p", static_cast<void *>(QApplication::activeWindow()));
    return dialog;
}

// Tabs to a button of the editor and presses it with the space bar; false
// when the Tab key does not reach it.
bool press(const QString &button)
{
    for (int step = 0; step < 12; ++step) {
        if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == button) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            return true;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return false;
}

// "sd:mp_toujane" for each row of the editor: the game type it shows and the
// map the rotation writes.
QStringList rowsOf(const RotationDialog &dialog)
{
    const auto *entries = dialog.findChild<QTreeWidget *>(QStringLiteral("RotationEntries"));
    QStringList rows;
    for (int i = 0; i < entries->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = entries->topLevelItem(i);
        rows.append(item->text(1) + u':' + item->data(0, Qt::UserRole).toString());
    }
    return rows;
}

// The maps as the editor's rows show them.
QStringList shownMapsOf(const RotationDialog &dialog)
{
    const auto *entries = dialog.findChild<QTreeWidget *>(QStringLiteral("RotationEntries"));
    QStringList maps;
    for (int i = 0; i < entries->topLevelItemCount(); ++i)
        maps.append(entries->topLevelItem(i)->text(0));
    return maps;
}

} // namespace

class TestRotationEditor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaultsWriteTheLineTheyAlwaysWrote_data();
    void defaultsWriteTheLineTheyAlwaysWrote();
    void keyboardEditsTheRotation();
    void cancelChangesNothing();
    void checkBoxesAndEditorStayInStep();
    void openThenSaveKeepsAMixedRotation();
    void mapsAreNamedAsTheMapsTabNamesThem_data();
    void mapsAreNamedAsTheMapsTabNamesThem();
    void movedEntryStaysCurrent_data();
    void movedEntryStaysCurrent();
    void mapsTabSaysWhatItsBoxesDoNotShow_data();
    void mapsTabSaysWhatItsBoxesDoNotShow();
    void editorWarnsOfALineTooLong();

private:
    QList<ShownMessage> m_messages;
    QTemporaryDir m_dir;
};

void TestRotationEditor::init()
{
    recordShownMessages(m_messages);
}

void TestRotationEditor::cleanup()
{
    stopRecordingShownMessages();
}

void TestRotationEditor::defaultsWriteTheLineTheyAlwaysWrote_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestRotationEditor::defaultsWriteTheLineTheyAlwaysWrote()
{
    QFETCH(int, title);
    const auto window = windowOf(title);
    const QByteArray defaults = fixture(window->title(), QStringLiteral("defaults.cfg"));
    QCOMPARE(savedRotationLine(*window), lineAt(defaults, lineOf(window->title(), u"sv_maprotation")));
    // The editor shows that rotation; OK with no change leaves it as it was.
    window->show();
    RotationDialog *dialog = openEditor(*window);
    QVERIFY(dialog);
    QCOMPARE(rowsOf(*dialog).size(), qsizetype(window->title().config.maps.size()));
    QTest::keyClick(dialog, Qt::Key_Return);
    QTRY_VERIFY(!window->findChild<RotationDialog *>());
    QCOMPARE(savedRotationLine(*window), lineAt(defaults, lineOf(window->title(), u"sv_maprotation")));
}

void TestRotationEditor::keyboardEditsTheRotation()
{
    const auto window = windowOf(2);
    window->show();
    RotationDialog *dialog = openEditor(*window);
    QVERIFY(dialog);
    QWidget *entries = dialog->findChild<QTreeWidget *>(QStringLiteral("RotationEntries"));
    QCOMPARE(QApplication::focusWidget(), entries);
    // The Tab key takes the entries, then the buttons in their order (Move
    // Up is off on the first row), and comes round.
    QStringList order;
    for (int step = 0; step < 6; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        auto *button = qobject_cast<QPushButton *>(focus);
        order.append(button && focus->objectName().isEmpty() ? button->text().remove(u'&') : focus->objectName());
    }
    QCOMPARE(order, QStringList({"AddEntry", "RemoveEntry", "MoveEntryDown", "OK", "Cancel", "RotationEntries"}));
    QCOMPARE(entries->accessibleName(), QStringLiteral("Rotation entries"));
    // Remove the first entry (Brecourt).
    QVERIFY(press(QStringLiteral("RemoveEntry")));
    // Add an entry: its map is edited at once; type a custom map.
    QVERIFY(press(QStringLiteral("AddEntry")));
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Map"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mp_custom"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Its game type: Right to the game-type cell, F2, type a code.
    QTRY_COMPARE(QApplication::focusWidget(), entries);
    QTest::keyClick(entries, Qt::Key_Right);
    QTest::keyClick(entries, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("sd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Move it up, before Moscow, then OK.
    QTRY_COMPARE(QApplication::focusWidget(), entries);
    QVERIFY(press(QStringLiteral("MoveEntryUp")));
    QTest::keyClick(dialog, Qt::Key_Return);
    QTRY_VERIFY(!window->findChild<RotationDialog *>());

    QString expected;
    for (const MapRow &map : secondTitle().config.maps.subspan(1)) {
        if (mapName(map) == u"mp_downtown")
            expected += QStringLiteral("gametype sd map mp_custom ");
        expected += QStringLiteral("gametype ctf") + tableText(map.piece);
    }
    QCOMPARE(savedRotationLine(*window), rotationLine(expected));
    // The check boxes follow: Brecourt is out.
    QVERIFY(!mapCheck(*window, u"mp_brecourt")->isChecked());
    QVERIFY(mapCheck(*window, u"mp_downtown")->isChecked());
}

void TestRotationEditor::cancelChangesNothing()
{
    const auto window = windowOf(1);
    window->show();
    const QByteArray before = savedRotationLine(*window);
    RotationDialog *dialog = openEditor(*window);
    QVERIFY(dialog);
    QVERIFY(press(QStringLiteral("RemoveEntry")));
    QVERIFY(press(QStringLiteral("MoveEntryDown")));
    QCOMPARE(dialog->rotation().size(), qsizetype(firstTitle().config.maps.size() - 1));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!window->findChild<RotationDialog *>());
    QCOMPARE(savedRotationLine(*window), before);
    QVERIFY(mapCheck(*window, u"mp_brecourt")->isChecked());
}

void TestRotationEditor::checkBoxesAndEditorStayInStep()
{
    const auto window = windowOf(2);
    window->show();
    auto *gameTypes = window->control<QComboBox>(QStringLiteral("Combo1"));
    // A rotation the check boxes express: they and the list are the rotation.
    for (const MapRow &map : window->title().config.maps)
        window->control<QCheckBox>(tableText(map.check))->setChecked(false);
    QTest::mouseClick(mapCheck(*window, u"mp_toujane"), Qt::LeftButton);
    QTest::mouseClick(mapCheck(*window, u"mp_carentan"), Qt::LeftButton);
    gameTypes->setCurrentIndex(gameTypes->findText(QStringLiteral("Search and Destroy")));
    QCOMPARE(savedRotationLine(*window),
             rotationLine(QStringLiteral("gametype sd map mp_carentan gametype sd map mp_toujane ")));
    RotationDialog *dialog = openEditor(*window);
    QVERIFY(dialog);
    QCOMPARE(rowsOf(*dialog), QStringList({"sd:mp_carentan", "sd:mp_toujane"}));
    // Moved down in the editor, Carentan plays after Toujane: more than the
    // check boxes express.
    QVERIFY(press(QStringLiteral("MoveEntryDown")));
    QTest::keyClick(dialog, Qt::Key_Return);
    QTRY_VERIFY(!window->findChild<RotationDialog *>());
    const QString reordered = QStringLiteral("gametype sd map mp_toujane gametype sd map mp_carentan ");
    QCOMPARE(savedRotationLine(*window), rotationLine(reordered));
    // Now a box adds its map at the end in the list's game type, and the list
    // sets g_gametype only.
    gameTypes->setCurrentIndex(gameTypes->findText(QStringLiteral("Headquarters")));
    QTest::mouseClick(mapCheck(*window, u"mp_brecourt"), Qt::LeftButton);
    QTest::mouseClick(mapCheck(*window, u"mp_toujane"), Qt::LeftButton);
    const QString edited = QStringLiteral("gametype sd map mp_carentan gametype hq map mp_brecourt ");
    QCOMPARE(savedRotationLine(*window), rotationLine(edited));
    dialog = openEditor(*window);
    QVERIFY(dialog);
    QCOMPARE(rowsOf(*dialog), entriesOf(MapRotation::fromText(edited), RotationDialog::keepsRunningGameType()));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!window->findChild<RotationDialog *>());
}

void TestRotationEditor::openThenSaveKeepsAMixedRotation()
{
    const QString mixed = QStringLiteral("gametype sd  map mp_toujane GAMETYPE dm map MP_Carentan map mp_custom "
                                         "gametype ctf map mp_toujane");
    QByteArray file = fixture(secondTitle(), QStringLiteral("defaults.cfg"));
    file = withLine(file, lineOf(secondTitle(), u"sv_maprotation"), rotationLine(mixed));
    const QString path = m_dir.filePath(QStringLiteral("mixed.cfg"));
    writeFile(path, file);
    const auto window = windowOf(2);
    QVERIFY(window->openFile(path));
    QVERIFY2(m_messages.isEmpty(), m_messages.isEmpty() ? "" : qPrintable(m_messages[0].details));
    // The rotation's written value is the file's text, and SAVE writes the
    // file's line unchanged.
    const Binding *rotation = secondTitle().binding(u"sv_maprotation");
    QCOMPARE(valueToWrite(secondTitle(), *rotation, window->values(), window->remembered()), mixed);
    RememberedValues remembered = window->remembered();
    QCOMPARE(configBytes(secondTitle().config, window->values(), remembered), file);
    QVERIFY(mapCheck(*window, u"mp_toujane")->isChecked());
    QVERIFY(mapCheck(*window, u"mp_carentan")->isChecked());
    QVERIFY(!mapCheck(*window, u"mp_brecourt")->isChecked());
}

void TestRotationEditor::mapsAreNamedAsTheMapsTabNamesThem_data()
{
    defaultsWriteTheLineTheyAlwaysWrote_data();
}

// A map of the title shows with the caption of its check box and its map
// name; a map of one's own by its name. A map typed by its place is that map.
void TestRotationEditor::mapsAreNamedAsTheMapsTabNamesThem()
{
    QFETCH(int, title);
    const auto window = windowOf(title);
    const ConfigTable &table = window->title().config;
    const QString first = mapName(table.maps.front()).toString();
    const QString last = mapName(table.maps.back()).toString();
    const QString firstCaption = window->control<QCheckBox>(tableText(table.maps.front().check))->text();
    const QString caption = window->control<QCheckBox>(tableText(table.maps.back().check))->text();
    window->values().setText(tableText(kRotationKey), u"gametype dm map "_qs + first + u" map mp_custom map "_qs + last.toUpper());
    window->show();
    RotationDialog *dialog = openEditor(*window);
    QVERIFY(dialog);
    QCOMPARE(shownMapsOf(*dialog), QStringList({firstCaption + u" ("_qs + first + u')', u"mp_custom"_qs,
                                                caption + u" ("_qs + last.toUpper() + u')'}));
    // The custom map's row: typed over with the last map's place.
    auto *entries = dialog->findChild<QTreeWidget *>(QStringLiteral("RotationEntries"));
    entries->setCurrentItem(entries->topLevelItem(1), 0);
    QTest::keyClick(entries, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), caption);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), entries);
    QCOMPARE(rowsOf(*dialog).at(1), RotationDialog::keepsRunningGameType() + u':' + last);
    QCOMPARE(shownMapsOf(*dialog).at(1), caption + u" ("_qs + last + u')');
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!window->findChild<RotationDialog *>());
}

void TestRotationEditor::movedEntryStaysCurrent_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("maps"); // after two presses
    QTest::newRow("Move Up twice") << u"MoveEntryUp"_qs << 3
                                   << QStringList({"mp_a", "mp_d", "mp_b", "mp_c"});
    QTest::newRow("Move Down twice") << u"MoveEntryDown"_qs << 0
                                     << QStringList({"mp_b", "mp_c", "mp_a", "mp_d"});
}

// The entry moved stays the current one: a second press moves it again.
void TestRotationEditor::movedEntryStaysCurrent()
{
    QFETCH(QString, button);
    QFETCH(int, from);
    QFETCH(QStringList, maps);
    const auto window = windowOf(2);
    window->values().setText(tableText(kRotationKey), u"map mp_a map mp_b map mp_c map mp_d"_qs);
    window->show();
    RotationDialog *dialog = openEditor(*window);
    QVERIFY(dialog);
    auto *entries = dialog->findChild<QTreeWidget *>(QStringLiteral("RotationEntries"));
    entries->setCurrentItem(entries->topLevelItem(from));
    auto *move = dialog->findChild<QPushButton *>(button);
    move->click();
    move->click();
    QStringList moved;
    const MapRotation rotation = dialog->rotation();
    for (const RotationEntry &entry : rotation.entries())
        moved.append(entry.map);
    QCOMPARE(moved, maps);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!window->findChild<RotationDialog *>());
}

// An entry added to a rotation whose line is nearly full makes the line
// longer than the server reads: the editor says what the server would lose,
// as the window's marker and check do, and stops once the entry goes.
void TestRotationEditor::editorWarnsOfALineTooLong()
{
    const auto window = windowOf(2);
    const ConfigTable &table = window->title().config;
    // Entries up to a line of 1,010 characters, the last a map of its own.
    const QString stock = stockRotation(table, 30);
    const QString nearlyFull = stock + QStringLiteral(" map mp_")
        + QString(1010 - QByteArray("set sv_maprotation \"\"").size() - stock.size() - 8, u'x');
    QCOMPARE(rotationLine(nearlyFull).size(), 1010);
    setRotationText(table, window->values(), nearlyFull);
    window->show();
    RotationDialog *dialog = openEditor(*window);
    QVERIFY(dialog);
    auto *warning = dialog->findChild<QLabel *>(QStringLiteral("RotationLineCut"));
    QVERIFY(warning);
    QVERIFY(!warning->isVisible());

    // Add Brecourt at the end.
    QVERIFY(press(QStringLiteral("AddEntry")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(warning->isVisible());
    const std::optional<Finding> cut = rotationCutFinding(table, dialog->rotation().text());
    QVERIFY(cut);
    QCOMPARE(warning->text(), cut->text);
    QVERIFY2(warning->text().contains(QStringLiteral("the rotation loses its last entry (mp_brecourt)")),
             qPrintable(warning->text()));
    QVERIFY(!dialog->grab().isNull());

    // Removed again, the line fits.
    QTRY_COMPARE(QApplication::focusWidget(), dialog->findChild<QTreeWidget *>(QStringLiteral("RotationEntries")));
    QVERIFY(press(QStringLiteral("RemoveEntry")));
    QTRY_VERIFY(!warning->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!window->findChild<RotationDialog *>());
}

void TestRotationEditor::mapsTabSaysWhatItsBoxesDoNotShow_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QStringList>("says"); // empty: nothing to say
    for (const int title : {1, 2}) {
        QTest::addRow("title %d, a rotation the boxes show", title)
            << title << u"gametype dm map mp_brecourt gametype dm map mp_carentan"_qs << QStringList();
        QTest::addRow("title %d, stock maps in another order", title)
            << title << u"gametype dm map mp_carentan gametype dm map mp_brecourt"_qs
            << QStringList({"The rotation holds 2 entries, more than the map boxes show.", "Edit Rotation..."});
        QTest::addRow("title %d, maps of one's own", title)
            << title
            << u"map mp_brecourt map mp_one map mp_two map mp_ONE map mp_three map mp_four map mp_five"_qs
            << QStringList({"7 entries", "Not stock maps, which every player needs installed: mp_one, mp_two, "
                                         "mp_three, mp_four, 1 more."});
    }
    QTest::newRow("title 2, maps that an update of the game added are stock")
        << 2 << u"map mp_rhine map mp_harbor"_qs
        << QStringList({"The rotation holds 2 entries, more than the map boxes show. Edit Rotation... shows every "
                        "entry."});
    QTest::newRow("title 1, one entry") << 1 << u"map mp_custom"_qs
                                        << QStringList({"The rotation holds 1 entry,", ": mp_custom."});
}

// When the rotation holds more than the map boxes show, the Maps tab says so
// (the second title's, under Edit Rotation), and so do Edit Rotation's
// tooltip and description in both windows.
void TestRotationEditor::mapsTabSaysWhatItsBoxesDoNotShow()
{
    QFETCH(int, title);
    QFETCH(QString, rotation);
    QFETCH(QStringList, says);
    const auto window = windowOf(title);
    const QString path = m_dir.filePath(QStringLiteral("rotation.cfg"));
    writeFile(path, "set g_gametype dm\nset sv_maprotation \"" + rotation.toLatin1() + "\"\n");
    QVERIFY(window->openFile(path));
    auto *button = window->control<QPushButton>(tableText(kRotationButton));
    auto *label = window->control<QLabel>(tableText(kRotationNote));
    QCOMPARE(label != nullptr, title == 2);
    const auto fresh = windowOf(title);
    const auto *freshButton = fresh->control<QPushButton>(tableText(kRotationButton));
    // The note comes first in the tooltip and the description, before what
    // they say of the button itself.
    const QString note = button->toolTip().chopped(freshButton->toolTip().size()).trimmed();
    QVERIFY2(button->toolTip().endsWith(freshButton->toolTip()), qPrintable(button->toolTip()));
    QCOMPARE(button->accessibleDescription().chopped(freshButton->accessibleDescription().size()).trimmed(), note);
    QCOMPARE(button->icon().isNull(), says.isEmpty());
    if (says.isEmpty())
        QCOMPARE(note, QString());
    for (const QString &words : says)
        QVERIFY2(note.contains(words), qPrintable(note));
    if (label)
        QCOMPARE(label->text(), note);
    // Once the boxes show the rotation again, nothing is said.
    writeFile(path, "set sv_hostname x\n");
    QVERIFY(window->openFile(path));
    QCOMPARE(button->toolTip(), freshButton->toolTip());
    QCOMPARE(button->accessibleDescription(), freshButton->accessibleDescription());
    if (label)
        QCOMPARE(label->text(), QString());
}

QTEST_MAIN(TestRotationEditor)
#include "test_rotation_editor.moc"
