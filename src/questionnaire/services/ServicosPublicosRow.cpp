/*
 * Small helpers over the form's row: whether one service has any of its three ways ticked, whether
 * item 1.11 has any box ticked at all, and putting zeros into the detail boxes of sanitation
 * services left unticked. A service's boxes start at 3 × (code − 1), and the way is added to that.
 */
#include "questionnaire/services/ServicosPublicosRow.h"

#include <algorithm>

namespace services {

bool servicoPrestado(const ServicosPublicosRow& row, int servico)
{
    // For example, street sweeping (code 4) starts at box 9, so its boxes are 9, 10 and 11; at()
    // throws std::out_of_range for a code outside 1 to 7.
    const int first = ServicosPublicosRow::kWays * (servico - 1);
    for (int way = 0; way < ServicosPublicosRow::kWays; ++way) {
        if (row.servico.at(first + way))
            return true;
    }
    return false;
}

bool algumServicoPrestado(const ServicosPublicosRow& row)
{
    return std::any_of(row.servico.begin(), row.servico.end(), [](bool ticked) { return ticked; });
}

void limpaServicosNaoPrestados(ServicosPublicosRow& row)
{
    const QString zero = QStringLiteral("0");
    const auto clearSanitation = [&](int e) {
        for (auto* column : {&row.percentTratado, &row.percentNaoTratado, &row.extensaoRedeKm,
                             &row.qtdeLigResidencial, &row.qtdeLigComercial, &row.qtdeLigIndustrial,
                             &row.qtdeLigImovelPublic, &row.investObrasAmpliacoes, &row.investReformas,
                             &row.investMaqEquipto, &row.tarifaUnica}) {
            (*column)[e] = zero;
        }
    };
    const auto clearProviders = [&](int e) {
        for (auto* column : {&row.percentAdmDireta, &row.percentEmpresaAutarquia,
                             &row.percentEmpresaPrivada, &row.percentPopNaoAtendida}) {
            (*column)[e] = zero;
        }
    };
    // Codes 1 and 2 clear element 0 and element 1 of the water and sewage columns, and codes 3 and
    // 4 clear element 0 and element 1 of the provider columns. Each service also clears its own
    // extra boxes.
    if (!servicoPrestado(row, Agua)) {
        clearSanitation(0);
        row.faixaInicialConsumo = zero;
        row.valorFaixaInicial = zero;
    }
    if (!servicoPrestado(row, Esgoto)) {
        clearSanitation(1);
        row.percentConsumoAgua = zero;
    }
    if (!servicoPrestado(row, ColetaLixo)) {
        clearProviders(0);
        row.destinoLixo.fill(zero);
    }
    if (!servicoPrestado(row, VarricaoRuas))
        clearProviders(1);
}

}  // namespace services
