#pragma once

#include "bodies/BodyRow.h"
#include "frame/Form.h"
#include "platform/widgets/ControlArray.h"

namespace platform {
class CheckBox;
class Frame;
class Label;
class TabControl;
class TextBox;
}  // namespace platform

namespace bodies {

struct ProcedimentosRow;
struct StoredProcedimentos;

/// "Procedimentos Licitatórios e Informática" of one body (city hall,
/// council or an annexed body): on page 1 the bidding procedures of the
/// exercise by kind (how many, their global value, how many processes went
/// to the court), on page 2 the operating environment and the IT staff, on
/// page 3 the information systems in use. Its questions are numbered by the
/// body's type. On closing it stores every answer and rewrites its open
/// issues.
class FrmProcedimentosLicitatorios final : public frame::Form {
    Q_OBJECT

public:
    explicit FrmProcedimentosLicitatorios(QWidget* parent = nullptr);

    /// What the form shows, as the save and the rules read it.
    ProcedimentosRow collectRow() const;

protected:
    void formLoad() override;
    void formActivate() override;
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& proc) override;
    bool VerificaPendencias(frame::Procedure& proc) override;

private:
    void createControls();
    void createGridPage(QWidget* f);
    void createEnvironmentPage(QWidget* f);
    void createSystemsPage(QWidget* f);
    void connectHandlers();
    void captionByBodyType(const QString& tipo);
    void showStored(const StoredProcedimentos& stored);

    void tbstrpProcLicitatorios_Click(int previousTab);
    void chkAmbiente_Click(int index, int value);
    void chkRHEfetivos_Click(int value);
    void chkRHTerceirizados_Click(int value);
    void chkRHNenhum_Click(int value);

    // The body row read at load: whether the save must insert its key row,
    // and the annexed body's name that the open issues quote.
    BodyRow m_body;
    bool m_carregando = false;

    platform::TabControl* tbstrpProcLicitatorios = nullptr;
    platform::ControlArray<platform::Frame> ssfraProcLicitatorios{QStringLiteral("ssfraProcLicitatorios")};
    platform::Label* lblProcLicitatorios = nullptr;
    platform::ControlArray<platform::TextBox> txtProcLicitatoriosQtde{QStringLiteral("txtProcLicitatoriosQtde")};
    platform::ControlArray<platform::TextBox> txtProcLicitatoriosValorGlobal{
        QStringLiteral("txtProcLicitatoriosValorGlobal")};
    platform::ControlArray<platform::TextBox> txtProcLicitatoriosProcRemetidos{
        QStringLiteral("txtProcLicitatoriosProcRemetidos")};
    platform::Label* lblAmbienteOperacional = nullptr;
    platform::ControlArray<platform::CheckBox> chkAmbiente{QStringLiteral("chkAmbiente")};
    platform::Label* lblRecursosHumanos = nullptr;
    platform::CheckBox* chkRHEfetivos = nullptr;
    platform::CheckBox* chkRHTerceirizados = nullptr;
    platform::CheckBox* chkRHNenhum = nullptr;
    platform::Label* lblSistemas = nullptr;
    platform::ControlArray<platform::CheckBox> chkSistemas{QStringLiteral("chkSistemas")};
};

}  // namespace bodies
