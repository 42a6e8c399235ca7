#pragma once

#include <span>

namespace tarnex {

// The controls of a window as data: one row per control, keyed by its name.

enum class ControlKind { Label, TextBox, CheckBox, ComboBox, Frame, Button, Picture, Line, TabControl };

enum class Align { Left, Right, Centre };

struct FontChoice {
    const char16_t *face; // as the layout names it: "Arial", "MS Sans Serif"
    double points;
    bool bold = false;
    bool underline = false;
};

constexpr int kNoColour = -1;
constexpr int kNoTabIndex = -1;

constexpr int rgb(int red, int green, int blue)
{
    return (red << 16) | (green << 8) | blue;
}

struct ControlRow {
    const char16_t *name;
    ControlKind kind;
    const char16_t *caption;
    // In twips from the container's top-left corner; a Line holds its two
    // end points x1, y1, x2, y2 instead.
    int left;
    int top;
    int width;
    int height;
    int tabIndex = kNoTabIndex;
    const char16_t *container = nullptr; // null: the window's client area
    int tab = -1;                        // a frame on a tab control: its tab
    Align align = Align::Left;
    const FontChoice *font = nullptr;      // null: the window's default font
    int foreground = kNoColour;          // text colour (a frame's caption)
    int background = kNoColour;
    bool visible = true;
    // A text box drawn flat: one plain line around it instead of the sunken
    // border.
    bool flat = false;
};

struct TabLayout {
    const char16_t *tabControl;
    std::span<const char16_t *const> captions;
    int stripHeight;             // twips
    const FontChoice *captionFont;
    int pageColour;
};

struct WindowLayout {
    const char16_t *name;
    const char16_t *caption;
    int clientWidth;  // twips
    int clientHeight;
    int background;   // kNoColour: the system's button face
    bool fixedSize;   // fixed single border, no minimize or maximize box
    bool centred;     // centred on the screen at first show; else system placement
    std::span<const ControlRow> controls;
    const TabLayout *tabs = nullptr;
    const char16_t *iconResource = nullptr;
    const char16_t *firstFocus = nullptr; // the control that has the focus at first show
};

} // namespace tarnex
