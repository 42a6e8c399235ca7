/*
 * Builds each title's settings from its config table once and looks them up by variable or by
 * control. bindingsOf turns each set row, and each weapon of the weapon rows, into a Binding.
 * makeTitle indexes those bindings, with the title's former names after them, by a hash that
 * ignores the case of A to Z. A lookup by file variable follows a former name to the binding of
 * its current name, while binding() answers only to a binding's own name.
 */
#include "core/title.h"

#include "core/console_variables.h"
#include "core/first_title/config_table.h"
#include "core/first_title/settings_table.h"
#include "core/second_title/config_table.h"
#include "core/second_title/settings_table.h"

#include <algorithm>

namespace tarnex {
namespace {

// Copies the table text; a null pointer gives a null string.
QString str(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

Binding bindingOf(const QString &variable, const QString &control, SettingKind kind, bool quoted)
{
    // Only text settings take their content from the variable; flags, weapon flags, list settings
    // and the map rotation are always Content::Text.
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
    // When one name is a prefix of the other, the shorter sorts first: "sv" against "sv_pure"
    // gives -1, and "SV_Pure" against "sv_pure" gives 0.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A hash of a name with the letters A to Z taken as lower case, so that
// names that differ only in case find the same entry without a copy.
size_t caselessHash(QStringView name)
{
    // Each UTF-16 unit, with A to Z lowered, is xored into the hash and then multiplied, so
    // "SV_Pure" and "sv_pure" hash alike. Letters outside A to Z keep their case, as in
    // compareAsciiCaseless.
    size_t hash = 14695981039346656037ull;
    for (const QChar c : name) {
        char16_t unit = c.unicode();
        if (unit >= u'A' && unit <= u'Z')
            unit += u'a' - u'A';
        hash = (hash ^ unit) * 1099511628211ull;
    }
    return hash;
}

Title makeTitle(int id, const ConfigTable &config, std::span<const DefaultRow> defaults,
                std::span<const FormerName> formerNames = {})
{
    Title title{id, config, defaults, bindingsOf(config), formerNames, {}};
    // The entries of former names stand after the bindings: their index
    // reaches past the end of the bindings into the former names.
    for (qsizetype i = 0; i < title.bindings.size(); ++i)
        title.bindingIndex.insert(caselessHash(title.bindings[i].variable), i);
    // With 40 bindings, the first former name is stored under index 40, which nameAt and
    // bindingOfFileVariable read back as formerNames[0].
    for (qsizetype i = 0; i < qsizetype(formerNames.size()); ++i)
        title.bindingIndex.insert(caselessHash(formerNames[std::size_t(i)].former), title.bindings.size() + i);
    return title;
}

} // namespace

QList<Binding> bindingsOf(const ConfigTable &config)
{
    QList<Binding> bindings;
    for (const LineRow &row : config.lines) {
        // One weapon-lines row expands into a quoted WeaponFlag binding for every weapon,
        // controlled by that weapon's check box.
        if (row.row == Row::WeaponLines) {
            for (const WeaponRow &weapon : config.weapons) {
                bindings.append(bindingOf(variableName(weapon.prefix), str(weapon.check),
                                          SettingKind::WeaponFlag, true));
            }
            continue;
        }
        // Comments, empty lines and steps set no variable and get no binding.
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
            // A title without voice settings gives this binding a null control.
            bindings.append(bindingOf(variable, config.voice ? str(config.voice->qualityCombo) : QString(),
                                      SettingKind::VoiceQuality, quoted));
            break;
        case Value::MapRotation:
            // The map rotation has no single control; controlsOfBinding gives the check boxes of
            // the maps instead.
            bindings.append(bindingOf(variable, {}, SettingKind::MapRotation, quoted));
            break;
        }
    }
    return bindings;
}

const Binding *Title::binding(QStringView variable) const
{
    const Binding *found = bindingOfFileVariable(variable);
    // A former name resolves to the binding of its current name, whose variable differs from the
    // one asked for, so binding() gives null for it.
    return found && compareAsciiCaseless(found->variable, variable) == 0 ? found : nullptr;
}

const Binding *Title::bindingOfControl(QStringView control) const
{
    for (const Binding &candidate : bindings) {
        // Skipping empty controls keeps an empty query from matching the map rotation or any other
        // binding without a control.
        if (!candidate.control.isEmpty() && candidate.control == control)
            return &candidate;
    }
    return nullptr;
}

const Binding *Title::bindingOfFileVariable(QStringView variable) const
{
    for (auto found = bindingIndex.constFind(caselessHash(variable)); found != bindingIndex.cend()
         && found.key() == caselessHash(variable); ++found) {
        const qsizetype index = found.value();
        if (compareAsciiCaseless(nameAt(index), variable) != 0)
            continue;
        if (index < bindings.size())
            return &bindings[index];
        // The index points past the bindings into the former names. The current name is then
        // looked up, and null comes back if it has no binding.
        return binding(formerNames[std::size_t(index - bindings.size())].current);
    }
    return nullptr;
}

QStringView Title::nameAt(qsizetype index) const
{
    if (index < bindings.size())
        return bindings[index].variable;
    return QStringView(formerNames[std::size_t(index - bindings.size())].former);
}

const Title &firstTitle()
{
    // Built on the first call and kept for the program's life; C++ makes this static's
    // initialisation happen once even across threads.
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
        // Only ids 1 and 2 name a title.
        return nullptr;
    }
}

} // namespace tarnex
