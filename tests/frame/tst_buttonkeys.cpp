// Enter on the button that has the focus, in every kind of window the clerk
// meets: a form inside the main window, the back-up and restore windows, the
// print menu and its preview, the submission form, a picker, a message box
// and the open-issue report. Each window is opened from the main window's
// tree or menus, the focus is put on the button by Tab, and Enter or the
// keypad's Enter is sent to the focused widget: the button does what its
// click does, a "Cancelar" never confirms, and Enter in a text box still
// moves on to the next box (tst_keysthroughx runs one window of each kind
// at the clerk's desk, every key given through the X server).
#include "frame/Globals.h"
#include "support/EnterKeyDesk.h"
#include "support/KeyDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using testing::EnterCase;
using testing::EnterContext;
using testing::Shown;
using testing::childOf;

class TestButtonKeys : public QObject, private testing::EnterKeyDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
};

void TestButtonKeys::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<EnterCase>("button");
    QTest::addColumn<bool>("keypad");
    const struct {
        const char* tag;
        EnterCase button;
    } buttons[] = {
        {"1.6.1, Adicionar", testing::kNewspaperAdd},
        {"1.6.1, Enter in the name box",
         {Shown::Hosted, "frmInformacoesGerais", "txtNomeJornal", testing::openGeneralInformation,
          testing::newspaperTyped,
          [](EnterContext&, QWidget* form) {
              // On to the next box; nothing added.
              QVERIFY(form);
              QCOMPARE(testing::KeyDriver::focused(), childOf(*form, "cmbPeriodicidade"));
              QCOMPARE(childOf<QListWidget>(*form, "lstJornais")->count(), 0);
              QCOMPARE(childOf<QLineEdit>(*form, "txtNomeJornal")->text(), testing::kNewspaper);
          }}},
        {"address, telephone's Adicionar",
         {Shown::Hosted, "frmEndereco", "cmdAdicionarFone", testing::openAddress, testing::telephoneTyped,
          testing::telephoneAdded}},
        {"address, Enter in the complement after a Tab past Adicionar",
         {Shown::Hosted, "frmEndereco", "txtComplementoTelefone", testing::openAddress,
          [](EnterContext& c, QWidget& form) {
              testing::telephoneTyped(c, form);
              // The focus passes over the default button and comes back:
              // Enter in a box of the form still presses it.
              testing::KeyDriver::press(Qt::Key_Tab);
              QCOMPARE(testing::KeyDriver::focused(), childOf(form, "cmdAdicionarFone"));
              testing::KeyDriver::press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
          },
          testing::telephoneAdded}},
        {"back-up, Iniciar Cópia", testing::kBackupStartNoFile},
        {"back-up, Cancelar",
         {Shown::Modal, "frmCopiaRestauracao", "sscmdCancelar",
          [](EnterContext& c) { testing::triggerMenu(c.main, "mnuFerrSegurancaGravar"); },
          {},
          [](EnterContext& c, QWidget* window) {
              QVERIFY(!window || !window->isVisible());
              QVERIFY(!testing::boxAsked(c.env, QStringLiteral("save"),
                                         QStringLiteral("Gravar cópia de segurança na pasta")));
          }}},
        {"restore, Iniciar Restauração",
         {Shown::Modal, "frmCopiaRestauracao", "Iniciar Restauração",
          [](EnterContext& c) {
              c.env.dialogs().answerFile(std::nullopt);
              testing::triggerMenu(c.main, "mnuFerrRestaurar");
          },
          {},
          [](EnterContext& c, QWidget* window) {
              QVERIFY(testing::boxAsked(c.env, QStringLiteral("open"),
                                        QStringLiteral("Restaurar cópia de segurança da pasta")));
              QVERIFY(window && window->isVisible());
          }}},
        {"submission, Procurar...",
         {Shown::Hosted, "frmExportaTXT", "dlbDriveDestino",
          [](EnterContext& c) {
              c.env.dialogs().answerFolder(c.destination.path());
              testing::triggerMenu(c.main, "mnuFormGerarArquivo");
          },
          {},
          [](EnterContext& c, QWidget* form) {
              QVERIFY(testing::boxAsked(c.env, QStringLiteral("folder"),
                                        QStringLiteral("Selecione a pasta de destino:")));
              QVERIFY(form);
              QCOMPARE(childOf<QLineEdit>(*form, "dlbPastaSelecionada")->text(), c.destination.path());
          }}},
        {"submission, OK",
         {Shown::Hosted, "frmExportaTXT", "sscmdOk",
          [](EnterContext& c) { testing::triggerMenu(c.main, "mnuFormGerarArquivo"); },
          [](EnterContext& c, QWidget& form) {
              testing::chooseDestination(c, form);
              c.env.dialogs().allowUnscriptedOk();
          },
          [](EnterContext& c, QWidget*) {
              // The generation ran: the destination passed, the open issues
              // were checked.
              QCOMPARE(c.env.dialogs().messageTexts().value(0),
                       QStringLiteral("Nenhuma pendência foi verificada nas informações preenchidas!"));
          }}},
        {"submission, Cancelar",
         {Shown::Hosted, "frmExportaTXT", "sscmdCancelar",
          [](EnterContext& c) { testing::triggerMenu(c.main, "mnuFormGerarArquivo"); },
          testing::chooseDestination,
          [](EnterContext& c, QWidget*) {
              QVERIFY(!testing::isOpen("frmExportaTXT"));
              QVERIFY(QDir(c.destination.path()).isEmpty());
          }}},
        {"print menu, OK", testing::kPrintMenuOk},
        {"print menu, Cancelar",
         {Shown::Hosted, "frmMenuImpressao", "sscmdCancelar",
          [](EnterContext& c) { testing::triggerMenu(c.main, "mnuFormImprimir"); },
          testing::firstPartTicked,
          [](EnterContext& c, QWidget*) {
              QVERIFY(!testing::isOpen("frmMenuImpressao"));
              QVERIFY(c.env.dialogs().boxes().isEmpty());  // nothing printed
          }}},
        {"exercise picker, Cancelar",
         {Shown::Modal, "frmExercicio", "sscmdCancelar",
          [](EnterContext& c) { testing::triggerMenu(c.main, "mnuFormExercicio"); },
          [](EnterContext&, QWidget&) { testing::KeyDriver::press(Qt::Key_Up); },
          [](EnterContext&, QWidget*) {
              QVERIFY(!testing::isOpen("frmExercicio"));
              QCOMPARE(frame::g().gAnoExercicio, QStringLiteral("2008"));
          }}},
        {"exit box, Sim",
         {Shown::Box, "", "Sim", [](EnterContext& c) { testing::triggerMenu(c.main, "mnuFormSair"); }, {},
          [](EnterContext& c, QWidget*) { QCOMPARE(c.env.endCount(), 1); }}},
        {"exit box, Não", testing::kExitBoxNo},
        {"open-issue report, Fechar", testing::kOpenIssueReportClose},
    };
    for (const auto& b : buttons) {
        QTest::addRow("%s, Enter", b.tag) << b.button << false;
        QTest::addRow("%s, keypad Enter", b.tag) << b.button << true;
    }
}

void TestButtonKeys::enterPressesTheFocusedButton()
{
    QFETCH(EnterCase, button);
    QFETCH(bool, keypad);
    EnterKeyDesk::enterPressesTheFocusedButton(button, keypad);
}

QTEST_MAIN(TestButtonKeys)
#include "tst_buttonkeys.moc"
