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
    m_bytes.clear();
    m_lines = std::make_unique<ConfigLines>(m_bytes);
    writeHeader(*m_lines, webAddress);
    return true;
}

bool ConfigSave::end()
{
    if (!m_file)
        return false;
    // The lines go out in one write; the file takes their place only when
    // all of them are on the disk.
    const bool committed = m_file->write(m_bytes) == m_bytes.size() && m_file->commit();
    if (!committed) {
        m_error = m_file->errorString();
        m_file->cancelWriting();
    }
    m_lines.reset();
    m_bytes.clear();
    m_file.reset(); // an uncommitted QSaveFile removes its temporary file
    return committed;
}

void ConfigSave::abandon()
{
    if (m_file)
        m_file->cancelWriting();
    m_lines.reset();
    m_file.reset();
    m_bytes.clear();
}

} // namespace tarnex
