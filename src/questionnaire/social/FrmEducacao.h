#pragma once

#include "frame/Form.h"
#include "platform/widgets/ControlArray.h"

#include <QList>

class QGridLayout;

namespace platform {
class DatePicker;
class Frame;
class TabControl;
class TextBox;
}  // namespace platform

namespace social {

struct EducacaoRow;

/// "Educação" (item 1.14): the municipal education-fund law, enrolments,
/// rates, transfers, school units and staff by responsible network. Element
/// e of every network array belongs to the network of code e + 1; on the
/// screen the third column holds the union (element 3) and the fourth the
/// private schools (element 2). Loads on opening; on closing saves its two
/// tables in one transaction and rewrites its open issues.
class FrmEducacao final : public frame::Form {
    Q_OBJECT

public:
    static constexpr int kNumeroOrdem = 3;

    explicit FrmEducacao(QWidget* parent = nullptr);

    /// What the form shows, as the save and the rule read it.
    EducacaoRow collectRow() const;

protected:
    void formLoad() override;
    void formActivate() override;
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& proc) override;
    bool VerificaPendencias(frame::Procedure& proc) override;

private:
    void createControls();
    void createPageMatriculas(QGridLayout* grid);
    void createPageAproveitamento(QGridLayout* grid);
    void wireFields();
    void setPageOrder();
    void connectHandlers();
    void showRow(const EducacaoRow& row);

    void tbstrpEducacao_Click(int previousTab);

    /// The enrolment arrays in the order of their rows on the screen.
    QList<const platform::ControlArray<platform::TextBox>*> matriculas() const;

    // True from the start of the load until the first activation: no page
    // ordering and no focus move while the load shows its pages.
    bool mCarregando = false;

    platform::TabControl* tbstrpEducacao = nullptr;
    platform::ControlArray<platform::Frame> ssfraEducacao{QStringLiteral("ssfraEducacao")};

    platform::TextBox* txtLeiFundoMunicipal = nullptr;
    platform::DatePicker* dtpckrDataLeiFundoMunicipal = nullptr;
    platform::ControlArray<platform::TextBox> txtQtdeMatrEdInfantilCreche{QStringLiteral("txtQtdeMatrEdInfantilCreche")};
    platform::ControlArray<platform::TextBox> txtQtdeMatrEdInfantilPreEscola{
        QStringLiteral("txtQtdeMatrEdInfantilPreEscola")};
    platform::ControlArray<platform::TextBox> txtQtdeMatrEnsinoFundamental{
        QStringLiteral("txtQtdeMatrEnsinoFundamental")};
    platform::ControlArray<platform::TextBox> txtQtdeMatrEnsinoMedio{QStringLiteral("txtQtdeMatrEnsinoMedio")};
    platform::ControlArray<platform::TextBox> txtQtdeMatrSuperior{QStringLiteral("txtQtdeMatrSuperior")};
    platform::ControlArray<platform::TextBox> txtQtdeMatrEspecial{QStringLiteral("txtQtdeMatrEspecial")};
    platform::ControlArray<platform::TextBox> txtQtdeMatrSupletivo1Grau{QStringLiteral("txtQtdeMatrSupletivo1Grau")};
    platform::ControlArray<platform::TextBox> txtQtdeMatrSupletivo2Grau{QStringLiteral("txtQtdeMatrSupletivo2Grau")};

    platform::ControlArray<platform::TextBox> txtPercentAprovacao{QStringLiteral("txtPercentAprovacao")};
    platform::ControlArray<platform::TextBox> txtPercentEvasao{QStringLiteral("txtPercentEvasao")};
    platform::ControlArray<platform::TextBox> txtPercentReprovacao{QStringLiteral("txtPercentReprovacao")};
    platform::TextBox* txtTransfParaOutrasRedes = nullptr;
    platform::TextBox* txtTransfDeOutrasRedes = nullptr;
    platform::ControlArray<platform::TextBox> txtQtdeUnidEscolar{QStringLiteral("txtQtdeUnidEscolar")};
    platform::ControlArray<platform::TextBox> txtQtdePesOcupDocente{QStringLiteral("txtQtdePesOcupDocente")};
    platform::ControlArray<platform::TextBox> txtQtdePesOcupAdmApoio{QStringLiteral("txtQtdePesOcupAdmApoio")};
};

}  // namespace social
