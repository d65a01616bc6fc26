/*
 * Drives the public-body address form the way a clerk would, through the testing helpers: typing
 * into boxes, moving the focus, choosing list entries and pressing buttons. It then closes the
 * form and checks the rows stored in the database and the Pendencias rows written for it. Each
 * test starts from a fresh TestEnvironment set to municipality 0001 and year 2008, a reset
 * FormManager and newly registered and created forms. Message boxes are scripted by calling
 * answerMessage before the step that raises them, and the environment records what was shown. The
 * control lookups search m_form, so every test opens the form before touching a widget.
 */
#include "app/FormCatalog.h"
#include "bodies/FrmEndereco.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "submission/SubmissionTables.h"
#include "submission/SubmissionWriter.h"
#include "support/ClerkView.h"
#include "support/EntryPaths.h"
#include "support/FileBytes.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>

using bodies::FrmEndereco;
using platform::TextBox;

namespace {

// Name used to open and close the form, and to filter the Pendencias rows that belong to it.
const QString kFormName = QStringLiteral("frmEndereco");

// Every table a save of this form can touch; the failed-save test snapshots each one and compares
// them afterwards to show that nothing changed.
const QStringList kContactTables = {QStringLiteral("Endereco"), QStringLiteral("Internet"),
                                    QStringLiteral("Telefones"), QStringLiteral("OrgaoEndereco"),
                                    QStringLiteral("OrgaoInternet"), QStringLiteral("OrgaoTelefone"),
                                    QStringLiteral("OrgaoInformacao")};

}  // namespace

// Each private slot is one Qt Test case, and a slot ending in _data feeds rows to the slot of the
// same name; init and cleanup run around every row.
class TestFrmEndereco : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void neverSavedCityHallOpensGreyedAndClosesWithBothRules();
    void cnpjShowsItsMaskOrIsRefused_data();
    void cnpjShowsItsMaskOrIsRefused();
    void postcodeIsCheckedOnLeaving_data();
    void postcodeIsCheckedOnLeaving();
    void refusedNumberKeepsTheClosingForm_data();
    void refusedNumberKeepsTheClosingForm();
    void wholeAddressIsStoredAndReadBack();
    void districtReachesTheFileInTheCodePage_data();
    void districtReachesTheFileInTheCodePage();
    void storedTextThePageLacksStaysAsItIs();
    void addressCodesRunAcrossBodies();
    void enterInTheEmptyNumberWarns();
    void addedLineResetsTheEditor();
    void removingTheLastLineDisablesRemover();
    void emptiedStreetClearsTheBlock();
    void annexedBodyRulesQuoteItsName();
    void failedSaveKeepsTheStoredRecords();
    void screenshotOfThePage();

private:
    // Defaults open the city hall, type 01 and sequence 001, which is the body most tests check.
    FrmEndereco* open(const QString& tipo = QStringLiteral("01"), const QString& seq = QStringLiteral("001"));
    void close();
    template <class T>
    T* control(const QString& name);
    TextBox* box(const QString& name) { return control<TextBox>(name); }
    void type(const QString& name, const QString& keys);
    void leave();
    void chooseType(int index);
    void addPhone(const QString& ddd, const QString& numero, const QString& complemento);
    void fillAddress();
    QList<QStringList> pendencias();
    QVariant stored(const QString& sql);

    std::unique_ptr<testing::TestEnvironment> m_env;
    // A QPointer becomes null once closing deletes the form, which lets a test tell a refused
    // close (still set) from a completed one (null).
    QPointer<FrmEndereco> m_form;
};

void TestFrmEndereco::init()
{
    // The environment must exist and have its municipality selected before the forms are
    // registered and created, since they read that selection.
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    frame::FormManager::instance().reset();
    app::registerAllForms();
    frame::CriaFormularios();
}

void TestFrmEndereco::cleanup()
{
    // A form left open by a test that stopped early is deleted here, before the manager and the
    // environment it depends on are torn down.
    if (m_form)
        delete m_form.data();
    frame::FormManager::instance().reset();
    m_env.reset();
}

FrmEndereco* TestFrmEndereco::open(const QString& tipo, const QString& seq)
{
    // qobject_cast yields null if openForm returns nothing or a different form, so callers wrap
    // this in QVERIFY.
    m_form = qobject_cast<FrmEndereco*>(testing::openForm(kFormName, tipo, seq));
    return m_form;
}

void TestFrmEndereco::close()
{
    testing::closeForm(kFormName);
}

template <class T>
T* TestFrmEndereco::control(const QString& name)
{
    // Yields null for an unknown name or the wrong widget type; callers dereference the result
    // directly, so a misspelt name crashes the test instead of failing it.
    return qobject_cast<T*>(testing::controlNamed(m_form, name));
}

void TestFrmEndereco::type(const QString& name, const QString& keys)
{
    TextBox* field = box(name);
    // Focusing first runs the box's focus-in handling, such as the CNPJ box swapping its mask for
    // bare digits, before any key arrives. A failed QVERIFY returns only from this helper, but the
    // test is already marked failed.
    QVERIFY(testing::focusInto(field));
    QTest::keyClicks(field, keys);
}

// Moves the focus on to another box, as a click there does: the site box
// when it is open, else the street or the CNPJ box.
void TestFrmEndereco::leave()
{
    // Candidates are tried in order, skipping any that is disabled or already focused. While the
    // street box is empty the site box is disabled, so the focus goes to the street box, or to the
    // CNPJ box if the street box already has it.
    QWidget* focused = QApplication::focusWidget();
    QWidget* target = nullptr;
    for (const char* name : {"txtSite", "txtEndereco", "txtCNPJ"}) {
        TextBox* candidate = box(QString::fromLatin1(name));
        if (candidate->isEnabled() && candidate != focused) {
            target = candidate;
            break;
        }
    }
    QVERIFY(testing::focusInto(target));
}

void TestFrmEndereco::chooseType(int index)
{
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"));
    // The combo gets the focus before its index changes, as a clerk's click would give it.
    QVERIFY(testing::focusInto(types));
    types->setListIndex(index);
}

void TestFrmEndereco::addPhone(const QString& ddd, const QString& numero, const QString& complemento)
{
    // Index 1 is a real telephone type; the add button stays disabled while the type list shows
    // "(Nenhum)". Callers pass a number of at least seven digits, because six leave the button
    // disabled.
    chooseType(1);
    type(QStringLiteral("txtDDD"), ddd);
    type(QStringLiteral("txtTelefone"), numero);
    type(QStringLiteral("txtComplementoTelefone"), complemento);
    auto* add = control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"));
    QTest::mouseClick(add, Qt::LeftButton);
}

void TestFrmEndereco::fillAddress()
{
    // A CNPJ whose check digits pass, and the street before every other address box, because those
    // boxes stay disabled until a street is typed.
    type(QStringLiteral("txtCNPJ"), QStringLiteral("11222333000181"));
    type(QStringLiteral("txtEndereco"), QStringLiteral("rua das flores"));
    type(QStringLiteral("txtNumero"), QStringLiteral("100"));
    type(QStringLiteral("txtComplemento"), QStringLiteral("sala 2"));
    type(QStringLiteral("txtBairro"), QStringLiteral("centro"));
    type(QStringLiteral("txtCidade"), QStringLiteral("vila"));
    type(QStringLiteral("txtCEP"), QStringLiteral("12345678"));
    addPhone(QStringLiteral("11"), QStringLiteral("1234567"), QStringLiteral("ramal 10"));
    type(QStringLiteral("txtEmail"), QStringLiteral("pref@vila"));
    type(QStringLiteral("txtSite"), QStringLiteral("www.vila"));
    // Leaving the site box commits its text through the form's leave handling before the test goes
    // on.
    leave();
}

QList<QStringList> TestFrmEndereco::pendencias()
{
    QList<QStringList> rows;
    // Ordered by Ordem so that comparisons against expected lists do not depend on insertion
    // order.
    platform::RecordSet rs = frame::db().query(
        QStringLiteral("SELECT * FROM Pendencias WHERE Form = 'frmEndereco' ORDER BY Ordem"));
    for (; !rs.eof(); rs.moveNext()) {
        // The columns are kept in this order to match the expected rows written in the tests.
        rows << QStringList{rs.text(QStringLiteral("Ordem")), rs.text(QStringLiteral("Item")),
                            rs.text(QStringLiteral("Descricao")), rs.text(QStringLiteral("Mensagem")),
                            rs.text(QStringLiteral("Formulario"))};
    }
    return rows;
}

QVariant TestFrmEndereco::stored(const QString& sql)
{
    // Returns the first column of the first row, which is why every query here selects a single
    // value or concatenates columns with '|'.
    return frame::db().scalar(sql);
}

void TestFrmEndereco::neverSavedCityHallOpensGreyedAndClosesWithBothRules()
{
    QVERIFY(open());
    // Opening the form already marks its Formularios entry as loaded.
    QCOMPARE(stored(QStringLiteral("SELECT FoiCarregado FROM Formularios WHERE NumeroOrdem = 7")),
             QVariant(QStringLiteral("S")));
    QCOMPARE(control<platform::TabControl>(QStringLiteral("tbstrpEndereco"))->pageCaption(0),
             QStringLiteral("Página &1"));
    QCOMPARE(control<QLabel>(QStringLiteral("pnlEndereco"))->text(), QStringLiteral("1 - Endereço da Prefeitura "));
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbEstado"))->text(), QStringLiteral("VL"));
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"))->text(), QStringLiteral("(Nenhum)"));
    // Every box after the street is disabled and painted in the 3D-light colour until a street is
    // typed.
    for (const char* name : {"txtNumero", "txtComplemento", "txtBairro", "txtCidade", "txtCEP", "txtEmail",
                             "txtSite", "txtDDD", "txtTelefone", "txtComplementoTelefone"}) {
        QVERIFY2(!box(QString::fromLatin1(name))->isEnabled(), name);
        QCOMPARE(platform::backColor(box(QString::fromLatin1(name))), platform::kColor3DLight);
    }
    QVERIFY(!control<platform::ComboBox>(QStringLiteral("cmbEstado"))->isEnabled());
    QVERIFY(!control<platform::CommandButton>(QStringLiteral("cmdRemoverFone"))->isEnabled());
    QVERIFY(!control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"))->isEnabled());
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtCNPJ")));
    close();

    // Closing with nothing typed still stores an OrgaoInformacao row for the body, with an empty
    // CNPJ.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoInformacao WHERE CodigoTipoOrgao = '01' "
                                   "AND SequenciaOrgao = '001' AND CNPJ = ''")),
             QVariant(qlonglong(1)));
    // A never-saved body gets both rules: a missing CNPJ and the list of required address fields.
    const QList<QStringList> expected = {
        {"G0100101", " ", "C.N.P.J.", "Dado obrigatório não informado.", "Prefeitura"},
        {"G0100102", "1", "Endereço da Prefeitura",
         "Os campos Logradouro, Nº, Bairro, Cidade, Cep e Telefone são de preenchimento obrigatório.", "Prefeitura"},
    };
    QCOMPARE(pendencias(), expected);
}

void TestFrmEndereco::cnpjShowsItsMaskOrIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("refused");
    // Each row gives what is typed, what the box shows after leaving, the digits the form keeps
    // and whether a refusal box is expected.
    QTest::newRow("valid") << "11222333000181" << "11.222.333/0001-81" << "11222333000181" << false;
    QTest::newRow("wrong check digit") << "11222333000182" << "" << "" << true;
    QTest::newRow("fourteen zeros") << "00000000000000" << "" << "" << true;
    QTest::newRow("thirteen digits") << "1122233300018" << "" << "" << true;
    // Non-digits are dropped as they are typed, so the fourteen digits that remain are the valid
    // number of the first row.
    QTest::newRow("letters and signs are swallowed") << "11.222a333/0001-81" << "11.222.333/0001-81"
                                                     << "11222333000181" << false;
}

void TestFrmEndereco::cnpjShowsItsMaskOrIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    QVERIFY(open());
    if (refused)
        m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    type(QStringLiteral("txtCNPJ"), typed);
    leave();
    QCOMPARE(box(QStringLiteral("txtCNPJ"))->text(), shown);
    QCOMPARE(m_form->cnpjDigits(), stored);
    if (refused) {
        QCOMPARE(m_env->dialogs().boxes().size(), 1);
        QCOMPARE(m_env->dialogs().boxes().at(0).text, QStringLiteral("Nº do C.N.P.J. inválido!"));
        QCOMPARE(m_env->dialogs().boxes().at(0).icon, platform::MsgIcon::Critical);
        // A refused number is not closed and stored; cleanup deletes the form left open.
        return;
    }
    // Entering shows the digits; leaving them unchanged shows the mask again.
    QVERIFY(testing::focusInto(box(QStringLiteral("txtCNPJ"))));
    // On entry the box holds the bare digits, all selected, so typing replaces them.
    QCOMPARE(box(QStringLiteral("txtCNPJ"))->text(), stored);
    QCOMPARE(box(QStringLiteral("txtCNPJ"))->selectedText(), stored);
    leave();
    QCOMPARE(box(QStringLiteral("txtCNPJ"))->text(), shown);
    close();
    // this-> is needed because the QFETCH variable named stored hides the member function of that
    // name.
    QCOMPARE(this->stored(QStringLiteral("SELECT CNPJ FROM OrgaoInformacao")), QVariant(stored));
    // With a valid CNPJ only the address rule remains, so it comes first.
    QCOMPARE(pendencias().at(0).at(0), QStringLiteral("G0100102"));
}

void TestFrmEndereco::postcodeIsCheckedOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");
    QTest::newRow("eight digits") << "12345678" << "12345-678" << false;
    QTest::newRow("seven digits") << "1234567" << "" << true;
    QTest::newRow("a comma, a letter and a sign are swallowed") << "1234,a-5678" << "12345-678" << false;
}

void TestFrmEndereco::postcodeIsCheckedOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    QVERIFY(open());
    // A street is typed first so that the CEP box is enabled.
    type(QStringLiteral("txtEndereco"), QStringLiteral("RUA"));
    if (refused)
        m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // Letters and signs are dropped as typed; in the third row the eight digits that remain are
    // shown masked as 12345-678.
    type(QStringLiteral("txtCEP"), typed);
    leave();
    QCOMPARE(box(QStringLiteral("txtCEP"))->text(), shown);
    QCOMPARE(m_env->dialogs().messageTexts(), refused ? QStringList{QStringLiteral("Nº do CEP inválido!")}
                                                      : QStringList{});
    // The focus went where the clerk moved it.
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtSite")));
}

void TestFrmEndereco::refusedNumberKeepsTheClosingForm_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("storedSql");
    // The refusal leaves the box's text selected, so typing next replaces it and a single
    // Backspace empties it.
    QTest::addColumn<QString>("next");      // typed over it once refused; empty: Backspace empties the box
    QTest::addColumn<QVariant>("stored");  // once the form has closed
    const QString cnpj = QStringLiteral("SELECT CNPJ FROM OrgaoInformacao");
    const QString cep = QStringLiteral("SELECT Cep FROM Endereco");
    const QString badCnpj = QStringLiteral("11222333000182");
    // 11444777000161 is a second CNPJ whose check digits pass.
    QTest::newRow("C.N.P.J., mended") << "txtCNPJ" << badCnpj << "Nº do C.N.P.J. inválido!" << cnpj
                                      << "11444777000161" << QVariant(QStringLiteral("11444777000161"));
    QTest::newRow("C.N.P.J., emptied") << "txtCNPJ" << badCnpj << "Nº do C.N.P.J. inválido!" << cnpj << ""
                                       << QVariant(QString());
    // The CEP is stored with its mask.
    QTest::newRow("CEP, mended") << "txtCEP" << "1234567" << "Nº do CEP inválido!" << cep << "12345678"
                                 << QVariant(QStringLiteral("12345-678"));
    QTest::newRow("CEP, emptied") << "txtCEP" << "1234567" << "Nº do CEP inválido!" << cep << ""
                                  << QVariant(QString());
}

void TestFrmEndereco::refusedNumberKeepsTheClosingForm()
{
    // The city hall's C.N.P.J. is stored; the clerk types a street, then a
    // number the box refuses, and closes the form with her in the box.
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, storedSql);
    QFETCH(QString, next);
    QFETCH(QVariant, stored);
    const QString storedCnpj = QStringLiteral("11222333000181");
    // A valid CNPJ already stored lets the test show that cnpjDigits keeps it while a refused
    // value sits in the box.
    frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                                    "SequenciaOrgao, CNPJ) VALUES ('0001', '2008', '01', '001', ?)"),
                     {storedCnpj});
    QVERIFY(open());
    type(QStringLiteral("txtEndereco"), QStringLiteral("RUA"));
    type(boxName, typed);
    // Read while the bad number is only typed, not yet checked or stored, to show later that the
    // refused close stored nothing.
    const QVariant before = this->stored(storedSql);

    // Told once; the form stays with her in the box and what she typed in
    // it, the stored number as it was.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // Closing checks the focused box first; the refusal keeps the form open instead of storing.
    close();
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{message});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, platform::MsgIcon::Critical);
    QVERIFY(m_form && m_form->isVisible());
    QCOMPARE(QApplication::focusWidget(), box(boxName));
    QCOMPARE(box(boxName)->text(), typed);
    // Holds in the CEP rows too: the stored CNPJ is untouched by a refusal in either box.
    QCOMPARE(m_form->cnpjDigits(), storedCnpj);
    QCOMPARE(this->stored(storedSql), before);

    // She mends it or empties it, and closes again: the form closes and
    // stores what the box holds now.
    if (next.isEmpty())
        QTest::keyClick(box(boxName), Qt::Key_Backspace);
    else
        QTest::keyClicks(box(boxName), next);
    close();
    QVERIFY(!m_form);
    // Still one box in total: the second close raises no new message.
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    // Compared as strings, so an emptied number matches whether the column holds NULL or an empty
    // string.
    QCOMPARE(this->stored(storedSql).toString(), stored.toString());
}

void TestFrmEndereco::wholeAddressIsStoredAndReadBack()
{
    QVERIFY(open());
    fillAddress();
    // The phone line shows DDD, the masked number and "Com" with the uppercased complement, padded
    // to 99 characters, with the type code 1 as the 100th character.
    const QString line = QStringLiteral("11 123-4567  Com RAMAL 10").leftJustified(99) + QLatin1Char('1');
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"))->list(0), line);
    close();

    // Everything is stored uppercased, the state is the preset VL and the CEP keeps its mask.
    QCOMPARE(stored(QStringLiteral("SELECT Endereco || '|' || Numero || '|' || Complemento || '|' || Bairro || '|' "
                                   "|| Cidade || '|' || Estado || '|' || Cep FROM Endereco")),
             QVariant(QStringLiteral("RUA DAS FLORES|100|SALA 2|CENTRO|VILA|VL|12345-678")));
    QCOMPARE(stored(QStringLiteral("SELECT Email || '|' || HomePage FROM Internet")),
             QVariant(QStringLiteral("PREF@VILA|WWW.VILA")));
    // The number is stored masked and the complement padded with trailing spaces, so the
    // concatenation shows those spaces.
    QCOMPARE(stored(QStringLiteral("SELECT DDD || '|' || Telefone || '|' || ComplementoTelefone || '|' || "
                                   "CodigoTipoTelefone FROM Telefones")),
             QVariant(QStringLiteral("11|123-4567 |RAMAL 10            |1")));
    QCOMPARE(stored(QStringLiteral("SELECT CodigoTipoTelefone FROM OrgaoTelefone")), QVariant(qlonglong(1)));
    // With every required field filled, the two rules give way to a single "Dados OK" row.
    QCOMPARE(pendencias(), (QList<QStringList>{{"99999999", " ", "Dados OK", " ", "Prefeitura"}}));

    QVERIFY(open());
    // The activation puts the focus in the CNPJ box, which shows the digits.
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtCNPJ")));
    QCOMPARE(box(QStringLiteral("txtCNPJ"))->text(), QStringLiteral("11222333000181"));
    leave();
    QCOMPARE(box(QStringLiteral("txtCNPJ"))->text(), QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(box(QStringLiteral("txtEndereco"))->text(), QStringLiteral("RUA DAS FLORES"));
    QCOMPARE(box(QStringLiteral("txtCEP"))->text(), QStringLiteral("12345-678"));
    QCOMPARE(box(QStringLiteral("txtSite"))->text(), QStringLiteral("WWW.VILA"));
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"))->list(0), line);
    // On reopening, the address boxes are enabled and the remove button follows the one stored
    // line. The number box stays disabled because the type list is back at "(Nenhum)".
    QVERIFY(box(QStringLiteral("txtCidade"))->isEnabled());
    QVERIFY(control<platform::CommandButton>(QStringLiteral("cmdRemoverFone"))->isEnabled());
    QVERIFY(!box(QStringLiteral("txtTelefone"))->isEnabled());
    // A second save without changes stores the same.
    close();
    // The second save replaces the stored telephone instead of adding another.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Telefones")), QVariant(qlonglong(1)));
    QCOMPARE(stored(QStringLiteral("SELECT Cep FROM Endereco")), QVariant(QStringLiteral("12345-678")));
}

void TestFrmEndereco::districtReachesTheFileInTheCodePage_data()
{
    QTest::addColumn<QString>("path");
    // One row for each way the helpers can bring text into a box, such as typing or a drop.
    for (const QString& path : testing::entryPaths())
        QTest::newRow(qPrintable(path)) << path;
}

void TestFrmEndereco::districtReachesTheFileInTheCodePage()
{
    QFETCH(QString, path);
    QVERIFY(open());
    fillAddress();
    TextBox* bairro = box(QStringLiteral("txtBairro"));
    // A drop comes from elsewhere: the box is not being edited yet.
    QVERIFY(testing::focusInto(path == testing::entry::drop ? box(QStringLiteral("txtCidade")) : bairro));
    // The emoji and the Ω are dropped and the rest uppercased, so "vila josé😀 çΩa" becomes "VILA
    // JOSÉ ÇA".
    QVERIFY(testing::enterText(bairro, path, QStringLiteral("vila josé😀 çΩa")));
    leave();
    QCOMPARE(bairro->text(), QStringLiteral("VILA JOSÉ ÇA"));
    close();
    QCOMPARE(stored(QStringLiteral("SELECT Bairro FROM Endereco")), QVariant(QStringLiteral("VILA JOSÉ ÇA")));

    // The writer needs a DadosGerais row; it is inserted with no values given.
    testing::insertKeyedRow(frame::db(), QStringLiteral("DadosGerais"), {});
    const QString folder = QDir(m_env->folder()).filePath(QStringLiteral("Envio"));
    QVERIFY(QDir().mkpath(folder));
    // PreencheTabelas fills gTabelas, which the writer is built from, so it must run first.
    submission::PreencheTabelas();
    submission::SubmissionWriter writer(frame::db(), submission::gTabelas);
    QCOMPARE(writer.write(folder, QStringLiteral("0001"), QStringLiteral("2008")),
             submission::SubmissionWriter::Result::Written);
    // The address code is read back because the form assigns it on save.
    const QByteArray code = stored(QStringLiteral("SELECT CodigoEndereco FROM Endereco")).toString().toLatin1();
    // Fields are joined by '#' and the line ends in '\r', which remains after splitting on '\n'.
    // The accented letters are expected as the single bytes in the literal. The literal is split
    // after \xC7 so that the A is not read as part of that hex escape.
    const QByteArray line = "ENDER#0001#2008#" + code + "#RUA DAS FLORES#100#SALA 2#VILA JOS\xC9 \xC7" "A#VILA#VL#12345-678\r";
    // On failure the whole file is printed to show what was written.
    QVERIFY2(testing::bytesOf(writer.filePath()).split('\n').contains(line),
             testing::bytesOf(writer.filePath()).constData());
}

void TestFrmEndereco::storedTextThePageLacksStaysAsItIs()
{
    QVERIFY(open());
    fillAddress();
    close();
    // 29 characters as shown, 31 code units: an emoji and a letter with its
    // combining accent, as another program may have stored them.
    const QString district = QStringLiteral("VILA Ω😀 JOSÉ DO ALTO DA SERRA");
    // Written straight to the table, so it skips the box's input filter.
    frame::db().exec(QStringLiteral("UPDATE Endereco SET Bairro = ?"), {district});

    // Shown as stored, and saved back unchanged when the clerk edits
    // another box: closing saves every box.
    QVERIFY(open());
    QCOMPARE(box(QStringLiteral("txtBairro"))->text(), district);
    // Editing another box still saves the district, since closing saves every box, and it comes
    // back exactly as stored.
    type(QStringLiteral("txtCidade"), QStringLiteral("nova"));
    leave();
    close();
    QCOMPARE(stored(QStringLiteral("SELECT Bairro || '|' || Cidade FROM Endereco")),
             QVariant(district + QStringLiteral("|NOVA")));

    // Typed at its end: only what comes in is filtered, up to the limit of
    // 30 characters as the box shows them.
    QVERIFY(open());
    TextBox* bairro = box(QStringLiteral("txtBairro"));
    QVERIFY(testing::focusInto(bairro));
    // End puts the cursor after the stored text. Of "😀xy" the emoji is dropped and x becomes the
    // 30th character; y would be the 31st and is refused, so only X is appended.
    QTest::keyClick(bairro, Qt::Key_End);
    QVERIFY(testing::enterText(bairro, testing::entry::typed, QStringLiteral("😀xy")));
    leave();
    close();
    QCOMPARE(stored(QStringLiteral("SELECT Bairro FROM Endereco")), QVariant(district + QStringLiteral("X")));
}

void TestFrmEndereco::addressCodesRunAcrossBodies()
{
    // The city hall is saved twice, with the council saved in between, to see how address codes
    // are numbered across bodies.
    for (const char* tipo : {"01", "02", "01"}) {
        QVERIFY(open(QString::fromLatin1(tipo)));
        type(QStringLiteral("txtEndereco"), QStringLiteral("RUA ") + QString::fromLatin1(tipo));
        leave();
        close();
    }
    // The city hall's second save took a new code after the council's.
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(CodigoTipoOrgao || ':' || CodigoEndereco) FROM "
                                   "(SELECT * FROM OrgaoEndereco ORDER BY CodigoEndereco)")),
             QVariant(QStringLiteral("02:2,01:3")));
    QCOMPARE(stored(QStringLiteral("SELECT max(CodigoEndereco) FROM Endereco")), QVariant(qlonglong(3)));
    // The council's issue quotes its own body name.
    QCOMPARE(stored(QStringLiteral("SELECT Descricao FROM Pendencias WHERE Ordem = 'H0200102'")),
             QVariant(QStringLiteral("Endereço da Câmara")));
    // Saving the council marks its own Formularios entry as loaded.
    QCOMPARE(stored(QStringLiteral("SELECT FoiCarregado FROM Formularios WHERE NumeroOrdem = 13")),
             QVariant(QStringLiteral("S")));
}

void TestFrmEndereco::enterInTheEmptyNumberWarns()
{
    QVERIFY(open());
    type(QStringLiteral("txtEndereco"), QStringLiteral("RUA"));
    // Type 2 enables the add button and makes it the default even with an empty number, so Enter
    // in the number box presses it.
    chooseType(2);
    auto* add = control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"));
    QVERIFY(add->isEnabled());
    QVERIFY(add->isDefault());
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QVERIFY(testing::focusInto(box(QStringLiteral("txtTelefone"))));
    QTest::keyClick(box(QStringLiteral("txtTelefone")), Qt::Key_Return);
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Ao menos o número do telefone deve ser informado.")});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, platform::MsgIcon::Exclamation);
    // QTRY_COMPARE waits because the focus returns to the number box only after the event loop
    // runs.
    QTRY_COMPARE(QApplication::focusWidget(), box(QStringLiteral("txtTelefone")));
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"))->listCount(), 0);
}

void TestFrmEndereco::addedLineResetsTheEditor()
{
    QVERIFY(open());
    type(QStringLiteral("txtEndereco"), QStringLiteral("RUA"));
    chooseType(1);
    type(QStringLiteral("txtTelefone"), QStringLiteral("123456"));
    auto* add = control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"));
    // Six digits leave the button disabled; the seventh enables it.
    QVERIFY(!add->isEnabled());
    QTest::keyClicks(box(QStringLiteral("txtTelefone")), QStringLiteral("7"));
    QVERIFY(add->isEnabled());
    // Enter presses the default button.
    QTest::keyClick(box(QStringLiteral("txtTelefone")), Qt::Key_Return);
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"))->listCount(), 1);
    for (const char* name : {"txtDDD", "txtTelefone", "txtComplementoTelefone"})
        QVERIFY(box(QString::fromLatin1(name))->text().isEmpty());
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"));
    QCOMPARE(types->text(), QStringLiteral("(Nenhum)"));
    // After a line is added the editor is emptied, the type goes back to "(Nenhum)" and the focus
    // moves to the type list. QTRY_COMPARE waits for that move.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(types));
    QVERIFY(!add->isEnabled());
    QVERIFY(!add->isDefault());
    QVERIFY(control<platform::CommandButton>(QStringLiteral("cmdRemoverFone"))->isEnabled());
    // No default button: Enter in the type list adds nothing.
    QTest::keyClick(types, Qt::Key_Return);
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"))->listCount(), 1);
}

void TestFrmEndereco::removingTheLastLineDisablesRemover()
{
    QVERIFY(open());
    type(QStringLiteral("txtEndereco"), QStringLiteral("RUA"));
    addPhone(QStringLiteral("11"), QStringLiteral("12345678"), QString());
    addPhone(QStringLiteral("21"), QStringLiteral("22345678"), QString());
    auto* list = control<platform::ListBox>(QStringLiteral("lstTelefone"));
    auto* remove = control<platform::CommandButton>(QStringLiteral("cmdRemoverFone"));
    QVERIFY(testing::focusInto(list));
    // Focus in the phone list makes the remove button the default.
    QVERIFY(remove->isDefault());
    list->setListIndex(0);
    // Enter in the list removes the chosen line.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->listCount(), 1);
    // The first line was removed; an eight-digit number is shown masked as 2234-5678.
    QVERIFY(list->list(0).startsWith(QStringLiteral("21 2234-5678")));
    // After the removal the remove button is no longer the default, so a click is used for the
    // last line.
    QVERIFY(!remove->isDefault());
    list->setListIndex(0);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(list->listCount(), 0);
    QVERIFY(!remove->isEnabled());
    addPhone(QStringLiteral("31"), QStringLiteral("32345678"), QString());
    // Adding a line enables the remove button again.
    QVERIFY(remove->isEnabled());
}

void TestFrmEndereco::emptiedStreetClearsTheBlock()
{
    QVERIFY(open());
    fillAddress();
    close();
    QVERIFY(open());
    auto* street = box(QStringLiteral("txtEndereco"));
    QVERIFY(testing::focusInto(street));
    street->selectAll();
    // Emptying the street and leaving clears and disables every box after it and empties the phone
    // list; the state keeps its preset.
    QTest::keyClick(street, Qt::Key_Backspace);
    leave();
    for (const char* name : {"txtNumero", "txtComplemento", "txtBairro", "txtCidade", "txtCEP", "txtEmail", "txtSite"}) {
        QVERIFY2(box(QString::fromLatin1(name))->text().isEmpty(), name);
        QVERIFY2(!box(QString::fromLatin1(name))->isEnabled(), name);
    }
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"))->listCount(), 0);
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbEstado"))->text(), QStringLiteral("VL"));
    close();
    for (const char* table : {"Endereco", "Internet", "Telefones", "OrgaoTelefone"})
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), QVariant(qlonglong(0)));
    // The emptied address brings back the address rule, first in order because the CNPJ was valid.
    QCOMPARE(pendencias().at(0).at(0), QStringLiteral("G0100102"));
}

void TestFrmEndereco::annexedBodyRulesQuoteItsName()
{
    // A type 05 body with sequence 002 and the name FUNDO, which the rules quote.
    frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                                    "SequenciaOrgao, RazaoOrgao) VALUES ('0001', '2008', '05', '002', 'FUNDO')"));
    QVERIFY(open(QStringLiteral("05"), QStringLiteral("002")));
    QCOMPARE(control<QLabel>(QStringLiteral("pnlEndereco"))->text(), QStringLiteral("5 - Endereço do Órgão "));
    close();
    const QList<QStringList> expected = {
        {"L0500201", " ", "C.N.P.J. da Fundação: FUNDO", "Dado obrigatório não informado.", "Anexo B"},
        {"L0500202", "5", "Endereço da Fundação: FUNDO",
         "Os campos Logradouro, Nº, Bairro, Cidade, Cep e Telefone são de preenchimento obrigatório.", "Anexo B"},
    };
    QCOMPARE(pendencias(), expected);
}

void TestFrmEndereco::failedSaveKeepsTheStoredRecords()
{
    QVERIFY(open());
    fillAddress();
    close();
    // Snapshot of every contact table after a good save, to compare with after the failed one.
    QList<QList<QVariantList>> before;
    for (const QString& table : kContactTables)
        before << testing::storedRows(frame::db(), table);
    const QList<QStringList> issues = pendencias();

    QVERIFY(open());
    type(QStringLiteral("txtCidade"), QStringLiteral("OUTRA"));
    // The new telephone has DDD 21, which the trigger below picks out.
    addPhone(QStringLiteral("21"), QStringLiteral("22345678"), QString());
    leave();
    // The second telephone's insert fails after the old records were deleted.
    frame::db().execScript(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON Telefones WHEN "
                                          "NEW.DDD = '21' BEGIN SELECT RAISE(ABORT, 'falha'); END;"));
    // The reply is queued for the error box the failed save shows.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    close();
    // The environment counts the end calls the failure handling made; exactly one is expected.
    QCOMPARE(m_env->endCount(), 1);
    // The error text names the routine whose insert failed.
    QVERIFY(m_env->dialogs().boxes().at(0).text.contains(QStringLiteral("Grava_OrgaoTelefone")));
    // No transaction is left open after the failure.
    QCOMPARE(frame::db().transactionDepth(), 0);
    for (int t = 0; t < kContactTables.size(); ++t)
        QCOMPARE(testing::storedRows(frame::db(), kContactTables[t]), before[t]);
    QCOMPARE(pendencias(), issues);
}

void TestFrmEndereco::screenshotOfThePage()
{
    // Returns early when the helper reports true for this form and one page.
    if (testing::pagePicturesTakenOnX(kFormName, 1))
        return;
    QVERIFY(open());
    m_form->setModuloCaption(QStringLiteral("Prefeitura - Endereço"));
    fillAddress();
    // Pictures each page of the tab control; the caption set above appears on them.
    QVERIFY(testing::picturePages(*m_form, *control<platform::TabControl>(QStringLiteral("tbstrpEndereco")), kFormName));
    const QStringList unseen = testing::unseenOnForm(m_form);
    // Any widget the helper reports as unseen on the form is listed, one per line, in the failure
    // message.
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
}

// QTEST_MAIN supplies main and the QApplication. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestFrmEndereco)
#include "tst_frmendereco.moc"
