#pragma once

#include <QObject>
#include <QString>

class QWidget;

#include <functional>
#include <optional>

namespace frame {
class Procedure;
}

namespace platform {
class CommandButton;
class ListBox;
}  // namespace platform

namespace general {

namespace store {
enum class ListWrite;
}

/// What the three list editors of the general information share: a list
/// box whose lines the database fills, its Add, Alter and Remove buttons,
/// and writes of one statement each, committed at once. The widgets belong
/// to the form; the editor only handles them.
class ListEditor : public QObject {
    Q_OBJECT

public:
    ListEditor(const QString& procedureName, platform::ListBox* list, platform::CommandButton* add,
               platform::CommandButton* alter, platform::CommandButton* remove, QObject* parent);

protected:
    /// One line of the list and its code (0 for a list without codes).
    struct Line {
        QString text;
        int code = 0;
    };
    /// Refills the list: clears it, reads its lines, adds them in order with
    /// no line selected; Alter and Remove only with lines, Add disabled.
    /// `clearInputs` runs first, while list clicks are ignored. A list not
    /// read whole (its reading given up or a statement of it passed over)
    /// keeps the form from storing anything (Form::listNotReadWhole).
    void refill(const std::function<void()>& clearInputs,
                const std::function<bool(frame::Procedure&, QList<Line>&)>& read);
    /// True while a refill runs: a list click then is none of the user's.
    bool filling() const { return m_filling; }
    /// Code of the selected line; no value when none is selected.
    std::optional<int> selectedCode() const;

    /// False, after telling the clerk, when the list belongs to a form whose
    /// load did not read everything stored: such a form writes nothing, and
    /// a list never read is not written over the stored one.
    bool mayWrite() const;
    /// Runs a lookup before a write under a procedure of its own; false when
    /// it must leave, or nothing may be written (mayWrite).
    bool look(const std::function<bool(frame::Procedure&)>& step);
    /// Runs one write; a duplicate refused by the database is explained
    /// with `refusal`. True when it was written; false also when nothing may
    /// be written (mayWrite).
    bool write(const std::function<store::ListWrite(frame::Procedure&)>& step, const QString& refusal);

    /// Removes the selected line by its code once the clerk confirms, then
    /// refills the list; with no line selected, `noneChosen` is shown.
    void removeSelected(const QString& noneChosen, const QString& question,
                        const std::function<store::ListWrite(frame::Procedure&, int)>& remove);
    /// Refills the list from the database.
    virtual void fill() = 0;
    /// After an Add: the list refilled and the focus back in the first
    /// control of the entry, so that the clerk types the next row at once.
    void readyForNextRow(QWidget* firstOfEntry);

    void aviso(const QString& text);
    bool confirma(const QString& text);

    platform::ListBox* list() const { return m_list; }

private:
    QString m_procedureName;
    platform::ListBox* m_list;
    platform::CommandButton* m_add;
    platform::CommandButton* m_alter;
    platform::CommandButton* m_remove;
    bool m_filling = false;
};

}  // namespace general
