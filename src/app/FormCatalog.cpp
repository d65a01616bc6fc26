/*
 * Registers every form by calling each subsystem's registration in turn: the frame's own forms
 * first, then general, services, social, submission, bodies, economic and printing.
 */
#include "app/FormCatalog.h"

#include "bodies/BodyForms.h"
#include "frame/FrameForms.h"
#include "printing/PrintingForms.h"
#include "questionnaire/economic/EconomicForms.h"
#include "questionnaire/general/GeneralForms.h"
#include "questionnaire/services/ServicesForms.h"
#include "questionnaire/social/SocialForms.h"
#include "submission/SubmissionForms.h"

namespace app {

void registerAllForms()
{
    frame::registerFrameForms();
    // Each subsystem adds its forms here.
    general::registerForms();
    services::registerForms();
    social::registerForms();
    submission::registerForms();
    bodies::registerForms();
    economic::registerForms();
    printing::registerForms();
}

}  // namespace app
