/*
 * Tests the line diff, which works in three steps: linesWithEnds cuts a text into lines that keep
 * their own ends, lineChanges walks two line lists as Unchanged, Removed and Added steps, and
 * unifiedDiff renders that walk as hunks. The walk is checked on seeded random texts against a
 * separate longest-common-subsequence count, and on kMaxLineEdits lines that all differ. The hunks
 * are compared with fixed expected text. When patch is installed, each diff is also fed to it, and
 * patch must rebuild the second text from the first. The helpers randomLines, fewestEdits and
 * walksBoth serve the random tests.
 */
#include "core/document/line_diff.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace tarnex;

namespace {

using Kind = LineChange::Kind;

// Passed to unifiedDiff as its display function and returns each line as it stands, so the
// expected hunks show only what unifiedDiff itself does with line ends.
QString asShown(QStringView line)
{
    return line.toString();
}

// The fewest removed and added lines from a to b, by the longest common
// subsequence: n + m - 2 * its length.
qsizetype fewestEdits(const QStringList &a, const QStringList &b)
{
    // common[x][y] is the common-subsequence length of a[i..] and b[j..]; the extra row and column
    // stay zero for empty suffixes, so the loops can read x + 1 and y + 1. For example, a = {p, q}
    // and b = {q} give common[0][0] = 1, hence 3 - 2 = 1 edit.
    std::vector<std::vector<qsizetype>> common(std::size_t(a.size() + 1), std::vector<qsizetype>(std::size_t(b.size() + 1)));
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        for (qsizetype j = b.size() - 1; j >= 0; --j) {
            const auto x = std::size_t(i);
            const auto y = std::size_t(j);
            common[x][y] = a[i] == b[j] ? common[x + 1][y + 1] + 1 : std::max(common[x + 1][y], common[x][y + 1]);
        }
    }
    return a.size() + b.size() - 2 * common[0][0];
}

// Whether the steps walk both texts whole and in order, each kept line the
// same in both; the number of removed and added lines.
bool walksBoth(const QList<LineChange> &changes, const QStringList &a, const QStringList &b, qsizetype &edits)
{
    // i and j are the next lines of a and b that a step must name; each step consumes the line it
    // names, so a skipped, repeated or out-of-order index fails at once.
    qsizetype i = 0;
    qsizetype j = 0;
    edits = 0;
    for (const LineChange &change : changes) {
        switch (change.kind) {
        case Kind::Unchanged:
            // The short-circuit compares the texts only after both indices have matched i and j.
            if (change.before != i++ || change.after != j++ || a[change.before] != b[change.after])
                return false;
            break;
        case Kind::Removed:
            // A removed step names no line of b, so after must be -1; added steps likewise carry
            // before == -1.
            if (change.before != i++ || change.after != -1)
                return false;
            ++edits;
            break;
        case Kind::Added:
            if (change.after != j++ || change.before != -1)
                return false;
            ++edits;
            break;
        }
    }
    // Every line must be consumed: a walk that stops early fails even if each of its steps was
    // right.
    return i == a.size() && j == b.size();
}

// Lines of a few words, so that random texts share lines.
QStringList randomLines(QRandomGenerator &random, int most)
{
    // The LF and CR LF forms of "set a 1" differ only in their ends, so line ends count in every
    // comparison; with six distinct lines, random lists often share lines.
    static const QStringList words{QStringLiteral("set a 1\n"), QStringLiteral("set b 2\n"), QStringLiteral("// x\n"),
                                   QStringLiteral("\n"), QStringLiteral("set a 1\r\n"), QStringLiteral("map mp_a\n")};
    QStringList lines;
    // bounded(most + 1) yields 0 to most lines, so empty texts come up too.
    const int count = int(random.bounded(most + 1));
    for (int i = 0; i < count; ++i)
        lines.append(words[random.bounded(int(words.size()))]);
    return lines;
}

} // namespace

class TestLineDiff : public QObject {
    Q_OBJECT
private slots:
    void cutsLinesWithTheirEnds_data();
    void cutsLinesWithTheirEnds();
    void fewestEditsInOrder();
    void manyEditsStayBounded();
    void unifiedHunks_data();
    void unifiedHunks();
    void patchTakesTheDiff();
};

void TestLineDiff::cutsLinesWithTheirEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("CR LF and LF") << "a\r\nb\nc\r\n" << QStringList{"a\r\n", "b\n", "c\r\n"};
    QTest::newRow("last line without an end") << "a\nb" << QStringList{"a\n", "b"};
    // Only LF ends a line; a CR before another character stays inside it.
    QTest::newRow("a lone CR stays in its line") << "a\rb\n" << QStringList{"a\rb\n"};
    QTest::newRow("empty lines") << "\n\n" << QStringList{"\n", "\n"};
}

void TestLineDiff::cutsLinesWithTheirEnds()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(linesWithEnds(text), lines);
    // Joining the lines gives back the text, so no character is lost or added.
    QCOMPARE(lines.join(QString()), text);
}

// Random pairs of texts (fixed seed): the steps walk both texts, and take as
// few edits as the longest common subsequence leaves.
void TestLineDiff::fewestEditsInOrder()
{
    // The fixed seed makes the rounds repeatable. Every third round b is a copy of a with at most
    // one line replaced, so near-equal texts are tested alongside unrelated ones.
    QRandomGenerator random(20261);
    for (int round = 0; round < 400; ++round) {
        const QStringList a = randomLines(random, 14);
        QStringList b = round % 3 == 0 ? a : randomLines(random, 14);
        if (round % 3 == 0 && !b.isEmpty())
            b[random.bounded(int(b.size()))] = QStringLiteral("changed\n");
        qsizetype edits = 0;
        const QList<LineChange> changes = lineChanges(a, b);
        QVERIFY2(walksBoth(changes, a, b, edits), qPrintable(QString::number(round)));
        // The walk must be minimal, not just valid.
        QCOMPARE(edits, fewestEdits(a, b));
    }
}

// Two texts that differ in every line, more lines than the walk takes edits:
// the steps still walk both, every line of the middle removed and added,
// the lines both share at the start and the end kept.
void TestLineDiff::manyEditsStayBounded()
{
    // Only head and tail are shared, so the fewest edits are 2 * kMaxLineEdits, and the walk must
    // still keep the shared ends.
    QStringList a{QStringLiteral("head\n")};
    QStringList b{QStringLiteral("head\n")};
    for (int i = 0; i < kMaxLineEdits; ++i) {
        a.append(QStringLiteral("old %1\n").arg(i));
        b.append(QStringLiteral("new %1\n").arg(i));
    }
    a.append(QStringLiteral("tail\n"));
    b.append(QStringLiteral("tail\n"));
    qsizetype edits = 0;
    const QList<LineChange> changes = lineChanges(a, b);
    QVERIFY(walksBoth(changes, a, b, edits));
    QCOMPARE(edits, qsizetype(2 * kMaxLineEdits));
    QCOMPARE(changes.first().kind, Kind::Unchanged);
    QCOMPARE(changes.last().kind, Kind::Unchanged);
}

void TestLineDiff::unifiedHunks_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("diff");

    QTest::newRow("the same") << "a\nb\n" << "a\nb\n" << QString();
    QTest::newRow("one line in the middle, three of context")
        << "1\n2\n3\n4\n5\n6\n7\n8\n9\n" << "1\n2\n3\n4\nfive\n6\n7\n8\n9\n"
        << "--- f\n+++ f\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n";
    QTest::newRow("CR LF shown without its CR") << "a\r\nb\r\n" << "a\r\nc\r\n"
                                                << "--- f\n+++ f\n@@ -1,2 +1,2 @@\n a\n-b\n+c\n";
    // A count of 1 is left out of the range, as in "-1 +1".
    QTest::newRow("only the line end changes") << "a\n" << "a\r\n" << "--- f\n+++ f\n@@ -1 +1 @@\n-a\n+a\n";
    QTest::newRow("a new file") << QString() << "a\nb\n" << "--- f\n+++ f\n@@ -0,0 +1,2 @@\n+a\n+b\n";
    // The old b has no end and the new one has, so b is removed and added again, each missing end
    // marked after its line.
    QTest::newRow("a line added at the end without its end")
        << "a\nb" << "a\nb\nc"
        << "--- f\n+++ f\n@@ -1,2 +1,3 @@\n a\n-b\n\\ No newline at end of file\n+b\n+c\n"
           "\\ No newline at end of file\n";
    QTest::newRow("changes seven lines apart: two hunks")
        << "1\n2\n3\n4\n5\n6\n7\n8\n9\n" << "one\n2\n3\n4\n5\n6\n7\n8\nnine\n"
        << "--- f\n+++ f\n@@ -1,4 +1,4 @@\n-1\n+one\n 2\n 3\n 4\n@@ -6,4 +6,4 @@\n 6\n 7\n 8\n-9\n+nine\n";
    QTest::newRow("changes six lines apart: one hunk")
        << "1\n2\n3\n4\n5\n6\n7\n8\n" << "one\n2\n3\n4\n5\n6\n7\neight\n"
        << "--- f\n+++ f\n@@ -1,8 +1,8 @@\n-1\n+one\n 2\n 3\n 4\n 5\n 6\n 7\n-8\n+eight\n";
    QTest::newRow("a line removed") << "a\nb\nc\n" << "a\nc\n" << "--- f\n+++ f\n@@ -1,3 +1,2 @@\n a\n-b\n c\n";
}

void TestLineDiff::unifiedHunks()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, diff);
    const QString f = QStringLiteral("f");
    QCOMPARE(unifiedDiff(linesWithEnds(before), linesWithEnds(after), f, f, asShown), diff);
}

// patch(1) reads each diff of random texts and makes the second text of the
// first.
void TestLineDiff::patchTakesTheDiff()
{
    // The test is skipped, not failed, where patch is not on the path.
    const QString patch = QStandardPaths::findExecutable(QStringLiteral("patch"));
    if (patch.isEmpty())
        QSKIP("patch is not installed (Debian: patch)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QRandomGenerator random(4711);
    for (int round = 0; round < 40; ++round) {
        QStringList a = randomLines(random, 30);
        QStringList b = randomLines(random, 30);
        // The line ends of LF files, as patch reads them.
        for (QStringList *lines : {&a, &b}) {
            for (QString &line : *lines)
                line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        }
        const QString diff = unifiedDiff(a, b, QStringLiteral("f.cfg"), QStringLiteral("f.cfg"), asShown);
        QFile file(dir.filePath(QStringLiteral("f.cfg")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The first text is written to f.cfg, which patch edits in place.
        file.write(a.join(QString()).toUtf8());
        file.close();
        // An empty diff must mean equal texts; patch would get no input, so the round ends here.
        if (diff.isEmpty()) {
            QCOMPARE(a, b);
            continue;
        }
        QProcess run;
        run.setWorkingDirectory(dir.path());
        // The diff goes in on standard input; --force keeps patch from waiting on questions.
        run.start(patch, {QStringLiteral("--quiet"), QStringLiteral("--force"), QStringLiteral("f.cfg")});
        QVERIFY(run.waitForStarted(10000));
        run.write(diff.toUtf8());
        run.closeWriteChannel();
        QVERIFY(run.waitForFinished(10000));
        // On failure the message shows the diff with all of patch's output.
        QVERIFY2(run.exitCode() == 0, (diff.toUtf8() + run.readAllStandardOutput() + run.readAllStandardError()).constData());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The patched file must now hold exactly the second text.
        QCOMPARE(QString::fromUtf8(file.readAll()), b.join(QString()));
        file.close();
    }
}

QTEST_GUILESS_MAIN(TestLineDiff)
#include "test_line_diff.moc"
