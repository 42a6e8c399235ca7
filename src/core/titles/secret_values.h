#pragma once

#include "core/titles/title.h"
#include "core/values/value_rules.h"

#include <QString>
#include <QStringView>

namespace tarnex {

// What every message and listing shows in place of a password's value.
inline constexpr QStringView kHiddenSecret = u"********";

// Whether a variable holds a password: a setting of either title whose
// content is a password, a password variable of the title's dictionary, or
// any variable whose name says "password" (a mod's admin password).
bool isSecretVariable(const Title &title, QStringView variable);

// The value as a message may show it: kHiddenSecret for a password's.
QString shownValue(const Title &title, QStringView variable, const QString &value);

// Text that the command line was given (an assignment, a name) as a message
// may show it: the name of a password variable alone stands as it is, but
// any other text that holds one, in any case, is kHiddenSecret whole, for
// what follows the name may be the password: "rcon_password:TopSecret"; so
// is any text that says password and is no variable's name alone
// ("admin_password=x").
QString shownArgument(const Title &title, const QString &text);

// A finding's text as a message may show it: for a password, every part of
// the value that it quotes hidden.
Finding shownFinding(const Title &title, QStringView variable, const Finding &finding);

// A finding as the command line prints it (see findingMessage), a
// password's value and every part of it that the finding quotes hidden.
QString shownFindingMessage(const Title &title, QStringView variable, QStringView value, const Finding &finding);

// A line of a config file as a message may show it: from the value of the
// first command in it that sets a password to the end of the line, all
// replaced by kHiddenSecret (a password with a ';' or a "//" in it runs on
// past its command), every other character as it stands.
QString withSecretsHidden(const Title &title, QStringView line);

} // namespace tarnex
