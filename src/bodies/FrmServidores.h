#pragma once

#include "bodies/BodyRow.h"
#include "frame/Form.h"

namespace platform {
class Frame;
class Label;
class TabControl;
class TextBox;
}  // namespace platform

namespace bodies {

struct ServidoresRow;

/// "Total de Servidores" of one body (city hall, council or an annexed
/// body): its staff in service and retired statutory staff at 31 December
/// and, for the council, its number of members. Reads the body's figures on
/// opening; on closing stores them and rewrites its open issues (the
/// council's member count is required).
class FrmServidores final : public frame::Form {
    Q_OBJECT

public:
    explicit FrmServidores(QWidget* parent = nullptr);

    /// What the form shows, as the save and the rule read it.
    ServidoresRow collectRow() const;

protected:
    void formLoad() override;
    void formActivate() override;
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& proc) override;
    bool VerificaPendencias(frame::Procedure& proc) override;

private:
    void createControls();
    void wireFields();
    void showBody();
    void tbstrpServidores_Click(int previousTab);

    // Whether the load found the body row (the save inserts it otherwise).
    BodyRow m_body;

    platform::TabControl* tbstrpServidores = nullptr;
    platform::Frame* ssfraServidores = nullptr;
    platform::Label* pnlServidores = nullptr;
    QWidget* pnlVereadores = nullptr;
    platform::Label* Label1 = nullptr;
    platform::TextBox* txtQtdeVereadores = nullptr;
    platform::Frame* SSFrame1 = nullptr;
    platform::Label* Label15 = nullptr;
    platform::TextBox* txtQtdeServidorAtivo = nullptr;
    platform::Label* Label3 = nullptr;
    platform::TextBox* txtQtdeServidorInativo = nullptr;
};

}  // namespace bodies
