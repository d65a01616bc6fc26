/*
 * Converts stored network and area codes to SaudeRow array elements and back.
 */
#include "questionnaire/social/SaudeRow.h"

namespace social {

int elementoRede(int codigo)
{
    switch (codigo) {
    case 1:
    case 2:
    case 3:
        return codigo - 1;
    case 5:
        return 3;
    default:
        return -1;
    }
}

int codigoRede(int elemento)
{
    // Skips code 4: element 3 gives 5, matching elementoRede(5) giving 3.
    return elemento < 3 ? elemento + 1 : elemento + 2;
}

int elementoArea(int codigo)
{
    return codigo >= 1 && codigo <= 5 ? codigo - 1 : 5;
}

int codigoArea(int elemento)
{
    return elemento + 1;
}

}  // namespace social
