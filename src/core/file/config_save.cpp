#include "core/file/config_save.h"

#include "core/file/file_names.h"
#include "core/file/file_replacement.h"
#include "core/titles/title.h"

namespace tarnex {
namespace {

SaveResult failed(const QString &problem)
{
    SaveResult result;
    result.problem = problem;
    return result;
}

} // namespace

SaveResult saveBytes(const QString &path, const BytesOfSave &bytesOf)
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

SaveResult saveBytes(const QString &path, const QByteArray &bytes)
{
    return saveBytes(path, [&bytes](QString &) { return bytes; });
}

SaveResult saveConfig(const QString &path, const Title &title, SettingsAccess &settings,
                      RememberedValues &remembered)
{
    return saveBytes(path, [&](QString &problem) {
        WriteResult written;
        QByteArray bytes = configBytes(title.config, settings, remembered, &written);
        if (!written.completed)
            problem = written.problem;
        return bytes;
    });
}

} // namespace tarnex
