/*
 * Writes section 2 of the report, the economic and financial data of the exercise, from the single
 * row that abreLinha opens. GravaEconomicoFinanceiro writes every item from 2.1 to 2.12.3, and
 * GravaEconomicoFinanceiroApos2009 writes only 2.3 to 2.6.3. Both call gravaAbertura first, which
 * sets the caption and title and, when the query is empty, writes the no-data line so that no item
 * is written; gravaFecho's two blank lines close the section either way. Each item helper takes
 * the same Linha. It prints stored columns through row.valor or row.taxa, and it builds totals and
 * percentages either with the economic::Calcula... functions fed by row.fonte() or with row.soma
 * and row.diferenca over stored columns.
 */
#include "printing/EconomicReport.h"

#include "printing/EconomicReportRow.h"

#include "frame/Globals.h"
#include "platform/format/Money.h"
#include "printing/ReportColumns.h"
#include "printing/ReportQuery.h"
#include "printing/ReportWriter.h"
#include "questionnaire/economic/Indicators.h"
#include "questionnaire/economic/ValueSource.h"

#include <functional>
#include <initializer_list>
#include <iterator>

namespace printing {

using economic::RowSource;
using platform::Money;

using namespace economicreport;

namespace {

// Written at column 1 by gravaAbertura in both variants, before the empty-row test, so a report
// without data still carries the title.
const QString kTitulo = QStringLiteral("2 ASPECTOS ECONÔMICO-FINANCEIROS - DADOS DO EXERCÍCIO");
// Set as the preview caption on every call, including when the query has no row.
const QString kCaption = QStringLiteral("Aspectos Econômico-Financeiros (pré-visualização de impressão)");

/// A government function of item 2.5.5: the suffix of its two columns
/// (ValorDespFix..., ValorDespReal...) and its printed name, in print order.
struct Funcao {
    const char* sufixo;
    const char* nome;
};
// The order of this table is the order of the rows printed in 2.5.5. Each suffix is appended to
// two prefixes to form the column names: for example, "Saude" reads ValorDespFixSaude into the
// fixed column and ValorDespRealSaude into the realized column.
constexpr Funcao kFuncoes[] = {
    {"Legislativa", "Legislativa"},
    {"Judiciaria", "Judiciária"},
    {"EssencialJustica", "Essencial à Justiça"},
    {"AdmPlan", "Administração/Planejamento"},
    {"Seguranca", "Segurança Pública"},
    {"RelExteriores", "Relações Exteriores"},
    {"AssistPrev", "Assistência e Previdência"},
    {"Saude", "Saúde"},
    {"Trabalho", "Trabalho"},
    {"EdCultura", "Educação/Cultura"},
    {"DireitosCidadania", "Direitos da Cidadania"},
    {"HabitUrb", "Habitação e Urbanismo"},
    {"Saneamento", "Saneamento"},
    {"GestaoAmbiental", "Gestão Ambiental"},
    {"CienciaTecnologia", "Ciência e Tecnologia"},
    {"Agricultura", "Agricultura"},
    {"OrgAgraria", "Organização Agrária"},
    {"IndCom", "Indústria e Comércio"},
    {"Comunicacao", "Comunicação"},
    {"EnergiaRecMin", "Energia e Recursos Minerais"},
    {"Transporte", "Transporte"},
    {"DesportoLazer", "Desporto e Lazer"},
    {"EncargosEspeciais", "Encargos Especiais"},
};
// Ties the number of printed functions to economic::kFuncoes, so adding a function to one list and
// not the other stops the build.
static_assert(std::size(kFuncoes) == economic::kFuncoes);

/// Sets the preview's caption and writes the title; false
/// when there is no row (the no-row line is written then).
bool gravaAbertura(ReportWriter& out, const ReportQuery& rs)
{
    // The caption, the blank-title-blank lines and the no-row message all come before any item, so
    // an empty result still produces a heading and one explanatory line.
    out.setCaption(kCaption);
    out.blank();
    out.text(1, kTitulo);
    out.blank();
    // An empty query returns false, and both public writers then skip every item and go straight
    // to gravaFecho.
    if (rs.isEmpty()) {
        out.text(3, QStringLiteral("Informações financeiras não cadastradas"));
        return false;
    }
    return true;
}

// Closes the section with two blank lines. Both writers call it whether or not a row was found.
void gravaFecho(ReportWriter& out)
{
    out.blank();
    out.blank();
}

/// Items 2.3 and 2.4: the articles of the budget law and their rates.
void gravaAutorizacoes(ReportWriter& out, const Linha& row)
{
    // Shared layout of 2.3 and 2.4. The article number is aligned with width 0 and trimmed so that
    // it follows the label directly. The rate starts at column 33 and ends with " %".
    const auto artigo = [&](const char* article, const char* percent) {
        out.line([&](ReportLine& l) {
            l.text(QStringLiteral("         Artigo: ")).text(AlinhaInteiro(row.v(article), 0).trimmed());
            l.col(33).text(QStringLiteral("Percentual Autorizado: ")).text(row.taxa(percent)).text(QStringLiteral(" %"));
        });
    };
    // 2.3 reads the supplementary-credit article and rate, and 2.4 reads the contingency-reserve
    // pair. Only the column names differ between the two.
    out.text(3, QStringLiteral("2.3  Autorização para Abertura de Créditos Suplementares por Decreto"));
    out.blank();
    artigo("ArtLeiAbertCredSuplementar", "PercentAbertCredSuplementar");
    out.blank();
    out.text(3, QStringLiteral("2.4  Reserva de Contingência"));
    out.blank();
    artigo("ArtLeiReservaContingencia", "PercentReservaContingencia");
    out.blank();
}

/// Item 2.5 with 2.5.1, the additional credits and their plain total.
void gravaCreditosAdicionais(ReportWriter& out, const Linha& row)
{
    // The label carries its own indentation, so the value follows it directly without a col()
    // call.
    const auto credito = [&](const char* label, const char* column) {
        out.line([&](ReportLine& l) { l.text(QString::fromUtf8(label)).text(row.valor(column)); });
    };
    out.text(3, QStringLiteral("2.5  Execução Orçamentária"));
    out.blank();
    out.text(3, QStringLiteral("2.5.1  Valor dos Créditos Adicionais - R$"));
    out.blank();
    credito("           Suplementares  : ", "ValorCredAdicSuplementar");
    credito("           Especiais      : ", "ValorCredAdicEspecial");
    credito("           Extraordinários: ", "ValorCredAdicExtra");
    // The total is the plain row.soma of the same three columns printed above, not an economic
    // function. Its label is padded so that its colon lines up with the three labels above.
    out.line([&](ReportLine& l) {
        l.text(QStringLiteral("                     TOTAL: "))
            .text(valorDe(row.soma({"ValorCredAdicSuplementar", "ValorCredAdicEspecial", "ValorCredAdicExtra"})));
    });
    out.blank();
}

/// Item 2.6 up to 2.6.3: contracts, global values and their rates, written
/// whatever the number of contracts.
void gravaOperacoesCredito(ReportWriter& out, const Linha& row)
{
    // Every line of 2.6 to 2.6.3 is written even when the contract count is zero or empty.
    out.text(3, QStringLiteral("2.6  Operação de Crédito por Antecipação da Receita"));
    out.blank();
    // The contract count is aligned with width 9 and not trimmed, so it keeps its padding after
    // the label.
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("2.6.1  Quantidade de Contratos Realizados: "))
            .text(AlinhaInteiro(row.v("QtdeContratoRealizado"), 9));
    });
    out.blank();
    out.text(3, QStringLiteral("2.6.2  Valores Globais das Operações - R$"));
    out.blank();
    out.line([&](ReportLine& l) { l.col(12).text(QStringLiteral("Principal: ")).text(row.valor("ValorGlobalOperPrincipal")); });
    out.line([&](ReportLine& l) { l.col(12).text(QStringLiteral("Encargos : ")).text(row.valor("ValorGlobalOperEncargo")); });
    out.line([&](ReportLine& l) { l.col(12).text(QStringLiteral("Juros    : ")).text(row.valor("ValorGlobalOperJuro")); });
    out.blank();
    out.text(3, QStringLiteral("2.6.3  Percentuais em Relação a Receita Arrecadada"));
    out.blank();
    // The three rates start at column 12, as the amounts of 2.6.2 do, and each ends with " %".
    const auto taxa = [&](const char* label, const char* column) {
        out.line([&](ReportLine& l) {
            l.col(12).text(QString::fromUtf8(label)).text(row.taxa(column)).text(QStringLiteral(" %"));
        });
    };
    taxa("Principal: ", "PercentRecArrecadadaPrincipal");
    taxa("Encargos : ", "PercentRecArrecadadaEncargo");
    taxa("Juros    : ", "PercentReceitaArrecadadaJuro");
    out.blank();
}

// ---- Items 2.1 to 2.5.4 ----------------------------------------------------

void gravaOrcamento(ReportWriter& out, const Linha& row)
{
    out.line([&](ReportLine& l) {
        // The law number is printed only when it is above zero. Otherwise a single blank stands in
        // its place, so the line still reads "nº  de" followed by the date.
        const QVariant lei = row.v("LeiOrcamentaria");
        l.col(3).text(QStringLiteral("2.1  Lei Orçamentária nº "));
        l.text(maiorQueZero(lei) ? AlinhaInteiro(lei, 0).trimmed() : QStringLiteral(" "));
        // The law date is formatted with the "dd/mm/yyyy" pattern passed here.
        l.text(QStringLiteral(" de ")).format(row.v("DataLeiOrcamentaria"), QStringLiteral("dd/mm/yyyy"));
    });
    out.blank();
    out.text(3, QStringLiteral("2.2  Valor das Despesas Fixadas e"));
    out.line([&](ReportLine& l) {
        // The fixed expense is trimmed so that it follows "R$ " directly, unlike the
        // column-aligned amounts elsewhere.
        l.col(8).text(QStringLiteral("Receitas Estimadas para o Exercício: R$ "))
            .text(row.valor("ValorDespesaFixada").trimmed());
    });
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("2.2.1 Valor da Despesa Fixada Final: R$ "))
            .text(row.valor("ValorDespesaFixadaFinal").trimmed());
    });
    out.blank();
}

void gravaReceitas(ReportWriter& out, const Linha& row)
{
    // Both helpers print the label, which carries its own indentation, and then the value. The
    // total helper takes a function, so its value is computed only when out.line runs the line
    // callback.
    const auto receita = [&](const char* label, const char* column) {
        out.line([&](ReportLine& l) { l.text(QString::fromUtf8(label)).text(row.valor(column)); });
    };
    const auto total = [&](const std::function<QString()>& value) {
        out.line([&](ReportLine& l) { l.text(QStringLiteral("                                      TOTAL: ")).text(value()); });
    };
    out.line([&](ReportLine& l) {
        // The revenue total from CalculaReceitaTotal is formatted with AlinhaValor and not
        // valorDe. Later code compares it with 0.0 and converts it with ValorMonetario, so it is a
        // plain number and not a Money.
        l.col(3).text(QStringLiteral("2.5.2  Valor da Receita Arrecadada:     R$ "))
            .text(AlinhaValor(economic::CalculaReceitaTotal(row.fonte())));
    });
    out.blank();
    out.text(1, QStringLiteral("           RECEITAS CORRENTES"));
    out.blank();
    out.text(1, QStringLiteral("           Receitas Tributárias - R$"));
    receita("             IPTU                          : ", "ValorRecIPTU");
    receita("             ISS                           : ", "ValorRecISS");
    receita("             Divida Ativa (1)              : ", "ValorRecDividaAtiva");
    receita("             Outros Impostos               : ", "ValorRecOutros");
    receita("             Taxas                         : ", "ValorRecTaxas");
    receita("             Contribuições de Melhoria     : ", "ValorRecContribuicao");
    // The tax-revenue total comes from CalculaReceitaTributaria over the whole source, not from a
    // sum of the six lines printed above.
    total([&] { return AlinhaValor(economic::CalculaReceitaTributaria(row.fonte())); });
    out.blank();
    out.text(1, QStringLiteral("           Transferências Correntes - R$"));
    receita("             do Estado                     : ", "ValorRecTransfEstado");
    receita("             da União                      : ", "ValorRecTransfUniao");
    // The transfers total comes from CalculaTransferencias and not from row.soma of the two
    // columns above.
    total([&] { return valorDe(economic::CalculaTransferencias(row.fonte())); });
    out.blank();
    out.text(1, QStringLiteral("           Demais Receitas Correntes - R$"));
    receita("             Demais Receitas Correntes (2) : ", "ValorRecCorrenteOutro");
    out.blank();
    out.text(1, QStringLiteral("             (1) somente valores pertinentes a impostos"));
    out.blank();
    out.text(1, QStringLiteral("             (2) de contribuições, Patrimonial, Agropecuária, Industrial,"));
    out.text(1, QStringLiteral("                 de Serviços e Outras Receitas Correntes"));
    out.blank();
    out.text(1, QStringLiteral("           RECEITAS DE CAPITAL"));
    out.blank();
    out.text(1, QStringLiteral("           Operações de Crédito - R$"));
    receita("             Empréstimos                   : ", "ValorRecEmprestimo");
    receita("             Financiamentos                : ", "ValorRecFinanciamento");
    // The credit-operations total is a plain sum of the two stored columns printed above it.
    total([&] { return valorDe(row.soma({"ValorRecEmprestimo", "ValorRecFinanciamento"})); });
    out.blank();
    out.text(1, QStringLiteral("           Demais Receitas de Capital - R$"));
    receita("             Demais Receitas de Capital (3): ", "ValorRecCapitalOutro");
    out.blank();
    out.text(1, QStringLiteral("             (3) Alienação de Bens, Amortização de Empréstimos, Transferências"));
    out.text(1, QStringLiteral("                 de Capital e Outras Receitas de Capital"));
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("2.5.2.1  Receitas Resultantes de Impostos: R$ "))
            .text(valorDe(economic::CalculaReceitasImpTransf(row.fonte())).trimmed());
    });
    out.blank();
    out.line([&](ReportLine& l) {
        l.text(QStringLiteral("             Próprias (IPTU+ISS+Divida Ativa+OUTROS IMPOSTOS): "))
            .text(valorDe(economic::CalculaReceitaImpPropria(row.fonte())));
    });
    receita("             Transferências do Estado (4)                    : ", "ValorRecImpTranfEstado");
    receita("             Transferências da União  (4)                    : ", "ValorRecImpTranfUniao");
    out.blank();
    out.text(1, QStringLiteral("             (4) Somente o valor das tranferências pertinentes a impostos, "
                               "inclusive retenção para FUNDEF"));
    out.blank();
    out.text(3, QStringLiteral("2.5.2.2  Valor da Receita Corrente Líquida     "));
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("         RCL (Art 2º, IV - LC nº 101/2000): R$ "))
            .text(row.valor("ValorRecCorrenteLiquida"));
    });
    out.blank();
}

void gravaDespesas(ReportWriter& out, const Linha& row)
{
    // Every expense line starts at column 14. Totals go through their own helper, whose label
    // begins at the left margin.
    const auto despesa = [&](const char* label, const char* column) {
        out.line([&](ReportLine& l) { l.col(14).text(QString::fromUtf8(label)).text(row.valor(column)); });
    };
    const auto total = [&](const char* label, const std::function<QString()>& value) {
        out.line([&](ReportLine& l) { l.text(QString::fromUtf8(label)).text(value()); });
    };
    out.line([&](ReportLine& l) {
        // The total from CalculaDespesaTotal heads the current and capital groups, and each
        // group's total comes from its own economic function.
        l.col(3).text(QStringLiteral("2.5.3  Total da Despesa Empenhada: R$ "))
            .text(valorDe(economic::CalculaDespesaTotal(row.fonte())));
    });
    out.blank();
    out.text(12, QStringLiteral("Corrente"));
    despesa("Custeio                  : ", "ValorDespCusteio");
    despesa("Transferências           : ", "ValorDespTransfCorrente");
    despesa("Outras                   : ", "ValorDespOutra");
    total("                                 TOTAL: ", [&] { return valorDe(economic::CalculaDespesaCorrente(row.fonte())); });
    out.text(12, QStringLiteral("Capital"));
    despesa("Investimentos            : ", "ValorDespCapitalInvest");
    despesa("Inversões Financeiras    : ", "ValorDespCapitalInvFinanceira");
    despesa("Transferências de Capital: ", "ValorDespCapitalTransfCapital");
    despesa("Outras                   : ", "ValorDespCapitalOutro");
    total("                                 TOTAL: ", [&] { return valorDe(economic::CalculaDespesaCapital(row.fonte())); });
    out.blank();
    out.text(3, QStringLiteral("2.5.3.1  Informações sobre a Despesa Empenhada - R$"));
    out.blank();
    despesa("Paga do Exercício          : ", "ValorDespEmpDespesaPaga");
    despesa("Restos a Pagar do Exercício: ", "ValorDespEmpRestosAPagar");
    // Paid plus outstanding: a plain sum of the two stored columns printed just above.
    total("                                   TOTAL: ",
          [&] { return valorDe(row.soma({"ValorDespEmpDespesaPaga", "ValorDespEmpRestosAPagar"})); });
    out.blank();
    out.text(3, QStringLiteral("2.5.3.2  Informações sobre Restos a Pagar - R$"));
    out.blank();
    despesa("a) Inscritos Referentes Exercício         : ", "ValorDespRPInscExercicio");
    despesa("b) Saldo de Exercícios Anteriores         : ", "ValorDespRPSldExercAnt");
    despesa("c) Cancelados Referentes Exercício        : ", "ValorDespRPCancRefExerc");
    despesa("d) Cancelados Ref. Exercícios Anteriores  : ", "ValorDespRPCancRefExercAnt");
    despesa("e) Pagos no Exercício (atual + anteriores): ", "ValorDespRPPagosExercicio");
    out.line([&](ReportLine& l) {
        // The final balance comes from CalculaSaldoRestosPagar and not from the five printed
        // lines; the label only states the formula.
        l.col(14).text(QStringLiteral("f) Saldo Final (a + b - c - d - e)        : "))
            .text(valorDe(economic::CalculaSaldoRestosPagar(row.fonte())));
    });
    out.blank();
}

/// One sub-item of 2.5.4 by its scheme: a flag of " " writes the line
/// "Não informado" alone; any other flag (Null too) gives the result word,
/// with which `linhas` writes the sub-item's lines. The closing blank line
/// follows either way.
void gravaResultado(ReportWriter& out, const Linha& row, const char* flagColumn, const QString& naoInformadoLinha,
                    const std::function<bool()>& ambosZero, const std::function<void(const QString&)>& linhas)
{
    // The flag is read inside out.run. When naoInformado(flag) holds, the whole sub-item is one
    // line.
    QVariant flag;
    out.run([&] { flag = row.v(flagColumn); });
    if (naoInformado(flag)) {
        out.text(3, naoInformadoLinha);
    } else {
        // Starts as one blank, and linhas receives it unchanged unless the run assigns the word.
        // ambosZero is evaluated only on this path, inside the same run.
        QString palavra = QStringLiteral(" ");
        out.run([&] { palavra = palavraResultado(flag, ambosZero()); });
        linhas(palavra);
    }
    out.blank();
}

/// The result line of a stored pair of amounts (their plain difference,
/// three blanks and the word) and the two amounts below it.
void gravaParArmazenado(ReportWriter& out, const Linha& row, const QString& resultado, const char* a,
                        const QString& rotuloA, const char* b, const QString& rotuloB, const QString& palavra)
{
    // The difference is a minus b as row.diferenca gives it. Three blanks separate it from the
    // result word.
    out.line([&](ReportLine& l) {
        l.col(3).text(resultado).text(valorDe(row.diferenca(a, b))).blanks(3).text(palavra);
    });
    out.line([&](ReportLine& l) { l.col(14).text(rotuloA).text(row.valor(a)); });
    out.line([&](ReportLine& l) { l.col(14).text(rotuloB).text(row.valor(b)); });
}

// True only when igualAZero holds for both stored columns. It is passed to palavraResultado as the
// both-zero case of the financial and economic results.
bool ambosZeroArmazenados(const Linha& row, const char* a, const char* b)
{
    return igualAZero(row.v(a)) && igualAZero(row.v(b));
}

void gravaResultados(ReportWriter& out, const Linha& row)
{
    // The three sub-items below share gravaResultado: a flag column, a "Não informado" line, a
    // both-zero test and the lines to write.
    out.text(3, QStringLiteral("2.5.4  Déficit/Superávit do Exercício"));
    out.blank();

    // 2.5.4.1, the budget result, from the revenue and expenditure totals.
    gravaResultado(
        out, row, "ResultOrcamentario", QStringLiteral("2.5.4.1  Orçamentário        : Não informado"),
        [&] {
            // The revenue total is compared with the number 0.0 and the expense total with a
            // default Money, because the two functions return different types.
            return economic::CalculaReceitaTotal(row.fonte()) == 0.0
                && economic::CalculaDespesaTotal(row.fonte()) == Money();
        },
        [&](const QString& palavra) {
            out.line([&](ReportLine& l) {
                // The revenue is converted to Money with ValorMonetario so that CalculaDiferenca
                // subtracts two Money values.
                const Money receita = economic::ValorMonetario(economic::CalculaReceitaTotal(row.fonte()));
                const Money despesa = economic::CalculaDespesaTotal(row.fonte());
                l.col(3).text(QStringLiteral("2.5.4.1  Orçamentário        : R$ "))
                    .text(valorDe(economic::CalculaDiferenca(receita, despesa)));
                l.blanks(3).text(palavra).text(QStringLiteral(" ("));
                // Only the last six characters of the aligned percentage are kept and then
                // trimmed, so the figure sits inside " (" and " %)" with no padding.
                l.text(AlinhaValor(economic::CalculaPercentResultado(row.fonte())).right(6).trimmed());
                l.text(QStringLiteral(" %)"));
            });
            out.line([&](ReportLine& l) {
                l.col(14).text(QStringLiteral("Receita Arrecadada : R$ "))
                    .text(AlinhaValor(economic::CalculaReceitaTotal(row.fonte())));
            });
            out.line([&](ReportLine& l) {
                l.col(14).text(QStringLiteral("Despesa Empenhada  : R$ "))
                    .text(valorDe(economic::CalculaDespesaTotal(row.fonte())));
            });
            out.blank();
            out.line([&](ReportLine& l) {
                // The RCL percentage comes from CalculaPercentResultRCL, is trimmed and is wrapped
                // as " (" … "%)".
                l.col(3).text(QStringLiteral("2.5.4.1.1 Percentual em Relação à RCL: ")).text(QStringLiteral(" ("));
                l.text(valorDe(economic::CalculaPercentResultRCL(row.fonte())).trimmed() + QStringLiteral("%)"));
            });
        });

    // 2.5.4.2, the financial result, from the stored assets and liabilities.
    gravaResultado(
        out, row, "ResultFinanceiro", QStringLiteral("2.5.4.2  Financeiro         : Não informado"),
        [&] { return ambosZeroArmazenados(row, "ValorAtivoFinanceiro", "ValorPassivoFinanceiro"); },
        [&](const QString& palavra) {
            gravaParArmazenado(out, row, QStringLiteral("2.5.4.2  Financeiro          : R$ "), "ValorAtivoFinanceiro",
                               QStringLiteral("Ativo Financeiro   : R$ "), "ValorPassivoFinanceiro",
                               QStringLiteral("Passivo Financeiro : R$ "), palavra);
            // The percentage over the RCL only when the assets and the RCL
            // are both above 0; the liability plays no part in the test.
            bool calculavel = false;
            // Both reads run inside out.run; calculavel stays false unless the run assigns it,
            // which leads to the "indeterminado" line.
            out.run([&] {
                calculavel = maiorQueZero(row.v("ValorAtivoFinanceiro")) && maiorQueZero(row.v("ValorRecCorrenteLiquida"));
            });
            if (calculavel) {
                out.blank();
                out.line([&](ReportLine& l) {
                    // The RCL is above zero on this branch, so the divisor is nonzero. A null
                    // difference gives AlinhaValor an empty QVariant. For example, assets of 300,
                    // liabilities of 100 and an RCL of 1000 give 200 × 100 / 1000 = 20.
                    const NullableMoney saldo = row.diferenca("ValorAtivoFinanceiro", "ValorPassivoFinanceiro");
                    const NullableNumber rcl = numberOf(row.v("ValorRecCorrenteLiquida"));
                    l.col(3).text(QStringLiteral("2.5.4.2.a Percentual em relação à RCL "));
                    l.text(AlinhaValor(saldo.isNull() ? QVariant()
                                                      : QVariant(saldo.value().toDouble() * 100.0 / rcl.value())));
                });
            } else {
                // Written when the assets or the RCL are zero, empty or negative.
                out.text(3, QStringLiteral("2.5.4.2.a Percentual em relação à RCL --> indeterminado"));
            }
            out.blank();
            out.line([&](ReportLine& l) {
                // The cash and bank balance follows on both branches of the RCL test.
                l.col(3).text(QStringLiteral("2.5.4.2.1 Saldo de Caixa e Bancos: R$ ")).text(row.valor("ValorSaldoCaixaBancos"));
            });
        });

    // 2.5.4.3, the economic result, from the stored variations.
    gravaResultado(
        out, row, "ResultEconomico", QStringLiteral("2.5.4.3  Resultado Econômico: Não informado"),
        [&] { return ambosZeroArmazenados(row, "ValorVariacoesAtivas", "ValorVariacoesPassivas"); },
        [&](const QString& palavra) {
            // The economic result has only the stored pair and its difference, with no percentage
            // line.
            gravaParArmazenado(out, row, QStringLiteral("2.5.4.3  Resultado Econômico : R$ "), "ValorVariacoesAtivas",
                               QStringLiteral("Variações Ativas   : R$ "), "ValorVariacoesPassivas",
                               QStringLiteral("Variações Passivas : R$ "), palavra);
        });
}

// ---- Items 2.5.5 to 2.12.3 -------------------------------------------------

void gravaFuncoes(ReportWriter& out, const Linha& row)
{
    out.text(3, QStringLiteral("2.5.5  Comparativo da Despesa Fixada com a Realizada (Empenhada), por Função"));
    out.blank();
    // Fixed column headings. The amounts below start at columns 40 and 60 so that they fall under
    // the dashes.
    out.text(3, QStringLiteral("Função                             Fixada Final (R$)(1)      Realizada (R$)"));
    out.text(3, QStringLiteral("-------------------------------    --------------------   -----------------"));
    for (const Funcao& funcao : kFuncoes) {
        // The two names are built fresh for each function, and their constData() is read inside
        // the line callback of the same iteration.
        const QByteArray fixa = QByteArray("ValorDespFix") + funcao.sufixo;
        const QByteArray realizada = QByteArray("ValorDespReal") + funcao.sufixo;
        out.line([&](ReportLine& l) {
            l.col(3).text(QString::fromUtf8(funcao.nome));
            l.col(40).text(row.valor(fixa.constData()));
            l.col(60).text(row.valor(realizada.constData()));
        });
    }
    // Footnote for the "(1)" in the fixed-final heading.
    out.text(3, QStringLiteral("(1) Inicial + Créditos Suplementares + Créditos Especiais e Extraordinários"));
    out.blank();
}

void gravaSaldosDevedores(ReportWriter& out, const Linha& row)
{
    out.line([&](ReportLine& l) {
        // Both debit balances are trimmed, so they follow "R$ " directly.
        l.col(3).text(QStringLiteral("2.6.4  Saldo devedor de operação orçamentária de crédito: R$ "))
            .text(row.valor("SaldoDevedorOperOrcamCredito").trimmed());
    });
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("2.6.5 - Saldo devedor de ARO's : R$ ")).text(row.valor("SaldoDevedorAROs").trimmed());
    });
    out.blank();
}

void gravaEndividamento(ReportWriter& out, const Linha& row)
{
    // The total adds the floating debt and both funded debts. 2.7.2 below adds only the two funded
    // ones.
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("2.7  Endividamento - Final do Exercício: R$ "));
        l.text(valorDe(row.soma({"ValorDividaFlutuante", "ValorDividaFundadaInterna", "ValorDividaFundadaExterna"}))
                   .trimmed());
    });
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("2.7.1  Dívida Flutuante: R$")).text(row.valor("ValorDividaFlutuante"));
    });
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("2.7.1.1 Percentual em Relação à RCL: "))
            .text(valorDe(economic::CalculaPercentDividaFlutRCL(row.fonte())));
    });
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("2.7.2  Dívida Fundada  : R$"))
            .text(valorDe(row.soma({"ValorDividaFundadaInterna", "ValorDividaFundadaExterna"})));
    });
    out.blank();
    out.line([&](ReportLine& l) { l.col(12).text(QStringLiteral("Interna: R$")).text(row.valor("ValorDividaFundadaInterna")); });
    out.line([&](ReportLine& l) { l.col(12).text(QStringLiteral("Externa: R$")).text(row.valor("ValorDividaFundadaExterna")); });
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("2.7.2.1 Percentual em Relação à RCL: "))
            .text(valorDe(economic::CalculaPercentDividaFundRCL(row.fonte())));
    });
    out.blank();
    const auto precatorio = [&](const char* label, const char* column) {
        out.line([&](ReportLine& l) { l.col(3).text(QString::fromUtf8(label)).text(row.valor(column)); });
    };
    // The court-order total and its two breakdowns are all printed as stored; none is summed from
    // the others.
    precatorio("2.7.3 Dívida Ref. à Precatórios Judiciais: R$ ", "ValorPrecatJudiciais");
    precatorio("      Vencidos no Exercício              : R$ ", "ValorPrecatJudicExercicio");
    precatorio("      Vencidos em Exercícios Anteriores  : R$ ", "ValorPrecatJudicExAnterior");
    out.blank();

    // 2.8 is the plain sum of the operational transfers and the economic subsidies, trimmed after
    // "R$ ".
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("2.8  Valor das Transferências Intragovernamentais R$ "));
        l.text(valorDe(row.soma({"ValorTransfIntragovOperacional", "ValorTransfIntragovSubvencao"})).trimmed());
    });
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(10).text(QStringLiteral("Transferências Operacionais    : R$")).text(row.valor("ValorTransfIntragovOperacional"));
    });
    out.line([&](ReportLine& l) {
        l.col(10).text(QStringLiteral("Subvenções Econômicas          : R$")).text(row.valor("ValorTransfIntragovSubvencao"));
    });
    out.blank();
}

/// The variation of the active debt between the previous-year total and
/// the final balance (item 2.9).
QString variacaoDividaAtiva(Money anterior, Money saldoFinal)
{
    // A zero previous balance cannot be divided by, so the word "Impossível calcular" replaces the
    // percentage.
    if (anterior == Money())
        return QStringLiteral("Impossível calcular");
    const auto percentual = [&](Money diferenca) {
        return AlinhaValor(diferenca.toDouble() / anterior.toDouble() * 100.0).trimmed() + QStringLiteral(" %");
    };
    // The percentage is always taken over the previous balance. For example, 200 before and 250
    // now gives 50 / 200 × 100 = 25, printed as "Crescimento de" followed by the aligned 25 and "
    // %".
    if (saldoFinal > anterior)
        return QStringLiteral("Crescimento de ") + percentual(economic::CalculaDiferenca(saldoFinal, anterior));
    if (saldoFinal < anterior)
        return QStringLiteral("Reduçao de ") + percentual(economic::CalculaDiferenca(anterior, saldoFinal));
    // Reached only when the two balances are equal.
    return QStringLiteral("Não houve");
}

void gravaDividaAtiva(ReportWriter& out, const Linha& row)
{
    // The two totals count an empty column as 0: a row another form created
    // prints whole.
    Money anterior;
    Money saldoFinal;
    out.run([&] {
        // Each column goes through valorOuZero before the sums.
        const auto coluna = [&](const char* column) { return valorOuZero(row.v(column)); };
        anterior = economic::SomaValores(coluna("ValorSldExercAntTributaria"), coluna("ValorSldExercAntNaoTributaria"));
        Money saldo = economic::SomaValores(coluna("ValorInscrExercTributaria"), coluna("ValorInscrExercNaoTributaria"));
        // The balance is built in this order: registered plus previous, minus received, minus
        // cancelled. For example, 1000 previous, 200 registered, 300 received and 50 cancelled
        // give 850.
        saldo = economic::SomaValores(saldo, anterior);
        saldo = economic::CalculaDiferenca(
            saldo, economic::SomaValores(coluna("ValorCobExercTributaria"), coluna("ValorCobExercNaoTributaria")));
        saldoFinal = economic::CalculaDiferenca(
            saldo, economic::SomaValores(coluna("ValorCancExercTributaria"), coluna("ValorCancExercNaoTributaria")));
    });

    // Label at column 10. The value function runs inside the line callback.
    const auto linha = [&](const QString& label, const std::function<QString()>& value) {
        out.line([&](ReportLine& l) { l.col(10).text(label).text(value()); });
    };
    const QString tributaria = QStringLiteral("Tributária     : ");
    const QString naoTributaria = QStringLiteral("Não Tributária : ");
    const QString total = QStringLiteral("         TOTAL : ");
    /// A group of two columns and their plain total.
    const auto grupo = [&](const QString& heading, const char* tributo, const char* outro, bool plainTotal) {
        out.text(3, heading);
        linha(tributaria, [&] { return row.valor(tributo); });
        linha(naoTributaria, [&] { return row.valor(outro); });
        linha(total, [&] { return plainTotal ? valorDe(row.soma({tributo, outro})) : valorDe(anterior); });
        out.blank();
    };
    out.text(3, QStringLiteral("2.9  Dívida Ativa "));
    out.blank();
    grupo(QStringLiteral("Saldo do Exercício Anterior - (R$)"), "ValorSldExercAntTributaria",
          "ValorSldExercAntNaoTributaria", false);
    grupo(QStringLiteral("(+) Inscrição no Exercício - (R$)"), "ValorInscrExercTributaria",
          "ValorInscrExercNaoTributaria", true);
    grupo(QStringLiteral("(-) Recebido no Exercício - (R$)"), "ValorCobExercTributaria", "ValorCobExercNaoTributaria",
          true);
    grupo(QStringLiteral("(-) Cancelado no Exercício - (R$)"), "ValorCancExercTributaria",
          "ValorCancExercNaoTributaria", true);
    out.text(3, QStringLiteral("(=) Saldo do Exercício - (R$)"));
    // The per-kind final balance adds and subtracts moneyOf of the four stored columns of that
    // kind. The total line below uses saldoFinal from the run instead.
    const auto saldo = [&](const char* anteriorCol, const char* inscritoCol, const char* cobradoCol,
                           const char* canceladoCol) {
        return valorDe(moneyOf(row.v(anteriorCol)) + moneyOf(row.v(inscritoCol)) - moneyOf(row.v(cobradoCol))
                       - moneyOf(row.v(canceladoCol)));
    };
    linha(tributaria, [&] {
        return saldo("ValorSldExercAntTributaria", "ValorInscrExercTributaria", "ValorCobExercTributaria",
                     "ValorCancExercTributaria");
    });
    linha(naoTributaria, [&] {
        return saldo("ValorSldExercAntNaoTributaria", "ValorInscrExercNaoTributaria", "ValorCobExercNaoTributaria",
                     "ValorCancExercNaoTributaria");
    });
    // The total uses saldoFinal from the run above, the same figure variacaoDividaAtiva compares.
    linha(total, [&] { return valorDe(saldoFinal); });
    out.blank();
    QString variacao;
    // Starts empty. The variation line prints whatever the run assigned, or nothing.
    out.run([&] { variacao = variacaoDividaAtiva(anterior, saldoFinal); });
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("Variação da Dívida Ativa em Relação ao Exercício Anterior: ")).text(variacao);
    });
    out.blank();
}

/// A line of an amount at column 58 and, when given, its percentage at
/// column 77; a label past column 57 sends them to the next line.
void linhaAplicacao(ReportWriter& out, const QString& label, const std::function<QString()>& amount,
                    const std::function<QString()>& percent = {})
{
    out.line([&](ReportLine& l) {
        l.col(3).text(label).col(58).text(amount());
        // A default-constructed std::function tests false, so lines given no rate carry neither a
        // percentage nor " %".
        if (percent)
            l.col(77).text(percent()).text(QStringLiteral(" %"));
    });
}

void gravaEnsino(ReportWriter& out, const Linha& row)
{
    // Both helpers wrap a column read in a deferred function. They capture the row by reference
    // and the column pointer by value, and the string literals they point to have static storage.
    const auto valor = [&](const char* column) { return std::function<QString()>([&row, column] { return row.valor(column); }); };
    const auto taxa = [&](const char* column) { return std::function<QString()>([&row, column] { return row.taxa(column); }); };
    out.text(3, QStringLiteral("2.10    Aplicação na Manutenção e Desenvolvimento do Ensino"));
    out.text(3, QStringLiteral("        Fundamentação: Artigo 212 da Constituição Federal, Artigo 60 do A.D.C.T."));
    out.text(3, QStringLiteral("                       Emenda Constitucional nº 53/06."));
    out.text(3, QStringLiteral("                       Lei Federal nº 11.494, de 20/07/2007 (Lei do FUNDEB)"));
    out.blank();
    linhaAplicacao(out, QStringLiteral("2.10.1    Receitas de Impostos, Proprios e Transferidos R$ "),
                   [&] { return valorDe(economic::CalculaReceitasImpTransf(row.fonte())); });
    out.blank();
    out.text(3, QStringLiteral("2.10.1.1  Valores e Percentuais Aplicados"));
    linhaAplicacao(out, QStringLiteral("          Aplicação de Recursos no Ensino - Total: R$ "),
                   valor("ValorAplicadoEnsino"),
                   [&] { return AlinhaValor(economic::CalcPercentEducacao(row.fonte())).right(6); });
    linhaAplicacao(out, QStringLiteral("          Valor mínimo a ser aplicado            : R$ "),
                   valor("ValorMinimoAplicadoEnsino"), taxa("PercentMinimoAplicadoEnsino"));
    out.blank();
    out.text(3, QStringLiteral("2.10.2    Aplicação nos Níveis de Ensino"));
    linhaAplicacao(out, QStringLiteral("          Fundamental                               : R$ "),
                   valor("ValorAplicadoEnsFundamental"), taxa("PercentAplicadoEnsFundamental"));
    linhaAplicacao(out, QStringLiteral("          Educação Infantil                         : R$ "),
                   valor("ValorAplicadoEducacaoInfantil"), taxa("PercentAplicadoEducacaoInfanti"));
    linhaAplicacao(out, QStringLiteral("          Educação Especial                         : R$ "),
                   valor("ValorAplicadoEducacaoEspecial"), taxa("PercentAplicadoEducacaoEspecial"));
    linhaAplicacao(out, QStringLiteral("          Educação de Jovens e  Adultos (fudamental): R$ "),
                   valor("ValorAplicadoEducacaoAdulto"), taxa("PercentAplicadoEducacaoAdulto"));
    out.blank();
    out.text(3, QStringLiteral("2.10.3    Fundo de Manutenção e Desenvolvimento da Educação"));
    // The fund value from CalculaValorFUNDEF is placed at column 70, past the long label.
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("          Básica e de Valorização dos Profissionais da Educação: R$ "));
        l.col(70).text(valorDe(economic::CalculaValorFUNDEF(row.fonte())));
    });
    out.blank();
    out.text(3, QStringLiteral("2.10.3.1 - Formação do Fundo"));
    // Retention and transfer have no rate, so only their amounts are printed.
    linhaAplicacao(out, QStringLiteral("           Retenção / Contribuição: R$ "), valor("FormacaoFundoRetencao"));
    linhaAplicacao(out, QStringLiteral("           Transferência / Retorno: R$ "), valor("FormacaoFundoTransferencia"));
    out.blank();
    linhaAplicacao(out, QStringLiteral("2.10.3.1.1 Recebimento de aplicações financeiras: R$ "),
                   valor("ValorRecebimentoFUNDEF"), taxa("PercentRecebimentoFUNDEF"));
    out.blank();
    out.text(3, QStringLiteral("2.10.3.1.2 Aplicação dos Recursos do Fundo"));
    out.text(3, QStringLiteral("           Pagamento de Professores em "));
    linhaAplicacao(out, QStringLiteral("           Efetivo Exercício do Magistério      : R$ "),
                   valor("ValorPagoProfessores"), taxa("PercentPagoProfessores"));
    linhaAplicacao(out, QStringLiteral("           Demais Despesas  da Educação Básica  : R$ "),
                   valor("ValorDespEnsinoFundamental"), taxa("PercentDespEnsinoFundamental"));
    out.blank();
    linhaAplicacao(out, QStringLiteral("2.10.3.2  Rendimento de Aplicação Financeira: R$ "),
                   valor("ValorRendAplicFinanceira"), taxa("PercentRendAplicFinanceira"));
    out.blank();
    out.text(3, QStringLiteral("2.10.3.3  Conta vinculada ao FUNDEB"));
    linhaAplicacao(out, QStringLiteral("          Saldo disponível final apurado em 31/12: R$ "),
                   valor("SaldoDisponivelApuradoFUNDEB"));
    out.blank();
    out.text(3, QStringLiteral("2.10.3.4  Saldo bancário conciliado da"));
    linhaAplicacao(out, QStringLiteral("          conta vinculada ao FUNDEB em 31/12     : R$ "),
                   valor("SaldoConciliadoFUNDEB"));
    out.blank();
    out.text(3, QStringLiteral("2.10.4    Valor da (in)Suficiência Financeira"));
    linhaAplicacao(out, QStringLiteral("          de Restos à Pagar: R$ "), valor("ValorSufFinancRPEnsino"));
    out.blank();
}

void gravaPessoal(ReportWriter& out, const Linha& row)
{
    // The header has two lines, plus a third for exercises from "2001" on: an exercise of "2000"
    // prints two lines and "2005" prints three.
    out.text(3, QStringLiteral("2.11      Pessoal (Lei Complementar 82/95 - Lei Camata, até maio/1999)"));
    out.text(3, QStringLiteral("                  (Lei Complementar 96/99, a partir de junho/1999)"));
    out.blank();
    // The exercise is compared as text.
    if (frame::g().gAnoExercicio >= QLatin1String("2001"))
        out.text(3, QStringLiteral("                (Lei Complementar nº 101/00, a partir de maio/2000)"));
    out.line([&](ReportLine& l) {
        // Amount after the label at column 14, and the executive's payroll rate at column 58.
        l.col(14).text(QStringLiteral("Valor Despendido com Pessoal: R$ ")).text(row.valor("ValorAplicPesExecutivo"));
        l.col(58).text(row.taxa("PercentAplicPesExecutivo")).text(QStringLiteral(" %"));
    });
    out.blank();
}

void gravaSaude(ReportWriter& out, const Linha& row)
{
    out.text(3, QStringLiteral("2.12      Aplicação nas Ações e Serviços Públicos de Saúde"));
    out.text(3, QStringLiteral("          Fundamentação: Emenda Constitucional nº 29, de 13 de Setembro de 2000"));
    out.blank();
    out.text(3, QStringLiteral("2.12.1    Base de Cálculo"));
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("2.12.1.1  Receita de Impostos Próprios e Transferidos: R$ "))
            .text(row.valor("BaseCalculoAcoesServicosSaude"));
    });
    out.blank();
    out.text(3, QStringLiteral("2.12.2    Aplicação"));
    // Value and percentage use columns 17 and 57. The history lines below keep the same two
    // columns.
    out.line([&](ReportLine& l) { l.col(17).text(QStringLiteral("2.12.2.1 - Valor  : R$ ")).text(row.valor("ValorAplicacao")); });
    out.line([&](ReportLine& l) {
        l.col(17).text(QStringLiteral("2.12.2.2   Percentual        :"));
        l.col(57).text(row.taxa("PercentAplicacao")).text(QStringLiteral(" %"));
    });
    out.blank();
    out.text(3, QStringLiteral("2.12.3    Histórico das Aplicações"));
    // Eight fixed years, PercentAplicacao2000 to PercentAplicacao2007. Each one is printed through
    // row.valor, as an amount format, followed by " %".
    for (int ano = 2000; ano <= 2007; ++ano) {
        const QByteArray column = "PercentAplicacao" + QByteArray::number(ano);
        out.line([&](ReportLine& l) {
            l.col(17).text(QStringLiteral("Ano de %1 - Percentual").arg(ano));
            l.col(57).text(row.valor(column.constData())).text(QStringLiteral(" %"));
        });
    }
}

}  // namespace

// Writes every item, with 2.5.5 placed between 2.5.4 and the 2.6 items. gravaOperacoesCredito
// writes 2.6 to 2.6.3, then gravaSaldosDevedores writes 2.6.4 and 2.6.5.
void GravaEconomicoFinanceiro(ReportWriter& out)
{
    const ReportQuery rs = abreLinha(out);
    if (gravaAbertura(out, rs)) {
        // The Linha is built only after gravaAbertura has confirmed that the query has a row.
        const Linha row(rs);
        gravaOrcamento(out, row);
        gravaAutorizacoes(out, row);
        gravaCreditosAdicionais(out, row);
        gravaReceitas(out, row);
        gravaDespesas(out, row);
        gravaResultados(out, row);
        gravaFuncoes(out, row);
        gravaOperacoesCredito(out, row);
        gravaSaldosDevedores(out, row);
        gravaEndividamento(out, row);
        gravaDividaAtiva(out, row);
        gravaEnsino(out, row);
        gravaPessoal(out, row);
        gravaSaude(out, row);
    }
    gravaFecho(out);
}

// Same opening and closing as the full report, but only 2.3, 2.4, the 2.5 heading with 2.5.1, and
// 2.6 to 2.6.3 are written. The "2.5" heading appears here because gravaCreditosAdicionais writes
// it.
void GravaEconomicoFinanceiroApos2009(ReportWriter& out)
{
    const ReportQuery rs = abreLinha(out);
    if (gravaAbertura(out, rs)) {
        const Linha row(rs);
        gravaAutorizacoes(out, row);
        gravaCreditosAdicionais(out, row);
        // One more blank line between 2.5.1 and 2.6, beyond the one gravaCreditosAdicionais
        // already ends with.
        out.blank();
        gravaOperacoesCredito(out, row);
    }
    gravaFecho(out);
}

}  // namespace printing
