/*
 * Holds the fixed list of submission tables, each table name paired with its five-letter line
 * code, plus a global copy of that list. tabelasEnvio builds the list once, on its first call, and
 * hands out a reference to that single instance. PreencheTabelas copies the list into gTabelas,
 * which other code reads.
 */
#include "submission/SubmissionTables.h"

namespace submission {

// Empty until PreencheTabelas runs.
QList<TabelaEnvio> gTabelas;

// The list is a function-local static: it is initialized once, even when several threads make the
// first call at the same time, and lives until the program ends, so the returned reference stays
// valid.
const QList<TabelaEnvio>& tabelasEnvio()
{
    // The order is the order of the tables in the file; the court reads the
    // lines by their codes, so neither may change.
    static const QList<TabelaEnvio> tables = {
        {QStringLiteral("DadosGerais"), QStringLiteral("DGERA")},
        {QStringLiteral("DadosGeraisBanco"), QStringLiteral("DGBAN")},
        {QStringLiteral("AspectoEconFinanceiro"), QStringLiteral("AECFI")},
        {QStringLiteral("Jornais"), QStringLiteral("JORNA")},
        {QStringLiteral("Feriados"), QStringLiteral("FERIA")},
        {QStringLiteral("Seguranca"), QStringLiteral("SEGUR")},
        {QStringLiteral("ServicoPublico"), QStringLiteral("SERPU")},
        {QStringLiteral("ServicoPublicoAguaEsgoto"), QStringLiteral("SPAES")},
        {QStringLiteral("ServicoPublicoInteresseLocal"), QStringLiteral("SPILO")},
        {QStringLiteral("ServicoPublicoLixoRuas"), QStringLiteral("SPLXR")},
        {QStringLiteral("ServicoPublicoDestinoLixo"), QStringLiteral("SPDLI")},
        {QStringLiteral("Educacao"), QStringLiteral("EDUCA")},
        {QStringLiteral("EducacaoMunicipio"), QStringLiteral("EDUMU")},
        {QStringLiteral("Saude"), QStringLiteral("SAUDE")},
        {QStringLiteral("SaudeMunicipio"), QStringLiteral("SAMUN")},
        {QStringLiteral("SaudeAssistenciaSocial"), QStringLiteral("SASSO")},
        {QStringLiteral("OrgaoInformacao"), QStringLiteral("ORINF")},
        {QStringLiteral("AutoridadeInformacao"), QStringLiteral("AUINF")},
        {QStringLiteral("Telefones"), QStringLiteral("TELEF")},
        {QStringLiteral("OrgaoTelefone"), QStringLiteral("OTELE")},
        {QStringLiteral("AutoridadeTelefone"), QStringLiteral("ATELE")},
        {QStringLiteral("Internet"), QStringLiteral("INTER")},
        {QStringLiteral("OrgaoInternet"), QStringLiteral("OINTE")},
        {QStringLiteral("AutoridadeInternet"), QStringLiteral("AINTE")},
        {QStringLiteral("Endereco"), QStringLiteral("ENDER")},
        {QStringLiteral("OrgaoEndereco"), QStringLiteral("OENDE")},
        {QStringLiteral("AutoridadeEndereco"), QStringLiteral("AENDE")},
        {QStringLiteral("OrgaoExercicioFinanceiro"), QStringLiteral("OEXFI")},
        {QStringLiteral("OrgaoVereadores"), QStringLiteral("OVERE")},
        {QStringLiteral("ProcedimentoLicitatorio"), QStringLiteral("PRLIC")},
        {QStringLiteral("AreaInformatica"), QStringLiteral("ARINF")},
        {QStringLiteral("AmbienteUtilizado"), QStringLiteral("AUTIL")},
        {QStringLiteral("SistemaUtilizado"), QStringLiteral("SUTIL")},
    };
    return tables;
}

void PreencheTabelas()
{
    // Assignment replaces the whole contents, so calling this on every activation leaves the same
    // entries each time instead of adding to them.
    gTabelas = tabelasEnvio();
}

}  // namespace submission
