/*
 * Tests frame::ExcluiInfOrgao, which removes the body named by gCodigoTipoOrgao and
 * gSequenciaOrgao for municipality 0001. Each test builds rows with addBody or direct inserts,
 * sets those two globals, queues an Ok answer for the box and runs the removal. bodyRows then sums
 * what remains across every table that has a SequenciaOrgao column, while sharedRows and count2008
 * check records linked only by code. init creates a new TestEnvironment for municipality 0001 and
 * exercise 2008 before each test, and cleanup destroys it, so no rows carry over between tests.
 */
#include "frame/BodyRemoval.h"
#include "frame/Globals.h"
#include "support/CountingEventPump.h"
#include "support/TestEnvironment.h"

#include <QTest>

using platform::MsgResult;

class TestBodyRemoval : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void removesEveryRowOfTheBodyAndOnlyIt();
    void bodyWithOnlyItsIdentificationIsRemoved();
    void successIsToldOnlyAfterCommit();
    void failureLeavesEverythingAsItWas();

private:
    void addBody(const QString& type, const QString& seq, int firstCode, const QString& exercise = "2008");
    // Filters on municipality '0001', the one addBody always uses, plus the exercise, type and
    // sequence given.
    int bodyRows(const QString& type, const QString& seq, const QString& exercise = "2008");
    // Has no exercise filter, so it counts matching codes in every exercise.
    int sharedRows(const QString& table, const QString& codeColumn, const QList<int>& codes);
    void exec(const QString& sql, const QVariantList& params) { frame::db().exec(sql, params); }
    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestBodyRemoval::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
}

void TestBodyRemoval::cleanup()
{
    m_env.reset();
}

// A body with two authorities, each (and the body) with an address, an
// e-mail record and two telephones; codes from firstCode on.
void TestBodyRemoval::addBody(const QString& type, const QString& seq, int firstCode, const QString& exercise)
{
    const QString m = QStringLiteral("0001");
    const QVariantList body = {m, exercise, type, seq};
    exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                        "SequenciaOrgao, RazaoOrgao) VALUES (?, ?, ?, ?, 'AUTARQUIA')"), body);
    exec(QStringLiteral("INSERT INTO OrgaoExercicioFinanceiro (CodigoMunicipio, AnoExercicio, "
                        "CodigoTipoOrgao, SequenciaOrgao) VALUES (?, ?, ?, ?)"), body);
    // Each addBody call takes three consecutive codes: one for the body and one for each of its
    // two authorities. With firstCode 1 these are 1, 2 and 3, which is why the tests pass 1, 4 and
    // 7 to keep bodies apart.
    int code = firstCode;
    const auto addRecords = [&](const QString& linkPrefix, const QVariantList& owner,
                                const QString& ownerColumns) {
        // One "?, " per owner value, with the code's own "?" appended in the statement. The body's
        // four values give five placeholders; an authority's six give seven.
        const QString marks = QStringLiteral("?, ").repeated(owner.size());
        exec(QStringLiteral("INSERT INTO Endereco (CodigoMunicipio, AnoExercicio, CodigoEndereco) VALUES (?, ?, ?)"),
             {m, exercise, code});
        // The prefix picks the link table, OrgaoEndereco or AutoridadeEndereco, and the owner's
        // columns lead its key.
        exec(QStringLiteral("INSERT INTO %1Endereco (%2, CodigoEndereco) VALUES (%3?)")
                 .arg(linkPrefix, ownerColumns, marks), owner + QVariantList{code});
        exec(QStringLiteral("INSERT INTO Internet (CodigoMunicipio, AnoExercicio, CodigoInternet) VALUES (?, ?, ?)"),
             {m, exercise, code});
        exec(QStringLiteral("INSERT INTO %1Internet (%2, CodigoInternet) VALUES (%3?)")
                 .arg(linkPrefix, ownerColumns, marks), owner + QVariantList{code});
        for (int phone = 0; phone < 2; ++phone) {
            // Telephone codes are code*10 plus 0 or 1, so code 3 gives 30 and 31; these never
            // collide with the address codes.
            exec(QStringLiteral("INSERT INTO Telefones (CodigoMunicipio, AnoExercicio, CodigoTelefone) VALUES (?, ?, ?)"),
                 {m, exercise, code * 10 + phone});
            exec(QStringLiteral("INSERT INTO %1Telefone (%2, CodigoTelefone) VALUES (%3?)")
                     .arg(linkPrefix, ownerColumns, marks), owner + QVariantList{code * 10 + phone});
        }
        ++code;
    };
    const QString bodyColumns = QStringLiteral("CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao");
    addRecords(QStringLiteral("Orgao"), body, bodyColumns);
    for (const QString& authority : {QStringLiteral("19"), QStringLiteral("20")}) {
        // Authority codes 19 and 20, each with sequence 001, are appended to the body's key to
        // fill the six placeholders below.
        const QVariantList owner = body + QVariantList{authority, QStringLiteral("001")};
        exec(QStringLiteral("INSERT INTO AutoridadeInformacao (%1, CodigoAutoridade, SequenciaAutoridade) "
                            "VALUES (?, ?, ?, ?, ?, ?)").arg(bodyColumns), owner);
        addRecords(QStringLiteral("Autoridade"), owner,
                   bodyColumns + QStringLiteral(", CodigoAutoridade, SequenciaAutoridade"));
    }
    // Five registry rows numbered firstCode*10+1 to +5, e.g. 11 to 15 for firstCode 1, so bodies
    // never share a NumeroOrdem.
    for (int k = 1; k <= 5; ++k) {
        exec(QStringLiteral("INSERT INTO Formularios (CodigoMunicipio, AnoExercicio, NumeroOrdem, "
                            "CodigoTipoOrgao, SequenciaOrgao, NomeFormulario, FoiCarregado) "
                            "VALUES (?, ?, ?, ?, ?, 'Endereço ', 'N')"),
             {m, exercise, firstCode * 10 + k, type, seq});
    }
    // Ordem is assembled in SQL as 'I' followed by type, sequence and '01', e.g. 'I0300101' for
    // body 03/001.
    exec(QStringLiteral("INSERT INTO Pendencias (CodigoMunicipio, AnoExercicio, Ordem, CodigoTipoOrgao, "
                        "SequenciaOrgao, Form, Item, Descricao, Mensagem, Formulario) "
                        "VALUES (?, ?, 'I' || ? || ? || '01', ?, ?, 'frmEndereco', '1', 'd', 'm', 'Anexo A')"),
         {m, exercise, type, seq, type, seq});
}

int TestBodyRemoval::bodyRows(const QString& type, const QString& seq, const QString& exercise)
{
    int total = 0;
    // Walks every table in sqlite_master, so any table carrying the body key is counted without
    // being listed here.
    platform::RecordSet tables = frame::db().query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (!tables.eof()) {
        const QString table = tables.text(QStringLiteral("name"));
        const auto columns = frame::db().tableColumns(table);
        const bool hasBodyKey = std::any_of(columns.begin(), columns.end(), [](const auto& c) {
            return c.name == u"SequenciaOrgao";
        });
        if (hasBodyKey) {
            total += frame::db()
                         .scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE CodigoMunicipio = '0001' "
                                                "AND AnoExercicio = ? AND CodigoTipoOrgao = ? "
                                                "AND SequenciaOrgao = ?").arg(table),
                                 {exercise, type, seq})
                         .toInt();
        }
        tables.moveNext();
    }
    return total;
}

int TestBodyRemoval::sharedRows(const QString& table, const QString& codeColumn, const QList<int>& codes)
{
    int total = 0;
    for (int code : codes) {
        total += frame::db()
                     .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, codeColumn), {code})
                     .toInt();
    }
    return total;
}

void TestBodyRemoval::removesEveryRowOfTheBodyAndOnlyIt()
{
    // Three bodies are built: 03/001 in 2008 with codes 1-3, 03/002 in 2008 with codes 4-6, and
    // 03/001 in 2009 with codes 7-9. Only the first is removed.
    addBody(QStringLiteral("03"), QStringLiteral("001"), 1);
    addBody(QStringLiteral("03"), QStringLiteral("002"), 4);
    addBody(QStringLiteral("03"), QStringLiteral("001"), 7, QStringLiteral("2009"));
    const int otherBefore = bodyRows(QStringLiteral("03"), QStringLiteral("002"));
    const int otherYearBefore = bodyRows(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("2009"));
    // Confirms the fixture really filled many body-keyed tables, so the later count of zero shows
    // rows were removed.
    QVERIFY(bodyRows(QStringLiteral("03"), QStringLiteral("001")) > 20);

    frame::g().gCodigoTipoOrgao = QStringLiteral("03");
    frame::g().gSequenciaOrgao = QStringLiteral("001");
    m_env->dialogs().answerMessage(MsgResult::Ok);
    QVERIFY(frame::ExcluiInfOrgao());

    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Órgão removido com sucesso!")});
    QCOMPARE(bodyRows(QStringLiteral("03"), QStringLiteral("001")), 0);
    QCOMPARE(bodyRows(QStringLiteral("03"), QStringLiteral("002")), otherBefore);
    QCOMPARE(bodyRows(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("2009")), otherYearBefore);
    // Shared records of the removed body (codes 1-3) are gone in 2008 only;
    // those of the other body (codes 4-6) stay.
    const auto count2008 = [](const QString& table, const QString& column, int from, int to) {
        return frame::db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE AnoExercicio = '2008' "
                                                 "AND %2 BETWEEN ? AND ?").arg(table, column), {from, to}).toInt();
    };
    QCOMPARE(count2008(QStringLiteral("Endereco"), QStringLiteral("CodigoEndereco"), 1, 3), 0);
    QCOMPARE(count2008(QStringLiteral("Internet"), QStringLiteral("CodigoInternet"), 1, 3), 0);
    // The range 10 to 39 covers telephones 10, 11, 20, 21, 30 and 31 of the removed body. The
    // range 40 to 69 holds the other body's six telephones.
    QCOMPARE(count2008(QStringLiteral("Telefones"), QStringLiteral("CodigoTelefone"), 10, 39), 0);
    QCOMPARE(count2008(QStringLiteral("Endereco"), QStringLiteral("CodigoEndereco"), 4, 6), 3);
    QCOMPARE(count2008(QStringLiteral("Telefones"), QStringLiteral("CodigoTelefone"), 40, 69), 6);
    // Codes 7 to 9 belong to the 2009 body. Their three addresses must survive even though the
    // removed body has the same type and sequence.
    QCOMPARE(sharedRows(QStringLiteral("Endereco"), QStringLiteral("CodigoEndereco"), {7, 8, 9}), 3);
    // Depth 0 means the removal left no transaction open.
    QCOMPARE(frame::db().transactionDepth(), 0);
}

void TestBodyRemoval::bodyWithOnlyItsIdentificationIsRemoved()
{
    // A body with no addresses, authorities or pendencies: the removal must still succeed when
    // most tables hold nothing for it.
    const QVariantList body = {QStringLiteral("0001"), QStringLiteral("2008"), QStringLiteral("05"), QStringLiteral("001")};
    exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                        "SequenciaOrgao, RazaoOrgao) VALUES (?, ?, ?, ?, 'FUNDAÇÃO')"), body);
    exec(QStringLiteral("INSERT INTO OrgaoExercicioFinanceiro (CodigoMunicipio, AnoExercicio, "
                        "CodigoTipoOrgao, SequenciaOrgao) VALUES (?, ?, ?, ?)"), body);
    for (int k = 1; k <= 5; ++k) {
        exec(QStringLiteral("INSERT INTO Formularios (CodigoMunicipio, AnoExercicio, NumeroOrdem, "
                            "CodigoTipoOrgao, SequenciaOrgao, NomeFormulario, FoiCarregado) "
                            "VALUES ('0001', '2008', ?, '05', '001', 'x', 'N')"), {17 + k});
    }
    frame::g().gCodigoTipoOrgao = QStringLiteral("05");
    frame::g().gSequenciaOrgao = QStringLiteral("001");
    m_env->dialogs().answerMessage(MsgResult::Ok);
    QVERIFY(frame::ExcluiInfOrgao());
    QCOMPARE(bodyRows(QStringLiteral("05"), QStringLiteral("001")), 0);
}

void TestBodyRemoval::successIsToldOnlyAfterCommit()
{
    addBody(QStringLiteral("04"), QStringLiteral("001"), 1);
    frame::g().gCodigoTipoOrgao = QStringLiteral("04");
    frame::g().gSequenciaOrgao = QStringLiteral("001");
    // Both start at -1, so the comparisons also fail if no box was ever shown.
    int depthWhenTold = -1;
    int rowsWhenTold = -1;
    // Runs when the success box is recorded. Zero depth and zero remaining rows at that moment
    // show the deletes were already committed.
    m_env->dialogs().onBox([&](const testing::RecordedBox&) {
        depthWhenTold = frame::db().transactionDepth();
        rowsWhenTold = bodyRows(QStringLiteral("04"), QStringLiteral("001"));
    });
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // Counts the event-pump turns made while the removal runs.
    testing::CountingEventPump pump;
    QVERIFY(frame::ExcluiInfOrgao());
    QCOMPARE(depthWhenTold, 0);
    QCOMPARE(rowsWhenTold, 0);
    // The box is followed by one turn of the event pump.
    QCOMPARE(pump.count(), 1);
}

void TestBodyRemoval::failureLeavesEverythingAsItWas()
{
    addBody(QStringLiteral("03"), QStringLiteral("001"), 1);
    const int before = bodyRows(QStringLiteral("03"), QStringLiteral("001"));
    // A table the removal reaches late is missing: an unexpected failure.
    exec(QStringLiteral("DROP TABLE AreaInformatica"), {});
    frame::g().gCodigoTipoOrgao = QStringLiteral("03");
    frame::g().gSequenciaOrgao = QStringLiteral("001");
    m_env->dialogs().answerMessage(MsgResult::Ok);
    QVERIFY(!frame::ExcluiInfOrgao());
    // Exactly one end request is recorded, with one box whose text names ExcluiInfOrgao.
    QCOMPARE(m_env->endCount(), 1);
    QCOMPARE(m_env->dialogs().messageTexts().size(), 1);
    QVERIFY(m_env->dialogs().messageTexts().at(0).contains(QStringLiteral("Formulário : ExcluiInfOrgao\r")));
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(bodyRows(QStringLiteral("03"), QStringLiteral("001")), before);
}

QTEST_MAIN(TestBodyRemoval)
#include "tst_bodyremoval.moc"
