/*
 * Qt Test suite that drives the frmAnexosDirigente form with real mouse clicks and keystrokes,
 * then checks its widgets and the rows it leaves in the database. init builds a fresh
 * TestEnvironment for municipality 0001 and exercise 2008 before each test. Each test registers
 * bodies with addAnnexedBody, opens the form with open, edits controls found by control and box,
 * and calls close, which is when the form stores its data. Controls carry the page index as a
 * suffix: page 0 holds the current head and pages 1 and 2 hold heads of the exercise. cleanup
 * deletes any form still alive and flushes deferred deletes before the environment is dropped.
 */
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "support/AnnexedBody.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/KeyDriver.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using frame::db;
using frame::g;
using testing::queryRows;

namespace {

// Registry name of the form under test, used to open and close it and to filter its rows in
// Pendencias and the open-issue list.
const QString kForm = QStringLiteral("frmAnexosDirigente");

// Tables that failedSaveKeepsTheStoredHeads snapshots and compares after a failed save; a table
// left out of this list is not covered by that comparison.
const QStringList kPersonTables = {QStringLiteral("AutoridadeInformacao"), QStringLiteral("AutoridadeEndereco"),
                                   QStringLiteral("AutoridadeInternet"),   QStringLiteral("AutoridadeTelefone"),
                                   QStringLiteral("Endereco"),             QStringLiteral("Internet"),
                                   QStringLiteral("Telefones"),            QStringLiteral("Pendencias")};

}  // namespace

// QTest runs each private slot between init and cleanup, and runs a slot with a _data twin once
// per row of that table.
class TestFrmAnexosDirigente : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithThreeHeadsByBodyType_data();
    void opensWithThreeHeadsByBodyType();
    void currentHeadNameIsTheRule_data();
    void currentHeadNameIsTheRule();
    void headsAreStoredByPageAndReadBack();
    void storedHeadsFillThePages();
    void blankNameResetsThePageToTheFirstOfJanuary();
    void blankStreetEmptiesTheAddressOnly();
    void telephoneLineIsStoredByItsColumns();
    void failedSaveKeepsTheStoredHeads();
    void childThreeOpensTheHeadsOfItsBody();
    void screenshotsOfEveryPage();

private:
    // The defaults, type 04 and sequence 002, match the body that addHead writes to and that most
    // tests register.
    frame::Form* open(const QString& tipo = QStringLiteral("04"), const QString& seq = QStringLiteral("002"));
    void close() { testing::closeForm(kForm); }
    template <class T>
    T* control(const QString& name, int page) const
    {
        // Widgets are named base_page, so txtNome on page 2 is looked up as txtNome_2;
        // qobject_cast gives null if that widget is not a T.
        return qobject_cast<T*>(testing::controlNamed(m_form, name + QLatin1Char('_') + QString::number(page)));
    }
    platform::TextBox* box(const QString& name, int page) const { return control<platform::TextBox>(name, page); }
    void showPage(int page);
    /// Clicks into a box of a page (which selects its text), types the keys
    /// over it and leaves it with Tab.
    void type(const QString& name, int page, const QString& keys);
    void addHead(const QString& codigo, const QString& seq, const QString& nome, const QVariant& inicio,
                 const QVariant& fim);

    // Owns the database and the dialog stubs for one test; init recreates it and cleanup destroys
    // it last.
    std::unique_ptr<testing::TestEnvironment> m_env;
    // QPointer becomes null if the form is destroyed elsewhere, so cleanup only deletes a form
    // that still exists.
    QPointer<frame::Form> m_form;
};

void TestFrmAnexosDirigente::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    // Every row these tests insert or expect uses municipality 0001 and year 2008, so the date
    // pickers default to 01/01/2008 and 31/12/2008.
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    // The manager is reset before forms are registered and created, so no form from an earlier
    // test carries over.
    frame::FormManager::instance().reset();
    app::registerAllForms();
    frame::CriaFormularios();
}

void TestFrmAnexosDirigente::cleanup()
{
    // The form is deleted first, then the manager is reset, then DeferredDelete events run so
    // widgets queued with deleteLater are gone before the environment and its database go.
    if (m_form)
        delete m_form.data();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

// Keeps the result in m_form for control, box and cleanup; a null result fails the callers'
// QVERIFY.
frame::Form* TestFrmAnexosDirigente::open(const QString& tipo, const QString& seq)
{
    m_form = testing::openForm(kForm, tipo, seq);
    return m_form;
}

// Clicks the centre of the tab's rectangle as a user would, then polls currentPage until it
// matches or kWindowDeadline expires.
void TestFrmAnexosDirigente::showPage(int page)
{
    auto* tabs = qobject_cast<platform::TabControl*>(testing::controlNamed(m_form, "tbstrpAnexosDirigente"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
    QTRY_COMPARE_WITH_TIMEOUT(tabs->currentPage(), page, testing::kWindowDeadline);
}

void TestFrmAnexosDirigente::type(const QString& name, int page, const QString& keys)
{
    platform::TextBox* field = box(name, page);
    QTest::mouseClick(field, Qt::LeftButton);
    // A failed QVERIFY returns from this helper only; the test is already marked failed, but the
    // caller keeps running.
    QVERIFY(field->hasFocus());
    // The trailing Tab leaves the box, so the form's exit handling runs before the test reads
    // anything back, such as the CEP mask or uppercasing.
    QVERIFY(testing::KeyDriver::type(keys + QLatin1Char('\t')));
}

// Writes a head straight into body 04/002 of 0001/2008 with sex F; inicio and fim are bound as
// given, so an empty QVariant goes in as NULL.
void TestFrmAnexosDirigente::addHead(const QString& codigo, const QString& seq, const QString& nome,
                                     const QVariant& inicio, const QVariant& fim)
{
    db().exec(QStringLiteral("INSERT INTO AutoridadeInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                             "SequenciaOrgao, CodigoAutoridade, SequenciaAutoridade, Nome, Sexo, InicioMandato, "
                             "FimMandato) VALUES ('0001', '2008', '04', '002', ?, ?, ?, 'F', ?, ?)"),
              {codigo, seq, nome, inicio, fim});
}

// Type 03 uses headings numbered 4 and 5.x, while types 04, 05 and 06 share 6 and 7.x; the
// trailing space is part of each expected caption.
void TestFrmAnexosDirigente::opensWithThreeHeadsByBodyType_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("headings");
    QTest::newRow("autarchy") << "03"
                              << QStringList{"4 - Dirigente Atual ", "5.1 - Dirigente no Exercício ",
                                             "5.2 - Dirigente no Exercício "};
    for (const char* tipo : {"04", "05", "06"}) {
        QTest::newRow(tipo) << QString::fromLatin1(tipo)
                            << QStringList{"6 - Dirigente Atual ", "7.1 - Dirigente no Exercício ",
                                           "7.2 - Dirigente no Exercício "};
    }
}

void TestFrmAnexosDirigente::opensWithThreeHeadsByBodyType()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, headings);
    // The 03/001 body is a second registry entry, so the query below must return only the opened
    // type with sequence 002.
    testing::addAnnexedBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("OUTRA"));
    testing::addAnnexedBody(tipo, QStringLiteral("002"), QStringLiteral("ÓRGÃO"));
    QVERIFY(open(tipo));
    // The body's second registry row is this form's.
    QCOMPARE(queryRows(QStringLiteral("SELECT CodigoTipoOrgao, SequenciaOrgao, NomeFormulario FROM Formularios "
                                 "WHERE FoiCarregado = 'S'")),
             QStringList{tipo + QStringLiteral("|002|Informações sobre o Dirigente ")});
    auto* tabs = qobject_cast<platform::TabControl*>(testing::controlNamed(m_form, "tbstrpAnexosDirigente"));
    QCOMPARE(tabs->pageCount(), 3);
    QCOMPARE(tabs->currentPage(), 0);
    // After opening, focus is in page 0's name box.
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtNome"), 0));
    for (int p = 0; p < 3; ++p) {
        QCOMPARE(tabs->pageCaption(p), QStringLiteral("Página &%1").arg(p + 1));
        QVERIFY(testing::controlNamed(m_form, QStringLiteral("ssfraAnexosDirigente_%1").arg(p + 1)));
        QCOMPARE(control<platform::Label>(QStringLiteral("lblDirigente"), p)->caption(), headings.at(p));
        // The address box is disabled on every page at first; later tests can type into it once a
        // name has been entered.
        QVERIFY(!box(QStringLiteral("txtEndereco"), p)->isEnabled());
        QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbEstado"), p)->text(), QStringLiteral("VL"));
        QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), p)->text(), QStringLiteral("(Nenhum)"));
        // Page 0 shows no mandate; the others the exercise's first and last day.
        for (const char* name : {"lblInicioMandato", "lblFimMandato", "dtpckrInicioMandato", "dtpckrFimMandato"})
            QCOMPARE(control<QWidget>(QString::fromLatin1(name), p)->isHidden(), p == 0);
        auto* inicio = control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), p);
        auto* fim = control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), p);
        QCOMPARE(inicio->valueText(), QStringLiteral("01/01/2008"));
        QCOMPARE(fim->valueText(), QStringLiteral("31/12/2008"));
        // The load's last pass settles page 0's hidden pickers only.
        QCOMPARE(inicio->isEnabled(), p > 0);
        QCOMPARE(fim->isEnabled(), p > 0);
    }
    // No page warns when it is shown.
    showPage(2);
    // Showing a page moves focus to its name box, so this polls until that happens or the deadline
    // expires.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), box(QStringLiteral("txtNome"), 2), testing::kWindowDeadline);
    showPage(1);
    // dialogs().boxes() collects the message boxes raised so far; an empty list means neither page
    // switch raised one.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

// Each row pairs a body type and its name with the issue expected while the current head is blank
// and the ok row expected once it is named; the issue text carries the name verbatim, and a null
// name leaves nothing after the colon.
void TestFrmAnexosDirigente::currentHeadNameIsTheRule_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QVariant>("razao");
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("ok");
    const QString message = QStringLiteral("Dado obrigatório não informado.");
    QTest::newRow("mixed-economy company")
        << "04" << QVariant(QStringLiteral("CIA D´ÁGUA"))
        << testing::issueRow("J0400203", "6", "Nome do Dirigente da Economia Mista: CIA D´ÁGUA", message, "Anexo B")
        << testing::okRow("Anexo B");
    QTest::newRow("autarchy") << "03" << QVariant(QStringLiteral("SAAE"))
                              << testing::issueRow("I0300203", "4", "Nome do Dirigente da Autarquia: SAAE", message,
                                                   "Anexo A")
                              << testing::okRow("Anexo A");
    // The name reaches the open issue whole, quotes and all.
    QTest::newRow("foundation") << "05" << QVariant(QStringLiteral("FUNDAÇÃO D'OESTE"))
                                << testing::issueRow("L0500203", "6", "Nome do Dirigente da Fundação: FUNDAÇÃO D'OESTE",
                                                     message, "Anexo B")
                                << testing::okRow("Anexo B");
    QTest::newRow("public company with a Null name")
        << "06" << QVariant() << testing::issueRow("M0600203", "6", "Nome do Dirigente da Empresa: ", message, "Anexo B")
        << testing::okRow("Anexo B");
}

void TestFrmAnexosDirigente::currentHeadNameIsTheRule()
{
    QFETCH(QString, tipo);
    QFETCH(QVariant, razao);
    QFETCH(QString, issue);
    QFETCH(QString, ok);
    // The body's name is the row's razao, passed as given, including the empty QVariant of the
    // last row.
    testing::addAnnexedBody(tipo, QStringLiteral("002"), razao);
    // Heads of the exercise do not count.
    QVERIFY(open(tipo));
    showPage(1);
    type(QStringLiteral("txtNome"), 1, QStringLiteral("ana"));
    close();
    // Only page 1 was named, so closing still records the missing-name issue, filed under this
    // body's type and sequence 002.
    QCOMPARE(testing::openIssues(kForm), QStringList{issue});
    QCOMPARE(queryRows(QStringLiteral("SELECT CodigoTipoOrgao, SequenciaOrgao FROM Pendencias WHERE Form = ?"), {kForm}),
             QStringList{tipo + QStringLiteral("|002")});

    // On a second open, naming page 0 replaces the issue with the ok row.
    QVERIFY(open(tipo));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose"));
    close();
    QCOMPARE(testing::openIssues(kForm), QStringList{ok});
}

void TestFrmAnexosDirigente::headsAreStoredByPageAndReadBack()
{
    testing::addAnnexedBody(QStringLiteral("04"), QStringLiteral("002"), QStringLiteral("COMPANHIA"));
    QVERIFY(open());
    // Page 1 blank, page 2 named with its mandate.
    showPage(2);
    type(QStringLiteral("txtNome"), 2, QStringLiteral("bia"));
    // The pickers are set directly instead of through typing.
    control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), 2)->setValue(QDate(2008, 3, 1));
    control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), 2)->setValue(QDate(2008, 9, 30));
    close();
    const QString head = QStringLiteral("SELECT CodigoAutoridade, SequenciaAutoridade, Nome, Sexo, InicioMandato, "
                                        "FimMandato FROM AutoridadeInformacao ORDER BY 1, 2");
    // Page 2's head is stored as code 20, sequence 001, because blank page 1 is not stored. The
    // name is uppercased and the sex defaults to M.
    QCOMPARE(queryRows(head), QStringList{"20|001|BIA|M|01/03/2008|30/09/2008"});

    QVERIFY(open());
    // Stored heads fill the pages in order, so the single code 20 head comes back on page 1 and
    // page 2 stays empty.
    QCOMPARE(box(QStringLiteral("txtNome"), 1)->text(), QStringLiteral("BIA"));
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), 1)->valueText(),
             QStringLiteral("30/09/2008"));
    QVERIFY(box(QStringLiteral("txtNome"), 2)->text().isEmpty());
    // The current head is stored without dates, whatever its pickers hold.
    type(QStringLiteral("txtNome"), 0, QStringLiteral("ana"));
    // List index 0 is F, as the stored row below shows.
    control<platform::ComboBox>(QStringLiteral("cmbSexo"), 0)->setListIndex(0);
    control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), 0)->setValue(QDate(2001, 1, 1));
    close();
    // Page 0 is stored as code 19 with NULL dates, even though its start picker held 2001-01-01.
    QCOMPARE(queryRows(head), (QStringList{"19|001|ANA|F|NULL|NULL", "20|001|BIA|M|01/03/2008|30/09/2008"}));
}

void TestFrmAnexosDirigente::storedHeadsFillThePages()
{
    testing::addAnnexedBody(QStringLiteral("04"), QStringLiteral("002"), QStringLiteral("COMPANHIA"));
    // Seeds a code 19 head with a start date, four code 20 heads (one with a blank name) and a
    // code 05 head the form leaves alone.
    addHead(QStringLiteral("19"), QStringLiteral("001"), QStringLiteral("ATUAL"), QStringLiteral("01/05/2000"),
            QVariant());
    addHead(QStringLiteral("20"), QStringLiteral("001"), QStringLiteral(" "), QVariant(), QVariant());
    addHead(QStringLiteral("20"), QStringLiteral("002"), QStringLiteral("SEGUNDO"), QStringLiteral("01/02/2008"),
            QVariant());
    addHead(QStringLiteral("20"), QStringLiteral("003"), QStringLiteral("TERCEIRO"), QVariant(),
            QStringLiteral("31/10/2008"));
    addHead(QStringLiteral("20"), QStringLiteral("004"), QStringLiteral("QUARTO"), QVariant(), QVariant());
    addHead(QStringLiteral("05"), QStringLiteral("001"), QStringLiteral("CONTROLE"), QVariant(), QVariant());
    QVERIFY(open());
    // The blank "20" row is passed over, so the next fills page 1; the
    // last overwrites page 2. Null dates show 1 January, also at the end.
    QCOMPARE(box(QStringLiteral("txtNome"), 0)->text(), QStringLiteral("ATUAL"));
    // Page 0 shows 01/01/2008, not the stored 01/05/2000.
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), 0)->valueText(),
             QStringLiteral("01/01/2008"));
    QCOMPARE(box(QStringLiteral("txtNome"), 1)->text(), QStringLiteral("SEGUNDO"));
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), 1)->valueText(),
             QStringLiteral("01/01/2008"));
    QCOMPARE(box(QStringLiteral("txtNome"), 2)->text(), QStringLiteral("QUARTO"));
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), 2)->valueText(),
             QStringLiteral("01/01/2008"));
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), 2)->valueText(),
             QStringLiteral("01/01/2008"));
    // F comes from addHead, which stores every seeded head with that sex.
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbSexo"), 2)->text(), QStringLiteral("F"));
    // Closing rewrites codes 19 and 20 from the pages: the blank row and TERCEIRO, which page 2
    // overwrote, are gone, and QUARTO is renumbered to sequence 002.
    close();
    // What the pages showed is what stays; the other codes are not touched.
    QCOMPARE(queryRows(QStringLiteral("SELECT CodigoAutoridade, SequenciaAutoridade, Nome FROM AutoridadeInformacao "
                                 "ORDER BY 1, 2")),
             (QStringList{"05|001|CONTROLE", "19|001|ATUAL", "20|001|SEGUNDO", "20|002|QUARTO"}));
}

void TestFrmAnexosDirigente::blankNameResetsThePageToTheFirstOfJanuary()
{
    testing::addAnnexedBody(QStringLiteral("04"), QStringLiteral("002"), QStringLiteral("COMPANHIA"));
    QVERIFY(open());
    showPage(1);
    type(QStringLiteral("txtNome"), 1, QStringLiteral("bia"));
    control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), 1)->setValue(QDate(2008, 3, 1));
    // An e-mail is typed so the checks below show that blanking the name clears more than the
    // dates.
    type(QStringLiteral("txtEmail"), 1, QStringLiteral("b@c"));
    QVERIFY(control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), 1)->isEnabled());
    // Backspace deletes the selected name, and the Tab added by type then triggers the reset.
    type(QStringLiteral("txtNome"), 1, QStringLiteral("\b"));
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), 1)->valueText(),
             QStringLiteral("01/01/2008"));
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), 1)->valueText(),
             QStringLiteral("01/01/2008"));
    // Besides the dates, the reset disables the end picker, sets sex back to M and empties the
    // e-mail.
    QVERIFY(!control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), 1)->isEnabled());
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbSexo"), 1)->text(), QStringLiteral("M"));
    QVERIFY(box(QStringLiteral("txtEmail"), 1)->text().isEmpty());
}

void TestFrmAnexosDirigente::blankStreetEmptiesTheAddressOnly()
{
    testing::addAnnexedBody(QStringLiteral("04"), QStringLiteral("002"), QStringLiteral("COMPANHIA"));
    QVERIFY(open());
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose"));
    type(QStringLiteral("txtCidade"), 0, QStringLiteral("vila"));
    type(QStringLiteral("txtCEP"), 0, QStringLiteral("12345678"));
    // On exit the CEP mask turns the eight digits 12345678 into 12345-678.
    QCOMPARE(box(QStringLiteral("txtCEP"), 0)->text(), QStringLiteral("12345-678"));
    type(QStringLiteral("txtSite"), 0, QStringLiteral("www"));
    // A single space counts as a blank street: city and CEP are cleared while the site is kept.
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral(" "));
    QVERIFY(box(QStringLiteral("txtCidade"), 0)->text().isEmpty());
    QVERIFY(box(QStringLiteral("txtCEP"), 0)->text().isEmpty());
    QCOMPARE(box(QStringLiteral("txtSite"), 0)->text(), QStringLiteral("WWW"));
    close();
    QCOMPARE(queryRows(QStringLiteral("SELECT count(*) FROM Endereco")), QStringList{"0"});
    QCOMPARE(queryRows(QStringLiteral("SELECT Email, HomePage FROM Internet")), QStringList{"|WWW"});
}

void TestFrmAnexosDirigente::telephoneLineIsStoredByItsColumns()
{
    testing::addAnnexedBody(QStringLiteral("04"), QStringLiteral("002"), QStringLiteral("COMPANHIA"));
    QVERIFY(open());
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose"));
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), 0);
    // The combo gets focus before its index changes, as it would when a user picks from it.
    QVERIFY(testing::focusInto(types));
    types->setListIndex(3);
    QCOMPARE(types->text(), QStringLiteral("Celular"));
    type(QStringLiteral("txtDDD"), 0, QStringLiteral("11"));
    type(QStringLiteral("txtTelefone"), 0, QStringLiteral("12345678"));
    // On exit the phone mask turns 12345678 into 1234-5678.
    QCOMPARE(box(QStringLiteral("txtTelefone"), 0)->text(), QStringLiteral("1234-5678"));
    type(QStringLiteral("txtComplementoTelefone"), 0, QStringLiteral("recados"));
    QTest::mouseClick(control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"), 0), Qt::LeftButton);
    // The list line holds DDD, number, a short type label and the uppercased complement, padded to
    // 99 characters, with the type code 3 at index 99.
    const QString line = QStringLiteral("11 1234-5678 Cel RECADOS").leftJustified(99) + QLatin1Char('3');
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"), 0)->list(0), line);
    close();
    // The complement column is stored with trailing spaces, exactly as shown.
    QCOMPARE(queryRows(QStringLiteral("SELECT DDD, Telefone, ComplementoTelefone, CodigoTipoTelefone FROM Telefones")),
             QStringList{QStringLiteral("11|1234-5678|RECADOS             |3")});
    // The link row ties the phone to the current head, code 19 sequence 001.
    QCOMPARE(queryRows(QStringLiteral("SELECT CodigoAutoridade, SequenciaAutoridade, CodigoTipoTelefone "
                                 "FROM AutoridadeTelefone")),
             QStringList{"19|001|3"});
    QVERIFY(open());
    // Reopening rebuilds the same line from the stored rows.
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"), 0)->list(0), line);
}

void TestFrmAnexosDirigente::failedSaveKeepsTheStoredHeads()
{
    testing::addAnnexedBody(QStringLiteral("04"), QStringLiteral("002"), QStringLiteral("COMPANHIA"));
    QVERIFY(open());
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose"));
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("rua"));
    close();
    // Snapshot of every person table after the first save, which succeeded.
    QList<QList<QVariantList>> before;
    for (const QString& table : kPersonTables)
        before << testing::storedRows(db(), table);

    QVERIFY(open());
    showPage(1);
    type(QStringLiteral("txtNome"), 1, QStringLiteral("bia"));
    type(QStringLiteral("txtEndereco"), 1, QStringLiteral("avenida"));
    // The trigger aborts only the insert of page 1's address, so the second save fails partway
    // through.
    db().execScript(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON Endereco WHEN NEW.Endereco = 'AVENIDA' "
                                   "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;"));
    // The failure raises a message box; its OK answer is set up before the close.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    close();
    // The close is counted once, no transaction is left open, and every table below must equal its
    // snapshot.
    QCOMPARE(m_env->endCount(), 1);
    QCOMPARE(db().transactionDepth(), 0);
    for (int t = 0; t < kPersonTables.size(); ++t)
        QCOMPARE(testing::storedRows(db(), kPersonTables[t]), before[t]);
}

void TestFrmAnexosDirigente::childThreeOpensTheHeadsOfItsBody()
{
    db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('0001', '2008')"));
    testing::addAnnexedBody(QStringLiteral("05"), QStringLiteral("001"), QStringLiteral("FUNDAÇÃO"));
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    // The form is reached through tree node F04431050013 rather than open, so m_form is set here
    // for control and cleanup.
    m_form = testing::openThroughNode(*window, QStringLiteral("F04431050013"), kForm);
    QVERIFY(m_form);
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_form->moduloCaption(), QStringLiteral("Dirigentes"));
    // Body type 05 gets the heading numbered 6, as in opensWithThreeHeadsByBodyType.
    QCOMPARE(control<platform::Label>(QStringLiteral("lblDirigente"), 0)->caption(),
             QStringLiteral("6 - Dirigente Atual "));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("maria"));
    // Another node closes the form, which stores the head of its body.
    testing::clickNode(*window->tree(), QStringLiteral("F04431050011"));
    // The head is stored under the node's body 05/001, not under open's default 04/002.
    QCOMPARE(queryRows(QStringLiteral("SELECT CodigoTipoOrgao, SequenciaOrgao, CodigoAutoridade, Nome "
                                 "FROM AutoridadeInformacao")),
             QStringList{"05|001|19|MARIA"});
    QCOMPARE(testing::openIssues(kForm), QStringList{testing::okRow("Anexo B")});
    // The body has no objective: its name form refuses to store it.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // Unloading frmAnexos brings up that refusal, which the preset OK answers; the DeferredDelete
    // flush then disposes of it before cleanup.
    frame::FormManager::instance().unload(QStringLiteral("frmAnexos"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestFrmAnexosDirigente::screenshotsOfEveryPage()
{
    // When pagePicturesTakenOnX(kForm, 3) returns true, the test returns before seeding any data.
    if (testing::pagePicturesTakenOnX(kForm, 3))
        return;
    testing::addAnnexedBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("SAAE"));
    QVERIFY(open(QStringLiteral("03"), QStringLiteral("001")));
    // The module caption is set so the pictures show the body's name.
    m_form->setModuloCaption(QStringLiteral("SAAE - Dirigentes"));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("josé da silva"));
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("rua das flores"));
    type(QStringLiteral("txtCEP"), 0, QStringLiteral("12345678"));
    showPage(1);
    type(QStringLiteral("txtNome"), 1, QStringLiteral("maria souza"));
    // picturePages captures each page of the form's tab control under kForm.
    QVERIFY(testing::picturePages(
        *m_form, *qobject_cast<platform::TabControl*>(testing::controlNamed(m_form, "tbstrpAnexosDirigente")), kForm));
}

// QTEST_MAIN creates the QApplication the widgets need and runs every slot; the moc include
// supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestFrmAnexosDirigente)
#include "tst_frmanexosdirigente.moc"
