// The program folder copied to another place starts there, served by what
// lies beside the program: the build folder and the source tree are out of
// its reach.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "support/ProgramCopy.h"

class TestProgramFolderCopy : public QObject {
    Q_OBJECT

private slots:
    void copyStartsWhereItIs_data();
    void copyStartsWhereItIs();
};

void TestProgramFolderCopy::copyStartsWhereItIs_data()
{
    QTest::addColumn<QString>("place");
    // Empty: the program itself is started; else a link to it there.
    QTest::addColumn<QString>("link");

    QTest::newRow("a new folder") << QStringLiteral("ZUVO") << QString();
    QTest::newRow("a folder named with spaces and accents")
        << QStringLiteral("Área de Trabalho/Prefeitura 2008") << QString();
    QTest::newRow("a link to the program in another folder")
        << QStringLiteral("Programas/ZUVO") << QStringLiteral("Área de Trabalho/ZUVO");
}

void TestProgramFolderCopy::copyStartsWhereItIs()
{
    QFETCH(QString, place);
    QFETCH(QString, link);
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QString folder = temporary.filePath(place);
    const QString copied = testing::copyProgramFolder(folder, "2008\r\n1001\r\n");
    QVERIFY2(copied.isEmpty(), qPrintable(copied));
    QString program = QDir(folder).filePath(QStringLiteral("zuvo"));
    if (!link.isEmpty()) {
        const QString linkPath = temporary.filePath(link);
        QVERIFY(QDir().mkpath(QFileInfo(linkPath).path()));
        QVERIFY(QFile::link(program, linkPath));
        program = linkPath;
    }

    const testing::CopyStart start = testing::startAwayFromTheBuild(program, folder, temporary.path());
    QVERIFY2(start.ending.isEmpty(), qPrintable(start.ending));
    // The municipality's name comes from the copy's own database.
    QCOMPARE(start.title, QStringLiteral("ZUVO v7.0 - [PREFEITURA] - ÁGUAS CLARAS - Exercício: 2008"));
}

QTEST_GUILESS_MAIN(TestProgramFolderCopy)
#include "tst_programfoldercopy.moc"
