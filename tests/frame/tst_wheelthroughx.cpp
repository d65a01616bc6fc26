// The mouse wheel turns only the control the clerk is in. With the pointer
// resting on a combo box, a date picker, a check box, an option button or a
// list she is not in, a turn of the wheel neither takes her there nor
// changes what it holds: the box she types in keeps the focus, and what the
// form stores once she closes it with Ctrl+F4 is what it held (also while
// her box holds a value its leave rule refuses: no box is shown). Where
// the window's area or a list can scroll, the wheel scrolls it instead. In
// the control she is in (reached by a click or the keys) the wheel still
// turns it. Everything runs in the real main window, the forms opened from
// its tree, on a virtual X display managed by a real window manager
// (openbox); the pointer and the wheel go through the X server (xdotool).
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/OptionButton.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TreeClick.h"
#include "support/TreeForms.h"
#include "support/WindowManager.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace testing::forms;

namespace {

const QSize kScreen(1366, 768);
/// A main window smaller than the forms, at the top left of the screen.
const QSize kSmallWindow(1100, 500);
/// The main window's area, which holds the forms.
const QString kArea = QStringLiteral("mdiArea");

/// The print menu, a small window the main window's Ctrl+P opens.
const FormAt kPrintMenu{"ctrl+p", "frmMenuImpressao"};

/// The name of the widget that has the focus, for a comparison that says
/// where it is.
QString focusedName()
{
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

/// What a control holds that the wheel could turn.
QString valueOf(const QWidget& control)
{
    if (const auto* picker = qobject_cast<const platform::DatePicker*>(&control))
        return picker->valueText();
    if (const auto* list = qobject_cast<const platform::ComboBox*>(&control))
        return list->text();
    if (const auto* box = qobject_cast<const platform::CheckBox*>(&control))
        return QString::number(box->value());
    if (const auto* option = qobject_cast<const platform::OptionButton*>(&control))
        return option->value() ? QStringLiteral("chosen") : QStringLiteral("not chosen");
    if (const auto* rows = qobject_cast<const QListWidget*>(&control))
        return QStringLiteral("row %1").arg(rows->currentRow());
    return QStringLiteral("<no value>");
}

}  // namespace

class TestWheelThroughX : public QObject, private testing::DeskFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wheelTurnsOnlyTheControlSheIsIn_data();
    void wheelTurnsOnlyTheControlSheIsIn();
    void wheelScrollsWhatItIsOver_data();
    void wheelScrollsWhatItIsOver();

private:
    /// The row's form opened from the tree and its "before" actions taken;
    /// false (after the failed check) otherwise.
    bool openTheForm();
    QWidget* control(const QString& name) const
    {
        // The form's, or the main window's own (its tree).
        auto* found = m_window->findChild<QWidget*>(name);
        [&] { QVERIFY2(found, qPrintable(name)); }();
        return found;
    }
    /// Closes the form with Ctrl+F4, as the clerk does.
    void closeWithCtrlF4();

    std::unique_ptr<testing::WindowManager> m_windowManager;
    std::unique_ptr<testing::BoxAnswerer> m_answerer;
    QPointer<frame::Form> m_form;
};

void TestWheelThroughX::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
}

void TestWheelThroughX::init()
{
    QVERIFY(startDesk());
    // The general data of the municipality's year, which the other forms
    // of the questionnaire need before they open, with two newspapers and
    // holidays enough for their list to scroll.
    const QVariantList key = {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"), key);
    for (int paper = 1; paper <= 2; ++paper) {
        frame::db().exec(QStringLiteral("INSERT INTO Jornais (CodigoMunicipio, AnoExercicio, CodigoJornal, "
                                        "CodigoPeriodicidade, NomeJornal) VALUES (?, ?, ?, 1, ?)"),
                         key + QVariantList{paper, QStringLiteral("JORNAL %1").arg(paper)});
    }
    for (int day = 1; day <= 30; ++day) {
        frame::db().exec(QStringLiteral("INSERT INTO Feriados (CodigoMunicipio, AnoExercicio, DataFeriado, "
                                        "DescFeriado) VALUES (?, ?, ?, ?)"),
                         key + QVariantList{QStringLiteral("%106").arg(day, 2, 10, QLatin1Char('0')),
                                            QStringLiteral("FERIADO %1").arg(day)});
    }
    frame::VerificaDadosGerais();
    m_answerer = std::make_unique<testing::BoxAnswerer>();
}

void TestWheelThroughX::cleanup()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    m_answerer.reset();
    endDesk();
}

bool TestWheelThroughX::openTheForm()
{
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QStringList, before);
    [&] {
        if (node.startsWith(u"ctrl+")) {
            // A small window of the main window's menu, by its key.
            QVERIFY(testing::actOnX(m_window.get(), {QStringLiteral("keys ") + node}));
            m_form = frame::FormManager::instance().find(formName);
        } else {
            m_form = testing::openThroughNodeOnScreen(*m_window, node, formName);
        }
        QVERIFY2(m_form, qPrintable(m_dialogs->shownText()));
        QVERIFY(testing::actOnX(m_window.get(), before));
    }();
    return !QTest::currentTestFailed();
}

void TestWheelThroughX::closeWithCtrlF4()
{
    QVERIFY(m_form);
    QVERIFY(testing::actOnX(m_form, {QStringLiteral("keys ctrl+F4")}));
    QVERIFY2(testing::waitFor([this] { return !m_form; }, testing::kWindowDeadline),
             qPrintable(QStringLiteral("the form stayed open; ") + m_dialogs->shownText()));
}

// ---- the control she is in, and the others --------------------------------------

void TestWheelThroughX::wheelTurnsOnlyTheControlSheIsIn_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("before");   // actOnX's actions: the clerk in a control, typing
    QTest::addColumn<QStringList>("wheeled");  // "NAME N": the wheel turned N notches over it, in turn
    QTest::addColumn<QStringList>("after");    // actOnX's actions before the form is closed
    QTest::addColumn<QString>("storedSql");    // empty: the window stores nothing
    QTest::addColumn<QString>("stored");       // its rows once the form is closed, "|" between columns

    const auto row = [](const char* tag, const FormAt& form, const QStringList& before, const QStringList& wheeled,
                        const QStringList& after, const char* sql, const char* stored) {
        QTest::newRow(tag) << QString::fromLatin1(form.node) << QString::fromLatin1(form.name) << before << wheeled
                           << after << QString::fromLatin1(sql) << QString::fromUtf8(stored);
    };
    const auto wheel = [](std::initializer_list<const char*> controls) {
        QStringList turned;
        for (const char* c : controls)
            turned << QString::fromLatin1(c);
        return turned;
    };

    // Informações Gerais, page 2: she types the source of the services.
    const QStringList services = {QStringLiteral("click tbstrpInfoGerais:1"), QStringLiteral("click txtFonteServico"),
                                  QStringLiteral("type srv")};
    row("general information: typing a source, the activity list", kGeneral, services,
        wheel({"cmbAtividadesEconomicas -1", "cmbAtividadesEconomicas 1"}), {},
        "SELECT CodigoAtivEconomica, FonteServico FROM DadosGerais", "0000|SRV");
    row("general information: in the activity list, the wheel turns it", kGeneral,
        {QStringLiteral("click tbstrpInfoGerais:1"), QStringLiteral("click cmbAtividadesEconomicas"),
         QStringLiteral("keys Escape")},
        wheel({"cmbAtividadesEconomicas -1"}), {}, "SELECT CodigoAtivEconomica FROM DadosGerais", "0101");
    row("administrative, page 2: Tab into the date picker, the wheel turns it", kAdministrative,
        {QStringLiteral("click tbstrpAdministrativo:1"), QStringLiteral("click txtCargoRespPreenchimento"),
         QStringLiteral("keys Tab")},
        wheel({"dtpckrDataPreenchimento 1"}), {}, "SELECT DataPreenchimento FROM DadosGerais", "02/01/2008");
    row("general information: typing a newspaper, its frequency list and the list of newspapers", kGeneral,
        {QStringLiteral("click tbstrpInfoGerais:2"), QStringLiteral("click txtNomeJornal"), QStringLiteral("type GAMA")},
        wheel({"cmbPeriodicidade -1", "lstJornais -1"}), {}, "SELECT count(*) FROM Jornais", "2");
    row("general information: typing a holiday, its day and month lists", kGeneral,
        {QStringLiteral("click tbstrpInfoGerais:3"), QStringLiteral("click txtDescrFeriado"),
         QStringLiteral("type CARNAVAL")},
        wheel({"cmbDiaFeriado -1", "cmbMesFeriado -1"}), {}, "SELECT count(*) FROM Feriados", "30");
    row("public services: in the water's check box, the others", kServices, {QStringLiteral("click chkServicoPublico_0")},
        wheel({"chkServicoPublico_1 -1", "chkServicoPublico_1 1", "chkServicoPublico_2 -1"}), {},
        "SELECT CodigoTipoServPub, PrestacaoDireta FROM ServicoPublicoInteresseLocal WHERE CodigoTipoServPub <= 3",
        "1|S\n2|N\n3|N");
    row("education: typing a count, the law's date picker", kEducation,
        {QStringLiteral("click txtQtdeMatrEdInfantilCreche_0"), QStringLiteral("type 45")},
        wheel({"dtpckrDataLeiFundoMunicipal 1", "dtpckrDataLeiFundoMunicipal -1"}), {},
        "SELECT DataLeiFundoMunicipal FROM Educacao", "01/01/2008");
    row("health: a date refused in a box, the law's date picker", kHealth,
        {QStringLiteral("click txtDataBaseHospital_0"), QStringLiteral("type 31/02/2008")},
        wheel({"dtpckrDataLeiFundoMunicipal 1"}),
        {QStringLiteral("keys End") + QStringLiteral(" BackSpace").repeated(10), QStringLiteral("type 28/02/2008")},
        "SELECT DataLeiFundoMunicipal FROM Saude", "01/01/2008");
    row("economic: typing the law's number, its date picker", kEconomic,
        {QStringLiteral("click txtLeiOrcamentaria"), QStringLiteral("type 12")},
        wheel({"dtpckrDataLeiOrcamentaria 1"}), {},
        "SELECT LeiOrcamentaria, DataLeiOrcamentaria FROM AspectoEconFinanceiro", "12|01/01/2008");
    row("administrative, page 2: typing a name, the date picker", kAdministrative,
        {QStringLiteral("click tbstrpAdministrativo:1"), QStringLiteral("click txtRespPreenchimento"),
         QStringLiteral("type JOSE")},
        wheel({"dtpckrDataPreenchimento 1"}), {}, "SELECT RespPreenchimento, DataPreenchimento FROM DadosGerais",
        "JOSE|01/01/2008");
    row("administrative: typing a count, the option buttons", kAdministrative,
        {QStringLiteral("click txtQtdeOrgaosAdmDireta"), QStringLiteral("type 3")},
        wheel({"optRegimeJuridicoServidores_1 -1", "optRegimeJuridicoServidores_2 1"}), {},
        "SELECT QtdeOrgaosAdmDireta, RegimeJuridicoServidor FROM AspectoEconFinanceiro", "3|E");
    row("address: typing the city, the state and telephone lists", kAddress,
        {QStringLiteral("click txtEndereco"), QStringLiteral("type RUA DAS FLORES"), QStringLiteral("click txtCidade"),
         QStringLiteral("type RECIFE")},
        wheel({"cmbEstado -1", "cmbTipoTelefone -1"}), {}, "SELECT Cidade, Estado FROM Endereco", "RECIFE|VL");
    row("print menu: in a part's check box, another part's and the list of bodies", kPrintMenu,
        {QStringLiteral("click chkParteQuestionario_0")}, wheel({"chkParteQuestionario_1 -1", "lstAutarquia -1"}), {},
        "", "");
    // A list open: the wheel over it scrolls it, and turns nothing else.
    row("address: the state list open, the wheel over it and over the telephone list", kAddress,
        {QStringLiteral("click txtEndereco"), QStringLiteral("type RUA DAS FLORES"), QStringLiteral("click cmbEstado")},
        wheel({"cmbEstado -1", "cmbTipoTelefone -1"}), {QStringLiteral("keys Escape")},
        "SELECT Endereco, Estado FROM Endereco", "RUA DAS FLORES|VL");
    row("mayor: a date refused in his mandate's start, his sex, his state, the mandate's end", kMayor,
        {QStringLiteral("click txtNome_0"), QStringLiteral("type FULANO DE TAL"),
         QStringLiteral("click dtpckrInicioMandato_0"), QStringLiteral("type 31/02/2008")},
        wheel({"cmbSexo_0 -1", "cmbEstado_0 -1", "dtpckrFimMandato_0 1"}),
        {QStringLiteral("keys Escape"), QStringLiteral("type 15/03/2005")},
        "SELECT Nome, Sexo, InicioMandato, FimMandato FROM AutoridadeInformacao",
        "FULANO DE TAL|M|15/03/2005|31/12/2008");
}

void TestWheelThroughX::wheelTurnsOnlyTheControlSheIsIn()
{
    QFETCH(QStringList, wheeled);
    QFETCH(QStringList, after);
    QFETCH(QString, storedSql);
    QFETCH(QString, stored);

    QVERIFY(openTheForm());
    const QString in = focusedName();
    for (const QString& turn : std::as_const(wheeled)) {
        const QString name = turn.section(u' ', 0, 0);
        QWidget* target = control(name);
        QVERIFY(target);
        const QString held = valueOf(*target);
        QVERIFY(testing::actOnX(m_window.get(), {QStringLiteral("wheel ") + turn}));
        QCOMPARE(focusedName(), in);
        QCOMPARE(m_dialogs->shownText(), QString());
        if (name == in)
            QVERIFY2(valueOf(*target) != held, qPrintable(held));
        else
            QCOMPARE(valueOf(*target), held);
    }
    QVERIFY(testing::actOnX(m_window.get(), after));
    closeWithCtrlF4();
    QCOMPARE(m_dialogs->shownText(), QString());
    if (!storedSql.isEmpty())
        QCOMPARE(testing::queryRows(storedSql).join(u'\n'), stored);
}

// ---- what scrolls ---------------------------------------------------------------------

void TestWheelThroughX::wheelScrollsWhatItIsOver_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("before");  // actOnX's actions: the clerk in a control
    QTest::addColumn<QString>("over");        // the control the pointer rests on
    QTest::addColumn<QString>("scrolled");    // what scrolls: the window's area, a list of the form, the tree

    const auto row = [](const char* tag, const FormAt& form, const QStringList& before, const char* over,
                        const QString& scrolled) {
        QTest::newRow(tag) << QString::fromLatin1(form.node) << QString::fromLatin1(form.name) << before
                           << QString::fromLatin1(over) << scrolled;
    };
    row("general information: the activity list", kGeneral,
        {QStringLiteral("click tbstrpInfoGerais:1"), QStringLiteral("click txtFonteServico")},
        "cmbAtividadesEconomicas", kArea);
    row("general information: the list of holidays", kGeneral,
        {QStringLiteral("click tbstrpInfoGerais:3"), QStringLiteral("click txtDescrFeriado")}, "lstFeriados",
        QStringLiteral("lstFeriados"));
    row("public services: a check box", kServices, {QStringLiteral("click chkServicoPublico_0")},
        "chkServicoPublico_1", kArea);
    row("education: the law's date picker", kEducation, {QStringLiteral("click txtQtdeMatrEdInfantilCreche_0")},
        "dtpckrDataLeiFundoMunicipal", kArea);
    row("economic: the law's date picker", kEconomic, {QStringLiteral("click txtLeiOrcamentaria")},
        "dtpckrDataLeiOrcamentaria", kArea);
    row("administrative: an option button", kAdministrative, {QStringLiteral("click txtQtdeOrgaosAdmDireta")},
        "optRegimeJuridicoServidores_1", kArea);
    // The street opens the rest of the address; the name, the rest of the mayor's row.
    row("address: the state list", kAddress,
        {QStringLiteral("click txtEndereco"), QStringLiteral("type RUA DAS FLORES"), QStringLiteral("click txtCidade")},
        "cmbEstado", kArea);
    row("mayor: his sex", kMayor, {QStringLiteral("click txtNome_0"), QStringLiteral("type FULANO DE TAL")},
        "cmbSexo_0", kArea);
    row("general information: the main window's tree", kGeneral, {QStringLiteral("click txtAreaUrbana")},
        "trvwPrincipal", QStringLiteral("trvwPrincipal"));
}

void TestWheelThroughX::wheelScrollsWhatItIsOver()
{
    QFETCH(QString, over);
    QFETCH(QString, scrolled);

    if (auto* own = m_window->findChild<QAbstractScrollArea*>(scrolled)) {
        // The main window's own area and tree scroll in a main window
        // smaller than what they hold: the forms, every branch open.
        if (auto* tree = qobject_cast<QTreeView*>(own))
            tree->expandAll();
        m_window->showNormal();
        m_window->setGeometry(QRect(QPoint(0, 0), kSmallWindow));
        QVERIFY(testing::showActive(*m_window));
    }
    QVERIFY(openTheForm());
    QWidget* target = control(over);
    auto* view = qobject_cast<QAbstractScrollArea*>(control(scrolled));
    QVERIFY(target && view);
    QVERIFY2(view->verticalScrollBar()->maximum() > 0, qPrintable(scrolled));
    // The pointer rests on the control, not on another nor beside the window.
    const QWidget* under = m_window->childAt(target->mapTo(m_window.get(), target->rect().center()));
    QVERIFY2(under && (under == target || target->isAncestorOf(under)), qPrintable(over));
    const int top = view->verticalScrollBar()->value();
    const QString in = focusedName();
    const QString held = valueOf(*target);

    QVERIFY(testing::actOnX(m_window.get(), {QStringLiteral("wheel %1 -1").arg(over)}));
    QVERIFY2(view->verticalScrollBar()->value() > top, qPrintable(QString::number(top)));
    QCOMPARE(focusedName(), in);
    QCOMPARE(valueOf(*target), held);
    QCOMPARE(m_dialogs->shownText(), QString());
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestWheelThroughX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wheelthroughx.moc"
