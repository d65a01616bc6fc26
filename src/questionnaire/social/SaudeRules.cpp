#include "questionnaire/social/SaudeRules.h"

#include "frame/FieldHelpers.h"
#include "questionnaire/social/SaudeRow.h"

namespace social {

QList<frame::OpenIssue> verificaSaude(const SaudeRow& row)
{
    QList<frame::OpenIssue> failed;
    // Read in whole hundredths; an empty box, and a text that is no number,
    // inform nothing.
    if (frame::percentualCentesimos(row.qtdeCasoDoenca).value_or(0) == 0) {
        failed << frame::OpenIssue{1, QStringLiteral("1.15.5 "), QStringLiteral("Doenças de Notificação Compulsória"),
                                   QStringLiteral("Dado obrigatório não informado.")};
    }
    return failed;
}

}  // namespace social
