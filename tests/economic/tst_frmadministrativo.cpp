/*
 * Drives the frmAdministrativo form through testing::FormFixture and checks what it shows and what
 * it stores. Page one holds organ and staff counts and two option groups, which are stored in
 * AspectoEconFinanceiro. Page two holds the person filling in the form, the date and the
 * telephones, which are stored in DadosGerais. init starts the fixture for exercise 2008 and
 * stores a key-only DadosGerais row. Each test then seeds rows, opens the form, types through the
 * fixture and closes it. On close the form stores the values and lists issue rows, which ruleRow
 * and testing::okRow rebuild for comparison.
 */
#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/OptionButton.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/economic/FrmAdministrativo.h"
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

using administrative::FrmAdministrativo;
using platform::TextBox;

namespace {

const QString kFormName = QStringLiteral("frmAdministrativo");
const QString kTitle = QStringLiteral("Aspectos Administrativos");

// All six count boxes; a new form shows 0 in each of them.
const QStringList kCounts = {
    QStringLiteral("txtQtdeOrgaosAdmDireta"),        QStringLiteral("txtQtdeServidorAtivoAdmDireta"),
    QStringLiteral("txtQtdeServAtivoAdmDirEfetivo"), QStringLiteral("txtQtdeServAtivoAdmDirComissao"),
    QStringLiteral("txtQtdeOrgaosAdmIndireta"),      QStringLiteral("txtQtdeServidorAtivoAdmIndireta"),
};
// The staff boxes governed by the direct organ count; the indirect count governs
// txtQtdeServidorAtivoAdmIndireta alone.
const QStringList kDirectStaff = {QStringLiteral("txtQtdeServidorAtivoAdmDireta"),
                                  QStringLiteral("txtQtdeServAtivoAdmDirEfetivo"),
                                  QStringLiteral("txtQtdeServAtivoAdmDirComissao")};

const QString kObrigatorio = QStringLiteral("Dado obrigatório não informado.");
const QString kTelefone = QStringLiteral("Considera-se que o responsável pelo preenchimento tenha ao menos um "
                                         "telefone para contato.");

// Builds the expected issue row for rule nn of the person filling in the form, with a blank second
// column and the form title last.
QString ruleRow(const QString& nn, const QString& descricao, const QString& mensagem)
{
    return testing::issueRow(QStringLiteral("F00000") + nn, QStringLiteral(" "),
                             QStringLiteral("Responsável pelo Preenchimento - ") + descricao, mensagem, kTitle);
}

}  // namespace

class TestFrmAdministrativo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpeningOnNullRowsStoresDefaults();
    void countsShowPointsAndAreStoredAsNumbers();
    void organCountGovernsItsStaffBoxes_data();
    void organCountGovernsItsStaffBoxes();
    void movingThePointOfALargeCountIsNoEdit();
    void storedStaffUnderACountOfZeroShowGreyed();
    void optionsStoreTheirIndexCode_data();
    void optionsStoreTheirIndexCode();
    void telephoneShowsFourAndFour_data();
    void telephoneShowsFourAndFour();
    void ruleFourNeedsATelephoneNotTheFax_data();
    void ruleFourNeedsATelephoneNotTheFax();
    void completeAnswersGiveOnlyDadosOkAgainAndAgain();
    void filledDateIsStoredAndCannotPassToday();
    void withoutGeneralDataRowPageTwoStaysEmpty();
    void failedSaveStoresNothing();
    void screenshotsOfBothPages();

private:
    // qobject_cast gives null when the opened form has another type, so QVERIFY(open()) fails in
    // that case as well.
    FrmAdministrativo* open() { return qobject_cast<FrmAdministrativo*>(m_fx.open()); }
    void close() { m_fx.close(); }
    template <class T = TextBox>
    T* control(const QString& name) { return m_fx.control<T>(name); }
    void type(const QString& name, const QString& keys) { m_fx.type(name, keys); }
    void showPage(int page);
    QVariant stored(const QString& sql);
    void storeEconomicRow(const QString& assignments, const QVariantList& values = {});

    // One fixture per test object, bound to kFormName; start and finish bracket each test.
    testing::FormFixture m_fx{kFormName};
};

void TestFrmAdministrativo::init()
{
    m_fx.start(QStringLiteral("2008"));
    // Page two reads this row; withoutGeneralDataRowPageTwoStaysEmpty deletes it to test the
    // missing case.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('0001', '2008')"));
}

void TestFrmAdministrativo::cleanup()
{
    m_fx.finish();
}

void TestFrmAdministrativo::showPage(int page)
{
    control<platform::TabControl>(QStringLiteral("tbstrpAdministrativo"))->setCurrentPage(page);
}

QVariant TestFrmAdministrativo::stored(const QString& sql)
{
    return frame::db().scalar(sql);
}

void TestFrmAdministrativo::storeEconomicRow(const QString& assignments, const QVariantList& values)
{
    // Inserts a key-only row first, so the form finds a stored row and does not create one when it
    // opens.
    frame::db().exec(QStringLiteral("INSERT INTO AspectoEconFinanceiro (CodigoMunicipio, AnoExercicio) "
                                    "VALUES ('0001', '2008')"));
    // The UPDATE has no WHERE clause, which is enough because the insert above leaves exactly one
    // row; values bind to any ? placeholders in the assignments.
    frame::db().exec(QStringLiteral("UPDATE AspectoEconFinanceiro SET ") + assignments, values);
}

void TestFrmAdministrativo::firstOpeningOnNullRowsStoresDefaults()
{
    QVERIFY(open());
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM AspectoEconFinanceiro")).toInt(), 1);
    // Opening the form marks it as loaded in Formularios.
    QCOMPARE(stored(QStringLiteral("SELECT FoiCarregado FROM Formularios WHERE NumeroOrdem = 6")),
             QVariant(QStringLiteral("S")));
    auto* tabs = control<platform::TabControl>(QStringLiteral("tbstrpAdministrativo"));
    QCOMPARE(tabs->currentPage(), 0);
    QCOMPARE(tabs->pageCaption(0), QStringLiteral("Página &1"));
    QCOMPARE(tabs->pageCaption(1), QStringLiteral("Página &2"));
    QCOMPARE(QApplication::focusWidget(), control(QStringLiteral("txtQtdeOrgaosAdmDireta")));
    for (const QString& name : kCounts)
        QCOMPARE(control(name)->text(), QStringLiteral("0"));
    // With every count at 0, all four staff boxes are disabled and painted in the 3D light colour.
    for (const QString& name : kDirectStaff + QStringList{QStringLiteral("txtQtdeServidorAtivoAdmIndireta")}) {
        QVERIFY(!control(name)->isEnabled());
        QCOMPARE(platform::backColor(control(name)), platform::kColor3DLight);
    }
    // The defaults select option 1 of each group, whose regime caption is Estatutário.
    QVERIFY(control<platform::OptionButton>(QStringLiteral("optRegimeJuridicoServidores_1"))->value());
    QCOMPARE(control<platform::OptionButton>(QStringLiteral("optRegimeJuridicoServidores_1"))->text(),
             QStringLiteral("Estatutário"));
    QVERIFY(control<platform::OptionButton>(QStringLiteral("optSistemaPrevidenciarioProprio_1"))->value());
    // A new date defaults to the first of January of the exercise passed to start.
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrDataPreenchimento"))->valueText(),
             QStringLiteral("01/01/2008"));
    for (const QString& name : {QStringLiteral("txtRespPreenchimento"), QStringLiteral("txtDDD"),
                                QStringLiteral("txtFone_0"), QStringLiteral("txtFax")}) {
        QCOMPARE(control(name)->text(), QString());
    }
    // The second page opens on the name.
    showPage(1);
    QCOMPARE(QApplication::focusWidget(), control(QStringLiteral("txtRespPreenchimento")));
    close();

    // In SQLite, || gives NULL when any operand is NULL, so this single string proves each column
    // was written: six zeros, an integer count, then the codes E and N.
    QCOMPARE(stored(QStringLiteral(
                 "SELECT QtdeOrgaosAdmDireta || QtdeServidorAtivoAdmDireta || QtdeServAtivoAdmDirEfetivo "
                 "|| QtdeServAtivoAdmDirComissao || QtdeOrgaosAdmIndireta || QtdeServidorAtivoAdmIndireta "
                 "|| typeof(QtdeOrgaosAdmDireta) || RegimeJuridicoServidor || SistemaPrevidenciarioProprio "
                 "FROM AspectoEconFinanceiro")),
             QVariant(QStringLiteral("000000integerEN")));
    // The empty tail after the bar shows that the text columns were stored as empty strings, since
    // a NULL in any of them would make the whole result NULL.
    QCOMPARE(stored(QStringLiteral("SELECT DataPreenchimento || '|' || RespPreenchimento || CargoRespPreenchimento "
                                   "|| DDD || Fone1 || Fone2 || Fax FROM DadosGerais")),
             QVariant(QStringLiteral("01/01/2008|")));
    // Nothing was answered on page two, so rules 01 to 04 each report an issue, in that order.
    QCOMPARE(m_fx.issues(),
             (QStringList{ruleRow(QStringLiteral("01"), QStringLiteral("Nome"), kObrigatorio),
                          ruleRow(QStringLiteral("02"), QStringLiteral("Cargo"), kObrigatorio),
                          ruleRow(QStringLiteral("03"), QStringLiteral("DDD"), kObrigatorio),
                          ruleRow(QStringLiteral("04"), QStringLiteral("Telefone"), kTelefone)}));
}

void TestFrmAdministrativo::countsShowPointsAndAreStoredAsNumbers()
{
    QVERIFY(open());
    type(QStringLiteral("txtQtdeOrgaosAdmDireta"), QStringLiteral("1234"));
    // A count shows a point every three digits once the box is left.
    QCOMPARE(control(QStringLiteral("txtQtdeOrgaosAdmDireta"))->text(), QStringLiteral("1.234"));
    // The staff box after it is open; seven digits at most.
    QCOMPARE(QApplication::focusWidget(), control(QStringLiteral("txtQtdeServidorAtivoAdmDireta")));
    // The letter and the comma are refused and input stops at seven digits, so 123456789 becomes
    // 1234567 and shows as 1.234.567.
    QTest::keyClicks(control(QStringLiteral("txtQtdeServidorAtivoAdmDireta")), QStringLiteral("12a3,456789"));
    testing::tabOut();
    QCOMPARE(control(QStringLiteral("txtQtdeServidorAtivoAdmDireta"))->text(), QStringLiteral("1.234.567"));
    close();
    // Stored without points and with integer type.
    QCOMPARE(stored(QStringLiteral("SELECT typeof(QtdeOrgaosAdmDireta) || ':' || QtdeOrgaosAdmDireta || ':' "
                                   "|| QtdeServidorAtivoAdmDireta FROM AspectoEconFinanceiro")),
             QVariant(QStringLiteral("integer:1234:1234567")));
}

void TestFrmAdministrativo::organCountGovernsItsStaffBoxes_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("staff");
    QTest::newRow("direct") << "txtQtdeOrgaosAdmDireta" << kDirectStaff;
    QTest::newRow("indirect") << "txtQtdeOrgaosAdmIndireta"
                              << QStringList{QStringLiteral("txtQtdeServidorAtivoAdmIndireta")};
}

void TestFrmAdministrativo::organCountGovernsItsStaffBoxes()
{
    QFETCH(QString, count);
    QFETCH(QStringList, staff);
    QVERIFY(open());
    // Any count above zero enables the governed staff boxes, which start at 0 on a white window
    // background.
    type(count, QStringLiteral("5"));
    for (const QString& name : staff) {
        QVERIFY(control(name)->isEnabled());
        QCOMPARE(platform::backColor(control(name)), platform::kColorWindow);
        QCOMPARE(control(name)->text(), QStringLiteral("0"));
        type(name, QStringLiteral("40"));
        QCOMPARE(control(name)->text(), QStringLiteral("40"));
    }
    // A new count resets the staff figures.
    type(count, QStringLiteral("6"));
    for (const QString& name : staff) {
        QVERIFY(control(name)->isEnabled());
        QCOMPARE(control(name)->text(), QStringLiteral("0"));
        type(name, QStringLiteral("7"));
    }
    // Deleting the count greys them at once; the empty count shows 0 once left.
    QVERIFY(testing::focusInto(control(count)));
    // Clearing the count greys and zeroes the staff boxes at once, before the box is left.
    QTest::keyClick(control(count), Qt::Key_Backspace);
    for (const QString& name : staff) {
        QVERIFY(!control(name)->isEnabled());
        QCOMPARE(platform::backColor(control(name)), platform::kColor3DLight);
        QCOMPARE(control(name)->text(), QStringLiteral("0"));
    }
    // An empty count is shown as 0 after leaving it.
    testing::tabOut();
    QCOMPARE(control(count)->text(), QStringLiteral("0"));
}

void TestFrmAdministrativo::movingThePointOfALargeCountIsNoEdit()
{
    // A stored count of 1500 with 320 staff checks that reformatting the count is not taken as a
    // new count.
    storeEconomicRow(QStringLiteral("QtdeOrgaosAdmDireta = 1500, QtdeServAtivoAdmDirEfetivo = 320"));
    QVERIFY(open());
    // The activation put the focus in the count: its point is gone.
    QCOMPARE(control(QStringLiteral("txtQtdeOrgaosAdmDireta"))->text(), QStringLiteral("1500"));
    // Leaving the box adds the point back without any change of value.
    testing::tabOut();
    QCOMPARE(control(QStringLiteral("txtQtdeOrgaosAdmDireta"))->text(), QStringLiteral("1.500"));
    // Entering and leaving again without typing keeps 320 in the staff box, where a real edit
    // would reset it to 0.
    QVERIFY(testing::focusInto(control(QStringLiteral("txtQtdeOrgaosAdmDireta"))));
    testing::tabOut();
    QCOMPARE(control(QStringLiteral("txtQtdeOrgaosAdmDireta"))->text(), QStringLiteral("1.500"));
    QCOMPARE(control(QStringLiteral("txtQtdeServAtivoAdmDirEfetivo"))->text(), QStringLiteral("320"));
    close();
    QCOMPARE(stored(QStringLiteral("SELECT QtdeOrgaosAdmDireta || ':' || QtdeServAtivoAdmDirEfetivo "
                                   "FROM AspectoEconFinanceiro")),
             QVariant(QStringLiteral("1500:320")));
}

void TestFrmAdministrativo::storedStaffUnderACountOfZeroShowGreyed()
{
    // The direct count of 0 governs stored staff of 1234; the indirect count of 2 governs 45.
    storeEconomicRow(QStringLiteral("QtdeOrgaosAdmDireta = 0, QtdeServidorAtivoAdmDireta = 1234, "
                                    "QtdeOrgaosAdmIndireta = 2, QtdeServidorAtivoAdmIndireta = 45"));
    QVERIFY(open());
    TextBox* direct = control(QStringLiteral("txtQtdeServidorAtivoAdmDireta"));
    // A stored figure under a zero count stays visible, formatted with its point, in a disabled
    // box.
    QVERIFY(!direct->isEnabled());
    QCOMPARE(direct->text(), QStringLiteral("1.234"));
    TextBox* indirect = control(QStringLiteral("txtQtdeServidorAtivoAdmIndireta"));
    QVERIFY(indirect->isEnabled());
    QCOMPARE(indirect->text(), QStringLiteral("45"));
}

void TestFrmAdministrativo::optionsStoreTheirIndexCode_data()
{
    QTest::addColumn<QString>("storedRegime");
    QTest::addColumn<QString>("storedSistema");
    QTest::addColumn<QString>("shownRegime");
    QTest::addColumn<QString>("shownSistema");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("saved");

    // Each row holds the stored regime and system codes, the captions expected on screen, a button
    // to click or nothing, and the two codes expected after close; here C and S show CLT and Sim
    // and are saved unchanged as CS.
    QTest::newRow("CLT, nothing clicked") << "C" << "S" << "CLT" << "Sim" << "" << "CS";
    // Unknown codes show the default captions Estatutário and Não and are rewritten as EN on
    // close.
    QTest::newRow("other code reads Estatutário") << "X" << "X" << "Estatutário" << "Não" << "" << "EN";
    // Clicking regime button 0 saves A, while the system code N is kept.
    QTest::newRow("Ambos clicked") << "E" << "N" << "Estatutário" << "Não"
                                   << "optRegimeJuridicoServidores_0" << "AN";
    QTest::newRow("Outras formas clicked") << "A" << "N" << "Ambos" << "Não"
                                           << "optRegimeJuridicoServidores_3" << "NN";
    QTest::newRow("Sim clicked") << "N" << "N" << "Outras formas" << "Não"
                                 << "optSistemaPrevidenciarioProprio_0" << "NS";
}

void TestFrmAdministrativo::optionsStoreTheirIndexCode()
{
    QFETCH(QString, storedRegime);
    QFETCH(QString, storedSistema);
    QFETCH(QString, shownRegime);
    QFETCH(QString, shownSistema);
    QFETCH(QString, clicked);
    QFETCH(QString, saved);

    // The codes reach the engine as bound values through the update's placeholders.
    storeEconomicRow(QStringLiteral("RegimeJuridicoServidor = ?, SistemaPrevidenciarioProprio = ?"),
                     {storedRegime, storedSistema});
    QVERIFY(open());
    // Joins the captions of every selected button whose name starts with the group prefix, so no
    // selection gives an empty string and two selections would give both captions.
    const auto chosen = [this](const QString& group) {
        QString caption;
        for (platform::OptionButton* button : m_fx.form()->findChildren<platform::OptionButton*>()) {
            if (button->objectName().startsWith(group) && button->value())
                caption += button->text();
        }
        return caption;
    };
    QCOMPARE(chosen(QStringLiteral("optRegimeJuridicoServidores")), shownRegime);
    QCOMPARE(chosen(QStringLiteral("optSistemaPrevidenciarioProprio")), shownSistema);
    if (!clicked.isEmpty()) {
        auto* button = control<platform::OptionButton>(clicked);
        // Clicks near the left edge, halfway down the button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QVERIFY(button->value());
    }
    close();
    QCOMPARE(stored(QStringLiteral("SELECT RegimeJuridicoServidor || SistemaPrevidenciarioProprio "
                                   "FROM AspectoEconFinanceiro")),
             QVariant(saved));
}

void TestFrmAdministrativo::telephoneShowsFourAndFour_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Each row holds the stored Fone2 and Fax, the keys typed into both boxes and the text shown
    // and stored after leaving.
    QTest::newRow("eight digits") << "" << "12345678" << "1234-5678";
    QTest::newRow("seven digits") << "" << "1234567" << "123-4567";
    // The leading zero is dropped, leaving seven digits, which show as 3 and 4 digits.
    QTest::newRow("leading zero") << "" << "01234567" << "123-4567";
    QTest::newRow("eight at most") << "" << "1234567890" << "1234-5678";
    // A lone zero gives an empty box.
    QTest::newRow("zero") << "" << "0" << "";
    QTest::newRow("nothing") << "" << "" << "";
    // The hyphen and the letter are refused, leaving six digits that show as 12-3456, with the
    // hyphen before the last four.
    QTest::newRow("letters and hyphen refused") << "" << "12-34a56" << "12-3456";
    QTest::newRow("pattern kept") << "3333-4444" << "" << "3333-4444";
}

void TestFrmAdministrativo::telephoneShowsFourAndFour()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    // Fone2 and Fax start from the same stored value.
    frame::db().exec(QStringLiteral("UPDATE DadosGerais SET Fone2 = ?, Fax = ?"), {start, start});
    QVERIFY(open());
    showPage(1);
    for (const QString& name : {QStringLiteral("txtFone_1"), QStringLiteral("txtFax")}) {
        TextBox* box = control(name);
        QVERIFY(testing::focusInto(box));
        // While focused, a box accepts eight digits; after leaving it, the limit is nine so that
        // it can hold the hyphen.
        QCOMPARE(box->maxLength(), 8);
        QTest::keyClicks(box, typed);
        testing::tabOut();
        QCOMPARE(box->text(), shown);
        QCOMPARE(box->maxLength(), 9);
    }
    close();
    // Both boxes store exactly the text they show, hyphen included.
    QCOMPARE(stored(QStringLiteral("SELECT Fone2 || '|' || Fax FROM DadosGerais")),
             QVariant(shown + QLatin1Char('|') + shown));
}

void TestFrmAdministrativo::ruleFourNeedsATelephoneNotTheFax_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("fails");
    QTest::newRow("telephone 1") << "txtFone_0" << false;
    QTest::newRow("telephone 2") << "txtFone_1" << false;
    QTest::newRow("fax") << "txtFax" << true;
}

void TestFrmAdministrativo::ruleFourNeedsATelephoneNotTheFax()
{
    QFETCH(QString, box);
    QFETCH(bool, fails);
    QVERIFY(open());
    showPage(1);
    // The name and the position are stored in capitals, as the query at the end shows.
    type(QStringLiteral("txtRespPreenchimento"), QStringLiteral("maria"));
    type(QStringLiteral("txtCargoRespPreenchimento"), QStringLiteral("contadora"));
    // A one-digit area code passes its rule.
    type(QStringLiteral("txtDDD"), QStringLiteral("1"));
    type(box, QStringLiteral("32221100"));
    close();
    // Either telephone satisfies rule 04, but the fax alone does not.
    const QStringList expected = fails
        ? QStringList{ruleRow(QStringLiteral("04"), QStringLiteral("Telefone"), kTelefone)}
        : QStringList{testing::okRow(kTitle)};
    QCOMPARE(m_fx.issues(), expected);
    QCOMPARE(stored(QStringLiteral("SELECT RespPreenchimento || '|' || CargoRespPreenchimento || '|' || DDD "
                                   "FROM DadosGerais")),
             QVariant(QStringLiteral("MARIA|CONTADORA|1")));
}

void TestFrmAdministrativo::completeAnswersGiveOnlyDadosOkAgainAndAgain()
{
    // Every rule of page two is met, so only the ok row is expected.
    frame::db().exec(QStringLiteral("UPDATE DadosGerais SET RespPreenchimento = 'JOSE', "
                                    "CargoRespPreenchimento = 'SECRETARIO', DDD = '11', Fone1 = '3222-1100'"));
    QVERIFY(open());
    close();
    QCOMPARE(m_fx.issues(), QStringList{testing::okRow(kTitle)});
    // The tables are snapshotted after the first close, so a second open and close can be shown to
    // store the same values again.
    const QList<QVariantList> economic = testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro"));
    const QList<QVariantList> general = testing::storedRows(frame::db(), QStringLiteral("DadosGerais"));
    QVERIFY(open());
    close();
    QCOMPARE(m_fx.issues(), QStringList{testing::okRow(kTitle)});
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("AspectoEconFinanceiro")), economic);
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("DadosGerais")), general);

    // A name of blanks fails its rule and is stored as typed.
    QVERIFY(open());
    showPage(1);
    // Blanks count as no name for rule 01, yet they are stored as typed, without trimming.
    type(QStringLiteral("txtRespPreenchimento"), QStringLiteral("   "));
    close();
    QCOMPARE(m_fx.issues(),
             QStringList{ruleRow(QStringLiteral("01"), QStringLiteral("Nome"), kObrigatorio)});
    QCOMPARE(stored(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")), QVariant(QStringLiteral("   ")));
}

void TestFrmAdministrativo::filledDateIsStoredAndCannotPassToday()
{
    frame::db().exec(QStringLiteral("UPDATE DadosGerais SET DataPreenchimento = '20/02/2009'"));
    QVERIFY(open());
    auto* picker = control<platform::DatePicker>(QStringLiteral("dtpckrDataPreenchimento"));
    QCOMPARE(picker->valueText(), QStringLiteral("20/02/2009"));
    // The picker's maximum is today.
    QCOMPARE(picker->maximumDate(), frame::today());
    showPage(1);
    QVERIFY(testing::focusInto(picker));
    // Up on the day as far as the keys go: today at most.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(picker, Qt::Key_Up);
    QVERIFY(picker->value() <= frame::today());
    QVERIFY(picker->value() > QDate(2009, 2, 20));
    const QString chosen = picker->valueText();
    close();
    // The stored text is exactly what the picker shows.
    QCOMPARE(stored(QStringLiteral("SELECT DataPreenchimento FROM DadosGerais")), QVariant(chosen));
}

void TestFrmAdministrativo::withoutGeneralDataRowPageTwoStaysEmpty()
{
    // Without a DadosGerais row the form still opens; page two starts empty and the date takes its
    // default.
    frame::db().exec(QStringLiteral("DELETE FROM DadosGerais"));
    QVERIFY(open());
    QCOMPARE(control(QStringLiteral("txtRespPreenchimento"))->text(), QString());
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrDataPreenchimento"))->valueText(),
             QStringLiteral("01/01/2008"));
    showPage(1);
    // A name typed with no row to hold it creates no row.
    type(QStringLiteral("txtRespPreenchimento"), QStringLiteral("ana"));
    close();
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM DadosGerais")).toInt(), 0);
    // Three issues are listed and the program is not ended.
    QCOMPARE(m_fx.issues().size(), 3);
    QCOMPARE(m_fx.env().endCount(), 0);
}

void TestFrmAdministrativo::failedSaveStoresNothing()
{
    QVERIFY(open());
    close();
    const QStringList issues = m_fx.issues();
    const QList<QVariantList> general = testing::storedRows(frame::db(), QStringLiteral("DadosGerais"));
    // From here on, every update of AspectoEconFinanceiro is refused.
    frame::db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON AspectoEconFinanceiro "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // A first open and close already created the economic row, so this close updates it instead of
    // inserting.
    QVERIFY(open());
    showPage(1);
    type(QStringLiteral("txtRespPreenchimento"), QStringLiteral("ana"));
    // The refused update shows an error box, which this lets be dismissed.
    m_fx.env().dialogs().allowUnscriptedOk();
    close();
    // The refusal ends the program once and leaves no transaction open. The typed name is not kept
    // in DadosGerais, and the issue list matches the one after the first close.
    QCOMPARE(m_fx.env().endCount(), 1);
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("DadosGerais")), general);
    QCOMPARE(m_fx.issues(), issues);
}

void TestFrmAdministrativo::screenshotsOfBothPages()
{
    // When testing::pagePicturesTakenOnX returns true, the test returns without opening the form.
    if (testing::pagePicturesTakenOnX(QStringLiteral("frmAdministrativo"), 2))
        return;
    QVERIFY(open());
    // A module caption and sample figures are set before the pictures; the staff figure of seven
    // digits shows its points.
    m_fx.form()->setModuloCaption(QStringLiteral("3 - Aspectos Administrativos"));
    type(QStringLiteral("txtQtdeOrgaosAdmDireta"), QStringLiteral("12"));
    type(QStringLiteral("txtQtdeServidorAtivoAdmDireta"), QStringLiteral("1234567"));
    // Takes a picture of each page of the tab control under the form's name.
    testing::picturePages(*m_fx.form(), *m_fx.control<platform::TabControl>(QStringLiteral("tbstrpAdministrativo")),
                          QStringLiteral("frmAdministrativo"));
}

QTEST_MAIN(TestFrmAdministrativo)
#include "tst_frmadministrativo.moc"
