/*
 * Registers a factory for each general-information form under its name, so the form manager can
 * create a fresh form whenever that name is asked for.
 */
#include "questionnaire/general/GeneralForms.h"

#include "frame/FormManager.h"
#include "questionnaire/general/FrmBancos.h"
#include "questionnaire/general/FrmInformacoesGerais.h"

namespace general {

void registerForms()
{
    frame::FormManager& forms = frame::FormManager::instance();
    forms.registerForm(QStringLiteral("frmInformacoesGerais"), [] { return new FrmInformacoesGerais; });
    forms.registerForm(QStringLiteral("frmBancos"), [] { return new FrmBancos; });
}

}  // namespace general
