/*
 * Drives the Educação questionnaire form through its real widgets, from opening to closing, and
 * checks both the screen and what is stored in Educacao, EducacaoMunicipio and the issues list.
 * Each test gets a fresh TestEnvironment for municipality 0001 and year 2008 and freshly
 * registered forms; cleanup deletes a form still alive. Input goes through KeyDriver keystrokes
 * and tab clicks, so focus moves as it would for a clerk, and closing the form saves it and checks
 * the rates. Element e of each array of boxes holds CodigoResponsavel e + 1, but the screen shows
 * elements 0, 1, 3, 2, 4 from left to right.
 */
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "support/ChildRun.h"
#include "support/ClerkView.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/KeyDriver.h"
#include "support/ReadFault.h"
#include "support/Screenshot.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <optional>

using platform::TextBox;
using testing::KeyDriver;

namespace {

const QString kForm = QStringLiteral("frmEducacao");
// Also the Formulario value of each issue row, as in the row seeded by
// loadLeftByTheClassifierStoresNothingOnClosing.
const QString kTitle = QStringLiteral("Educação");
// The same text for every network; rateIssue puts the network's name into the description.
const QString kRateMessage = QStringLiteral("A somatória dos valores percentuais da coluna deve ser igual a zero ou 100%.");

/// The elements of the columns on the screen.
const QList<int> kColumns5 = {0, 1, 3, 2, 4};
// Screen column 2 shows element 3 (code 4, União) and column 3 shows element 2 (code 3,
// Particular). The rows with rates have only four columns.
const QList<int> kColumns4 = {0, 1, 3, 2};

// The eight enrolment rows of page 1, each with five elements.
const QStringList kMatriculas = {
    "txtQtdeMatrEdInfantilCreche", "txtQtdeMatrEdInfantilPreEscola", "txtQtdeMatrEnsinoFundamental",
    "txtQtdeMatrEnsinoMedio",      "txtQtdeMatrSuperior",            "txtQtdeMatrEspecial",
    "txtQtdeMatrSupletivo1Grau",   "txtQtdeMatrSupletivo2Grau",
};
const QStringList kRates = {"txtPercentAprovacao", "txtPercentEvasao", "txtPercentReprovacao"};
const QStringList kStaff = {"txtQtdePesOcupDocente", "txtQtdePesOcupAdmApoio"};

// element("txtPercentEvasao", 3) gives "txtPercentEvasao_3".
QString element(const QString& array, int e)
{
    return array + QLatin1Char('_') + QString::number(e);
}

QString rateIssue(const QString& network)
{
    // Every rate issue has order C0000001 and item "1.14.3 " with its space; only the network in
    // the description changes.
    return testing::issueRow(QStringLiteral("C0000001"), QStringLiteral("1.14.3 "),
                             QStringLiteral("Dados de Aproveitamento - ") + network, kRateMessage, kTitle);
}

/// The keys that fill the rates of page 2 from its first box: each of the
/// twelve boxes in tab order (rows Aprovação, Evasão, Reprovação, each in
/// the screen columns) gets its text and an Enter.
QString rateKeys(const QMap<int, QStringList>& byScreenColumn)
{
    // byScreenColumn maps a screen column to the texts of its three rows. A column or row not
    // given yields a bare Enter, so {{2, {"10"}}} types "\r\r10\r\r" for the first row.
    QString keys;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            keys += byScreenColumn.value(column).value(row) + QLatin1Char('\r');
    }
    return keys;
}

QString focusedName()
{
    QWidget* widget = QApplication::focusWidget();
    // Empty when no widget has focus, so a comparison then fails showing an empty name.
    return widget ? widget->objectName() : QString();
}

}  // namespace

class TestFrmEducacao : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpeningCreatesTheRowAndShowsZeros();
    void ratesOfAColumnMustComeToZeroOrHundred_data();
    void ratesOfAColumnMustComeToZeroOrHundred();
    void ratesKeepTheirDecimalsAcrossClosings();
    void valuesAreStoredAsNumbersAndShownAgain();
    void tabOrderFollowsTheScreen_data();
    void tabOrderFollowsTheScreen();
    void activationBringsBackPageOneAndTheLawNumber();
    void emptyRateOrStaffBoxAtClosingIsStoredAsZero_data();
    void emptyRateOrStaffBoxAtClosingIsStoredAsZero();
    void networkWithoutLookupRowStaysEmpty();
    void storedLawDateIsShownAndKept();
    void loadLeftByTheClassifierStoresNothingOnClosing();
    void lookupCodeOutsideTheNetworksGoesToTheClassifier();
    void failedSaveKeepsWhatWasStoredAndRunsNoRule();
    void screenshotsOfBothPages();

private:
    frame::Form* open();
    void close() { testing::closeForm(kForm); }
    TextBox* box(const QString& name);
    platform::TabControl* tabs();
    void showPage(int page);
    QVariant stored(const QString& sql, const QVariantList& params = {});

    std::unique_ptr<testing::TestEnvironment> m_env;
    QPointer<frame::Form> m_form;
};

void TestFrmEducacao::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    frame::FormManager::instance().reset();
    app::registerAllForms();
    frame::CriaFormularios();
}

void TestFrmEducacao::cleanup()
{
    // The form may already be gone after a close; the QPointer is then null, so nothing is deleted
    // twice.
    if (m_form)
        delete m_form.data();
    // Runs before the environment is dropped, the reverse of the order in init.
    frame::FormManager::instance().reset();
    m_env.reset();
}

frame::Form* TestFrmEducacao::open()
{
    m_form = testing::openForm(kForm);
    return m_form;
}

TextBox* TestFrmEducacao::box(const QString& name)
{
    TextBox* found = m_form ? m_form->findChild<TextBox*>(name) : nullptr;
    // qFatal aborts the whole run, not just this test, so a renamed box stops every later test as
    // well.
    if (!found)
        qFatal("no box %s", qPrintable(name));
    return found;
}

platform::TabControl* TestFrmEducacao::tabs()
{
    return m_form->findChild<platform::TabControl*>(QStringLiteral("tbstrpEducacao"));
}

// As a click on the page's tab.
void TestFrmEducacao::showPage(int page)
{
    QTabBar* bar = tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    // Lets the click reach the tab bar so the page change and its focus move have happened before
    // the caller looks.
    QCoreApplication::processEvents();
}

QVariant TestFrmEducacao::stored(const QString& sql, const QVariantList& params)
{
    return frame::db().scalar(sql, params);
}

void TestFrmEducacao::firstOpeningCreatesTheRowAndShowsZeros()
{
    QVERIFY(open());
    // Opening alone creates the Educacao row and sets FoiCarregado to S for NumeroOrdem 3,
    // CodigoTipoOrgao 00.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Educacao")), QVariant(qlonglong(1)));
    QCOMPARE(stored(QStringLiteral("SELECT FoiCarregado FROM Formularios WHERE NumeroOrdem = 3 "
                                   "AND CodigoTipoOrgao = '00'")),
             QVariant(QStringLiteral("S")));
    QCOMPARE(tabs()->currentPage(), 0);
    // The & marks the digit as the page's Alt shortcut.
    QCOMPARE(tabs()->pageCaption(0), QStringLiteral("Página &1"));
    QCOMPARE(tabs()->pageCaption(1), QStringLiteral("Página &2"));
    QCOMPARE(focusedName(), QStringLiteral("txtLeiFundoMunicipal"));
    // The law number has the focus: its text is bare and selected.
    QCOMPARE(box(QStringLiteral("txtLeiFundoMunicipal"))->selectedText(), QStringLiteral("0"));
    for (const QString& name : {QStringLiteral("txtTransfParaOutrasRedes"), QStringLiteral("txtTransfDeOutrasRedes")})
        QCOMPARE(box(name)->text(), QStringLiteral("0"));
    for (int e = 0; e < 5; ++e) {
        for (const QString& name : kMatriculas)
            QCOMPARE(box(element(name, e))->text(), QStringLiteral("0"));
        QCOMPARE(box(element(QStringLiteral("txtQtdeUnidEscolar"), e))->text(), QStringLiteral("0"));
    }
    // On the four networks that have them, rates show two decimals and staff counts none.
    for (int e = 0; e < 4; ++e) {
        for (const QString& name : kRates)
            QCOMPARE(box(element(name, e))->text(), QStringLiteral("0,00"));
        for (const QString& name : kStaff)
            QCOMPARE(box(element(name, e))->text(), QStringLiteral("0"));
    }
    // The fifth network has no rates and no staff.
    QVERIFY(!m_form->findChild<TextBox*>(element(kRates[0], 4)));
    QVERIFY(!m_form->findChild<TextBox*>(element(kStaff[0], 4)));
    auto* picker = m_form->findChild<platform::DatePicker*>(QStringLiteral("dtpckrDataLeiFundoMunicipal"));
    // The date defaults to 1 January of the selected year, 2008, and the picker's upper limit is
    // 15 March 2009.
    QCOMPARE(picker->value(), QDate(2008, 1, 1));
    QCOMPARE(picker->maximumDate(), QDate(2009, 3, 15));

    close();
    // Closing writes a row for each of the five networks, codes 1 to 5, even when all values are
    // zero.
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(CodigoResponsavel) FROM "
                                   "(SELECT CodigoResponsavel FROM EducacaoMunicipio ORDER BY 1)")),
             QVariant(QStringLiteral("1,2,3,4,5")));
    // The date is stored as dd/MM/yyyy text and the law number as an integer.
    QCOMPARE(stored(QStringLiteral("SELECT DataLeiFundoMunicipal FROM Educacao")),
             QVariant(QStringLiteral("01/01/2008")));
    QCOMPARE(stored(QStringLiteral("SELECT LeiFundoMunicipal FROM Educacao")), QVariant(qlonglong(0)));
    // Every rate column sums to zero, which the rule accepts, so only the OK row is listed.
    QCOMPARE(testing::openIssues(kForm), QStringList{testing::okRow(kTitle)});
}

void TestFrmEducacao::ratesOfAColumnMustComeToZeroOrHundred_data()
{
    QTest::addColumn<int>("column");  // screen column, 0 = "Município"
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<QStringList>("issues");

    const QStringList ok{testing::okRow(kTitle)};
    // 50 + 30 + 10 = 90 in screen column 0, element 0, reported for Município.
    QTest::newRow("50+30+10 under Município") << 0 << QStringList{"50,00", "30,00", "10,00"}
                                              << QStringList{rateIssue("Município")};
    QTest::newRow("50+30+20") << 0 << QStringList{"50", "30", "20"} << ok;
    QTest::newRow("thirds to 100 in the third column") << 2 << QStringList{"33,33", "33,33", "33,34"} << ok;
    // 33,33 × 3 = 99,99 in screen column 2, which holds element 3 (code 4), so it is reported for
    // União.
    QTest::newRow("99,99 in the third column is the union") << 2 << QStringList{"33,33", "33,33", "33,33"}
                                                            << QStringList{rateIssue("União")};
    // Screen column 3 holds element 2 (code 3); a lone 10 leaves that column at 10.
    QTest::newRow("fourth column is the private schools") << 3 << QStringList{"10", "", ""}
                                                           << QStringList{rateIssue("Particular")};
    // Short decimals such as "85,5" are accepted and add up to exactly 100.
    QTest::newRow("85,50+10,20+4,30 under Estado") << 1 << QStringList{"85,5", "10,2", "4,3"} << ok;
    // One hundredth over 100 is refused as well.
    QTest::newRow("100,01") << 1 << QStringList{"50", "50", "0,01"} << QStringList{rateIssue("Estado")};
}

void TestFrmEducacao::ratesOfAColumnMustComeToZeroOrHundred()
{
    QFETCH(int, column);
    QFETCH(QStringList, rates);
    QFETCH(QStringList, issues);
    QVERIFY(open());
    // Page 2 opens with the first rate box focused, element 0 of Aprovação, which is where
    // rateKeys starts.
    showPage(1);
    QCOMPARE(focusedName(), QStringLiteral("txtPercentAprovacao_0"));
    // The twelve boxes are filled row by row in screen order; the other columns get bare Enters
    // and stay at zero.
    QVERIFY(KeyDriver::type(rateKeys({{column, rates}})));
    // Closing saves the form, and the issues the rule found are then listed.
    close();
    QCOMPARE(testing::openIssues(kForm), issues);
}

void TestFrmEducacao::ratesKeepTheirDecimalsAcrossClosings()
{
    QVERIFY(open());
    showPage(1);
    // Screen column 2 (element 3) sums to 100, and column 0 to 12,5 + 87,5 + 0 = 100.
    QVERIFY(KeyDriver::type(rateKeys({{2, {"33,33", "33,33", "33,34"}}, {0, {"12,5", "87,5", ""}}})));
    close();
    QCOMPARE(testing::openIssues(kForm), QStringList{testing::okRow(kTitle)});
    // Reprovação for code 4 keeps both decimals in the database.
    QCOMPARE(stored(QStringLiteral("SELECT PercentReprovacao FROM EducacaoMunicipio WHERE CodigoResponsavel = 4"))
                 .toDouble(),
             33.34);

    // Reopened, the rates show as typed, and the next closing finds them whole.
    QVERIFY(open());
    // Element 3 sits in the third screen column, so its boxes hold what was typed there; "12,5"
    // comes back with two decimals.
    QCOMPARE(box(QStringLiteral("txtPercentAprovacao_3"))->text(), QStringLiteral("33,33"));
    QCOMPARE(box(QStringLiteral("txtPercentReprovacao_3"))->text(), QStringLiteral("33,34"));
    QCOMPARE(box(QStringLiteral("txtPercentAprovacao_0"))->text(), QStringLiteral("12,50"));
    close();
    // The stored decimals read back unchanged, so the sums still make 100 and no issue appears.
    QCOMPARE(testing::openIssues(kForm), QStringList{testing::okRow(kTitle)});
}

void TestFrmEducacao::valuesAreStoredAsNumbersAndShownAgain()
{
    QVERIFY(open());
    // Page 1 by keys from the law number: the law, the picker (Tab passes
    // it), then the crèche row in its screen columns.
    QVERIFY(KeyDriver::type(QStringLiteral("1234\r")));
    // Enter moves on from the law box to the date picker.
    QCOMPARE(focusedName(), QStringLiteral("dtpckrDataLeiFundoMunicipal"));
    QVERIFY(KeyDriver::press(Qt::Key_Tab));
    // The crèche row is typed in screen order, so 1234567, 2, 4, 3, 5 go to elements 0, 1, 3, 2, 4
    // and are stored by code as 1234567, 2, 3, 4, 5.
    QVERIFY(KeyDriver::type(QStringLiteral("1234567\r2\r4\r3\r5\r")));
    showPage(1);
    // Twelve bare Enters walk past every rate box and leave the focus on the first transfer box.
    QVERIFY(KeyDriver::type(rateKeys({})));
    QCOMPARE(focusedName(), QStringLiteral("txtTransfParaOutrasRedes"));
    QVERIFY(KeyDriver::type(QStringLiteral("1234\r56\r")));
    // Element 2 of txtQtdePesOcupAdmApoio belongs to code 3, which is checked after closing.
    QVERIFY(testing::focusInto(box(QStringLiteral("txtQtdePesOcupAdmApoio_2"))));
    QVERIFY(KeyDriver::type(QStringLiteral("1234\r")));
    // Once left, a count box groups thousands with dots.
    QCOMPARE(box(QStringLiteral("txtLeiFundoMunicipal"))->text(), QStringLiteral("1.234"));
    QCOMPARE(box(QStringLiteral("txtQtdeMatrEdInfantilCreche_0"))->text(), QStringLiteral("1.234.567"));
    close();

    QCOMPARE(stored(QStringLiteral("SELECT LeiFundoMunicipal FROM Educacao")), QVariant(qlonglong(1234)));
    QCOMPARE(stored(QStringLiteral("SELECT TransfParaOutrasRedes FROM Educacao")), QVariant(qlonglong(1234)));
    QCOMPARE(stored(QStringLiteral("SELECT TransfDeOutrasRedes FROM Educacao")), QVariant(qlonglong(56)));
    // Screen columns 3 and 4 hold the union (code 4) and the private schools (code 3).
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(QtdeMatrEdInfantilCreche) FROM "
                                   "(SELECT QtdeMatrEdInfantilCreche FROM EducacaoMunicipio ORDER BY CodigoResponsavel)")),
             QVariant(QStringLiteral("1234567,2,3,4,5")));
    QCOMPARE(stored(QStringLiteral("SELECT QtdePesOcupAdmApoio FROM EducacaoMunicipio WHERE CodigoResponsavel = 3")),
             QVariant(qlonglong(1234)));
    // The fifth network has neither rates nor staff: stored as 0.
    QCOMPARE(stored(QStringLiteral("SELECT PercentAprovacao + QtdePesOcupDocente FROM EducacaoMunicipio "
                                   "WHERE CodigoResponsavel = 5")).toDouble(),
             0.0);

    QVERIFY(open());
    QCOMPARE(box(QStringLiteral("txtTransfParaOutrasRedes"))->text(), QStringLiteral("1.234"));
    // Element 3 of the crèche row holds the 4 typed in screen column 2.
    QCOMPARE(box(QStringLiteral("txtQtdeMatrEdInfantilCreche_3"))->text(), QStringLiteral("4"));
    QCOMPARE(box(QStringLiteral("txtQtdePesOcupAdmApoio_2"))->text(), QStringLiteral("1.234"));
    // The law number has the focus: bare digits, selected.
    QCOMPARE(box(QStringLiteral("txtLeiFundoMunicipal"))->text(), QStringLiteral("1234"));
    // Leaving the law box groups its digits again.
    QVERIFY(KeyDriver::press(Qt::Key_Tab));
    QCOMPARE(box(QStringLiteral("txtLeiFundoMunicipal"))->text(), QStringLiteral("1.234"));
}

void TestFrmEducacao::tabOrderFollowsTheScreen_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");

    // Page 1 has the law number, the date picker, then 8 enrolment rows × 5 columns, 42 stops in
    // all.
    QStringList page1 = {"txtLeiFundoMunicipal", "dtpckrDataLeiFundoMunicipal"};
    for (const QString& name : kMatriculas) {
        for (int e : kColumns5)
            page1 << element(name, e);
    }
    // Page 2 has 3 × 4 rates, 2 transfers, 5 unit counts and 2 × 4 staff boxes, 27 stops, each row
    // in screen column order.
    QStringList page2;
    for (const QString& name : kRates) {
        for (int e : kColumns4)
            page2 << element(name, e);
    }
    page2 << "txtTransfParaOutrasRedes" << "txtTransfDeOutrasRedes";
    for (int e : kColumns5)
        page2 << element("txtQtdeUnidEscolar", e);
    for (const QString& name : kStaff) {
        for (int e : kColumns4)
            page2 << element(name, e);
    }
    QTest::newRow("page 1, 42 fields") << 0 << page1;
    QTest::newRow("page 2, 27 fields") << 1 << page2;
}

void TestFrmEducacao::tabOrderFollowsTheScreen()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    QVERIFY(open());
    if (page > 0)
        showPage(page);
    // Starts from the box focused after opening or showing the page and presses Tab one time fewer
    // than the list is long, so stops after the last listed one go unchecked.
    QStringList visited{focusedName()};
    for (int i = 1; i < order.size(); ++i) {
        QVERIFY(KeyDriver::press(Qt::Key_Tab));
        visited << focusedName();
    }
    QCOMPARE(visited, order);
}

void TestFrmEducacao::activationBringsBackPageOneAndTheLawNumber()
{
    QVERIFY(open());
    showPage(1);
    QVERIFY(testing::focusInto(box(QStringLiteral("txtQtdeUnidEscolar_3"))));
    // The clerk moves to another window of the program and comes back.
    frame::FormManager::instance().show(m_form);
    QCOMPARE(tabs()->currentPage(), 0);
    QCOMPARE(focusedName(), QStringLiteral("txtLeiFundoMunicipal"));

    // A refused rate shows a box but brings no activation.
    showPage(1);
    // Scripts the OK for the box that the refused rate brings up.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // "101" goes into the focused first rate box, which refuses it.
    QVERIFY(KeyDriver::type(QStringLiteral("101")));
    QCOMPARE(tabs()->currentPage(), 1);
    // The box keeps the focus on page 2, back at "0,00" and selected.
    QCOMPARE(focusedName(), QStringLiteral("txtPercentAprovacao_0"));
    QCOMPARE(box(QStringLiteral("txtPercentAprovacao_0"))->selectedText(), QStringLiteral("0,00"));
}

void TestFrmEducacao::emptyRateOrStaffBoxAtClosingIsStoredAsZero_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column");
    QTest::newRow("rate") << "txtPercentEvasao_3" << "PercentEvasao";
    QTest::newRow("staff") << "txtQtdePesOcupDocente_1" << "QtdePesOcupDocente";
}

void TestFrmEducacao::emptyRateOrStaffBoxAtClosingIsStoredAsZero()
{
    QFETCH(QString, field);
    QFETCH(QString, column);
    // The last digit of the box name is the element, so code = element + 1: "txtPercentEvasao_3"
    // gives 4.
    const int code = field.right(1).toInt() + 1;
    QVERIFY(open());
    showPage(1);
    QVERIFY(testing::focusInto(box(field)));
    // The focused box holds its text selected, so one Backspace empties it.
    QVERIFY(KeyDriver::press(Qt::Key_Backspace));
    QCOMPARE(box(field)->text(), QString());
    // Closed with the focus still in the emptied box.
    close();
    // No program end and no message: the empty box is taken as zero.
    QCOMPARE(m_env->endCount(), 0);
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    // %1 is the column name; the code goes in as a bound parameter.
    QCOMPARE(stored(QStringLiteral("SELECT %1 FROM EducacaoMunicipio WHERE CodigoResponsavel = ?").arg(column), {code}),
             QVariant(qlonglong(0)));
    QCOMPARE(testing::openIssues(kForm), QStringList{testing::okRow(kTitle)});
}

void TestFrmEducacao::networkWithoutLookupRowStaysEmpty()
{
    // With codes 4 and 5 missing from Responsavel, elements 3 and 4 show empty while element 2
    // still shows zero.
    frame::db().exec(QStringLiteral("DELETE FROM Responsavel WHERE CodigoResponsavel IN (4, 5)"));
    QVERIFY(open());
    QCOMPARE(box(QStringLiteral("txtQtdeMatrEspecial_3"))->text(), QString());
    QCOMPARE(box(QStringLiteral("txtQtdeMatrEspecial_4"))->text(), QString());
    QCOMPARE(box(QStringLiteral("txtPercentEvasao_3"))->text(), QString());
    QCOMPARE(box(QStringLiteral("txtQtdeMatrEspecial_2"))->text(), QStringLiteral("0"));
    QCOMPARE(box(QStringLiteral("txtPercentEvasao_2"))->text(), QStringLiteral("0,00"));
    close();
    // The save writes the five networks all the same.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM EducacaoMunicipio WHERE QtdeMatrEspecial = 0")),
             QVariant(qlonglong(5)));
}

void TestFrmEducacao::storedLawDateIsShownAndKept()
{
    // A date after today (the day the form was opened) stays as stored.
    frame::db().exec(QStringLiteral("INSERT INTO Educacao (CodigoMunicipio, AnoExercicio, LeiFundoMunicipal, "
                                    "DataLeiFundoMunicipal) VALUES ('0001', '2008', 98, ?)"),
                     {QDate(2010, 6, 30)});
    QVERIFY(open());
    // The picker shows 30 June 2010, though that lies past 15 March 2009, the limit seen on a
    // first opening.
    auto* picker = m_form->findChild<platform::DatePicker*>(QStringLiteral("dtpckrDataLeiFundoMunicipal"));
    QCOMPARE(picker->value(), QDate(2010, 6, 30));
    QCOMPARE(box(QStringLiteral("txtLeiFundoMunicipal"))->text(), QStringLiteral("98"));
    close();
    // The stored date comes back unchanged as dd/MM/yyyy text.
    QCOMPARE(stored(QStringLiteral("SELECT DataLeiFundoMunicipal FROM Educacao")), QVariant(QStringLiteral("30/06/2010")));
}

void TestFrmEducacao::loadLeftByTheClassifierStoresNothingOnClosing()
{
    // Answers stored earlier, then the disk fails to read as the load reads
    // the registry; the clerk cancels and the load is left.
    frame::db().exec(QStringLiteral("INSERT INTO Educacao (CodigoMunicipio, AnoExercicio, LeiFundoMunicipal) "
                                    "VALUES ('0001', '2008', 321)"));
    frame::db().exec(QStringLiteral("INSERT INTO EducacaoMunicipio (CodigoMunicipio, AnoExercicio, CodigoResponsavel, "
                                    "QtdeMatrSuperior, PercentAprovacao) VALUES ('0001', '2008', 2, 77, 40)"));
    frame::db().exec(QStringLiteral("INSERT INTO Pendencias (CodigoMunicipio, AnoExercicio, Ordem, CodigoTipoOrgao, "
                                    "SequenciaOrgao, Form, Item, Descricao, Mensagem, Formulario) VALUES ('0001', "
                                    "'2008', 'C0000001', '00', '000', 'frmEducacao', '1.14.3 ', 'x', 'y', 'Educação')"));
    // Snapshots every row of both form tables and the issues table, so the end state can be
    // compared with the start.
    const auto before = [] {
        return testing::storedRows(frame::db(), QStringLiteral("Educacao"))
            + testing::storedRows(frame::db(), QStringLiteral("EducacaoMunicipio"))
            + testing::storedRows(frame::db(), QStringLiteral("Pendencias"));
    };
    const QList<QVariantList> stored = before();
    // The read fault on the database file lasts until the optional is reset.
    std::optional<testing::ReadFault> fault(std::in_place, m_env->databasePath());
    // Answers for two messages, in order: Cancel for the first, then OK for the notice that
    // closing will store nothing.
    m_env->dialogs().answerMessage(platform::MsgResult::Cancel);
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QVERIFY(open());
    const QStringList texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(1), QStringLiteral("Nem todos os dados gravados deste formulário puderam ser lidos.\r\rAo "
                                         "fechá-lo nada será gravado: as respostas já gravadas continuam como estavam."));
    // The form records that its load did not finish.
    QVERIFY(!m_form->loadFinished());

    // The disk mended; the clerk types and closes: nothing is stored, and
    // she is told so once.
    fault.reset();
    // Types 5 into the focused law number; the closing must then drop it.
    QVERIFY(KeyDriver::type(QStringLiteral("5\r")));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    close();
    // Three boxes in all: the two from opening and one at closing, whose text is checked next.
    QCOMPARE(m_env->dialogs().boxes().size(), 3);
    QCOMPARE(m_env->dialogs().messageTexts().last(),
             QStringLiteral("Nem todos os dados gravados deste formulário puderam ser lidos.\r\rNada do que foi "
                            "digitado nele foi gravado ao fechá-lo: as respostas já gravadas continuam como estavam."));
    // No transaction is left open, and all three tables, the seeded issue row included, match the
    // snapshot.
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(before(), stored);
}

void TestFrmEducacao::lookupCodeOutsideTheNetworksGoesToTheClassifier()
{
    // Code 7 is not one of the five networks.
    frame::db().exec(QStringLiteral("INSERT INTO Responsavel (CodigoResponsavel, DescResponsavel) VALUES (7, 'X')"));
    frame::db().exec(QStringLiteral("INSERT INTO Educacao (CodigoMunicipio, AnoExercicio, LeiFundoMunicipal) "
                                    "VALUES ('0001', '2008', 321)"));
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(open());
    // Reading code 7 sends the load to the error classifier: one program end and a warning box
    // naming the form.
    QCOMPARE(m_env->endCount(), 1);
    QVERIFY(m_env->dialogs().boxes().first().text.startsWith(QStringLiteral("*** ATENÇÃO ***")));
    QVERIFY(m_env->dialogs().boxes().first().text.contains(kForm));
    QVERIFY(!m_form->loadFinished());
    // What was read before the code is shown; the closing keeps the stored row.
    QCOMPARE(box(QStringLiteral("txtLeiFundoMunicipal"))->text(), QStringLiteral("321"));
    close();
    // The closing writes no network rows and leaves the issue list empty.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM EducacaoMunicipio")), QVariant(qlonglong(0)));
    QVERIFY(testing::openIssues(kForm).isEmpty());
}

void TestFrmEducacao::failedSaveKeepsWhatWasStoredAndRunsNoRule()
{
    // A first opening and closing stores the five rows and the OK issue, which serve as the
    // baseline.
    QVERIFY(open());
    close();
    const QList<QVariantList> rows = testing::storedRows(frame::db(), QStringLiteral("EducacaoMunicipio"));
    const QStringList issues = testing::openIssues(kForm);

    QVERIFY(open());
    showPage(1);
    // A 10 in the first Aprovação box would break the rate rule if the closing got that far.
    QVERIFY(KeyDriver::type(QStringLiteral("10\r")));
    // The third network's row cannot be written.
    frame::db().execScript(QStringLiteral(
        "CREATE TRIGGER falha BEFORE INSERT ON EducacaoMunicipio WHEN NEW.CodigoResponsavel = 3 "
        "BEGIN SELECT RAISE(ABORT, 'falha'); END;"));
    m_env->dialogs().allowUnscriptedOk();
    // The failing insert ends the save: the program end is requested once and the box names the
    // form.
    close();
    QCOMPARE(m_env->endCount(), 1);
    QVERIFY(m_env->dialogs().boxes().at(0).text.contains(kForm));
    QCOMPARE(frame::db().transactionDepth(), 0);
    // Nothing the save wrote before the failure is kept: the table matches the baseline.
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("EducacaoMunicipio")), rows);
    // The rule did not run: the 10 typed would have left an issue.
    QCOMPARE(testing::openIssues(kForm), issues);
}

void TestFrmEducacao::screenshotsOfBothPages()
{
    // Skipped on an X display. Elsewhere each page is shown, checked for widgets that cannot be
    // seen, and saved as a PNG named by its page number.
    if (testing::ranOnXDisplay())
        return;
    QVERIFY(open());
    m_form->setModuloCaption(QStringLiteral("Questionário - Educação"));
    for (int page = 0; page < 2; ++page) {
        showPage(page);
        // Names the widgets on the page that cannot be seen; a non-empty list fails with those
        // names.
        const QStringList unseen = testing::unseenOnPage(tabs()->page(page));
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
        const QString name = QStringLiteral("frmEducacao-pagina%1.png").arg(page + 1);
        QVERIFY2(testing::saveScreenshot(*m_form, name), qPrintable(name));
    }
}

QTEST_MAIN(TestFrmEducacao)
#include "tst_frmeducacao.moc"
