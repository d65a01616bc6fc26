/*
 * Registers three forms with the form manager: the economic-financial form up to 2008, the one
 * from 2009, and the administrative form. Each is registered by name with a factory that builds a
 * new instance.
 */
#include "questionnaire/economic/EconomicForms.h"

#include "frame/FormManager.h"
#include "questionnaire/economic/FrmAdministrativo.h"
#include "questionnaire/economic/FrmEconomicoFinanceiro.h"
#include "questionnaire/economic/FrmEconomicoFinanceiroApos2009.h"

namespace economic {

void registerForms()
{
    auto& forms = frame::FormManager::instance();
    // Node "P02" opens the first for exercises up to 2008, the second after.
    forms.registerForm(QStringLiteral("frmEconomicoFinanceiro"), [] { return new FrmEconomicoFinanceiro; });
    forms.registerForm(QStringLiteral("frmEconomicoFinanceiroApos2009"),
                       [] { return new FrmEconomicoFinanceiroApos2009; });
    // Same name and form type that administrative::registerForms registers.
    forms.registerForm(QStringLiteral("frmAdministrativo"),
                       [] { return new administrative::FrmAdministrativo; });
}

}  // namespace economic
