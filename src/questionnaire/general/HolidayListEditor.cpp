/*
 * Edits the municipality's holidays through a day combo, a month combo and a description box over
 * a list of holiday lines, built on ListEditor's refill, lookup and write steps. The lines carry
 * no codes, so altering and removing find the stored holiday by the date and description read back
 * from the selected line, not by selectedCode or removeSelected. Adding first looks up the chosen
 * day and month and writes only when no holiday is listed on them. Each write is followed by a
 * refill, which resets the inputs and leaves no line selected.
 */
#include "questionnaire/general/HolidayListEditor.h"

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/FieldFocus.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TextBox.h"
#include "questionnaire/general/GeneralLists.h"
#include "questionnaire/general/GeneralStore.h"

namespace general {

namespace {

// Shown both when the lookup finds the day and month already listed and when the database refuses
// an insert or alteration as a duplicate.
const QString kJaCadastrado = QStringLiteral("Este feriado já foi cadastrado anteriormente!");

// Chooses the first entry whose trimmed text is `text`; none keeps the choice.
void selectByText(platform::ComboBox* combo, const QString& text)
{
    // Entries are compared trimmed, so a padded combo entry still matches the trimmed characters
    // taken from a list line.
    for (int i = 0; i < combo->listCount(); ++i) {
        if (combo->list(i).trimmed() == text) {
            combo->setListIndex(i);
            return;
        }
    }
}

// The stored key of a listed holiday, read back from its line.
store::Feriado listedHoliday(const QString& line)
{
    // Both parts come from the line's text, so alteration and removal match the row as it stood
    // when the list was last filled.
    return {lists::holidayLineDate(line), lists::holidayLineDescription(line)};
}

}  // namespace

HolidayListEditor::HolidayListEditor(platform::ComboBox* cmbDiaFeriado_, platform::ComboBox* cmbMesFeriado_,
                                     platform::TextBox* txtDescrFeriado_, platform::ListBox* lstFeriados_,
                                     platform::CommandButton* cmdAdicionarFeriado_,
                                     platform::CommandButton* cmdAlterarFeriado_,
                                     platform::CommandButton* cmdRemoverFeriado_, QObject* parent)
    : ListEditor(QStringLiteral("frmInformacoesGerais"), lstFeriados_, cmdAdicionarFeriado_, cmdAlterarFeriado_,
                 cmdRemoverFeriado_, parent),
      cmbDiaFeriado(cmbDiaFeriado_),
      cmbMesFeriado(cmbMesFeriado_),
      txtDescrFeriado(txtDescrFeriado_),
      lstFeriados(lstFeriados_),
      cmdAdicionarFeriado(cmdAdicionarFeriado_),
      cmdAlterarFeriado(cmdAlterarFeriado_),
      cmdRemoverFeriado(cmdRemoverFeriado_)
{
    connectHandlers();
}

void HolidayListEditor::connectHandlers()
{
    // Both combos share one check on losing focus, changes to the description drive the Add
    // button, and a list click copies the selected holiday into the inputs.
    connect(cmbDiaFeriado, &platform::ComboBox::lostFocus, this, &HolidayListEditor::cmbDiaFeriado_LostFocus);
    connect(cmbMesFeriado, &platform::ComboBox::lostFocus, this, &HolidayListEditor::cmbMesFeriado_LostFocus);
    connect(txtDescrFeriado, &platform::TextBox::change, this, &HolidayListEditor::txtDescrFeriado_Change);
    connect(lstFeriados, &platform::ListBox::click, this, &HolidayListEditor::lstFeriados_Click);
    connect(cmdAdicionarFeriado, &platform::CommandButton::clicked, this,
            &HolidayListEditor::cmdAdicionarFeriado_Click);
    connect(cmdAlterarFeriado, &platform::CommandButton::clicked, this, &HolidayListEditor::cmdAlterarFeriado_Click);
    connect(cmdRemoverFeriado, &platform::CommandButton::clicked, this, &HolidayListEditor::cmdRemoverFeriado_Click);
}

void HolidayListEditor::PreencheFeriados()
{
    refill(
        [this] {
            // Index 0 of each combo is where the inputs return after every refill and after a
            // rejected date.
            cmbDiaFeriado->setListIndex(0);
            cmbMesFeriado->setListIndex(0);
            txtDescrFeriado->setText(QString());
        },
        [](frame::Procedure& proc, QList<Line>& lines) {
            QList<store::Feriado> feriados;
            const bool ok = store::leFeriados(proc, feriados);
            // Lines read before a failure are still added; refill judges from the procedure's
            // state whether the list was read whole.
            for (const store::Feriado& f : feriados)
                lines.append({lists::holidayLine(f.dataFeriado, f.descFeriado)});
            return ok;
        });
}

bool HolidayListEditor::ValidaDiaFeriado() const
{
    return lists::validaDiaFeriado(cmbDiaFeriado->currentText(), cmbMesFeriado->currentText());
}

QString HolidayListEditor::chosenDate() const
{
    // Plain concatenation: day "07" and month "09" give "0709", the key under which the holiday is
    // looked up, inserted and altered.
    return cmbDiaFeriado->currentText() + cmbMesFeriado->currentText();
}

// Leaving either combo checks the day against the month. While the form
// closes there is nothing to go back to: a holiday is stored only by
// "Adicionar", so the day and month chosen are simply not kept.
void HolidayListEditor::cmbDiaFeriado_LostFocus()
{
    if (ValidaDiaFeriado() || platform::FieldFocus::leftByClosing())
        return;
    // Both combos go back to index 0 and the focus returns to the day combo, so the clerk picks
    // the date again from the start.
    aviso(QStringLiteral("Data inválida !"));
    cmbDiaFeriado->setListIndex(0);
    cmbMesFeriado->setListIndex(0);
    cmbDiaFeriado->setFocus();
}

void HolidayListEditor::cmbMesFeriado_LostFocus()
{
    // Either combo runs the same check, since the validity of the day depends on the month chosen
    // as well.
    cmbDiaFeriado_LostFocus();
}

void HolidayListEditor::txtDescrFeriado_Change()
{
    // Add is enabled only while the description is not blank; refill disables it again after
    // clearing the inputs.
    cmdAdicionarFeriado->setEnabled(!txtDescrFeriado->text().trimmed().isEmpty());
}

void HolidayListEditor::lstFeriados_Click()
{
    // Clicks raised while a refill runs, and clicks that leave nothing selected, do not touch the
    // inputs.
    if (filling() || lstFeriados->listIndex() < 0)
        return;
    const QString text = lstFeriados->text();
    txtDescrFeriado->setText(lists::holidayLineDescriptionRaw(text));
    // The day is the line's first two characters and the month the two after the next one: a line
    // whose first five characters are 07, a separator and 09 selects day "07" and month "09". A
    // part with no matching combo entry leaves that combo as it was.
    selectByText(cmbDiaFeriado, text.left(2).trimmed());
    selectByText(cmbMesFeriado, text.mid(3, 2).trimmed());
}

void HolidayListEditor::cmdAdicionarFeriado_Click()
{
    // The check of the combos runs here too: a button reached without
    // leaving a combo must not store an impossible date.
    if (!ValidaDiaFeriado()) {
        cmbDiaFeriado_LostFocus();
        return;
    }
    const QString date = chosenDate();
    bool found = false;
    // A lookup that must leave, or a form that may write nothing, ends the click with the inputs
    // as typed and no refill.
    if (!look([&](frame::Procedure& proc) { return store::existeFeriado(proc, date, found); }))
        return;
    if (found) {
        aviso(kJaCadastrado);
    } else {
        const QString description = txtDescrFeriado->text().trimmed();
        // The database may still refuse the insert as a duplicate; write then shows the same
        // message as the lookup.
        write([&](frame::Procedure& proc) { return store::insereFeriado(proc, date, description); },
              kJaCadastrado);
    }
    // Runs after a found duplicate too, so the inputs are reset either way and the focus goes back
    // to the day combo.
    readyForNextRow(cmbDiaFeriado);
}

void HolidayListEditor::cmdAlterarFeriado_Click()
{
    if (lstFeriados->listIndex() < 0) {
        aviso(QStringLiteral("Escolha o feriado que deseja alterar!"));
        return;
    }
    if (!ValidaDiaFeriado()) {
        cmbDiaFeriado_LostFocus();
        return;
    }
    // The old key comes from the selected line, not from the inputs, which hold the new values and
    // may have been edited since the click.
    const store::Feriado antigo = listedHoliday(lstFeriados->text());
    const store::Feriado novo{chosenDate(), txtDescrFeriado->text().trimmed()};
    write([&](frame::Procedure& proc) { return store::alteraFeriado(proc, antigo, novo); }, kJaCadastrado);
    // The list is refilled whatever the write's outcome, which also unselects it and resets the
    // inputs.
    PreencheFeriados();
}

void HolidayListEditor::cmdRemoverFeriado_Click()
{
    if (lstFeriados->listIndex() < 0) {
        aviso(QStringLiteral("Escolha o feriado que deseja excluir!"));
        return;
    }
    const store::Feriado feriado = listedHoliday(lstFeriados->text());
    // mayWrite is checked before asking, so the clerk is not asked to confirm a removal that could
    // not be written; write checks it again.
    if (!mayWrite() || !confirma(QStringLiteral("Confirma exclusão do feriado?")))
        return;
    write([&](frame::Procedure& proc) { return store::removeFeriado(proc, feriado); }, QString());
    PreencheFeriados();
}

}  // namespace general
