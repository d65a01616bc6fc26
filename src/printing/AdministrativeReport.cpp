/*
 * Writes two blocks of the questionnaire report, one line at a time, through a ReportWriter.
 * GravaAdministrativo prints part 3 from the AspectoEconFinanceiro row, and
 * GravaResponsavelPreenchimento prints the person who filled the questionnaire in, from the
 * DadosGerais row. Both queries are bound to ReportQuery::currentKey(). The helpers in the
 * anonymous namespace turn raw column values into finished line text: counts with surrounding
 * blanks dropped, and single-letter codes as labelled answers.
 */
#include "printing/AdministrativeReport.h"

#include "printing/ReportColumns.h"
#include "printing/ReportQuery.h"
#include "printing/ReportWriter.h"

namespace printing {

namespace {

/// A count as the administrative lines show it: the number text without
/// blanks (1.234), nothing for Null.
QString contagem(const QVariant& value)
{
    // Drops any blanks around the text AlinhaInteiro returns, so the count sits right after its
    // label instead of keeping its column padding.
    return AlinhaInteiro(value).trimmed();
}

// Maps the stored one-letter code to its caption, with the numbered label in front. For example,
// "C" gives "3.1.3  Regime Jurídico dos Servidores: CLT". The match is exact and case-sensitive,
// so Null, an empty text, "c" or any other code all print "Nenhum".
QString regimeJuridico(const QVariant& code)
{
    const QString prefix = QStringLiteral("3.1.3  Regime Jurídico dos Servidores: ");
    const QString value = code.isNull() ? QString() : code.toString();
    if (value == u"E")
        return prefix + QStringLiteral("Estatutário");
    if (value == u"C")
        return prefix + QStringLiteral("CLT");
    if (value == u"A")
        return prefix + QStringLiteral("Ambos");
    if (value == u"N")
        return prefix + QStringLiteral("Outras Formas");
    return prefix + QStringLiteral("Nenhum");
}

// Only "S" and "N" have answers of their own; Null and every other value print "Não informado".
QString sistemaPrevidenciario(const QVariant& code)
{
    const QString prefix = QStringLiteral("3.1.4  Sistema Previdenciário Próprio ? ");
    const QString value = code.isNull() ? QString() : code.toString();
    if (value == u"S")
        return prefix + QStringLiteral("Sim");
    if (value == u"N")
        return prefix + QStringLiteral("Não");
    return prefix + QStringLiteral("Não informado");
}

}  // namespace

void GravaAdministrativo(ReportWriter& out)
{
    ReportQuery rs(out,
                   QStringLiteral("SELECT * FROM AspectoEconFinanceiro "
                                  "WHERE AspectoEconFinanceiro.CodigoMunicipio = ? "
                                  "AND AspectoEconFinanceiro.AnoExercicio = ?"),
                   ReportQuery::currentKey());
    // The caption is set before any line is written, so it applies even when the row is missing.
    out.setCaption(QStringLiteral("Aspectos Administrativos (pré-visualização de impressão)"));

    out.text(1, QStringLiteral("3 ASPECTOS ADMINISTRATIVOS - DADOS DO EXERCÍCIO"));
    out.blank();
    // With no row for the current key, only the heading and this one message are written. The
    // early return keeps every column read below from running on an empty query.
    if (rs.isEmpty()) {
        out.text(3, QStringLiteral("Informações administrativas não cadastradas"));
        return;
    }
    // Writes one line at column 3: the label, then the count read from that column of the single
    // row. A Null count leaves only the label.
    const auto count = [&](const QString& label, const char* column) {
        out.line([&](ReportLine& l) { l.col(3).text(label).text(contagem(rs.value(QLatin1String(column)))); });
    };
    out.text(3, QStringLiteral("3.1  Administração Direta"));
    out.blank();
    count(QStringLiteral("3.1.1  Número de Secretarias: "), "QtdeOrgaosAdmDireta");
    out.blank();
    count(QStringLiteral("3.1.2  Número Total de Servidores Ativos: "), "QtdeServidorAtivoAdmDireta");
    out.blank();
    count(QStringLiteral("       Efetivos   : "), "QtdeServAtivoAdmDirEfetivo");
    count(QStringLiteral("       Em Comissão: "), "QtdeServAtivoAdmDirComissao");
    out.blank();
    out.line([&](ReportLine& l) { l.col(3).text(regimeJuridico(rs.value(QStringLiteral("RegimeJuridicoServidor")))); });
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(sistemaPrevidenciario(rs.value(QStringLiteral("SistemaPrevidenciarioProprio"))));
    });
    out.blank();
    out.text(3, QStringLiteral("3.2  Administração Indireta"));
    out.blank();
    count(QStringLiteral("3.2.1  Número de Entidades: "), "QtdeOrgaosAdmIndireta");
    out.blank();
    count(QStringLiteral("3.2.2  Número Total de Servidores Ativos: "), "QtdeServidorAtivoAdmIndireta");
    out.blank();
}

void GravaResponsavelPreenchimento(ReportWriter& out)
{
    // A missing DadosGerais row is not checked here, so every field below is read as rs gives it.
    ReportQuery rs(out,
                   QStringLiteral("SELECT RespPreenchimento, CargoRespPreenchimento, DataPreenchimento, "
                                  "DDD, Fone1, Fone2, Fax FROM DadosGerais "
                                  "WHERE DadosGerais.CodigoMunicipio = ? "
                                  "AND DadosGerais.AnoExercicio = ?"),
                   ReportQuery::currentKey());
    // A Null text writes nothing here.
    const auto texto = [&](const char* column) {
        const QVariant value = rs.value(QLatin1String(column));
        return value.isNull() ? QString() : value.toString();
    };
    // Three blank lines set this block apart from whatever the writer printed before it.
    for (int i = 0; i < 3; ++i)
        out.blank();
    out.text(1, QStringLiteral("Dados do Responsável pelo preenchimento do questionário:"));
    out.blank();
    out.text(1, QStringLiteral("Nome"));
    out.line([&](ReportLine& l) { l.text(texto("RespPreenchimento")); });
    out.blank();
    out.text(1, QStringLiteral("Cargo"));
    out.line([&](ReportLine& l) { l.text(texto("CargoRespPreenchimento")); });
    out.blank();
    out.line([&](ReportLine& l) {
        const QVariant data = rs.value(QStringLiteral("DataPreenchimento"));
        // With no date stored, the label is printed alone, without its trailing space.
        if (data.isNull())
            l.text(QStringLiteral("Data:"));
        else
            l.text(QStringLiteral("Data: ")).format(data, QStringLiteral("dd/mm/yyyy"));
    });
    out.blank();
    out.line([&](ReportLine& l) {
        l.text(QStringLiteral("DDD ")).text(texto("DDD"));
        // The phone and fax numbers are trimmed of surrounding blanks; the DDD is printed as
        // stored.
        l.text(QStringLiteral("   Telefone 1 ")).text(texto("Fone1").trimmed());
        l.text(QStringLiteral("   Telefone 2 ")).text(texto("Fone2").trimmed());
        l.text(QStringLiteral("   Fax ")).text(texto("Fax").trimmed());
    });
    out.blank();
    out.text(1, QStringLiteral(">>>>>>>>>>>>>>>>>>>>>>>>>>>    FIM DO RELATÓRIO    <<<<<<<<<<<<<<<<<<<<<<<"));
}

}  // namespace printing
