/*
 * Maps the names "frmEducacao" and "frmSaude" to factories in the form manager, each building a
 * new form whenever the manager calls it.
 */
#include "questionnaire/social/SocialForms.h"

#include "frame/FormManager.h"
#include "questionnaire/social/FrmEducacao.h"
#include "questionnaire/social/FrmSaude.h"

namespace social {

void registerForms()
{
    frame::FormManager::instance().registerForm(QStringLiteral("frmEducacao"), [] { return new FrmEducacao; });
    frame::FormManager::instance().registerForm(QStringLiteral("frmSaude"), [] { return new FrmSaude; });
}

}  // namespace social
