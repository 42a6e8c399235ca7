// Every control that a title's set lines, defaults, rules and window name is
// a control of that title's layout, of the kind that holds what it is named
// for; and every setting control of the layout has a default, so a row added
// to the layout without one is found here.

#include "core/settings/rotation_text.h"
#include "core/table_text.h"
#include "core/titles/title.h"
#include "forms/form_layout.h"
#include "gui/control_names.h"
#include "gui/first_title_layout.h"
#include "gui/first_title_window.h"
#include "gui/second_title_layout.h"
#include "gui/second_title_window.h"

#include <QHash>
#include <QTest>

#include <optional>

using namespace tarnex;

namespace {

// The title, its window layout and its screen-reader setup, bundled so each test turns one row id
// into all three; title and layout are held by reference, so what they refer to must outlive the
// struct.
struct TitleLayout {
    const Title &title;
    const WindowLayout &layout;
    ScreenReaderSetup screenReaders;
};

// Any id other than 1 gives the second title, so the ids that titles_data feeds in, 1 and 2,
// select the two titles.
TitleLayout titleLayout(int id)
{
    if (id == 1)
        return {firstTitle(), first_title::windowLayout(), FirstTitleWindow::screenReaderSetup()};
    return {secondTitle(), second_title::windowLayout(), SecondTitleWindow::screenReaderSetup()};
}

// Maps each layout row's name text to its kind; if two rows share a name, QHash::insert keeps the
// kind of the later row.
QHash<QString, ControlKind> kindsByName(const WindowLayout &layout)
{
    QHash<QString, ControlKind> kinds;
    for (const ControlRow &row : layout.controls)
        kinds.insert(tableText(row.name), row.kind);
    return kinds;
}

// Text, check and combo boxes are the kinds that hold a value; labels, buttons and pictures do
// not.
bool isSettingControl(ControlKind kind)
{
    return kind == ControlKind::TextBox || kind == ControlKind::CheckBox || kind == ControlKind::ComboBox;
}

// The control kind that holds a setting of a kind.
ControlKind holderOf(SettingKind kind)
{
    // A kind not listed here falls to TextBox, so a new check-box or list setting kind must be
    // added to its case to be checked as such; for example, WeaponFlag gives CheckBox and
    // VoiceQuality gives ComboBox.
    switch (kind) {
    case SettingKind::GameTypeCode:
    case SettingKind::VoiceQuality:
        return ControlKind::ComboBox;
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
    case SettingKind::FriendlyFire:
        return ControlKind::CheckBox;
    default:
        return ControlKind::TextBox;
    }
}

// Collects what does not hold: a name the layout lacks, or one of the wrong
// kind.
class Findings {
public:
    // The name-to-kind table is built once, and every check looks names up in it.
    explicit Findings(const WindowLayout &layout) : m_kinds(kindsByName(layout)) {}

    // A name the layout lacks already has its finding from find, so each call adds at most one
    // finding: missing, or of another kind.
    void expect(const char16_t *name, ControlKind kind, const QString &namedBy)
    {
        const auto found = find(name, namedBy);
        if (found && *found != kind)
            m_wrong << namedBy + QStringLiteral(" names ") + tableText(name) + QStringLiteral(", a control of another kind");
    }
    // Only presence is checked; any kind passes, and the found kind is discarded.
    void expectAny(const char16_t *name, const QString &namedBy) { find(name, namedBy); }
    // Passes any of the three setting kinds, for places such as defaults and screen-reader names
    // that may point at a text, check or combo box.
    void expectSetting(const char16_t *name, const QString &namedBy)
    {
        const auto found = find(name, namedBy);
        if (found && !isSettingControl(*found))
            m_wrong << namedBy + QStringLiteral(" names ") + tableText(name) + QStringLiteral(", no setting control");
    }
    // Findings are kept in the order the checks ran; findsAMisspeltName relies on that order.
    const QStringList &wrong() const { return m_wrong; }

private:
    // The kind of a named control; none, with a finding, when the layout
    // lacks it.
    std::optional<ControlKind> find(const char16_t *name, const QString &namedBy)
    {
        // A null name is recorded without being converted or looked up.
        if (!name) {
            m_wrong << namedBy + QStringLiteral(": names no control");
            return std::nullopt;
        }
        // Names are compared as exact QString text after conversion through tableText.
        const auto found = m_kinds.constFind(tableText(name));
        if (found == m_kinds.constEnd()) {
            m_wrong << namedBy + QStringLiteral(" names ") + tableText(name) + QStringLiteral(", which the layout lacks");
            return std::nullopt;
        }
        return *found;
    }

    // Built from the layout at construction and never changed after.
    QHash<QString, ControlKind> m_kinds;
    // Each entry names the source through namedBy so a failure message points at the rule or line
    // at fault.
    QStringList m_wrong;
};

} // namespace

// Every slot except findsAMisspeltName has a _data slot that forwards to titles_data, so it runs
// once for each title.
class TestControlNames : public QObject {
    Q_OBJECT
private slots:
    void titles_data();
    void setLinesNameLayoutControls_data() { titles_data(); }
    void setLinesNameLayoutControls();
    void rulesNameLayoutControls_data() { titles_data(); }
    void rulesNameLayoutControls();
    void defaultsNameLayoutControls_data() { titles_data(); }
    void defaultsNameLayoutControls();
    void everySettingControlHasADefault_data() { titles_data(); }
    void everySettingControlHasADefault();
    void windowsNameLayoutControls_data() { titles_data(); }
    void windowsNameLayoutControls();
    void findsAMisspeltName();
};

void TestControlNames::titles_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestControlNames::setLinesNameLayoutControls()
{
    QFETCH(int, id);
    const TitleLayout t = titleLayout(id);
    Findings findings(t.layout);
    for (const Binding &binding : t.title.bindings) {
        // A map-rotation binding stores a settings key in its control field, not a control name,
        // so it is compared with kRotationKey and left out of the layout checks.
        if (binding.kind == SettingKind::MapRotation) {
            QCOMPARE(binding.control, tableText(kRotationKey)); // a settings key, no control
            continue;
        }
        // binding.control is a QString; its utf16 buffer is viewed as char16_t and stays valid
        // while the binding does, which covers this call.
        findings.expect(reinterpret_cast<const char16_t *>(binding.control.utf16()), holderOf(binding.kind),
                        QStringLiteral("the set line of ") + binding.variable);
    }
    // Findings are gathered first and asserted once, so one run reports every bad name, one per
    // line.
    QVERIFY2(findings.wrong().isEmpty(), qPrintable(findings.wrong().join(u'\n')));
}

void TestControlNames::rulesNameLayoutControls()
{
    QFETCH(int, id);
    const TitleLayout t = titleLayout(id);
    const ConfigTable &config = t.title.config;
    Findings findings(t.layout);
    for (const WeaponRow &weapon : config.weapons)
        findings.expect(weapon.check, ControlKind::CheckBox, QStringLiteral("the weapon ") + tableText(weapon.caption));
    for (const MapRow &map : config.maps)
        findings.expect(map.check, ControlKind::CheckBox, QStringLiteral("the map ") + mapName(map).toString());
    findings.expect(config.gameTypeCombo, ControlKind::ComboBox, QStringLiteral("the game-type list"));
    findings.expect(config.maxRate.autoRateCheck, ControlKind::CheckBox, QStringLiteral("Auto Rate"));
    findings.expect(config.maxRate.bandwidthBox, ControlKind::TextBox, QStringLiteral("Auto Rate's bandwidth"));
    findings.expect(config.maxRate.playersBox, ControlKind::TextBox, QStringLiteral("Auto Rate's players"));
    findings.expect(config.maxRate.rateBox, ControlKind::TextBox, QStringLiteral("Auto Rate's rate"));
    // Voice and friendly-fire rules are optional per title; a title without them has nothing
    // checked here.
    if (config.voice) {
        findings.expect(config.voice->voiceCheck, ControlKind::CheckBox, QStringLiteral("the voice rule"));
        findings.expect(config.voice->qualityCombo, ControlKind::ComboBox, QStringLiteral("the voice rule"));
    }
    if (config.friendlyFire) {
        findings.expect(config.friendlyFire->check, ControlKind::CheckBox, QStringLiteral("friendly fire"));
        findings.expect(config.friendlyFire->modeCombo, ControlKind::ComboBox, QStringLiteral("friendly fire"));
    }
    QVERIFY2(findings.wrong().isEmpty(), qPrintable(findings.wrong().join(u'\n')));
}

void TestControlNames::defaultsNameLayoutControls()
{
    QFETCH(int, id);
    const TitleLayout t = titleLayout(id);
    Findings findings(t.layout);
    for (const DefaultRow &row : t.title.defaults) {
        // A default that carries items needs a list to hold them, so its control must be a combo
        // box; any other default may sit in any setting control.
        if (!row.items.empty())
            findings.expect(row.control, ControlKind::ComboBox, QStringLiteral("a default with items"));
        else
            findings.expectSetting(row.control, QStringLiteral("a default"));
    }
    QVERIFY2(findings.wrong().isEmpty(), qPrintable(findings.wrong().join(u'\n')));
}

void TestControlNames::everySettingControlHasADefault()
{
    QFETCH(int, id);
    const TitleLayout t = titleLayout(id);
    QStringList defaulted;
    for (const DefaultRow &row : t.title.defaults) {
        // A control defaulted twice fails at once, naming the control followed by " twice".
        QVERIFY2(!defaulted.contains(tableText(row.control)), qPrintable(tableText(row.control) + u" twice"_qs));
        defaulted << tableText(row.control);
    }
    // The first title's Auto Rate keeps the unchecked state it is created
    // with: the one control that needs no default.
    const QString autoRate = tableText(t.title.config.maxRate.autoRateCheck);
    QStringList without;
    for (const ControlRow &row : t.layout.controls) {
        const QString name = tableText(row.name);
        // For example, a check box in the first title with no default row lands in the failure
        // list, unless its name is the Auto Rate check.
        if (isSettingControl(row.kind) && !defaulted.contains(name) && !(id == 1 && name == autoRate))
            without << name;
    }
    QVERIFY2(without.isEmpty(), qPrintable(u"without a default: "_qs + without.join(u", ")));
}

void TestControlNames::windowsNameLayoutControls()
{
    QFETCH(int, id);
    const TitleLayout t = titleLayout(id);
    Findings findings(t.layout);
    // Each screen-reader name points at a setting control and takes its name from a control of any
    // kind.
    for (const auto &[control, namer, word] : t.screenReaders.namedBy) {
        findings.expectSetting(control, QStringLiteral("a screen reader's name"));
        findings.expectAny(namer, QStringLiteral("a screen reader's name"));
    }
    for (const auto &[control, namer, word] : t.screenReaders.headings) {
        findings.expectSetting(control, QStringLiteral("a heading"));
        // A heading's namer must be a label.
        findings.expect(namer, ControlKind::Label, QStringLiteral("a heading"));
    }
    findings.expectAny(t.layout.firstFocus, QStringLiteral("the first focus"));
    // These buttons are expected in both titles' layouts.
    for (const char16_t *button : {kExitButton, kSaveButton, kOpenButton, kOtherLinesButton, kRotationButton,
                                   kApplyButton})
        findings.expect(button, ControlKind::Button, QStringLiteral("the window's code"));
    // Each title has its own banner picture; only the second title also has a button leading to
    // the first title and a rotation note.
    if (id == 1) {
        findings.expect(kFirstTitleBanner, ControlKind::Picture, QStringLiteral("the banner"));
    } else {
        findings.expect(kSecondTitleBanner, ControlKind::Picture, QStringLiteral("the banner"));
        findings.expect(kFirstTitleButton, ControlKind::Button, QStringLiteral("the way to the first title"));
        findings.expect(kRotationNote, ControlKind::Label, QStringLiteral("the rotation note"));
    }
    QVERIFY2(findings.wrong().isEmpty(), qPrintable(findings.wrong().join(u'\n')));
}

// The check itself finds a name the layout lacks and a name of the wrong
// kind.
void TestControlNames::findsAMisspeltName()
{
    // Of the three checks, Text62 is absent (first finding), the save button is a Button rather
    // than a TextBox (second finding), and Text6 is expected to be a text box in this layout (no
    // finding), giving two findings.
    Findings findings(second_title::windowLayout());
    findings.expect(u"Text62", ControlKind::TextBox, u"a typo"_qs);
    findings.expect(kSaveButton, ControlKind::TextBox, u"a button as a box"_qs);
    findings.expect(u"Text6", ControlKind::TextBox, u"the max ping"_qs);
    QCOMPARE(findings.wrong().size(), 2);
    QVERIFY(findings.wrong().at(0).contains(u"Text62"));
    QVERIFY(findings.wrong().at(1).contains(u"another kind"));
}

QTEST_MAIN(TestControlNames)
#include "test_control_names.moc"
