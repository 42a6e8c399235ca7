#pragma once

#include "form_window.h"

namespace tarnex {

// The credits window shown at start-up. Its one button, "Enough Lets Go !",
// leads on to the second-title window.
class About : public FormWindow {
    Q_OBJECT
public:
    explicit About(QWidget *parent = nullptr);

signals:
    void Command1_Click();
};

} // namespace tarnex
