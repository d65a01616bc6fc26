/*
 * Maps a network code to its column caption; codes 1 to 5 each have one, and any other code gets
 * an empty string.
 */
#include "questionnaire/social/Redes.h"

namespace social {

QString nomeRede(int codigo)
{
    switch (codigo) {
    case RedeMunicipio: return QStringLiteral("Município");
    case RedeEstado: return QStringLiteral("Estado");
    case RedeParticular: return QStringLiteral("Particular");
    case RedeUniao: return QStringLiteral("União");
    case RedeFilantropica: return QStringLiteral("Filantrópica");
    default: return QString();
    }
}

}  // namespace social
