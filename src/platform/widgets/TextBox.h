#pragma once

#include "platform/widgets/FieldFocus.h"

#include <QLineEdit>
#include <QList>

#include <functional>
#include <optional>

namespace platform {

/// A text that comes into a box whole (pasted, dropped, an input method's
/// text of more than one character), and the box's text it goes into: what
/// stays before and after the selection it replaces, or the caret.
struct PastedText {
    QString text;
    QString before;
    QString after;
};

/// Single-line text box that hands every key, focus move and change to the
/// form's handlers. Handlers are connected directly and may change the reference
/// arguments: keyPress's code replaces the typed character (0 drops it).
/// The length limit is held here, not in QLineEdit: it stops typing and
/// pasting only, never text written by the program.
/// Every way text comes in from the user goes through the same events:
/// a pasted or dropped text (Ctrl+V, Shift+Insert, the box's menu, the
/// middle button, a drop) and a composed text arrive as if their characters
/// were typed one by one (keyDown, keyPress, keyUp each), so that the key
/// filter, the limit and the checks of the key-up handlers see every step.
/// A paste goes over the selection, or in at the caret, as typing does. The
/// middle button and a drop are a click at their point followed by a
/// paste: the click handlers run first (a box whose click selects its text
/// takes the paste over all of it). A pasted or dropped text is one line
/// here: the line breaks it ends with are dropped (a spreadsheet's cell is
/// copied with one), and every other tab or line break is a blank, so that
/// two cells or two lines stay apart ("1.204,50<Tab>13" is "1.204,50 13").
/// A paste that the limit cuts is cut where the box is full, and the clerk
/// is told once (setPasteCutNotice). The entries of the box's menu act as
/// their keys do, and show the key beside them where the key does that in
/// the box. The shortcuts of the window's enabled actions win over the
/// box's own use of the same keys.
/// The box takes from the user only what code page 1252 can write: each
/// character that comes in is taken whole (an emoji is one character, and
/// is dropped), a letter with a combining accent as the accented letter
/// where the code page has it (else the letter alone), and anything else
/// the code page lacks is dropped before keyPress. Text the program writes
/// (a stored value shown) stays as it is. The limit counts characters as
/// the box shows them. A right or middle click on the box while another
/// field refuses its value opens no menu and pastes nothing (FieldLeave.h).
/// A box given a paste rule (setPasteRule) reads a pasted or dropped text,
/// and an input method's text of more than one character, whole instead:
/// the rule gives the box's whole text once the text is in, or nothing.
/// A Ctrl+letter edits nothing: only copy, cut, paste and select-all
/// (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+A) act, and the window's commands of
/// their keys win over them (the main window's Ctrl+A is "Gerar arquivo":
/// there the box's menu shows no key beside "Selecionar tudo"); the line
/// edit's own (Ctrl+U empties the box, Ctrl+K cuts to its end, Ctrl+D
/// deletes, Ctrl+E moves, Ctrl+Z and Ctrl+Y undo and redo) go nowhere.
/// There is no undo. A key pressed with Alt, Ctrl+Alt or a logo key held
/// that no access key took never comes to the box: it types nothing and
/// runs none of its key handlers, nor does it make an accented letter with
/// a dead key (altKeyTaken in Keys.h). The menu bar taking the keys (Alt
/// pressed alone) leaves the box's selection as it was for her return.
/// A key comes up (keyUp) in the box that has the focus as it is
/// released, wherever it went down: the Tab that brought her here comes up
/// here. A key that went down in the box and is still down when the box is
/// left (a fast Tab while the last digit is held, a click, the form ending)
/// comes up in it first: its keyUp runs before lostFocus, so that every
/// check a keyUp handler holds sees what was typed however the box is left.
/// When that keyUp changes the box's text (a limit refused what she typed
/// and reset it), the box is not left: the clerk stays in it, as when the
/// key came up while she was there.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    /// Selection start, or the caret position when nothing is selected.
    int selStart() const;
    /// Puts the caret at `start` (clamped to the text) with nothing selected.
    void setSelStart(int start);
    /// Number of selected characters.
    int selLength() const;
    /// Selects `length` characters from the current selection start.
    void setSelLength(int length);
    /// Selected text.
    QString selText() const { return selectedText(); }

    /// Most characters typing or pasting may leave in the box; 0 means no limit.
    int maxLength() const { return m_maxLength; }
    /// Sets the typing limit; the text in the box is kept whatever its length.
    void setMaxLength(int length);

    /// Read-only box: the events still fire but the text does not change by keys.
    bool locked() const { return isReadOnly(); }
    /// Locks or unlocks the box.
    void setLocked(bool locked) { setReadOnly(locked); }

    /// Pastes the clipboard over the selection (or at the caret) as if its
    /// characters were typed one by one, or as the paste rule reads it.
    void pasteFiltered();

    /// How a box reads a text that comes in whole (pasted, dropped, an input
    /// method's text of more than one character): the rule gets the text and
    /// the box's text around the selection it goes over (or the caret), and
    /// gives the box's whole text once the text is in, or no value when the
    /// box takes nothing of it (the rule has told the clerk why). A text
    /// taken so is followed by one keyUp (code 0), so that what the key-up
    /// handlers recompute follows it as after typing. The caret then stands
    /// right after the pasted text, before what the box kept after it (the
    /// thousands points the box showed there and the new text leaves out
    /// are not counted).
    using PasteRule = std::function<std::optional<QString>(const PastedText& paste)>;
    /// Sets the rule; an empty one types each character as a key again.
    void setPasteRule(PasteRule rule) { m_pasteRule = std::move(rule); }

    /// How the program tells the clerk that the limit of a box cut a paste
    /// typed in as keys (a box): `maxLength` is the limit, `nothingTaken`
    /// says that the box was full already. One for every box; without it a
    /// paste is cut silently.
    using PasteCutNotice = std::function<void(int maxLength, bool nothingTaken)>;
    static void setPasteCutNotice(PasteCutNotice notice);

signals:
    /// The focus came in from another field of our windows (or the program).
    void gotFocus();
    /// The focus went to another field of our windows (or the program moved it).
    void lostFocus();
    /// Mouse button released inside the box.
    void click();
    /// A key went down; keyCode is a virtual-key code, shift 1/2/4 for Shift/Ctrl/Alt.
    /// A handler that sets keyCode to 0 cancels a navigation or editing key.
    void keyDown(int& keyCode, int shift);
    /// A character was typed; keyAscii is its code page 1252 code, 0 drops it.
    void keyPress(int& keyAscii);
    /// A key came up.
    void keyUp(int& keyCode, int shift);
    /// The text changed, by the user or by the program.
    void change();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// Runs keyPress for one character the code page holds; returns the
    /// code to insert or 0 (no keyPress for a character it lacks). A
    /// combining accent that comes right after the letter the box took, in
    /// another keystroke, is taken as the accented letter where the code
    /// page has it: `accentsPrevious` is then set, and the code replaces
    /// that letter.
    int filterCharacter(char32_t ch, bool& accentsPrevious);
    /// Code of the letter the box took last, right before the caret,
    /// accented by `mark`; -1 when there is none.
    int accentedPreviousCode(char32_t mark) const;
    /// Room left for typing, replacing the selection (large when unlimited).
    int room() const;
    /// What became of a character that came in.
    enum class Insertion { Inserted, Dropped, NoRoom };
    /// Puts the character of a code at the caret within the limit, or in
    /// place of the character before the caret when `overPrevious`.
    Insertion insertCode(int code, bool overPrevious = false);
    void typeText(const QString& text);
    /// A character that comes in without a key of its own, as if typed:
    /// keyDown, keyPress, the insertion within the limit, keyUp.
    Insertion typeAsKeystroke(char32_t ch);
    void pressEnter();
    /// A text pasted or dropped, over the selection or at the caret.
    void pasteText(const QString& clip);
    /// The text as the paste rule reads it, with the box's text around it.
    void pasteWhole(const QString& clip);
    /// Whether a drag brings text the box may take.
    bool takesDrop(const QDropEvent& event) const;
    /// The box is being left (FieldFocus): the keys still down come up
    /// here first, then lostFocus, unless their keyUp kept the clerk here.
    void leaveBox();
    /// Runs keyUp for each key still down in the box; true when that
    /// changed its text and the focus was put back here.
    bool keysStillDownComeUp();

    /// A key that went down in the box and has not come up yet.
    struct HeldKey {
        quint32 scanCode;
        int key;
        int keyCode;
        int shift;
    };

    FieldFocus m_focus;
    int m_maxLength = 0;
    PasteRule m_pasteRule;
    // The character the box took last from the user and the caret after
    // it (-1 once another character came in): a combining accent typed
    // next goes with it.
    QChar m_taken;
    int m_takenAt = -1;
    // An Enter went to the default button: its release is no key of ours.
    bool m_enterTaken = false;
    QList<HeldKey> m_keysDown;
};

}  // namespace platform
