#pragma once

#include "gui/config_window.h"

#include <QMap>
#include <QString>

namespace tarnex::testing {

// Everything a configuration window shows and holds, one entry per control
// and per value the window keeps beside its controls: a text box's text and
// placeholder, a check box's state, a list's items, text and placeholder,
// whether a box is unset and the value it stands for, the remembered values,
// the rotation text, the buttons' captions and the caption of the window.
// Two windows that show the same give equal maps.
QMap<QString, QString> shownState(const ConfigWindow &window);

// The entries in which two states differ, one line each:
// "Combo2: 'Reflect Damage' != 'Off'"; empty when they are equal.
QStringList stateDifferences(const QMap<QString, QString> &actual, const QMap<QString, QString> &expected);

} // namespace tarnex::testing
