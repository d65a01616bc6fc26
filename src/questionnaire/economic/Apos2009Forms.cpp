/*
 * Registers the economic-financial form from 2009 under "frmEconomicoFinanceiroApos2009", with a
 * factory that builds a new form on each call.
 */
#include "questionnaire/economic/Apos2009Forms.h"

#include "frame/FormManager.h"
#include "questionnaire/economic/FrmEconomicoFinanceiroApos2009.h"

namespace economic {

void registerApos2009Forms()
{
    frame::FormManager::instance().registerForm(QStringLiteral("frmEconomicoFinanceiroApos2009"),
                                                 [] { return new FrmEconomicoFinanceiroApos2009; });
}

}  // namespace economic
