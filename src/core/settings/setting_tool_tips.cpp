/*
 * Builds the tooltip of each setting control of a title, keyed by control name, each text made by
 * tip as "variable: meaning". It walks the title's bindings first, then adds tips for controls
 * that write another control's variable: the friendly-fire mode list, the Auto Rate check box and
 * the bandwidth box, which name the variable of the control they feed.
 */
#include "core/settings/setting_tool_tips.h"

#include "core/settings/setting_kinds.h"
#include "core/table_text.h"
#include "core/titles/control_binding.h"

namespace tarnex {
namespace {

QString tip(const QString &variable, const QString &meaning)
{
    return variable + QStringLiteral(": ") + meaning;
}

} // namespace

QHash<QString, QString> settingToolTips(const Title &title)
{
    QHash<QString, QString> tips;
    const ConfigTable &table = title.config;
    for (const Binding &binding : title.bindings) {
        // A map-rotation binding has no single control: each map row's check box gets a tip of its
        // own that names its map.
        if (binding.kind == SettingKind::MapRotation) {
            for (const MapRow &map : table.maps) {
                tips.insert(tableText(map.check),
                            tip(binding.variable, QStringLiteral("puts %1 in the map rotation").arg(mapName(map))));
            }
        } else if (!binding.control.isEmpty()) {
            tips.insert(binding.control, tip(binding.variable, binding.meaning));
        }
    }
    // The list beside the friendly-fire check box chooses the number it writes.
    if (const ModeRule *modes = table.friendlyFire) {
        // The mode list gets a tip only when its check box has a binding; otherwise it has none.
        if (const Binding *friendlyFire = bindingOfControl(title, modes->check)) {
            // QHash::insert replaces any tip the binding loop gave this list, so the mode text is
            // the one kept.
            tips.insert(tableText(modes->modeCombo),
                        tip(friendlyFire->variable,
                            QStringLiteral("while friendly fire is checked, the chosen mode: %1 (%2 writes 1 too)")
                                .arg(modeNumbers(*modes, 1), tableText(modes->modes[0]))));
        }
    }
    // Auto Rate and the bandwidth set the variable of the rate box.
    const MaxRateRule &rate = table.maxRate;
    const Binding *rateBinding = bindingOfControl(title, rate.rateBox);
    // The rate box is expected to be bound: both tips below use its variable.
    Q_ASSERT(rateBinding);
    tips.insert(tableText(rate.autoRateCheck),
                tip(rateBinding->variable,
                    QStringLiteral("when checked, SAVE computes it from the upstream bandwidth and "
                                   "the number of players")));
    tips.insert(tableText(rate.bandwidthBox),
                tip(rateBinding->variable,
                    QStringLiteral("with Auto Rate checked, SAVE computes it from this upstream "
                                   "bandwidth (bits per second) / (players x 8)")));
    return tips;
}

} // namespace tarnex
