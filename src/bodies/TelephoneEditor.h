#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QGridLayout;
class QWidget;

namespace frame {
class Procedure;
}

namespace platform {
class ComboBox;
class CommandButton;
class ListBox;
class TextBox;
}  // namespace platform

namespace bodies {

class PhoneLine;

/// A telephone type of the reference list.
struct PhoneType {
    int codigo = 0;
    QString descricao;
};

/// Reads the telephone types in code order under the caller's procedure.
bool readPhoneTypes(frame::Procedure& proc, QList<PhoneType>& types);

/// The group of controls with which a form keeps the telephones of a body
/// or of a person: the type list, area code, number and complement boxes,
/// "Adicionar", the list of telephone lines and "Remover". The list is the
/// whole state: the load puts the stored lines in, the save hands them to
/// the writers. The editor never touches the database. In a form that did
/// not read everything stored, "Adicionar" and "Remover" change nothing
/// and tell the clerk why (Form::mayWriteIn).
///
/// A form with one editor has plain controls ("cmbTipoTelefone"); a paged
/// form has one editor per page whose controls are the page's members of
/// control arrays ("cmbTipoTelefone_1"), each editor acting on its own page
/// only. The form's one default button passes between the editors' buttons.
class TelephoneEditor final : public QObject {
    Q_OBJECT

public:
    /// Creates the seven controls on `parent`: plain when `page` is -1,
    /// else as members `page` of their arrays. With `virgula` the number
    /// box takes one comma per visit.
    TelephoneEditor(QWidget* parent, int page = -1, bool virgula = false);

    /// Lays the controls out from `row` of a grid: the entry row ("Tipo",
    /// the area code between brackets, "Nº", "Compl.", "Adicionar"), then
    /// the list with "Remover" at its right. Returns the next free row.
    int layOut(QGridLayout* grid, int row);

    /// Fills the type list: "(Nenhum)" with code 0, then the types. Nothing
    /// is chosen.
    void setTypes(const QList<PhoneType>& types);
    /// Replaces the list's lines.
    void setLines(const QList<PhoneLine>& lines);
    /// The list's lines, first to last.
    QList<PhoneLine> lines() const;
    /// Empties the list.
    void clearLines();

    /// Chooses "(Nenhum)": the entry boxes close and "Adicionar" is off.
    void resetType();
    /// Opens or closes the type list and the list with the rest of the
    /// block that owns the editor (the number boxes follow the type).
    void setBlockOpen(bool open);
    /// Enables or disables "Remover" (the owning form decides at load and
    /// when the block opens, closes or is cleared).
    void setRemoveEnabled(bool enabled);

    /// The controls in the page's tab order: type, area code, number,
    /// complement, Adicionar, list, Remover.
    QList<QWidget*> tabOrder() const;

    platform::ComboBox* cmbTipoTelefone = nullptr;
    platform::TextBox* txtDDD = nullptr;
    platform::TextBox* txtTelefone = nullptr;
    platform::TextBox* txtComplementoTelefone = nullptr;
    platform::CommandButton* cmdAdicionarFone = nullptr;
    platform::ListBox* lstTelefone = nullptr;
    platform::CommandButton* cmdRemoverFone = nullptr;

private:
    void connectHandlers();
    void cmbTipoTelefone_Click();
    void txtTelefone_Change();
    void txtTelefone_LostFocus();
    void cmdAdicionarFone_Click();
    void cmdRemoverFone_Click();
    void lstTelefone_GotFocus();
    void lstTelefone_LostFocus();

    QWidget* m_parent;
    int m_page;
};

}  // namespace bodies
