#pragma once

#include "bodies/BodyRow.h"
#include "frame/Form.h"

namespace platform {
class ComboBox;
class Frame;
class Label;
class TabControl;
class TextBox;
}  // namespace platform

namespace bodies {

class TelephoneEditor;
struct EnderecoRow;

/// "Endereço" of one body (city hall, council or an annexed body): its
/// CNPJ, address, telephones, e-mail and home page. The street opens the
/// rest of the address block. Reads the body's row and records on opening;
/// on closing stores them, replacing the records as a whole, and rewrites
/// its open issues, all in one transaction.
class FrmEndereco final : public frame::Form {
    Q_OBJECT

public:
    explicit FrmEndereco(QWidget* parent = nullptr);

    /// What the rules read of the screen.
    EnderecoRow collectRow() const;
    /// The CNPJ digits the save stores (the box shows them formatted).
    const QString& cnpjDigits() const { return m_cnpj; }

protected:
    void formLoad() override;
    void formActivate() override;
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& proc) override;
    bool VerificaPendencias(frame::Procedure& proc) override;

private:
    void createControls();
    void wireFields();
    void connectHandlers();
    void loadRecords(frame::Procedure& proc);

    void tbstrpEndereco_Click(int previousTab);
    void txtCNPJ_GotFocus();
    void txtCNPJ_LostFocus();
    void txtCEP_LostFocus();
    void txtEndereco_Change();
    void txtEndereco_LostFocus();

    bool m_carregando = false;
    BodyRow m_body;
    // The CNPJ's 14 bare digits, apart from the formatted text shown.
    QString m_cnpj;

    platform::TabControl* tbstrpEndereco = nullptr;
    platform::Frame* ssfraEndereco = nullptr;
    platform::Label* pnlEndereco = nullptr;
    platform::TextBox* txtCNPJ = nullptr;
    platform::TextBox* txtEndereco = nullptr;
    platform::TextBox* txtNumero = nullptr;
    platform::TextBox* txtComplemento = nullptr;
    platform::TextBox* txtBairro = nullptr;
    platform::TextBox* txtCidade = nullptr;
    platform::ComboBox* cmbEstado = nullptr;
    platform::TextBox* txtCEP = nullptr;
    TelephoneEditor* m_telefones = nullptr;
    platform::TextBox* txtEmail = nullptr;
    platform::TextBox* txtSite = nullptr;
};

}  // namespace bodies
