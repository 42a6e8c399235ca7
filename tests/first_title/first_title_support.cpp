/*
 * Test helpers that read a fixture file from the folder fixed at build time, split config bytes
 * into lines without their line ends, and apply text edits to a SettingsAccess.
 */
#include "first_title_support.h"

#include <QFile>

namespace tarnex::first_title::testing {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(FIRST_TITLE_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // A final line end leaves an empty last piece, which is dropped: "a\nb\n" gives two lines and
    // empty input gives none.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

void apply(SettingsAccess &settings, const QStringList &edits)
{
    for (const QString &edit : edits) {
        const qsizetype equals = edit.indexOf(u'=');
        const QString control = edit.left(equals);
        const QString value = edit.mid(equals + 1);
        if (control.startsWith(u"Check")) {
            const qsizetype dots = control.indexOf(u"..");
            // For "Check24..28" dots is 7, so mid(5, 2) gives 24 and mid(9) gives 28; with no
            // "..", mid(5, -1) takes the rest of the name and the run has one box.
            const int first = control.mid(5, dots < 0 ? -1 : dots - 5).toInt();
            const int last = dots < 0 ? first : control.mid(dots + 2).toInt();
            for (int n = first; n <= last; ++n)
                settings.setChecked(QStringLiteral("Check%1").arg(n), value == u"1");
        } else {
            settings.setText(control, value);
        }
    }
}

} // namespace tarnex::first_title::testing
