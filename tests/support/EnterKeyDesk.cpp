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
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using frame::g;

namespace {

/// How the window that holds the button comes up.
enum class Shown {
    Hosted,  // a form inside the main window, or a window left open beside it
    Modal,   // a modal window of the program, through the dialog service
    Box,     // a real message box
};

struct Context {
    frame::MdiZUVO& main;
    testing::TestEnvironment& env;
    QTemporaryDir& destination;
};

struct EnterCase {
    const char* tag;
    Shown shown;
    const char* window;  // the window's object name (empty for a message box)
    const char* target;  // the focused widget's object name, or a box button's text
    /// Opens the window as the clerk does, from the main window.
    std::function<void(Context&)> open;
    /// What the clerk does in the window before Tab takes her to the target.
    std::function<void(Context&, QWidget&)> before;
    /// Checks what Enter did, right after it; the window is null when it
    /// closed and is gone.
    std::function<void(Context&, QWidget*)> effect;
    /// Also run with every key given through the X server, at the clerk's
    /// desk (one row of each kind of window).
    bool atDesk = false;
};

template <typename T = QWidget>
T* child(QWidget& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

bool isOpen(const char* window)
{
    return frame::FormManager::instance().isOpen(QLatin1String(window));
}

bool boxAsked(testing::TestEnvironment& env, const QString& kind, const QString& title)
{
    for (const testing::RecordedBox& box : env.dialogs().boxes()) {
        if (box.kind == kind && box.title == title)
            return true;
    }
    return false;
}

/// The widget named `target` of `window` given the focus by Tab, as the
/// clerk moves to it (the focus may lie in a part of it, the line of an
/// editable list); a button of a message box is named by its text.
bool tabTo(QWidget& window, const QString& target)
{
    const auto reached = [&] {
        QWidget* focused = testing::KeyDriver::focused();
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
    for (int tabs = 0; tabs < 40; ++tabs) {
        if (reached())
            return true;
        testing::KeyDriver::press(Qt::Key_Tab);
    }
    return reached();
}

const QString kNewspaper = QStringLiteral("JORNAL DA CIDADE");

void openGeneralInformation(Context& c)
{
    testing::openThroughNode(c.main, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
}

/// Page 3 of the general information ("1.6.1"), the newspaper's name typed.
void newspaperTyped(Context&, QWidget& form)
{
    for (int page = 0; page < 2; ++page)
        testing::KeyDriver::press(Qt::Key_PageDown, {}, Qt::ControlModifier);
    QCOMPARE(testing::KeyDriver::focused(), child(form, "txtNomeJornal"));
    QVERIFY(testing::KeyDriver::type(kNewspaper));
}

/// A telephone of the body's address typed (the street first, which opens
/// the other boxes): a type chosen, which makes "Adicionar" the form's
/// default button, area code and number; the focus in the complement box.
void telephoneTyped(Context&, QWidget& form)
{
    QVERIFY(tabTo(form, QStringLiteral("txtEndereco")));
    QVERIFY(testing::KeyDriver::type(QStringLiteral("RUA DAS FLORES")));
    QVERIFY(tabTo(form, QStringLiteral("cmbTipoTelefone")));
    testing::KeyDriver::press(Qt::Key_Down);
    QVERIFY(child<QPushButton>(form, "cmdAdicionarFone")->isDefault());
    testing::KeyDriver::press(Qt::Key_Tab);
    QVERIFY(testing::KeyDriver::type(QStringLiteral("11\t32345678\t")));
    QCOMPARE(testing::KeyDriver::focused(), child(form, "txtComplementoTelefone"));
}

void telephoneAdded(Context&, QWidget* form)
{
    QVERIFY(form);
    auto* list = child<QListWidget>(*form, "lstTelefone");
    QCOMPARE(list->count(), 1);
    QVERIFY2(list->item(0)->text().contains(QStringLiteral("3234-5678")), qPrintable(list->item(0)->text()));
}

void chooseDestination(Context& c, QWidget& form)
{
    c.env.dialogs().answerFolder(c.destination.path());
    QTest::mouseClick(child(form, "dlbDriveDestino"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(form, "dlbPastaSelecionada")->text(), c.destination.path());
}

/// The body's address, open once the general information is stored.
void openAddress(Context& c)
{
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {g().gCodigoMunicipio, g().gAnoExercicio});
    c.main.MDIForm_Activate();  // as the main window does when it comes back to the front
    testing::openThroughNode(c.main, QStringLiteral("F0411"), QStringLiteral("frmEndereco"));
}

void openIssues()
{
    testing::pendency::seedRegistry(true);
    testing::pendency::addIssue(QStringLiteral("frmInformacoesGerais"), QStringLiteral("A"), QStringLiteral("01"),
                                QStringLiteral("001"), 1, QStringLiteral("Item"), QStringLiteral("Descrição"),
                                QStringLiteral("Mensagem"), QStringLiteral("Informações gerais"));
}

const QList<EnterCase>& cases()
{
    static const QList<EnterCase> rows = {
        {"1.6.1, Adicionar", Shown::Hosted, "frmInformacoesGerais", "cmdAdicionarJornal",
         openGeneralInformation,
         newspaperTyped,
         [](Context&, QWidget* form) {
             QVERIFY(form);
             auto* list = child<QListWidget>(*form, "lstJornais");
             QCOMPARE(list->count(), 1);
             QVERIFY2(list->item(0)->text().startsWith(kNewspaper), qPrintable(list->item(0)->text()));
             QVERIFY(child<QLineEdit>(*form, "txtNomeJornal")->text().isEmpty());
         }, true},
        {"1.6.1, Enter in the name box", Shown::Hosted, "frmInformacoesGerais", "txtNomeJornal",
         openGeneralInformation,
         newspaperTyped,
         [](Context&, QWidget* form) {
             // On to the next box; nothing added.
             QVERIFY(form);
             QCOMPARE(testing::KeyDriver::focused(), child(*form, "cmbPeriodicidade"));
             QCOMPARE(child<QListWidget>(*form, "lstJornais")->count(), 0);
             QCOMPARE(child<QLineEdit>(*form, "txtNomeJornal")->text(), kNewspaper);
         }},
        {"address, telephone's Adicionar", Shown::Hosted, "frmEndereco", "cmdAdicionarFone", openAddress,
         telephoneTyped, telephoneAdded},
        {"address, Enter in the complement after a Tab past Adicionar", Shown::Hosted, "frmEndereco",
         "txtComplementoTelefone",
         openAddress,
         [](Context& c, QWidget& form) {
             telephoneTyped(c, form);
             // The focus passes over the default button and comes back:
             // Enter in a box of the form still presses it.
             testing::KeyDriver::press(Qt::Key_Tab);
             QCOMPARE(testing::KeyDriver::focused(), child(form, "cmdAdicionarFone"));
             testing::KeyDriver::press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
         },
         telephoneAdded},
        {"back-up, Iniciar Cópia", Shown::Modal, "frmCopiaRestauracao", "Iniciar Cópia",
         [](Context& c) {
             c.env.dialogs().answerFile(std::nullopt);  // the clerk cancels the file dialog
             testing::triggerMenu(c.main, "mnuFerrSegurancaGravar");
         },
         {},
         [](Context& c, QWidget* window) {
             QVERIFY(boxAsked(c.env, QStringLiteral("save"), QStringLiteral("Gravar cópia de segurança na pasta")));
             QVERIFY(window && window->isVisible());  // no file chosen: the window stays
         }, true},
        {"back-up, Cancelar", Shown::Modal, "frmCopiaRestauracao", "sscmdCancelar",
         [](Context& c) { testing::triggerMenu(c.main, "mnuFerrSegurancaGravar"); },
         {},
         [](Context& c, QWidget* window) {
             QVERIFY(!window || !window->isVisible());
             QVERIFY(!boxAsked(c.env, QStringLiteral("save"), QStringLiteral("Gravar cópia de segurança na pasta")));
         }},
        {"restore, Iniciar Restauração", Shown::Modal, "frmCopiaRestauracao", "Iniciar Restauração",
         [](Context& c) {
             c.env.dialogs().answerFile(std::nullopt);
             testing::triggerMenu(c.main, "mnuFerrRestaurar");
         },
         {},
         [](Context& c, QWidget* window) {
             QVERIFY(boxAsked(c.env, QStringLiteral("open"),
                              QStringLiteral("Restaurar cópia de segurança da pasta")));
             QVERIFY(window && window->isVisible());
         }},
        {"submission, Procurar...", Shown::Hosted, "frmExportaTXT", "dlbDriveDestino",
         [](Context& c) {
             c.env.dialogs().answerFolder(c.destination.path());
             testing::triggerMenu(c.main, "mnuFormGerarArquivo");
         },
         {},
         [](Context& c, QWidget* form) {
             QVERIFY(boxAsked(c.env, QStringLiteral("folder"), QStringLiteral("Selecione a pasta de destino:")));
             QVERIFY(form);
             QCOMPARE(child<QLineEdit>(*form, "dlbPastaSelecionada")->text(), c.destination.path());
         }},
        {"submission, OK", Shown::Hosted, "frmExportaTXT", "sscmdOk",
         [](Context& c) { testing::triggerMenu(c.main, "mnuFormGerarArquivo"); },
         [](Context& c, QWidget& form) {
             chooseDestination(c, form);
             c.env.dialogs().allowUnscriptedOk();
         },
         [](Context& c, QWidget*) {
             // The generation ran: the destination passed, the open issues
             // were checked.
             QCOMPARE(c.env.dialogs().messageTexts().value(0),
                      QStringLiteral("Nenhuma pendência foi verificada nas informações preenchidas!"));
         }},
        {"submission, Cancelar", Shown::Hosted, "frmExportaTXT", "sscmdCancelar",
         [](Context& c) { testing::triggerMenu(c.main, "mnuFormGerarArquivo"); },
         chooseDestination,
         [](Context& c, QWidget*) {
             QVERIFY(!isOpen("frmExportaTXT"));
             QVERIFY(QDir(c.destination.path()).isEmpty());
         }},
        {"print menu, OK", Shown::Hosted, "frmMenuImpressao", "sscmdOk",
         [](Context& c) { testing::triggerMenu(c.main, "mnuFormImprimir"); },
         [](Context& c, QWidget& menu) {
             // "1 - Dados Gerais" ticked with Space; its preview is then
             // closed by Enter on its own "Cancelar".
             QVERIFY(tabTo(menu, QStringLiteral("chkParteQuestionario_0")));
             testing::KeyDriver::press(Qt::Key_Space, QStringLiteral(" "));
             c.env.dialogs().answerModal([](QWidget& preview) {
                 [&] {
                     QCOMPARE(preview.objectName(), QStringLiteral("frmPreviewRelatorio"));
                     QVERIFY(testing::showActive(preview));
                     QVERIFY(tabTo(preview, QStringLiteral("sscmdCancelar")));
                     testing::KeyDriver::press(Qt::Key_Return);
                     testing::letEventsRun();
                     QVERIFY(!isOpen("frmPreviewRelatorio"));
                 }();
                 if (isOpen("frmPreviewRelatorio"))
                     preview.close();
                 return 0;
             });
         },
         [](Context& c, QWidget*) {
             QVERIFY(c.env.dialogs().scriptUsed());
             QCOMPARE(c.env.dialogs().boxes().size(), 1);
             QCOMPARE(c.env.dialogs().boxes().at(0).kind, QStringLiteral("modal"));
         }, true},
        {"print menu, Cancelar", Shown::Hosted, "frmMenuImpressao", "sscmdCancelar",
         [](Context& c) { testing::triggerMenu(c.main, "mnuFormImprimir"); },
         [](Context&, QWidget& menu) {
             QVERIFY(tabTo(menu, QStringLiteral("chkParteQuestionario_0")));
             testing::KeyDriver::press(Qt::Key_Space, QStringLiteral(" "));
         },
         [](Context& c, QWidget*) {
             QVERIFY(!isOpen("frmMenuImpressao"));
             QVERIFY(c.env.dialogs().boxes().isEmpty());  // nothing printed
         }},
        {"exercise picker, Cancelar", Shown::Modal, "frmExercicio", "sscmdCancelar",
         [](Context& c) { testing::triggerMenu(c.main, "mnuFormExercicio"); },
         [](Context&, QWidget&) { testing::KeyDriver::press(Qt::Key_Up); },
         [](Context&, QWidget*) {
             QVERIFY(!isOpen("frmExercicio"));
             QCOMPARE(g().gAnoExercicio, QStringLiteral("2008"));
         }},
        {"exit box, Sim", Shown::Box, "", "Sim",
         [](Context& c) { testing::triggerMenu(c.main, "mnuFormSair"); },
         {},
         [](Context& c, QWidget*) { QCOMPARE(c.env.endCount(), 1); }},
        {"exit box, Não", Shown::Box, "", "Não",
         [](Context& c) { testing::triggerMenu(c.main, "mnuFormSair"); },
         {},
         [](Context& c, QWidget*) { QCOMPARE(c.env.endCount(), 0); }, true},
        {"open-issue report, Fechar", Shown::Hosted, "dtrptPendencias", "cmdFechar",
         [](Context& c) {
             openIssues();
             c.env.dialogs().allowUnscriptedOk();
             testing::triggerMenu(c.main, "mnuFormPendencias");
         },
         {},
         [](Context&, QWidget* report) { QVERIFY(!report || !report->isVisible()); }, true},
    };
    return rows;
}

}  // namespace

namespace testing {

EnterKeyDesk::EnterKeyDesk() = default;
EnterKeyDesk::~EnterKeyDesk() = default;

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
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_destination.reset();
    m_env.reset();
}

void EnterKeyDesk::enterRows(bool atTheDesk)
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("keypad");
    if (!atTheDesk) {
        for (int i = 0; i < cases().size(); ++i) {
            QTest::addRow("%s, Enter", cases().at(i).tag) << i << false;
            QTest::addRow("%s, keypad Enter", cases().at(i).tag) << i << true;
        }
        return;
    }
    for (int i = 0; i < cases().size(); ++i) {
        if (!cases().at(i).atDesk)
            continue;
        // Its tag without accents, as a row named on the command line is
        // read (QtTest reads it as Latin-1).
        QString tag = QString::fromUtf8(cases().at(i).tag).normalized(QString::NormalizationForm_D);
        tag.removeIf([](QChar ch) { return ch.category() == QChar::Mark_NonSpacing; });
        QTest::addRow("%s, Enter through the X server", qPrintable(tag)) << i << false;
        QTest::addRow("%s, keypad Enter through the X server", qPrintable(tag)) << i << true;
    }
}

void EnterKeyDesk::enterPressesTheFocusedButton()
{
    QFETCH(int, row);
    QFETCH(bool, keypad);
    QVERIFY(m_window);
    const EnterCase& how = cases().at(row);
    Context context{*m_window, *m_env, *m_destination};
    platform::QtDialogService realBoxes;
    if (how.shown == Shown::Box) {
        // The box's buttons read as the program shows them.
        QVERIFY(platform::installQtTranslations().isEmpty());
        g().dialogs = &realBoxes;
    }
    const auto restoreDialogs = qScopeGuard([this] { g().dialogs = &m_env->dialogs(); });

    bool visited = false;
    const auto visit = [&](QWidget& shown) {
        visited = true;
        const QPointer<QWidget> window = &shown;
        QVERIFY(testing::showActive(shown));
        if (how.before)
            how.before(context, shown);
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
    QVERIFY(m_env->dialogs().scriptUsed());
}

}  // namespace testing
