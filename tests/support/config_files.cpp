/*
 * Test helpers for the second title's config files and settings. fixture reads a file from the
 * fixtures folder. configLines splits a file that uses CR LF throughout, and lineAt, withLine and
 * firstLines all build on that split. defaultSettings and applyEdit build the settings a save
 * would start from.
 */
#include "writer_support.h"

#include "core/setting_defaults.h"
#include "core/second_title/settings_table.h"

#include <QFile>

namespace tarnex::second_title::testing {

QByteArray fixture(const QString &name)
{
    // TARNEX_FIXTURES is a string literal, so it joins "/" into one path prefix at compile time.
    QFile file(QStringLiteral(TARNEX_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing fixture " + name.toUtf8() + '>';
    return file.readAll();
}

QList<QByteArray> configLines(const QByteArray &file)
{
    QList<QByteArray> lines;
    // Each pass takes the bytes up to the next CR LF. For example, "a\r\nb\r\n" gives "a" and "b",
    // while "a\r\nb" gives an empty list. An empty file also gives an empty list, the same as a
    // malformed one.
    qsizetype start = 0;
    while (start < file.size()) {
        const qsizetype end = file.indexOf("\r\n", start);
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
    // A malformed file splits into no lines, so every n then gets the placeholder.
    const QList<QByteArray> lines = configLines(file);
    if (n < 1 || n > lines.size())
        return "<no line " + QByteArray::number(n) + '>';
    return lines.at(n - 1);
}

QByteArray withLine(const QByteArray &file, int n, const QByteArray &line)
{
    QList<QByteArray> lines = configLines(file);
    // An n outside 1..size leaves the lines unchanged. Every line is then written back with CR LF,
    // and a malformed file comes out empty.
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
    // An n larger than the line count takes every line.
    for (const QByteArray &line : configLines(file).mid(0, n))
        out += line + "\r\n";
    return out;
}

SettingsMap defaultSettings()
{
    SettingsMap settings;
    loadDefaults(defaults(), settings);
    return settings;
}

void applyEdit(SettingsAccess &settings, const QString &edit)
{
    // Without an "=", indexOf gives -1, so both the control name and the value become the whole
    // edit. Only the text "1" checks a box; any other value clears it.
    const qsizetype equals = edit.indexOf(u'=');
    const QString control = edit.left(equals);
    const QString value = edit.mid(equals + 1);
    if (control.startsWith(u"Check"))
        settings.setChecked(control, value == u"1");
    else
        settings.setText(control, value);
}

} // namespace tarnex::second_title::testing
