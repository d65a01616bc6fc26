/*
 * Judges the open issues of the economic-financial form up to 2008 against the closing screen. A
 * fixed rule table, built once, pairs each rule's texts with a test on a Tela. The Tela reads
 * single fields through valorRegra and reads groups of fields through the module's sum
 * computations, each wrapped by soma so that an overflow counts as zero.
 * verificaEconomicoFinanceiro walks the table in order, skips the two contract rules unless a
 * contract count above zero is shown, and collects the issue of every test that returns true.
 */
#include "questionnaire/economic/EconomicoFinanceiroRules.h"

#include "platform/errors/RunTimeError.h"
#include "platform/format/Format.h"
#include "questionnaire/economic/EconomicRuleTexts.h"
#include "questionnaire/economic/Indicators.h"
#include "questionnaire/economic/ValueSource.h"

#include <functional>

namespace economic {

using platform::Money;

namespace {

/// A sum of the module computations; past the money range it counts as
/// zero, as one field past the range does on the screen.
Money soma(const std::function<Money()>& computation)
{
    // Only an overflow is absorbed: any other run-time error number, or an exception of another
    // type, propagates to the caller unchanged.
    try {
        return computation();
    } catch (const platform::RunTimeError& e) {
        if (e.number() != platform::RunTimeError::Overflow)
            throw;
        return Money();
    }
}

/// What the rules read of the closing screen.
class Tela {
public:
    // Holds a reference to the screen, so a Tela must not outlive it; verificaEconomicoFinanceiro
    // builds one per call for that reason.
    explicit Tela(const ScreenSource& screen) : m_screen(screen) {}

    const ScreenSource& screen() const { return m_screen; }
    Money valor(const char* field) const { return valorRegra(m_screen, QString::fromLatin1(field)); }
    bool zero(const char* field) const { return valor(field) == Money(); }
    // True only when every listed field reads zero; an empty list gives true.
    bool zero(std::initializer_list<const char*> fields) const
    {
        for (const char* field : fields) {
            if (!zero(field))
                return false;
        }
        return true;
    }
    // True as soon as one listed field reads zero; an empty list gives false.
    bool algumZero(std::initializer_list<const char*> fields) const
    {
        for (const char* field : fields) {
            if (zero(field))
                return true;
        }
        return false;
    }
    // Two overloads let the table pass computations that take either a ScreenSource or a
    // ValueSource. Both run on the same screen through economic::soma, so an overflow anywhere in
    // the sum reads zero.
    Money soma(Money (*computation)(const ScreenSource&)) const
    {
        return economic::soma([&] { return computation(m_screen); });
    }
    Money soma(Money (*computation)(const ValueSource&)) const
    {
        return economic::soma([&] { return computation(m_screen); });
    }

private:
    const ScreenSource& m_screen;
};

/// One rule: its open-issue texts, whether it is judged only when contracts
/// of item 2.6.1 were made, and the test that fails it.
struct Regra {
    frame::OpenIssue issue;
    // Set only by rules 25 and 26; verificaEconomicoFinanceiro then skips the rule unless the
    // contract count is above zero.
    bool soComContratos = false;
    // Returns true when the rule fails, which adds its issue to the result.
    std::function<bool(const Tela&)> falha;
};

// Converts from UTF-8 because the table's literals carry accented characters.
frame::OpenIssue texto(int numero, const char* item, const char* descricao, const char* mensagem)
{
    return {numero, QString::fromUtf8(item), QString::fromUtf8(descricao), QString::fromUtf8(mensagem)};
}

// Messages shared by several rules; kImpostos is the description title that rules 11 and 12 share.
const char* const kInformar = "Considera-se que o Município possua e deva informar este valor.";
const char* const kEmpenhada = "Considera-se que o Município tenha ao menos um tipo de Despesa Empenhada.";
const char* const kImpostos = "Receitas Resultantes de Impostos";

const QList<Regra>& regras()
{
    // Built on the first call and kept afterwards; the list order is the report order. Comparisons
    // use sums that already read zero on overflow, so in rule 19 an overflowing total set against
    // a nonzero committed expense fails the rule. Rules 13 and 14 fail when the transfer value is
    // strictly below the matching tax-transfer value. Rule 24 fails only when the fixed and the
    // realized sums are both zero.
    static const QList<Regra> table = {
        {texto(1, "2.1", "Lei Orçamentária", "Dado obrigatório não informado."), false,
         [](const Tela& t) { return t.zero("txtLeiOrcamentaria"); }},
        {texto(2, "2.2 ", "Valor das Despesas Fixadas e Receitas Estimadas para o Exercício", kInformar), false,
         [](const Tela& t) { return t.zero("txtValorDespesaFixada"); }},
        {texto(3, "2.2.1 ", "Valor da Despesa Fixada Final", kInformar), false,
         [](const Tela& t) { return t.zero("txtValorDespesaFixadaFinal"); }},
        {regra08CreditosAdicionais(), false, [](const Tela& t) { return t.soma(SomaCredAdicionais) == Money(); }},
        {texto(9, "2.5.2 ", "Receitas Tributárias",
               "Considera-se que o Município tenha ao menos um tipo de Receita Tributária."),
         false,
         [](const Tela& t) {
             // Calls economic::soma directly rather than Tela::soma because the tested value is
             // ValorMonetario of the computation; the lambda wraps both, so an overflow in either
             // reads zero.
             return soma([&] { return ValorMonetario(CalculaReceitaTributaria(t.screen())); }) == Money();
         }},
        {texto(10, "2.5.2 ", "Transferências Correntes",
               "Considera-se que o Município tenha ao menos um tipo de Transferência Corrente."),
         false, [](const Tela& t) { return t.soma(CalculaTransferencias) == Money(); }},
        {texto(11, "2.5.2.1 ", kImpostos,
               "Considera-se que o Município tenha ao menos um tipo de Receita Resultante de Impostos Própria."),
         false, [](const Tela& t) { return t.zero("txtValorRecImpPropria"); }},
        {texto(12, "2.5.2.1 ", kImpostos,
               "Considera-se que o Município tenha ao menos um tipo de Receita Resultante de Transferências "
               "(Estado ou União)."),
         false, [](const Tela& t) { return t.soma(CalculaImpTransferidos) == Money(); }},
        {texto(13, "2.5.2.1 ", "Receitas Resultantes de Impostos - Transferências do Estado",
               "Considera-se que o Valor das Transferências do Estado deve ser igual ou menor que o item 2.5.2 - "
               "Transferências Correntes do Estado."),
         false,
         [](const Tela& t) { return t.valor("txtValorRecTransfEstado") < t.valor("txtValorRecImpTranfEstado"); }},
        {texto(14, "2.5.2.1 ", "Receitas Resultantes de Impostos - Transferências da União",
               "Considera-se que o Valor das Transferências da União deve ser igual ou menor que o item 2.5.2 - "
               "Transferências Correntes da União."),
         false,
         [](const Tela& t) { return t.valor("txtValorRecTransfUniao") < t.valor("txtValorRecImpTranfUniao"); }},
        {texto(15, "2.5.2.2 ", "Receita Corrente Líquida - RCL", kInformar), false,
         [](const Tela& t) { return t.zero("txtValorRecCorrenteLiquida"); }},
        {texto(16, "2.5.3 ", "Total da Despesa Empenhada - Corrente", kEmpenhada), false,
         [](const Tela& t) { return t.soma(CalculaDespesaCorrente) == Money(); }},
        {texto(17, "2.5.3 ", "Total da Despesa Empenhada - Capital", kEmpenhada), false,
         [](const Tela& t) { return t.soma(CalculaDespesaCapital) == Money(); }},
        {texto(18, "2.5.3.1 ", "Informações sobre a Despesa Empenhada", kEmpenhada), false,
         [](const Tela& t) { return t.soma(CalculaDespesaEmpenhada) == Money(); }},
        {texto(19, "2.5.3 ", "Informações sobre a Despesa Empenhada",
               "A somatória das Despesas Correntes com as Despesas de Capital não pode ser diferente do total da "
               "Despesa Empenhada."),
         false, [](const Tela& t) { return t.soma(CalculaDespesaTotal) != t.soma(CalculaDespesaEmpenhada); }},
        {texto(20, "2.5.3.2 ", "Informações sobre Restos a Pagar",
               "Considera-se que o Município possua informações sobre Restos a Pagar."),
         false,
         [](const Tela& t) {
             // Fails only when all five residual-payment fields read zero; one nonzero field is
             // enough to pass.
             return t.zero({"txtValorDespRPInscExercicio", "txtValorDespRPSldExercAnt", "txtValorDespRPCancRefExerc",
                            "txtValorDespRPCancRefExercAnt", "txtValorDespRPPagosExercicio"});
         }},
        {texto(21, "2.5.4.2 ", "Resultado Financeiro",
               "Considera-se que o Município possua informações sobre Ativo Financeiro e Passivo Financeiro."),
         false, [](const Tela& t) { return t.zero({"txtValorAtivoFinanceiro", "txtValorPassivoFinanceiro"}); }},
        {texto(22, "2.5.4.2.1 ", "Saldo de Caixa e Bancos", kInformar), false,
         [](const Tela& t) { return t.zero("txtValorSaldoCaixaBancos"); }},
        {texto(23, "2.5.4.3 ", "Resultado Econômico",
               "Considera-se que o Município possua informações sobre Variações Ativas e Variações Passivas."),
         false, [](const Tela& t) { return t.zero({"txtValorVariacoesAtivas", "txtValorVariacoesPassivas"}); }},
        {texto(24, "2.5.5 ", "Comparativo da Despesa Fixada com a Realizada(Empenhada), por Função",
               "Considera-se que o Município possua e deva prestar tais informações."),
         false,
         [](const Tela& t) { return t.soma(SomaDespFixa) == Money() && t.soma(SomaDespReal) == Money(); }},
        {regra25ValoresGlobais(), true, [](const Tela& t) { return t.soma(SomaValorGlobalOper) == Money(); }},
        {regra26Percentuais(), true, [](const Tela& t) { return t.soma(SomaPercentRecArrecadada) == Money(); }},
        {texto(30, "2.9 ", "Dívida Ativa",
               "A somatória dos valores Recebidos e Cancelados no Exercício não pode ser superior à dos ítens "
               "Saldo do Exerc. Anterior e Inscrição no Exercício."),
         false, [](const Tela& t) { return t.soma(SomaCobCancDividaAtiva) > t.soma(SomaSldInscrDividaAtiva); }},
        {texto(31, "2.10.1.1 ", "Valor Aplicado no Ensino no Exercício",
               "O valor aplicado no exercício deve ser maior que zero e não superior ao valor lançado no ítem "
               "2.10.1."),
         false,
         [](const Tela& t) {
             // Fails in two cases: the applied value reads zero, or it exceeds
             // txtValorReceitasImpTransf. For example, 100,00 applied against 80,00 fails, and
             // 80,00 against 80,00 passes.
             return t.zero("txtValorAplicadoEnsino")
                 || t.valor("txtValorAplicadoEnsino") > t.valor("txtValorReceitasImpTransf");
         }},
        {texto(32, "2.10.1.1 ", "Valor Mínimo a ser Aplicado no Ensino",
               "O valor aplicado no exercício deve ser maior que zero."),
         false, [](const Tela& t) { return t.zero("txtValorMinimoAplicadoEnsino"); }},
        {texto(33, "2.10.1.1 ", "Percentual Mínimo a ser Aplicado no Ensino",
               "O percentual mínimo não corresponde ao valor mínimo."),
         false, [](const Tela& t) { return !CalculaMinimoEnsino(t.screen()); }},
        {texto(34, "2.10.2", "Aplicação nos Níveis de Ensino", "Os campos deste ítem devem ser maiores que zero."),
         false,
         [](const Tela& t) {
             // Unlike rules 20, 21 and 23, which fail only when all their fields are zero, this
             // rule fails when any one of the four values or percentages reads zero.
             return t.algumZero({"txtValorAplicadoEnsFundamental", "txtValorAplicadoEducacaoInfantil",
                                 "txtPercentAplicadoEnsFundamental", "txtPercentAplicadoEducacaoInfantil"});
         }},
        {texto(35, "2.11", "Valor Despendido com Pessoal",
               "Considera-se que o Município tenha despendido algum valor com pessoal."),
         false, [](const Tela& t) { return t.zero("txtValorAplicPesExecutivo"); }},
        {texto(36, "2.11", "Valor Despendido com Pessoal (Percentuais)", "O valor deste ítem deve ser maior que zero."),
         false, [](const Tela& t) { return t.zero("txtPercentAplicPesExecutivo"); }},
    };
    return table;
}

}  // namespace

// A text that isNumeric rejects reads zero without being converted. An amount that
// Money::fromDouble refuses gives an empty optional, which also reads zero.
Money valorRegra(const ScreenSource& tela, const QString& field)
{
    const QString text = tela.text(field);
    if (!platform::fmt::isNumeric(text))
        return Money();
    return Money::fromDouble(ValorCentavos(text)).value_or(Money());
}

QList<frame::OpenIssue> verificaEconomicoFinanceiro(const ScreenSource& tela)
{
    const Tela t(tela);
    QList<frame::OpenIssue> failed;
    // The count of contracts is looked at once, when the first rule that
    // depends on it comes.
    std::optional<bool> contratos;
    for (const Regra& regra : regras()) {
        // Rules 25 and 26 are skipped, not failed, when the count reads zero, negative or
        // unreadable. For example, a count of 0 reports neither rule, and a count of 3 judges
        // both.
        if (regra.soComContratos) {
            if (!contratos)
                contratos = t.valor("txtQtdeContratoRealizado") > Money();
            if (!*contratos)
                continue;
        }
        // Every other rule is judged unconditionally, and failures are appended in table order, so
        // rule 1 is listed before rule 36.
        if (regra.falha(t))
            failed << regra.issue;
    }
    return failed;
}

}  // namespace economic
