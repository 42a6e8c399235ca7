#pragma once

#include "core/titles/title.h"
#include "gui/first_title_window.h"
#include "gui/second_title_window.h"

#include <memory>

namespace tarnex::testing {

// A new window of a title, its defaults in place.
inline std::unique_ptr<ConfigWindow> windowOf(const Title &title)
{
    if (title.id == 1)
        return std::make_unique<FirstTitleWindow>();
    return std::make_unique<SecondTitleWindow>();
}

inline std::unique_ptr<ConfigWindow> windowOf(int titleId)
{
    return windowOf(*titleById(titleId));
}

} // namespace tarnex::testing
