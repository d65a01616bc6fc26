// A form whose reading was given up stores nothing. Another program keeps
// the database file (a real second process: a reading kept open, so that
// the program reads the file and none of its changes commits, or an
// exclusive transaction, so that it cannot even read it). The clerk opens a
// form of every family from the main window's tree, is asked about the file
// in use as the form's load meets it, and presses Cancelar: the form opens
// with what was read, she is told once that closing it stores nothing, and
// however it ends afterwards (Ctrl+W, the main window closed as Alt+F4
// closes it) once the other program has ended, every stored row is as it
// was, and nothing she typed is stored. Repetir pressed once the other
// program has ended loads the form whole, and its closing stores. The
// general information's list editors write nothing in such a form.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/TextBox.h"
#include "support/AnnexedBody.h"
#include "support/FormTyping.h"
#include "support/KeyDriver.h"
#include "support/OtherProgramLock.h"
#include "support/ShowWindow.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>

using platform::MsgButtons;
using platform::MsgResult;
using testing::KeyDriver;
using testing::OtherProgramLock;

namespace {

const QString kMunicipio = QStringLiteral("1001");

const QString kNotAllRead = QStringLiteral("Nem todos os dados gravados deste formulário puderam ser lidos.\r\r"
                                           "Ao fechá-lo nada será gravado: as respostas já gravadas continuam "
                                           "como estavam.");
const QString kNothingWrittenHere = QStringLiteral(
    "Nem todos os dados gravados deste formulário puderam ser lidos.\r\r"
    "Nada é gravado nele: feche-o e abra-o de novo para fazer esta alteração.");
const QString kLeaveQuestion = QStringLiteral("Deseja sair do sistema?");

/// The annexed body stored before the clerk opens its forms: an autarchy,
/// whose node's key ends in its type and sequence.
const QString kBodyNode = QStringLiteral("F0431103001");

/// A form of a family, as the clerk reaches it and types in it.
struct FormRow {
    const char* tag;
    const char* exercise;
    QString node;
    QString form;
    QString box;      // a box she types in
    QString keys;     // what she types
    bool exclusive;   // its load only reads: the other program must hold the file exclusively
    QString storedSql;  // where what she typed is stored
    QVariant stored;    // and how
    bool programEnd;    // also ended by the program's end
};

const FormRow kForms[] = {
    {"general information", "2008", "F011", "frmInformacoesGerais", "txtAreaUrbana", "2222", false,
     "SELECT AreaUrbana FROM DadosGerais", 2222.0, true},
    {"public services", "2008", "F012", "frmServicosPublicos", "txtQtdeUnidHabEstado", "45", false,
     "SELECT QtdeUnidHabEstado FROM ServicoPublico", 45, false},
    {"education", "2008", "F013", "frmEducacao", "txtLeiFundoMunicipal", "789", false,
     "SELECT LeiFundoMunicipal FROM Educacao", 789, true},
    {"health", "2008", "F014", "frmSaude", "txtLeiFundoMunicipal", "456", false,
     "SELECT LeiFundoMunicipal FROM Saude", 456, false},
    {"economic aspects up to 2008", "2008", "P02", "frmEconomicoFinanceiro", "txtValorDespesaFixada", "2000", false,
     "SELECT ValorDespesaFixada FROM AspectoEconFinanceiro", 2000.0, false},
    {"economic aspects from 2009", "2009", "P02", "frmEconomicoFinanceiroApos2009", "txtValorCredAdicSuplementar",
     "3000", false, "SELECT ValorCredAdicSuplementar FROM AspectoEconFinanceiro", 3000.0, true},
    {"administrative aspects", "2008", "P03", "frmAdministrativo", "txtCargoRespPreenchimento", "contador", false,
     "SELECT CargoRespPreenchimento FROM DadosGerais", QStringLiteral("CONTADOR"), false},
    {"mayor", "2008", "F0412", "frmPrefeituraPrefeito", "txtNome_0", "ana lima", false,
     "SELECT Nome FROM AutoridadeInformacao WHERE CodigoTipoOrgao = '01'", QStringLiteral("ANA LIMA"), true},
    {"council's board", "2008", "F0422", "frmCamaraMesaAtual", "txtNome_0", "rui", false,
     "SELECT Nome FROM AutoridadeInformacao WHERE CodigoTipoOrgao = '02'", QStringLiteral("RUI"), false},
    {"city hall's address", "2008", "F0411", "frmEndereco", "txtCNPJ", "11444777000161", false,
     "SELECT CNPJ FROM OrgaoInformacao WHERE CodigoTipoOrgao = '01'", QStringLiteral("11444777000161"), false},
    {"annexed body's name", "2008", kBodyNode + QLatin1Char('1'), "frmAnexos", "txtObjetivoOrgao", "agua", true,
     "SELECT ObjetivoOrgao FROM OrgaoInformacao WHERE CodigoTipoOrgao = '03'", QStringLiteral("AGUA"), true},
    {"annexed body's address", "2008", kBodyNode + QLatin1Char('2'), "frmEndereco", "txtCNPJ", "11444777000161",
     false, "SELECT CNPJ FROM OrgaoInformacao WHERE CodigoTipoOrgao = '03'", QStringLiteral("11444777000161"), false},
    {"annexed body's heads", "2008", kBodyNode + QLatin1Char('3'), "frmAnexosDirigente", "txtNome_0", "bia", false,
     "SELECT Nome FROM AutoridadeInformacao WHERE CodigoTipoOrgao = '03'", QStringLiteral("BIA"), false},
    {"annexed body's servants", "2008", kBodyNode + QLatin1Char('4'), "frmServidores", "txtQtdeServidorAtivo",
     "12", false, "SELECT QtdeServidorAtivo FROM OrgaoInformacao WHERE CodigoTipoOrgao = '03'", 12, false},
    {"city hall's bidding", "2008", "F0417", "frmProcedimentosLicitatorios", "txtProcLicitatoriosQtde_0", "3",
     false, "SELECT Qtde FROM ProcedimentoLicitatorio WHERE CodigoTipoOrgao = '01' AND CodigoItemLicitatorio = 1", 3, true},
    {"city hall's servants", "2008", "F0414", "frmServidores", "txtQtdeServidorAtivo", "30", false,
     "SELECT QtdeServidorAtivo FROM OrgaoInformacao WHERE CodigoTipoOrgao = '01'", 30, false},
};

/// A form that stores its answers and whose load stops with an exception
/// half-way, as a fault of the program would stop it; it counts its saves.
class LoadStoppedForm final : public frame::Form {
public:
    explicit LoadStoppedForm(int& saves) : frame::Form(QStringLiteral("frmCargaInterrompida")), m_saves(saves) {}

protected:
    void formLoad() override { throw std::runtime_error("a reading stopped half-way"); }
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& /*proc*/) override
    {
        ++m_saves;
        return true;
    }

private:
    int& m_saves;
};

/// How the clerk ends a form once the other program has ended.
enum class Ending {
    CtrlW,            // Ctrl+W in the form
    CtrlF4,           // Ctrl+F4 in the form
    CloseBox,         // the close box of the form's window
    AnotherNode,      // a click on another node of the tree, one that opens no form of answers
    MainWindowClose,  // the main window's close, as Alt+F4 asks it: she leaves the program
};

}  // namespace

Q_DECLARE_METATYPE(Ending)

class TestLoadGivenUp : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void givenUpLoadStoresNothing_data();
    void givenUpLoadStoresNothing();
    void repeatOnceTheOtherProgramEndedLoadsWhole_data();
    void repeatOnceTheOtherProgramEndedLoadsWhole();
    void listOfAGivenUpFormWritesNothing_data();
    void listOfAGivenUpFormWritesNothing();
    void loadStoppedByAnExceptionStoresNothing();

private:
    /// The program started on exercise `exercise` with answers stored, its
    /// main window open and active; false (after the failed check) otherwise.
    bool startProgram(const QString& exercise);
    /// The clerk clicks the form's node while another program holds the
    /// file as the row needs, and answers the box about it with `answer`;
    /// gives the form, null (after the failed check) when none opened.
    frame::Form* openUnderLock(const FormRow& row, MsgResult answer);
    /// The box about the file in use: its buttons and what it names.
    static void askedAboutTheFileInUse(const testing::RecordedBox& box);
    /// Ctrl+W in the form; false (after the failed check) when it stays open.
    bool closeWithCtrlW(QPointer<frame::Form> form);
    /// Every stored row of every table is as `before` holds it; the first
    /// table that changed is named otherwise.
    static void storedAsBefore(const testing::DatabaseDump& before);

    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    std::unique_ptr<OtherProgramLock> m_other;
};

void TestLoadGivenUp::cleanup()
{
    m_other.reset();
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

bool TestLoadGivenUp::startProgram(const QString& exercise)
{
    [&] {
        m_env = std::make_unique<testing::TestEnvironment>();
        m_env->selectMunicipality(kMunicipio, exercise);
        // Her answers of earlier sessions: the general information (which
        // frees the other nodes), the city hall with its C.N.P.J. and an
        // autarchy, every form registered for the exercise.
        frame::CriaFormularios();
        testing::insertKeyedRow(frame::db(), QStringLiteral("DadosGerais"),
                                {{QStringLiteral("AreaUrbana"), 1111.0},
                                 {QStringLiteral("AreaRural"), 250.0},
                                 {QStringLiteral("RespPreenchimento"), QStringLiteral("JOANA")},
                                 {QStringLiteral("CargoRespPreenchimento"), QStringLiteral("SECRETARIA")}});
        testing::insertKeyedRow(frame::db(), QStringLiteral("OrgaoInformacao"),
                                {{QStringLiteral("CodigoTipoOrgao"), QStringLiteral("01")},
                                 {QStringLiteral("SequenciaOrgao"), QStringLiteral("001")},
                                 {QStringLiteral("CNPJ"), QStringLiteral("11222333000181")},
                                 {QStringLiteral("QtdeServidorAtivo"), 20}});
        testing::addAnnexedBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("SAAE"));
        frame::db().exec(QStringLiteral("UPDATE OrgaoInformacao SET ObjetivoOrgao = 'SANEAMENTO', "
                                        "QtdeServidorAtivo = 7 WHERE CodigoTipoOrgao = '03'"));
        app::registerAllForms();
        m_window.reset(frame::MdiZUVO::open());
        QVERIFY(m_window);
        QVERIFY(testing::makeActive(*m_window));
    }();
    return !QTest::currentTestFailed();
}

frame::Form* TestLoadGivenUp::openUnderLock(const FormRow& row, MsgResult answer)
{
    m_other = std::make_unique<OtherProgramLock>(
        m_env->databasePath(), row.exclusive ? OtherProgramLock::Exclusive : OtherProgramLock::Reading);
    [&] { QVERIFY2(m_other->error().isEmpty(), qPrintable(m_other->error())); }();
    if (QTest::currentTestFailed())
        return nullptr;
    // Repetir is pressed once the clerk has closed the other program.
    if (answer == MsgResult::Retry) {
        m_env->dialogs().onBox([this](const testing::RecordedBox& shown) {
            if (shown.buttons == MsgButtons::RetryCancel)
                m_other->release();
        });
    }
    m_env->dialogs().answerMessage(answer);
    testing::clickNode(*m_window->tree(), row.node);
    testing::letEventsRun();
    frame::Form* opened = frame::FormManager::instance().find(row.form);
    [&] {
        QVERIFY2(opened, qPrintable(row.form));
        QVERIFY(opened->isVisible());
    }();
    return QTest::currentTestFailed() ? nullptr : opened;
}

void TestLoadGivenUp::askedAboutTheFileInUse(const testing::RecordedBox& box)
{
    QCOMPARE(box.buttons, MsgButtons::RetryCancel);
    QVERIFY2(box.text.contains(QStringLiteral("em uso")), qPrintable(box.text));
}

bool TestLoadGivenUp::closeWithCtrlW(QPointer<frame::Form> form)
{
    [&] {
        QVERIFY(form && form->isAncestorOf(KeyDriver::focused()));
        // The key goes up where the form was: nothing has the focus then.
        KeyDriver::press(Qt::Key_W, {}, Qt::ControlModifier);
        testing::letEventsRun();
        QVERIFY2(!form, "Ctrl+W left the form open");
    }();
    return !QTest::currentTestFailed();
}

void TestLoadGivenUp::storedAsBefore(const testing::DatabaseDump& before)
{
    const testing::DatabaseDump now = testing::dumpOf(frame::db());
    QCOMPARE(now.keys(), before.keys());
    for (auto table = before.constBegin(); table != before.constEnd(); ++table)
        QVERIFY2(now.value(table.key()) == table.value(), qPrintable(table.key() + QStringLiteral(" changed")));
}

void TestLoadGivenUp::givenUpLoadStoresNothing_data()
{
    QTest::addColumn<int>("which");  // of kForms
    QTest::addColumn<Ending>("ending");
    const struct {
        const char* tag;
        Ending ending;
    } endings[] = {{"Ctrl+W", Ending::CtrlW}, {"the program's end", Ending::MainWindowClose}};
    // The other ways a form ends, each in forms of several families: the
    // forms the program's end does not end take them in turn.
    const struct {
        const char* tag;
        Ending ending;
    } otherEndings[] = {{"Ctrl+F4", Ending::CtrlF4},
                        {"its close box", Ending::CloseBox},
                        {"another node of the tree", Ending::AnotherNode}};
    int turn = 0;
    for (int which = 0; which < int(std::size(kForms)); ++which) {
        for (const auto& e : endings) {
            if (e.ending == Ending::MainWindowClose && !kForms[which].programEnd)
                continue;
            QTest::addRow("%s, %s", kForms[which].tag, e.tag) << which << e.ending;
        }
        if (!kForms[which].programEnd) {
            const auto& e = otherEndings[turn++ % std::size(otherEndings)];
            QTest::addRow("%s, %s", kForms[which].tag, e.tag) << which << e.ending;
        }
    }
}

void TestLoadGivenUp::givenUpLoadStoresNothing()
{
    QFETCH(int, which);
    QFETCH(Ending, ending);
    const FormRow& f = kForms[which];

    QVERIFY(startProgram(QString::fromLatin1(f.exercise)));
    const testing::DatabaseDump before = testing::dumpOf(frame::db());
    const QVariant storedBefore = frame::db().scalar(f.storedSql);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    QPointer<frame::Form> opened = openUnderLock(f, MsgResult::Cancel);
    QVERIFY(opened);

    // Asked once about the file in use, then told once that the form does
    // not show all that is stored.
    const QList<testing::RecordedBox> boxes = m_env->dialogs().boxes();
    QCOMPARE(boxes.size(), 2);
    askedAboutTheFileInUse(boxes.at(0));
    QCOMPARE(boxes.at(1).text, kNotAllRead);
    QCOMPARE(boxes.at(1).buttons, MsgButtons::Ok);
    QVERIFY(!opened->loadFinished());

    // The other program ends; she types in the form and ends it.
    QVERIFY(m_other->release());
    testing::typeInto(opened, f.box, f.keys);
    QVERIFY(!QTest::currentTestFailed());
    switch (ending) {
    case Ending::CtrlW:
        QVERIFY(closeWithCtrlW(opened));
        break;
    case Ending::CtrlF4:
        QVERIFY(opened->isAncestorOf(KeyDriver::focused()));
        KeyDriver::press(Qt::Key_F4, {}, Qt::ControlModifier);
        testing::letEventsRun();
        QVERIFY2(!opened, "Ctrl+F4 left the form open");
        break;
    case Ending::CloseBox: {
        auto* window = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
        QVERIFY(window);
        QVERIFY(testing::pressCloseBox(*window));
        testing::letEventsRun();
        QVERIFY2(!opened, "the close box left the form open");
        break;
    }
    case Ending::AnotherNode:
        // "Anexo - Órgãos Municipais": a menu of nodes, no answers to load.
        testing::clickNode(*m_window->tree(), QStringLiteral("P04"));
        testing::letEventsRun();
        QVERIFY2(!opened, "another node left the form open");
        break;
    case Ending::MainWindowClose:
        m_env->dialogs().answerMessage(MsgResult::Yes);
        QVERIFY(m_window->close());
        testing::letEventsRun();
        QVERIFY(!opened);
        QCOMPARE(m_env->dialogs().messageTexts().last(), kLeaveQuestion);
        QCOMPARE(m_env->endCount(), 1);
        break;
    }

    // Nothing more was said, and every stored row is as it was.
    QCOMPARE(m_env->dialogs().boxes().size(), ending == Ending::MainWindowClose ? 3 : 2);
    QVERIFY(m_env->dialogs().scriptUsed());
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(frame::db().scalar(f.storedSql), storedBefore);
    storedAsBefore(before);
}

void TestLoadGivenUp::repeatOnceTheOtherProgramEndedLoadsWhole_data()
{
    QTest::addColumn<int>("which");  // of kForms
    for (int which = 0; which < int(std::size(kForms)); ++which)
        QTest::newRow(kForms[which].tag) << which;
}

void TestLoadGivenUp::repeatOnceTheOtherProgramEndedLoadsWhole()
{
    QFETCH(int, which);
    const FormRow& f = kForms[which];

    QVERIFY(startProgram(QString::fromLatin1(f.exercise)));
    QPointer<frame::Form> opened = openUnderLock(f, MsgResult::Retry);
    QVERIFY(opened);
    // Asked once; the load then went to its end.
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    askedAboutTheFileInUse(m_env->dialogs().boxes().at(0));
    QVERIFY(opened->loadFinished());
    // The form's registry row is marked as opened (the body's name has none).
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT count(*) FROM Formularios WHERE FoiCarregado = 'S'")),
             QVariant(qlonglong(f.form == u"frmAnexos" ? 0 : 1)));

    testing::typeInto(opened, f.box, f.keys);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(closeWithCtrlW(opened));
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(frame::db().scalar(f.storedSql), f.stored);
}

void TestLoadGivenUp::listOfAGivenUpFormWritesNothing_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("table");  // where its lines are stored
    QTest::newRow("newspapers") << "Jornais" << "Jornais";
    QTest::newRow("banks") << "Bancos" << "DadosGeraisBanco";
    QTest::newRow("holidays") << "Feriados" << "Feriados";
}

void TestLoadGivenUp::listOfAGivenUpFormWritesNothing()
{
    QFETCH(QString, list);
    QFETCH(QString, table);

    QVERIFY(startProgram(QStringLiteral("2008")));
    const testing::DatabaseDump before = testing::dumpOf(frame::db());
    const auto lines = [&] { return frame::db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); };
    const int linesBefore = lines();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // The general information (the first form of the table), its load given up.
    QPointer<frame::Form> opened = openUnderLock(kForms[0], MsgResult::Cancel);
    QVERIFY(opened);
    QVERIFY(m_other->release());
    m_env->dialogs().clear();

    // She fills in a line of the list; gives its Adicionar.
    const auto fillInALine = [&](frame::Form* form) -> QPushButton* {
        const auto button = [&](const char* name) {
            auto* found = form->findChild<QPushButton*>(QLatin1String(name));
            [&] {
                QVERIFY2(found, name);
                testing::showPageOf(form, found);
                QVERIFY2(found->isEnabled(), name);
            }();
            return found;
        };
        if (list == u"Jornais") {
            testing::typeInto(form, QStringLiteral("txtNomeJornal"), QStringLiteral("Gazeta"));
            return button("cmdAdicionarJornal");
        }
        if (list == u"Bancos") {
            // The bank chosen in the bank list, then its branches.
            m_env->dialogs().answerModal([](QWidget& picker) {
                auto* banks = picker.findChild<QTreeWidget*>(QStringLiteral("lstvwBancos"));
                const QList<QTreeWidgetItem*> found = banks
                    ? banks->findItems(QStringLiteral("0001"), Qt::MatchExactly, 0)
                    : QList<QTreeWidgetItem*>();
                if (found.isEmpty())
                    return 0;
                banks->setCurrentItem(found.first());
                QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
                return 1;
            });
            QPushButton* pick = button("cmdListaBancos");
            if (!pick)
                return nullptr;
            QTest::mouseClick(pick, Qt::LeftButton);
            testing::typeInto(form, QStringLiteral("txtQtdeAgencias"), QStringLiteral("4"));
            return button("cmdAdicionarBancos");
        }
        // She chooses 12 October in the two lists, then names it.
        for (const auto& [name, entry] : {std::pair{"cmbDiaFeriado", "12"}, std::pair{"cmbMesFeriado", "10"}}) {
            auto* choice = form->findChild<QComboBox*>(QLatin1String(name));
            [&] { QVERIFY2(choice, name); }();
            if (!choice)
                return nullptr;
            testing::showPageOf(form, choice);
            choice->setCurrentIndex(choice->findText(QLatin1String(entry)));
            [&] { QCOMPARE(choice->currentText(), QLatin1String(entry)); }();
        }
        testing::typeInto(form, QStringLiteral("txtDescrFeriado"), QStringLiteral("Padroeira"));
        return button("cmdAdicionarFeriado");
    };
    QPushButton* add = fillInALine(opened);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(add);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    QTest::mouseClick(add, Qt::LeftButton);

    // She is told that nothing is written in this form, and nothing is.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kNothingWrittenHere});
    storedAsBefore(before);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(closeWithCtrlW(opened));
    storedAsBefore(before);

    // She does as the box says: opens the form again, the other program
    // gone, and the same line is written.
    m_env->dialogs().clear();
    testing::clickNode(*m_window->tree(), kForms[0].node);
    testing::letEventsRun();
    QPointer<frame::Form> again = frame::FormManager::instance().find(kForms[0].form);
    QVERIFY(again && again->isVisible());
    QVERIFY(again->loadFinished());
    add = fillInALine(again);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
    testing::letEventsRun();
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList());
    QCOMPARE(lines(), linesBefore + 1);
}

void TestLoadGivenUp::loadStoppedByAnExceptionStoresNothing()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    int saves = 0;
    frame::FormManager::instance().registerForm(QStringLiteral("frmCargaInterrompida"),
                                                [&saves] { return new LoadStoppedForm(saves); });
    m_env->dialogs().answerMessage(MsgResult::Ok);
    QPointer<frame::Form> opened = frame::FormManager::instance().form(QStringLiteral("frmCargaInterrompida"));
    QVERIFY(opened);
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kNotAllRead});
    QVERIFY(!opened->loadFinished());
    QVERIFY(opened->unloadForm());
    QCOMPARE(saves, 0);
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
}

QTEST_MAIN(TestLoadGivenUp)
#include "tst_loadgivenup.moc"
