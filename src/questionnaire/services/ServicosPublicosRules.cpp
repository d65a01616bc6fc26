#include "questionnaire/services/ServicosPublicosRules.h"

#include "questionnaire/services/ServicosPublicosRow.h"

namespace services {

namespace {

constexpr qint64 kCem = 10000;  // 100,00 in hundredths

// More digits than this cannot be an honest percentage and would overflow.
constexpr int kMaxDigits = 15;

bool allDigits(const QString& text)
{
    for (const QChar ch : text) {
        if (!ch.isDigit() || ch.unicode() > 0x7f)
            return false;
    }
    return true;
}

}  // namespace

std::optional<qint64> percentualCentesimos(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty() || t == u",")
        return 0;
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t.remove(0, 1);
    }
    t.remove(u'.');
    const qsizetype comma = t.indexOf(u',');
    const QString whole = comma < 0 ? t : t.left(comma);
    const QString fraction = comma < 0 ? QString() : t.mid(comma + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (!allDigits(whole) || !allDigits(fraction) || whole.size() > kMaxDigits)
        return std::nullopt;

    qint64 value = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    const QString cents = fraction.left(2).leftJustified(2, u'0');
    value += cents.toLongLong();
    if (fraction.size() > 2 && fraction.at(2).digitValue() >= 5)
        ++value;
    return negative ? -value : value;
}

bool somaCem(std::initializer_list<QString> percentuais)
{
    qint64 total = 0;
    for (const QString& text : percentuais) {
        const std::optional<qint64> value = percentualCentesimos(text);
        if (!value)
            return false;
        total += *value;
    }
    return total == kCem;
}

QList<frame::OpenIssue> verificaServicosPublicos(const ServicosPublicosRow& row)
{
    QList<frame::OpenIssue> issues;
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
    if (servicoPrestado(row, VarricaoRuas)
        && !somaCem({row.percentAdmDireta[1], row.percentEmpresaAutarquia[1],
                     row.percentEmpresaPrivada[1], row.percentPopNaoAtendida[1]})) {
        issues.append({6, QStringLiteral("1.12.4 "), QStringLiteral("Varrição de Ruas"), itemMessage});
    }
    return issues;
}

}  // namespace services
