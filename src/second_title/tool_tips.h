#pragma once

#include <QPair>

#include <span>

namespace tarnex::second_title {

// The tooltip of every setting control of the second-title window: the
// console variable it sets and what that does, in a few words.
std::span<const QPair<const char16_t *, const char16_t *>> toolTips();

} // namespace tarnex::second_title
