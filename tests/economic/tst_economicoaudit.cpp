// The economic-financial form up to 2008 writes back every column it shows:
// a column its closing leaves out keeps whatever the row held, so emptying
// the stored row while the form is open shows each one the closing missed.

#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "questionnaire/economic/FrmEconomicoFinanceiro.h"
#include "support/FormDriver.h"
#include "support/StoredRows.h"

#include <QSet>
#include <QTest>

namespace {

const QString kFormName = QStringLiteral("frmEconomicoFinanceiro");
const QString kTable = QStringLiteral("AspectoEconFinanceiro");

QStringList everySavedColumn()
{
    QStringList columns;
    for (const QStringList& statement : economic::FrmEconomicoFinanceiro::savedColumns())
        columns += statement;
    return columns;
}

/// The saved columns of the one stored row, by name.
QVariantMap savedRow()
{
    const QStringList columns = everySavedColumn();
    platform::RecordSet rs = frame::db().query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                               + QStringLiteral(" FROM ") + kTable);
    QVariantMap row;
    if (rs.isEmpty())
        return row;
    for (const QString& column : columns)
        row.insert(column, rs.value(column));
    return row;
}

}  // namespace

class TestEconomicoAudit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closingWritesEveryColumnItShows_data();
    void closingWritesEveryColumnItShows();

private:
    testing::FormFixture m_fx{kFormName};
};

void TestEconomicoAudit::init()
{
    m_fx.start(QStringLiteral("2005"));
    frame::g().today = [] { return QDate(2006, 3, 15); };
}

void TestEconomicoAudit::cleanup()
{
    m_fx.finish();
}

void TestEconomicoAudit::closingWritesEveryColumnItShows_data()
{
    QTest::addColumn<QVariantMap>("stored");

    QTest::newRow("a row of zeros") << QVariantMap{};
    // Amounts in the boxes of every page, functions of item 2.5.5 included.
    QTest::newRow("a filled row") << QVariantMap{
        {QStringLiteral("LeiOrcamentaria"), 120}, {QStringLiteral("DataLeiOrcamentaria"), QStringLiteral("15/12/2004")},
        {QStringLiteral("ValorDespesaFixada"), 1234.5}, {QStringLiteral("ValorRecIPTU"), 900.0},
        {QStringLiteral("ValorRecCorrenteLiquida"), 5000.0}, {QStringLiteral("ValorDespFixLegislativa"), 10.0},
        {QStringLiteral("ValorDespRealEncargosEspeciais"), 7.77}, {QStringLiteral("QtdeContratoRealizado"), 2},
        {QStringLiteral("ValorSldExercAntTributaria"), 100.0}, {QStringLiteral("ValorCobExercTributaria"), 40.0},
        {QStringLiteral("ValorAplicadoEnsino"), 1000.0}, {QStringLiteral("BaseCalculoAcoesServicosSaude"), 2000.0},
        {QStringLiteral("ValorAplicacao"), 300.0}, {QStringLiteral("PercentAplicacao2005"), 12.25},
        {QStringLiteral("FormacaoFundoRetencao"), 600.0}};
}

void TestEconomicoAudit::closingWritesEveryColumnItShows()
{
    QFETCH(QVariantMap, stored);
    // The three statements: items 2.1-2.5.4, the functions, items 2.6-2.12.3;
    // no column twice.
    QList<qsizetype> sizes;
    for (const QStringList& statement : economic::FrmEconomicoFinanceiro::savedColumns())
        sizes << statement.size();
    QCOMPARE(sizes, (QList<qsizetype>{49, 46, 61}));
    const QStringList columns = everySavedColumn();
    QCOMPARE(QSet<QString>(columns.begin(), columns.end()).size(), 156);

    QVariantMap row = stored;
    row.insert(QStringLiteral("CodigoMunicipio"), frame::g().gCodigoMunicipio);
    row.insert(QStringLiteral("AnoExercicio"), frame::g().gAnoExercicio);
    testing::storeRow(frame::db(), kTable, row);

    // A first closing writes what the screen shows...
    QVERIFY(m_fx.open());
    m_fx.close();
    const QVariantMap written = savedRow();
    QCOMPARE(written.size(), everySavedColumn().size());

    // ...and so does a second one of an unchanged screen, whatever the
    // row holds meanwhile: no column is left Null, none differs.
    QVERIFY(m_fx.open());
    for (const QString& column : everySavedColumn())
        frame::db().exec(QStringLiteral("UPDATE ") + kTable + QStringLiteral(" SET ") + column + QStringLiteral(" = ?"),
                         {QVariant()});
    m_fx.close();
    QVERIFY(m_fx.env().dialogs().boxes().isEmpty());
    const QVariantMap rewritten = savedRow();
    QStringList missed;
    for (auto it = written.begin(); it != written.end(); ++it) {
        const QVariant value = rewritten.value(it.key());
        if (value.isNull() || value != it.value())
            missed << it.key() + QLatin1Char('=') + value.toString();
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestEconomicoAudit)
#include "tst_economicoaudit.moc"
