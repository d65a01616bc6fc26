#include "frame/FrameForms.h"

#include "frame/FormManager.h"
#include "frame/FrmExercicio.h"
#include "frame/FrmMunicipios.h"
#include "frame/FrmSubMenu.h"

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
    if (procedures().FechaRelatorioPendencias)
        procedures().FechaRelatorioPendencias();
}

}  // namespace frame
