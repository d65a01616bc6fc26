#pragma once

namespace printing {

class ReportWriter;

/// Part 3 of the questionnaire, administrative aspects, from the
/// economic-financial row of the municipality and exercise.
void GravaAdministrativo(ReportWriter& out);

/// The block of the person who filled the questionnaire in, from the
/// general-data row. No menu item prints it.
void GravaResponsavelPreenchimento(ReportWriter& out);

}  // namespace printing
