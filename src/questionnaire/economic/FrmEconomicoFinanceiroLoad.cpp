// The economic-financial form's load, its pages' order and its derived
// values and results.

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FieldKinds.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"
#include "platform/errors/RunTimeError.h"
#include "platform/format/Format.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/economic/EconomicRow.h"
#include "questionnaire/economic/FrmEconomicoFinanceiro.h"
#include "questionnaire/economic/Indicators.h"

#include <functional>

namespace economic {

namespace {

using platform::Label;
using platform::Money;
using platform::RecordSet;
using platform::TextBox;

// Shown for a null amount and written into cleared movement boxes. carregaCampos compares text
// with it to test for a positive value, and ApuraVariacaoDividaAtiva uses it to detect a rate that
// rounds to nothing.
const QString kZero = QStringLiteral("0,00");
// The pattern shown() formats amount columns with. kZero is what a null amount shows instead.
const QString kValuePattern = QStringLiteral("#,##0.00");

// ExibeSuperavitDeficit paints the surplus word in this colour and the deficit word in kRed.
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kRed = 255;

/// How a column is shown.
enum class Rule { Amount, Number, Date };

/// One column the load reads: its name, the control that shows it and the rule.
struct Column {
    // The record's column name, read by carregaCampos through rs.value.
    QString name;
    // The objectName that controlOf derives from the name. carregaCampos looks it up first as a
    // label, then as a box.
    QString control;
    // Every column is an amount unless columns() names it otherwise.
    Rule rule = Rule::Amount;
};

// Pairs each name with its control and rule. Four names get Rule::Number and DataLeiOrcamentaria
// gets Rule::Date. For example "QtdeContratoRealizado" becomes control "txtQtdeContratoRealizado"
// shown as a whole number, and "ValorRecISS" becomes "txtValorRecISS" shown as an amount.
QList<Column> columns(std::initializer_list<const char*> names)
{
    QList<Column> list;
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        Rule rule = Rule::Amount;
        if (name == u"LeiOrcamentaria" || name == u"ArtLeiAbertCredSuplementar" || name == u"ArtLeiReservaContingencia"
            || name == u"QtdeContratoRealizado") {
            rule = Rule::Number;
        } else if (name == u"DataLeiOrcamentaria") {
            rule = Rule::Date;
        }
        list.append({name, FrmEconomicoFinanceiro::controlOf(name), rule});
    }
    return list;
}

// The position of each suffix is the element index of the function box arrays in controlOf, so the
// order must not change. For example "Saude" sits at index 7, giving "txtValorDespFixa_7" and
// "txtValorDespReal_7".
const QStringList& functionSuffixes()
{
    static const QStringList suffixes = {
        QStringLiteral("Legislativa"),     QStringLiteral("Judiciaria"),        QStringLiteral("EssencialJustica"),
        QStringLiteral("AdmPlan"),         QStringLiteral("Seguranca"),         QStringLiteral("RelExteriores"),
        QStringLiteral("AssistPrev"),      QStringLiteral("Saude"),             QStringLiteral("Trabalho"),
        QStringLiteral("EdCultura"),       QStringLiteral("DireitosCidadania"), QStringLiteral("HabitUrb"),
        QStringLiteral("Saneamento"),      QStringLiteral("GestaoAmbiental"),   QStringLiteral("CienciaTecnologia"),
        QStringLiteral("Agricultura"),     QStringLiteral("OrgAgraria"),        QStringLiteral("IndCom"),
        QStringLiteral("Comunicacao"),     QStringLiteral("EnergiaRecMin"),     QStringLiteral("Transporte"),
        QStringLiteral("DesportoLazer"),   QStringLiteral("EncargosEspeciais"),
    };
    return suffixes;
}

// The stretches of the load, between its derived steps.
const QList<Column>& pages1to5()
{
    // Each stretch list is built once, on its first call, and keeps the order in which
    // carregaCampos fills its controls.
    static const QList<Column> list = columns(
        {"LeiOrcamentaria", "DataLeiOrcamentaria", "ValorDespesaFixada", "ValorDespesaFixadaFinal",
         "ArtLeiAbertCredSuplementar", "PercentAbertCredSuplementar", "ArtLeiReservaContingencia",
         "PercentReservaContingencia", "ValorCredAdicSuplementar", "ValorCredAdicEspecial", "ValorCredAdicExtra",
         "ValorRecIPTU", "ValorRecISS", "ValorRecDividaAtiva", "ValorRecOutros", "ValorRecTaxas", "ValorRecContribuicao",
         "ValorRecTransfEstado", "ValorRecTransfUniao", "ValorRecCorrenteOutro", "ValorRecEmprestimo",
         "ValorRecFinanciamento", "ValorRecCapitalOutro", "ValorRecImpPropria", "ValorRecImpTranfEstado",
         "ValorRecImpTranfUniao", "ValorRecCorrenteLiquida", "ValorDespCusteio", "ValorDespTransfCorrente",
         "ValorDespOutra", "ValorDespCapitalInvest", "ValorDespCapitalInvFinanceira", "ValorDespCapitalTransfCapital",
         "ValorDespCapitalOutro", "ValorDespEmpDespesaPaga", "ValorDespEmpRestosAPagar", "ValorDespRPInscExercicio",
         "ValorDespRPSldExercAnt", "ValorDespRPCancRefExerc", "ValorDespRPCancRefExercAnt",
         "ValorDespRPPagosExercicio"});
    return list;
}

// All the "Fix" columns come first, then all the "Real" ones, each for the first kFuncoes
// suffixes. For example "ValorDespFixSaude" maps to "txtValorDespFixa_7".
const QList<Column>& functionColumns()
{
    static const QList<Column> list = [] {
        QList<Column> l;
        for (const char* kind : {"Fix", "Real"}) {
            for (int k = 0; k < kFuncoes; ++k) {
                const QString name = QStringLiteral("ValorDesp") + QString::fromLatin1(kind) + functionSuffixes().at(k);
                l.append({name, FrmEconomicoFinanceiro::controlOf(name), Rule::Amount});
            }
        }
        return l;
    }();
    return list;
}

const QList<Column>& activeDebtColumns()
{
    static const QList<Column> list =
        columns({"ValorSldExercAntTributaria", "ValorSldExercAntNaoTributaria", "ValorInscrExercTributaria",
                 "ValorInscrExercNaoTributaria", "ValorCobExercTributaria", "ValorCobExercNaoTributaria",
                 "ValorCancExercTributaria", "ValorCancExercNaoTributaria"});
    return list;
}

// "PercentAplicadoEducacaoInfanti" and "PercentRecebimentoFUNDEF" here are two of the names
// controlOf maps off the plain "txt" rule: one to a box with a longer name, the other to a label.
const QList<Column>& educationAndFundColumns()
{
    static const QList<Column> list = columns(
        {"ValorAplicadoEnsino", "PercentAplicadoEnsino", "ValorMinimoAplicadoEnsino", "PercentMinimoAplicadoEnsino",
         "ValorAplicadoEnsFundamental", "PercentAplicadoEnsFundamental", "ValorAplicadoEducacaoInfantil",
         "PercentAplicadoEducacaoInfanti", "ValorAplicadoEducacaoEspecial", "PercentAplicadoEducacaoEspecial",
         "ValorAplicadoEducacaoAdulto", "PercentAplicadoEducacaoAdulto", "FormacaoFundoRetencao",
         "FormacaoFundoTransferencia", "ValorRecebimentoFUNDEF", "PercentRecebimentoFUNDEF", "ValorPagoProfessores",
         "PercentPagoProfessores", "ValorDespEnsinoFundamental", "PercentDespEnsinoFundamental",
         "SaldoDisponivelApuradoFUNDEB", "SaldoConciliadoFUNDEB"});
    return list;
}

const QList<Column>& financialColumns()
{
    static const auto list = columns({"ValorAtivoFinanceiro", "ValorPassivoFinanceiro"});
    return list;
}
const QList<Column>& economicColumns()
{
    static const auto list = columns({"ValorSaldoCaixaBancos", "ValorVariacoesAtivas", "ValorVariacoesPassivas"});
    return list;
}
// The count is filled alone, right before the credit columns. Its text then decides in
// carregaCampos whether the global values and percentages are unlocked.
const QList<Column>& countColumn()
{
    static const auto list = columns({"QtdeContratoRealizado"});
    return list;
}
// These six boxes are the ones LiberaValoresGlobais and LiberaPercentuais lock and unlock.
const QList<Column>& creditColumns()
{
    static const auto l = columns({"ValorGlobalOperPrincipal", "ValorGlobalOperEncargo", "ValorGlobalOperJuro",
                                   "PercentRecArrecadadaPrincipal", "PercentRecArrecadadaEncargo",
                                   "PercentReceitaArrecadadaJuro"});
    return l;
}
const QList<Column>& floatingDebtColumns()
{
    static const auto list = columns({"SaldoDevedorOperOrcamCredito", "SaldoDevedorAROs", "ValorDividaFlutuante"});
    return list;
}
const QList<Column>& fundedDebtColumns()
{
    static const auto list = columns({"ValorDividaFundadaInterna", "ValorDividaFundadaExterna"});
    return list;
}
const QList<Column>& courtOrderColumns()
{
    static const auto l = columns({"ValorPrecatJudiciais", "ValorPrecatJudicExercicio", "ValorPrecatJudicExAnterior",
                                   "ValorTransfIntragovOperacional", "ValorTransfIntragovSubvencao"});
    return l;
}
const QList<Column>& personnelAndHealthColumns()
{
    static const auto l = columns({"ValorSufFinancRPEnsino", "ValorAplicPesExecutivo", "PercentAplicPesExecutivo",
                                   "BaseCalculoAcoesServicosSaude", "ValorAplicacao"});
    return l;
}

double numberOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const auto n = platform::fmt::parseNumber(v.toString());
        if (!n)
            throw platform::RunTimeError(platform::RunTimeError::TypeMismatch);
        return *n;
    }
    return v.toDouble();
}

/// A column's text by the amount rule or the number rule.
QString shown(const QVariant& v, Rule rule)
{
    // A null value shows "0" under the number rule and kZero under the amount rule. A non-null
    // value is parsed by numberOf and formatted with "#,##0" or kValuePattern, so a stored 1234.5
    // gets grouped thousands and two decimals as an amount.
    if (rule == Rule::Number)
        return v.isNull() ? QStringLiteral("0") : platform::fmt::formatNumber(numberOf(v), QStringLiteral("#,##0"));
    return v.isNull() ? kZero : platform::fmt::formatNumber(numberOf(v), kValuePattern);
}

// Rounds to cents by formatting with "0.00" and reading the text back through ValorCentavos. This
// puts the computed final balances on the same cent footing as the previous balances, which
// ApuraVariacaoDividaAtiva parses from text.
Money centMoney(double value)
{
    return ValorMonetario(ValorCentavos(platform::fmt::formatNumber(value, QStringLiteral("0.00"))));
}

// The inscription, collection and cancellation boxes of both kinds. The two previous-balance boxes
// are not among them, since they decide whether these six are open.
const QStringList kMovementBoxes = {
    QStringLiteral("txtValorInscrExercTributaria"), QStringLiteral("txtValorInscrExercNaoTributaria"),
    QStringLiteral("txtValorCobExercTributaria"),   QStringLiteral("txtValorCobExercNaoTributaria"),
    QStringLiteral("txtValorCancExercTributaria"),  QStringLiteral("txtValorCancExercNaoTributaria"),
};

}  // namespace

// Checks run in order, and the first match wins. "PercentAplicacao" alone maps to
// "lblPercentAplicacao", while "PercentAplicacao2005" matches nothing special and falls through to
// "txtPercentAplicacao2005". "ResultOrcamentario" drops its six-letter prefix and becomes
// "txtResultadoOrcamentario".
QString FrmEconomicoFinanceiro::controlOf(const QString& column)
{
    // Columns whose control is not "txt" followed by the column's name.
    if (column == u"PercentAplicadoEducacaoInfanti")
        return QStringLiteral("txtPercentAplicadoEducacaoInfantil");
    if (column == u"PercentRecebimentoFUNDEF" || column == u"PercentAplicacao")
        return QStringLiteral("lbl") + column;
    if (column == u"DataLeiOrcamentaria")
        return QStringLiteral("dtpckrDataLeiOrcamentaria");
    if (column.startsWith(u"Result"))
        return QStringLiteral("txtResultado") + column.mid(6);
    // The functions' pairs of item 2.5.5 are elements of two box arrays, in
    // the order of their suffixes.
    for (const auto& [columnPrefix, array] : {std::pair{QStringLiteral("ValorDespFix"), QStringLiteral("txtValorDespFixa")},
                                               std::pair{QStringLiteral("ValorDespReal"), QStringLiteral("txtValorDespReal")}}) {
        // The remainder after the prefix is looked up among the suffixes. For example
        // "ValorDespRealSaude" leaves "Saude", which is index 7, so the result is
        // "txtValorDespReal_7". An unknown remainder gives -1 and falls through to the plain "txt"
        // rule.
        const qsizetype k = column.startsWith(columnPrefix) ? functionSuffixes().indexOf(column.mid(columnPrefix.size())) : -1;
        if (k >= 0)
            return array + QLatin1Char('_') + QString::number(k);
    }
    return QStringLiteral("txt") + column;
}

// Lists the stretches in the same order carregaCampos fills them, then adds all eight yearly
// health columns. The load itself reads the yearly columns only up to the exercise year.
QStringList FrmEconomicoFinanceiro::loadedColumns()
{
    QStringList names;
    for (const QList<Column>* stretch :
         {&pages1to5(), &financialColumns(), &economicColumns(), &functionColumns(), &countColumn(), &creditColumns(),
          &floatingDebtColumns(), &fundedDebtColumns(), &courtOrderColumns(), &activeDebtColumns(),
          &educationAndFundColumns(), &personnelAndHealthColumns()}) {
        for (const Column& c : *stretch)
            names << c.name;
    }
    for (int year = 2000; year <= 2007; ++year)
        names << QStringLiteral("PercentAplicacao%1").arg(year);
    return names;
}

// Column names that carregaCampos never reads into a control. The results and "PercentAplicacao"
// are instead recomputed from other columns while the load runs.
QStringList FrmEconomicoFinanceiro::unloadedColumns()
{
    return {QStringLiteral("ResultOrcamentario"),         QStringLiteral("ResultFinanceiro"),
            QStringLiteral("ResultEconomico"),            QStringLiteral("PercentAplicacao"),
            QStringLiteral("ValorRendAplicFinanceira"),   QStringLiteral("PercentRendAplicFinanceira"),
            QStringLiteral("QtdeOrgaosAdmDireta"),        QStringLiteral("QtdeOrgaosAdmIndireta"),
            QStringLiteral("QtdeServidorAtivoAdmDireta"), QStringLiteral("QtdeServidorAtivoAdmIndireta"),
            QStringLiteral("QtdeServAtivoAdmDirEfetivo"), QStringLiteral("QtdeServAtivoAdmDirComissao"),
            QStringLiteral("RegimeJuridicoServidor"),     QStringLiteral("SistemaPrevidenciarioProprio")};
}

// ---------------------------------------------------------------- load

void FrmEconomicoFinanceiro::formLoad()
{
    // Captions every page by its one-based number, so page index 0 reads "Página &1".
    for (int i = 0; i < tbstrpEconomico->pageCount(); ++i)
        tbstrpEconomico->setPageCaption(i, QStringLiteral("Página &") + QString::number(i + 1));

    // The procedure carries the form's name. If marcaFormulario fails, the record is never opened.
    // If abreAspectoEconFinanceiro returns no row, nothing is filled and the controls keep their
    // initial text.
    frame::Procedure proc(formName());
    // The row is read once; its statement is released with the load, so that
    // nothing holds the connection while the form stays open.
    std::optional<RecordSet> row;
    // Left half-way, the form shows what was read.
    if (frame::marcaFormulario(proc, kNumeroOrdem) && abreAspectoEconFinanceiro(proc, row) && row)
        carregaCampos(proc, *row);
}

// Fills the controls stretch by stretch, each value inside proc.run, and runs each derived step
// only once the columns it reads are on screen. The first failing column or step ends the load
// with false, and everything filled before it stays shown.
bool FrmEconomicoFinanceiro::carregaCampos(frame::Procedure& proc, const RecordSet& rs)
{
    // Stops at the first column whose proc.run reports failure, so later columns of the stretch
    // keep their previous text.
    const auto fill = [&](const QList<Column>& list) {
        for (const Column& c : list) {
            const bool ok = proc.run([&] {
                const QVariant v = rs.value(c.name);
                // A null date shows January 1 of the exercise year and caps the picker at today; a
                // stored date is never capped here. A stored value uses its first ten characters,
                // and if the picker rejects them the load fails with TypeMismatch naming the
                // column.
                if (c.rule == Rule::Date) {
                    if (v.isNull()) {
                        dtpckrDataLeiOrcamentaria->setValueText(QStringLiteral("01/01/") + frame::g().gAnoExercicio);
                        dtpckrDataLeiOrcamentaria->setMaxDate(frame::today());
                    } else if (!dtpckrDataLeiOrcamentaria->setValueText(v.toString().left(10))) {
                        throw platform::RunTimeError(platform::RunTimeError::TypeMismatch, c.name);
                    }
                } else if (Label* l = label(c.control)) {
                    l->setCaption(shown(v, c.rule));
                } else {
                    box(c.control)->setText(shown(v, c.rule));
                }
            });
            if (!ok)
                return false;
        }
        return true;
    };
    const auto step = [&](const std::function<void()>& s) { return proc.run(s); };
    // Compares the texts themselves with "0,00", not their numbers. For example "1.234,56" sorts
    // after "0,00" because '1' sorts after '0'.
    const auto greaterThanZeroText = [](const QString& text) { return text > kZero; };

    if (!fill(pages1to5()))
        return false;
    // Both steps read only page 1 to 5 columns, which are filled by now.
    // ApuraResultadoOrcamentario also recomputes the tax revenues and the education percentage.
    if (!step([&] { ApuraSaldoRestosAPagar(); }) || !step([&] { ApuraResultadoOrcamentario(); }))
        return false;
    if (!fill(financialColumns()) || !step([&] { ApuraResultadoFinanceiro(); }))
        return false;
    if (!fill(economicColumns()) || !step([&] { ApuraResultadoEconomico(); }))
        return false;
    // The count and credit values are filled before the unlock step, so a locked box still shows
    // its stored value.
    if (!fill(functionColumns()) || !fill(countColumn()) || !fill(creditColumns()))
        return false;
    if (!step([&] {
            // Any non-zero leading number of the count unlocks both groups. A count of "0" locks
            // all six boxes.
            const bool liberar = platform::fmt::leadingNumber(txtQtdeContratoRealizado->text()) != 0.0;
            LiberaValoresGlobais(liberar);
            LiberaPercentuais(liberar);
        })) {
        return false;
    }
    if (!fill(floatingDebtColumns()))
        return false;
    if (!step([&] {
            // With no positive current net revenue text, the floating debt percentage shows kZero
            // instead of being computed.
            lblPercentDividaFlutRCL->setCaption(greaterThanZeroText(box(QStringLiteral("txtValorRecCorrenteLiquida"))->text())
                                                    ? formatMoney(CalculaPercentDividaFlutRCL(*m_screen))
                                                    : kZero);
        })) {
        return false;
    }
    if (!fill(fundedDebtColumns()))
        return false;
    if (!step([&] {
            lblPercentDividaFundRCL->setCaption(greaterThanZeroText(box(QStringLiteral("txtValorRecCorrenteLiquida"))->text())
                                                    ? CalculaPercentDividaFundRCL(*m_screen).formatted()
                                                    : kZero);
        })) {
        return false;
    }
    if (!fill(courtOrderColumns()) || !fill(activeDebtColumns()))
        return false;
    if (!step([&] {
            // With both previous balances at zero, the final balances and the variation caption
            // are not computed and keep what they showed. This also avoids the message
            // ApuraVariacaoDividaAtiva gives when the balances cannot be compared.
            if (!SaldoAnteriorDividaAtivaZerado())
                ApuraSaldoDividaAtiva();
        })) {
        return false;
    }
    if (!step([&] { ApuraReceitasResultImpostos(); }))
        return false;
    if (!fill(educationAndFundColumns()))
        return false;
    // Runs after the education and fund columns, since the FUNDEF value is computed from them.
    if (!step([&] { lblValorFUNDEF->setCaption(formatMoney(CalculaValorFUNDEF(*m_screen))); }))
        return false;
    if (!fill(personnelAndHealthColumns()))
        return false;
    // The health percentage follows its own base, whatever the tax revenue:
    // the close stores what this label shows.
    if (!step([&] { lblPercentAplicacao->setCaption(formatMoney(CalculaPercentSaude(*m_screen))); }))
        return false;
    // All eight yearly boxes first look disabled. The loop below then fills and enables only the
    // years up to the exercise year.
    for (int year = 2000; year <= 2007; ++year)
        platform::setEnabledLook(box(QStringLiteral("txtPercentAplicacao%1").arg(year)), false);
    const int ultimo = frame::g().gAnoExercicio.toInt();
    // For example, exercise year 2004 fills and enables 2000 to 2004, while 2005 to 2007 stay
    // disabled with their earlier text. A year before 2000, or a non-numeric one (toInt gives 0),
    // leaves all eight disabled.
    for (int year = 2000; year <= ultimo && year <= 2007; ++year) {
        const QString column = QStringLiteral("PercentAplicacao%1").arg(year);
        if (!step([&] {
                TextBox* b = box(QStringLiteral("txt") + column);
                b->setText(shown(rs.value(column), Rule::Amount));
                platform::setEnabledLook(b, true);
            })) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- pages

void FrmEconomicoFinanceiro::formActivate()
{
    // Every activation returns to the first page, whatever page was left open.
    tbstrpEconomico->setCurrentPage(0);
}

void FrmEconomicoFinanceiro::tbstrpEconomico_Click(int /*previousTab*/)
{
    // Hands the newly current page to orderPage. The previous tab is not used.
    tbstrpEconomico->orderPage(tbstrpEconomico->currentPage());
}

void FrmEconomicoFinanceiro::focusPage(int page, const QList<QWidget*>& fields)
{
    // An empty field list gives a null target, so focus is not moved.
    QWidget* target = fields.value(0);
    // Page index 9 leads with the global value box. When no contracts keep that box locked, focus
    // goes to the first floating debt box instead.
    if (page == 9 && !txtValorGlobalOperPrincipal->isEnabled())
        target = txtSaldoDevedorOperOrcamCredito;
    // A target that is disabled is skipped rather than given focus.
    if (target && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

// The label signals form a chain. A change of the transferred revenues caption recomputes the
// revenues and copies the caption to lblValorReceitasImpTransf, and that label's change then
// recomputes the health percentage.
void FrmEconomicoFinanceiro::connectHandlers()
{
    connect(tbstrpEconomico, &platform::TabControl::click, this, &FrmEconomicoFinanceiro::tbstrpEconomico_Click);
    connect(txtValorResultOrcamentario, &Label::captionChanged, this,
            &FrmEconomicoFinanceiro::txtValorResultOrcamentario_Change);
    connect(txtValorReceitasImpTransf, &Label::captionChanged, this,
            &FrmEconomicoFinanceiro::txtValorReceitasImpTransf_Change);
    connect(lblValorReceitasImpTransf, &Label::captionChanged, this,
            &FrmEconomicoFinanceiro::lblValorReceitasImpTransf_Change);
    connect(txtQtdeContratoRealizado, &TextBox::change, this, &FrmEconomicoFinanceiro::txtQtdeContratoRealizado_Change);
    // Both previous balances share one handler, because the movements open when either of them is
    // positive.
    connect(txtValorSldExercAntTributaria, &TextBox::change, this, &FrmEconomicoFinanceiro::txtValorSldExercAnt_Change);
    connect(txtValorSldExercAntNaoTributaria, &TextBox::change, this,
            &FrmEconomicoFinanceiro::txtValorSldExercAnt_Change);
}

// ---------------------------------------------------------------- derived values

Money FrmEconomicoFinanceiro::amount(const QString& field) const
{
    // Values are read from what the controls currently show, by objectName, not from the record.
    return m_screen->amount(field);
}

// A positive value shows the blue "SUPERÁVIT" and sign "S". Zero empties the word but still sets
// "S", leaving its colour and visibility as they were. A negative value shows the red "DÉFICIT"
// and sign "D".
void FrmEconomicoFinanceiro::ExibeSuperavitDeficit(Money valor, Label* palavra, TextBox* sinal)
{
    if (valor > Money()) {
        platform::setForeColor(palavra, kBlue);
        palavra->setCaption(QStringLiteral("SUPERÁVIT"));
        palavra->setVisible(true);
        sinal->setText(QStringLiteral("S"));
    } else if (valor == Money()) {
        palavra->setCaption(QString());
        sinal->setText(QStringLiteral("S"));
    } else {
        platform::setForeColor(palavra, kRed);
        palavra->setCaption(QStringLiteral("DÉFICIT"));
        palavra->setVisible(true);
        sinal->setText(QStringLiteral("D"));
    }
}

bool FrmEconomicoFinanceiro::ApuraSaldoRestosAPagar()
{
    // True when the balance is zero or positive; confereSaldo uses this answer to reject a
    // negative balance. The caption shows the signed value in both cases.
    const bool resposta = !(CalculaSaldoRestosPagar(*m_screen) < Money());
    lblRPSaldoFinal->setCaption(formatMoney(CalculaSaldoRestosPagar(*m_screen)));
    return resposta;
}

void FrmEconomicoFinanceiro::ApuraResultadoOrcamentario()
{
    const Money receita = ValorMonetario(CalculaReceitaTotal(*m_screen));
    const Money despesa = CalculaDespesaTotal(*m_screen);
    // For example, revenue 100 and expense 150 give -50. The caption first shows -50, so the word
    // reads DÉFICIT with sign "D", and then the caption is replaced by 50.
    Money resultado = CalculaDiferenca(receita, despesa);
    txtValorResultOrcamentario->setCaption(formatMoney(resultado));
    txtReceitaArrecadada->setCaption(formatMoney(receita));
    txtDespesaRealizada->setCaption(formatMoney(despesa));
    // The marking reads the signed caption back from the screen, so it must come before the sign
    // is dropped.
    ExibeSuperavitDeficit(amount(QStringLiteral("txtValorResultOrcamentario")), lblResultadoOrcamentario,
                          txtResultadoOrcamentario);
    if (resultado < Money()) {
        resultado = -resultado;
        txtValorResultOrcamentario->setCaption(formatMoney(resultado));
    }
    // Computed after the caption holds the value without its sign.
    lblPercentResultOrcRCL->setCaption(CalculaPercentResultRCL(*m_screen).formatted());
    ApuraReceitasResultImpostos();
}

void FrmEconomicoFinanceiro::mostraResultado(Money resultado, Label* valor, Label* palavra, TextBox* sinal)
{
    // Signed first, marked as the caption reads back, then without its sign.
    valor->setCaption(formatMoney(resultado));
    ExibeSuperavitDeficit(m_screen->amount(valor->objectName()), palavra, sinal);
    if (resultado < Money())
        valor->setCaption(formatMoney(-resultado));
}

void FrmEconomicoFinanceiro::ApuraResultadoFinanceiro()
{
    // The financial result is assets minus liabilities, shown the same way as the budget result:
    // the sign goes in txtResultadoFinanceiro and the caption shows the magnitude.
    mostraResultado(CalculaDiferenca(amount(QStringLiteral("txtValorAtivoFinanceiro")),
                                     amount(QStringLiteral("txtValorPassivoFinanceiro"))),
                    txtValorResultFinanceiro, lblResultadoFinanceiro, txtResultadoFinanceiro);
    const QString rcl = box(QStringLiteral("txtValorRecCorrenteLiquida"))->text();
    const QString caption = txtValorResultFinanceiro->caption();
    // The percentage is updated only when the result caption and the net revenue text both lead
    // with a positive number. Otherwise it keeps its previous caption. Because the caption has no
    // sign, a deficit also gets a percentage.
    if (platform::fmt::leadingNumber(caption) > 0 && platform::fmt::leadingNumber(rcl) > 0) {
        // For example, a result of 50 over a net revenue of 200 gives 50 × 100 / 200 = 25.
        const double percent = platform::fmt::parseNumber(caption).value_or(0.0) * 100.0
            / platform::fmt::parseNumber(rcl).value_or(1.0);
        lblPercentResultFinRCL->setCaption(formatPercent(percent, QStringLiteral("##0.00")));
    }
}

void FrmEconomicoFinanceiro::ApuraResultadoEconomico()
{
    // Positive variations minus negative ones, marked like the other results but with no revenue
    // percentage.
    mostraResultado(CalculaDiferenca(amount(QStringLiteral("txtValorVariacoesAtivas")),
                                     amount(QStringLiteral("txtValorVariacoesPassivas"))),
                    txtValorResultEconomico, lblResultadoEconomico, txtResultadoEconomico);
}

void FrmEconomicoFinanceiro::ApuraReceitasResultImpostos()
{
    txtValorRecImpPropria->setCaption(formatMoney(CalculaReceitaImpPropria(*m_screen)));
    txtValorReceitasImpTransf->setCaption(formatMoney(CalculaReceitasImpTransf(*m_screen)));
    txtPercentAplicadoEnsino->setCaption(formatPercent(CalcPercentEducacao(*m_screen)));
}

void FrmEconomicoFinanceiro::ApuraPercentAplicacaoSaude()
{
    lblPercentAplicacao->setCaption(formatMoney(CalculaPercentSaude(*m_screen)));
}

void FrmEconomicoFinanceiro::ApuraPercentPessoal()
{
    // Executive personnel spending as a share of current net revenue, both read from the screen.
    txtPercentAplicPesExecutivo->setCaption(formatPercent(CalculaPercentual(
        amount(QStringLiteral("txtValorAplicPesExecutivo")), amount(QStringLiteral("txtValorRecCorrenteLiquida")))));
}

void FrmEconomicoFinanceiro::ApuraPercentDividaFlutRCL()
{
    // Formatted as money here and in carregaCampos, while the funded debt percentage uses
    // formatted().
    lblPercentDividaFlutRCL->setCaption(formatMoney(CalculaPercentDividaFlutRCL(*m_screen)));
}

void FrmEconomicoFinanceiro::ApuraPercentDividaFundRCL()
{
    lblPercentDividaFundRCL->setCaption(CalculaPercentDividaFundRCL(*m_screen).formatted());
}

void FrmEconomicoFinanceiro::ApuraValorFUNDEF()
{
    lblValorFUNDEF->setCaption(formatMoney(CalculaValorFUNDEF(*m_screen)));
    lblPercentRecebimentoFUNDEF->setCaption(formatPercent(CalculaPercentFUNDEF(*m_screen)));
}

void FrmEconomicoFinanceiro::ApuraDividaRefPrecatorios()
{
    // The total of court orders is the current exercise plus earlier exercises, as summed by
    // SomaPrecatorios.
    txtValorPrecatJudiciais->setCaption(formatMoney(SomaPrecatorios()));
}

Money FrmEconomicoFinanceiro::SomaPrecatorios()
{
    return SomaValores(amount(QStringLiteral("txtValorPrecatJudicExercicio")),
                       amount(QStringLiteral("txtValorPrecatJudicExAnterior")));
}

void FrmEconomicoFinanceiro::LiberaValoresGlobais(bool liberar)
{
    // Only the look and enabled state change; each box keeps its text.
    for (const char* name : {"txtValorGlobalOperPrincipal", "txtValorGlobalOperEncargo", "txtValorGlobalOperJuro"})
        platform::setEnabledLook(box(QString::fromLatin1(name)), liberar);
}

void FrmEconomicoFinanceiro::LiberaPercentuais(bool liberar)
{
    for (const char* name :
         {"txtPercentRecArrecadadaPrincipal", "txtPercentRecArrecadadaEncargo", "txtPercentReceitaArrecadadaJuro"})
        platform::setEnabledLook(box(QString::fromLatin1(name)), liberar);
}

// Unlocking only enables the six movement boxes. Locking first zeroes them, zeroes one previous
// balance and clears the variation caption. It then disables the six boxes.
void FrmEconomicoFinanceiro::LiberaDividaAtiva(bool liberar)
{
    if (!liberar) {
        for (const QString& name : kMovementBoxes)
            box(name)->setText(kZero);
        // The balance that gets zeroed is chosen by the tributária text. If its leading number is
        // non-zero, the não tributária balance is zeroed; otherwise the tributária one is.
        if (platform::fmt::leadingNumber(txtValorSldExercAntTributaria->text()) != 0.0) {
            txtValorSldExercAntNaoTributaria_GotFocus();
            txtValorSldExercAntNaoTributaria->setText(kZero);
        } else {
            txtValorSldExercAntTributaria->setText(kZero);
            txtValorSldExercAntTributaria_GotFocus();
        }
        lblVariacaoDividaAtiva->setCaption(QString());
    }
    for (const QString& name : kMovementBoxes)
        platform::setEnabledLook(box(name), liberar);
}

bool FrmEconomicoFinanceiro::SaldoAnteriorDividaAtivaZerado()
{
    // Parses both previous balances from their text and is true only when their sum is exactly
    // zero.
    const Money soma = SomaValores(ValorMonetario(ValorCentavos(txtValorSldExercAntTributaria->text())),
                                   ValorMonetario(ValorCentavos(txtValorSldExercAntNaoTributaria->text())));
    return soma == Money();
}

bool FrmEconomicoFinanceiro::ApuraSaldoDividaAtiva()
{
    // Each kind's final balance is previous plus inscribed minus collected minus cancelled. For
    // example 1000 + 200 − 300 − 50 = 850.
    const auto saldo = [this](const QString& coluna) {
        Money s = SomaValores(amount(QStringLiteral("txtValorSldExercAnt") + coluna),
                              amount(QStringLiteral("txtValorInscrExerc") + coluna));
        s = CalculaDiferenca(s, amount(QStringLiteral("txtValorCobExerc") + coluna));
        return CalculaDiferenca(s, amount(QStringLiteral("txtValorCancExerc") + coluna));
    };
    const Money tributaria = saldo(QStringLiteral("Tributaria"));
    txtValorSldExercTributaria->setCaption(formatMoney(tributaria));
    const Money naoTributaria = saldo(QStringLiteral("NaoTributaria"));
    txtValorSldExercNaoTributaria->setCaption(formatMoney(naoTributaria));
    ApuraVariacaoDividaAtiva(tributaria, naoTributaria);
    // Reads both captions back and reports false when either is negative. confereSaldo then zeroes
    // the box just left.
    return !(amount(QStringLiteral("txtValorSldExercTributaria")) < Money()
             || amount(QStringLiteral("txtValorSldExercNaoTributaria")) < Money());
}

void FrmEconomicoFinanceiro::ApuraVariacaoDividaAtiva(Money tributaria, Money naoTributaria)
{
    const QString antT = txtValorSldExercAntTributaria->text();
    const QString antN = txtValorSldExercAntNaoTributaria->text();
    // The final balances come from the computed values rounded to cents. The previous balances are
    // parsed from the box texts.
    const Money final = SomaValores(centMoney(tributaria.toDouble()), centMoney(naoTributaria.toDouble()));
    const Money anterior = SomaValores(ValorMonetario(ValorCentavos(antT)), ValorMonetario(ValorCentavos(antN)));
    // A rate is shown only when the previous sum is positive. For example, previous 1000 and final
    // 1100 read as Crescimento with rate 10, and a final of 900 reads as Redução with rate 10.
    if (anterior > Money()) {
        QString palavra;
        double taxa = 0.0;
        if (final > anterior) {
            palavra = QStringLiteral("Crescimento");
            taxa = CalculaDiferenca(final, anterior).toDouble() / anterior.toDouble() * 100.0;
        } else if (final < anterior) {
            palavra = QStringLiteral("Redução");
            taxa = CalculaDiferenca(anterior, final).toDouble() / anterior.toDouble() * 100.0;
        }
        // Equal balances, or a rate that rounds to "0,00" at two places, read as stable instead of
        // growth or reduction.
        const QString prefixo = formatPercent(taxa, QStringLiteral("0.00")) == kZero ? QStringLiteral("Estável em ")
                                                                                     : palavra + QStringLiteral(" de ");
        lblVariacaoDividaAtiva->setCaption(prefixo + formatPercent(taxa) + QStringLiteral("%"));
        return;
    }
    // With no positive previous sum but a non-zero leading number in either text, a message asks
    // for the balances again and the variation caption is left as it was.
    if (platform::fmt::leadingNumber(antT) != 0.0 || platform::fmt::leadingNumber(antN) != 0.0) {
        frame::dialogs().message(QStringLiteral("Impossível calcular a variação sem o lançamento do 'Saldo do "
                                                "Exercício Anterior'\r\nPor favor, relance os valores deste item."),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Critical);
    }
}

// ---------------------------------------------------------------- change handlers

void FrmEconomicoFinanceiro::txtValorResultOrcamentario_Change()
{
    // Recomputed each time the budget result caption changes, so it follows every value
    // ApuraResultadoOrcamentario shows.
    txtPercentResultOrcamentario->setCaption(formatPercent(CalculaPercentResultado(*m_screen)));
}

void FrmEconomicoFinanceiro::txtValorReceitasImpTransf_Change()
{
    // The copy to lblValorReceitasImpTransf fires that label's change, which then recomputes the
    // health percentage.
    ApuraReceitasResultImpostos();
    lblValorReceitasImpTransf->setCaption(txtValorReceitasImpTransf->caption());
}

void FrmEconomicoFinanceiro::lblValorReceitasImpTransf_Change()
{
    ApuraPercentAplicacaoSaude();
}

void FrmEconomicoFinanceiro::txtQtdeContratoRealizado_Change()
{
    // Only a positive leading number of the count unlocks both groups.
    const bool liberar = platform::fmt::leadingNumber(txtQtdeContratoRealizado->text()) > 0;
    LiberaValoresGlobais(liberar);
    LiberaPercentuais(liberar);
}

void FrmEconomicoFinanceiro::txtValorSldExercAnt_Change()
{
    // The amounts shown, not their leading numbers: a balance of 0,01 to
    // 0,99 is a balance and opens the movements.
    LiberaDividaAtiva(amount(QStringLiteral("txtValorSldExercAntTributaria")) > Money()
                      || amount(QStringLiteral("txtValorSldExercAntNaoTributaria")) > Money());
}

void FrmEconomicoFinanceiro::txtValorSldExercAntTributaria_GotFocus()
{
    // LiberaDividaAtiva calls both focus handlers directly when it zeroes a previous balance, not
    // only when the box gains focus.
    frame::enterNumberBox(txtValorSldExercAntTributaria, 14);
}

void FrmEconomicoFinanceiro::txtValorSldExercAntNaoTributaria_GotFocus()
{
    frame::enterNumberBox(txtValorSldExercAntNaoTributaria, 14);
}

}  // namespace economic
