#include "frame/FrameForms.h"

#include "frame/FormManager.h"
#include "frame/FrmExercicio.h"
#include "frame/FrmMunicipios.h"
#include "frame/FrmSubMenu.h"
#include "frame/Globals.h"

namespace frame {

void registerFrameForms()
{
    FormManager& manager = FormManager::instance();
    manager.registerForm(QStringLiteral("frmMunicipios"), [] { return new FrmMunicipios; });
    manager.registerForm(QStringLiteral("frmExercicio"), [] { return new FrmExercicio; });
    for (const QString& name : FrmSubMenu::formNames())
        manager.registerForm(name, [name] { return new FrmSubMenu(name, FrmSubMenu::linksOf(name)); });
}

FrameProcedures& procedures()
{
    static FrameProcedures installed;
    return installed;
}

void selectionChanged()
{
    // Whether the general information is stored was known for the one
    // before: until it is read for this one the navigation stays locked,
    // so that a reading given up or passed over never opens it on the
    // word of another exercise.
    g().gExisteDadosGerais = false;
    if (procedures().FechaRelatorioPendencias)
        procedures().FechaRelatorioPendencias();
}

}  // namespace frame
