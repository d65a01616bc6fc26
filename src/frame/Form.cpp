#include "frame/Form.h"

#include "frame/Connection.h"
#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/PastedNumber.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/FieldFocus.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/WindowButtons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QVBoxLayout>

#include <exception>

namespace frame {

namespace {

/// The box about a form that did not read everything stored: its first
/// words, then what follows from it.
void tellNotAllRead(const QString& consequence)
{
    dialogs().message(QStringLiteral("Nem todos os dados gravados deste formulário puderam ser lidos.")
                          + QLatin1Char('\r') + QLatin1Char('\r') + consequence,
                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, platform::applicationTitle());
}

}  // namespace

Form::Form(const QString& formName, QWidget* parent) : QWidget(parent)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Enter on a focused button presses it in this window as in every other,
    // and a key held down acts once.
    platform::installKeyRules();
    // A date a picker cannot hold is refused with the box of the date boxes.
    platform::DatePicker::setRefusalNotice(warnInvalidDate);
    // A paste a picker takes no date from is told, with its reason, in a box.
    platform::DatePicker::setPasteRefusalNotice([](const QString& text) {
        dialogs().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                          platform::applicationTitle());
    });
    // A paste that the limit of a box cut is told in a box.
    platform::TextBox::setPasteCutNotice(tellPasteCut);
    // What the clerk changes belongs to the form that holds it.
    platform::FieldFocus::setChangeNotice([](QWidget* control) {
        if (Form* form = holding(control))
            form->m_changedByClerk = true;
    });
}

Form::~Form() = default;

void Form::ensureLoaded()
{
    if (m_loaded || m_unloaded)
        return;
    if (usesDatabase() && !isConnectionOpen()) {
        // Without a connection the form could show nothing stored and keep
        // nothing typed: it does not open.
        reportNoConnection();
        unloadForm();
        return;
    }
    if (usesDatabase() && isDatabaseReplaced()) {
        // The connection still reads a file that is no longer the program's:
        // the form would show what is not there and could store nothing.
        reportDatabaseReplaced();
        unloadForm();
        return;
    }
    m_loaded = true;
    m_codigoTipoOrgao = g().gCodigoTipoOrgao;
    m_sequenciaOrgao = g().gSequenciaOrgao;
    const CommandScope opening(Command::OpenForm);
    // Every procedure of the load reports to it, whichever part of the
    // program made it: the rule below holds for every form.
    const LoadWatch watch;
    bool thrown = false;
    try {
        const QScopedValueRollback<bool> loading(m_loading, true);
        formLoad();
    } catch (...) {
        // The load stopped where it was: the form shows what was read.
        thrown = true;
    }
    if (watch.openingGivenUp() && !watch.ended()) {
        // The clerk gave the opening up where it was to be recorded: every
        // reading before succeeded, so there is nothing to say about data
        // not read. The form goes away unseen and stores nothing.
        m_loadFinished = false;
        m_unloading = true;
        goAway();
        return;
    }
    // After the program was ended there is no one to tell; a form that
    // keeps no answers has nothing to say.
    if (thrown || !watch.finished())
        loadNotFinished(keepsAnswers() && !watch.ended());
}

Form* Form::holding(const QObject* inside)
{
    const QObject* o = inside;
    while (o && !qobject_cast<const Form*>(o))
        o = o->parent();
    return const_cast<Form*>(static_cast<const Form*>(o));
}

bool Form::mayWriteIn(const QObject* inside)
{
    const Form* form = holding(inside);
    if (!form || form->m_loadFinished)
        return true;
    tellNotAllRead(QStringLiteral("Nada é gravado nele: feche-o e abra-o de novo para fazer esta alteração."));
    return false;
}

void Form::listNotReadWhole(const QObject* inside)
{
    Form* form = holding(inside);
    if (!form || form->m_loading || form->m_unloaded)
        return;
    // The list is read again after a line the clerk added, altered or
    // removed: she has changed the form.
    form->m_changedByClerk = true;
    form->loadNotFinished(form->keepsAnswers());
}

namespace {

// Puts the body a form was loaded for back into the shared state while its
// closing step runs, and restores what was there afterwards.
class BodyScope {
public:
    BodyScope(const QString& tipo, const QString& sequencia)
        : m_tipo(std::exchange(g().gCodigoTipoOrgao, tipo)),
          m_sequencia(std::exchange(g().gSequenciaOrgao, sequencia))
    {
    }
    ~BodyScope()
    {
        g().gCodigoTipoOrgao = m_tipo;
        g().gSequenciaOrgao = m_sequencia;
    }
    BodyScope(const BodyScope&) = delete;
    BodyScope& operator=(const BodyScope&) = delete;

private:
    QString m_tipo;
    QString m_sequencia;
};

}  // namespace

void Form::activateForm()
{
    // Brought forward to show a value it refused, the form stays on the
    // clerk's page and box: its activation would show its first page.
    if (!m_unloaded && !m_comingForward)
        formActivate();
}

bool Form::mayEnd()
{
    if (!m_loaded || m_unloading || m_unloaded)
        return true;
    const BodyScope body(m_codigoTipoOrgao, m_sequenciaOrgao);
    return leaveFocusedBox();
}

bool Form::leaveFocusedBox()
{
    if (!platform::FieldFocus::fieldToLeave(this))
        return true;
    // The clerk sees the form whose box speaks.
    comeForward();
    return platform::FieldFocus::leaveFieldOf(this);
}

void Form::comeForward()
{
    auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = window ? window->mdiArea() : nullptr;
    if (!area)
        return;
    const QScopedValueRollback<bool> quiet(m_comingForward, true);
    // The main window comes back too, as it was before it was minimized,
    // and is shown before anything speaks.
    platform::bringForwardToTell(*area->window());
    // A minimized form comes back as its window's "Restaurar" brings it.
    if (window->isMinimized())
        window->showNormal();
    if (area->activeSubWindow() != window)
        area->setActiveSubWindow(window);
}

bool Form::unloadForm()
{
    if (m_unloading || m_unloaded)
        return false;
    m_unloading = true;
    // The form goes away even when its closing step fails; the failure is
    // passed on to the caller once the form is gone.
    std::exception_ptr failure;
    bool refused = false;
    if (m_loaded) {
        // The general information may be opened beside another form and
        // changes the current body; each form saves for its own body.
        const BodyScope body(m_codigoTipoOrgao, m_sequenciaOrgao);
        try {
            // The box the clerk was typing in is left first, as a move to
            // another box leaves it: its leave rule shapes what she typed
            // before anything is read for storing, however the form is
            // closed, and a value it refuses keeps the form open.
            refused = !leaveFocusedBox();
            if (!refused) {
                formUnload();
                // A form that could not show everything stored keeps it as
                // it was.
                if (!m_loadFinished)
                    tellNothingStored();
                else if (savesOnClose())
                    storeOnClose();
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if ((refused || m_keepOpen) && !failure) {
        // Its values were not stored: the form stays as the clerk left it.
        m_keepOpen = false;
        m_unloading = false;
        return false;
    }
    goAway();
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

void Form::goAway()
{
    m_unloaded = true;
    hide();
    emit unloaded(objectName());
    FormManager::instance().forget(this);
    deleteLater();
}

void Form::focusFirstBoxIfNone()
{
    if (m_unloaded || !isVisible())
        return;
    const auto isBox = [this](QWidget* w) {
        return w != this && isAncestorOf(w) && !qobject_cast<QTabBar*>(w) && w->isEnabled() && w->isVisible()
               && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
    };
    QWidget* focused = QApplication::focusWidget();
    if (focused && isBox(focused))
        return;
    QWidget* first = nullptr;
    if (auto* tabs = findChild<platform::TabControl*>())
        first = tabs->firstKeyboardField(tabs->currentPage());
    for (QWidget* w = nextInFocusChain(); !first && w && w != this; w = w->nextInFocusChain()) {
        if (isBox(w))
            first = w;
    }
    if (first)
        first->setFocus(Qt::TabFocusReason);
}

void Form::loadNotFinished(bool tellClerk)
{
    if (!m_loadFinished)
        return;
    m_loadFinished = false;
    m_toldNotAllRead = tellClerk;
    if (!tellClerk)
        return;
    tellNotAllRead(QStringLiteral("Ao fechá-lo nada será gravado: as respostas já gravadas continuam como "
                                  "estavam."));
}

void Form::tellNothingStored()
{
    // A form she did not touch ends as it would have: there is nothing of
    // hers to lose.
    if (!m_toldNotAllRead || !m_changedByClerk)
        return;
    tellNotAllRead(QStringLiteral("Nada do que foi digitado nele foi gravado ao fechá-lo: as respostas já "
                                  "gravadas continuam como estavam."));
}

bool Form::storeOnClose()
{
    if (!isConnectionOpen()) {
        reportNoConnection(NoConnection::ChangesLost);
        return false;
    }
    // The answers and the open issues that describe them are committed
    // together: a failure in either leaves both as they were stored. After
    // a failed writing the clerk may have the whole of it run again.
    const CommandScope saving(Command::Save);
    Procedure proc(formName());
    const bool stored = proc.transaction([&] { return formSave(proc) && VerificaPendencias(proc); });
    if (stored)
        formStored();
    else if (proc.writeCancelled())
        keepOpenAfterCancelledSave(proc.cancelledFailure());
    return stored;
}

bool Form::keepOpenAfterCancelledSave(int failure)
{
    const bool giveUp =
        dialogs().message(QStringLiteral("Os dados deste formulário não foram gravados; as respostas já "
                                         "gravadas continuam como estavam.")
                              + QLatin1Char('\r') + QLatin1Char('\r')
                              + QStringLiteral("Deseja fechar o formulário mesmo assim, perdendo o que "
                                               "foi digitado?"),
                          platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                          platform::applicationTitle(), 2)
        == platform::MsgResult::Yes;
    m_keepOpen = !giveUp;
    m_keptUnsavedAfter = m_keepOpen ? failure : 0;
    return m_keepOpen;
}

QLabel* Form::createModuloLabel()
{
    if (!m_lblModulo) {
        m_lblModulo = new QLabel(this);
        m_lblModulo->setObjectName(QStringLiteral("lblModulo"));
        QFont font = m_lblModulo->font();
        font.setBold(true);
        m_lblModulo->setFont(font);
    }
    return m_lblModulo;
}

platform::TabControl* Form::createPagedLayout(const QString& tabName, int pages,
                                             platform::ControlArray<platform::Frame>& frames)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(createModuloLabel());

    auto* tabs = new platform::TabControl(this);
    tabs->setObjectName(tabName);
    tabs->setPageCount(pages);
    layout->addWidget(tabs, 1);
    for (int k = 1; k <= pages; ++k) {
        QWidget* page = tabs->page(k - 1);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(frames.add(k, new platform::Frame(page)));
    }
    return tabs;
}

void Form::setModuloCaption(const QString& caption)
{
    createModuloLabel()->setText(caption);
    ensureLoaded();
}

QString Form::moduloCaption() const
{
    return m_lblModulo ? m_lblModulo->text() : QString();
}

void Form::closeEvent(QCloseEvent* event)
{
    // The closing step always runs; the user cannot cancel it.
    event->accept();
    if (!m_unloading && !m_unloaded) {
        try {
            // A form whose box refused a value, or that the clerk kept
            // after a failed save, stays on screen.
            if (!unloadForm() && !m_unloaded)
                event->ignore();
        } catch (...) {
            // No failure leaves an event handler; the form is gone anyway.
        }
    }
}

}  // namespace frame
