/*
 * Writes part 1 of the questionnaire through a ReportWriter, laying each item at fixed columns.
 * gravaDadosMunicipio runs one joined query for the municipality's general-data row and sets the
 * preview caption. It writes items 1.1 to 1.5 from that row and passes the same row on to
 * gravaSetores and gravaDemografia. gravaListas and gravaServicosInteresseLocal run their own
 * queries keyed by ReportQuery::currentKey() and write one line per row. Numbers go through
 * AlinhaInteiro so their right edges sit under the last character of their headings, while texts
 * go through raw, which prints Null for an empty column.
 */
#include "printing/GeneralDataReport.h"

#include "printing/ReportColumns.h"
#include "printing/ReportQuery.h"
#include "printing/ReportWriter.h"

namespace printing {

namespace {

/// The 80-character line of a local public service: texts laid over
/// blanks from fixed positions, never past position 80.
class ServiceLine {
public:
    // Copies the text over the blanks from the 1-based position and cuts it at column 80, so the
    // line stays 80 long; for example, "Não" laid at 79 puts "Nã" in columns 79 and 80.
    void lay(int position, const QString& text)
    {
        const qsizetype from = position - 1;
        m_line.replace(from, std::min<qsizetype>(text.size(), m_line.size() - from), text.left(m_line.size() - from));
    }
    const QString& text() const { return m_line; }

private:
    // The line starts as 80 blanks, and lay never changes its length.
    QString m_line = QString(80, QLatin1Char(' '));
};

QString simNao(const QVariant& flag)
{
    // Only the exact text "S" prints Sim; Null, "N", lower-case "s" or any other value prints Não.
    return !flag.isNull() && flag.toString() == u"S" ? QStringLiteral("Sim") : QStringLiteral("Não");
}

void gravaSetores(ReportWriter& out, const ReportQuery& dados)
{
    out.line([](ReportLine& l) {
        l.col(3).text(QStringLiteral("1.6")).col(8).text(
            QStringLiteral("Estabelecimento por Setor Econômico - Dados do Exercício"));
    });
    out.blank();
    out.line([](ReportLine& l) {
        l.col(8).text(QStringLiteral("Descrição")).col(20).text(QStringLiteral("Quantidade"));
        l.col(33).text(QStringLiteral("Núm. Empregados")).col(50).text(QStringLiteral("Fonte"));
    });
    out.line([](ReportLine& l) {
        l.col(8).text(QString(10, QLatin1Char('-'))).col(20).text(QString(10, QLatin1Char('-')));
        l.col(33).text(QString(15, QLatin1Char('-'))).col(50).text(QString(30, QLatin1Char('-')));
    });
    // Names the fields of the general-data row that each sector reads, and the sectors print in
    // this order.
    struct Sector {
        const char* name;
        const char* establishments;
        const char* employees;
        const char* source;
    };
    constexpr Sector kSectors[] = {
        {"Industrial", "QtdeEstabelecIndustrial", "QtdeEmpregadoIndustrial", "FonteIndustrial"},
        {"Comercial", "QtdeEstabelecComercial", "QtdeEmpregadoComercial", "FonteComercial"},
        {"Serviços", "QtdeEstabelecServico", "QtdeEmpregadoServico", "FonteServico"},
    };
    for (const Sector& sector : kSectors) {
        out.line([&](ReportLine& l) {
            l.col(8).text(QString::fromUtf8(sector.name));
            // The blank after column 20 puts the 9-wide number in columns 21 to 29, ending under
            // the last letter of "Quantidade" (20 to 29). The six blanks after 33 put the employee
            // count in columns 39 to 47, ending under "Núm. Empregados" (33 to 47).
            l.col(20).blanks(1).text(AlinhaInteiro(dados.value(QLatin1String(sector.establishments))));
            l.col(33).blanks(6).text(AlinhaInteiro(dados.value(QLatin1String(sector.employees))));
            // The source is written raw, so an empty column prints the word Null.
            l.col(50).raw(dados.value(QLatin1String(sector.source)));
        });
    }
    out.blank();
}

void gravaListas(ReportWriter& out)
{
    out.line([](ReportLine& l) {
        l.col(3).text(QStringLiteral("1.6.1")).col(8).text(QStringLiteral("Principais Jornais de Circulação Local"));
    });
    out.blank();
    out.line([](ReportLine& l) {
        // The name heading is padded to 30 characters, the width of its dashes on the next line.
        l.col(8).text(QStringLiteral("Nome") + QString(26, QLatin1Char(' '))).col(40).text(QStringLiteral("Periodicidade"));
    });
    out.line([](ReportLine& l) { l.col(8).text(QString(30, QLatin1Char('-'))).col(40).text(QString(20, QLatin1Char('-'))); });
    ReportQuery jornais(out,
                        QStringLiteral("SELECT Jornais.NomeJornal, Periodicidade.Periodicidade FROM Jornais "
                                       "INNER JOIN Periodicidade ON Jornais.CodigoPeriodicidade = "
                                       "Periodicidade.CodigoPeriodicidade "
                                       "WHERE Jornais.CodigoMunicipio = ? AND Jornais.AnoExercicio = ? "
                                       "ORDER BY Jornais.CodigoJornal"),
                        ReportQuery::currentKey());
    jornais.forEach([&] {
        out.line([&](ReportLine& l) {
            l.col(8).raw(jornais.value(QStringLiteral("NomeJornal")));
            l.col(40).raw(jornais.value(QStringLiteral("Periodicidade")));
        });
    });
    out.blank();

    out.text(3, QStringLiteral("1.7 Bancos:"));
    out.blank();
    out.line([](ReportLine& l) { l.col(8).text(QStringLiteral("Banco")).col(60).text(QStringLiteral("Quant. Agências")); });
    out.line([](ReportLine& l) { l.col(8).text(QString(50, QLatin1Char('-'))).col(60).text(QString(15, QLatin1Char('-'))); });
    ReportQuery bancos(out,
                       QStringLiteral("SELECT DadosGeraisBanco.QtdeAgencias, Bancos.NomeBanco FROM DadosGeraisBanco "
                                      "INNER JOIN Bancos ON DadosGeraisBanco.CodigoBanco = Bancos.CodigoBanco "
                                      "WHERE DadosGeraisBanco.CodigoMunicipio = ? "
                                      "AND DadosGeraisBanco.AnoExercicio = ? "
                                      "ORDER BY DadosGeraisBanco.CodigoBanco"),
                       ReportQuery::currentKey());
    bancos.forEach([&] {
        out.line([&](ReportLine& l) {
            l.col(8).raw(bancos.value(QStringLiteral("NomeBanco")));
            // Six blanks after column 60 put the 9-wide count in columns 66 to 74, ending under
            // "Quant. Agências" (60 to 74).
            l.col(60).blanks(6).text(AlinhaInteiro(bancos.value(QStringLiteral("QtdeAgencias"))));
        });
    });
    out.blank();

    out.text(3, QStringLiteral("1.8 Feriados Municipais:"));
    out.blank();
    out.line([](ReportLine& l) { l.col(8).text(QStringLiteral("Data")).col(15).text(QStringLiteral("Comemoração")); });
    out.line([](ReportLine& l) { l.col(8).text(QString(5, QLatin1Char('-'))).col(15).text(QString(50, QLatin1Char('-'))); });
    // Holidays in the order they were entered.
    ReportQuery feriados(out,
                         QStringLiteral("SELECT DataFeriado, DescFeriado FROM Feriados "
                                        "WHERE Feriados.CodigoMunicipio = ? AND Feriados.AnoExercicio = ? "
                                        "ORDER BY Feriados.rowid"),
                         ReportQuery::currentKey());
    feriados.forEach([&] {
        out.line([&](ReportLine& l) {
            // The date goes through a format pattern, so a Null date writes nothing here, unlike a
            // raw value.
            l.col(8).format(feriados.value(QStringLiteral("DataFeriado")), QStringLiteral("00/00"));
            l.col(15).raw(feriados.value(QStringLiteral("DescFeriado")));
        });
    });
    out.blank();
}

void gravaDemografia(ReportWriter& out, const ReportQuery& dados)
{
    out.text(3, QStringLiteral("1.9 Dados Demográficos:"));
    out.blank();
    struct Population {
        const char* label;
        int column;
        const char* count;
        const char* source;
        const char* date;
    };
    constexpr Population kPopulations[] = {
        {"População Urbana: ", 28, "PopulacaoUrbana", "FontePopulacaoUrbana", "DataBasePopulacaoUrbana"},
        {"População Rural : ", 28, "PopulacaoRural", "FontePopulacaoRural", "DataBasePopulacaoRural"},
        {"População de 0 a 14 anos: ", 38, "PopulacaoInfantil", "FontePopulacaoInfantil", "DataBasePopulacaoInfantil"},
    };
    for (const Population& population : kPopulations) {
        out.line([&](ReportLine& l) {
            // The first two labels are 18 characters from column 8 and end at 25, so their numbers
            // start at 28; the third label is 26 characters, ends at 33, and its number starts at
            // 38.
            l.col(8).text(QString::fromUtf8(population.label)).col(population.column);
            l.text(AlinhaInteiro(dados.value(QLatin1String(population.count))));
        });
        out.line([&](ReportLine& l) {
            l.col(8).text(QStringLiteral("Fonte           : ")).col(28).raw(dados.value(QLatin1String(population.source)));
        });
        out.line([&](ReportLine& l) {
            l.col(8).text(QStringLiteral("Data Base       : ")).col(28);
            // A Null date writes nothing here, while the source line above prints Null for an
            // empty column.
            l.format(dados.value(QLatin1String(population.date)), QStringLiteral("dd/mm/yyyy"));
        });
        out.blank();
    }

    out.text(3, QStringLiteral("1.10  Quantidade de eleitores por faixa etária: "));
    out.blank();
    out.line([&](ReportLine& l) {
        // These three lines place their labels with ten leading blanks instead of col(), so each
        // value follows its label directly.
        l.text(QStringLiteral("          Total Eleitores   : ")).text(AlinhaInteiro(dados.value(QStringLiteral("TotalEleitores"))));
    });
    out.line([&](ReportLine& l) {
        l.text(QStringLiteral("          Fonte             : ")).raw(dados.value(QStringLiteral("FontePopulacaoEleitoral")));
    });
    out.line([&](ReportLine& l) {
        l.text(QStringLiteral("          Data Base         : "));
        l.format(dados.value(QStringLiteral("DataBasePopulacaoEleitoral")), QStringLiteral("dd/mm/yyyy"));
    });
    out.blank();
}

void gravaServicosInteresseLocal(ReportWriter& out)
{
    out.text(3, QStringLiteral("1.11  Serviços Públicos de Interesse Local - Dados do Exercício"));
    out.blank();
    ReportQuery servicos(out,
                         QStringLiteral("SELECT ServicoPublicoInteresseLocal.PrestacaoDireta, "
                                        "ServicoPublicoInteresseLocal.Concessao, "
                                        "ServicoPublicoInteresseLocal.Permissao, TipoServicoPublico.DescServPublico "
                                        "FROM ServicoPublicoInteresseLocal INNER JOIN TipoServicoPublico "
                                        "ON ServicoPublicoInteresseLocal.CodigoTipoServPub = "
                                        "TipoServicoPublico.CodigoTipoServPub "
                                        "WHERE ServicoPublicoInteresseLocal.CodigoMunicipio = ? "
                                        "AND ServicoPublicoInteresseLocal.AnoExercicio = ? "
                                        "ORDER BY ServicoPublicoInteresseLocal.CodigoTipoServPub"),
                         ReportQuery::currentKey());
    // The column headings are written only when the municipality has at least one service row.
    if (!servicos.isEmpty()) {
        // From column 42, "Prestação Direta" spans 42 to 57, "Concessão" 60 to 68 and "Permissão"
        // 71 to 79; the Sim/Não values below are laid at 48, 63 and 74 under them.
        out.text(42, QStringLiteral("Prestação Direta  Concessão  Permissão"));
        out.text(42, QStringLiteral("----------------  ---------  ---------"));
    }
    servicos.forEach([&] {
        out.line([&](ReportLine& l) {
            // Each row gets a fresh line of 80 blanks. The name is laid first, so a name longer
            // than 37 characters (columns 11 to 47) is overwritten from column 48 by the first
            // Sim/Não.
            ServiceLine line;
            const QVariant name = servicos.value(QStringLiteral("DescServPublico"));
            line.lay(11, name.isNull() ? QString() : name.toString());
            line.lay(48, simNao(servicos.value(QStringLiteral("PrestacaoDireta"))));
            line.lay(63, simNao(servicos.value(QStringLiteral("Concessao"))));
            line.lay(74, simNao(servicos.value(QStringLiteral("Permissao"))));
            l.text(line.text());
        });
    });
    out.blank();
}

}  // namespace

void gravaDadosMunicipio(ReportWriter& out)
{
    // Fetches one row that joins the general data with the municipality, its regions, its court
    // seat and its main economic activity; every item that does not come from a list reads its
    // fields from this row.
    const ReportQuery dados(out,
                            QStringLiteral("SELECT * FROM ((((DadosGerais "
                                           "INNER JOIN Municipios ON DadosGerais.CodigoMunicipio = "
                                           "Municipios.CodigoMunicipio) "
                                           "INNER JOIN RegioesAdm ON Municipios.CodigoRegiaoAdm = RegioesAdm.CodigoRegiaoAdm) "
                                           "INNER JOIN RegioesGoverno ON Municipios.CodigoRegiaoGov = "
                                           "RegioesGoverno.CodigoRegiaoGov) "
                                           "INNER JOIN SedeComarca ON Municipios.CodigoSedeComarca = "
                                           "SedeComarca.CodigoSedeComarca) "
                                           "INNER JOIN AtividadesEconomicas ON DadosGerais.CodigoAtivEconomica = "
                                           "AtividadesEconomicas.CodigoAtivEconomica "
                                           "WHERE DadosGerais.CodigoMunicipio = ? AND DadosGerais.AnoExercicio = ?"),
                            ReportQuery::currentKey());
    out.setCaption(QStringLiteral("Dados Gerais (pré-visualização de impressão)"));

    out.text(1, QStringLiteral("1 DADOS GERAIS DO MUNICÍPIO"));
    out.blank();
    // Heading and column pairs are numbered 1.1.1 to 1.1.4 in this order; each pair gives a
    // heading line, the value at column 10 and a blank line.
    constexpr std::pair<const char*, const char*> kNames[] = {
        {"Nome", "NomeMunicipio"},
        {"Região Administrativa", "DescRegiaoAdm"},
        {"Região do Governo", "DescRegiaoGov"},
        {"Sede da Comarca", "DescSedeComarca"},
    };
    int item = 0;
    for (const auto& [heading, column] : kNames) {
        ++item;
        out.line([&](ReportLine& l) {
            l.col(3).text(QStringLiteral("1.1.%1").arg(item)).col(10).text(QString::fromUtf8(heading));
        });
        out.line([&](ReportLine& l) { l.col(10).raw(dados.value(QLatin1String(column))); });
        out.blank();
    }

    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("1.2")).col(8).text(QStringLiteral("Área do Município:"));
        l.col(28).text(QStringLiteral("Urbana:")).col(37).text(AlinhaInteiro(dados.value(QStringLiteral("AreaUrbana"))));
        l.text(QStringLiteral(" km²"));
    });
    out.line([&](ReportLine& l) {
        l.col(28).text(QStringLiteral("Rural :")).col(37).text(AlinhaInteiro(dados.value(QStringLiteral("AreaRural"))));
        l.text(QStringLiteral(" km²"));
    });
    out.line([&](ReportLine& l) {
        // The total stays Null when either area is Null, and then prints as a single blank; a text
        // that is no number makes numberOf throw.
        const NullableNumber total =
            numberOf(dados.value(QStringLiteral("AreaUrbana"))) + numberOf(dados.value(QStringLiteral("AreaRural")));
        // Starting one column further left with width 10, the total ends at column 45, as the
        // urban and rural areas do (column 37 plus 9 characters). For example, urban 1.200 and
        // rural 3.400 give 4.600 with the same right edge.
        l.col(28).text(QStringLiteral("TOTAL :")).col(36).text(AlinhaInteiro(total.toVariant(), 10));
        l.text(QStringLiteral(" km²"));
    });
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("1.3")).col(8).text(QStringLiteral("Distância da Capital : "));
        l.col(37).text(AlinhaInteiro(dados.value(QStringLiteral("DistanciaCapital")))).text(QStringLiteral(" km"));
    });
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("1.4")).col(8).text(QStringLiteral("Distância KOL/UR     : "));
        l.col(37).text(AlinhaInteiro(dados.value(QStringLiteral("DistanciaSedeTC_UR")))).text(QStringLiteral(" km"));
    });
    out.blank();
    out.line([&](ReportLine& l) {
        l.col(3).text(QStringLiteral("1.5")).col(8).text(QStringLiteral("Principal Atividade Econômica : "));
        l.raw(dados.value(QStringLiteral("DescAtivEconomica")));
    });
    out.blank();

    // The sector table reads the same row, while the lists and services after it run their own
    // queries.
    gravaSetores(out, dados);
    gravaListas(out);
    gravaDemografia(out, dados);
    gravaServicosInteresseLocal(out);
}

void GravaDadosGerais(ReportWriter& out)
{
    gravaDadosMunicipio(out);
    gravaSaneamento(out);
    gravaAreasSociais(out);
}

}  // namespace printing
