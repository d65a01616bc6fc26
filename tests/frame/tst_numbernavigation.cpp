/*
 * Checks that clicking a node of the main window's navigation tree opens its form with the
 * expected caption and body codes, and that clicking another node closes that form again. init
 * builds a fresh environment for municipality 1001 and exercise 2009, registers every form, and
 * opens and activates the main window. Each row then clicks through that window's tree and looks
 * the opened form up by name in the FormManager singleton. cleanup tears this down in reverse
 * order: the window first, the environment last.
 */
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/TreeView.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QTest>

/// The tree's nodes of the number forms open them: the economic-financial
/// form from 2009, the administrative aspects and the staff totals of the
/// city hall and the council, each with its caption and body.
class TestNumberNavigation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nodesOpenTheirForms_data();
    void nodesOpenTheirForms();

private:
    std::unique_ptr<testing::TestEnvironment> m_env;
    // Owned by the test: cleanup deletes it and sets it back to null before the environment is
    // reset.
    frame::MdiZUVO* m_window = nullptr;
};

void TestNumberNavigation::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2009"));
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('1001', '2009')"));
    frame::CriaFormularios();
    frame::FormManager::instance().reset();
    app::registerAllForms();
    m_window = frame::MdiZUVO::open();
    m_window->MDIForm_Activate();
}

void TestNumberNavigation::cleanup()
{
    delete m_window;
    m_window = nullptr;
    frame::FormManager::instance().reset();
    // Runs the deleteLater deletions still queued, so they happen while the environment is still
    // alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

void TestNumberNavigation::nodesOpenTheirForms_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("body");

    QTest::newRow("P02 from 2009") << "P02" << "frmEconomicoFinanceiroApos2009"
                                   << "2 - Aspectos Econômico-Financeiros" << "00000";
    QTest::newRow("P03") << "P03" << "frmAdministrativo" << "3 - Aspectos Administrativos" << "00000";
    QTest::newRow("F0414") << "F0414" << "frmServidores" << "Prefeitura - Total de Servidores" << "01001";
    QTest::newRow("F0424") << "F0424" << "frmServidores" << "Câmara - Total de Servidores" << "02001";
}

void TestNumberNavigation::nodesOpenTheirForms()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QString, body);

    testing::clickNode(*m_window->tree(), node);
    // Any message shown by the click fails the row, and the texts are listed one per line.
    QVERIFY2(m_env->dialogs().messageTexts().isEmpty(), qPrintable(m_env->dialogs().messageTexts().join(u'\n')));
    frame::Form* opened = frame::FormManager::instance().find(form);
    QVERIFY(opened);
    QCOMPARE(opened->moduloCaption(), caption);
    // The two body globals are joined as strings, so F0414 must leave them reading 01001 and F0424
    // 02001, while P02 and P03 read 00000.
    QCOMPARE(frame::g().gCodigoTipoOrgao + frame::g().gSequenciaOrgao, body);

    // Another node closes it, and so saves it and writes its open issues.
    testing::clickNode(*m_window->tree(), node == u"P03" ? QStringLiteral("P02") : QStringLiteral("P03"));
    // Retries until QTRY_VERIFY's timeout rather than checking once, so a close that completes
    // after the click returns still passes.
    QTRY_VERIFY(!frame::FormManager::instance().find(form));
    QVERIFY(frame::db().scalar(QStringLiteral("SELECT count(*) FROM Pendencias WHERE Form = ?"), {form}).toInt() > 0);
}

QTEST_MAIN(TestNumberNavigation)
#include "tst_numbernavigation.moc"
