#pragma once

#include "frame/FieldTable.h"
#include "frame/Form.h"
#include "platform/db/Database.h"
#include "platform/format/Money.h"
#include "platform/widgets/ControlArray.h"
#include "questionnaire/economic/ValueSource.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class QGridLayout;

namespace frame {
class Procedure;
}

namespace platform {
class DatePicker;
class Frame;
class Label;
class TabControl;
class TextBox;
}  // namespace platform

namespace economic {

enum class EntryStep;

/// "Aspectos Econômico-Financeiros" for exercises up to 2008 (items 2.1 to
/// 2.12.3) on seventeen tab pages. Its load reads (or creates) the
/// economic-financial row of the municipality and exercise, fills every
/// field and computes the derived results the pages show; while the clerk
/// types, the derived labels follow the boxes that feed them.
class FrmEconomicoFinanceiro final : public frame::Form {
    Q_OBJECT

public:
    /// Registry number shared by both economic-financial forms.
    static constexpr int kNumeroOrdem = 5;
    static constexpr int kPages = 17;

    // ---- The size it opens at, beside the navigation tree
    /// The size the form is designed for: its pages wrap their captions
    /// to fit it, so it opens at this size rather than at the width its
    /// captions would take on one line each.
    QSize sizeHint() const override;
    // ---- end of the size

    /// How a box of the form takes its entry.
    enum class Kind { Value, Percent, Count, LawNumber };

    explicit FrmEconomicoFinanceiro(QWidget* parent = nullptr);
    ~FrmEconomicoFinanceiro() override;

    /// The entry boxes by design name (array elements as "txtValorDespFixa_3"),
    /// in the order of the pages.
    QStringList entryBoxes() const;
    /// The kind of an entry box.
    Kind kindOf(const QString& box) const { return m_kinds.value(box); }

    /// The 152 economic-financial columns in the order the load reads them.
    static QStringList loadedColumns();
    /// The other columns of the row besides its keys, in their stored order:
    /// written by the save, by other forms, or by none.
    static QStringList unloadedColumns();

    // Derived values and results: each recomputes from the boxes as they
    // are and writes its labels (the entry handlers and the rules call them).
    void ExibeSuperavitDeficit(platform::Money valor, platform::Label* palavra, platform::TextBox* sinal);
    bool ApuraSaldoRestosAPagar();
    void ApuraResultadoOrcamentario();
    void ApuraResultadoFinanceiro();
    void ApuraResultadoEconomico();
    void ApuraReceitasResultImpostos();
    void ApuraPercentAplicacaoSaude();
    void ApuraPercentPessoal();
    void ApuraPercentDividaFlutRCL();
    void ApuraPercentDividaFundRCL();
    void ApuraValorFUNDEF();
    void ApuraDividaRefPrecatorios();
    platform::Money SomaPrecatorios();
    void LiberaValoresGlobais(bool liberar);
    void LiberaPercentuais(bool liberar);
    void LiberaDividaAtiva(bool liberar);
    bool SaldoAnteriorDividaAtivaZerado();
    bool ApuraSaldoDividaAtiva();
    void ApuraVariacaoDividaAtiva(platform::Money tributaria, platform::Money naoTributaria);

    // ---- Closing: the save of the row and the open issues
    // (FrmEconomicoFinanceiroStore.cpp).
    /// The columns of the three statements of the save, in their order.
    static const QList<QStringList>& savedColumns();
    /// The control a column of the row is shown in and saved from.
    static QString controlOf(const QString& column);

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload() override;
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& proc) override;
    bool VerificaPendencias(frame::Procedure& proc) override;

private:
    // Construction.
    void createControls();
    void buildPages();
    void setPageFields();
    void connectHandlers();
    platform::TextBox* makeBox(const QString& name, Kind kind, QWidget* parent);
    platform::Label* makeLabel(const QString& name, QWidget* parent, const QString& caption = {});

    // Load.
    bool carregaCampos(frame::Procedure& proc, const platform::RecordSet& rs);

    // Pages.
    void tbstrpEconomico_Click(int previousTab);
    void focusPage(int page, const QList<QWidget*>& fields);

    /// Writes a result signed, marks it surplus or deficit, then writes it
    /// without its sign.
    void mostraResultado(platform::Money resultado, platform::Label* valor, platform::Label* palavra,
                         platform::TextBox* sinal);

    // Change handlers.
    void txtValorResultOrcamentario_Change();
    void txtValorReceitasImpTransf_Change();
    void lblValorReceitasImpTransf_Change();
    void txtQtdeContratoRealizado_Change();
    void txtValorSldExercAnt_Change();
    void txtValorSldExercAntTributaria_GotFocus();
    void txtValorSldExercAntNaoTributaria_GotFocus();

    /// Money value of a box's text or a label's caption (screen rule).
    platform::Money amount(const QString& field) const;
    platform::TextBox* box(const QString& name) const;
    platform::Label* label(const QString& name) const;

    // ---- Entry handlers of the boxes (FrmEconomicoFinanceiroHandlers.cpp)
    /// Gives the rows of the boxes that recompute or check something their
    /// key-release, leaving and click handlers.
    void addEntryHandlers(frame::FieldTable& table);
    /// Runs the steps in their order for a key released in, or leaving, `field`.
    void runEntrySteps(const QList<EntryStep>& steps, platform::TextBox* field);
    /// The balance check of a key release: `apura` rewrites the balance and
    /// says whether it may stand; when not, the message, `field` back to
    /// zero selected, and the balance rewritten once more.
    void confereSaldo(platform::TextBox* field, bool (FrmEconomicoFinanceiro::*apura)(), const QString& mensagem);
    // ---- end of the entry handlers

    platform::TabControl* tbstrpEconomico = nullptr;
    platform::ControlArray<platform::Frame> ssfraEconomico{QStringLiteral("ssfraEconomico")};
    platform::DatePicker* dtpckrDataLeiOrcamentaria = nullptr;
    platform::ControlArray<platform::TextBox> txtValorDespFixa{QStringLiteral("txtValorDespFixa")};
    platform::ControlArray<platform::TextBox> txtValorDespReal{QStringLiteral("txtValorDespReal")};

    // Boxes the handlers name.
    platform::TextBox* txtLeiOrcamentaria = nullptr;
    platform::TextBox* txtQtdeContratoRealizado = nullptr;
    platform::TextBox* txtValorGlobalOperPrincipal = nullptr;
    platform::TextBox* txtSaldoDevedorOperOrcamCredito = nullptr;
    platform::TextBox* txtValorSldExercAntTributaria = nullptr;
    platform::TextBox* txtValorSldExercAntNaoTributaria = nullptr;
    platform::TextBox* txtResultadoOrcamentario = nullptr;
    platform::TextBox* txtResultadoFinanceiro = nullptr;
    platform::TextBox* txtResultadoEconomico = nullptr;

    // Derived labels.
    platform::Label* txtValorRecImpPropria = nullptr;
    platform::Label* lblRPSaldoFinal = nullptr;
    platform::Label* txtReceitaArrecadada = nullptr;
    platform::Label* txtDespesaRealizada = nullptr;
    platform::Label* txtValorResultOrcamentario = nullptr;
    platform::Label* txtPercentResultOrcamentario = nullptr;
    platform::Label* lblResultadoOrcamentario = nullptr;
    platform::Label* lblPercentResultOrcRCL = nullptr;
    platform::Label* txtValorResultFinanceiro = nullptr;
    platform::Label* lblResultadoFinanceiro = nullptr;
    platform::Label* lblPercentResultFinRCL = nullptr;
    platform::Label* txtValorResultEconomico = nullptr;
    platform::Label* lblResultadoEconomico = nullptr;
    platform::Label* lblPercentDividaFlutRCL = nullptr;
    platform::Label* lblPercentDividaFundRCL = nullptr;
    platform::Label* txtValorPrecatJudiciais = nullptr;
    platform::Label* txtValorSldExercTributaria = nullptr;
    platform::Label* txtValorSldExercNaoTributaria = nullptr;
    platform::Label* lblVariacaoDividaAtiva = nullptr;
    platform::Label* txtValorReceitasImpTransf = nullptr;
    platform::Label* txtPercentAplicadoEnsino = nullptr;
    platform::Label* lblValorFUNDEF = nullptr;
    platform::Label* lblPercentRecebimentoFUNDEF = nullptr;
    platform::Label* txtPercentAplicPesExecutivo = nullptr;
    platform::Label* lblPercentAplicacao = nullptr;
    platform::Label* lblValorReceitasImpTransf = nullptr;

    QHash<QString, platform::TextBox*> m_boxes;
    QHash<QString, platform::Label*> m_labels;
    QHash<QString, Kind> m_kinds;
    frame::FieldTable m_fieldTable;  // while the pages are built
    QStringList m_entryOrder;
    std::unique_ptr<ScreenSource> m_screen;
    /// The screen as it stood when the closing began: the save and the
    /// rules both read it.
    std::optional<ScreenSource> m_closing;
};

}  // namespace economic
