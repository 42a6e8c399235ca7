/*
 * Keeps one config's editing state: the values (defaults, then the opened file, then changes), the
 * remembered values, the opened file and the settings left unset. startNew and take rebuild the
 * values from the defaults; change and markChanged record edits on the opened file. bytesToSave
 * edits a copy of the opened file with the unset settings removed, or builds a new file when none
 * is open. A successful save swaps in the saved file, so the next save edits the bytes just
 * written.
 */
#include "core/document/editing_session.h"

#include "core/engine/config_text.h"
#include "core/settings/setting_changes.h"
#include "core/values/setting_defaults.h"
#include "core/settings/setting_kinds.h"

namespace tarnex {

EditingSession::EditingSession(const Title &title) : m_title(&title)
{
    // Starts with the defaults in place.
    startNew();
}

void EditingSession::startNew()
{
    m_remembered = {};
    m_opened.reset();
    m_leftUnset.clear();
    // Cleared before loading so a control with no default has no value.
    m_values.clear();
    loadDefaults(m_title->defaults, m_values);
}

OpenedConfig EditingSession::read(const QString &path) const
{
    return OpenedConfig::fromFile(*m_title, path);
}

OpenedConfig EditingSession::readBytes(const QByteArray &bytes) const
{
    return OpenedConfig::fromBytes(*m_title, bytes);
}

void EditingSession::take(OpenedConfig opened)
{
    // The config must have been read for this very title object.
    Q_ASSERT(opened.isOk() && &opened.title() == m_title);
    // Clears the values of any earlier file before applying this one over the defaults.
    startNew();
    opened.applyTo(m_values, m_remembered);
    m_opened = std::move(opened);
}

bool EditingSession::open(const QString &path, QString *problem)
{
    return takeIfRead(read(path), problem);
}

bool EditingSession::openBytes(const QByteArray &bytes, QString *problem)
{
    return takeIfRead(readBytes(bytes), problem);
}

bool EditingSession::takeIfRead(OpenedConfig opened, QString *problem)
{
    if (!opened.isOk()) {
        if (problem)
            *problem = opened.problem();
        return false;
    }
    take(std::move(opened));
    return true;
}

bool EditingSession::writes(const Binding &binding) const
{
    // A new config writes every setting; an opened file writes only what it sets and was not left
    // unset.
    return !m_opened || (m_opened->sets(binding) && !m_leftUnset.contains(&binding));
}

std::optional<QString> EditingSession::value(const Binding &binding) const
{
    if (!writes(binding))
        return std::nullopt;
    return valueToWrite(*m_title, binding, m_values, m_remembered);
}

QString EditingSession::change(const Binding &binding, const QString &value)
{
    QString problem = applyChange(*m_title, binding, value, m_values);
    markChanged(binding);
    return problem;
}

void EditingSession::markChanged(const Binding &binding)
{
    if (m_opened)
        m_opened->markSet(binding);
    // A change undoes an earlier leaveUnset.
    m_leftUnset.remove(&binding);
}

void EditingSession::changeOther(QStringView variable, const QString &value)
{
    Q_ASSERT(m_opened);
    m_opened->setOtherVariable(variable, value);
}

qsizetype EditingSession::unset(QStringView variable)
{
    Q_ASSERT(m_opened);
    // After the opened file drops the variable, the binding need not stay in the unset set.
    if (const Binding *binding = m_title->binding(variable))
        m_leftUnset.remove(binding);
    return m_opened->unset(variable);
}

void EditingSession::leaveUnset(const Binding &binding)
{
    m_leftUnset.insert(&binding);
}

QList<SettingFinding> EditingSession::findings() const
{
    QList<SettingFinding> found =
        settingFindings(*m_title, m_values, m_opened ? m_opened->document().encoding() : TextEncoding::Windows1252);
    found.removeIf([this](const SettingFinding &each) {
        const Binding *binding = m_title->binding(each.variable);
        // Findings for settings the save will not write are dropped; a variable with no binding
        // keeps its finding.
        return binding && !writes(*binding);
    });
    return found;
}

OpenedConfig EditingSession::toSave() const
{
    // A setting left unset loses every command that sets it.
    OpenedConfig file = *m_opened;
    for (const Binding *binding : m_leftUnset)
        file.unset(binding->variable);
    return file;
}

QByteArray EditingSession::bytesToSave(WriteResult *written, QList<ValueRunningCommands> *running)
{
    WriteResult result;
    QByteArray bytes;
    if (m_opened) {
        const ConfigDocument edited = toSave().edited(m_values, m_remembered, &result);
        if (result.completed) {
            bytes = edited.bytes();
            if (running)
                *running = valuesRunningCommands(edited);
        }
    } else {
        // With no file open, the whole file comes from the title's table.
        bytes = configBytes(m_title->config, m_values, m_remembered, &result);
        if (result.completed && running)
            *running = valuesRunningCommands(*m_title, m_values, m_remembered);
    }
    if (written)
        *written = result;
    // Bytes from a step that failed are dropped, never saved.
    return result.completed ? bytes : QByteArray();
}

QByteArray EditingSession::rewrittenBytes(QStringView fileName, WriteResult *written)
{
    Q_ASSERT(m_opened);
    return toSave().rewrittenBytes(m_values, m_remembered, fileName, written);
}

SaveResult EditingSession::save(const QString &path, const SaveGuard &guard, const RunningCommandsCheck &check)
{
    QByteArray bytes;
    const SaveResult result = saveBytes(
        path,
        [&](QString &problem) {
            WriteResult written;
            QList<ValueRunningCommands> running;
            // The running values are gathered only when a check is given.
            bytes = bytesToSave(&written, check ? &running : nullptr);
            // A failed step's reason comes first; the check runs only on bytes that were fully
            // written.
            problem = !written.completed ? written.problem : check ? check(running) : QString();
            return problem.isEmpty() ? bytes : QByteArray();
        },
        guard);
    if (result.saved)
        saved(bytes);
    return result;
}

SaveResult EditingSession::save(const QString &path, const QByteArray &bytes, const SaveGuard &guard)
{
    const SaveResult result = saveBytes(path, bytes, guard);
    if (result.saved)
        saved(bytes);
    return result;
}

void EditingSession::saved(const QByteArray &bytes)
{
    m_savedBytes = bytes;
    // The saved bytes no longer hold the unset settings, so the set starts empty.
    m_leftUnset.clear();
    if (m_opened)
        m_opened = m_opened->saved(bytes, m_values, m_remembered);
}

} // namespace tarnex
