// The economic-financial form as the clerk types into it: what each box
// recomputes at its key releases and when it is left, and the two balance
// checks. Keys go through the key driver, so that a key's release lands in
// the field that has the focus by then (a Tab or an Enter moves it first).

#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/economic/FrmEconomicoFinanceiro.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/KeyDriver.h"
#include "support/PendencyFixture.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <memory>

using economic::FrmEconomicoFinanceiro;
using platform::Label;
using platform::TextBox;
using testing::KeyDriver;

namespace {

/// The economic-financial row of the municipality and exercise, with the
/// columns given.
void storeEconomicRow(const QVariantMap& columns)
{
    // The row starts as a copy of the given columns and then gets its key columns, which replace
    // any key of the same name in the caller's map.
    QVariantMap row = columns;
    // The key is read from the globals when the call runs, so the row goes to whichever
    // municipality and exercise are selected at that moment; the closing test relies on this by
    // storing only after its fixture has started.
    row.insert(QStringLiteral("CodigoMunicipio"), frame::g().gCodigoMunicipio);
    row.insert(QStringLiteral("AnoExercicio"), frame::g().gAnoExercicio);
    // Stored before the form is built, so its load reads these values as the starting state that
    // the handlers recompute from.
    testing::storeRow(frame::db(), QStringLiteral("AspectoEconFinanceiro"), row);
}

// Both texts are compared verbatim with the recorded message texts: the first is shown for the
// balance of page 5, the second for the balances of page 12.
const QString kRestos = QStringLiteral("O Saldo Final (a + b - c - d - e) não pode ser negativo");
const QString kDividaAtiva =
    QStringLiteral("O Saldo Final do Exercício (Tributário e Não Tributário) não pode ser negativo");

}  // namespace

// Each test slot with a _data twin runs once per row, and init and cleanup run around every row,
// so no row sees another row's form, rows or dialogs.
class TestEconomicoHandlers : public QObject {
    Q_OBJECT

private slots:
    // Builds a fresh environment for each row, with municipality 0001 and exercise 2005 selected
    // and a pendency registry row for this questionnaire.
    void init();
    // Tears down in the reverse of building: managed forms, then the owned form, then objects
    // queued for deferred deletion, and only then the environment they may still use.
    void cleanup();

    void recomputations_data();
    void recomputations();
    void balanceChecks_data();
    void balanceChecks();
    void realBoxOverTheMainWindowLeavesFocusAndPage();
    void movementsFollowThePreviousBalances_data();
    void movementsFollowThePreviousBalances();
    void clickAndTheCommaFlag_data();
    void clickAndTheCommaFlag();
    void pageTenFocusFollowsTheTypedCount_data();
    void pageTenFocusFollowsTheTypedCount();
    void totalPastTheMoneyRangeKeepsTheProgramGoing_data();
    void totalPastTheMoneyRangeKeepsTheProgramGoing();
    void closingStoresWhatTheHandlersShowed_data();
    void closingStoresWhatTheHandlersShowed();

private:
    // Stores the row, builds and loads the form, shows it active and activates it; a failed
    // QVERIFY here only returns from this helper, and the failure is still recorded for the row.
    void open(const QVariantMap& stored);
    /// Shows the page that holds the field and puts the focus into it as a
    /// Tab would (no key comes up in it).
    void enter(const QString& name);
    /// Steps "box|keys": enter the box (when named), then type the keys.
    void run(const QStringList& script);
    /// The text of a box or the caption of a label.
    QString shown(const QString& name) const;
    // Aborts the whole run on a name that matches no box, rather than returning null for the
    // caller to dereference.
    TextBox* box(const QString& name) const;
    platform::TabControl* tabs() const;

    // Reset by the closing test, which builds its own environment through a fixture; cleanup then
    // resets an empty pointer.
    std::unique_ptr<testing::TestEnvironment> m_env;
    // Owns the form in the rows opened by open(); in the closing test the fixture owns it instead
    // and this stays empty.
    std::unique_ptr<FrmEconomicoFinanceiro> m_form;
    /// The form the helpers drive.
    QPointer<FrmEconomicoFinanceiro> m_shown;
};

void TestEconomicoHandlers::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2005"));
    testing::pendency::addRegistryRow(5, QStringLiteral("Aspectos Econômico-Financeiros"));
}

void TestEconomicoHandlers::cleanup()
{
    frame::FormManager::instance().reset();
    m_form.reset();
    // Deferred deletions are flushed here so widgets queued by the form die while the environment
    // still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void TestEconomicoHandlers::open(const QVariantMap& stored)
{
    // The row must be in the database before the form is constructed, since the load reads it.
    storeEconomicRow(stored);
    m_form = std::make_unique<FrmEconomicoFinanceiro>();
    // The guarded pointer lets the helpers drive either this form or the fixture's, and it turns
    // null if that form is deleted.
    m_shown = m_form.get();
    // Loading has to finish before the form is shown; the check makes a failed load stop the row's
    // helpers early.
    m_form->ensureLoaded();
    QVERIFY(m_form->loadFinished());
    // The form must be the active window, or focusInto and the key driver could not put keystrokes
    // into its boxes.
    QVERIFY(testing::showActive(*m_form));
    m_form->activateForm();
}

TextBox* TestEconomicoHandlers::box(const QString& name) const
{
    // Looked up by object name each time, so the helpers work on any form m_shown points to.
    auto* b = m_shown->findChild<TextBox*>(name);
    if (!b)
        qFatal("no box %s", qPrintable(name));
    return b;
}

platform::TabControl* TestEconomicoHandlers::tabs() const
{
    // The tab control is found by its object name on each call; a missing control would give null
    // to every caller.
    return m_shown->findChild<platform::TabControl*>(QStringLiteral("tbstrpEconomico"));
}

QString TestEconomicoHandlers::shown(const QString& name) const
{
    // A name is tried as a label first, so a label's caption wins; anything else must be a box, or
    // box() aborts.
    if (auto* l = m_shown->findChild<Label*>(name))
        return l->caption();
    return box(name)->text();
}

void TestEconomicoHandlers::enter(const QString& name)
{
    TextBox* b = box(name);
    // Pages are counted from 0, so index 4 is the page the data comments call page 5; a switch is
    // made only when the box's page is not already current.
    for (int page = 0; page < FrmEconomicoFinanceiro::kPages; ++page) {
        if (tabs()->page(page)->isAncestorOf(b) && tabs()->currentPage() != page)
            tabs()->setCurrentPage(page);
    }
    // The focus is put in as a Tab would put it, so no key is released in the box by entering it.
    QVERIFY(testing::focusInto(b));
}

void TestEconomicoHandlers::run(const QStringList& script)
{
    for (const QString& step : script) {
        // "txtValorRecIPTU|5" gives the name txtValorRecIPTU and the keys 5; "|\t" has an empty
        // name and types a Tab into whatever has the focus; "txtX|" enters txtX and types nothing.
        const QString name = step.section(QLatin1Char('|'), 0, 0);
        // An empty name keeps the focus where the previous step left it.
        if (!name.isEmpty())
            enter(name);
        // Everything after the first bar is typed, and the step itself is the failure text, so a
        // failing step is named.
        QVERIFY2(KeyDriver::type(step.section(QLatin1Char('|'), 1)), qPrintable(step));
    }
}

// ---------------------------------------------------------------- recomputations

void TestEconomicoHandlers::recomputations_data()
{
    // Each row gives the stored row, the steps for run(), and the text each named box or label
    // must show afterwards.
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QVariantMap>("expected");

    // Turns a Latin-1 literal into a QString, for the map keys and texts.
    const auto s = [](const char* name) { return QString::fromLatin1(name); };
    const QString twelve = QStringLiteral("111111111111");

    // Pages 2 and 3.
    QTest::newRow("own tax at its release") << QVariantMap{} << QStringList{s("txtValorRecIPTU|5")}
        << QVariantMap{{s("txtValorRecIPTU"), s("5")}, {s("txtValorRecImpPropria"), s("5,00")},
                       {s("txtReceitaArrecadada"), s("5,00")}, {s("txtValorResultOrcamentario"), s("5,00")},
                       {s("lblResultadoOrcamentario"), QStringLiteral("SUPERÁVIT")},
                       {s("txtResultadoOrcamentario"), s("S")}, {s("txtPercentResultOrcamentario"), s("100,00")},
                       {s("txtValorReceitasImpTransf"), s("5,00")}, {s("lblValorReceitasImpTransf"), s("5,00")}};
    // Unlike the row above, where the box still shows the bare 5 while it has the focus, the Tab
    // makes the box show 5,00.
    QTest::newRow("own tax left") << QVariantMap{} << QStringList{s("txtValorRecIPTU|5\t")}
        << QVariantMap{{s("txtValorRecIPTU"), s("5,00")}, {s("txtValorRecImpPropria"), s("5,00")}};
    // Entering the taxes box is what leaves the IPTU box; the own revenue keeps the value from the
    // last key.
    QTest::newRow("own tax not again on leaving")
        << QVariantMap{} << QStringList{s("txtValorRecIPTU|") + twelve, s("txtValorRecTaxas|")}
        << QVariantMap{{s("txtValorRecIPTU"), s("11.111.111.111,10")},
                       {s("txtValorRecImpPropria"), s("111.111.111.111,00")}};
    // A tax typed into the taxes box adds to the collected revenue but leaves the own tax revenue
    // at 0,00.
    QTest::newRow("taxes: total, not own revenue") << QVariantMap{} << QStringList{s("txtValorRecTaxas|5")}
        << QVariantMap{{s("txtReceitaArrecadada"), s("5,00")}, {s("txtValorRecImpPropria"), s("0,00")}};
    QTest::newRow("capital revenue: total") << QVariantMap{} << QStringList{s("txtValorRecCapitalOutro|7")}
        << QVariantMap{{s("txtReceitaArrecadada"), s("7,00")}, {s("txtValorReceitasImpTransf"), s("0,00")}};
    // A federal tax transfer goes into the base of taxes and transfers but not into the collected
    // revenue.
    QTest::newRow("tax transfers: base, not total") << QVariantMap{}
        << QStringList{s("txtValorRecImpTranfUniao|5")}
        << QVariantMap{{s("txtValorReceitasImpTransf"), s("5,00")}, {s("txtReceitaArrecadada"), s("0,00")}};
    // The health percentage of page 17 follows a tax revenue typed on page 2.
    QTest::newRow("health after the tax revenue")
        << QVariantMap{{s("BaseCalculoAcoesServicosSaude"), 1000.0}, {s("ValorAplicacao"), 150.0}}
        << QStringList{s("txtBaseCalculoAcoesServicosSaude|2000"), s("txtPercentAplicacao2000|"),
                       s("txtValorRecIPTU|5")}
        << QVariantMap{{s("lblPercentAplicacao"), s("7,50")}};

    // Page 4.
    QTest::newRow("net current revenue")
        << QVariantMap{{s("ValorDividaFlutuante"), 100.0}, {s("ValorDividaFundadaInterna"), 300.0},
                       {s("ValorAplicPesExecutivo"), 50.0}, {s("ValorAtivoFinanceiro"), 200.0},
                       {s("ValorRecIPTU"), 400.0}}
        << QStringList{s("txtValorRecCorrenteLiquida|1000")}
        << QVariantMap{{s("lblPercentDividaFlutRCL"), s("10,00")}, {s("lblPercentDividaFundRCL"), s("30,00")},
                       {s("txtPercentAplicPesExecutivo"), s("5,00")}, {s("lblPercentResultFinRCL"), s("20,00")},
                       {s("lblPercentResultOrcRCL"), s("40,00")}};
    // 250 spent against 200 collected gives a result of 250 − 200 = 50, and 50 of 200 is 25,00
    // percent, marked D.
    QTest::newRow("revenue 200, expenditure 250") << QVariantMap{{s("ValorRecIPTU"), 200.0}}
        << QStringList{s("txtValorDespCapitalOutro|250")}
        << QVariantMap{{s("txtDespesaRealizada"), s("250,00")}, {s("txtValorResultOrcamentario"), s("50,00")},
                       {s("txtPercentResultOrcamentario"), s("25,00")},
                       {s("lblResultadoOrcamentario"), QStringLiteral("DÉFICIT")},
                       {s("txtResultadoOrcamentario"), s("D")}};

    // Page 5: (a) recomputes the balance on leaving too.
    QTest::newRow("restos a pagar again on leaving")
        << QVariantMap{} << QStringList{s("txtValorDespRPInscExercicio|") + twelve, s("txtValorDespRPPagosExercicio|")}
        << QVariantMap{{s("lblRPSaldoFinal"), s("11.111.111.111,10")}};

    // Page 6.
    QTest::newRow("financial result again on leaving")
        << QVariantMap{} << QStringList{s("txtValorAtivoFinanceiro|") + twelve, s("txtValorSaldoCaixaBancos|")}
        << QVariantMap{{s("txtValorResultFinanceiro"), s("11.111.111.111,10")}};
    // 300 active against 100 stored passive variations gives 300 − 100 = 200, a surplus marked S.
    QTest::newRow("economic result at its key") << QVariantMap{{s("ValorVariacoesPassivas"), 100.0}}
        << QStringList{s("txtValorVariacoesAtivas|300")}
        << QVariantMap{{s("txtValorResultEconomico"), s("200,00")},
                       {s("lblResultadoEconomico"), QStringLiteral("SUPERÁVIT")}, {s("txtResultadoEconomico"), s("S")}};
    QTest::newRow("economic deficit on leaving") << QVariantMap{{s("ValorVariacoesAtivas"), 100.0}}
        << QStringList{s("txtValorVariacoesPassivas|") + twelve, s("txtValorSaldoCaixaBancos|")}
        << QVariantMap{{s("txtValorResultEconomico"), s("11.111.111.011,10")}, {s("txtResultadoEconomico"), s("D")}};

    // Pages 10 and 11.
    QTest::newRow("floating debt 1234 over 10.000") << QVariantMap{{s("ValorRecCorrenteLiquida"), 10000.0}}
        << QStringList{s("txtValorDividaFlutuante|1234")} << QVariantMap{{s("lblPercentDividaFlutRCL"), s("12,34")}};
    // 1 over a net current revenue of 1.000 is 0,10 percent, computed at the key.
    QTest::newRow("internal funded debt at its key") << QVariantMap{{s("ValorRecCorrenteLiquida"), 1000.0}}
        << QStringList{s("txtValorDividaFundadaInterna|1")} << QVariantMap{{s("lblPercentDividaFundRCL"), s("0,10")}};
    // Keys in the external box leave the funded debt percentage at 0,00 while the focus stays
    // there.
    QTest::newRow("external funded debt not at its keys") << QVariantMap{{s("ValorRecCorrenteLiquida"), 1000.0}}
        << QStringList{s("txtValorDividaFundadaExterna|100")}
        << QVariantMap{{s("lblPercentDividaFundRCL"), s("0,00")}};
    // Leaving recomputes it with both parts: (50 + 100) over 1.000 is 15,00 percent.
    QTest::newRow("external funded debt on leaving")
        << QVariantMap{{s("ValorRecCorrenteLiquida"), 1000.0}, {s("ValorDividaFundadaInterna"), 50.0}}
        << QStringList{s("txtValorDividaFundadaExterna|100\t")}
        << QVariantMap{{s("lblPercentDividaFundRCL"), s("15,00")}};
    // 1.000 stored for the exercise plus 5 typed for earlier exercises gives 1.005,00.
    QTest::newRow("court orders at the key") << QVariantMap{{s("ValorPrecatJudicExercicio"), 1000.0}}
        << QStringList{s("txtValorPrecatJudicExAnterior|5")}
        << QVariantMap{{s("txtValorPrecatJudiciais"), s("1.005,00")}};
    // The Tab reformats the box, but the total keeps the value computed at the last key.
    QTest::newRow("court orders not again on leaving") << QVariantMap{}
        << QStringList{s("txtValorPrecatJudicExAnterior|") + twelve + s("\t")}
        << QVariantMap{{s("txtValorPrecatJudicExAnterior"), s("11.111.111.111,10")},
                       {s("txtValorPrecatJudiciais"), s("111.111.111.111,00")}};

    // Page 12: the tax previous balance recomputes on leaving, the non-tax
    // one does not.
    QTest::newRow("tax previous balance on leaving") << QVariantMap{{s("ValorSldExercAntTributaria"), 100.0}}
        << QStringList{s("txtValorSldExercAntTributaria|") + twelve, s("txtValorCancExercNaoTributaria|")}
        << QVariantMap{{s("txtValorSldExercTributaria"), s("11.111.111.111,10")}};
    // The box is reformatted on leaving, while its balance keeps the value from the last key.
    QTest::newRow("non-tax previous balance not on leaving")
        << QVariantMap{{s("ValorSldExercAntNaoTributaria"), 100.0}}
        << QStringList{s("txtValorSldExercAntNaoTributaria|") + twelve, s("txtValorCancExercNaoTributaria|")}
        << QVariantMap{{s("txtValorSldExercAntNaoTributaria"), s("11.111.111.111,10")},
                       {s("txtValorSldExercNaoTributaria"), s("111.111.111.111,00")}};

    // Page 13.
    QTest::newRow("education at its key") << QVariantMap{{s("ValorRecIPTU"), 1000.0}}
        << QStringList{s("txtValorAplicadoEnsino|250")}
        << QVariantMap{{s("txtPercentAplicadoEnsino"), s("25,00")}, {s("txtValorReceitasImpTransf"), s("1.000,00")}};

    // Pages 15 to 17.
    const QVariantMap fund{{s("FormacaoFundoRetencao"), 600.0}, {s("FormacaoFundoTransferencia"), 300.0},
                           {s("ValorRecebimentoFUNDEF"), 100.0}};
    // The fund totals 600 + 300 + 100 = 1.000, and the 100 received is 10,00 percent of it; the
    // Tab alone brings this recomputation.
    QTest::newRow("fund at a Tab's release") << fund << QStringList{s("txtFormacaoFundoRetencao|\t")}
        << QVariantMap{{s("lblValorFUNDEF"), s("1.000,00")}, {s("lblPercentRecebimentoFUNDEF"), s("10,00")}};
    // 6.400 + 300 + 100 = 6.800, and 100 over 6.800 rounds to 1,47 percent.
    QTest::newRow("fund: 6400 in the first") << fund << QStringList{s("txtFormacaoFundoRetencao|6400")}
        << QVariantMap{{s("lblValorFUNDEF"), s("6.800,00")}, {s("lblPercentRecebimentoFUNDEF"), s("1,47")}};
    // Entering the teachers' box leaves the fund box, which is reformatted, while the fund total
    // keeps its value from the last key.
    QTest::newRow("fund not again on leaving") << QVariantMap{}
        << QStringList{s("txtFormacaoFundoRetencao|") + twelve, s("txtValorPagoProfessores|")}
        << QVariantMap{{s("txtFormacaoFundoRetencao"), s("11.111.111.111,10")},
                       {s("lblValorFUNDEF"), s("111.111.111.111,00")}};
    // 50 over a net current revenue of 1.000 is 5,00 percent.
    QTest::newRow("personnel at its keys") << QVariantMap{{s("ValorRecCorrenteLiquida"), 1000.0}}
        << QStringList{s("txtValorAplicPesExecutivo|50")}
        << QVariantMap{{s("txtPercentAplicPesExecutivo"), s("5,00")}};
    QTest::newRow("personnel again on leaving") << QVariantMap{{s("ValorRecCorrenteLiquida"), 1000.0}}
        << QStringList{s("txtValorAplicPesExecutivo|") + twelve, s("txtSaldoConciliadoFUNDEB|")}
        << QVariantMap{{s("txtPercentAplicPesExecutivo"), s("1.111.111.111,11")}};
    // A new base of 500 and a move to another box leave the percentage at the stored 100 of 1.000,
    // which is 10,00.
    QTest::newRow("health base alone recomputes nothing")
        << QVariantMap{{s("BaseCalculoAcoesServicosSaude"), 1000.0}, {s("ValorAplicacao"), 100.0}}
        << QStringList{s("txtBaseCalculoAcoesServicosSaude|500"), s("txtPercentAplicacao2003|")}
        << QVariantMap{{s("lblPercentAplicacao"), s("10,00")}};
    // The Tab's release lands in the application box, whose handler recomputes with the new base:
    // 100 of 500 is 20,00.
    QTest::newRow("health: a Tab into the application")
        << QVariantMap{{s("BaseCalculoAcoesServicosSaude"), 1000.0}, {s("ValorAplicacao"), 100.0}}
        << QStringList{s("txtBaseCalculoAcoesServicosSaude|500\t")}
        << QVariantMap{{s("lblPercentAplicacao"), s("20,00")}};
    // A comma alone is read as 0, so 0 of 1.000 gives 0,00.
    QTest::newRow("health: a lone comma reads 0") << QVariantMap{{s("BaseCalculoAcoesServicosSaude"), 1000.0},
                                                                 {s("ValorAplicacao"), 100.0}}
        << QStringList{s("txtValorAplicacao|,")} << QVariantMap{{s("lblPercentAplicacao"), s("0,00")}};
    // ",5" reads as 0,5, and 0,5 of 1.000 is 0,05 percent.
    QTest::newRow("health: comma then 5") << QVariantMap{{s("BaseCalculoAcoesServicosSaude"), 1000.0}}
        << QStringList{s("txtValorAplicacao|,5")} << QVariantMap{{s("lblPercentAplicacao"), s("0,05")}};
    QTest::newRow("health again on leaving") << QVariantMap{{s("BaseCalculoAcoesServicosSaude"), 1e10}}
        << QStringList{s("txtValorAplicacao|") + twelve, s("txtPercentAplicacao2001|")}
        << QVariantMap{{s("txtValorAplicacao"), s("11.111.111.111,10")}, {s("lblPercentAplicacao"), s("111,11")}};
}

void TestEconomicoHandlers::recomputations()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QStringList, script);
    QFETCH(QVariantMap, expected);
    open(stored);
    run(script);
    // The key is appended on both sides, so a failing comparison names the field in its message.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(shown(it.key()) + QLatin1Char(' ') + it.key(), it.value().toString() + QLatin1Char(' ') + it.key());
    // None of these steps may bring up a message box.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

// ---------------------------------------------------------------- balance checks

void TestEconomicoHandlers::balanceChecks_data()
{
    // Each row enters a box, types its keys one at a time, and records a balance after each key
    // and once more while the message is up, then names the box that is refused.
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QStringList>("balanceAfterEachKey");
    QTest::addColumn<QString>("balanceWhileTheMessageIsUp");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("message");

    const auto s = [](const char* name) { return QString::fromLatin1(name); };
    // With (a) at 100, typing 1, 15 and 150 into (c) gives 99, 85 and then −50, which raises the
    // message; (c) is refused to 0, and the balance shows 100 again.
    QTest::newRow("(c) 1, 5, 0 against (a) 100") << QVariantMap{{s("ValorDespRPInscExercicio"), 100.0}}
        << s("txtValorDespRPCancRefExerc") << s("150") << s("lblRPSaldoFinal")
        << QStringList{s("99,00"), s("85,00"), s("100,00")} << s("-50,00") << s("txtValorDespRPCancRefExerc")
        << kRestos;
    // The release of the Tab lands in (a): the stored balance is checked
    // there; with (a) at zero it stays negative, without a second box.
    QTest::newRow("Tab into (a) with (e) 50") << QVariantMap{{s("ValorDespRPPagosExercicio"), 50.0}}
        << s("txtValorDespEmpRestosAPagar") << s("\t") << s("lblRPSaldoFinal") << QStringList{s("-50,00")}
        << s("-50,00") << s("txtValorDespRPInscExercicio") << kRestos;
    // Enter moves the focus as Tab does, so its release too lands in (a) and gives the same check.
    QTest::newRow("Enter into (a) with (e) 50") << QVariantMap{{s("ValorDespRPPagosExercicio"), 50.0}}
        << s("txtValorDespEmpRestosAPagar") << s("\r") << s("lblRPSaldoFinal") << QStringList{s("-50,00")}
        << s("-50,00") << s("txtValorDespRPInscExercicio") << kRestos;
    // With (a) at 10, typing 1 and then 11 into (e) gives 9 and then −1; the refusal puts (e) at
    // 0, and the balance shows 10.
    QTest::newRow("(e) typed past (a)") << QVariantMap{{s("ValorDespRPInscExercicio"), 10.0}}
        << s("txtValorDespRPPagosExercicio") << s("11") << s("lblRPSaldoFinal") << QStringList{s("9,00"), s("10,00")}
        << s("-1,00") << s("txtValorDespRPPagosExercicio") << kRestos;

    // The tax balance starts at 100 − 80 = 20 before any cancellation.
    const QVariantMap debt{{s("ValorSldExercAntTributaria"), 100.0}, {s("ValorCobExercTributaria"), 80.0}};
    // Cancelling 3 gives 100 − 80 − 3 = 17, cancelling 30 gives −10; the refused cancellation goes
    // to 0 and the balance back to 20.
    QTest::newRow("cancelled 30 of 100 less 80") << debt << s("txtValorCancExercTributaria") << s("30")
        << s("txtValorSldExercTributaria") << QStringList{s("17,00"), s("20,00")} << s("-10,00")
        << s("txtValorCancExercTributaria") << kDividaAtiva;
    // Resetting a previous balance lowers the balance further: shown, no
    // second box.
    QVariantMap debtWithNonTax = debt;
    debtWithNonTax.insert(s("ValorSldExercAntNaoTributaria"), 50.0);
    // 5 typed over the 100 gives 5 − 80 = −75 while the message is up; the refused box goes to 0,
    // which shows 0 − 80 = −80.
    QTest::newRow("previous balance replaced by 5") << debtWithNonTax << s("txtValorSldExercAntTributaria") << s("5")
        << s("txtValorSldExercTributaria") << QStringList{s("-80,00")} << s("-75,00")
        << s("txtValorSldExercAntTributaria") << kDividaAtiva;
    QVariantMap negative = debtWithNonTax;
    negative.insert(s("ValorCobExercNaoTributaria"), 60.0);
    // The non-tax balance is 50 − 60 = −10 from the stored row; the Tab's release lands in the
    // non-tax registration box, which is refused, and the balance stays −10.
    QTest::newRow("Tab into a field with a negative non-tax balance")
        << negative << s("txtValorInscrExercTributaria") << s("\t") << s("txtValorSldExercNaoTributaria")
        << QStringList{s("-10,00")} << s("-10,00") << s("txtValorInscrExercNaoTributaria") << kDividaAtiva;
}

void TestEconomicoHandlers::balanceChecks()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QString, entered);
    QFETCH(QString, keys);
    QFETCH(QString, balance);
    QFETCH(QStringList, balanceAfterEachKey);
    QFETCH(QString, balanceWhileTheMessageIsUp);
    QFETCH(QString, refused);
    QFETCH(QString, message);
    open(stored);
    enter(entered);
    // Kept so that the refusal can be shown not to switch the page.
    const int page = tabs()->currentPage();

    QStringList whileUp;
    // Runs as each message box comes up, so it sees the balance before the refusal resets the box.
    m_env->dialogs().onBox([&](const testing::RecordedBox&) { whileUp << shown(balance); });
    // The scripted answer closes the box with Ok.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // Each typed character has one expected balance.
    QCOMPARE(keys.size(), balanceAfterEachKey.size());
    for (qsizetype k = 0; k < keys.size(); ++k) {
        // One character at a time, so the balance can be read after each release.
        QVERIFY(KeyDriver::type(keys.mid(k, 1)));
        QCOMPARE(shown(balance), balanceAfterEachKey.at(k));
    }

    // Exactly one message, which also makes constFirst below safe.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{message});
    const testing::RecordedBox& shownBox = m_env->dialogs().boxes().constFirst();
    QCOMPARE(shownBox.icon, platform::MsgIcon::Critical);
    QCOMPARE(shownBox.buttons, platform::MsgButtons::Ok);
    QCOMPARE(shownBox.title, QStringLiteral("ZUVO"));
    QCOMPARE(whileUp, QStringList{balanceWhileTheMessageIsUp});
    // The refused box shows zero, selected, with the focus, on its page.
    TextBox* b = box(refused);
    QCOMPARE(b->text(), QStringLiteral("0,00"));
    QCOMPARE(b->selectedText(), QStringLiteral("0,00"));
    QCOMPARE(QApplication::focusWidget(), b);
    QCOMPARE(tabs()->currentPage(), page);
}

// Uses a real main window and the navigation path instead of open(), with a real QMessageBox shown
// over the window.
void TestEconomicoHandlers::realBoxOverTheMainWindowLeavesFocusAndPage()
{
    // A box on the screen takes the focus from the form and gives it back
    // when closed: the box it came from is neither left nor entered again,
    // and the form is not activated anew (which would bring page 1).
    testing::storeRow(frame::db(), QStringLiteral("DadosGerais"),
                      {{QStringLiteral("CodigoMunicipio"), QStringLiteral("0001")},
                       {QStringLiteral("AnoExercicio"), QStringLiteral("2005")}});
    // The row is keyed by literal values that match the municipality and exercise selected in
    // init.
    testing::storeRow(frame::db(), QStringLiteral("AspectoEconFinanceiro"),
                      {{QStringLiteral("CodigoMunicipio"), QStringLiteral("0001")},
                       {QStringLiteral("AnoExercicio"), QStringLiteral("2005")},
                       {QStringLiteral("ValorDespRPInscExercicio"), 100.0}});
    // The form catalog has to be registered before the navigation node can open the form.
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    QPointer<frame::Form> form =
        testing::openThroughNode(*window, QStringLiteral("P02"), QStringLiteral("frmEconomicoFinanceiro"));
    QVERIFY(form);
    auto* pages = form->findChild<platform::TabControl*>(QStringLiteral("tbstrpEconomico"));
    // Index 4 is the page holding the restos a pagar boxes.
    pages->setCurrentPage(4);
    auto* c = form->findChild<TextBox*>(QStringLiteral("txtValorDespRPCancRefExerc"));
    QVERIFY(testing::focusInto(c));
    // The counters are connected after focusInto, so the initial entry into (c) is not counted.
    int entered = 0;
    int left = 0;
    connect(c, &TextBox::gotFocus, this, [&] { ++entered; });
    connect(c, &TextBox::lostFocus, this, [&] { ++left; });

    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    bool boxHadTheFocus = false;
    // Each recorded box is turned into a real one over the window, and the inner callback notes
    // whether the focus moved into it.
    m_env->dialogs().onBox([&](const testing::RecordedBox& shownBox) {
        QVERIFY(testing::showBoxOver(*window, QMessageBox::Critical, shownBox.title, shownBox.text,
                                     [&](QMessageBox& real) {
                                         boxHadTheFocus = real.isAncestorOf(QApplication::focusWidget());
                                     }));
    });
    // 150 in (c) against the stored 100 makes the balance −50 and raises the message.
    QVERIFY(KeyDriver::type(QStringLiteral("150")));
    QVERIFY(boxHadTheFocus);
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kRestos});
    QCOMPARE(pages->currentPage(), 4);
    // The focus comes back only after the real box closes, so the comparison is retried until the
    // deadline.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), c, testing::kWindowDeadline);
    QCOMPARE(c->text(), QStringLiteral("0,00"));
    QCOMPARE(c->selectedText(), QStringLiteral("0,00"));
    // With (c) refused to 0, the balance is again the stored 100.
    QCOMPARE(form->findChild<Label*>(QStringLiteral("lblRPSaldoFinal"))->caption(), QStringLiteral("100,00"));
    QCOMPARE(entered, 0);
    QCOMPARE(left, 0);

    // Same teardown order as cleanup, applied to the window this test owns.
    frame::FormManager::instance().reset();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestEconomicoHandlers::movementsFollowThePreviousBalances_data()
{
    // For each row: the previous balance box typed into, the keys, its expected text, and whether
    // the six movement boxes of page 12 are enabled afterwards.
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("open");

    const auto s = [](const char* name) { return QString::fromLatin1(name); };
    // A non-zero non-tax balance enables the movements, and the box still shows the bare typed 1.
    QTest::newRow("1 as non-tax previous balance") << QVariantMap{} << s("txtValorSldExercAntNaoTributaria") << s("1")
                                                   << s("1") << true;
    // A zero tax balance, with no non-tax balance stored, disables the movements and leaves the
    // box at 0,00, selected.
    QTest::newRow("0 as tax previous balance") << QVariantMap{} << s("txtValorSldExercAntTributaria") << s("0")
                                               << s("0,00") << false;
    // Clearing the box with a backspace acts as typing zero.
    QTest::newRow("tax previous balance cleared") << QVariantMap{{s("ValorSldExercAntTributaria"), 100.0}}
        << s("txtValorSldExercAntTributaria") << s("\b") << s("0,00") << false;
    // Here the non-tax 50 keeps the movements enabled, and the cleared box stays empty, not 0,00.
    QTest::newRow("non-tax balance keeps them open") << QVariantMap{{s("ValorSldExercAntTributaria"), 100.0},
                                                                    {s("ValorSldExercAntNaoTributaria"), 50.0}}
        << s("txtValorSldExercAntTributaria") << s("\b") << s("") << true;
}

void TestEconomicoHandlers::movementsFollowThePreviousBalances()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, open);
    // The fetched bool named open hides the member function, hence this->.
    this->open(stored);
    enter(field);
    QVERIFY(KeyDriver::type(keys));
    QCOMPARE(box(field)->text(), text);
    // Only a box that was reset to 0,00 is expected to have its text selected.
    if (!open)
        QCOMPARE(box(field)->selectedText(), text);
    for (const char* name : {"txtValorInscrExercTributaria", "txtValorInscrExercNaoTributaria",
                             "txtValorCobExercTributaria", "txtValorCobExercNaoTributaria",
                             "txtValorCancExercTributaria", "txtValorCancExercNaoTributaria"})
        QVERIFY2(box(QString::fromLatin1(name))->isEnabled() == open, name);
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

// ---------------------------------------------------------------- clicks

void TestEconomicoHandlers::clickAndTheCommaFlag_data()
{
    // For each row: the box that gets "1," and then ",5" after a click, and the text it must end
    // with.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    // After "1," a click selects the whole text; ",5" then replaces it.
    QTest::newRow("(d) keeps the comma refused") << QStringLiteral("txtValorDespRPCancRefExercAnt")
                                                 << QStringLiteral("5");
    QTest::newRow("(c) takes a comma again") << QStringLiteral("txtValorDespRPCancRefExerc") << QStringLiteral(",5");
    QTest::newRow("function row takes a comma again") << QStringLiteral("txtValorDespReal_7") << QStringLiteral(",5");
}

void TestEconomicoHandlers::clickAndTheCommaFlag()
{
    QFETCH(QString, field);
    QFETCH(QString, shown);
    // (a) is stored at 1.000 so that none of the amounts typed here makes the balance negative.
    open({{QStringLiteral("ValorDespRPInscExercicio"), 1000.0}});
    enter(field);
    QVERIFY(KeyDriver::type(QStringLiteral("1,")));
    TextBox* b = box(field);
    // A click in the middle of the box, while it already has the focus.
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    // The click selects all of "1,", so the next characters replace it.
    QCOMPARE(b->selectedText(), QStringLiteral("1,"));
    QVERIFY(KeyDriver::type(QStringLiteral(",5")));
    // In (d) the second comma is refused, leaving "5"; the other boxes take it and show ",5".
    QCOMPARE(b->text(), shown);
}

// ---------------------------------------------------------------- count

void TestEconomicoHandlers::pageTenFocusFollowsTheTypedCount_data()
{
    // For each row: the stored contract count, the keys typed into the count box, and the box that
    // must get the focus when page 10 is shown.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focus");
    // A count of 0 sends the focus to the credit balance box; a non-zero count sends it to the
    // principal value box.
    QTest::newRow("0 typed over 3") << 3 << QStringLiteral("0\t") << QStringLiteral("txtSaldoDevedorOperOrcamCredito");
    QTest::newRow("1 typed over 0") << 0 << QStringLiteral("1\t") << QStringLiteral("txtValorGlobalOperPrincipal");
    // The stored 1.500 is left untouched, and being non-zero it sends the focus to the principal
    // value box.
    QTest::newRow("1.500 entered and left") << 1500 << QStringLiteral("\t")
                                            << QStringLiteral("txtValorGlobalOperPrincipal");
}

void TestEconomicoHandlers::pageTenFocusFollowsTheTypedCount()
{
    QFETCH(int, stored);
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    // The count column is stored as an int.
    open({{QStringLiteral("QtdeContratoRealizado"), stored}});
    enter(QStringLiteral("txtQtdeContratoRealizado"));
    QVERIFY(KeyDriver::type(keys));
    // Index 9 is page 10; showing it is what moves the focus.
    tabs()->setCurrentPage(9);
    // The focus may land after the page switch, so the comparison is retried.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), box(focus), testing::kWindowDeadline);
}

// ---------------------------------------------------------------- money range

void TestEconomicoHandlers::totalPastTheMoneyRangeKeepsTheProgramGoing_data()
{
    // A refusal lifts the box's length limit: fifteen digits then fit, and
    // with a large stored balance the sum passes the money range.
    QTest::addColumn<QVariantMap>("stored");
    // The box entered before the Tab; the box that follows it holds the stored negative balance.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("whileTyped");
    QTest::addColumn<QString>("left");

    const auto s = [](const char* name) { return QString::fromLatin1(name); };
    // The amount paid exceeds the previous balance by 6, so the stored balance is negative from
    // the start.
    QTest::newRow("restos a pagar")
        << QVariantMap{{s("ValorDespRPSldExercAnt"), 1e13}, {s("ValorDespRPPagosExercicio"), 1e13 + 6}}
        << s("txtValorDespEmpRestosAPagar") << s("lblRPSaldoFinal") << s("91.999.999.999.993,00")
        << s("91.999.999.994,00");
    // Collected exceeds the non-tax previous balance by 6, so that balance is negative from the
    // start.
    QTest::newRow("active debt")
        << QVariantMap{{s("ValorSldExercAntNaoTributaria"), 1e13}, {s("ValorCobExercNaoTributaria"), 1e13 + 6}}
        << s("txtValorInscrExercTributaria") << s("txtValorSldExercNaoTributaria") << s("91.999.999.999.993,00")
        << s("91.999.999.994,00");
}

void TestEconomicoHandlers::totalPastTheMoneyRangeKeepsTheProgramGoing()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QString, before);
    QFETCH(QString, balance);
    QFETCH(QString, whileTyped);
    QFETCH(QString, left);
    open(stored);
    enter(before);
    // The refusal's message is answered with Ok.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // The Tab's release refuses the stored negative balance in the next box.
    QVERIFY(KeyDriver::type(QStringLiteral("\t")));
    // The refusal brings exactly one message.
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    // After the refusal the focus is in the refused box, which gets the fifteen digits.
    QWidget* field = QApplication::focusWidget();
    QVERIFY(KeyDriver::type(QStringLiteral("919999999999999")));
    // The focus widget is taken to be the refused TextBox, and its text keeps all fifteen digits
    // unformatted.
    QCOMPARE(static_cast<TextBox*>(field)->text(), QStringLiteral("919999999999999"));
    QCOMPARE(shown(balance), whileTyped);
    // Leaving recomputes the balance from the box as it is left.
    QVERIFY(KeyDriver::type(QStringLiteral("\t")));
    QCOMPARE(shown(balance), left);
    // The environment counts program ends; none may happen, and no second message may be shown.
    QCOMPARE(m_env->endCount(), 0);
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
}

// ---------------------------------------------------------------- closing

void TestEconomicoHandlers::closingStoresWhatTheHandlersShowed_data()
{
    // For each row: the stored row, the steps, how many message boxes closing must have seen, and
    // the column values expected in the database afterwards.
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QVariantMap>("columns");

    const auto s = [](const char* name) { return QString::fromLatin1(name); };
    // The IPTU 5 is stored together with the own revenue it made and the surplus flag S.
    QTest::newRow("own tax 5") << QVariantMap{} << QStringList{s("txtValorRecIPTU|5\t")} << 0
        << QVariantMap{{s("ValorRecIPTU"), 5.0}, {s("ValorRecImpPropria"), 5.0}, {s("ResultOrcamentario"), s("S")}};
    // 250 spent against 200 collected stores the deficit flag D.
    QTest::newRow("expenditure past revenue") << QVariantMap{{s("ValorRecIPTU"), 200.0}}
        << QStringList{s("txtValorDespCusteio|250\t")} << 0
        << QVariantMap{{s("ValorDespCusteio"), 250.0}, {s("ResultOrcamentario"), s("D")}};
    // The refused (c) is stored as 0, (a) keeps its 100, and the one message is the refusal.
    QTest::newRow("refused (c)") << QVariantMap{{s("ValorDespRPInscExercicio"), 100.0}}
        << QStringList{s("txtValorDespRPCancRefExerc|150\t")} << 1
        << QVariantMap{{s("ValorDespRPCancRefExerc"), 0.0}, {s("ValorDespRPInscExercicio"), 100.0}};
    // 50 over 1.000 is stored as 5 percent.
    QTest::newRow("personnel percentage") << QVariantMap{{s("ValorRecCorrenteLiquida"), 1000.0}}
        << QStringList{s("txtValorAplicPesExecutivo|50\t")} << 0 << QVariantMap{{s("PercentAplicPesExecutivo"), 5.0}};
    // 100 received of 600 + 300 + 100 is stored as 10 percent.
    QTest::newRow("fund percentage") << QVariantMap{{s("FormacaoFundoRetencao"), 600.0},
                                                    {s("FormacaoFundoTransferencia"), 300.0},
                                                    {s("ValorRecebimentoFUNDEF"), 100.0}}
        << QStringList{s("txtFormacaoFundoRetencao|\t")} << 0 << QVariantMap{{s("PercentRecebimentoFUNDEF"), 10.0}};
    // A new base alone leaves the health percentage of the old one.
    QTest::newRow("health base alone") << QVariantMap{{s("BaseCalculoAcoesServicosSaude"), 1000.0},
                                                      {s("ValorAplicacao"), 100.0}}
        << QStringList{s("txtBaseCalculoAcoesServicosSaude|500")} << 0
        << QVariantMap{{s("BaseCalculoAcoesServicosSaude"), 500.0}, {s("PercentAplicacao"), 10.0}};
}

void TestEconomicoHandlers::closingStoresWhatTheHandlersShowed()
{
    // Typed through the form opened as the navigation opens it, then closed.
    QFETCH(QVariantMap, stored);
    QFETCH(QStringList, script);
    QFETCH(int, messages);
    QFETCH(QVariantMap, columns);
    // The member environment is released before the fixture builds its own.
    m_env.reset();
    testing::FormFixture fixture(QStringLiteral("frmEconomicoFinanceiro"));
    fixture.start(QStringLiteral("2005"));
    storeEconomicRow(stored);
    // Boxes that no row scripts an answer for are answered with Ok.
    fixture.env().dialogs().allowUnscriptedOk();
    QVERIFY(fixture.open());
    // The helpers now drive the fixture's form; a failed cast ends the row at the check below.
    m_shown = qobject_cast<FrmEconomicoFinanceiro*>(fixture.form());
    QVERIFY(m_shown);
    run(script);
    // Closing is what writes the form's values to the database.
    fixture.close();
    QCOMPARE(fixture.env().dialogs().boxes().size(), messages);
    QStringList names = columns.keys();
    // The selected columns are the expected keys, and the row is found by the current municipality
    // and exercise.
    const platform::RecordSet rs = frame::db().query(
        QStringLiteral("SELECT %1 FROM AspectoEconFinanceiro WHERE CodigoMunicipio = ? AND AnoExercicio = ?")
            .arg(names.join(QStringLiteral(", "))),
        {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    // The row must exist after closing.
    QVERIFY(!rs.eof());
    for (const QString& name : names)
        QCOMPARE(name + QLatin1Char(' ') + rs.value(name).toString(), name + QLatin1Char(' ') + columns.value(name).toString());
    fixture.finish();
}

// Builds the test runner's main from this class.
QTEST_MAIN(TestEconomicoHandlers)
#include "tst_economicohandlers.moc"
