// Part 2 of the printed questionnaire, the economic-financial aspects: the
// reports up to 2008 and from 2009 written from a fixture database and
// compared byte for byte with report files written by hand; single lines
// of the full report under changed columns; the part printed through the
// menu by the exercise's writer, into a real PDF, and after the 2009 form
// was filled in.
#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/RichTextBox.h"
#include "printing/EconomicReport.h"
#include "printing/FrmMenuImpressao.h"
#include "printing/FrmPreviewRelatorio.h"
#include "printing/ReportWriter.h"
#include "support/FormDriver.h"
#include "support/PdfText.h"
#include "support/PrintFixture.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace fixture = testing::printfixture;

using Writer = std::function<void(printing::ReportWriter&)>;
using Columns = QList<std::pair<QString, QVariant>>;
// Qt Test stores each data column in a QVariant, so both aliases need a metatype before they can
// appear in addColumn<T>() and QFETCH.
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Columns)

namespace {

// The municipality under test. Every row that storeRow writes, and every environment that start
// opens, uses this code. goldenReports also adds a row for "1002" to check that another
// municipality's data is not read.
const QString kMunicipio = QStringLiteral("1001");
// The window caption each economic-financial preview must show. It is checked after the golden
// writes and the menu prints, and it is the middle one of the three captions in the menu-order
// test.
const QString kCaption = QStringLiteral("Aspectos Econômico-Financeiros (pré-visualização de impressão)");
// A default-constructed, invalid QVariant. Binding it to a column stores a database Null. Many
// rows below rely on Null printing differently from 0 and from the blank " " flag.
const QVariant kNull;

/// The 23 government functions by column suffix: fixed 10.000,00 times
/// the order, realised 9.000,75 times it; the sixth (foreign relations)
/// 0 and 0.
const char* const kFuncoes[] = {
    "Legislativa", "Judiciaria", "EssencialJustica", "AdmPlan", "Seguranca", "RelExteriores",
    "AssistPrev", "Saude", "Trabalho", "EdCultura", "DireitosCidadania", "HabitUrb",
    "Saneamento", "GestaoAmbiental", "CienciaTecnologia", "Agricultura", "OrgAgraria", "IndCom",
    "Comunicacao", "EnergiaRecMin", "Transporte", "DesportoLazer", "EncargosEspeciais",
};

/// A whole economic-financial row as the form up to 2008 stores it.
Columns fullRow()
{
    // Worked figures the expected lines depend on. Assets 300.000 minus liabilities 120.000 gives
    // the financial result 180.000,00. Active variations 1.000.000 minus passive 1.200.000 gives
    // the economic result -200.000,00. The six tax receipts sum to 415.000, and all twelve
    // receipts to 1.115.000. The seven expenditures sum to 885.000, so the budget result is
    // 230.000,00, which is 20,63 % of the receipts.
    Columns row = {
        {"LeiOrcamentaria", 1234}, {"DataLeiOrcamentaria", QStringLiteral("15/12/2007")},
        {"ValorDespesaFixada", 1500000}, {"ValorDespesaFixadaFinal", 1650000.5},
        {"ArtLeiAbertCredSuplementar", 5}, {"PercentAbertCredSuplementar", 1234.56},
        {"ArtLeiReservaContingencia", 1234}, {"PercentReservaContingencia", 2.5},
        {"ValorCredAdicSuplementar", 100000}, {"ValorCredAdicEspecial", 50000.25}, {"ValorCredAdicExtra", 0},
        {"ValorRecIPTU", 200000}, {"ValorRecISS", 150000}, {"ValorRecDividaAtiva", 30000},
        {"ValorRecOutros", 20000}, {"ValorRecTaxas", 10000}, {"ValorRecContribuicao", 5000},
        {"ValorRecTransfEstado", 300000}, {"ValorRecTransfUniao", 250000}, {"ValorRecCorrenteOutro", 40000},
        {"ValorRecEmprestimo", 60000}, {"ValorRecFinanciamento", 40000}, {"ValorRecCapitalOutro", 10000},
        {"ValorRecImpTranfEstado", 120000}, {"ValorRecImpTranfUniao", 80000},
        {"ValorRecCorrenteLiquida", 900000},
        {"ValorDespCusteio", 500000}, {"ValorDespTransfCorrente", 100000}, {"ValorDespOutra", 50000},
        {"ValorDespCapitalInvest", 200000}, {"ValorDespCapitalInvFinanceira", 10000},
        {"ValorDespCapitalTransfCapital", 20000}, {"ValorDespCapitalOutro", 5000},
        {"ValorDespEmpDespesaPaga", 800000}, {"ValorDespEmpRestosAPagar", 85000},
        {"ValorDespRPInscExercicio", 85000}, {"ValorDespRPSldExercAnt", 40000},
        {"ValorDespRPCancRefExerc", 5000}, {"ValorDespRPCancRefExercAnt", 2000},
        {"ValorDespRPPagosExercicio", 30000},
        {"ValorAtivoFinanceiro", 300000}, {"ValorPassivoFinanceiro", 120000}, {"ValorSaldoCaixaBancos", 250000},
        {"ValorVariacoesAtivas", 1000000}, {"ValorVariacoesPassivas", 1200000},
        {"QtdeContratoRealizado", 2}, {"ValorGlobalOperPrincipal", 50000}, {"ValorGlobalOperEncargo", 1500},
        {"ValorGlobalOperJuro", 2500.5}, {"PercentRecArrecadadaPrincipal", 4.48},
        {"PercentRecArrecadadaEncargo", 0.13}, {"PercentReceitaArrecadadaJuro", 0.22},
        {"SaldoDevedorOperOrcamCredito", 120000}, {"SaldoDevedorAROs", 0},
        {"ValorDividaFlutuante", 90000}, {"ValorDividaFundadaInterna", 300000},
        {"ValorDividaFundadaExterna", 60000},
        {"ValorPrecatJudiciais", 15000}, {"ValorPrecatJudicExercicio", 10000},
        {"ValorPrecatJudicExAnterior", 5000},
        {"ValorTransfIntragovOperacional", 70000}, {"ValorTransfIntragovSubvencao", 30000},
        {"ValorSldExercAntTributaria", 800}, {"ValorSldExercAntNaoTributaria", 200},
        {"ValorInscrExercTributaria", 400}, {"ValorInscrExercNaoTributaria", 100},
        {"ValorCobExercTributaria", 150}, {"ValorCobExercNaoTributaria", 50},
        {"ValorCancExercTributaria", 0}, {"ValorCancExercNaoTributaria", 0},
        {"ValorAplicadoEnsino", 160000}, {"ValorMinimoAplicadoEnsino", 150000},
        {"PercentMinimoAplicadoEnsino", 25},
        {"ValorAplicadoEnsFundamental", 100000}, {"PercentAplicadoEnsFundamental", 16.67},
        {"ValorAplicadoEducacaoInfantil", 40000}, {"PercentAplicadoEducacaoInfanti", 6.67},
        {"ValorAplicadoEducacaoEspecial", 10000}, {"PercentAplicadoEducacaoEspecial", 1.67},
        {"ValorAplicadoEducacaoAdulto", 10000}, {"PercentAplicadoEducacaoAdulto", 1.67},
        {"FormacaoFundoRetencao", 80000}, {"FormacaoFundoTransferencia", 120000},
        {"ValorRecebimentoFUNDEF", 2000}, {"PercentRecebimentoFUNDEF", 0.99},
        {"ValorPagoProfessores", 130000}, {"PercentPagoProfessores", 64.36},
        {"ValorDespEnsinoFundamental", 70000}, {"PercentDespEnsinoFundamental", 34.65},
        {"ValorRendAplicFinanceira", 2000}, {"PercentRendAplicFinanceira", 0.99},
        {"SaldoDisponivelApuradoFUNDEB", 5000}, {"SaldoConciliadoFUNDEB", 5000},
        {"ValorSufFinancRPEnsino", -1500},
        {"ValorAplicPesExecutivo", 450000}, {"PercentAplicPesExecutivo", 50},
        {"BaseCalculoAcoesServicosSaude", 600000}, {"ValorAplicacao", 96000}, {"PercentAplicacao", 16},
        {"PercentAplicacao2000", 15}, {"PercentAplicacao2001", 15.5}, {"PercentAplicacao2002", 16},
        {"PercentAplicacao2003", 16.25}, {"PercentAplicacao2004", 17}, {"PercentAplicacao2005", 15},
        {"PercentAplicacao2006", 18.5}, {"PercentAplicacao2007", 20},
        {"ResultOrcamentario", QStringLiteral("S")}, {"ResultFinanceiro", QStringLiteral("1")},
        {"ResultEconomico", QStringLiteral("D")},
    };
    // Appends a fixed and a realised column for each of the 23 suffixes, giving 46 columns. For
    // example, "EncargosEspeciais" at k = 22 gets 230.000,00 fixed and 207.000,75 realised. Index
    // 5 is forced to 0 in both columns.
    for (int k = 0; k < int(std::size(kFuncoes)); ++k) {
        const QString suffix = QLatin1String(kFuncoes[k]);
        row.append({QStringLiteral("ValorDespFix") + suffix, k == 5 ? 0.0 : 10000.0 * (k + 1)});
        row.append({QStringLiteral("ValorDespReal") + suffix, k == 5 ? 0.0 : 9000.0 * (k + 1) + 0.75});
    }
    // The active-debt columns above also feed the expected lines. The previous balance is 800 +
    // 200 = 1.000, inscribed is 500, collected is 200 and cancelled is 0. That leaves a final
    // balance of 1.300, a growth of 30,00 %.
    return row;
}

/// What the form from 2009 stores: credits 1000, 250,5 and none.
Columns row2009()
{
    // The credits add to 1.000 + 250,5 = 1.250,50, and the extra credit is Null. The contract and
    // percentage columns mix 0, small amounts and Null, so the shorter 2009 report meets each case
    // in one row.
    return {
        {"ArtLeiAbertCredSuplementar", 0}, {"PercentAbertCredSuplementar", 100},
        {"ArtLeiReservaContingencia", kNull}, {"PercentReservaContingencia", kNull},
        {"ValorCredAdicSuplementar", 1000}, {"ValorCredAdicEspecial", 250.5}, {"ValorCredAdicExtra", kNull},
        {"QtdeContratoRealizado", 0}, {"ValorGlobalOperPrincipal", 0}, {"ValorGlobalOperEncargo", 12.3},
        {"ValorGlobalOperJuro", kNull}, {"PercentRecArrecadadaPrincipal", 2.5},
        {"PercentRecArrecadadaEncargo", 0}, {"PercentReceitaArrecadadaJuro", kNull},
    };
}

/// Stores the economic-financial row of the exercise: the key, then the
/// columns given (every value bound).
void storeRow(const QString& exercise, const Columns& columns)
{
    // The two key columns always come first, so the caller's columns only add to them. An empty
    // list stores a row that has just its key, which is the "row of Nulls" case.
    QStringList names = {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio")};
    QVariantList values = {kMunicipio, exercise};
    // Names and values are kept index-aligned, so fixture::insert can bind value i to column i.
    for (const auto& [name, value] : columns) {
        names << name;
        values << value;
    }
    // Writes the row through the fixture, so the report writers read it from the same database as
    // the program.
    fixture::insert(QStringLiteral("AspectoEconFinanceiro"), names, values);
}

/// The columns with some of them changed.
Columns changed(Columns row, const Columns& changes)
{
    // Every column with a matching name is overwritten, including duplicates. A change naming a
    // column that is absent is appended instead, as ResultOrcamentario is to the zeroed budget
    // columns. The row is taken by value, so the caller's list is never modified.
    for (const auto& [name, value] : changes) {
        bool found = false;
        for (auto& column : row) {
            if (column.first == name) {
                column.second = value;
                found = true;
            }
        }
        // Without this append, a change to a column the base row lacks would be lost silently.
        if (!found)
            row.append({name, value});
    }
    // Order is preserved. Existing columns keep their place and appended ones follow, so the
    // INSERT column list stays deterministic.
    return row;
}

using Shown = fixture::ShownPreview;

}  // namespace

// Each test builds its own environment through start, or through m_form, and cleanup tears it down
// after every test function and every data row. This keeps stored rows and open forms from leaking
// between rows.
class TestEconomicReport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, and after each data row of a data-driven test.
    // It must cope with m_form being null, because only typedInAFormAndPrinted creates it.
    void cleanup();

    // Each golden row pairs an exercise, with or without a stored row, with the writer for that
    // exercise and the hand-written report it must match exactly.
    void goldenReports_data();
    void goldenReports();
    // Each lines row changes some columns of the full row and names one line of the written
    // report, located by a start text and an offset, together with its exact expected text.
    void lines_data();
    void lines();
    // Prints part 2 through the print menu for 2008 and 2009 and checks which item each report
    // opens with.
    void printedByTheExercisesWriter_data();
    void printedByTheExercisesWriter();
    // Ticks three parts out of order and checks that the previews still come in the menu's own
    // order.
    void threePartsInTheMenusOrder();
    // Prints the full 2008 report through the preview's OK button into a PDF and checks its pages.
    void printsIntoAPdf();
    // Types values into the real questionnaire form, closes it, prints part 2 and looks for whole
    // lines.
    void typedInAFormAndPrinted_data();
    void typedInAFormAndPrinted();

private:
    // Must run before anything reads the database or the globals, because the environment it
    // creates owns the folder, the dialog script and the end counter.
    void start(const QString& exercise);
    /// Ticks the parts in a new print menu by clicks, in the order given,
    /// clicks OK and returns what each preview showed.
    QList<Shown> printParts(testing::ScriptedDialogs& dialogs, const QList<int>& parts);

    // Null until start runs, and reset in cleanup.
    std::unique_ptr<testing::TestEnvironment> m_env;
    /// A questionnaire form filled in before printing.
    std::unique_ptr<testing::FormFixture> m_form;
};

void TestEconomicReport::start(const QString& exercise)
{
    // Replacing the pointer destroys any previous environment before the new one selects the
    // municipality.
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(kMunicipio, exercise);
    // This global name goes into every PDF page header, checked as "*** ÁGUAS CLARAS - Exercício
    // de 2008 ***".
    frame::g().gNomeMunicipio = QStringLiteral("ÁGUAS CLARAS");
}

void TestEconomicReport::cleanup()
{
    // Forms still registered with the manager are reset first. Any objects they queued with
    // deleteLater are then flushed while the environment they may refer to still exists.
    frame::FormManager::instance().reset();
    // DeferredDelete events are not delivered between test functions unless flushed here, so
    // windows from one test could otherwise outlive it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Done after the flush, so no pending deletion runs against a destroyed environment.
    m_env.reset();
    // m_form carries its own environment, used through m_form->env(), and is finished separately
    // from m_env.
    if (m_form)
        m_form->finish();
    m_form.reset();
}

// Five rows: 2008 with a full row, with a row of only Nulls and with no row at all, then 2009 with
// its shorter row and with no row.
void TestEconomicReport::goldenReports_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<Columns>("columns");
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("golden");
    // The two printing entry points convert to Writer, so the test body can run whichever one a
    // row names.
    const Writer upTo2008 = printing::GravaEconomicoFinanceiro;
    const Writer from2009 = printing::GravaEconomicoFinanceiroApos2009;
    QTest::newRow("2008, a full row") << "2008" << true << fullRow() << upTo2008 << "economico-2008.txt";
    // A row another form created: every column Null prints whole.
    QTest::newRow("2008, a row of Nulls") << "2008" << true << Columns() << upTo2008 << "economico-2008-nulos.txt";
    // withRow false skips storeRow entirely, so the writer finds no row for the municipality and
    // exercise.
    QTest::newRow("2008, no row") << "2008" << false << Columns() << upTo2008 << "economico-2008-sem-linha.txt";
    QTest::newRow("2009, credits 1000, 250,5 and none") << "2009" << true << row2009() << from2009
                                                        << "economico-2009.txt";
    // The 2009 writer without a row, with its own golden file.
    QTest::newRow("2009, no row") << "2009" << false << Columns() << from2009 << "economico-2009-sem-linha.txt";
}

// Runs the row's writer against the fixture database and compares its output byte for byte with
// the golden file.
void TestEconomicReport::goldenReports()
{
    // Qt Test fills these locals from the current data row.
    QFETCH(QString, exercise);
    QFETCH(bool, withRow);
    QFETCH(Columns, columns);
    QFETCH(Writer, writer);
    QFETCH(QString, golden);
    // Opens a fresh environment for the row's exercise before any insert, because the inserts go
    // into that environment's database.
    start(exercise);
    if (withRow)
        storeRow(exercise, columns);
    // Another municipality's and another exercise's rows are not read.
    fixture::insert(QStringLiteral("AspectoEconFinanceiro"),
                    {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio"), QStringLiteral("ValorRecIPTU")},
                    {QStringLiteral("1002"), exercise, 1});
    // The second decoy has the right municipality but exercise 1999. Each decoy carries
    // ValorRecIPTU 1, which would change the output if its row were ever read.
    fixture::insert(QStringLiteral("AspectoEconFinanceiro"),
                    {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio"), QStringLiteral("ValorRecIPTU")},
                    {kMunicipio, QStringLiteral("1999"), 1});
    // Filled in by goldenReportMismatch with the caption of the preview it saw.
    QString caption;
    // An empty result means the written report matched the golden file. Otherwise the text
    // describes the difference and becomes the failure message.
    const QString mismatch = fixture::goldenReportMismatch(m_env->folder(), writer, golden, caption);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(caption, kCaption);
    // Nothing failed on the way: no message, the program did not end.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    // endCount counts requests to end the program. Any value above 0 means the writer took a
    // failure path even if its output still matched.
    QCOMPARE(m_env->endCount(), 0);
}

// Each row applies its changes over fullRow(), so any column a row does not name keeps the full
// row's value.
void TestEconomicReport::lines_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<Columns>("changes");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    // Every row but the two exercise rows uses 2008, which selects the full report.
    const QString y2008 = QStringLiteral("2008");
    // The blank flag value. The rows below show it printing "Não informado", unlike Null.
    const QString blank = QStringLiteral(" ");
    const QString s = QStringLiteral("S");
    // The trailing blank keeps this start apart from sub-item prefixes such as "  2.5.4.2.a",
    // whose next character is a dot rather than a blank.
    const QString financeiro = QStringLiteral("  2.5.4.2 ");
    const QString economico = QStringLiteral("  2.5.4.3 ");
    const QString variacao = QStringLiteral("  Variação");
    // The fixed head of the variation line. Rows append only the verdict that should follow it.
    const QString variacaoLinha = QStringLiteral("  Variação da Dívida Ativa em Relação ao Exercício Anterior: ");
    // Zeroes the non-tax balances and both collections, so the tax columns alone drive the
    // variation. For example, 1.000 + 250 inscribed gives 1.250, a growth of 25,00 %.
    const Columns dividaZerada = {{"ValorSldExercAntNaoTributaria", 0}, {"ValorInscrExercNaoTributaria", 0},
                                  {"ValorCobExercNaoTributaria", 0}, {"ValorCobExercTributaria", 0}};

    // The result flags: " " is not informed, Null and "D" a deficit, "S"
    // and "1" a surplus whatever the amount's sign.
    QTest::newRow("budget flag blank: not informed")
        << y2008 << Columns{{"ResultOrcamentario", blank}} << QStringLiteral("  2.5.4.1 ") << 0
        << QStringLiteral("  2.5.4.1  Orçamentário        : Não informado");
    QTest::newRow("budget flag blank: its blank line, then 2.5.4.2")
        << y2008 << Columns{{"ResultOrcamentario", blank}} << QStringLiteral("  2.5.4.1 ") << 2
        << QStringLiteral("  2.5.4.2  Financeiro          : R$         180.000,00   Superávit");
    QTest::newRow("financial flag blank: not informed, colon one column left")
        << y2008 << Columns{{"ResultFinanceiro", blank}} << financeiro << 0
        << QStringLiteral("  2.5.4.2  Financeiro         : Não informado");
    QTest::newRow("financial flag blank: no 2.5.4.2.1")
        << y2008 << Columns{{"ResultFinanceiro", blank}} << financeiro << 2
        << QStringLiteral("  2.5.4.3  Resultado Econômico : R$        -200.000,00   Déficit  ");
    QTest::newRow("economic flag blank: not informed, no blank before the colon")
        << y2008 << Columns{{"ResultEconomico", blank}} << economico << 0
        << QStringLiteral("  2.5.4.3  Resultado Econômico: Não informado");
    QTest::newRow("flag Null is no blank: a deficit")
        << y2008 << Columns{{"ResultFinanceiro", kNull}} << financeiro << 0
        << QStringLiteral("  2.5.4.2  Financeiro          : R$         180.000,00   Déficit  ");
    QTest::newRow("flag D: a deficit")
        << y2008 << Columns{{"ResultFinanceiro", QStringLiteral("D")}} << financeiro << 0
        << QStringLiteral("  2.5.4.2  Financeiro          : R$         180.000,00   Déficit  ");
    // Both amounts 0 with flag S print no word at all, only three trailing blanks.
    QTest::newRow("flag S with both amounts 0 ends in three blanks")
        << y2008 << Columns{{"ResultFinanceiro", s}, {"ValorAtivoFinanceiro", 0}, {"ValorPassivoFinanceiro", 0}}
        << financeiro << 0 << QStringLiteral("  2.5.4.2  Financeiro          : R$               0,00   ");
    // The Null liability prints nothing where the amount would go, yet the word stays. So Null
    // takes a different path from 0 here.
    QTest::newRow("flag S with a Null amount: Null is not 0")
        << y2008 << Columns{{"ResultFinanceiro", s}, {"ValorAtivoFinanceiro", 0}, {"ValorPassivoFinanceiro", kNull}}
        << financeiro << 0 << QStringLiteral("  2.5.4.2  Financeiro          : R$     Superávit");
    // The economic result is -200.000,00, but the flag still decides the word.
    QTest::newRow("flag S beside a negative result keeps its word")
        << y2008 << Columns{{"ResultEconomico", s}} << economico << 0
        << QStringLiteral("  2.5.4.3  Resultado Econômico : R$        -200.000,00   Superávit");
    // The budget result judges its word by the two totals, not by columns.
    Columns semMovimento;
    // These are the 12 receipts and 7 expenditures that, as the rows below show, make up the two
    // budget totals. Zeroing all 19 isolates the totals from the rest of the full row.
    for (const char* column :
         {"ValorRecIPTU", "ValorRecISS", "ValorRecDividaAtiva", "ValorRecOutros", "ValorRecTaxas",
          "ValorRecContribuicao", "ValorRecTransfEstado", "ValorRecTransfUniao", "ValorRecCorrenteOutro",
          "ValorRecEmprestimo", "ValorRecFinanciamento", "ValorRecCapitalOutro", "ValorDespCusteio",
          "ValorDespTransfCorrente", "ValorDespOutra", "ValorDespCapitalInvest", "ValorDespCapitalInvFinanceira",
          "ValorDespCapitalTransfCapital", "ValorDespCapitalOutro"})
        semMovimento.append({QString::fromLatin1(column), 0});
    // With 0 receipts and 0 expenditure, flag S prints no word and the percentage is 0,00 rather
    // than a division by zero.
    QTest::newRow("budget flag S with both totals 0: no word, 0,00 %")
        << y2008 << changed(semMovimento, {{"ResultOrcamentario", s}}) << QStringLiteral("  2.5.4.1 ") << 0
        << QStringLiteral("  2.5.4.1  Orçamentário        : R$               0,00    (0,00 %)");
    // The result is 1.000 - 13.345,60 = -12.345,60. As a share of the receipts that is -1.234,56
    // %, which prints as "(234,56 %)". The full row's flag S still prints "Superávit".
    QTest::newRow("budget flag S, a deficit of 1.234,56 %: the word stays, the percentage loses its head")
        << y2008 << changed(semMovimento, {{"ValorRecIPTU", 1000}, {"ValorDespCusteio", 13345.6}})
        << QStringLiteral("  2.5.4.1 ") << 0
        << QStringLiteral("  2.5.4.1  Orçamentário        : R$         -12.345,60   Superávit (234,56 %)");
    // Custeio rises from 500.000 to 800.000, so expenditure is 1.185.000 against 1.115.000
    // received. The -70.000 over the RCL of 900.000 gives -7,78 %.
    QTest::newRow("a budget deficit gives a negative percentage over the RCL")
        << y2008 << Columns{{"ValorDespCusteio", 800000}} << QStringLiteral("  2.5.4.1.1") << 0
        << QStringLiteral("  2.5.4.1.1 Percentual em Relação à RCL:  (-7,78%)");

    // 2.5.4.2.a and the percentages over the RCL.
    QTest::newRow("2.5.4.2.a with the RCL Null: indeterminate, no blank line before")
        << y2008 << Columns{{"ValorRecCorrenteLiquida", kNull}} << QStringLiteral("             Passivo Financeiro")
        << 1 << QStringLiteral("  2.5.4.2.a Percentual em relação à RCL --> indeterminado");
    QTest::newRow("2.5.4.2.a with the assets 0: indeterminate")
        << y2008 << Columns{{"ValorAtivoFinanceiro", 0}} << QStringLiteral("             Passivo Financeiro") << 1
        << QStringLiteral("  2.5.4.2.a Percentual em relação à RCL --> indeterminado");
    QTest::newRow("2.5.4.2.a with the liability Null: one blank")
        << y2008 << Columns{{"ValorPassivoFinanceiro", kNull}} << QStringLiteral("  2.5.4.2.a") << 0
        << QStringLiteral("  2.5.4.2.a Percentual em relação à RCL  ");
    QTest::newRow("RCL Null: 2.5.4.1.1 prints 0,00")
        << y2008 << Columns{{"ValorRecCorrenteLiquida", kNull}} << QStringLiteral("  2.5.4.1.1") << 0
        << QStringLiteral("  2.5.4.1.1 Percentual em Relação à RCL:  (0,00%)");
    // With the RCL Null, the floating-debt percentage is printed as 0,00 rather than left blank.
    QTest::newRow("RCL Null: the floating debt percentage counts it 0")
        << y2008 << Columns{{"ValorRecCorrenteLiquida", kNull}} << QStringLiteral("  2.7.1.1") << 0
        << QStringLiteral("  2.7.1.1 Percentual em Relação à RCL:               0,00");
    QTest::newRow("RCL Null: the funded debt percentage prints 0,00")
        << y2008 << Columns{{"ValorRecCorrenteLiquida", kNull}} << QStringLiteral("  2.7.2.1") << 0
        << QStringLiteral("  2.7.2.1 Percentual em Relação à RCL:               0,00");
    // A Null applied amount prints blank after "R$", while its percentage treats it as 0 and
    // prints 0,00 %.
    QTest::newRow("education applied Null: a blank, and 0,00 % counting it 0")
        << y2008 << Columns{{"ValorAplicadoEnsino", kNull}} << QStringLiteral("            Aplicação de Recursos") << 0
        << QStringLiteral("            Aplicação de Recursos no Ensino - Total: R$                       0,00 %");

    // The variation of the active debt.
    QTest::newRow("active debt 1000 to 1250")
        << y2008
        << changed(dividaZerada, {{"ValorSldExercAntTributaria", 1000}, {"ValorInscrExercTributaria", 250}})
        << variacao << 0 << variacaoLinha + QStringLiteral("Crescimento de 25,00 %");
    // 1.000 with nothing inscribed and 200 collected leaves 800, a fall of 20,00 %. The verdict
    // word is spelled exactly as the report prints it.
    QTest::newRow("active debt 1000 to 800")
        << y2008
        << changed(dividaZerada, {{"ValorSldExercAntTributaria", 1000}, {"ValorInscrExercTributaria", 0},
                                  {"ValorCobExercTributaria", 200}})
        << variacao << 0 << variacaoLinha + QStringLiteral("Reduçao de 20,00 %");
    // A previous balance of 0 gives no base to divide by.
    QTest::newRow("active debt from 0")
        << y2008 << Columns{{"ValorSldExercAntTributaria", 0}, {"ValorSldExercAntNaoTributaria", 0}} << variacao
        << 0 << variacaoLinha + QStringLiteral("Impossível calcular");
    // Inscribing 150 + 50 balances the 150 + 50 collected, so the final balance equals the
    // previous 1.000.
    QTest::newRow("active debt unchanged")
        << y2008 << Columns{{"ValorInscrExercTributaria", 150}, {"ValorInscrExercNaoTributaria", 50}} << variacao
        << 0 << variacaoLinha + QStringLiteral("Não houve");
    // The final balance still comes to 1.000 + 500 - 200 - 0 = 1.300,00 with the Null counted as
    // 0. By contrast, the cancelled block's own TOTAL, in the next row, prints blank.
    QTest::newRow("a Null active debt column counts 0 in the final balance")
        << y2008 << Columns{{"ValorCancExercNaoTributaria", kNull}} << QStringLiteral("  (=) Saldo") << 3
        << QStringLiteral("                  TOTAL :           1.300,00");
    QTest::newRow("a Null active debt column blanks its plain total")
        << y2008 << Columns{{"ValorCancExercNaoTributaria", kNull}} << QStringLiteral("  (-) Cancelado") << 3
        << QStringLiteral("                  TOTAL :  ");
    // With only 800 as the previous balance, the final balance is 800 + 500 - 200 = 1.100, a
    // growth of 37,50 %.
    QTest::newRow("a Null previous balance counts 0 in the variation")
        << y2008 << Columns{{"ValorSldExercAntNaoTributaria", kNull}} << variacao << 0
        << variacaoLinha + QStringLiteral("Crescimento de 37,50 %");

    // The exercise, compared as text with 2001.
    QTest::newRow("exercise 2000: no Lei Complementar 101 line")
        << QStringLiteral("2000") << Columns() << QStringLiteral("  2.11") << 3
        << QStringLiteral("             Valor Despendido com Pessoal: R$         450.000,00");
    // From 2001 on, the law line appears three lines after 2.11. For 2000, that place holds the
    // personnel amount instead.
    QTest::newRow("exercise 2001: the Lei Complementar 101 line")
        << QStringLiteral("2001") << Columns() << QStringLiteral("  2.11") << 3
        << QStringLiteral("                  (Lei Complementar nº 101/00, a partir de maio/2000)");

    // Other lines of the items.
    QTest::newRow("budget law 0 and no date")
        << y2008 << Columns{{"LeiOrcamentaria", 0}, {"DataLeiOrcamentaria", kNull}} << QStringLiteral("  2.1 ") << 0
        << QStringLiteral("  2.1  Lei Orçamentária nº   de ");
    // The negative law number prints blank, the same as 0, while the date still prints.
    QTest::newRow("negative budget law")
        << y2008 << Columns{{"LeiOrcamentaria", -3}} << QStringLiteral("  2.1 ") << 0
        << QStringLiteral("  2.1  Lei Orçamentária nº   de 15/12/2007");
    // 1.000 formats as "1.000,00", and keeping its last six characters leaves "000,00".
    QTest::newRow("a percentage of 1.000 keeps its last six characters")
        << y2008 << Columns{{"PercentReservaContingencia", 1000}} << QStringLiteral("         Artigo: 1.234") << 0
        << QStringLiteral("         Artigo: 1.234          Percentual Autorizado: 000,00 %");
    QTest::newRow("article and percentage Null")
        << y2008 << Columns{{"ArtLeiAbertCredSuplementar", kNull}, {"PercentAbertCredSuplementar", kNull}}
        << QStringLiteral("         Artigo:") << 0 << QStringLiteral("         Artigo:                Percentual Autorizado:   %");
    // One Null among the three credits blanks their TOTAL, instead of adding up 100.000 +
    // 50.000,25.
    QTest::newRow("one Null credit blanks the TOTAL of 2.5.1")
        << y2008 << Columns{{"ValorCredAdicExtra", kNull}} << QStringLiteral("                     TOTAL") << 0
        << QStringLiteral("                     TOTAL:  ");
    // The six tax receipts without the Null IPTU come to 150.000 + 30.000 + 20.000 + 10.000 +
    // 5.000 = 215.000,00.
    QTest::newRow("a Null receipt counts 0 in the tax revenue total")
        << y2008 << Columns{{"ValorRecIPTU", kNull}} << QStringLiteral("                                      TOTAL") << 0
        << QStringLiteral("                                      TOTAL:         215.000,00");
    // The Null amount prints nothing, and the 50 % from PercentAplicPesExecutivo follows right
    // after "R$" on the same line.
    QTest::newRow("personnel amount Null: the percentage stays on its line")
        << y2008 << Columns{{"ValorAplicPesExecutivo", kNull}} << QStringLiteral("             Valor Despendido") << 0
        << QStringLiteral("             Valor Despendido com Pessoal: R$             50,00 %");
}

// Writes the full 2008-style report from fullRow with the row's changes applied, then checks one
// line and that nothing failed on the way.
void TestEconomicReport::lines()
{
    QFETCH(QString, exercise);
    QFETCH(Columns, changes);
    QFETCH(QString, start);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    // QFETCH declared a local QString named start, which hides the member function, so the call
    // must go through this.
    this->start(exercise);
    storeRow(exercise, changed(fullRow(), changes));
    // The 2008 writer is used even for the rows of exercise 2000 and 2001. The exercise only
    // changes what the environment reports as the current year.
    const QStringList written = fixture::linesOf(fixture::writeReport(m_env->folder(), printing::GravaEconomicoFinanceiro));
    // Finds the line matched by start and moves offset lines past it. Offset 0 is the matched line
    // itself, as the rows show.
    QCOMPARE(fixture::lineAfter(written, start, offset), expected);
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    QCOMPARE(m_env->endCount(), 0);
}

// Every preview is scripted before the menu opens, one per ticked part. The OK click then shows
// them all, each recorded into shown.
QList<Shown> TestEconomicReport::printParts(testing::ScriptedDialogs& dialogs, const QList<int>& parts)
{
    QList<Shown> shown;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        fixture::expectPreview(dialogs, shown);
    }
    // QPointer becomes null if the menu deletes itself. delete on a null pointer does nothing, so
    // the delete below works either way.
    QPointer<printing::FrmMenuImpressao> menu = new printing::FrmMenuImpressao;
    menu->ensureLoaded();
    menu->show();
    for (int index : parts) {
        auto* part = menu->findChild<platform::CheckBox*>(QStringLiteral("chkParteQuestionario_%1").arg(index));
        // The click lands eight pixels from the box's left edge, half-way down, so it toggles the
        // check box the way a user would.
        QTest::mouseClick(part, Qt::LeftButton, {}, QPoint(8, part->height() / 2));
    }
    // All printing and previewing happens inside this click, driven by the previews scripted
    // above.
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
    delete menu.data();
    return shown;
}

// Each exercise stores its own kind of row. The item that follows the part heading tells which
// writer ran.
void TestEconomicReport::printedByTheExercisesWriter_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<Columns>("columns");
    QTest::addColumn<QString>("firstItem");
    QTest::newRow("2008: the full part") << "2008" << fullRow()
                                         << "  2.1  Lei Orçamentária nº 1.234 de 15/12/2007";
    // The 2009 form has no items 2.1 and 2.2, so its report opens at 2.3.
    QTest::newRow("2009: the part of the shorter form")
        << "2009" << row2009() << "  2.3  Autorização para Abertura de Créditos Suplementares por Decreto";
}

// Prints only part 2 through the menu. The menu must choose the writer that matches the exercise.
void TestEconomicReport::printedByTheExercisesWriter()
{
    QFETCH(QString, exercise);
    QFETCH(Columns, columns);
    QFETCH(QString, firstItem);
    start(exercise);
    storeRow(exercise, columns);
    // Part 2 is written to this file in the environment's folder, and the preview opens that file.
    const QString path = QDir(m_env->folder()).filePath(QStringLiteral("ZUVO - Economico.txt"));
    const QList<Shown> shown = printParts(m_env->dialogs(), {1});
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().caption, kCaption);
    // The heading line, then a blank line, then the first item. A failure shows the first 300
    // characters of what was previewed.
    QVERIFY2(shown.first().text.startsWith(QStringLiteral("\n2 ASPECTOS ECONÔMICO-FINANCEIROS - DADOS DO EXERCÍCIO\n\n")
                                           + firstItem + QLatin1Char('\n')),
             qPrintable(shown.first().text.left(300)));
    QCOMPARE(shown.first().path, path);
    // The file existed while the preview was showing, and is gone after it closed.
    QVERIFY(shown.first().fileExisted);
    // Closing the preview deleted the report file.
    QVERIFY(!QFile::exists(path));
    // Checks that the scripted preview was actually used, so the print did not bypass the scripted
    // dialogs.
    QVERIFY(m_env->dialogs().scriptUsed());
}

void TestEconomicReport::threePartsInTheMenusOrder()
{
    // 2009 is chosen so that part 2 uses the shorter writer over data the other two parts filled
    // in.
    start(QStringLiteral("2009"));
    // No storeRow here, so part 2 prints whatever the general and administrative fillers left in
    // the database.
    fixture::fillGeneralData();
    fixture::fillAdministrative();
    // Ticked in another order than the one they print in.
    const QList<Shown> shown = printParts(m_env->dialogs(), {2, 1, 0});
    // Collects each preview's caption and file name in the order the previews appeared.
    QStringList captions;
    QStringList files;
    for (const Shown& preview : shown) {
        captions << preview.caption;
        files << QFileInfo(preview.path).fileName();
        // Each part wrote its own file, and closing that part's preview removed it before the next
        // part ran.
        QVERIFY(preview.fileExisted);
        QVERIFY(!QFile::exists(preview.path));
    }
    // Ticked as 2, 1, 0, yet the previews come as parts 0, 1, 2.
    QCOMPARE(captions, (QStringList{QStringLiteral("Dados Gerais (pré-visualização de impressão)"), kCaption,
                                    QStringLiteral("Aspectos Administrativos (pré-visualização de impressão)")}));
    QCOMPARE(files, (QStringList{QStringLiteral("ZUVO - Dados Gerais.txt"), QStringLiteral("ZUVO - Economico.txt"),
                                 QStringLiteral("ZUVO - Administrativo.txt")}));
    // The administrative answers share the row: part 2 reads it too.
    QVERIFY(shown.at(1).text.contains(QStringLiteral("\n           Suplementares  :  \n")));
}

// Prints through the preview's OK button into a real PDF and reads its pages back as text.
void TestEconomicReport::printsIntoAPdf()
{
    start(QStringLiteral("2008"));
    storeRow(QStringLiteral("2008"), fullRow());
    // The report text is written to relatorio.txt in the environment's folder, which is the name
    // the preview loads next.
    fixture::writeReport(m_env->folder(), printing::GravaEconomicoFinanceiro);
    const QString report = QDir(m_env->folder()).filePath(QStringLiteral("relatorio.txt"));
    const QString pdf = testing::outputDir() + QStringLiteral("/economico-2008.pdf");
    // Removing any earlier PDF keeps a stale file from passing the page checks.
    QFile::remove(pdf);
    // The preview prints through this shared printer, so switching it to PDF output sends the OK
    // click's print to a file instead of a device.
    QPrinter& printer = printing::FrmPreviewRelatorio::impressora();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QPointer<printing::FrmPreviewRelatorio> preview = new printing::FrmPreviewRelatorio;
    preview->ensureLoaded();
    // The path is set as well as loading the text into the box, which holds what the OK click
    // prints.
    preview->CaminhoArquivo = report;
    preview->relatorio()->loadFile(report);
    preview->show();
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    delete preview.data();
    // If pdfPages reported a failure, the page checks below would only add noise, so the test
    // stops there.
    const QStringList pages = testing::pdfPages(pdf);
    if (QTest::currentTestFailed())
        return;
    // 303 report lines: six pages of at most 52.
    QCOMPARE(pages.size(), 6);
    // Every page repeats the municipality header and carries its own page number between dashes.
    for (int page = 1; page <= pages.size(); ++page) {
        QVERIFY(pages.at(page - 1).contains(QStringLiteral("*** ÁGUAS CLARAS - Exercício de 2008 ***")));
        QVERIFY(pages.at(page - 1).contains(QStringLiteral("- %1 -").arg(page)));
    }
    QVERIFY(pages.first().contains(QStringLiteral("2 ASPECTOS ECONÔMICO-FINANCEIROS - DADOS DO EXERCÍCIO")));
    // Joining the pages lets a piece be found even if pdftotext split its line across layout
    // columns.
    const QString all = pages.join(QLatin1Char('\n'));
    // pdftotext lays out the columns only roughly: pieces of lines.
    for (const QString& seen : {QStringLiteral("230.000,00"), QStringLiteral("Superávit (20,63 %)"),
                                QStringLiteral("Encargos Especiais"),
                                QStringLiteral("Crescimento de 30,00 %"),
                                QStringLiteral("Ano de 2007 - Percentual")})
        QVERIFY2(all.contains(seen), qPrintable(seen));
}

// Text is typed into named boxes exactly as a user would type it, including a comma as the decimal
// mark.
void TestEconomicReport::typedInAFormAndPrinted_data()
{
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<Columns>("typed");
    QTest::addColumn<QStringList>("printed");
    // The credits 1.000 and 250,5 add up to 1.250,50. The article 12 prints with a percentage of
    // 0,00.
    QTest::newRow("the form from 2009")
        << "frmEconomicoFinanceiroApos2009" << "2009"
        << Columns{{"txtValorCredAdicSuplementar", QStringLiteral("1000")},
                   {"txtValorCredAdicEspecial", QStringLiteral("250,5")},
                   {"txtArtLeiReservaContingencia", QStringLiteral("12")}}
        << QStringList{QStringLiteral("           Suplementares  :           1.000,00"),
                       QStringLiteral("           Especiais      :             250,50"),
                       QStringLiteral("                     TOTAL:           1.250,50"),
                       QStringLiteral("         Artigo: 12             Percentual Autorizado:   0,00 %")};
    // 200.000 + 150.000,50 makes a budget result of 250.000,50 against an expenditure of 100.000,
    // which is 71,43 % of the 350.000,50 received. The box with index 22 fills the Encargos
    // Especiais pair.
    QTest::newRow("the form up to 2008")
        << "frmEconomicoFinanceiro" << "2008"
        << Columns{{"txtValorRecIPTU", QStringLiteral("200000")},
                   {"txtValorRecISS", QStringLiteral("150000,5")},
                   {"txtValorDespCusteio", QStringLiteral("100000")},
                   {"txtValorDespFixa_22", QStringLiteral("5000")}}
        << QStringList{QStringLiteral("             IPTU                          :         200.000,00"),
                       QStringLiteral("             ISS                           :         150.000,50"),
                       QStringLiteral("                                      TOTAL:         350.000,50"),
                       QStringLiteral("  2.5.3  Total da Despesa Empenhada: R$         100.000,00"),
                       QStringLiteral("  2.5.4.1  Orçamentário        : R$         250.000,50   Superávit (71,43 %)"),
                       // A function's pair is stored from its boxes of item 2.5.5.
                       QStringLiteral("  Encargos Especiais                             5.000,00                0,00")};
}

// Unlike the other tests, this one works in the form fixture's own environment, not in m_env.
void TestEconomicReport::typedInAFormAndPrinted()
{
    QFETCH(QString, formName);
    QFETCH(QString, exercise);
    QFETCH(Columns, typed);
    QFETCH(QStringList, printed);
    m_form = std::make_unique<testing::FormFixture>(formName);
    // Opens the form's environment for the exercise. If open fails, the test stops before anything
    // is typed.
    m_form->start(exercise);
    QVERIFY(m_form->open());
    for (const auto& [box, keys] : typed)
        m_form->type(box, keys.toString());
    // Closing the form is what stores the typed values, so printing comes after it.
    m_form->close();
    // Uses the form fixture's dialogs, because the menu runs in its environment.
    const QList<Shown> shown = printParts(m_form->env().dialogs(), {1});
    QCOMPARE(shown.size(), 1);
    // Each expected line must match a whole printed line, in any order. A failure prints the line
    // and the full preview text.
    const QStringList lines = shown.first().text.split(QLatin1Char('\n'));
    for (const QString& line : printed)
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral("\n---\n") + shown.first().text));
}

// Generates main(), which creates the Qt application object and runs every private slot in the
// order declared.
QTEST_MAIN(TestEconomicReport)
#include "tst_economicreport.moc"
