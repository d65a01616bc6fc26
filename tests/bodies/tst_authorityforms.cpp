/*
 * Tests the authority forms (mayor, vice-mayor, internal control, bidding committee and the two
 * council boards) by driving their widgets the way a clerk would and then reading back what
 * closing stored. Before each test function, init builds a fresh environment for municipality
 * "0001" and exercise "2008", and cleanup tears it down again. A test opens a form with open(),
 * which records the Member, and the later helpers rely on that record: control, box, showPage and
 * nameEachPage look inside m_form, and they find the tab control through m_member.tabs. So open
 * must come first. The form is closed by name, and the tables Pendencias, AutoridadeInformacao and
 * their neighbours are then queried with SQL through stored() and persons().
 */
#include "app/FormCatalog.h"
#include "bodies/AuthorityForm.h"
#include "bodies/TelephoneEditor.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "support/FocusMoves.h"
#include "support/ScriptedDialogs.h"
#include "support/FormDriver.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

using bodies::AuthorityForm;
using platform::TextBox;

namespace {

// One form under test: the name it is registered and opened under, the object name of its tab
// control, how many pages that control has, and the body type code it opens for by default.
struct Member {
    QString form;
    QString tabs;
    // Page count: tests loop over pages 0 to pages-1 and compare it with the tab control's
    // pageCount.
    int pages;
    // The body it opens for unless a test says otherwise.
    QString tipo = QStringLiteral("01");
};

// The mayor's form has three pages and, like kVice, kControle and kComissao below, opens for body
// type "01" by default.
const Member kPrefeito{QStringLiteral("frmPrefeituraPrefeito"), QStringLiteral("tbstrpPrefeito"), 3};
const Member kVice{QStringLiteral("frmPrefeituraVice"), QStringLiteral("tbstrpVicePrefeito"), 2};
const Member kControle{QStringLiteral("frmResponsavelControleInterno"), QStringLiteral("tbstrpRespControleInterno"), 2};
const Member kComissao{QStringLiteral("frmComissaoPermanenteLicitacao"), QStringLiteral("tbstrpComissaoPermLicitacao"),
                       2};
// Both board forms have four pages and open for body type "02", the type the council rows in the
// tree also use.
const Member kMesaAtual{QStringLiteral("frmCamaraMesaAtual"), QStringLiteral("tbstrpCamaraMesaAtual"), 4,
                        QStringLiteral("02")};
const Member kMesaExercicio{QStringLiteral("frmCamaraMesaExercicio"), QStringLiteral("tbstrpCamaraMesaExercicio"), 4,
                            QStringLiteral("02")};

// Message text stored in a Pendencias row for a required item left empty; issue rows in the data
// tables are built with it.
const QString kObrigatorio = QStringLiteral("Dado obrigatório não informado.");
// Start of every advice warning; the tests append the office, e.g. kSoPreencher + "Presidente
// Atual".
const QString kSoPreencher = QStringLiteral("Atenção! Só preencher se for diferente do ");

// Tables whose whole contents failedSaveKeepsTheStoredPersons snapshots before a save and compares
// row for row afterwards.
const QStringList kPersonTables = {QStringLiteral("AutoridadeInformacao"), QStringLiteral("AutoridadeEndereco"),
                                   QStringLiteral("AutoridadeInternet"),   QStringLiteral("AutoridadeTelefone"),
                                   QStringLiteral("Endereco"),             QStringLiteral("Internet"),
                                   QStringLiteral("Telefones")};

}  // namespace

// Lets Member be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Member)

class TestAuthorityForms : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and before each of its data rows, so no state carries from
    // one row to the next.
    void init();
    // Runs after each row, deleting the open form before the environment it depends on.
    void cleanup();

    void firstOpeningShowsEveryPageClosedButItsName_data();
    void firstOpeningShowsEveryPageClosedButItsName();
    void emptyFormLeavesTheCurrentNameRule_data();
    void emptyFormLeavesTheCurrentNameRule();
    void mayorOnlyOnPageTwoComesBackOnPageOne();
    void namedPagesAreNumberedWithinTheirCode();
    void wholePersonIsStoredAndReadBack();
    void nameGateSetsTheSexBackAndResetsABlankPage();
    void exercisePagesWarnWhileTheirNameIsEmpty();
    void enterPressesTheDefaultButtonOfTheShownPageOnly();
    void viceStreetOpensTheAddressDetails();
    void blankStreetEmptiesTheDetailsOnly();
    void lastStoredRowOfAPageWins();
    void failedSaveKeepsTheStoredPersons();
    void headingsFollowTheBodyType_data();
    void headingsFollowTheBodyType();
    void closingStoresThePersonsAndTheirOpenIssues_data();
    void closingStoresThePersonsAndTheirOpenIssues();
    void annexedBodyMarksItsFourthRegistryRow_data();
    void annexedBodyMarksItsFourthRegistryRow();
    void entryWarnings_data();
    void entryWarnings();
    void committeeKeepsOnlyItsOwnCodes();
    void boardShowsAndStoresThePresidentsMandateOnly();
    void hiddenPickersFollowTheName();
    void tabOrderPlacesTheShownPickers_data();
    void tabOrderPlacesTheShownPickers();
    void blankStreetTakesTheContactsWithIt();
    void telephoneOfAnUnknownTypeIsNotShownAndGoes();
    void postcodeKeepsTheCommaFlagOfTheNumberBox_data();
    void postcodeKeepsTheCommaFlagOfTheNumberBox();
    void nothingIsEditedOrStoredOutsideTheCityHallMode();
    void boardWarningOnlyWhenMovingBetweenForms();
    void treeNodesOpenTheBodyForms_data();
    void treeNodesOpenTheBodyForms();
    void screenshotsOfEveryPage_data();
    void screenshotsOfEveryPage();

private:
    // Opens for the member's default body type with sequence "001".
    AuthorityForm* open(const Member& member);
    // Opens for any body type and sequence, for the heading, closing and annexed-body tests.
    AuthorityForm* open(const Member& member, const QString& tipo, const QString& seq);
    void close();
    void nameEachPage(const QStringList& names);
    void addBody(const QString& tipo, const QString& seq, const QString& razao);
    void addPerson(const QString& tipo, const QString& codigo, const QString& nome, const QVariant& inicio,
                   const QVariant& fim);
    QStringList persons(const QString& tipo = QStringLiteral("01"));
    /// A page's name and mandate as shown: "NOME|start|end".
    QString shownPerson(int page);
    template <class T>
    T* control(const QString& name, int index = -1);
    TextBox* box(const QString& name, int page) { return control<TextBox>(name, page); }
    void showPage(int page);
    void type(const QString& name, int page, const QString& keys);
    void leaveTo(QWidget* target);
    QVariant stored(const QString& sql, const QVariantList& params = {});

    // Owns the test environment; the SQL helpers below hard-code the municipality and exercise
    // that init selects in it.
    std::unique_ptr<testing::TestEnvironment> m_env;
    // A QPointer, so a form the form manager has already deleted reads as null instead of
    // dangling; cleanup deletes it only while it still exists.
    QPointer<AuthorityForm> m_form;
    // Copy of the member last opened; close, nameEachPage and showPage take its form and tab names
    // from here.
    Member m_member;
};

void TestAuthorityForms::init()
{
    // A new environment for every test, so the database starts without the rows earlier tests
    // inserted.
    m_env = std::make_unique<testing::TestEnvironment>();
    // The inserts below write '0001' and '2008' literally, so they must match this selection.
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    // The manager is emptied before every form is registered and created again, so each test
    // starts from the same set of forms.
    frame::FormManager::instance().reset();
    app::registerAllForms();
    frame::CriaFormularios();
    // Default body type and sequence held in the globals; treeNodesOpenTheBodyForms checks that
    // opening a node changes them.
    frame::g().gCodigoTipoOrgao = QStringLiteral("01");
    frame::g().gSequenciaOrgao = QStringLiteral("001");
}

void TestAuthorityForms::cleanup()
{
    // Only a form that is still alive is deleted; after close the pointer may already be null.
    if (m_form)
        delete m_form.data();
    frame::FormManager::instance().reset();
    // Objects deleted with deleteLater are destroyed now, while the environment still exists,
    // rather than after m_env is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

AuthorityForm* TestAuthorityForms::open(const Member& member)
{
    // Sequence "001" is the one addPerson and the default globals use.
    return open(member, member.tipo, QStringLiteral("001"));
}

AuthorityForm* TestAuthorityForms::open(const Member& member, const QString& tipo, const QString& seq)
{
    // Recorded before the form opens, since helpers called during the test look up its tab control
    // by this name.
    m_member = member;
    // Null when no form opens or when it is not an AuthorityForm; every test wraps open in QVERIFY
    // for that reason.
    m_form = qobject_cast<AuthorityForm*>(testing::openForm(member.form, tipo, seq));
    return m_form;
}

void TestAuthorityForms::nameEachPage(const QStringList& names)
{
    // Names are taken by page index; an empty entry leaves that page unvisited and untouched, e.g.
    // {"", "bia"} names page 1 only.
    for (int p = 0; p < names.size(); ++p) {
        if (names.at(p).isEmpty())
            continue;
        showPage(p);
        type(QStringLiteral("txtNome"), p, names.at(p));
    }
    // Focus ends on the tab bar so that the name box typed last is left before the caller closes
    // the form.
    leaveTo(control<platform::TabControl>(m_member.tabs)->tabBar());
}

void TestAuthorityForms::addBody(const QString& tipo, const QString& seq, const QString& razao)
{
    // Inserts the body row for the fixed municipality and year; razao may be a null text, which
    // the committee and board tests use.
    frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                                    "SequenciaOrgao, RazaoOrgao) VALUES ('0001', '2008', ?, ?, ?)"),
                     {tipo, seq, razao});
}

void TestAuthorityForms::addPerson(const QString& tipo, const QString& codigo, const QString& nome,
                                   const QVariant& inicio, const QVariant& fim)
{
    // Every person added here has sequence '001', body sequence '001' and sex 'F'; a null QVariant
    // leaves a mandate date Null.
    frame::db().exec(QStringLiteral("INSERT INTO AutoridadeInformacao (CodigoMunicipio, AnoExercicio, "
                                    "CodigoTipoOrgao, SequenciaOrgao, CodigoAutoridade, SequenciaAutoridade, Nome, "
                                    "Sexo, InicioMandato, FimMandato) VALUES ('0001', '2008', ?, '001', ?, '001', ?, "
                                    "'F', ?, ?)"),
                     {tipo, codigo, nome, inicio, fim});
}

QString TestAuthorityForms::shownPerson(int page)
{
    // Joins the shown name and the two picker texts, e.g. "ANA|01/01/2008|31/12/2008", or
    // "|01/01/2008|31/12/2008" for an unnamed page.
    return QStringList{box(QStringLiteral("txtNome"), page)->text(),
                       control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), page)->valueText(),
                       control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), page)->valueText()}
        .join(QLatin1Char('|'));
}

QStringList TestAuthorityForms::persons(const QString& tipo)
{
    QStringList rows;
    // One "code|sequence|name|start|end" text per stored person of the body type, with Null dates
    // as empty parts, ordered by code and sequence so comparisons do not depend on insertion
    // order. Only the body type is filtered, not the body's sequence.
    platform::RecordSet rs = frame::db().query(
        QStringLiteral("SELECT CodigoAutoridade || '|' || SequenciaAutoridade || '|' || Nome || '|' || "
                       "ifnull(InicioMandato, '') || '|' || ifnull(FimMandato, '') FROM AutoridadeInformacao "
                       "WHERE CodigoTipoOrgao = ? ORDER BY CodigoAutoridade, SequenciaAutoridade"),
        {tipo});
    // Reads the single concatenated column of each row until the record set ends.
    for (; !rs.eof(); rs.moveNext())
        rows << rs.value(0).toString();
    return rows;
}

void TestAuthorityForms::close()
{
    // Closing by name goes through the form manager, as the program does; the tests read what this
    // stored afterwards.
    testing::closeForm(m_member.form);
}

template <class T>
T* TestAuthorityForms::control(const QString& name, int index)
{
    // A negative index takes the name as it is, for single controls such as the tab control;
    // otherwise the page is appended, so control("txtNome", 2) looks for "txtNome_2". The result
    // is null when no child has that name or it is not a T.
    return qobject_cast<T*>(
        testing::controlNamed(m_form, index < 0 ? name : name + QLatin1Char('_') + QString::number(index)));
}

void TestAuthorityForms::showPage(int page)
{
    auto* tabs = control<platform::TabControl>(m_member.tabs);
    // Clicks the centre of the page's own tab, as a user would, rather than setting the page
    // directly.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
    // Waits, retrying, until the tab control reports the page; the switch may not be done when the
    // click returns.
    QTRY_COMPARE(tabs->currentPage(), page);
}

void TestAuthorityForms::type(const QString& name, int page, const QString& keys)
{
    TextBox* field = box(name, page);
    // A failing check here ends only this helper, but QTest still records the test as failed.
    QVERIFY(testing::focusInto(field));
    // Sends one key event per character, so the box's per-key handling (case, commas, formatting)
    // runs as it would for typing.
    QTest::keyClicks(field, keys);
}

void TestAuthorityForms::leaveTo(QWidget* target)
{
    // Moving focus is all it does; leaving a box is how these tests trigger that box's leave
    // handling.
    QVERIFY(testing::focusInto(target));
}

QVariant TestAuthorityForms::stored(const QString& sql, const QVariantList& params)
{
    // First column of the first row; a query with no row or a Null value gives an invalid
    // QVariant, which the tests compare with QVariant().
    return frame::db().scalar(sql, params);
}

void TestAuthorityForms::firstOpeningShowsEveryPageClosedButItsName_data()
{
    QTest::addColumn<Member>("member");
    // NumeroOrdem of the Formularios row the opening marks loaded, 0 when it marks none.
    QTest::addColumn<int>("registry");
    // Pages that show the advice frame instead of the bar; the frames are indexed by position in
    // this list, not by page.
    QTest::addColumn<QList<int>>("advicePages");
    // Pages where the mandate labels and pickers are shown.
    QTest::addColumn<QList<int>>("mandatePages");
    QTest::addColumn<QStringList>("warnings");
    // The mayor marks row 8, advises on pages 1 and 2, and shows the mandate on all three pages.
    QTest::newRow("mayor") << kPrefeito << 8 << QList<int>{1, 2} << QList<int>{0, 1, 2} << QStringList();
    QTest::newRow("vice-mayor") << kVice << 9 << QList<int>{1} << QList<int>{0, 1} << QStringList();
    // The internal control form shows no mandate pickers on any page.
    QTest::newRow("internal control") << kControle << 11 << QList<int>{1} << QList<int>{} << QStringList();
    QTest::newRow("bidding committee") << kComissao << 0 << QList<int>{1} << QList<int>{0, 1} << QStringList();
    QTest::newRow("current board") << kMesaAtual << 14 << QList<int>{} << QList<int>{0} << QStringList();
    // The President's page warns as the form is activated, once.
    QTest::newRow("board in the exercise")
        << kMesaExercicio << 0 << QList<int>{0, 1, 2, 3} << QList<int>{0}
        << QStringList{kSoPreencher + QStringLiteral("Presidente Atual")};
}

void TestAuthorityForms::firstOpeningShowsEveryPageClosedButItsName()
{
    QFETCH(Member, member);
    QFETCH(int, registry);
    QFETCH(QList<int>, advicePages);
    QFETCH(QList<int>, mandatePages);
    QFETCH(QStringList, warnings);
    // Boxes nobody scripted are answered OK; without this the board in the exercise would fail on
    // its opening warning.
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(open(member));
    // Empty for every form except the board in the exercise, which warns once as it is activated.
    QCOMPARE(m_env->dialogs().messageTexts(), warnings);
    // Its own registry row only, or none.
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(NumeroOrdem) FROM Formularios WHERE FoiCarregado = 'S'")),
             registry ? QVariant(QString::number(registry)) : QVariant());
    // Every page exists and the form opens on the first one.
    auto* tabs = control<platform::TabControl>(member.tabs);
    QCOMPARE(tabs->pageCount(), member.pages);
    QCOMPARE(tabs->currentPage(), 0);
    // Each page starts closed but for its name: contact boxes disabled and painted the light 3D
    // colour, no sex chosen, state "VL", telephone type "(Nenhum)", the mandate running over the
    // whole exercise year, and both telephone buttons disabled.
    for (int p = 0; p < member.pages; ++p) {
        // The "&" before the number marks the page's keyboard mnemonic, e.g. "Página &2" for page
        // 1.
        QCOMPARE(tabs->pageCaption(p), QStringLiteral("Página &%1").arg(p + 1));
        QVERIFY(box(QStringLiteral("txtNome"), p)->isEnabled());
        for (const char* name : {"txtEndereco", "txtNumero", "txtCEP", "txtEmail", "txtSite", "txtTelefone"}) {
            QVERIFY2(!box(QString::fromLatin1(name), p)->isEnabled(), name);
            QCOMPARE(platform::backColor(box(QString::fromLatin1(name), p)), platform::kColor3DLight);
        }
        QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbSexo"), p)->listIndex(), -1);
        QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbEstado"), p)->text(), QStringLiteral("VL"));
        QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), p)->text(), QStringLiteral("(Nenhum)"));
        QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), p)->valueText(),
                 QStringLiteral("01/01/2008"));
        QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), p)->valueText(),
                 QStringLiteral("31/12/2008"));
        QVERIFY(!control<platform::CommandButton>(QStringLiteral("cmdRemoverFone"), p)->isEnabled());
        QVERIFY(!control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"), p)->isEnabled());
    }
    // Focus starts in the first page's name box.
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtNome"), 0));
    // Once activated the pages to fill only when different show their
    // advice, not the bar; the frames are numbered from the first of them.
    for (int k = 0; k < advicePages.size(); ++k) {
        // For k = 0 on the mayor's form, fraMensagem_0 must sit in the page frame numbered 2,
        // because advicePages.at(0) is 1 and frames count from 1.
        QVERIFY(control<QWidget>(QStringLiteral("fraBarrinha"), k)->isHidden());
        QVERIFY(!control<QWidget>(QStringLiteral("fraMensagem"), k)->isHidden());
        QCOMPARE(control<QWidget>(QStringLiteral("fraMensagem"), k)->parentWidget()->objectName(),
                 QStringLiteral("%1_%2").arg(m_form->config().pageFrameName).arg(advicePages.at(k) + 1));
    }
    // No advice frame exists past the last index, so the count of frames equals the count of
    // advice pages.
    QVERIFY(!m_form->findChild<QWidget*>(QStringLiteral("fraMensagem_%1").arg(advicePages.size())));
    for (int p = 0; p < member.pages; ++p) {
        // Labels and pickers are hidden exactly on the pages outside mandatePages.
        const bool shown = mandatePages.contains(p);
        for (const char* name : {"lblInicioMandato", "dtpckrInicioMandato", "lblFimMandato", "dtpckrFimMandato"})
            QCOMPARE(control<QWidget>(QString::fromLatin1(name), p)->isHidden(), !shown);
    }
}

void TestAuthorityForms::emptyFormLeavesTheCurrentNameRule_data()
{
    QTest::addColumn<Member>("member");
    // The stored issue as "Ordem|Item|Descricao|Mensagem|Formulario".
    QTest::addColumn<QString>("row");
    QTest::newRow("mayor") << kPrefeito
                           << "G0100102|2|Nome do Prefeito Atual|Dado obrigatório não informado.|Prefeitura";
    QTest::newRow("vice-mayor") << kVice
                                << "G0100103|4|Nome do Vice-Prefeito Atual|Dado obrigatório não informado.|Prefeitura";
}

void TestAuthorityForms::emptyFormLeavesTheCurrentNameRule()
{
    QFETCH(Member, member);
    QFETCH(QString, row);
    QVERIFY(open(member));
    // A name of blanks counts as none.
    type(QStringLiteral("txtNome"), 0, QStringLiteral("   "));
    // Closing is what stores the persons and the form's open issues.
    close();
    // Exactly one Pendencias row for the form, the rule for the current person's name.
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(Ordem || '|' || Item || '|' || Descricao || '|' || Mensagem "
                                   "|| '|' || Formulario) FROM Pendencias WHERE Form = ?"),
                    {member.form}),
             QVariant(row));
    // The body row for type "01" exists after closing although no test step inserted one.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoInformacao WHERE CodigoTipoOrgao = '01'")),
             QVariant(qlonglong(1)));
    // A name of blanks stores no person at all.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM AutoridadeInformacao")), QVariant(qlonglong(0)));

    // Naming the current person gives "Dados OK".
    QVERIFY(open(member));
    // Typing a real name replaces the missing-name row with the single "Dados OK" row, Ordem
    // 99999999.
    type(QStringLiteral("txtNome"), 0, QStringLiteral("ana"));
    close();
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(Ordem) FROM Pendencias WHERE Form = ?"), {member.form}),
             QVariant(QStringLiteral("99999999")));
}

void TestAuthorityForms::mayorOnlyOnPageTwoComesBackOnPageOne()
{
    // The form is opened before the unscripted boxes are allowed, so the mayor's form must not
    // warn while it opens.
    QVERIFY(open(kPrefeito));
    m_env->dialogs().allowUnscriptedOk();
    // Page 2 is the exercise's second page; its warning on entry is answered by the unscripted OK.
    showPage(2);
    type(QStringLiteral("txtNome"), 2, QStringLiteral("jose"));
    // Leaving the name for the street box ends the name entry before closing.
    leaveTo(box(QStringLiteral("txtEndereco"), 2));
    close();
    // The name is stored in capitals with code "02", sequence "001", sex "M" and the exercise's
    // whole year as mandate.
    QCOMPARE(stored(QStringLiteral("SELECT CodigoAutoridade || '|' || SequenciaAutoridade || '|' || Nome || '|' || "
                                   "Sexo || '|' || InicioMandato || '|' || FimMandato FROM AutoridadeInformacao")),
             QVariant(QStringLiteral("02|001|JOSE|M|01/01/2008|31/12/2008")));
    // The current mayor is still unnamed, so its rule stays open.
    QCOMPARE(stored(QStringLiteral("SELECT Ordem FROM Pendencias WHERE Form = 'frmPrefeituraPrefeito'")),
             QVariant(QStringLiteral("G0100102")));

    // Reopening puts the only code-"02" person on page 1, the first page of that code, and leaves
    // page 2 empty.
    QVERIFY(open(kPrefeito));
    QCOMPARE(box(QStringLiteral("txtNome"), 1)->text(), QStringLiteral("JOSE"));
    QCOMPARE(box(QStringLiteral("txtNome"), 2)->text(), QString());
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbSexo"), 1)->text(), QStringLiteral("M"));
    // A named page opens its contact details; the number box stays closed while no telephone type
    // is chosen.
    QVERIFY(box(QStringLiteral("txtEndereco"), 1)->isEnabled());
    QVERIFY(control<platform::CommandButton>(QStringLiteral("cmdRemoverFone"), 1)->isEnabled());
    QVERIFY(!box(QStringLiteral("txtTelefone"), 1)->isEnabled());
    // Page 2, now unnamed, keeps its details closed.
    QVERIFY(!box(QStringLiteral("txtEndereco"), 2)->isEnabled());
}

void TestAuthorityForms::namedPagesAreNumberedWithinTheirCode()
{
    QVERIFY(open(kPrefeito));
    m_env->dialogs().allowUnscriptedOk();
    // Three names: page 0 gets code "01", while pages 1 and 2 share code "02" with sequences "001"
    // and "002".
    type(QStringLiteral("txtNome"), 0, QStringLiteral("ana"));
    showPage(1);
    type(QStringLiteral("txtNome"), 1, QStringLiteral("bia"));
    showPage(2);
    type(QStringLiteral("txtNome"), 2, QStringLiteral("caio"));
    leaveTo(box(QStringLiteral("txtEndereco"), 2));
    close();
    // Ordered by the fifth and sixth columns of the table; the expected text joins code, sequence
    // and name of each row.
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(CodigoAutoridade || SequenciaAutoridade || Nome) FROM "
                                   "(SELECT * FROM AutoridadeInformacao ORDER BY 5, 6)")),
             QVariant(QStringLiteral("01001ANA,02001BIA,02002CAIO")));
    // Saving again without changes writes the same persons.
    QVERIFY(open(kPrefeito));
    // The third name comes back on the third page.
    QCOMPARE(box(QStringLiteral("txtNome"), 2)->text(), QStringLiteral("CAIO"));
    close();
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(CodigoAutoridade || SequenciaAutoridade || Nome) FROM "
                                   "(SELECT * FROM AutoridadeInformacao ORDER BY 5, 6)")),
             QVariant(QStringLiteral("01001ANA,02001BIA,02002CAIO")));
}

void TestAuthorityForms::wholePersonIsStoredAndReadBack()
{
    QVERIFY(open(kVice));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("maria"));
    // Entry 0 of the sex list is stored as "F", overriding the "M" that naming sets.
    control<platform::ComboBox>(QStringLiteral("cmbSexo"), 0)->setListIndex(0);
    // Only the start is changed; the end keeps the exercise's last day, as the stored row shows.
    control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), 0)->setValue(QDate(2005, 1, 1));
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("rua a"));
    type(QStringLiteral("txtNumero"), 0, QStringLiteral("5"));
    type(QStringLiteral("txtCidade"), 0, QStringLiteral("vila"));
    // Entry 9 of the state list is stored as "MG".
    control<platform::ComboBox>(QStringLiteral("cmbEstado"), 0)->setListIndex(9);
    // Eight digits typed are shown and stored as "12345-678".
    type(QStringLiteral("txtCEP"), 0, QStringLiteral("12345678"));
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), 0);
    // The type is chosen with the combo focused, as a user would choose it.
    QVERIFY(testing::focusInto(types));
    types->setListIndex(1);
    type(QStringLiteral("txtDDD"), 0, QStringLiteral("11"));
    type(QStringLiteral("txtTelefone"), 0, QStringLiteral("1234567"));
    type(QStringLiteral("txtComplementoTelefone"), 0, QStringLiteral("ramal 10"));
    // Adding moves the typed telephone into the list.
    QTest::mouseClick(control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"), 0), Qt::LeftButton);
    type(QStringLiteral("txtEmail"), 0, QStringLiteral("m@vila"));
    leaveTo(box(QStringLiteral("txtNome"), 0));
    // A list line is the shown telephone padded to 99 characters with the type code as the 100th,
    // here '1'.
    const QString line = QStringLiteral("11 123-4567  Com RAMAL 10").leftJustified(99) + QLatin1Char('1');
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"), 0)->list(0), line);
    close();

    // The vice-mayor's code is "03".
    QCOMPARE(stored(QStringLiteral("SELECT CodigoAutoridade || '|' || Nome || '|' || Sexo || '|' || InicioMandato "
                                   "|| '|' || FimMandato FROM AutoridadeInformacao")),
             QVariant(QStringLiteral("03|MARIA|F|01/01/2005|31/12/2008")));
    QCOMPARE(stored(QStringLiteral("SELECT Endereco || '|' || Numero || '|' || Cidade || '|' || Estado || '|' || Cep "
                                   "FROM Endereco")),
             QVariant(QStringLiteral("RUA A|5|VILA|MG|12345-678")));
    QCOMPARE(stored(QStringLiteral("SELECT Email || '|' || HomePage FROM Internet")), QVariant(QStringLiteral("M@VILA|")));
    // The number keeps a trailing blank and the complement is stored in capitals, padded to 20
    // characters.
    QCOMPARE(stored(QStringLiteral("SELECT Telefone || '|' || ComplementoTelefone || '|' || CodigoTipoTelefone FROM "
                                   "Telefones")),
             QVariant(QStringLiteral("123-4567 |RAMAL 10            |1")));
    // The link row joins code "03", sequence "001" and telephone type "1".
    QCOMPARE(stored(QStringLiteral("SELECT CodigoAutoridade || SequenciaAutoridade || CodigoTipoTelefone FROM "
                                   "AutoridadeTelefone")),
             QVariant(QStringLiteral("030011")));

    // Reopening reads every stored part back into the page, the list line included.
    QVERIFY(open(kVice));
    QCOMPARE(box(QStringLiteral("txtNome"), 0)->text(), QStringLiteral("MARIA"));
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbSexo"), 0)->text(), QStringLiteral("F"));
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), 0)->valueText(),
             QStringLiteral("01/01/2005"));
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbEstado"), 0)->text(), QStringLiteral("MG"));
    QCOMPARE(box(QStringLiteral("txtCEP"), 0)->text(), QStringLiteral("12345-678"));
    QCOMPARE(box(QStringLiteral("txtEmail"), 0)->text(), QStringLiteral("M@VILA"));
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"), 0)->list(0), line);
}

void TestAuthorityForms::nameGateSetsTheSexBackAndResetsABlankPage()
{
    QVERIFY(open(kPrefeito));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose"));
    auto* sexo = control<platform::ComboBox>(QStringLiteral("cmbSexo"), 0);
    // Typing a name sets the sex to "M".
    QCOMPARE(sexo->text(), QStringLiteral("M"));
    sexo->setListIndex(0);
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("rua"));
    type(QStringLiteral("txtEmail"), 0, QStringLiteral("j@v"));
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), 0);
    QVERIFY(testing::focusInto(types));
    types->setListIndex(2);
    type(QStringLiteral("txtTelefone"), 0, QStringLiteral("12345678"));
    QTest::mouseClick(control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"), 0), Qt::LeftButton);
    // A second number is typed but not added, so the list still holds one telephone.
    types->setListIndex(2);
    type(QStringLiteral("txtTelefone"), 0, QStringLiteral("22"));
    // Correcting a letter of the name: "M" again, the type back to none,
    // the number box closed with its text (formatted when it was left),
    // the list kept.
    TextBox* nome = box(QStringLiteral("txtNome"), 0);
    QVERIFY(testing::focusInto(nome));
    QTest::keyClick(nome, Qt::Key_End);
    QTest::keyClick(nome, Qt::Key_Backspace);
    QTest::keyClicks(nome, QStringLiteral("e"));
    QCOMPARE(sexo->text(), QStringLiteral("M"));
    QCOMPARE(types->text(), QStringLiteral("(Nenhum)"));
    QVERIFY(!box(QStringLiteral("txtTelefone"), 0)->isEnabled());
    QCOMPARE(box(QStringLiteral("txtTelefone"), 0)->text(), QStringLiteral("-0022"));
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"), 0)->listCount(), 1);

    // Erasing the name and leaving resets the page.
    control<platform::ComboBox>(QStringLiteral("cmbEstado"), 0)->setListIndex(3);
    control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), 0)->setValue(QDate(2010, 5, 5));
    QVERIFY(testing::focusInto(nome));
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Backspace);
    // Erasing the whole name clears the sex selection at once, before the box is left.
    QCOMPARE(sexo->listIndex(), -1);
    // Leaving the empty name resets the page: sex "M" and disabled, the end date back to the
    // exercise's last day, contacts and list emptied, the remove button disabled.
    leaveTo(control<platform::TabControl>(kPrefeito.tabs)->tabBar());
    QCOMPARE(sexo->text(), QStringLiteral("M"));
    QVERIFY(!sexo->isEnabled());
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), 0)->valueText(),
             QStringLiteral("31/12/2008"));
    QVERIFY(box(QStringLiteral("txtEndereco"), 0)->text().isEmpty());
    QVERIFY(box(QStringLiteral("txtEmail"), 0)->text().isEmpty());
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"), 0)->listCount(), 0);
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbEstado"), 0)->text(), QStringLiteral("AP"));
    QVERIFY(!control<platform::CommandButton>(QStringLiteral("cmdRemoverFone"), 0)->isEnabled());
}

void TestAuthorityForms::exercisePagesWarnWhileTheirNameIsEmpty()
{
    // The exercise pages must warn on entry only while their name is empty; page 0 is the current
    // mayor and never warns.
    QVERIFY(open(kPrefeito));
    m_env->dialogs().allowUnscriptedOk();
    const QString warning =
        QStringLiteral("Atenção! Só preencher se o Prefeito no Exercício for diferente do Prefeito Atual");
    showPage(1);
    // One warning, with the exclamation icon, on the first entry to page 1, and focus moves to
    // that page's name.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{warning});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, platform::MsgIcon::Exclamation);
    QTRY_COMPARE(QApplication::focusWidget(), box(QStringLiteral("txtNome"), 1));
    // Blanks only: no advice (the test is untrimmed), though the page stays closed.
    QTest::keyClicks(box(QStringLiteral("txtNome"), 1), QStringLiteral(" "));
    showPage(0);
    showPage(1);
    // The page with a blank name is entered again without a second warning.
    QCOMPARE(m_env->dialogs().messageTexts().size(), 1);
    // Its details stay closed, since a blank does not open them.
    QVERIFY(!box(QStringLiteral("txtEndereco"), 1)->isEnabled());
    // Page 2 warns on every entry; page 0 never.
    showPage(2);
    showPage(0);
    showPage(2);
    // Two entries to page 2 add two more warnings, three in all.
    QCOMPARE(m_env->dialogs().messageTexts(), (QStringList{warning, warning, warning}));
}

void TestAuthorityForms::enterPressesTheDefaultButtonOfTheShownPageOnly()
{
    QVERIFY(open(kVice));
    m_env->dialogs().allowUnscriptedOk();
    type(QStringLiteral("txtNome"), 0, QStringLiteral("ana"));
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), 0);
    QVERIFY(testing::focusInto(types));
    types->setListIndex(1);
    auto* add = control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"), 0);
    // Choosing a telephone type makes the add button the default one.
    QVERIFY(add->isDefault());
    showPage(1);
    // The recorded boxes are cleared, and OK allowed again, so only the Return press below is
    // checked.
    m_env->dialogs().clear();
    m_env->dialogs().allowUnscriptedOk();
    TextBox* nome = box(QStringLiteral("txtNome"), 1);
    QTRY_COMPARE(QApplication::focusWidget(), nome);
    QTest::keyClick(nome, Qt::Key_Return);
    // Page 0's button is hidden: Enter moves on instead of adding there.
    QVERIFY(m_env->dialogs().messageTexts().isEmpty());
    // Nothing was added to page 0's list.
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"), 0)->listCount(), 0);
    // Return moved the focus away from the name box.
    QTRY_VERIFY(QApplication::focusWidget() != nome);
    // Back on page 0 it adds: the empty number is warned about.
    showPage(0);
    TextBox* numero = box(QStringLiteral("txtTelefone"), 0);
    QVERIFY(testing::focusInto(numero));
    QTest::keyClick(numero, Qt::Key_Return);
    // The only box names the missing number, and focus comes back to the number box.
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("Ao menos o número do telefone deve ser informado.")});
    QTRY_COMPARE(QApplication::focusWidget(), numero);
}

void TestAuthorityForms::viceStreetOpensTheAddressDetails()
{
    QVERIFY(open(kVice));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("ana"));
    // Named without a street: the details follow the name, open.
    QVERIFY(box(QStringLiteral("txtCidade"), 0)->isEnabled());
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("r"));
    QVERIFY(box(QStringLiteral("txtCidade"), 0)->isEnabled());
    // Erasing the street back to empty closes city and state for the vice-mayor.
    QTest::keyClick(box(QStringLiteral("txtEndereco"), 0), Qt::Key_Backspace);
    QVERIFY(!box(QStringLiteral("txtCidade"), 0)->isEnabled());
    QVERIFY(!control<platform::ComboBox>(QStringLiteral("cmbEstado"), 0)->isEnabled());
    // Telephones, e-mail and site are not the street's.
    QVERIFY(box(QStringLiteral("txtEmail"), 0)->isEnabled());
    QVERIFY(control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), 0)->isEnabled());
    close();

    // The mayor's details follow the name only.
    QVERIFY(open(kPrefeito));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose"));
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("r"));
    QTest::keyClick(box(QStringLiteral("txtEndereco"), 0), Qt::Key_Backspace);
    // The mayor's city stays open with the street erased.
    QVERIFY(box(QStringLiteral("txtCidade"), 0)->isEnabled());
}

void TestAuthorityForms::blankStreetEmptiesTheDetailsOnly()
{
    QVERIFY(open(kPrefeito));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose"));
    type(QStringLiteral("txtCidade"), 0, QStringLiteral("vila"));
    type(QStringLiteral("txtSite"), 0, QStringLiteral("www"));
    // A street of one blank counts as none.
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral(" "));
    leaveTo(box(QStringLiteral("txtNome"), 0));
    // Leaving empties the city, a detail of the street, but keeps the site, shown in capitals.
    QVERIFY(box(QStringLiteral("txtCidade"), 0)->text().isEmpty());
    QCOMPARE(box(QStringLiteral("txtSite"), 0)->text(), QStringLiteral("WWW"));
    close();
    // No address row is stored for a blank street, while the internet row keeps the site.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Endereco")), QVariant(qlonglong(0)));
    QCOMPARE(stored(QStringLiteral("SELECT HomePage FROM Internet")), QVariant(QStringLiteral("WWW")));
}

void TestAuthorityForms::lastStoredRowOfAPageWins()
{
    // The body row has no name; the persons below belong to it.
    frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                                    "SequenciaOrgao) VALUES ('0001', '2008', '01', '001')"));
    // Three rows of code "02" (sequences 001 to 003) and one of code "01" whose name is a single
    // blank.
    for (const char* row : {"02|001|A|F", "02|002|B|M", "02|003|C|X", "01|001| |F"}) {
        const QStringList v = QString::fromLatin1(row).split(QLatin1Char('|'));
        frame::db().exec(QStringLiteral("INSERT INTO AutoridadeInformacao (CodigoMunicipio, AnoExercicio, "
                                        "CodigoTipoOrgao, SequenciaOrgao, CodigoAutoridade, SequenciaAutoridade, "
                                        "Nome, Sexo) VALUES ('0001', '2008', '01', '001', ?, ?, ?, ?)"),
                         {v[0], v[1], v[2], v[3]});
    }
    QVERIFY(open(kPrefeito));
    // The code-"01" person with a blank name shows as an empty name.
    QCOMPARE(box(QStringLiteral("txtNome"), 0)->text(), QString());
    // Page 1 shows the first code-"02" row with its sex "F".
    QCOMPARE(box(QStringLiteral("txtNome"), 1)->text(), QStringLiteral("A"));
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbSexo"), 1)->text(), QStringLiteral("F"));
    // Page 2 shows the last code-"02" row; the one with sequence 002 appears on no page.
    QCOMPARE(box(QStringLiteral("txtNome"), 2)->text(), QStringLiteral("C"));
    // Any sex but "F" shows "M"; a Null mandate shows the exercise's days.
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbSexo"), 2)->text(), QStringLiteral("M"));
    // The stored mandate is Null, so the end picker shows the exercise's last day.
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), 2)->valueText(),
             QStringLiteral("31/12/2008"));
}

void TestAuthorityForms::failedSaveKeepsTheStoredPersons()
{
    QVERIFY(open(kPrefeito));
    // A first save stores a person with a street, so the person tables hold rows to compare.
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose"));
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("rua"));
    leaveTo(box(QStringLiteral("txtNome"), 0));
    close();
    // One snapshot per table of kPersonTables, in the same order, for the comparison after the
    // failure.
    QList<QList<QVariantList>> before;
    for (const QString& table : kPersonTables)
        before << testing::storedRows(frame::db(), table);
    // The open issues as they stood after the good save.
    const QVariant issues = stored(QStringLiteral("SELECT group_concat(Ordem) FROM Pendencias"));

    QVERIFY(open(kPrefeito));
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), 0);
    QVERIFY(testing::focusInto(types));
    // A telephone is added, so the next save must write to AutoridadeTelefone.
    types->setListIndex(1);
    type(QStringLiteral("txtTelefone"), 0, QStringLiteral("12345678"));
    QTest::mouseClick(control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"), 0), Qt::LeftButton);
    // The trigger aborts every insert into AutoridadeTelefone, so the save fails at that table
    // after the tables before it were written.
    frame::db().execScript(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON AutoridadeTelefone "
                                          "BEGIN SELECT RAISE(ABORT, 'falha'); END;"));
    // The error box is answered with OK.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    close();
    // The environment's end count is 1, the box names Grava_AutoridadeTelefone, and no transaction
    // is left open.
    QCOMPARE(m_env->endCount(), 1);
    QVERIFY(m_env->dialogs().boxes().at(0).text.contains(QStringLiteral("Grava_AutoridadeTelefone")));
    QCOMPARE(frame::db().transactionDepth(), 0);
    // Every person table matches its snapshot row for row, so nothing of the failed save remains.
    for (int t = 0; t < kPersonTables.size(); ++t)
        QCOMPARE(testing::storedRows(frame::db(), kPersonTables[t]), before[t]);
    // The open issues are left as they were.
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(Ordem) FROM Pendencias")), issues);
}

void TestAuthorityForms::treeNodesOpenTheBodyForms_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QStringList>("warnings");
    // Each row names a tree node, the form it must open, and the body type and sequence that
    // opening leaves in the globals.
    QTest::newRow("F0411") << "F0411" << "frmEndereco" << "01" << "001" << QStringList();
    QTest::newRow("F0412") << "F0412" << "frmPrefeituraPrefeito" << "01" << "001" << QStringList();
    QTest::newRow("F0413") << "F0413" << "frmPrefeituraVice" << "01" << "001" << QStringList();
    QTest::newRow("F0415") << "F0415" << "frmResponsavelControleInterno" << "01" << "001" << QStringList();
    QTest::newRow("F0416") << "F0416" << "frmComissaoPermanenteLicitacao" << "01" << "001" << QStringList();
    QTest::newRow("F0421") << "F0421" << "frmEndereco" << "02" << "001" << QStringList();
    QTest::newRow("F0422") << "F0422" << "frmCamaraMesaAtual" << "02" << "001" << QStringList();
    // Only the board in the exercise warns as it opens.
    QTest::newRow("F0423") << "F0423" << "frmCamaraMesaExercicio" << "02" << "001"
                           << QStringList{kSoPreencher + QStringLiteral("Presidente Atual")};
    QTest::newRow("F0425") << "F0425" << "frmResponsavelControleInterno" << "02" << "001" << QStringList();
    QTest::newRow("F0426") << "F0426" << "frmComissaoPermanenteLicitacao" << "02" << "001" << QStringList();
    // The annexed child rows open for body type "03", sequence "002", the body the test inserts.
    QTest::newRow("annexed child 2") << "F04311030022" << "frmEndereco" << "03" << "002" << QStringList();
    QTest::newRow("annexed child 5") << "F04311030025" << "frmResponsavelControleInterno" << "03" << "002"
                                     << QStringList();
    QTest::newRow("annexed child 6") << "F04311030026" << "frmComissaoPermanenteLicitacao" << "03" << "002"
                                     << QStringList();
}

void TestAuthorityForms::treeNodesOpenTheBodyForms()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, tipo);
    QFETCH(QString, seq);
    QFETCH(QStringList, warnings);
    // Unscripted OK is allowed only for the row that expects a warning; any other box fails the
    // row.
    m_env->dialogs().allowUnscriptedOk(!warnings.isEmpty());
    // A DadosGerais row for the municipality and exercise is stored before the main window is
    // made.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('0001', '2008')"));
    addBody(QStringLiteral("03"), QStringLiteral("002"), QStringLiteral("AUTARQUIA"));
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    frame::Form* opened = testing::openThroughNode(*window, node, form);
    QVERIFY(opened);
    // The form opened through the node is on screen, and its warnings match.
    QVERIFY(opened->isVisible());
    QCOMPARE(m_env->dialogs().messageTexts(), warnings);
    // Opening through the node sets both globals to the row's body.
    QCOMPARE(frame::g().gCodigoTipoOrgao, tipo);
    QCOMPARE(frame::g().gSequenciaOrgao, seq);
    // Unloads the form and destroys what it deleted later, so the next row starts without it.
    frame::FormManager::instance().unload(form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAuthorityForms::screenshotsOfEveryPage_data()
{
    QTest::addColumn<Member>("member");
    QTest::newRow("mayor") << kPrefeito;
    QTest::newRow("vice-mayor") << kVice;
    QTest::newRow("internal control") << kControle;
    QTest::newRow("bidding committee") << kComissao;
    QTest::newRow("current board") << kMesaAtual;
    QTest::newRow("board in the exercise") << kMesaExercicio;
}

void TestAuthorityForms::screenshotsOfEveryPage()
{
    QFETCH(Member, member);
    // When this helper reports true the test ends at once, without opening the form.
    if (testing::pagePicturesTakenOnX(member.form, member.pages))
        return;
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(open(member));
    // The caption starts with "Câmara - " for body type "02" and with "Prefeitura - " for every
    // other type.
    m_form->setModuloCaption((member.tipo == u"02" ? QStringLiteral("Câmara - ") : QStringLiteral("Prefeitura - "))
                             + m_form->windowTitle());
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose da silva"));
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("rua das flores"));
    type(QStringLiteral("txtCEP"), 0, QStringLiteral("12345678"));
    leaveTo(box(QStringLiteral("txtNome"), 0));
    // Pictures each page of the form's tab control under the form's name.
    QVERIFY(testing::picturePages(*m_form, *control<platform::TabControl>(member.tabs), member.form));
}

void TestAuthorityForms::headingsFollowTheBodyType_data()
{
    QTest::addColumn<Member>("member");
    QTest::addColumn<QString>("tipo");
    // Object name of the heading label each page carries.
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("titles");
    const QString atual = QStringLiteral("Responsável pelo Controle Interno Atual ");
    const QString exercicio = QStringLiteral("Responsável pelo Controle Interno no Exercício ");
    const QString presidente = QStringLiteral("Comissão Permanente de Licitação Atual - Presidente ");
    const QString presidenteExercicio = QStringLiteral("Comissão Permanente de Licitação no Exercício - Presidente ");
    const QString control = QStringLiteral("pnlResponsavel");
    const QString committee = QStringLiteral("pnlCPLPresidente");
    // The numbers follow the body type: 7 and 8 for the city hall and the autarchy, " 6" and " 7"
    // with a leading blank for the council, 9 and 10 for the foundation.
    QTest::newRow("internal control, city hall") << kControle << "01" << control
                                                 << QStringList{"7 - " + atual, "8 - " + exercicio};
    QTest::newRow("internal control, council") << kControle << "02" << control
                                               << QStringList{" 6 - " + atual, " 7 - " + exercicio};
    QTest::newRow("internal control, autarchy") << kControle << "03" << control
                                                << QStringList{"7 - " + atual, "8 - " + exercicio};
    QTest::newRow("internal control, foundation") << kControle << "05" << control
                                                  << QStringList{"9 - " + atual, "10 - " + exercicio};
    // The committee's numbers are two higher than internal control's for the same body type, e.g.
    // 9 and 10 for the city hall.
    QTest::newRow("committee, city hall") << kComissao << "01" << committee
                                          << QStringList{"9 - " + presidente, "10 - " + presidenteExercicio};
    QTest::newRow("committee, council") << kComissao << "02" << committee
                                        << QStringList{" 8 - " + presidente, " 9 - " + presidenteExercicio};
    QTest::newRow("committee, mixed economy") << kComissao << "04" << committee
                                              << QStringList{"11 - " + presidente, "12 - " + presidenteExercicio};
    // The board headings share one number and differ by office; there are two blanks before the
    // dash.
    QTest::newRow("current board") << kMesaAtual << "02" << "lblTitulo"
                                   << QStringList{"2.1 - Mesa da Câmara Atual  - Presidente ",
                                                  "2.1 - Mesa da Câmara Atual  - Vice-Presidente ",
                                                  "2.1 - Mesa da Câmara Atual  - Primeiro Secretário ",
                                                  "2.1 - Mesa da Câmara Atual  - Segundo Secretário "};
    QTest::newRow("board in the exercise")
        << kMesaExercicio << "02" << "lblTitulo"
        << QStringList{"3.1 - Mesa da Câmara no Exercício  - Presidente ",
                       "3.1 - Mesa da Câmara no Exercício  - Vice-Presidente ",
                       "3.1 - Mesa da Câmara no Exercício  - Primeiro Secretário ",
                       "3.1 - Mesa da Câmara no Exercício  - Segundo Secretário "};
}

void TestAuthorityForms::headingsFollowTheBodyType()
{
    QFETCH(Member, member);
    QFETCH(QString, tipo);
    QFETCH(QString, heading);
    QFETCH(QStringList, titles);
    m_env->dialogs().allowUnscriptedOk();
    // Opens for the row's body type rather than the member's default.
    QVERIFY(open(member, tipo, QStringLiteral("001")));
    QStringList shown;
    // Collects the caption of each page's heading label in page order.
    for (int p = 0; p < member.pages; ++p)
        shown << control<platform::Label>(heading, p)->caption();
    QCOMPARE(shown, titles);
}

void TestAuthorityForms::closingStoresThePersonsAndTheirOpenIssues_data()
{
    QTest::addColumn<Member>("member");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QString>("razao");  // the body's row, none when null
    // The name typed on each page, by index; nameEachPage skips empty entries.
    QTest::addColumn<QStringList>("names");
    // The persons of the body type after closing, as persons() formats them.
    QTest::addColumn<QStringList>("stored");
    // The form's open issue rows after closing.
    QTest::addColumn<QStringList>("issues");
    using testing::issueRow;
    const QString atual = QStringLiteral("Responsável pelo Controle Interno Atual - Nome");
    const QString exercicio = QStringLiteral("Responsável pelo Controle Interno no Exercício - Nome");
    const QString year = QStringLiteral("|01/01/2008|31/12/2008");
    const QString ok = QStringLiteral("99999999");
    const QString dadosOk = QStringLiteral("Dados OK");

    // A name of blanks counts as none.
    QTest::newRow("internal control, city hall, nobody named")
        << kControle << "01" << "001" << QString() << QStringList{"   ", ""} << QStringList()
        << QStringList{issueRow("G0100104", "7", atual, kObrigatorio, "Prefeitura"),
                       issueRow("G0100105", "8", exercicio, kObrigatorio, "Prefeitura")};
    // Internal control's codes are "05" and "06"; their dates stay empty since that form shows no
    // mandate.
    QTest::newRow("internal control, city hall, both named")
        << kControle << "01" << "001" << QString() << QStringList{"ana", "bia"}
        << QStringList{"05|001|ANA||", "06|001|BIA||"}
        << QStringList{issueRow(ok, "7", dadosOk, " ", "Prefeitura")};
    // The exercise's page is left empty as its advice says; the rule holds.
    QTest::newRow("internal control, city hall, the current officer only")
        << kControle << "01" << "001" << QString() << QStringList{"ana", ""} << QStringList{"05|001|ANA||"}
        << QStringList{issueRow("G0100105", "8", exercicio, kObrigatorio, "Prefeitura")};
    // For the council only the current officer is required: one issue, item 6, form "Câmara".
    QTest::newRow("internal control, council, nobody named")
        << kControle << "02" << "001" << QString() << QStringList{"", ""} << QStringList()
        << QStringList{issueRow("H0200104", "6", atual, kObrigatorio, "Câmara")};
    QTest::newRow("internal control, council, the current officer named")
        << kControle << "02" << "001" << QString() << QStringList{"ana", ""} << QStringList{"05|001|ANA||"}
        << QStringList{issueRow(ok, "6", dadosOk, " ", "Câmara")};
    // A foundation body with a name adds ": FUNDACAO X" to the description, and its form reads
    // "Anexo B".
    QTest::newRow("internal control, foundation, only the exercise's officer")
        << kControle << "05" << "002" << "FUNDACAO X" << QStringList{"", "bia"} << QStringList{"06|001|BIA||"}
        << QStringList{issueRow("L0500204", "9", atual + ": FUNDACAO X", kObrigatorio, "Anexo B")};
    QTest::newRow("internal control, autarchy, named")
        << kControle << "03" << "001" << "AUTARQUIA" << QStringList{"ana", ""} << QStringList{"05|001|ANA||"}
        << QStringList{issueRow(ok, "7", dadosOk, " ", "Anexo A")};
    // The committee stores codes "07" and "09" with the exercise's dates and leaves no issue rows.
    QTest::newRow("committee, both named") << kComissao << "01" << "001" << QString() << QStringList{"ana", "bia"}
                                           << QStringList{"07|001|ANA" + year, "09|001|BIA" + year} << QStringList();
    QTest::newRow("committee, nobody named")
        << kComissao << "02" << "001" << QString() << QStringList{"", ""} << QStringList() << QStringList();
    // The current board requires only the President's name.
    QTest::newRow("current board, nobody named")
        << kMesaAtual << "02" << "001" << QString() << QStringList{"", "", "", ""} << QStringList()
        << QStringList{issueRow("H0200102", "2.1", "Nome do Presidente Atual", kObrigatorio, "Câmara")};
    QTest::newRow("current board, the President named")
        << kMesaAtual << "02" << "001" << QString() << QStringList{"ana"} << QStringList{"11|001|ANA" + year}
        << QStringList{testing::okRow("Câmara")};
    // A Vice-President alone (code "12") leaves the President's rule open.
    QTest::newRow("current board, the Vice-President alone")
        << kMesaAtual << "02" << "001" << QString() << QStringList{"", "bia"} << QStringList{"12|001|BIA||"}
        << QStringList{issueRow("H0200102", "2.1", "Nome do Presidente Atual", kObrigatorio, "Câmara")};
    // The exercise board's codes run from "15" to "18" by page, and it leaves no issue rows.
    QTest::newRow("board in the exercise, the First Secretary alone")
        << kMesaExercicio << "02" << "001" << QString() << QStringList{"", "", "caio"}
        << QStringList{"17|001|CAIO||"} << QStringList();
    // Only the President's page keeps a mandate: code "15" with dates, "18" without.
    QTest::newRow("board in the exercise, President and Second Secretary")
        << kMesaExercicio << "02" << "001" << QString() << QStringList{"ana", "", "", "davi"}
        << QStringList{"15|001|ANA" + year, "18|001|DAVI||"} << QStringList();
}

void TestAuthorityForms::closingStoresThePersonsAndTheirOpenIssues()
{
    QFETCH(Member, member);
    QFETCH(QString, tipo);
    QFETCH(QString, seq);
    QFETCH(QString, razao);
    QFETCH(QStringList, names);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, issues);
    // A body row is inserted only when the row names one; otherwise closing must create it.
    if (!razao.isNull())
        addBody(tipo, seq, razao);
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(open(member, tipo, seq));
    nameEachPage(names);
    close();
    // Stored persons of the body type, in code and sequence order.
    QCOMPARE(persons(tipo), stored);
    // The form's open issues are compared in full with the row's list.
    QCOMPARE(testing::openIssues(member.form), issues);
    // The body's row is there, made of its key when it was missing.
    QCOMPARE(this->stored(QStringLiteral("SELECT count(*) FROM OrgaoInformacao WHERE CodigoTipoOrgao = ? "
                                         "AND SequenciaOrgao = ?"),
                          {tipo, seq}),
             QVariant(qlonglong(1)));

    // Closed again: the same persons, one set of open issues.
    QVERIFY(open(member, tipo, seq));
    // Closing with no change must neither duplicate the persons nor add a second set of issue
    // rows.
    close();
    QCOMPARE(persons(tipo), stored);
    QCOMPARE(testing::openIssues(member.form), issues);
}

void TestAuthorityForms::annexedBodyMarksItsFourthRegistryRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVariant>("marked");
    // Five rows are numbered 30 to 34, and the fourth of them is 33; three rows (30 to 32) have no
    // fourth, so none is marked.
    QTest::newRow("five rows: the fourth") << 5 << QVariant(QStringLiteral("33"));
    QTest::newRow("three rows: none") << 3 << QVariant();
}

void TestAuthorityForms::annexedBodyMarksItsFourthRegistryRow()
{
    QFETCH(int, rows);
    QFETCH(QVariant, marked);
    // Stored out of order; a neighbour body has rows on both sides.
    const QString insert = QStringLiteral("INSERT INTO Formularios (CodigoMunicipio, AnoExercicio, NumeroOrdem, "
                                          "CodigoTipoOrgao, SequenciaOrgao, NomeFormulario, FoiCarregado) "
                                          "VALUES ('0001', '2008', ?, ?, ?, 'x', 'N')");
    // Inserted from the highest number down, so the insertion order is the reverse of the number
    // order.
    for (int n = rows - 1; n >= 0; --n)
        frame::db().exec(insert, {30 + n, QStringLiteral("03"), QStringLiteral("001")});
    // Rows of body "03"/"002" lie on both sides of 30 to 34; none of them may be marked.
    for (int n : {25, 26, 27, 28, 40})
        frame::db().exec(insert, {n, QStringLiteral("03"), QStringLiteral("002")});
    addBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("AUTARQUIA"));
    // Opening internal control for body "03"/"001" marks the loaded row, which the query returns
    // as text.
    QVERIFY(open(kControle, QStringLiteral("03"), QStringLiteral("001")));
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(NumeroOrdem) FROM Formularios WHERE FoiCarregado = 'S'")),
             marked);
}

void TestAuthorityForms::entryWarnings_data()
{
    QTest::addColumn<Member>("member");
    // Pages visited in order after opening.
    QTest::addColumn<QList<int>>("visits");
    QTest::addColumn<QStringList>("warnings");
    const QString responsavel = kSoPreencher + QStringLiteral("Responsável Atual");
    // Internal control warns on each entry to its second page, twice for visits 1, 0, 1, and never
    // on page 0.
    QTest::newRow("internal control, on its second page each time")
        << kControle << QList<int>{1, 0, 1} << QStringList{responsavel, responsavel};
    QTest::newRow("committee") << kComissao << QList<int>{1, 0}
                               << QStringList{kSoPreencher + QStringLiteral("Presidente Atual")};
    // The current board never warns, whichever page is shown.
    QTest::newRow("current board, never") << kMesaAtual << QList<int>{1, 2, 3, 0} << QStringList();
    // The exercise board warns on every page with its own office, page 0 too when it is entered
    // again.
    QTest::newRow("board in the exercise, every page naming its office")
        << kMesaExercicio << QList<int>{1, 2, 3, 0}
        << QStringList{kSoPreencher + QStringLiteral("Vice-Presidente Atual"),
                       kSoPreencher + QStringLiteral("Primeiro Secretário Atual"),
                       kSoPreencher + QStringLiteral("Segundo Secretário Atual"),
                       kSoPreencher + QStringLiteral("Presidente Atual")};
}

void TestAuthorityForms::entryWarnings()
{
    QFETCH(Member, member);
    QFETCH(QList<int>, visits);
    QFETCH(QStringList, warnings);
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(open(member));
    // Boxes from the opening are cleared, so only the visits are counted.
    m_env->dialogs().clear();
    m_env->dialogs().allowUnscriptedOk();
    for (int page : visits)
        showPage(page);
    QCOMPARE(m_env->dialogs().messageTexts(), warnings);
    // Every recorded box carries the exclamation icon.
    for (const testing::RecordedBox& shown : m_env->dialogs().boxes())
        QCOMPARE(shown.icon, platform::MsgIcon::Exclamation);
}

void TestAuthorityForms::committeeKeepsOnlyItsOwnCodes()
{
    const QString tipo = QStringLiteral("01");
    // A body row without a name; the persons below belong to it.
    addBody(tipo, QStringLiteral("001"), QString());
    // Code "07" has both dates Null; code "09" has its own dates.
    addPerson(tipo, QStringLiteral("07"), QStringLiteral("ANA"), QVariant(), QVariant());
    addPerson(tipo, QStringLiteral("09"), QStringLiteral("BIA"), QStringLiteral("01/03/2008"),
              QStringLiteral("30/06/2008"));
    // Codes outside the committee's, each with only an end date; closing must leave them as
    // stored.
    for (const char* code : {"01", "05", "11", "19"})
        addPerson(tipo, QString::fromLatin1(code), QStringLiteral("OUTRO ") + QString::fromLatin1(code), QVariant(),
                  QStringLiteral("31/12/2008"));
    // Snapshot of the registry table, which opening and closing this form must leave unchanged.
    const QList<QVariantList> registry = testing::storedRows(frame::db(), QStringLiteral("Formularios"));

    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(open(kComissao));
    // Null dates show the exercise's first and last days.
    QCOMPARE(shownPerson(0), QStringLiteral("ANA|01/01/2008|31/12/2008"));
    QCOMPARE(shownPerson(1), QStringLiteral("BIA|01/03/2008|30/06/2008"));
    close();

    // After closing the other codes are untouched and code "07" now holds the exercise's dates,
    // written from what its pickers showed.
    QCOMPARE(persons(tipo), (QStringList{"01|001|OUTRO 01||31/12/2008", "05|001|OUTRO 05||31/12/2008",
                                         "07|001|ANA|01/01/2008|31/12/2008", "09|001|BIA|01/03/2008|30/06/2008",
                                         "11|001|OUTRO 11||31/12/2008", "19|001|OUTRO 19||31/12/2008"}));
    // The committee leaves no issue rows.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Pendencias")), QVariant(qlonglong(0)));
    QCOMPARE(testing::storedRows(frame::db(), QStringLiteral("Formularios")), registry);
}

void TestAuthorityForms::boardShowsAndStoresThePresidentsMandateOnly()
{
    const QString tipo = QStringLiteral("02");
    // A council body without a name; codes "11" and "12" are the current board, "15" the exercise
    // board.
    addBody(tipo, QStringLiteral("001"), QString());
    addPerson(tipo, QStringLiteral("11"), QStringLiteral("ANA"), QStringLiteral("01/02/2007"),
              QStringLiteral("31/01/2009"));
    addPerson(tipo, QStringLiteral("12"), QStringLiteral("BIA"), QStringLiteral("01/02/2007"),
              QStringLiteral("31/01/2009"));
    addPerson(tipo, QStringLiteral("15"), QStringLiteral("CAIO"), QStringLiteral("01/01/2008"),
              QStringLiteral("30/06/2008"));

    // No box is allowed here, so the current board must open without a warning.
    QVERIFY(open(kMesaAtual));
    // The Vice-President's stored dates are never read.
    QCOMPARE(shownPerson(0), QStringLiteral("ANA|01/02/2007|31/01/2009"));
    // The Vice-President's page shows the exercise's days, not its stored 2007 to 2009 dates.
    QCOMPARE(shownPerson(1), QStringLiteral("BIA|01/01/2008|31/12/2008"));
    // The two unnamed pages show an empty name and the exercise year.
    for (int p = 2; p < 4; ++p)
        QCOMPARE(shownPerson(p), QStringLiteral("|01/01/2008|31/12/2008"));
    close();
    // Closing empties the Vice-President's dates, keeps the President's, and leaves code "15" as
    // it was.
    const QStringList afterCurrent{"11|001|ANA|01/02/2007|31/01/2009", "12|001|BIA||",
                                   "15|001|CAIO|01/01/2008|30/06/2008"};
    QCOMPARE(persons(tipo), afterCurrent);

    // The board in the exercise shows and stores its own codes only.
    m_env->dialogs().allowUnscriptedOk();
    // The exercise board's first page shows code "15" with its stored dates; its second page is
    // unnamed.
    QVERIFY(open(kMesaExercicio));
    QCOMPARE(shownPerson(0), QStringLiteral("CAIO|01/01/2008|30/06/2008"));
    QCOMPARE(shownPerson(1), QStringLiteral("|01/01/2008|31/12/2008"));
    close();
    // Closing the exercise board changes no row.
    QCOMPARE(persons(tipo), afterCurrent);
}

void TestAuthorityForms::hiddenPickersFollowTheName()
{
    QVERIFY(open(kMesaAtual));
    showPage(1);
    auto* inicio = control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), 1);
    // The Vice-President's picker is hidden and disabled while the name is empty.
    QVERIFY(inicio->isHidden());
    QVERIFY(!inicio->isEnabled());
    type(QStringLiteral("txtNome"), 1, QStringLiteral("bia"));
    // Naming enables it, though it stays hidden.
    QVERIFY(inicio->isEnabled());
    inicio->setValue(QDate(2010, 5, 5));
    TextBox* nome = box(QStringLiteral("txtNome"), 1);
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Backspace);
    // Erasing the name disables it at once.
    QVERIFY(!inicio->isEnabled());
    leaveTo(control<platform::TabControl>(kMesaAtual.tabs)->tabBar());
    // Leaving the empty name puts the changed start back to the exercise's first day.
    QCOMPARE(inicio->valueText(), QStringLiteral("01/01/2008"));
}

void TestAuthorityForms::tabOrderPlacesTheShownPickers_data()
{
    QTest::addColumn<Member>("member");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    // Tab order after the name where the pickers show: sex, both pickers, street, number.
    const QStringList withPickers{"cmbSexo", "dtpckrInicioMandato", "dtpckrFimMandato", "txtEndereco", "txtNumero"};
    // Where the pickers are hidden, Tab goes from sex straight to the street.
    const QStringList withoutPickers{"cmbSexo", "txtEndereco", "txtNumero"};
    QTest::newRow("internal control") << kControle << 0 << withoutPickers;
    QTest::newRow("committee, page 2") << kComissao << 1 << withPickers;
    QTest::newRow("current board, President") << kMesaAtual << 0 << withPickers;
    QTest::newRow("current board, Vice-President") << kMesaAtual << 1 << withoutPickers;
    QTest::newRow("board in the exercise, Second Secretary") << kMesaExercicio << 3 << withoutPickers;
}

void TestAuthorityForms::tabOrderPlacesTheShownPickers()
{
    QFETCH(Member, member);
    QFETCH(int, page);
    QFETCH(QStringList, order);
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(open(member));
    showPage(page);
    // Naming opens the page, so the controls after the name can take focus.
    type(QStringLiteral("txtNome"), page, QStringLiteral("ana"));
    for (const QString& name : order) {
        QVERIFY(testing::tabOut());
        QWidget* expected = control<QWidget>(name, page);
        QWidget* focused = QApplication::focusWidget();
        // A child of the expected control, such as a picker's inner edit box, also counts as
        // reached.
        QVERIFY2(focused == expected || expected->isAncestorOf(focused), qPrintable(name));
    }
}

void TestAuthorityForms::blankStreetTakesTheContactsWithIt()
{
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(open(kControle));
    // Page 0 keeps its site, so the test can show that page 1's reset leaves page 0 alone.
    type(QStringLiteral("txtNome"), 0, QStringLiteral("ana"));
    type(QStringLiteral("txtSite"), 0, QStringLiteral("www"));
    showPage(1);
    type(QStringLiteral("txtNome"), 1, QStringLiteral("bia"));
    type(QStringLiteral("txtEndereco"), 1, QStringLiteral("rua"));
    type(QStringLiteral("txtCidade"), 1, QStringLiteral("vila"));
    control<platform::ComboBox>(QStringLiteral("cmbEstado"), 1)->setListIndex(3);
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), 1);
    QVERIFY(testing::focusInto(types));
    types->setListIndex(1);
    type(QStringLiteral("txtTelefone"), 1, QStringLiteral("12345678"));
    QTest::mouseClick(control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"), 1), Qt::LeftButton);
    // A type is chosen again after adding, so the reset must set it back to none.
    types->setListIndex(1);
    type(QStringLiteral("txtEmail"), 1, QStringLiteral("b@v"));
    type(QStringLiteral("txtSite"), 1, QStringLiteral("site"));

    TextBox* street = box(QStringLiteral("txtEndereco"), 1);
    QVERIFY(testing::focusInto(street));
    QTest::keyClick(street, Qt::Key_Backspace);
    leaveTo(box(QStringLiteral("txtNome"), 1));
    // Leaving the page's name box with the street erased empties city, e-mail and site on that
    // page.
    for (const char* name : {"txtCidade", "txtEmail", "txtSite"})
        QVERIFY2(box(QString::fromLatin1(name), 1)->text().isEmpty(), name);
    // The telephone list is emptied too, while the remove button stays enabled.
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"), 1)->listCount(), 0);
    QVERIFY(control<platform::CommandButton>(QStringLiteral("cmdRemoverFone"), 1)->isEnabled());
    QCOMPARE(types->text(), QStringLiteral("(Nenhum)"));
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbEstado"), 1)->text(), QStringLiteral("AP"));
    // The first page's site is untouched.
    QCOMPARE(box(QStringLiteral("txtSite"), 0)->text(), QStringLiteral("WWW"));
    close();
    // No telephone row is stored, and the only internet row is the first page's, with an empty
    // e-mail.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Telefones")), QVariant(qlonglong(0)));
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(Email || '|' || HomePage) FROM Internet")),
             QVariant(QStringLiteral("|WWW")));
}

void TestAuthorityForms::telephoneOfAnUnknownTypeIsNotShownAndGoes()
{
    const QString tipo = QStringLiteral("01");
    addBody(tipo, QStringLiteral("001"), QString());
    addPerson(tipo, QStringLiteral("05"), QStringLiteral("ANA"), QVariant(), QVariant());
    // Telephones of types 3 and 7, each with a code equal to its type and linked to the internal
    // control person "05".
    for (int type : {3, 7}) {
        frame::db().exec(QStringLiteral("INSERT INTO Telefones (CodigoMunicipio, AnoExercicio, CodigoTelefone, "
                                        "CodigoTipoTelefone, DDD, Telefone, ComplementoTelefone) "
                                        "VALUES ('0001', '2008', ?, ?, '11', ?, '')"),
                         {type, type, QStringLiteral("1234-000") + QString::number(type)});
        frame::db().exec(QStringLiteral("INSERT INTO AutoridadeTelefone (CodigoMunicipio, AnoExercicio, "
                                        "CodigoTipoOrgao, SequenciaOrgao, CodigoAutoridade, SequenciaAutoridade, "
                                        "CodigoTelefone, CodigoTipoTelefone) "
                                        "VALUES ('0001', '2008', '01', '001', '05', '001', ?, ?)"),
                         {type, type});
    }
    QVERIFY(open(kControle));
    auto* list = control<platform::ListBox>(QStringLiteral("lstTelefone"), 0);
    // Only the type-3 telephone is listed; type 7 is not shown.
    QCOMPARE(list->listCount(), 1);
    QVERIFY(list->list(0).startsWith(QStringLiteral("11 1234-0003 Cel")));
    close();
    // After closing only the type-3 telephone remains in Telefones; the one not shown is gone.
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(Telefone || '|' || CodigoTipoTelefone) FROM Telefones")),
             QVariant(QStringLiteral("1234-0003|3")));
}

void TestAuthorityForms::postcodeKeepsTheCommaFlagOfTheNumberBox_data()
{
    QTest::addColumn<Member>("member");
    QTest::newRow("internal control") << kControle;
    QTest::newRow("head of an annexed body")
        << Member{QStringLiteral("frmAnexosDirigente"), QStringLiteral("tbstrpAnexosDirigente"), 3, QStringLiteral("04")};
}

void TestAuthorityForms::postcodeKeepsTheCommaFlagOfTheNumberBox()
{
    QFETCH(Member, member);
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(open(member));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("ana"));
    TextBox* cep = box(QStringLiteral("txtCEP"), 0);
    // One comma while the flag is clear; too short a postcode is refused.
    type(QStringLiteral("txtCEP"), 0, QStringLiteral("1,2,3"));
    // "1,2,3" keeps its first comma only and becomes "1,23".
    QCOMPARE(cep->text(), QStringLiteral("1,23"));
    leaveTo(box(QStringLiteral("txtNome"), 0));
    // Leaving the too-short postcode warns once and empties the box.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Nº do CEP inválido!")});
    QVERIFY(cep->text().isEmpty());
    // The next visit of the postcode does not clear the flag...
    type(QStringLiteral("txtCEP"), 0, QStringLiteral("4,5"));
    // The next entry refuses every comma, so "4,5" becomes "45".
    QCOMPARE(cep->text(), QStringLiteral("45"));
    // ...a visit of the telephone number does.
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), 0);
    QVERIFY(testing::focusInto(types));
    types->setListIndex(1);
    // Visiting the telephone number box clears the flag, so "6,7" keeps its comma.
    QVERIFY(testing::focusInto(box(QStringLiteral("txtTelefone"), 0)));
    type(QStringLiteral("txtCEP"), 0, QStringLiteral("6,7"));
    QCOMPARE(cep->text(), QStringLiteral("6,7"));
}

void TestAuthorityForms::nothingIsEditedOrStoredOutsideTheCityHallMode()
{
    // The consultation mode is set before the form opens.
    frame::g().gModo = QStringLiteral("CONSULTA");
    QVERIFY(open(kControle));
    // The frames numbered 1 and 2 are disabled, so nothing on them can be edited.
    for (int p = 1; p <= 2; ++p)
        QVERIFY(!control<QWidget>(QStringLiteral("ssfraRespControleInterno"), p)->isEnabled());
    // No warning on the empty second page: the scripted dialogs fail on any box.
    showPage(1);
    close();
    // The mode is set back to "PREFEITURA" before the checks.
    frame::g().gModo = QStringLiteral("PREFEITURA");
    // The consultation mode marks no registry row, creates no body row and stores no issue.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Formularios WHERE FoiCarregado = 'S'")),
             QVariant(qlonglong(0)));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoInformacao")), QVariant(qlonglong(0)));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Pendencias")), QVariant(qlonglong(0)));
}

void TestAuthorityForms::boardWarningOnlyWhenMovingBetweenForms()
{
    // A DadosGerais row for the municipality and exercise is stored before the main window is
    // made.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('0001', '2008')"));
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    platform::TreeView* tree = window->tree();
    // The warning is a real window over the main one: closing it gives the
    // main window back its activation.
    bool inBox = false;
    // Each recorded box is also shown as a real warning over the main window; the flag stops a box
    // raised while one is shown from opening another.
    m_env->dialogs().onBox([&](const testing::RecordedBox&) {
        if (inBox)
            return;
        inBox = true;
        const bool shown =
            testing::showBoxOver(*window, QMessageBox::Warning, QStringLiteral("ZUVO"), QStringLiteral("Atenção"));
        inBox = false;
        // A failure inside the callback ends only the callback, but the test is still recorded as
        // failed.
        QVERIFY(shown);
    });
    m_env->dialogs().allowUnscriptedOk();
    const QString warning = kSoPreencher + QStringLiteral("Presidente Atual");
    // Opening the exercise board through its node gives the first warning.
    testing::clickNode(*tree, QStringLiteral("F0423"));
    QCoreApplication::processEvents();
    // Events are processed first, so the warning from activation has arrived.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{warning});

    // Moving to another form and back is an activation: the warning again.
    testing::clickNode(*tree, QStringLiteral("F011"));
    // The board stays loaded while another form is shown; its sub-window is its parent widget.
    auto* board = frame::FormManager::instance().find(kMesaExercicio.form);
    QVERIFY(board);
    auto* area = window->findChild<QMdiArea*>(QStringLiteral("mdiArea"));
    QVERIFY(area);
    // Making the board's sub-window active again is an activation, so the warning comes a second
    // time.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(board->parentWidget()));
    QCoreApplication::processEvents();
    QCOMPARE(m_env->dialogs().messageTexts(), (QStringList{warning, warning}));
    // The callback is removed before the forms are unloaded, so no box raised while they close is
    // shown over the window.
    m_env->dialogs().onBox({});
    // Both forms this test opened are unloaded, and what they deleted later is destroyed before
    // cleanup.
    frame::FormManager::instance().unload(QStringLiteral("frmInformacoesGerais"));
    frame::FormManager::instance().unload(kMesaExercicio.form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A full QApplication is made, since the tests show widgets, move focus and click.
QTEST_MAIN(TestAuthorityForms)
#include "tst_authorityforms.moc"
