#pragma once

#include <QString>

namespace tarnex {

// Values a configuration window keeps from one save to the next.
struct RememberedValues {
    QString gameTypeCode;
    QString voiceQuality;
};

} // namespace tarnex
