// Writes the fixtures that hold what the tables make today, for the tests
// that compare with them byte for byte:
//   tests/fixtures/<title>/defaults.cfg  the file SAVE writes from the defaults
//   tests/fixtures/<title>/layout.txt    every control's place, in twips
// Run it through the build (cmake --build build --target fixtures) after a
// change to a title's lines, defaults or layout that is meant to change them,
// and read the diff of the fixtures before committing it.
//   tarnex_write_fixtures FIXTURES_DIR

#include "core/table_text.h"
#include "core/titles/title.h"
#include "core/values/setting_defaults.h"
#include "gui/first_title_layout.h"
#include "gui/second_title_layout.h"

#include "support/core/config_files.h"
#include "support/gui/layout_places.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "tarnex_write_fixtures: %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    std::printf("%s\n", qPrintable(QDir::current().relativeFilePath(path)));
    return true;
}

// A stored password would stand in the defaults file in place of the
// built-in one: the fixture holds the built-in ones only.
bool builtInPasswordsOnly(const Title &title)
{
    for (const DefaultRow &row : title.defaults) {
        if (row.storedKey && defaultText(row) != tableText(row.text)) {
            std::fprintf(stderr, "tarnex_write_fixtures: a stored %s stands in for the built-in one\n",
                         qPrintable(tableText(row.storedKey)));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The tests' settings, never the admin's own stored passwords.
    QStandardPaths::setTestModeEnabled(true);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnex_write_fixtures FIXTURES_DIR\n");
        return 2;
    }
    const QDir fixtures(QString::fromLocal8Bit(argv[1]));
    struct Fixture {
        const Title &title;
        const WindowLayout &layout;
    };
    const Fixture titles[] = {{firstTitle(), first_title::windowLayout()},
                              {secondTitle(), second_title::windowLayout()}};
    for (const Fixture &each : titles) {
        if (!builtInPasswordsOnly(each.title))
            return 1;
        const QString folder = fixtures.filePath(titleFolder(each.title));
        if (!writeWhole(folder + u"/defaults.cfg"_qs, savedWithEdits(each.title, {}))
            || !writeWhole(folder + u"/layout.txt"_qs, placesOf(each.layout).join(u'\n').toLatin1() + '\n'))
            return 1;
    }
    return 0;
}
