#pragma once

#include "questionnaire/general/ListEditor.h"

#include <optional>

namespace platform {
class TextBox;
}

namespace general {

/// The banks of item 1.7: a bank chosen in the bank picker (or a line of
/// the list) with its number of branches, added, altered and removed at
/// once in `DadosGeraisBanco`.
class BankListEditor final : public ListEditor {
    Q_OBJECT

public:
    BankListEditor(platform::TextBox* txtNomeBanco, platform::CommandButton* cmdListaBancos,
                   platform::TextBox* txtQtdeAgencias, platform::ListBox* lstBancos,
                   platform::CommandButton* cmdAdicionarBancos, platform::CommandButton* cmdAlterarBancos,
                   platform::CommandButton* cmdRemoverBancos, QObject* parent);

    /// Code of the bank last chosen in the picker ("0001"); empty until one is.
    QString nomeBancoTag() const { return m_tagNomeBanco; }

    void PreencheBancos();

private:
    void fill() override { PreencheBancos(); }
    void connectHandlers();
    void cmdListaBancos_Click();
    void setBancoEscolhido(const QString& codigo, const QString& nome);
    void txtNomeBanco_Change();
    void txtQtdeAgencias_Change();
    void lstBancos_Click();
    void cmdAdicionarBancos_Click();
    void cmdAlterarBancos_Click();
    void cmdRemoverBancos_Click();
    // The branch count as a number; no value when the box holds none.
    std::optional<int> qtdeAgencias() const;

    QString m_tagNomeBanco;
    platform::TextBox* txtNomeBanco;
    platform::CommandButton* cmdListaBancos;
    platform::TextBox* txtQtdeAgencias;
    platform::ListBox* lstBancos;
    platform::CommandButton* cmdAdicionarBancos;
    platform::CommandButton* cmdAlterarBancos;
    platform::CommandButton* cmdRemoverBancos;
};

}  // namespace general
