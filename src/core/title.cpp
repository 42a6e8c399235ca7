#include "core/title.h"

#include "core/console_variables.h"
#include "core/first_title/config_table.h"
#include "core/first_title/settings_table.h"
#include "core/second_title/config_table.h"
#include "core/second_title/settings_table.h"

namespace tarnex {
namespace {

QString str(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

Binding bindingOf(const QString &variable, const QString &control, SettingKind kind, bool quoted)
{
    const Content content = kind == SettingKind::Text ? variableContent(variable) : Content::Text;
    return {variable, control, kind, quoted, variableMeaning(variable), content};
}

} // namespace

QList<Binding> bindingsOf(const ConfigTable &config)
{
    QList<Binding> bindings;
    for (const LineRow &row : config.lines) {
        if (row.row == Row::WeaponLines) {
            for (const WeaponRow &weapon : config.weapons) {
                bindings.append(bindingOf(variableName(weapon.prefix), str(weapon.check),
                                          SettingKind::WeaponFlag, true));
            }
            continue;
        }
        if (row.row != Row::Quoted && row.row != Row::Bare)
            continue;
        const bool quoted = row.row == Row::Quoted;
        const QString variable = variableName(row.text);
        switch (row.value) {
        case Value::None:
            break;
        case Value::Text:
            bindings.append(bindingOf(variable, str(row.control), SettingKind::Text, quoted));
            break;
        case Value::Flag:
            bindings.append(bindingOf(variable, str(row.control), SettingKind::Flag, quoted));
            break;
        case Value::GameTypeCode:
            bindings.append(bindingOf(variable, str(config.gameTypeCombo),
                                      SettingKind::GameTypeCode, quoted));
            break;
        case Value::VoiceQuality:
            bindings.append(bindingOf(variable, config.voice ? str(config.voice->qualityCombo) : QString(),
                                      SettingKind::VoiceQuality, quoted));
            break;
        case Value::MapRotation:
            bindings.append(bindingOf(variable, {}, SettingKind::MapRotation, quoted));
            break;
        }
    }
    return bindings;
}

const Binding *Title::binding(QStringView variable) const
{
    for (const Binding &candidate : bindings) {
        if (QStringView(candidate.variable).compare(variable, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}

const Binding *Title::bindingOfControl(QStringView control) const
{
    for (const Binding &candidate : bindings) {
        if (!candidate.control.isEmpty() && candidate.control == control)
            return &candidate;
    }
    return nullptr;
}

const Binding *Title::bindingOfFileVariable(QStringView variable) const
{
    if (const Binding *current = binding(variable))
        return current;
    for (const FormerName &name : formerNames) {
        if (variable.compare(QStringView(name.former), Qt::CaseInsensitive) == 0)
            return binding(name.current);
    }
    return nullptr;
}

const Title &firstTitle()
{
    static const Title title{1, first_title::configTable(), first_title::defaults(),
                             bindingsOf(first_title::configTable())};
    return title;
}

const Title &secondTitle()
{
    // Files that this tool wrote before hold the rcon password under the
    // first title's name.
    static constexpr FormerName kFormerNames[] = {{u"rconpassword", u"rcon_password"}};
    static const Title title{2, second_title::configTable(), second_title::defaults(),
                             bindingsOf(second_title::configTable()), kFormerNames};
    return title;
}

const Title *titleById(int id)
{
    switch (id) {
    case 1:
        return &firstTitle();
    case 2:
        return &secondTitle();
    default:
        return nullptr;
    }
}

} // namespace tarnex
