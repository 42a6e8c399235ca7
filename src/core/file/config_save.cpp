#include "core/file/config_save.h"

#include "core/file/file_names.h"
#include "core/file/file_replacement.h"
#include "core/titles/title.h"

#include <functional>

namespace tarnex {
namespace {

SaveResult failed(const QString &problem)
{
    SaveResult result;
    result.problem = problem;
    return result;
}

// Opens the file for a save, then asks for its bytes: a file that cannot be
// opened is reported before anything is computed, and bytes that cannot be
// made (a failed rate) leave the file as it was.
SaveResult save(const QString &path, const BytesOfSave &bytesOf)
{
    if (path.isEmpty())
        return failed(QStringLiteral("No file name was given."));
    if (pathFacts(path).isFolder)
        return failed(QStringLiteral("The name is a folder, not a file."));
    FileReplacement file(path);
    if (!file.open())
        return failed(file.problem());
    QString problem;
    const QByteArray bytes = bytesOf(problem);
    if (!problem.isEmpty())
        return failed(problem); // the replacement drops its temporary file
    if (!file.commit(bytes))
        return failed(file.problem());
    SaveResult result;
    result.saved = true;
    result.warning = file.warning();
    return result;
}

} // namespace

SaveResult saveBytes(const QString &path, const QByteArray &bytes)
{
    return save(path, [&bytes](QString &) { return bytes; });
}

SaveResult saveBytes(const QString &path, const BytesOfSave &bytesOf)
{
    return save(path, bytesOf);
}

SaveResult saveConfig(const QString &path, const Title &title, SettingsAccess &settings,
                      RememberedValues &remembered)
{
    return save(path, [&](QString &problem) {
        WriteResult written;
        QByteArray bytes = configBytes(title.config, settings, remembered, &written);
        if (!written.completed)
            problem = written.problem;
        return bytes;
    });
}

} // namespace tarnex
