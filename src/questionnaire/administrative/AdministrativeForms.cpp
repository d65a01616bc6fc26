/*
 * Registers the administrative aspects form under the name "frmAdministrativo", with a factory
 * that builds a new FrmAdministrativo on each call.
 */
#include "questionnaire/administrative/AdministrativeForms.h"

#include "frame/FormManager.h"
#include "questionnaire/administrative/FrmAdministrativo.h"

namespace administrative {

void registerForms()
{
    frame::FormManager::instance().registerForm(QStringLiteral("frmAdministrativo"),
                                                 [] { return new FrmAdministrativo; });
}

}  // namespace administrative
