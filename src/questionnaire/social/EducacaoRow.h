#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace social {

/// Everything the "Educação" form shows, as it shows it (Brazilian number
/// text). Element e of a network array belongs to the network of code
/// e + 1. The load fills it, the form shows it and collects it back, the
/// save writes it and the rule reads it. An empty text is a box the load
/// did not fill (a network without a lookup row).
struct EducacaoRow {
    /// Networks with enrolments and school units: codes 1 to 5.
    static constexpr int kRedes = 5;
    /// Networks with rates and staff: codes 1 to 4.
    static constexpr int kRedesTaxas = 4;
    /// The enrolment rows of item 1.14.2.
    static constexpr int kMatriculas = 8;

    QString leiFundoMunicipal;
    /// The law's date; the load gives 1 January of the exercise when none
    /// is stored.
    QDate dataLeiFundoMunicipal;
    QString transfParaOutrasRedes;
    QString transfDeOutrasRedes;

    /// Enrolments: [row][element], the rows in screen order (crèche,
    /// pre-school, fundamental, secondary, higher, special, supplementary
    /// first and second level).
    std::array<std::array<QString, kRedes>, kMatriculas> matriculas;
    std::array<QString, kRedes> unidEscolar;

    std::array<QString, kRedesTaxas> percentAprovacao;
    std::array<QString, kRedesTaxas> percentEvasao;
    std::array<QString, kRedesTaxas> percentReprovacao;
    std::array<QString, kRedesTaxas> pesOcupDocente;
    std::array<QString, kRedesTaxas> pesOcupAdmApoio;
};

/// The elements of the network columns in their order on the screen: the
/// third column holds the union (code 4), the fourth the private schools
/// (code 3).
inline constexpr std::array<int, EducacaoRow::kRedes> kColunasRedes = {0, 1, 3, 2, 4};
inline constexpr std::array<int, EducacaoRow::kRedesTaxas> kColunasRedesTaxas = {0, 1, 3, 2};

}  // namespace social
