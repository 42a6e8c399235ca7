#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace tarnex {

// A text cut into its lines, each with the line end that ends it ("\n" or
// "\r\n"; none for a last line without one), so that lines that differ only
// in their ends differ, and the lines joined give back the text.
QStringList linesWithEnds(QStringView text);

// A line without its line end, as a listing shows it.
QStringView withoutLineEnd(QStringView line);

// One step from a text's lines to another's: a line both keep, one that only
// the first holds (removed) or one that only the second holds (added).
struct LineChange {
    enum class Kind { Unchanged, Removed, Added };
    Kind kind;
    qsizetype before; // the line's index in the first text; -1 for an added line
    qsizetype after;  // its index in the second; -1 for a removed line
};

// The steps from `before` to `after`, in the order of the lines: as few
// removed and added lines as it takes, the removed of a change before its
// added. Past kMaxLineEdits the lines between the first and the last that
// differ are all removed and added instead, so that the cost stays in
// proportion to the texts.
inline constexpr int kMaxLineEdits = 1000;
QList<LineChange> lineChanges(const QStringList &before, const QStringList &after);

// A line as a listing shows it, given without its line end: a password's
// value hidden, a control character escaped.
using ShownLine = std::function<QString(QStringView line)>;

// The difference of two texts' lines (linesWithEnds) as a unified diff:
// "--- beforeName", "+++ afterName", then each stretch of changes as a hunk,
// "@@ -LINE,COUNT +LINE,COUNT @@", with `context` unchanged lines around it and
// "\ No newline at end of file" after a last line without one. Empty when the
// lines are the same.
QString unifiedDiff(const QStringList &before, const QStringList &after, const QString &beforeName,
                    const QString &afterName, const ShownLine &shown, int context = 3);

} // namespace tarnex
