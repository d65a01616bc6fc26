// The print menu: the body lists, the parts and bodies printed in their
// fixed order, each report previewed and its file deleted when the preview
// closes; and the menu as the main window opens and closes it.
#include "app/FormCatalog.h"
#include "frame/Connection.h"
#include "frame/ErrorClassifier.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/RichTextBox.h"
#include "printing/FrmMenuImpressao.h"
#include "printing/FrmPreviewRelatorio.h"
#include "printing/ReportWriter.h"
#include "support/BodyFixture.h"
#include "support/OtherProgramLock.h"
#include "support/ChildRun.h"
#include "support/Screenshot.h"
#include "support/SmallDisk.h"
#include "support/PrintFixture.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "platform/widgets/TextBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using printing::FrmMenuImpressao;
namespace fixture = testing::printfixture;

using testing::saveScreenshot;

namespace {

using Shown = fixture::ShownPreview;

// Inserts a body row for municipality 1001. The exercise defaults to 2009, the one init selects,
// so a body added with another exercise should stay out of the lists. The tests expect tipo 03 in
// lstAutarquia, 04 in lstSociedade, 05 in lstFundacao and 06 in lstEmpresa, and tipo 01 in none of
// the four lists.
void addBody(const QString& tipo, const QString& seq, const QVariant& name, const QString& exercise = QStringLiteral("2009"))
{
    fixture::insert(QStringLiteral("OrgaoInformacao"),
                    {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio"), QStringLiteral("CodigoTipoOrgao"),
                     QStringLiteral("SequenciaOrgao"), QStringLiteral("RazaoOrgao")},
                    {QStringLiteral("1001"), exercise, tipo, seq, name});
}

// Turns each list item into "text=data" so that a whole list compares as one value. For example,
// sequence "012" with name "AUTARQUIA DOZE" is expected as "AUTARQUIA DOZE=12": the item data is
// the sequence as a number, without its leading zeros.
QStringList entries(const platform::ListBox* list)
{
    QStringList found;
    for (int i = 0; i < list->listCount(); ++i)
        found << QStringLiteral("%1=%2").arg(list->list(i)).arg(list->itemData(i));
    return found;
}


}  // namespace

// Each test gets a fresh environment from init and leaves nothing behind after cleanup. The menu
// is either opened directly by openMenu or looked up through the FormManager when the main window
// opens it.
class TestFrmMenuImpressao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controls();
    void bodyListsByKind();
    void nothingChosenDoesNothing();
    void partsPreviewedInOrder();
    void oldReportFileOverwritten();
    void bodiesPrintedInOrder();
    void bodyReportLeftEarly_data();
    void bodyReportLeftEarly();
    void printEntryClosesOpenFormFirst();
    void exerciseChangeClosesTheMenu();
    void restoreClosesTheMenu();
    void screenshots();
    void heldByAnotherProgramAsksOnceAndShowsNoHalfReport_data();
    void heldByAnotherProgramAsksOnceAndShowsNoHalfReport();

private:
    FrmMenuImpressao* openMenu();
    /// Scripts the next preview: records what it shows, then closes it.
    void expectPreview();
    // Check boxes 0 to 2 are the three questionnaire parts, 3 is Prefeitura and 4 is Câmara
    // Municipal, the order that controls asserts.
    void tick(int part) { m_menu->findChild<platform::CheckBox*>(QStringLiteral("chkParteQuestionario_%1").arg(part))->setValue(1); }
    platform::ListBox* list(const char* name) { return m_menu->findChild<platform::ListBox*>(QLatin1String(name)); }
    void clickOk() { QTest::mouseClick(m_menu->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton); }

    // Recreated by init for each test, so no database rows or files carry over between tests.
    std::unique_ptr<testing::TestEnvironment> m_env;
    // QPointer, so it reads null once the menu deletes itself, and cleanup's delete then deletes
    // nothing.
    QPointer<FrmMenuImpressao> m_menu;
    // Filled by expectPreview's scripts in the order the previews open; the tests index it by that
    // order.
    QList<Shown> m_shown;
    // Set only by the tests that open the main window; cleanup deletes it before the menu.
    frame::MdiZUVO* m_window = nullptr;
};

// Selects municipality 1001, exercise 2009, which matches addBody's default. It also sets the
// municipality name.
void TestFrmMenuImpressao::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2009"));
    frame::g().gNomeMunicipio = QStringLiteral("ÁGUAS CLARAS");
    m_shown.clear();
}

// Pending deleteLater deletions are run before the environment is reset, so no form closed during
// the test outlives it.
void TestFrmMenuImpressao::cleanup()
{
    delete m_window;
    m_window = nullptr;
    delete m_menu.data();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

FrmMenuImpressao* TestFrmMenuImpressao::openMenu()
{
    // Opens the menu on its own, without the main window; ensureLoaded must come before show and
    // before any findChild on its controls.
    m_menu = new FrmMenuImpressao;
    m_menu->ensureLoaded();
    m_menu->show();
    return m_menu;
}

void TestFrmMenuImpressao::expectPreview()
{
    // One call per report expected: a test that expects n previews scripts n of them before
    // clicking OK.
    fixture::expectPreview(m_env->dialogs(), m_shown);
}

void TestFrmMenuImpressao::controls()
{
    openMenu();
    QCOMPARE(m_menu->windowTitle(), QStringLiteral("Impressão do Questionário"));
    const QStringList parts = {QStringLiteral("1 - Dados Gerais"), QStringLiteral("2 - Aspectos Econômico-Financeiros"),
                               QStringLiteral("3 - Aspectos Administrativos"), QStringLiteral("Prefeitura"),
                               QStringLiteral("Câmara Municipal")};
    // The five check boxes are numbered from 0 in the order of the parts list, so index i names
    // part i.
    for (int i = 0; i < parts.size(); ++i)
        QCOMPARE(m_menu->findChild<platform::CheckBox*>(QStringLiteral("chkParteQuestionario_%1").arg(i))->text(), parts.at(i));
    QCOMPARE(m_menu->findChild<QPushButton*>(QStringLiteral("sscmdOk"))->text(), QStringLiteral("&OK"));
    QCOMPARE(m_menu->findChild<QPushButton*>(QStringLiteral("sscmdCancelar"))->text(), QStringLiteral("&Cancelar"));
    // All four body lists must allow several bodies to be chosen at once.
    for (const char* name : {"lstAutarquia", "lstSociedade", "lstFundacao", "lstEmpresa"})
        QVERIFY(list(name)->multiSelect());
}

void TestFrmMenuImpressao::bodyListsByKind()
{
    addBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("AUTARQUIA DE ÁGUAS"));
    addBody(QStringLiteral("03"), QStringLiteral("012"), QStringLiteral("AUTARQUIA DOZE"));
    addBody(QStringLiteral("04"), QStringLiteral("002"), QVariant());
    addBody(QStringLiteral("05"), QStringLiteral("001"), QStringLiteral("FUNDAÇÃO CULTURAL"));
    // Exercise 2008 is not the selected one, so this autarquia must not be listed.
    addBody(QStringLiteral("03"), QStringLiteral("002"), QStringLiteral("DE OUTRO EXERCÍCIO"), QStringLiteral("2008"));
    // Tipo 01 goes to no list, which is why no assertion below mentions it.
    addBody(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("PREFEITURA"));
    openMenu();
    QCOMPARE(entries(list("lstAutarquia")), (QStringList{QStringLiteral("AUTARQUIA DE ÁGUAS=1"), QStringLiteral("AUTARQUIA DOZE=12")}));
    // A body stored without a name is an empty entry.
    QCOMPARE(entries(list("lstSociedade")), QStringList{QStringLiteral("=2")});
    QCOMPARE(entries(list("lstFundacao")), QStringList{QStringLiteral("FUNDAÇÃO CULTURAL=1")});
    // No body of the kind lstEmpresa holds was added, so it is empty rather than missing.
    QCOMPARE(entries(list("lstEmpresa")), QStringList());
    // Loading the lists must raise no message box.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
}

// With no part ticked and no body selected, OK shows nothing, writes no file and keeps the menu
// open.
void TestFrmMenuImpressao::nothingChosenDoesNothing()
{
    addBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("AUTARQUIA"));
    openMenu();
    // Snapshot of the folder's files, so any report file written by OK would show as a difference.
    const QStringList before = QDir(m_env->folder()).entryList(QDir::Files);
    clickOk();
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    QCOMPARE(QDir(m_env->folder()).entryList(QDir::Files), before);
    QVERIFY(!m_menu->isUnloaded());
}

void TestFrmMenuImpressao::partsPreviewedInOrder()
{
    fixture::fillGeneralData();
    fixture::fillAdministrative();
    openMenu();
    // Ticked in reverse order: the previews must still come in part order, 0 then 2.
    tick(2);
    tick(0);
    expectPreview();
    expectPreview();
    clickOk();
    QCOMPARE(m_shown.size(), 2);
    QCOMPARE(m_shown.at(0).caption, QStringLiteral("Dados Gerais (pré-visualização de impressão)"));
    QVERIFY(m_shown.at(0).text.startsWith(QStringLiteral("1 DADOS GERAIS DO MUNICÍPIO\n")));
    QCOMPARE(m_shown.at(0).path, QDir(m_env->folder()).filePath(QStringLiteral("ZUVO - Dados Gerais.txt")));
    QCOMPARE(m_shown.at(1).caption, QStringLiteral("Aspectos Administrativos (pré-visualização de impressão)"));
    QVERIFY(m_shown.at(1).text.contains(QStringLiteral("  3.1.2  Número Total de Servidores Ativos: 1.234")));
    QCOMPARE(m_shown.at(1).path, QDir(m_env->folder()).filePath(QStringLiteral("ZUVO - Administrativo.txt")));
    // fileExisted shows that the report file was there while its preview was shown. The exists
    // check shows that closing the preview deleted it.
    for (const Shown& shown : m_shown) {
        QVERIFY(shown.fileExisted);
        QVERIFY(!QFile::exists(shown.path));
    }
    // The menu stays open with its choice: the same choice prints again.
    QVERIFY(!m_menu->isUnloaded());
    expectPreview();
    expectPreview();
    clickOk();
    QCOMPARE(m_shown.size(), 4);
    // The repeat run reads the data again and yields the same text as the first.
    QCOMPARE(m_shown.at(2).text, m_shown.at(0).text);
    QVERIFY(m_env->dialogs().scriptUsed());
}

// The administrative data is not filled, so the report says it is not registered. Equality of the
// whole text proves that the two old lines were replaced, not appended to.
void TestFrmMenuImpressao::oldReportFileOverwritten()
{
    const QString path = QDir(m_env->folder()).filePath(QStringLiteral("ZUVO - Administrativo.txt"));
    platform::TextFile::write(path, {QStringLiteral("LINHA ANTIGA"), QStringLiteral("OUTRA LINHA ANTIGA")});
    openMenu();
    tick(2);
    expectPreview();
    clickOk();
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().text, QStringLiteral("3 ASPECTOS ADMINISTRATIVOS - DADOS DO EXERCÍCIO\n\n"
                                                  "  Informações administrativas não cadastradas"));
    // The stale file is gone too, since the preview deletes the file it showed.
    QVERIFY(!QFile::exists(path));
}

void TestFrmMenuImpressao::bodiesPrintedInOrder()
{
    // fillBodies gives Prefeitura, Câmara, two autarquias, a sociedade and a fundação; the empresa
    // is added here so that every kind prints.
    testing::bodyfixture::fillBodies();
    addBody(QStringLiteral("06"), QStringLiteral("012"), QStringLiteral("EMPRESA DOZE"));
    openMenu();
    // Marked in another order than the one they print in.
    list("lstEmpresa")->setSelected(0, true);
    list("lstFundacao")->setSelected(0, true);
    list("lstSociedade")->setSelected(0, true);
    list("lstAutarquia")->setSelected(1, true);
    list("lstAutarquia")->setSelected(0, true);
    // Câmara ticked before Prefeitura, yet Prefeitura prints first.
    tick(4);
    tick(3);
    // Seven previews: Prefeitura, Câmara, two autarquias by list index, then one each of
    // sociedade, fundação and empresa.
    for (int i = 0; i < 7; ++i)
        expectPreview();
    clickOk();
    const QString preview = QStringLiteral(" (pré-visualização de impressão)");
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("PREFEITURA"), QStringLiteral("• PREFEITURA")},
        {QStringLiteral("CÂMARA"), QStringLiteral("• CÂMARA")},
        {QStringLiteral("ANEXO A - AUTARQUIA"), QStringLiteral("  SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO")},
        {QStringLiteral("ANEXO A - AUTARQUIA"), QStringLiteral("  OUTRA AUTARQUIA")},
        {QStringLiteral("ANEXO B - SOCIEDADE DE ECONOMIA MISTA"), QStringLiteral("  COMPANHIA DE DESENVOLVIMENTO")},
        {QStringLiteral("ANEXO B - FUNDAÇÃO"), QStringLiteral("  FUNDAÇÃO CULTURAL DE ÁGUAS CLARAS")},
        {QStringLiteral("ANEXO B - EMPRESA PÚBLICA"), QStringLiteral("  EMPRESA DOZE")},
    };
    QCOMPARE(m_shown.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Shown& shown = m_shown.at(i);
        QCOMPARE(shown.caption, expected.at(i).first + preview);
        // Prefeitura and Câmara carry their heading with the bullet on the first line, hence index
        // 0 for i below 2.
        const QStringList lines = shown.text.split(QLatin1Char('\n'));
        // The corporate name stands on the fourth line of an annexed body.
        QCOMPARE(lines.value(i < 2 ? 0 : 3), expected.at(i).second);
        QVERIFY(lines.last().startsWith(QStringLiteral("> > > > > > > > > > > > > >    FIM DO RELATÓRIO")));
        // Every body reuses one file name, so each report overwrites the previous one and the last
        // preview's close deletes it.
        QCOMPARE(shown.path, QDir(m_env->folder()).filePath(QStringLiteral("ZUVO - Anexos.txt")));
        QVERIFY(shown.fileExisted);
    }
    QVERIFY(!QFile::exists(m_shown.first().path));
    QVERIFY(m_env->dialogs().messageTexts().isEmpty());
    QVERIFY(m_env->dialogs().scriptUsed());
}

// The two ways the body report is cut off before it is whole.
void TestFrmMenuImpressao::bodyReportLeftEarly_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("connection lost") << QStringLiteral("connection");
    QTest::newRow("disk full, writing given up") << QStringLiteral("disk");
}

void TestFrmMenuImpressao::bodyReportLeftEarly()
{
    QFETCH(QString, how);
    testing::bodyfixture::fillBodies();
    openMenu();
    tick(3);
    std::unique_ptr<testing::SmallDisk> disk;
    QString message;
    // Closing the connection makes the read fail. The box that follows has only an OK to give, so
    // unscripted OK answers are allowed.
    if (how == u"connection") {
        frame::FechaConexao();
        message = frame::noConnectionText();
        m_env->dialogs().allowUnscriptedOk();
    } else {
        // The small disk is made the program folder and filled, so writing the report finds no
        // space; Cancel gives the printing up.
        disk = std::make_unique<testing::SmallDisk>(256);
        QVERIFY2(disk->ok(), qPrintable(disk->error()));
        frame::g().gProgramFolder = disk->path();
        QVERIFY(disk->fill());
        // The words of the printing: nothing is saved.
        message = QStringLiteral("Disco cheio: não há espaço para gravar os dados.\r\rLibere espaço no disco e escolha "
                                 "Repetir para ler de novo os dados a imprimir, ou escolha Cancelar para desistir desta "
                                 "impressão; os dados já gravados continuam como estavam.");
        m_env->dialogs().answerMessage(platform::MsgResult::Cancel);
    }
    clickOk();
    // Nothing is shown and no report file is left behind for a later
    // preview; the menu stays.
    QVERIFY(m_shown.isEmpty());
    // Looked up under gProgramFolder, which in the disk case is the full small disk where the
    // report would have gone.
    QVERIFY(!QFile::exists(QDir(frame::g().gProgramFolder).filePath(QStringLiteral("ZUVO - Anexos.txt"))));
    // Exactly one box, with the words chosen above for each case.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{message});
    QVERIFY(!m_menu->isUnloaded());
}

// The general-information form is opened from tree node F011 and a value is typed without saving.
// Printing from the menu must close that form first, and the report must hold 777, so the value
// typed reached the data before the report read it.
void TestFrmMenuImpressao::printEntryClosesOpenFormFirst()
{
    fixture::fillGeneralData();
    app::registerAllForms();
    m_window = frame::MdiZUVO::open();
    testing::clickNode(*m_window->tree(), QStringLiteral("F011"));
    auto* area = frame::FormManager::instance().find(QStringLiteral("frmInformacoesGerais"))
                     ->findChild<platform::TextBox*>(QStringLiteral("txtAreaUrbana"));
    QVERIFY(area);
    area->setFocus();
    area->selectAll();
    QTest::keyClicks(area, QStringLiteral("777"));
    // Lets the closing form's box, if any, be answered OK without a script.
    m_env->dialogs().allowUnscriptedOk();
    m_window->findChild<QAction*>(QStringLiteral("mnuFormImprimir"))->trigger();
    // The form was closed by the print entry itself, before the menu appeared.
    QVERIFY(!frame::FormManager::instance().isOpen(QStringLiteral("frmInformacoesGerais")));
    m_menu = qobject_cast<FrmMenuImpressao*>(frame::FormManager::instance().find(QStringLiteral("frmMenuImpressao")));
    QVERIFY(m_menu);
    tick(0);
    expectPreview();
    clickOk();
    QCOMPARE(m_shown.size(), 1);
    QVERIFY2(m_shown.first().text.contains(QStringLiteral("  1.2  Área do Município:  Urbana:        777 km²")),
             qPrintable(m_shown.first().text.left(800)));
    // The preview prints on the main window's printer, at the printer's own
    // resolution (at the screen's, an 8-point cell is 98.9 twips, not 96).
    QCOMPARE(&printing::FrmPreviewRelatorio::impressora(), &m_window->printer());
    // 300 dpi or more, the printer's own resolution rather than the screen's.
    QVERIFY(m_window->printer().resolution() >= 300);
    // The tool-bar button brings the open menu forward without a new one.
    const QPointer<FrmMenuImpressao> same = m_menu;
    m_window->findChild<QAction*>(QStringLiteral("ImprimirDados"))->trigger();
    // The second entry must not create a second menu: find still returns the same object.
    QCOMPARE(frame::FormManager::instance().find(QStringLiteral("frmMenuImpressao")), same.data());
}

void TestFrmMenuImpressao::exerciseChangeClosesTheMenu()
{
    addBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("AUTARQUIA DE 2009"));
    fixture::insert(QStringLiteral("DadosGerais"), {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio")},
                    {QStringLiteral("1001"), QStringLiteral("2009")});
    app::registerAllForms();
    m_window = frame::MdiZUVO::open();
    m_window->findChild<QAction*>(QStringLiteral("mnuFormImprimir"))->trigger();
    // A QPointer, because changing the exercise deletes the menu.
    QPointer<frame::Form> menu = frame::FormManager::instance().find(QStringLiteral("frmMenuImpressao"));
    QVERIFY(menu);
    // The exercise picker: choosing 2008.
    m_env->dialogs().answerModal([](QWidget&) {
        frame::g().gAnoExercicio = QStringLiteral("2008");
        return 1;
    });
    m_env->dialogs().allowUnscriptedOk();
    m_window->findChild<QAction*>(QStringLiteral("mnuFormExercicio"))->trigger();
    // Runs pending deleteLater deletions so that a closed menu is truly gone before isOpen is
    // asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frame::FormManager::instance().isOpen(QStringLiteral("frmMenuImpressao")));
}

void TestFrmMenuImpressao::restoreClosesTheMenu()
{
    fixture::insert(QStringLiteral("DadosGerais"), {QStringLiteral("CodigoMunicipio"), QStringLiteral("AnoExercicio")},
                    {QStringLiteral("1001"), QStringLiteral("2009")});
    app::registerAllForms();
    m_window = frame::MdiZUVO::open();
    m_window->findChild<QAction*>(QStringLiteral("mnuFormImprimir"))->trigger();
    QVERIFY(frame::FormManager::instance().isOpen(QStringLiteral("frmMenuImpressao")));
    // The restore form: the clerk gives up; the menu is closed already,
    // since a restored copy may hold other bodies than it lists.
    m_env->dialogs().answerModal([](QWidget&) { return 0; });
    m_env->dialogs().allowUnscriptedOk();
    m_window->findChild<QAction*>(QStringLiteral("mnuFerrRestaurar"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frame::FormManager::instance().isOpen(QStringLiteral("frmMenuImpressao")));
}

void TestFrmMenuImpressao::screenshots()
{
    // Skipped on an X display.
    if (testing::ranOnXDisplay())
        return;
    fixture::fillGeneralData();
    addBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO"));
    addBody(QStringLiteral("05"), QStringLiteral("001"), QStringLiteral("FUNDAÇÃO CULTURAL DE ÁGUAS CLARAS"));
    openMenu();
    list("lstAutarquia")->setSelected(0, true);
    tick(0);
    QVERIFY(saveScreenshot(*m_menu, QStringLiteral("frmMenuImpressao.png")));
    bool saved = false;
    // The preview is a modal window: the answer shows it, saves its picture, then closes it and
    // returns 0.
    m_env->dialogs().answerModal([&](QWidget& window) {
        window.show();
        saved = saveScreenshot(window, QStringLiteral("frmPreviewRelatorio.png"));
        window.close();
        return 0;
    });
    // Box 0 stays ticked and the autarquia is deselected, so OK opens only the general-data
    // preview that the answer pictures.
    m_menu->findChild<platform::CheckBox*>(QStringLiteral("chkParteQuestionario_0"))->setValue(1);
    list("lstAutarquia")->setSelected(0, false);
    clickOk();
    QVERIFY(saved);
}

// part -1 stands for the lock being taken before the menu opens; file is the report file that must
// not be left behind.
void TestFrmMenuImpressao::heldByAnotherProgramAsksOnceAndShowsNoHalfReport_data()
{
    // The part printed; none when the menu is opened while the database is
    // held.
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("file");
    QTest::newRow("opening the menu") << -1 << QString();
    QTest::newRow("1 - Dados Gerais") << 0 << QStringLiteral("ZUVO - Dados Gerais.txt");
    QTest::newRow("2 - Aspectos Econômico-Financeiros") << 1 << QStringLiteral("ZUVO - Economico.txt");
    QTest::newRow("3 - Aspectos Administrativos") << 2 << QStringLiteral("ZUVO - Administrativo.txt");
}

// The whole text is first taken without the lock, as the reference for the retry at the end.
void TestFrmMenuImpressao::heldByAnotherProgramAsksOnceAndShowsNoHalfReport()
{
    // Another program holds the database while the clerk prints from the
    // main window's menu and she gives the printing up (Cancelar): she is
    // asked once, and no menu short of its bodies nor a report holding only
    // what was read before is shown. Once the other program ends, the same
    // command prints it whole.
    QFETCH(int, part);
    QFETCH(QString, file);
    testing::bodyfixture::fillBodies();
    app::registerAllForms();
    m_window = frame::MdiZUVO::open();
    auto* print = m_window->findChild<QAction*>(QStringLiteral("mnuFormImprimir"));
    // Looks the menu up again on each call, since it may have been closed and deleted in between;
    // true only when it exists and is not unloaded.
    const auto menuOpen = [&] {
        m_menu = qobject_cast<FrmMenuImpressao*>(frame::FormManager::instance().find(QStringLiteral("frmMenuImpressao")));
        return m_menu && !m_menu->isUnloaded();
    };
    // What the clerk is shown while no other program holds the database.
    QString whole;
    if (part >= 0) {
        print->trigger();
        QVERIFY(menuOpen());
        tick(part);
        expectPreview();
        clickOk();
        QCOMPARE(m_shown.size(), 1);
        // takeFirst leaves m_shown empty, so the locked run is checked against no preview at all.
        whole = m_shown.takeFirst().text;
        // Cleared so that the message check below counts only the box raised by the lock.
        m_env->dialogs().clear();
    }
    // The lock is taken after the reference run, so only the second attempt meets the held
    // database.
    auto other = std::make_unique<testing::OtherProgramLock>(m_env->databasePath(), testing::OtherProgramLock::Exclusive);
    QVERIFY2(other->error().isEmpty(), qPrintable(other->error()));
    m_env->dialogs().answerMessage(platform::MsgResult::Cancel);
    if (part < 0) {
        print->trigger();
    } else {
        expectPreview();
        clickOk();
    }
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os "
                                        "dados não podem ser lidos enquanto ele o usar.\r\rFeche o programa "
                                        "que está usando o arquivo e escolha Repetir para ler de novo os dados a "
                                        "imprimir, ou escolha Cancelar para desistir desta impressão; os dados já "
                                        "gravados continuam como estavam.")});
    // The one box offers Retry and Cancel; the scripted answer is Cancel.
    QCOMPARE(m_env->dialogs().boxes().at(0).buttons, platform::MsgButtons::RetryCancel);
    if (part < 0) {
        QVERIFY2(!menuOpen(), "the menu opened without its bodies");
    } else {
        QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.value(0).text.left(200)));
        QVERIFY(!QFile::exists(QDir(m_env->folder()).filePath(file)));
        QVERIFY(menuOpen());
    }

    // The other program ended, the same command does it whole.
    QVERIFY(other->release());
    other.reset();
    m_env->dialogs().clear();
    m_shown.clear();
    if (part < 0) {
        print->trigger();
        QVERIFY(menuOpen());
        // The reopened menu lists both autarquias of fillBodies, proving the bodies were read
        // whole.
        QCOMPARE(list("lstAutarquia")->listCount(), 2);
        QVERIFY(m_env->dialogs().messageTexts().isEmpty());
        return;
    }
    expectPreview();
    clickOk();
    QCOMPARE(m_shown.size(), 1);
    // The same text as the reference run, read in full after the lock ended.
    QCOMPARE(m_shown.first().text, whole);
    QVERIFY(m_env->dialogs().messageTexts().isEmpty());
}

QTEST_MAIN(TestFrmMenuImpressao)
#include "tst_frmmenuimpressao.moc"
