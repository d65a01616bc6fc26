/*
 * Tests how frame::checkDatabaseFile and frame::checkDatabase sort a database file into a
 * DatabaseProblem with a Portuguese reason. initTestCase builds one good file, and each case
 * starts from a copy of it in a temporary folder or test disk. fileIsChecked spoils the copy one
 * way per row: emptied, cut, a byte flipped, replaced by text, rebuilt with another password, or
 * missing a table or column. The write-probe rows put the copy on a SmallDisk and make it
 * read-only, full, failing or held by a second connection. The failing-disk rows serve the file
 * through an UnreadableDisk so that read errors are not reported as damage.
 */
#include "frame/DatabaseBuilder.h"
#include "frame/DatabaseCheck.h"
#include "support/SpoiltSchema.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseJournal.h"
#include "support/SmallDisk.h"
#include "support/UnreadableDisk.h"
#include "support/WriteFault.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using frame::DatabaseProblem;

// Every slot reads m_good, which initTestCase fills once, so no case has to build a database of
// its own.
class TestDatabaseCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void fileIsChecked_data();
    void fileIsChecked();
    void moreThanTheProgramNeedsIsAccepted();
    void writeProbeTellsWhyNothingCanBeWritten_data();
    void writeProbeTellsWhyNothingCanBeWritten();
    void failingDiskIsNotTakenForDamage_data();
    void failingDiskIsNotTakenForDamage();

private:
    QByteArray m_good;  // a complete database file, as the program builds it
};

namespace {

// Returns an empty array when the file cannot be opened, so a file that is gone compares equal to
// an emptied one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate makes the written bytes the whole file even when it was longer. A failing QVERIFY here
// returns only from this helper, not from the calling test.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

/// Rebuilds a table of the file at path without its last column.
void dropLastColumn(const QString& path, const QString& table)
{
    // Columns are taken in the table's own order and quoted, so removeLast drops the final one.
    // The table is rebuilt by rename, copy and drop, with the kept columns selected into a new
    // table of the same name.
    auto db = platform::Database::open(path, platform::Database::configuredKey());
    QStringList kept;
    for (const platform::ColumnInfo& column : db->tableColumns(table))
        kept << QLatin1Char('"') + column.name + QLatin1Char('"');
    kept.removeLast();
    db->execScript(QStringLiteral("ALTER TABLE \"%1\" RENAME TO velha; "
                                  "CREATE TABLE \"%1\" AS SELECT %2 FROM velha; DROP TABLE velha;")
                       .arg(table, kept.join(QLatin1Char(','))));
}

}  // namespace

// The folder is deleted when this function returns, so only the bytes are kept. Anything over 64
// KiB leaves the halfway cuts and the middle page well past the first page.
void TestDatabaseCheck::initTestCase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZUVOM.MDB"));
    frame::DatabaseBuilder::createFile(path, platform::Database::configuredKey());
    m_good = readAll(path);
    QVERIFY(m_good.size() > 64 * 1024);
}

void TestDatabaseCheck::fileIsChecked_data()
{
    // The fault names are matched as strings in fileIsChecked. Unknown names, such as "none",
    // leave the copy whole.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("reason");

    const QString notADatabase = QStringLiteral(
        "O arquivo não abre com a senha do sistema: não é um banco de dados do sistema ou está "
        "danificado.");
    QTest::newRow("complete database") << "none" << int(DatabaseProblem::None) << QString();
    QTest::newRow("no file") << "missing" << int(DatabaseProblem::Missing)
                             << "O arquivo não foi encontrado.";
    QTest::newRow("zero bytes, as a failed copy leaves it")
        << "empty" << int(DatabaseProblem::Empty) << "O arquivo está vazio (0 bytes).";
    // The password opens the first page; the rest is spoilt or missing.
    QTest::newRow("copy cut off halfway") << "truncated" << int(DatabaseProblem::Damaged)
                                          << "O arquivo está danificado ou incompleto.";
    QTest::newRow("copy cut off at the end of a page")
        << "truncated at a page" << int(DatabaseProblem::Damaged) << "O arquivo está danificado ou incompleto.";

    QTest::newRow("one data page damaged") << "page" << int(DatabaseProblem::Damaged)
                                           << "O arquivo está danificado.";
    // The password opens the first page, but the list of tables is spoilt.
    QTest::newRow("list of tables spoilt") << "schema" << int(DatabaseProblem::Damaged)
                                           << "O arquivo está danificado ou incompleto.";
    QTest::newRow("first page damaged") << "first page" << int(DatabaseProblem::NotADatabase)
                                        << notADatabase;
    QTest::newRow("text file") << "text" << int(DatabaseProblem::NotADatabase) << notADatabase;
    QTest::newRow("database of another password")
        << "other password" << int(DatabaseProblem::NotADatabase) << notADatabase;
    QTest::newRow("other database with the password")
        << "foreign" << int(DatabaseProblem::Incomplete)
        << "O arquivo não contém as tabelas do sistema.";
    QTest::newRow("one table missing") << "no table" << int(DatabaseProblem::Incomplete)
                                       << "Falta no arquivo a tabela \"Municipios\".";
    QTest::newRow("one column missing")
        << "no column" << int(DatabaseProblem::Incomplete)
        << "Falta no arquivo a coluna \"DataTransmicao\" da tabela \"DadosGerais\".";
}

// The copy is spoilt in memory and written first. Faults that need a live database (other
// password, foreign, no table, no column, schema) are applied afterwards to the written file.
void TestDatabaseCheck::fileIsChecked()
{
    QFETCH(QString, fault);
    QFETCH(int, problem);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    const QString key = platform::Database::configuredKey();
    constexpr int pageSize = 1024;
    QByteArray bytes = m_good;
    if (fault == u"empty") {
        bytes.clear();
    } else if (fault == u"truncated") {
        // For a 100000-byte file this keeps 50000 bytes, which is not a whole number of 1024-byte
        // pages.
        bytes.truncate(bytes.size() / 2);
    } else if (fault == u"truncated at a page") {
        // For a 100000-byte file: 100000/1024 = 97, 97/2 = 48, 48*1024 = 49152. The cut falls on a
        // page boundary.
        bytes.truncate(bytes.size() / pageSize / 2 * pageSize);
    } else if (fault == u"page") {
        // For a 100000-byte file this is page 48, so the byte at 49352 is flipped. XOR with a
        // non-zero mask changes the byte whatever its value.
        const qsizetype page = bytes.size() / pageSize / 2;
        bytes[page * pageSize + 200] = char(bytes.at(page * pageSize + 200) ^ 0x5a);
    } else if (fault == u"first page") {
        // Offset 600 lies inside the first 1024-byte page.
        bytes[600] = char(bytes.at(600) ^ 0x5a);
    } else if (fault == u"text") {
        bytes = QByteArrayLiteral("isto não é um banco de dados\r\n").repeated(200);
    }
    // The "missing" row writes nothing into the fresh folder, so no file exists at path.
    if (fault != u"missing")
        writeAll(path, bytes);

    // The file is removed first, so createFile and create start from no file rather than from the
    // copy just written.
    if (fault == u"other password") {
        QFile::remove(path);
        frame::DatabaseBuilder::createFile(path, QStringLiteral("Outra123"));
    } else if (fault == u"foreign") {
        QFile::remove(path);
        auto db = platform::Database::create(path, key);
        db->exec(QStringLiteral("CREATE TABLE Clientes (Codigo INTEGER, Nome TEXT)"));
        db->exec(QStringLiteral("INSERT INTO Clientes VALUES (1, 'Ana')"));
    } else if (fault == u"no table") {
        platform::Database::open(path, key)->exec(QStringLiteral("DROP TABLE Municipios"));
    } else if (fault == u"no column") {
        dropLastColumn(path, QStringLiteral("DadosGerais"));
    } else if (fault == u"schema") {
        // spoilSchema rewrites the file, so bytes is read again and the only-reads comparison
        // below expects the spoilt contents.
        QVERIFY(testing::spoilSchema(path, key, testing::SchemaFault::Page));
        bytes = readAll(path);
    }

    const frame::DatabaseCheck check = frame::checkDatabaseFile(path);
    QCOMPARE(int(check.problem), problem);
    QCOMPARE(check.reason, reason);
    QCOMPARE(check.usable(), problem == int(DatabaseProblem::None));
    // The check only reads.
    if (fault != u"missing" && fault != u"other password" && fault != u"foreign"
        && fault != u"no table" && fault != u"no column")
        QCOMPARE(readAll(path), bytes);
}

// A table and a column the program does not use are added. The inner block ends the connection
// before the check opens the file.
void TestDatabaseCheck::moreThanTheProgramNeedsIsAccepted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZUVOM.MDB"));
    writeAll(path, m_good);
    {
        auto db = platform::Database::open(path, platform::Database::configuredKey());
        db->exec(QStringLiteral("CREATE TABLE Anotacoes (Texto TEXT)"));
        db->exec(QStringLiteral("ALTER TABLE DadosGerais ADD COLUMN Observacao TEXT"));
    }
    const frame::DatabaseCheck check = frame::checkDatabaseFile(path);
    QVERIFY2(check.usable(), qPrintable(check.reason));
}

void TestDatabaseCheck::writeProbeTellsWhyNothingCanBeWritten_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("reason");
    const QString readOnly = QStringLiteral(
        "O arquivo ou a sua pasta não aceita gravação (somente leitura ou protegido contra gravação).");
    QTest::newRow("writable") << "none" << int(DatabaseProblem::None) << QString();
    QTest::newRow("file write-protected") << "file" << int(DatabaseProblem::ReadOnly) << readOnly;
    QTest::newRow("folder and file write-protected") << "folder" << int(DatabaseProblem::ReadOnly) << readOnly;
    QTest::newRow("read-only medium") << "medium" << int(DatabaseProblem::ReadOnly) << readOnly;
    QTest::newRow("disk full to the last byte")
        << "full" << int(DatabaseProblem::DiskFull)
        << "Não há espaço no disco para gravar no arquivo (Nº 61 - Disco cheio).";
    QTest::newRow("writes failing") << "failing" << int(DatabaseProblem::DeviceError)
                                    << "O disco falhou ao gravar no arquivo (Nº 57 - Erro de E/S do dispositivo).";
    QTest::newRow("another program writing") << "busy" << int(DatabaseProblem::InUse)
                                             << "O arquivo está em uso por outro programa.";
    // Taken once the connection is open, it keeps the check of the
    // contents from reading the file: that is no damage.
    QTest::newRow("another program holding it, taken after the opening")
        << "exclusive" << int(DatabaseProblem::InUse) << "O arquivo está em uso por outro programa.";
}

// The copy is checked as usable before any fault is applied, so a problem reported afterwards
// comes from that fault.
void TestDatabaseCheck::writeProbeTellsWhyNothingCanBeWritten()
{
    QFETCH(QString, fault);
    QFETCH(int, problem);
    QFETCH(QString, reason);

    const QString key = platform::Database::configuredKey();
    testing::SmallDisk disk(4 * 1024);
    QVERIFY2(disk.ok(), qPrintable(disk.error()));
    const QString path = disk.filePath(QStringLiteral("ZUVOM.MDB"));
    writeAll(path, m_good);
    QVERIFY(frame::checkDatabaseFile(path).usable());
    std::unique_ptr<testing::WriteFault> writeFault;
    std::unique_ptr<platform::Database> other;
    // The "medium" and "full" rows change the whole test disk rather than the file.
    if (fault == u"medium") {
        QVERIFY2(disk.makeReadOnly(), qPrintable(disk.error()));
    } else if (fault == u"full") {
        QVERIFY(disk.fill());
    } else if (fault == u"busy") {
        // The second connection opens and begins before db opens, so the probe meets a transaction
        // already under way.
        other = platform::Database::open(path, key);
        other->begin();
    } else if (fault != u"none") {
        // "file" and "folder" pick their protection; every other name reaching this branch gets
        // FailingWrites.
        writeFault = std::make_unique<testing::WriteFault>(
            fault == u"file" ? testing::WriteFault::ReadOnlyFile
                : fault == u"folder" ? testing::WriteFault::ReadOnlyFolder
                                     : testing::WriteFault::FailingWrites,
            path);
        QVERIFY2(writeFault->error().isEmpty(), qPrintable(writeFault->error()));
    }

    auto db = platform::Database::open(path, key);
    // Here the exclusive transaction is taken only after db has opened, so the opening itself
    // succeeds.
    if (fault == u"exclusive") {
        other = platform::Database::open(path, key);
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    // The second argument is true, as in every call here that runs the write test.
    const frame::DatabaseCheck check = frame::checkDatabase(*db, true);
    QCOMPARE(int(check.problem), problem);
    QCOMPARE(check.reason, reason);
    // Both connections are closed before the fault is lifted and the file is read back, so the
    // comparison sees the bytes as the probe left them.
    db.reset();
    other.reset();
    writeFault.reset();
    // The probe leaves nothing behind.
    QCOMPARE(readAll(path), m_good);
}

// The disk fails reading the file, though its contents are whole: from its
// first page on, or only its later pages, which the opening does not read
// and the check does. Both are named as the device's failure, not as a
// damaged file (which a bad copy on a sound disk still is, see above).
void TestDatabaseCheck::failingDiskIsNotTakenForDamage_data()
{
    // firstPagesRead leaves the pages the opening reads readable. openedAndWriteTested opens a
    // connection and calls checkDatabase instead of checkDatabaseFile.
    QTest::addColumn<bool>("firstPagesRead");
    QTest::addColumn<bool>("openedAndWriteTested");
    QTest::newRow("copy unreadable from its first page") << false << false;
    QTest::newRow("copy unreadable half-way through") << true << false;
    QTest::newRow("open database unreadable half-way through, with the write test") << true << true;
}

void TestDatabaseCheck::failingDiskIsNotTakenForDamage()
{
    QFETCH(bool, firstPagesRead);
    QFETCH(bool, openedAndWriteTested);

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("ZUVOM.MDB"));
    writeAll(source, m_good);
    const QString key = platform::Database::configuredKey();
    // A table of the clerk's own fills the last pages, after the list of
    // the tables that the opening reads.
    platform::Database::open(source, key)->exec(QStringLiteral("CREATE TABLE Anotacoes (Dados BLOB)"));
    // Rounds the size up to a 4096-byte boundary, so 70000 bytes gives 73728. The pages up to that
    // point are the ones the opening reads.
    const qint64 listed = (QFileInfo(source).size() + 4095) / 4096 * 4096;
    // Inserts 300 rows of 1000 random bytes, about 300000 bytes placed after that boundary.
    platform::Database::open(source, key)
        ->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO Anotacoes (Dados) SELECT randomblob(?) FROM n"),
               {300, 1000});
    // At least 64 KiB must lie past the readable prefix, so the check reaches unreadable pages.
    QVERIFY(QFileInfo(source).size() > listed + 64 * 1024);
    QVERIFY(frame::checkDatabaseFile(source).usable());

    // The second argument is the readable prefix. With 0 the file fails from its first byte.
    testing::UnreadableDisk disk({source}, firstPagesRead ? listed : 0);
    QVERIFY2(disk.ok(), qPrintable(disk.error()));
    const QString path = disk.path() + QStringLiteral("/ZUVOM.MDB");

    frame::DatabaseCheck check;
    if (openedAndWriteTested) {
        auto db = platform::Database::open(path, key);
        check = frame::checkDatabase(*db, true);
    } else {
        check = frame::checkDatabaseFile(path);
    }
    QCOMPARE(int(check.problem), int(DatabaseProblem::DeviceError));
    QCOMPARE(check.reason, QStringLiteral("O disco falhou ao ler o arquivo (Nº 57 - Erro de E/S do dispositivo)."));
    // Checks that no journal file is left beside the database after the failed read.
    QVERIFY(!QFile::exists(platform::journalPathOf(path)));
}

QTEST_MAIN(TestDatabaseCheck)
#include "tst_databasecheck.moc"
