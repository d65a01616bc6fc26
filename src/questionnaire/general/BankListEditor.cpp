/*
 * Edits the bank list of the general-information form. The bank comes from the modal bank picker,
 * the branch count is typed, and lines are added, altered and removed through the store calls. The
 * constructor hands the list and its three buttons to ListEditor under the name
 * frmInformacoesGerais and wires every handler. m_tagNomeBanco carries the code of the picked bank
 * from setBancoEscolhido to cmdAdicionarBancos_Click, which prefers it over the selected list
 * line. The change handlers of the two boxes decide which buttons are enabled.
 */
#include "questionnaire/general/BankListEditor.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FormManager.h"
#include "frame/PastedNumber.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/general/FrmBancos.h"
#include "questionnaire/general/GeneralLists.h"
#include "questionnaire/general/GeneralStore.h"

namespace general {

namespace {
// Shown when the bank to add is already stored. It is also passed to write() for both the insert
// and the alteration.
const QString kJaCadastrado = QStringLiteral("Este banco já foi cadastrado anteriormente!");
const QString kInformeAgencias = QStringLiteral("Informe o nº de agências para o banco escolhido!");
}  // namespace

BankListEditor::BankListEditor(platform::TextBox* txtNomeBanco_, platform::CommandButton* cmdListaBancos_,
                               platform::TextBox* txtQtdeAgencias_, platform::ListBox* lstBancos_,
                               platform::CommandButton* cmdAdicionarBancos_,
                               platform::CommandButton* cmdAlterarBancos_,
                               platform::CommandButton* cmdRemoverBancos_, QObject* parent)
    : ListEditor(QStringLiteral("frmInformacoesGerais"), lstBancos_, cmdAdicionarBancos_, cmdAlterarBancos_,
                 cmdRemoverBancos_, parent),
      txtNomeBanco(txtNomeBanco_),
      cmdListaBancos(cmdListaBancos_),
      txtQtdeAgencias(txtQtdeAgencias_),
      lstBancos(lstBancos_),
      cmdAdicionarBancos(cmdAdicionarBancos_),
      cmdAlterarBancos(cmdAlterarBancos_),
      cmdRemoverBancos(cmdRemoverBancos_)
{
    // Wiring runs last, after every pointer member is set, because each connection uses those
    // pointers.
    connectHandlers();
}

void BankListEditor::connectHandlers()
{
    // The branch count takes digits only, and a pasted whole number.
    connect(txtQtdeAgencias, &platform::TextBox::keyPress, this,
            [this](int& key) { key = frame::SoNumeros(key, txtQtdeAgencias); });
    frame::pastesNumber(txtQtdeAgencias, {});
    connect(cmdListaBancos, &platform::CommandButton::clicked, this, &BankListEditor::cmdListaBancos_Click);
    connect(txtNomeBanco, &platform::TextBox::change, this, &BankListEditor::txtNomeBanco_Change);
    connect(txtQtdeAgencias, &platform::TextBox::change, this, &BankListEditor::txtQtdeAgencias_Change);
    connect(lstBancos, &platform::ListBox::click, this, &BankListEditor::lstBancos_Click);
    connect(cmdAdicionarBancos, &platform::CommandButton::clicked, this, &BankListEditor::cmdAdicionarBancos_Click);
    connect(cmdAlterarBancos, &platform::CommandButton::clicked, this, &BankListEditor::cmdAlterarBancos_Click);
    connect(cmdRemoverBancos, &platform::CommandButton::clicked, this, &BankListEditor::cmdRemoverBancos_Click);
}

void BankListEditor::PreencheBancos()
{
    // The first lambda clears both boxes. The second reads the municipality's banks and turns each
    // into a list line tagged with its bank code. Every bank the store call left in bancos becomes
    // a line whatever ok is, and ok is the reader's answer.
    refill(
        [this] {
            txtNomeBanco->setText(QString());
            txtQtdeAgencias->setText(QString());
        },
        [](frame::Procedure& proc, QList<Line>& lines) {
            QList<store::BancoMunicipio> bancos;
            const bool ok = store::leBancosMunicipio(proc, bancos);
            for (const store::BancoMunicipio& b : bancos)
                lines.append({lists::bankLine(b.nomeBanco, b.qtdeAgencias), b.codigoBanco});
            return ok;
        });
    // The branch box is left disabled. txtNomeBanco_Change enables it again only for a non-blank
    // bank name.
    txtQtdeAgencias->setEnabled(false);
}

void BankListEditor::cmdListaBancos_Click()
{
    auto* picker = frame::FormManager::instance().form<FrmBancos>(QStringLiteral("frmBancos"));
    // With no picker form to be had, the click does nothing.
    if (!picker)
        return;
    bool chosen = false;
    // chosen is a local captured by reference, so this connection must be dropped by the
    // disconnect after execModal, before the function returns. It is only live while the picker
    // runs.
    const QMetaObject::Connection choice = connect(
        picker, &FrmBancos::bancoEscolhido, this, [this, &chosen](const QString& codigo, const QString& nome) {
            chosen = true;
            setBancoEscolhido(codigo, nome);
        });
    picker->activateForm();
    // Blocks until the picker closes. The picker's OK emits bancoEscolhido before unloading
    // itself, so chosen is set by then.
    frame::execModal(*picker);
    disconnect(choice);
    // A picker closed by its window frame is unloaded too.
    if (frame::FormManager::instance().find(QStringLiteral("frmBancos")) == picker)
        picker->unloadForm();
    // With the bank chosen, its number of branches is what the clerk types
    // next; the main window, given the keys back, gives them to that box.
    if (chosen && txtQtdeAgencias->isEnabled())
        txtQtdeAgencias->setFocus(Qt::OtherFocusReason);
}

void BankListEditor::setBancoEscolhido(const QString& codigo, const QString& nome)
{
    // The code stays as the tag for the next Add, even after a list line is clicked or the list is
    // refilled.
    m_tagNomeBanco = codigo;
    txtNomeBanco->setText(nome);
}

void BankListEditor::txtNomeBanco_Change()
{
    // A name made only of blanks counts as empty, so Add and the branch box are then disabled.
    const bool filled = !txtNomeBanco->text().trimmed().isEmpty();
    cmdAdicionarBancos->setEnabled(filled);
    txtQtdeAgencias->setEnabled(filled);
}

std::optional<int> BankListEditor::qtdeAgencias() const
{
    bool ok = false;
    // Blanks around the digits are dropped, so " 12 " gives 12. An empty box, or text toInt
    // rejects, gives no value.
    const int value = txtQtdeAgencias->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void BankListEditor::txtQtdeAgencias_Change()
{
    // An empty box and a count of 0 both disable Add and Alter. "05" gives 5 and enables both.
    const bool counted = qtdeAgencias().value_or(0) != 0;
    cmdAdicionarBancos->setEnabled(counted);
    cmdAlterarBancos->setEnabled(counted);
}

void BankListEditor::lstBancos_Click()
{
    // Clicks raised while the list is being refilled are ignored, as is a click with no line
    // selected (index -1).
    if (filling() || lstBancos->listIndex() < 0)
        return;
    // The line is split back into name and count by the lists helpers that match bankLine, which
    // built it. m_tagNomeBanco is not touched.
    const QString line = lstBancos->text();
    txtNomeBanco->setText(lists::bankLineName(line));
    txtQtdeAgencias->setText(lists::bankLineCount(line));
}

void BankListEditor::cmdAdicionarBancos_Click()
{
    // A bank picked in the picker wins over the selected list line, so a tag of "0001" gives code
    // 1. With neither a tag nor a selection, Add does nothing.
    const std::optional<int> code =
        !m_tagNomeBanco.isEmpty() ? std::optional<int>(m_tagNomeBanco.toInt()) : selectedCode();
    if (!code)
        return;
    bool found = false;
    // When look() answers false, the click ends with nothing written.
    if (!look([&](frame::Procedure& proc) { return store::existeBanco(proc, *code, found); }))
        return;
    if (found) {
        aviso(kJaCadastrado);
        // The next row is begun at the bank list button.
        readyForNextRow(cmdListaBancos);
        return;
    }
    const std::optional<int> count = qtdeAgencias();
    // A positive count is not enough: the insert also needs a picked tag. A bank taken only from a
    // selected list line, with no tag, reaches this notice after the existence check.
    if (count.value_or(0) <= 0 || m_tagNomeBanco.isEmpty()) {
        aviso(kInformeAgencias);
        txtQtdeAgencias->setFocus();
        return;
    }
    // In this branch the tag is the same code that the existence check ran on.
    const int tag = m_tagNomeBanco.toInt();
    write([&](frame::Procedure& proc) { return store::insereBanco(proc, tag, *count); }, kJaCadastrado);
    // The bank name box takes no keys: the next row begins in the bank list.
    readyForNextRow(cmdListaBancos);
}

void BankListEditor::cmdAlterarBancos_Click()
{
    const std::optional<int> code = selectedCode();
    if (!code) {
        aviso(QStringLiteral("Escolha o banco cujo nº de agências deseja alterar!"));
        return;
    }
    const std::optional<int> count = qtdeAgencias();
    if (count.value_or(0) <= 0) {
        aviso(kInformeAgencias);
        txtQtdeAgencias->setFocus();
        return;
    }
    write([&](frame::Procedure& proc) { return store::alteraBanco(proc, *code, *count); }, kJaCadastrado);
    // The list is refilled after the write whatever write answered, so the shown count matches the
    // store.
    PreencheBancos();
}

void BankListEditor::cmdRemoverBancos_Click()
{
    // The no-selection notice, the confirmation question and store::removeBanco go to
    // ListEditor::removeSelected.
    removeSelected(QStringLiteral("Escolha o banco que deseja excluir!"),
                   QStringLiteral("Confirma exclusão do banco?"), store::removeBanco);
}

}  // namespace general
