#include "platform/widgets/TextBox.h"

#include "platform/codec/Cp1252.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/FieldLeave.h"
#include "platform/widgets/Keys.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

namespace {

// Character typed for a code; null for codes that stand for no character.
QChar typedChar(int code)
{
    const QChar ch = cp1252::charOf(code);
    return ch.category() == QChar::Other_Control ? QChar() : ch;
}

// Virtual-key code of the key that types a character (0 when none).
int keyCodeOf(char32_t c)
{
    if (c > 0xFFFF)
        return 0;
    const QChar ch{char16_t(c)};
    const QChar upper = ch.toUpper();
    const QKeyEvent key(QEvent::KeyPress, upper.unicode() < 256 ? Qt::Key(upper.unicode()) : Qt::Key_unknown,
                        Qt::NoModifier, QString(ch));
    return virtualKeyCode(key);
}

// Whether a character ends a line.
bool endsLine(char32_t c)
{
    return c == U'\r' || c == U'\n';
}

// The characters of a text that comes in, one by one as the box takes
// them: each whole, however many code units it takes, and a letter followed
// by its combining accents composed into the one accented letter where
// Unicode has it ("e" and U+0301 give "é"), so that the code page can hold
// it. An accent left over has no place in the code page and is dropped.
QList<uint> incomingCharacters(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C).toUcs4();
}

// Whether a key types its text rather than commanding: whatever the line
// edit would insert itself (a printable character, a format character, a
// character of two code units, a private one), and Escape. Ctrl alone or
// with Shift types no more than a format character, as in the line edit.
bool typesText(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const char32_t first = text.toUcs4().constFirst();
    if (QChar::category(first) == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first == 27 || QChar::category(first) != QChar::Other_Control;
}

// Whether a key is a Ctrl+letter the box leaves alone: every one but copy,
// cut, paste and select-all. The line edit's own (Ctrl+U, Ctrl+K, Ctrl+D,
// Ctrl+E, Ctrl+Z, Ctrl+Y...) would change the text past the key handlers,
// with no undo to take it back.
bool inertControlLetter(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (event.key() < Qt::Key_A || event.key() > Qt::Key_Z)
        return false;
    return !event.matches(QKeySequence::Copy) && !event.matches(QKeySequence::Cut)
        && !event.matches(QKeySequence::Paste) && !event.matches(QKeySequence::SelectAll);
}

// Characters of a text as the box shows them: a letter with its combining
// accents, or a character of two code units, counts once.
int shownLength(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// A pasted text as a box of one line takes it: the line breaks it ends
// with dropped (a copied spreadsheet cell ends with one, and no blank
// should stay for it), and each other tab or line break ("\r\n" counts
// once) a blank, so that copied cells and lines stay apart.
QString oneLine(const QString& text)
{
    QString line = text;
    while (!line.isEmpty() && endsLine(line.back().unicode()))
        line.chop(1);
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : line) {
        if (c == QLatin1Char('\t') || endsLine(c.unicode()))
            c = QLatin1Char(' ');
    }
    return line;
}

// Where the caret stands once a paste rule gave the box's new text: after
// the pasted text, before the end of the text that the box kept after it
// (as much of it as the new text still ends with). The thousands points a
// box showed there and its new text leaves out are no characters of hers:
// the caret stands right after the paste all the same ("9" pasted after
// the "1" of "1.234.567" leaves it after "19" of "19234567").
int caretAfterPaste(const QString& taken, const QString& after)
{
    qsizetype inAfter = after.size();
    qsizetype inTaken = taken.size();
    while (inAfter > 0 && inTaken > 0) {
        if (taken.at(inTaken - 1) == after.at(inAfter - 1))
            --inTaken;
        else if (after.at(inAfter - 1) != QLatin1Char('.'))
            break;
        --inAfter;
    }
    return int(inTaken);
}

TextBox::PasteCutNotice& pasteCutNotice()
{
    static TextBox::PasteCutNotice notice;
    return notice;
}

}  // namespace

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent)
    , m_focus(this, [this] { emit gotFocus(); }, [this] { leaveBox(); })
{
    // Dropped text comes in as pasted text (see dropEvent).
    setAcceptDrops(true);
    yieldWindowShortcuts(this);
    m_focus.watchValue([this] { return text(); });
    connect(this, &QLineEdit::textChanged, this, [this] { emit change(); });
}

void TextBox::setPasteCutNotice(PasteCutNotice notice)
{
    pasteCutNotice() = std::move(notice);
}

int TextBox::selStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::setSelStart(int start)
{
    deselect();
    setCursorPosition(std::clamp(start, 0, int(text().size())));
}

int TextBox::selLength() const
{
    return int(selectedText().size());
}

void TextBox::setSelLength(int length)
{
    const int start = selStart();
    const int len = std::clamp(length, 0, int(text().size()) - start);
    if (len == 0)
        setSelStart(start);
    else
        setSelection(start, len);
}

void TextBox::setMaxLength(int length)
{
    m_maxLength = std::max(0, length);
}

int TextBox::room() const
{
    if (m_maxLength <= 0)
        return std::numeric_limits<int>::max();
    return m_maxLength - (shownLength(text()) - shownLength(selectedText()));
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_focus.focusIn(*event);
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::MenuBarFocusReason) {
        // The menu bar has the keys for a while (Alt pressed alone): the box
        // keeps its selection for her return, as it does under a menu.
        QFocusEvent underMenu(QEvent::FocusOut, Qt::PopupFocusReason);
        QLineEdit::focusOutEvent(&underMenu);
    } else {
        QLineEdit::focusOutEvent(event);
    }
    m_focus.focusOut(*event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() != Qt::MiddleButton) {
        QLineEdit::mouseReleaseEvent(event);
        if (inside)
            emit click();
        return;
    }
    event->accept();
    // The X selection's paste is a click at the point (the press put the
    // caret there), then a paste through the filter like any other, once
    // the click has brought the clerk here: the click handlers run first,
    // as for a drop.
    const bool pastes = !isReadOnly() && holdsFocus(this) && QApplication::clipboard()->supportsSelection();
    const QString selection = pastes ? QApplication::clipboard()->text(QClipboard::Selection) : QString();
    const QPointer<TextBox> self(this);
    if (inside)
        emit click();
    if (pastes && self && !isReadOnly())
        pasteText(selection);
}

int TextBox::filterCharacter(char32_t ch, bool& accentsPrevious)
{
    int code = cp1252::codeOf(ch);
    accentsPrevious = false;
    if (code < 0) {
        code = accentedPreviousCode(ch);
        accentsPrevious = code >= 0;
    }
    // An accent that comes next belongs to this character: it has no letter
    // to go with unless the box takes this one.
    m_takenAt = -1;
    if (code < 0)
        return 0;
    const QString before = text();
    const int caret = cursorPosition();
    const QPointer<TextBox> self(this);
    emit keyPress(code);
    // The letter to accent must still be where it was.
    if (accentsPrevious && self && (text() != before || cursorPosition() != caret))
        return 0;
    return code;
}

int TextBox::accentedPreviousCode(char32_t mark) const
{
    // Only the letter the box took last, right before the caret: an accent
    // whose own letter was dropped or refused goes with it.
    const int caret = cursorPosition();
    if (!QChar::isMark(mark) || hasSelectedText() || caret != m_takenAt || text().at(caret - 1) != m_taken)
        return -1;
    const QString composed =
        (QString(text().at(caret - 1)) + QString::fromUcs4(&mark, 1)).normalized(QString::NormalizationForm_C);
    return composed.size() == 1 ? cp1252::codeOf(composed.at(0)) : -1;
}

TextBox::Insertion TextBox::insertCode(int code, bool overPrevious)
{
    if (code <= 0 || isReadOnly())
        return Insertion::Dropped;
    if (code == 8) {
        backspace();
        return Insertion::Inserted;
    }
    if (code < 32)
        return Insertion::Dropped;
    const QChar ch = typedChar(code);
    if (ch.isNull())
        return Insertion::Dropped;
    if (overPrevious) {
        // The accented letter takes the place of its letter: the box shows
        // as many characters as before.
        const int caret = cursorPosition();
        if (caret == 0 || hasSelectedText())
            return Insertion::Dropped;
        setSelection(caret - 1, 1);
    } else if (room() < 1) {
        return Insertion::NoRoom;
    }
    insert(QString(ch));
    m_taken = ch;
    m_takenAt = cursorPosition();
    return Insertion::Inserted;
}

void TextBox::typeText(const QString& text)
{
    const QPointer<TextBox> self(this);
    for (const char32_t ch : incomingCharacters(text)) {
        if (!self)
            return;
        if (endsLine(ch)) {
            pressEnter();
            continue;
        }
        bool accents = false;
        const int code = filterCharacter(ch, accents);
        if (self)
            insertCode(code, accents);
    }
}

void TextBox::pressEnter()
{
    // The window's default button takes the Enter before the box sees it.
    if (pressDefaultButton(this))
        return;
    int code = 13;
    emit keyPress(code);
    if (code != 13)
        insertCode(code);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (enterPressesDefault(this, *event)) {
        // No key events of the box for it: the button has it.
        m_enterTaken = true;
        return;
    }
    int keyCode = virtualKeyCode(*event);
    const int shift = shiftState(*event);
    if (!event->isAutoRepeat())
        m_keysDown.append({event->nativeScanCode(), event->key(), keyCode, shift});
    emit keyDown(keyCode, shift);

    if (event->matches(QKeySequence::Paste)) {
        pasteFiltered();
        event->accept();
        return;
    }
    if (inertControlLetter(*event)) {
        event->accept();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        pressEnter();
        event->accept();
        return;
    }
    if (key == Qt::Key_Backspace && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        int code = 8;
        emit keyPress(code);
        if (code == 8) {
            if (keyCode != 0)
                QLineEdit::keyPressEvent(event);
        } else {
            insertCode(code);
        }
        event->accept();
        return;
    }
    if (typesText(*event)) {
        if (event->text() == QChar(27)) {
            // Escape is a character too; unchanged, it goes on to the window.
            int code = 27;
            emit keyPress(code);
            if (code == 27) {
                event->ignore();
            } else {
                insertCode(code);
                event->accept();
            }
            return;
        }
        typeText(event->text());
        event->accept();
        return;
    }
    // Navigation and editing keys: a keyDown handler that zeroes the code
    // cancels them.
    if (keyCode == 0 && virtualKeyCode(*event) != 0) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::keyReleaseEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_enterTaken) {
        if (!event->isAutoRepeat())
            m_enterTaken = false;
        event->accept();
        return;
    }
    if (!event->isAutoRepeat()) {
        // Whatever box it went down in, a key comes up in the box that has
        // the focus: the Tab that brought her here comes up here. One that
        // went down here is no longer owed at leaving.
        const quint32 scanCode = event->nativeScanCode();
        m_keysDown.removeIf([&](const HeldKey& down) {
            return scanCode != 0 && down.scanCode != 0 ? down.scanCode == scanCode : down.key == event->key();
        });
        int keyCode = virtualKeyCode(*event);
        emit keyUp(keyCode, shiftState(*event));
    }
    QLineEdit::keyReleaseEvent(event);
}

void TextBox::leaveBox()
{
    if (!keysStillDownComeUp())
        emit lostFocus();
}

bool TextBox::keysStillDownComeUp()
{
    if (m_keysDown.isEmpty())
        return false;
    const QList<HeldKey> held = std::exchange(m_keysDown, {});
    const QString before = text();
    const QPointer<TextBox> self(this);
    for (HeldKey key : held) {
        emit keyUp(key.keyCode, key.shift);
        if (!self)
            return true;
    }
    if (text() == before)
        return false;
    // What a key-up handler reset (a limit that refused the value, told
    // her) is where she types again: she stays in the box, the box she
    // was going to left as it was.
    doEvents();
    if (self)
        setFocus(Qt::OtherFocusReason);
    return true;
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Composed characters go through the filter one by one; a text of
    // more than one character (a word, a number, given at once) through
    // the paste rule when the box has one.
    QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&preeditOnly);
    const QList<uint> characters = incomingCharacters(committed);
    if (m_pasteRule && characters.size() > 1) {
        if (!isReadOnly())
            pasteWhole(committed);
        event->accept();
        return;
    }
    const QPointer<TextBox> self(this);
    for (const char32_t ch : characters) {
        if (!self)
            return;
        if (endsLine(ch))
            pressEnter();
        else
            typeAsKeystroke(ch);
    }
    event->accept();
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click dropped, the field she was in having kept her (its
    // leave rule refused her value), opens nothing here.
    if (!holdsFocus(this)) {
        event->accept();
        return;
    }
    // The box's own menu: Qt's standard one would paste, delete and insert
    // control characters past the key events.
    QMenu* menu = fieldMenu(this);
    const bool editable = !isReadOnly();
    const bool selection = hasSelectedText() && echoMode() == QLineEdit::Normal;
    const auto entry = [this, menu](const char* name, const QString& caption, bool enabled,
                                    QKeyCombination key) { addKeyEntry(menu, this, name, caption, enabled, key); };
    // No undo: the box's Ctrl+Z does nothing, and the program has none.
    entry("edit-cut", QStringLiteral("Recor&tar"), editable && selection,
          QKeyCombination(Qt::ControlModifier, Qt::Key_X));
    entry("edit-copy", QStringLiteral("&Copiar"), selection, QKeyCombination(Qt::ControlModifier, Qt::Key_C));
    entry("edit-paste", QStringLiteral("C&olar"),
          editable && !QApplication::clipboard()->text(QClipboard::Clipboard).isEmpty(),
          QKeyCombination(Qt::ControlModifier, Qt::Key_V));
    entry("edit-delete", QStringLiteral("&Excluir"), editable && hasSelectedText(),
          QKeyCombination(Qt::NoModifier, Qt::Key_Delete));
    menu->addSeparator();
    entry("select-all", QStringLiteral("Selecionar &tudo"), !text().isEmpty() && selectedText() != text(),
          QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    menu->popup(event->globalPos());
    event->accept();
}

bool TextBox::takesDrop(const QDropEvent& event) const
{
    return !isReadOnly() && isEnabled() && event.mimeData() && event.mimeData()->hasText();
}

void TextBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (takesDrop(*event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TextBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (takesDrop(*event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TextBox::dropEvent(QDropEvent* event)
{
    if (!takesDrop(*event)) {
        event->ignore();
        return;
    }
    // A drop is a click at the point followed by a paste: the box takes the
    // focus (its entry handlers run), the caret goes to the point, the click
    // handlers run (a number box selects its text), then the text is typed
    // in through the filter. The source keeps its text.
    const QString dropped = event->mimeData()->text();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QPointer<TextBox> self(this);
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (!self)
        return;
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    emit click();
    if (self && !isReadOnly())
        pasteText(dropped);
}

void TextBox::pasteFiltered()
{
    if (isReadOnly())
        return;
    pasteText(QApplication::clipboard()->text(QClipboard::Clipboard));
}

void TextBox::pasteText(const QString& clip)
{
    if (m_pasteRule) {
        pasteWhole(clip);
        return;
    }
    const QString line = oneLine(clip);
    const QPointer<TextBox> self(this);
    bool taken = false;
    bool cut = false;
    for (const char32_t ch : incomingCharacters(line)) {
        if (!self || isReadOnly())
            return;
        const Insertion insertion = typeAsKeystroke(ch);
        taken = taken || insertion == Insertion::Inserted;
        cut = cut || insertion == Insertion::NoRoom;
    }
    // Told once, whatever the limit left out.
    if (self && cut && pasteCutNotice())
        pasteCutNotice()(m_maxLength, !taken);
}

void TextBox::pasteWhole(const QString& clip)
{
    const QPointer<TextBox> self(this);
    const QString held = text();
    const int start = selStart();
    const PastedText paste{clip, held.left(start), held.mid(start + selLength())};
    const std::optional<QString> taken = m_pasteRule(paste);
    if (!self || !taken || isReadOnly())
        return;
    m_takenAt = -1;
    selectAll();
    insert(*taken);
    setCursorPosition(caretAfterPaste(*taken, paste.after));
    int keyCode = 0;
    emit keyUp(keyCode, 0);
}

TextBox::Insertion TextBox::typeAsKeystroke(char32_t ch)
{
    const QPointer<TextBox> self(this);
    int keyCode = keyCodeOf(ch);
    emit keyDown(keyCode, 0);
    if (!self)
        return Insertion::Dropped;
    // Control characters of a pasted text add nothing.
    bool accents = false;
    const int code = filterCharacter(ch, accents);
    if (!self)
        return Insertion::Dropped;
    const Insertion insertion = code >= 32 ? insertCode(code, accents) : Insertion::Dropped;
    keyCode = keyCodeOf(ch);
    emit keyUp(keyCode, 0);
    return insertion;
}

}  // namespace platform
