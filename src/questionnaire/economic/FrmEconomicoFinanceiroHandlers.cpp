// The economic-financial form's entry handlers: what a box recomputes when
// a key comes up in it or when it is left, and the two balance checks.

#include "frame/FieldHelpers.h"
#include "frame/FieldTable.h"
#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"
#include "platform/errors/RunTimeError.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/economic/EconomicHandlerTable.h"
#include "questionnaire/economic/FrmEconomicoFinanceiro.h"

#include <QHash>

#include <stdexcept>

namespace economic {

namespace {

using platform::TextBox;

const QString kRestosNegativo = QStringLiteral("O Saldo Final (a + b - c - d - e) não pode ser negativo");
const QString kDividaAtivaNegativa =
    QStringLiteral("O Saldo Final do Exercício (Tributário e Não Tributário) não pode ser negativo");

}  // namespace

void FrmEconomicoFinanceiro::addEntryHandlers(frame::FieldTable& table)
{
    QHash<QString, const EntryHandlerRow*> byBox;
    for (const EntryHandlerRow& row : economicEntryHandlers())
        byBox.insert(row.box, &row);
    qsizetype found = 0;
    for (frame::FieldRow& row : table) {
        const EntryHandlerRow* handlers = byBox.value(row.box->objectName());
        if (!handlers)
            continue;
        ++found;
        TextBox* field = row.box;
        if (!handlers->keyUp.isEmpty())
            row.handlers.keyUp = [this, field, steps = handlers->keyUp] { runEntrySteps(steps, field); };
        if (!handlers->lostFocus.isEmpty())
            row.handlers.lostFocus = [this, field, steps = handlers->lostFocus] { runEntrySteps(steps, field); };
        if (handlers->clickKeepsComma)
            row.handlers.clickClearsComma = false;
    }
    // A row naming no box of the pages is a mistake of the table.
    if (found != byBox.size())
        throw std::logic_error("entry handlers of frmEconomicoFinanceiro name a box it does not have");
}

void FrmEconomicoFinanceiro::runEntrySteps(const QList<EntryStep>& steps, TextBox* field)
{
    for (const EntryStep step : steps) {
        try {
            switch (step) {
            case EntryStep::ReceitasResultImpostos:
                ApuraReceitasResultImpostos();
                break;
            case EntryStep::ResultadoOrcamentario:
                ApuraResultadoOrcamentario();
                break;
            case EntryStep::ResultadoFinanceiro:
                ApuraResultadoFinanceiro();
                break;
            case EntryStep::ResultadoEconomico:
                ApuraResultadoEconomico();
                break;
            case EntryStep::PercentDividaFlutRCL:
                ApuraPercentDividaFlutRCL();
                break;
            case EntryStep::PercentDividaFundRCL:
                ApuraPercentDividaFundRCL();
                break;
            case EntryStep::PercentPessoal:
                ApuraPercentPessoal();
                break;
            case EntryStep::PercentAplicacaoSaude:
                ApuraPercentAplicacaoSaude();
                break;
            case EntryStep::ValorFUNDEF:
                ApuraValorFUNDEF();
                break;
            case EntryStep::DividaRefPrecatorios:
                ApuraDividaRefPrecatorios();
                break;
            case EntryStep::SaldoRestosAPagar:
                ApuraSaldoRestosAPagar();
                break;
            case EntryStep::SaldoDividaAtiva:
                ApuraSaldoDividaAtiva();
                break;
            case EntryStep::ConfereRestosAPagar:
                confereSaldo(field, &FrmEconomicoFinanceiro::ApuraSaldoRestosAPagar, kRestosNegativo);
                break;
            case EntryStep::ConfereDividaAtiva:
                confereSaldo(field, &FrmEconomicoFinanceiro::ApuraSaldoDividaAtiva, kDividaAtivaNegativa);
                break;
            }
        } catch (const platform::RunTimeError& e) {
            // A total past the money range (a box typed past its limit
            // after a reset lifted it) cannot be shown: the labels keep
            // what they showed, and the clerk types on.
            if (e.number() != platform::RunTimeError::Overflow)
                throw;
        }
    }
}

void FrmEconomicoFinanceiro::confereSaldo(TextBox* field, bool (FrmEconomicoFinanceiro::*apura)(),
                                          const QString& mensagem)
{
    if ((this->*apura)())
        return;
    frame::dialogs().message(mensagem, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                             platform::applicationTitle());
    field->setText(QStringLiteral("0"));
    frame::FormataValor(field, true, false);
    frame::SelecionaTexto(field);
    // The balance with this box at zero; one that stays negative is shown
    // so, without a second message.
    (this->*apura)();
}

}  // namespace economic
