/*
 * Tests for the economic-financial questionnaire form. Each test gets a fresh test environment,
 * may store one row in AspectoEconFinanceiro, opens the form with ensureLoaded, then finds boxes
 * and labels by object name and checks their texts, enabled state, colours, focus and the dialogs
 * the environment recorded. Some tests set box texts and call the form's Apura methods directly.
 * Others show the form, type real keys, and wait for focus within the window deadline. init and
 * cleanup bracket every test, and cleanup drops the form before the environment it was built in.
 */
#include "app/FormCatalog.h"
#include "frame/ErrorClassifier.h"
#include "frame/FormManager.h"
#include "frame/MdiZUVO.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/economic/FrmEconomicoFinanceiro.h"
#include "support/ChildRun.h"
#include "support/FormTyping.h"
#include "support/PendencyFixture.h"
#include "support/ReadFault.h"
#include "support/Screenshot.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QMdiArea>
#include <QTabBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QFile>
#include <QTest>

#include <memory>
#include <optional>

using economic::FrmEconomicoFinanceiro;
using platform::Label;
using platform::TextBox;
using Values = QMap<QString, QVariant>;

// Qt Test fixture. Each private slot is run as a test case between init and cleanup, and each
// *_data slot supplies the rows for the slot of the same name without the suffix.
class TestFrmEconomicoFinanceiro : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test: a fresh environment, a fixed exercise, a pinned today and the
    // registry row the load marks.
    void init();
    // Runs after every test, even a failed one, and tears down in the order the widgets need.
    void cleanup();

    // Load tests: what a stored row, or no row at all, shows once ensureLoaded returns, and how a
    // failed load is reported.
    void storedColumnOrderIsTheLoadOrder();
    void newRowShowsTheNullRules();
    void historyBoxesFollowTheExercise_data();
    void historyBoxesFollowTheExercise();
    void storedBudgetDeficit();
    void storedOwnTaxRevenueGivesWayToTheSum();
    void smallTaxBalanceIsKeptAndOpensTheMovements();
    void healthPercentageFollowsItsBaseWhateverTheRevenue();
    void storedDerivedValuesAreShownNotRecomputed();
    void creditOperationBoxesFollowTheCount_data();
    void creditOperationBoxesFollowTheCount();
    void storedBudgetLawDateIsShownAsStored();
    void missingColumnEndsTheProgramThroughTheClassifier();
    void loadLeftHalfWaySaysSo();

    // Computation tests. Box texts are set directly and the form's Apura methods are called, so no
    // focus or key events take part.
    void budgetResultOnSetTexts();
    void derivedValueOnSetTexts_data();
    void derivedValueOnSetTexts();
    void previousBalancesAddingUpToZero_data();
    void previousBalancesAddingUpToZero();
    void zeroResultEmptiesTheWordOnly();
    void activeDebtVariation_data();
    void activeDebtVariation();
    void smallFinancialResultKeepsItsPercentage();
    void activeDebtSwitchedOffZeroesTheMovements();
    void negativePreviousBalanceCannotGiveAVariation();
    void designTextsAsTheCourtPrintsThem();

    // Key-entry tests. The form is shown and activated so that real key clicks reach the focused
    // box.
    void valueBoxKeys_data();
    void valueBoxKeys();
    void percentageAboveTheCapIsRefused();
    void commaRefusedWhileTheTextHoldsOne_data();
    void commaRefusedWhileTheTextHoldsOne();

    // Focus and navigation tests: the tab order, the Enter key, the page-ten focus target, and the
    // reset to page one on reactivation.
    void tabOrderOfThePages();
    void enterMovesToTheNextFieldOfThePage();
    void pageTenFocusFollowsTheCount_data();
    void pageTenFocusFollowsTheCount();
    void comingBackShowsPageOne();
    void comingBackFromAnotherFormOfTheMainWindowShowsPageOne();
    void screenshotsOfTheFilledPages();

private:
    // Inserts one keyed row into AspectoEconFinanceiro. Only the columns named in values are
    // given, and it must run before open() for the load to see them.
    void store(const Values& values);
    // Builds the form into m_form and loads it. Any previous form of the test is replaced.
    FrmEconomicoFinanceiro* open();
    // Looks up a TextBox by object name. It returns null after a warning instead of failing the
    // test.
    TextBox* box(const QString& name) const;
    // Looks up a Label by object name. Derived values such as txtValorResultOrcamentario are read
    // through this, so those names are labels even when they start with txt.
    Label* label(const QString& name) const;

    // The environment that owns the database and the scripted dialogs. cleanup resets it last.
    std::unique_ptr<testing::TestEnvironment> m_env;
    // The form under test. It is set by open(), and cleanup releases it before m_env.
    std::unique_ptr<FrmEconomicoFinanceiro> m_form;
};

void TestFrmEconomicoFinanceiro::init()
{
    // A new environment per test, so a row stored by one test is not seen by the next.
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2005"));
    // Pins today so the date picker's maximum date is known. newRowShowsTheNullRules compares that
    // maximum against this same day.
    frame::g().today = [] { return QDate(2006, 3, 15); };
    // Form number 5 in the registry. After a successful load, newRowShowsTheNullRules reads its
    // FoiCarregado as "S".
    testing::pendency::addRegistryRow(5, QStringLiteral("Aspectos Econômico-Financeiros"));
}

void TestFrmEconomicoFinanceiro::cleanup()
{
    // The manager is reset first, and posted deferred deletes are then processed while the
    // environment still exists. Only after that are the form and the environment dropped, in that
    // order.
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_form.reset();
    m_env.reset();
}

void TestFrmEconomicoFinanceiro::store(const Values& values)
{
    // The table name must match the one the form loads from. Every stored-value test depends on
    // it.
    testing::insertKeyedRow(frame::db(), QStringLiteral("AspectoEconFinanceiro"), values);
}

FrmEconomicoFinanceiro* TestFrmEconomicoFinanceiro::open()
{
    m_form = std::make_unique<FrmEconomicoFinanceiro>();
    // Loading happens here, not in the constructor. A failed load still leaves m_form set, so
    // tests can inspect what was read.
    m_form->ensureLoaded();
    return m_form.get();
}

TextBox* TestFrmEconomicoFinanceiro::box(const QString& name) const
{
    // findChild searches the whole widget tree, so boxes on any of the pages are found.
    auto* b = m_form->findChild<TextBox*>(name);
    // A missing name only logs a warning, and the caller receives null.
    if (!b)
        qWarning("no box %s", qPrintable(name));
    return b;
}

Label* TestFrmEconomicoFinanceiro::label(const QString& name) const
{
    auto* l = m_form->findChild<Label*>(name);
    // A missing name is logged the same way as in box().
    if (!l)
        qWarning("no label %s", qPrintable(name));
    return l;
}

// Checks that the physical column order is exactly the two key columns, then the columns the form
// loads, then the ones it does not load.
void TestFrmEconomicoFinanceiro::storedColumnOrderIsTheLoadOrder()
{
    // The submission file writes the row in its stored order.
    QStringList stored;
    // tableColumns returns the columns in table order. That order is what is compared here.
    for (const platform::ColumnInfo& c : frame::db().tableColumns(QStringLiteral("AspectoEconFinanceiro")))
        stored << c.name;
    // Exactly 152 loaded columns. Adding or removing a loaded column changes this count.
    QCOMPARE(FrmEconomicoFinanceiro::loadedColumns().size(), 152);
    const QStringList expected = QStringList{QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio")}
        + FrmEconomicoFinanceiro::loadedColumns() + FrmEconomicoFinanceiro::unloadedColumns();
    // Order matters, not just membership. A column moved within the table fails this comparison.
    QCOMPARE(stored, expected);
}

// Checks what an empty table gives: a new row inserted with no dialog, zeros in every entry box,
// and derived labels at zero or empty.
void TestFrmEconomicoFinanceiro::newRowShowsTheNullRules()
{
    // No store() call: the table is empty before the form loads.
    open();
    QVERIFY(m_form->loadFinished());
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    // The load itself inserts exactly one row.
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT count(*) FROM AspectoEconFinanceiro")).toInt(), 1);
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT FoiCarregado FROM Formularios WHERE NumeroOrdem = 5")).toString(),
             QStringLiteral("S"));
    // The eight txtPercentAplicacao200x history boxes are skipped because their contents depend on
    // the exercise. historyBoxesFollowTheExercise covers them.
    for (const QString& name : m_form->entryBoxes()) {
        if (name.startsWith(u"txtPercentAplicacao200"))
            continue;
        // Counts and law numbers show a bare "0". Values and percentages show two decimals.
        const bool whole = m_form->kindOf(name) == FrmEconomicoFinanceiro::Kind::Count
            || m_form->kindOf(name) == FrmEconomicoFinanceiro::Kind::LawNumber;
        QCOMPARE(box(name)->text(), whole ? QStringLiteral("0") : QStringLiteral("0,00"));
    }
    // 122 value boxes (76 single, 46 in the two arrays), 20 percentages,
    // one count and three law numbers.
    QMap<FrmEconomicoFinanceiro::Kind, int> kinds;
    // The four kind totals add up to 146 entry boxes.
    for (const QString& name : m_form->entryBoxes())
        ++kinds[m_form->kindOf(name)];
    QCOMPARE(kinds.value(FrmEconomicoFinanceiro::Kind::Value), 122);
    QCOMPARE(kinds.value(FrmEconomicoFinanceiro::Kind::Percent), 20);
    QCOMPARE(kinds.value(FrmEconomicoFinanceiro::Kind::Count), 1);
    QCOMPARE(kinds.value(FrmEconomicoFinanceiro::Kind::LawNumber), 3);
    auto* picker = m_form->findChild<platform::DatePicker*>(QStringLiteral("dtpckrDataLeiOrcamentaria"));
    // With no stored date, the picker starts on the first day of the exercise year.
    QCOMPARE(picker->value(), QDate(2005, 1, 1));
    // The picker's maximum is the day pinned in init.
    QCOMPARE(picker->maximumDate(), QDate(2006, 3, 15));
    // A new row starts with all three result flags at "S" and their result words empty.
    for (const char* flag : {"txtResultadoOrcamentario", "txtResultadoFinanceiro", "txtResultadoEconomico"})
        QCOMPARE(box(QString::fromLatin1(flag))->text(), QStringLiteral("S"));
    for (const char* word : {"lblResultadoOrcamentario", "lblResultadoFinanceiro", "lblResultadoEconomico"})
        QCOMPARE(label(QString::fromLatin1(word))->caption(), QString());
    // These derived labels show "0,00" on a new row. That includes names starting with txt, which
    // are labels here.
    for (const char* zero : {"lblRPSaldoFinal", "txtValorRecImpPropria", "txtReceitaArrecadada", "txtDespesaRealizada",
                             "txtValorResultOrcamentario", "txtPercentResultOrcamentario", "lblPercentResultOrcRCL",
                             "txtValorResultFinanceiro", "txtValorResultEconomico", "lblPercentDividaFlutRCL",
                             "lblPercentDividaFundRCL", "lblValorFUNDEF", "lblPercentAplicacao", "txtValorPrecatJudiciais",
                             "txtPercentAplicadoEnsino", "lblPercentRecebimentoFUNDEF", "txtPercentAplicPesExecutivo",
                             "txtValorReceitasImpTransf"})
        QCOMPARE(label(QString::fromLatin1(zero))->caption(), QStringLiteral("0,00"));
    // These three labels stay empty, not "0,00", on a new row.
    QCOMPARE(label(QStringLiteral("lblPercentResultFinRCL"))->caption(), QString());
    QCOMPARE(label(QStringLiteral("txtValorSldExercTributaria"))->caption(), QString());
    QCOMPARE(label(QStringLiteral("lblVariacaoDividaAtiva"))->caption(), QString());
    // The six credit-operation boxes are off because the count is zero. The six active-debt
    // movements are off because both previous-year balances are zero.
    for (const char* off : {"txtValorGlobalOperPrincipal", "txtValorGlobalOperEncargo", "txtValorGlobalOperJuro",
                            "txtPercentRecArrecadadaPrincipal", "txtPercentRecArrecadadaEncargo",
                            "txtPercentReceitaArrecadadaJuro", "txtValorInscrExercTributaria",
                            "txtValorInscrExercNaoTributaria", "txtValorCobExercTributaria", "txtValorCobExercNaoTributaria",
                            "txtValorCancExercTributaria", "txtValorCancExercNaoTributaria"}) {
        QVERIFY2(!box(QString::fromLatin1(off))->isEnabled(), off);
        // A disabled box is drawn in the 3D-light colour. An enabled one uses the window colour,
        // as the other tests check.
        QCOMPARE(platform::backColor(box(QString::fromLatin1(off))), platform::kColor3DLight);
    }
}

// Rows pair an exercise with the last history year expected to be enabled.
void TestFrmEconomicoFinanceiro::historyBoxesFollowTheExercise_data()
{
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<int>("lastFilled");
    QTest::newRow("2005") << QStringLiteral("2005") << 2005;
    QTest::newRow("2003") << QStringLiteral("2003") << 2003;
    // The boxes run from 2000 to 2007 only. An exercise of 2008 therefore enables all eight, and
    // the last one enabled is 2007.
    QTest::newRow("2008: all eight") << QStringLiteral("2008") << 2007;
    // An exercise before 2000 enables none. The last-filled year 1999 makes every year in the loop
    // come out as not filled.
    QTest::newRow("1999: none") << QStringLiteral("1999") << 1999;
}

void TestFrmEconomicoFinanceiro::historyBoxesFollowTheExercise()
{
    QFETCH(QString, exercicio);
    QFETCH(int, lastFilled);
    // Replaces the exercise selected in init before open(), so the load applies this one.
    frame::g().gAnoExercicio = exercicio;
    // Values are stored for 2000 and 2007 only. The six years between them should show "0,00" when
    // enabled.
    store({{QStringLiteral("PercentAplicacao2000"), 15.5}, {QStringLiteral("PercentAplicacao2007"), 20.0}});
    open();
    for (int year = 2000; year <= 2007; ++year) {
        TextBox* b = box(QStringLiteral("txtPercentAplicacao%1").arg(year));
        // For exercise 2003, the years 2000 to 2003 are enabled and 2004 to 2007 are disabled.
        const bool filled = year <= lastFilled;
        QCOMPARE(b->isEnabled(), filled);
        QCOMPARE(platform::backColor(b), filled ? platform::kColorWindow : platform::kColor3DLight);
        QString expected;
        // A disabled history box is left empty even when a value is stored for its year.
        if (filled)
            expected = year == 2000 ? QStringLiteral("15,50") : year == 2007 ? QStringLiteral("20,00") : QStringLiteral("0,00");
        QCOMPARE(b->text(), expected);
    }
}

// Revenue 100 and expenditure 150 give a result of 50,00 shown unsigned, the word DÉFICIT, the
// flag "D", and 50/100 shown as 50,00 percent.
void TestFrmEconomicoFinanceiro::storedBudgetDeficit()
{
    store({{QStringLiteral("ValorRecIPTU"), 100.0}, {QStringLiteral("ValorDespCusteio"), 150.0}});
    open();
    QCOMPARE(label(QStringLiteral("txtValorResultOrcamentario"))->caption(), QStringLiteral("50,00"));
    QCOMPARE(label(QStringLiteral("lblResultadoOrcamentario"))->caption(), QStringLiteral("DÉFICIT"));
    // The deficit colour is checked by value. budgetResultOnSetTexts checks the surplus colour.
    QCOMPARE(label(QStringLiteral("lblResultadoOrcamentario"))->palette().color(QPalette::WindowText),
             platform::colorOf(255));
    // isHidden is used instead of isVisible because the form is not shown in this test.
    QVERIFY(!label(QStringLiteral("lblResultadoOrcamentario"))->isHidden());
    QCOMPARE(box(QStringLiteral("txtResultadoOrcamentario"))->text(), QStringLiteral("D"));
    QCOMPARE(label(QStringLiteral("txtPercentResultOrcamentario"))->caption(), QStringLiteral("50,00"));
    QCOMPARE(label(QStringLiteral("txtReceitaArrecadada"))->caption(), QStringLiteral("100,00"));
    QCOMPARE(label(QStringLiteral("txtDespesaRealizada"))->caption(), QStringLiteral("150,00"));
}

// The stored own-tax total of 999 is not shown. IPTU 10 plus ISS 20 gives 30,00, and adding the
// state transfer of 5 gives 35,00.
void TestFrmEconomicoFinanceiro::storedOwnTaxRevenueGivesWayToTheSum()
{
    store({{QStringLiteral("ValorRecImpPropria"), 999.0}, {QStringLiteral("ValorRecIPTU"), 10.0},
           {QStringLiteral("ValorRecISS"), 20.0}, {QStringLiteral("ValorRecImpTranfEstado"), 5.0}});
    open();
    QCOMPARE(label(QStringLiteral("txtValorRecImpPropria"))->caption(), QStringLiteral("30,00"));
    QCOMPARE(label(QStringLiteral("txtValorReceitasImpTransf"))->caption(), QStringLiteral("35,00"));
    // The hidden twin label carries the same total as the visible one.
    QCOMPARE(label(QStringLiteral("lblValorReceitasImpTransf"))->caption(), QStringLiteral("35,00"));
}

void TestFrmEconomicoFinanceiro::smallTaxBalanceIsKeptAndOpensTheMovements()
{
    // A previous-year balance below one is a balance: it stays as stored
    // and the movements open.
    store({{QStringLiteral("ValorSldExercAntTributaria"), 0.5}, {QStringLiteral("ValorInscrExercTributaria"), 10.0}});
    open();
    // 0,50 is kept as stored instead of being treated as nothing.
    QCOMPARE(box(QStringLiteral("txtValorSldExercAntTributaria"))->text(), QStringLiteral("0,50"));
    QCOMPARE(box(QStringLiteral("txtValorInscrExercTributaria"))->text(), QStringLiteral("10,00"));
    QVERIFY(box(QStringLiteral("txtValorInscrExercTributaria"))->isEnabled());
    // The last of the six movement boxes is also enabled, as its window colour shows.
    QCOMPARE(platform::backColor(box(QStringLiteral("txtValorCancExercNaoTributaria"))), platform::kColorWindow);
    // The final balance is the previous balance 0,50 plus the inscription of 10, which gives
    // 10,50.
    QCOMPARE(label(QStringLiteral("txtValorSldExercTributaria"))->caption(), QStringLiteral("10,50"));
}

void TestFrmEconomicoFinanceiro::healthPercentageFollowsItsBaseWhateverTheRevenue()
{
    // No tax revenue: the percentage shown (and stored on closing) is still
    // the application over its base.
    store({{QStringLiteral("BaseCalculoAcoesServicosSaude"), 300.0}, {QStringLiteral("ValorAplicacao"), 100.0}});
    open();
    QCOMPARE(label(QStringLiteral("txtValorReceitasImpTransf"))->caption(), QStringLiteral("0,00"));
    // 100 applied over a base of 300 gives 33,33, even though the tax revenue label shows 0,00.
    QCOMPARE(label(QStringLiteral("lblPercentAplicacao"))->caption(), QStringLiteral("33,33"));
}

// Stored percentages and the precatórios total are shown as stored, even where the stored values
// in the boxes would give other results.
void TestFrmEconomicoFinanceiro::storedDerivedValuesAreShownNotRecomputed()
{
    store({{QStringLiteral("ValorRecIPTU"), 1000.0}, {QStringLiteral("ValorAplicadoEnsino"), 250.0},
           {QStringLiteral("PercentAplicadoEnsino"), 12.34}, {QStringLiteral("ValorPrecatJudiciais"), 7.0},
           {QStringLiteral("ValorPrecatJudicExercicio"), 100.0}, {QStringLiteral("PercentRecebimentoFUNDEF"), 1.5},
           {QStringLiteral("ValorRecebimentoFUNDEF"), 100.0}, {QStringLiteral("FormacaoFundoRetencao"), 50.0},
           {QStringLiteral("FormacaoFundoTransferencia"), 50.0}, {QStringLiteral("PercentAplicPesExecutivo"), 2.25},
           {QStringLiteral("ValorAplicPesExecutivo"), 1.0}, {QStringLiteral("ValorRecCorrenteLiquida"), 10.0}});
    open();
    QCOMPARE(label(QStringLiteral("txtPercentAplicadoEnsino"))->caption(), QStringLiteral("12,34"));
    QCOMPARE(label(QStringLiteral("txtValorPrecatJudiciais"))->caption(), QStringLiteral("7,00"));
    QCOMPARE(label(QStringLiteral("lblPercentRecebimentoFUNDEF"))->caption(), QStringLiteral("1,50"));
    QCOMPARE(label(QStringLiteral("txtPercentAplicPesExecutivo"))->caption(), QStringLiteral("2,25"));
    // The FUNDEF value label shows 200,00 with these stored values.
    QCOMPARE(label(QStringLiteral("lblValorFUNDEF"))->caption(), QStringLiteral("200,00"));
    // Recomputing them follows the boxes.
    m_form->ApuraValorFUNDEF();
    // Recomputing replaces the stored 1,50 with 50,00, computed from the values on screen.
    QCOMPARE(label(QStringLiteral("lblPercentRecebimentoFUNDEF"))->caption(), QStringLiteral("50,00"));
    m_form->ApuraDividaRefPrecatorios();
    // Recomputing the precatórios total gives 100,00 from the exercise box, replacing the stored
    // 7,00.
    QCOMPARE(label(QStringLiteral("txtValorPrecatJudiciais"))->caption(), QStringLiteral("100,00"));
}

// Rows pair a stored contract count with its displayed text and whether the six credit-operation
// boxes should be enabled.
void TestFrmEconomicoFinanceiro::creditOperationBoxesFollowTheCount_data()
{
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled");
    // A null count is shown as "0", the same as zero.
    QTest::newRow("Null") << QVariant() << QStringLiteral("0") << false;
    QTest::newRow("zero") << QVariant(0) << QStringLiteral("0") << false;
    QTest::newRow("one") << QVariant(1) << QStringLiteral("1") << true;
    // Counts are shown with a point as the thousands separator.
    QTest::newRow("thousands") << QVariant(1234) << QStringLiteral("1.234") << true;
    // Any count other than zero or null enables the boxes, a negative one included.
    QTest::newRow("negative ends enabled") << QVariant(-2) << QStringLiteral("-2") << true;
}

void TestFrmEconomicoFinanceiro::creditOperationBoxesFollowTheCount()
{
    QFETCH(QVariant, count);
    QFETCH(QString, shown);
    QFETCH(bool, enabled);
    // The stored interest value and a percentage above 100 are shown whether or not the boxes are
    // enabled.
    store({{QStringLiteral("QtdeContratoRealizado"), count}, {QStringLiteral("ValorGlobalOperJuro"), 12.5},
           {QStringLiteral("PercentRecArrecadadaPrincipal"), 150.0}});
    open();
    QCOMPARE(box(QStringLiteral("txtQtdeContratoRealizado"))->text(), shown);
    QCOMPARE(box(QStringLiteral("txtValorGlobalOperJuro"))->text(), QStringLiteral("12,50"));
    // A stored 150 is shown unchanged. The cap of 100 applies only to typing, as
    // percentageAboveTheCapIsRefused shows.
    QCOMPARE(box(QStringLiteral("txtPercentRecArrecadadaPrincipal"))->text(), QStringLiteral("150,00"));
    for (const char* name : {"txtValorGlobalOperPrincipal", "txtValorGlobalOperEncargo", "txtValorGlobalOperJuro",
                             "txtPercentRecArrecadadaPrincipal", "txtPercentRecArrecadadaEncargo",
                             "txtPercentReceitaArrecadadaJuro"}) {
        QCOMPARE(box(QString::fromLatin1(name))->isEnabled(), enabled);
        QCOMPARE(platform::backColor(box(QString::fromLatin1(name))),
                 enabled ? platform::kColorWindow : platform::kColor3DLight);
    }
}

void TestFrmEconomicoFinanceiro::storedBudgetLawDateIsShownAsStored()
{
    // A stored date and a law number of 1999 are given, to check the date display and the
    // thousands separator.
    store({{QStringLiteral("DataLeiOrcamentaria"), QDate(2004, 12, 20)}, {QStringLiteral("LeiOrcamentaria"), 1999}});
    open();
    auto* picker = m_form->findChild<platform::DatePicker*>(QStringLiteral("dtpckrDataLeiOrcamentaria"));
    QCOMPARE(picker->value(), QDate(2004, 12, 20));
    // With a stored date, the maximum is not set to the pinned today.
    QVERIFY(picker->maximumDate() != QDate(2006, 3, 15));
    // Law numbers use the thousands separator: 1999 is shown as "1.999".
    QCOMPARE(box(QStringLiteral("txtLeiOrcamentaria"))->text(), QStringLiteral("1.999"));
}

// Dropping a column the load reads ends the program through the error classifier, with one dialog
// that names the form.
void TestFrmEconomicoFinanceiro::missingColumnEndsTheProgramThroughTheClassifier()
{
    // A table that lost a column the load reads.
    QStringList kept;
    for (const platform::ColumnInfo& c : frame::db().tableColumns(QStringLiteral("AspectoEconFinanceiro"))) {
        if (c.name != u"ValorRecISS")
            kept << c.name;
    }
    // SQLite-style rebuild: copy every column except ValorRecISS into a new table, drop the
    // original, and rename the copy into its place.
    frame::db().execScript(QStringLiteral("CREATE TABLE Reduzida AS SELECT %1 FROM AspectoEconFinanceiro; "
                                          "DROP TABLE AspectoEconFinanceiro; "
                                          "ALTER TABLE Reduzida RENAME TO AspectoEconFinanceiro;")
                               .arg(kept.join(QStringLiteral(", "))));
    // Lets the classifier's box be dismissed with Ok without a scripted answer.
    m_env->dialogs().allowUnscriptedOk();
    open();
    QVERIFY(!m_form->loadFinished());
    // endCount counts how many times the program was ended. Exactly one end is expected.
    QCOMPARE(m_env->endCount(), 1);
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QVERIFY(m_env->dialogs().boxes().first().text.startsWith(QStringLiteral("*** ATENÇÃO ***")));
    QVERIFY(m_env->dialogs().boxes().first().text.contains(QStringLiteral("frmEconomicoFinanceiro")));
    // What was read before the failure is shown.
    QCOMPARE(box(QStringLiteral("txtValorRecIPTU"))->text(), QStringLiteral("0,00"));
}

// A read fault during the load leads to two messages, and the program is not ended.
void TestFrmEconomicoFinanceiro::loadLeftHalfWaySaysSo()
{
    // The disk fails to read as the load reads the registry; the clerk
    // cancels.
    std::optional<testing::ReadFault> fault(std::in_place, m_env->databasePath());
    // Answers are queued in the order the messages appear: Cancel for the I/O error, then Ok for
    // the notice that not all data could be read.
    m_env->dialogs().answerMessage(platform::MsgResult::Cancel);
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    open();
    fault.reset();
    QVERIFY(!m_form->loadFinished());
    // Unlike the missing-column case, cancelling after an I/O error does not end the program.
    QCOMPARE(m_env->endCount(), 0);
    const QStringList texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts.at(0).startsWith(QStringLiteral("Erro de E/S do dispositivo")));
    QVERIFY(texts.at(1).startsWith(QStringLiteral("Nem todos os dados gravados deste formulário puderam ser lidos.")));
}

// Revenue 1.000, expenditure 1.200 and an RCL of 10.000 give a deficit of 200,00. That is 20,00
// percent of revenue and 2,00 percent of the RCL.
void TestFrmEconomicoFinanceiro::budgetResultOnSetTexts()
{
    open();
    // Texts are set with the thousands separator and a decimal comma, as the boxes show them after
    // leaving.
    box(QStringLiteral("txtValorRecIPTU"))->setText(QStringLiteral("1.000,00"));
    box(QStringLiteral("txtValorDespCusteio"))->setText(QStringLiteral("1.200,00"));
    box(QStringLiteral("txtValorRecCorrenteLiquida"))->setText(QStringLiteral("10.000,00"));
    m_form->ApuraResultadoOrcamentario();
    QCOMPARE(label(QStringLiteral("txtValorResultOrcamentario"))->caption(), QStringLiteral("200,00"));
    QCOMPARE(label(QStringLiteral("lblResultadoOrcamentario"))->caption(), QStringLiteral("DÉFICIT"));
    QCOMPARE(box(QStringLiteral("txtResultadoOrcamentario"))->text(), QStringLiteral("D"));
    QCOMPARE(label(QStringLiteral("txtPercentResultOrcamentario"))->caption(), QStringLiteral("20,00"));
    QCOMPARE(label(QStringLiteral("lblPercentResultOrcRCL"))->caption(), QStringLiteral("2,00"));
    // The chain through the tax revenue reaches the health page.
    QCOMPARE(label(QStringLiteral("txtValorReceitasImpTransf"))->caption(), QStringLiteral("1.000,00"));
    QCOMPARE(label(QStringLiteral("lblValorReceitasImpTransf"))->caption(), QStringLiteral("1.000,00"));

    // A surplus turns the word blue and the flag back to "S".
    box(QStringLiteral("txtValorDespCusteio"))->setText(QStringLiteral("400,00"));
    m_form->ApuraResultadoOrcamentario();
    QCOMPARE(label(QStringLiteral("lblResultadoOrcamentario"))->caption(), QStringLiteral("SUPERÁVIT"));
    QCOMPARE(label(QStringLiteral("lblResultadoOrcamentario"))->palette().color(QPalette::WindowText),
             platform::colorOf(0xFF0000));
    QCOMPARE(box(QStringLiteral("txtResultadoOrcamentario"))->text(), QStringLiteral("S"));
}

// Each row names an Apura method, the box texts set before calling it, the label to read, and its
// expected caption.
void TestFrmEconomicoFinanceiro::derivedValueOnSetTexts_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<Values>("texts");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    const QString rcl = QStringLiteral("txtValorRecCorrenteLiquida");
    QTest::newRow("personnel over the RCL")
        << QStringLiteral("ApuraPercentPessoal")
        << Values{{QStringLiteral("txtValorAplicPesExecutivo"), QStringLiteral("1.500,00")}, {rcl, QStringLiteral("10.000,00")}}
        << QStringLiteral("txtPercentAplicPesExecutivo") << QStringLiteral("15,00");
    // Two over three gives 66,666…, which is shown rounded as 66,67.
    QTest::newRow("personnel, two over three")
        << QStringLiteral("ApuraPercentPessoal")
        << Values{{QStringLiteral("txtValorAplicPesExecutivo"), QStringLiteral("2")}, {rcl, QStringLiteral("3")}}
        << QStringLiteral("txtPercentAplicPesExecutivo") << QStringLiteral("66,67");
    // An RCL made only of spaces gives 0,00 instead of a division result.
    QTest::newRow("personnel, blank RCL")
        << QStringLiteral("ApuraPercentPessoal")
        << Values{{QStringLiteral("txtValorAplicPesExecutivo"), QStringLiteral("10,00")}, {rcl, QStringLiteral("   ")}}
        << QStringLiteral("txtPercentAplicPesExecutivo") << QStringLiteral("0,00");
    // An empty RCL text also gives 0,00.
    QTest::newRow("floating debt, empty RCL")
        << QStringLiteral("ApuraPercentDividaFlutRCL")
        << Values{{QStringLiteral("txtValorDividaFlutuante"), QStringLiteral("10,00")}, {rcl, QString()}}
        << QStringLiteral("lblPercentDividaFlutRCL") << QStringLiteral("0,00");
    // Internal 30 plus external 20 gives 50, and 50 over 200 is 25,00 percent.
    QTest::newRow("funded debt over the RCL")
        << QStringLiteral("ApuraPercentDividaFundRCL")
        << Values{{QStringLiteral("txtValorDividaFundadaInterna"), QStringLiteral("30,00")},
                  {QStringLiteral("txtValorDividaFundadaExterna"), QStringLiteral("20,00")}, {rcl, QStringLiteral("200,00")}}
        << QStringLiteral("lblPercentDividaFundRCL") << QStringLiteral("25,00");
    // An empty previous-exercise box counts as zero, so the total is just the 100 for the
    // exercise.
    QTest::newRow("court orders, one empty")
        << QStringLiteral("ApuraDividaRefPrecatorios")
        << Values{{QStringLiteral("txtValorPrecatJudicExercicio"), QStringLiteral("100,00")},
                  {QStringLiteral("txtValorPrecatJudicExAnterior"), QString()}}
        << QStringLiteral("txtValorPrecatJudiciais") << QStringLiteral("100,00");
    // No previous balance, inscribed 100 and paid 150 leave a final balance of -50,00.
    QTest::newRow("restos a pagar negative")
        << QStringLiteral("ApuraSaldoRestosAPagar")
        << Values{{QStringLiteral("txtValorDespRPInscExercicio"), QStringLiteral("100,00")},
                  {QStringLiteral("txtValorDespRPPagosExercicio"), QStringLiteral("150,00")}}
        << QStringLiteral("lblRPSaldoFinal") << QStringLiteral("-50,00");
    // A lone comma in the inscribed box counts as zero, so the final balance is the previous 5.
    QTest::newRow("restos a pagar while a comma is typed")
        << QStringLiteral("ApuraSaldoRestosAPagar")
        << Values{{QStringLiteral("txtValorDespRPInscExercicio"), QStringLiteral(",")},
                  {QStringLiteral("txtValorDespRPSldExercAnt"), QStringLiteral("5")}}
        << QStringLiteral("lblRPSaldoFinal") << QStringLiteral("5,00");
    // ISS typed into a box feeds the revenue total. The health percentage is still 100 over a base
    // of 300, which gives 33,33.
    QTest::newRow("health, typed revenue chain")
        << QStringLiteral("ApuraReceitasResultImpostos")
        << Values{{QStringLiteral("txtValorRecISS"), QStringLiteral("1.000,00")},
                  {QStringLiteral("txtBaseCalculoAcoesServicosSaude"), QStringLiteral("300,00")},
                  {QStringLiteral("txtValorAplicacao"), QStringLiteral("100,00")}}
        << QStringLiteral("lblPercentAplicacao") << QStringLiteral("33,33");
    // Education 250 over tax revenue of 1.000 gives 25,00.
    QTest::newRow("education over the revenue")
        << QStringLiteral("ApuraReceitasResultImpostos")
        << Values{{QStringLiteral("txtValorRecISS"), QStringLiteral("1.000,00")},
                  {QStringLiteral("txtValorAplicadoEnsino"), QStringLiteral("250,00")}}
        << QStringLiteral("txtPercentAplicadoEnsino") << QStringLiteral("25,00");
}

void TestFrmEconomicoFinanceiro::derivedValueOnSetTexts()
{
    QFETCH(QString, procedure);
    QFETCH(Values, texts);
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    open();
    // Texts are set before any computation runs. The order of setting follows the map's key order.
    for (auto it = texts.begin(); it != texts.end(); ++it)
        box(it.key())->setText(it.value().toString());
    // Maps each procedure name from the data rows to the matching form method.
    const QMap<QString, std::function<void()>> procedures = {
        {QStringLiteral("ApuraPercentPessoal"), [this] { m_form->ApuraPercentPessoal(); }},
        {QStringLiteral("ApuraPercentDividaFlutRCL"), [this] { m_form->ApuraPercentDividaFlutRCL(); }},
        {QStringLiteral("ApuraPercentDividaFundRCL"), [this] { m_form->ApuraPercentDividaFundRCL(); }},
        {QStringLiteral("ApuraDividaRefPrecatorios"), [this] { m_form->ApuraDividaRefPrecatorios(); }},
        {QStringLiteral("ApuraSaldoRestosAPagar"), [this] { m_form->ApuraSaldoRestosAPagar(); }},
        {QStringLiteral("ApuraReceitasResultImpostos"), [this] { m_form->ApuraReceitasResultImpostos(); }},
    };
    // Fails the row if its procedure name is not in the map, instead of calling an empty function.
    QVERIFY(procedures.contains(procedure));
    procedures.value(procedure)();
    QCOMPARE(label(shown)->caption(), expected);
}

// Rows give the two previous-year balances and whether the final balances are expected to be
// computed.
void TestFrmEconomicoFinanceiro::previousBalancesAddingUpToZero_data()
{
    QTest::addColumn<double>("tributaria");
    QTest::addColumn<double>("naoTributaria");
    QTest::addColumn<bool>("computed");
    QTest::newRow("both zero") << 0.0 << 0.0 << false;
    // 100 and -100 add up to zero, so the result is the same as when both balances are zero.
    QTest::newRow("cancelling out") << 100.0 << -100.0 << false;
    // One cent is enough to count as a balance.
    QTest::newRow("one cent") << 0.0 << 0.01 << true;
}

void TestFrmEconomicoFinanceiro::previousBalancesAddingUpToZero()
{
    // Balances that add up to zero leave the final balances and the
    // variation as they were, even with movements stored.
    QFETCH(double, tributaria);
    QFETCH(double, naoTributaria);
    QFETCH(bool, computed);
    // A movement is stored in every row, so the result depends only on the two balances.
    store({{QStringLiteral("ValorSldExercAntTributaria"), tributaria},
           {QStringLiteral("ValorSldExercAntNaoTributaria"), naoTributaria},
           {QStringLiteral("ValorInscrExercTributaria"), 50.0}});
    // Lets any box the load raises be dismissed with Ok without a scripted answer.
    m_env->dialogs().allowUnscriptedOk();
    open();
    // SaldoAnteriorDividaAtivaZerado reports whether the two balances add up to zero.
    QCOMPARE(m_form->SaldoAnteriorDividaAtivaZerado(), !computed);
    // An empty final balance label means the balances were not computed.
    QCOMPARE(label(QStringLiteral("txtValorSldExercTributaria"))->caption().isEmpty(), !computed);
    // The stored movement is shown as stored, even when the two balances add up to zero.
    QCOMPARE(box(QStringLiteral("txtValorInscrExercTributaria"))->text(), QStringLiteral("50,00"));
}

// Moving the economic result from a deficit of 10 to zero clears only the word. The colour and
// visibility stay the same, and the flag returns to "S".
void TestFrmEconomicoFinanceiro::zeroResultEmptiesTheWordOnly()
{
    open();
    box(QStringLiteral("txtValorVariacoesPassivas"))->setText(QStringLiteral("10,00"));
    m_form->ApuraResultadoEconomico();
    auto* word = label(QStringLiteral("lblResultadoEconomico"));
    QCOMPARE(word->caption(), QStringLiteral("DÉFICIT"));
    box(QStringLiteral("txtValorVariacoesPassivas"))->setText(QStringLiteral("0,00"));
    m_form->ApuraResultadoEconomico();
    QCOMPARE(word->caption(), QString());
    // The colour checked is the one the deficit word had. At zero it is left as it was.
    QCOMPARE(word->palette().color(QPalette::WindowText), platform::colorOf(255));
    QVERIFY(!word->isHidden());
    QCOMPARE(box(QStringLiteral("txtResultadoEconomico"))->text(), QStringLiteral("S"));
}

// Rows set the tax inscription and the tax collection against a previous balance of 1.000. Empty
// texts count as zero.
void TestFrmEconomicoFinanceiro::activeDebtVariation_data()
{
    QTest::addColumn<QString>("inscrito");
    QTest::addColumn<QString>("recebido");
    QTest::addColumn<QString>("variacao");
    // Inscribed 100 over a balance of 1.000 gives growth of 10,00%.
    QTest::newRow("growth") << QStringLiteral("100,00") << QString() << QStringLiteral("Crescimento de 10,00%");
    // Collected 250 over 1.000 gives a reduction of 25,00%.
    QTest::newRow("reduction") << QString() << QStringLiteral("250,00") << QStringLiteral("Redução de 25,00%");
    // No movement gives Estável em 0,00%.
    QTest::newRow("stable") << QString() << QString() << QStringLiteral("Estável em 0,00%");
}

void TestFrmEconomicoFinanceiro::activeDebtVariation()
{
    QFETCH(QString, inscrito);
    QFETCH(QString, recebido);
    QFETCH(QString, variacao);
    open();
    box(QStringLiteral("txtValorSldExercAntTributaria"))->setText(QStringLiteral("1.000,00"));
    // Setting the previous balance enables the movement boxes. The test checks this before typing
    // into them.
    QVERIFY(box(QStringLiteral("txtValorInscrExercTributaria"))->isEnabled());
    box(QStringLiteral("txtValorInscrExercTributaria"))->setText(inscrito);
    box(QStringLiteral("txtValorCobExercTributaria"))->setText(recebido);
    // Returns true when a variation could be computed. No dialog is expected in these rows.
    QVERIFY(m_form->ApuraSaldoDividaAtiva());
    QCOMPARE(label(QStringLiteral("lblVariacaoDividaAtiva"))->caption(), variacao);
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

// A financial result that is too small to change the displayed percentage leaves the previous
// percentage label as it was.
void TestFrmEconomicoFinanceiro::smallFinancialResultKeepsItsPercentage()
{
    open();
    box(QStringLiteral("txtValorRecCorrenteLiquida"))->setText(QStringLiteral("100.000,00"));
    box(QStringLiteral("txtValorAtivoFinanceiro"))->setText(QStringLiteral("1.234,56"));
    m_form->ApuraResultadoFinanceiro();
    // 1.234,56 over 100.000 is 1,2345%, which is shown as 1,23.
    QCOMPARE(label(QStringLiteral("lblPercentResultFinRCL"))->caption(), QStringLiteral("1,23"));
    box(QStringLiteral("txtValorAtivoFinanceiro"))->setText(QStringLiteral("500,50"));
    box(QStringLiteral("txtValorPassivoFinanceiro"))->setText(QStringLiteral("500,00"));
    m_form->ApuraResultadoFinanceiro();
    // 500,50 minus 500,00 gives a surplus of 0,50.
    QCOMPARE(label(QStringLiteral("txtValorResultFinanceiro"))->caption(), QStringLiteral("0,50"));
    QCOMPARE(label(QStringLiteral("lblResultadoFinanceiro"))->caption(), QStringLiteral("SUPERÁVIT"));
    // 0,50 over 100.000 would round to 0,00, yet the label still shows 1,23 from the earlier
    // computation.
    QCOMPARE(label(QStringLiteral("lblPercentResultFinRCL"))->caption(), QStringLiteral("1,23"));
}

// Clearing the only previous-year balance zeroes, disables and greys the six movements. A new
// balance enables them again.
void TestFrmEconomicoFinanceiro::activeDebtSwitchedOffZeroesTheMovements()
{
    // Previous balance 1.000, tax inscription 100 and non-tax collection 5.
    store({{QStringLiteral("ValorSldExercAntTributaria"), 1000.0}, {QStringLiteral("ValorInscrExercTributaria"), 100.0},
           {QStringLiteral("ValorCobExercNaoTributaria"), 5.0}});
    open();
    // (100 - 5) over 1.000 gives growth of 9,50%.
    QCOMPARE(label(QStringLiteral("lblVariacaoDividaAtiva"))->caption(), QStringLiteral("Crescimento de 9,50%"));
    // Clearing the only previous-year balance switches the movements off:
    // zeroed, disabled, the variation emptied, the balance box at "0,00".
    box(QStringLiteral("txtValorSldExercAntTributaria"))->setText(QString());
    for (const char* name : {"txtValorInscrExercTributaria", "txtValorInscrExercNaoTributaria", "txtValorCobExercTributaria",
                             "txtValorCobExercNaoTributaria", "txtValorCancExercTributaria",
                             "txtValorCancExercNaoTributaria"}) {
        QCOMPARE(box(QString::fromLatin1(name))->text(), QStringLiteral("0,00"));
        QVERIFY(!box(QString::fromLatin1(name))->isEnabled());
        QCOMPARE(platform::backColor(box(QString::fromLatin1(name))), platform::kColor3DLight);
    }
    QCOMPARE(box(QStringLiteral("txtValorSldExercAntTributaria"))->text(), QStringLiteral("0,00"));
    // The emptied balance box is reset to "0,00" and fully selected.
    QCOMPARE(box(QStringLiteral("txtValorSldExercAntTributaria"))->selectedText(), QStringLiteral("0,00"));
    QCOMPARE(label(QStringLiteral("lblVariacaoDividaAtiva"))->caption(), QString());
    // A balance again switches them on, still at zero.
    box(QStringLiteral("txtValorSldExercAntNaoTributaria"))->setText(QStringLiteral("10,00"));
    QVERIFY(box(QStringLiteral("txtValorCancExercTributaria"))->isEnabled());
    QCOMPARE(box(QStringLiteral("txtValorInscrExercTributaria"))->text(), QStringLiteral("0,00"));
    // None of these switches raises a dialog.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

void TestFrmEconomicoFinanceiro::negativePreviousBalanceCannotGiveAVariation()
{
    open();
    // Gives the variation label a caption before the computation runs.
    label(QStringLiteral("lblVariacaoDividaAtiva"))->setCaption(QStringLiteral("Redução de 1,00%"));
    box(QStringLiteral("txtValorSldExercAntTributaria"))->setText(QStringLiteral("-100,00"));
    // Scripts Ok for the critical message that a negative previous balance produces.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // False means no variation was computed.
    QVERIFY(!m_form->ApuraSaldoDividaAtiva());
    // The message text is compared exactly, including its CR-LF line break.
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("Impossível calcular a variação sem o lançamento do 'Saldo do Exercício Anterior'"
                                        "\r\nPor favor, relance os valores deste item.")});
    QCOMPARE(m_env->dialogs().boxes().first().icon, platform::MsgIcon::Critical);
    // The final balance still shows the negative previous balance, -100,00.
    QCOMPARE(label(QStringLiteral("txtValorSldExercTributaria"))->caption(), QStringLiteral("-100,00"));
}

// Checks label texts exactly, spaces and spelling included, and the caption of each of the 17
// pages.
void TestFrmEconomicoFinanceiro::designTextsAsTheCourtPrintsThem()
{
    open();
    QStringList texts;
    // Collects every QLabel text in the form so each expected text only has to appear somewhere.
    for (const QLabel* l : m_form->findChildren<QLabel*>())
        texts << l->text();
    for (const QString& expected :
         {QStringLiteral("2.6 - Operação de Crédto por Antecipação da Receita"),
          QStringLiteral("Não incluir Tranferência da Lei Complementar nº 87/96"),
          QStringLiteral("2.5.4.1.1 - Percentual  em Relação à RCL"),
          QStringLiteral("2.5.4.2.a - Percentual  em Relação à RCL"),
          QStringLiteral("Educação de Jovens e  Adultos (fundamental)"),
          QStringLiteral("Valor Despendido com Pessoal:     R$"),
          QStringLiteral("2.10.4 - Valor da (In) Suficiência Financeira de ")}) {
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    }
    auto* tabs = m_form->findChild<platform::TabControl*>(QStringLiteral("tbstrpEconomico"));
    QCOMPARE(tabs->pageCount(), 17);
    for (int i = 0; i < 17; ++i)
        QCOMPARE(tabs->pageCaption(i), QStringLiteral("Página &%1").arg(i + 1));
    // This label is hidden by design. Its visible counterpart txtValorReceitasImpTransf shows the
    // same value.
    QCOMPARE(label(QStringLiteral("lblValorReceitasImpTransf"))->isHidden(), true);
}

// Rows give a box, the keys typed into it, and the text shown after Tab leaves it.
void TestFrmEconomicoFinanceiro::valueBoxKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    const QString value = QStringLiteral("txtValorRecIPTU");
    const QString law = QStringLiteral("txtArtLeiReservaContingencia");
    const QString count = QStringLiteral("txtQtdeContratoRealizado");
    QTest::newRow("twelve 1s") << value << QStringLiteral("111111111111") << QStringLiteral("11.111.111.111,10");
    // Fourteen 1s fill eleven integer digits and two decimals. The last 1 is refused.
    QTest::newRow("fourteen 1s") << value << QStringLiteral("11111111111111") << QStringLiteral("11.111.111.111,11");
    QTest::newRow("lone comma") << value << QStringLiteral(",") << QStringLiteral("0,00");
    // The second comma is refused, so 1,5,7 becomes 1,57.
    QTest::newRow("second comma refused") << value << QStringLiteral("1,5,7") << QStringLiteral("1,57");
    // Letters, points and the minus sign are refused. Only the digits 123 remain, shown as 123,00.
    QTest::newRow("letters and points refused") << value << QStringLiteral("1a.2-3") << QStringLiteral("123,00");
    // Law numbers refuse the comma, so 1,5 becomes 15.
    QTest::newRow("law number takes no comma") << law << QStringLiteral("1,5") << QStringLiteral("15");
    // Law numbers take at most five digits: 1234567 keeps 12345, shown as 12.345.
    QTest::newRow("law number of five digits") << law << QStringLiteral("1234567") << QStringLiteral("12.345");
    QTest::newRow("count takes no comma") << count << QStringLiteral("1,234") << QStringLiteral("1.234");
    // An empty count is shown as "0" after leaving.
    QTest::newRow("empty count") << count << QString() << QStringLiteral("0");
}

void TestFrmEconomicoFinanceiro::valueBoxKeys()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    open();
    // The form must be shown and active for key clicks and focus to reach the boxes.
    QVERIFY(testing::showActive(*m_form));
    m_form->activateForm();
    TextBox* b = box(name);
    // Finds the page that holds the box and makes it current, so the box can take focus.
    for (int page = 0; page < FrmEconomicoFinanceiro::kPages; ++page) {
        auto* tabs = m_form->findChild<platform::TabControl*>(QStringLiteral("tbstrpEconomico"));
        if (tabs->page(page)->isAncestorOf(b))
            tabs->setCurrentPage(page);
    }
    b->setFocus();
    // Focus arrives through the event loop, so the test waits for it instead of checking at once.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), b, testing::kWindowDeadline);
    // Backspace comes before the typing, so the starting text does not mix with the typed keys.
    QTest::keyClick(b, Qt::Key_Backspace);
    QTest::keyClicks(b, typed);
    // Tab leaves the box. The box is formatted on leaving, and that formatted text is compared.
    QTest::keyClick(b, Qt::Key_Tab);
    QCOMPARE(b->text(), shown);
}

// Typing 100,01 into a percentage box raises one message. The box is reset to "0,00" with its text
// selected.
void TestFrmEconomicoFinanceiro::percentageAboveTheCapIsRefused()
{
    open();
    QVERIFY(testing::showActive(*m_form));
    m_form->activateForm();
    TextBox* percent = box(QStringLiteral("txtPercentAbertCredSuplementar"));
    percent->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), percent, testing::kWindowDeadline);
    // The Ok answer is scripted before typing, because the message appears during the key clicks.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QTest::keyClicks(percent, QStringLiteral("100,01"));
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("O limite de um campo percentual é 100%")});
    // The whole entry is reset to "0,00", not cut back to the last accepted key.
    QCOMPARE(percent->text(), QStringLiteral("0,00"));
    QCOMPARE(percent->selectedText(), QStringLiteral("0,00"));
}

// Rows cover a value box and a percentage box, each stored as 1,5.
void TestFrmEconomicoFinanceiro::commaRefusedWhileTheTextHoldsOne_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("value") << QStringLiteral("txtValorDespesaFixada");
    QTest::newRow("percentage") << QStringLiteral("txtPercentReservaContingencia");
}

void TestFrmEconomicoFinanceiro::commaRefusedWhileTheTextHoldsOne()
{
    // Entered holding a comma, the caret moved off the selection: the comma
    // flag was reset on entry, yet a second comma would make no number.
    QFETCH(QString, name);
    store({{QStringLiteral("ValorDespesaFixada"), 1.5}, {QStringLiteral("PercentReservaContingencia"), 1.5}});
    open();
    QVERIFY(testing::showActive(*m_form));
    m_form->activateForm();
    TextBox* b = box(name);
    b->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), b, testing::kWindowDeadline);
    // On entry the stored 1,5 is shown as "1,50".
    QCOMPARE(b->text(), QStringLiteral("1,50"));
    // End moves the caret to the end of the text, so typing does not replace a selection.
    QTest::keyClick(b, Qt::Key_End);
    QTest::keyClicks(b, QStringLiteral(",7"));
    // The comma in ",7" is refused because the text already holds one. The 7 is appended.
    QCOMPARE(b->text(), QStringLiteral("1,507"));
    QTest::keyClick(b, Qt::Key_Tab);
    // On leaving, 1,507 is rounded to two decimals: 1,51.
    QCOMPARE(b->text(), QStringLiteral("1,51"));
}

// Checks the tab order on pages 1, 11 and 9. The page indices passed to setCurrentPage start at
// zero.
void TestFrmEconomicoFinanceiro::tabOrderOfThePages()
{
    open();
    QVERIFY(testing::showActive(*m_form));
    m_form->activateForm();
    auto* tabs = m_form->findChild<platform::TabControl*>(QStringLiteral("tbstrpEconomico"));
    QCOMPARE(tabs->currentPage(), 0);
    // The first activation focuses the law number on page 1.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), box(QStringLiteral("txtLeiOrcamentaria")),
                              testing::kWindowDeadline);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->findChild<QWidget*>(QStringLiteral("dtpckrDataLeiOrcamentaria")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtValorDespesaFixada")));
    // Page 11: the display label in the order is passed over.
    tabs->setCurrentPage(10);
    box(QStringLiteral("txtValorDividaFundadaExterna"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtValorPrecatJudicExercicio")));
    // Page 9: from the last realised expenditure to the count.
    tabs->setCurrentPage(8);
    box(QStringLiteral("txtValorDespReal_22"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtQtdeContratoRealizado")));
}

// Enter moves focus to the next field of the same page, and the box left behind gets its
// separators.
void TestFrmEconomicoFinanceiro::enterMovesToTheNextFieldOfThePage()
{
    store({{QStringLiteral("ValorDespesaFixada"), 1500.0}});
    open();
    QVERIFY(testing::showActive(*m_form));
    m_form->activateForm();
    TextBox* fixada = box(QStringLiteral("txtValorDespesaFixada"));
    fixada->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), fixada, testing::kWindowDeadline);
    // A box being edited shows its value without the thousands separator.
    QCOMPARE(fixada->text(), QStringLiteral("1500,00"));
    QTest::keyClick(fixada, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), box(QStringLiteral("txtValorDespesaFixadaFinal")),
                              testing::kWindowDeadline);
    // After leaving, 1500,00 is shown as 1.500,00.
    QCOMPARE(fixada->text(), QStringLiteral("1.500,00"));
}

// Rows pair the stored contract count with the box expected to take focus on page ten.
void TestFrmEconomicoFinanceiro::pageTenFocusFollowsTheCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("focus");
    // With no contract the six credit-operation boxes are disabled, so focus goes to the balance
    // box.
    QTest::newRow("no contract") << 0 << QStringLiteral("txtSaldoDevedorOperOrcamCredito");
    // With contracts, focus goes to the first credit-operation box.
    QTest::newRow("three contracts") << 3 << QStringLiteral("txtValorGlobalOperPrincipal");
}

void TestFrmEconomicoFinanceiro::pageTenFocusFollowsTheCount()
{
    QFETCH(int, count);
    QFETCH(QString, focus);
    store({{QStringLiteral("QtdeContratoRealizado"), count}});
    open();
    QVERIFY(testing::showActive(*m_form));
    m_form->activateForm();
    // Index 9 is page ten. Making it current is enough to move the focus, which is then waited
    // for.
    m_form->findChild<platform::TabControl*>(QStringLiteral("tbstrpEconomico"))->setCurrentPage(9);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), box(focus), testing::kWindowDeadline);
}

// The form starts on its last page. Every activation, the first one included, shows page 1 and
// focuses the law number.
void TestFrmEconomicoFinanceiro::comingBackShowsPageOne()
{
    open();
    auto* tabs = m_form->findChild<platform::TabControl*>(QStringLiteral("tbstrpEconomico"));
    // Built with the last page in front; the first activation brings page 1.
    QCOMPARE(tabs->currentPage(), 16);
    QVERIFY(testing::showActive(*m_form));
    m_form->activateForm();
    QCOMPARE(tabs->currentPage(), 0);
    // Page index 11 focuses the previous tax balance box.
    tabs->setCurrentPage(11);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), box(QStringLiteral("txtValorSldExercAntTributaria")),
                              testing::kWindowDeadline);
    // Activating again while already active still resets the page to index 0.
    m_form->activateForm();
    QCOMPARE(tabs->currentPage(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), box(QStringLiteral("txtLeiOrcamentaria")),
                              testing::kWindowDeadline);
}

// Opens the form from the main window's tree and moves to page index 11. It then opens the general
// information form and reactivates this form's sub-window, which brings back page 1.
void TestFrmEconomicoFinanceiro::comingBackFromAnotherFormOfTheMainWindowShowsPageOne()
{
    // A DadosGerais row for the municipality and exercise selected in init.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {QStringLiteral("0001"), QStringLiteral("2005")});
    // Registers every form so the tree nodes can open them.
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);

    // A QPointer becomes null if the form is deleted, so the QVERIFY below catches a failed open.
    QPointer<frame::Form> form =
        testing::openThroughNode(*window, QStringLiteral("P02"), QStringLiteral("frmEconomicoFinanceiro"));
    QVERIFY(form);
    auto* tabs = form->findChild<platform::TabControl*>(QStringLiteral("tbstrpEconomico"));
    QCOMPARE(tabs->currentPage(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                              form->findChild<QWidget*>(QStringLiteral("txtLeiOrcamentaria")),
                              testing::kWindowDeadline);
    // clickTab clicks the tab itself instead of calling setCurrentPage.
    testing::clickTab(tabs, 11);
    QCOMPARE(tabs->currentPage(), 11);

    // The general information opens beside it; coming back shows page 1.
    testing::clickNode(*window->tree(), QStringLiteral("F011"));
    QVERIFY(frame::FormManager::instance().find(QStringLiteral("frmInformacoesGerais")));
    QCOMPARE(tabs->currentPage(), 11);
    auto* area = window->findChild<QMdiArea*>();
    // Finds the sub-window that holds this form and activates it, as a user switching back would.
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (sub->widget() == form)
            area->setActiveSubWindow(sub);
    }
    QCOMPARE(tabs->currentPage(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                              form->findChild<QWidget*>(QStringLiteral("txtLeiOrcamentaria")),
                              testing::kWindowDeadline);

    // Releases the forms and the main window before the deferred deletes are processed, so none of
    // them outlives this test.
    frame::FormManager::instance().reset();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// On an X display it only checks that the page images exist. Elsewhere it stores a row with every
// non-key, non-text column filled, and saves one screenshot per page.
void TestFrmEconomicoFinanceiro::screenshotsOfTheFilledPages()
{
    // File names pad the page to two digits: page 3 gives economico-financeiro-pagina-03.png.
    const auto name = [](int page) { return QStringLiteral("economico-financeiro-pagina-%1.png").arg(page, 2, 10, QLatin1Char('0')); };
    // This branch returns after checking that every page's image loads from the output directory.
    if (testing::ranOnXDisplay()) {
        for (int page = 1; page <= FrmEconomicoFinanceiro::kPages; ++page)
            QVERIFY2(!QImage(testing::outputDir() + QLatin1Char('/') + name(page)).isNull(), qPrintable(name(page)));
        return;
    }
    // Every column holds a value of its kind.
    Values values;
    // n counts every column, the skipped ones included, so each filled value depends on its
    // column's position in the table.
    int n = 0;
    for (const platform::ColumnInfo& c : frame::db().tableColumns(QStringLiteral("AspectoEconFinanceiro"))) {
        ++n;
        // Key and text columns are left to store().
        if (c.name == u"CodigoMunicipio" || c.name == u"AnoExercicio" || c.type == platform::ColumnType::Text)
            continue;
        if (c.type == platform::ColumnType::Date)
            values.insert(c.name, QDate(2004, 12, 20));
        else if (c.name.startsWith(u"Percent"))
            values.insert(c.name, double(n % 90) + 0.25);
        else if (c.type == platform::ColumnType::Integer)
            values.insert(c.name, n);
        else
            values.insert(c.name, double(n) * 1234.5 + 0.75);
    }
    store(values);
    open();
    // Gives the form the caption that appears in the screenshots.
    m_form->setModuloCaption(QStringLiteral("Prefeitura Municipal - Aspectos Econômico-Financeiros"));
    QVERIFY(testing::showActive(*m_form));
    m_form->activateForm();
    auto* tabs = m_form->findChild<platform::TabControl*>(QStringLiteral("tbstrpEconomico"));
    for (int page = 1; page <= FrmEconomicoFinanceiro::kPages; ++page) {
        // Each page number starts at 1, and the current-page index is one less.
        tabs->setCurrentPage(page - 1);
        QVERIFY2(testing::saveScreenshot(*m_form, name(page)), qPrintable(name(page)));
    }
}

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(TestFrmEconomicoFinanceiro)
#include "tst_frmeconomicofinanceiro.moc"
