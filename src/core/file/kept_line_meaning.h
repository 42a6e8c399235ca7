#pragma once

#include "core/file/config_document.h"
#include "core/titles/title.h"

#include <QString>

namespace tarnex {

// What a kept line does on the title's server, in a few words, where the tool
// knows the variable or command it names; empty where it does not.
QString keptLineMeaning(const Title &title, const KeptLine &line);

} // namespace tarnex
