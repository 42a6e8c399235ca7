// One config being edited: a new file from the defaults, an opened file
// edited in place, a setting unset, and the file as saved read afresh.

#include "core/document/editing_session.h"
#include "core/settings/setting_changes.h"
#include "core/values/setting_defaults.h"
#include "core/titles/title.h"

#include "support/core/config_documents.h"
#include "support/core/config_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// An admin's own file: a setting of the windows on line 2, its ping limit
// on line 5, and a line whose flag the check box cannot hold.
const QByteArray kAdminsFile = adminsFileStart() + "set sv_maxPing 250\n"
                                                   "SET SV_PURE 7\n";

// Returns the title's binding for a variable by reference; test data must name only variables the
// title binds, which Q_ASSERT checks in debug builds.
const Binding &bindingOf(const Title &title, QStringView variable)
{
    const Binding *binding = title.binding(variable);
    Q_ASSERT(binding);
    return *binding;
}

// The opened file edited as the command line's write --from edited it
// before the session: the defaults, the file, the changes placed one by one.
QByteArray editedByHand(const Title &title, const QByteArray &file, const QList<std::pair<QString, QString>> &changes)
{
    // The title's defaults come first, and the opened file's values are then applied over them, so
    // a setting the file never mentions still holds its default.
    SettingsMap settings;
    loadDefaults(title.defaults, settings);
    RememberedValues remembered;
    OpenedConfig opened = OpenedConfig::fromBytes(title, file);
    opened.applyTo(settings, remembered);
    // Each change is applied to the settings and its binding marked set on the opened file, in the
    // order given, before the bytes are produced from both.
    for (const auto &[variable, value] : changes) {
        const Binding &binding = bindingOf(title, variable);
        applyChange(title, binding, value, settings);
        opened.markSet(binding);
    }
    return opened.bytes(settings, remembered);
}

// Gives an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expected bytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each private slot is one QTest case; a slot ending in _data supplies the rows its namesake reads
// with QFETCH.
class TestEditingSession : public QObject {
    Q_OBJECT
private slots:
    void newConfigIsTheDefaultsFile_data();
    void newConfigIsTheDefaultsFile();
    void openedFileIsEditedInPlace_data();
    void openedFileIsEditedInPlace();
    void unsetRemovesTheSettingsCommands();
    void leftUnsetUntilChangedAgain();
    void failedOpenChangesNothing();
    void savedFileIsWhatTheSessionHoldsNext();
    void findingsOnlyOfWhatASaveWrites();
};

void TestEditingSession::newConfigIsTheDefaultsFile_data()
{
    // Rows hold only a title id, 1 or 2, resolved through titleById in the test.
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

// A session built without opening anything holds no file and saves the title's whole defaults
// file, which must match the defaults.cfg fixture byte for byte.
void TestEditingSession::newConfigIsTheDefaultsFile()
{
    QFETCH(int, title);
    EditingSession session(*titleById(title));
    QVERIFY(!session.opened());
    WriteResult written;
    QCOMPARE(session.bytesToSave(&written), fixture(*titleById(title), QStringLiteral("defaults.cfg")));
    // The WriteResult out-parameter tells whether the write ran to its end rather than stopping
    // part way.
    QVERIFY(written.completed);
    // Every setting is written in a new file.
    for (const Binding &binding : titleById(title)->bindings)
        QVERIFY2(session.value(binding).has_value(), qPrintable(binding.variable));
}

void TestEditingSession::openedFileIsEditedInPlace_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    // changedLines lists the line numbers at which the saved bytes differ from the opened file; an
    // empty list means the save reproduced the file.
    QTest::addColumn<QList<int>>("changedLines");
    for (const int id : {1, 2}) {
        QTest::addRow("title %d, a line of the file", id)
            << id << kAdminsFile << u"sv_hostname"_qs << u"New Name"_qs << QList<int>{2};
        QTest::addRow("title %d, a line the file adds", id)
            << id << kAdminsFile << u"net_ip"_qs << u"10.0.0.5"_qs << QList<int>{7, 8};
        // Giving the value the file already holds must leave every line as it was.
        QTest::addRow("title %d, the same value", id)
            << id << kAdminsFile << u"sv_hostname"_qs << u"Old Name"_qs << QList<int>{};
    }
    // The tool's own defaults file, opened and edited, changes only the line lineOf reports for
    // sv_maxPing.
    QTest::newRow("the tool's own file")
        << 2 << fixture(secondTitle(), QStringLiteral("defaults.cfg")) << u"sv_maxPing"_qs << u"321"_qs
        << QList<int>{lineOf(secondTitle(), u"sv_maxPing")};
}

void TestEditingSession::openedFileIsEditedInPlace()
{
    QFETCH(int, title);
    QFETCH(QByteArray, file);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QList<int>, changedLines);
    EditingSession session(*titleById(title));
    QString problem;
    QVERIFY2(session.openBytes(file, &problem), qPrintable(problem));
    // Opening and saving without edits must give back exactly the bytes that were opened.
    QCOMPARE(session.bytesToSave(), file);
    const Binding &binding = bindingOf(session.title(), variable);
    // change returns an empty string on success; a non-empty one would be the reason it was
    // refused.
    QCOMPARE(session.change(binding, value), QString());
    QCOMPARE(session.value(binding), std::optional(value));
    const QByteArray bytes = session.bytesToSave();
    // The session's save must equal the same edit made step by step through editedByHand.
    QCOMPARE(bytes, editedByHand(session.title(), file, {{variable, value}}));
    QCOMPARE(tarnex::testing::changedLines(file, bytes), changedLines);
}

void TestEditingSession::unsetRemovesTheSettingsCommands()
{
    const Title &title = secondTitle();
    EditingSession session(title);
    // The file now sets sv_maxPing twice, 250 from kAdminsFile and 260 appended; value reports the
    // later one.
    QVERIFY(session.openBytes(kAdminsFile + "set sv_maxPing 260\n"));
    const Binding &ping = bindingOf(title, u"sv_maxPing");
    QCOMPARE(session.value(ping), std::optional(u"260"_qs));
    // unset is given the name in lower case and returns 2, one for each command it removed, so
    // both differently cased lines count.
    QCOMPARE(session.unset(u"sv_maxping"), 2);
    QCOMPARE(session.value(ping), std::nullopt);
    const QByteArray bytes = session.bytesToSave();
    // The check lowers the bytes, so no spelling of the variable in any case may survive the save.
    QVERIFY2(!bytes.toLower().contains("sv_maxping"), bytes.constData());
    QVERIFY(bytes.startsWith(adminsFileStart()));
}

void TestEditingSession::leftUnsetUntilChangedAgain()
{
    const Title &title = secondTitle();
    EditingSession session(title);
    QVERIFY(session.openBytes(kAdminsFile));
    const Binding &name = bindingOf(title, u"sv_hostname");
    // leaveUnset drops the setting from the value and from the next save without touching the
    // opened document's lines.
    session.leaveUnset(name);
    QCOMPARE(session.value(name), std::nullopt);
    QVERIFY(!session.bytesToSave().contains("sv_hostname"));
    // The opened file keeps its line until a save.
    QVERIFY(session.opened()->document().sets(u"sv_hostname"));
    QCOMPARE(session.change(name, u"Back"_qs), QString());
    QCOMPARE(tarnex::testing::changedLines(kAdminsFile, session.bytesToSave()), QList<int>{2});
}

void TestEditingSession::failedOpenChangesNothing()
{
    const Title &title = secondTitle();
    EditingSession session(title);
    QVERIFY(session.openBytes(kAdminsFile));
    const QByteArray before = session.bytesToSave();
    QString problem;
    // The explicit length of 22 keeps the embedded NUL and the bytes after it, which a plain
    // string literal would cut off; the session must refuse these bytes.
    QVERIFY(!session.openBytes(QByteArray("set sv_hostname \"x\0y\"\n", 22), &problem));
    QVERIFY(!problem.isEmpty());
    QVERIFY(!session.open(u"/nonexistent/folder/server.cfg"_qs, &problem));
    QVERIFY(!problem.isEmpty());
    // Neither failed open may replace what the session holds: the next save and the opened
    // document still come from kAdminsFile.
    QCOMPARE(session.bytesToSave(), before);
    QCOMPARE(session.opened()->document().originalBytes(), kAdminsFile);
}

void TestEditingSession::savedFileIsWhatTheSessionHoldsNext()
{
    const Title &title = secondTitle();
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"server.cfg"_qs);
    EditingSession session(title);
    QVERIFY(session.openBytes(kAdminsFile));
    const Binding &address = bindingOf(title, u"net_ip");
    // net_ip is not set by kAdminsFile, so the save has to add it.
    QVERIFY(!session.opened()->fileSets(address));
    QCOMPARE(session.change(address, u"10.0.0.5"_qs), QString());
    const QByteArray expected = session.bytesToSave();
    const SaveResult saved = session.save(path);
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    QCOMPARE(fileBytes(path), expected);
    // After a successful save the session reads its own output as a freshly opened file: its
    // original bytes, what it sets, its texts and its notes all match an OpenedConfig built from
    // the saved bytes.
    QCOMPARE(session.savedBytes(), expected);

    // The session holds the file as saved, read as if opened again.
    const OpenedConfig reopened = OpenedConfig::fromBytes(title, expected);
    QCOMPARE(session.opened()->document().originalBytes(), expected);
    QVERIFY(session.opened()->fileSets(address));
    QCOMPARE(session.opened()->reading().texts.value(address.control), u"10.0.0.5"_qs);
    QCOMPARE(session.opened()->reading().notes(), reopened.reading().notes());
    QCOMPARE(session.bytesToSave(), expected);

    // A second session that opens the saved file edits it the same way.
    EditingSession again(title);
    QVERIFY(again.open(path));
    const Binding &ping = bindingOf(title, u"sv_maxPing");
    session.change(ping, u"99"_qs);
    again.change(ping, u"99"_qs);
    QCOMPARE(session.bytesToSave(), again.bytesToSave());

    // A save that another program's changes stop leaves the file and the
    // session as they were.
    SaveGuard guard;
    guard.expectedBytes = QByteArray("something else\n");
    QVERIFY(!session.save(path, guard).saved);
    QCOMPARE(fileBytes(path), expected);
    QCOMPARE(session.savedBytes(), expected);
    QCOMPARE(session.opened()->document().originalBytes(), expected);
}

void TestEditingSession::findingsOnlyOfWhatASaveWrites()
{
    const Title &title = secondTitle();
    // A new file writes every setting: each is judged.
    EditingSession fresh(title);
    const Binding &hostname = bindingOf(title, u"sv_hostname");
    fresh.change(hostname, u"a\"b"_qs);
    const auto namesHostname = [](const QList<SettingFinding> &found) {
        return std::any_of(found.cbegin(), found.cend(),
                           [](const SettingFinding &each) { return each.variable == u"sv_hostname"; });
    };
    QVERIFY(namesHostname(fresh.findings()));

    EditingSession opened(title);
    QVERIFY(opened.openBytes(kAdminsFile));
    // Setting the text directly on values() skips change, and leaveUnset keeps the setting out of
    // the save, so no finding names it until markChanged puts it back into what a save writes.
    opened.values().setText(hostname.control, u"a\"b"_qs);
    opened.leaveUnset(hostname);
    QVERIFY(!namesHostname(opened.findings()));
    opened.markChanged(hostname);
    QVERIFY(namesHostname(opened.findings()));
}

// Runs the cases without a GUI application object.
QTEST_GUILESS_MAIN(TestEditingSession)
#include "test_editing_session.moc"
