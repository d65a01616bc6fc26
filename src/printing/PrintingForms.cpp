/*
 * Registers a factory under the name frmMenuImpressao, so the form catalogue builds the print menu
 * only when it is opened.
 */
#include "printing/PrintingForms.h"

#include "frame/FormManager.h"
#include "printing/FrmMenuImpressao.h"

namespace printing {

void registerForms()
{
    frame::FormManager::instance().registerForm(QStringLiteral("frmMenuImpressao"),
                                                [] { return new FrmMenuImpressao; });
}

}  // namespace printing
