#include "core/titles/secret_values.h"

#include "core/file/console_commands.h"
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

} // namespace

bool isSecretVariable(const Title &title, QStringView variable)
{
    // The other title's passwords too: a file of the other title still
    // holds them.
    const Title &other = otherTitleOf(title);
    const CommonVariable *common = commonVariable(title, variable);
    return isPasswordOf(title, variable) || isPasswordOf(other, variable)
        || (common && common->content == Content::Password);
}

QString shownValue(const Title &title, QStringView variable, const QString &value)
{
    return isSecretVariable(title, variable) ? kHiddenSecret.toString() : value;
}

Finding shownFinding(const Title &title, QStringView variable, const Finding &finding)
{
    if (!isSecretVariable(title, variable))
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
    return findingMessage(variable, shownValue(title, variable, value.toString()),
                          shownFinding(title, variable, finding));
}

QString withSecretsHidden(const Title &title, QStringView line)
{
    struct Span {
        qsizetype begin;
        qsizetype end;
    };
    std::vector<Span> secrets;
    bool cutSecret = false;
    const auto isKnown = [&title](QStringView name) { return isSecretVariable(title, name); };
    visitConsoleCommands(line, TextEncoding::Utf8, [&](const CommandView &command) {
        const std::optional<SettingWords> setting = settingIn(command.words, isKnown);
        if (!setting || !isSecretVariable(title, setting->variable))
            return;
        if (!command.wordsOutliveVisit) {
            cutSecret = true;
            return;
        }
        const QStringView first = setting->valueWords.front();
        const QStringView last = setting->valueWords.back();
        secrets.push_back({first.data() - line.data(), last.data() + last.size() - line.data()});
    });
    if (cutSecret)
        return kHiddenSecret.toString();
    QString shown = line.toString();
    std::reverse(secrets.begin(), secrets.end());
    for (const Span &secret : secrets)
        shown.replace(secret.begin, secret.end - secret.begin, kHiddenSecret.toString());
    return shown;
}

} // namespace tarnex
