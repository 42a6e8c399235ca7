#pragma once

#include "core/titles/other_line.h"
#include "core/titles/title.h"
#include "core/values/value_forms.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

namespace tarnex {

// A console variable that admins' configs commonly set beyond the settings
// of the windows: the servers' logging, downloads, anti-lag, frame rate,
// voting, time-outs and the info keys shown with the server.
struct CommonVariable {
    const char16_t *name;    // as the servers' documentation spells it
    const char16_t *meaning; // what it does, in a few words
    Content content;         // what its value means to the server
    int titles;              // kFirstTitle, kSecondTitle or both
};

inline constexpr int kFirstTitle = 1;
inline constexpr int kSecondTitle = 2;

// The common variables of a title, in the order of the dictionary.
QList<const CommonVariable *> commonVariables(const Title &title);
// The common variable of a title by name, in any case; null for none.
const CommonVariable *commonVariable(const Title &title, QStringView name);

// Every variable name that the title knows: its settings' and its common
// variables'.
QStringList knownVariableNames(const Title &title);

// What a variable does, in a few words: its setting's meaning, the
// dictionary's, what an earlier name stands for, else "unknown variable".
QString variableMeaning(const Title &title, QStringView variable);

// What an other line does, in a few words: the meaning of each variable it
// sets that the title knows, else of the command; "unknown variable" for a
// variable that neither the settings nor the dictionary hold.
QString otherLineMeaning(const Title &title, const OtherLine &line);

} // namespace tarnex
