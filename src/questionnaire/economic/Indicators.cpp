/*
 * Computes the questionnaire's totals and indicators from one ValueSource, building each total
 * through plus and minus, which check the 64-bit unit arithmetic and raise RunTimeError::Overflow
 * instead of letting it wrap. Doubles return to money only through toMoney, which raises the same
 * error when Money::fromDouble yields no value. Several totals leave money as doubles, and callers
 * that add them again, such as CalculaReceitaTotal, convert them back with toMoney.
 * CalcPercentEducacao alone runs its steps under a frame::Procedure, so a failure there ends in 0
 * rather than an exception.
 */
#include "questionnaire/economic/Indicators.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "platform/errors/RunTimeError.h"
#include "platform/format/Format.h"
#include "questionnaire/economic/ValueSource.h"

#include <cmath>
#include <initializer_list>

namespace economic {

using platform::Money;
using platform::RunTimeError;

namespace {

// The wrapped result the builtin left in units is discarded when the flag is set, so no amount
// past the qint64 range reaches Money::fromUnits.
Money checked(qint64 units, bool overflow)
{
    if (overflow)
        throw RunTimeError(RunTimeError::Overflow);
    return Money::fromUnits(units);
}

Money plus(Money a, Money b)
{
    qint64 r = 0;
    // The builtin stores the wrapped sum in r and returns true on overflow, for example when two
    // amounts whose units are near the qint64 maximum are added.
    const bool overflow = __builtin_add_overflow(a.units(), b.units(), &r);
    return checked(r, overflow);
}

Money minus(Money a, Money b)
{
    qint64 r = 0;
    const bool overflow = __builtin_sub_overflow(a.units(), b.units(), &r);
    return checked(r, overflow);
}

// Money::fromDouble gives no value for a double it cannot hold, and that is raised as the same
// Overflow as an arithmetic overflow.
Money toMoney(double value)
{
    const auto m = Money::fromDouble(value);
    if (!m)
        throw RunTimeError(RunTimeError::Overflow);
    return *m;
}

/// The fields of a group added in money arithmetic.
Money sum(const ValueSource& src, std::initializer_list<const char*> fields)
{
    // The default Money is also the value the indicators below test against before dividing, so an
    // empty group sums to that same value.
    Money total;
    for (const char* field : fields)
        total = plus(total, src.amount(QString::fromLatin1(field)));
    return total;
}

// Reads name_0 through name_22, for example "txtValorDespFixa_0", each added with the overflow
// check.
Money sumArray(const ScreenSource& screen, const QString& name)
{
    Money total;
    for (int k = 0; k < kFuncoes; ++k)
        total = plus(total, screen.amount(name + QLatin1Char('_') + QString::number(k)));
    return total;
}

/// An amount written with "0.00" and read back: rounded to cents the way
/// the format rounds.
Money centsOf(Money amount)
{
    // The round trip through the formatter's text makes the cents match what "0.00" shows, and a
    // text that does not parse back counts as 0.
    return toMoney(platform::fmt::parseNumber(formatMoney(amount, QStringLiteral("0.00"))).value_or(0.0));
}

const char* const kRcl = "txtValorRecCorrenteLiquida";

}  // namespace

QString RclPercent::formatted(const QString& pattern) const
{
    // A missing value shows the fixed text "0,00" whatever the pattern is.
    return value ? formatPercent(*value, pattern) : QStringLiteral("0,00");
}

QString formatMoney(Money amount, const QString& pattern)
{
    return platform::fmt::formatNumber(amount.toDouble(), pattern);
}

QString formatPercent(double value, const QString& pattern)
{
    return platform::fmt::formatNumber(value, pattern);
}

Money CalculaSaldoRestosPagar(const ValueSource& src)
{
    // Each step is checked on its own, so an intermediate sum that overflows raises even if the
    // final balance would fit. With (a) 100, (b) 50, (c) 10, (d) 5 and (e) 200 the balance is -65.
    Money saldo = plus(src.amount(QStringLiteral("txtValorDespRPInscExercicio")),
                       src.amount(QStringLiteral("txtValorDespRPSldExercAnt")));
    saldo = minus(saldo, src.amount(QStringLiteral("txtValorDespRPCancRefExerc")));
    saldo = minus(saldo, src.amount(QStringLiteral("txtValorDespRPCancRefExercAnt")));
    return minus(saldo, src.amount(QStringLiteral("txtValorDespRPPagosExercicio")));
}

Money CalculaReceitaImpPropria(const ValueSource& src)
{
    return sum(src, {"txtValorRecIPTU", "txtValorRecISS", "txtValorRecDividaAtiva", "txtValorRecOutros"});
}

double CalculaReceitaTributaria(const ValueSource& src)
{
    // The first four fields are those of CalculaReceitaImpPropria. The sum is exact as money, and
    // only the result becomes a double.
    return sum(src, {"txtValorRecIPTU", "txtValorRecISS", "txtValorRecDividaAtiva", "txtValorRecOutros",
                     "txtValorRecTaxas", "txtValorRecContribuicao"})
        .toDouble();
}

Money CalculaTransferencias(const ValueSource& src)
{
    return sum(src, {"txtValorRecTransfEstado", "txtValorRecTransfUniao"});
}

Money CalculaImpTransferidos(const ScreenSource& screen)
{
    return sum(screen, {"txtValorRecImpTranfEstado", "txtValorRecImpTranfUniao"});
}

Money CalculaReceitasImpTransf(const ValueSource& src)
{
    return plus(CalculaReceitaImpPropria(src), sum(src, {"txtValorRecImpTranfEstado", "txtValorRecImpTranfUniao"}));
}

double CalculaReceitaTotal(const ValueSource& src)
{
    // The double from CalculaReceitaTributaria goes back into money before the other revenues are
    // added, so the rest of the total is summed exactly.
    Money total = plus(toMoney(CalculaReceitaTributaria(src)), CalculaTransferencias(src));
    total = plus(total, sum(src, {"txtValorRecCorrenteOutro", "txtValorRecEmprestimo", "txtValorRecFinanciamento",
                                  "txtValorRecCapitalOutro"}));
    return total.toDouble();
}

Money CalculaDespesaCorrente(const ValueSource& src)
{
    return sum(src, {"txtValorDespCusteio", "txtValorDespTransfCorrente", "txtValorDespOutra"});
}

Money CalculaDespesaCapital(const ValueSource& src)
{
    return sum(src, {"txtValorDespCapitalInvest", "txtValorDespCapitalInvFinanceira",
                     "txtValorDespCapitalTransfCapital", "txtValorDespCapitalOutro"});
}

Money CalculaDespesaTotal(const ValueSource& src)
{
    return plus(CalculaDespesaCorrente(src), CalculaDespesaCapital(src));
}

Money CalculaDespesaEmpenhada(const ScreenSource& screen)
{
    return sum(screen, {"txtValorDespEmpDespesaPaga", "txtValorDespEmpRestosAPagar"});
}

Money CalculaDiferenca(Money a, Money b)
{
    return minus(a, b);
}

Money SomaValores(Money a, Money b)
{
    return plus(a, b);
}

Money ValorMonetario(double value)
{
    return toMoney(value);
}

double ValorCentavos(const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    // The text is formatted as "0.00" before its comma becomes a point, and leadingNumber takes
    // only the number at its start.
    const QString formatted = platform::fmt::formatText(text, QStringLiteral("0.00"));
    return platform::fmt::leadingNumber(frame::TrocaVirgulaPonto(formatted));
}

RclPercent CalculaPercentDividaFundRCL(const ValueSource& src)
{
    const Money rcl = src.amount(QString::fromLatin1(kRcl));
    // A zero RCL returns an RclPercent with no value, which formatted() shows as "0,00".
    if (rcl == Money())
        return {};
    const Money divida = sum(src, {"txtValorDividaFundadaInterna", "txtValorDividaFundadaExterna"});
    return {divida.toDouble() / rcl.toDouble() * 100.0};
}

RclPercent CalculaPercentResultRCL(const ValueSource& src)
{
    const Money rcl = src.amount(QString::fromLatin1(kRcl));
    if (rcl == Money())
        return {};
    // On the screen the budget result is read from its control as shown. From a row it is
    // recomputed as total revenue minus total expenditure, and each total is overflow-checked.
    const Money resultado = src.isScreen()
        ? src.amount(QStringLiteral("txtValorResultOrcamentario"))
        : minus(toMoney(CalculaReceitaTotal(src)), CalculaDespesaTotal(src));
    return {resultado.toDouble() / rcl.toDouble() * 100.0};
}

Money CalculaPercentDividaFlutRCL(const ValueSource& src)
{
    const Money rcl = src.amount(QString::fromLatin1(kRcl));
    if (rcl == Money())
        return Money();
    // The double percentage is turned into money, so a result past the money range raises
    // Overflow.
    return toMoney(src.amount(QStringLiteral("txtValorDividaFlutuante")).toDouble() / rcl.toDouble() * 100.0);
}

double CalculaPercentual(Money a, Money b)
{
    if (b == Money())
        return 0.0;
    return a.toDouble() / b.toDouble() * 100.0;
}

double CalculaPercentResultado(const ValueSource& src)
{
    const double despesa = CalculaDespesaTotal(src).toDouble();
    const double receita = CalculaReceitaTotal(src);
    // A zero or negative revenue gives 0. With revenue 1000 and expenditure 1200 the result is
    // |−200 × 100 / 1000| = 20, so a deficit and a surplus of the same size give the same
    // percentage.
    if (receita <= 0.0)
        return 0.0;
    return std::fabs((receita - despesa) * 100.0 / receita);
}

bool CalculaMinimoEnsino(const ScreenSource& screen)
{
    const double minimo = ValorCentavos(screen.text(QStringLiteral("txtValorMinimoAplicadoEnsino")));
    const double receita = ValorCentavos(screen.text(QStringLiteral("txtValorReceitasImpTransf")));
    const double percentual = ValorCentavos(screen.text(QStringLiteral("txtPercentMinimoAplicadoEnsino")));
    // Only whole parts are compared. With minimum 250.40, revenue 1000 and percentage 25,
    // floor(250.40) = 250 and floor(250) = 250, so the check holds.
    return std::floor(minimo) == std::floor(receita * percentual / 100.0);
}

Money CalculaValorFUNDEF(const ValueSource& src)
{
    return sum(src, {"txtValorRecebimentoFUNDEF", "txtFormacaoFundoRetencao", "txtFormacaoFundoTransferencia"});
}

double CalculaPercentFUNDEF(const ValueSource& src)
{
    const Money total = CalculaValorFUNDEF(src);
    // A negative fund total is also answered with 0, not only a zero one.
    if (total <= Money())
        return 0.0;
    const Money recebido = src.amount(QStringLiteral("txtValorRecebimentoFUNDEF"));
    qint64 units = 0;
    // The receipt's units are multiplied by 100 with an overflow check before dividing. For a
    // receipt of 30 and a total of 120 the result is 3000 / 120 = 25.
    if (__builtin_mul_overflow(recebido.units(), qint64(100), &units))
        throw RunTimeError(RunTimeError::Overflow);
    return Money::fromUnits(units).toDouble() / total.toDouble();
}

Money CalculaPercentSaude(const ValueSource& src)
{
    const Money base = src.amount(QStringLiteral("txtBaseCalculoAcoesServicosSaude"));
    if (base == Money())
        return Money();
    return toMoney(src.amount(QStringLiteral("txtValorAplicacao")).toDouble() / base.toDouble() * 100.0);
}

double CalcPercentEducacao(const ValueSource& src)
{
    // Each of the three steps is run separately, and a step whose run returns false ends the
    // function with 0 without running the steps after it.
    frame::Procedure proc(QStringLiteral("CalcPercentEducacao"));
    Money base;
    Money aplicado;
    double percentual = 0.0;
    if (!proc.run([&] { base = centsOf(CalculaReceitasImpTransf(src)); }))
        return 0.0;
    if (!proc.run([&] {
            const Money valor = src.amount(QStringLiteral("txtValorAplicadoEnsino"));
            // Screen amounts are used as read, while stored amounts are rounded to cents, the same
            // way as the base.
            aplicado = src.isScreen() ? valor : centsOf(valor);
        })) {
        return 0.0;
    }
    if (!proc.run([&] {
            percentual = base == Money() ? 0.0 : aplicado.toDouble() / base.toDouble() * 100.0;
        })) {
        return 0.0;
    }
    return percentual;
}

Money SomaCredAdicionais(const ScreenSource& screen)
{
    return sum(screen, {"txtValorCredAdicSuplementar", "txtValorCredAdicEspecial", "txtValorCredAdicExtra"});
}

Money SomaValorGlobalOper(const ScreenSource& screen)
{
    return sum(screen, {"txtValorGlobalOperPrincipal", "txtValorGlobalOperEncargo", "txtValorGlobalOperJuro"});
}

Money SomaPercentRecArrecadada(const ScreenSource& screen)
{
    return sum(screen, {"txtPercentRecArrecadadaPrincipal", "txtPercentRecArrecadadaEncargo",
                        "txtPercentReceitaArrecadadaJuro"});
}

Money SomaCobCancDividaAtiva(const ScreenSource& screen)
{
    return sum(screen, {"txtValorCobExercTributaria", "txtValorCobExercNaoTributaria", "txtValorCancExercTributaria",
                        "txtValorCancExercNaoTributaria"});
}

Money SomaSldInscrDividaAtiva(const ScreenSource& screen)
{
    return sum(screen, {"txtValorSldExercAntTributaria", "txtValorSldExercAntNaoTributaria",
                        "txtValorInscrExercTributaria", "txtValorInscrExercNaoTributaria"});
}

Money SomaDespFixa(const ScreenSource& screen)
{
    return sumArray(screen, QStringLiteral("txtValorDespFixa"));
}

Money SomaDespReal(const ScreenSource& screen)
{
    return sumArray(screen, QStringLiteral("txtValorDespReal"));
}

Money SomaCredAdicionaisApos2009(const ScreenSource& form2009)
{
    // The form from 2009 is read by the same sum, because its controls bear the same names.
    return SomaCredAdicionais(form2009);
}

Money SomaValorGlobalOperApos2009(const ScreenSource& form2009)
{
    return SomaValorGlobalOper(form2009);
}

Money SomaPercentRecArrecadadaApos2009(const ScreenSource& form2009)
{
    return SomaPercentRecArrecadada(form2009);
}

}  // namespace economic
