/*
 * Tests the procedures that store and delete the contact records of bodies and of their persons.
 * They run against the test environment's database. Each test runs one or more procedures through
 * save(), inside a single transaction, and then reads the outcome back with scalar queries or
 * whole-table snapshots. The Orgao procedures write for the body named by the globals
 * gCodigoTipoOrgao and gSequenciaOrgao, which body() sets. That call must come before the save it
 * is meant to affect. init() selects municipality 0001, exercise 2008 and body type "01". The
 * cases cover how codes are numbered across owners and exercises, fixed-width telephone columns,
 * deletes limited to one owner, and a failed save that rolls back and reports the failing
 * procedure.
 */
#include "bodies/ContactRecords.h"
#include "bodies/PhoneLine.h"
#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace bodies;

namespace {

// The ten tables written by the contact procedures. A test compares them all to check that a
// delete emptied them, or that a failed save changed none of them.
const QStringList kContactTables = {
    QStringLiteral("Endereco"),         QStringLiteral("Internet"),           QStringLiteral("Telefones"),
    QStringLiteral("OrgaoEndereco"),    QStringLiteral("OrgaoInternet"),      QStringLiteral("OrgaoTelefone"),
    QStringLiteral("AutoridadeEndereco"), QStringLiteral("AutoridadeInternet"),
    QStringLiteral("AutoridadeTelefone"), QStringLiteral("AutoridadeInformacao"),
};

// Only the street varies between calls, so a test can tell stored addresses apart by street alone;
// the third field is left empty.
AddressRecord address(const QString& street)
{
    return {street, QStringLiteral("10"), QString(), QStringLiteral("CENTRO"), QStringLiteral("CIDADE"),
            QStringLiteral("VL"), QStringLiteral("12345-678")};
}

// Fixes the area code at "11" and the complement at "RAMAL 10". The telephone test shows that
// codigo ends up as CodigoTipoTelefone in OrgaoTelefone.
PhoneLine phone(const QString& numero, int codigo = 1)
{
    return PhoneLine::build(QStringLiteral("11"), numero, QStringLiteral("Comercial"), QStringLiteral("RAMAL 10"),
                            codigo);
}

// The sequence is always "001", so bodies in these tests differ only by type; for example, "01"
// and "02" are two separate owners of records.
void body(const QString& tipo)
{
    frame::g().gCodigoTipoOrgao = tipo;
    frame::g().gSequenciaOrgao = QStringLiteral("001");
}

}  // namespace

// Each private slot is one test case; QTest calls init() before each case and cleanup() after it.
class TestContactRecords : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void codesRunAcrossOwnersAndTables();
    void codesStartAgainInAnotherExercise();
    void telephoneIsStoredInItsFixedWidths();
    void bodyDeleteTakesOnlyItsOwnRecords();
    void personsAreNumberedWithinBodyAndCode();
    void mandateDatesOnlyWhenAsked();
    void personDeleteTakesItsRecordsAndLeavesOtherCodes();
    void numberAsOneOrThreeDigitsIsTheSamePerson();
    void failureNamesTheProcedureAndKeepsWhatWasStored();

private:
    bool save(const std::function<bool(frame::Procedure&)>& body);
    QVariant stored(const QString& sql, const QVariantList& params = {});

    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestContactRecords::init()
{
    // A fresh environment for every case, so codes and rows from an earlier case cannot shift the
    // numbers expected here.
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    body(QStringLiteral("01"));
}

void TestContactRecords::cleanup()
{
    // Dropping the environment here keeps nothing from this case alive into the next case's
    // init().
    m_env.reset();
}

// Runs the procedures as a form's save does: inside one transaction.
bool TestContactRecords::save(const std::function<bool(frame::Procedure&)>& body)
{
    frame::Procedure proc(QStringLiteral("frmTeste"));
    // The lambda's result decides the transaction. The failure test shows that a false result
    // leaves no transaction open and no stored change.
    return proc.transaction([&] { return body(proc); });
}

QVariant TestContactRecords::stored(const QString& sql, const QVariantList& params)
{
    // Returns the first column of the first row, which suits the count(*) and group_concat checks
    // below.
    return frame::db().scalar(sql, params);
}

void TestContactRecords::codesRunAcrossOwnersAndTables()
{
    QVERIFY(save([](frame::Procedure& p) {
        // Under body "01" the first address gets code 1. The empty first Internet argument checks
        // how an empty email is kept.
        return Grava_OrgaoEndereco(p, address(QStringLiteral("RUA A"))) && Grava_OrgaoInternet(p, QString(), QStringLiteral("WWW"))
            && Grava_OrgaoTelefone(p, phone(QStringLiteral("1234-5678")));
    }));
    // Switches the owner so that the next address belongs to a person under body "02", not to body
    // "01".
    body(QStringLiteral("02"));
    QVERIFY(save([](frame::Procedure& p) {
        // The returned person number is passed on as text to key the person's address.
        const std::optional<int> n = Grava_Autoridade(p, false, QStringLiteral("11"), QStringLiteral("ANA"),
                                                      QStringLiteral("F"), {}, {});
        return n && Grava_AutoridadeEndereco(p, QStringLiteral("11"), QString::number(*n),
                                             address(QStringLiteral("RUA B")));
    }));
    // Still body "02" (no body() call since), so RUA C is stored as that body's own address.
    QVERIFY(save([](frame::Procedure& p) { return Grava_OrgaoEndereco(p, address(QStringLiteral("RUA C"))); }));

    // The ordered subquery makes group_concat list codes in order. "1RUA A,2RUA B,3RUA C" shows
    // that one address counter runs across body and person addresses.
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(CodigoEndereco || Endereco, ',') FROM "
                                   "(SELECT * FROM Endereco ORDER BY CodigoEndereco)")),
             QVariant(QStringLiteral("1RUA A,2RUA B,3RUA C")));
    // Body "02"'s own address took code 3, after the person's code 2.
    QCOMPARE(stored(QStringLiteral("SELECT CodigoEndereco FROM OrgaoEndereco WHERE CodigoTipoOrgao = '02'")),
             QVariant(qlonglong(3)));
    QCOMPARE(stored(QStringLiteral("SELECT CodigoEndereco FROM AutoridadeEndereco")), QVariant(qlonglong(2)));
    // The three tables number on their own.
    QCOMPARE(stored(QStringLiteral("SELECT CodigoInternet FROM OrgaoInternet")), QVariant(qlonglong(1)));
    QCOMPARE(stored(QStringLiteral("SELECT CodigoTelefone FROM OrgaoTelefone")), QVariant(qlonglong(1)));
    // The concatenation yields "|WWW" only if Email holds an empty text: in SQLite, || with a NULL
    // operand yields NULL.
    QCOMPARE(stored(QStringLiteral("SELECT Email || '|' || HomePage FROM Internet")), QVariant(QStringLiteral("|WWW")));
}

void TestContactRecords::codesStartAgainInAnotherExercise()
{
    QVERIFY(save([](frame::Procedure& p) { return Grava_OrgaoEndereco(p, address(QStringLiteral("RUA A"))); }));
    // Same municipality, but exercise 2009, so the address counter starts again.
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2009"));
    QVERIFY(save([](frame::Procedure& p) { return Grava_OrgaoEndereco(p, address(QStringLiteral("RUA B"))); }));
    // Filtering by exercise: RUA B gets code 1, although 2008 already holds a code 1.
    QCOMPARE(stored(QStringLiteral("SELECT CodigoEndereco FROM Endereco WHERE AnoExercicio = '2009'")),
             QVariant(qlonglong(1)));
}

void TestContactRecords::telephoneIsStoredInItsFixedWidths()
{
    QVERIFY(save([](frame::Procedure& p) {
        // "123-4567" is one character shorter than "1234-5678", which shows the padding of the
        // Telefone column.
        return Grava_OrgaoTelefone(p, phone(QStringLiteral("123-4567"), 3))
            && Grava_OrgaoTelefone(p, PhoneLine::build(QString(), QStringLiteral("1234-5678"),
                                                       QStringLiteral("Fax"), QString(), 2));
    }));
    platform::RecordSet rs = frame::db().query(QStringLiteral("SELECT * FROM Telefones ORDER BY CodigoTelefone"));
    QCOMPARE(rs.value(QStringLiteral("DDD")), QVariant(QStringLiteral("11")));
    // Stored as "123-4567 ", eight characters padded with one blank, the width of "1234-5678".
    QCOMPARE(rs.value(QStringLiteral("Telefone")), QVariant(QStringLiteral("123-4567 ")));
    QCOMPARE(rs.value(QStringLiteral("ComplementoTelefone")), QVariant(QStringLiteral("RAMAL 10").leftJustified(20)));
    QCOMPARE(rs.value(QStringLiteral("CodigoTipoTelefone")).toInt(), 3);
    rs.moveNext();
    // An empty area code is stored as two blanks, not as empty or NULL.
    QCOMPARE(rs.value(QStringLiteral("DDD")), QVariant(QStringLiteral("  ")));
    QCOMPARE(rs.value(QStringLiteral("ComplementoTelefone")), QVariant(QString(20, u' ')));
    // The type code follows each call's codigo in storage order: 3, then 2.
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(CodigoTipoTelefone, ',') FROM "
                                   "(SELECT * FROM OrgaoTelefone ORDER BY CodigoTelefone)")),
             QVariant(QStringLiteral("3,2")));
}

void TestContactRecords::bodyDeleteTakesOnlyItsOwnRecords()
{
    // Gives a body one address, one Internet row and three telephones; it is reused for both
    // bodies so that each owns the same set.
    const auto everything = [](frame::Procedure& p) {
        return Grava_OrgaoEndereco(p, address(QStringLiteral("RUA A"))) && Grava_OrgaoInternet(p, QStringLiteral("E"), QString())
            && Grava_OrgaoTelefone(p, phone(QStringLiteral("1234-5678")))
            && Grava_OrgaoTelefone(p, phone(QStringLiteral("2234-5678")))
            && Grava_OrgaoTelefone(p, phone(QStringLiteral("3234-5678")));
    };
    QVERIFY(save(everything));
    QVERIFY(save([](frame::Procedure& p) {
        // A person under body "01" with one telephone of their own; the body delete below must
        // leave it.
        const std::optional<int> n = Grava_Autoridade(p, true, QStringLiteral("01"), QStringLiteral("JOSE"),
                                                      QStringLiteral("M"), QDate(2008, 1, 1), QDate(2008, 12, 31));
        return n && Grava_AutoridadeTelefone(p, QStringLiteral("01"), QStringLiteral("1"), phone(QStringLiteral("9999-0000")));
    }));
    body(QStringLiteral("02"));
    QVERIFY(save(everything));
    QList<QVariantList> council;
    // Snapshots the rows whose third column is "02". Body "02" has three telephone links, and
    // these rows must come through the delete unchanged.
    for (const QVariantList& row : testing::storedRows(frame::db(), QStringLiteral("OrgaoTelefone"))) {
        if (row.at(2) == QStringLiteral("02"))
            council << row;
    }
    QCOMPARE(council.size(), 3);

    body(QStringLiteral("01"));
    // Deletes as body "01", after body() has switched the globals back to it.
    QVERIFY(save([](frame::Procedure& p) { return Apaga_OrgaoInformacoes(p); }));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoTelefone WHERE CodigoTipoOrgao = '01'")), QVariant(qlonglong(0)));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoEndereco WHERE CodigoTipoOrgao = '01'")), QVariant(qlonglong(0)));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoInternet WHERE CodigoTipoOrgao = '01'")), QVariant(qlonglong(0)));
    // The council's five records and the mayor's telephone are left.
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("OrgaoTelefone")), council);
    // 4 = body "02"'s three telephones plus the person's one. Body "01"'s three are gone from
    // Telefones as well as from OrgaoTelefone.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Telefones")), QVariant(qlonglong(4)));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Endereco")), QVariant(qlonglong(1)));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM AutoridadeTelefone")), QVariant(qlonglong(1)));

    // A body without records deletes nothing.
    const auto before = testing::storedRows(frame::db(), QStringLiteral("Telefones"));
    QVERIFY(save([](frame::Procedure& p) { return Apaga_OrgaoInformacoes(p); }));
    // Snapshots Telefones before this second delete, when body "01" has no records left, and
    // requires the table unchanged afterwards.
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("Telefones")), before);
}

void TestContactRecords::personsAreNumberedWithinBodyAndCode()
{
    QList<int> numbers;
    QVERIFY(save([&](frame::Procedure& p) {
        // Two persons with code "02" and one with "01", all in one transaction and under the same
        // body.
        for (const char* code : {"01", "02", "02"}) {
            const std::optional<int> n = Grava_Autoridade(p, true, QString::fromLatin1(code), QStringLiteral("X"),
                                                          QStringLiteral("M"), QDate(2008, 1, 1), QDate(2008, 12, 31));
            if (!n)
                return false;
            numbers << *n;
        }
        return true;
    }));
    // Numbers count within each code: "01" gets 1, and the two "02" persons get 1 and then 2.
    QCOMPARE(numbers, (QList<int>{1, 1, 2}));
    // ORDER BY 5, 6 sorts by column position. The result "01001,02001,02002" shows that the
    // sequence is stored as three digits.
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(CodigoAutoridade || SequenciaAutoridade, ',') FROM "
                                   "(SELECT * FROM AutoridadeInformacao ORDER BY 5, 6)")),
             QVariant(QStringLiteral("01001,02001,02002")));
}

void TestContactRecords::mandateDatesOnlyWhenAsked()
{
    QVERIFY(save([](frame::Procedure& p) {
        // The first call asks for mandate dates; the second passes the same dates but with false,
        // and leaves the sex empty.
        return Grava_Autoridade(p, true, QStringLiteral("01"), QStringLiteral(" JOSE"), QStringLiteral("M"),
                                QDate(2008, 1, 1), QDate(2008, 12, 31))
            && Grava_Autoridade(p, false, QStringLiteral("05"), QStringLiteral("ANA"), QString(),
                                QDate(2008, 1, 1), QDate(2008, 12, 31));
    }));
    platform::RecordSet rs = frame::db().query(QStringLiteral("SELECT * FROM AutoridadeInformacao ORDER BY 5"));
    // The leading blank of " JOSE" is kept as typed.
    QCOMPARE(rs.text(QStringLiteral("Nome")), QStringLiteral(" JOSE"));
    // Dates come back as dd/MM/yyyy text.
    QCOMPARE(rs.text(QStringLiteral("InicioMandato")), QStringLiteral("01/01/2008"));
    QCOMPARE(rs.text(QStringLiteral("FimMandato")), QStringLiteral("31/12/2008"));
    rs.moveNext();
    // With false, the dates given are ignored and stored as NULL.
    QVERIFY(rs.isNull(QStringLiteral("InicioMandato")));
    QVERIFY(rs.isNull(QStringLiteral("FimMandato")));
    QCOMPARE(rs.value(QStringLiteral("Sexo")), QVariant(QString()));
}

void TestContactRecords::personDeleteTakesItsRecordsAndLeavesOtherCodes()
{
    QVERIFY(save([](frame::Procedure& p) {
        // Each of the three persons gets an address, an Internet row and two telephones, keyed by
        // code and person number.
        for (const char* code : {"01", "02", "02"}) {
            const QString c = QString::fromLatin1(code);
            const std::optional<int> n = Grava_Autoridade(p, true, c, QStringLiteral("X"), QStringLiteral("M"),
                                                          QDate(2008, 1, 1), QDate(2008, 12, 31));
            // A failed person store leaves seq empty, and the test then stops at the !n check.
            const QString seq = n ? QString::number(*n) : QString();
            if (!n || !Grava_AutoridadeEndereco(p, c, seq, address(QStringLiteral("RUA")))
                || !Grava_AutoridadeInternet(p, c, seq, QStringLiteral("E"), QStringLiteral("S"))
                || !Grava_AutoridadeTelefone(p, c, seq, phone(QStringLiteral("1234-5678")))
                || !Grava_AutoridadeTelefone(p, c, seq, phone(QStringLiteral("2234-5678")))) {
                return false;
            }
        }
        return true;
    }));
    // Deleting by code "02" removes both "02" persons (numbers 1 and 2) and every record that
    // hangs from them.
    QVERIFY(save([](frame::Procedure& p) { return Apaga_AutoridadeInformacoes(p, QStringLiteral("02")); }));
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(CodigoAutoridade) FROM AutoridadeInformacao")),
             QVariant(QStringLiteral("01")));
    for (const QString& table : {QStringLiteral("AutoridadeEndereco"), QStringLiteral("AutoridadeInternet"),
                                 QStringLiteral("Endereco"), QStringLiteral("Internet")}) {
        // One row left in each table, that of the "01" person.
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM ") + table), QVariant(qlonglong(1)));
    }
    // The "01" person's two telephones are left.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Telefones")), QVariant(qlonglong(2)));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM AutoridadeTelefone WHERE CodigoAutoridade = '01'")),
             QVariant(qlonglong(2)));
}

void TestContactRecords::numberAsOneOrThreeDigitsIsTheSamePerson()
{
    QVERIFY(save([](frame::Procedure& p) {
        // The person is numbered 1, so "1" and "001" below name the same person.
        return Grava_Autoridade(p, true, QStringLiteral("03"), QStringLiteral("X"), QStringLiteral("M"), {}, {})
            && Grava_AutoridadeInternet(p, QStringLiteral("03"), QStringLiteral("1"), QStringLiteral("A"), QString())
            && Grava_AutoridadeTelefone(p, QStringLiteral("03"), QStringLiteral("001"), phone(QStringLiteral("1234-5678")));
    }));
    // Whether given as "1" or "001", the sequence is stored as "001".
    QCOMPARE(stored(QStringLiteral("SELECT SequenciaAutoridade FROM AutoridadeInternet")), QVariant(QStringLiteral("001")));
    QCOMPARE(stored(QStringLiteral("SELECT SequenciaAutoridade FROM AutoridadeTelefone")), QVariant(QStringLiteral("001")));
    // The delete by code finds records stored under both forms and leaves all ten tables empty;
    // nothing else was stored in this case.
    QVERIFY(save([](frame::Procedure& p) { return Apaga_AutoridadeInformacoes(p, QStringLiteral("03")); }));
    for (const QString& table : kContactTables)
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM ") + table), QVariant(qlonglong(0)));
}

void TestContactRecords::failureNamesTheProcedureAndKeepsWhatWasStored()
{
    QVERIFY(save([](frame::Procedure& p) {
        return Grava_OrgaoEndereco(p, address(QStringLiteral("RUA A"))) && Grava_OrgaoTelefone(p, phone(QStringLiteral("1234-5678")));
    }));
    // Snapshot of all ten tables after the first, successful save.
    QList<QList<QVariantList>> before;
    for (const QString& table : kContactTables)
        before << testing::storedRows(frame::db(), table);

    // Makes every insert into OrgaoTelefone fail, so the next save fails at its last step.
    frame::db().execScript(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON OrgaoTelefone "
                                          "BEGIN SELECT RAISE(ABORT, 'falha'); END;"));
    // Queues the answer to the error box before the save shows it.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QVERIFY(!save([](frame::Procedure& p) {
        // The delete and the new address succeed before the telephone insert fails.
        return Apaga_OrgaoInformacoes(p) && Grava_OrgaoEndereco(p, address(QStringLiteral("RUA B")))
            && Grava_OrgaoTelefone(p, phone(QStringLiteral("2234-5678")));
    }));
    // The environment counted one program end caused by the failure.
    QCOMPARE(m_env->endCount(), 1);
    // The message names the failing procedure, not the "frmTeste" name of the save.
    QVERIFY(m_env->dialogs().boxes().at(0).text.contains(QStringLiteral("Formulário : Grava_OrgaoTelefone")));
    QCOMPARE(frame::db().transactionDepth(), 0);
    // Every table matches the snapshot, so the earlier delete and address in the failed save were
    // undone too.
    for (int t = 0; t < kContactTables.size(); ++t)
        QCOMPARE(testing::storedRows(frame::db(), kContactTables[t]), before[t]);
}

// No widgets are involved, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestContactRecords)
#include "tst_contactrecords.moc"
