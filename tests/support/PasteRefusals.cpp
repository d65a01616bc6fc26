/*
 * Builds the expected texts of refused-paste messages: pasteNamed quotes the pasted text alone, or
 * the field's resulting text followed by what was pasted; the other two embed the pasted text.
 */
#include "support/PasteRefusals.h"

namespace testing {

QString pasteNamed(const QString& pasted, const QString& result)
{
    // For example, pasteNamed("5", "125") gives "\"125\" (o texto do campo com \"5\" colado)".
    return result.isEmpty() ? QStringLiteral("\"%1\"").arg(pasted)
                            : QStringLiteral("\"%1\" (o texto do campo com \"%2\" colado)").arg(result, pasted);
}

QString currencyOutsideMoney(const QString& pasted)
{
    return QStringLiteral("Nada foi colado: este campo não recebe valores em reais, e \"%1\" é um valor em reais.")
        .arg(pasted);
}

QString percentOutsidePercentage(const QString& pasted)
{
    return QStringLiteral("Nada foi colado: este campo não recebe percentuais, e \"%1\" é um percentual.").arg(pasted);
}

}  // namespace testing
