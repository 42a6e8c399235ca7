#pragma once

#include "forms/form_window.h"

namespace tarnex {

// The credits window shown at start-up. Its one button, "Enough Lets Go !",
// leads on to the second-title window; Return, Enter and Escape press it.
class CreditsWindow : public FormWindow {
    Q_OBJECT
public:
    explicit CreditsWindow(QWidget *parent = nullptr);

signals:
    // "Enough Lets Go !" was pressed.
    void goOnClicked();
};

} // namespace tarnex
