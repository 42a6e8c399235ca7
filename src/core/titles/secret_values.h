#pragma once

#include "core/settings/value_rules.h"
#include "core/titles/title.h"

#include <QString>
#include <QStringView>

namespace tarnex {

// What every message and listing shows in place of a password's value.
inline constexpr QStringView kHiddenSecret = u"********";

// Whether a variable holds a password: a setting of either title whose
// content is a password, or a password variable of the title's dictionary.
bool isSecretVariable(const Title &title, QStringView variable);

// The value as a message may show it: kHiddenSecret for a password's.
QString shownValue(const Title &title, QStringView variable, const QString &value);

// A finding's text as a message may show it: for a password, every part of
// the value that it quotes hidden.
Finding shownFinding(const Title &title, QStringView variable, const Finding &finding);

// A finding as the command line prints it (see findingMessage), a
// password's value and every part of it that the finding quotes hidden.
QString shownFindingMessage(const Title &title, QStringView variable, QStringView value, const Finding &finding);

// A line of a config file as a message may show it: the value of each
// command in it that sets a password replaced by kHiddenSecret, every other
// character as it stands.
QString withSecretsHidden(const Title &title, QStringView line);

} // namespace tarnex
