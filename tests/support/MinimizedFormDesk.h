#pragma once

#include "support/RefusalDesk.h"

#include <QString>

#include <span>

namespace testing {

/// How the clerk puts the form she is typing in out of sight.
enum class Down {
    /// The minimize button of the form's title bar; its restore button
    /// brings it back.
    TitleBarButton,
    /// "Minimizar" of the form's window menu; its "Restaurar" brings it back.
    WindowMenu,
    /// The main window minimized by the window manager with the form inside
    /// and brought back from the task bar.
    MainWindow,
    /// The form minimized by its title bar's button, then the main window
    /// minimized and brought back; the form's restore button brings it back.
    FormThenMainWindow,
};

/// A way of putting the form down, and its name in a row's tag.
struct DownWay {
    const char* tag;
    Down down;
};

/// Every way of putting the form down.
std::span<const DownWay> downWays();

/// Whether the form itself stays minimized once she has put it down.
bool formMinimized(Down down);

/// The refusal desk (RefusalDesk.h) where the clerk puts the form she is
/// typing in out of sight and brings it back.
class MinimizedFormDesk : protected RefusalDesk {
protected:
    /// She puts the form she is typing in down as the way does; for the main
    /// window, it is back once this returns. False (after the failed check)
    /// when it did not go down.
    bool putsTheFormDown(Down down);
    /// The form's window minimized or brought back through a command of its
    /// window's menu ("Minimizar", "Restaurar").
    bool windowMenuCommand(const QString& caption);
    /// The main window minimized by the window manager, then brought back
    /// as the task bar brings it, taking the keys again.
    bool mainWindowDownAndBack();
    /// Minimizing ended nothing: nothing told, the form still open with what
    /// she typed, nothing of it stored (what `storedBefore` read).
    void nothingEnded(const Refusal& refusal, const QString& shown, const QString& storedBefore);

    /// The columns of refusedValueOfAMinimizedForm(), and the rows of a way
    /// of putting the form down: one through each door given, the boxes of
    /// refusals() in turn from `firstBox`, mended and emptied in turn;
    /// tagged "box, way, door, then mended".
    static void refusedColumns();
    static void refusedRows(Down down, int firstBox, const QList<Door>& doors);
    /// She types a value the row's box refuses and puts the form down:
    /// nothing ends, nothing is told. She ends it through the row's door:
    /// the form comes back, the box tells her once and keeps her; she mends
    /// the value or empties the box and ends the form again.
    void refusedValueOfAMinimizedForm();
};

}  // namespace testing
