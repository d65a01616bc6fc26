#pragma once

#include "frame/Form.h"
#include "platform/widgets/ControlArray.h"

#include <QList>

class QVBoxLayout;

namespace platform {
class DatePicker;
class Frame;
class Label;
class TabControl;
class TextBox;
}  // namespace platform

namespace social {

struct SaudeRow;

/// "Saúde" (items 1.15 to 1.17): the health-fund law, hospitals, beds,
/// attendances and staff by network, the compulsory-notification diseases,
/// public security and social assistance. Loads its four tables on
/// opening; on closing saves them in one transaction and rewrites its open
/// issue. Every activation shows the first page with the focus in the law
/// number.
class FrmSaude final : public frame::Form {
    Q_OBJECT

public:
    static constexpr int kNumeroOrdem = 4;

    explicit FrmSaude(QWidget* parent = nullptr);

    /// What the form shows, as the save and the rule read it.
    SaudeRow collectRow() const;

protected:
    void formLoad() override;
    void formActivate() override;
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& proc) override;
    bool VerificaPendencias(frame::Procedure& proc) override;

private:
    void createControls();
    void createPageHospitals(QWidget* parent, QVBoxLayout* blocks);
    void createPageStaff(QWidget* parent, QVBoxLayout* blocks);
    void createPageSecurity(QWidget* parent, QVBoxLayout* blocks);
    void createPageAssistance(QWidget* parent, QVBoxLayout* blocks);
    void wireFields();
    void setPageFields();
    void connectHandlers();

    void showRow(const SaudeRow& row);

    void tbstrpSaude_Click(int previousTab);

    platform::TabControl* tbstrpSaude = nullptr;
    platform::ControlArray<platform::Frame> ssfraSaude{QStringLiteral("ssfraSaude")};

    // Page 1.
    platform::TextBox* txtLeiFundoMunicipal = nullptr;
    platform::DatePicker* dtpckrDataLeiFundoMunicipal = nullptr;
    platform::ControlArray<platform::TextBox> txtQtdeUnidHospital{QStringLiteral("txtQtdeUnidHospital")};
    platform::ControlArray<platform::TextBox> txtQtdeLeitoDisponivel{QStringLiteral("txtQtdeLeitoDisponivel")};
    platform::ControlArray<platform::TextBox> txtQtdeLeitoOcupado{QStringLiteral("txtQtdeLeitoOcupado")};
    platform::ControlArray<platform::TextBox> txtFonteHospital{QStringLiteral("txtFonteHospital")};
    platform::ControlArray<platform::TextBox> txtDataBaseHospital{QStringLiteral("txtDataBaseHospital")};
    platform::ControlArray<platform::TextBox> txtQtdeConsultaAmbulatorial{
        QStringLiteral("txtQtdeConsultaAmbulatorial")};
    platform::ControlArray<platform::TextBox> txtQtdeInternacao{QStringLiteral("txtQtdeInternacao")};

    // Page 2.
    platform::ControlArray<platform::TextBox> txtQtdePessoalTecnico{QStringLiteral("txtQtdePessoalTecnico")};
    platform::ControlArray<platform::TextBox> txtQtdePessoalApoio{QStringLiteral("txtQtdePessoalApoio")};
    platform::ControlArray<platform::TextBox> txtFontePessoal{QStringLiteral("txtFontePessoal")};
    platform::TextBox* txtQtdeCasoDoenca = nullptr;
    platform::TextBox* txtCoeficienteDoenca = nullptr;
    platform::TextBox* txtQtdeHabitanteDoenca = nullptr;
    platform::TextBox* txtQtdeObito = nullptr;

    // Page 3.
    platform::TextBox* txtQuadroAprovadoGuarda = nullptr;
    platform::TextBox* txtQuadroOcupadoGuarda = nullptr;
    platform::TextBox* txtQtdeUnidPrisional = nullptr;
    platform::TextBox* txtCapacidadeUnidPrisional = nullptr;
    platform::TextBox* txtOcupacaoMedia = nullptr;
    platform::TextBox* txtFonteUnidPrisional = nullptr;
    platform::TextBox* txtDataBaseUnidPrisional = nullptr;
    platform::TextBox* txtQtdeOcupadoCivil = nullptr;
    platform::TextBox* txtFonteOcupadoCivil = nullptr;
    platform::TextBox* txtDataBaseOcupadoCivil = nullptr;
    platform::TextBox* txtQtdeOcupadoMilitar = nullptr;
    platform::TextBox* txtFonteOcupadoMilitar = nullptr;
    platform::TextBox* txtDataBaseOcupadoMilitar = nullptr;

    // Page 4.
    platform::ControlArray<platform::TextBox> txtQtdeAssistSocial{QStringLiteral("txtQtdeAssistSocial")};
    platform::ControlArray<platform::TextBox> txtCapacidadeAssistSocial{QStringLiteral("txtCapacidadeAssistSocial")};
    platform::Label* lblEducandario = nullptr;

    /// False until the first activation: a page shown while the form loads
    /// orders no fields and moves no focus.
    bool m_ativado = false;
};

}  // namespace social
