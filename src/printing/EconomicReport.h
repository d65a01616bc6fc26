#pragma once

namespace printing {

class ReportWriter;

/// Part 2 of the questionnaire, economic-financial aspects, for exercises
/// up to 2008: items 2.1 to 2.12.3 from the economic-financial row of the
/// municipality and exercise. Totals and percentages come from the
/// economic indicators reading the stored row; the plain sums of columns
/// written here stay empty when one of their columns is Null.
void GravaEconomicoFinanceiro(ReportWriter& out);

/// Part 2 from the 2009 exercise on: items 2.3 to 2.6 of the shorter form.
void GravaEconomicoFinanceiroApos2009(ReportWriter& out);

}  // namespace printing
