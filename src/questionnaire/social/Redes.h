#pragma once

#include <QString>

namespace social {

/// Networks responsible for schools, hospitals and the like, by their code.
enum Responsavel {
    RedeMunicipio = 1,
    RedeEstado = 2,
    RedeParticular = 3,
    RedeUniao = 4,
    RedeFilantropica = 5,
};

/// The caption of a network's column (code 1 to 5): "Município", "Estado",
/// "Particular", "União", "Filantrópica".
QString nomeRede(int codigo);

}  // namespace social
