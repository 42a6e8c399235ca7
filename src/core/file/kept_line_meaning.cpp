#include "core/file/kept_line_meaning.h"

namespace tarnex {

QString keptLineMeaning(const Title &, const KeptLine &)
{
    // The tool knows no variable beyond the window's settings yet.
    return {};
}

} // namespace tarnex
