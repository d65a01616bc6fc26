#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace social {

/// Everything the "Saúde" form shows, as it shows it: the texts of its boxes
/// (Brazilian number text, sources, base dates) and the law's date. The load
/// fills it from the four tables, the form shows it and collects it back,
/// the save writes it and the rule reads it.
struct SaudeRow {
    /// Networks shown: elements 0 to 3 (codes 1, 2, 3 and 5).
    static constexpr int kRedes = 4;
    /// Social-assistance areas: elements 0 to 5 (codes 1 to 6).
    static constexpr int kAreas = 6;
    /// The area element kept out of sight ("Educandário", code 3).
    static constexpr int kAreaSemUso = 2;

    // Item 1.15.1 and 1.15.5 (table Saude).
    QString leiFundoMunicipal;
    /// The law's date; an invalid date when none was stored.
    QDate dataLeiFundoMunicipal;
    QString qtdeCasoDoenca;
    QString coeficienteDoenca;
    QString qtdeHabitanteDoenca;
    QString qtdeObito;

    // Items 1.15.2 to 1.15.4 by network element (table SaudeMunicipio).
    std::array<QString, kRedes> qtdeUnidHospital;
    std::array<QString, kRedes> qtdeLeitoDisponivel;
    std::array<QString, kRedes> qtdeLeitoOcupado;
    std::array<QString, kRedes> fonteHospital;
    std::array<QString, kRedes> dataBaseHospital;
    std::array<QString, kRedes> qtdeConsultaAmbulatorial;
    std::array<QString, kRedes> qtdeInternacao;
    std::array<QString, kRedes> qtdePessoalTecnico;
    std::array<QString, kRedes> qtdePessoalApoio;
    std::array<QString, kRedes> fontePessoal;

    // Item 1.16 (table Seguranca).
    QString quadroAprovadoGuarda;
    QString quadroOcupadoGuarda;
    QString qtdeUnidPrisional;
    QString capacidadeUnidPrisional;
    QString ocupacaoMedia;
    QString fonteUnidPrisional;
    QString dataBaseUnidPrisional;
    QString qtdeOcupadoCivil;
    QString fonteOcupadoCivil;
    QString dataBaseOcupadoCivil;
    QString qtdeOcupadoMilitar;
    QString fonteOcupadoMilitar;
    QString dataBaseOcupadoMilitar;

    // Item 1.17 by area element (table SaudeAssistenciaSocial).
    std::array<QString, kAreas> qtdeAssistSocial;
    std::array<QString, kAreas> capacidadeAssistSocial;
};

/// The element of a network code (`CodigoResponsavel`): 0, 1 and 2 for the
/// codes 1, 2 and 3, 3 for code 5; -1 for a code the form does not show
/// (code 4, and any code outside 1 to 5).
int elementoRede(int codigo);
/// The network code of an element 0 to 3: 1, 2, 3 and 5.
int codigoRede(int elemento);
/// The element of an area code (`CodigoAreaAssistSocial`): code − 1 for the
/// codes 1 to 5, 5 ("Outros") for any other code.
int elementoArea(int codigo);
/// The area code of an element 0 to 5: element + 1.
int codigoArea(int elemento);

}  // namespace social
