#include "platform/errors/RunTimeError.h"
#include "platform/files/FileReplace.h"
#include "platform/files/TextFile.h"
#include "support/FileBytes.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

using platform::RunTimeError;
using testing::bytesOf;
using testing::writeBytes;

namespace {

struct Refused {};

/// What reached the disk, in order, while `recording` is set: "sync <path>"
/// for every file or folder put on the disk, "rename <destination>" for
/// every rename. The program's calls go through the two functions below.
bool recording = false;
/// A folder whose sync the disk fails (an input/output error), when set.
QString failingFolder;
QStringList& diskSteps()
{
    static QStringList steps;
    return steps;
}

QString pathOf(int fd)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

}  // namespace

extern "C" int fsync(int fd)
{
    if (recording)
        diskSteps() << QStringLiteral("sync ") + pathOf(fd);
    if (!failingFolder.isEmpty() && pathOf(fd) == failingFolder) {
        errno = EIO;
        return -1;
    }
    return int(syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to)
{
    if (recording)
        diskSteps() << QStringLiteral("rename ") + QFile::decodeName(to);
    return int(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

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
    void copyIsOnTheDiskBeforeItTakesTheName();
    void failedFolderSyncAfterTheRenameSaysItIsReplaced();
    void diskWithLessRoomThanTheFileSaysItIsFull_data();
    void diskWithLessRoomThanTheFileSaysItIsFull();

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

void TestFileReplace::copyIsOnTheDiskBeforeItTakesTheName()
{
    // After a power cut the destination is the old file or the whole new
    // one: the copy's bytes reach the disk before the rename, and the
    // folder's new name before the clerk is told it is done.
    // Named as the system names the open files it reports.
    const QString folder = QFileInfo(m_dir->path()).canonicalFilePath();
    const QString destination = QDir(folder).filePath(QStringLiteral("ZUVOM.MDB"));
    QVERIFY(writeBytes(destination, "banco antigo"));
    diskSteps().clear();
    recording = true;
    platform::replaceFile(path(QStringLiteral("origem.mdb")), destination);
    recording = false;
    QCOMPARE(diskSteps(), (QStringList{QStringLiteral("sync ") + platform::replaceTemporary(destination),
                                       QStringLiteral("rename ") + destination,
                                       QStringLiteral("sync ") + folder}));
    QCOMPARE(bytesOf(destination), bytesOf(path(QStringLiteral("origem.mdb"))));
}

void TestFileReplace::failedFolderSyncAfterTheRenameSaysItIsReplaced()
{
    // The new file has its name; only the folder's list of names is not
    // confirmed on the disk: the caller must not say nothing was replaced.
    const QString destination = path(QStringLiteral("BKPZUVOM.MDB"));
    QVERIFY(writeBytes(destination, "velha"));
    failingFolder = QFileInfo(m_dir->path()).canonicalFilePath();
    int number = 0;
    try {
        platform::replaceFile(path(QStringLiteral("origem.mdb")), destination);
    } catch (const platform::ReplacedUnconfirmed& e) {
        number = e.number();
    } catch (const RunTimeError&) {
        number = -1;
    }
    failingFolder.clear();
    QCOMPARE(number, RunTimeError::DeviceIo);
    QCOMPARE(bytesOf(destination), bytesOf(path(QStringLiteral("origem.mdb"))));
    QVERIFY(!QFile::exists(platform::replaceTemporary(destination)));
}

void TestFileReplace::diskWithLessRoomThanTheFileSaysItIsFull_data()
{
    // Bytes left free on the disk: none, or less than the file, which then
    // fills the disk in the middle of a writing.
    QTest::addColumn<bool>("textFile");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<bool>("onePiece");
    QTest::newRow("copy, no room") << false << qint64(0) << false;
    QTest::newRow("copy, some room") << false << qint64(20 * 1024) << false;
    QTest::newRow("text file, no room") << true << qint64(0) << false;
    QTest::newRow("text file, some room") << true << qint64(20 * 1024) << false;
    // A table's lines handed over at once, as the submission file writes them.
    QTest::newRow("text file, lines in one piece, some room") << true << qint64(20 * 1024) << true;
}

void TestFileReplace::diskWithLessRoomThanTheFileSaysItIsFull()
{
    QFETCH(bool, textFile);
    QFETCH(qint64, room);
    QFETCH(bool, onePiece);
    testing::SmallDisk disk(256);
    QVERIFY2(disk.ok(), qPrintable(disk.error()));
    const QString destination = disk.filePath(QStringLiteral("BKPZUVOM.MDB"));
    QVERIFY(writeBytes(destination, "cópia anterior"));
    const QByteArray big(100 * 1024, 'x');
    QVERIFY(writeBytes(path(QStringLiteral("grande.mdb")), big));
    QVERIFY(disk.fill(room));
    try {
        if (textFile) {
            platform::TextFile file(disk.filePath(QStringLiteral("relatorio.txt")), platform::TextFile::Mode::Output);
            if (onePiece)
                file.writeEncodedLine(QByteArray("xxxxxxxxxx\r\n").repeated(10000));
            for (int line = 0; line < 2000; ++line)
                file.writeLine(QString(60, QLatin1Char('x')));
            file.close();
        } else {
            platform::replaceFile(path(QStringLiteral("grande.mdb")), destination);
        }
        QFAIL("the file was written");
    } catch (const RunTimeError& e) {
        QCOMPARE(e.number(), int(RunTimeError::DiskFull));
        QCOMPARE(e.description(), QStringLiteral("Disco cheio"));
        QCOMPARE(QFileInfo(e.path()).absolutePath(), disk.path());
    }
    QCOMPARE(bytesOf(destination), QByteArray("cópia anterior"));
    QVERIFY(!QFile::exists(platform::replaceTemporary(destination)));
}

QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_filereplace.moc"
