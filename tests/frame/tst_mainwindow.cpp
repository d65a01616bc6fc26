/*
 * Drives the main MDI window end to end against a per-test TestEnvironment, with municipality 1001
 * and exercise 2008. Each test seeds DadosGerais and OrgaoInformacao rows, opens the window, then
 * clicks tree nodes, triggers menu actions or sends keys. It checks the open forms, the lines the
 * recording forms log into m_log, the scripted dialogs and the globals in g(). Dialog answers are
 * queued before the step that shows the dialog. Body rows are inserted before openWindow because
 * the tests expect the tree to list them when it opens. cleanup deletes the window, resets the
 * FormManager singleton and flushes deferred deletes before dropping the environment.
 */
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "frame/ProgramIcon.h"
#include "platform/db/Database.h"
#include "platform/widgets/KeyStatePanel.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "support/PickerScript.h"
#include "support/RecordingForm.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using frame::db;
using frame::g;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

/// Records the body in the shared state while its closing step runs.
class BodyRecordingForm final : public frame::Form {
public:
    // Holds a reference to the caller's string, so that string must outlive the form.
    BodyRecordingForm(const QString& name, QString& savedFor) : frame::Form(name), m_savedFor(savedFor)
    {
        createModuloLabel();
    }

protected:
    // Runs as the form closes and captures the body the globals point to at that moment, as
    // "type/sequence", for example "02/001".
    void formUnload() override { m_savedFor = g().gCodigoTipoOrgao + "/" + g().gSequenciaOrgao; }

private:
    // Not owned. It writes straight into the test's local variable.
    QString& m_savedFor;
};

// The text of the critical box shown when a locked node is clicked before the general information
// exists.
const QString kLock = QStringLiteral(
    "Este quadro permanecerá bloqueado enquanto o quadro 'Informações Gerais' não tenha sido aberto.");

// The questionnaire forms that openWindow(true) registers as recording forms. These log "load
// <form> <type>/<seq>", "activate <form>" and "unload <form>" into m_log.
const QStringList kQuestionnaireForms = {
    "frmInformacoesGerais", "frmServicosPublicos", "frmEducacao", "frmSaude", "frmEconomicoFinanceiro",
    "frmEconomicoFinanceiroApos2009", "frmAdministrativo", "frmEndereco", "frmPrefeituraPrefeito",
    "frmPrefeituraVice", "frmServidores", "frmResponsavelControleInterno", "frmComissaoPermanenteLicitacao",
    "frmProcedimentosLicitatorios", "frmCamaraMesaAtual", "frmCamaraMesaExercicio", "frmAnexos",
    "frmAnexosDirigente",
};

}  // namespace

// Every test starts from init and ends in cleanup, so the globals, the database and the form
// registry are fresh each time.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void titleAndGeneralDataFlag();
    void treeWithoutBodies();
    void treeWithBodiesOfTheExercise();
    void lockedBeforeGeneralInformation_data();
    void lockedBeforeGeneralInformation();
    void dispatch_data();
    void dispatch();
    void formsClosedBeforeAnotherOpens();
    void newBody_data();
    void newBody();
    void newBodyDeclined();
    void groupingNodesOnlyCloseForms();
    void deleteBody_data();
    void deleteBody();
    void exerciseChangeRebuildsBodiesAndLocks();
    void shutDown_data();
    void shutDown();
    void subMenuLinks();
    void formNotYetAvailable();
    void activationOnlyWhenMovingBetweenForms();
    void generalInformationSeedsTheRegistry();
    void restoreReadsTheBodiesAgain();
    void closingAHostedWindowRunsItsClosingStep();
    void formSavesForItsOwnBodyAfterGeneralInformation();
    void statusBarShowsTheLockKeys();
    void menuShortcutsWinOverATextBox_data();
    void menuShortcutsWinOverATextBox();
    void menuShortcutsWinOverTheSubmissionFields_data();
    void menuShortcutsWinOverTheSubmissionFields();
    void theProgramsIconOnTheMainWindowAndItsForms();

private:
    // With withRecordingForms false, the real forms are used and m_log stays empty.
    frame::MdiZUVO* openWindow(bool withRecordingForms = true);
    platform::TreeView* tree() { return m_window->tree(); }
    void clickNode(const QString& key);
    void addGeneralData(const QString& exercise);
    void addBody(const QString& type, const QString& seq, const QString& name, const QString& exercise = "2008");
    // Looks up an open form by name. The tests treat a null result as "not open".
    frame::Form* open(const QString& name) { return frame::FormManager::instance().find(name); }
    QStringList openForms();
    QStringList messages() { return m_env->dialogs().messageTexts(); }

    // Recreated in init and released last in cleanup, after the window and forms are gone.
    std::unique_ptr<testing::TestEnvironment> m_env;
    frame::MdiZUVO* m_window = nullptr;
    // Shared by reference with the recording forms, so it must outlive them.
    QStringList m_log;
};

void TestMainWindow::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    // Every row the helpers insert uses municipality '1001', matching this selection.
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    m_log.clear();
}

void TestMainWindow::cleanup()
{
    delete m_window;
    m_window = nullptr;
    frame::FormManager::instance().reset();
    // Subwindows and forms scheduled with deleteLater are destroyed here, before the environment
    // and its database are dropped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

frame::MdiZUVO* TestMainWindow::openWindow(bool withRecordingForms)
{
    // Real forms are registered first. The recording forms registered next take over the
    // questionnaire names.
    app::registerAllForms();
    if (withRecordingForms)
        testing::registerRecordingForms(kQuestionnaireForms, m_log);
    // The window reads the tree, the title and the general-data flag from the database as it
    // opens.
    m_window = frame::MdiZUVO::open();
    return m_window;
}

void TestMainWindow::clickNode(const QString& key)
{
    testing::clickNode(*tree(), key);
}

void TestMainWindow::addGeneralData(const QString& exercise)
{
    // A DadosGerais row for the exercise unlocks the locked nodes once the window reads it again,
    // on opening or on MDIForm_Activate.
    db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('1001', ?)"),
              {exercise});
}

void TestMainWindow::addBody(const QString& type, const QString& seq, const QString& name, const QString& exercise)
{
    // Type and sequence are kept as text codes, such as "03" and "001", and become part of the
    // body's tree key.
    db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                             "SequenciaOrgao, RazaoOrgao) VALUES ('1001', ?, ?, ?, ?)"),
              {exercise, type, seq, name});
}

QStringList TestMainWindow::openForms()
{
    // Sorted, so comparisons do not depend on the order in which forms were opened.
    QStringList names = frame::FormManager::instance().openForms();
    names.sort();
    return names;
}

void TestMainWindow::titleAndGeneralDataFlag()
{
    openWindow();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("ZUVO v7.0 - [PREFEITURA] - ÁGUAS CLARAS - Exercício: 2008"));
    QCOMPARE(g().gNomeMunicipio, QStringLiteral("ÁGUAS CLARAS"));
    QVERIFY(!g().gExisteDadosGerais);

    addGeneralData("2008");
    // Activation reads DadosGerais again, so the flag turns on without reopening the window.
    m_window->MDIForm_Activate();
    QVERIFY(g().gExisteDadosGerais);

    // With the exercise cleared, the title shows "NÃO INFORMADO" in its place.
    g().gAnoExercicio.clear();
    QCOMPARE(frame::tituloJanela(), QStringLiteral("ZUVO v7.0 - [PREFEITURA] - ÁGUAS CLARAS - Exercício: NÃO INFORMADO"));
}

void TestMainWindow::treeWithoutBodies()
{
    openWindow();
    // 34 fixed nodes: four top-level parts and their sections, with no annexed bodies.
    QCOMPARE(tree()->nodeCount(), 34);
    QCOMPARE(tree()->childKeys(QString()), (QStringList{"P01", "P02", "P03", "P04"}));
    QCOMPARE(tree()->childKeys("P01"), (QStringList{"F011", "F012", "F013", "F014"}));
    QCOMPARE(tree()->childKeys("P04"), (QStringList{"F041", "F042", "F043", "F044"}));
    QCOMPARE(tree()->childKeys("F0431"), QStringList{"F04311"});
    QCOMPARE(tree()->childKeys("F044"), (QStringList{"F0441", "F0442", "F0443"}));
    QCOMPARE(tree()->text("P04"), QStringLiteral("Anexo - Órgãos Municipais"));
    QCOMPARE(tree()->text("F0427"), QStringLiteral("Procedimentos Licitatórios e Informática"));
}

void TestMainWindow::treeWithBodiesOfTheExercise()
{
    addBody("03", "002", "AUTARQUIA DOIS");
    addBody("05", "001", "FUNDAÇÃO CULTURAL");
    addBody("03", "001", "AUTARQUIA UM");
    addBody("04", "001", "COMPANHIA DE ÁGUAS");
    addBody("06", "001", "EMPRESA DE TRANSPORTES");
    addBody("03", "003", "AUTARQUIA DE OUTRO ANO", "2009");
    addBody("01", "001", "PREFEITURA");
    openWindow();

    // A body's key is the key of its group's "new" node plus type and sequence, for example F04311
    // + 03 + 001 = F0431103001. Bodies sort by sequence, so 001 comes before the 002 inserted
    // first. The 2009 autarchy and the type 01 row get no node.
    QCOMPARE(tree()->childKeys("F0431"), (QStringList{"F04311", "F0431103001", "F0431103002"}));
    QCOMPARE(tree()->childKeys("F0441"), (QStringList{"F04411", "F0441104001"}));
    QCOMPARE(tree()->childKeys("F0442"), (QStringList{"F04421", "F0442106001"}));
    QCOMPARE(tree()->childKeys("F0443"), (QStringList{"F04431", "F0443105001"}));
    // Five bodies of 2008 get nodes (types 03, 03, 04, 06, 05). Each adds itself plus eight
    // children, so 5 × 9 nodes.
    QCOMPARE(tree()->nodeCount(), 34 + 5 * 9);
    QCOMPARE(tree()->text("F0431103002"), QStringLiteral("AUTARQUIA DOIS"));
    QCOMPARE(tree()->text("F0443105001"), QStringLiteral("FUNDAÇÃO CULTURAL"));

    QStringList children;
    for (const QString& key : tree()->childKeys("F0443105001"))
        children << key + QLatin1Char('=') + tree()->text(key);
    // Children append one digit, 1 to 8, to the body key: F0443105001 + 7 is its licitation node.
    QCOMPARE(children, (QStringList{
                           "F04431050011=Razão Social",
                           "F04431050012=Endereço",
                           "F04431050013=Dirigentes",
                           "F04431050014=Total de Servidores",
                           "F04431050015=Responsáveis pelo Controle Interno",
                           "F04431050016=Comissão Permanente de Licitação",
                           "F04431050017=Procedimentos Licitatórios e Informática",
                           "F04431050018=Excluir esta Autarquia",
                       }));

    // Every text is shown whole: the column is as wide as its longest text.
    tree()->expandAll();
    QCoreApplication::processEvents();
    const QString longest = QStringLiteral("Procedimentos Licitatórios e Informática");
    const QRect rect = tree()->visualItemRect(tree()->node(QStringLiteral("F04431050017")));
    // The row rect is measured after expanding and processing events, so its layout is current.
    QVERIFY(rect.width() >= tree()->fontMetrics().horizontalAdvance(longest));
}

void TestMainWindow::lockedBeforeGeneralInformation_data()
{
    QTest::addColumn<QString>("key");
    // Every section except the general information, plus the parts, the annexed groups, a body
    // node and two of a body's children.
    for (const char* key : {"F012", "F014", "P02", "P03", "P04", "F041", "F0411", "F0427", "F043", "F04311",
                            "F0431103001", "F04311030013", "F04311030018"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TestMainWindow::lockedBeforeGeneralInformation()
{
    QFETCH(QString, key);
    addBody("03", "001", "AUTARQUIA UM");
    openWindow();
    clickNode("F011");
    QCOMPARE(openForms(), QStringList{"frmInformacoesGerais"});
    // Set to a marker value, so a locked click that switched the body would show up here.
    g().gCodigoTipoOrgao = QStringLiteral("00");
    m_log.clear();

    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickNode(key);
    QCOMPARE(messages(), QStringList{kLock});
    QCOMPARE(m_env->dialogs().boxes().last().icon, MsgIcon::Critical);
    QCOMPARE(m_env->dialogs().boxes().last().title, QStringLiteral("ZUVO"));
    QCOMPARE(openForms(), QStringList{"frmInformacoesGerais"});
    QVERIFY(m_log.isEmpty());
    QCOMPARE(g().gCodigoTipoOrgao, QStringLiteral("00"));
    // The one autarchy adds 9 nodes. The locked click must not add or remove any.
    QCOMPARE(tree()->nodeCount(), 34 + 9);
}

void TestMainWindow::dispatch_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("help");

    // Columns: exercise, node clicked, form expected, its caption, the body "type/sequence"
    // already set when it loads, and its help context id. The exercise picks the economic form:
    // P02 opens frmEconomicoFinanceiro in 2008 and frmEconomicoFinanceiroApos2009 in 2009.
    QTest::newRow("general information") << "2008" << "F011" << "frmInformacoesGerais"
                                         << "1 - Dados Gerais - Informações Gerais" << "00/000" << 0;
    QTest::newRow("education") << "2008" << "F013" << "frmEducacao" << "1 - Dados Gerais - Educação" << "00/000" << 0;
    QTest::newRow("economic up to 2008") << "2008" << "P02" << "frmEconomicoFinanceiro"
                                         << "2 - Aspectos Econômico-Financeiros" << "00/000" << 0;
    QTest::newRow("economic from 2009") << "2009" << "P02" << "frmEconomicoFinanceiroApos2009"
                                        << "2 - Aspectos Econômico-Financeiros" << "00/000" << 0;
    QTest::newRow("administrative") << "2008" << "P03" << "frmAdministrativo" << "3 - Aspectos Administrativos"
                                    << "00/000" << 0;
    QTest::newRow("mayor") << "2008" << "F0412" << "frmPrefeituraPrefeito"
                           << "Prefeitura - Prefeito Atual e no Exercício" << "01/001" << 500;
    QTest::newRow("council staff") << "2008" << "F0424" << "frmServidores" << "Câmara - Total de Servidores"
                                   << "02/001" << 600;
    QTest::newRow("autarchy node opens its name form") << "2008" << "F0431103001" << "frmAnexos" << "Razão Social"
                                                       << "03/001" << 700;
    // F04411040023 is body F0441104002 (type 04, sequence 002) plus child 3, the heads, so the
    // body is 04/002 with help 800.
    QTest::newRow("heads of a company") << "2008" << "F04411040023" << "frmAnexosDirigente" << "Dirigentes"
                                        << "04/002" << 800;
    QTest::newRow("address of a foundation") << "2008" << "F04431050012" << "frmEndereco" << "Endereço"
                                             << "05/001" << 800;
}

void TestMainWindow::dispatch()
{
    QFETCH(QString, year);
    QFETCH(QString, key);
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QString, body);
    QFETCH(int, help);

    g().gAnoExercicio = year;
    addGeneralData(year);
    addBody("03", "001", "AUTARQUIA UM", year);
    addBody("04", "002", "COMPANHIA", year);
    addBody("05", "001", "FUNDAÇÃO", year);
    openWindow();
    // Cleared after opening, so only the click's own load and activate lines are compared.
    m_log.clear();

    clickNode(key);
    QCOMPARE(openForms(), QStringList{form});
    frame::Form* opened = open(form);
    QCOMPARE(opened->moduloCaption(), caption);
    QCOMPARE(opened->helpContextId(), help);
    // Loaded with the body already set, then shown inside the main window.
    QCOMPARE(m_log, (QStringList{QStringLiteral("load %1 %2").arg(form, body), "activate " + form}));
    // The form is hosted in an MDI subwindow of the main window, not shown as a window of its own.
    QVERIFY(qobject_cast<QMdiSubWindow*>(opened->parentWidget()));
    QVERIFY(opened->isVisible());
    QCOMPARE(tree()->selectedKey(), key);
    QVERIFY(messages().isEmpty());
}

// Opening a questionnaire form unloads the forms already open, except the general information,
// which opens beside them. The next click then unloads both, in the order the log shows.
void TestMainWindow::formsClosedBeforeAnotherOpens()
{
    addGeneralData("2008");
    openWindow();
    clickNode("F011");
    clickNode("F012");
    QCOMPARE(openForms(), QStringList{"frmServicosPublicos"});
    QVERIFY(m_log.contains("unload frmInformacoesGerais"));

    // The general information opens beside the open form.
    clickNode("F011");
    QCOMPARE(openForms(), (QStringList{"frmInformacoesGerais", "frmServicosPublicos"}));

    m_log.clear();
    clickNode("F0413");
    QCOMPARE(m_log, (QStringList{"unload frmInformacoesGerais", "unload frmServicosPublicos",
                                 "load frmPrefeituraVice 01/001", "activate frmPrefeituraVice"}));
    QCOMPARE(openForms(), QStringList{"frmPrefeituraVice"});
}

void TestMainWindow::newBody_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("help");

    // The new sequence is one past the highest of that type in the exercise. Autarchies 001 and
    // 003 give 004, not the gap 002. No foundation gives 001. A public company of 2009 only gives
    // 001 in 2008. Mixed-economy 001 gives 002.
    QTest::newRow("autarchy after 001 and 003") << "F04311" << "Deseja incluir uma nova Autarquia?" << "004"
                                                << "Autarquia Nova..." << 700;
    QTest::newRow("first foundation") << "F04431" << "Deseja incluir uma nova Fundação?" << "001"
                                      << "Fundação Nova..." << 800;
    QTest::newRow("public company after another exercise's") << "F04421" << "Deseja incluir uma nova Empresa Pública?"
                                                             << "001" << "Empresa Pública Nova..." << 800;
    QTest::newRow("mixed-economy company") << "F04411" << "Deseja incluir uma nova Empresa de Economia Mista?"
                                           << "002" << "Empresa de Economia Mista Nova..." << 800;
}

void TestMainWindow::newBody()
{
    QFETCH(QString, key);
    QFETCH(QString, question);
    QFETCH(QString, sequence);
    QFETCH(QString, caption);
    QFETCH(int, help);

    addGeneralData("2008");
    addBody("03", "001", "AUTARQUIA UM");
    addBody("03", "003", "AUTARQUIA TRÊS");
    addBody("04", "001", "COMPANHIA");
    addBody("06", "005", "EMPRESA DE OUTRO ANO", "2009");
    openWindow();
    clickNode("F012");
    // Counted before the click, to show that answering Yes adds no node by itself.
    const qsizetype nodes = tree()->nodeCount();

    m_env->dialogs().answerMessage(MsgResult::Yes);
    clickNode(key);
    QCOMPARE(messages(), QStringList{question});
    const auto& box = m_env->dialogs().boxes().last();
    QCOMPARE(box.icon, MsgIcon::Question);
    QCOMPARE(box.buttons, platform::MsgButtons::YesNo);
    // The question box offers Yes and No, with button 2 as the default.
    QCOMPARE(box.defaultButton, 2);

    QCOMPARE(g().gSequenciaOrgao, sequence);
    QCOMPARE(g().gChavePai, tree()->parentKey(key));
    // Worked case: F04311 + 03 + 004 = F0431103004, the key the new autarchy will take.
    QCOMPARE(g().gChaveOrgao, key + g().gCodigoTipoOrgao + sequence);
    QVERIFY(g().gNovoOrgao);
    QCOMPARE(openForms(), QStringList{"frmAnexos"});
    QCOMPARE(open("frmAnexos")->moduloCaption(), caption);
    QCOMPARE(open("frmAnexos")->helpContextId(), help);
    // Nothing is stored and no node added before the body form stores it.
    QCOMPARE(tree()->nodeCount(), nodes);
    // Still the four rows inserted above. The new body exists only in the globals until its form
    // stores it.
    QCOMPARE(db().scalar("SELECT count(*) FROM OrgaoInformacao").toInt(), 4);
}

// Answering No opens nothing, leaves gNovoOrgao off and keeps the sequence set before the click.
void TestMainWindow::newBodyDeclined()
{
    addGeneralData("2008");
    openWindow();
    clickNode("F0411");
    g().gSequenciaOrgao = QStringLiteral("001");
    m_env->dialogs().answerMessage(MsgResult::No);
    clickNode("F04311");
    QVERIFY(openForms().isEmpty());
    QVERIFY(!g().gNovoOrgao);
    QCOMPARE(g().gSequenciaOrgao, QStringLiteral("001"));
}

// Each grouping node, after frmSaude is opened through F011 and F014, closes every form and opens
// nothing, with no message.
void TestMainWindow::groupingNodesOnlyCloseForms()
{
    addGeneralData("2008");
    openWindow();
    for (const QString key : {"F043", "F044", "F0431", "F0441", "F0442", "F0443"}) {
        clickNode("F011");
        clickNode("F014");
        QCOMPARE(openForms(), QStringList{"frmSaude"});
        clickNode(key);
        QVERIFY2(openForms().isEmpty(), qPrintable(key));
    }
    QVERIFY(messages().isEmpty());
}

void TestMainWindow::deleteBody_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestMainWindow::deleteBody()
{
    QFETCH(bool, confirmed);
    addGeneralData("2008");
    addBody("05", "001", "FUNDAÇÃO CULTURAL");
    addBody("05", "002", "FUNDAÇÃO ESPORTIVA");
    openWindow();
    // Opens the heads of body 05/002, so the delete below targets a body other than the open
    // form's.
    clickNode("F04431050023");
    QCOMPARE(openForms(), QStringList{"frmAnexosDirigente"});

    m_env->dialogs().answerMessage(confirmed ? MsgResult::Yes : MsgResult::No);
    // Lets OK-only boxes after the confirmation pass without a queued answer.
    m_env->dialogs().allowUnscriptedOk();
    clickNode("F04431050018");
    QCOMPARE(messages().first(), QStringLiteral("Deseja realmente excluir FUNDAÇÃO CULTURAL?"));
    // The confirmation names the body being deleted, 001, and defaults to button 2.
    QCOMPARE(m_env->dialogs().boxes().first().defaultButton, 2);
    QVERIFY(openForms().isEmpty());
    QCOMPARE(g().gCodigoTipoOrgao, QStringLiteral("05"));
    QCOMPARE(g().gSequenciaOrgao, QStringLiteral("001"));
    const QStringList expected = confirmed ? QStringList{"F04431", "F0443105002"}
                                           : QStringList{"F04431", "F0443105001", "F0443105002"};
    QCOMPARE(tree()->childKeys("F0443"), expected);
    QCOMPARE(db().scalar("SELECT count(*) FROM OrgaoInformacao WHERE SequenciaOrgao = '001'").toInt(),
             confirmed ? 0 : 1);
    QCOMPARE(db().scalar("SELECT count(*) FROM OrgaoInformacao WHERE SequenciaOrgao = '002'").toInt(), 1);
}

void TestMainWindow::exerciseChangeRebuildsBodiesAndLocks()
{
    addGeneralData("2008");
    addBody("03", "001", "AUTARQUIA DE 2008");
    addBody("05", "001", "FUNDAÇÃO DE 2007", "2007");
    openWindow();
    clickNode("F012");
    QVERIFY(g().gExisteDadosGerais);

    // The modal answer picks 2007 in the exercise window that the menu action opens.
    m_env->dialogs().answerModal(testing::chooseExercise(2007));
    // Changing the exercise closes the open forms, sets the exercise and title, and reads
    // DadosGerais and the bodies again for 2007. Without a 2007 DadosGerais row the nodes lock.
    m_window->findChild<QAction*>(QStringLiteral("mnuFormExercicio"))->trigger();

    QVERIFY(m_log.contains("unload frmServicosPublicos"));
    QCOMPARE(g().gAnoExercicio, QStringLiteral("2007"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("ZUVO v7.0 - [PREFEITURA] - ÁGUAS CLARAS - Exercício: 2007"));
    QVERIFY(!g().gExisteDadosGerais);
    QCOMPARE(tree()->childKeys("F0431"), QStringList{"F04311"});
    QCOMPARE(tree()->childKeys("F0443"), (QStringList{"F04431", "F0443105001"}));
    QCOMPARE(tree()->text("F0443105001"), QStringLiteral("FUNDAÇÃO DE 2007"));
    // The exercise chosen at start-up stays in the parameter file.
    QVERIFY(!QFile::exists(m_env->folder() + QStringLiteral("/ZUVO.INI")));

    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickNode("F0443105001");
    QCOMPARE(messages(), QStringList{kLock});
}

void TestMainWindow::shutDown_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("yes ends the program") << true;
    QTest::newRow("no keeps the window") << false;
}

void TestMainWindow::shutDown()
{
    QFETCH(bool, confirmed);
    addGeneralData("2008");
    openWindow();
    clickNode("F011");
    clickNode("F013");

    m_env->dialogs().answerMessage(confirmed ? MsgResult::Yes : MsgResult::No);
    // The open form is unloaded before the question is asked, so it is closed whichever answer is
    // given.
    m_window->findChild<QAction*>(QStringLiteral("mnuFormSair"))->trigger();
    QCOMPARE(messages(), QStringList{"Deseja sair do sistema?"});
    QCOMPARE(m_env->dialogs().boxes().last().defaultButton, 2);
    QVERIFY(m_log.contains("unload frmEducacao"));
    QVERIFY(openForms().isEmpty());
    // endCount counts the program's end request, and only Yes makes one. On No the window stays
    // visible and the status bar stays empty.
    QCOMPARE(m_env->endCount(), confirmed ? 1 : 0);
    QCOMPARE(m_window->isVisible(), !confirmed);
    QCOMPARE(m_window->statusText(),
             confirmed ? QStringLiteral("Encerrando o sistema. Por favor, aguarde...") : QString());
}

// The menu forms of the grouping nodes (P01, P04, F042) carry labels that act like their tree
// nodes. A link follows the same locks, selects the matching node and opens or closes forms as a
// click there would.
void TestMainWindow::subMenuLinks()
{
    openWindow();
    const auto clickLink = [](frame::Form* menu, const char* label) {
        auto* link = menu->findChild<QLabel*>(QString::fromLatin1(label));
        QVERIFY2(link, label);
        QTest::mouseClick(link, Qt::LeftButton);
    };
    clickNode("P01");
    frame::Form* menu = open("frmMenuDadosGerais");
    QVERIFY(menu);
    QCOMPARE(menu->moduloCaption(), QStringLiteral("1 - Dados Gerais"));
    QCOMPARE(menu->findChild<QLabel*>("lblSaudeDescricao")->text(),
             QStringLiteral("Dados sobre saúde, segurança pública e assistência social"));

    m_env->dialogs().answerMessage(MsgResult::Ok);
    clickLink(menu, "lblSaude");
    QCOMPARE(messages(), QStringList{kLock});
    QCOMPARE(tree()->selectedKey(), QStringLiteral("P01"));

    clickLink(menu, "lblInformacoesGerais");
    QCOMPARE(tree()->selectedKey(), QStringLiteral("F011"));
    QCOMPARE(openForms(), (QStringList{"frmInformacoesGerais", "frmMenuDadosGerais"}));

    addGeneralData("2008");
    m_window->MDIForm_Activate();
    clickLink(menu, "lblSaude");
    QCOMPARE(tree()->selectedKey(), QStringLiteral("F014"));
    QCOMPARE(openForms(), QStringList{"frmSaude"});
    QCOMPARE(open("frmSaude")->moduloCaption(), QStringLiteral("1 - Dados Gerais - Saúde"));

    clickNode("P04");
    clickLink(open("frmMenuAnexo"), "lblAnexoA");
    QCOMPARE(tree()->selectedKey(), QStringLiteral("F043"));
    QVERIFY(openForms().isEmpty());

    clickNode("F042");
    QCOMPARE(open("frmMenuCamara")->helpContextId(), 600);
    clickLink(open("frmMenuCamara"), "lblCamaraMesaAtual");
    QCOMPARE(openForms(), QStringList{"frmCamaraMesaAtual"});
    QCOMPARE(open("frmCamaraMesaAtual")->moduloCaption(), QStringLiteral("Câmara - Mesa da Câmara Atual"));
    QCOMPARE(messages().size(), 1);
}

// The window is opened without registerAllForms, so no form name resolves.
void TestMainWindow::formNotYetAvailable()
{
    addGeneralData("2008");
    addBody("03", "001", "AUTARQUIA");
    // A version that has none of the forms.
    m_window = frame::MdiZUVO::open();
    // Every form node then shows the "not yet available" box and opens nothing.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // The heads of an annexed body.
    clickNode("F04311030013");
    QCOMPARE(messages(), QStringList{"Este quadro ainda não está disponível nesta versão do sistema."});
    QVERIFY(openForms().isEmpty());
}

void TestMainWindow::activationOnlyWhenMovingBetweenForms()
{
    addGeneralData("2008");
    openWindow();
    clickNode("F012");
    clickNode("F011");
    QCOMPARE(m_log, (QStringList{"load frmServicosPublicos 00/000", "activate frmServicosPublicos",
                                 "load frmInformacoesGerais 00/000", "activate frmInformacoesGerais"}));
    m_log.clear();

    // A box over the window and back: no activation.
    {
        // Showing a box over the window and returning must not raise a new activation. Neither
        // must clicking the node of the form already active.
        QMessageBox box(QMessageBox::Information, QStringLiteral("ZUVO"), QStringLiteral("Aviso"), QMessageBox::Ok,
                        m_window);
        box.show();
        box.activateWindow();
        QCoreApplication::processEvents();
    }
    // Back on the main window, with the general information still its active subwindow.
    m_window->activateWindow();
    QCoreApplication::processEvents();
    clickNode("F011");
    QVERIFY(m_log.isEmpty());

    // Moving to the other form activates it, and back again.
    auto* area = m_window->findChild<QMdiArea*>(QStringLiteral("mdiArea"));
    // Switching the active subwindow logs an activation. Clicking F011 then switches back and logs
    // another.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open("frmServicosPublicos")->parentWidget()));
    clickNode("F011");
    QCOMPARE(m_log, (QStringList{"activate frmServicosPublicos", "activate frmInformacoesGerais"}));
}

// Uses the real forms. Opening the general information fills the Formularios register with 17
// forms for 2008, marks only order 1 as loaded and sets the general-data flag. Closing it records
// its pending items. Opening it again adds no register rows.
void TestMainWindow::generalInformationSeedsTheRegistry()
{
    openWindow(false);
    m_env->dialogs().allowUnscriptedOk();
    clickNode("F011");
    QVERIFY(open("frmInformacoesGerais"));
    // 17 rows for the exercise after the first opening, and still 17 in total after the second.
    QCOMPARE(db().scalar("SELECT count(*) FROM Formularios WHERE AnoExercicio = '2008'").toInt(), 17);
    QCOMPARE(db().scalar("SELECT NumeroOrdem FROM Formularios WHERE FoiCarregado = 'S'").toInt(), 1);
    QVERIFY(g().gExisteDadosGerais);

    // Unlocked now: the next node closes (and so saves) the general information.
    clickNode("F012");
    QVERIFY(!messages().contains(kLock));
    QCOMPARE(openForms(), QStringList{"frmServicosPublicos"});
    QVERIFY(db().scalar("SELECT count(*) FROM Pendencias WHERE Form = 'frmInformacoesGerais'").toInt() > 0);

    clickNode("F011");
    QCOMPARE(db().scalar("SELECT count(*) FROM Formularios").toInt(), 17);
}

void TestMainWindow::restoreReadsTheBodiesAgain()
{
    // The copy holds another body than the database.
    addGeneralData("2008");
    // This row lives only in the copy made below.
    addBody("06", "001", "EMPRESA DA CÓPIA");
    QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("BKPZUVOM.MDB"));
    // The connection is released before the file is copied and reopened with the configured key
    // afterwards. The rows are then replaced, so the live database and the copy differ.
    g().gConexao.reset();
    QVERIFY(QFile::copy(m_env->databasePath(), copy));
    g().gConexao = platform::Database::open(m_env->databasePath(), platform::Database::configuredKey());
    db().exec(QStringLiteral("DELETE FROM OrgaoInformacao"));
    addBody("03", "001", "AUTARQUIA UM");
    openWindow();
    QCOMPARE(tree()->childKeys("F0431"), (QStringList{"F04311", "F0431103001"}));
    m_env->dialogs().answerFile(copy);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerModal([](QWidget& copyForm) {
        QTest::mouseClick(copyForm.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        return 0;
    });
    // The restore asks for a file, shows an OK box, then a modal window whose sscmdOk button
    // starts the copy. Afterwards the tree lists the copy's bodies, not the live ones.
    m_window->findChild<QAction*>(QStringLiteral("mnuFerrRestaurar"))->trigger();
    QCOMPARE(m_env->dialogs().messageTexts().last(), QStringLiteral("Restauração concluída com êxito!"));
    QCOMPARE(tree()->childKeys("F0431"), QStringList{"F04311"});
    QCOMPARE(tree()->childKeys("F0442"), (QStringList{"F04421", "F0442106001"}));
}

// Closing the subwindow from its own frame runs the form's closing step, like leaving it through
// the tree. The subwindow title is the form's caption.
void TestMainWindow::closingAHostedWindowRunsItsClosingStep()
{
    addGeneralData("2008");
    openWindow();
    clickNode("F013");
    auto* sub = qobject_cast<QMdiSubWindow*>(open("frmEducacao")->parentWidget());
    QCOMPARE(sub->windowTitle(), QStringLiteral("1 - Dados Gerais - Educação"));
    sub->close();
    QVERIFY(m_log.contains("unload frmEducacao"));
    QVERIFY(openForms().isEmpty());
    // The subwindow is removed by deferred deletion, so it is gone only after this flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_window->findChild<QMdiArea*>()->subWindowList().isEmpty());
}

// frmEndereco is registered again after the window opens, replacing its recording form with one
// that records the body it saves for.
void TestMainWindow::formSavesForItsOwnBodyAfterGeneralInformation()
{
    addGeneralData("2008");
    openWindow();
    QString savedFor;
    frame::FormManager::instance().registerForm("frmEndereco", [&savedFor] {
        return new BodyRecordingForm("frmEndereco", savedFor);
    });
    // The council's address sets the body to 02/001.
    clickNode("F0421");  // the council's address: body 02/001
    clickNode("F011");   // opens beside it, for the municipality-wide body
    QCOMPARE(openForms(), (QStringList{"frmEndereco", "frmInformacoesGerais"}));
    clickNode("F012");
    QCOMPARE(savedFor, QStringLiteral("02/001"));
    QCOMPARE(g().gCodigoTipoOrgao, QStringLiteral("00"));
    // The form closed through F012 still saw its own body, 02/001, while the globals end at the
    // general information's 00/000.
    QCOMPARE(g().gSequenciaOrgao, QStringLiteral("000"));
}

void TestMainWindow::statusBarShowsTheLockKeys()
{
    openWindow();
    QVERIFY(testing::showActive(*m_window));
    using platform::KeyStatePanel;
    // Panels are found by name inside the status bar. Each reads as enabled while its lock is on.
    const auto panel = [this](const char* name) {
        return m_window->findChild<QStatusBar*>(QStringLiteral("stsbrBarraStatus"))
            ->findChild<KeyStatePanel*>(QString::fromLatin1(name));
    };
    // Concatenates CAPS, NUM and INS, with "-" for each panel that is off. For example "CAPS-INS"
    // means Num Lock is off.
    const auto state = [&] {
        QString shown;
        for (const char* name : {"CAPS", "NUM", "INS"})
            shown += panel(name)->isEnabled() ? QString::fromLatin1(name) : QStringLiteral("-");
        return shown;
    };
    // A key as the windowing system sends it: the lock state before it.
    const auto press = [this](Qt::Key key, quint32 lockState) {
        // The last argument is the native modifiers: the lock masks as they stood before this key.
        // A CapsLock press with the Caps mask absent therefore turns CAPS on, as traced below.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, lockState);
        QCoreApplication::sendEvent(m_window->windowHandle(), &event);
    };
    QCOMPARE(state(), QStringLiteral("---"));

    // Trace: A with only Num Lock set gives -NUM-. CapsLock flips CAPS on. Insert flips INS
    // whatever the masks. NumLock with Num set turns NUM off. Insert again turns INS off.
    press(Qt::Key_A, KeyStatePanel::kNumLockMask);
    QCOMPARE(state(), QStringLiteral("-NUM-"));
    press(Qt::Key_CapsLock, KeyStatePanel::kNumLockMask);
    QCOMPARE(state(), QStringLiteral("CAPSNUM-"));
    press(Qt::Key_Insert, KeyStatePanel::kLockMask | KeyStatePanel::kNumLockMask);
    QCOMPARE(state(), QStringLiteral("CAPSNUMINS"));
    press(Qt::Key_NumLock, KeyStatePanel::kLockMask | KeyStatePanel::kNumLockMask);
    QCOMPARE(state(), QStringLiteral("CAPS-INS"));
    press(Qt::Key_Insert, KeyStatePanel::kLockMask);
    QCOMPARE(state(), QStringLiteral("CAPS--"));
    QCOMPARE(panel("CAPS")->text(), QStringLiteral("CAPS"));
}

// Crosses 5 forms with 8 shortcuts into 40 rows. page -1 keeps the form's first page. An empty
// answer queues nothing. An empty boxKind skips the check of which dialog appeared.
void TestMainWindow::menuShortcutsWinOverATextBox_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("page");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("action");
    // What the user does in the window the action opens: "modal" closes it,
    // "no" declines leaving the program.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("boxKind");

    struct Shortcut {
        const char* keys;
        const char* action;
        const char* answer;
        const char* boxKind;
    };
    const Shortcut shortcuts[] = {
        {"Ctrl+E", "mnuFormExercicio", "modal", "modal"},
        {"Ctrl+P", "mnuFormImprimir", "", ""},
        {"Ctrl+A", "mnuFormGerarArquivo", "", ""},
        {"Ctrl+Z", "mnuFormPendencias", "", ""},
        {"Ctrl+S", "mnuFormSair", "no", "message"},
        {"Ctrl+G", "mnuFerrSegurancaGravar", "modal", "modal"},
        {"Ctrl+R", "mnuFerrRestaurar", "modal", "modal"},
        // No help file in the program folder: the clerk is told so.
        {"F1", "mnuAjudaConteudo", "", "message"},
    };
    // The form, and the page whose boxes are open before anything is ticked.
    const std::tuple<const char*, const char*, int> forms[] = {
        {"F011", "frmInformacoesGerais", -1},
        {"F012", "frmServicosPublicos", 4},
        {"F0417", "frmProcedimentosLicitatorios", -1},
        {"P02", "frmEconomicoFinanceiro", -1},
        {"F0415", "frmResponsavelControleInterno", -1},
    };
    for (const auto& [node, form, page] : forms) {
        for (const Shortcut& shortcut : shortcuts) {
            QTest::addRow("%s in %s", shortcut.keys, form)
                << QString::fromLatin1(node) << QString::fromLatin1(form) << page
                << QKeySequence(QString::fromLatin1(shortcut.keys)) << QString::fromLatin1(shortcut.action)
                << QString::fromLatin1(shortcut.answer) << QString::fromLatin1(shortcut.boxKind);
        }
    }
}

// Focuses the first visible, enabled, editable text box of the form and types into it. It then
// presses a menu shortcut there and expects the menu action to run once, using the queued answer,
// while the text box keeps its text and shows no selection.
void TestMainWindow::menuShortcutsWinOverATextBox()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(int, page);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, action);
    QFETCH(QString, answer);
    QFETCH(QString, boxKind);

    addGeneralData("2008");
    openWindow(false);
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(testing::showActive(*m_window));
    clickNode(node);
    QVERIFY(open(form));
    if (page >= 0)
        open(form)->findChild<platform::TabControl*>()->setCurrentPage(page);

    // The first text box of the form the user can type in.
    QPointer<platform::TextBox> box;
    // Children are searched in the order findChildren returns them, and the first match wins.
    for (platform::TextBox* candidate : open(form)->findChildren<platform::TextBox*>()) {
        if (candidate->isVisible() && candidate->isEnabled() && !candidate->isReadOnly()) {
            box = candidate;
            break;
        }
    }
    QVERIFY(box);
    box->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(box, QStringLiteral("12"));
    const QString typed = box->text();
    // A zero-length selection: the cursor moves and nothing is selected, so a select-all taken by
    // the box would show in the check below.
    box->setSelection(1, 0);
    // Dialogs recorded while opening the form are dropped, so only those from the shortcut are
    // checked.
    m_env->dialogs().clear();

    if (answer == u"modal") {
        m_env->dialogs().answerModal([](QWidget& window) {
            window.close();
            return 0;
        });
    } else if (answer == u"no") {
        m_env->dialogs().answerMessage(MsgResult::No);
    }
    auto* menuAction = m_window->findChild<QAction*>(action);
    QVERIFY(menuAction);
    QVERIFY(menuAction->isEnabled());
    QSignalSpy ran(menuAction, &QAction::triggered);
    // Each row's sequence holds a single combination, sent as one key press.
    const QKeyCombination combination = keys[0];
    QTest::keyClick(box, combination.key(), combination.keyboardModifiers());

    QCOMPARE(ran.count(), 1);
    QVERIFY(m_env->dialogs().scriptUsed());
    if (!boxKind.isEmpty()) {
        QStringList kinds;
        for (const testing::RecordedBox& shown : m_env->dialogs().boxes())
            kinds << shown.kind;
        QVERIFY2(kinds.contains(boxKind), qPrintable(kinds.join(u',')));
    }
    // The box did not take the keys itself (no select-all, undo or end of line).
    if (box) {
        QCOMPARE(box->text(), typed);
        QVERIFY(!box->hasSelectedText());
    }
}

void TestMainWindow::menuShortcutsWinOverTheSubmissionFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addRow("folder") << QStringLiteral("dlbPastaSelecionada");
    QTest::addRow("status lines") << QStringLiteral("txtStatus");
}

// Opens the submission form through its menu action and focuses each read-only field in turn.
// Ctrl+A there must run the action once.
void TestMainWindow::menuShortcutsWinOverTheSubmissionFields()
{
    // The submission form's read-only fields leave Ctrl+A to "Gerar arquivo"
    // instead of taking it as their own select-all.
    QFETCH(QString, field);
    addGeneralData("2008");
    openWindow(false);
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(testing::showActive(*m_window));
    auto* generate = m_window->findChild<QAction*>(QStringLiteral("mnuFormGerarArquivo"));
    QVERIFY(generate);
    generate->trigger();
    frame::Form* submission = open(QStringLiteral("frmExportaTXT"));
    QVERIFY(submission);
    auto* target = submission->findChild<QWidget*>(field);
    QVERIFY(target);
    target->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);

    QSignalSpy ran(generate, &QAction::triggered);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(ran.count(), 1);
}

void TestMainWindow::theProgramsIconOnTheMainWindowAndItsForms()
{
    // The main window and the window of a form opened from the tree carry
    // the program's icon, and the form's title bar paints it, not the
    // toolkit's logo.
    openWindow(false);
    QVERIFY(testing::showActive(*m_window));
    clickNode(QStringLiteral("F011"));
    frame::Form* form = open(QStringLiteral("frmInformacoesGerais"));
    QVERIFY(form);
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QVERIFY(sub);
    // The style's standard title bar icon at 16 pixels. The subwindow icon must differ from it.
    const QImage toolkitLogo =
        QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton).pixmap(16).toImage();
    for (int size : {16, 32, 48}) {
        const QImage program = frame::programIcon().pixmap(size).toImage();
        QCOMPARE(m_window->windowIcon().pixmap(size).toImage(), program);
        QCOMPARE(sub->windowIcon().pixmap(size).toImage(), program);
    }
    QVERIFY(sub->windowIcon().pixmap(16).toImage() != toolkitLogo);

    // The icon's own colour, the one most of its opaque pixels have, shows
    // in the form's title bar (scaled to the bar and blended at its edges,
    // hence near that colour).
    const QImage small = frame::programIcon().pixmap(16).toImage();
    // Counts each colour among the fully opaque pixels of the 16-pixel icon.
    QHash<QRgb, int> counts;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            if (qAlpha(small.pixel(x, y)) == 255)
                ++counts[small.pixel(x, y)];
        }
    }
    // Starts at colour 0 with count 0 and keeps any colour with a higher count, so ties keep the
    // first one met in the hash's order.
    QRgb field = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(field))
            field = it.key();
    }
    // Fails if the icon has no fully opaque pixel at all.
    QVERIFY(counts.value(field) > 0);
    const int barHeight = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    const QImage bar = sub->grab(QRect(0, 0, sub->width(), barHeight)).toImage();
    int shown = 0;
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x) {
            const QRgb p = bar.pixel(x, y);
            const bool near = std::abs(qRed(p) - qRed(field)) <= 40 && std::abs(qGreen(p) - qGreen(field)) <= 40
                && std::abs(qBlue(p) - qBlue(field)) <= 40;
            shown += near ? 1 : 0;
        }
    }
    // The title bar must hold at least half as many pixels within 40 per channel of that colour.
    // For example, 100 icon pixels need 50 near pixels in the bar.
    QVERIFY2(shown >= counts.value(field) / 2,
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(shown).arg(counts.value(field))));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
