#pragma once

#include "frame/Form.h"

namespace platform {
class CommandButton;
class ListView;
}

namespace general {

/// "Relação de Bancos": modal picker of a bank from the reference list,
/// which hands the chosen bank to the general-information form.
class FrmBancos final : public frame::Form {
    Q_OBJECT

public:
    explicit FrmBancos(QWidget* parent = nullptr);

signals:
    /// The user confirmed a bank: its four-digit code and its name.
    void bancoEscolhido(const QString& codigo, const QString& nome);

protected:
    void formActivate() override;

private:
    void connectHandlers();
    void lstvwBancos_ColumnClick(int column);
    void lstvwBancos_DblClick();
    void sscmdOk_Click();
    void sscmdCancelar_Click();

    platform::ListView* lstvwBancos = nullptr;
    platform::CommandButton* sscmdOk = nullptr;
    platform::CommandButton* sscmdCancelar = nullptr;
};

}  // namespace general
