#pragma once

#include "frame/Form.h"
#include "questionnaire/general/DadosGeraisRow.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

#include "platform/widgets/ControlArray.h"

namespace platform {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class ListBox;
class RecordSet;
class TabControl;
class TextBox;
}

namespace general {

/// "Informações Gerais": the municipality's general data (items 1.1 to
/// 1.10) on five pages, with the lists of newspapers, banks and local
/// holidays, which their buttons write at once. Its first opening for a
/// municipality and exercise creates the row and unlocks the other forms;
/// closing it saves every field and rewrites its open issues.
class FrmInformacoesGerais final : public frame::Form {
    Q_OBJECT

public:
    explicit FrmInformacoesGerais(QWidget* parent = nullptr);

    /// Code of the bank last chosen in the bank picker ("0001"); empty at
    /// every opening of the form.
    QString nomeBancoTag() const { return m_tagNomeBanco; }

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
    void connectHandlers();

    // Load and save.
    void showRow(const DadosGeraisRow& row);
    DadosGeraisRow collectRow() const;

    // Pages.
    void tbstrpInfoGerais_Click(int previousTab);
    void setPageFields();

    // Fields.
    void CalculaAreaTotal(platform::TextBox* first, platform::TextBox* second);
    void txtAreaUrbana_KeyUp();
    void txtAreaRural_KeyUp();
    void cmbAtividadesEconomicas_LostFocus();

    // Lists.
    // Refills a list from its query: one line per row, its code as the
    // line's data, no line selected; Alter and Remove only with lines.
    void fillList(platform::ListBox* list, const QString& sql,
                  const std::function<QString(const platform::RecordSet&)>& line, const QString& codeColumn,
                  platform::CommandButton* add, platform::CommandButton* alter, platform::CommandButton* remove);
    void PreencheJornais();
    void PreencheBancos();
    void PreencheFeriados();
    bool ValidaDiaFeriado() const;

    void cmdListaBancos_Click();
    void setBancoEscolhido(const QString& codigo, const QString& nome);
    void txtNomeBanco_Change();
    void txtQtdeAgencias_Change();
    void lstBancos_Click();
    void cmdAdicionarBancos_Click();
    void cmdAlterarBancos_Click();
    void cmdRemoverBancos_Click();

    void cmbDiaFeriado_LostFocus();
    void cmbMesFeriado_LostFocus();
    void txtDescrFeriado_Change();
    void lstFeriados_Click();
    void cmdAdicionarFeriado_Click();
    void cmdAlterarFeriado_Click();
    void cmdRemoverFeriado_Click();

    void txtNomeJornal_Change();
    void lstJornais_Click();
    void cmdAdicionarJornal_Click();
    void cmdAlterarJornal_Click();
    void cmdRemoverJornal_Click();

    // Runs one write of a list in a transaction of its own. A write the
    // database refuses as a duplicate is rolled back and explained with
    // `refusal`; any other failure goes to the error classifier.
    bool gravaLista(const QString& sql, const QVariantList& params, const QString& refusal);
    // Reads under the error protocol; false when the procedure must leave.
    bool existe(const QString& sql, const QVariantList& params, bool& found);
    void aviso(const QString& text);
    bool confirma(const QString& text);
    // The branch count as a number; no value when the box holds none.
    std::optional<int> qtdeAgencias() const;

    QString m_tagNomeBanco;
    bool m_filling = false;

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
