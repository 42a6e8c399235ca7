#include "config_save.h"

#include <QFileInfo>

namespace tarnex {

ConfigSave::ConfigSave() = default;
ConfigSave::~ConfigSave() { abandon(); }

bool ConfigSave::start(const QString &fileName, QStringView webAddress)
{
    abandon();
    m_error.clear();
    if (fileName.isEmpty()) {
        m_error = QStringLiteral("No file name was given.");
        return false;
    }
    if (QFileInfo(fileName).isDir()) {
        m_error = QStringLiteral("The name is a folder, not a file.");
        return false;
    }
    m_file = std::make_unique<QSaveFile>(fileName);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = m_file->errorString();
        m_file.reset();
        return false;
    }
    m_lines = std::make_unique<ConfigLines>(*m_file);
    writeHeader(*m_lines, webAddress);
    return true;
}

bool ConfigSave::end()
{
    if (!m_file)
        return false;
    const bool written = m_lines->ok();
    if (!written)
        m_error = m_file->errorString();
    const bool committed = written && m_file->commit();
    if (written && !committed)
        m_error = m_file->errorString();
    m_lines.reset();
    m_file.reset(); // an uncommitted QSaveFile removes its temporary file
    return committed;
}

void ConfigSave::abandon()
{
    if (m_file)
        m_file->cancelWriting();
    m_lines.reset();
    m_file.reset();
}

} // namespace tarnex
