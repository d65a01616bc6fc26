// Closing the economic-financial form up to 2008: its row written from the
// screen and its open issues judged on that same screen.

#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/MdiZUVO.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/economic/EconomicoFinanceiroRules.h"
#include "questionnaire/economic/FrmEconomicoFinanceiro.h"
#include "questionnaire/economic/Indicators.h"
#include "questionnaire/economic/ValueSource.h"
#include "support/ChildRun.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/KeyDriver.h"
#include "support/ReadFault.h"
#include "support/Screenshot.h"
#include "support/SmallDisk.h"
#include "support/StoredRows.h"
#include "support/TreeClick.h"

#include <QFile>
#include <QTabBar>
#include <QTest>

#include <memory>
#include <optional>

using economic::FrmEconomicoFinanceiro;
using platform::TextBox;
using Values = QMap<QString, QVariant>;

namespace {

// The form under test; the full-disk and stale-issue setups insert it as the Form column of
// Pendencias.
const QString kFormName = QStringLiteral("frmEconomicoFinanceiro");
// The title each issue row of this form carries.
const QString kTitle = QStringLiteral("Aspectos Econômico-Financeiros");

/// "col=value;col=value" as stored values (numbers with a decimal point).
Values valuesOf(const QString& text)
{
    // Empty parts are skipped, so "" gives an empty map, which ruleOnTheScreenAtClosing relies on
    // when nothing is stored.
    Values values;
    for (const QString& pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char('='));
        // Every value becomes a double, even whole numbers: "LeiOrcamentaria=120" is stored as
        // 120.0; each pair must contain '='.
        values.insert(parts.at(0), parts.at(1).toDouble());
    }
    return values;
}

/// A row that meets every rule: the tax revenue base of item 2.10.1 is
/// 900 + 100 = 1.000,00, and a quarter of it the minimum in education.
Values everyRuleMet()
{
    // Removing any one of these values breaks a rule, and the data rows of
    // ruleOnTheScreenAtClosing change one of them at a time.
    return valuesOf(QStringLiteral(
        "LeiOrcamentaria=120;ValorDespesaFixada=1000;ValorDespesaFixadaFinal=1000;ValorCredAdicSuplementar=10;"
        "ValorRecIPTU=900;ValorRecTransfEstado=100;ValorRecTransfUniao=100;ValorRecImpTranfEstado=100;"
        "ValorRecCorrenteLiquida=5000;ValorDespCusteio=100;ValorDespCapitalInvest=50;ValorDespEmpDespesaPaga=120;"
        "ValorDespEmpRestosAPagar=30;ValorDespRPInscExercicio=10;ValorAtivoFinanceiro=10;"
        "ValorSaldoCaixaBancos=10;ValorVariacoesAtivas=10;ValorDespFixLegislativa=10;"
        "ValorSldExercAntTributaria=100;ValorAplicadoEnsino=1000;ValorMinimoAplicadoEnsino=250.5;"
        "PercentMinimoAplicadoEnsino=25;ValorAplicadoEnsFundamental=10;ValorAplicadoEducacaoInfantil=10;"
        "PercentAplicadoEnsFundamental=1;PercentAplicadoEducacaoInfanti=1;ValorAplicPesExecutivo=100;"
        "PercentAplicPesExecutivo=2"));
}

QString ordem(int rule)
{
    // Two digits, zero-padded: 2 gives "E0000002" and 24 gives "E0000024".
    return QStringLiteral("E00000%1").arg(rule, 2, 10, QLatin1Char('0'));
}

}  // namespace

class TestEconomicoClosing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The save.
    void closedWithoutEditsWritesBackWhatItShowed_data();
    void closedWithoutEditsWritesBackWhatItShowed();
    void textTypedIsStoredWithTheFocusStillInTheField_data();
    void textTypedIsStoredWithTheFocusStillInTheField();
    void everySavedColumnIsReadFromAControlOfTheForm();
    void typedThroughTheHandlersIsStored_data();
    void typedThroughTheHandlersIsStored();
    void textThatIsNoNumberEndsTheProgramWithNothingStored();
    void statementSkippedAfterAFailureLeavesItsColumnsAsTheyWere();
    void saveLeftOnAFullDiskStoresNothingAndJudgesNothing();
    void loadNotFinishedClosesWithoutWriting();
    void otherModeWritesNothing();
    void rowDeletedMeanwhileStoresNothingAndStillJudges();
    void nodeOpensTheFormOfTheExercise_data();
    void nodeOpensTheFormOfTheExercise();

    // The rules.
    void emptyFormGivesTheRulesOfMissingData();
    void everyRuleMetGivesOneOkRowAndLeavesTheOtherFormsRows();
    void ruleOnTheScreenAtClosing_data();
    void ruleOnTheScreenAtClosing();
    void sumPastTheMoneyRangeDoesNotEndTheProgram();
    void ruleReadingOfAField_data();
    void ruleReadingOfAField();

    void screenshotsOfARowTypedIn();

private:
    void store(const Values& values);
    bool open() { return m_fx.open() != nullptr; }
    void close() { m_fx.close(); }
    TextBox* box(const QString& name) const { return m_fx.box(name); }
    /// Shows the page of the box by its tab, tabs into the box and types.
    void typeKeys(const QString& name, const QString& keys);
    /// typeKeys, then Tab out of the box.
    void typeAndLeave(const QString& name, const QString& keys);
    QVariant stored(const QString& expression) const;
    QStringList ordens() const;

    testing::FormFixture m_fx{kFormName};
};

void TestEconomicoClosing::init()
{
    m_fx.start(QStringLiteral("2005"));
    // Pins the frame's date to 15 March 2006, in the year after the 2005 exercise.
    frame::g().today = [] { return QDate(2006, 3, 15); };
}

void TestEconomicoClosing::cleanup()
{
    m_fx.finish();
}

void TestEconomicoClosing::store(const Values& values)
{
    Values row = values;
    // The key comes from the same globals the form loads by, so the stored row is the one it
    // opens.
    row.insert(QStringLiteral("CodigoMunicipio"), frame::g().gCodigoMunicipio);
    row.insert(QStringLiteral("AnoExercicio"), frame::g().gAnoExercicio);
    testing::storeRow(frame::db(), QStringLiteral("AspectoEconFinanceiro"), row);
}

void TestEconomicoClosing::typeKeys(const QString& name, const QString& keys)
{
    TextBox* target = box(name);
    auto* tabs = m_fx.control<platform::TabControl>(QStringLiteral("tbstrpEconomico"));
    // The page that contains the box gets its tab clicked, because a box on a hidden page cannot
    // take the focus.
    for (int page = 0; page < tabs->pageCount(); ++page) {
        if (tabs->page(page)->isAncestorOf(target))
            testing::clickTab(tabs, page);
    }
    // A failed QVERIFY returns only from this helper; the failure is still recorded against the
    // test.
    QVERIFY2(target->isVisible() && target->isEnabled(), qPrintable(name));
    QVERIFY(testing::focusInto(target));
    QVERIFY(testing::KeyDriver::type(keys));
}

void TestEconomicoClosing::typeAndLeave(const QString& name, const QString& keys)
{
    typeKeys(name, keys);
    // Tab moves the focus out of the box, so its leaving handlers run before the next step.
    QVERIFY(testing::KeyDriver::press(Qt::Key_Tab));
}

QVariant TestEconomicoClosing::stored(const QString& expression) const
{
    // The expression is pasted into the SELECT, so callers pass either a column, count(*) or
    // typeof(column).
    return frame::db().scalar(QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM AspectoEconFinanceiro"));
}

QStringList TestEconomicoClosing::ordens() const
{
    QStringList list;
    // The first '|' field of each issue row, its ordem, in the order the rows are listed.
    for (const QString& row : m_fx.issues())
        list << row.section(QLatin1Char('|'), 0, 0);
    return list;
}

// ---------------------------------------------------------------- the save

void TestEconomicoClosing::closedWithoutEditsWritesBackWhatItShowed_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("amount with one decimal") << "ValorDespesaFixada" << QVariant(1234.5);
    QTest::newRow("law number with a thousands point") << "LeiOrcamentaria" << QVariant(1500);
    // With no date stored, the closing writes 1 January of the exercise.
    QTest::newRow("no stored date: 1 January of the exercise") << "DataLeiOrcamentaria" << QVariant("01/01/2005");
    // 7.5 is stored for 2006, yet 0 is written back, as 2006 is after the 2005 exercise.
    QTest::newRow("history year after the exercise") << "PercentAplicacao2006" << QVariant(0);
    QTest::newRow("history year of the exercise") << "PercentAplicacao2005" << QVariant(12.25);
    QTest::newRow("health percentage as shown") << "PercentAplicacao" << QVariant(15);
    // 0 is stored against an IPTU of 5, and the closing writes the 5 the label shows.
    QTest::newRow("own tax revenue as its label shows it") << "ValorRecImpPropria" << QVariant(5);
    QTest::newRow("budget deficit flag") << "ResultOrcamentario" << QVariant("D");
    QTest::newRow("financial zero result flag") << "ResultFinanceiro" << QVariant("S");
    QTest::newRow("economic surplus flag") << "ResultEconomico" << QVariant("S");
    QTest::newRow("function of the second statement") << "ValorDespRealEncargosEspeciais" << QVariant(7.77);
    QTest::newRow("derived percentage label") << "PercentRecebimentoFUNDEF" << QVariant(12.34);
}

void TestEconomicoClosing::closedWithoutEditsWritesBackWhatItShowed()
{
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    // The own tax revenue was stored stale (0 against IPTU 5); the health
    // percentage agrees with its base; 2006 and 2007 are not of 2005.
    store(valuesOf(QStringLiteral(
        "ValorDespesaFixada=1234.5;LeiOrcamentaria=1500;PercentAplicacao2005=12.25;PercentAplicacao2006=7.5;"
        "PercentAplicacao2007=8;BaseCalculoAcoesServicosSaude=1000;ValorAplicacao=150;PercentAplicacao=15;"
        "ValorRecIPTU=5;ValorRecImpPropria=0;ValorDespCusteio=10;ValorVariacoesAtivas=3;"
        "ValorDespRealEncargosEspeciais=7.77;PercentRecebimentoFUNDEF=12.34")));
    QVERIFY(open());
    close();
    QCOMPARE(stored(column), expected);
    // Numbers are stored as numbers, never as their screen text.
    if (expected.typeId() != QMetaType::QString)
        QVERIFY(stored(QStringLiteral("typeof(") + column + QStringLiteral(")")).toString() != u"text");
}

void TestEconomicoClosing::textTypedIsStoredWithTheFocusStillInTheField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected");
    // The rule of the field judges the same text the save stored.
    QTest::addColumn<int>("rule");
    QTest::addColumn<bool>("fails");
    QTest::newRow("amount begun")
        << "txtValorDespesaFixada" << "1234,5" << "ValorDespesaFixada" << QVariant(1234.5) << 2 << false;
    // A lone comma is stored as 0 and rule 2 judges it as missing.
    QTest::newRow("lone comma") << "txtValorDespesaFixada" << "," << "ValorDespesaFixada" << QVariant(0) << 2 << true;
    // A backspace empties the box; the empty box stores 0 and fails rule 2.
    QTest::newRow("emptied") << "txtValorDespesaFixada" << "\b" << "ValorDespesaFixada" << QVariant(0) << 2 << true;
    QTest::newRow("law number") << "txtLeiOrcamentaria" << "1500" << "LeiOrcamentaria" << QVariant(1500) << 1 << false;
    QTest::newRow("percentage of the third statement")
        << "txtPercentPagoProfessores" << "60,5" << "PercentPagoProfessores" << QVariant(60.5) << 0 << false;
    // Function 0's fixed box saves to ValorDespFixLegislativa, and function 22's realised box to
    // ValorDespRealEncargosEspeciais.
    QTest::newRow("first function, fixed")
        << "txtValorDespFixa_0" << "12,5" << "ValorDespFixLegislativa" << QVariant(12.5) << 24 << false;
    QTest::newRow("last function, realised")
        << "txtValorDespReal_22" << "7" << "ValorDespRealEncargosEspeciais" << QVariant(7) << 24 << false;
}

void TestEconomicoClosing::textTypedIsStoredWithTheFocusStillInTheField()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    QFETCH(int, rule);
    QFETCH(bool, fails);
    store(valuesOf(QStringLiteral("ValorDespesaFixada=77;LeiOrcamentaria=3;PercentPagoProfessores=1")));
    QVERIFY(open());
    typeKeys(field, keys);
    // The focus is still in the box when the form closes, so the save has to read text that was
    // never left.
    QCOMPARE(QApplication::focusWidget(), box(field));
    close();
    QCOMPARE(stored(column), expected);
    // A zero rule skips the issue check.
    if (rule)
        QCOMPARE(ordens().contains(ordem(rule)), fails);
}

void TestEconomicoClosing::everySavedColumnIsReadFromAControlOfTheForm()
{
    // A column whose control is missing would be skipped without a word.
    QVERIFY(open());
    const QList<QStringList>& statements = FrmEconomicoFinanceiro::savedColumns();
    QCOMPARE(statements.size(), 3);
    QCOMPARE(statements.at(0).size(), 49);
    QCOMPARE(statements.at(1).size(), 46);
    QCOMPARE(statements.at(2).size(), 61);
    for (const QStringList& columns : statements) {
        for (const QString& column : columns) {
            // controlOf maps a saved column to its control's object name, and each name must exist
            // on the opened form.
            const QString control = FrmEconomicoFinanceiro::controlOf(column);
            QVERIFY2(m_fx.form()->findChild<QWidget*>(control), qPrintable(column + QStringLiteral(" ") + control));
        }
    }
    // Statement 2 pairs each function's fixed and realised boxes.
    for (int k = 0; k < economic::kFuncoes; ++k) {
        // Column 2k maps to txtValorDespFixa_k and 2k+1 to txtValorDespReal_k; for k = 7 those are
        // indices 14 and 15.
        QCOMPARE(FrmEconomicoFinanceiro::controlOf(statements.at(1).at(2 * k)),
                 QStringLiteral("txtValorDespFixa_%1").arg(k));
        QCOMPARE(FrmEconomicoFinanceiro::controlOf(statements.at(1).at(2 * k + 1)),
                 QStringLiteral("txtValorDespReal_%1").arg(k));
    }
}

void TestEconomicoClosing::typedThroughTheHandlersIsStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<QVariantMap>("expected");
    // Expenditure of 3,00 against no revenue: a deficit until the IPTU.
    QTest::newRow("IPTU with the own tax revenue and the result's flag")
        << "ValorDespCusteio=3;ValorRecImpPropria=0" << "txtValorRecIPTU" << "5" << true
        << QVariantMap{{"ValorRecIPTU", 5}, {"ValorRecImpPropria", 5}, {"ResultOrcamentario", "S"}};
    // Closed with the focus in the health base: its keys recompute nothing,
    // and the percentage shown is stored.
    QTest::newRow("health base alone")
        << "BaseCalculoAcoesServicosSaude=1000;ValorAplicacao=150;PercentAplicacao=15"
        << "txtBaseCalculoAcoesServicosSaude" << "2000" << false
        << QVariantMap{{"BaseCalculoAcoesServicosSaude", 2000}, {"PercentAplicacao", 15}};
}

void TestEconomicoClosing::typedThroughTheHandlersIsStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(bool, leave);
    QFETCH(QVariantMap, expected);
    store(valuesOf(stored));
    QVERIFY(open());
    if (leave)
        typeAndLeave(field, keys);
    else
        typeKeys(field, keys);
    close();
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(this->stored(it.key()), it.value());
}

void TestEconomicoClosing::textThatIsNoNumberEndsTheProgramWithNothingStored()
{
    store(everyRuleMet());
    QVERIFY(open());
    typeAndLeave(QStringLiteral("txtValorRecISS"), QStringLiteral("7"));
    const QList<QVariantList> before = testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro"));
    // No key puts such a text in; a program that writes into the box could.
    box(QStringLiteral("txtValorDespesaFixadaFinal"))->setText(QStringLiteral("1,2,3"));
    m_fx.env().dialogs().allowUnscriptedOk();
    close();
    // The program ends once, with a single message that starts with the warning and names the
    // form.
    QCOMPARE(m_fx.env().endCount(), 1);
    const QStringList texts = m_fx.env().dialogs().messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.at(0).startsWith(QStringLiteral("*** ATENÇÃO ***")), qPrintable(texts.at(0)));
    QVERIFY(texts.at(0).contains(QStringLiteral("Formulário : frmEconomicoFinanceiro")));
    // Even the ISS value typed before the failure is absent, and no issue row is written.
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro")), before);
    QVERIFY(m_fx.issues().isEmpty());
    QCOMPARE(frame::db().transactionDepth(), 0);
}

void TestEconomicoClosing::statementSkippedAfterAFailureLeavesItsColumnsAsTheyWere()
{
    // The engine refuses the statement of the functions with a duplicate
    // key, which the classifier answers by going on without it.
    store(everyRuleMet());
    // The trigger inserts a duplicate key into Conflito whenever ValorDespFixSaude is updated, so
    // only the functions statement fails.
    frame::db().execScript(QStringLiteral("CREATE TABLE Conflito (Chave INTEGER PRIMARY KEY); "
                                          "INSERT INTO Conflito VALUES (1); "
                                          "CREATE TRIGGER Recusa BEFORE UPDATE OF ValorDespFixSaude "
                                          "ON AspectoEconFinanceiro BEGIN INSERT INTO Conflito VALUES (1); END;"));
    QVERIFY(open());
    typeAndLeave(QStringLiteral("txtValorDespesaFixada"), QStringLiteral("2000"));
    // Function 7's fixed box feeds ValorDespFixSaude, so typing there triggers the refusal.
    typeAndLeave(QStringLiteral("txtValorDespFixa_7"), QStringLiteral("44"));
    typeAndLeave(QStringLiteral("txtValorAplicPesExecutivo"), QStringLiteral("300"));
    close();
    QVERIFY(m_fx.env().dialogs().boxes().isEmpty());
    QCOMPARE(m_fx.env().endCount(), 0);
    // The first and third statements are written, while ValorDespFixSaude stays Null as stored,
    // since everyRuleMet leaves it unset.
    QCOMPARE(stored(QStringLiteral("ValorDespesaFixada")), QVariant(2000));
    QCOMPARE(stored(QStringLiteral("ValorDespFixSaude")), QVariant());
    QCOMPARE(stored(QStringLiteral("ValorAplicPesExecutivo")), QVariant(300));
    // The rules still ran on the screen.
    QCOMPARE(m_fx.issues(), QStringList{testing::okRow(kTitle)});
}

void TestEconomicoClosing::saveLeftOnAFullDiskStoresNothingAndJudgesNothing()
{
    // A disk of that size is made, then the global connection is closed so the database can be
    // copied onto it and reopened there with the configured key.
    testing::SmallDisk disk(1024);
    QVERIFY2(disk.ok(), qPrintable(disk.error()));
    frame::g().gConexao.reset();
    const QString onDisk = disk.filePath(QStringLiteral("ZUVOM.MDB"));
    QVERIFY(QFile::copy(m_fx.env().databasePath(), onDisk));
    frame::g().gConexao = platform::Database::open(onDisk, platform::Database::configuredKey());
    // A stale rule-2 issue is inserted, which must survive the abandoned save unchanged.
    frame::db().exec(QStringLiteral("INSERT INTO Pendencias (CodigoMunicipio, AnoExercicio, Ordem, CodigoTipoOrgao, "
                                    "SequenciaOrgao, Form, Item, Descricao, Mensagem, Formulario) "
                                    "VALUES ('0001', '2005', 'E0000002', '00', '000', ?, '2.2 ', 'd', 'm', ?)"),
                     {kFormName, kTitle});
    store(everyRuleMet());
    QVERIFY(open());
    typeAndLeave(QStringLiteral("txtValorDespesaFixada"), QStringLiteral("2000"));
    const QList<QVariantList> row = testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro"));
    const QList<QVariantList> issues = testing::storedRows(frame::db(), QStringLiteral("Pendencias"));
    // The disk is filled only after the typing, so the failure hits the closing's writes.
    QVERIFY(disk.fill());
    // The clerk cancels the writing, then closes the form all the same.
    m_fx.env().dialogs().answerMessage(platform::MsgResult::Cancel);
    m_fx.env().dialogs().answerMessage(platform::MsgResult::Yes);
    close();
    disk.release();
    // Exactly the two messages answered above appeared, and the first one reports the full disk.
    QCOMPARE(m_fx.env().dialogs().messageTexts().size(), 2);
    QVERIFY(m_fx.env().dialogs().messageTexts().at(0).startsWith(QStringLiteral("Disco cheio")));
    QCOMPARE(m_fx.env().endCount(), 0);
    QCOMPARE(frame::db().transactionDepth(), 0);
    // Both the row and the issue table match their snapshots taken before the closing.
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro")), row);
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("Pendencias")), issues);
}

void TestEconomicoClosing::loadNotFinishedClosesWithoutWriting()
{
    // The disk fails to read as the load reads the registry; the clerk
    // cancels, the disk is mended, she types and closes.
    store(everyRuleMet());
    // The read fault is active only while the form loads; reset() below removes it before any
    // typing.
    std::optional<testing::ReadFault> fault(std::in_place, m_fx.env().databasePath());
    // Cancel answers the read failure and Ok the next message, both during opening.
    m_fx.env().dialogs().answerMessage(platform::MsgResult::Cancel);
    m_fx.env().dialogs().answerMessage(platform::MsgResult::Ok);
    QVERIFY(open());
    fault.reset();
    typeAndLeave(QStringLiteral("txtValorDespesaFixada"), QStringLiteral("2000"));
    const QList<QVariantList> row = testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro"));
    // Closed, it tells her that nothing she typed was stored.
    m_fx.env().dialogs().answerMessage(platform::MsgResult::Ok);
    close();
    QVERIFY(m_fx.env().dialogs().scriptUsed());
    QVERIFY(m_fx.env().dialogs().messageTexts().last().contains(
        QStringLiteral("Nada do que foi digitado nele foi gravado ao fechá-lo")));
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro")), row);
    // An unfinished load writes no issues either.
    QVERIFY(m_fx.issues().isEmpty());
}

void TestEconomicoClosing::otherModeWritesNothing()
{
    store(everyRuleMet());
    frame::g().gModo = QStringLiteral("CAMARA");
    QVERIFY(open());
    typeAndLeave(QStringLiteral("txtValorDespesaFixada"), QStringLiteral("2000"));
    const QList<QVariantList> row = testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro"));
    close();
    frame::g().gModo = QStringLiteral("PREFEITURA");
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro")), row);
    QVERIFY(m_fx.issues().isEmpty());
}

void TestEconomicoClosing::rowDeletedMeanwhileStoresNothingAndStillJudges()
{
    store(everyRuleMet());
    QVERIFY(open());
    typeAndLeave(QStringLiteral("txtValorDespesaFixada"), QStringLiteral("2000"));
    // The row is deleted while the form is open; the closing does not insert it again.
    frame::db().exec(QStringLiteral("DELETE FROM AspectoEconFinanceiro"));
    close();
    QVERIFY(m_fx.env().dialogs().boxes().isEmpty());
    QCOMPARE(stored(QStringLiteral("count(*)")), QVariant(0));
    // The rules still judge the screen, which meets every rule.
    QCOMPARE(m_fx.issues(), QStringList{testing::okRow(kTitle)});
}

void TestEconomicoClosing::nodeOpensTheFormOfTheExercise_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("form");
    // Exercises 2005 and 2008 open this form, and 2009 opens the later one.
    QTest::newRow("2005") << "2005" << kFormName;
    QTest::newRow("2008") << "2008" << kFormName;
    QTest::newRow("2009") << "2009" << "frmEconomicoFinanceiroApos2009";
}

void TestEconomicoClosing::nodeOpensTheFormOfTheExercise()
{
    QFETCH(QString, exercise);
    QFETCH(QString, form);
    frame::g().gAnoExercicio = exercise;
    // The registry of forms is rebuilt for the exercise that was just set, before the DadosGerais
    // row for it is added.
    frame::CriaFormularios();
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, exercise});
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    QVERIFY(testing::openThroughNode(*window, QStringLiteral("P02"), form));
    QVERIFY(m_fx.env().dialogs().boxes().isEmpty());
    // Opening another node closes it, storing its row and open issues.
    testing::clickNode(*window->tree(), QStringLiteral("P03"));
    QVERIFY(!frame::FormManager::instance().find(form));
    QVERIFY(!testing::openIssues(form).isEmpty());
    // The manager, the window and any deferred deletions are cleared, so no widget outlives this
    // test.
    frame::FormManager::instance().reset();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---------------------------------------------------------------- the rules

void TestEconomicoClosing::emptyFormGivesTheRulesOfMissingData()
{
    QVERIFY(open());
    close();
    QStringList expected;
    // 22 rules in ascending order; rule 24 is the 17th, which is why it is read at index 16 below.
    for (int rule : {1, 2, 3, 8, 9, 10, 11, 12, 15, 16, 17, 18, 20, 21, 22, 23, 24, 31, 32, 34, 35, 36})
        expected << ordem(rule);
    QCOMPARE(ordens(), expected);
    const QStringList rows = m_fx.issues();
    QCOMPARE(rows.first(), testing::issueRow(QStringLiteral("E0000001"), QStringLiteral("2.1"),
                                             QStringLiteral("Lei Orçamentária"),
                                             QStringLiteral("Dado obrigatório não informado."), kTitle));
    // Item "2.2 " keeps its trailing space.
    QCOMPARE(rows.at(1).section(QLatin1Char('|'), 1, 1), QStringLiteral("2.2 "));
    QCOMPARE(rows.at(16), testing::issueRow(QStringLiteral("E0000024"), QStringLiteral("2.5.5 "),
                                            QStringLiteral("Comparativo da Despesa Fixada com a Realizada(Empenhada), "
                                                           "por Função"),
                                            QStringLiteral("Considera-se que o Município possua e deva prestar tais "
                                                           "informações."),
                                            kTitle));
}

void TestEconomicoClosing::everyRuleMetGivesOneOkRowAndLeavesTheOtherFormsRows()
{
    store(everyRuleMet());
    const QString otherForm = QStringLiteral("frmEconomicoFinanceiroApos2009");
    // A rule of this form that failed before and holds now loses its row;
    // the 2009 form's row stays.
    for (const QString& form : {kFormName, otherForm}) {
        // The same E0000008 issue is inserted for both forms; closing this form removes only its
        // own row.
        frame::db().exec(QStringLiteral("INSERT INTO Pendencias (CodigoMunicipio, AnoExercicio, Ordem, "
                                        "CodigoTipoOrgao, SequenciaOrgao, Form, Item, Descricao, Mensagem, "
                                        "Formulario) VALUES ('0001', '2005', 'E0000008', '00', '000', ?, '2.5.1 ', "
                                        "'d', 'm', ?)"),
                         {form, kTitle});
    }
    // Two closings in a row each leave one ok row, so the ok row is not duplicated.
    for (int closing = 1; closing <= 2; ++closing) {
        QVERIFY(open());
        close();
        QCOMPARE(m_fx.issues(), QStringList{testing::okRow(kTitle)});
    }
    QCOMPARE(testing::openIssues(otherForm).size(), 1);
}

void TestEconomicoClosing::ruleOnTheScreenAtClosing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("rule");
    QTest::addColumn<bool>("fails");
    // Current 100,00 + capital 50,00 against paid 120,00 + carried over.
    QTest::newRow("19 totals agree") << "" << "txtValorDespEmpRestosAPagar" << "30" << 19 << false;
    QTest::newRow("19 a cent short") << "" << "txtValorDespEmpRestosAPagar" << "29,99" << 19 << true;
    // Minimum of 25,00% over 1.000,00 is 250.
    QTest::newRow("33 within the whole part") << "" << "txtValorMinimoAplicadoEnsino" << "250,99" << 33 << false;
    QTest::newRow("33 below") << "" << "txtValorMinimoAplicadoEnsino" << "249,99" << 33 << true;
    QTest::newRow("33 above") << "" << "txtValorMinimoAplicadoEnsino" << "251" << 33 << true;
    QTest::newRow("33 percentage changed") << "" << "txtPercentMinimoAplicadoEnsino" << "26" << 33 << true;
    // The state transfer equal to the 100 stored passes, and one cent more fails.
    QTest::newRow("13 equal transfers") << "" << "txtValorRecImpTranfEstado" << "100" << 13 << false;
    QTest::newRow("13 a cent more") << "" << "txtValorRecImpTranfEstado" << "100,01" << 13 << true;
    QTest::newRow("14 a cent more") << "" << "txtValorRecImpTranfUniao" << "100,01" << 14 << true;
    // Applied equal to the base of 1000 passes; a cent over it or zero fails.
    QTest::newRow("31 equal to the base") << "" << "txtValorAplicadoEnsino" << "1000" << 31 << false;
    QTest::newRow("31 a cent more") << "" << "txtValorAplicadoEnsino" << "1000,01" << 31 << true;
    QTest::newRow("31 zero") << "" << "txtValorAplicadoEnsino" << "0" << 31 << true;
    QTest::newRow("30 received up to the balance") << "" << "txtValorCobExercTributaria" << "100" << 30 << false;
    // Typed, the balance check of page 12 refuses it; stored, it is judged.
    QTest::newRow("30 received past the balance")
        << "ValorCobExercTributaria=100.01" << QString() << QString() << 30 << true;
    QTest::newRow("20 one of five left") << "" << "txtValorDespRPSldExercAnt" << "0" << 20 << false;
    QTest::newRow("20 none left") << "" << "txtValorDespRPInscExercicio" << "0" << 20 << true;
    QTest::newRow("25 contracts without values") << "" << "txtQtdeContratoRealizado" << "1" << 25 << true;
    QTest::newRow("26 contracts without percentages") << "" << "txtQtdeContratoRealizado" << "1" << 26 << true;
    QTest::newRow("25 no contracts") << "" << "txtQtdeContratoRealizado" << "0" << 25 << false;
    QTest::newRow("34 one field zero") << "" << "txtPercentAplicadoEducacaoInfantil" << "0" << 34 << true;
    // Amounts are rounded to cents: 0,004 reads as zero, while 0,005 reads as 0,01.
    QTest::newRow("rounded to cents: 0,004 is zero") << "" << "txtValorDespesaFixada" << "0,004" << 2 << true;
    QTest::newRow("rounded to cents: 0,005 is not") << "" << "txtValorDespesaFixada" << "0,005" << 2 << false;
}

void TestEconomicoClosing::ruleOnTheScreenAtClosing()
{
    QFETCH(QString, stored);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(int, rule);
    QFETCH(bool, fails);
    Values values = everyRuleMet();
    // The data row's stored values override those of everyRuleMet.
    values.insert(valuesOf(stored));
    store(values);
    QVERIFY(open());
    // An empty field name means nothing is typed.
    if (!field.isEmpty())
        typeKeys(field, keys);
    close();
    QCOMPARE(ordens().contains(ordem(rule)), fails);
    // The count checks that a failing rule is listed once and not repeated.
    QCOMPARE(ordens().count(ordem(rule)), fails ? 1 : 0);
}

void TestEconomicoClosing::sumPastTheMoneyRangeDoesNotEndTheProgram()
{
    // Two amounts within the money range whose sum is past it, as boxes
    // whose limit was lifted hold them.
    store(everyRuleMet());
    QVERIFY(open());
    // setText bypasses each box's limit; each amount is 600 trillion, so their sum is 1.2
    // quadrillion.
    box(QStringLiteral("txtValorDespCusteio"))->setText(QStringLiteral("600.000.000.000.000,00"));
    box(QStringLiteral("txtValorDespOutra"))->setText(QStringLiteral("600.000.000.000.000,00"));
    m_fx.env().dialogs().allowUnscriptedOk();
    close();
    QCOMPARE(m_fx.env().endCount(), 0);
    QVERIFY(m_fx.env().dialogs().boxes().isEmpty());
    // The single amount is stored as an exact integer.
    QCOMPARE(stored(QStringLiteral("ValorDespOutra")), QVariant(600000000000000LL));
    // Read as zero, as a field past the range reads.
    QVERIFY(ordens().contains(ordem(16)));
}

void TestEconomicoClosing::ruleReadingOfAField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone comma") << "," << 0.0;
    QTest::newRow("thousands and three decimals") << "1.234,567" << 1234.57;
    QTest::newRow("half a cent up") << "0,005" << 0.01;
    QTest::newRow("below half a cent") << "0,004" << 0.0;
    QTest::newRow("no number") << "1,2,3" << 0.0;
    QTest::newRow("past the money range") << "99.999.999.999.999.999,00" << 0.0;
}

void TestEconomicoClosing::ruleReadingOfAField()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QWidget form;
    auto* field = new TextBox(&form);
    field->setObjectName(QStringLiteral("txtValorRecIPTU"));
    field->setText(text);
    // The snapshot is taken before the text changes to 7, so valorRegra reads the closing's text,
    // for example "1.234,567" as 1234.57.
    const economic::ScreenSource closing = economic::ScreenSource::snapshot(form);
    field->setText(QStringLiteral("7"));
    QCOMPARE(economic::valorRegra(closing, QStringLiteral("txtValorRecIPTU")).toDouble(), value);
}

// ---------------------------------------------------------------- pictures

void TestEconomicoClosing::screenshotsOfARowTypedIn()
{
    const QString base = QStringLiteral("economico-financeiro-digitado");
    // The form has 17 pages, and one picture is taken of each.
    const int pages = 17;
    // Pictures already taken on an X display end the test here.
    if (testing::pagePicturesTakenOnX(base, pages))
        return;
    // A field or two of every page typed in, the form closed and opened
    // again: each page as the clerk finds it.
    const QList<std::pair<QString, QString>> typed = {
        {"txtLeiOrcamentaria", "120"},           {"txtValorRecIPTU", "1500,5"},
        {"txtValorRecEmprestimo", "300"},         {"txtValorRecCorrenteLiquida", "50000"},
        {"txtValorDespEmpDespesaPaga", "1000"},   {"txtValorAtivoFinanceiro", "700"},
        {"txtValorDespFixa_0", "10"},             {"txtValorDespReal_9", "20"},
        {"txtQtdeContratoRealizado", "2"},        {"txtValorGlobalOperPrincipal", "100"},
        {"txtValorDividaFundadaInterna", "400"},  {"txtValorSldExercAntTributaria", "100"},
        {"txtValorInscrExercTributaria", "25"},   {"txtValorAplicadoEnsino", "250"},
        {"txtValorAplicadoEnsFundamental", "80"}, {"txtFormacaoFundoRetencao", "600"},
        {"txtValorAplicPesExecutivo", "900"},     {"txtBaseCalculoAcoesServicosSaude", "1000"},
        {"txtValorAplicacao", "150"},
    };
    QVERIFY(open());
    for (const auto& [field, keys] : typed)
        typeAndLeave(field, keys);
    close();
    // "1500,5" comes back as 1500.5 after a closing and before the reopening.
    QCOMPARE(stored(QStringLiteral("ValorRecIPTU")), QVariant(1500.5));
    QVERIFY(open());
    auto* tabs = m_fx.control<platform::TabControl>(QStringLiteral("tbstrpEconomico"));
    for (int page = 1; page <= pages; ++page) {
        // Pages are numbered from 1 in the file names and from 0 in the tab control.
        tabs->setCurrentPage(page - 1);
        const QString name = base + QStringLiteral("-pagina%1.png").arg(page);
        // Each file is named by page, for example economico-financeiro-digitado-pagina1.png.
        QVERIFY2(testing::saveScreenshot(*m_fx.form(), name), qPrintable(name));
    }
}

QTEST_MAIN(TestEconomicoClosing)
#include "tst_economicoclosing.moc"
