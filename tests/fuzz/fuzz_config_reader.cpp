// libFuzzer target for reading configs back: bytes to text to commands to
// settings, and the settings into each title's window through its bindings.
// Every input either reads or gives a reason; nothing crashes or hangs, and
// the commands keep to the text's lines. Opened as a document, any readable
// input with no change gives its own bytes back, a change of one value
// reads back as that value, and an unset of one variable leaves every other
// variable's value as it was. Run with inputs up to the largest config
// (kMaxConfigFileBytes), a time-out per input and a memory limit, a reading
// whose cost grows faster than its file fails the run.

#include "core/file/config_document.h"
#include "core/file/config_reader.h"
#include "core/file/config_text.h"
#include "core/settings/setting_defaults.h"
#include "support/core/copied_commands.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

int lineCount(const QString &text)
{
    int lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        if (text[i] == u'\r' || text[i] == u'\n')
            ++lines;
    }
    return lines;
}

bool isKnown(QStringView name)
{
    return name.compare(u"sv_hostname", Qt::CaseInsensitive) == 0 || name.startsWith(u'g');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    const ConfigText text = configTextFromBytes(bytes);
    require(text.ok == text.problem.isEmpty());
    if (!text.ok)
        return 0;

    const int lines = lineCount(text.text);
    int previousLine = 1;
    int checkedLine = 0; // each line's text is looked at once, however many commands it holds
    const QList<ConsoleCommand> commands = consoleCommands(text.text, text.encoding);
    for (const ConsoleCommand &command : commands) {
        require(!command.words.isEmpty());
        require(command.line >= previousLine && command.line <= lines);
        if (command.line != checkedLine)
            require(!command.lineText.contains(u'\r') && !command.lineText.contains(u'\n'));
        checkedLine = command.line;
        previousLine = command.line;
        if (const std::optional<ConsoleSetting> setting = settingOf(command, isKnown))
            require(command.words.size() >= 2);
    }
    const QHash<QString, QString> values = finalValues(commands, isKnown);
    require(values.size() <= commands.size());

    for (const Title *title : {&firstTitle(), &secondTitle()}) {
        const ConfigReading reading = readConfig(*title, text);
        require(reading.ok);
        for (const UnplacedLine &unplaced : reading.unplaced)
            require(unplaced.line >= 1 && unplaced.line <= lines && !unplaced.reason.isEmpty());
        SettingsMap settings;
        loadDefaults(title->defaults, settings);
        RememberedValues remembered;
        reading.applyTo(settings, remembered);
        WriteResult written;
        const QByteArray saved = configBytes(title->config, settings, remembered, &written);
        require(written.completed && saved.count("\r\n") == title->config.lineCount);

        ConfigDocument document = ConfigDocument::fromText(*title, text);
        require(document.isOk() && document.bytes() == bytes);
        const QString &variable = title->bindings.front().variable;
        document.setValue(variable, QStringLiteral("Fuzz Value"));
        // A change that makes the file larger than a config may be is refused
        // when read back.
        const ConfigDocument changed = ConfigDocument::fromBytes(*title, document.bytes());
        require(changed.isOk() == (document.bytes().size() <= kMaxConfigFileBytes));
        require(!changed.isOk() || changed.value(variable) == QStringLiteral("Fuzz Value"));

        ConfigDocument removed = ConfigDocument::fromText(*title, text);
        removed.unset(variable);
        const ConfigText removedText = configTextFromBytes(removed.bytes());
        require(removedText.ok);
        QHash<QString, QString> others = values;
        QHash<QString, QString> left = finalValues(consoleCommands(removedText.text, removedText.encoding), isKnown);
        others.remove(variable.toLower());
        left.remove(variable.toLower());
        require(left == others);
    }
    return 0;
}
