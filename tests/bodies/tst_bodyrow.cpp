/*
 * QtTest cases check how the row in OrgaoInformacao is read and key-inserted for the body held in
 * the frame globals. init gives each test a new TestEnvironment with municipality 0001 and
 * exercise 2009 selected, and cleanup destroys it. setBody puts the body type and sequence into
 * frame::g(); readBodyRow, insertBodyRowKey and ensureBodyRow then work on the row with that key
 * for the selected municipality and exercise. The environment counts program ends and records
 * message boxes, so tests check that a failure ends the program with one message and that success
 * does neither.
 */
#include "bodies/BodyRow.h"
#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <memory>

class TestBodyRow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsTheCurrentBodyOnly_data();
    void readsTheCurrentBodyOnly();
    void insertWritesTheFourKeyValuesOnly();
    void keyValuesAreBoundNotPasted();
    void ensureInsertsOnceAndNestsInTheCallersTransaction();
    void rowAlreadyThereIsPassedOver();
    void failedInsertEndsTheProgramAndStoresNothing();

private:
    static void setBody(const QString& type, const QString& sequence);
    static void insertBody(const QString& year, const QString& type, const QString& sequence,
                           const QVariant& razao, const QVariant& ativo, const QVariant& inativo);
    // Held by pointer so init can make a new environment per test and cleanup can destroy it
    // before the next one.
    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestBodyRow::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2009"));
}

void TestBodyRow::cleanup()
{
    m_env.reset();
}

// The functions under test take the body key from these globals, not from arguments.
void TestBodyRow::setBody(const QString& type, const QString& sequence)
{
    frame::g().gCodigoTipoOrgao = type;
    frame::g().gSequenciaOrgao = sequence;
}

// All values are bound, and the CNPJ is fixed so a test can tell a found row by it.
void TestBodyRow::insertBody(const QString& year, const QString& type, const QString& sequence,
                             const QVariant& razao, const QVariant& ativo, const QVariant& inativo)
{
    frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, "
                                    "CodigoTipoOrgao, SequenciaOrgao, CNPJ, RazaoOrgao, "
                                    "QtdeServidorAtivo, QtdeServidorInativo) "
                                    "VALUES ('0001', ?, ?, ?, '12345678000195', ?, ?, ?)"),
                     {year, type, sequence, razao, ativo, inativo});
}

void TestBodyRow::readsTheCurrentBodyOnly_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("razao");
    QTest::addColumn<QVariant>("ativo");

    // Stored: city hall 2009 with counts, autarchy 002 named, and a council
    // row of another exercise only.
    QTest::newRow("city hall") << "01" << "001" << true << "" << QVariant(qlonglong(1234));
    QTest::newRow("annexed body with its name") << "03" << "002" << true << "SAAE MUNICIPAL"
                                                << QVariant();
    // Type 03 is stored only with sequence 002, so sequence 001 matches nothing.
    QTest::newRow("another sequence of the type") << "03" << "001" << false << "" << QVariant();
    // The council row belongs to 2008, not the selected exercise 2009.
    QTest::newRow("council of another exercise") << "02" << "001" << false << "" << QVariant();
}

void TestBodyRow::readsTheCurrentBodyOnly()
{
    QFETCH(QString, type);
    QFETCH(QString, sequence);
    QFETCH(bool, found);
    QFETCH(QString, razao);
    QFETCH(QVariant, ativo);

    insertBody(QStringLiteral("2009"), QStringLiteral("01"), QStringLiteral("001"), QVariant(), 1234, 5);
    insertBody(QStringLiteral("2009"), QStringLiteral("03"), QStringLiteral("002"),
               QStringLiteral("SAAE MUNICIPAL"), QVariant(), QVariant());
    insertBody(QStringLiteral("2008"), QStringLiteral("02"), QStringLiteral("001"),
               QStringLiteral("CAMARA"), 9, 9);
    setBody(type, sequence);

    bodies::BodyRow row;
    // Preset so the test shows readBodyRow clears the name when no row matches.
    row.razaoOrgao = QStringLiteral("left from before");
    frame::Procedure proc(QStringLiteral("frmServidores"));
    // readBodyRow returns true whether or not a row exists, and found tells which.
    QVERIFY(bodies::readBodyRow(proc, row));
    QCOMPARE(row.found, found);
    QCOMPARE(row.razaoOrgao, razao);
    QCOMPARE(row.qtdeServidorAtivo.isNull(), ativo.isNull());
    if (!ativo.isNull())
        QCOMPARE(row.qtdeServidorAtivo.toLongLong(), ativo.toLongLong());
    QCOMPARE(row.cnpj, found ? QStringLiteral("12345678000195") : QString());
    QCOMPARE(m_env->endCount(), 0);
}

void TestBodyRow::insertWritesTheFourKeyValuesOnly()
{
    setBody(QStringLiteral("02"), QStringLiteral("001"));
    {
        frame::Procedure proc(QStringLiteral("frmServidores"));
        QVERIFY(bodies::insertBodyRowKey(proc));
    }
    // With no caller transaction open, the insert leaves none open once the procedure's scope
    // ends, and its row stays stored.
    QCOMPARE(frame::db().transactionDepth(), 0);
    const QList<QVariantList> rows = testing::storedRows(frame::db(), QStringLiteral("OrgaoInformacao"));
    QCOMPARE(rows.size(), 1);
    const QVariantList& r = rows.first();
    // The first four stored columns are the key, and every other column, CNPJ included, must be
    // null.
    QCOMPARE(r.mid(0, 4), (QVariantList{QStringLiteral("0001"), QStringLiteral("2009"),
                                        QStringLiteral("02"), QStringLiteral("001")}));
    for (int c = 4; c < r.size(); ++c)
        QVERIFY2(r.at(c).isNull(), qPrintable(QString::number(c)));

    bodies::BodyRow row;
    frame::Procedure proc(QStringLiteral("frmServidores"));
    QVERIFY(bodies::readBodyRow(proc, row));
    QVERIFY(row.found);
    QVERIFY(row.qtdeServidorAtivo.isNull());
    QVERIFY(row.razaoOrgao.isEmpty());
}

void TestBodyRow::keyValuesAreBoundNotPasted()
{
    // A value holding a quote would break a statement built by pasting.
    m_env->selectMunicipality(QStringLiteral("0'1"), QStringLiteral("2009"));
    // Quote and comment characters in the key must reach the table intact.
    setBody(QStringLiteral("03"), QStringLiteral("0') --"));
    frame::Procedure proc(QStringLiteral("frmServidores"));
    QVERIFY(bodies::insertBodyRowKey(proc));
    bodies::BodyRow row;
    QVERIFY(bodies::readBodyRow(proc, row));
    QVERIFY(row.found);
    // Read back with a bound query so the quote in the municipality cannot break the lookup.
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT SequenciaOrgao FROM OrgaoInformacao "
                                               "WHERE CodigoMunicipio = ?"),
                                {QStringLiteral("0'1")}),
             QVariant(QStringLiteral("0') --")));
    QCOMPARE(m_env->endCount(), 0);
}

void TestBodyRow::ensureInsertsOnceAndNestsInTheCallersTransaction()
{
    setBody(QStringLiteral("01"), QStringLiteral("001"));
    const auto count = [] {
        return frame::db().scalar(QStringLiteral("SELECT count(*) FROM OrgaoInformacao")).toInt();
    };
    bodies::BodyRow row;
    frame::Procedure proc(QStringLiteral("frmServidores"));
    QVERIFY(bodies::readBodyRow(proc, row));
    QVERIFY(!row.found);
    {
        // Inside a save that is then given up, the key row goes with it.
        platform::Transaction outer(frame::db());
        QVERIFY(bodies::ensureBodyRow(proc, row));
        QCOMPARE(count(), 1);
        // Depth stays 1, so the insert joined the outer transaction rather than leaving one of its
        // own open.
        QCOMPARE(frame::db().transactionDepth(), 1);
    }
    // Destroying the outer Transaction without a commit rolls the key row back.
    QCOMPARE(count(), 0);

    // The save done again after the roll-back still inserts the row; done
    // once more, the row stored meanwhile is passed over.
    QVERIFY(!row.found);
    QVERIFY(bodies::ensureBodyRow(proc, row));
    QCOMPARE(count(), 1);
    QVERIFY(bodies::ensureBodyRow(proc, row));
    QCOMPARE(count(), 1);

    // A row the load found is not inserted at all.
    frame::db().exec(QStringLiteral("DELETE FROM OrgaoInformacao"));
    // With found set, no insert is tried, so the emptied table stays empty.
    row.found = true;
    QVERIFY(bodies::ensureBodyRow(proc, row));
    QCOMPARE(count(), 0);
    QCOMPARE(m_env->endCount(), 0);
    QCOMPARE(m_env->dialogs().boxes().size(), 0);
}

void TestBodyRow::rowAlreadyThereIsPassedOver()
{
    // Another form stored the row since this one was loaded: the duplicate
    // key is passed over and the stored row stays as it is.
    setBody(QStringLiteral("01"), QStringLiteral("001"));
    // Counts 7 and 8 make any overwrite by the key insert visible in the compare below.
    insertBody(QStringLiteral("2009"), QStringLiteral("01"), QStringLiteral("001"), QVariant(), 7, 8);
    const QList<QVariantList> before = testing::storedRows(frame::db(), QStringLiteral("OrgaoInformacao"));
    {
        frame::Procedure proc(QStringLiteral("frmServidores"));
        QVERIFY(bodies::insertBodyRowKey(proc));
    }
    QCOMPARE(m_env->endCount(), 0);
    QCOMPARE(m_env->dialogs().boxes().size(), 0);
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("OrgaoInformacao")), before);
}

void TestBodyRow::failedInsertEndsTheProgramAndStoresNothing()
{
    setBody(QStringLiteral("01"), QStringLiteral("001"));
    // Makes every insert into OrgaoInformacao fail.
    frame::db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON OrgaoInformacao "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The failure shows a message box, and this lets it be answered without a scripted reply.
    m_env->dialogs().allowUnscriptedOk();
    {
        frame::Procedure proc(QStringLiteral("frmServidores"));
        // The caller's save had written before; the end rolls it all back.
        frame::db().begin();
        frame::db().exec(QStringLiteral("INSERT INTO OrgaoVereadores (CodigoMunicipio, AnoExercicio, "
                                        "CodigoTipoOrgao, SequenciaOrgao, QtdeVereadores) "
                                        "VALUES ('0001', '2009', '02', '001', 9)"));
        // insertBodyRowKey returns false when the insert fails.
        QVERIFY(!bodies::insertBodyRowKey(proc));
    }
    // One program end and one message naming the procedure follow the failure.
    QCOMPARE(m_env->endCount(), 1);
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QVERIFY(m_env->dialogs().boxes().first().text.contains(QStringLiteral("frmServidores")));
    QCOMPARE(frame::db().transactionDepth(), 0);
    QVERIFY(testing::storedRows(frame::db(), QStringLiteral("OrgaoInformacao")).isEmpty());
    // The end rolled back the caller's open transaction too, so the earlier OrgaoVereadores row is
    // gone and the depth is back to 0.
    QVERIFY(testing::storedRows(frame::db(), QStringLiteral("OrgaoVereadores")).isEmpty());
}

QTEST_GUILESS_MAIN(TestBodyRow)
#include "tst_bodyrow.moc"
