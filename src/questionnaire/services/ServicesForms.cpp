/*
 * Registers the public-services form under its name, with a factory that builds a new instance
 * each time it is called.
 */
#include "questionnaire/services/ServicesForms.h"

#include "frame/FormManager.h"
#include "questionnaire/services/FrmServicosPublicos.h"

namespace services {

void registerForms()
{
    frame::FormManager::instance().registerForm(QStringLiteral("frmServicosPublicos"),
                                                 [] { return new FrmServicosPublicos; });
}

}  // namespace services
