#include "questionnaire/economic/EconomicHandlerTable.h"

namespace economic {

namespace {

using S = EntryStep;

/// Rows of several boxes that do the same.
void add(QList<EntryHandlerRow>& rows, std::initializer_list<const char*> boxes, const QList<EntryStep>& keyUp,
         const QList<EntryStep>& lostFocus = {}, bool clickKeepsComma = false)
{
    for (const char* b : boxes)
        rows.append({QString::fromLatin1(b), keyUp, lostFocus, clickKeepsComma});
}

QList<EntryHandlerRow> build()
{
    QList<EntryHandlerRow> r;
    // Pages 2 and 3, revenue: the own taxes feed the tax revenue base and
    // the total collected, the other revenue the total only, the tax share
    // of the transfers the base only. Nothing is recomputed on leaving.
    add(r, {"txtValorRecIPTU", "txtValorRecISS", "txtValorRecDividaAtiva", "txtValorRecOutros"},
        {S::ReceitasResultImpostos, S::ResultadoOrcamentario});
    add(r, {"txtValorRecTaxas", "txtValorRecContribuicao", "txtValorRecTransfEstado", "txtValorRecTransfUniao",
            "txtValorRecCorrenteOutro", "txtValorRecEmprestimo", "txtValorRecFinanciamento",
            "txtValorRecCapitalOutro"},
        {S::ResultadoOrcamentario});
    add(r, {"txtValorRecImpTranfEstado", "txtValorRecImpTranfUniao"}, {S::ReceitasResultImpostos});

    // Page 4: the net current revenue feeds every figure taken over it.
    add(r, {"txtValorRecCorrenteLiquida"},
        {S::ResultadoOrcamentario, S::PercentDividaFlutRCL, S::PercentDividaFundRCL, S::PercentPessoal,
         S::ResultadoFinanceiro});
    add(r, {"txtValorDespCusteio", "txtValorDespTransfCorrente", "txtValorDespOutra", "txtValorDespCapitalInvest",
            "txtValorDespCapitalInvFinanceira", "txtValorDespCapitalTransfCapital", "txtValorDespCapitalOutro"},
        {S::ResultadoOrcamentario});

    // Page 5: boxes (a) to (e) of the restos a pagar; a click into (d)
    // keeps the comma flag.
    add(r, {"txtValorDespRPInscExercicio", "txtValorDespRPSldExercAnt", "txtValorDespRPCancRefExerc"},
        {S::ConfereRestosAPagar}, {S::SaldoRestosAPagar});
    add(r, {"txtValorDespRPCancRefExercAnt"}, {S::ConfereRestosAPagar}, {S::SaldoRestosAPagar}, true);
    add(r, {"txtValorDespRPPagosExercicio"}, {S::ConfereRestosAPagar}, {S::SaldoRestosAPagar});

    // Page 6: the financial and economic results follow the formatted
    // amount once more on leaving.
    add(r, {"txtValorAtivoFinanceiro", "txtValorPassivoFinanceiro"}, {S::ResultadoFinanceiro},
        {S::ResultadoFinanceiro});
    add(r, {"txtValorVariacoesAtivas", "txtValorVariacoesPassivas"}, {S::ResultadoEconomico},
        {S::ResultadoEconomico});

    // Pages 10 and 11: debts over the net current revenue and the court
    // orders. The external funded debt recomputes on leaving only; the
    // court orders on their keys only.
    add(r, {"txtValorDividaFlutuante"}, {S::PercentDividaFlutRCL}, {S::PercentDividaFlutRCL});
    add(r, {"txtValorDividaFundadaInterna"}, {S::PercentDividaFundRCL}, {S::PercentDividaFundRCL});
    add(r, {"txtValorDividaFundadaExterna"}, {}, {S::PercentDividaFundRCL});
    add(r, {"txtValorPrecatJudicExercicio", "txtValorPrecatJudicExAnterior"}, {S::DividaRefPrecatorios});

    // Page 12: every box checks the two balances at its keys; all but the
    // non-tax previous balance recompute them on leaving.
    add(r, {"txtValorSldExercAntTributaria"}, {S::ConfereDividaAtiva}, {S::SaldoDividaAtiva});
    add(r, {"txtValorSldExercAntNaoTributaria"}, {S::ConfereDividaAtiva});
    add(r, {"txtValorInscrExercTributaria", "txtValorInscrExercNaoTributaria", "txtValorCobExercTributaria",
            "txtValorCobExercNaoTributaria", "txtValorCancExercTributaria", "txtValorCancExercNaoTributaria"},
        {S::ConfereDividaAtiva}, {S::SaldoDividaAtiva});

    // Page 13: the amount applied in education.
    add(r, {"txtValorAplicadoEnsino"}, {S::ReceitasResultImpostos}, {S::ReceitasResultImpostos});

    // Pages 15 to 17: the fund on its keys only, personnel and health on
    // their keys and on leaving; the health base recomputes nothing.
    add(r, {"txtFormacaoFundoRetencao", "txtFormacaoFundoTransferencia", "txtValorRecebimentoFUNDEF"},
        {S::ValorFUNDEF});
    add(r, {"txtValorAplicPesExecutivo"}, {S::PercentPessoal}, {S::PercentPessoal});
    add(r, {"txtValorAplicacao"}, {S::PercentAplicacaoSaude}, {S::PercentAplicacaoSaude});
    return r;
}

}  // namespace

const QList<EntryHandlerRow>& economicEntryHandlers()
{
    static const QList<EntryHandlerRow> rows = build();
    return rows;
}

}  // namespace economic
