/*
 * Answers a config document's questions about a title's variables from the title's bindings and
 * config table. A setting's index is its binding's place in the bindings list, and its line form
 * comes from the table.
 */
#include "core/document/title_variables.h"

#include "core/titles/common_variables.h"
#include "core/titles/title.h"

namespace tarnex {

qsizetype TitleVariables::settingCount() const
{
    return m_title.bindings.size();
}

qsizetype TitleVariables::settingIndex(QStringView variable) const
{
    const Binding *binding = m_title.binding(variable);
    // The pointer difference is the binding's index in the list; -1 for a variable that no binding
    // holds.
    return binding ? binding - m_title.bindings.constData() : -1;
}

QString TitleVariables::settingName(qsizetype setting) const
{
    return m_title.bindings[setting].variable;
}

SetLineForm TitleVariables::setLineForm(qsizetype setting) const
{
    const QString &variable = m_title.bindings[setting].variable;
    const ConfigTable &table = m_title.config;
    // The first table line that sets the variable gives the form; weapon rows are always quoted;
    // with neither, the form is empty.
    for (const LineRow &row : table.lines) {
        if (row.setsVariable() && variableName(row.text) == variable)
            return {row.text, row.line == LineKind::Quoted};
    }
    for (const WeaponRow &weapon : table.weapons) {
        if (variableName(weapon.prefix) == variable)
            return {weapon.prefix, true};
    }
    return {};
}

bool TitleVariables::isCommonVariable(QStringView variable) const
{
    return commonVariable(m_title, variable) != nullptr;
}

} // namespace tarnex
