#include "core/settings/setting_choices.h"

#include "core/table_text.h"
#include "core/settings/setting_kinds.h"

namespace tarnex {

QStringList settingChoices(const Title &title, const Binding &binding)
{
    return settingChoices(title.config, binding.kind);
}

// The other overload lives with what each kind does (setting_kinds.cpp).

} // namespace tarnex
