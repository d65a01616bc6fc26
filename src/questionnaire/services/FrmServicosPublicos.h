#pragma once

#include "frame/Form.h"
#include "platform/widgets/ControlArray.h"

#include <QList>

class QGridLayout;

namespace platform {
class CheckBox;
class Frame;
class Label;
class TabControl;
class TextBox;
}  // namespace platform

namespace services {

struct ServicosPublicosRow;

/// "Serviços Públicos" (items 1.11 to 1.13): which local public services
/// the municipality provides and how, water and sewage, garbage collection
/// and street sweeping, the final destination of garbage, investments,
/// tariffs and housing units. Loads its five tables on opening; on closing
/// saves them in one transaction and rewrites its open issues.
class FrmServicosPublicos final : public frame::Form {
    Q_OBJECT

public:
    static constexpr int kNumeroOrdem = 2;

    explicit FrmServicosPublicos(QWidget* parent = nullptr);

    /// What the form shows, as the save and the rules read it.
    ServicosPublicosRow collectRow() const;

protected:
    void formLoad() override;
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& proc) override;
    bool VerificaPendencias(frame::Procedure& proc) override;

private:
    void createControls();
    void createPageServices(QGridLayout* grid);
    void createPageSanitation(QGridLayout* grid);
    void createPageGarbage(QGridLayout* grid);
    void createPageDestination(QGridLayout* grid);
    void createPageTariffs(QGridLayout* grid);
    void wireFields();
    void setPageOrder();
    void connectHandlers();

    void showRow(const ServicosPublicosRow& row);
    void applyGroups(const ServicosPublicosRow& row);

    void LiberaAgua(bool b);
    void LiberaEsgoto(bool b);
    void LiberaColetaLixo(bool b);
    void LiberaVarricao(bool b);
    void liberaGrupo(int grupo, bool b);

    void chkServicoPublico_Click(int index);
    void tbstrpServPublicos_FocusPage(int page);

    /// The fields of each sanitation group in the order they are set.
    QList<QWidget*> groupFields(int grupo) const;

    platform::TabControl* tbstrpServPublicos = nullptr;
    platform::ControlArray<platform::Frame> ssfraServPublicos{QStringLiteral("ssfraServPublicos")};

    platform::ControlArray<platform::CheckBox> chkServicoPublico{QStringLiteral("chkServicoPublico")};

    platform::ControlArray<platform::TextBox> txtPercentTratado{QStringLiteral("txtPercentTratado")};
    platform::ControlArray<platform::TextBox> txtPercentNaoTratado{QStringLiteral("txtPercentNaoTratado")};
    platform::ControlArray<platform::TextBox> txtExtensaoRedeKm{QStringLiteral("txtExtensaoRedeKm")};
    platform::ControlArray<platform::TextBox> txtQtdeLigResidencial{QStringLiteral("txtQtdeLigResidencial")};
    platform::ControlArray<platform::TextBox> txtQtdeLigComercial{QStringLiteral("txtQtdeLigComercial")};
    platform::ControlArray<platform::TextBox> txtQtdeLigIndustrial{QStringLiteral("txtQtdeLigIndustrial")};
    platform::ControlArray<platform::TextBox> txtQtdeLigImovelPublic{QStringLiteral("txtQtdeLigImovelPublic")};

    platform::ControlArray<platform::TextBox> txtPercentAdmDireta{QStringLiteral("txtPercentAdmDireta")};
    platform::ControlArray<platform::TextBox> txtPercentEmpresaAutarquia{QStringLiteral("txtPercentEmpresaAutarquia")};
    platform::ControlArray<platform::TextBox> txtPercentEmpresaPrivada{QStringLiteral("txtPercentEmpresaPrivada")};
    platform::ControlArray<platform::TextBox> txtPercentPopNaoAtendida{QStringLiteral("txtPercentPopNaoAtendida")};

    platform::ControlArray<platform::TextBox> txtServPubDestLixoPercentual{
        QStringLiteral("txtServPubDestLixoPercentual")};
    platform::ControlArray<platform::TextBox> txtInvestObrasAmpliacoes{QStringLiteral("txtInvestObrasAmpliacoes")};
    platform::ControlArray<platform::TextBox> txtInvestReformas{QStringLiteral("txtInvestReformas")};
    platform::ControlArray<platform::TextBox> txtInvestMaqEquipto{QStringLiteral("txtInvestMaqEquipto")};

    platform::ControlArray<platform::TextBox> txtTarifaUnica{QStringLiteral("txtTarifaUnica")};
    platform::TextBox* txtFaixaInicialConsumo = nullptr;
    platform::TextBox* txtValorFaixaInicial = nullptr;
    platform::TextBox* txtPercentConsumoAgua = nullptr;
    platform::TextBox* txtQtdeUnidHabEstado = nullptr;
    platform::TextBox* txtQtdeUnidHabMunicipal = nullptr;
};

}  // namespace services
