#pragma once

#include "frame/Form.h"
#include "platform/widgets/ControlArray.h"

#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace frame {
class Procedure;
}
namespace platform {
class CheckBox;
class ListBox;
}

namespace printing {

class ReportWriter;

/// The print menu: the parts of the questionnaire of the current
/// municipality and exercise and the bodies of the annex to print. OK
/// prints every chosen item in a fixed order, each written into its report
/// file in the program folder and shown in the modal preview, which deletes
/// the file when it closes. The menu stays open with its choice.
class FrmMenuImpressao final : public frame::Form {
    Q_OBJECT

public:
    explicit FrmMenuImpressao(QWidget* parent = nullptr);

    static QString caption() { return QStringLiteral("Impressão do Questionário"); }

    void sscmdOk_Click();
    void sscmdCancelar_Click();

    void ImprimeDadosGerais();
    void ImprimeEconomicoFinanceiro();
    void ImprimeAdministrativo();
    void ImprimeOrgao(const QString& codigoTipoOrgao, const QString& sequenciaOrgao);

protected:
    void formLoad() override;

private:
    void connectHandlers();
    /// Fills the list of one body type from the stored bodies, a statement
    /// of the menu's loading.
    void preencheLista(frame::Procedure& proc, platform::ListBox* list, const QString& codigoTipoOrgao);
    /// What becomes of a report whose writer left early.
    enum class Incompleto {
        Mostra,  // the lines written so far are previewed
        Apaga,   // the file is closed and deleted, and nothing is shown
    };
    /// The driver of one report: writes the file, shows it in the preview
    /// and returns when the preview has closed. A report given up while
    /// another program held the database is never shown, whatever
    /// `incompleto` says.
    void imprimeRelatorio(const QString& fileName, const std::function<void(ReportWriter&)>& writer,
                          Incompleto incompleto = Incompleto::Mostra);

    platform::ControlArray<platform::CheckBox> chkParteQuestionario{QStringLiteral("chkParteQuestionario")};
    QLabel* Label2 = nullptr;
    platform::ListBox* lstAutarquia = nullptr;
    QLabel* Label3 = nullptr;
    platform::ListBox* lstSociedade = nullptr;
    QLabel* Label4 = nullptr;
    platform::ListBox* lstEmpresa = nullptr;
    QLabel* Label5 = nullptr;
    platform::ListBox* lstFundacao = nullptr;
    QPushButton* sscmdOk = nullptr;
    QPushButton* sscmdCancelar = nullptr;
};

}  // namespace printing
