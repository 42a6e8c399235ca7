#pragma once

#include "gui/accessible_names.h"
#include "gui/config_window.h"

namespace tarnex {

// The first-title configuration window: one page of server, game-type,
// map-rotation and weapon settings.
class FirstTitleWindow : public ConfigWindow {
    Q_OBJECT
public:
    explicit FirstTitleWindow(QWidget *parent = nullptr);

    // What the window tells screen readers beyond its labels.
    static ScreenReaderSetup screenReaderSetup();
};

} // namespace tarnex
