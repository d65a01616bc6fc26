/*
 * Tests economic::abreAspectoEconFinanceiro, which opens the AspectoEconFinanceiro row for the
 * municipality and exercise held in frame::g() and inserts a row carrying only those two keys when
 * none exists. Each test gets a fresh TestEnvironment from init, with municipality 0001 and
 * exercise 2005 selected, and drops it in cleanup. The cases cover a missing row, a stored row, a
 * row of another exercise and an insert refused by a trigger. For each case the test checks the
 * returned flag, the record set, the row count, the transaction state and the message boxes.
 */
#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "questionnaire/economic/EconomicRow.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <optional>

using platform::RecordSet;

class TestEconomicRow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingRowIsCreatedWithItsKeysOnlyAndRead_data();
    void missingRowIsCreatedWithItsKeysOnlyAndRead();
    void storedRowIsReadAndNotInsertedAgain();
    void rowOfAnotherExerciseIsNotTaken();
    void failedCreationLeavesNoRowAndNoOpenTransaction();

private:
    int rows();
    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestEconomicRow::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    // Later tests rely on these keys: a row stored as 0001/2005 is the one the open must find.
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2005"));
}

void TestEconomicRow::cleanup()
{
    // Dropping the environment after every test keeps the row counts below starting from an empty
    // table.
    m_env.reset();
}

int TestEconomicRow::rows()
{
    // Counts every row whatever its keys, so a second insert of the same keys shows up as 2.
    return frame::db().scalar(QStringLiteral("SELECT count(*) FROM AspectoEconFinanceiro")).toInt();
}

void TestEconomicRow::missingRowIsCreatedWithItsKeysOnlyAndRead_data()
{
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<QString>("exercicio");
    QTest::newRow("plain keys") << QStringLiteral("0001") << QStringLiteral("2005");
    // The keys reach the engine as bound values: a quote is part of the key.
    QTest::newRow("quote in the key") << QStringLiteral("0'1") << QStringLiteral("2'05");
}

void TestEconomicRow::missingRowIsCreatedWithItsKeysOnlyAndRead()
{
    QFETCH(QString, municipio);
    QFETCH(QString, exercicio);
    // Writing the globals after init makes the lookup use this data row's keys rather than the
    // ones init selected.
    frame::g().gCodigoMunicipio = municipio;
    frame::g().gAnoExercicio = exercicio;

    std::optional<RecordSet> rs;
    frame::Procedure proc(QStringLiteral("frmEconomicoFinanceiro"));
    QVERIFY(economic::abreAspectoEconFinanceiro(proc, rs));
    QVERIFY(rs.has_value());
    QVERIFY(!rs->eof());
    QCOMPARE(rs->text(QStringLiteral("CodigoMunicipio")), municipio);
    QCOMPARE(rs->text(QStringLiteral("AnoExercicio")), exercicio);
    // Every column except the two keys must be NULL, so the created row holds its keys and nothing
    // else.
    for (const platform::ColumnInfo& column : rs->columns()) {
        if (column.name != u"CodigoMunicipio" && column.name != u"AnoExercicio")
            QVERIFY2(rs->isNull(column.name), qPrintable(column.name));
    }
    // The creation was committed at once, in a transaction of its own.
    QVERIFY(!frame::db().inTransaction());
    QCOMPARE(rows(), 1);
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

void TestEconomicRow::storedRowIsReadAndNotInsertedAgain()
{
    frame::db().exec(QStringLiteral("INSERT INTO AspectoEconFinanceiro "
                                    "(CodigoMunicipio, AnoExercicio, ValorRecIPTU) VALUES (?, ?, ?)"),
                     {QStringLiteral("0001"), QStringLiteral("2005"), 100.25});
    // Opening twice shows that the second call reads the stored row and does not insert a
    // duplicate.
    for (int opening = 0; opening < 2; ++opening) {
        std::optional<RecordSet> rs;
        frame::Procedure proc(QStringLiteral("frmEconomicoFinanceiro"));
        QVERIFY(economic::abreAspectoEconFinanceiro(proc, rs));
        QCOMPARE(rs->value(QStringLiteral("ValorRecIPTU")).toDouble(), 100.25);
    }
    QCOMPARE(rows(), 1);
}

void TestEconomicRow::rowOfAnotherExerciseIsNotTaken()
{
    // A 2004 row does not match the 2005 lookup, so a second row is created next to it.
    frame::db().exec(QStringLiteral("INSERT INTO AspectoEconFinanceiro "
                                    "(CodigoMunicipio, AnoExercicio, ValorRecIPTU) VALUES (?, ?, ?)"),
                     {QStringLiteral("0001"), QStringLiteral("2004"), 7.0});
    std::optional<RecordSet> rs;
    frame::Procedure proc(QStringLiteral("frmEconomicoFinanceiro"));
    QVERIFY(economic::abreAspectoEconFinanceiro(proc, rs));
    QVERIFY(rs->isNull(QStringLiteral("ValorRecIPTU")));
    QCOMPARE(rs->text(QStringLiteral("AnoExercicio")), QStringLiteral("2005"));
    QCOMPARE(rows(), 2);
}

void TestEconomicRow::failedCreationLeavesNoRowAndNoOpenTransaction()
{
    // A creation the engine refuses is an unexpected failure: the box names
    // the procedure's form and the program ends with nothing stored.
    frame::db().execScript(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON AspectoEconFinanceiro "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    // The failure shows an error box; this lets it be dismissed without a scripted answer.
    m_env->dialogs().allowUnscriptedOk();
    std::optional<RecordSet> rs;
    frame::Procedure proc(QStringLiteral("frmEconomicoFinanceiro"));
    QVERIFY(!economic::abreAspectoEconFinanceiro(proc, rs));
    // One end of the program is requested, and the insert leaves neither a row nor an open
    // transaction.
    QCOMPARE(m_env->endCount(), 1);
    QVERIFY(!frame::db().inTransaction());
    QCOMPARE(rows(), 0);
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QVERIFY(m_env->dialogs().boxes().first().text.contains(QStringLiteral("frmEconomicoFinanceiro")));
}

QTEST_GUILESS_MAIN(TestEconomicRow)
#include "tst_economicrow.moc"
