#pragma once

#include "gui/accessible_names.h"
#include "gui/config_window.h"

namespace tarnex {

// The second-title configuration window, the main window: five tabs of
// server, weapon, map and game-type settings and help texts.
class SecondTitleWindow : public ConfigWindow {
    Q_OBJECT
public:
    explicit SecondTitleWindow(QWidget *parent = nullptr);

    // What the window tells screen readers beyond its labels.
    static ScreenReaderSetup screenReaderSetup();
};

} // namespace tarnex
