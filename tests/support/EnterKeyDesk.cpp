/*
 * Checks that Enter, or keypad Enter, presses the button that Tab has moved the focus to, in
 * hosted forms, modal windows and message boxes. Each EnterCase names how its window is shown, the
 * window, the target button and three steps: open brings the window up, before fills it in, and
 * effect checks what the press did. enterPressesTheFocusedButton waits for the window in the way
 * its Shown calls for, then runs visit and leave on it. startDesk must run before a case and
 * endDesk after it; the destructor also calls endDesk.
 */
#include "support/EnterKeyDesk.h"

#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/dialogs/QtDialogService.h"
#include "platform/dialogs/Translations.h"
#include "support/KeyDriver.h"
#include "support/NextModal.h"
#include "support/PendencyFixture.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using frame::g;

namespace testing {

namespace {

/// The widget named `target` of `window` given the focus by Tab, as the
/// clerk moves to it (the focus may lie in a part of it, the line of an
/// editable list); a button of a message box is named by its text.
bool tabTo(QWidget& window, const QString& target)
{
    // Reached when the focus is inside the window and is either a button whose text, with its '&'
    // marks removed, equals target, or lies in a widget named target (the focus itself or a parent
    // below the window).
    const auto reached = [&] {
        QWidget* focused = KeyDriver::focused();
        if (!focused || !window.isAncestorOf(focused))
            return false;
        if (auto* button = qobject_cast<QAbstractButton*>(focused); button && button->text().remove(u'&') == target)
            return true;
        for (QWidget* w = focused; w && w != &window; w = w->parentWidget()) {
            if (w->objectName() == target)
                return true;
        }
        return false;
    };
    // At most 40 Tabs; the check after the loop also sees where the 40th Tab landed, and a target
    // never reached gives false.
    for (int tabs = 0; tabs < 40; ++tabs) {
        if (reached())
            return true;
        KeyDriver::press(Qt::Key_Tab);
    }
    return reached();
}

}  // namespace

// Typed into txtNomeJornal and later looked for at the start of the list line.
const QString kNewspaper = QStringLiteral("JORNAL DA CIDADE");

bool isOpen(const char* window)
{
    return frame::FormManager::instance().isOpen(QLatin1String(window));
}

// Looks through the boxes recorded by the environment's dialog service; both kind and title must
// match.
bool boxAsked(TestEnvironment& env, const QString& kind, const QString& title)
{
    for (const RecordedBox& box : env.dialogs().boxes()) {
        if (box.kind == kind && box.title == title)
            return true;
    }
    return false;
}

void openGeneralInformation(EnterContext& c)
{
    openThroughNode(c.main, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
}

void openAddress(EnterContext& c)
{
    // Adds a DadosGerais row for the chosen municipality and exercise before the address form
    // opens.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {g().gCodigoMunicipio, g().gAnoExercicio});
    c.main.MDIForm_Activate();  // as the main window does when it comes back to the front
    openThroughNode(c.main, QStringLiteral("F0411"), QStringLiteral("frmEndereco"));
}


void newspaperTyped(EnterContext&, QWidget& form)
{
    // Two Ctrl+PageDown presses turn the form's pages forward, after which the newspaper name box
    // must hold the focus.
    for (int page = 0; page < 2; ++page)
        KeyDriver::press(Qt::Key_PageDown, {}, Qt::ControlModifier);
    QCOMPARE(KeyDriver::focused(), childOf(form, "txtNomeJornal"));
    QVERIFY(KeyDriver::type(kNewspaper));
}


void telephoneTyped(EnterContext&, QWidget& form)
{
    QVERIFY(tabTo(form, QStringLiteral("txtEndereco")));
    QVERIFY(KeyDriver::type(QStringLiteral("RUA DAS FLORES")));
    QVERIFY(tabTo(form, QStringLiteral("cmbTipoTelefone")));
    // Down picks a phone type; after that, the add button must be the default one that Enter
    // presses.
    KeyDriver::press(Qt::Key_Down);
    QVERIFY(childOf<QPushButton>(form, "cmdAdicionarFone")->isDefault());
    KeyDriver::press(Qt::Key_Tab);
    // Area code, Tab, number, Tab: the second Tab leaves the focus on the complement box.
    QVERIFY(KeyDriver::type(QStringLiteral("11\t32345678\t")));
    QCOMPARE(KeyDriver::focused(), childOf(form, "txtComplementoTelefone"));
}

void telephoneAdded(EnterContext&, QWidget* form)
{
    QVERIFY(form);
    auto* list = childOf<QListWidget>(*form, "lstTelefone");
    QCOMPARE(list->count(), 1);
    // The typed 32345678 is expected in the list as "3234-5678".
    QVERIFY2(list->item(0)->text().contains(QStringLiteral("3234-5678")), qPrintable(list->item(0)->text()));
}

void chooseDestination(EnterContext& c, QWidget& form)
{
    // The folder answer is scripted before the click, because the click asks the dialog service
    // for a folder.
    c.env.dialogs().answerFolder(c.destination.path());
    QTest::mouseClick(childOf(form, "dlbDriveDestino"), Qt::LeftButton);
    QCOMPARE(childOf<QLineEdit>(form, "dlbPastaSelecionada")->text(), c.destination.path());
}

void firstPartTicked(EnterContext&, QWidget& menu)
{
    QVERIFY(tabTo(menu, QStringLiteral("chkParteQuestionario_0")));
    // Space with the text " " ticks the focused check box.
    KeyDriver::press(Qt::Key_Space, QStringLiteral(" "));
}

namespace {

/// An open issue of the general information, for the report to list.
void addOpenIssue()
{
    pendency::seedRegistry(true);
    pendency::addIssue(QStringLiteral("frmInformacoesGerais"), QStringLiteral("A"), QStringLiteral("01"),
                       QStringLiteral("001"), 1, QStringLiteral("Item"), QStringLiteral("Descrição"),
                       QStringLiteral("Mensagem"), QStringLiteral("Informações gerais"));
}

/// The newspaper is in the list of page 3 and its name box is empty again.
void newspaperAdded(EnterContext&, QWidget* form)
{
    QVERIFY(form);
    auto* list = childOf<QListWidget>(*form, "lstJornais");
    QCOMPARE(list->count(), 1);
    QVERIFY2(list->item(0)->text().startsWith(kNewspaper), qPrintable(list->item(0)->text()));
    QVERIFY(childOf<QLineEdit>(*form, "txtNomeJornal")->text().isEmpty());
}

/// "1 - Dados Gerais" ticked; its preview, once it comes up, is closed by
/// Enter on its own "Cancelar".
void firstPartPreviewedThenCancelled(EnterContext& c, QWidget& menu)
{
    firstPartTicked(c, menu);
    // A failed check only leaves the inner lambda, so the preview is still closed afterwards and
    // does not hold the run; 0 is returned as the modal's result.
    c.env.dialogs().answerModal([](QWidget& preview) {
        [&] {
            QCOMPARE(preview.objectName(), QStringLiteral("frmPreviewRelatorio"));
            QVERIFY(showActive(preview));
            QVERIFY(tabTo(preview, QStringLiteral("sscmdCancelar")));
            KeyDriver::press(Qt::Key_Return);
            letEventsRun();
            QVERIFY(!isOpen("frmPreviewRelatorio"));
        }();
        if (isOpen("frmPreviewRelatorio"))
            preview.close();
        return 0;
    });
}

}  // namespace

// Fields in order: how the window is shown, its name, the target (an object name, or a box
// button's text), open, before, effect.
const EnterCase kNewspaperAdd{
    Shown::Hosted, "frmInformacoesGerais", "cmdAdicionarJornal", openGeneralInformation, newspaperTyped,
    newspaperAdded};

const EnterCase kBackupStartNoFile{
    Shown::Modal, "frmCopiaRestauracao", "Iniciar Cópia",
    [](EnterContext& c) {
        c.env.dialogs().answerFile(std::nullopt);  // the clerk cancels the file dialog
        triggerMenu(c.main, "mnuFerrSegurancaGravar");
    },
    {},
    [](EnterContext& c, QWidget* window) {
        // The save dialog was asked with this title, and it was answered with no file.
        QVERIFY(boxAsked(c.env, QStringLiteral("save"), QStringLiteral("Gravar cópia de segurança na pasta")));
        QVERIFY(window && window->isVisible());  // no file chosen: the window stays
    }};

const EnterCase kPrintMenuOk{
    Shown::Hosted, "frmMenuImpressao", "sscmdOk",
    [](EnterContext& c) { triggerMenu(c.main, "mnuFormImprimir"); },
    firstPartPreviewedThenCancelled,
    [](EnterContext& c, QWidget*) {
        // The preview came up once, and was left by its own Cancelar.
        QVERIFY(c.env.dialogs().scriptUsed());
        // The preview is the only window or box recorded.
        QCOMPARE(c.env.dialogs().boxes().size(), 1);
        QCOMPARE(c.env.dialogs().boxes().at(0).kind, QStringLiteral("modal"));
    }};

// The window name is empty because a box is found as the next modal; Enter on "Não" must leave the
// program not ended.
const EnterCase kExitBoxNo{
    Shown::Box, "", "Não",
    [](EnterContext& c) { triggerMenu(c.main, "mnuFormSair"); },
    {},
    [](EnterContext& c, QWidget*) { QCOMPARE(c.env.endCount(), 0); }};

const EnterCase kOpenIssueReportClose{
    Shown::Hosted, "dtrptPendencias", "cmdFechar",
    [](EnterContext& c) {
        addOpenIssue();
        c.env.dialogs().allowUnscriptedOk();
        triggerMenu(c.main, "mnuFormPendencias");
    },
    {},
    [](EnterContext&, QWidget* report) { QVERIFY(!report || !report->isVisible()); }};

EnterKeyDesk::EnterKeyDesk() = default;

// Tearing down here also covers a test that stopped before its own cleanup.
EnterKeyDesk::~EnterKeyDesk()
{
    endDesk();
}

// Unlike DeskFixture, no X server keys are awaited; a failed QVERIFY returns early and leaves the
// rest unset.
void EnterKeyDesk::startDesk()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    QVERIFY(m_env->recordSelectionInParameterFile());
    m_destination = std::make_unique<QTemporaryDir>();
    app::registerAllForms();
    m_window = testing::activeMainWindow();
    QVERIFY(m_window);
}

void EnterKeyDesk::endDesk()
{
    // The main window goes first, then the forms; deleteLater objects are flushed while the
    // environment they may use still exists.
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_destination.reset();
    m_env.reset();
}

void EnterKeyDesk::enterPressesTheFocusedButton(const EnterCase& how, bool keypad)
{
    QVERIFY(m_window);
    EnterContext context{*m_window, *m_env, *m_destination};
    // The guard is declared after realBoxes, so g().dialogs points back to the environment's
    // service before realBoxes is destroyed.
    platform::QtDialogService realBoxes;
    if (how.shown == Shown::Box) {
        // The box's buttons read as the program shows them.
        QVERIFY(platform::installQtTranslations().isEmpty());
        g().dialogs = &realBoxes;
    }
    const auto restoreDialogs = qScopeGuard([this] { g().dialogs = &m_env->dialogs(); });

    bool visited = false;
    // Shows and activates the window, runs before, tabs to the target, presses Enter once and
    // checks the outcome.
    const auto visit = [&](QWidget& shown) {
        visited = true;
        const QPointer<QWidget> window = &shown;
        QVERIFY(testing::showActive(shown));
        if (how.before)
            how.before(context, shown);
        // The QPointer catches a window that before closed.
        QVERIFY2(window && tabTo(*window, QString::fromUtf8(how.target)), how.target);
        QWidget* focused = testing::KeyDriver::focused();
        // The target's own click, counted: once, and by the key alone.
        int clicks = 0;
        auto* button = qobject_cast<QAbstractButton*>(focused);
        if (button)
            QObject::connect(button, &QAbstractButton::clicked, button, [&clicks] { ++clicks; });
        // The window may close on the key: its release then finds no focus.
        testing::KeyDriver::press(keypad ? Qt::Key_Enter : Qt::Key_Return, QStringLiteral("\r"),
                                  keypad ? Qt::KeypadModifier : Qt::NoModifier);
        testing::letEventsRun();
        // The Enter key alone must click the target exactly once.
        if (button)
            QCOMPARE(clicks, 1);
        // A box's answer is acted on once the box has returned it.
        if (how.shown != Shown::Box)
            how.effect(context, window);
    };
    // The window is left by Escape when Enter left it open.
    const auto leave = [](QWidget* window) {
        if (!window || !window->isVisible())
            return;
        const QPointer<QWidget> open = window;
        window->activateWindow();
        if (QWidget* focus = window->focusWidget())
            QTest::keyClick(focus, Qt::Key_Escape);
        testing::letEventsRun();
        if (open && open->isVisible())
            open->close();
    };

    switch (how.shown) {
    case Shown::Modal:
        // The answer is scripted before open, because the modal window runs its own loop and calls
        // the script from inside it.
        m_env->dialogs().answerModal([&](QWidget& window) {
            const QPointer<QWidget> shown = &window;
            [&] {
                QCOMPARE(window.objectName(), QLatin1String(how.window));
                visit(window);
            }();
            leave(shown);
            return 0;
        });
        how.open(context);
        break;
    case Shown::Box: {
        // NextModal handles the next modal window; the check below requires it to be a message box
        // that Enter then closes.
        testing::NextModal box([&](QWidget& window) {
            const QPointer<QWidget> shown = &window;
            [&] {
                QVERIFY(qobject_cast<QMessageBox*>(&window));
                visit(window);
                QVERIFY(!shown || !shown->isVisible());
            }();
            leave(shown);
        });
        how.open(context);
        QVERIFY(box.seen());
        how.effect(context, nullptr);
        break;
    }
    case Shown::Hosted: {
        how.open(context);
        testing::letEventsRun();
        if (QTest::currentTestFailed())
            return;
        // A hosted window is looked up among the managed forms first, then as a child of the main
        // window.
        QPointer<QWidget> window = frame::FormManager::instance().find(QLatin1String(how.window));
        if (!window)
            window = m_window->findChild<QWidget*>(QLatin1String(how.window));
        QVERIFY2(window, how.window);
        visit(*window);
        leave(window);
        break;
    }
    }
    testing::letEventsRun();
    QVERIFY(visited);
    // The scripted dialog answers must have been used; a script left unused fails the case.
    QVERIFY(m_env->dialogs().scriptUsed());
}

}  // namespace testing
