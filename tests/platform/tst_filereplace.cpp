#include "platform/errors/RunTimeError.h"
#include "platform/files/FileReplace.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::RunTimeError;
using testing::bytesOf;
using testing::writeBytes;

namespace {

struct Refused {};

}  // namespace

class TestFileReplace : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void replacesAnExistingFile();
    void createsAMissingDestination();
    void failureLeavesTheDestinationAsItWas_data();
    void failureLeavesTheDestinationAsItWas();
    void refusedTemporaryIsNotRenamed();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileReplace::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(writeBytes(path(QStringLiteral("origem.mdb")), QByteArray("conteúdo novo\0\r\n", 17)));
}

void TestFileReplace::cleanup()
{
    m_dir.reset();
}

void TestFileReplace::replacesAnExistingFile()
{
    const QString destination = path(QStringLiteral("BKPZUVOM.MDB"));
    QVERIFY(writeBytes(destination, "velha e mais comprida que a nova"));
    platform::replaceFile(path(QStringLiteral("origem.mdb")), destination);
    QCOMPARE(bytesOf(destination), bytesOf(path(QStringLiteral("origem.mdb"))));
    QVERIFY(!QFile::exists(platform::replaceTemporary(destination)));
}

void TestFileReplace::createsAMissingDestination()
{
    const QString destination = path(QStringLiteral("nova.mdb"));
    platform::replaceFile(path(QStringLiteral("origem.mdb")), destination);
    QCOMPARE(bytesOf(destination), bytesOf(path(QStringLiteral("origem.mdb"))));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);
}

void TestFileReplace::failureLeavesTheDestinationAsItWas_data()
{
    // Tests run as the administrator, for whom a folder made read-only
    // still takes files: the refusals come from places no one may write to.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("source missing") << QStringLiteral("falta.mdb") << QStringLiteral("BKPZUVOM.MDB") << 53
                                    << QStringLiteral("Arquivo não encontrado");
    QTest::newRow("folder gone") << QStringLiteral("origem.mdb") << QStringLiteral("removida/BKPZUVOM.MDB") << 76
                                 << QStringLiteral("Caminho não encontrado");
    QTest::newRow("folder under a file") << QStringLiteral("origem.mdb") << QStringLiteral("arquivo.txt/BKPZUVOM.MDB")
                                         << 76 << QStringLiteral("Caminho não encontrado");
    QTest::newRow("write-protected") << QStringLiteral("origem.mdb") << QStringLiteral("/sys/BKPZUVOM.MDB") << 70
                                     << QStringLiteral("Permissão negada");
    QTest::newRow("a folder in the way") << QStringLiteral("origem.mdb") << QStringLiteral("pasta") << 75
                                         << QStringLiteral("Erro de acesso a caminho/arquivo");
}

void TestFileReplace::failureLeavesTheDestinationAsItWas()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(int, number);
    QFETCH(QString, description);
    QVERIFY(writeBytes(path(QStringLiteral("arquivo.txt")), "texto"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("pasta")));
    const QString target = QDir::isAbsolutePath(destination) ? destination : path(destination);
    const QString existing = path(QStringLiteral("BKPZUVOM.MDB"));
    QVERIFY(writeBytes(existing, "cópia anterior"));
    try {
        platform::replaceFile(path(source), target);
        QFAIL("the file was replaced");
    } catch (const RunTimeError& e) {
        QCOMPARE(e.number(), number);
        QCOMPARE(e.description(), description);
    }
    QCOMPARE(bytesOf(existing), QByteArray("cópia anterior"));
    QCOMPARE(bytesOf(path(QStringLiteral("arquivo.txt"))), QByteArray("texto"));
    QVERIFY(QFileInfo(path(QStringLiteral("pasta"))).isDir());
    QVERIFY(!QFile::exists(platform::replaceTemporary(target)));
}

void TestFileReplace::refusedTemporaryIsNotRenamed()
{
    const QString destination = path(QStringLiteral("ZUVOM.MDB"));
    QVERIFY(writeBytes(destination, "banco em uso"));
    QByteArray seen;
    QString seenPath;
    QVERIFY_THROWS_EXCEPTION(Refused, platform::replaceFile(path(QStringLiteral("origem.mdb")), destination,
                                                            [&](const QString& temporary) {
                                                                seenPath = temporary;
                                                                seen = bytesOf(temporary);
                                                                throw Refused();
                                                            }));
    // The check saw the whole copy beside the destination; the destination
    // was left alone and the copy removed.
    QCOMPARE(QFileInfo(seenPath).absolutePath(), QFileInfo(destination).absolutePath());
    QCOMPARE(seen, bytesOf(path(QStringLiteral("origem.mdb"))));
    QCOMPARE(bytesOf(destination), QByteArray("banco em uso"));
    QVERIFY(!QFile::exists(seenPath));
}

QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_filereplace.moc"
