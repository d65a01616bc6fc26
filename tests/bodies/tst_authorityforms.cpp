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
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using bodies::AuthorityForm;
using platform::TextBox;

namespace {

struct Member {
    QString form;
    QString tabs;
    int pages;
};

const Member kPrefeito{QStringLiteral("frmPrefeituraPrefeito"), QStringLiteral("tbstrpPrefeito"), 3};
const Member kVice{QStringLiteral("frmPrefeituraVice"), QStringLiteral("tbstrpVicePrefeito"), 2};

const QStringList kPersonTables = {QStringLiteral("AutoridadeInformacao"), QStringLiteral("AutoridadeEndereco"),
                                   QStringLiteral("AutoridadeInternet"),   QStringLiteral("AutoridadeTelefone"),
                                   QStringLiteral("Endereco"),             QStringLiteral("Internet"),
                                   QStringLiteral("Telefones")};

}  // namespace

Q_DECLARE_METATYPE(Member)

class TestAuthorityForms : public QObject {
    Q_OBJECT

private slots:
    void init();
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
    void treeNodesOpenTheBodyForms_data();
    void treeNodesOpenTheBodyForms();
    void screenshotsOfEveryPage_data();
    void screenshotsOfEveryPage();

private:
    AuthorityForm* open(const Member& member);
    void close();
    template <class T>
    T* control(const QString& name, int index = -1);
    TextBox* box(const QString& name, int page) { return control<TextBox>(name, page); }
    void showPage(int page);
    void type(const QString& name, int page, const QString& keys);
    void leaveTo(QWidget* target);
    QVariant stored(const QString& sql, const QVariantList& params = {});

    std::unique_ptr<testing::TestEnvironment> m_env;
    QPointer<AuthorityForm> m_form;
    Member m_member;
};

void TestAuthorityForms::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    frame::FormManager::instance().reset();
    app::registerAllForms();
    frame::CriaFormularios();
    frame::g().gCodigoTipoOrgao = QStringLiteral("01");
    frame::g().gSequenciaOrgao = QStringLiteral("001");
}

void TestAuthorityForms::cleanup()
{
    if (m_form)
        delete m_form.data();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

AuthorityForm* TestAuthorityForms::open(const Member& member)
{
    m_member = member;
    m_form = qobject_cast<AuthorityForm*>(testing::openForm(member.form, QStringLiteral("01"), QStringLiteral("001")));
    return m_form;
}

void TestAuthorityForms::close()
{
    testing::closeForm(m_member.form);
}

template <class T>
T* TestAuthorityForms::control(const QString& name, int index)
{
    return qobject_cast<T*>(
        testing::controlNamed(m_form, index < 0 ? name : name + QLatin1Char('_') + QString::number(index)));
}

void TestAuthorityForms::showPage(int page)
{
    auto* tabs = control<platform::TabControl>(m_member.tabs);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
    QTRY_COMPARE(tabs->currentPage(), page);
}

void TestAuthorityForms::type(const QString& name, int page, const QString& keys)
{
    TextBox* field = box(name, page);
    QVERIFY(testing::focusInto(field));
    QTest::keyClicks(field, keys);
}

void TestAuthorityForms::leaveTo(QWidget* target)
{
    QVERIFY(testing::focusInto(target));
}

QVariant TestAuthorityForms::stored(const QString& sql, const QVariantList& params)
{
    return frame::db().scalar(sql, params);
}

void TestAuthorityForms::firstOpeningShowsEveryPageClosedButItsName_data()
{
    QTest::addColumn<Member>("member");
    QTest::addColumn<int>("registry");
    QTest::newRow("mayor") << kPrefeito << 8;
    QTest::newRow("vice-mayor") << kVice << 9;
}

void TestAuthorityForms::firstOpeningShowsEveryPageClosedButItsName()
{
    QFETCH(Member, member);
    QFETCH(int, registry);
    QVERIFY(open(member));
    QCOMPARE(stored(QStringLiteral("SELECT FoiCarregado FROM Formularios WHERE NumeroOrdem = %1").arg(registry)),
             QVariant(QStringLiteral("S")));
    auto* tabs = control<platform::TabControl>(member.tabs);
    QCOMPARE(tabs->pageCount(), member.pages);
    QCOMPARE(tabs->currentPage(), 0);
    for (int p = 0; p < member.pages; ++p) {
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
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("txtNome"), 0));
    // Once activated the exercise pages show their advice, not the bar.
    for (int k = 0; k < member.pages - 1; ++k) {
        QVERIFY(control<QWidget>(QStringLiteral("fraBarrinha"), k)->isHidden());
        QVERIFY(!control<QWidget>(QStringLiteral("fraMensagem"), k)->isHidden());
    }
}

void TestAuthorityForms::emptyFormLeavesTheCurrentNameRule_data()
{
    QTest::addColumn<Member>("member");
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
    close();
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(Ordem || '|' || Item || '|' || Descricao || '|' || Mensagem "
                                   "|| '|' || Formulario) FROM Pendencias WHERE Form = ?"),
                    {member.form}),
             QVariant(row));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM OrgaoInformacao WHERE CodigoTipoOrgao = '01'")),
             QVariant(qlonglong(1)));
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM AutoridadeInformacao")), QVariant(qlonglong(0)));

    // Naming the current person gives "Dados OK".
    QVERIFY(open(member));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("ana"));
    close();
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(Ordem) FROM Pendencias WHERE Form = ?"), {member.form}),
             QVariant(QStringLiteral("99999999")));
}

void TestAuthorityForms::mayorOnlyOnPageTwoComesBackOnPageOne()
{
    QVERIFY(open(kPrefeito));
    m_env->dialogs().allowUnscriptedOk();
    showPage(2);
    type(QStringLiteral("txtNome"), 2, QStringLiteral("jose"));
    leaveTo(box(QStringLiteral("txtEndereco"), 2));
    close();
    QCOMPARE(stored(QStringLiteral("SELECT CodigoAutoridade || '|' || SequenciaAutoridade || '|' || Nome || '|' || "
                                   "Sexo || '|' || InicioMandato || '|' || FimMandato FROM AutoridadeInformacao")),
             QVariant(QStringLiteral("02|001|JOSE|M|01/01/2008|31/12/2008")));
    QCOMPARE(stored(QStringLiteral("SELECT Ordem FROM Pendencias WHERE Form = 'frmPrefeituraPrefeito'")),
             QVariant(QStringLiteral("G0100102")));

    QVERIFY(open(kPrefeito));
    QCOMPARE(box(QStringLiteral("txtNome"), 1)->text(), QStringLiteral("JOSE"));
    QCOMPARE(box(QStringLiteral("txtNome"), 2)->text(), QString());
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbSexo"), 1)->text(), QStringLiteral("M"));
    QVERIFY(box(QStringLiteral("txtEndereco"), 1)->isEnabled());
    QVERIFY(control<platform::CommandButton>(QStringLiteral("cmdRemoverFone"), 1)->isEnabled());
    QVERIFY(!box(QStringLiteral("txtTelefone"), 1)->isEnabled());
    QVERIFY(!box(QStringLiteral("txtEndereco"), 2)->isEnabled());
}

void TestAuthorityForms::namedPagesAreNumberedWithinTheirCode()
{
    QVERIFY(open(kPrefeito));
    m_env->dialogs().allowUnscriptedOk();
    type(QStringLiteral("txtNome"), 0, QStringLiteral("ana"));
    showPage(1);
    type(QStringLiteral("txtNome"), 1, QStringLiteral("bia"));
    showPage(2);
    type(QStringLiteral("txtNome"), 2, QStringLiteral("caio"));
    leaveTo(box(QStringLiteral("txtEndereco"), 2));
    close();
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(CodigoAutoridade || SequenciaAutoridade || Nome) FROM "
                                   "(SELECT * FROM AutoridadeInformacao ORDER BY 5, 6)")),
             QVariant(QStringLiteral("01001ANA,02001BIA,02002CAIO")));
    // Saving again without changes writes the same persons.
    QVERIFY(open(kPrefeito));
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
    control<platform::ComboBox>(QStringLiteral("cmbSexo"), 0)->setListIndex(0);
    control<platform::DatePicker>(QStringLiteral("dtpckrInicioMandato"), 0)->setValue(QDate(2005, 1, 1));
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("rua a"));
    type(QStringLiteral("txtNumero"), 0, QStringLiteral("5"));
    type(QStringLiteral("txtCidade"), 0, QStringLiteral("vila"));
    control<platform::ComboBox>(QStringLiteral("cmbEstado"), 0)->setListIndex(9);
    type(QStringLiteral("txtCEP"), 0, QStringLiteral("12345678"));
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), 0);
    QVERIFY(testing::focusInto(types));
    types->setListIndex(1);
    type(QStringLiteral("txtDDD"), 0, QStringLiteral("11"));
    type(QStringLiteral("txtTelefone"), 0, QStringLiteral("1234567"));
    type(QStringLiteral("txtComplementoTelefone"), 0, QStringLiteral("ramal 10"));
    QTest::mouseClick(control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"), 0), Qt::LeftButton);
    type(QStringLiteral("txtEmail"), 0, QStringLiteral("m@vila"));
    leaveTo(box(QStringLiteral("txtNome"), 0));
    const QString line = QStringLiteral("11 123-4567  Com RAMAL 10").leftJustified(99) + QLatin1Char('1');
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"), 0)->list(0), line);
    close();

    QCOMPARE(stored(QStringLiteral("SELECT CodigoAutoridade || '|' || Nome || '|' || Sexo || '|' || InicioMandato "
                                   "|| '|' || FimMandato FROM AutoridadeInformacao")),
             QVariant(QStringLiteral("03|MARIA|F|01/01/2005|31/12/2008")));
    QCOMPARE(stored(QStringLiteral("SELECT Endereco || '|' || Numero || '|' || Cidade || '|' || Estado || '|' || Cep "
                                   "FROM Endereco")),
             QVariant(QStringLiteral("RUA A|5|VILA|MG|12345-678")));
    QCOMPARE(stored(QStringLiteral("SELECT Email || '|' || HomePage FROM Internet")), QVariant(QStringLiteral("M@VILA|")));
    QCOMPARE(stored(QStringLiteral("SELECT Telefone || '|' || ComplementoTelefone || '|' || CodigoTipoTelefone FROM "
                                   "Telefones")),
             QVariant(QStringLiteral("123-4567 |RAMAL 10            |1")));
    QCOMPARE(stored(QStringLiteral("SELECT CodigoAutoridade || SequenciaAutoridade || CodigoTipoTelefone FROM "
                                   "AutoridadeTelefone")),
             QVariant(QStringLiteral("030011")));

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
    QCOMPARE(sexo->text(), QStringLiteral("M"));
    sexo->setListIndex(0);
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("rua"));
    type(QStringLiteral("txtEmail"), 0, QStringLiteral("j@v"));
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), 0);
    QVERIFY(testing::focusInto(types));
    types->setListIndex(2);
    type(QStringLiteral("txtTelefone"), 0, QStringLiteral("12345678"));
    QTest::mouseClick(control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"), 0), Qt::LeftButton);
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
    QCOMPARE(sexo->listIndex(), -1);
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
    QVERIFY(open(kPrefeito));
    m_env->dialogs().allowUnscriptedOk();
    const QString warning =
        QStringLiteral("Atenção! Só preencher se o Prefeito no Exercício for diferente do Prefeito Atual");
    showPage(1);
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{warning});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, platform::MsgIcon::Exclamation);
    QTRY_COMPARE(QApplication::focusWidget(), box(QStringLiteral("txtNome"), 1));
    // Blanks only: no advice (the test is untrimmed), though the page stays closed.
    QTest::keyClicks(box(QStringLiteral("txtNome"), 1), QStringLiteral(" "));
    showPage(0);
    showPage(1);
    QCOMPARE(m_env->dialogs().messageTexts().size(), 1);
    QVERIFY(!box(QStringLiteral("txtEndereco"), 1)->isEnabled());
    // Page 2 warns on every entry; page 0 never.
    showPage(2);
    showPage(0);
    showPage(2);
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
    QVERIFY(add->isDefault());
    showPage(1);
    m_env->dialogs().clear();
    m_env->dialogs().allowUnscriptedOk();
    TextBox* nome = box(QStringLiteral("txtNome"), 1);
    QTRY_COMPARE(QApplication::focusWidget(), nome);
    QTest::keyClick(nome, Qt::Key_Return);
    // Page 0's button is hidden: Enter moves on instead of adding there.
    QVERIFY(m_env->dialogs().messageTexts().isEmpty());
    QCOMPARE(control<platform::ListBox>(QStringLiteral("lstTelefone"), 0)->listCount(), 0);
    QTRY_VERIFY(QApplication::focusWidget() != nome);
    // Back on page 0 it adds: the empty number is warned about.
    showPage(0);
    TextBox* numero = box(QStringLiteral("txtTelefone"), 0);
    QVERIFY(testing::focusInto(numero));
    QTest::keyClick(numero, Qt::Key_Return);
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
    QVERIFY(box(QStringLiteral("txtCidade"), 0)->isEnabled());
}

void TestAuthorityForms::blankStreetEmptiesTheDetailsOnly()
{
    QVERIFY(open(kPrefeito));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose"));
    type(QStringLiteral("txtCidade"), 0, QStringLiteral("vila"));
    type(QStringLiteral("txtSite"), 0, QStringLiteral("www"));
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral(" "));
    leaveTo(box(QStringLiteral("txtNome"), 0));
    QVERIFY(box(QStringLiteral("txtCidade"), 0)->text().isEmpty());
    QCOMPARE(box(QStringLiteral("txtSite"), 0)->text(), QStringLiteral("WWW"));
    close();
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Endereco")), QVariant(qlonglong(0)));
    QCOMPARE(stored(QStringLiteral("SELECT HomePage FROM Internet")), QVariant(QStringLiteral("WWW")));
}

void TestAuthorityForms::lastStoredRowOfAPageWins()
{
    frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                                    "SequenciaOrgao) VALUES ('0001', '2008', '01', '001')"));
    for (const char* row : {"02|001|A|F", "02|002|B|M", "02|003|C|X", "01|001| |F"}) {
        const QStringList v = QString::fromLatin1(row).split(QLatin1Char('|'));
        frame::db().exec(QStringLiteral("INSERT INTO AutoridadeInformacao (CodigoMunicipio, AnoExercicio, "
                                        "CodigoTipoOrgao, SequenciaOrgao, CodigoAutoridade, SequenciaAutoridade, "
                                        "Nome, Sexo) VALUES ('0001', '2008', '01', '001', ?, ?, ?, ?)"),
                         {v[0], v[1], v[2], v[3]});
    }
    QVERIFY(open(kPrefeito));
    QCOMPARE(box(QStringLiteral("txtNome"), 0)->text(), QString());
    QCOMPARE(box(QStringLiteral("txtNome"), 1)->text(), QStringLiteral("A"));
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbSexo"), 1)->text(), QStringLiteral("F"));
    QCOMPARE(box(QStringLiteral("txtNome"), 2)->text(), QStringLiteral("C"));
    // Any sex but "F" shows "M"; a Null mandate shows the exercise's days.
    QCOMPARE(control<platform::ComboBox>(QStringLiteral("cmbSexo"), 2)->text(), QStringLiteral("M"));
    QCOMPARE(control<platform::DatePicker>(QStringLiteral("dtpckrFimMandato"), 2)->valueText(),
             QStringLiteral("31/12/2008"));
}

void TestAuthorityForms::failedSaveKeepsTheStoredPersons()
{
    QVERIFY(open(kPrefeito));
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose"));
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("rua"));
    leaveTo(box(QStringLiteral("txtNome"), 0));
    close();
    QList<QList<QVariantList>> before;
    for (const QString& table : kPersonTables)
        before << testing::storedRows(frame::db(), table);
    const QVariant issues = stored(QStringLiteral("SELECT group_concat(Ordem) FROM Pendencias"));

    QVERIFY(open(kPrefeito));
    auto* types = control<platform::ComboBox>(QStringLiteral("cmbTipoTelefone"), 0);
    QVERIFY(testing::focusInto(types));
    types->setListIndex(1);
    type(QStringLiteral("txtTelefone"), 0, QStringLiteral("12345678"));
    QTest::mouseClick(control<platform::CommandButton>(QStringLiteral("cmdAdicionarFone"), 0), Qt::LeftButton);
    frame::db().execScript(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON AutoridadeTelefone "
                                          "BEGIN SELECT RAISE(ABORT, 'falha'); END;"));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    close();
    QCOMPARE(m_env->endCount(), 1);
    QVERIFY(m_env->dialogs().boxes().at(0).text.contains(QStringLiteral("Grava_AutoridadeTelefone")));
    QCOMPARE(frame::db().transactionDepth(), 0);
    for (int t = 0; t < kPersonTables.size(); ++t)
        QCOMPARE(testing::storedRows(frame::db(), kPersonTables[t]), before[t]);
    QCOMPARE(stored(QStringLiteral("SELECT group_concat(Ordem) FROM Pendencias")), issues);
}

void TestAuthorityForms::treeNodesOpenTheBodyForms_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("seq");
    QTest::newRow("F0411") << "F0411" << "frmEndereco" << "01" << "001";
    QTest::newRow("F0412") << "F0412" << "frmPrefeituraPrefeito" << "01" << "001";
    QTest::newRow("F0413") << "F0413" << "frmPrefeituraVice" << "01" << "001";
    QTest::newRow("F0421") << "F0421" << "frmEndereco" << "02" << "001";
    QTest::newRow("annexed child 2") << "F04311030022" << "frmEndereco" << "03" << "002";
}

void TestAuthorityForms::treeNodesOpenTheBodyForms()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, tipo);
    QFETCH(QString, seq);
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('0001', '2008')"));
    frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                                    "SequenciaOrgao, RazaoOrgao) VALUES ('0001', '2008', '03', '002', 'AUTARQUIA')"));
    std::unique_ptr<frame::MdiZUVO> window(frame::MdiZUVO::open());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* tree = window->findChild<platform::TreeView*>(QStringLiteral("trvwPrincipal"));
    QVERIFY(tree);
    testing::clickNode(*tree, node);
    frame::Form* opened = frame::FormManager::instance().find(form);
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QVERIFY(m_env->dialogs().messageTexts().isEmpty());
    QCOMPARE(frame::g().gCodigoTipoOrgao, tipo);
    QCOMPARE(frame::g().gSequenciaOrgao, seq);
    frame::FormManager::instance().unload(form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAuthorityForms::screenshotsOfEveryPage_data()
{
    QTest::addColumn<Member>("member");
    QTest::newRow("mayor") << kPrefeito;
    QTest::newRow("vice-mayor") << kVice;
}

void TestAuthorityForms::screenshotsOfEveryPage()
{
    QFETCH(Member, member);
    if (testing::pagePicturesTakenOnX(member.form, member.pages))
        return;
    QVERIFY(open(member));
    m_env->dialogs().allowUnscriptedOk();
    m_form->setModuloCaption(QStringLiteral("Prefeitura - ") + m_form->windowTitle());
    type(QStringLiteral("txtNome"), 0, QStringLiteral("jose da silva"));
    type(QStringLiteral("txtEndereco"), 0, QStringLiteral("rua das flores"));
    type(QStringLiteral("txtCEP"), 0, QStringLiteral("12345678"));
    leaveTo(box(QStringLiteral("txtNome"), 0));
    QVERIFY(testing::picturePages(*m_form, *control<platform::TabControl>(member.tabs), member.form));
}

QTEST_MAIN(TestAuthorityForms)
#include "tst_authorityforms.moc"
