#pragma once

#include "support/DeskSteps.h"

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>

class QMdiSubWindow;
class QWidget;

namespace frame {
class Form;
}

namespace testing {

class BoxAnswerer;
class WindowEscaper;
class WindowManager;

/// A box whose leave rule refuses a value, as the clerk reaches it from the
/// tree, and what she does there.
struct Refusal {
    const char* tag;
    const char* node;
    const char* form;
    const char* box;
    int page;              // from 0
    const char* keys;      // what she types
    const char* shown;     // how the box shows it
    const char* message;   // the box's own refusal
    const char* storedSql;
    const char* mend;      // what she types over it next
    const char* mended;    // what is stored then
    const char* empty;     // the key that empties the box
    const char* emptied;   // what is stored then; null: the date the picker held before she typed
};

/// A date box, a date picker and a C.N.P.J. box, each refusing what she types.
std::span<const Refusal> refusals();

/// The ways a clerk ends a form.
enum class Door {
    CtrlF4,
    CtrlW,
    CtrlF4FromTheTree,
    CloseBox,
    WindowMenuClose,
    AnotherNode,
    PrintButton,
    GenerateFileMenu,
    OpenIssuesButton,
    ExerciseButton,
    BackupMenu,
    RestoreButton,
    AltF4,
    MainCloseBox,
    ExitMenu,
};

/// A way of ending a form and what it does once the form has ended.
struct DoorRow {
    const char* tag;
    Door door;
    QString shownAfter;  // what the program shows then (each closed or answered as the clerk does)
    bool anyShownAfter;  // it may show anything
    const char* opens;   // the form it opens then
};

/// Every way of ending a form.
std::span<const DoorRow> doors();
/// The row of a door.
const DoorRow& doorRow(Door door);

/// What she does once the box refused her value.
enum class Next { Mends, Empties };

/// What a box shows: a picker its text as typed, a text box its text.
QString shownIn(QWidget* box);
/// The value the query reads, "<Null>" for none.
QString stored(const char* sql);
/// How stored() shows a missing value.
QString storedNull();

/// The main window at the clerk's desk with the general information and
/// the city hall (its C.N.P.J.) stored, every box answered with Enter and
/// every other window a command opens closed with Escape, as she does:
/// the forms, their boxes and the doors that end them.
class RefusalDesk : protected DeskFixture {
protected:
    RefusalDesk();
    ~RefusalDesk();

    /// initTestCase(): a window manager on the display and Qt's own texts
    /// in Portuguese, as at her desk; false (after the failed check)
    /// otherwise.
    bool manageDesktop();
    /// init(): the desk started; false (after the failed check) otherwise.
    bool startRefusalDesk();
    /// cleanup().
    void endRefusalDesk();

    /// The main window maximized or normal, as the window manager keeps it,
    /// and taking the keys; false (after the failed check) otherwise.
    bool mainWindowIn(bool maximized);
    /// The form of the row opened from the tree, the box's page shown and
    /// the clerk in the box, as with Tab; false (after the failed check)
    /// otherwise.
    bool openAtTheBox(const Refusal& refusal);
    /// The date the row's box holds when it is a picker (what emptying it
    /// keeps); empty for a text box.
    QString heldByPicker() const;
    /// The window of the main window's area that holds the form.
    static QMdiSubWindow* windowOf(const QWidget* form);
    /// She ends the form she is in as the door does; false when the click
    /// or key did not reach the program.
    bool endTheForm(Door door);
    /// Waits until the program has had all of what she did and has the
    /// keys again, every box answered and every window it opened closed.
    bool settled();
    /// She reads the box told, and goes on: what is shown from then on is
    /// recorded afresh, and her next click is no second click of a double
    /// click.
    void readsTheBox();
    /// The form is open in front (its window not minimized), on the box's
    /// page, the clerk in the box with what she typed.
    void keptInTheBox(QWidget* form, QWidget* box, int page, const QString& shown);
    /// The box told her once, and kept her in it: the form open in front,
    /// nothing else opened or closed, the exercise and the program as they
    /// were, nothing stored (what `storedBefore` read). False (after the
    /// failed check) otherwise.
    bool refusedOnce(const Refusal& refusal, const QString& storedBefore);
    /// She mends the value or empties the box, ends the form again through
    /// the door, and the form ends as the door ends it: what she gave is
    /// stored (`heldBefore`: the date the picker held before she typed).
    /// False (after the failed check) otherwise.
    bool mendsOrEmpties(const Refusal& refusal, Next next, Door door, const QString& heldBefore);
    /// The open forms, sorted.
    QStringList openForms() const;

    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<BoxAnswerer> m_boxes;
    std::unique_ptr<WindowEscaper> m_windows;
    QPointer<frame::Form> m_form;
    QPointer<QWidget> m_box;
};

}  // namespace testing

Q_DECLARE_METATYPE(testing::Door)
