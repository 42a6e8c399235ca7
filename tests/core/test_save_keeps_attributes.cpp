// A saved config keeps the access control list and the extended attributes
// of the file it replaces; where they cannot be given to the new file, the
// save says so, and the file's group never gets more than the list gave it.

#include "core/document/config_save.h"
#include "support/core/failing_calls.h"
#include "support/core/files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Written to the config by every save, so a passing save can be told apart from the old content
// that init writes.
const QByteArray kNew = "set rcon_password \"new secret\"\r\n";

// Exit status and merged output of one run of a system tool; status stays -1 when the tool did not
// start, timed out or crashed, so callers treat all three as failure.
struct Tool {
    int status = -1;
    QByteArray out;
};

Tool runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started, so a missing
    // getfacl or setfacl gives the default Tool after at most 30 seconds.
    if (!process.waitForFinished(30000))
        return {};
    // Standard error is appended to standard output so that a setfacl or setfattr refusal carries
    // its message into the skip reason.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput() + process.readAllStandardError()};
}

// The list and every attribute, as the system's tools show them.
QByteArray aclOf(const QString &path)
{
    // Numeric ids keep the output the same whether or not ids 4321 and 4322 have names on this
    // machine, and absolute names keep getfacl from adding a note about the leading slash to the
    // merged output.
    return runTool(u"getfacl"_qs, {u"--numeric"_qs, u"--omit-header"_qs, u"--absolute-names"_qs, path}).out;
}

QByteArray attributesOf(const QString &path)
{
    // The match pattern "-" takes attributes of every namespace, not only user ones, and hex
    // values keep binary attribute contents comparable as text.
    return runTool(u"getfattr"_qs, {u"--dump"_qs, u"--match=-"_qs, u"--absolute-names"_qs, u"--encoding=hex"_qs, path})
        .out;
}

mode_t modeOf(const QString &path)
{
    struct stat facts {};
    // A file that cannot be examined reads as mode 0, which no row expects.
    return stat(qPrintable(path), &facts) == 0 ? facts.st_mode & 07777 : 0;
}

} // namespace

class TestSaveKeepsAttributes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void keepsAclAndAttributes_data();
    void keepsAclAndAttributes();
    void lostAclNarrowsTheGroup_data();
    void lostAclNarrowsTheGroup();

private:
    // Gives the config the list and the attribute of the row; skips where the
    // file system takes neither.
    void giveAclAndAttribute(const QString &acl, const QString &attribute);
    // One folder serves every test function and row; init gives it a fresh config each time.
    QTemporaryDir m_dir;
    QString m_path;
};

void TestSaveKeepsAttributes::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(u"server.cfg"_qs);
    // Removing first makes writeFile create a new file, so a list or attribute given by an earlier
    // row cannot carry over into this one.
    QFile::remove(m_path);
    writeFile(m_path, "set rcon_password \"old secret\"\r\n");
    // 0640 lets the file's group read; a list set afterwards replaces these group bits with its
    // mask.
    QCOMPARE(chmod(qPrintable(m_path), 0640), 0);
}

void TestSaveKeepsAttributes::giveAclAndAttribute(const QString &acl, const QString &attribute)
{
    if (!acl.isEmpty()) {
        // --modify adds the row's entries to the file's existing list instead of replacing it.
        const Tool set = runTool(u"setfacl"_qs, {u"--modify"_qs, acl, m_path});
        if (set.status != 0)
            QSKIP(qPrintable(u"this file system takes no access control list: "_qs + QString::fromLocal8Bit(set.out)));
    }
    if (!attribute.isEmpty()) {
        const Tool set =
            runTool(u"setfattr"_qs, {u"--name"_qs, attribute, u"--value"_qs, u"from the host"_qs, m_path});
        if (set.status != 0)
            QSKIP(qPrintable(u"this file system takes no user attributes: "_qs + QString::fromLocal8Bit(set.out)));
    }
}

void TestSaveKeepsAttributes::keepsAclAndAttributes_data()
{
    QTest::addColumn<QString>("acl");
    QTest::addColumn<QString>("attribute");
    // The mask rw shows as the group bits here, so the mode reads 0660 before the save and must
    // read 0660 after it.
    QTest::newRow("a named group may write, the file's group only read") << "g:4322:rw,g::r,m::rw" << "";
    QTest::newRow("a named user may read") << "u:4321:r" << "";
    QTest::newRow("a user attribute") << "" << "user.origin";
    QTest::newRow("a list and an attribute") << "g:4322:rw,g::r,m::rw" << "user.origin";
}

void TestSaveKeepsAttributes::keepsAclAndAttributes()
{
    QFETCH(QString, acl);
    QFETCH(QString, attribute);
    giveAclAndAttribute(acl, attribute);
    const QByteArray aclBefore = aclOf(m_path);
    const QByteArray attributesBefore = attributesOf(m_path);
    // Read after the list is set, so its group bits already hold the mask.
    const mode_t modeBefore = modeOf(m_path);
    // Rows with only a list must still leave a non-empty dump, since the match takes in the system
    // attribute that stores the list.
    QVERIFY(!attributesBefore.isEmpty());

    const SaveResult saved = saveBytes(m_path, kNew);
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    // An empty warning means that the list and the attributes all reached the new file.
    QVERIFY2(saved.warning.isEmpty(), qPrintable(saved.warning));
    QCOMPARE(readFile(m_path), kNew);
    QCOMPARE(aclOf(m_path), aclBefore);
    QCOMPARE(attributesOf(m_path), attributesBefore);
    QCOMPARE(modeOf(m_path), modeBefore);
}

void TestSaveKeepsAttributes::lostAclNarrowsTheGroup_data()
{
    // The mode with the list shows its mask as the group's bits; without it
    // the group keeps what its own entry gave it, as far as the mask let.
    QTest::addColumn<QString>("acl");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<uint>("modeAfter");
    QTest::addColumn<QString>("warning");
    // Without the list, the file's group keeps its own entry r, so the mode returns to 0640
    // although the mask had shown rw.
    QTest::newRow("named group rw, file's group r")
        << "g:4322:rw,g::r,m::rw" << "" << 0640u
        << "The file's access control list (ACL) could not be kept (Operation not supported): the users and groups "
           "it named have lost their access, and the file's group keeps only its own rights.";
    // The group's own entry is -, so the group bits drop to nothing and the mode is 0600; the
    // named user's rw goes with the list.
    QTest::newRow("named user rw, file's group nothing")
        << "u:4321:rw,g::-,m::rw" << "" << 0600u
        << "The file's access control list (ACL) could not be kept (Operation not supported): the users and groups "
           "it named have lost their access, and the file's group keeps only its own rights.";
    // The group's own entry rw is cut by mask r down to r, giving 0640, not 0660.
    QTest::newRow("file's group rw, mask r") << "g:4322:r,g::rw,m::r" << "" << 0640u
                                             << "The file's access control list (ACL) could not be kept (Operation "
                                                "not supported): the users and groups it named have lost their "
                                                "access, and the file's group keeps only its own rights.";
    // With no list, the 0640 set in init stays, and the warning names the attribute instead.
    QTest::newRow("an attribute alone")
        << "" << "user.origin" << 0640u
        << "The file's extended attributes user.origin could not be kept (Operation not supported).";
}

void TestSaveKeepsAttributes::lostAclNarrowsTheGroup()
{
    QFETCH(QString, acl);
    QFETCH(QString, attribute);
    QFETCH(uint, modeAfter);
    QFETCH(QString, warning);
    giveAclAndAttribute(acl, attribute);
    SaveResult saved;
    {
        // Every attempt to set an attribute on the new file fails as unsupported, which gives the
        // text in parentheses in each expected warning; the block ends that failure before the
        // file is checked.
        const FailingCall noAttributes(SystemCall::SetAttribute, EOPNOTSUPP);
        saved = saveBytes(m_path, kNew);
    }
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    QCOMPARE(saved.warning, warning);
    QCOMPARE(readFile(m_path), kNew);
    QCOMPARE(uint(modeOf(m_path)), modeAfter);
    // With numeric ids, ":432" matches the entries for both 4321 and 4322, so no named user or
    // group may remain.
    QVERIFY(!aclOf(m_path).contains(":432"));
}

QTEST_APPLESS_MAIN(TestSaveKeepsAttributes)
#include "test_save_keeps_attributes.moc"
