#pragma once

#include "config_lines.h"

#include <QSaveFile>
#include <QString>

#include <memory>

namespace tarnex {

// One save of a config file, in three steps: start (open the file and write
// the header), write the lines, end (put the file in place).
//
// The lines go to a temporary file beside the destination, which replaces the
// destination only when end() succeeds. A save that fails or is abandoned
// leaves an existing file with its old bytes, creates no new file and leaves
// no temporary file behind.
class ConfigSave {
public:
    ConfigSave();
    ~ConfigSave();
    ConfigSave(const ConfigSave &) = delete;
    ConfigSave &operator=(const ConfigSave &) = delete;

    // Opens fileName for output and writes header lines 1 to 4.
    bool start(const QString &fileName, QStringView webAddress);

    // The lines of the open save; valid between a successful start() and end().
    ConfigLines &lines() { return *m_lines; }

    // Replaces the destination with every line written; false on any error.
    bool end();

    // Drops what was written; the destination stays as it was.
    void abandon();

    // The system's reason for the last failure.
    QString errorString() const { return m_error; }

private:
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_bytes;
    std::unique_ptr<ConfigLines> m_lines;
    QString m_error;
};

} // namespace tarnex
