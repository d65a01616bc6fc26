#pragma once

#include <Qt>

class QAbstractButton;
class QMdiSubWindow;
class QAction;
class QPushButton;
class QString;
class QWidget;

namespace platform {

/// Escape pressed in `window` (a form, a picker, a dialog) that none of its
/// controls took for itself clicks `button` ("Cancelar" or "Fechar"), so
/// that the button's own handler runs, exactly as a click of the mouse
/// would; a dialog's own reject on Escape no longer closes it past that
/// handler. While the button is disabled or hidden, Escape does nothing.
void cancelOnEscape(QWidget& window, QAbstractButton* button);

/// An action of `holder` for the keys that close a window, Ctrl+F4 and
/// Ctrl+W, whatever the desktop's own keys for closing a document are (Qt
/// gives them Ctrl+W alone on X11), answering in `context`. Held down, the
/// keys act once (installKeyRules).
QAction* closeKeysAction(QWidget& holder, Qt::ShortcutContext context);

/// Ctrl+F4 and Ctrl+W pressed in `window` (a window of its own: a preview, a
/// report) click `button` ("Cancelar" or "Fechar"), exactly as Escape does
/// through cancelOnEscape: the button's own handler runs, and while the
/// button is disabled or hidden the keys do nothing.
void closeOnKeys(QWidget& window, QAbstractButton* button);

/// The close keys close a form's window of the main window's area from any
/// box of the form, as its close box closes it. Each window's keys answer
/// only while the focus is inside it, so several forms open never clash
/// over them; the keys Qt gave the close command of the window's own menu
/// are taken from it for the same reason, the menu still showing Ctrl+F4
/// beside that command, as desktop programs show it there.
void closeOnKeys(QMdiSubWindow& window);

/// Enter pressed in `window` that none of its controls took for itself (a
/// list's chosen row among them) clicks `button` (the window's "OK"), which
/// becomes the window's default button. A push button of the window that
/// has the focus takes its own Enter first (installKeyRules).
void confirmOnEnter(QWidget& window, QPushButton* button);

/// The application's own key rules, installed on the application once (by
/// the main window, the first form or command button, or the dialog
/// service; later calls do nothing), one filter for all three:
/// - Enter and the keypad's Enter on a push button that has the focus press
///   it, in every window, exactly as a click or Space does: the button's
///   own handler runs, and nothing happens while it is disabled. Text
///   boxes, lists, check boxes and option buttons keep their own use of
///   Enter.
/// - A key held down acts once, in every window: the repeats of Enter
///   (Return or the keypad's), Escape, Ctrl+F4 and Ctrl+W that the keyboard
///   sends while the key stays down press no button, accept or cancel no
///   window, answer no message box and close no other form, and never reach
///   a window that the first press opened (a file dialog, a box, a picker). Enter held in a multi-line box keeps
///   its repeats there, for new lines.
/// - Alt, Ctrl+Alt or a logo key with a key that is no access key of the
///   window types nothing, chooses nothing and changes nothing, in every
///   control of every window (altKeyTaken in Keys.h), nor does it make an
///   accented letter with a dead key: the access keys act as before,
///   Alt+Down and Alt+Up open a combo box's list or a date picker's
///   calendar, and AltGr and the dead keys alone type as before. A
///   read-only box takes no letter composed with a dead key.
/// - A letter composed with a dead key comes in its place among the keys
///   typed before and after it, however many keys the program reads at
///   once (it was busy, or she types fast): after the keys before it, in
///   the control they left the focus in (the next box after a Tab).
void installKeyRules();

/// Shows `window` in front of the desktop's other windows and makes it the
/// one the keys go to. A minimized window is restored to the state it was
/// minimized from: maximized when it was maximized, else its normal size.
void bringForward(QWidget& window);
/// bringForward, and when `window` was minimized, waits until the window
/// manager shows it again (it is exposed), for at most `ms`; never for the
/// window to take the keys, which a desktop may refuse a program in the
/// background. Every key and click that comes meanwhile is dropped: the
/// clerk typed it without seeing what comes next, and it never reaches a
/// box the program shows after the wait. True when the window is shown.
bool bringForwardAndWait(QWidget& window, int ms = 10000);
/// Before the program asks or tells something over `window`: a window
/// minimized is brought back as it was and shown (bringForwardAndWait), and
/// one behind other windows is asked to come in front and take the keys
/// without waiting for it, so that the box comes at once over it, not over
/// an empty desktop, and the clerk is back in it once the box goes.
void bringForwardToTell(QWidget& window);
/// The window bringForwardToTell last brought forward, while it is shown
/// and not minimized: the window a box belongs to while none of the
/// program's windows has the keys yet; null when there is none.
QWidget* windowToTellOver();

/// The width a window needs for its title to show whole in the title bar:
/// the title in the title bar's font, bold as window managers draw it,
/// with room for the icon and the bar's buttons.
int titleBarWidth(const QString& title);

/// Widens `window` (its minimum width) to titleBarWidth of its title, so
/// that the window manager never cuts the title. A message box is widened
/// through its layout, which fixes its size.
void fitTitle(QWidget& window);

}  // namespace platform
