#pragma once

#include "platform/errors/RunTimeError.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace frame {

/// Answers of the error classifier.
enum ErrorAction : quint8 {
    ActionRepeat = 0,  // run the failing statement again
    ActionNext = 1,    // go on with the next statement
    ActionEnd = 2,     // roll back the open transaction and end the program
    ActionLeave = 3,   // leave the procedure
    ActionLeave2 = 4,  // leave the procedure
};

/// What the clerk asked for when the database, or a file of the program,
/// fails under it in a way she can put right (a full disk, a write-protected
/// place, a failing device, the database file held by another program): the
/// box of such a failure says, in the words of that command, what Repetir
/// does again and what Cancelar gives up (repeatWords).
enum class Command : quint8 {
    None,            // no command in force: a writing is a save, anything else a reading
    Save,            // a form's save, and any other storing of what she typed
    OpenForm,        // opening a form: every procedure its load makes
    OpeningRecord,   // recording a form's opening (its registry mark, the exercise's registry): given up, nothing opens
    Print,           // printing: the print menu, its reports, the preview
    ExerciseChange,  // the change of the exercise and the reading of the one chosen
    Start,           // the program's start, up to the main window's first reading
    StartOpening,    // the start's opening of the database, before the main window: given up, the program ends
    ReReading,       // the main window's reading after a back-up or a restore
    Reopening,       // the opening of the database again at the end of a back-up or a restore
    SubmissionFile,  // the generation of the submission file
    OpenIssueCheck,  // the open-issue check and its report
    BodyRemoval,     // the removal of an annexed body
    Reading,         // any other reading of the database
};

/// What Repetir does again and what Cancelar gives up, as the box says
/// them: "escolha Repetir para <again>, ou escolha Cancelar para <givenUp>".
struct RepeatWords {
    QString again;
    QString givenUp;
};
/// The words of a command: the one place they are written.
RepeatWords repeatWords(Command command);
/// What could not be done, said before the cause in the box of a command
/// whose failure stops it whole (the recording of a form's opening); empty
/// for the others, whose box names only the cause.
QString notDone(Command command);

/// The command in force: the innermost CommandScope, None without one.
Command currentCommand();

/// Puts a command in force while it lives, and the one before it back when
/// it ends; every failure met meanwhile speaks that command's words. The
/// innermost command is the one in force (a form saved before a printing
/// speaks of its save), except the opening of a form and the open-issue
/// check, which speak only where no other command is in force: a form that
/// a printing, the start or a back-up opens belongs to that command, and so
/// does the check that the generation of the submission file runs first.
/// The recording of a form's opening speaks only inside the opening of a
/// form it belongs to.
class CommandScope {
public:
    explicit CommandScope(Command command);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    Command m_outer;
};

/// Classifies a run-time failure by its number; may show a box first.
/// Names the form (its object name) or the shared procedure in the
/// general failure box. The box of a failure the clerk can put right speaks
/// the words of `command`; that of a file another program holds names what
/// it refused (`refused`).
quint8 TrataErro(int number, const QString& description, const QString& name, Command command = Command::Save,
                 platform::Access refused = platform::Access::Write);

/// The text of the general failure box.
QString generalFailureText(int number, const QString& description, const QString& name);
/// True for the failures of a writing that the clerk can put right while
/// the program waits: a full disk (61), a write-protected or read-only
/// file, folder or medium (70), a failing device (57) and a database file
/// that another program holds (3045). Each is asked with Repetir or
/// Cancelar: repeat, or leave having rolled back.
bool isWriteFailure(int number);
/// The text of the box of such a failure: its cause, what to do, and what
/// Repetir and Cancelar do for the command (a save unless told). A file
/// another program holds is told by what it refused: the data cannot be
/// written, or cannot be read, while that program uses it.
QString writeFailureText(int number, Command command = Command::Save,
                         platform::Access refused = platform::Access::Write);
/// What the clerk must do before a writing that failed so can be stored:
/// free space, make the file and its folder writable, check the disk,
/// close the other program.
QString writeFailureAdvice(int number);
/// True for the failures of a writing after which the form keeps what the
/// clerk typed when he wants it: the write failures above, and a database
/// file removed or replaced while the program was open (3043), told in its
/// own box with an OK button only, since repeating can never store it.
bool keepsTypedAnswers(int number);

/// Runs `command`, a reading or writing of the database outside a
/// procedure (the submission file, the open-issue report and its list of
/// the forms never opened, the opening of the database again after a
/// back-up or a restore), with `words` in force (CommandScope). While
/// another program holds the database file (3045, once the moment a
/// statement waits for it is over) the clerk is asked, as a form's save
/// asks her, to close that program and repeat, in the words of the command
/// in force then (those of a command it belongs to, such as the generation
/// of the submission file for its open-issue check): Repetir runs the whole
/// command again from its start, Cancelar gives it up (false). Any other
/// failure goes on to the caller.
bool repeatWhileInUse(const std::function<void()>& command, Command words);
/// The box repeatWhileInUse shows, in the words of `command`, naming what
/// the other program refused, with `note` after it when one is given: true
/// when the clerk answers Repetir.
bool askToRepeatInUse(Command command, platform::Access refused, const QString& note = {});

/// What a form's load hears from the procedures run while it lasts. A
/// LoadWatch lives for the whole of one form's load; every Procedure made
/// meanwhile (the form's own, its list editors', the shared ones it calls)
/// reports to the innermost watch whether it was told to leave, ended the
/// program or went on past a failed statement (a reading that found no row
/// apart: nothing stored was left unread). Once one procedure of the load
/// has left, the others run no more statements: the clerk gave that load
/// up, and is not asked about it again.
class LoadWatch {
public:
    LoadWatch();
    ~LoadWatch();
    LoadWatch(const LoadWatch&) = delete;
    LoadWatch& operator=(const LoadWatch&) = delete;

    /// True while every procedure of the load ran to its end.
    bool finished() const;
    /// True once a procedure of the load ended the program.
    bool ended() const;
    /// True once the clerk gave up the recording of the form's opening (or
    /// it could not be repeated): the opening is given up whole, and
    /// nothing of the form is shown.
    bool openingGivenUp() const;

private:
    friend class Procedure;

    /// What the procedures of one load report.
    struct Report {
        bool left = false;
        bool stepLost = false;
        bool ended = false;
        bool openingGivenUp = false;
    };
    /// The report of the innermost load running now; null outside a load.
    static std::shared_ptr<Report> current();
    /// The reports of the loads running now, innermost last.
    static std::vector<std::shared_ptr<Report>>& running();

    std::shared_ptr<Report> m_report;
};

/// The handler protocol of every procedure that reads or writes the
/// database on behalf of a form. A procedure makes one Procedure with its
/// name and runs its statements through run(); a failure goes to the
/// classifier and its answer decides what happens:
///  - repeat: the statement runs again (at most kMaxRepeats times in a row
///    without a message, kMaxPromptedRepeats after the message asking for
///    a disk; after that the failure is treated as unknown);
///  - next: run() returns true and the procedure goes on;
///  - end: the open transaction is rolled back and the program ends;
///  - leave: the transactions the procedure opened are rolled back and
///    run() returns false: the procedure must return at once.
/// begin() and commit() open and close the procedure's own transactions.
/// A procedure made while a form loads reports to that load (LoadWatch),
/// and leaves at its next statement once another procedure of the load
/// has left.
class Procedure {
public:
    explicit Procedure(QString name);
    ~Procedure();
    Procedure(const Procedure&) = delete;
    Procedure& operator=(const Procedure&) = delete;

    /// Runs one statement under the protocol; false means "leave now".
    bool run(const std::function<void()>& statement);

    /// Runs body (statements through run()) inside a transaction of this
    /// procedure and commits it; false means "leave now". A failed writing
    /// (isWriteFailure) anywhere in it rolls the whole transaction back,
    /// since the engine may have undone more than the failing statement;
    /// when the clerk asks to repeat, the whole body runs again from its
    /// beginning.
    bool transaction(const std::function<bool()>& body);
    /// True when the clerk cancelled a failed writing (a full disk, a
    /// write-protected place, a failing device, a file another program
    /// holds), or it could not be repeated (among them a database file
    /// removed or replaced): nothing of it was stored.
    bool writeCancelled() const { return m_cancelledFailure != 0; }
    /// The number of that failure (61, 70, 57, 3045 or 3043), or 0.
    int cancelledFailure() const { return m_cancelledFailure; }

    /// The command whose words a failure of this procedure speaks: the one
    /// in force, or without one a save while the procedure writes (one of
    /// its transactions is open) and a reading otherwise.
    Command command() const;

    /// Opens a transaction of this procedure (through run()).
    bool begin();
    /// Commits the innermost transaction this procedure opened.
    bool commit();
    /// Rolls back every transaction this procedure opened and still holds.
    void rollbackOwn();

    /// True once the procedure has been told to leave or the program ended.
    bool left() const { return m_left; }
    /// True once the classifier ended the program under this procedure.
    bool ended() const { return m_ended; }
    /// True once a failed statement was answered "go on": the procedure
    /// went on without what that statement would have done.
    bool skipped() const { return m_skipped; }
    /// True once a statement passed over was to read or write something
    /// (not a reading that found no row): what it would have done is
    /// missing.
    bool stepLost() const { return m_stepLost; }
    const QString& name() const { return m_name; }

    static constexpr int kMaxRepeats = 3;
    /// After the message asking for a disk the user may put things right;
    /// a disk that never comes must not hold the user in the message for
    /// ever. A failed writing has no bound: its box lets the user cancel.
    static constexpr int kMaxPromptedRepeats = 10;

private:
    friend class ProcedureScope;

    QString m_name;
    int m_baseDepth = 0;
    int m_opened = 0;
    bool m_left = false;
    bool m_ended = false;
    bool m_skipped = false;
    /// A statement passed over that was to read or write something there:
    /// not a reading that found no row.
    bool m_stepLost = false;
    int m_cancelledFailure = 0;
    bool m_restart = false;
    int m_transactionBody = 0;

    bool transactionSurvives() const;
    bool runStatement(const std::function<void()>& statement);

    /// The load this procedure was made in, if any.
    std::shared_ptr<LoadWatch::Report> m_load;
};

/// A shared procedure run inside a caller's procedure: its statements go
/// through the caller's protocol and nest in the caller's transaction (its
/// own begin and commit are savepoints of it), while the classifier's box
/// names the shared procedure. Leaving, ending or repeating a whole
/// transaction after a failed writing is the caller's, so a shared procedure
/// told to leave makes the whole save leave and roll back.
class ProcedureScope {
public:
    ProcedureScope(Procedure& caller, const QString& name);
    ~ProcedureScope();
    ProcedureScope(const ProcedureScope&) = delete;
    ProcedureScope& operator=(const ProcedureScope&) = delete;

private:
    Procedure& m_caller;
    QString m_callerName;
};

}  // namespace frame
