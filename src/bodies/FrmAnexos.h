#pragma once

#include "bodies/AnexosStore.h"
#include "frame/Form.h"
#include "platform/widgets/ControlArray.h"

namespace platform {
class CommandButton;
class DatePicker;
class Frame;
class Label;
class TabControl;
class TextBox;
}  // namespace platform

namespace bodies {

/// "Razão Social" of one annexed body (autarchy, mixed-economy company,
/// foundation or public company): its name, its objective and, except for
/// autarchies, the first and last day of its own fiscal year. Opened for a
/// body that does not exist yet (the tree's "Nova..." node) it reads
/// nothing; on closing it creates the body, its registry rows and its tree
/// nodes, or rewrites an existing body and renames its node. A body
/// without a name or an objective is refused and nothing is stored.
class FrmAnexos final : public frame::Form {
    Q_OBJECT

public:
    explicit FrmAnexos(QWidget* parent = nullptr);

    /// What the closing stores, as the screen shows it.
    AnexoRow collectRow() const;

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload() override;
    bool savesOnClose() const override { return m_grava; }
    /// Its closing decides whether to store; its load reads stored answers.
    bool keepsAnswers() const override { return true; }
    bool formSave(frame::Procedure& proc) override;
    void formStored() override;

private:
    void createControls();
    void wireFields();
    void connectHandlers();
    void loadBody(frame::Procedure& proc);

    void tbstrpAnexos_Click(int previousTab);
    void cmdFechar_Click();

    // Whether the closing stores the body; not when it refused it (no name
    // or no objective).
    bool m_grava = false;
    // The closing stored a body that did not exist before.
    bool m_orgaoIncluido = false;

    platform::TabControl* tbstrpAnexos = nullptr;
    platform::ControlArray<platform::Frame> ssfraAnexos{QStringLiteral("ssfraAnexos")};
    platform::Label* lblRazao = nullptr;
    platform::TextBox* txtRazaoOrgao = nullptr;
    platform::Label* lblObjetivo = nullptr;
    platform::TextBox* txtObjetivoOrgao = nullptr;
    platform::Frame* fraExercicioFinanceiro = nullptr;
    platform::Label* lblExercicioFinanceiro = nullptr;
    platform::DatePicker* dtpckrDataInicioExercicioFinan = nullptr;
    platform::Label* lblAteExercicioFinanceiro = nullptr;
    platform::DatePicker* dtpckrDataFinalExercicioFinan = nullptr;
    platform::CommandButton* cmdFechar = nullptr;
};

}  // namespace bodies
