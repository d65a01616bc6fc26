/*
 * Keeps forms by design name: factories wait in one hash, and open forms sit in another behind
 * QPointer, so a deleted form reads as not open. form() creates, names, records and loads a form
 * on first touch, show hands it to the host or shows it itself, and showModal runs load,
 * activation, the modal loop and the closing step in that order. The free functions place windows
 * on screen and close the fixed list of forms in two passes: every form is asked mayEnd before any
 * unloads, and closeFormsOrTell then explains any form that stayed open.
 */
#include "frame/FormManager.h"

#include "frame/ErrorClassifier.h"
#include "frame/Form.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/DbError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/WindowButtons.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace frame {

FormManager& FormManager::instance()
{
    static FormManager manager;
    return manager;
}

void FormManager::registerForm(const QString& name, Factory factory)
{
    // QHash::insert replaces a factory registered earlier under the same name, so the last
    // registration wins.
    m_factories.insert(name, std::move(factory));
}

bool FormManager::isRegistered(const QString& name) const
{
    return m_factories.contains(name);
}

QStringList FormManager::registeredForms() const
{
    QStringList names = m_factories.keys();
    // keys() come in hash order; sorting gives callers a stable list.
    names.sort();
    return names;
}

Form* FormManager::form(const QString& name)
{
    // An open form is returned without running its factory again, which keeps one form per name.
    if (Form* open = find(name))
        return open;
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd())
        return nullptr;
    Form* created = (*factory)();
    // The name is set and the form recorded before its load runs, so formName() is right during
    // formLoad and a lookup by name then reaches this same form instead of creating a second one.
    created->setObjectName(name);
    m_open.insert(name, created);
    created->ensureLoaded();
    return created;
}

Form* FormManager::find(const QString& name) const
{
    const auto it = m_open.constFind(name);
    // A form already deleted leaves a null QPointer behind and counts as not open until forget
    // erases its entry.
    if (it == m_open.constEnd() || it->isNull())
        return nullptr;
    return it->data();
}

QStringList FormManager::openForms() const
{
    QStringList names;
    for (auto it = m_open.constBegin(); it != m_open.constEnd(); ++it) {
        if (!it->isNull())
            names << it.key();
    }
    return names;
}

void FormManager::show(Form* form)
{
    if (!form)
        return;
    // With a host installed, the host decides how the form appears; otherwise the form is shown as
    // its own window and its activation step runs.
    if (m_host) {
        m_host(form);
        return;
    }
    form->show();
    form->raise();
    form->activateWindow();
    form->activateForm();
}

int FormManager::showModal(Form* form)
{
    if (!form)
        return 0;
    // The modal loop can delete the form (its closing step deletes it once control is back in the
    // event loop), so it is reached afterwards only through this guard.
    QPointer<Form> guard(form);
    form->ensureLoaded();
    // A load that ends the form, such as a recording the clerk gave up, returns 0 as a null form
    // does.
    if (form->isUnloaded())
        return 0;  // its loading refused to open it
    form->activateForm();
    const int result = execModal(*form);
    // A form whose own closing step already ran is not closed a second time.
    if (guard && !guard->isUnloaded()) {
        try {
            guard->unloadForm();
        } catch (...) {
            // The modal form is gone; its failure was reported by its handler.
        }
    }
    // The hook runs even when the unload threw, since that exception was swallowed above.
    if (m_afterModal)
        m_afterModal();
    return result;
}

void FormManager::unload(const QString& name)
{
    if (Form* open = find(name))
        open->unloadForm();
}

void FormManager::forget(Form* form)
{
    for (auto it = m_open.begin(); it != m_open.end();) {
        // One pass erases this form's entry together with any entry whose form is already gone.
        if (it->isNull() || it->data() == form)
            it = m_open.erase(it);
        else
            ++it;
    }
}

void FormManager::reset()
{
    // Forms are deleted directly: no closing step, save or unloaded signal runs.
    for (auto& open : m_open) {
        if (!open.isNull())
            delete open.data();
    }
    m_open.clear();
    m_factories.clear();
    m_host = nullptr;
    m_afterModal = nullptr;
}

void centreOn(QWidget& window, const QWidget* anchor)
{
    // Only a window never given a size is adjusted to its contents.
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    // Never narrower than its title, which the window manager would cut.
    platform::fitTitle(window);
    const bool onAnchor = anchor && anchor->isVisible();
    QScreen* screen = onAnchor ? anchor->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without any screen, a 1024×768 area at the origin stands in as the free area.
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QSize size = window.size().expandedTo(window.minimumSizeHint());
    // Bounding the size keeps the clamps below on a valid range. With a free width of 1024 (right
    // edge 1023) and a window 800 wide centred at x 1000, the left edge starts at 600 and is
    // clamped to 1023 − 800 + 1 = 224.
    size = size.boundedTo(free.size());
    window.resize(size);
    QRect placed(QPoint(), size);
    placed.moveCenter(onAnchor ? anchor->frameGeometry().center() : free.center());
    // Inside the screen even when the anchor is partly off it.
    placed.moveLeft(std::clamp(placed.left(), free.left(), free.right() - size.width() + 1));
    placed.moveTop(std::clamp(placed.top(), free.top(), free.bottom() - size.height() + 1));
    window.move(placed.topLeft());
}

int execModal(QWidget& window)
{
    // Centred on the main window when it is visible, otherwise on the screen.
    centreOn(window, MdiZUVO::instance());
    return dialogs().execModal(window);
}

const QStringList& formsClosedTogether()
{
    static const QStringList names = {
        QStringLiteral("frmExercicio"),
        QStringLiteral("frmMunicipios"),
        QStringLiteral("frmInformacoesGerais"),
        QStringLiteral("frmMenuDadosGerais"),
        QStringLiteral("frmServicosPublicos"),
        QStringLiteral("frmEducacao"),
        QStringLiteral("frmSaude"),
        QStringLiteral("frmEconomicoFinanceiro"),
        QStringLiteral("frmEconomicoFinanceiroApos2009"),
        QStringLiteral("frmAdministrativo"),
        QStringLiteral("frmMenuPrefeitura"),
        QStringLiteral("frmEndereco"),
        QStringLiteral("frmPrefeituraPrefeito"),
        QStringLiteral("frmPrefeituraVice"),
        QStringLiteral("frmResponsavelControleInterno"),
        QStringLiteral("frmComissaoPermanenteLicitacao"),
        QStringLiteral("frmProcedimentosLicitatorios"),
        QStringLiteral("frmMenuAnexo"),
        QStringLiteral("frmMenuCamara"),
        QStringLiteral("frmCamaraMesaAtual"),
        QStringLiteral("frmCamaraMesaExercicio"),
        QStringLiteral("frmAnexos"),
        QStringLiteral("frmAnexosDirigente"),
        QStringLiteral("frmServidores"),
    };
    return names;
}

bool formsMayEnd()
{
    const FormManager& manager = FormManager::instance();
    for (const QString& name : formsClosedTogether()) {
        Form* open = manager.find(name);
        try {
            // A form that is not open is skipped. The first refusal stops the scan, so later forms
            // are never asked.
            if (open && !open->mayEnd())
                return false;
        } catch (...) {
            // A failure of a leave rule keeps no form open; its closing
            // step meets it again.
        }
    }
    return true;
}

bool DescarregaFormularios()
{
    // Every form is asked before any closes: a value refused in the last
    // one keeps the first ones open too.
    if (!formsMayEnd())
        return false;
    FormManager& manager = FormManager::instance();
    for (const QString& name : formsClosedTogether()) {
        try {
            // unload does nothing for a name that is not open.
            manager.unload(name);
        } catch (...) {
            // A failure while closing one form does not keep the others open.
        }
    }
    return true;
}

bool closeFormsOrTell(const QString& refused)
{
    // A box that refused its value has told the clerk already.
    if (!DescarregaFormularios())
        return false;
    const FormManager& manager = FormManager::instance();
    // The first form in the list still open after closing: one the clerk kept after a save that
    // failed.
    const auto kept = std::find_if(formsClosedTogether().cbegin(), formsClosedTogether().cend(),
                                   [&](const QString& name) { return manager.isOpen(name); });
    if (kept == formsClosedTogether().cend())
        return true;
    // The advice names what kept its save from being stored.
    const int failure = manager.find(*kept)->keptUnsavedAfter();
    // A replaced database file gets advice of its own; any other failure number gets the general
    // text completed by writeFailureAdvice.
    const QString advice = failure == platform::ErrorNumbers::FileReplaced
        ? QStringLiteral("Os dados digitados no formulário que continua aberto não podem ser gravados: o "
                         "arquivo de banco de dados \"ZUVOM.MDB\" da pasta do sistema foi removido ou "
                         "substituído. Feche o formulário, perdendo o que foi digitado, e depois tente "
                         "novamente.")
        : QStringLiteral("Os dados digitados no formulário que continua aberto ainda não foram gravados. ")
            + writeFailureAdvice(failure)
            + QStringLiteral(" e feche o formulário para gravá-los; depois tente novamente.");
    // The caller's message and the advice go in one box, separated by a blank line.
    dialogs().message(refused + QLatin1Char('\r') + QLatin1Char('\r') + advice, platform::MsgButtons::Ok,
                      platform::MsgIcon::Exclamation, platform::applicationTitle());
    return false;
}

}  // namespace frame
