/*
 * Drives the health questionnaire form (FrmSaude) from Qt Test through a test environment that
 * owns the database and the message boxes. init gives each test function and each data row a fresh
 * environment with a fixed municipality, year and "today", and the forms registered and created.
 * cleanup deletes whatever form is left. A test opens the form by name, clicks tabs and types keys
 * as a clerk would, and closes it, which saves. It then checks the rows in Saude, SaudeMunicipio,
 * Seguranca, SaudeAssistenciaSocial and Pendencias, or the texts the boxes show. The control
 * lookups read m_form, so every test must open or load the form before it asks for a box.
 */
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "questionnaire/social/FrmSaude.h"
#include "support/ChildRun.h"
#include "support/ClerkView.h"
#include "support/FormDriver.h"
#include "support/KeyDriver.h"
#include "support/ReadFault.h"
#include "support/Screenshot.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <optional>

using platform::MsgResult;
using platform::TextBox;
using social::FrmSaude;

namespace {

const QString kFormName = QStringLiteral("frmSaude");
// Municipality and year selected in init; together they are the key bound as the two leading
// parameters of every seeded INSERT and count query.
const QString kMunicipio = QStringLiteral("0001");
const QString kExercicio = QStringLiteral("2008");

// Page numbers in the file names count from 1, so screenshotsOfEveryPage passes page + 1: tab 0 is
// saved as frmSaude-pagina1.png in the output directory.
QString pagePicture(int page)
{
    return QDir(testing::outputDir()).filePath(QStringLiteral("frmSaude-pagina%1.png").arg(page));
}

platform::Database& db()
{
    // The form and the test share this one database, so rows the test seeds are what the form
    // loads, and what the form saves is what the test reads.
    return frame::db();
}

QVariant stored(const QString& sql, const QVariantList& params = {})
{
    // Returns the first column of the first row; params are bound to the ? marks in order.
    return db().scalar(sql, params);
}

// Collects column 0 of every row, in the query's order; an empty result gives an empty list.
QStringList column(const QString& sql)
{
    QStringList result;
    platform::RecordSet rs = db().query(sql);
    for (; !rs.eof(); rs.moveNext())
        result << (rs.isNull(rs.column(0).name) ? QStringLiteral("<Null>") : rs.value(0).toString());
    return result;
}

// Every number box of the form, by design name, with its elements (none
// for a single box).
const QList<std::pair<QString, QList<int>>>& numberBoxes()
{
    // Built once, on first call. The listed elements are the suffixes box() appends: four per
    // network box and six per assistance area box. Element 2 of the area boxes is the hidden one,
    // yet it is listed, so the first-opening check expects "0" there too.
    static const QList<std::pair<QString, QList<int>>> boxes = {
        {QStringLiteral("txtLeiFundoMunicipal"), {}},
        {QStringLiteral("txtQtdeUnidHospital"), {0, 1, 2, 3}},
        {QStringLiteral("txtQtdeLeitoDisponivel"), {0, 1, 2, 3}},
        {QStringLiteral("txtQtdeLeitoOcupado"), {0, 1, 2, 3}},
        {QStringLiteral("txtQtdeConsultaAmbulatorial"), {0, 1, 2, 3}},
        {QStringLiteral("txtQtdeInternacao"), {0, 1, 2, 3}},
        {QStringLiteral("txtQtdePessoalTecnico"), {0, 1, 2, 3}},
        {QStringLiteral("txtQtdePessoalApoio"), {0, 1, 2, 3}},
        {QStringLiteral("txtQtdeCasoDoenca"), {}},
        {QStringLiteral("txtCoeficienteDoenca"), {}},
        {QStringLiteral("txtQtdeHabitanteDoenca"), {}},
        {QStringLiteral("txtQtdeObito"), {}},
        {QStringLiteral("txtQuadroAprovadoGuarda"), {}},
        {QStringLiteral("txtQuadroOcupadoGuarda"), {}},
        {QStringLiteral("txtQtdeUnidPrisional"), {}},
        {QStringLiteral("txtCapacidadeUnidPrisional"), {}},
        {QStringLiteral("txtOcupacaoMedia"), {}},
        {QStringLiteral("txtQtdeOcupadoCivil"), {}},
        {QStringLiteral("txtQtdeOcupadoMilitar"), {}},
        {QStringLiteral("txtQtdeAssistSocial"), {0, 1, 2, 3, 4, 5}},
        {QStringLiteral("txtCapacidadeAssistSocial"), {0, 1, 2, 3, 4, 5}},
    };
    return boxes;
}

const QStringList& textBoxes()
{
    // These names already carry their suffixes, so box() is called with no index and takes each
    // name as it stands.
    static const QStringList boxes = {
        QStringLiteral("txtFonteHospital_0"),     QStringLiteral("txtDataBaseHospital_3"),
        QStringLiteral("txtFontePessoal_2"),      QStringLiteral("txtFonteUnidPrisional"),
        QStringLiteral("txtDataBaseUnidPrisional"), QStringLiteral("txtFonteOcupadoCivil"),
        QStringLiteral("txtDataBaseOcupadoCivil"), QStringLiteral("txtFonteOcupadoMilitar"),
        QStringLiteral("txtDataBaseOcupadoMilitar"),
    };
    return boxes;
}

}  // namespace

// QTest runs each private slot as a test function, calling init before and cleanup after each one
// and after each data row of a _data function.
class TestFrmSaude : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpeningCreatesKeyRowsAndShowsZeros();
    void casesDecideTheOpenIssue_data();
    void casesDecideTheOpenIssue();
    void saveWritesFourNetworksAndFiveAreas();
    void storedRowsAreShownByTheirCodes_data();
    void storedRowsAreShownByTheirCodes();
    void typingFiltersKeysAndFormatsOnExit_data();
    void typingFiltersKeysAndFormatsOnExit();
    void clickSelectsExceptInTheHospitalSource();
    void enterWalksEveryPageInScreenOrder_data();
    void enterWalksEveryPageInScreenOrder();
    void activationShowsPageOneWithFocusInLawNumber();
    void treeNodeOpensTheFormInTheMainWindow();
    void refusedBaseDateIsStoredAsNull();
    void lawDateAfterTodayIsShownAsStored();
    void incompleteLoadStoresNothing_data();
    void incompleteLoadStoresNothing();
    void screenshotsOfEveryPage();

private:
    // Shows the form through the test support and keeps it in m_form; gives null if what opened is
    // not a FrmSaude.
    FrmSaude* open();
    // Closing saves the form. It can be refused, as refusedBaseDateIsStoredAsNull shows, so
    // callers check m_form afterwards.
    void close();
    template <class T>
    T* control(const QString& name, int index = -1);
    TextBox* box(const QString& name, int index = -1) { return control<TextBox>(name, index); }
    platform::TabControl* tabs() { return control<platform::TabControl>(QStringLiteral("tbstrpSaude")); }
    // Page is 0-based. It clicks the tab instead of setting the index, so the form's own tab
    // handling runs, including moving the focus to the page's first box.
    void showPage(int page);
    // Focus comes with TabFocusReason before the keys, so the box's entry handling runs as if the
    // clerk had tabbed in.
    void type(TextBox* field, const QString& keys);
    void leave();
    QStringList ordens();
    void seedStoredAnswers();

    // Owns the environment for one test function; it is reset only after the form is deleted.
    std::unique_ptr<testing::TestEnvironment> m_env;
    // QPointer clears itself when the form is deleted elsewhere, which is how tests see that a
    // close went through.
    QPointer<FrmSaude> m_form;
};

void TestFrmSaude::init()
{
    // The environment comes first; the selection, the fixed today and the form registry all depend
    // on it.
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(kMunicipio, kExercicio);
    // A fixed today keeps the date picker's maximum checkable in
    // firstOpeningCreatesKeyRowsAndShowsZeros.
    frame::g().today = [] { return QDate(2009, 3, 15); };
    // The manager is reset before registering, so no form from an earlier test function survives
    // into this one.
    frame::FormManager::instance().reset();
    app::registerAllForms();
    frame::CriaFormularios();
}

void TestFrmSaude::cleanup()
{
    // Skipped when the close already deleted the form; the QPointer is then null.
    if (m_form)
        delete m_form.data();
    // The manager is reset before the environment goes, so no form outlives the database it reads.
    frame::FormManager::instance().reset();
    m_env.reset();
}

FrmSaude* TestFrmSaude::open()
{
    m_form = qobject_cast<FrmSaude*>(testing::openForm(kFormName));
    return m_form;
}

void TestFrmSaude::close()
{
    testing::closeForm(kFormName);
}

template <class T>
T* TestFrmSaude::control(const QString& name, int index)
{
    const QString objectName = index < 0 ? name : name + QLatin1Char('_') + QString::number(index);
    T* found = m_form ? m_form->findChild<T*>(objectName) : nullptr;
    // A missing control, or no form at all, stops the whole run through qFatal rather than failing
    // one test.
    if (!found)
        qFatal("no control %s", qPrintable(objectName));
    return found;
}

void TestFrmSaude::showPage(int page)
{
    QTabBar* bar = tabs()->tabBar();
    // Clicks the centre of the tab's rectangle with no modifiers.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

void TestFrmSaude::type(TextBox* field, const QString& keys)
{
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, keys);
}

// Moves the focus off the field being edited, as the user does before closing.
void TestFrmSaude::leave()
{
    tabs()->tabBar()->setFocus(Qt::TabFocusReason);
}

// The Ordem values of the form's open issue rows, sorted, used to see which issue a close wrote.
QStringList TestFrmSaude::ordens()
{
    return column(QStringLiteral("SELECT Ordem FROM Pendencias WHERE Form = 'frmSaude' ORDER BY Ordem"));
}

// Answers of an earlier closing: a law, networks 1 and 5, a security row,
// two areas and the confirmation row.
void TestFrmSaude::seedStoredAnswers()
{
    const QVariantList key = {kMunicipio, kExercicio};
    // Dates are stored as dd/MM/yyyy text. The rows for networks 2 and 3, the hidden area and the
    // coefficient's Null cases are left out on purpose; the display tests rely on those gaps.
    db().exec(QStringLiteral("INSERT INTO Saude (CodigoMunicipio, AnoExercicio, LeiFundoMunicipal, "
                             "DataLeiFundoMunicipal, QtdeCasoDoenca, CoeficienteDoenca, QtdeHabitanteDoenca, "
                             "QtdeObito) VALUES (?, ?, 1234, '10/05/2007', 5, 12.5, 30000, 2)"),
              key);
    // Network 1 carries the only stored hospital source and base date.
    db().exec(QStringLiteral("INSERT INTO SaudeMunicipio (CodigoMunicipio, AnoExercicio, CodigoResponsavel, "
                             "QtdeUnidHospital, QtdeLeitoDisponivel, FonteHospital, DataBaseHospital) "
                             "VALUES (?, ?, 1, 3, 120, 'DATASUS', '31/12/2007')"),
              key);
    // Network 5 has a staff count but no staff source. After a save its FontePessoal reads back as
    // an empty string, not Null.
    db().exec(QStringLiteral("INSERT INTO SaudeMunicipio (CodigoMunicipio, AnoExercicio, CodigoResponsavel, "
                             "QtdeUnidHospital, QtdePessoalApoio) VALUES (?, ?, 5, 1, 45)"),
              key);
    // A code 4 row is stored, yet the fourth network row shows code 5, and after a save only codes
    // 1, 2, 3 and 5 remain.
    db().exec(QStringLiteral("INSERT INTO SaudeMunicipio (CodigoMunicipio, AnoExercicio, CodigoResponsavel, "
                             "QtdeUnidHospital) VALUES (?, ?, 4, 7)"),
              key);
    db().exec(QStringLiteral("INSERT INTO Seguranca (CodigoMunicipio, AnoExercicio, QuadroAprovadoGuarda, "
                             "FonteOcupadoCivil) VALUES (?, ?, 1234, 'SSP')"),
              key);
    db().exec(QStringLiteral("INSERT INTO SaudeAssistenciaSocial (CodigoMunicipio, AnoExercicio, "
                             "CodigoAreaAssistSocial, QtdeAssistSocial, CapacidadeAssistSocial) "
                             "VALUES (?, ?, 1, 2, 80)"),
              key);
    // Area code 9 is shown in the sixth area row and saved back as area code 6.
    db().exec(QStringLiteral("INSERT INTO SaudeAssistenciaSocial (CodigoMunicipio, AnoExercicio, "
                             "CodigoAreaAssistSocial, QtdeAssistSocial, CapacidadeAssistSocial) "
                             "VALUES (?, ?, 9, 1, 15)"),
              key);
    db().exec(QStringLiteral("INSERT INTO Pendencias (CodigoMunicipio, AnoExercicio, Ordem, CodigoTipoOrgao, "
                             "SequenciaOrgao, Form, Item, Descricao, Mensagem, Formulario) "
                             "VALUES (?, ?, '99999999', '00', '000', 'frmSaude', ' ', 'Dados OK', ' ', 'Saúde')"),
              key);
}

void TestFrmSaude::firstOpeningCreatesKeyRowsAndShowsZeros()
{
    QVERIFY(open());
    // The Formularios row with NumeroOrdem 4 is flagged "S" once the form has loaded.
    QCOMPARE(stored(QStringLiteral("SELECT FoiCarregado FROM Formularios WHERE NumeroOrdem = 4")),
             QVariant(QStringLiteral("S")));
    // With empty tables, opening creates exactly one Saude row and one Seguranca row for the key.
    // It creates no network or area rows; those appear only on save.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Saude WHERE CodigoMunicipio = ? AND AnoExercicio = ?"),
                    {kMunicipio, kExercicio}),
             QVariant(qlonglong(1)));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Seguranca WHERE CodigoMunicipio = ? AND AnoExercicio = ?"),
                    {kMunicipio, kExercicio}),
             QVariant(qlonglong(1)));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SaudeMunicipio")), QVariant(qlonglong(0)));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SaudeAssistenciaSocial")), QVariant(qlonglong(0)));

    QCOMPARE(tabs()->currentPage(), 0);
    for (int page = 0; page < 4; ++page)
        QCOMPARE(tabs()->pageCaption(page), QStringLiteral("Página &") + QString::number(page + 1));
    for (const auto& [name, indexes] : numberBoxes()) {
        if (indexes.isEmpty()) {
            QCOMPARE(box(name)->text(), QStringLiteral("0"));
            continue;
        }
        for (int i : indexes)
            QCOMPARE(box(name, i)->text(), QStringLiteral("0"));
    }
    for (const QString& name : textBoxes())
        QVERIFY2(box(name)->text().isEmpty(), qPrintable(name));
    auto* picker = control<platform::DatePicker>(QStringLiteral("dtpckrDataLeiFundoMunicipal"));
    // With no stored law date the picker shows 01/01/2008, and its maximum is the today fixed in
    // init.
    QCOMPARE(picker->valueText(), QStringLiteral("01/01/2008"));
    QCOMPARE(picker->maximumDate(), QDate(2009, 3, 15));
    // "Educandário" is out of sight.
    QVERIFY(!box(QStringLiteral("txtQtdeAssistSocial"), 2)->isVisibleTo(m_form));
    QVERIFY(!control<QWidget>(QStringLiteral("lblEducandario"))->isVisibleTo(m_form));
}

void TestFrmSaude::casesDecideTheOpenIssue_data()
{
    // Each row gives the text typed into the disease cases box and the open issue rows expected
    // after closing.
    QTest::addColumn<QString>("cases");
    QTest::addColumn<QStringList>("rows");
    const QString rule = testing::issueRow(QStringLiteral("D0000001"), QStringLiteral("1.15.5 "),
                                           QStringLiteral("Doenças de Notificação Compulsória"),
                                           QStringLiteral("Dado obrigatório não informado."), QStringLiteral("Saúde"));
    const QString ok = testing::okRow(QStringLiteral("Saúde"));
    // An empty box and a typed 0 both leave the mandatory-data issue; any positive count gives the
    // OK row instead.
    QTest::newRow("no cases") << QString() << QStringList{rule};
    QTest::newRow("zero cases") << QStringLiteral("0") << QStringList{rule};
    QTest::newRow("five cases") << QStringLiteral("5") << QStringList{ok};
    QTest::newRow("a thousand cases") << QStringLiteral("1000") << QStringList{ok};
}

void TestFrmSaude::casesDecideTheOpenIssue()
{
    QFETCH(QString, cases);
    QFETCH(QStringList, rows);
    QVERIFY(open());
    showPage(1);
    TextBox* field = box(QStringLiteral("txtQtdeCasoDoenca"));
    field->setFocus(Qt::TabFocusReason);
    // Backspace removes the 0 the box shows, so the typed digits stand alone, and the "no cases"
    // row leaves the box empty.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, cases);
    // Leaving the box before closing makes its exit handling run while the form is still open.
    leave();
    close();
    QCOMPARE(testing::openIssues(kFormName), rows);
    // A list with one element also proves the table holds just one row, so closing replaced the
    // seeded issue rather than adding to it.
    QCOMPARE(column(QStringLiteral("SELECT CodigoTipoOrgao || SequenciaOrgao FROM Pendencias")),
             QStringList{QStringLiteral("00000")});

    // Closing again without a change leaves the same row, alone.
    QVERIFY(open());
    close();
    QCOMPARE(testing::openIssues(kFormName), rows);
}

void TestFrmSaude::saveWritesFourNetworksAndFiveAreas()
{
    seedStoredAnswers();
    // An area 3 row is added on top of the seed. It belongs to the hidden area box, and after the
    // save it is gone.
    db().exec(QStringLiteral("INSERT INTO SaudeAssistenciaSocial (CodigoMunicipio, AnoExercicio, "
                             "CodigoAreaAssistSocial, QtdeAssistSocial) VALUES (?, ?, 3, 4)"),
              {kMunicipio, kExercicio});
    QVERIFY(open());
    showPage(2);
    type(box(QStringLiteral("txtQuadroOcupadoGuarda")), QStringLiteral("1234"));
    type(box(QStringLiteral("txtFonteOcupadoMilitar")), QStringLiteral("pm"));
    showPage(3);
    // Element 4 of the area boxes is saved under area code 5, as the check below reads.
    type(box(QStringLiteral("txtCapacidadeAssistSocial"), 4), QStringLiteral("25000"));
    leave();
    // Grouping dots appear only after the focus leaves the box.
    QCOMPARE(box(QStringLiteral("txtQuadroOcupadoGuarda"))->text(), QStringLiteral("1.234"));
    close();

    // The network rows map, in order, to codes 1, 2, 3 and 5. The seeded code 4 row is dropped,
    // and codes 2 and 3 are written even though nothing was typed there.
    QCOMPARE(column(QStringLiteral("SELECT CodigoResponsavel FROM SaudeMunicipio ORDER BY 1")),
             (QStringList{"1", "2", "3", "5"}));
    // Area rows are saved under codes 1, 2, 4, 5 and 6, one per visible row. The seeded codes 3
    // and 9 do not survive under their own codes.
    QCOMPARE(column(QStringLiteral("SELECT CodigoAreaAssistSocial FROM SaudeAssistenciaSocial ORDER BY 1")),
             (QStringList{"1", "2", "4", "5", "6"}));
    // Base dates left empty are Null; the one stored comes back as it was.
    QCOMPARE(column(QStringLiteral("SELECT coalesce(DataBaseHospital, '<Null>') FROM SaudeMunicipio ORDER BY "
                                   "CodigoResponsavel")),
             (QStringList{"31/12/2007", "<Null>", "<Null>", "<Null>"}));
    QCOMPARE(column(QStringLiteral("SELECT coalesce(DataBaseUnidPrisional, '<Null>') || coalesce(DataBaseOcupadoCivil, "
                                   "'<Null>') || coalesce(DataBaseOcupadoMilitar, '<Null>') FROM Seguranca")),
             QStringList{QStringLiteral("<Null><Null><Null>")});
    // Counts are numbers, whatever grouping they show.
    QCOMPARE(column(QStringLiteral("SELECT typeof(QuadroAprovadoGuarda) || ' ' || QuadroAprovadoGuarda || ' ' || "
                                   "QuadroOcupadoGuarda || ' ' || FonteOcupadoMilitar || ' ' || "
                                   "typeof(QtdeUnidPrisional) || ' ' || QtdeUnidPrisional FROM Seguranca")),
             QStringList{QStringLiteral("integer 1234 1234 PM integer 0")});
    QCOMPARE(column(QStringLiteral("SELECT typeof(CapacidadeAssistSocial) || ' ' || CapacidadeAssistSocial FROM "
                                   "SaudeAssistenciaSocial WHERE CodigoAreaAssistSocial = 5")),
             QStringList{QStringLiteral("integer 25000")});
    // Ordered by the joined text, "1 15" is code 6, carrying area 9's seeded values, and "2 80" is
    // code 1.
    QCOMPARE(column(QStringLiteral("SELECT QtdeAssistSocial || ' ' || CapacidadeAssistSocial FROM "
                                   "SaudeAssistenciaSocial WHERE CodigoAreaAssistSocial IN (1, 6) ORDER BY 1")),
             (QStringList{"1 15", "2 80"}));
    // The empty staff source is saved as an empty string, unlike the empty base dates, which
    // become Null.
    QCOMPARE(column(QStringLiteral("SELECT QtdePessoalApoio || ' ' || coalesce(FontePessoal, '<Null>') FROM "
                                   "SaudeMunicipio WHERE CodigoResponsavel = 5")),
             QStringList{QStringLiteral("45 ")});
    // Values the test never touched come back exactly as seeded.
    QCOMPARE(column(QStringLiteral("SELECT LeiFundoMunicipal || ' ' || DataLeiFundoMunicipal || ' ' || "
                                   "CoeficienteDoenca || ' ' || QtdeHabitanteDoenca FROM Saude")),
             QStringList{QStringLiteral("1234 10/05/2007 12.5 30000")});

    // Shown again as typed.
    QVERIFY(open());
    QCOMPARE(box(QStringLiteral("txtQuadroOcupadoGuarda"))->text(), QStringLiteral("1.234"));
    QCOMPARE(box(QStringLiteral("txtCapacidadeAssistSocial"), 4)->text(), QStringLiteral("25.000"));
    QCOMPARE(box(QStringLiteral("txtQtdeAssistSocial"), 5)->text(), QStringLiteral("1"));
}

// Each row names a seeding setup, a box with its element (-1 for a single box) and the text that
// box shows after opening.
void TestFrmSaude::storedRowsAreShownByTheirCodes_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");

    const QString seeded = QStringLiteral("seeded");
    QTest::newRow("law number grouped") << seeded << "txtLeiFundoMunicipal" << -1 << "1.234";
    // The coefficient is shown with a decimal comma and two places: 12.5 stored reads "12,50".
    QTest::newRow("coefficient two decimals") << seeded << "txtCoeficienteDoenca" << -1 << "12,50";
    QTest::newRow("network 1 in the first row") << seeded << "txtQtdeLeitoDisponivel" << 0 << "120";
    QTest::newRow("network 1 source") << seeded << "txtFonteHospital" << 0 << "DATASUS";
    QTest::newRow("network 1 base date as stored") << seeded << "txtDataBaseHospital" << 0 << "31/12/2007";
    QTest::newRow("network 2 without a row") << seeded << "txtQtdeUnidHospital" << 1 << "0";
    QTest::newRow("network 3 without a row, source") << seeded << "txtFonteHospital" << 2 << "";
    // The fourth network row shows code 5's row, not the stored code 4 row.
    QTest::newRow("network 5 in the fourth row, not network 4") << seeded << "txtQtdeUnidHospital" << 3 << "1";
    QTest::newRow("network 5 staff") << seeded << "txtQtdePessoalApoio" << 3 << "45";
    QTest::newRow("security grouped") << seeded << "txtQuadroAprovadoGuarda" << -1 << "1.234";
    QTest::newRow("security Null count") << seeded << "txtQtdeUnidPrisional" << -1 << "0";
    QTest::newRow("security source") << seeded << "txtFonteOcupadoCivil" << -1 << "SSP";
    QTest::newRow("security Null date") << seeded << "txtDataBaseOcupadoCivil" << -1 << "";
    QTest::newRow("area 1 Asilo") << seeded << "txtCapacidadeAssistSocial" << 0 << "80";
    QTest::newRow("area 9 in Outros") << seeded << "txtCapacidadeAssistSocial" << 5 << "15";
    // An area with no stored row stays empty, while a network with no row shows "0".
    QTest::newRow("area 2 without a row stays empty") << seeded << "txtQtdeAssistSocial" << 1 << "";
    QTest::newRow("area 4 without a row stays empty") << seeded << "txtCapacidadeAssistSocial" << 3 << "";
    QTest::newRow("area 5 without a row stays empty") << seeded << "txtQtdeAssistSocial" << 4 << "";
    // The hidden area box reads "SEM USO" unless an area 3 row is stored, as the last setup shows.
    QTest::newRow("area out of sight unused") << seeded << "txtQtdeAssistSocial" << 2 << "SEM USO";

    const QString nullHealth = QStringLiteral("null health row");
    // A Null coefficient shows a bare "0" here, whereas a coefficient emptied by typing shows
    // "0,00" on exit.
    QTest::newRow("Null coefficient shows 0") << nullHealth << "txtCoeficienteDoenca" << -1 << "0";
    QTest::newRow("Null law number shows 0") << nullHealth << "txtLeiFundoMunicipal" << -1 << "0";

    // Code 2 is taken out of the Responsavel lookup and a code 7 row is stored. Row 1 then stays
    // empty instead of "0", and code 7's count of 9 appears nowhere in row 0.
    const QString lookup = QStringLiteral("network 2 not in the lookup");
    QTest::newRow("a network the lookup lacks stays empty") << lookup << "txtQtdeUnidHospital" << 1 << "";
    QTest::newRow("a code outside 1-5 is passed over") << lookup << "txtQtdeUnidHospital" << 0 << "0";
    QTest::newRow("the others are filled") << lookup << "txtFontePessoal" << 3 << "";

    const QString area3 = QStringLiteral("area 3 stored");
    QTest::newRow("area 3 goes out of sight") << area3 << "txtQtdeAssistSocial" << 2 << "4";
    QTest::newRow("area 3 alone leaves Asilo empty") << area3 << "txtQtdeAssistSocial" << 0 << "";
}

void TestFrmSaude::storedRowsAreShownByTheirCodes()
{
    QFETCH(QString, setup);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, shown);
    const QVariantList key = {kMunicipio, kExercicio};
    // Any other setup text seeds nothing.
    if (setup == u"seeded") {
        seedStoredAnswers();
    } else if (setup == u"null health row") {
        db().exec(QStringLiteral("INSERT INTO Saude (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"), key);
    } else if (setup == u"network 2 not in the lookup") {
        db().exec(QStringLiteral("DELETE FROM Responsavel WHERE CodigoResponsavel = 2"));
        db().exec(QStringLiteral("INSERT INTO Responsavel (CodigoResponsavel, DescResponsavel) VALUES (7, 'Outra')"));
        db().exec(QStringLiteral("INSERT INTO SaudeMunicipio (CodigoMunicipio, AnoExercicio, CodigoResponsavel, "
                                 "QtdeUnidHospital) VALUES (?, ?, 7, 9)"),
                  key);
    } else if (setup == u"area 3 stored") {
        db().exec(QStringLiteral("INSERT INTO SaudeAssistenciaSocial (CodigoMunicipio, AnoExercicio, "
                                 "CodigoAreaAssistSocial, QtdeAssistSocial) VALUES (?, ?, 3, 4)"),
                  key);
    }
    QVERIFY(open());
    // As shown outside a visit of the box (the activation enters the law number).
    leave();
    QCOMPARE(box(name, index)->text(), shown);
}

void TestFrmSaude::typingFiltersKeysAndFormatsOnExit_data()
{
    // Each row gives the box, its element, the keys typed after a clearing backspace, the text
    // shown after Enter and the warning expected, empty for none.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");

    // Counts take at most seven digits and show them grouped with dots.
    QTest::newRow("count grouped, eighth digit refused") << "txtQtdeLeitoOcupado" << 2 << "12345678" << "1.234.567"
                                                         << "";
    QTest::newRow("count swallows comma, letters and signs") << "txtQtdeObito" << -1 << "1a2,3.4 -" << "1.234" << "";
    // A "\b" inside the keys is a backspace: "45\b6" leaves "46".
    QTest::newRow("count backspace") << "txtQtdeInternacao" << 3 << "45\b6" << "46" << "";
    QTest::newRow("count emptied shows 0") << "txtQtdeAssistSocial" << 5 << "" << "0" << "";
    // The coefficient always shows two decimals on exit: "1234" becomes "123,40" and "12,5"
    // becomes "12,50".
    QTest::newRow("coefficient without a comma") << "txtCoeficienteDoenca" << -1 << "1234" << "123,40" << "";
    QTest::newRow("coefficient one decimal") << "txtCoeficienteDoenca" << -1 << "12,5" << "12,50" << "";
    // Only the first comma of a visit is kept: "1,2,5" gives "1,25".
    QTest::newRow("coefficient second comma") << "txtCoeficienteDoenca" << -1 << "1,2,5" << "1,25" << "";
    QTest::newRow("coefficient emptied") << "txtCoeficienteDoenca" << -1 << "" << "0,00" << "";
    // The law number takes five digits, so the sixth of "123456" is refused.
    QTest::newRow("law number five digits") << "txtLeiFundoMunicipal" << -1 << "123456" << "12.345" << "";
    // The law number rounds a decimal away: "12,6" becomes "13".
    QTest::newRow("law number comma rounded away") << "txtLeiFundoMunicipal" << -1 << "12,6" << "13" << "";
    QTest::newRow("law number second comma") << "txtLeiFundoMunicipal" << -1 << "1,2,7" << "1" << "";
    QTest::newRow("law number emptied") << "txtLeiFundoMunicipal" << -1 << "" << "0" << "";
    // Eight digits typed are shown with slashes as dd/MM/yyyy; letters between them are dropped.
    QTest::newRow("date typed without slashes") << "txtDataBaseHospital" << 1 << "31122005" << "31/12/2005" << "";
    QTest::newRow("date letters refused") << "txtDataBaseOcupadoMilitar" << -1 << "0a1b0c1d2009"
                                          << "01/01/2009" << "";
    // Impossible dates and years before 1900 stay as typed and raise an exclamation message.
    QTest::newRow("date that does not exist") << "txtDataBaseUnidPrisional" << -1 << "31022005" << "31/02/2005"
                                              << "Data inválida !";
    QTest::newRow("year before 1900") << "txtDataBaseOcupadoCivil" << -1 << "01011899" << "01/01/1899"
                                      << "Ano inválido !";
    // Sources are upper-cased, a quote becomes an acute accent, a bar a hyphen and a semicolon a
    // colon.
    QTest::newRow("source upper-cased, quote, bar and semicolon replaced")
        << "txtFonteUnidPrisional" << -1 << "o'k|;" << "O´K-:" << "";
    // Sources keep 30 characters; the 31st is refused.
    QTest::newRow("source thirty characters") << "txtFontePessoal" << 1 << QString(31, QLatin1Char('a'))
                                              << QString(30, QLatin1Char('A')) << "";
}

void TestFrmSaude::typingFiltersKeysAndFormatsOnExit()
{
    QFETCH(QString, field);
    QFETCH(int, index);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QVERIFY(open());
    TextBox* target = box(field, index);
    // The target's own page must be shown first, or it cannot take the focus.
    for (int page = 0; page < 4; ++page) {
        if (tabs()->page(page)->isAncestorOf(target))
            showPage(page);
    }
    target->setFocus(Qt::TabFocusReason);
    // The leading backspace clears the shown value before the keys arrive.
    QVERIFY(testing::KeyDriver::type(QStringLiteral("\b") + keys));
    // The answer is given before Enter, which is what raises the message.
    if (!message.isEmpty())
        m_env->dialogs().answerMessage(MsgResult::Ok);
    QVERIFY(testing::KeyDriver::type(QStringLiteral("\r")));
    QCOMPARE(target->text(), shown);
    if (!message.isEmpty()) {
        // The date is kept as typed and the focus goes back to it.
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList{message});
        QCOMPARE(m_env->dialogs().boxes().at(0).icon, platform::MsgIcon::Exclamation);
        QVERIFY(target->hasFocus());
        return;
    }
    // Without a warning, Enter moves the focus on and shows no dialog.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    QVERIFY(!target->hasFocus());

    // Entering again shows the bare digits, all selected.
    target->setFocus(Qt::TabFocusReason);
    // Re-entry drops only the grouping dots: "1.234.567" shows "1234567", while dates,
    // coefficients and sources are unchanged.
    QCOMPARE(target->text(), QString(shown).remove(u'.'));
    QCOMPARE(target->selectedText(), target->text());
}

void TestFrmSaude::clickSelectsExceptInTheHospitalSource()
{
    QVERIFY(open());
    const auto clickIn = [](TextBox* field) {
        // The click lands near the right edge, away from the start of the text.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
    };
    TextBox* hospital = box(QStringLiteral("txtFonteHospital"), 1);
    type(hospital, QStringLiteral("sus"));
    // A click in the second hospital source keeps no selection, while the law number and staff
    // source select their whole text on a click.
    clickIn(hospital);
    QCOMPARE(hospital->selectedText(), QString());
    TextBox* law = box(QStringLiteral("txtLeiFundoMunicipal"));
    type(law, QStringLiteral("12"));
    clickIn(law);
    QCOMPARE(law->selectedText(), QStringLiteral("12"));

    showPage(1);
    TextBox* staff = box(QStringLiteral("txtFontePessoal"), 1);
    type(staff, QStringLiteral("sus"));
    clickIn(staff);
    QCOMPARE(staff->selectedText(), QStringLiteral("SUS"));

    // A click in the coefficient lets a comma replace the selected text.
    TextBox* coefficient = box(QStringLiteral("txtCoeficienteDoenca"));
    type(coefficient, QStringLiteral("4,"));
    clickIn(coefficient);
    QCOMPARE(coefficient->selectedText(), QStringLiteral("4,"));
    QTest::keyClicks(coefficient, QStringLiteral(",5"));
    // The typed comma replaces the selection, so the box holds ",5".
    QCOMPARE(coefficient->text(), QStringLiteral(",5"));
    // Without a click a second comma of the visit is refused.
    QTest::keyClicks(coefficient, QStringLiteral(",7"));
    QCOMPARE(coefficient->text(), QStringLiteral(",57"));
}

void TestFrmSaude::enterWalksEveryPageInScreenOrder_data()
{
    // Each row gives a page and the names focused in turn as Enter walks it.
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");

    QStringList first = {"txtLeiFundoMunicipal", "dtpckrDataLeiFundoMunicipal"};
    // Page 1 goes network by network through its five boxes, then through the consultation and
    // admission boxes by column.
    for (int e = 0; e < 4; ++e) {
        for (const char* name : {"txtQtdeUnidHospital", "txtQtdeLeitoDisponivel", "txtQtdeLeitoOcupado",
                                 "txtFonteHospital", "txtDataBaseHospital"}) {
            first << QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(e);
        }
    }
    for (const char* name : {"txtQtdeConsultaAmbulatorial", "txtQtdeInternacao"}) {
        for (int e = 0; e < 4; ++e)
            first << QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(e);
    }
    QTest::newRow("page 1") << 0 << first;

    QStringList second;
    for (int e = 0; e < 4; ++e) {
        for (const char* name : {"txtQtdePessoalTecnico", "txtQtdePessoalApoio", "txtFontePessoal"})
            second << QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(e);
    }
    second << "txtQtdeCasoDoenca" << "txtCoeficienteDoenca" << "txtQtdeHabitanteDoenca" << "txtQtdeObito";
    QTest::newRow("page 2") << 1 << second;

    QTest::newRow("page 3") << 2
                            << QStringList{"txtQuadroAprovadoGuarda", "txtQuadroOcupadoGuarda", "txtQtdeUnidPrisional",
                                           "txtCapacidadeUnidPrisional", "txtOcupacaoMedia", "txtFonteUnidPrisional",
                                           "txtDataBaseUnidPrisional", "txtQtdeOcupadoCivil", "txtFonteOcupadoCivil",
                                           "txtDataBaseOcupadoCivil", "txtQtdeOcupadoMilitar", "txtFonteOcupadoMilitar",
                                           "txtDataBaseOcupadoMilitar"};
    QStringList fourth;
    // The hidden area, element 2, is skipped in the walk.
    for (int k : {0, 1, 3, 4, 5})
        fourth << QStringLiteral("txtQtdeAssistSocial_%1").arg(k) << QStringLiteral("txtCapacidadeAssistSocial_%1").arg(k);
    QTest::newRow("page 4") << 3 << fourth;
}

void TestFrmSaude::enterWalksEveryPageInScreenOrder()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    QVERIFY(open());
    if (page > 0)
        showPage(page);
    QStringList walked;
    // One key is pressed after each name is recorded, so the box the last press reaches is never
    // checked.
    for (int i = 0; i < order.size(); ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        // The date picker's edit field holds the focus for the picker.
        while (focused && focused->objectName().isEmpty() && focused->parentWidget())
            focused = focused->parentWidget();
        walked << focused->objectName();
        // The picker has no key handlers of the form: Tab leaves it.
        if (focused->objectName() == u"dtpckrDataLeiFundoMunicipal")
            QVERIFY(testing::KeyDriver::press(Qt::Key_Tab));
        else
            QVERIFY(testing::KeyDriver::press(Qt::Key_Return, QStringLiteral("\r")));
    }
    QCOMPARE(walked, order);
}

void TestFrmSaude::activationShowsPageOneWithFocusInLawNumber()
{
    seedStoredAnswers();
    // Loads the form without showing or activating it.
    FrmSaude* form = frame::FormManager::instance().form<FrmSaude>(kFormName);
    m_form = form;
    QVERIFY(form);
    // Loaded, not yet activated: no box was entered, so none lost its points.
    QCOMPARE(box(QStringLiteral("txtLeiFundoMunicipal"))->text(), QStringLiteral("1.234"));
    QVERIFY(!box(QStringLiteral("txtLeiFundoMunicipal"))->hasFocus());

    QVERIFY(open());
    QCOMPARE(tabs()->currentPage(), 0);
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtLeiFundoMunicipal")));
    // Activation enters the law number, which then shows its bare digits all selected, without the
    // grouping dot.
    QCOMPARE(box(QStringLiteral("txtLeiFundoMunicipal"))->selectedText(), QStringLiteral("1234"));

    showPage(2);
    // Showing a page moves the focus to that page's first box.
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtQuadroAprovadoGuarda")));
    showPage(3);
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtQtdeAssistSocial"), 0));
    // Back from another window: page 1 again.
    form->activateForm();
    QCOMPARE(tabs()->currentPage(), 0);
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtLeiFundoMunicipal")));
}

void TestFrmSaude::treeNodeOpensTheFormInTheMainWindow()
{
    db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
              {kMunicipio, kExercicio});
    // The main window is owned here and closed when the test ends.
    std::unique_ptr<frame::MdiZUVO> window(frame::MdiZUVO::open());
    QVERIFY(window);
    // Clicking the tree node opens the form in the main window without any message box.
    testing::clickNode(*window->tree(), QStringLiteral("F014"));
    m_form = qobject_cast<FrmSaude*>(frame::FormManager::instance().find(kFormName));
    QVERIFY(m_form);
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    QCOMPARE(m_form->moduloCaption(), QStringLiteral("1 - Dados Gerais - Saúde"));
    QCOMPARE(frame::g().gCodigoTipoOrgao, QStringLiteral("00"));
    // The focus may arrive only after events are processed, so it is awaited up to the deadline.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), box(QStringLiteral("txtLeiFundoMunicipal")),
                              testing::kWindowDeadline);
    QCOMPARE(tabs()->currentPage(), 0);

    // Another node closes it, which saves it and writes its open issue.
    testing::clickNode(*window->tree(), QStringLiteral("F012"));
    // Deferred deletions are flushed so the closed form is really gone and m_form turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_form);
    // With no cases entered, the close writes the mandatory-data issue.
    QCOMPARE(ordens(), QStringList{QStringLiteral("D0000001")});
    frame::FormManager::instance().unload(QStringLiteral("frmServicosPublicos"));
}

void TestFrmSaude::refusedBaseDateIsStoredAsNull()
{
    QVERIFY(open());
    TextBox* date = box(QStringLiteral("txtDataBaseHospital"), 2);
    // The focus stays in the box after typing, so the exit that leave() causes raises the warning.
    type(date, QStringLiteral("31022005"));
    m_env->dialogs().answerMessage(MsgResult::Ok);
    leave();
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Data inválida !")});
    QVERIFY(date->hasFocus());
    // Closing with the refused date focused refuses it again and keeps the
    // form; emptied, the box lets it close, and no date is stored.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    close();
    QCOMPARE(m_env->dialogs().messageTexts(),
             (QStringList{QStringLiteral("Data inválida !"), QStringLiteral("Data inválida !")}));
    QVERIFY(m_form && m_form->isVisible());
    QVERIFY(date->hasFocus());
    QCOMPARE(date->text(), QStringLiteral("31/02/2005"));
    // One backspace empties the whole box.
    QTest::keyClick(date, Qt::Key_Backspace);
    QCOMPARE(date->text(), QString());
    close();
    QVERIFY(!m_form);
    // Only the two earlier warnings were shown; closing with the box emptied raised none.
    QCOMPARE(m_env->dialogs().boxes().size(), 2);
    // Element 2 of the base dates belongs to network code 3.
    QCOMPARE(stored(QStringLiteral("SELECT DataBaseHospital IS NULL FROM SaudeMunicipio WHERE CodigoResponsavel = 3")),
             QVariant(qlonglong(1)));
}

void TestFrmSaude::lawDateAfterTodayIsShownAsStored()
{
    // The stored law date is later than the picker's maximum.
    db().exec(QStringLiteral("INSERT INTO Saude (CodigoMunicipio, AnoExercicio, DataLeiFundoMunicipal) "
                             "VALUES (?, ?, '20/06/2010')"),
              {kMunicipio, kExercicio});
    QVERIFY(open());
    auto* picker = control<platform::DatePicker>(QStringLiteral("dtpckrDataLeiFundoMunicipal"));
    // The picker shows the stored date even beyond its maximum, and the save writes it back
    // unchanged.
    QCOMPARE(picker->valueText(), QStringLiteral("20/06/2010"));
    close();
    QCOMPARE(stored(QStringLiteral("SELECT DataLeiFundoMunicipal FROM Saude")), QVariant(QStringLiteral("20/06/2010")));
}

void TestFrmSaude::incompleteLoadStoresNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("left: the disk fails to read and the clerk cancels") << QStringLiteral("left");
    QTest::newRow("a step skipped: the security row cannot be made") << QStringLiteral("skipped");
}

void TestFrmSaude::incompleteLoadStoresNothing()
{
    QFETCH(QString, how);
    seedStoredAnswers();
    // Answers are given before the dialogs appear; in the "left" row Cancel is given ahead of the
    // Ok given below.
    if (how == u"left") {
        m_env->dialogs().answerMessage(MsgResult::Cancel);
    } else {
        // The security row is missing and making it fails in a way the
        // classifier passes over.
        db().exec(QStringLiteral("DELETE FROM Seguranca"));
        // The trigger makes each insert into Seguranca also insert code 1 into Responsavel; that
        // insert failing is what stops the security row.
        db().execScript(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON Seguranca "
                                       "BEGIN INSERT INTO Responsavel (CodigoResponsavel) VALUES (1); END;"));
    }
    // Snapshot of every table the form writes, compared before opening and after closing.
    const auto storedAnswers = [] {
        QList<QList<QVariantList>> all;
        for (const char* table : {"Saude", "SaudeMunicipio", "Seguranca", "SaudeAssistenciaSocial", "Pendencias"})
            all << testing::storedRows(db(), QString::fromLatin1(table));
        return all;
    };
    const auto before = storedAnswers();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // The disk fails to read as the load reads the registry, and is mended
    // once the form is open.
    std::optional<testing::ReadFault> fault;
    // The read fault covers only the opening and ends at reset right after it.
    if (how == u"left")
        fault.emplace(m_env->databasePath());
    QVERIFY(open());
    fault.reset();
    // The load reports itself unfinished, and the last message tells the clerk not everything
    // could be read.
    QVERIFY(!m_form->loadFinished());
    const QStringList texts = m_env->dialogs().messageTexts();
    QVERIFY(texts.last().startsWith(QStringLiteral("Nem todos os dados gravados deste formulário puderam ser lidos.")));

    close();
    QVERIFY(!m_form);
    // Closing an incomplete load counts no end, leaves no transaction open and changes no stored
    // row.
    QCOMPARE(m_env->endCount(), 0);
    QVERIFY(!db().inTransaction());
    QCOMPARE(storedAnswers(), before);
}

void TestFrmSaude::screenshotsOfEveryPage()
{
    // The pictures are taken on a real (virtual) X display.
    if (!testing::onXDisplay()) {
        // Off an X display, stale pictures are removed first.
        for (int page = 1; page <= 4; ++page)
            QFile::remove(pagePicture(page));
    }
    // When ranOnXDisplay reports true, the test only checks that the four pictures load, then
    // ends.
    if (testing::ranOnXDisplay()) {
        for (int page = 1; page <= 4; ++page)
            QVERIFY(!QImage(pagePicture(page)).isNull());
        return;
    }
    seedStoredAnswers();
    QVERIFY(open());
    m_form->setModuloCaption(QStringLiteral("1 - Dados Gerais - Saúde"));
    // The form grows to at least its size hint, so nothing is clipped in the pictures.
    m_form->resize(m_form->sizeHint().expandedTo(m_form->size()));
    for (int page = 0; page < 4; ++page) {
        showPage(page);
        // Pending events are processed so the page is laid out before it is inspected and
        // captured.
        QCoreApplication::processEvents();
        // What the clerk sees of the page: every box and caption whole.
        const QStringList unseen = testing::unseenOnPage(tabs()->page(page));
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
        QVERIFY(testing::saveScreenshot(*m_form, QFileInfo(pagePicture(page + 1)).fileName()));
    }
    // After the pages, the whole form is checked the same way.
    const QStringList unseen = testing::unseenOnPage(m_form);
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestFrmSaude)
#include "tst_frmsaude.moc"
