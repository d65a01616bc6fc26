/*
 * Checks the education rates one network at a time. Any network whose pass, drop-out and failure
 * rates add up to neither exactly zero nor exactly 100,00 gets an issue naming that network.
 */
#include "questionnaire/social/EducacaoRules.h"

#include "frame/FieldHelpers.h"
#include "questionnaire/social/EducacaoRow.h"
#include "questionnaire/social/Redes.h"

namespace social {

namespace {

constexpr qint64 kCem = 10000;  // 100,00 in hundredths

}  // namespace

QList<frame::OpenIssue> verificaEducacao(const EducacaoRow& row)
{
    QList<frame::OpenIssue> issues;
    for (int codigo = RedeMunicipio; codigo <= EducacaoRow::kRedesTaxas; ++codigo) {
        const int e = codigo - 1;
        const std::optional<qint64> soma = frame::somaCentesimos(
            {row.percentAprovacao[e], row.percentEvasao[e], row.percentReprovacao[e]});
        // A rate that does not parse leaves the sum empty and so raises an issue. For example,
        // 70,00 + 10,00 + 20,00 passes, while 70,00 + 10,00 + 19,99 does not.
        if (soma && (*soma == 0 || *soma == kCem))
            continue;
        issues.append({1, QStringLiteral("1.14.3 "),
                       QStringLiteral("Dados de Aproveitamento - ") + nomeRede(codigo),
                       QStringLiteral("A somatória dos valores percentuais da coluna deve ser igual a "
                                      "zero ou 100%.")});
    }
    return issues;
}

}  // namespace social
