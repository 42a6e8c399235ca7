#include "core/titles/control_binding.h"

namespace tarnex {

const Binding *bindingOfControl(const Title &title, QStringView control)
{
    for (const Binding &binding : title.bindings) {
        if (binding.control == control)
            return &binding;
    }
    return nullptr;
}

} // namespace tarnex
