#pragma once

#include "frame/Form.h"
#include "questionnaire/general/DadosGeraisRow.h"

#include "platform/widgets/ControlArray.h"

#include <QString>

namespace platform {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class ListBox;
class TabControl;
class TextBox;
}

namespace general {

class BankListEditor;
class HolidayListEditor;
class NewspaperListEditor;

/// "Informações Gerais": the municipality's general data (items 1.1 to
/// 1.10) on five pages, with the lists of newspapers, banks and local
/// holidays, which their buttons write at once. Its first opening for a
/// municipality and exercise creates the row and unlocks the other forms;
/// closing it saves every field and rewrites its open issues.
class FrmInformacoesGerais final : public frame::Form {
    Q_OBJECT

public:
    explicit FrmInformacoesGerais(QWidget* parent = nullptr);

    /// The size the form is designed for: the lists of its pages take the
    /// height left to them, so it opens whole under the bars of the main
    /// window maximized on a 1366x768 screen.
    QSize sizeHint() const override;

    /// Code of the bank last chosen in the bank picker ("0001"); empty at
    /// every opening of the form.
    QString nomeBancoTag() const;

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload() override;
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& proc) override;
    bool VerificaPendencias(frame::Procedure& proc) override;

private:
    void buildControls();
    QWidget* buildPage1();
    QWidget* buildPage2();
    QWidget* buildPage3();
    QWidget* buildPage4();
    QWidget* buildPage5();
    void wireFields();
    void connectHandlers();

    // Load and save.
    void showRow(const DadosGeraisRow& row);
    DadosGeraisRow collectRow() const;

    // Pages.
    void tbstrpInfoGerais_Click(int previousTab);
    void setPageFields();

    // Fields.
    void CalculaAreaTotal(platform::TextBox* first, platform::TextBox* second);
    void cmbAtividadesEconomicas_LostFocus();

    // The lists of pages 3 and 4, each written at once by its buttons.
    NewspaperListEditor* m_jornais = nullptr;
    BankListEditor* m_bancos = nullptr;
    HolidayListEditor* m_feriados = nullptr;

    platform::TabControl* tbstrpInfoGerais = nullptr;
    platform::ControlArray<platform::Frame> ssfraInfoGerais{QStringLiteral("ssfraInfoGerais")};

    // Page 1.
    platform::Label* lblRegiaoAdministrativa = nullptr;
    platform::Label* lblRegiaoGoverno = nullptr;
    platform::Label* lblSedeComarca = nullptr;
    platform::TextBox* txtAreaUrbana = nullptr;
    platform::TextBox* txtAreaRural = nullptr;
    platform::Label* lblAreaTotal = nullptr;
    platform::TextBox* txtDistanciaCapital = nullptr;
    platform::TextBox* txtDistanciaSedeTC_UR = nullptr;

    // Page 2.
    platform::ComboBox* cmbAtividadesEconomicas = nullptr;
    platform::TextBox* txtQtdeEstabelecIndustrial = nullptr;
    platform::TextBox* txtQtdeEmpregadoIndustrial = nullptr;
    platform::TextBox* txtFonteIndustrial = nullptr;
    platform::TextBox* txtQtdeEstabelecComercial = nullptr;
    platform::TextBox* txtQtdeEmpregadoComercial = nullptr;
    platform::TextBox* txtFonteComercial = nullptr;
    platform::TextBox* txtQtdeEstabelecServico = nullptr;
    platform::TextBox* txtQtdeEmpregadoServico = nullptr;
    platform::TextBox* txtFonteServico = nullptr;

    // Page 3.
    platform::TextBox* txtNomeJornal = nullptr;
    platform::ComboBox* cmbPeriodicidade = nullptr;
    platform::ListBox* lstJornais = nullptr;
    platform::CommandButton* cmdAdicionarJornal = nullptr;
    platform::CommandButton* cmdAlterarJornal = nullptr;
    platform::CommandButton* cmdRemoverJornal = nullptr;
    platform::TextBox* txtNomeBanco = nullptr;
    platform::CommandButton* cmdListaBancos = nullptr;
    platform::TextBox* txtQtdeAgencias = nullptr;
    platform::ListBox* lstBancos = nullptr;
    platform::CommandButton* cmdAdicionarBancos = nullptr;
    platform::CommandButton* cmdAlterarBancos = nullptr;
    platform::CommandButton* cmdRemoverBancos = nullptr;

    // Page 4.
    platform::ComboBox* cmbDiaFeriado = nullptr;
    platform::ComboBox* cmbMesFeriado = nullptr;
    platform::TextBox* txtDescrFeriado = nullptr;
    platform::ListBox* lstFeriados = nullptr;
    platform::CommandButton* cmdAdicionarFeriado = nullptr;
    platform::CommandButton* cmdAlterarFeriado = nullptr;
    platform::CommandButton* cmdRemoverFeriado = nullptr;

    // Page 5.
    platform::TextBox* txtPopulacaoUrbana = nullptr;
    platform::TextBox* txtFontePopulacaoUrbana = nullptr;
    platform::TextBox* txtDataBasePopulacaoUrbana = nullptr;
    platform::TextBox* txtPopulacaoRural = nullptr;
    platform::TextBox* txtFontePopulacaoRural = nullptr;
    platform::TextBox* txtDataBasePopulacaoRural = nullptr;
    platform::TextBox* txtPopulacaoInfantil = nullptr;
    platform::TextBox* txtFontePopulacaoInfantil = nullptr;
    platform::TextBox* txtDataBasePopulacaoInfantil = nullptr;
    platform::TextBox* txtTotalEleitores = nullptr;
    platform::TextBox* txtFontePopulacaoEleitoral = nullptr;
    platform::TextBox* txtDataBasePopulacaoEleitoral = nullptr;
};

}  // namespace general
