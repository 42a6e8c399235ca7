// What a screen reader finds in the windows: every control that takes the
// focus has a name, unique on its page, the name its label gives it; the
// settings are described by their tooltips; the password boxes say whether
// they are masked; and the Tab key never lands on a control without a name.

#include "support/gui/focus_walk.h"
#include "support/gui/form_windows.h"

#include "core/message_text.h"
#include "core/settings/setting_tool_tips.h"
#include "core/titles/title.h"
#include "forms/form_widgets.h"
#include "gui/accessible_names.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Qt gives null when it can make no interface for the widget, so every caller checks the result
// before using it.
QAccessibleInterface *accessibleOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// What a screen reader says for a control: the name of the widget that
// takes its focus.
QString nameOf(const FormWindow &window, const QString &control)
{
    QAccessibleInterface *accessible = accessibleOf(focusTarget(window.control(control)));
    // A missing interface gives a marker text instead of a crash, so a QCOMPARE against an
    // expected name fails and prints what it got.
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The tab page a widget stands on; -1 outside the pages, or in a window
// without tabs.
int pageOf(const FormWindow &window, const QWidget *widget)
{
    // Only the first TabControl found is asked. A null widget, which comes from a tree node with
    // no object above it, also gives -1.
    const auto *tabs = window.findChild<TabControl *>();
    return tabs && widget ? tabs->tabOf(widget) : -1;
}

// One focusable, shown element of the accessibility tree.
struct Focusable {
    // Found with controlOf from the nearest widget above the node. A tab strip and its tabs
    // therefore share one control.
    QString control; // the window's control it belongs to
    QString name;
    // The tab page of that widget, or -1 as pageOf gives it.
    int page;
};

// Walks the tree depth first and drops an invisible node together with everything below it.
// Controls on a hidden tab page are not reported, so one call sees only the shown page;
// forEveryPage exists for that reason.
void collectFocusable(const FormWindow &window, QAccessibleInterface *node, QList<Focusable> &found)
{
    const QAccessible::State state = node->state();
    if (state.invisible)
        return;
    if (state.focusable) {
        // a tab of a tab strip is no object of its own: it belongs to the strip
        QAccessibleInterface *owner = node;
        // Climbs until a node has an object behind it, or until the root's parent, which is null.
        while (owner && !owner->object())
            owner = owner->parent();
        const auto *widget = owner ? qobject_cast<const QWidget *>(owner->object()) : nullptr;
        // The name comes from the node itself, not from the owner, so each tab's own caption is
        // checked while the control and page come from the strip.
        found.append({controlOf(window, widget), node->text(QAccessible::Name), pageOf(window, widget)});
    }
    for (int i = 0; i < node->childCount(); ++i) {
        // A child index can give null; such children are skipped, not walked.
        if (QAccessibleInterface *child = node->child(i))
            collectFocusable(window, child, found);
    }
}

// Every page of a window in turn (a window without tabs has one): the page
// is shown while `visit` runs.
template <typename Visit> void forEveryPage(FormWindow &window, Visit visit)
{
    auto *tabs = window.findChild<TabControl *>();
    // The page count comes from the tab bar, so the loop covers every tab that has a caption.
    const int pages = tabs ? tabs->tabBar()->count() : 1;
    for (int page = 0; page < pages; ++page) {
        // Switching the tab before the visit is what makes the other pages invisible to
        // collectFocusable.
        if (tabs)
            tabs->setCurrentTab(page);
        visit(page);
    }
}

} // namespace

// Qt Test slots; each *_data slot fills the rows for the slot of the same name, and that slot runs
// once per row.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // The rows come from addFormWindowRows, which it shares with tabKeyLandsOnlyOnNamedControls.
    void everyFocusableControlHasAUniqueName_data() { addFormWindowRows(); }
    void everyFocusableControlHasAUniqueName();
    void controlsAreNamedAsTheirLabelsSay_data();
    void controlsAreNamedAsTheirLabelsSay();
    void labelsAreTheBuddiesOfTheirBoxes_data();
    void labelsAreTheBuddiesOfTheirBoxes();
    void tabPagesAreNamedByTheirCaptions();
    void settingsAreDescribedByTheirMeaning_data();
    void settingsAreDescribedByTheirMeaning();
    void settingsAreLabelledAsTheWindowNamesThem_data();
    void settingsAreLabelledAsTheWindowNamesThem();
    void bannerIsDescribed_data();
    void bannerIsDescribed();
    void passwordBoxesSayTheyAreMasked_data();
    void passwordBoxesSayTheyAreMasked();
    void tabKeyLandsOnlyOnNamedControls_data() { addFormWindowRows(); }
    void tabKeyLandsOnlyOnNamedControls();
    void spokenCaptionDropsTheColon_data();
    void spokenCaptionDropsTheColon();
};

// The window is shown so that the invisible state reflects which tab page is current. Each page's
// shown focusables must have non-blank names, and the names must be unique per page. A control
// outside the tab pages is seen on every page, for example five times on a five-page window, but
// it is recorded only while page 0 is shown.
void TestAccessibility::everyFocusableControlHasAUniqueName()
{
    QFETCH(int, window);
    const std::unique_ptr<FormWindow> w = formWindowOf(window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    QHash<QPair<int, QString>, QSet<QString>> controlsByName; // by page and name
    // A QVERIFY inside the lambda returns only from the lambda, so failures are checked again
    // after the walk.
    forEveryPage(*w, [&](int shown) {
        QList<Focusable> found;
        collectFocusable(*w, accessibleOf(w.get()), found);
        for (const Focusable &control : found) {
            QVERIFY2(!control.name.trimmed().isEmpty(), qPrintable(control.control));
            if (control.page == shown || (control.page == -1 && shown == 0)) // outside the pages: once
                controlsByName[{control.page, control.name}].insert(control.control);
        }
    });
    if (QTest::currentTestFailed())
        return;
    QSet<QString> reached;
    // Each (page, name) key must lead to exactly one control. On failure the message gives the
    // name and every control that clashes on it.
    for (auto name = controlsByName.cbegin(); name != controlsByName.cend(); ++name) {
        // a tab strip and its tabs are one control
        QVERIFY2(name.value().size() == 1,
                 qPrintable(name.key().second + QStringLiteral(": ") + name.value().values().join(u' ')));
        reached += name.value();
    }
    // the walk reached every control that takes the focus and is shown
    for (auto control = w->controls().cbegin(); control != w->controls().cend(); ++control) {
        // isHidden is true only for a widget hidden on purpose, not for one on a tab page that is
        // not current. So a control on any page must have been reached during that page's visit.
        if (focusTarget(control.value())->focusPolicy() != Qt::NoFocus && !control.value()->isHidden())
            QVERIFY2(reached.contains(control.key()), qPrintable(control.key()));
    }
}

// Each row names a window, a control's object name and the exact name a screen reader must give
// it. Where a caption repeats across frames, the expected name begins with the frame's heading, as
// in Text8's "Search and Destroy Grace Period".
void TestAccessibility::controlsAreNamedAsTheirLabelsSay_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const auto row = [](const char *tag, FormWindowKind window, const char *control, const char *name) {
        QTest::newRow(tag) << int(window) << QString::fromLatin1(control) << QString::fromLatin1(name);
    };
    row("credits: button", Credits, "Command1", "Enough Lets Go !");

    row("first: host name", FirstTitle, "Text26", "Server Host Name");
    row("first: max clients", FirstTitle, "Text1", "Maximum Clients");
    row("first: bandwidth", FirstTitle, "Text7", "Upstream Bandwidth");
    row("first: max rate", FirstTitle, "Text6", "Max Rate");
    row("first: game type", FirstTitle, "Combo1", "Game Type");
    row("first: check box", FirstTitle, "Check21", "GameSpy");
    row("first: weapon", FirstTitle, "Check12", "Panzerfaust");
    row("first: heading, repeated", FirstTitle, "Text8", "Search and Destroy Grace Period");
    row("first: other heading", FirstTitle, "Text13", "Retrieval Settings Grace Period");
    row("first: heading, score", FirstTitle, "Text24", "Deathmatch Score Limit");
    row("first: team heading", FirstTitle, "Text22", "Team Deathmatch Score Limit");
    row("first: last heading", FirstTitle, "Text20", "Behind Enemy Lines Score Limit");
    row("first: not repeated", FirstTitle, "Text17", "Show Carrier");
    // Password boxes get " (masked)" after their caption while their text is hidden.
    row("first: password", FirstTitle, "Text2", "Rcon Password (masked)");
    row("first: banner", FirstTitle, "Picture1", "Banner");
    row("first: save", FirstTitle, "Command2", "SAVE");
    row("first: exit", FirstTitle, "Command1", "EXIT");

    row("second: host name", SecondTitle, "Text26", "Server Host Name");
    row("second: message", SecondTitle, "Text27", "Message of the Day");
    row("second: address", SecondTitle, "Text5", "Server IP");
    row("second: port", SecondTitle, "Text32", "Port");
    row("second: players", SecondTitle, "Text1", "Maximum Clients / Players");
    row("second: ping", SecondTitle, "Text6", "Max. Ping");
    row("second: game type", SecondTitle, "Combo1", "Game Type");
    row("second: list without label", SecondTitle, "Combo2", "Friendly Fire Mode");
    row("second: its check box", SecondTitle, "Check19", "Friendly Fire");
    row("second: voice quality", SecondTitle, "Combo3", "Voice Quality");
    row("second: auto rate", SecondTitle, "Check23", "Auto Rate");
    row("second: map", SecondTitle, "Check35", "Beltot, France");
    row("second: frame, repeated", SecondTitle, "Text22", "Capture the Flag Score Limit");
    row("second: other frame", SecondTitle, "Text10", "DeathMatch Score Limit");
    row("second: time limit", SecondTitle, "Text16", "Search and Destroy Time Limit");
    row("second: not repeated", SecondTitle, "Text21", "Bomb Timer");
    row("second: password", SecondTitle, "Text4", "Private Password (masked)");
    row("second: banner", SecondTitle, "Picture2", "Banner");
    // The window is never shown or switched, so the strip is read out with its first tab chosen.
    row("second: tab strip, its chosen tab", SecondTitle, "SSTab1", "Server");
    row("second: save", SecondTitle, "Command2", "SAVE");
    row("second: first title", SecondTitle, "Command3", "First Title Config...");
}

// The window is not shown, so names must come out right before it is ever put on screen.
void TestAccessibility::controlsAreNamedAsTheirLabelsSay()
{
    QFETCH(int, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    const std::unique_ptr<FormWindow> w = formWindowOf(window);
    QVERIFY(w->control(control));
    QCOMPARE(nameOf(*w, control), name);
}

void TestAccessibility::labelsAreTheBuddiesOfTheirBoxes_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("unlabelled"); // boxes and lists with no label on their line
    QTest::newRow("first title") << int(FirstTitle) << QStringList{};
    // The second title's Combo2 has no caption label on its line. Its name comes another way,
    // checked in the rows above as "Friendly Fire Mode".
    QTest::newRow("second title") << int(SecondTitle) << QStringList{u"Combo2"_qs};
}

// Only line edits and combo boxes are checked. Each needs a caption label whose buddy is the box,
// whose text still ends in a colon, and whose colonless text is part of the box's spoken name.
void TestAccessibility::labelsAreTheBuddiesOfTheirBoxes()
{
    QFETCH(int, window);
    QFETCH(QStringList, unlabelled);
    const std::unique_ptr<FormWindow> w = formWindowOf(window);
    QStringList withoutLabel;
    int boxes = 0;
    for (auto control = w->controls().cbegin(); control != w->controls().cend(); ++control) {
        if (!qobject_cast<QLineEdit *>(control.value()) && !qobject_cast<QComboBox *>(control.value()))
            continue;
        ++boxes;
        QLabel *label = w->captionLabelOf(control.key());
        if (!label) {
            withoutLabel << control.key();
            continue;
        }
        QCOMPARE(label->buddy(), control.value());
        QVERIFY2(label->text().endsWith(u':'), qPrintable(label->text())); // caption kept as it was
        QVERIFY2(nameOf(*w, control.key()).contains(captionWithoutColon(label->text())),
                 qPrintable(control.key()));
    }
    // Guards against a window whose controls() is empty or unfilled, which would let the loop pass
    // without checking anything.
    QVERIFY(boxes > 30);
    // The list compare depends on order, so boxes without a label are listed in the order
    // controls() gives them.
    QCOMPARE(withoutLabel, unlabelled);
}

void TestAccessibility::tabPagesAreNamedByTheirCaptions()
{
    SecondTitleWindow w;
    // The strip's accessible children are its tabs in bar order; each must be a PageTab named by
    // its caption.
    QTabBar *bar = w.findChild<TabControl *>()->tabBar();
    QAccessibleInterface *strip = accessibleOf(bar);
    QVERIFY(strip);
    QCOMPARE(strip->role(), QAccessible::PageTabList);
    const QStringList captions{u"Server"_qs, u"Weapons"_qs, u"Maps"_qs, u"Game Type"_qs, u"HELP"_qs};
    QCOMPARE(bar->count(), captions.size());
    for (int tab = 0; tab < captions.size(); ++tab) {
        QAccessibleInterface *page = strip->child(tab);
        QVERIFY(page);
        QCOMPARE(page->role(), QAccessible::PageTab);
        QCOMPARE(page->text(QAccessible::Name), captions.at(tab));
    }
}

void TestAccessibility::settingsAreDescribedByTheirMeaning_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << int(FirstTitle) << 1;
    QTest::newRow("second title") << int(SecondTitle) << 2;
}

// The tooltip table is keyed by control name. Each control's description must equal its tip both
// through the accessible interface and on the widget itself.
void TestAccessibility::settingsAreDescribedByTheirMeaning()
{
    QFETCH(int, window);
    QFETCH(int, title);
    const std::unique_ptr<FormWindow> w = formWindowOf(window);
    const QHash<QString, QString> tips = settingToolTips(*titleById(title));
    // Checks that the tip table is full, so an empty table cannot pass the loop without being
    // checked.
    QVERIFY(tips.size() > 60);
    for (auto tip = tips.cbegin(); tip != tips.cend(); ++tip) {
        QAccessibleInterface *accessible = accessibleOf(w->control(tip.key()));
        QVERIFY2(accessible, qPrintable(tip.key()));
        QCOMPARE(accessible->text(QAccessible::Description), tip.value());
        QCOMPARE(w->control(tip.key())->accessibleDescription(), tip.value());
    }
}

void TestAccessibility::settingsAreLabelledAsTheWindowNamesThem_data()
{
    // Uses the same window and title rows as the description test.
    settingsAreDescribedByTheirMeaning_data();
}

// The label the command line lists for a setting is the name a screen
// reader gives its control; the map rotation, held by many check boxes, is
// labelled by a caption the window shows over them.
void TestAccessibility::settingsAreLabelledAsTheWindowNamesThem()
{
    // Captions are gathered from every label text and every tab caption.
    QFETCH(int, window);
    QFETCH(int, title);
    const std::unique_ptr<FormWindow> w = formWindowOf(window);
    QStringList captions;
    for (const QLabel *label : w->findChildren<QLabel *>())
        captions << label->text();
    if (const auto *tabs = w->findChild<TabControl *>()) {
        for (int tab = 0; tab < tabs->tabBar()->count(); ++tab)
            captions << tabs->tabBar()->tabText(tab);
    }
    for (const Binding &binding : titleById(title)->bindings) {
        QVERIFY2(!binding.label.isEmpty(), qPrintable(binding.variable));
        // A map rotation binding has no single control of its own, so its label only has to be one
        // of the captions shown in the window.
        if (binding.kind == SettingKind::MapRotation) {
            QVERIFY2(captions.contains(binding.label), qPrintable(binding.label));
            continue;
        }
        QVERIFY2(w->control(binding.control), qPrintable(binding.control));
        QString spoken = nameOf(*w, binding.control);
        // Only the masked marker is removed; a binding's label never carries it.
        spoken.remove(QStringLiteral(" (masked)"));
        QCOMPARE(binding.label, spoken);
    }
}

void TestAccessibility::bannerIsDescribed_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("banner");
    QTest::newRow("first title") << int(FirstTitle) << u"Picture1"_qs;
    QTest::newRow("second title") << int(SecondTitle) << u"Picture2"_qs;
}

// The banner is a picture with no text, so its description is all a screen reader can give.
void TestAccessibility::bannerIsDescribed()
{
    QFETCH(int, window);
    QFETCH(QString, banner);
    const std::unique_ptr<FormWindow> w = formWindowOf(window);
    QAccessibleInterface *accessible = accessibleOf(w->control(banner));
    QVERIFY(accessible);
    QVERIFY(accessible->text(QAccessible::Description).contains(u"CALL OF DUTY 2"_qs));
}

void TestAccessibility::passwordBoxesSayTheyAreMasked_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first title, rcon") << int(FirstTitle) << u"Text2"_qs << u"Rcon Password"_qs;
    QTest::newRow("first title, private") << int(FirstTitle) << u"Text4"_qs << u"Private Password"_qs;
    QTest::newRow("second title, rcon") << int(SecondTitle) << u"Text2"_qs << u"Rcon Password"_qs;
    QTest::newRow("second title, private") << int(SecondTitle) << u"Text4"_qs << u"Private Password"_qs;
}

// The box's tab page is made current so that the box and its eye toggle are shown when their
// accessible state is read.
void TestAccessibility::passwordBoxesSayTheyAreMasked()
{
    QFETCH(int, window);
    QFETCH(QString, box);
    QFETCH(QString, caption);
    const std::unique_ptr<FormWindow> w = formWindowOf(window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    if (auto *tabs = w->findChild<TabControl *>())
        tabs->setCurrentTab(tabs->tabOf(w->control(box)));
    QAccessibleInterface *edit = accessibleOf(w->control(box));
    QVERIFY(edit);
    QVERIFY(edit->state().passwordEdit);
    QCOMPARE(edit->text(QAccessible::Name), caption + u" (masked)"_qs);

    // the eye toggle, a button inside the box, says what it does
    QAccessibleInterface *eye = nullptr;
    // The last visible child not named "Warning" is kept, and that child is taken as the eye
    // toggle.
    for (int i = 0; i < edit->childCount(); ++i) {
        QAccessibleInterface *child = edit->child(i);
        // a toggle: Qt gives it the check box's role; the box's warning
        // marker (the built-in password) stands beside it
        if (child && !child->state().invisible && child->text(QAccessible::Name) != u"Warning"_qs)
            eye = child;
    }
    QVERIFY(eye);
    QCOMPARE(eye->text(QAccessible::Name), u"Show password"_qs);
    QAccessibleActionInterface *press = eye->actionInterface();
    QVERIFY(press);
    // Pressing through the accessible action, not the mouse, checks that a screen reader can work
    // the toggle.
    press->doAction(QAccessibleActionInterface::pressAction());
    // One press unmasks the box and changes both names, the toggle's and the box's; the second
    // press sets them back.
    QCOMPARE(eye->text(QAccessible::Name), u"Hide password"_qs);
    QVERIFY(!edit->state().passwordEdit);
    QCOMPARE(edit->text(QAccessible::Name), caption + u" (shown)"_qs);
    press->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(eye->text(QAccessible::Name), u"Show password"_qs);
    QVERIFY(edit->state().passwordEdit);
    QCOMPARE(edit->text(QAccessible::Name), caption + u" (masked)"_qs);
}

// For each page, Tab is pressed from the current focus until the focus comes back to where it
// started. Every widget it lands on must have a non-blank name, and a tab strip's chosen tab must
// have one too.
void TestAccessibility::tabKeyLandsOnlyOnNamedControls()
{
    QFETCH(int, window);
    const std::unique_ptr<FormWindow> w = formWindowOf(window);
    QVERIFY(showActive(*w));
    // QTRY waits, because focus may be given only after the window becomes active.
    QTRY_VERIFY(QApplication::focusWidget());
    QList<qsizetype> rounds; // controls on each page's round
    forEveryPage(*w, [&](int) {
        QWidget *start = QApplication::focusWidget();
        QStringList visited;
        QWidget *focus = start;
        do {
            QAccessibleInterface *accessible = accessibleOf(focus);
            QVERIFY(accessible);
            const QString control = controlOf(*w, focus);
            QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(control));
            // a tab strip is read out with its chosen tab
            if (QAccessibleInterface *chosen = accessible->focusChild(); chosen && chosen != accessible)
                QVERIFY2(!chosen->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(control));
            visited << control;
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            QVERIFY(focus);
        } while (focus != start && visited.size() < 500);
        QCOMPARE(focus, start); // the round closed
        QVERIFY2(!visited.contains(u"<none>"_qs), qPrintable(visited.join(u' ')));
        rounds << visited.size();
    });
    if (QTest::currentTestFailed())
        return;
    // One round per page: five on the second title, one on each window without tabs.
    QCOMPARE(rounds.size(), window == SecondTitle ? 5 : 1);
    // Every round must reach at least four controls, except on the credits window, where one is
    // enough.
    QVERIFY(*std::min_element(rounds.cbegin(), rounds.cend()) >= (window == Credits ? 1 : 4));
}

// Only a colon at the end is dropped, together with spaces before it, so "Port :" gives "Port". A
// colon inside the caption stays.
void TestAccessibility::spokenCaptionDropsTheColon_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("colon") << u"Server Host Name:"_qs << u"Server Host Name"_qs;
    QTest::newRow("dot inside") << u"Max. Ping:"_qs << u"Max. Ping"_qs;
    QTest::newRow("slash") << u"Maximum Clients / Players:"_qs << u"Maximum Clients / Players"_qs;
    QTest::newRow("no colon") << u"Auto Rate"_qs << u"Auto Rate"_qs;
    QTest::newRow("space before colon") << u"Port :"_qs << u"Port"_qs;
    QTest::newRow("colon inside kept") << u"Time: Limit"_qs << u"Time: Limit"_qs;
}

void TestAccessibility::spokenCaptionDropsTheColon()
{
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    QCOMPARE(captionWithoutColon(caption), spoken);
}

// QTEST_MAIN makes the QApplication that the widgets and the accessibility tree need.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
