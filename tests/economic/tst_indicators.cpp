/*
 * Qt Test suite for the economic indicators, each computed from a ValueSource that reads either a
 * screen (a QWidget form holding named TextBox and Label children) or a stored row of the
 * AspectoEconFinanceiro table. init builds a test environment for municipality "0001" and year
 * "2005" and a form whose boxes all start empty. setScreen creates or updates one named control,
 * fillScreen writes formatted numbers into several, and storeRow inserts the same inputs as a row
 * and reads it back. Data-driven cases run one indicator on both sources and compare within 1e-9;
 * other tests cover amount parsing, control lookup, zero-RCL percentages, the education minimum,
 * screen sums, overflow and the error-dialog path.
 */
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/errors/RunTimeError.h"
#include "platform/format/Format.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/economic/Indicators.h"
#include "questionnaire/economic/ValueSource.h"
#include "support/TestEnvironment.h"

#include <QTest>
#include <QWidget>

#include <functional>
#include <optional>

using namespace economic;
using platform::Money;

namespace {

using Inputs = QMap<QString, double>;
using Indicator = std::function<double(const ValueSource&)>;

/// The indicators the table drives, by name, their result as a double.
Indicator indicator(const QString& name)
{
    static const QMap<QString, Indicator> all = {
        {QStringLiteral("CalculaSaldoRestosPagar"), [](const ValueSource& s) { return CalculaSaldoRestosPagar(s).toDouble(); }},
        {QStringLiteral("CalculaReceitaImpPropria"), [](const ValueSource& s) { return CalculaReceitaImpPropria(s).toDouble(); }},
        {QStringLiteral("CalculaReceitaTributaria"), [](const ValueSource& s) { return CalculaReceitaTributaria(s); }},
        {QStringLiteral("CalculaReceitasImpTransf"), [](const ValueSource& s) { return CalculaReceitasImpTransf(s).toDouble(); }},
        {QStringLiteral("CalculaReceitaTotal"), [](const ValueSource& s) { return CalculaReceitaTotal(s); }},
        {QStringLiteral("CalculaDespesaTotal"), [](const ValueSource& s) { return CalculaDespesaTotal(s).toDouble(); }},
        {QStringLiteral("CalculaPercentDividaFundRCL"), [](const ValueSource& s) { return CalculaPercentDividaFundRCL(s).value.value_or(-1); }},
        {QStringLiteral("CalculaPercentResultRCL"), [](const ValueSource& s) { return CalculaPercentResultRCL(s).value.value_or(-1); }},
        {QStringLiteral("CalculaPercentDividaFlutRCL"), [](const ValueSource& s) { return CalculaPercentDividaFlutRCL(s).toDouble(); }},
        {QStringLiteral("CalculaPercentResultado"), [](const ValueSource& s) { return CalculaPercentResultado(s); }},
        {QStringLiteral("CalculaValorFUNDEF"), [](const ValueSource& s) { return CalculaValorFUNDEF(s).toDouble(); }},
        {QStringLiteral("CalculaPercentFUNDEF"), [](const ValueSource& s) { return CalculaPercentFUNDEF(s); }},
        {QStringLiteral("CalculaPercentSaude"), [](const ValueSource& s) { return CalculaPercentSaude(s).toDouble(); }},
        {QStringLiteral("CalcPercentEducacao"), [](const ValueSource& s) { return CalcPercentEducacao(s); }},
    };
    // QMap::value gives an empty std::function for an unknown name, which indicatorOnBothSources
    // rejects with QVERIFY before calling it.
    return all.value(name);
}

}  // namespace

// Each test function gets a fresh environment and form from init, and cleanup releases both.
class TestIndicators : public QObject {
    Q_OBJECT

private slots:
    // Run by QTest before every test function: creates the environment, selects the municipality
    // and year, and creates an empty form.
    void init();
    // Releases the form before the environment, the reverse of the order init creates them.
    void cleanup();

    // Table of indicator name, inputs by field name, and expected results on the screen and on the
    // row.
    void indicatorOnBothSources_data();
    void indicatorOnBothSources();
    // Table of screen text and the Money units expected from reading it.
    void screenAmountReading_data();
    void screenAmountReading();
    void screenFindsBoxesByNameAsTheFormHoldsThem();
    // Table of the two ways the RCL can be zero: an empty box with a Null column, or "0,00" with a
    // stored 0.
    void rclPercentagesWithoutRevenueAreTheZeroText_data();
    void rclPercentagesWithoutRevenueAreTheZeroText();
    // Table of revenue, percentage and minimum texts, and whether the minimum agrees with them.
    void minimumInEducation_data();
    void minimumInEducation();
    // Table of sum name, field names with their texts, and the expected total.
    void screenSums_data();
    void screenSums();
    void sumsOfTheFormFrom2009ReadThatForm();
    void totalPastTheMoneyRangeIsAnOverflow();
    void educationPercentageFailureGoesToTheClassifierUnderItsOwnName();

private:
    /// A box (or, for the derived labels, a label) of the screen.
    void setScreen(const QString& field, const QString& text);
    // Writes each input with the "#,##0.00" pattern, so the screen source parses the same text a
    // user-entered amount would have.
    void fillScreen(const Inputs& inputs);
    /// The stored row holding the inputs that are columns; others stay Null.
    platform::RecordSet storeRow(const Inputs& inputs);

    // Owns the database access, the selected municipality and the recorded dialogs and end count
    // that tests check.
    std::unique_ptr<testing::TestEnvironment> m_env;
    // Parent of every control setScreen creates, so resetting it deletes them all.
    std::unique_ptr<QWidget> m_form;
};

void TestIndicators::init()
{
    // Created first because the database and the dialog recording used by every step below come
    // through it.
    m_env = std::make_unique<testing::TestEnvironment>();
    // The same key that storeRow writes and reads back.
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2005"));
    m_form = std::make_unique<QWidget>();
    // Every box the indicators read starts empty.
    for (const platform::ColumnInfo& c : frame::db().tableColumns(QStringLiteral("AspectoEconFinanceiro")))
        setScreen(QStringLiteral("txt") + c.name, QString());
    // Per-function boxes with suffixes 0 to kFuncoes - 1; screenSums reads suffixes 0, 5 and 22.
    for (int k = 0; k < kFuncoes; ++k) {
        setScreen(QStringLiteral("txtValorDespFixa_%1").arg(k), QString());
        setScreen(QStringLiteral("txtValorDespReal_%1").arg(k), QString());
    }
    // Created explicitly and as a Label by setScreen.
    setScreen(QStringLiteral("txtValorReceitasImpTransf"), QString());
}

void TestIndicators::cleanup()
{
    m_form.reset();
    m_env.reset();
}

void TestIndicators::setScreen(const QString& field, const QString& text)
{
    // findChild searches all descendants, so a control in a nested panel is also updated in place
    // rather than duplicated.
    if (QWidget* w = m_form->findChild<QWidget*>(field)) {
        // Labels take a caption. Any other named control is treated as a TextBox.
        if (auto* label = qobject_cast<platform::Label*>(w))
            label->setCaption(text);
        else
            static_cast<platform::TextBox*>(w)->setText(text);
        // Returning here keeps one control per name; a second control of the same name is never
        // created.
        return;
    }
    // Only these two names become Labels; every other field becomes a TextBox.
    const bool isLabel = field == u"txtValorResultOrcamentario" || field == u"txtValorReceitasImpTransf";
    if (isLabel) {
        auto* label = new platform::Label(m_form.get());
        label->setObjectName(field);
        label->setCaption(text);
    } else {
        auto* box = new platform::TextBox(m_form.get());
        box->setObjectName(field);
        box->setText(text);
    }
}

void TestIndicators::fillScreen(const Inputs& inputs)
{
    // Each key is a field name and each value a plain number.
    for (auto it = inputs.begin(); it != inputs.end(); ++it)
        setScreen(it.key(), platform::fmt::formatNumber(it.value(), QStringLiteral("#,##0.00")));
}

platform::RecordSet TestIndicators::storeRow(const Inputs& inputs)
{
    // Key columns come first, matching the municipality and year init selected and the query
    // below.
    QStringList columns = {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio")};
    QVariantList values = {QStringLiteral("0001"), QStringLiteral("2005")};
    platform::Database& db = frame::db();
    QStringList known;
    // Column names of the table, used to drop inputs that have no column.
    for (const platform::ColumnInfo& c : db.tableColumns(QStringLiteral("AspectoEconFinanceiro")))
        known << c.name;
    for (auto it = inputs.begin(); it != inputs.end(); ++it) {
        // RowSource::column maps a field name to its column. An input whose column the table lacks
        // is skipped and never stored.
        const QString column = RowSource::column(it.key());
        if (!known.contains(column))
            continue;
        columns << column;
        values << it.value();
    }
    // One positional placeholder per column, bound in order to values.
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // Columns not listed stay Null in the new row.
    db.exec(QStringLiteral("INSERT INTO AspectoEconFinanceiro (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
    // Reads the row back by the same key the insert used.
    return db.query(QStringLiteral("SELECT * FROM AspectoEconFinanceiro WHERE CodigoMunicipio = ? AND AnoExercicio = ?"),
                    {QStringLiteral("0001"), QStringLiteral("2005")});
}

void TestIndicators::indicatorOnBothSources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<double>("screen");
    QTest::addColumn<double>("row");

    // Worked example: 100 + 50 - 10 - 20 - 200 = -80 on both sources.
    QTest::newRow("restos a pagar a+b-c-d-e")
        << QStringLiteral("CalculaSaldoRestosPagar")
        << Inputs{{QStringLiteral("txtValorDespRPInscExercicio"), 100}, {QStringLiteral("txtValorDespRPSldExercAnt"), 50},
                  {QStringLiteral("txtValorDespRPCancRefExerc"), 10}, {QStringLiteral("txtValorDespRPCancRefExercAnt"), 20},
                  {QStringLiteral("txtValorDespRPPagosExercicio"), 200}}
        << -80.0 << -80.0;
    // Worked example: (30 + 20) / 200 = 25%.
    QTest::newRow("funded debt over the RCL")
        << QStringLiteral("CalculaPercentDividaFundRCL")
        << Inputs{{QStringLiteral("txtValorRecCorrenteLiquida"), 200}, {QStringLiteral("txtValorDividaFundadaInterna"), 30},
                  {QStringLiteral("txtValorDividaFundadaExterna"), 20}}
        << 25.0 << 25.0;
    // Worked example: 100 / 300 gives 33.3333, the Money result kept to four decimals, so the 1e-9
    // tolerance needs that exact value.
    QTest::newRow("floating debt over the RCL, as money")
        << QStringLiteral("CalculaPercentDividaFlutRCL")
        << Inputs{{QStringLiteral("txtValorRecCorrenteLiquida"), 300}, {QStringLiteral("txtValorDividaFlutuante"), 100}}
        << 33.3333 << 33.3333;
    // Worked example: revenue 200 against expenditure 250 leaves a deficit of 50, and 50 / 200
    // gives 25 on both sources.
    QTest::newRow("result over the revenue")
        << QStringLiteral("CalculaPercentResultado")
        << Inputs{{QStringLiteral("txtValorRecIPTU"), 200}, {QStringLiteral("txtValorDespCusteio"), 250}}
        << 25.0 << 25.0;
    // No revenue gives 0 instead of a division failure.
    QTest::newRow("result over the revenue, no revenue")
        << QStringLiteral("CalculaPercentResultado")
        << Inputs{{QStringLiteral("txtValorDespCusteio"), 250}} << 0.0 << 0.0;
    // The screen divides the shown, unsigned result; the row its signed value.
    QTest::newRow("deficit over the RCL")
        << QStringLiteral("CalculaPercentResultRCL")
        << Inputs{{QStringLiteral("txtValorRecCorrenteLiquida"), 200}, {QStringLiteral("txtValorRecIPTU"), 100},
                  {QStringLiteral("txtValorDespCusteio"), 150}, {QStringLiteral("txtValorResultOrcamentario"), 50}}
        << 25.0 << -25.0;
    // Worked example: 100 + 50 + 50 = 200.
    QTest::newRow("FUNDEF total")
        << QStringLiteral("CalculaValorFUNDEF")
        << Inputs{{QStringLiteral("txtValorRecebimentoFUNDEF"), 100}, {QStringLiteral("txtFormacaoFundoRetencao"), 50},
                  {QStringLiteral("txtFormacaoFundoTransferencia"), 50}}
        << 200.0 << 200.0;
    // Worked example: 100 received out of the 200 total gives 50%.
    QTest::newRow("FUNDEF percentage")
        << QStringLiteral("CalculaPercentFUNDEF")
        << Inputs{{QStringLiteral("txtValorRecebimentoFUNDEF"), 100}, {QStringLiteral("txtFormacaoFundoRetencao"), 50},
                  {QStringLiteral("txtFormacaoFundoTransferencia"), 50}}
        << 50.0 << 50.0;
    // With every box empty and every column Null, the result is 0.
    QTest::newRow("FUNDEF empty") << QStringLiteral("CalculaPercentFUNDEF") << Inputs{} << 0.0 << 0.0;
    // Worked example: 100 applied out of a base of 300 gives 33.3333.
    QTest::newRow("health over its base")
        << QStringLiteral("CalculaPercentSaude")
        << Inputs{{QStringLiteral("txtBaseCalculoAcoesServicosSaude"), 300}, {QStringLiteral("txtValorAplicacao"), 100}}
        << 33.3333 << 33.3333;
    // A missing base gives 0.
    QTest::newRow("health without base")
        << QStringLiteral("CalculaPercentSaude") << Inputs{{QStringLiteral("txtValorAplicacao"), 100}} << 0.0 << 0.0;
    // Worked example: 250 applied out of 600 + 400 of tax revenue gives 25%.
    QTest::newRow("education over the tax revenue")
        << QStringLiteral("CalcPercentEducacao")
        << Inputs{{QStringLiteral("txtValorRecIPTU"), 600}, {QStringLiteral("txtValorRecImpTranfEstado"), 400},
                  {QStringLiteral("txtValorAplicadoEnsino"), 250}}
        << 25.0 << 25.0;
    // No tax revenue gives 0.
    QTest::newRow("education without tax revenue")
        << QStringLiteral("CalcPercentEducacao") << Inputs{{QStringLiteral("txtValorAplicadoEnsino"), 250}} << 0.0 << 0.0;
    // Revenue with nothing applied gives 0.
    QTest::newRow("education, nothing applied")
        << QStringLiteral("CalcPercentEducacao") << Inputs{{QStringLiteral("txtValorRecISS"), 1000}} << 0.0 << 0.0;
    // Powers of two show which inputs count: 1 + 2 + 4 + 8 = 15, so the 16 of txtValorRecTaxas is
    // not part of this sum.
    QTest::newRow("own taxes")
        << QStringLiteral("CalculaReceitaImpPropria")
        << Inputs{{QStringLiteral("txtValorRecIPTU"), 1}, {QStringLiteral("txtValorRecISS"), 2},
                  {QStringLiteral("txtValorRecDividaAtiva"), 4}, {QStringLiteral("txtValorRecOutros"), 8},
                  {QStringLiteral("txtValorRecTaxas"), 16}}
        << 15.0 << 15.0;
    // 1 + 2 + 4 = 7: the 8 of txtValorRecTransfEstado is left out.
    QTest::newRow("own and transferred taxes")
        << QStringLiteral("CalculaReceitasImpTransf")
        << Inputs{{QStringLiteral("txtValorRecIPTU"), 1}, {QStringLiteral("txtValorRecImpTranfEstado"), 2},
                  {QStringLiteral("txtValorRecImpTranfUniao"), 4}, {QStringLiteral("txtValorRecTransfEstado"), 8}}
        << 7.0 << 7.0;
    // All three count: 0.25 + 0.5 + 1 = 1.75.
    QTest::newRow("tax revenue")
        << QStringLiteral("CalculaReceitaTributaria")
        << Inputs{{QStringLiteral("txtValorRecTaxas"), 0.25}, {QStringLiteral("txtValorRecContribuicao"), 0.5},
                  {QStringLiteral("txtValorRecOutros"), 1}}
        << 1.75 << 1.75;
    // 1 + 2 + 4 + 8 + 16 + 32 = 63: the 64 of txtValorRecImpTranfEstado is left out.
    QTest::newRow("revenue collected")
        << QStringLiteral("CalculaReceitaTotal")
        << Inputs{{QStringLiteral("txtValorRecIPTU"), 1}, {QStringLiteral("txtValorRecTransfUniao"), 2},
                  {QStringLiteral("txtValorRecCorrenteOutro"), 4}, {QStringLiteral("txtValorRecEmprestimo"), 8},
                  {QStringLiteral("txtValorRecFinanciamento"), 16}, {QStringLiteral("txtValorRecCapitalOutro"), 32},
                  {QStringLiteral("txtValorRecImpTranfEstado"), 64}}
        << 63.0 << 63.0;
    // 1 + 2 + 4 + 8 = 15: the 16 of txtValorDespEmpDespesaPaga is left out.
    QTest::newRow("expenditure committed")
        << QStringLiteral("CalculaDespesaTotal")
        << Inputs{{QStringLiteral("txtValorDespCusteio"), 1}, {QStringLiteral("txtValorDespOutra"), 2},
                  {QStringLiteral("txtValorDespCapitalInvest"), 4}, {QStringLiteral("txtValorDespCapitalOutro"), 8},
                  {QStringLiteral("txtValorDespEmpDespesaPaga"), 16}}
        << 15.0 << 15.0;
    // With all inputs empty, the total revenue is 0.
    QTest::newRow("everything empty") << QStringLiteral("CalculaReceitaTotal") << Inputs{} << 0.0 << 0.0;
}

void TestIndicators::indicatorOnBothSources()
{
    QFETCH(QString, name);
    QFETCH(Inputs, inputs);
    QFETCH(double, screen);
    QFETCH(double, row);

    // The lookup fails this row early if the name is not in the indicator map.
    const Indicator compute = indicator(name);
    QVERIFY(compute);
    fillScreen(inputs);
    // The screen source reads the form that init created and fillScreen filled.
    const double onScreen = compute(ScreenSource(*m_form));
    // On failure, prints the value at 17 significant digits to show how far it is from the
    // expected result.
    QVERIFY2(qAbs(onScreen - screen) < 1e-9, qPrintable(QString::number(onScreen, 'g', 17)));

    // The row source reads the stored row only: the screen is emptied first.
    for (auto it = inputs.begin(); it != inputs.end(); ++it)
        setScreen(it.key(), QString());
    // The row holds only the inputs that have a column; the others are Null.
    const platform::RecordSet rs = storeRow(inputs);
    const double onRow = compute(RowSource(rs));
    QVERIFY2(qAbs(onRow - row) < 1e-9, qPrintable(QString::number(onRow, 'g', 17)));
    // Neither computation may have shown a message box.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

void TestIndicators::screenAmountReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("units");
    // Units are four decimal places of Money: 1.234,56 becomes 12345600.
    QTest::newRow("grouped") << QStringLiteral("1.234,56") << qint64(12345600);
    QTest::newRow("entry text") << QStringLiteral("1234,56") << qint64(12345600);
    // 0,5 is half a unit, 5000.
    QTest::newRow("half") << QStringLiteral("0,5") << qint64(5000);
    // Empty text reads as zero.
    QTest::newRow("empty") << QString() << qint64(0);
    // A comma alone reads as zero.
    QTest::newRow("lone comma") << QStringLiteral(",") << qint64(0);
    // A leading minus keeps the sign through the grouping: -12345000.
    QTest::newRow("negative") << QStringLiteral("-1.234,50") << qint64(-12345000);
    // Typed after a refusal lifted the limit: no recomputation fails on it.
    QTest::newRow("past the money range") << QStringLiteral("99999999999999999999") << qint64(0);
    // Text with more than one decimal comma reads as zero.
    QTest::newRow("two commas") << QStringLiteral("1,2,3") << qint64(0);
}

void TestIndicators::screenAmountReading()
{
    QFETCH(QString, text);
    QFETCH(qint64, units);
    // Only txtValorRecIPTU is written, so the own-tax indicator must total exactly what that box
    // reads.
    setScreen(QStringLiteral("txtValorRecIPTU"), text);
    // Reads the box directly.
    QCOMPARE(ScreenSource(*m_form).amount(QStringLiteral("txtValorRecIPTU")).units(), units);
    // Checks that the indicator applies the same reading rules.
    QCOMPARE(CalculaReceitaImpPropria(ScreenSource(*m_form)).units(), units);
}

void TestIndicators::screenFindsBoxesByNameAsTheFormHoldsThem()
{
    // A box inside a panel, and one of the same name made later directly on
    // the form: the search by name meets the form's own children first.
    setScreen(QStringLiteral("txtValorRecIPTU"), QStringLiteral("10,00"));
    // The ISS box sits inside a panel, not directly on the form.
    auto* panel = new QWidget(m_form.get());
    auto* inner = new platform::TextBox(panel);
    inner->setObjectName(QStringLiteral("txtValorRecISS"));
    inner->setText(QStringLiteral("20,00"));
    const ScreenSource screen(*m_form);
    // Money::fromScreen yields an optional-like result, and value() takes the parsed amount.
    QCOMPARE(screen.amount(QStringLiteral("txtValorRecIPTU")), platform::Money::fromScreen(QStringLiteral("10,00")).value());
    // A second source over the same form must read the nested box the same way.
    QCOMPARE(screen.amount(QStringLiteral("txtValorRecISS")).units(),
             ScreenSource(*m_form).amount(QStringLiteral("txtValorRecISS")).units());
    // The text the source reads must equal the text of the first box that findChild reaches.
    QCOMPARE(screen.text(QStringLiteral("txtValorRecISS")),
             m_form->findChild<platform::TextBox*>(QStringLiteral("txtValorRecISS"))->text());

    // Made after the first reads, and made again after it was destroyed.
    auto* later = new platform::TextBox(m_form.get());
    // Made after the source was constructed; the same source still finds it, so lookup happens at
    // each read.
    later->setObjectName(QStringLiteral("txtNovoValor"));
    later->setText(QStringLiteral("3,50"));
    QCOMPARE(screen.amount(QStringLiteral("txtNovoValor")), platform::Money::fromScreen(QStringLiteral("3,50")).value());
    // After deleting the IPTU box, setScreen finds no child of that name and creates a new TextBox
    // holding 7,00.
    delete m_form->findChild<platform::TextBox*>(QStringLiteral("txtValorRecIPTU"));
    setScreen(QStringLiteral("txtValorRecIPTU"), QStringLiteral("7,00"));
    // The existing source must read the replacement box, not the destroyed one.
    QCOMPARE(screen.amount(QStringLiteral("txtValorRecIPTU")), platform::Money::fromScreen(QStringLiteral("7,00")).value());
    // A name no control holds must throw RunTimeError with ObjectNotSet rather than read as zero.
    try {
        screen.amount(QStringLiteral("txtNaoExiste"));
        QFAIL("a control the form does not hold must fail");
    } catch (const platform::RunTimeError& e) {
        QCOMPARE(e.number(), platform::RunTimeError::ObjectNotSet);
    }
}

void TestIndicators::rclPercentagesWithoutRevenueAreTheZeroText_data()
{
    QTest::addColumn<QString>("rcl");
    QTest::newRow("empty box, Null column") << QString();
    QTest::newRow("zero") << QStringLiteral("0,00");
}

void TestIndicators::rclPercentagesWithoutRevenueAreTheZeroText()
{
    QFETCH(QString, rcl);
    const Inputs debt{{QStringLiteral("txtValorDividaFundadaInterna"), 30}, {QStringLiteral("txtValorDividaFlutuante"), 100},
                      {QStringLiteral("txtValorResultOrcamentario"), 50}, {QStringLiteral("txtValorRecIPTU"), 10}};
    // Debt, result and revenue are all nonzero, so only the missing RCL can drive the percentages.
    fillScreen(debt);
    setScreen(QStringLiteral("txtValorRecCorrenteLiquida"), rcl);
    Inputs stored = debt;
    // Only a typed zero is stored as 0; the empty case leaves the RCL column Null.
    if (!rcl.isEmpty())
        stored.insert(QStringLiteral("txtValorRecCorrenteLiquida"), 0.0);
    const platform::RecordSet rs = storeRow(stored);
    const ScreenSource screen(*m_form);
    const RowSource row(rs);
    // Runs the same checks on both sources through the common base.
    for (const ValueSource* src : {static_cast<const ValueSource*>(&screen), static_cast<const ValueSource*>(&row)}) {
        // Without RCL the percentage has no value, yet it is formatted as "0,00".
        QVERIFY(!CalculaPercentDividaFundRCL(*src).value);
        QCOMPARE(CalculaPercentDividaFundRCL(*src).formatted(), QStringLiteral("0,00"));
        QVERIFY(!CalculaPercentResultRCL(*src).value);
        QCOMPARE(CalculaPercentResultRCL(*src).formatted(), QStringLiteral("0,00"));
        // The floating-debt percentage is a default Money.
        QCOMPARE(CalculaPercentDividaFlutRCL(*src), Money());
    }
}

void TestIndicators::minimumInEducation_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("percentual");
    QTest::addColumn<QString>("minimo");
    QTest::addColumn<bool>("agrees");
    const QString mil = QStringLiteral("1.000,00");
    const QString p25 = QStringLiteral("25,00");
    // 25% of 1.000,00 is 250,00, which agrees.
    QTest::newRow("250,00") << mil << p25 << QStringLiteral("250,00") << true;
    // Values up to 250,99 still agree with 25% of 1.000,00.
    QTest::newRow("250,99") << mil << p25 << QStringLiteral("250,99") << true;
    // Just below 250,00, and 251,00 above, do not agree.
    QTest::newRow("249,99") << mil << p25 << QStringLiteral("249,99") << false;
    QTest::newRow("251,00") << mil << p25 << QStringLiteral("251,00") << false;
    // 25% of 1.234,56 is 308,64, which agrees; 309,00 does not.
    QTest::newRow("308,64 of 1.234,56") << QStringLiteral("1.234,56") << p25 << QStringLiteral("308,64") << true;
    QTest::newRow("309,00 of 1.234,56") << QStringLiteral("1.234,56") << p25 << QStringLiteral("309,00") << false;
    // With percentage and minimum both empty, they agree.
    QTest::newRow("both empty") << QStringLiteral("5.000,00") << QString() << QString() << true;
}

void TestIndicators::minimumInEducation()
{
    QFETCH(QString, receita);
    QFETCH(QString, percentual);
    QFETCH(QString, minimo);
    QFETCH(bool, agrees);
    // Writes the revenue into the label that setScreen created for this name.
    setScreen(QStringLiteral("txtValorReceitasImpTransf"), receita);
    setScreen(QStringLiteral("txtPercentMinimoAplicadoEnsino"), percentual);
    setScreen(QStringLiteral("txtValorMinimoAplicadoEnsino"), minimo);
    QCOMPARE(CalculaMinimoEnsino(ScreenSource(*m_form)), agrees);
}

void TestIndicators::screenSums_data()
{
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<double>("total");
    // The empty third box counts as zero: 1.000 + 2.000 = 3.000.
    QTest::newRow("credits, one empty")
        << QStringLiteral("SomaCredAdicionais")
        << QStringList{QStringLiteral("txtValorCredAdicSuplementar"), QStringLiteral("txtValorCredAdicEspecial"),
                       QStringLiteral("txtValorCredAdicExtra")}
        << QStringList{QStringLiteral("1.000,00"), QStringLiteral("2.000,00"), QString()} << 3000.0;
    // 40 + 35,5 + 24,5 = 100.
    QTest::newRow("credit-operation percentages")
        << QStringLiteral("SomaPercentRecArrecadada")
        << QStringList{QStringLiteral("txtPercentRecArrecadadaPrincipal"), QStringLiteral("txtPercentRecArrecadadaEncargo"),
                       QStringLiteral("txtPercentReceitaArrecadadaJuro")}
        << QStringList{QStringLiteral("40,00"), QStringLiteral("35,50"), QStringLiteral("24,50")} << 100.0;
    // 1 + 2 + 4 = 7.
    QTest::newRow("global values")
        << QStringLiteral("SomaValorGlobalOper")
        << QStringList{QStringLiteral("txtValorGlobalOperPrincipal"), QStringLiteral("txtValorGlobalOperEncargo"),
                       QStringLiteral("txtValorGlobalOperJuro")}
        << QStringList{QStringLiteral("1,00"), QStringLiteral("2,00"), QStringLiteral("4,00")} << 7.0;
    // 1 + 2 + 4 + 8 = 15: the inscribed 16 is not part of this sum.
    QTest::newRow("collected and cancelled")
        << QStringLiteral("SomaCobCancDividaAtiva")
        << QStringList{QStringLiteral("txtValorCobExercTributaria"), QStringLiteral("txtValorCobExercNaoTributaria"),
                       QStringLiteral("txtValorCancExercTributaria"), QStringLiteral("txtValorCancExercNaoTributaria"),
                       QStringLiteral("txtValorInscrExercTributaria")}
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("16")}
        << 15.0;
    // 1 + 2 + 4 + 8 = 15: the collected 16 is not part of this sum.
    QTest::newRow("balance and inscribed")
        << QStringLiteral("SomaSldInscrDividaAtiva")
        << QStringList{QStringLiteral("txtValorSldExercAntTributaria"), QStringLiteral("txtValorSldExercAntNaoTributaria"),
                       QStringLiteral("txtValorInscrExercTributaria"), QStringLiteral("txtValorInscrExercNaoTributaria"),
                       QStringLiteral("txtValorCobExercTributaria")}
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("16")}
        << 15.0;
    // Functions 0 and 22 give 1 + 2 = 3; the realised box for function 5 is left out.
    QTest::newRow("fixed expenditure, first and last function")
        << QStringLiteral("SomaDespFixa")
        << QStringList{QStringLiteral("txtValorDespFixa_0"), QStringLiteral("txtValorDespFixa_22"),
                       QStringLiteral("txtValorDespReal_5")}
        << QStringList{QStringLiteral("1,00"), QStringLiteral("2,00"), QStringLiteral("4,00")} << 3.0;
    // Only the realised box for function 22 counts: 1.000; the fixed box's 2 is left out.
    QTest::newRow("realised expenditure, last function")
        << QStringLiteral("SomaDespReal")
        << QStringList{QStringLiteral("txtValorDespReal_22"), QStringLiteral("txtValorDespFixa_22")}
        << QStringList{QStringLiteral("1.000,00"), QStringLiteral("2,00")} << 1000.0;
    // With every per-function box left empty by init, the sum is 0.
    QTest::newRow("all empty") << QStringLiteral("SomaDespReal") << QStringList{} << QStringList{} << 0.0;
}

void TestIndicators::screenSums()
{
    QFETCH(QString, sum);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, texts);
    QFETCH(double, total);
    // Fields and texts pair by index, so both lists need the same length.
    for (int i = 0; i < fields.size(); ++i)
        setScreen(fields[i], texts[i]);
    // These sums take a ScreenSource, not a ValueSource, so they read only a form.
    const QMap<QString, std::function<Money(const ScreenSource&)>> sums = {
        {QStringLiteral("SomaCredAdicionais"), SomaCredAdicionais},
        {QStringLiteral("SomaPercentRecArrecadada"), SomaPercentRecArrecadada},
        {QStringLiteral("SomaValorGlobalOper"), SomaValorGlobalOper},
        {QStringLiteral("SomaCobCancDividaAtiva"), SomaCobCancDividaAtiva},
        {QStringLiteral("SomaSldInscrDividaAtiva"), SomaSldInscrDividaAtiva},
        {QStringLiteral("SomaDespFixa"), SomaDespFixa},
        {QStringLiteral("SomaDespReal"), SomaDespReal},
    };
    QCOMPARE(sums.value(sum)(ScreenSource(*m_form)).toDouble(), total);
}

void TestIndicators::sumsOfTheFormFrom2009ReadThatForm()
{
    // A separate form with only these nine boxes, apart from m_form.
    QWidget form2009;
    const QStringList names = {
        QStringLiteral("txtValorCredAdicSuplementar"), QStringLiteral("txtValorCredAdicEspecial"),
        QStringLiteral("txtValorCredAdicExtra"), QStringLiteral("txtValorGlobalOperPrincipal"),
        QStringLiteral("txtValorGlobalOperEncargo"), QStringLiteral("txtValorGlobalOperJuro"),
        QStringLiteral("txtPercentRecArrecadadaPrincipal"), QStringLiteral("txtPercentRecArrecadadaEncargo"),
        QStringLiteral("txtPercentReceitaArrecadadaJuro")};
    // Boxes get 1, 2, 4, … 256 in list order, so each three-box group has a distinct total.
    int value = 1;
    for (const QString& name : names) {
        auto* box = new platform::TextBox(&form2009);
        box->setObjectName(name);
        box->setText(QString::number(value) + QStringLiteral(",00"));
        value *= 2;
    }
    // The form up to 2008 holds other values: the sums read the one given.
    setScreen(QStringLiteral("txtValorCredAdicSuplementar"), QStringLiteral("1.000,00"));
    // Bound to form2009, not m_form, so the 1.000,00 written just above must not reach the sums.
    const ScreenSource screen(form2009);
    // Credits: 1 + 2 + 4 = 7.
    QCOMPARE(SomaCredAdicionaisApos2009(screen).toDouble(), 7.0);
    // Global values: 8 + 16 + 32 = 56.
    QCOMPARE(SomaValorGlobalOperApos2009(screen).toDouble(), 56.0);
    // Percentages: 64 + 128 + 256 = 448.
    QCOMPARE(SomaPercentRecArrecadadaApos2009(screen).toDouble(), 448.0);
}

void TestIndicators::totalPastTheMoneyRangeIsAnOverflow()
{
    // Each amount reads on its own; only their sum, 1.800.000.000.000.000, goes past the Money
    // range.
    setScreen(QStringLiteral("txtValorRecIPTU"), QStringLiteral("900.000.000.000.000,00"));
    setScreen(QStringLiteral("txtValorRecISS"), QStringLiteral("900.000.000.000.000,00"));
    // The own-tax total must throw RunTimeError with Overflow instead of returning a value.
    try {
        CalculaReceitaImpPropria(ScreenSource(*m_form));
        QFAIL("no overflow");
    } catch (const platform::RunTimeError& e) {
        QCOMPARE(e.number(), platform::RunTimeError::Overflow);
    }
}

void TestIndicators::educationPercentageFailureGoesToTheClassifierUnderItsOwnName()
{
    // The same overflowing revenue as the previous test, now under the education percentage.
    setScreen(QStringLiteral("txtValorRecIPTU"), QStringLiteral("900.000.000.000.000,00"));
    setScreen(QStringLiteral("txtValorRecISS"), QStringLiteral("900.000.000.000.000,00"));
    setScreen(QStringLiteral("txtValorAplicadoEnsino"), QStringLiteral("10,00"));
    // Allows a message box that no script expects, so the dialog it shows is recorded instead of
    // failing the test.
    m_env->dialogs().allowUnscriptedOk();
    // The overflow is not thrown here: the percentage returns 0.
    QCOMPARE(CalcPercentEducacao(ScreenSource(*m_form)), 0.0);
    // Exactly one box is shown, its text naming CalcPercentEducacao as the form, and the
    // environment counts one end.
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QVERIFY(m_env->dialogs().boxes().first().text.contains(QStringLiteral("Formulário : CalcPercentEducacao")));
    QCOMPARE(m_env->endCount(), 1);
}

// QTEST_MAIN supplies main for this class; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestIndicators)
#include "tst_indicators.moc"
