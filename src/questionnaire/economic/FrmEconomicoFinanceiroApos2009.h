#pragma once

#include "frame/Form.h"
#include "frame/FormRegistry.h"
#include "platform/widgets/ControlArray.h"

#include <QList>

class QGridLayout;

namespace platform {
class Frame;
class TabControl;
class TextBox;
}  // namespace platform

namespace economic {

class ScreenSource;

/// "Aspectos Econômico-Financeiros" for exercises from 2009: supplementary
/// credits and contingency reserve (2.3, 2.4), additional credits (2.5.1)
/// and credit operations by anticipation of revenue (2.6). Reads its
/// fourteen columns of the economic-financial row on opening (creating the
/// row when missing); on closing stores them and rewrites its open issues
/// (rules 08, 25 and 26).
class FrmEconomicoFinanceiroApos2009 final : public frame::Form {
    Q_OBJECT

public:
    static constexpr int kNumeroOrdem = 5;

    explicit FrmEconomicoFinanceiroApos2009(QWidget* parent = nullptr);

protected:
    void formLoad() override;
    void formActivate() override;
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& proc) override;
    bool VerificaPendencias(frame::Procedure& proc) override;

private:
    void createControls();
    void createPage1(QGridLayout* grid);
    void createPage2(QGridLayout* grid);
    void wireFields();

    void txtQtdeContratoRealizado_Change();
    void LiberaValoresGlobais(bool b);
    void LiberaPercentuais(bool b);

    /// The fourteen boxes in the order of their columns.
    QList<platform::TextBox*> boxes() const;

    platform::TabControl* tbstrpEconomico = nullptr;
    platform::ControlArray<platform::Frame> ssfraEconomico{QStringLiteral("ssfraEconomico")};

    platform::TextBox* txtArtLeiAbertCredSuplementar = nullptr;
    platform::TextBox* txtPercentAbertCredSuplementar = nullptr;
    platform::TextBox* txtArtLeiReservaContingencia = nullptr;
    platform::TextBox* txtPercentReservaContingencia = nullptr;
    platform::TextBox* txtValorCredAdicSuplementar = nullptr;
    platform::TextBox* txtValorCredAdicEspecial = nullptr;
    platform::TextBox* txtValorCredAdicExtra = nullptr;
    platform::TextBox* txtQtdeContratoRealizado = nullptr;
    platform::TextBox* txtValorGlobalOperPrincipal = nullptr;
    platform::TextBox* txtValorGlobalOperEncargo = nullptr;
    platform::TextBox* txtValorGlobalOperJuro = nullptr;
    platform::TextBox* txtPercentRecArrecadadaPrincipal = nullptr;
    platform::TextBox* txtPercentRecArrecadadaEncargo = nullptr;
    platform::TextBox* txtPercentReceitaArrecadadaJuro = nullptr;
};

/// The open issues of the form from 2009, read from its screen: rule 08
/// when no additional credit is given; with contracts made (the count's
/// text), rules 25 and 26 when no global value or no percentage is given.
QList<frame::OpenIssue> verificaApos2009(const ScreenSource& screen, const QString& qtdeContratos);

}  // namespace economic
