#pragma once

#include "shell/config_window.h"

namespace tarnex {

// The first-title configuration window: one page of server, game-type,
// map-rotation and weapon settings.
class Tarnex_Config : public ConfigWindow {
    Q_OBJECT
public:
    explicit Tarnex_Config(QWidget *parent = nullptr);
};

} // namespace tarnex
