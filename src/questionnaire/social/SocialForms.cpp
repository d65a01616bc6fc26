#include "questionnaire/social/SocialForms.h"

#include "frame/FormManager.h"
#include "questionnaire/social/FrmEducacao.h"

namespace social {

void registerForms()
{
    frame::FormManager::instance().registerForm(QStringLiteral("frmEducacao"), [] { return new FrmEducacao; });
}

}  // namespace social
