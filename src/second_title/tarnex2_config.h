#pragma once

#include "shell/config_window.h"

namespace tarnex {

// The second-title configuration window, the main window: five tabs of
// server, weapon, map and game-type settings and help texts.
class Tarnex2_Config : public ConfigWindow {
    Q_OBJECT
public:
    explicit Tarnex2_Config(QWidget *parent = nullptr);
};

} // namespace tarnex
