// Items 1.12 (sanitation) and 1.13 (housing units) of the general-data
// report, from the answers of the public-services form.
#include "printing/GeneralDataReport.h"

#include "printing/ReportColumns.h"
#include "printing/ReportQuery.h"
#include "printing/ReportWriter.h"

namespace printing {

namespace {

/// A percentage in six characters (100,00 fills them), one blank for Null.
QString percentual(const QVariant& value)
{
    // right(6) keeps the rightmost six characters of the aligned value, so any padding beyond six
    // is dropped.
    return AlinhaValor(value).right(6);
}

/// The kind of service of the current row (0 when it cannot be read).
int codigoDe(const ReportQuery& rows)
{
    return rows.code(QStringLiteral("CodigoTipoServPub"));
}

void gravaAguaEsgoto(ReportWriter& out, ReportQuery& agua)
{
    agua.forEach([&] {
        // The code is read once per row, before any line. A code that cannot be read gives 0, and
        // the row then prints under 1.12.9 with its description.
        const int codigo = codigoDe(agua);
        out.line([&](ReportLine& l) {
            // Codes 1 and 2 have fixed labels; any other code takes its description from
            // TipoServicoPublico.
            if (codigo == 1)
                l.col(3).text(QStringLiteral("1.12.1  Água"));
            else if (codigo == 2)
                l.col(3).text(QStringLiteral("1.12.2  Esgoto"));
            else
                l.col(3).text(QStringLiteral("1.12.9  ")).raw(agua.value(QStringLiteral("DescServPublico")));
        });
        out.blank();
        // Water is feminine in the labels, sewage and the rest masculine.
        const bool feminino = codigo == 1;
        // Each pair is a label and the column its percentage is read from.
        const std::pair<QString, const char*> percentages[] = {
            {feminino ? QStringLiteral("Tratada                                   : ")
                      : QStringLiteral("Tratado                                   : "),
             "PercentTratado"},
            {feminino ? QStringLiteral("Não Tratada                               : ")
                      : QStringLiteral("Não Tratado                               : "),
             "PercentNaoTratado"},
        };
        for (const auto& [label, column] : percentages) {
            out.line([&](ReportLine& l) {
                // The label goes at column 13, the six-character percentage at column 66, then "
                // %".
                l.col(13).text(label).col(66).text(percentual(agua.value(QLatin1String(column)))).text(QStringLiteral(" %"));
            });
        }
        out.line([&](ReportLine& l) {
            l.col(13).text(QStringLiteral("Extensão da Rede                          : ")).col(60);
            // The length is aligned as a whole number, cut to its last 14 characters and followed
            // by " km".
            l.text(AlinhaInteiro(agua.value(QStringLiteral("ExtensaoRedeKm"))).right(14)).text(QStringLiteral(" km"));
        });
        constexpr std::pair<const char*, const char*> kConnections[] = {
            {"Quantidade de Ligações Residenciais       : ", "QtdeLigResidencial"},
            {"Quantidade de Ligações Comerciais         : ", "QtdeLigComercial"},
            {"Quantidade de Ligações Industriais        : ", "QtdeLigIndustrial"},
            {"Quantidade de Ligações em Imóveis Públicos: ", "QtdeLigImovelPublic"},
        };
        // The connection counts share the label column and put the count at column 60.
        for (const auto& [label, column] : kConnections) {
            out.line([&](ReportLine& l) {
                l.col(13).text(QString::fromUtf8(label)).col(60).text(AlinhaInteiro(agua.value(QLatin1String(column))));
            });
        }
        // A blank line closes each service, and one more follows the last.
        out.blank();
    });
    out.blank();
}

void gravaLixoRuas(ReportWriter& out)
{
    // A query of its own, separate from the water one, read once in order of service code.
    ReportQuery lixo(out,
                     QStringLiteral("SELECT ServicoPublicoLixoRuas.CodigoTipoServPub, "
                                    "ServicoPublicoLixoRuas.PercentAdmDireta, "
                                    "ServicoPublicoLixoRuas.PercentEmpresaAutarquia, "
                                    "ServicoPublicoLixoRuas.PercentEmpresaPrivada, "
                                    "ServicoPublicoLixoRuas.PercentPopNaoAtendida, TipoServicoPublico.DescServPublico "
                                    "FROM ServicoPublicoLixoRuas INNER JOIN TipoServicoPublico "
                                    "ON ServicoPublicoLixoRuas.CodigoTipoServPub = TipoServicoPublico.CodigoTipoServPub "
                                    "WHERE ServicoPublicoLixoRuas.CodigoMunicipio = ? "
                                    "AND ServicoPublicoLixoRuas.AnoExercicio = ? "
                                    "ORDER BY ServicoPublicoLixoRuas.CodigoTipoServPub"),
                     ReportQuery::currentKey());
    // The label of each block's last line. It is 47 blanks until code 4 or 5 sets it, and rows
    // with any other code keep the label of the row before.
    QString ultimoRotulo(47, QLatin1Char(' '));
    lixo.forEach([&] {
        const int codigo = codigoDe(lixo);
        // Code 4 opens garbage collection and code 5 street sweeping, with a blank line before it.
        // Each sets the label of its unserved share.
        if (codigo == 4) {
            // The twelve blanks take the place of a column, since the line that prints this label
            // has no col call before it.
            ultimoRotulo = QString(12, QLatin1Char(' ')) + QStringLiteral("População Não Atendida                    : ");
            out.text(3, QStringLiteral("1.12.3  Coleta de lixo"));
        } else if (codigo == 5) {
            ultimoRotulo = QString(12, QLatin1Char(' ')) + QStringLiteral("Área Urbana não Atendida                  : ");
            out.blank();
            out.text(3, QStringLiteral("1.12.4  Varrição de ruas"));
        } else {
            out.line([&](ReportLine& l) {
                l.col(3).text(QStringLiteral("1.12.9  ")).raw(lixo.value(QStringLiteral("DescServPublico")));
            });
        }
        out.blank();
        constexpr std::pair<const char*, const char*> kShares[] = {
            {"Administração Direta                      : ", "PercentAdmDireta"},
            {"Empresa ou Autarquia Municipal            : ", "PercentEmpresaAutarquia"},
            {"Empresa Privada                           : ", "PercentEmpresaPrivada"},
        };
        // Three shares at column 60, each followed by " %".
        for (const auto& [label, column] : kShares) {
            out.line([&](ReportLine& l) {
                l.col(13).text(QString::fromUtf8(label)).col(60).text(percentual(lixo.value(QLatin1String(column))));
                l.text(QStringLiteral(" %"));
            });
        }
        out.line([&](ReportLine& l) {
            // The unserved share, labelled by ultimoRotulo, which starts the line.
            l.text(ultimoRotulo).col(60).text(percentual(lixo.value(QStringLiteral("PercentPopNaoAtendida"))));
            l.text(QStringLiteral(" %"));
        });
    });

    out.blank();
    out.text(3, QStringLiteral("1.12.5  Destinação final do lixo"));
    ReportQuery destino(out,
                        QStringLiteral("SELECT ServicoPublicoDestinoLixo.CodigoServPubDestLixo, "
                                       "ServicoPublicoDestinoLixo.Percentual, ServicoPublicoLixo.DescDestLixo "
                                       "FROM ServicoPublicoDestinoLixo INNER JOIN ServicoPublicoLixo "
                                       "ON ServicoPublicoDestinoLixo.CodigoServPubDestLixo = "
                                       "ServicoPublicoLixo.CodigoServPubDestLixo "
                                       "WHERE ServicoPublicoDestinoLixo.CodigoMunicipio = ? "
                                       "AND ServicoPublicoDestinoLixo.AnoExercicio = ? "
                                       "ORDER BY ServicoPublicoDestinoLixo.CodigoServPubDestLixo"),
                        ReportQuery::currentKey());
    // The blank before the destinations is written only when there is a row, so with no rows only
    // the closing blank follows the title.
    if (!destino.isEmpty())
        out.blank();
    destino.forEach([&] {
        out.line([&](ReportLine& l) {
            // The description goes at column 13, the colon at 55 and the percentage at 60.
            l.col(13).raw(destino.value(QStringLiteral("DescDestLixo"))).col(55).text(QStringLiteral(": "));
            l.col(60).text(percentual(destino.value(QStringLiteral("Percentual")))).text(QStringLiteral(" %"));
        });
    });
    out.blank();
}

void gravaInvestimentos(ReportWriter& out, ReportQuery& agua)
{
    // The header is written once; each row then adds a blank, a system name and three investment
    // lines.
    out.text(3, QStringLiteral("1.12.6  Investimentos Realizados"));
    agua.forEach([&] {
        const int codigo = codigoDe(agua);
        out.blank();
        out.line([&](ReportLine& l) {
            // Only codes 1 and 2 have a system name; other codes get 32 blanks at column 13 in its
            // place.
            if (codigo == 1)
                l.col(13).text(QStringLiteral("Sistema de Abastecimento de Água"));
            else if (codigo == 2)
                l.col(13).text(QStringLiteral("Sistema de Esgoto"));
            else
                l.col(13).blanks(32);
        });
        out.blank();
        constexpr std::pair<const char*, const char*> kInvestments[] = {
            {"Em Obras e Ampliações     : R$ ", "InvestObrasAmpliacoes"},
            {"Em Reformas               : R$ ", "InvestReformas"},
            {"Em Máquinas e Equipamentos: R$ ", "InvestMaqEquipto"},
        };
        for (const auto& [label, column] : kInvestments) {
            out.line([&](ReportLine& l) {
                // The label goes at column 16 and the aligned amount at column 47.
                l.col(16).text(QString::fromUtf8(label)).col(47).text(AlinhaValor(agua.value(QLatin1String(column))));
            });
        }
    });
}

void gravaTarifas(ReportWriter& out, ReportQuery& agua)
{
    // Each row starts with a blank line. Only codes 1 (item 1.12.7) and 2 (item 1.12.8) print
    // more, so other services add just that blank.
    agua.forEach([&] {
        const int codigo = codigoDe(agua);
        out.blank();
        if (codigo == 1) {
            out.text(3, QStringLiteral("1.12.7  Sistema de Cobrança de Tarifa de Água"));
            out.blank();
            out.text(13, QStringLiteral("Única"));
            out.blank();
            out.line([&](ReportLine& l) {
                // The value follows the label directly, with no column of its own.
                l.col(13).text(QStringLiteral("  Valor por mês             - R$: "));
                l.text(AlinhaValor(agua.value(QStringLiteral("TarifaUnica"))));
            });
            out.blank();
            out.text(13, QStringLiteral("Por Faixa de Consumo"));
            out.blank();
            out.line([&](ReportLine& l) {
                l.col(13).text(QStringLiteral("   Faixa Inicial                : ")).col(47);
                // The initial band is cut to six characters and followed by " m³".
                l.text(AlinhaInteiro(agua.value(QStringLiteral("FaixaInicialConsumo"))).right(6)).text(QStringLiteral(" m³"));
            });
            out.line([&](ReportLine& l) {
                l.col(13).text(QStringLiteral("   Valor para faixa inicial - R$: "));
                l.text(AlinhaValor(agua.value(QStringLiteral("ValorFaixaInicial"))));
            });
        } else if (codigo == 2) {
            out.text(3, QStringLiteral("1.12.8  Sistema de Cobrança de Tarifa de Esgoto"));
            out.blank();
            out.line([&](ReportLine& l) {
                l.col(13).text(QStringLiteral("   Única - Valor por mês      R$: "));
                l.text(AlinhaValor(agua.value(QStringLiteral("TarifaUnica"))));
            });
            out.line([&](ReportLine& l) {
                l.col(13).text(QStringLiteral("   Sobre o consumo de água      : ")).col(47);
                l.text(AlinhaValor(agua.value(QStringLiteral("PercentConsumoAgua")))).text(QStringLiteral(" %"));
            });
        }
    });
    out.blank();
}

}  // namespace

// Writes item 1.12 in a fixed order: water and sewage, garbage and streets with their destination,
// then investments and tariffs. Item 1.13 follows.
void gravaSaneamento(ReportWriter& out)
{
    out.text(3, QStringLiteral("1.12  Saneamento Básico - Dados do Exercício"));
    out.blank();
    // Read three times, each time from its first row: run again each time.
    ReportQuery agua(out,
                     QStringLiteral("SELECT * FROM ServicoPublicoAguaEsgoto INNER JOIN TipoServicoPublico "
                                    "ON ServicoPublicoAguaEsgoto.CodigoTipoServPub = TipoServicoPublico.CodigoTipoServPub "
                                    "WHERE ServicoPublicoAguaEsgoto.CodigoMunicipio = ? "
                                    "AND ServicoPublicoAguaEsgoto.AnoExercicio = ? "
                                    "ORDER BY ServicoPublicoAguaEsgoto.CodigoTipoServPub"),
                     ReportQuery::currentKey());
    gravaAguaEsgoto(out, agua);
    gravaLixoRuas(out);
    // forEach leaves the query past its last row. Without reopen the next walk would meet eof at
    // once and print no rows.
    agua.reopen();
    gravaInvestimentos(out, agua);
    agua.reopen();
    gravaTarifas(out, agua);

    out.text(3, QStringLiteral("1.13  Unidades Habitacionais Produzidas - Dados do Exercício"));
    out.blank();
    ReportQuery habitacao(out,
                          QStringLiteral("SELECT QtdeUnidHabEstado, QtdeUnidHabMunicipal FROM ServicoPublico "
                                         "WHERE ServicoPublico.CodigoMunicipio = ? "
                                         "AND ServicoPublico.AnoExercicio = ?"),
                          ReportQuery::currentKey());
    // Only the first row is read. With no row, item 1.13 keeps only its title and a blank line.
    if (!habitacao.isEmpty()) {
        out.line([&](ReportLine& l) {
            l.col(11).text(QStringLiteral("Por agente Estadual  : "));
            l.text(AlinhaInteiro(habitacao.value(QStringLiteral("QtdeUnidHabEstado"))));
        });
        out.line([&](ReportLine& l) {
            l.col(11).text(QStringLiteral("Por agente Municipal : "));
            l.text(AlinhaInteiro(habitacao.value(QStringLiteral("QtdeUnidHabMunicipal"))));
        });
    }
}

}  // namespace printing
