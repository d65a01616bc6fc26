/*
 * Checks the general information saved on closing against its required-data rules. Each failed
 * rule adds one open issue with its rule number, questionnaire item, title and message, in rule
 * order. An empty list means every rule passed.
 */
#include "questionnaire/general/GeneralRules.h"

#include "platform/format/Format.h"

namespace general {

QList<frame::OpenIssue> checkInformacoesGerais(const GeneralChecks& c)
{
    const DadosGeraisRow& r = c.row;
    const QString obrigatorio = QStringLiteral("Dado obrigatório não informado");
    QList<frame::OpenIssue> failed;
    // The area total comes from its shown caption, so only its leading number counts; a total of 0
    // fails.
    if (platform::fmt::leadingNumber(c.areaTotal) <= 0)
        failed.append({1, QStringLiteral("1.2"), QStringLiteral("Área do Município"),
                       QStringLiteral("A área total do Município (Rural + Urbana) não pode ser igual a zero.")});
    // An unset distance counts as 0 and fails like an explicit zero or a negative value.
    if (r.distanciaCapital.value_or(0) <= 0)
        failed.append({2, QStringLiteral("1.3"), QStringLiteral("Distância da Capital"), obrigatorio});
    if (r.distanciaSedeTC_UR.value_or(0) <= 0)
        failed.append({3, QStringLiteral("1.4"), QStringLiteral("Distância da Sede/UR"), obrigatorio});
    // An empty or non-numeric activity code gives 0 here and fails.
    if (r.codigoAtivEconomica.toInt() == 0)
        failed.append({5, QStringLiteral("1.5"), QStringLiteral("Principal Atividade Econômica"), obrigatorio});
    if (c.bankCount <= 0)
        failed.append({6, QStringLiteral("1.7"), QStringLiteral("Bancos"),
                       QStringLiteral("Considera-se que o Município tenha ao menos um banco.")});
    // Only the sum is checked: rural 120 with urban unset gives 120 and passes.
    if (r.populacaoRural.value_or(0) + r.populacaoUrbana.value_or(0) == 0)
        failed.append({7, QStringLiteral("1.9"), QStringLiteral("Dados Demográficos - População"),
                       QStringLiteral("A população total do Município (Rural + Urbana) não pode ser igual a zero.")});
    if (r.totalEleitores.value_or(0) <= 0)
        failed.append({8, QStringLiteral("1.9"), QStringLiteral("Dados Demográficos - Eleitores"),
                       QStringLiteral("Dado obrigatório não informado.")});
    return failed;
}

}  // namespace general
