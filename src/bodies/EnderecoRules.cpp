/*
 * Builds the caption of the address panel and the failed-rule list of a body's address form from
 * the body type code. 01 and 02 are named as city hall and council, 03 to 05 as annexed kinds, and
 * any other type takes the generic body or company wording. verificaEndereco returns at most two
 * issues: rule 1 for a blank CNPJ and rule 2 for any missing address field or no telephone.
 */
#include "bodies/EnderecoRules.h"

namespace bodies {

namespace {

/// How the descriptions of an annexed body name its kind.
QString annexKind(const QString& tipo)
{
    if (tipo == u"03")
        return QStringLiteral("da Autarquia: ");
    if (tipo == u"04")
        return QStringLiteral("da Economia Mista: ");
    if (tipo == u"05")
        return QStringLiteral("da Fundação: ");
    // Any type other than 03, 04 or 05 falls here, 01 and 02 included. verificaEndereco uses this
    // wording only for types other than 01 and 02.
    return QStringLiteral("da Empresa: ");
}

bool blank(const QString& text)
{
    // Whitespace-only text counts as blank.
    return text.trimmed().isEmpty();
}

}  // namespace

QString enderecoCaption(const QString& tipo)
{
    if (tipo == u"01")
        return QStringLiteral("1 - Endereço da Prefeitura ");
    if (tipo == u"02")
        return QStringLiteral("1 - Endereço da Câmara ");
    if (tipo == u"03")
        return QStringLiteral("3 - Endereço da Autarquia ");
    return QStringLiteral("5 - Endereço do Órgão ");
}

QList<frame::OpenIssue> verificaEndereco(const EnderecoRow& row, const QString& tipo, const QString& razao)
{
    const bool cityHallOrCouncil = tipo == u"01" || tipo == u"02";
    QList<frame::OpenIssue> failed;
    // For 01 and 02 the description is just "C.N.P.J.". Otherwise the annexed kind and name
    // follow, e.g. type 05 with razao X gives "C.N.P.J. da Fundação: X".
    if (blank(row.cnpj)) {
        failed << frame::OpenIssue{1, QStringLiteral(" "),
                                   cityHallOrCouncil ? QStringLiteral("C.N.P.J.")
                                                     : QStringLiteral("C.N.P.J. ") + annexKind(tipo) + razao,
                                   QStringLiteral("Dado obrigatório não informado.")};
    }
    // complemento is not checked; any one blank field or a telephone count of zero raises the
    // single rule 2 issue.
    if (blank(row.endereco) || blank(row.numero) || blank(row.bairro) || blank(row.cidade) || blank(row.cep)
        || row.telefones == 0) {
        // The item defaults to 5 with the annexed wording, e.g. type 04 with razao X gives item 5,
        // "Endereço da Economia Mista: X". Types 01 and 02 give item 1 with their own name, and 03
        // gives item 3 with the annexed wording.
        QString item = QStringLiteral("5");
        QString descricao = QStringLiteral("Endereço ") + annexKind(tipo) + razao;
        if (tipo == u"01") {
            item = QStringLiteral("1");
            descricao = QStringLiteral("Endereço da Prefeitura");
        } else if (tipo == u"02") {
            item = QStringLiteral("1");
            descricao = QStringLiteral("Endereço da Câmara");
        } else if (tipo == u"03") {
            item = QStringLiteral("3");
        }
        failed << frame::OpenIssue{2, item, descricao,
                                   QStringLiteral("Os campos Logradouro, Nº, Bairro, Cidade, Cep e Telefone são de "
                                                  "preenchimento obrigatório.")};
    }
    return failed;
}

}  // namespace bodies
