#pragma once

#include <QList>
#include <QString>

namespace economic {

/// One piece of work a box of the economic-financial form runs when a key
/// comes up in it or when it is left, after the entry step of its kind.
enum class EntryStep {
    ReceitasResultImpostos,
    ResultadoOrcamentario,
    ResultadoFinanceiro,
    ResultadoEconomico,
    PercentDividaFlutRCL,
    PercentDividaFundRCL,
    PercentPessoal,
    PercentAplicacaoSaude,
    ValorFUNDEF,
    DividaRefPrecatorios,
    /// The restos a pagar balance rewritten; a negative one is let be.
    SaldoRestosAPagar,
    /// The active-debt balances and variation rewritten; a negative one is let be.
    SaldoDividaAtiva,
    /// The restos a pagar balance rewritten; a negative one is refused: the
    /// box the key came up in goes back to zero, selected.
    ConfereRestosAPagar,
    /// The same refusal for the two active-debt balances.
    ConfereDividaAtiva,
};

/// What one box of the form does beyond the entry of its kind.
struct EntryHandlerRow {
    /// Design name of the box.
    QString box;
    /// At every key release in the box, whatever the key, in this order.
    QList<EntryStep> keyUp;
    /// When the box is left, after its text is shown formatted.
    QList<EntryStep> lostFocus;
    /// A click selects the text but leaves the comma flag as it is.
    bool clickKeepsComma = false;
};

/// The boxes of the seventeen pages that recompute or check something, in
/// the order of the pages. A box not listed only takes its entry.
const QList<EntryHandlerRow>& economicEntryHandlers();

}  // namespace economic
