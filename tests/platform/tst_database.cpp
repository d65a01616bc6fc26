/*
 * Tests the program's database layer on a password-protected file created afresh for each test:
 * nested transactions and the Transaction guard, record set navigation and field lookup, and
 * declared column types. Most tests check how engine and file-system failures map to DbError
 * numbers and their Portuguese descriptions. init creates the file and the Amostra table before
 * each test, and cleanup closes the connection before it deletes the folder. Several tests replace
 * m_db with a connection to another file, or close and reopen it; the SmallDisk, WriteFault and
 * spoilSchema helpers produce full, read-only, failing or damaged storage.
 */
#include "platform/db/Database.h"
#include "support/SmallDisk.h"
#include "support/SpoiltSchema.h"
#include "support/WriteFault.h"

#include <QFile>

#include <QDateTime>
#include <QTemporaryDir>

#include <cstdio>
#include <QTest>

using platform::ColumnType;
using platform::Database;
using platform::DbError;
using platform::Transaction;

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nestedTransactionsRollBackInnerLevelOnly();
    void transactionGuardRollsBackUnlessCommitted();
    void emptyRecordSetRaisesNoCurrentRecord();
    void fieldsByNameIgnoreCaseAndKeepNullApartFromEmpty();
    void fieldsByNameOfNarrowAndWideRows_data();
    void fieldsByNameOfNarrowAndWideRows();
    void declaredTypesAndStoredColumnOrder_data();
    void declaredTypesAndStoredColumnOrder();
    void duplicateKeyCarriesItsNumber();
    void fullDiskIsDiskFullAndKeepsStoredRows_data();
    void fullDiskIsDiskFullAndKeepsStoredRows();
    void refusedWritingCarriesItsCause_data();
    void refusedWritingCarriesItsCause();
    void replacedFileRefusesWritingWithItsOwnNumber_data();
    void replacedFileRefusesWritingWithItsOwnNumber();
    void wrongPasswordIsRefused();
    void missingFileIsReported();
    void spoiltSchemaIsDamage_data();
    void spoiltSchemaIsDamage();
    void fileLockedByAnotherProgramIsInUse();
    void quoteInValueIsStoredAsTyped();
    void datesAreStoredAsTheProgramWritesThem_data();
    void datesAreStoredAsTheProgramWritesThem();
    void namesSortInPortugueseOrder();
    void rawFieldsGiveTheStoredKindAndBytes();

private:
    // Counts the Amostra rows that match a SQL condition; the default 1=1 counts them all. The
    // condition is pasted into the statement text, so only fixed test strings are passed.
    int count(const QString& where = QStringLiteral("1=1"));
    // Owns the per-test folder; destroying it deletes the database file inside it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_db;
};

void TestDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = Database::create(m_dir->filePath(QStringLiteral("t.mdb")), QStringLiteral("segredo1"));
    // The composite primary key of CodigoMunicipio and AnoExercicio is what the duplicate-key test
    // collides on; the other columns give one of each declared type that
    // declaredTypesAndStoredColumnOrder checks.
    m_db->execScript(QStringLiteral(
        "CREATE TABLE Amostra (CodigoMunicipio TEXT(4), AnoExercicio TEXT(4), Quantidade INTEGER,"
        " Valor CURRENCY, Area DOUBLE, Data DATETIME, Ativo YESNO, Obs MEMO,"
        " PRIMARY KEY (CodigoMunicipio, AnoExercicio));"));
}

void TestDatabase::cleanup()
{
    // The connection is closed first, so the file is no longer open when the temporary folder is
    // deleted.
    m_db.reset();
    m_dir.reset();
}

int TestDatabase::count(const QString& where)
{
    return m_db->scalar(QStringLiteral("SELECT count(*) FROM Amostra WHERE ") + where).toInt();
}

void TestDatabase::nestedTransactionsRollBackInnerLevelOnly()
{
    const QString insert = QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio) VALUES (?, ?)");
    m_db->begin();
    m_db->exec(insert, {QStringLiteral("0001"), QStringLiteral("2008")});
    m_db->begin();
    QCOMPARE(m_db->transactionDepth(), 2);
    m_db->exec(insert, {QStringLiteral("0002"), QStringLiteral("2008")});
    // The inner rollback undoes only the 0002 row inserted after the second begin; the outer
    // level's 0001 survives, so the count is 1.
    m_db->rollback();
    QCOMPARE(count(), 1);
    m_db->begin();
    m_db->exec(insert, {QStringLiteral("0003"), QStringLiteral("2008")});
    m_db->commit();
    // Two commits are needed to close both levels, after which 0003 joins 0001 and the count is 2.
    m_db->commit();
    QCOMPARE(m_db->transactionDepth(), 0);
    QCOMPARE(count(), 2);

    m_db->begin();
    m_db->exec(insert, {QStringLiteral("0004"), QStringLiteral("2008")});
    m_db->begin();
    // rollbackAll discards every level at once, so the outer level's 0004 is lost too and the
    // count stays 2.
    m_db->rollbackAll();
    QCOMPARE(m_db->transactionDepth(), 0);
    QCOMPARE(count(), 2);
}

void TestDatabase::transactionGuardRollsBackUnlessCommitted()
{
    try {
        // The guard begins a transaction; when the second insert throws, leaving the try block
        // destroys tx without a commit, and that must roll back the first insert.
        platform::Transaction tx(*m_db);
        m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio) VALUES ('0001','2008')"));
        m_db->exec(QStringLiteral("INSERT INTO Tabela_Inexistente VALUES (1)"));
        tx.commit();
        QFAIL("the failing statement must throw");
    } catch (const DbError& e) {
        // A statement naming a table that does not exist maps to the General number.
        QCOMPARE(e.number(), platform::ErrorNumbers::General);
    }
    QCOMPARE(m_db->transactionDepth(), 0);
    QCOMPARE(count(), 0);
}

void TestDatabase::fullDiskIsDiskFullAndKeepsStoredRows_data()
{
    QTest::addColumn<bool>("realDisk");
    QTest::newRow("engine's page limit reached") << false;
    QTest::newRow("file system full") << true;
}

void TestDatabase::fullDiskIsDiskFullAndKeepsStoredRows()
{
    QFETCH(bool, realDisk);
    // The real-disk row moves the database onto a small separate file system, so filling it up
    // touches no other disk; the table is recreated there with only the columns this test writes.
    std::unique_ptr<testing::SmallDisk> disk;
    if (realDisk) {
        disk = std::make_unique<testing::SmallDisk>();
        QVERIFY2(disk->ok(), qPrintable(disk->error()));
        m_db.reset();
        m_db = Database::create(disk->filePath(QStringLiteral("t.mdb")), QStringLiteral("segredo1"));
        m_db->execScript(QStringLiteral("CREATE TABLE Amostra (CodigoMunicipio TEXT(4), AnoExercicio TEXT(4), "
                                        "Obs MEMO, PRIMARY KEY (CodigoMunicipio, AnoExercicio));"));
    }
    m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio, Obs) VALUES ('0001', '2008', 'A')"));
    // Without a real disk, setting max_page_count to the current page_count stops the engine from
    // growing the file, which gives the same full-disk outcome.
    if (realDisk)
        QVERIFY(disk->fill());
    else
        m_db->exec(QStringLiteral("PRAGMA max_page_count = ")
                   + m_db->scalar(QStringLiteral("PRAGMA page_count")).toString());

    try {
        m_db->begin();
        // Up to 198 rows of 4000 bytes each (about 792,000 bytes) must hit the limit before the
        // loop ends; QFAIL runs only if every insert and the commit succeed.
        for (int i = 2; i < 200; ++i) {
            m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio, Obs) VALUES (?, '2008', ?)"),
                       {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QString(4000, QLatin1Char('x'))});
        }
        m_db->commit();
        QFAIL("a full disk must stop the writing");
    } catch (const DbError& e) {
        // Both causes must surface as number 61, with a description that starts with Disco cheio.
        QCOMPARE(e.number(), 61);
        QVERIFY2(e.description().startsWith(QStringLiteral("Disco cheio")), qPrintable(e.description()));
    }
    // The transaction left open by the failure is dropped, and the row stored before the disk
    // filled must still read back exactly.
    m_db->rollbackAll();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT group_concat(CodigoMunicipio || AnoExercicio || Obs) FROM Amostra"))
                 .toString(),
             QStringLiteral("00012008A"));
}

void TestDatabase::refusedWritingCarriesItsCause_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("number");
    // Write protection in any form expects number 70, and writes that start failing expect 57.
    QTest::newRow("file write-protected while open") << "file" << 70;
    QTest::newRow("folder and file write-protected while open") << "folder" << 70;
    QTest::newRow("file write-protected before opening") << "file before" << 70;
    QTest::newRow("read-only medium") << "medium" << 70;
    QTest::newRow("writes failing") << "failing" << 57;
}

void TestDatabase::refusedWritingCarriesItsCause()
{
    QFETCH(QString, fault);
    QFETCH(int, number);
    const QString key = QStringLiteral("segredo1");
    QString path = m_dir->filePath(QStringLiteral("t.mdb"));
    m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio, Obs) VALUES ('0001', '2008', 'A')"));
    std::unique_ptr<testing::SmallDisk> disk;
    std::unique_ptr<testing::WriteFault> writeFault;
    // The medium case closes the database, copies it onto a small disk, makes that disk read-only
    // and reopens the copy there.
    if (fault == u"medium") {
        disk = std::make_unique<testing::SmallDisk>();
        QVERIFY2(disk->ok(), qPrintable(disk->error()));
        m_db.reset();
        QVERIFY(QFile::copy(path, disk->filePath(QStringLiteral("t.mdb"))));
        QVERIFY2(disk->makeReadOnly(), qPrintable(disk->error()));
        path = disk->filePath(QStringLiteral("t.mdb"));
    } else {
        // The folder and failing rows pick their WriteFault kinds; both file rows protect the file
        // itself.
        const auto kind = fault == u"folder"  ? testing::WriteFault::ReadOnlyFolder
            : fault == u"failing" ? testing::WriteFault::FailingWrites
                                  : testing::WriteFault::ReadOnlyFile;
        // For file before, the connection is closed so the file is protected before it is opened;
        // the other WriteFault cases protect a file that is already open.
        if (fault == u"file before")
            m_db.reset();
        writeFault = std::make_unique<testing::WriteFault>(kind, path);
        QVERIFY2(writeFault->error().isEmpty(), qPrintable(writeFault->error()));
    }
    // Reopens only where an earlier branch closed the connection.
    if (!m_db)
        m_db = Database::open(path, key);

    try {
        m_db->begin();
        m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio, Obs) VALUES ('0002', '2008', 'B')"));
        m_db->commit();
        QFAIL("the refused writing must throw");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), number);
    }
    // rollbackAll clears the transaction that the failed insert or commit left open.
    m_db->rollbackAll();
    // Once the place takes writing again, what was stored is intact and
    // the writing goes through.
    if (disk)
        return;
    // lift removes the fault; the medium case has already returned, because its protection stays
    // in place.
    writeFault->lift();
    const auto content = [&] {
        return m_db->scalar(QStringLiteral("SELECT group_concat(CodigoMunicipio || Obs) FROM Amostra")).toString();
    };
    QCOMPARE(content(), QStringLiteral("0001A"));
    // A connection opened while the file was protected is reopened before writing again.
    if (fault == u"file before") {
        m_db.reset();
        m_db = Database::open(path, key);
    }
    m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio, Obs) VALUES ('0002', '2008', 'B')"));
    // group_concat joins values with a comma, so both rows must now be present.
    QCOMPARE(content(), QStringLiteral("0001A,0002B"));
}

void TestDatabase::emptyRecordSetRaisesNoCurrentRecord()
{
    platform::RecordSet rs = m_db->query(QStringLiteral("SELECT * FROM Amostra WHERE CodigoMunicipio = ?"),
                                         {QStringLiteral("9999")});
    // On an empty result, bof and eof are both true at once, and reading a field then throws 3021.
    QVERIFY(rs.bof());
    QVERIFY(rs.eof());
    try {
        rs.value(QStringLiteral("Quantidade"));
        QFAIL("reading a field with no current row must fail");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), 3021);
    }
}

void TestDatabase::fieldsByNameIgnoreCaseAndKeepNullApartFromEmpty()
{
    // The empty QString and the null QVariant go to different columns, so the test can check that
    // empty text stays not-null while the null stays Null.
    m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio, Obs, Quantidade)"
                              " VALUES (?, ?, ?, ?)"),
               {QStringLiteral("0001"), QString(""), QVariant(), 1234});
    platform::RecordSet rs = m_db->query(QStringLiteral("SELECT * FROM Amostra"));
    QVERIFY(!rs.eof());
    // Field names are matched without regard to case.
    QCOMPARE(rs.value(QStringLiteral("codigomunicipio")).toString(), QStringLiteral("0001"));
    QVERIFY(!rs.isNull(QStringLiteral("AnoExercicio")));
    QCOMPARE(rs.text(QStringLiteral("AnoExercicio")), QString());
    QVERIFY(rs.isNull(QStringLiteral("OBS")));
    QCOMPARE(rs.value(QStringLiteral("Quantidade")).toLongLong(), 1234);
    try {
        rs.value(QStringLiteral("NaoExiste"));
        QFAIL("unknown field must fail");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), platform::ErrorNumbers::ItemNotFound);
    }
    // Moving past the only row sets eof but not bof.
    rs.moveNext();
    QVERIFY(rs.eof());
    QVERIFY(!rs.bof());
}

void TestDatabase::fieldsByNameOfNarrowAndWideRows_data()
{
    QTest::addColumn<int>("columns");
    QTest::newRow("narrow row") << 3;
    QTest::newRow("wide row, as a form loads") << 40;
}

void TestDatabase::fieldsByNameOfNarrowAndWideRows()
{
    QFETCH(int, columns);
    // Columns "Campo0".."CampoN" holding their number, then two columns of
    // one name in different case: the first one is the field of that name.
    QStringList select;
    // Each column is the literal c under the alias Campo c, so each name can be checked against
    // the value it holds.
    for (int c = 0; c < columns; ++c)
        select << QStringLiteral("%1 AS Campo%1").arg(c);
    // The two aliases differ only in case; because lookup ignores case, the first of the two wins.
    select << QStringLiteral("'primeiro' AS Repetido") << QStringLiteral("'segundo' AS REPETIDO");
    platform::RecordSet rs = m_db->query(QStringLiteral("SELECT ") + select.join(u','));
    for (int c = 0; c < columns; ++c) {
        QCOMPARE(rs.value(QStringLiteral("campo%1").arg(c)).toInt(), c);
        QCOMPARE(rs.value(QStringLiteral("CAMPO%1").arg(c)).toInt(), c);
    }
    // Repetido is the column right after the numbered ones, at index columns, which is 3 or 40.
    QCOMPARE(rs.indexOf(QStringLiteral("repetido")), columns);
    QCOMPARE(rs.text(QStringLiteral("REPETIDO")), QStringLiteral("primeiro"));
    // A prefix of the real names does not match, because lookup compares whole names.
    QCOMPARE(rs.indexOf(QStringLiteral("Campo")), -1);
    try {
        // Campo followed by columns is one past the last numbered column, so it names no field.
        rs.value(QStringLiteral("Campo%1").arg(columns));
        QFAIL("unknown field must fail");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), platform::ErrorNumbers::ItemNotFound);
    }
}

void TestDatabase::declaredTypesAndStoredColumnOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    // Indexes follow the CREATE TABLE order in init, where AnoExercicio at 1 has no row; MEMO
    // reads back as the same Text type as TEXT(4).
    QTest::newRow("key text") << 0 << "CodigoMunicipio" << int(ColumnType::Text);
    QTest::newRow("count") << 2 << "Quantidade" << int(ColumnType::Integer);
    QTest::newRow("money") << 3 << "Valor" << int(ColumnType::Currency);
    QTest::newRow("area") << 4 << "Area" << int(ColumnType::Double);
    QTest::newRow("date") << 5 << "Data" << int(ColumnType::Date);
    QTest::newRow("yes/no") << 6 << "Ativo" << int(ColumnType::YesNo);
    QTest::newRow("memo") << 7 << "Obs" << int(ColumnType::Text);
}

void TestDatabase::declaredTypesAndStoredColumnOrder()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, type);
    const auto columns = m_db->tableColumns(QStringLiteral("Amostra"));
    // All eight columns declared in init come back.
    QCOMPARE(columns.size(), 8);
    QCOMPARE(columns.at(index).name, name);
    QCOMPARE(int(columns.at(index).type), type);
    // SELECT * gives the same order and types, even on an empty table.
    platform::RecordSet rs = m_db->query(QStringLiteral("SELECT * FROM Amostra"));
    QCOMPARE(rs.column(index).name, name);
    QCOMPARE(int(rs.column(index).type), type);
}

void TestDatabase::duplicateKeyCarriesItsNumber()
{
    const QString insert = QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio) VALUES (?, ?)");
    m_db->exec(insert, {QStringLiteral("0001"), QStringLiteral("2008")});
    try {
        // The second insert repeats the composite key and must throw DuplicateKey.
        m_db->exec(insert, {QStringLiteral("0001"), QStringLiteral("2008")});
        QFAIL("duplicate key must fail");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), platform::ErrorNumbers::DuplicateKey);
    }
}

// The file at the connection's path is taken away or another is put in its
// place while the connection is open: every writing fails, named by that
// cause, nothing reaches the file now at the path, and a file rewritten in
// place or left alone is not mistaken for it.
void TestDatabase::replacedFileRefusesWritingWithItsOwnNumber_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("left alone") << "none" << false;
    QTest::newRow("removed") << "remove" << true;
    QTest::newRow("renamed away") << "rename away" << true;
    QTest::newRow("another database moved over it") << "move over" << true;
    QTest::newRow("another copied over it in place") << "copy over" << false;
}

void TestDatabase::replacedFileRefusesWritingWithItsOwnNumber()
{
    QFETCH(QString, change);
    QFETCH(bool, replaced);
    const QString insert = QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio) VALUES (?, ?)");
    // A committed row is written before the copy, so other starts as a full database with the same
    // content.
    m_db->exec(insert, {QStringLiteral("0001"), QStringLiteral("2008")});
    const QString path = m_db->path();
    const QString other = m_dir->filePath(QStringLiteral("outro.mdb"));
    QVERIFY(QFile::copy(path, other));
    {
        auto second = Database::open(other, QStringLiteral("segredo1"));
        // The second connection adds a row, so other differs from the original, and it closes at
        // the end of the block before any file is swapped.
        second->exec(insert, {QStringLiteral("0009"), QStringLiteral("2009")});
    }
    const auto bytesOf = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    if (change == u"remove") {
        QVERIFY(QFile::remove(path));
    } else if (change == u"rename away") {
        QVERIFY(QFile::rename(path, m_dir->filePath(QStringLiteral("guardado.mdb"))));
    } else if (change == u"move over") {
        // The C rename is used because it overwrites an existing target, which QFile::rename
        // refuses to do.
        QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    } else if (change == u"copy over") {
        QFile target(path);
        QVERIFY(target.open(QIODevice::WriteOnly));  // same file, its bytes rewritten
        QCOMPARE(target.write(bytesOf(other)), bytesOf(other).size());
    }
    // atPath records what lies at the path now, so the test can later prove that the failed write
    // added nothing to it.
    const QByteArray atPath = bytesOf(path);
    // fileReplaced must tell a removed or swapped file apart from one rewritten in place or left
    // alone.
    QCOMPARE(m_db->fileReplaced(), replaced);

    int number = 0;
    try {
        // The guard rolls back if the insert or the commit throws, so the depth must be 0
        // afterwards either way.
        Transaction t(*m_db);
        m_db->exec(insert, {QStringLiteral("0002"), QStringLiteral("2008")});
        t.commit();
    } catch (const DbError& e) {
        number = e.number();
    }
    QCOMPARE(m_db->transactionDepth(), 0);
    // Files that were left alone or copied over in place accept the write, so no error number is
    // set.
    if (!replaced) {
        QCOMPARE(number, 0);
        return;
    }
    QCOMPARE(number, platform::ErrorNumbers::FileReplaced);
    // A DbError is built from the number alone to check the description that the layer gives that
    // number.
    QCOMPARE(DbError(number, QString()).description(),
             QStringLiteral("Arquivo de banco de dados removido ou substituído"));
    QCOMPARE(bytesOf(path), atPath);
    // The failed write must leave no journal file beside the path.
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

void TestDatabase::wrongPasswordIsRefused()
{
    const QString path = m_db->path();
    m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio) VALUES ('0001','2008')"));
    // The connection is closed before the file is opened again with another password.
    m_db.reset();
    try {
        Database::open(path, QStringLiteral("errada"));
        QFAIL("a wrong password must be refused");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), platform::ErrorNumbers::NotAValidPassword);
    }
    // The file is encrypted: no plain SQLite header, no readable text.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.startsWith("SQLite format 3"));
    QVERIFY(!bytes.contains("Amostra"));
    // The right password still opens the file, and the row is there.
    m_db = Database::open(path, QStringLiteral("segredo1"));
    QCOMPARE(count(), 1);
}

void TestDatabase::missingFileIsReported()
{
    try {
        Database::open(m_dir->filePath(QStringLiteral("nao-existe.mdb")), QStringLiteral("x"));
        QFAIL("a missing file must be reported");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), platform::ErrorNumbers::FileNotFound);
    }
    // Opening a missing file must not create it.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("nao-existe.mdb"))));
}

void TestDatabase::spoiltSchemaIsDamage_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("a page of the list of tables") << int(testing::SchemaFault::Page);
    QTest::newRow("a statement of the list of tables") << int(testing::SchemaFault::Statement);
}

void TestDatabase::spoiltSchemaIsDamage()
{
    QFETCH(int, fault);
    const QString path = m_db->path();
    m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio) VALUES ('0001','2008')"));
    m_db.reset();
    // spoilSchema is given the right password, so it can damage either a page or a statement of
    // the table list inside the encrypted file.
    QVERIFY(testing::spoilSchema(path, QStringLiteral("segredo1"), testing::SchemaFault(fault)));
    const auto bytesOf = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The damaged bytes are kept to prove that the failed opens write nothing.
    const QByteArray spoilt = bytesOf(path);
    // The key opens the first page; the engine then finds the list of
    // tables spoilt: the file is damaged, not one of another password.
    try {
        Database::open(path, QStringLiteral("segredo1"));
        QFAIL("a spoilt list of tables must be refused");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), platform::ErrorNumbers::DatabaseDamaged);
        QVERIFY2(e.description().startsWith(QStringLiteral("Arquivo de banco de dados danificado ou incompleto")),
                 qPrintable(e.description()));
    }
    // Another key still does not open the same file at all.
    try {
        Database::open(path, QStringLiteral("errada"));
        QFAIL("a wrong password must be refused");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), platform::ErrorNumbers::NotAValidPassword);
    }
    // Opening wrote nothing into it.
    QCOMPARE(bytesOf(path), spoilt);
}

void TestDatabase::fileLockedByAnotherProgramIsInUse()
{
    // Another connection keeps a change open on the file (the engine locks
    // it for every other reader until it ends): the file is in use, not
    // damaged and not of another password.
    const QString path = m_db->path();
    // BEGIN EXCLUSIVE on the test's own connection takes the lock, and the uncommitted insert
    // keeps the change open.
    m_db->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio) VALUES ('0001','2008')"));
    try {
        Database::open(path, QStringLiteral("segredo1"));
        QFAIL("a locked file must be refused");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), platform::ErrorNumbers::FileInUse);
        QVERIFY2(e.description().startsWith(QStringLiteral("Não foi possível usar o arquivo; ele já está em uso")),
                 qPrintable(e.description()));
    }
    // Once the other change ends, the file opens.
    m_db->exec(QStringLiteral("COMMIT"));
    // The temporary connection opened here closes at the end of the statement; count(*) comes back
    // as qlonglong, which the expected QVariant matches.
    QCOMPARE(Database::open(path, QStringLiteral("segredo1"))->scalar(QStringLiteral("SELECT count(*) FROM Amostra")),
             QVariant(qlonglong(1)));
}

void TestDatabase::quoteInValueIsStoredAsTyped()
{
    // The value holds quotes and SQL text; bound as a parameter, it must be stored exactly as
    // typed, and the table must survive.
    const QString typed = QStringLiteral("D'ÁGUA'); DROP TABLE Amostra; --");
    m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio, Obs) VALUES (?, ?, ?)"),
               {QStringLiteral("0001"), QStringLiteral("2008"), typed});
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Obs FROM Amostra")).toString(), typed);
}

void TestDatabase::datesAreStoredAsTheProgramWritesThem_data()
{
    QTest::addColumn<QVariant>("bound");
    QTest::addColumn<QVariant>("stored");  // null: Null
    // Dates are stored as day/month/year text, with the time appended only when it is not
    // midnight; an invalid date is stored as Null.
    QTest::newRow("date") << QVariant(QDate(2008, 7, 1)) << QVariant(QStringLiteral("01/07/2008"));
    QTest::newRow("midnight") << QVariant(QDateTime(QDate(2008, 7, 1), QTime(0, 0)))
                              << QVariant(QStringLiteral("01/07/2008"));
    QTest::newRow("time of day") << QVariant(QDateTime(QDate(2008, 7, 1), QTime(9, 5, 7)))
                                 << QVariant(QStringLiteral("01/07/2008 09:05:07"));
    QTest::newRow("invalid") << QVariant(QDate()) << QVariant();
}

void TestDatabase::datesAreStoredAsTheProgramWritesThem()
{
    QFETCH(QVariant, bound);
    QFETCH(QVariant, stored);
    m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio, Data) VALUES (?, ?, ?)"),
               {QStringLiteral("0001"), QStringLiteral("2008"), bound});
    const QVariant value = m_db->scalar(QStringLiteral("SELECT Data FROM Amostra"));
    // An expected value that is null means the column must come back Null.
    if (stored.isNull())
        QVERIFY(value.isNull());
    else
        QCOMPARE(value, stored);
}

void TestDatabase::namesSortInPortugueseOrder()
{
    const QStringList names = {QStringLiteral("VALE DO SOL"), QStringLiteral("ÁGUAS CLARAS"),
                               QStringLiteral("São José"), QStringLiteral("BELA VISTA"),
                               QStringLiteral("SANTA LUZIA"), QStringLiteral("ÉDEN")};
    for (const QString& name : names) {
        // The key column takes each name's first four characters, which differ for every name, so
        // no key collides.
        m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio, Obs) VALUES (?, '2008', ?)"),
                   {name.left(4), name});
    }
    QStringList sorted;
    // PTBR sorts accented letters with their base letter and ignores case: ÁGUAS comes before
    // BELA, ÉDEN before SANTA, and São after SANTA because N comes before O.
    auto rs = m_db->query(QStringLiteral("SELECT Obs FROM Amostra ORDER BY Obs COLLATE PTBR"));
    while (!rs.eof()) {
        sorted << rs.text(QStringLiteral("Obs"));
        rs.moveNext();
    }
    QCOMPARE(sorted, (QStringList{QStringLiteral("ÁGUAS CLARAS"), QStringLiteral("BELA VISTA"),
                                  QStringLiteral("ÉDEN"), QStringLiteral("SANTA LUZIA"),
                                  QStringLiteral("São José"), QStringLiteral("VALE DO SOL")}));
}

void TestDatabase::rawFieldsGiveTheStoredKindAndBytes()
{
    m_db->exec(QStringLiteral("INSERT INTO Amostra (CodigoMunicipio, AnoExercicio, Quantidade, Valor, "
                              "Obs) VALUES ('0001', '2009', -7, 2.5, ?)"),
               {QStringLiteral("SÃO")});
    // raw gives, by column index, the kind and value the engine stored, without conversion.
    platform::RecordSet rs = m_db->query(
        QStringLiteral("SELECT CodigoMunicipio, Quantidade, Valor, Area, Obs FROM Amostra"));
    using Kind = platform::RecordSet::RawField::Kind;
    QCOMPARE(rs.raw(0).kind, Kind::Text);
    QCOMPARE(rs.raw(0).bytes, QByteArrayView("0001"));
    QCOMPARE(rs.raw(1).kind, Kind::Integer);
    QCOMPARE(rs.raw(1).integer, -7);
    QCOMPARE(rs.raw(2).kind, Kind::Real);
    QCOMPARE(rs.raw(2).real, 2.5);
    // Area was never set, so its raw kind is Null.
    QCOMPARE(rs.raw(3).kind, Kind::Null);
    // Ã takes two bytes in UTF-8, so the stored bytes of the three-letter word are four long.
    QCOMPARE(rs.raw(4).bytes, QByteArrayView("S\xC3\x83O"));  // the engine's UTF-8
    rs.moveNext();
    // After moving past the only row there is no current row, so raw throws DbError.
    QVERIFY_THROWS_EXCEPTION(platform::DbError, rs.raw(0));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
