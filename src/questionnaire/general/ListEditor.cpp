/*
 * Holds a list box and its three buttons for a concrete editor and runs its database steps, each
 * under a frame::Procedure of its own named for the form. refill is the path by which lines reach
 * the list, and fill, supplied by each subclass, refills it after removals and adds. look and
 * write both refuse to start when mayWrite forbids writing, and write turns the store's ListWrite
 * outcome into true or a warning. Messages and confirmations go through the frame's dialog
 * service.
 */
#include "questionnaire/general/ListEditor.h"

#include "frame/ErrorClassifier.h"
#include "frame/Form.h"
#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/ListBox.h"
#include "questionnaire/general/GeneralStore.h"

#include <QWidget>

namespace general {

ListEditor::ListEditor(const QString& procedureName, platform::ListBox* list, platform::CommandButton* add,
                       platform::CommandButton* alter, platform::CommandButton* remove, QObject* parent)
    : QObject(parent),
      m_procedureName(procedureName),
      m_list(list),
      m_add(add),
      m_alter(alter),
      m_remove(remove)
{
}

void ListEditor::refill(const std::function<void()>& clearInputs,
                        const std::function<bool(frame::Procedure&, QList<Line>&)>& read)
{
    // Set before the inputs are cleared and the list emptied, so list clicks raised by these
    // changes are ignored by the subclass.
    m_filling = true;
    clearInputs();
    frame::Procedure proc(m_procedureName);
    m_list->clear();
    // On a failure the lines read so far are shown; a list not read whole
    // keeps its form from storing anything, since what the form stores and
    // the open issues it writes would follow the lines shown.
    QList<Line> lines;
    // The read's own result is not used; whether the list was read whole is judged from the
    // procedure's state below.
    read(proc, lines);
    if ((proc.left() && !proc.ended()) || proc.stepLost())
        frame::Form::listNotReadWhole(m_list);
    for (const Line& line : lines)
        m_list->addItem(line.text, line.code);
    // No line is selected after a refill, so Alter and Remove act only after a fresh click.
    m_list->setListIndex(-1);
    const bool rows = m_list->count() > 0;
    m_alter->setEnabled(rows);
    m_remove->setEnabled(rows);
    m_add->setEnabled(false);
    m_filling = false;
}

std::optional<int> ListEditor::selectedCode() const
{
    const int index = m_list->listIndex();
    // The code stored with the line, which is 0 for lists built without codes.
    return index < 0 ? std::nullopt : std::optional<int>(m_list->itemData(index));
}

bool ListEditor::mayWrite() const
{
    return frame::Form::mayWriteIn(m_list);
}

bool ListEditor::look(const std::function<bool(frame::Procedure&)>& step)
{
    // Checked before any procedure is opened, so a form that may not write does not even run its
    // lookup.
    if (!mayWrite())
        return false;
    frame::Procedure proc(m_procedureName);
    return step(proc);
}

bool ListEditor::write(const std::function<store::ListWrite(frame::Procedure&)>& step, const QString& refusal)
{
    if (!mayWrite())
        return false;
    frame::Procedure proc(m_procedureName);
    switch (step(proc)) {
    case store::ListWrite::Written:
        return true;
    case store::ListWrite::Refused:
        aviso(refusal);
        return false;
    // Leaving shows no message here; the caller only sees false.
    case store::ListWrite::Left:
        break;
    }
    return false;
}

void ListEditor::removeSelected(const QString& noneChosen, const QString& question,
                                const std::function<store::ListWrite(frame::Procedure&, int)>& remove)
{
    const std::optional<int> code = selectedCode();
    if (!code) {
        aviso(noneChosen);
        return;
    }
    if (!mayWrite() || !confirma(question))
        return;
    write([&](frame::Procedure& proc) { return remove(proc, *code); }, QString());
    // The list is refilled whatever the removal's outcome.
    fill();
}

void ListEditor::readyForNextRow(QWidget* firstOfEntry)
{
    // Refilling resets the entry inputs first, then the focus is set, so the clerk starts the next
    // row on a reset entry.
    fill();
    firstOfEntry->setFocus(Qt::OtherFocusReason);
}

void ListEditor::aviso(const QString& text)
{
    frame::dialogs().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}

bool ListEditor::confirma(const QString& text)
{
    // True only when the clerk answers Yes.
    return frame::dialogs().message(text, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                    platform::applicationTitle(), 2)
        == platform::MsgResult::Yes;
}

}  // namespace general
