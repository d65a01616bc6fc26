#pragma once

#include <QString>

#include <optional>

namespace general {

/// The general-data row of a municipality and exercise, as the form reads
/// and writes it. A number is empty when its column is Null; a date or a
/// source is the empty text when its column is Null (an empty date is
/// written back as Null).
struct DadosGeraisRow {
    std::optional<double> areaRural;
    std::optional<double> areaUrbana;
    std::optional<double> distanciaCapital;
    std::optional<double> distanciaSedeTC_UR;
    QString codigoAtivEconomica;  // "0000" pattern; empty when Null

    std::optional<double> qtdeEstabelecIndustrial;
    std::optional<double> qtdeEmpregadoIndustrial;
    QString fonteIndustrial;
    std::optional<double> qtdeEstabelecComercial;
    std::optional<double> qtdeEmpregadoComercial;
    QString fonteComercial;
    std::optional<double> qtdeEstabelecServico;
    std::optional<double> qtdeEmpregadoServico;
    QString fonteServico;

    std::optional<double> populacaoUrbana;
    QString fontePopulacaoUrbana;
    QString dataBasePopulacaoUrbana;
    std::optional<double> populacaoRural;
    QString fontePopulacaoRural;
    QString dataBasePopulacaoRural;
    std::optional<double> populacaoInfantil;
    QString fontePopulacaoInfantil;
    QString dataBasePopulacaoInfantil;

    std::optional<double> totalEleitores;
    QString fontePopulacaoEleitoral;
    QString dataBasePopulacaoEleitoral;
};

}  // namespace general
