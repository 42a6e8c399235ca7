#include "core/titles/secret_values.h"

#include "core/engine/console_commands.h"
#include "core/titles/common_variables.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace tarnex {
namespace {

bool isPasswordOf(const Title &title, QStringView variable)
{
    const Binding *binding = title.binding(variable);
    return binding && binding->content == Content::Password;
}

// The names of the password variables of both titles, former names and the
// dictionary's included.
QStringList secretVariableNames(const Title &title)
{
    QStringList names;
    for (const Title *each : {&title, &otherTitleOf(title)}) {
        for (const Binding &binding : each->bindings) {
            if (binding.content == Content::Password)
                names.append(binding.variable);
        }
        for (const FormerName &former : each->formerNames) {
            if (isPasswordOf(*each, former.current))
                names.append(QString::fromUtf16(former.former));
        }
    }
    for (const CommonVariable *common : commonVariables(title)) {
        if (common->content == Content::Password)
            names.append(QString::fromUtf16(common->name));
    }
    return names;
}

// A password of either title's settings or of the title's dictionary.
bool isKnownSecret(const Title &title, QStringView variable)
{
    // The other title's passwords too: a file of the other title still
    // holds them.
    const CommonVariable *common = commonVariable(title, variable);
    return isPasswordOf(title, variable) || isPasswordOf(otherTitleOf(title), variable)
        || (common && common->content == Content::Password);
}

} // namespace

bool isSecretVariable(const Title &title, QStringView variable)
{
    return isKnownSecret(title, variable)
        || (isVariableName(variable) && variable.contains(u"password", Qt::CaseInsensitive));
}

namespace {

// Whether a text holds the name of a password variable, in any case.
bool holdsSecretName(const Title &title, QStringView text)
{
    const QStringList names = secretVariableNames(title);
    return std::any_of(names.cbegin(), names.cend(),
                       [&text](const QString &name) { return text.contains(name, Qt::CaseInsensitive); });
}

// Whether a message hides the value of a variable: a password's, or that of
// a name given with a password's in it.
bool hidesValue(const Title &title, QStringView variable)
{
    return isSecretVariable(title, variable) || holdsSecretName(title, variable);
}

} // namespace

QString shownValue(const Title &title, QStringView variable, const QString &value)
{
    return hidesValue(title, variable) ? kHiddenSecret.toString() : value;
}

QString shownArgument(const Title &title, const QString &text)
{
    if (isKnownSecret(title, text))
        return text;
    // A known password's name with more after it, or a text that says
    // password and is no name alone (a mod's "admin_password=x").
    const bool hidden = holdsSecretName(title, text)
        || (!isVariableName(text) && text.contains(u"password", Qt::CaseInsensitive));
    return hidden ? kHiddenSecret.toString() : text;
}

Finding shownFinding(const Title &title, QStringView variable, const Finding &finding)
{
    if (!hidesValue(title, variable))
        return finding;
    // A finding quotes what the server reads of the value in double quotes,
    // which that can never hold.
    static const QRegularExpression quotedPart(QStringLiteral("\"[^\"]*\""));
    Finding hidden = finding;
    hidden.text.replace(quotedPart, u'"' + kHiddenSecret.toString() + u'"');
    return hidden;
}

QString shownFindingMessage(const Title &title, QStringView variable, QStringView value, const Finding &finding)
{
    return findingMessage(shownArgument(title, variable.toString()), shownValue(title, variable, value.toString()),
                          shownFinding(title, variable, finding));
}

QString withSecretsHidden(const Title &title, QStringView line)
{
    // Where the first password's value starts, at its opening quote; -1
    // while the line sets none.
    qsizetype secretStart = -1;
    bool cutSecret = false;
    const auto isKnown = [&title](QStringView name) { return isSecretVariable(title, name); };
    visitConsoleCommands(line, TextEncoding::Utf8, [&](const CommandView &command) {
        const std::optional<SettingWords> setting = settingIn(command.words, isKnown);
        if (secretStart >= 0 || cutSecret || !setting || !isSecretVariable(title, setting->variable))
            return;
        if (!command.wordsOutliveVisit) {
            cutSecret = true;
            return;
        }
        const qsizetype first = setting->valueWords.front().data() - line.data();
        secretStart = first > 0 && line[first - 1] == u'"' ? first - 1 : first;
    });
    if (cutSecret)
        return kHiddenSecret.toString();
    if (secretStart < 0)
        return line.toString();
    return line.left(secretStart).toString() + kHiddenSecret.toString();
}

} // namespace tarnex
