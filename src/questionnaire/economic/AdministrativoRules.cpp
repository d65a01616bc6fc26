/*
 * Converts the regime and pension options to the one-letter codes stored in the database and back,
 * lists the open issues of the responsible-person fields, and rewrites telephone text. Each code
 * function falls back to a default for input it does not know, so an unknown option is stored as
 * the Estatutário or Não code.
 */
#include "questionnaire/economic/AdministrativoRules.h"

#include "questionnaire/economic/AdministrativoRow.h"

namespace administrative {

namespace {

bool empty(const QString& text)
{
    // Blank counts as empty, so a text of spaces alone fails the required checks.
    return text.trimmed().isEmpty();
}

}  // namespace

QString regimeCode(int option)
{
    switch (option) {
    case RegimeAmbos: return QStringLiteral("A");
    case RegimeCLT: return QStringLiteral("C");
    case RegimeOutras: return QStringLiteral("N");
    default: return QStringLiteral("E");
    }
}

int regimeOption(const QString& code)
{
    if (code == u"C")
        return RegimeCLT;
    if (code == u"A")
        return RegimeAmbos;
    if (code == u"N")
        return RegimeOutras;
    return RegimeEstatutario;
}

QString previdenciaCode(int option)
{
    return option == PrevidenciaSim ? QStringLiteral("S") : QStringLiteral("N");
}

int previdenciaOption(const QString& code)
{
    return code == u"S" ? PrevidenciaSim : PrevidenciaNao;
}

QList<frame::OpenIssue> verificaAdministrativo(const AdministrativoRow& row)
{
    const QString obrigatorio = QStringLiteral("Dado obrigatório não informado.");
    QList<frame::OpenIssue> failed;
    // Issues are numbered 1 to 4 in field order, and each has a single space as its second text.
    if (empty(row.respPreenchimento))
        failed.append({1, QStringLiteral(" "), QStringLiteral("Responsável pelo Preenchimento - Nome"), obrigatorio});
    if (empty(row.cargoRespPreenchimento))
        failed.append({2, QStringLiteral(" "), QStringLiteral("Responsável pelo Preenchimento - Cargo"), obrigatorio});
    if (empty(row.ddd))
        failed.append({3, QStringLiteral(" "), QStringLiteral("Responsável pelo Preenchimento - DDD"), obrigatorio});
    // Only fone1 and fone2 are checked, and either one is enough; fax is never looked at.
    if (empty(row.fone1) && empty(row.fone2)) {
        failed.append({4, QStringLiteral(" "), QStringLiteral("Responsável pelo Preenchimento - Telefone"),
                       QStringLiteral("Considera-se que o responsável pelo preenchimento tenha ao menos um "
                                      "telefone para contato.")});
    }
    return failed;
}

QString formataFone(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Whole stays true only for a non-empty, all-digit text; any other character returns the
    // original text unchanged, untrimmed.
    bool whole = !trimmed.isEmpty();
    for (const QChar c : trimmed)
        whole = whole && c.isDigit();
    if (!whole)
        return text;
    QString digits = trimmed;
    // Leading zeros go before the split: "01234567" becomes "1234567", then "123" + "-" + "4567".
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    // With four digits or fewer the left part is empty, so "12" gives "-12".
    const QString result = digits.left(std::max<qsizetype>(0, digits.size() - 4)) + QLatin1Char('-')
        + digits.right(std::min<qsizetype>(4, digits.size()));
    // An all-zero text leaves no digits and yields "-", which becomes empty.
    return result.trimmed() == u"-" ? QString() : result;
}

}  // namespace administrative
