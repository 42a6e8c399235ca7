/*
 * Counts the lines a title's config file will hold by walking its layout: the header plus each
 * comment, set and empty line, while steps add none.
 */
#include "core/titles/config_layout.h"

namespace tarnex {

ConfigTable withLineCount(ConfigTable table)
{
    int lines = kHeaderLineCount;
    visitLayout(table, [&lines](const LayoutLine &line) {
        switch (line.kind) {
        case LineKind::Comment:
        case LineKind::Quoted:
        case LineKind::Bare:
        case LineKind::Empty:
            ++lines;
            break;
        default:
            break;
        }
        return true;
    });
    table.lineCount = lines;
    return table;
}

} // namespace tarnex
