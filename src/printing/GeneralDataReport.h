#pragma once

namespace printing {

class ReportWriter;

/// Part 1 of the questionnaire, general data of the municipality, items
/// 1.1 to 1.17 in one pass. Without a general-data row the headings and
/// the lists that come from their own queries are still written.
void GravaDadosGerais(ReportWriter& out);

/// The pieces of the pass, in the order GravaDadosGerais writes them.
void gravaDadosMunicipio(ReportWriter& out);    // 1.1 to 1.11
void gravaSaneamento(ReportWriter& out);        // 1.12 and 1.13
void gravaAreasSociais(ReportWriter& out);      // 1.14 to 1.17

}  // namespace printing
