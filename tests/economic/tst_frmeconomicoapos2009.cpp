/*
 * Drives the economic-financial questionnaire form for exercise year 2009 through a shared form
 * fixture, checking it against the AspectoEconFinanceiro table and the issue rows reported at
 * closing. Every test runs between init, which starts the fixture for "2009", and cleanup, which
 * finishes it. Tests that need earlier data insert one row with storeRow before calling open. Each
 * test types keys into named text boxes, switches pages of the tab control and closes the form,
 * then compares box texts, stored columns and the ordered issue list with the expected rows built
 * at namespace scope.
 */
#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/economic/FrmEconomicoFinanceiroApos2009.h"
#include "support/ChildRun.h"
#include "support/ClerkView.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTest>

using economic::FrmEconomicoFinanceiroApos2009;
using platform::TextBox;

namespace {

const QString kFormName = QStringLiteral("frmEconomicoFinanceiroApos2009");
const QString kTitle = QStringLiteral("Aspectos Econômico-Financeiros");
// Exact text expected in the critical message box raised when a percentage box holds more than
// 100.
const QString kPercentLimit = QStringLiteral("O limite de um campo percentual é 100%");

// Each expected issue row is built from a code, item number, item caption, message and form title.
// The item numbers keep their trailing space, so the comparison with m_fx.issues() must match it.
const QString kRule08 = testing::issueRow(
    QStringLiteral("E0000008"), QStringLiteral("2.5.1 "), QStringLiteral("Valor dos Créditos Adicionais"),
    QStringLiteral("Considera-se que o Município tenha ao menos um tipo de Crédito Adicional."), kTitle);
const QString kRule25 = testing::issueRow(
    QStringLiteral("E0000025"), QStringLiteral("2.6.2 "), QStringLiteral("Valores Globais das Operações"),
    QStringLiteral("Considerando-se que o item 2.6.1 - Qtde de Contratos Realizados foi preenchido, ao menos um "
                   "valor deve ser informado."),
    kTitle);
const QString kRule26 = testing::issueRow(
    QStringLiteral("E0000026"), QStringLiteral("2.6.3 "), QStringLiteral("Percentuais em Relação à Receita Arrecadada"),
    QStringLiteral("Considerando-se que o item 2.6.1 - Qtde de Contratos Realizados foi preenchido, ao menos um "
                   "percentual deve ser informado."),
    kTitle);

// The boxes whose enabled state and colour follow the contract count in txtQtdeContratoRealizado:
// three values first, then three percentages.
const QStringList kOperations = {
    QStringLiteral("txtValorGlobalOperPrincipal"),      QStringLiteral("txtValorGlobalOperEncargo"),
    QStringLiteral("txtValorGlobalOperJuro"),           QStringLiteral("txtPercentRecArrecadadaPrincipal"),
    QStringLiteral("txtPercentRecArrecadadaEncargo"),   QStringLiteral("txtPercentReceitaArrecadadaJuro"),
};

}  // namespace

// Each private slot is one Qt Test function, and a slot ending in _data feeds rows to the slot of
// the same name without the suffix.
class TestFrmEconomicoApos2009 : public QObject {
    Q_OBJECT

private slots:
    // init and cleanup run around every test function and every data row, so each row starts from
    // a fresh fixture.
    void init();
    void cleanup();

    void firstOpeningCreatesTheRowAndGivesRuleEight();
    void countGovernsTheOperations_data();
    void countGovernsTheOperations();
    void rulesOfTheOperations_data();
    void rulesOfTheOperations();
    void typedNumbersAreShownAndStored_data();
    void typedNumbersAreShownAndStored();
    void percentageAboveHundredIsRefusedOnTheKeyRelease();
    void storedPercentageAboveHundredIsRefusedWhenTabbedInto();
    void loneCommaAtClosingIsStoredAsZero();
    void everyRulePassingLeavesOneDadosOkRow();
    void storedValuesAreShownFormatted();
    void enterMovesToTheNextBoxOfThePage();
    void screenshotsOfBothPages();

private:
    // The qobject_cast yields null if the fixture opened a form of another type, and every
    // QVERIFY(open()) fails on that.
    FrmEconomicoFinanceiroApos2009* open() { return qobject_cast<FrmEconomicoFinanceiroApos2009*>(m_fx.open()); }
    void close() { m_fx.close(); }
    TextBox* box(const QString& name) { return m_fx.box(name); }
    void type(const QString& name, const QString& keys) { m_fx.type(name, keys); }
    // Page numbers are zero-based, and page 1 is the one holding the contract count and the
    // operation boxes.
    void showPage(int page);
    // Reads the column with no WHERE clause, so the result depends on the table holding a single
    // row.
    QVariant stored(const QString& column);
    // The text is appended after SET as raw SQL, e.g. "QtdeContratoRealizado = 1,
    // ValorGlobalOperJuro = 12.5". It must be called before open so the form loads the row.
    void storeRow(const QString& assignments);

    testing::FormFixture m_fx{kFormName};
};

void TestFrmEconomicoApos2009::init()
{
    m_fx.start(QStringLiteral("2009"));
}

void TestFrmEconomicoApos2009::cleanup()
{
    m_fx.finish();
}

void TestFrmEconomicoApos2009::showPage(int page)
{
    m_fx.form()->findChild<platform::TabControl*>(QStringLiteral("tbstrpEconomico"))->setCurrentPage(page);
}

QVariant TestFrmEconomicoApos2009::stored(const QString& column)
{
    return frame::db().scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM AspectoEconFinanceiro"));
}

void TestFrmEconomicoApos2009::storeRow(const QString& assignments)
{
    // Municipality '0001' and year '2009' are the same keys the form writes on a first opening, as
    // the "100012009null" check shows.
    frame::db().exec(QStringLiteral("INSERT INTO AspectoEconFinanceiro (CodigoMunicipio, AnoExercicio) "
                                    "VALUES ('0001', '2009')"));
    frame::db().exec(QStringLiteral("UPDATE AspectoEconFinanceiro SET ") + assignments);
}

void TestFrmEconomicoApos2009::firstOpeningCreatesTheRowAndGivesRuleEight()
{
    QVERIFY(open());
    // Concatenating count 1, code 0001, year 2009 and 'null' for the unset extra credit checks all
    // four facts in one comparison.
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT count(*) || CodigoMunicipio || AnoExercicio || "
                                               "ifnull(ValorCredAdicExtra, 'null') FROM AspectoEconFinanceiro")),
             QVariant(QStringLiteral("100012009null")));
    // Opening marks the Formularios entry with NumeroOrdem 5 as loaded with "S".
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT FoiCarregado FROM Formularios WHERE NumeroOrdem = 5")),
             QVariant(QStringLiteral("S")));
    auto* tabs = m_fx.form()->findChild<platform::TabControl*>(QStringLiteral("tbstrpEconomico"));
    QCOMPARE(tabs->currentPage(), 0);
    // The '&' in the caption marks the mnemonic character of the second tab.
    QCOMPARE(tabs->pageCaption(1), QStringLiteral("Página &2"));
    // First shown on page 1 with the focus in its first box.
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtArtLeiAbertCredSuplementar")));
    for (const QString& name : {QStringLiteral("txtArtLeiAbertCredSuplementar"),
                                QStringLiteral("txtArtLeiReservaContingencia"), QStringLiteral("txtQtdeContratoRealizado")})
        QCOMPARE(box(name)->text(), QStringLiteral("0"));
    // Money and percentage boxes start at "0,00" with a decimal comma, while the article and count
    // boxes start at "0".
    for (const QString& name : kOperations + QStringList{QStringLiteral("txtPercentAbertCredSuplementar"),
                                                         QStringLiteral("txtValorCredAdicExtra")})
        QCOMPARE(box(name)->text(), QStringLiteral("0,00"));
    // With a zero count, every operation box starts disabled and painted in the 3D light colour.
    for (const QString& name : kOperations) {
        QVERIFY(!box(name)->isEnabled());
        QCOMPARE(platform::backColor(box(name)), platform::kColor3DLight);
    }
    close();
    // Closing with nothing typed reports only rule 8, since no additional credit has a value.
    QCOMPARE(m_fx.issues(), QStringList{kRule08});
    // After closing, the count is stored as integer 0 and the extra credit as 0 instead of null:
    // "integer" + "0" + "0" gives "integer00".
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT typeof(QtdeContratoRealizado) || QtdeContratoRealizado "
                                               "|| ValorCredAdicExtra FROM AspectoEconFinanceiro")),
             QVariant(QStringLiteral("integer00")));
}

void TestFrmEconomicoApos2009::countGovernsTheOperations_data()
{
    QTest::addColumn<QString>("keys");
    // "open" is whether the operation boxes are expected enabled after the keys are typed into the
    // count box.
    QTest::addColumn<bool>("open");
    QTest::newRow("three") << "3" << true;
    QTest::newRow("zero") << "0" << false;
}

void TestFrmEconomicoApos2009::countGovernsTheOperations()
{
    QFETCH(QString, keys);
    QFETCH(bool, open);
    // A stored count of 1 already enables the operation boxes at load time, before any typing.
    storeRow(QStringLiteral("QtdeContratoRealizado = 1, ValorGlobalOperJuro = 12.5"));
    QVERIFY(this->open());
    QVERIFY(box(QStringLiteral("txtValorGlobalOperJuro"))->isEnabled());
    QCOMPARE(box(QStringLiteral("txtValorGlobalOperJuro"))->text(), QStringLiteral("12,50"));
    showPage(1);
    // Showing page 1 puts the focus straight into the count box.
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtQtdeContratoRealizado")));
    QTest::keyClicks(box(QStringLiteral("txtQtdeContratoRealizado")), keys);
    for (const QString& name : kOperations) {
        QCOMPARE(box(name)->isEnabled(), open);
        QCOMPARE(platform::backColor(box(name)), open ? platform::kColorWindow : platform::kColor3DLight);
    }
    // Closed boxes keep their texts, which are saved.
    QCOMPARE(box(QStringLiteral("txtValorGlobalOperJuro"))->text(), QStringLiteral("12,50"));
    close();
    // The disabled box's value is still written to the table at closing.
    QCOMPARE(stored(QStringLiteral("ValorGlobalOperJuro")).toDouble(), 12.5);
}

void TestFrmEconomicoApos2009::rulesOfTheOperations_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("credit");
    // An empty value, percent or credit means that box is not typed into; issues is the full
    // expected list, in order.
    QTest::addColumn<QStringList>("issues");

    // Traces: no credit gives rule 8, and count 2 with no value gives rule 25, while percent 5
    // satisfies rule 26. In row two, credit 1 clears rule 8 and value 10 clears rule 25, but no
    // percent leaves rule 26. With count 0, rules 25 and 26 do not apply.
    QTest::newRow("count 2, no value, 5 percent") << "2" << "" << "5" << "" << QStringList{kRule08, kRule25};
    QTest::newRow("count 2, value only") << "2" << "10" << "" << "1" << QStringList{kRule26};
    QTest::newRow("count 2, both") << "2" << "10" << "5" << "1" << QStringList{testing::okRow(kTitle)};
    QTest::newRow("no count, nothing") << "0" << "" << "" << "1" << QStringList{testing::okRow(kTitle)};
}

void TestFrmEconomicoApos2009::rulesOfTheOperations()
{
    QFETCH(QString, count);
    QFETCH(QString, value);
    QFETCH(QString, percent);
    QFETCH(QString, credit);
    QFETCH(QStringList, issues);

    QVERIFY(open());
    // The credit box lives on page 0, so it is typed before switching pages.
    if (!credit.isEmpty())
        type(QStringLiteral("txtValorCredAdicEspecial"), credit);
    showPage(1);
    type(QStringLiteral("txtQtdeContratoRealizado"), count);
    if (!value.isEmpty())
        type(QStringLiteral("txtValorGlobalOperEncargo"), value);
    if (!percent.isEmpty())
        type(QStringLiteral("txtPercentRecArrecadadaEncargo"), percent);
    close();
    QCOMPARE(m_fx.issues(), issues);
    // Closing again replaces them.
    QVERIFY(open());
    close();
    QCOMPARE(m_fx.issues(), issues);
}

void TestFrmEconomicoApos2009::typedNumbersAreShownAndStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");

    // Money boxes group thousands with "." and keep two decimals after ","; the stored value is
    // compared as a double.
    QTest::newRow("money") << "txtValorCredAdicSuplementar" << "1500" << "1.500,00" << 1500.0;
    // The second comma is dropped, so "12,3,4" ends as "12,34".
    QTest::newRow("money second comma refused") << "txtValorCredAdicEspecial" << "12,3,4" << "12,34" << 12.34;
    QTest::newRow("money fourteen at most") << "txtValorCredAdicExtra" << "123456789012345" << "12.345.678.901,23"
                                            << 12345678901.23;
    // The article box refuses the comma, and the row expects "12.345", stored as 12345.
    QTest::newRow("article refuses a comma") << "txtArtLeiAbertCredSuplementar" << "12,345678" << "12.345"
                                             << 12345.0;
    QTest::newRow("percentage of 100 passes") << "txtPercentReservaContingencia" << "100" << "100,00" << 100.0;
    // Leading zeros vanish and the percentage gets two decimals like money: "0001" shows "1,00".
    QTest::newRow("percentage shown like money") << "txtPercentAbertCredSuplementar" << "0001" << "1,00" << 1.0;
}

void TestFrmEconomicoApos2009::typedNumbersAreShownAndStored()
{
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(double, value);
    QVERIFY(open());
    type(name, keys);
    QCOMPARE(box(name)->text(), shown);
    // None of these rows may raise a dialog, including exactly 100 percent.
    QVERIFY(m_fx.env().dialogs().boxes().isEmpty());
    close();
    // The column name is the box name without its "txt" prefix, e.g. txtValorCredAdicExtra gives
    // ValorCredAdicExtra.
    QCOMPARE(stored(name.mid(3)).toDouble(), value);
}

void TestFrmEconomicoApos2009::percentageAboveHundredIsRefusedOnTheKeyRelease()
{
    QVERIFY(open());
    // The expected message box can then be dismissed with OK without a scripted answer.
    m_fx.env().dialogs().allowUnscriptedOk();
    TextBox* percent = box(QStringLiteral("txtPercentAbertCredSuplementar"));
    QVERIFY(testing::focusInto(percent));
    QTest::keyClicks(percent, QStringLiteral("100"));
    QVERIFY(m_fx.env().dialogs().boxes().isEmpty());
    // Appending ",5" makes "100,5", above the limit. That raises the critical message, resets the
    // box to "0,00" and selects the whole text.
    QTest::keyClicks(percent, QStringLiteral(",5"));
    QCOMPARE(m_fx.env().dialogs().messageTexts(), QStringList{kPercentLimit});
    QCOMPARE(m_fx.env().dialogs().boxes().first().icon, platform::MsgIcon::Critical);
    QCOMPARE(percent->text(), QStringLiteral("0,00"));
    QCOMPARE(percent->selectedText(), QStringLiteral("0,00"));
    close();
    // The refused percentage is stored as 0, not as 100,5.
    QCOMPARE(stored(QStringLiteral("PercentAbertCredSuplementar")).toDouble(), 0.0);
}

void TestFrmEconomicoApos2009::storedPercentageAboveHundredIsRefusedWhenTabbedInto()
{
    // A stored value above 100 loads without complaint and shows as "150,00".
    storeRow(QStringLiteral("PercentReservaContingencia = 150"));
    QVERIFY(open());
    QCOMPARE(box(QStringLiteral("txtPercentReservaContingencia"))->text(), QStringLiteral("150,00"));
    m_fx.env().dialogs().allowUnscriptedOk();
    // The release of the Tab that brought the focus into it refuses it:
    // the key goes down in the box before and comes up in this one.
    QVERIFY(testing::focusInto(box(QStringLiteral("txtArtLeiReservaContingencia"))));
    // Focus moves on the key press, so the release goes to the percentage box and triggers its
    // check there.
    QTest::keyPress(box(QStringLiteral("txtArtLeiReservaContingencia")), Qt::Key_Tab);
    // QTRY_COMPARE retries, so the focus change may come after keyPress returns.
    QTRY_COMPARE(QApplication::focusWidget(), box(QStringLiteral("txtPercentReservaContingencia")));
    QVERIFY(m_fx.env().dialogs().boxes().isEmpty());
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(m_fx.env().dialogs().messageTexts(), QStringList{kPercentLimit});
    QCOMPARE(box(QStringLiteral("txtPercentReservaContingencia"))->text(), QStringLiteral("0,00"));
}

void TestFrmEconomicoApos2009::loneCommaAtClosingIsStoredAsZero()
{
    QVERIFY(open());
    TextBox* credit = box(QStringLiteral("txtValorCredAdicExtra"));
    QVERIFY(testing::focusInto(credit));
    // A lone comma is accepted as the box's whole text.
    QTest::keyClicks(credit, QStringLiteral(","));
    QCOMPARE(credit->text(), QStringLiteral(","));
    // Closed with the comma still in the box.
    close();
    // Closing with only a comma in the box must leave the environment's end count at zero and
    // store integer 0.
    QCOMPARE(m_fx.env().endCount(), 0);
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT typeof(ValorCredAdicExtra) || ValorCredAdicExtra "
                                               "FROM AspectoEconFinanceiro")),
             QVariant(QStringLiteral("integer0")));
    QCOMPARE(m_fx.issues(), QStringList{kRule08});
}

void TestFrmEconomicoApos2009::everyRulePassingLeavesOneDadosOkRow()
{
    // One credit value passes rule 8, and the zero count keeps rules 25 and 26 from applying.
    storeRow(QStringLiteral("ValorCredAdicSuplementar = 1"));
    QVERIFY(open());
    close();
    QCOMPARE(m_fx.issues(), QStringList{testing::okRow(kTitle)});
    // Snapshot of the rows, so the second passing close is shown to change no stored data.
    const QList<QVariantList> before = testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro"));
    QVERIFY(open());
    close();
    QCOMPARE(m_fx.issues(), QStringList{testing::okRow(kTitle)});
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro")), before);
}

void TestFrmEconomicoApos2009::storedValuesAreShownFormatted()
{
    storeRow(QStringLiteral("ValorCredAdicEspecial = 1234.56, ArtLeiReservaContingencia = 12345, "
                            "PercentReceitaArrecadadaJuro = 7.5"));
    QVERIFY(open());
    TextBox* special = box(QStringLiteral("txtValorCredAdicEspecial"));
    QCOMPARE(special->text(), QStringLiteral("1.234,56"));
    QCOMPARE(box(QStringLiteral("txtArtLeiReservaContingencia"))->text(), QStringLiteral("12.345"));
    // An unset percentage still shows "0,00".
    QCOMPARE(box(QStringLiteral("txtPercentRecArrecadadaPrincipal"))->text(), QStringLiteral("0,00"));
    QCOMPARE(box(QStringLiteral("txtPercentReceitaArrecadadaJuro"))->text(), QStringLiteral("7,50"));
    // Taking the focus strips the thousands dots and selects the whole text, and tabbing out
    // restores the grouped form.
    QVERIFY(testing::focusInto(special));
    QCOMPARE(special->text(), QStringLiteral("1234,56"));
    QCOMPARE(special->selectedText(), QStringLiteral("1234,56"));
    testing::tabOut();
    QCOMPARE(special->text(), QStringLiteral("1.234,56"));
    close();
    QCOMPARE(stored(QStringLiteral("ValorCredAdicEspecial")).toDouble(), 1234.56);
}

void TestFrmEconomicoApos2009::enterMovesToTheNextBoxOfThePage()
{
    // Count 2 enables the operation boxes, so Return from the count box can reach the first value
    // box.
    storeRow(QStringLiteral("QtdeContratoRealizado = 2"));
    QVERIFY(open());
    const QStringList page1 = {QStringLiteral("txtArtLeiAbertCredSuplementar"),
                               QStringLiteral("txtPercentAbertCredSuplementar"),
                               QStringLiteral("txtArtLeiReservaContingencia"),
                               QStringLiteral("txtPercentReservaContingencia"),
                               QStringLiteral("txtValorCredAdicSuplementar"),
                               QStringLiteral("txtValorCredAdicEspecial"),
                               QStringLiteral("txtValorCredAdicExtra")};
    // Walks the page-0 boxes in this order; the last box is never pressed, so what Return does
    // there is not checked.
    for (int i = 0; i + 1 < page1.size(); ++i) {
        QCOMPARE(QApplication::focusWidget(), box(page1[i]));
        QTest::keyClick(box(page1[i]), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), box(page1[i + 1]));
    }
    showPage(1);
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtQtdeContratoRealizado")));
    QTest::keyClick(box(QStringLiteral("txtQtdeContratoRealizado")), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), box(QStringLiteral("txtValorGlobalOperPrincipal")));
}

void TestFrmEconomicoApos2009::screenshotsOfBothPages()
{
    if (testing::pagePicturesTakenOnX(QStringLiteral("frmEconomicoFinanceiroApos2009"), 2))
        return;
    QVERIFY(open());
    m_fx.form()->setModuloCaption(QStringLiteral("2 - Aspectos Econômico-Financeiros"));
    // A thirteen-digit value fills the extra credit box so the pictures show a long grouped
    // number.
    type(QStringLiteral("txtValorCredAdicExtra"), QStringLiteral("1234567890123"));
    testing::picturePages(*m_fx.form(), *m_fx.control<platform::TabControl>(QStringLiteral("tbstrpEconomico")),
                          QStringLiteral("frmEconomicoFinanceiroApos2009"));
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrmEconomicoApos2009)
#include "tst_frmeconomicoapos2009.moc"
