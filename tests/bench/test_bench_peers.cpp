// The programs that the command line's benchmark times against are the
// programs themselves: each named by a full path, there, and a compiled
// program rather than a script that would start something else.

#include "bench/command_line_peers.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestBenchPeers : public QObject {
    Q_OBJECT
private slots:
    void peersAreProgramsByFullPath_data();
    void peersAreProgramsByFullPath();
};

void TestBenchPeers::peersAreProgramsByFullPath_data()
{
    QTest::addColumn<QString>("program");
    for (const char *program : tarnex::bench::kPeerPrograms)
        QTest::newRow(program) << QString::fromLatin1(program);
}

void TestBenchPeers::peersAreProgramsByFullPath()
{
    QFETCH(QString, program);
    const QFileInfo info(program);
    QVERIFY(info.isAbsolute());
    QVERIFY2(info.exists() && info.isExecutable(), qPrintable(program + u" is not installed"_qs));
    QFile file(program);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(4), QByteArray("\x7f" "ELF")); // not a script such as a shim
}

QTEST_GUILESS_MAIN(TestBenchPeers)
#include "test_bench_peers.moc"
