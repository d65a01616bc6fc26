#pragma once

#include "platform/format/Money.h"

#include <QString>

#include <optional>

namespace economic {

class ValueSource;
class ScreenSource;

/// The computations of the economic-financial questionnaire: totals of
/// revenue and expenditure, results, debt and percentage indicators and the
/// sums of groups of boxes. Each reads its inputs anew from one source (the
/// screen of the open form or the stored row, ValueSource) and keeps
/// nothing. Amounts are summed exactly in money arithmetic; a total past
/// the money range raises an overflow (6). Percentages divide in double
/// precision, and every division is guarded.

/// A percentage over the net current revenue (RCL): no value when the RCL
/// is zero (or Null), which shows as the zero text "0,00".
struct RclPercent {
    std::optional<double> value;
    /// The percentage in the pattern, or "0,00" when there is none.
    QString formatted(const QString& pattern = QStringLiteral("#,##0.00")) const;
};

/// A money amount in a number pattern ("#,##0.00" by default).
QString formatMoney(platform::Money amount, const QString& pattern = QStringLiteral("#,##0.00"));
/// A double in a number pattern ("#,##0.00" by default).
QString formatPercent(double value, const QString& pattern = QStringLiteral("#,##0.00"));

// Revenue and expenditure totals.
/// Restos a pagar: (a) + (b) - (c) - (d) - (e) of item 2.5.3.2; may be negative.
platform::Money CalculaSaldoRestosPagar(const ValueSource& src);
/// IPTU + ISS + active debt + other taxes.
platform::Money CalculaReceitaImpPropria(const ValueSource& src);
/// The six tax revenues, summed as money, as a double.
double CalculaReceitaTributaria(const ValueSource& src);
/// Current transfers of the State and the Union.
platform::Money CalculaTransferencias(const ValueSource& src);
/// Tax transfers of the State and the Union (screen only).
platform::Money CalculaImpTransferidos(const ScreenSource& screen);
/// Own taxes plus the tax transfers: the base of the education percentage.
platform::Money CalculaReceitasImpTransf(const ValueSource& src);
/// Revenue collected (item 2.5.2), as a double.
double CalculaReceitaTotal(const ValueSource& src);
platform::Money CalculaDespesaCorrente(const ValueSource& src);
platform::Money CalculaDespesaCapital(const ValueSource& src);
/// Expenditure committed (item 2.5.3).
platform::Money CalculaDespesaTotal(const ValueSource& src);
/// Paid plus carried over (screen only).
platform::Money CalculaDespesaEmpenhada(const ScreenSource& screen);
/// a - b.
platform::Money CalculaDiferenca(platform::Money a, platform::Money b);
/// a + b in money arithmetic (the totals' own addition).
platform::Money SomaValores(platform::Money a, platform::Money b);
/// A double as a money amount, rounded to four decimals (halves to even).
platform::Money ValorMonetario(double value);
/// The cent value of a text, as the rules read a box: an empty text is 0;
/// otherwise the text written with "0.00", its comma made a point and its
/// leading number taken (the amount rounded to two decimals).
double ValorCentavos(const QString& text);

// Result, debt and percentage indicators.
/// Funded debt (internal + external) over the RCL, times 100.
RclPercent CalculaPercentDividaFundRCL(const ValueSource& src);
/// Budget result over the RCL, times 100: on the screen the shown, unsigned
/// result (caption of txtValorResultOrcamentario); in the row revenue minus
/// expenditure with its sign.
RclPercent CalculaPercentResultRCL(const ValueSource& src);
/// Floating debt over the RCL, times 100, as money; 0 without RCL.
platform::Money CalculaPercentDividaFlutRCL(const ValueSource& src);
/// a over b, times 100; 0 when b is 0.
double CalculaPercentual(platform::Money a, platform::Money b);
/// |revenue - expenditure| over the revenue, times 100; 0 when the revenue
/// is 0 or less.
double CalculaPercentResultado(const ValueSource& src);

// Education, FUNDEF and health.
/// Whether the whole part of the minimum applied in education equals the
/// whole part of revenue from taxes times the minimum percentage over 100,
/// each read rounded to cents (screen only).
bool CalculaMinimoEnsino(const ScreenSource& screen);
/// Receipt + retention + transfer of the fund.
platform::Money CalculaValorFUNDEF(const ValueSource& src);
/// The receipt over that total, times 100; 0 when the total is 0 or less.
double CalculaPercentFUNDEF(const ValueSource& src);
/// Health application over its base, times 100, as money; 0 without base.
platform::Money CalculaPercentSaude(const ValueSource& src);
/// Amount applied in education over the revenue from taxes (rounded to
/// cents), times 100; 0 without revenue. Runs under the failure protocol
/// as "CalcPercentEducacao": a failure goes to the error classifier, and
/// when it says to leave the result is 0.
double CalcPercentEducacao(const ValueSource& src);

// Sums of the economic-financial screens (the form's rules use them).
platform::Money SomaCredAdicionais(const ScreenSource& screen);
platform::Money SomaValorGlobalOper(const ScreenSource& screen);
/// The three credit-operation percentages, added as money.
platform::Money SomaPercentRecArrecadada(const ScreenSource& screen);
platform::Money SomaCobCancDividaAtiva(const ScreenSource& screen);
platform::Money SomaSldInscrDividaAtiva(const ScreenSource& screen);
/// Every element (0 to 22) of txtValorDespFixa.
platform::Money SomaDespFixa(const ScreenSource& screen);
/// Every element (0 to 22) of txtValorDespReal.
platform::Money SomaDespReal(const ScreenSource& screen);
/// The same three sums on the economic-financial form from 2009, whose
/// boxes bear the same names.
platform::Money SomaCredAdicionaisApos2009(const ScreenSource& form2009);
platform::Money SomaValorGlobalOperApos2009(const ScreenSource& form2009);
platform::Money SomaPercentRecArrecadadaApos2009(const ScreenSource& form2009);

/// Number of government functions of item 2.5.5 (elements 0 to 22).
constexpr int kFuncoes = 23;

}  // namespace economic
