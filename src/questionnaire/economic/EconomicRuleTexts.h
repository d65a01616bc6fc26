#pragma once

#include "frame/FormRegistry.h"

#include <QString>

/// The open-issue texts that both economic-financial forms (up to 2008 and
/// from 2009) write under the same rule numbers, letter and group title.
namespace economic {

/// Form letter and group title of the economic-financial open issues.
inline QString economicLetter()
{
    return QStringLiteral("E");
}
inline QString economicTitle()
{
    return QStringLiteral("Aspectos Econômico-Financeiros");
}

/// Rule 08: no additional credit of any class (item 2.5.1).
inline frame::OpenIssue regra08CreditosAdicionais()
{
    return {8, QStringLiteral("2.5.1 "), QStringLiteral("Valor dos Créditos Adicionais"),
            QStringLiteral("Considera-se que o Município tenha ao menos um tipo de Crédito Adicional.")};
}

/// Rule 25: contracts made but no global value of the operations (2.6.2).
inline frame::OpenIssue regra25ValoresGlobais()
{
    return {25, QStringLiteral("2.6.2 "), QStringLiteral("Valores Globais das Operações"),
            QStringLiteral("Considerando-se que o item 2.6.1 - Qtde de Contratos Realizados foi preenchido, "
                           "ao menos um valor deve ser informado.")};
}

/// Rule 26: contracts made but no percentage of the revenue (2.6.3).
inline frame::OpenIssue regra26Percentuais()
{
    return {26, QStringLiteral("2.6.3 "), QStringLiteral("Percentuais em Relação à Receita Arrecadada"),
            QStringLiteral("Considerando-se que o item 2.6.1 - Qtde de Contratos Realizados foi preenchido, "
                           "ao menos um percentual deve ser informado.")};
}

}  // namespace economic
