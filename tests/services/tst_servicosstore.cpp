/*
 * Checks how the public-services store reads and writes its five tables for municipality 0001 and
 * year 2008. Each test runs on a fresh TestEnvironment built in init and dropped in cleanup.
 * Loading goes through carregaServicosPublicos and saving through gravaServicosPublicos, each with
 * a frmServicosPublicos procedure. The tests seed rows with plain SQL and then compare the row's
 * display texts, the stored column values and types, the servicoLido flags, and the message and
 * program end raised by bad data.
 */
#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "questionnaire/services/ServicosPublicosRow.h"
#include "questionnaire/services/ServicosPublicosStore.h"
#include "support/TestEnvironment.h"

#include <QTest>

using services::ServicosPublicosRow;

class TestServicosStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstLoadCreatesTheRowsThatMustExist();
    void savedValuesAreStoredAsNumbersAndReadBack();
    void housingCountsAreStoredAsNumbers_data();
    void housingCountsAreStoredAsNumbers();
    void serviceFlagsOtherThanNTickTheirBox();
    void rowMissingFromAPairIsNotCreated();
    void destinationOutsideTheListLandsInTheLastBox();
    void sanitationRowWithoutAColumnEndsTheProgram();

private:
    // Counts the rows of the selected municipality and year in the given table, whose name is
    // pasted into the SQL as it stands.
    int count(const QString& table);
    // Runs the query as given, with no municipality or year filter.
    QVariant stored(const QString& sql);
    ServicosPublicosRow load();
    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestServicosStore::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
}

void TestServicosStore::cleanup()
{
    m_env.reset();
}

int TestServicosStore::count(const QString& table)
{
    return frame::db()
        .scalar(QStringLiteral("SELECT count(*) FROM ") + table
                    + QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ?"),
                {QStringLiteral("0001"), QStringLiteral("2008")})
        .toInt();
}

QVariant TestServicosStore::stored(const QString& sql)
{
    return frame::db().scalar(sql);
}

ServicosPublicosRow TestServicosStore::load()
{
    ServicosPublicosRow row;
    frame::Procedure proc(QStringLiteral("frmServicosPublicos"));
    // On failure QVERIFY returns from its function, which a function returning a row cannot do, so
    // it sits in a lambda. The failure is recorded and the row is still returned.
    [&] { QVERIFY(services::carregaServicosPublicos(proc, row)); }();
    return row;
}

void TestServicosStore::firstLoadCreatesTheRowsThatMustExist()
{
    const ServicosPublicosRow row = load();
    // The first load creates the header row, the two water/sewage rows and two sanitation rows
    // with codes 4 and 5; the service and destination tables stay empty.
    QCOMPARE(count(QStringLiteral("ServicoPublico")), 1);
    QCOMPARE(count(QStringLiteral("ServicoPublicoAguaEsgoto")), 2);
    QCOMPARE(count(QStringLiteral("ServicoPublicoLixoRuas")), 2);
    QCOMPARE(count(QStringLiteral("ServicoPublicoInteresseLocal")), 0);
    QCOMPARE(count(QStringLiteral("ServicoPublicoDestinoLixo")), 0);
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(CodigoTipoServPub) FROM ServicoPublicoLixoRuas")),
             QVariant(QStringLiteral("4,5")));

    // The created rows show "0" for counts and "0,00" for percentages, and all six destinations
    // show "0,00" though none is stored.
    QCOMPARE(row.qtdeUnidHabEstado, QStringLiteral("0"));
    QCOMPARE(row.extensaoRedeKm[1], QStringLiteral("0"));
    QCOMPARE(row.percentTratado[0], QStringLiteral("0,00"));
    QCOMPARE(row.faixaInicialConsumo, QStringLiteral("0"));
    QCOMPARE(row.percentConsumoAgua, QStringLiteral("0,00"));
    QCOMPARE(row.percentPopNaoAtendida[1], QStringLiteral("0,00"));
    for (const QString& d : row.destinoLixo)
        QCOMPARE(d, QStringLiteral("0,00"));
    // No ServicoPublicoInteresseLocal row exists yet, so no service box is ticked and servicoLido
    // stays all false.
    QVERIFY(!services::algumServicoPrestado(row));
    QCOMPARE(row.servicoLido, (std::array<bool, 7>{}));

    // A second load finds the rows and creates none again.
    load();
    QCOMPARE(count(QStringLiteral("ServicoPublico")), 1);
    QCOMPARE(count(QStringLiteral("ServicoPublicoAguaEsgoto")), 2);
    QCOMPARE(count(QStringLiteral("ServicoPublicoLixoRuas")), 2);
}

void TestServicosStore::savedValuesAreStoredAsNumbersAndReadBack()
{
    ServicosPublicosRow row = load();
    // The index is 3 × (code − 1) + way, so index 1 is code 1, way 1, and index 20 is code 7, way
    // 2.
    row.servico[1] = true;   // water, concession
    row.servico[20] = true;  // recreation, permission
    row.percentTratado = {QStringLiteral("60,25"), QStringLiteral("0,00")};
    row.extensaoRedeKm[0] = QStringLiteral("1.234.567");
    row.investObrasAmpliacoes[0] = QStringLiteral("1.234,56");
    row.investReformas[0] = QString();
    row.tarifaUnica[0] = QStringLiteral("12,5");
    row.faixaInicialConsumo = QStringLiteral("10");
    row.percentConsumoAgua = QStringLiteral("80,00");
    row.destinoLixo[5] = QStringLiteral("100,00");
    row.qtdeUnidHabEstado = QStringLiteral("1.234");
    row.qtdeUnidHabMunicipal = QStringLiteral("56");
    {
        // The procedure lives in its own block, so it is gone before the transaction depth is
        // checked.
        frame::Procedure proc(QStringLiteral("frmServicosPublicos"));
        QVERIFY(services::gravaServicosPublicos(proc, row));
    }
    // No transaction is left open once the save has returned.
    QCOMPARE(frame::db().transactionDepth(), 0);

    // Each way is a column holding S or N: code 1 gets N, S, N and code 7 gets N, N, S.
    QCOMPARE(stored(QStringLiteral("SELECT PrestacaoDireta || Concessao || Permissao FROM "
                                   "ServicoPublicoInteresseLocal WHERE CodigoTipoServPub = 1")),
             QVariant(QStringLiteral("NSN")));
    QCOMPARE(stored(QStringLiteral("SELECT PrestacaoDireta || Concessao || Permissao FROM "
                                   "ServicoPublicoInteresseLocal WHERE CodigoTipoServPub = 7")),
             QVariant(QStringLiteral("NNS")));
    // The save writes all seven service rows and all six destination rows, ticked or not.
    QCOMPARE(count(QStringLiteral("ServicoPublicoInteresseLocal")), 7);
    QCOMPARE(count(QStringLiteral("ServicoPublicoDestinoLixo")), 6);
    // Display texts use '.' for thousands and ',' for decimals: "1.234.567" is stored as the
    // integer 1234567 and "1.234,56" as 1234.56.
    QCOMPARE(stored(QStringLiteral("SELECT ExtensaoRedeKm FROM ServicoPublicoAguaEsgoto "
                                   "WHERE CodigoTipoServPub = 1")),
             QVariant(qlonglong(1234567)));
    QCOMPARE(stored(QStringLiteral("SELECT InvestObrasAmpliacoes FROM ServicoPublicoAguaEsgoto "
                                   "WHERE CodigoTipoServPub = 1")).toDouble(),
             1234.56);
    // The emptied investment text is stored as 0.
    QCOMPARE(stored(QStringLiteral("SELECT InvestReformas FROM ServicoPublicoAguaEsgoto "
                                   "WHERE CodigoTipoServPub = 1")).toDouble(),
             0.0);
    // PercentConsumoAgua is not stored on row 1, nor FaixaInicialConsumo on row 2, yet the reload
    // below gives both back.
    QCOMPARE(stored(QStringLiteral("SELECT PercentConsumoAgua IS NULL FROM ServicoPublicoAguaEsgoto "
                                   "WHERE CodigoTipoServPub = 1")).toInt(),
             1);
    QCOMPARE(stored(QStringLiteral("SELECT FaixaInicialConsumo IS NULL FROM ServicoPublicoAguaEsgoto "
                                   "WHERE CodigoTipoServPub = 2")).toInt(),
             1);

    const ServicosPublicosRow back = load();
    QCOMPARE(back.servico, row.servico);
    // On reading, amounts get two decimals ("12,5" comes back as "12,50", the empty text as
    // "0,00") and counts get thousands dots.
    QCOMPARE(back.percentTratado[0], QStringLiteral("60,25"));
    QCOMPARE(back.extensaoRedeKm[0], QStringLiteral("1.234.567"));
    QCOMPARE(back.investObrasAmpliacoes[0], QStringLiteral("1.234,56"));
    QCOMPARE(back.investReformas[0], QStringLiteral("0,00"));
    QCOMPARE(back.tarifaUnica[0], QStringLiteral("12,50"));
    QCOMPARE(back.faixaInicialConsumo, QStringLiteral("10"));
    QCOMPARE(back.percentConsumoAgua, QStringLiteral("80,00"));
    QCOMPARE(back.destinoLixo[5], QStringLiteral("100,00"));
    QCOMPARE(back.destinoLixo[0], QStringLiteral("0,00"));
    QCOMPARE(back.qtdeUnidHabEstado, QStringLiteral("1.234"));
    QCOMPARE(back.qtdeUnidHabMunicipal, QStringLiteral("56"));
    // All seven flags are set because the save wrote all seven service rows.
    QCOMPARE(back.servicoLido, (std::array<bool, 7>{true, true, true, true, true, true, true}));
}

void TestServicosStore::housingCountsAreStoredAsNumbers_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qlonglong>("expected");
    // The three forms a box's text can take: grouped by dots, bare digits as typed, or nothing.
    QTest::newRow("grouped") << QStringLiteral("1.234") << qlonglong(1234);
    QTest::newRow("while typed") << QStringLiteral("1234567") << qlonglong(1234567);
    QTest::newRow("emptied") << QString() << qlonglong(0);
}

void TestServicosStore::housingCountsAreStoredAsNumbers()
{
    QFETCH(QString, shown);
    QFETCH(qlonglong, expected);
    ServicosPublicosRow row = load();
    row.qtdeUnidHabEstado = shown;
    frame::Procedure proc(QStringLiteral("frmServicosPublicos"));
    QVERIFY(services::gravaServicosPublicos(proc, row));
    const QVariant value = stored(QStringLiteral("SELECT QtdeUnidHabEstado FROM ServicoPublico"));
    // The column must hold an integer, not the display text.
    QCOMPARE(value.typeId(), QMetaType::LongLong);
    QCOMPARE(value.toLongLong(), expected);
}

void TestServicosStore::serviceFlagsOtherThanNTickTheirBox()
{
    // Code 2 has X, N and NULL; code 6 has N, S, N; code 9 is outside the seven services.
    frame::db().exec(QStringLiteral("INSERT INTO ServicoPublicoInteresseLocal VALUES "
                                    "('0001', '2008', 2, 'X', 'N', NULL), "
                                    "('0001', '2008', 6, 'N', 'S', 'N'), "
                                    "('0001', '2008', 9, 'S', 'S', 'S')"));
    const ServicosPublicosRow row = load();
    // Only N leaves a box clear: code 2 ticks indices 3 (X) and 5 (NULL) and code 6 ticks 16 (S).
    // Code 9 ticks nothing and raises no error.
    std::array<bool, 21> expected{};
    expected[3] = true;
    expected[5] = true;
    expected[16] = true;
    QCOMPARE(row.servico, expected);
    // servicoLido marks codes 2 and 6 at indices 1 and 5; code 9 marks none.
    QCOMPARE(row.servicoLido, (std::array<bool, 7>{false, true, false, false, false, true, false}));
}

void TestServicosStore::rowMissingFromAPairIsNotCreated()
{
    // Only the code 2 row of the water/sewage pair is seeded.
    frame::db().exec(QStringLiteral("INSERT INTO ServicoPublicoAguaEsgoto (CodigoMunicipio, "
                                    "AnoExercicio, CodigoTipoServPub, PercentTratado) "
                                    "VALUES ('0001', '2008', 2, 75.5)"));
    const ServicosPublicosRow row = load();
    // The load does not add the missing code 1 row, and that row's fields stay empty strings
    // rather than "0".
    QCOMPARE(count(QStringLiteral("ServicoPublicoAguaEsgoto")), 1);
    QCOMPARE(row.percentTratado[1], QStringLiteral("75,50"));
    QCOMPARE(row.percentTratado[0], QString());
    QCOMPARE(row.faixaInicialConsumo, QString());
}

void TestServicosStore::destinationOutsideTheListLandsInTheLastBox()
{
    frame::db().exec(QStringLiteral("INSERT INTO ServicoPublicoDestinoLixo VALUES "
                                    "('0001', '2008', 2, 30), ('0001', '2008', 9, 12.5)"));
    const ServicosPublicosRow row = load();
    // Destination code c lands at index c − 1: code 2 at index 1, and code 9, beyond the six
    // boxes, at the last index 5.
    QCOMPARE(row.destinoLixo[1], QStringLiteral("30,00"));
    QCOMPARE(row.destinoLixo[5], QStringLiteral("12,50"));
    // With some destination rows stored, a box without a row stays empty, whereas the first load,
    // with none stored, showed "0,00" in all six.
    QCOMPARE(row.destinoLixo[0], QString());
}

void TestServicosStore::sanitationRowWithoutAColumnEndsTheProgram()
{
    // Code 3 is neither 4 nor 5, the two codes the first load creates in this table.
    frame::db().exec(QStringLiteral("INSERT INTO ServicoPublicoLixoRuas (CodigoMunicipio, "
                                    "AnoExercicio, CodigoTipoServPub) VALUES ('0001', '2008', 3)"));
    // Lets the error box be answered with OK without a scripted answer.
    m_env->dialogs().allowUnscriptedOk();
    ServicosPublicosRow row;
    frame::Procedure proc(QStringLiteral("frmServicosPublicos"));
    // The load returns false, the program end is requested once, and the only box names the
    // procedure and ends with error 9.
    QVERIFY(!services::carregaServicosPublicos(proc, row));
    QCOMPARE(m_env->endCount(), 1);
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QVERIFY(m_env->dialogs().boxes().at(0).text.contains(QStringLiteral("frmServicosPublicos")));
    QVERIFY(m_env->dialogs().boxes().at(0).text.endsWith(
        QStringLiteral("Nº do Erro : 9\rDescrição  : Subscrito fora do intervalo")));
}

QTEST_GUILESS_MAIN(TestServicosStore)
#include "tst_servicosstore.moc"
