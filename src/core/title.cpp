#include "core/title.h"

#include "core/console_variables.h"
#include "core/first_title/config_table.h"
#include "core/first_title/settings_table.h"
#include "core/second_title/config_table.h"
#include "core/second_title/settings_table.h"

#include <algorithm>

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

// Compares names the way the server does, letters A to Z without regard to
// case, without making a lower-case copy.
int compareAsciiCaseless(QStringView a, QStringView b)
{
    const qsizetype size = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < size; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

Title makeTitle(int id, const ConfigTable &config, std::span<const DefaultRow> defaults,
                std::span<const FormerName> formerNames = {})
{
    Title title{id, config, defaults, bindingsOf(config), formerNames, {}};
    const auto byName = [](const auto &a, const auto &b) { return a.first < b.first; };
    for (qsizetype i = 0; i < title.bindings.size(); ++i)
        title.bindingIndex.append({title.bindings[i].variable.toLower(), i});
    std::sort(title.bindingIndex.begin(), title.bindingIndex.end(), byName);
    for (const FormerName &name : formerNames) {
        const Binding *current = title.binding(name.current);
        Q_ASSERT_X(current, "makeTitle", "a former name names a variable of the title");
        title.bindingIndex.append({QString::fromUtf16(name.former).toLower(), current - title.bindings.constData()});
    }
    std::sort(title.bindingIndex.begin(), title.bindingIndex.end(), byName);
    return title;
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
    const Binding *found = bindingOfFileVariable(variable);
    return found && compareAsciiCaseless(found->variable, variable) == 0 ? found : nullptr;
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
    const auto found = std::lower_bound(bindingIndex.cbegin(), bindingIndex.cend(), variable,
                                        [](const QPair<QString, qsizetype> &entry, QStringView name) {
                                            return compareAsciiCaseless(entry.first, name) < 0;
                                        });
    if (found == bindingIndex.cend() || compareAsciiCaseless(found->first, variable) != 0)
        return nullptr;
    return &bindings[found->second];
}

const Title &firstTitle()
{
    static const Title title = makeTitle(1, first_title::configTable(), first_title::defaults());
    return title;
}

const Title &secondTitle()
{
    // Files that this tool wrote before hold the rcon password under the
    // first title's name.
    static constexpr FormerName kFormerNames[] = {{u"rconpassword", u"rcon_password"}};
    static const Title title =
        makeTitle(2, second_title::configTable(), second_title::defaults(), kFormerNames);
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
