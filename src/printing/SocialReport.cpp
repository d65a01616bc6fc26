// Items 1.14 (education), 1.15 (health), 1.16 (public security) and 1.17
// (social assistance) of the general-data report, which close part 1.
#include "printing/GeneralDataReport.h"

#include "printing/ReportColumns.h"
#include "printing/ReportQuery.h"
#include "printing/ReportWriter.h"

namespace printing {

namespace {

/// The philanthropic network has no rates and no staff.
constexpr int kRedeFilantropica = 5;

/// A rate as the education table prints it: six characters and " %".
QString taxa(const QVariant& value)
{
    return AlinhaValor(value).right(6) + QStringLiteral(" %");
}

/// The number of a fund law: with thousands points, no blanks; `none`
/// when there is no positive number.
QString textoLei(const QVariant& lei, const QString& none)
{
    // Null, zero and negative numbers all give none. A positive number is aligned in nine places
    // and then trimmed of its padding.
    const NullableNumber number = numberOf(lei);
    if (number.isNull() || number.value() <= 0)
        return none;
    return AlinhaInteiro(lei, 9).trimmed();
}

// Writes an item's fund line from the first row of its area table.
void gravaFundo(ReportWriter& out, const ReportQuery& fundo, const QString& item, const QString& noLaw)
{
    // Without a row the item prints a single no-information line instead of the law line.
    if (fundo.isEmpty()) {
        out.line([&](ReportLine& l) { l.col(3).text(item + QStringLiteral("  Fundo Municipal - Sem Informações")); });
        return;
    }
    out.line([&](ReportLine& l) {
        // The law number (or noLaw), " de " and the law date are written as one statement, so a
        // failed read leaves none of them in the file.
        l.col(3).text(item + QStringLiteral("  Fundo Municipal - Lei nº "));
        l.text(textoLei(fundo.value(QStringLiteral("LeiFundoMunicipal")), noLaw)).text(QStringLiteral(" de "));
        l.format(fundo.value(QStringLiteral("DataLeiFundoMunicipal")), QStringLiteral("dd/mm/yyyy"));
    });
}

/// The network of the current row (0 when it cannot be read).
int rede(const ReportQuery& redes)
{
    // Temp1 is the network code aliased in the network queries; it is read so the philanthropic
    // network can be skipped.
    return redes.code(QStringLiteral("Temp1"));
}

// Writes item 1.14. The fund line and transfers come from the education row; four tables
// (enrolments, rates, schools, staff) come from one network query walked four times.
void gravaEducacao(ReportWriter& out)
{
    out.blank();
    out.text(3, QStringLiteral("1.14  Área da Educação - Dados do Exercício"));
    out.blank();
    // Declared const, so only its first row is read; that row feeds the fund line and the
    // transfers.
    const ReportQuery educacao(out,
                               QStringLiteral("SELECT * FROM Educacao WHERE Educacao.CodigoMunicipio = ? "
                                              "AND Educacao.AnoExercicio = ?"),
                               ReportQuery::currentKey());
    // Education passes no text in place of a missing law number.
    gravaFundo(out, educacao, QStringLiteral("1.14.1"), QString());
    // The transfers print 0 without an education row and for an empty value.
    platform::Money transfPara;
    platform::Money transfDe;
    // Both values are read before either is assigned, so a read that fails keeps both at their
    // default. A Null value also becomes a default Money.
    if (!educacao.isEmpty()) {
        out.run([&] {
            const NullableMoney para = moneyOf(educacao.value(QStringLiteral("TransfParaOutrasRedes")));
            const NullableMoney de = moneyOf(educacao.value(QStringLiteral("TransfDeOutrasRedes")));
            transfPara = para.isNull() ? platform::Money() : para.value();
            transfDe = de.isNull() ? platform::Money() : de.value();
        });
    }
    out.blank();

    ReportQuery redes(out,
                      QStringLiteral("SELECT EducacaoMunicipio.CodigoResponsavel AS Temp1, * FROM EducacaoMunicipio "
                                     "INNER JOIN Responsavel ON EducacaoMunicipio.CodigoResponsavel = "
                                     "Responsavel.CodigoResponsavel "
                                     "WHERE EducacaoMunicipio.CodigoMunicipio = ? "
                                     "AND EducacaoMunicipio.AnoExercicio = ? "
                                     "ORDER BY EducacaoMunicipio.CodigoResponsavel"),
                      ReportQuery::currentKey());
    // Kept for the transfers block, which is written only when at least one network row exists.
    const bool temRedes = !redes.isEmpty();

    out.text(3, QStringLiteral("1.14.2  Quantidade de Matrículas Escolares sob Responsabilidade"));
    out.blank();
    // The eight table columns, shared by both header rows, the dashes and each network's counts.
    constexpr int kColumns[] = {16, 27, 38, 50, 61, 72, 83, 94};
    const QStringList top = {QStringLiteral("Creche"), QStringLiteral("Pré-Escola"), QStringLiteral("Ensino"),
                             QStringLiteral("Ensino"), QStringLiteral("Ensino"), QStringLiteral("Educação"),
                             QStringLiteral("Supletivo"), QStringLiteral("Supletivo")};
    const QStringList bottom = {QString(), QString(), QStringLiteral("Fundamental"), QStringLiteral("Médio"),
                                QStringLiteral("Superior"), QStringLiteral("Especial"), QStringLiteral("1º Grau"),
                                QStringLiteral("2º Grau")};
    out.line([&](ReportLine& l) {
        for (int i = 0; i < 8; ++i)
            l.col(kColumns[i]).text(top.at(i));
    });
    // The second header row starts at index 2 because creche and pre-school have no second word.
    out.line([&](ReportLine& l) {
        for (int i = 2; i < 8; ++i)
            l.col(kColumns[i]).text(bottom.at(i));
    });
    out.line([&](ReportLine& l) {
        for (const int column : kColumns)
            l.col(column).text(QString(10, QLatin1Char('-')));
    });
    // The column names of the enrolment counts, in the order of kColumns.
    constexpr const char* kEnrolments[] = {
        "QtdeMatrEdInfantilCreche", "QtdeMatrEdInfantilPreEscola", "QtdeMatrEnsFundamental", "QtdeMatrEnsMedio",
        "QtdeMatrSuperior", "QtdeMatrEspecial", "QtdeMatrSupletivo1Grau", "QtdeMatrSupletivo2Grau",
    };
    // One line per network: its description at column 3, then its eight enrolment counts aligned
    // in nine places.
    redes.forEach([&] {
        out.line([&](ReportLine& l) {
            l.col(3).raw(redes.value(QStringLiteral("DescResponsavel")));
            for (int i = 0; i < 8; ++i)
                l.col(kColumns[i]).text(AlinhaInteiro(redes.value(QLatin1String(kEnrolments[i])), 9));
        });
    });
    out.blank();

    out.text(3, QStringLiteral("1.14.3  Dados de Aproveitamento"));
    out.blank();
    out.text(1, QStringLiteral("                 Aprovação   Evasão      Reprovação"));
    out.text(1, QStringLiteral("                 ----------  ----------  ----------"));
    // Reopened so this walk starts again at the first network; the previous walk left the query at
    // its end.
    redes.reopen();
    redes.forEach([&] {
        // The philanthropic network (code 5) is skipped here and in the staff table, but it is
        // still counted in enrolments and school units.
        if (rede(redes) == kRedeFilantropica)
            return;
        out.line([&](ReportLine& l) {
            l.col(3).raw(redes.value(QStringLiteral("DescResponsavel")));
            l.col(20).text(taxa(redes.value(QStringLiteral("PercentAprovacao"))));
            l.col(32).text(taxa(redes.value(QStringLiteral("PercentEvasao"))));
            l.col(44).text(taxa(redes.value(QStringLiteral("PercentReprovacao"))));
        });
    });
    // The transfers print only when there are networks. They come from the education row read
    // earlier and are 0 without one.
    if (temRedes) {
        out.blank();
        out.blank();
        out.text(8, QStringLiteral("Transferencias Rede Municipal"));
        out.blank();
        out.line([&](ReportLine& l) {
            // The Money is turned into a double so it can be aligned as a whole number.
            l.col(13).text(QStringLiteral("Para outras redes")).col(33).text(AlinhaInteiro(transfPara.toDouble(), 9));
        });
        out.line([&](ReportLine& l) {
            l.col(13).text(QStringLiteral("De outras redes")).col(33).text(AlinhaInteiro(transfDe.toDouble(), 9));
        });
        out.blank();
        out.blank();
    }

    out.text(3, QStringLiteral("1.14.4  Quantidade de Unidades Escolares"));
    out.blank();
    // Reopened again, for the school-unit counts.
    redes.reopen();
    redes.forEach([&] {
        out.line([&](ReportLine& l) {
            l.col(3).raw(redes.value(QStringLiteral("DescResponsavel")));
            l.col(16).text(AlinhaInteiro(redes.value(QStringLiteral("QtdeUnidEscolar")), 9));
        });
    });
    out.blank();

    out.text(3, QStringLiteral("1.14.5  Dados de Pessoal Ocupado na Educação(em Quantidade)"));
    out.blank();
    out.line([](ReportLine& l) { l.col(27).text(QStringLiteral("Docente")).col(37).text(QStringLiteral("Administrativo/Apoio")); });
    out.line([](ReportLine& l) { l.col(25).text(QString(9, QLatin1Char('-'))).col(37).text(QString(20, QLatin1Char('-'))); });
    redes.reopen();
    redes.forEach([&] {
        if (rede(redes) == kRedeFilantropica)
            return;
        out.line([&](ReportLine& l) {
            l.col(8).raw(redes.value(QStringLiteral("DescResponsavel")));
            l.col(25).text(AlinhaInteiro(redes.value(QStringLiteral("QtdePesOcupDocente")), 9));
            l.col(48).text(AlinhaInteiro(redes.value(QStringLiteral("QtdePesOcupAdmApoio")), 9));
        });
    });
}

// Follows the education item's pattern: a fund line from the health row, three walks over the
// health networks (each after a reopen), then a disease line from the health row.
void gravaSaude(ReportWriter& out)
{
    out.blank();
    out.text(3, QStringLiteral("1.15  Área da Saude - Dados do Exercício"));
    out.blank();
    const ReportQuery saude(out,
                            QStringLiteral("SELECT * FROM Saude WHERE Saude.CodigoMunicipio = ? "
                                           "AND Saude.AnoExercicio = ?"),
                            ReportQuery::currentKey());
    // Without a positive law number, a single blank stands in its place.
    gravaFundo(out, saude, QStringLiteral("1.15.1"), QStringLiteral(" "));
    out.blank();

    ReportQuery redes(out,
                      QStringLiteral("SELECT SaudeMunicipio.CodigoResponsavel AS Temp1, * FROM SaudeMunicipio "
                                     "INNER JOIN Responsavel ON SaudeMunicipio.CodigoResponsavel = "
                                     "Responsavel.CodigoResponsavel "
                                     "WHERE SaudeMunicipio.CodigoMunicipio = ? AND SaudeMunicipio.AnoExercicio = ? "
                                     "ORDER BY SaudeMunicipio.CodigoResponsavel"),
                      ReportQuery::currentKey());
    // Writes a fixed header text from column 1.
    const auto literal = [&](const char* text) { out.text(1, QString::fromUtf8(text)); };

    out.text(3, QStringLiteral("1.15.2  Unidades Hospitalares e Leitos à Disposição e Ocupados"));
    out.blank();
    literal("                                    Nº Leitos");
    literal("                      Nº Nº Leitos  Ocupados");
    literal("                Unidades Disponíveis (Média) Fonte                          Dt Base");
    literal("               --------- --------- --------- ------------------------------ ----------");
    // Each hospital line puts counts at columns 16, 26 and 36, the source at 46 and the base date
    // at 77 as dd/mm/yyyy.
    redes.forEach([&] {
        out.line([&](ReportLine& l) {
            l.col(3).raw(redes.value(QStringLiteral("DescResponsavel")));
            l.col(16).text(AlinhaInteiro(redes.value(QStringLiteral("QtdeUnidHospital")), 9));
            l.col(26).text(AlinhaInteiro(redes.value(QStringLiteral("QtdeLeitoDisponivel")), 9));
            l.col(36).text(AlinhaInteiro(redes.value(QStringLiteral("QtdeLeitoOcupado")), 9));
            l.col(46).raw(redes.value(QStringLiteral("FonteHospital")));
            l.col(77).format(redes.value(QStringLiteral("DataBaseHospital")), QStringLiteral("dd/mm/yyyy"));
        });
    });
    out.blank();

    out.text(3, QStringLiteral("1.15.3  Quantidade de Atendimentos"));
    out.blank();
    literal("                      Consultas");
    literal("                  Ambulatoriais     Internações");
    literal("                  -------------     -----------");
    // Reopened for the attendance counts, since the hospital walk left the query at its end.
    redes.reopen();
    redes.forEach([&] {
        out.line([&](ReportLine& l) {
            l.col(3).raw(redes.value(QStringLiteral("DescResponsavel")));
            l.col(23).text(AlinhaInteiro(redes.value(QStringLiteral("QtdeConsultaAmbulatorial")), 9));
            l.col(39).text(AlinhaInteiro(redes.value(QStringLiteral("QtdeInternacao")), 9));
        });
    });
    out.blank();

    out.text(3, QStringLiteral("1.15.4  Quantidade de Pessoal Ocupado"));
    out.blank();
    literal("                  Técnico   De Apoio  Fonte");
    literal("                ---------  ---------  ------------------------------");
    redes.reopen();
    redes.forEach([&] {
        out.line([&](ReportLine& l) {
            l.col(3).raw(redes.value(QStringLiteral("DescResponsavel")));
            l.col(17).text(AlinhaInteiro(redes.value(QStringLiteral("QtdePessoalTecnico")), 9));
            l.col(28).text(AlinhaInteiro(redes.value(QStringLiteral("QtdePessoalApoio")), 9));
            l.col(39).raw(redes.value(QStringLiteral("FontePessoal")));
        });
    });
    out.blank();

    out.text(3, QStringLiteral("1.15.5  Doenças de Notificação Compulsória"));
    out.blank();
    literal("            Número     Coeficiente     Quantidade     Número   ");
    literal("            de Casos   de Incidência   de Habitantes  de Óbitos");
    literal("            ---------  --------------  -------------  ---------");
    // The disease figures come from the first health row only; without that row nothing is written
    // below the header.
    if (!saude.isEmpty()) {
        out.line([&](ReportLine& l) {
            l.col(13).text(AlinhaInteiro(saude.value(QStringLiteral("QtdeCasoDoenca")), 9));
            // The coefficient keeps its last six characters, as a rate does.
            l.col(32).text(AlinhaValor(saude.value(QStringLiteral("CoeficienteDoenca"))).right(6));
            l.col(44).text(AlinhaInteiro(saude.value(QStringLiteral("QtdeHabitanteDoenca")), 9));
            l.col(55).text(AlinhaInteiro(saude.value(QStringLiteral("QtdeObito")), 9));
        });
    }
}

// Writes item 1.16 from the first security row: prison units, the municipal guard, and staff by
// kind.
void gravaSeguranca(ReportWriter& out)
{
    out.blank();
    out.text(3, QStringLiteral("1.16  Área da Segurança Pública - Dados do Exercício"));
    out.blank();
    const ReportQuery seguranca(out,
                                QStringLiteral("SELECT * FROM Seguranca WHERE Seguranca.CodigoMunicipio = ? "
                                               "AND Seguranca.AnoExercicio = ?"),
                                ReportQuery::currentKey());
    // With no row the item prints one notice and returns, skipping every subheading below.
    if (seguranca.isEmpty()) {
        out.text(11, QStringLiteral("Informações não preenchidas"));
        return;
    }
    // value reads a column of the first security row. count writes a label at column 13 with the
    // aligned count right after it.
    const auto value = [&](const char* column) { return seguranca.value(QLatin1String(column)); };
    const auto count = [&](const char* label, const char* column) {
        out.line([&](ReportLine& l) { l.col(13).text(QString::fromUtf8(label)).text(AlinhaInteiro(value(column), 9)); });
    };
    out.text(11, QStringLiteral("Unidades Prisionais"));
    out.blank();
    count("Quantidade     : ", "QtdeUnidPrisional");
    count("Capacidade     : ", "CapacidadeUnidPrisional");
    count("Ocupação Média : ", "OcupacaoMedia");
    out.line([&](ReportLine& l) { l.col(13).text(QStringLiteral("Fonte          : ")).raw(value("FonteUnidPrisional")); });
    out.line([&](ReportLine& l) {
        l.col(13).text(QStringLiteral("Data Base      : ")).format(value("DataBaseUnidPrisional"), QStringLiteral("dd/mm/yyyy"));
    });
    out.blank();
    out.text(11, QStringLiteral("Guarda Civil Municipal"));
    out.blank();
    count("Quadro Aprovado: ", "QuadroAprovadoGuarda");
    count("Quadro Ocupado : ", "QuadroOcupadoGuarda");
    out.blank();
    out.text(11, QStringLiteral("Pessoal Ocupado    "));
    out.blank();
    out.text(22, QStringLiteral("Quantidade  Fonte                           Data Base "));
    out.text(22, QStringLiteral("----------  ------------------------------  ----------"));
    // Each entry holds a row label, then the columns of its count, source and base date.
    constexpr std::tuple<const char*, const char*, const char*, const char*> kStaff[] = {
        {"Civil  ", "QtdeOcupadoCivil", "FonteOcupadoCivil", "DataBaseOcupadoCivil"},
        {"Militar", "QtdeOcupadoMilitar", "FonteOcupadoMilitar", "DataBaseOcupadoMilitar"},
    };
    // count_ has a trailing underscore so it does not hide the count lambda above.
    for (const auto& [label, count_, source, date] : kStaff) {
        out.line([&](ReportLine& l) {
            // The count goes at column 23, the source at 34 and the date at 66.
            l.col(13).text(QString::fromUtf8(label)).col(23).text(AlinhaInteiro(value(count_), 9));
            l.col(34).raw(value(source)).col(66).format(value(date), QStringLiteral("dd/mm/yyyy"));
        });
    }
}

// Writes item 1.17: one line per assistance area with its count and capacity.
void gravaAssistenciaSocial(ReportWriter& out)
{
    out.blank();
    out.text(3, QStringLiteral("1.17  Área de Assistência Social - Dados do Exercício"));
    out.blank();
    out.text(37, QStringLiteral("Quantidade   Capacidade"));
    out.text(37, QStringLiteral("----------   ----------"));
    // Areas come in code order. With no row, only the header and the closing blanks are written.
    ReportQuery areas(out,
                      QStringLiteral("SELECT SaudeAssistenciaSocial.QtdeAssistSocial, "
                                     "SaudeAssistenciaSocial.CapacidadeAssistSocial, "
                                     "AreasAssistenciaSocial.DescAssistSocial FROM SaudeAssistenciaSocial "
                                     "INNER JOIN AreasAssistenciaSocial ON SaudeAssistenciaSocial.CodigoAreaAssistSocial = "
                                     "AreasAssistenciaSocial.CodigoAreaAssistSocial "
                                     "WHERE SaudeAssistenciaSocial.CodigoMunicipio = ? "
                                     "AND SaudeAssistenciaSocial.AnoExercicio = ? "
                                     "ORDER BY SaudeAssistenciaSocial.CodigoAreaAssistSocial"),
                      ReportQuery::currentKey());
    areas.forEach([&] {
        out.line([&](ReportLine& l) {
            // The description goes at column 11, the count at 38 and the capacity at 51.
            l.col(11).raw(areas.value(QStringLiteral("DescAssistSocial")));
            l.col(38).text(AlinhaInteiro(areas.value(QStringLiteral("QtdeAssistSocial")), 9));
            l.col(51).text(AlinhaInteiro(areas.value(QStringLiteral("CapacidadeAssistSocial")), 9));
        });
    });
    out.blank();
    out.blank();
}

}  // namespace

// Writes items 1.14 to 1.17 in order. Each item begins with its own blank line and runs its own
// queries for the current municipality and exercise.
void gravaAreasSociais(ReportWriter& out)
{
    gravaEducacao(out);
    gravaSaude(out);
    gravaSeguranca(out);
    gravaAssistenciaSocial(out);
}

}  // namespace printing
