/*
 * Wires the submission module into the frame: registers a factory that builds FrmExportaTXT under
 * the name frmExportaTXT, and installs the open-issue check and report-close procedures.
 */
#include "submission/SubmissionForms.h"

#include "frame/FormManager.h"
#include "frame/FrameForms.h"
#include "submission/FrmExportaTXT.h"
#include "submission/PendencyListing.h"

namespace submission {

void registerForms()
{
    frame::FormManager::instance().registerForm(QStringLiteral("frmExportaTXT"),
                                                [] { return new FrmExportaTXT; });
    // The bool result of VisualizaPendencias is dropped here.
    frame::procedures().VisualizaPendencias = [] { VisualizaPendencias(); };
    frame::procedures().FechaRelatorioPendencias = [] { FechaRelatorioPendencias(); };
}

}  // namespace submission
