/*
 * Gives the form manager a factory for every form of the program: registerAllForms adds the
 * frame's own forms first and then calls each subsystem's registration in turn, and procedures()
 * hands every caller the one FrameProcedures that subsystems fill in and the main window calls.
 */
#include "frame/FormCatalog.h"

#include "frame/FormManager.h"
#include "frame/FrmExercicio.h"
#include "frame/FrmMunicipios.h"
#include "frame/FrmSubMenu.h"
#include "questionnaire/general/GeneralForms.h"
#include "questionnaire/services/ServicesForms.h"
#include "submission/SubmissionForms.h"

namespace frame {

namespace {

void registerFrameForms()
{
    FormManager& manager = FormManager::instance();
    manager.registerForm(QStringLiteral("frmMunicipios"), [] { return new FrmMunicipios; });
    manager.registerForm(QStringLiteral("frmExercicio"), [] { return new FrmExercicio; });
    // Each sub-menu name gets its own factory, which captures the name so that every creation
    // builds that sub-menu with its own links.
    for (const QString& name : FrmSubMenu::formNames())
        manager.registerForm(name, [name] { return new FrmSubMenu(name, FrmSubMenu::linksOf(name)); });
}

}  // namespace

FrameProcedures& procedures()
{
    // A function-local static, made on first call, so installers and callers share the same
    // instance.
    static FrameProcedures installed;
    return installed;
}

void registerAllForms()
{
    registerFrameForms();
    // Each subsystem adds its forms here.
    general::registerForms();
    services::registerForms();
    submission::registerForms();
}

}  // namespace frame
