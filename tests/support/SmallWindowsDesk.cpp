/*
 * Helps tests open the main window's small windows. openings() is a fixed table of how each window
 * is opened, and opening() picks a row by the current data row's "row" column. startDesk() builds
 * the environment and main window, and endDesk() takes them down in reverse order. The helpers
 * fail the running test through QVERIFY, which returns from them at once.
 */
#include "support/SmallWindowsDesk.h"

#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/MdiZUVO.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace testing {

void openBankList(frame::MdiZUVO& main)
{
    frame::Form* form = generalInformation(main);
    // When the form is not open, it is opened from the tree node F011; if that fails, nothing is
    // clicked.
    QVERIFY(form);
    auto* button = form->findChild<QPushButton*>(QStringLiteral("cmdListaBancos"));
    QVERIFY(button);
    button->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(button, Qt::LeftButton);
}

void pressToolButton(frame::MdiZUVO& main, const QString& name)
{
    // Takes the first tool bar found under the main window.
    auto* bar = main.findChild<QToolBar*>();
    QVERIFY(bar);
    auto* action = bar->findChild<QAction*>(name);
    QVERIFY2(action, qPrintable(name));
    QWidget* button = bar->widgetForAction(action);
    // A disabled button fails the test instead of being clicked with no effect.
    QVERIFY2(button && button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

frame::Form* generalInformation(frame::MdiZUVO& main)
{
    // An open form is reused, so a second call does not open it again.
    if (frame::Form* open = frame::FormManager::instance().find(QStringLiteral("frmInformacoesGerais")))
        return open;
    return openThroughNode(main, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
}

const QList<Opening>& openings()
{
    static const QList<Opening> rows = {
        {"exercise picker, menu", "frmExercicio", true, [](frame::MdiZUVO& m) { triggerMenu(m, "mnuFormExercicio"); }},
        {"exercise picker, tool bar", "frmExercicio", true,
         [](frame::MdiZUVO& m) { pressToolButton(m, QStringLiteral("MudarExercicio")); }},
        {"municipality picker", "frmMunicipios", true,
         [](frame::MdiZUVO&) {
             // As the start-up shows it when no municipality is known.
             frame::FormManager& manager = frame::FormManager::instance();
             // Shown modally through the form manager instead of from a menu.
             manager.showModal(manager.form(QStringLiteral("frmMunicipios")));
         }},
        {"bank list", "frmBancos", true, openBankList},
        {"back-up", "frmCopiaRestauracao", true, [](frame::MdiZUVO& m) { triggerMenu(m, "mnuFerrSegurancaGravar"); }},
        {"restore", "frmCopiaRestauracao", true, [](frame::MdiZUVO& m) { triggerMenu(m, "mnuFerrRestaurar"); }},
        {"print menu", "frmMenuImpressao", false, [](frame::MdiZUVO& m) { triggerMenu(m, "mnuFormImprimir"); }},
        {"submission", "frmExportaTXT", false, [](frame::MdiZUVO& m) { triggerMenu(m, "mnuFormGerarArquivo"); }},
    };
    return rows;
}

SmallWindowsDesk::SmallWindowsDesk() = default;
SmallWindowsDesk::~SmallWindowsDesk() = default;

void SmallWindowsDesk::startDesk()
{
    m_env = std::make_unique<TestEnvironment>();
    // The municipality and exercise are recorded in the parameter file before any form is
    // registered or the main window is made.
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    QVERIFY(m_env->recordSelectionInParameterFile());
    app::registerAllForms();
    m_window = activeMainWindow();
    QVERIFY(m_window);
}

void SmallWindowsDesk::endDesk()
{
    m_window.reset();
    // The window goes first, then the form manager's forms. Posted deferred deletions then run, so
    // those objects are gone before the environment is torn down.
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

const Opening& SmallWindowsDesk::opening()
{
    QFETCH(int, row);
    return openings().at(row);
}

}  // namespace testing
