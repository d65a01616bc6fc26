// The economic-financial form up to 2008 writes back every column it shows:
// a column its closing leaves out keeps whatever the row held, so emptying
// the stored row while the form is open shows each one the closing missed.
// The open issues it writes carry the texts the clerk reads, word for word.

#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "questionnaire/economic/FrmEconomicoFinanceiro.h"
#include "support/FormDriver.h"
#include "support/StoredRows.h"

#include <QSet>
#include <QTest>

namespace {

// The form the fixture opens; the audit tests call its savedColumns directly.
const QString kFormName = QStringLiteral("frmEconomicoFinanceiro");
// The table the form saves into; savedRow and the nulling loop both read and write it.
const QString kTable = QStringLiteral("AspectoEconFinanceiro");

QStringList everySavedColumn()
{
    // The statements are concatenated in order; their sizes 49 + 46 + 61 give 156 columns, which
    // the test checks to be distinct.
    QStringList columns;
    for (const QStringList& statement : economic::FrmEconomicoFinanceiro::savedColumns())
        columns += statement;
    return columns;
}

/// The saved columns of the one stored row, by name.
QVariantMap savedRow()
{
    const QStringList columns = everySavedColumn();
    // The query has no WHERE clause, so it reads the table's first row; the test keeps only one
    // row in the table.
    platform::RecordSet rs = frame::db().query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                               + QStringLiteral(" FROM ") + kTable);
    QVariantMap row;
    // An empty map when no row exists, so the size check on the written row then fails.
    if (rs.isEmpty())
        return row;
    for (const QString& column : columns)
        row.insert(column, rs.value(column));
    return row;
}

}  // namespace

class TestEconomicoAudit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closingWritesEveryColumnItShows_data();
    void closingWritesEveryColumnItShows();
    void openIssueTextsOfEveryRule_data();
    void openIssueTextsOfEveryRule();

private:
    testing::FormFixture m_fx{kFormName};
};

void TestEconomicoAudit::init()
{
    m_fx.start(QStringLiteral("2005"));
    // Pins the date the frame reads, so every run sees 15 March 2006.
    frame::g().today = [] { return QDate(2006, 3, 15); };
}

void TestEconomicoAudit::cleanup()
{
    m_fx.finish();
}

void TestEconomicoAudit::closingWritesEveryColumnItShows_data()
{
    QTest::addColumn<QVariantMap>("stored");

    // An empty map inserts only the key columns, giving the row of zeros named in the test data.
    QTest::newRow("a row of zeros") << QVariantMap{};
    // Amounts in the boxes of every page, functions of item 2.5.5 included.
    QTest::newRow("a filled row") << QVariantMap{
        {QStringLiteral("LeiOrcamentaria"), 120}, {QStringLiteral("DataLeiOrcamentaria"), QStringLiteral("15/12/2004")},
        {QStringLiteral("ValorDespesaFixada"), 1234.5}, {QStringLiteral("ValorRecIPTU"), 900.0},
        {QStringLiteral("ValorRecCorrenteLiquida"), 5000.0}, {QStringLiteral("ValorDespFixLegislativa"), 10.0},
        {QStringLiteral("ValorDespRealEncargosEspeciais"), 7.77}, {QStringLiteral("QtdeContratoRealizado"), 2},
        {QStringLiteral("ValorSldExercAntTributaria"), 100.0}, {QStringLiteral("ValorCobExercTributaria"), 40.0},
        {QStringLiteral("ValorAplicadoEnsino"), 1000.0}, {QStringLiteral("BaseCalculoAcoesServicosSaude"), 2000.0},
        {QStringLiteral("ValorAplicacao"), 300.0}, {QStringLiteral("PercentAplicacao2005"), 12.25},
        {QStringLiteral("FormacaoFundoRetencao"), 600.0}};
}

void TestEconomicoAudit::closingWritesEveryColumnItShows()
{
    QFETCH(QVariantMap, stored);
    // The three statements: items 2.1-2.5.4, the functions, items 2.6-2.12.3;
    // no column twice.
    QList<qsizetype> sizes;
    for (const QStringList& statement : economic::FrmEconomicoFinanceiro::savedColumns())
        sizes << statement.size();
    // The closing writes its columns in three statements of these sizes; if a column moves between
    // them, this breaks.
    QCOMPARE(sizes, (QList<qsizetype>{49, 46, 61}));
    const QStringList columns = everySavedColumn();
    // 156 distinct names from 49 + 46 + 61 columns means that no column appears in two statements.
    QCOMPARE(QSet<QString>(columns.begin(), columns.end()).size(), 156);

    testing::insertKeyedRow(frame::db(), kTable, stored);

    // A first closing writes what the screen shows...
    QVERIFY(m_fx.open());
    m_fx.close();
    const QVariantMap written = savedRow();
    // Each saved column came back under its own name, so none was left out of the select.
    QCOMPARE(written.size(), everySavedColumn().size());

    // ...and so does a second one of an unchanged screen, whatever the
    // row holds meanwhile: no column is left Null, none differs.
    QVERIFY(m_fx.open());
    // Every saved column is set to Null behind the open form; a column the closing does not write
    // stays Null and is reported below.
    for (const QString& column : everySavedColumn())
        frame::db().exec(QStringLiteral("UPDATE ") + kTable + QStringLiteral(" SET ") + column + QStringLiteral(" = ?"),
                         {QVariant()});
    m_fx.close();
    // A clean closing shows no dialog at all.
    QVERIFY(m_fx.env().dialogs().boxes().isEmpty());
    const QVariantMap rewritten = savedRow();
    QStringList missed;
    for (auto it = written.begin(); it != written.end(); ++it) {
        const QVariant value = rewritten.value(it.key());
        // A Null value or a value different from the first closing counts as missed, and a Null
        // prints as "column=" with nothing after it.
        if (value.isNull() || value != it.value())
            missed << it.key() + QLatin1Char('=') + value.toString();
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
}

void TestEconomicoAudit::openIssueTextsOfEveryRule_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QStringList>("expected");

    const QString title = QStringLiteral("Aspectos Econômico-Financeiros");
    // The lambda turns the UTF-8 literals into an issue row with this form's title; the item texts
    // keep their trailing spaces exactly, for example "2.2 " but "2.1".
    const auto row = [&](const char* ordem, const char* item, const char* descricao, const char* mensagem) {
        return testing::issueRow(QString::fromUtf8(ordem), QString::fromUtf8(item), QString::fromUtf8(descricao),
                                 QString::fromUtf8(mensagem), title);
    };
    const char* informar = "Considera-se que o Município possua e deva informar este valor.";
    const char* empenhada = "Considera-se que o Município tenha ao menos um tipo de Despesa Empenhada.";

    // An empty screen gives these 22 rules in ascending ordem, the same list that
    // emptyFormGivesTheRulesOfMissingData checks by number.
    QTest::newRow("every field empty") << QVariantMap{} << QStringList{
        row("E0000001", "2.1", "Lei Orçamentária", "Dado obrigatório não informado."),
        row("E0000002", "2.2 ", "Valor das Despesas Fixadas e Receitas Estimadas para o Exercício", informar),
        row("E0000003", "2.2.1 ", "Valor da Despesa Fixada Final", informar),
        row("E0000008", "2.5.1 ", "Valor dos Créditos Adicionais",
            "Considera-se que o Município tenha ao menos um tipo de Crédito Adicional."),
        row("E0000009", "2.5.2 ", "Receitas Tributárias",
            "Considera-se que o Município tenha ao menos um tipo de Receita Tributária."),
        row("E0000010", "2.5.2 ", "Transferências Correntes",
            "Considera-se que o Município tenha ao menos um tipo de Transferência Corrente."),
        row("E0000011", "2.5.2.1 ", "Receitas Resultantes de Impostos",
            "Considera-se que o Município tenha ao menos um tipo de Receita Resultante de Impostos Própria."),
        row("E0000012", "2.5.2.1 ", "Receitas Resultantes de Impostos",
            "Considera-se que o Município tenha ao menos um tipo de Receita Resultante de Transferências "
            "(Estado ou União)."),
        row("E0000015", "2.5.2.2 ", "Receita Corrente Líquida - RCL", informar),
        row("E0000016", "2.5.3 ", "Total da Despesa Empenhada - Corrente", empenhada),
        row("E0000017", "2.5.3 ", "Total da Despesa Empenhada - Capital", empenhada),
        row("E0000018", "2.5.3.1 ", "Informações sobre a Despesa Empenhada", empenhada),
        row("E0000020", "2.5.3.2 ", "Informações sobre Restos a Pagar",
            "Considera-se que o Município possua informações sobre Restos a Pagar."),
        row("E0000021", "2.5.4.2 ", "Resultado Financeiro",
            "Considera-se que o Município possua informações sobre Ativo Financeiro e Passivo Financeiro."),
        row("E0000022", "2.5.4.2.1 ", "Saldo de Caixa e Bancos", informar),
        row("E0000023", "2.5.4.3 ", "Resultado Econômico",
            "Considera-se que o Município possua informações sobre Variações Ativas e Variações Passivas."),
        row("E0000024", "2.5.5 ", "Comparativo da Despesa Fixada com a Realizada(Empenhada), por Função",
            "Considera-se que o Município possua e deva prestar tais informações."),
        row("E0000031", "2.10.1.1 ", "Valor Aplicado no Ensino no Exercício",
            "O valor aplicado no exercício deve ser maior que zero e não superior ao valor lançado no ítem 2.10.1."),
        row("E0000032", "2.10.1.1 ", "Valor Mínimo a ser Aplicado no Ensino",
            "O valor aplicado no exercício deve ser maior que zero."),
        row("E0000034", "2.10.2", "Aplicação nos Níveis de Ensino", "Os campos deste ítem devem ser maiores que zero."),
        row("E0000035", "2.11", "Valor Despendido com Pessoal",
            "Considera-se que o Município tenha despendido algum valor com pessoal."),
        row("E0000036", "2.11", "Valor Despendido com Pessoal (Percentuais)", "O valor deste ítem deve ser maior que zero.")};

    // The rules that hold on an empty screen, each failed by one stored value.
    QTest::newRow("13") << QVariantMap{{QStringLiteral("ValorRecImpTranfEstado"), 1.0}} << QStringList{
        row("E0000013", "2.5.2.1 ", "Receitas Resultantes de Impostos - Transferências do Estado",
            "Considera-se que o Valor das Transferências do Estado deve ser igual ou menor que o item 2.5.2 - "
            "Transferências Correntes do Estado.")};
    // Like rule 13, a single stored transfer of 1.0 exceeds the empty transfer item it is compared
    // with.
    QTest::newRow("14") << QVariantMap{{QStringLiteral("ValorRecImpTranfUniao"), 1.0}} << QStringList{
        row("E0000014", "2.5.2.1 ", "Receitas Resultantes de Impostos - Transferências da União",
            "Considera-se que o Valor das Transferências da União deve ser igual ou menor que o item 2.5.2 - "
            "Transferências Correntes da União.")};
    // One stored current expense of 1.0 against an empty total breaks the sum rule.
    QTest::newRow("19") << QVariantMap{{QStringLiteral("ValorDespCusteio"), 1.0}} << QStringList{
        row("E0000019", "2.5.3 ", "Informações sobre a Despesa Empenhada",
            "A somatória das Despesas Correntes com as Despesas de Capital não pode ser diferente do total da "
            "Despesa Empenhada.")};
    // One stored contract count fails both rule 25 and rule 26, because no value and no percentage
    // was given.
    QTest::newRow("25 and 26") << QVariantMap{{QStringLiteral("QtdeContratoRealizado"), 1}} << QStringList{
        row("E0000025", "2.6.2 ", "Valores Globais das Operações",
            "Considerando-se que o item 2.6.1 - Qtde de Contratos Realizados foi preenchido, ao menos um valor "
            "deve ser informado."),
        row("E0000026", "2.6.3 ", "Percentuais em Relação à Receita Arrecadada",
            "Considerando-se que o item 2.6.1 - Qtde de Contratos Realizados foi preenchido, ao menos um "
            "percentual deve ser informado.")};
    // Receiving 1.0 with no balance and no inscription breaks the debt rule.
    QTest::newRow("30") << QVariantMap{{QStringLiteral("ValorCobExercTributaria"), 1.0}} << QStringList{
        row("E0000030", "2.9 ", "Dívida Ativa",
            "A somatória dos valores Recebidos e Cancelados no Exercício não pode ser superior à dos ítens Saldo "
            "do Exerc. Anterior e Inscrição no Exercício.")};
    // A minimum value of 1.0 with no minimum percentage no longer matches it.
    QTest::newRow("33") << QVariantMap{{QStringLiteral("ValorMinimoAplicadoEnsino"), 1.0}} << QStringList{
        row("E0000033", "2.10.1.1 ", "Percentual Mínimo a ser Aplicado no Ensino",
            "O percentual mínimo não corresponde ao valor mínimo.")};
}

void TestEconomicoAudit::openIssueTextsOfEveryRule()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QStringList, expected);
    testing::insertKeyedRow(frame::db(), kTable, stored);
    QVERIFY(m_fx.open());
    m_fx.close();
    QStringList found;
    const QStringList issues = m_fx.issues();
    // Only the issues whose ordem, the first '|' field, appears in expected are kept, in the order
    // the form wrote them; the rules of the empty screen that also fail in the single-value rows
    // are ignored.
    for (const QString& issue : issues) {
        for (const QString& wanted : expected) {
            if (issue.section(QLatin1Char('|'), 0, 0) == wanted.section(QLatin1Char('|'), 0, 0))
                found << issue;
        }
    }
    // Whole rows are compared, so item, description, message and title must match character for
    // character, in the same order.
    QCOMPARE(found, expected);
}

QTEST_MAIN(TestEconomicoAudit)
#include "tst_economicoaudit.moc"
