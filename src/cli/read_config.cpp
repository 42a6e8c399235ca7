// The config file a command names: opened from a path or standard input,
// named in messages, and read over the defaults for show and check.

#include "cli/read_config.h"

#include "cli/commands.h"
#include "cli/terminal.h"

namespace tarnex::commands {

std::optional<OpenedConfig> openConfigOf(const Title &title, const QString &path)
{
    std::optional<OpenedConfig> opened;
    // The path "-" reads the config from standard input instead of a file.
    if (path == u"-") {
        QByteArray bytes;
        if (!terminal::readIn(bytes)) {
            terminal::error(QStringLiteral("cannot read standard input"));
            return std::nullopt;
        }
        opened = OpenedConfig::fromBytes(title, bytes);
    } else {
        opened = OpenedConfig::fromFile(title, path);
    }
    // A config that opens with a problem ends the command, and the message calls standard input by
    // that name.
    if (!opened->isOk()) {
        terminal::error(QStringLiteral("cannot read %1: %2")
                            .arg(configNameOf(path), opened->problem()));
        return std::nullopt;
    }
    // A config that the reader ties to another title is still used, with only a warning.
    if (!opened->reading().otherTitle.isEmpty())
        terminal::warning(opened->reading().otherTitle + QStringLiteral(" (--title picks the title)"));
    return opened;
}

QString configNameOf(const QString &path)
{
    return path == u"-" ? QStringLiteral("standard input") : path;
}

std::optional<int> readCommandConfig(const Invocation &invocation, ReadConfig &read)
{
    // Only the first file the invocation names is read.
    std::optional<OpenedConfig> opened = openConfigOf(*read.title, invocation.files().first());
    if (!opened)
        return terminal::Failed;
    // The opened config moves into the session, and read.opened points at the session's copy,
    // which lives as long as read.
    read.session.take(std::move(*opened));
    read.opened = read.session.opened();
    return std::nullopt;
}

} // namespace tarnex::commands
