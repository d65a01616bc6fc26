// Round trips of the body report: answers typed into a body form as the
// clerk types them, the form closed (which saves it), the body printed from
// the print menu, and the typed answers found in the previewed report.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "printing/FrmMenuImpressao.h"
#include "printing/FrmPreviewRelatorio.h"
#include "support/FocusMoves.h"
#include "support/FormDriver.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using Typing = std::function<void(frame::Form&)>;
// Registers the typing callback type so a data column can carry it.
Q_DECLARE_METATYPE(Typing)

namespace {

/// A control of a form by its design name; `suffix` names the member of
/// a control array ("_0").
template <class T>
T* control(frame::Form& form, const QString& name, const QString& suffix = {})
{
    // Null when no control has that name or when it is not of type T.
    return qobject_cast<T*>(testing::controlNamed(&form, name + suffix));
}

void type(frame::Form& form, const QString& box, const QString& keys, const QString& suffix = {})
{
    testing::typeInto(control<platform::TextBox>(form, box, suffix), keys);
}

/// A commercial telephone added through the telephone editor of a form.
void addPhone(frame::Form& form, const QString& ddd, const QString& numero, const QString& complemento,
              const QString& suffix = {})
{
    // Index 1 of the telephone types is the one the expected lines print as Comercial.
    auto* types = control<platform::ComboBox>(form, QStringLiteral("cmbTipoTelefone"), suffix);
    QVERIFY(testing::focusInto(types));
    types->setListIndex(1);
    type(form, QStringLiteral("txtDDD"), ddd, suffix);
    type(form, QStringLiteral("txtTelefone"), numero, suffix);
    type(form, QStringLiteral("txtComplementoTelefone"), complemento, suffix);
    // The add button takes the three typed fields as one telephone.
    QTest::mouseClick(control<QWidget>(form, QStringLiteral("cmdAdicionarFone"), suffix), Qt::LeftButton);
}

/// A person of an authority form, on its first page unless another is
/// given: name and sex "F".
Typing person(const QString& nome, int page = 0)
{
    // Page 0 uses controls suffixed _0 and page 1 those suffixed _1; a page above 0 is brought to
    // the front first.
    return [nome, page](frame::Form& f) {
        const QString suffix = QStringLiteral("_%1").arg(page);
        if (page > 0) {
            auto* tabs = qobject_cast<platform::TabControl*>(f.findChild<platform::TabControl*>());
            QVERIFY(tabs);
            tabs->setCurrentPage(page);
            // Lets the tab switch take effect before its page's controls are typed into.
            QCoreApplication::processEvents();
        }
        type(f, QStringLiteral("txtNome"), nome, suffix);
        // Index 0 of the sex list prints as FEMININO in the report.
        control<platform::ComboBox>(f, QStringLiteral("cmbSexo"), suffix)->setListIndex(0);
        QVERIFY(testing::focusInto(control<QWidget>(f, QStringLiteral("txtNome"), suffix)));
    };
}

/// A name line of an authority block from its column, with sex "F".
QString nomeFeminino(int column, const QString& nome)
{
    // Column 3 gives two leading spaces and column 7 gives six. The padded part reaches 70
    // characters before the sex.
    return (QString(column - 1, QLatin1Char(' ')) + QStringLiteral("Nome       : ") + nome).leftJustified(70, QLatin1Char(' '))
        + QStringLiteral("Sexo: FEMININO ");
}

}  // namespace

class TestBodyRoundTrips : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void typedAnswersArePrinted_data();
    void typedAnswersArePrinted();

private:
    std::unique_ptr<testing::TestEnvironment> m_env;
    QPointer<printing::FrmMenuImpressao> m_menu;
};

void TestBodyRoundTrips::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    // The form manager is one shared instance, so it is reset before the forms are registered and
    // created again.
    frame::FormManager::instance().reset();
    app::registerAllForms();
    frame::CriaFormularios();
}

void TestBodyRoundTrips::cleanup()
{
    // The QPointer is null once the menu is gone, and deleting null does nothing.
    delete m_menu.data();
    frame::FormManager::instance().reset();
    // Forms scheduled for deletion are destroyed now, while the environment they use still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void TestBodyRoundTrips::typedAnswersArePrinted_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("city hall's address") << QStringLiteral("frmEndereco") << QStringLiteral("01") << Typing([](frame::Form& f) {
        type(f, QStringLiteral("txtCNPJ"), QStringLiteral("11222333000181"));
        type(f, QStringLiteral("txtEndereco"), QStringLiteral("rua das flores"));
        type(f, QStringLiteral("txtNumero"), QStringLiteral("100"));
        type(f, QStringLiteral("txtBairro"), QStringLiteral("centro"));
        type(f, QStringLiteral("txtCidade"), QStringLiteral("vila"));
        type(f, QStringLiteral("txtCEP"), QStringLiteral("12345678"));
        // The typed 1234567 prints as 123-4567 and the body's area code as typed, (11). Typed
        // lower-case text comes out in upper case.
        addPhone(f, QStringLiteral("11"), QStringLiteral("1234567"), QStringLiteral("ramal 10"));
        type(f, QStringLiteral("txtEmail"), QStringLiteral("pref@vila"));
    }) << QStringList{QStringLiteral("  Comercial       (11)   123-4567    RAMAL 10            "),
                      QStringLiteral("  C.N.P.J.: 11.222.333/0001-81"), QStringLiteral("  Logradouro : RUA DAS FLORES"),
                      QStringLiteral("  Número     : 100").leftJustified(39, QLatin1Char(' ')) + QStringLiteral("Complemento: "),
                      QStringLiteral("  Bairro     : CENTRO").leftJustified(39, QLatin1Char(' ')) + QStringLiteral("Cidade     : VILA"),
                      QStringLiteral("  E-Mail     : PREF@VILA")};
    QTest::newRow("current mayor") << QStringLiteral("frmPrefeituraPrefeito") << QStringLiteral("01") << Typing([](frame::Form& f) {
        const QString first = QStringLiteral("_0");
        type(f, QStringLiteral("txtNome"), QStringLiteral("maria"), first);
        control<platform::ComboBox>(f, QStringLiteral("cmbSexo"), first)->setListIndex(0);
        // Only the start date is set here; the printed end date 31/12/2008 is not typed in this
        // row.
        control<platform::DatePicker>(f, QStringLiteral("dtpckrInicioMandato"), first)->setValue(QDate(2005, 1, 1));
        type(f, QStringLiteral("txtEndereco"), QStringLiteral("rua a"), first);
        type(f, QStringLiteral("txtNumero"), QStringLiteral("5"), first);
        type(f, QStringLiteral("txtCEP"), QStringLiteral("12345678"), first);
        // The same area code typed for the mayor prints padded to three digits, as (011).
        addPhone(f, QStringLiteral("11"), QStringLiteral("1234567"), QStringLiteral("ramal 10"), first);
        QVERIFY(testing::focusInto(control<QWidget>(f, QStringLiteral("txtNome"), first)));
    }) << QStringList{QStringLiteral("  Comercial       (011)    123-4567    RAMAL 10            "),
                      QStringLiteral("  Período de Mandato: de 01/01/2005 Até 31/12/2008"),
                      QStringLiteral("  Nome       : MARIA").leftJustified(70, QLatin1Char(' ')) + QStringLiteral("Sexo: FEMININO "),
                      QStringLiteral("  End. Resid.: RUA A"),
                      QStringLiteral("  Número     : 5").leftJustified(39, QLatin1Char(' ')) + QStringLiteral("Complemento: ")};
    QTest::newRow("city hall's staff") << QStringLiteral("frmServidores") << QStringLiteral("01") << Typing([](frame::Form& f) {
        type(f, QStringLiteral("txtQtdeServidorAtivo"), QStringLiteral("1234"));
        // 1234 prints as 1.234, right-aligned so both counts end at column 38.
        type(f, QStringLiteral("txtQtdeServidorInativo"), QStringLiteral("56"));
    }) << QStringList{QStringLiteral("  Ativos").leftJustified(29, QLatin1Char(' ')) + QStringLiteral("    1.234"),
                      QStringLiteral("  Inativos Estatutários").leftJustified(29, QLatin1Char(' ')) + QStringLiteral("       56")};
    QTest::newRow("city hall's bidding and IT") << QStringLiteral("frmProcedimentosLicitatorios") << QStringLiteral("01")
                                                << Typing([](frame::Form& f) {
        type(f, QStringLiteral("txtProcLicitatoriosQtde_0"), QStringLiteral("1500"));
        // The comma is the typed decimal separator, and the report prints 1.234,56.
        type(f, QStringLiteral("txtProcLicitatoriosValorGlobal_0"), QStringLiteral("1234,56"));
        const auto click = [&](int page, const QString& name) {
            // The helper counts pages from 1; the tab control counts from 0.
            control<platform::TabControl>(f, QStringLiteral("tbstrpProcLicitatorios"))->setCurrentPage(page - 1);
            QCoreApplication::processEvents();
            auto* box = control<platform::CheckBox>(f, name);
            // The click lands 8 pixels from the left edge, half way down the box.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        };
        click(2, QStringLiteral("chkAmbiente_4"));
        click(2, QStringLiteral("chkRHEfetivos"));
        click(3, QStringLiteral("chkSistemas_7"));
    }) << QStringList{QStringLiteral("   Concorrência").leftJustified(42, QLatin1Char(' ')) + QStringLiteral("    1.500")
                          + QStringLiteral("          1.234,56") + QString(5, QLatin1Char(' ')) + QStringLiteral("        0"),
                      QStringLiteral("         Acesso à Internet"), QStringLiteral("         Efetivos"),
                      QStringLiteral("         KOLMA - Prestação de Contas Anual")};
    QTest::newRow("city hall's internal control")
        << QStringLiteral("frmResponsavelControleInterno") << QStringLiteral("01") << person(QStringLiteral("carla"))
        << QStringList{nomeFeminino(3, QStringLiteral("CARLA"))};
    QTest::newRow("city hall's bidding committee")
        << QStringLiteral("frmComissaoPermanenteLicitacao") << QStringLiteral("01") << person(QStringLiteral("paula"))
        << QStringList{nomeFeminino(7, QStringLiteral("PAULA"))};
    QTest::newRow("council's current board")
        << QStringLiteral("frmCamaraMesaAtual") << QStringLiteral("02") << person(QStringLiteral("joana"))
        << QStringList{QStringLiteral("      Presidente"), nomeFeminino(7, QStringLiteral("JOANA"))};
    QTest::newRow("mixed-economy company's name and objective")
        << QStringLiteral("frmAnexos") << QStringLiteral("04") << Typing([](frame::Form& f) {
        type(f, QStringLiteral("txtRazaoOrgao"), QStringLiteral("companhia de habitacao"));
        type(f, QStringLiteral("txtObjetivoOrgao"), QStringLiteral("moradia popular"));
    }) << QStringList{QStringLiteral("1 Tipo de Entidade: SOCIEDADE DE ECONOMIA MISTA"),
                      QStringLiteral("  COMPANHIA DE HABITACAO"), QStringLiteral("  MORADIA POPULAR")};
    QTest::newRow("mixed-economy company's current head")
        << QStringLiteral("frmAnexosDirigente") << QStringLiteral("04") << person(QStringLiteral("beatriz"))
        << QStringList{nomeFeminino(3, QStringLiteral("BEATRIZ"))};
    QTest::newRow("mixed-economy company's head in the exercise")
        << QStringLiteral("frmAnexosDirigente") << QStringLiteral("04") << person(QStringLiteral("lucia"), 1)
        << QStringList{nomeFeminino(7, QStringLiteral("LUCIA"))};
    QTest::newRow("council's members") << QStringLiteral("frmServidores") << QStringLiteral("02") << Typing([](frame::Form& f) {
        type(f, QStringLiteral("txtQtdeVereadores"), QStringLiteral("11"));
    }) << QStringList{QStringLiteral("4 Quantidade de Vereadores no Exercício:        11")};
}

void TestBodyRoundTrips::typedAnswersArePrinted()
{
    QFETCH(QString, form);
    QFETCH(QString, tipo);
    QFETCH(Typing, typing);
    QFETCH(QStringList, printed);
    // An annexed body is printed once its body form has stored it.
    const bool anexo = tipo.toInt() >= 3;
    if (anexo) {
        // Annexed types first get a body row under sequence 001. The typed name and objective are
        // expected to replace its old text.
        frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                                        "SequenciaOrgao, RazaoOrgao, ObjetivoOrgao) VALUES (?, ?, ?, ?, ?, ?)"),
                         {QStringLiteral("0001"), QStringLiteral("2008"), tipo, QStringLiteral("001"),
                          QStringLiteral("NOME ANTIGO"), QStringLiteral("OBJETIVO ANTIGO")});
    }
    frame::Form* opened = testing::openForm(form, tipo, QStringLiteral("001"));
    QVERIFY(opened);
    typing(*opened);
    // A QVERIFY inside the typing only returns from that function, so a failure is caught here,
    // before anything is saved.
    if (QTest::currentTestFailed())
        return;
    // The answers reach the database only here, so printing must come after this call.
    testing::closeForm(form);

    m_menu = new printing::FrmMenuImpressao;
    m_menu->ensureLoaded();
    m_menu->show();
    if (anexo) {
        // The list index is the type minus 3: 03 selects the autarchy list and 06 the company
        // list.
        const char* lists[] = {"lstAutarquia", "lstSociedade", "lstFundacao", "lstEmpresa"};
        m_menu->findChild<platform::ListBox*>(QLatin1String(lists[tipo.toInt() - 3]))->setSelected(0, true);
    } else {
        // The city hall prints as questionnaire part 3 and the council as part 4.
        const int part = tipo == u"01" ? 3 : 4;
        m_menu->findChild<platform::CheckBox*>(QStringLiteral("chkParteQuestionario_%1").arg(part))->setValue(1);
    }
    QString text;
    // The handler must be in place before the OK click. It copies the preview's text and answers
    // 0.
    m_env->dialogs().answerModal([&](QWidget& window) {
        auto* preview = qobject_cast<printing::FrmPreviewRelatorio*>(&window);
        if (preview)
            text = preview->relatorio()->toPlainText();
        return 0;
    });
    QTest::mouseClick(m_menu->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : printed)
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral("\n--- in ---\n") + text));
}

QTEST_MAIN(TestBodyRoundTrips)
#include "tst_bodyroundtrips.moc"
