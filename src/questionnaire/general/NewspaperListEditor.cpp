/*
 * Keeps the newspaper list of the general information form in step with the store. The list box is
 * refilled from store::leJornais, and a click on a line copies its name and periodicity back into
 * the text box and the combo. The three buttons add, alter or remove a row through the base
 * ListEditor helpers look, write, readyForNextRow and removeSelected. The widgets are passed in
 * and kept, and their signals are wired once, in the constructor.
 */
#include "questionnaire/general/NewspaperListEditor.h"

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/general/GeneralLists.h"
#include "questionnaire/general/GeneralStore.h"

#include <QVariant>

namespace general {

namespace {
// Warning shown when an add finds the trimmed name already stored; the same text is also handed to
// write on both add and alter.
const QString kJaCadastrado = QStringLiteral("Este jornal já foi cadastrado anteriormente!");
}  // namespace

// The list box and the three buttons go to the base class and are also kept here, because the
// handlers below use them directly.
NewspaperListEditor::NewspaperListEditor(platform::TextBox* txtNomeJornal_, platform::ComboBox* cmbPeriodicidade_,
                                         platform::ListBox* lstJornais_,
                                         platform::CommandButton* cmdAdicionarJornal_,
                                         platform::CommandButton* cmdAlterarJornal_,
                                         platform::CommandButton* cmdRemoverJornal_, QObject* parent)
    : ListEditor(QStringLiteral("frmInformacoesGerais"), lstJornais_, cmdAdicionarJornal_, cmdAlterarJornal_,
                 cmdRemoverJornal_, parent),
      txtNomeJornal(txtNomeJornal_),
      cmbPeriodicidade(cmbPeriodicidade_),
      lstJornais(lstJornais_),
      cmdAdicionarJornal(cmdAdicionarJornal_),
      cmdAlterarJornal(cmdAlterarJornal_),
      cmdRemoverJornal(cmdRemoverJornal_)
{
    // Wired only here: a second call would connect each signal again, and every handler would then
    // run twice.
    connectHandlers();
}

void NewspaperListEditor::connectHandlers()
{
    connect(txtNomeJornal, &platform::TextBox::change, this, &NewspaperListEditor::txtNomeJornal_Change);
    connect(lstJornais, &platform::ListBox::click, this, &NewspaperListEditor::lstJornais_Click);
    connect(cmdAdicionarJornal, &platform::CommandButton::clicked, this,
            &NewspaperListEditor::cmdAdicionarJornal_Click);
    connect(cmdAlterarJornal, &platform::CommandButton::clicked, this, &NewspaperListEditor::cmdAlterarJornal_Click);
    connect(cmdRemoverJornal, &platform::CommandButton::clicked, this, &NewspaperListEditor::cmdRemoverJornal_Click);
}

void NewspaperListEditor::PreencheJornais()
{
    // refill is given two steps: one clears the entry widgets, and one reads the rows, appending
    // one Line per newspaper that pairs its formatted text with its code and returning the store's
    // success flag.
    refill(
        [this] {
            txtNomeJornal->setText(QString());
            // An empty combo is left alone rather than set to index 0.
            if (cmbPeriodicidade->count() > 0)
                cmbPeriodicidade->setListIndex(0);
        },
        [](frame::Procedure& proc, QList<Line>& lines) {
            QList<store::Jornal> jornais;
            const bool ok = store::leJornais(proc, jornais);
            for (const store::Jornal& j : jornais)
                lines.append({lists::newspaperLine(j.nomeJornal, j.periodicidade), j.codigoJornal});
            return ok;
        });
}

QVariant NewspaperListEditor::chosenPeriodicity() const
{
    return cmbPeriodicidade->itemData(cmbPeriodicidade->listIndex());
}

void NewspaperListEditor::txtNomeJornal_Change()
{
    // A name of only spaces keeps Add disabled, since the text is trimmed before the test.
    cmdAdicionarJornal->setEnabled(!txtNomeJornal->text().trimmed().isEmpty());
}

void NewspaperListEditor::lstJornais_Click()
{
    // Clicks raised while refill repopulates the list, and clicks with no line selected, change
    // nothing.
    if (filling() || lstJornais->listIndex() < 0)
        return;
    const QString line = lstJornais->text();
    txtNomeJornal->setText(lists::newspaperLineName(line));
    // Of several entries of the same text, the last is chosen.
    const QString periodicity = lists::newspaperLinePeriodicity(line).trimmed();
    // Searches from the bottom up and stops at the first match; if no item matches, the combo
    // keeps its current choice.
    for (int i = cmbPeriodicidade->listCount() - 1; i >= 0; --i) {
        if (cmbPeriodicidade->list(i).trimmed() == periodicity) {
            cmbPeriodicidade->setListIndex(i);
            break;
        }
    }
}

void NewspaperListEditor::cmdAdicionarJornal_Click()
{
    const QString name = txtNomeJornal->text().trimmed();
    bool found = false;
    // look returns false on a store failure, and the handler then stops with nothing inserted.
    if (!look([&](frame::Procedure& proc) { return store::existeJornal(proc, name, found); }))
        return;
    // A newspaper of this name exists: the box is cleared and focused, and no insert is tried.
    if (found) {
        aviso(kJaCadastrado);
        txtNomeJornal->setText(QString());
        txtNomeJornal->setFocus();
        return;
    }
    // Starts at 1 and is then set by proximoCodigoJornal; a failure of that read stops the add.
    qlonglong code = 1;
    if (!look([&](frame::Procedure& proc) { return store::proximoCodigoJornal(proc, code); }))
        return;
    const QVariant periodicity = chosenPeriodicity();
    write([&](frame::Procedure& proc) { return store::insereJornal(proc, code, periodicity, name); },
          kJaCadastrado);
    readyForNextRow(txtNomeJornal);
}

void NewspaperListEditor::cmdAlterarJornal_Click()
{
    // Empty when no line of the list is selected.
    const std::optional<int> code = selectedCode();
    if (!code) {
        aviso(QStringLiteral("Escolha o jornal que deseja alterar!"));
        return;
    }
    // The name is stored trimmed, as the Add stores it: a click on a line
    // fills the box with the name padded to 30 characters, and a padded
    // name would escape the Add's check for a newspaper of the same name.
    const QVariant periodicity = chosenPeriodicity();
    const QString name = txtNomeJornal->text().trimmed();
    write([&](frame::Procedure& proc) { return store::alteraJornal(proc, *code, periodicity, name); },
          kJaCadastrado);
    // Refilled so that the list shows the altered name and periodicity.
    PreencheJornais();
}

void NewspaperListEditor::cmdRemoverJornal_Click()
{
    // The base shows the first text when nothing is selected and asks the second before calling
    // store::removeJornal.
    removeSelected(QStringLiteral("Escolha o jornal que deseja excluir!"),
                   QStringLiteral("Confirma exclusão do jornal?"), store::removeJornal);
}

}  // namespace general
