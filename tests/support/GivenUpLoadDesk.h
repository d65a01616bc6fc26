#pragma once

#include "platform/dialogs/DialogService.h"
#include "support/GivenUpBoxes.h"
#include "support/StoredRows.h"

#include <QString>

#include <memory>
#include <span>

namespace frame {
class Form;
class MdiZUVO;
}

namespace testing {

class OtherProgramLock;
class TestEnvironment;
struct RecordedBox;

/// Another program keeps the database file (a real second process: a
/// reading kept open, so that the program reads the file and none of its
/// changes commits, or an exclusive transaction, so that it cannot even
/// read it) as the clerk opens a form from the main window's tree, and she
/// is asked about the file in use as the form's load meets it.

// The boxes about a form not read whole.
using givenup::kNotAllRead;
using givenup::kNothingStoredAtItsEnd;
using givenup::kNothingWrittenHere;

/// A form of a family, as the clerk reaches it and types in it.
struct GivenUpLoad {
    const char* tag;
    const char* exercise;
    QString node;
    QString form;
    QString box;        // a box she types in
    QString keys;       // what she types
    bool exclusive;     // its load only reads: the other program must hold the file exclusively to meet it
    QString storedSql;  // where what she typed is stored
};

/// A form of every family, the general information first.
std::span<const GivenUpLoad> givenUpLoads();
/// The index of one of them by its tag.
int givenUpLoadOf(const char* tag);

/// How the clerk ends a form once the other program has ended.
enum class Ending {
    CtrlW,            // Ctrl+W in the form
    CtrlF4,           // Ctrl+F4 in the form
    CloseBox,         // the close box of the form's window
    AnotherNode,      // a click on another node of the tree, one that opens no form of answers
    MainWindowClose,  // the main window's close, as Alt+F4 asks it: she leaves the program
};

/// A base for a test class whose rows start the program with answers
/// stored and open a form while another program holds the file:
/// cleanup() calls endProgram().
class GivenUpLoadDesk {
protected:
    GivenUpLoadDesk();
    ~GivenUpLoadDesk();
    GivenUpLoadDesk(const GivenUpLoadDesk&) = delete;
    GivenUpLoadDesk& operator=(const GivenUpLoadDesk&) = delete;

    /// The columns of givenUpLoadStoresNothing(), and a row of them: a form
    /// of givenUpLoads() (by its tag) and the way she ends it; tagged "form,
    /// ending".
    static void givenUpColumns();
    static void givenUpRow(const char* form, Ending ending);
    /// The row's form opened while another program holds the file, its
    /// load given up (Cancelar): she is told once that closing it stores
    /// nothing; the other program ends, she types in the form and ends it
    /// the row's way; nothing more is told and every stored row is as it
    /// was.
    void givenUpLoadStoresNothing();

    /// The program started on exercise `exercise` with answers stored, its
    /// main window open and active; false (after the failed check) otherwise.
    bool startProgram(const QString& exercise);
    /// The other program, the main window, its forms and the folder gone.
    void endProgram();
    /// The clerk clicks the form's node while another program holds the
    /// file as the row needs (exclusively when she gives the load up), and
    /// answers the box about it with `answer`
    /// (Repetir once she has closed the other program); gives the form,
    /// null (after the failed check) when none opened.
    frame::Form* openUnderLock(const GivenUpLoad& row, platform::MsgResult answer);
    /// The box about the file in use: its buttons and what it names.
    static void askedAboutTheFileInUse(const RecordedBox& box);
    /// Ctrl+W in the form; false (after the failed check) when it stays open.
    static bool closeWithCtrlW(frame::Form* form);
    /// Every stored row of every table is as `before` holds it; the first
    /// table that changed is named otherwise.
    static void storedAsBefore(const DatabaseDump& before);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    std::unique_ptr<OtherProgramLock> m_other;
};

}  // namespace testing
