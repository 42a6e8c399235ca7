#include "core/document/line_diff.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace tarnex {
namespace {

using Kind = LineChange::Kind;

// The fewest removed and added lines from a to b (each line a number that
// stands for its text), by Myers' O(ND) walk over the edit graph; false when
// they take more than kMaxLineEdits. `trace` keeps, for each number of edits
// d, how far each diagonal k (from -d to d) reaches.
bool shortestEdit(const std::vector<int> &a, const std::vector<int> &b, qsizetype offsetA, qsizetype offsetB,
                  QList<LineChange> &changes)
{
    const auto n = qsizetype(a.size());
    const auto m = qsizetype(b.size());
    const qsizetype most = std::min<qsizetype>(n + m, kMaxLineEdits);
    std::vector<std::vector<qsizetype>> trace;
    std::vector<qsizetype> reach(std::size_t(2 * most + 3), 0); // index k + most + 1
    const auto at = [most](qsizetype k) { return std::size_t(k + most + 1); };
    qsizetype edits = -1;
    for (qsizetype d = 0; d <= most && edits < 0; ++d) {
        for (qsizetype k = -d; k <= d; k += 2) {
            qsizetype x = (k == -d || (k != d && reach[at(k - 1)] < reach[at(k + 1)])) ? reach[at(k + 1)]
                                                                                     : reach[at(k - 1)] + 1;
            qsizetype y = x - k;
            while (x < n && y < m && a[std::size_t(x)] == b[std::size_t(y)]) {
                ++x;
                ++y;
            }
            reach[at(k)] = x;
            if (x >= n && y >= m)
                edits = d;
        }
        trace.emplace_back(reach.begin() + qsizetype(at(-d)), reach.begin() + qsizetype(at(d)) + 1);
    }
    if (edits < 0)
        return false;

    // Back from the end, one edit at a time, each with the kept lines after it.
    QList<LineChange> reversed;
    qsizetype x = n;
    qsizetype y = m;
    const auto keepDownTo = [&](qsizetype toX, qsizetype toY) {
        while (x > toX && y > toY) {
            --x;
            --y;
            reversed.append({Kind::Unchanged, offsetA + x, offsetB + y});
        }
    };
    for (qsizetype d = edits; d > 0; --d) {
        const std::vector<qsizetype> &before = trace[std::size_t(d - 1)]; // diagonals -(d-1) to d-1
        const auto reached = [&before, d](qsizetype k) { return before[std::size_t(k + d - 1)]; };
        const qsizetype k = x - y;
        const bool added = k == -d || (k != d && reached(k - 1) < reached(k + 1));
        const qsizetype fromK = added ? k + 1 : k - 1;
        const qsizetype fromX = reached(fromK);
        const qsizetype fromY = fromX - fromK;
        keepDownTo(added ? fromX : fromX + 1, added ? fromY + 1 : fromY);
        if (added)
            reversed.append({Kind::Added, -1, offsetB + fromY});
        else
            reversed.append({Kind::Removed, offsetA + fromX, -1});
        x = fromX;
        y = fromY;
    }
    keepDownTo(0, 0);
    std::reverse(reversed.begin(), reversed.end());
    changes += reversed;
    return true;
}

QString hunkRange(qsizetype start, qsizetype count)
{
    // A range of one line is its number alone; an empty range names the line
    // before it.
    if (count == 1)
        return QString::number(start + 1);
    return QStringLiteral("%1,%2").arg(QString::number(count == 0 ? start : start + 1), QString::number(count));
}

} // namespace

QStringList linesWithEnds(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        lines.append(text.mid(start, next - start).toString());
        start = next;
    }
    return lines;
}

QStringView withoutLineEnd(QStringView line)
{
    if (line.endsWith(u"\r\n"))
        return line.chopped(2);
    if (line.endsWith(u'\n'))
        return line.chopped(1);
    return line;
}

QList<LineChange> lineChanges(const QStringList &before, const QStringList &after)
{
    // The lines that both start and end with stay out of the walk.
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head
           && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;

    QList<LineChange> changes;
    for (qsizetype i = 0; i < head; ++i)
        changes.append({Kind::Unchanged, i, i});

    // Each text of the middle as a number, so that the walk compares numbers.
    QHash<QString, int> numbers;
    const auto numbered = [&numbers](const QStringList &lines, qsizetype from, qsizetype to) {
        std::vector<int> found;
        found.reserve(std::size_t(to - from));
        for (qsizetype i = from; i < to; ++i) {
            auto known = numbers.constFind(lines[i]);
            if (known == numbers.constEnd())
                known = numbers.insert(lines[i], int(numbers.size()));
            found.push_back(*known);
        }
        return found;
    };
    const std::vector<int> a = numbered(before, head, before.size() - tail);
    const std::vector<int> b = numbered(after, head, after.size() - tail);
    if (!shortestEdit(a, b, head, head, changes)) {
        for (qsizetype i = head; i < before.size() - tail; ++i)
            changes.append({Kind::Removed, i, -1});
        for (qsizetype i = head; i < after.size() - tail; ++i)
            changes.append({Kind::Added, -1, i});
    }

    for (qsizetype i = 0; i < tail; ++i)
        changes.append({Kind::Unchanged, before.size() - tail + i, after.size() - tail + i});
    return changes;
}

QString unifiedDiff(const QStringList &before, const QStringList &after, const QString &beforeName,
                    const QString &afterName, const ShownLine &shown, int context)
{
    const QList<LineChange> changes = lineChanges(before, after);
    const auto isEdit = [&changes](qsizetype i) { return changes[i].kind != Kind::Unchanged; };
    // How many lines of each text the steps before step i hold.
    std::vector<qsizetype> beforeLines(std::size_t(changes.size()) + 1, 0);
    std::vector<qsizetype> afterLines(std::size_t(changes.size()) + 1, 0);
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const auto next = std::size_t(i + 1);
        beforeLines[next] = beforeLines[next - 1] + (changes[i].kind != Kind::Added ? 1 : 0);
        afterLines[next] = afterLines[next - 1] + (changes[i].kind != Kind::Removed ? 1 : 0);
    }

    QString diff;
    for (qsizetype i = 0; i < changes.size();) {
        if (!isEdit(i)) {
            ++i;
            continue;
        }
        // A hunk: the changes with no more than two contexts of kept lines
        // between them, with a context before and after.
        const qsizetype start = std::max<qsizetype>(0, i - context);
        qsizetype last = i;
        for (qsizetype j = i + 1; j < changes.size() && j - last - 1 <= 2 * context; ++j) {
            if (isEdit(j))
                last = j;
        }
        const qsizetype end = std::min<qsizetype>(changes.size(), last + context + 1);
        const auto from = std::size_t(start);
        const auto to = std::size_t(end);
        if (diff.isEmpty())
            diff = QStringLiteral("--- %1\n+++ %2\n").arg(beforeName, afterName);
        diff += QStringLiteral("@@ -%1 +%2 @@\n")
                    .arg(hunkRange(beforeLines[from], beforeLines[to] - beforeLines[from]),
                         hunkRange(afterLines[from], afterLines[to] - afterLines[from]));
        for (qsizetype j = start; j < end; ++j) {
            const LineChange &change = changes[j];
            const QString &line = change.kind == Kind::Added ? after[change.after] : before[change.before];
            const QChar mark = change.kind == Kind::Unchanged ? u' ' : change.kind == Kind::Removed ? u'-' : u'+';
            diff += mark + shown(withoutLineEnd(line)) + u'\n';
            if (!line.endsWith(u'\n'))
                diff += QStringLiteral("\\ No newline at end of file\n");
        }
        i = end;
    }
    return diff;
}

} // namespace tarnex
