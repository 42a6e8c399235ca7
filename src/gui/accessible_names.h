#pragma once

#include <QString>

#include <span>

namespace tarnex {

class ConfigWindow;

// A control named, for screen readers, with the help of another control's
// caption: the check box a list belongs to, the heading a box stands under.
struct NamedBy {
    const char16_t *control;
    const char16_t *namer; // the control whose caption goes first
    // What the control is, for one with no label beside it ("Mode"); null:
    // its label's caption.
    const char16_t *word = nullptr;
};

// What a configuration window tells screen readers beyond its labels.
struct ScreenReaderSetup {
    // Controls that their label alone does not name (or that have none):
    // always named after their namer.
    std::span<const NamedBy> namedBy = {};
    // Boxes that stand under a heading label rather than in a frame: where
    // two boxes of one page share a caption, each is told apart by its
    // heading, as a box in a frame is by the frame's caption.
    std::span<const NamedBy> headings = {};
};

// Gives every control of a configuration window that takes the focus the
// name a screen reader announces: a text box or a list the caption of the
// label before it, without the colon (the label becomes its buddy), a check
// box its caption, a password box its caption and whether it is masked (the
// tab strip says its chosen tab, a button its caption). Every control with a
// tooltip (the console variable it sets and what that does) gets the same
// text as its description.
void nameForScreenReaders(ConfigWindow &window, const ScreenReaderSetup &setup);

} // namespace tarnex
