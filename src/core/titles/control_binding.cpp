/*
 * Maps between a title's controls and its bindings: a linear search by control name, and the
 * reverse, where the map rotation stands for each map's check box in table order.
 */
#include "core/titles/control_binding.h"

#include "core/table_text.h"

namespace tarnex {

const Binding *bindingOfControl(const Title &title, QStringView control)
{
    for (const Binding &binding : title.bindings) {
        if (binding.control == control)
            return &binding;
    }
    return nullptr;
}

QStringList controlsOfBinding(const Title &title, const Binding &binding)
{
    if (binding.kind != SettingKind::MapRotation)
        return {binding.control};
    QStringList checks;
    for (const MapRow &map : title.config.maps)
        checks.append(tableText(map.check));
    return checks;
}

} // namespace tarnex
