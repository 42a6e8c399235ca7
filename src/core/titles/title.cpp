#include "core/titles/title.h"

#include "core/engine/console_commands.h"
#include "core/message_text.h"
#include "core/table_text.h"
#include "core/titles/first_title/config_table.h"
#include "core/titles/second_title/config_table.h"

#include <algorithm>

namespace tarnex {
namespace {

// The control that holds a set line's setting: the line's own, the title's
// list for the game type and the voice quality, or the check box of friendly
// fire with its modes; for the map rotation the settings key of its text.
// Every kind has its case, so that the compiler asks a new kind for its
// control.
const char16_t *controlOf(const LineRow &row, const ConfigTable &config)
{
    switch (row.setting) {
    case SettingKind::MapRotation:
        return kRotationKey;
    case SettingKind::GameTypeCode:
        return config.gameTypeCombo;
    case SettingKind::VoiceQuality:
        return config.voice ? config.voice->qualityCombo : nullptr;
    case SettingKind::FriendlyFire:
        return config.friendlyFire ? config.friendlyFire->check : nullptr;
    case SettingKind::Text:
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        return row.control;
    }
    return row.control;
}

// A setting's label as one text: the group's caption, then the setting's
// own without its colon.
QString labelText(const SettingLabel &label)
{
    const QString own = captionWithoutColon(tableText(label.caption));
    return label.group ? captionWithoutColon(tableText(label.group)) + u' ' + own : own;
}

// The bindings of a config table, in the order of its lines.
QList<Binding> bindingsOf(const ConfigTable &config)
{
    QList<Binding> bindings;
    for (const LineRow &row : config.lines) {
        if (row.line == LineKind::WeaponLines) {
            for (const WeaponRow &weapon : config.weapons) {
                bindings.append({variableName(weapon.prefix), tableText(weapon.check), SettingKind::WeaponFlag,
                                 true, tableText(weapon.meaning), Content::Text, labelText({weapon.caption})});
            }
            continue;
        }
        if (row.setsVariable()) {
            bindings.append({variableName(row.text), tableText(controlOf(row, config)), row.setting,
                             row.line == LineKind::Quoted, tableText(row.meaning), row.content,
                             labelText(row.label)});
        }
    }
    return bindings;
}

Title makeTitle(int id, const ConfigTable &config, std::span<const DefaultRow> defaults,
                std::span<const FormerName> formerNames = {})
{
    Title title{id, config, defaults, bindingsOf(config), formerNames, {}};
    const qsizetype names = title.bindings.size();
    std::size_t size = 16;
    while (size < std::size_t(names) * 4)
        size *= 2;
    title.nameSlots.resize(size);
    for (qsizetype i = 0; i < names; ++i) {
        const size_t hash = caselessHash(title.bindings[i].variable);
        std::size_t slot = hash & (size - 1);
        while (title.nameSlots[slot].index >= 0)
            slot = (slot + 1) & (size - 1);
        title.nameSlots[slot] = {hash, i};
    }
    return title;
}

} // namespace


const Binding *Title::binding(QStringView variable) const
{
    const size_t hash = caselessHash(variable);
    const std::size_t mask = nameSlots.size() - 1;
    for (std::size_t slot = hash & mask; nameSlots[slot].index >= 0; slot = (slot + 1) & mask) {
        const Binding &found = bindings[nameSlots[slot].index];
        if (nameSlots[slot].hash == hash && sameName(found.variable, variable))
            return &found;
    }
    return nullptr;
}

const FormerName *Title::formerName(QStringView variable) const
{
    const auto found = std::find_if(formerNames.begin(), formerNames.end(), [variable](const FormerName &name) {
        return sameName(QStringView(name.former), variable);
    });
    return found == formerNames.end() ? nullptr : &*found;
}

const Title &firstTitle()
{
    static const Title title = makeTitle(1, first_title::configTable(), first_title::defaults());
    return title;
}

const Title &secondTitle()
{
    // Files that this tool wrote before set the rcon password under the
    // first title's name.
    static constexpr FormerName kFormerNames[] = {{u"rconpassword", u"rcon_password"}};
    static const Title title =
        makeTitle(2, second_title::configTable(), second_title::defaults(), kFormerNames);
    return title;
}

const Title *titleById(int id)
{
    switch (id) {
    case 1:
        return &firstTitle();
    case 2:
        return &secondTitle();
    default:
        return nullptr;
    }
}

const Title &otherTitleOf(const Title &title)
{
    return title.id == 1 ? secondTitle() : firstTitle();
}

QString titleName(const Title &title)
{
    return title.id == 1 ? QStringLiteral("first-title") : QStringLiteral("second-title");
}

QStringList settingVariableNames(const Title &title)
{
    QStringList names;
    for (const Binding &binding : title.bindings)
        names.append(binding.variable);
    return names;
}

} // namespace tarnex
