#pragma once

#include "frame/Form.h"
#include "platform/widgets/ControlArray.h"

class QGridLayout;

namespace platform {
class DatePicker;
class Frame;
class OptionButton;
class TabControl;
class TextBox;
}  // namespace platform

namespace administrative {

struct AdministrativoRow;

/// "3 - Aspectos Administrativos": the size and active staff of the direct
/// and indirect administration, the servants' legal regime and whether the
/// municipality has a pension system of its own (page 1), and the person
/// responsible for filling in the questionnaire (page 2). Loads the
/// economic-financial and general-data rows on opening; on closing stores
/// its columns of both and rewrites its open issues.
class FrmAdministrativo final : public frame::Form {
    Q_OBJECT

public:
    static constexpr int kNumeroOrdem = 6;

    explicit FrmAdministrativo(QWidget* parent = nullptr);

    /// What the form shows, as the save and the rules read it.
    AdministrativoRow collectRow() const;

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
    void showRow(const AdministrativoRow& row);

    void tbstrpAdministrativo_Click(int previousTab);
    void LiberaServidoresAdmDireta(bool b);
    void LiberaServidoresAdmIndireta(bool b);
    void txtQtdeOrgaosAdmDireta_Change();
    void txtQtdeOrgaosAdmIndireta_Change();
    void txtFone_LostFocus(int index);
    void txtFax_LostFocus();

    // The organ counts' values the staff boxes were last set for: moving
    // the thousands point in and out of a count is no edit.
    double m_orgaosDireta = -1;
    double m_orgaosIndireta = -1;

    platform::TabControl* tbstrpAdministrativo = nullptr;
    platform::ControlArray<platform::Frame> ssfraAdministrativo{QStringLiteral("ssfraAdministrativo")};

    platform::TextBox* txtQtdeOrgaosAdmDireta = nullptr;
    platform::TextBox* txtQtdeServidorAtivoAdmDireta = nullptr;
    platform::TextBox* txtQtdeServAtivoAdmDirEfetivo = nullptr;
    platform::TextBox* txtQtdeServAtivoAdmDirComissao = nullptr;
    platform::ControlArray<platform::OptionButton> optRegimeJuridicoServidores{
        QStringLiteral("optRegimeJuridicoServidores")};
    platform::ControlArray<platform::OptionButton> optSistemaPrevidenciarioProprio{
        QStringLiteral("optSistemaPrevidenciarioProprio")};
    platform::TextBox* txtQtdeOrgaosAdmIndireta = nullptr;
    platform::TextBox* txtQtdeServidorAtivoAdmIndireta = nullptr;

    platform::TextBox* txtRespPreenchimento = nullptr;
    platform::TextBox* txtCargoRespPreenchimento = nullptr;
    platform::DatePicker* dtpckrDataPreenchimento = nullptr;
    platform::TextBox* txtDDD = nullptr;
    platform::ControlArray<platform::TextBox> txtFone{QStringLiteral("txtFone")};
    platform::TextBox* txtFax = nullptr;
};

}  // namespace administrative
