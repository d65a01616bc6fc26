#pragma once

#include <QString>

#include <array>

namespace services {

/// Everything the "Serviços Públicos" form shows, as it shows it: the
/// service boxes of item 1.11 and the text of every number box (Brazilian
/// number text). The load fills it from the five tables, the form shows it
/// and collects it back, the save writes it and the rules read it.
struct ServicosPublicosRow {
    /// Ways a service is provided: "Prestação Direta", "Concessão", "Permissão".
    static constexpr int kWays = 3;
    static constexpr int kServices = 7;
    static constexpr int kBoxes = kWays * kServices;
    static constexpr int kDestinations = 6;

    /// chkServicoPublico(0..20): box 3 × (service − 1) + way.
    std::array<bool, kBoxes> servico{};
    /// Services (1..7 at 0..6) whose row the load found; only those set
    /// their detail group.
    std::array<bool, kServices> servicoLido{};

    // Item 1.12 and 1.12.6 to 1.12.8: element 0 water, 1 sewage.
    std::array<QString, 2> percentTratado;
    std::array<QString, 2> percentNaoTratado;
    std::array<QString, 2> extensaoRedeKm;
    std::array<QString, 2> qtdeLigResidencial;
    std::array<QString, 2> qtdeLigComercial;
    std::array<QString, 2> qtdeLigIndustrial;
    std::array<QString, 2> qtdeLigImovelPublic;
    std::array<QString, 2> investObrasAmpliacoes;
    std::array<QString, 2> investReformas;
    std::array<QString, 2> investMaqEquipto;
    std::array<QString, 2> tarifaUnica;
    QString faixaInicialConsumo;  // water only
    QString valorFaixaInicial;    // water only
    QString percentConsumoAgua;   // sewage only

    // Items 1.12.3 and 1.12.4: element 0 garbage collection, 1 street sweeping.
    std::array<QString, 2> percentAdmDireta;
    std::array<QString, 2> percentEmpresaAutarquia;
    std::array<QString, 2> percentEmpresaPrivada;
    std::array<QString, 2> percentPopNaoAtendida;

    // Item 1.12.5: element d − 1 is destination d.
    std::array<QString, kDestinations> destinoLixo;

    // Item 1.13.
    QString qtdeUnidHabEstado;
    QString qtdeUnidHabMunicipal;
};

/// Service codes of item 1.11.
enum Servico {
    Agua = 1,
    Esgoto = 2,
    ColetaLixo = 3,
    VarricaoRuas = 4,
    TransporteColetivo = 5,
    TransporteEscolar = 6,
    RecreativosCulturais = 7,
};

/// Whether at least one of the three boxes of a service (1..7) is ticked.
bool servicoPrestado(const ServicosPublicosRow& row, int servico);
/// Whether any box of item 1.11 is ticked.
bool algumServicoPrestado(const ServicosPublicosRow& row);

/// Puts "0" into every detail box of the sanitation services (1 to 4) that
/// have no box ticked, as the save stores them.
void limpaServicosNaoPrestados(ServicosPublicosRow& row);

}  // namespace services
