#include "core/document/opened_config.h"

#include "core/document/config_rewrite.h"
#include "core/engine/config_text.h"
#include "core/settings/setting_kinds.h"

namespace tarnex {

OpenedConfig::OpenedConfig(const Title &title, ConfigDocument document, ConfigReading reading)
    : m_title(&title), m_document(std::move(document)), m_reading(std::move(reading))
{
    const std::size_t count = std::size_t(title.bindings.size());
    m_fileSets.resize(count);
    m_adminSets.resize(count);
    m_written.resize(count);
    // A file that could not be read sets nothing.
    if (!m_document.isOk())
        return;
    for (qsizetype i = 0; i < title.bindings.size(); ++i)
        m_fileSets[std::size_t(i)] = m_document.sets(title.bindings[i].variable);
}

OpenedConfig OpenedConfig::fromText(const Title &title, const ConfigText &text)
{
    // One visit of the file's commands makes both.
    ConfigReader reader(title, text);
    ConfigDocument document = ConfigDocument::fromText(title, text, &reader);
    return OpenedConfig(title, std::move(document), reader.reading());
}

OpenedConfig OpenedConfig::fromBytes(const Title &title, const QByteArray &bytes)
{
    return fromText(title, configTextFromBytes(bytes));
}

OpenedConfig OpenedConfig::fromFile(const Title &title, const QString &path)
{
    return fromText(title, readConfigText(path));
}

void OpenedConfig::applyTo(SettingsAccess &settings, RememberedValues &remembered)
{
    m_reading.applyTo(settings, remembered);
    settle(settings, remembered);
    noteWrittenValues(settings, remembered);
}

WriteResult OpenedConfig::settle(SettingsAccess &settings, RememberedValues &remembered) const
{
    // A quality the file sets is written when it changes, whatever the voice
    // check box says: the box shows it, and the admin may change it alone.
    QualityFrom qualityFrom = QualityFrom::ListWhileVoiceOn;
    for (const Binding &binding : m_title->bindings) {
        if (binding.kind == SettingKind::VoiceQuality && sets(binding))
            qualityFrom = QualityFrom::List;
    }
    return settleSettings(m_title->config, settings, remembered, qualityFrom);
}

qsizetype OpenedConfig::indexOf(const Binding &binding) const
{
    return &binding - m_title->bindings.constData();
}

bool OpenedConfig::fileSets(const Binding &binding) const
{
    return m_fileSets[std::size_t(indexOf(binding))];
}

bool OpenedConfig::sets(const Binding &binding) const
{
    const std::size_t i = std::size_t(indexOf(binding));
    return m_fileSets[i] || m_adminSets[i];
}

void OpenedConfig::markSet(const Binding &binding)
{
    m_adminSets[std::size_t(indexOf(binding))] = true;
}

void OpenedConfig::setOtherVariable(QStringView variable, const QString &value)
{
    Q_ASSERT(!m_title->binding(variable));
    m_document.setValue(variable, value);
}

qsizetype OpenedConfig::unset(QStringView variable)
{
    if (const Binding *binding = m_title->binding(variable)) {
        m_fileSets[std::size_t(indexOf(*binding))] = false;
        m_adminSets[std::size_t(indexOf(*binding))] = false;
    }
    return m_document.unset(variable);
}

void OpenedConfig::noteWrittenValues(const SettingsAccess &settings, const RememberedValues &remembered)
{
    for (qsizetype i = 0; i < m_title->bindings.size(); ++i)
        m_written[std::size_t(i)] = valueToWrite(*m_title, m_title->bindings[i], settings, remembered);
}

QByteArray OpenedConfig::bytes(SettingsAccess &settings, RememberedValues &remembered, WriteResult *result) const
{
    WriteResult settled;
    const ConfigDocument document = edited(settings, remembered, &settled);
    if (result)
        *result = settled;
    return settled.completed ? document.bytes() : QByteArray();
}

ConfigDocument OpenedConfig::edited(SettingsAccess &settings, RememberedValues &remembered, WriteResult *result) const
{
    const WriteResult settled = settle(settings, remembered);
    if (result)
        *result = settled;
    if (!settled.completed)
        return m_document;
    ConfigDocument edited = m_document;
    for (qsizetype i = 0; i < m_title->bindings.size(); ++i) {
        const Binding &binding = m_title->bindings[i];
        if (!sets(binding))
            continue;
        const QString value = valueToWrite(*m_title, binding, settings, remembered);
        // A setting of the file that the admin left as it was keeps its
        // bytes, even where the window would write it in other words. One
        // the admin set explicitly is written, even to the value the window
        // showed for a line it holds differently.
        if (fileSets(binding) && !m_adminSets[std::size_t(i)] && value == m_written[std::size_t(i)])
            continue;
        edited.setValue(binding.variable, value);
    }
    return edited;
}

QByteArray OpenedConfig::rewrittenBytes(SettingsAccess &settings, RememberedValues &remembered,
                                        QStringView fileName, WriteResult *result) const
{
    // The file as a save would edit it, laid out: what the server runs from
    // it stays the same, the changes given included.
    WriteResult written;
    const ConfigDocument document = edited(settings, remembered, &written);
    RewrittenConfig rewritten;
    if (written.completed) {
        rewritten = rewrittenConfig(*m_title, configTextFromBytes(document.bytes()), fileName,
                                    lineCountOf(m_document.originalText()));
        if (rewritten.line > 0) {
            written = {false, QStringLiteral("%1:%2: %3")
                                  .arg(fileName.toString(), QString::number(rewritten.line), rewritten.problem)};
        } else if (!rewritten.problem.isEmpty()) {
            written = {false, QStringLiteral("%1: %2").arg(fileName.toString(), rewritten.problem)};
        }
    }
    if (result)
        *result = written;
    return written.completed ? rewritten.bytes : QByteArray();
}

OpenedConfig OpenedConfig::saved(const QByteArray &savedBytes, const SettingsAccess &settings,
                                 const RememberedValues &remembered) const
{
    // The settings are in place already: the saved file is read for its
    // document and for what it now sets, its notes and findings.
    OpenedConfig next = fromBytes(*m_title, savedBytes);
    next.noteWrittenValues(settings, remembered);
    return next;
}

} // namespace tarnex
