/*
 * Turns the form's row into the open issues of the public-services form. Percentages are compared
 * as exact whole hundredths, so a sum that is only close to 100 fails. Rule 1 is reported on its
 * own. Rules 2 to 6 apply only to the services that have a box ticked, and each failing check adds
 * its own issue in the order shown.
 */
#include "questionnaire/services/ServicosPublicosRules.h"

#include "frame/FieldHelpers.h"
#include "questionnaire/services/ServicosPublicosRow.h"

namespace services {

namespace {

constexpr qint64 kCem = 10000;  // 100,00 in hundredths

}  // namespace

bool somaCem(std::initializer_list<QString> percentuais)
{
    // A text that is not a number gives no sum, and an empty optional never equals 10000. For
    // example, "60,00" plus "40,00" passes, while "60,00" plus "39,99" fails.
    return frame::somaCentesimos(percentuais) == kCem;
}

QList<frame::OpenIssue> verificaServicosPublicos(const ServicosPublicosRow& row)
{
    QList<frame::OpenIssue> issues;
    // With nothing ticked, every detail check would be moot, so the single issue is returned at
    // once.
    if (!algumServicoPrestado(row)) {
        issues.append({1, QStringLiteral("1.11 "),
                       QStringLiteral("Serviços Públicos de Interesse Local"),
                       QStringLiteral("Dados obrigatórios não informados")});
        return issues;
    }
    if (servicoPrestado(row, Agua)
        && !somaCem({row.percentTratado[0], row.percentNaoTratado[0]})) {
        issues.append({2, QStringLiteral("1.12.1 "), QStringLiteral("Água"),
                       QStringLiteral("A somatória do percentual de água tratada e não tratada "
                                      "deve ser igual a 100%")});
    }
    if (servicoPrestado(row, Esgoto)
        && !somaCem({row.percentTratado[1], row.percentNaoTratado[1]})) {
        issues.append({3, QStringLiteral("1.12.2 "), QStringLiteral("Esgoto"),
                       QStringLiteral("A somatória do percentual de esgoto tratado e não tratado "
                                      "deve ser igual a 100%")});
    }
    const QString itemMessage =
        QStringLiteral("A somatória dos valores percentuais do ítem deve ser igual a 100%");
    // Garbage collection carries two separate checks: its provider column (rule 4) and the six
    // final destinations (rule 5). Either one can fail without the other.
    if (servicoPrestado(row, ColetaLixo)) {
        if (!somaCem({row.percentAdmDireta[0], row.percentEmpresaAutarquia[0],
                      row.percentEmpresaPrivada[0], row.percentPopNaoAtendida[0]})) {
            issues.append({4, QStringLiteral("1.12.3 "), QStringLiteral("Coleta de Lixo "),
                           QStringLiteral("A somatória dos valores percentuais da coluna deve "
                                          "ser igual a 100%")});
        }
        const auto& d = row.destinoLixo;
        if (!somaCem({d[0], d[1], d[2], d[3], d[4], d[5]})) {
            issues.append({5, QStringLiteral("1.12.5 "), QStringLiteral("Destinação Final do Lixo "),
                           itemMessage});
        }
    }
    // Street sweeping reads element 1 of the same provider columns that garbage collection reads
    // at element 0.
    if (servicoPrestado(row, VarricaoRuas)
        && !somaCem({row.percentAdmDireta[1], row.percentEmpresaAutarquia[1],
                     row.percentEmpresaPrivada[1], row.percentPopNaoAtendida[1]})) {
        issues.append({6, QStringLiteral("1.12.4 "), QStringLiteral("Varrição de Ruas"), itemMessage});
    }
    return issues;
}

}  // namespace services
