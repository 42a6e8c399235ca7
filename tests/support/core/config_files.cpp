/*
 * Test helpers for the config files and settings of either title. They locate fixtures per title
 * folder and split and rewrite CR LF files. They find which output line a variable or layout step
 * lands on by walking the title's layout. They fill settings from edits, from random values or
 * from a reading, and then save them through configBytes. addUndefinedByteRows feeds data-driven
 * tests with the five bytes in the Windows-1252 set.
 */
#include "config_files.h"

#include "core/file/config_writer.h"
#include "core/file/console_commands.h"
#include "core/settings/setting_defaults.h"
#include "core/settings/setting_kinds.h"
#include "random_text.h"

#include <QFile>
#include <QTest>

namespace tarnex::testing {

QString titleFolder(const Title &title)
{
    // An id of 1 maps to the first title's folder, and any other id maps to the second.
    return title.id == 1 ? QStringLiteral("first_title") : QStringLiteral("second_title");
}

QByteArray fixture(const Title &title, const QString &name)
{
    const QString path = QStringLiteral(TARNEX_FIXTURES "/") + titleFolder(title) + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing fixture " + path.toUtf8() + '>';
    return file.readAll();
}

QList<QByteArray> configLines(const QByteArray &file)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < file.size()) {
        const qsizetype end = file.indexOf("\r\n", start);
        // The same CR LF split as for the second title's tests: any byte after the last CR LF, or
        // a bare CR or LF inside a line, gives an empty list.
        if (end < 0)
            return {}; // bytes after the last line end
        const QByteArray line = file.mid(start, end - start);
        if (line.contains('\r') || line.contains('\n'))
            return {};
        lines.append(line);
        start = end + 2;
    }
    return lines;
}

QByteArray lineAt(const QByteArray &file, int n)
{
    const QList<QByteArray> lines = configLines(file);
    if (n < 1 || n > lines.size())
        return "<no line " + QByteArray::number(n) + '>';
    return lines.at(n - 1);
}

namespace {

// The number of the line before which the walk of a title's layout first
// meets a row that `stop` takes, counting the header; 0 when none does.
template <typename Stop>
int lineWhere(const Title &title, Stop &&stop)
{
    // The first layout line is written right after the header lines. Only comment, empty, quoted
    // and bare lines advance the count, since these are the kinds counted as writing one line. The
    // callback returns false to end the walk at the first match.
    int next = kHeaderLineCount + 1;
    int found = 0;
    visitLayout(title.config, [&](const LayoutLine &line) {
        if (stop(line)) {
            found = next;
            return false;
        }
        if (line.kind == LineKind::Comment || line.kind == LineKind::Empty || line.kind == LineKind::Quoted
            || line.kind == LineKind::Bare)
            ++next;
        return true;
    });
    return found;
}

} // namespace

int lineOf(const Title &title, QStringView variable)
{
    return lineWhere(title, [variable](const LayoutLine &line) {
        // Only lines that set a variable can match, and sameName compares the names in either
        // case.
        return (line.kind == LineKind::Quoted || line.kind == LineKind::Bare) && sameName(variableOf(line), variable);
    });
}

int linesBeforeStep(const Title &title, LineKind step)
{
    const int line = lineWhere(title, [step](const LayoutLine &line) { return line.kind == step; });
    // A step met when next is 12 means 11 lines come before it. When no step is found, the result
    // stays 0.
    return line > 0 ? line - 1 : 0;
}

QByteArray withLine(const QByteArray &file, int n, const QByteArray &line)
{
    QList<QByteArray> lines = configLines(file);
    if (n >= 1 && n <= lines.size())
        lines[n - 1] = line;
    QByteArray out;
    for (const QByteArray &each : lines)
        out += each + "\r\n";
    return out;
}

QByteArray firstLines(const QByteArray &file, int n)
{
    QByteArray out;
    for (const QByteArray &line : configLines(file).mid(0, n))
        out += line + "\r\n";
    return out;
}

SettingsMap defaultSettings(const Title &title)
{
    SettingsMap settings;
    loadDefaults(title.defaults, settings);
    return settings;
}

void applyEdit(SettingsAccess &settings, const QString &edit)
{
    const qsizetype equals = edit.indexOf(u'=');
    const QString control = edit.left(equals);
    const QString value = edit.mid(equals + 1);
    // A text edit sets the text as given. Only "1" checks a box; any other value clears it.
    if (!control.startsWith(u"Check")) {
        settings.setText(control, value);
        return;
    }
    const qsizetype dots = control.indexOf(u"..");
    if (dots < 0) {
        settings.setChecked(control, value == u"1");
        return;
    }
    // For "Check24..35", dots sits at 7, so mid(5, 2) gives "24" and the text after the dots gives
    // "35". This sets Check24 through Check35. A bound that does not parse reads as 0, and a last
    // bound below the first sets nothing.
    const int first = control.mid(5, dots - 5).toInt();
    const int last = control.mid(dots + 2).toInt();
    for (int n = first; n <= last; ++n)
        settings.setChecked(QStringLiteral("Check%1").arg(n), value == u"1");
}

void applyEdits(SettingsAccess &settings, const QStringList &edits)
{
    for (const QString &edit : edits)
        applyEdit(settings, edit);
}

void randomState(const Title &title, SettingsAccess &settings, RandomText &random)
{
    for (const Binding &binding : title.bindings) {
        QString value; // as a file's line gives it
        switch (binding.kind) {
        case SettingKind::Text:
            // carriable is given the binding's quoted flag so that the text survives being written
            // to the file and read back.
            value = RandomText::carriable(random.next(), binding.quoted);
            break;
        case SettingKind::Flag:
        case SettingKind::WeaponFlag:
            value = random.chance(5) ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case SettingKind::GameTypeCode: {
            const auto &gameTypes = title.config.gameTypes;
            value = QString::fromUtf16(gameTypes[random.bounded(quint32(gameTypes.size()))].code);
            break;
        }
        case SettingKind::VoiceQuality: {
            const auto &qualities = title.config.voice->qualities;
            value = QString::fromUtf16(qualities[random.bounded(quint32(qualities.size()))]);
            break;
        }
        case SettingKind::FriendlyFire:
            value = QString::number(random.bounded(quint32(title.config.friendlyFire->modes.size())));
            break;
        case SettingKind::MapRotation:
            // The rotation is held as one check box per map rather than as a single value. It is
            // set here directly, and continue skips the conversion below.
            for (const MapRow &map : title.config.maps)
                settings.setChecked(QString::fromUtf16(map.check), random.chance(6));
            continue;
        }
        // Every other kind goes through the same conversion as a value read from a file, then into
        // the window's controls.
        putControlValue(title.config, binding, *controlValue(title.config, binding.kind, value), settings);
    }
}

QByteArray savedBytes(const Title &title, SettingsAccess &settings, RememberedValues &remembered)
{
    WriteResult written;
    const QByteArray bytes = configBytes(title.config, settings, remembered, &written);
    // The possibly shortened bytes are still returned, so the test decides what an incomplete save
    // means.
    if (!written.completed)
        qWarning("the config was not complete: %s", qPrintable(written.problem));
    return bytes;
}

QByteArray savedWithEdits(const Title &title, const QStringList &edits)
{
    SettingsMap settings = defaultSettings(title);
    applyEdits(settings, edits);
    // Each save starts from empty remembered values, so nothing carries over between calls.
    RememberedValues remembered;
    return savedBytes(title, settings, remembered);
}

QByteArray savedAfterReading(const Title &title, const ConfigReading &reading)
{
    SettingsMap settings = defaultSettings(title);
    RememberedValues remembered;
    // The same remembered values that the reading fills are passed to the save.
    reading.applyTo(settings, remembered);
    return savedBytes(title, settings, remembered);
}

void addUndefinedByteRows()
{
    QTest::addColumn<char>("byte");
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
        QTest::newRow(QByteArray("0x" + QByteArray(1, byte).toHex().toUpper()).constData()) << byte;
}

} // namespace tarnex::testing
