/*
 * Judges a title's settings by the value rules and collects each finding with the control,
 * variable and value it belongs to. settingFindings walks the bindings in order: text boxes get
 * the value findings, password boxes also the built-in password check, and the rotation its own
 * findings. It then checks each private-slots box against the players box. withLineFindings merges
 * in the findings of a file's lines, which replace those of the same control. rotationCutFinding
 * checks the rotation's set line alone.
 */
#include "core/settings/setting_findings.h"

#include "core/settings/rotation_text.h"
#include "core/table_text.h"
#include "core/titles/control_binding.h"

#include <algorithm>

namespace tarnex {
namespace {

// The findings on the rotation that the settings hold. One the check boxes
// are is whole: only its maps may be missing.
QList<SettingFinding> rotationFindingsOf(const ConfigTable &table, const Binding &binding,
                                         const SettingsAccess &settings, TextEncoding encoding)
{
    // Read before the empty-text test so that the rotation findings below see whether the rotation
    // is on.
    const bool rotates = settings.isChecked(tableText(kRotatesKey));
    QString text = settings.text(binding.control);
    // An empty text with at least one map checked gives no finding. With no map checked, the empty
    // text is judged like any other.
    if (text.isEmpty()) {
        const bool anyMap = std::any_of(table.maps.begin(), table.maps.end(), [&settings](const MapRow &map) {
            return settings.isChecked(tableText(map.check));
        });
        if (anyMap)
            return {};
    }
    QList<SettingFinding> found;
    // The cut finding, when there is one, comes first in the list, ahead of the findings on the
    // text itself.
    if (const std::optional<Finding> cut = rotationCutFinding(table, text, encoding))
        found.append({binding.control, binding.variable, text, *cut});
    for (const Finding &finding : rotationFindings(text, rotates))
        found.append({binding.control, binding.variable, text, finding});
    return found;
}

// The built-in text of a box whose default may be stored in the
// application's settings (the passwords); null for any other box.
const char16_t *builtInDefault(const Title &title, QStringView control)
{
    for (const DefaultRow &row : title.defaults) {
        // Only a row with a stored key counts, so a box whose default is fixed text yields null
        // here.
        if (row.storedKey && control == QStringView(row.control))
            return row.text;
    }
    return nullptr;
}

} // namespace

std::optional<Finding> rotationCutFinding(const ConfigTable &table, QStringView rotation, TextEncoding encoding)
{
    // Only the first line that sets the map-rotation variable is looked at: after it the loop
    // returns, whether or not the line was read short.
    for (const LineRow &row : table.lines) {
        if (!row.setsVariable() || row.setting != SettingKind::MapRotation)
            continue;
        // The form matches how the line writes its value, quoted or bare, for the length check
        // below.
        const ValueForm form = row.line == LineKind::Quoted ? ValueForm::Quoted : ValueForm::Bare;
        if (const std::optional<QString> read = valueReadOfLongLine(variableName(row.text), rotation, form, encoding))
            return lineCutFinding(rotation, *read, true, encoding);
        return std::nullopt;
    }
    return std::nullopt;
}

QList<SettingFinding> withLineFindings(QList<SettingFinding> settingFindings,
                                       const QList<SettingFinding> &lineFindings)
{
    // Every setting finding whose control has any line finding is dropped. Settings findings for A
    // and B plus a line finding for B give A's findings, then B's line finding; the kept setting
    // findings always come first.
    settingFindings.removeIf([&lineFindings](const SettingFinding &found) {
        return std::any_of(lineFindings.cbegin(), lineFindings.cend(),
                           [&found](const SettingFinding &line) { return line.control == found.control; });
    });
    return settingFindings + lineFindings;
}

QList<SettingFinding> settingFindings(const Title &title, const SettingsAccess &settings, TextEncoding encoding)
{
    // Every box counts as holding a value, so all of them are judged.
    return settingFindings(title, settings, [](const QString &) { return true; }, encoding);
}

QList<SettingFinding> settingFindings(const Title &title, const SettingsAccess &settings,
                                      const HoldsValue &holdsValue, TextEncoding encoding)
{
    QList<SettingFinding> found;
    for (const Binding &binding : title.bindings) {
        if (binding.kind == SettingKind::MapRotation) {
            // The rotation holds a value of its own once any of its map
            // check boxes does.
            const QStringList maps = controlsOfBinding(title, binding);
            if (std::any_of(maps.cbegin(), maps.cend(), holdsValue))
                found.append(rotationFindingsOf(title.config, binding, settings, encoding));
            continue;
        }
        // Only text boxes are judged here; flags, choices and other kinds give no value findings.
        if (binding.kind != SettingKind::Text || !holdsValue(binding.control))
            continue;
        const QString value = settings.text(binding.control);
        const ValueForm form = binding.quoted ? ValueForm::Quoted : ValueForm::Bare;
        for (const Finding &finding : valueFindings(binding.variable, value, form, binding.content, encoding))
            found.append({binding.control, binding.variable, value, finding});
        if (binding.content != Content::Password)
            continue;
        // The built-in password check runs only for a box whose default row has a stored key.
        if (const char16_t *builtIn = builtInDefault(title, binding.control)) {
            if (const auto finding = builtInPasswordFinding(value, builtIn))
                found.append({binding.control, binding.variable, value, *finding});
        }
    }
    // The players box is the one the max rate is shared by; every other box
    // of player slots holds private slots, which must leave room for the
    // public.
    const Binding *players = bindingOfControl(title, title.config.maxRate.playersBox);
    // Without a players binding, or with one that holds no value of its own, the private slots are
    // not judged at all.
    if (!players || !holdsValue(players->control))
        return found;
    const QString playerSlots = settings.text(players->control);
    for (const Binding &binding : title.bindings) {
        // The players box itself is skipped by its address, and so is every box that is not a
        // player-slots text box holding a value.
        if (&binding == players || binding.kind != SettingKind::Text || binding.content != Content::PlayerSlots
            || !holdsValue(binding.control))
            continue;
        const QString privateSlots = settings.text(binding.control);
        if (const auto finding = privateSlotsFinding(playerSlots, privateSlots))
            found.append({binding.control, binding.variable, privateSlots, *finding});
    }
    return found;
}

} // namespace tarnex
