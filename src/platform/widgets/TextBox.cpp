#include "platform/widgets/TextBox.h"

#include "platform/codec/Cp1252.h"
#include "platform/widgets/Keys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// Character typed for a code; null for codes that stand for no character.
QChar typedChar(int code)
{
    const QChar ch = cp1252::charOf(code);
    return ch.category() == QChar::Other_Control ? QChar() : ch;
}

}  // namespace

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent)
    , m_focus(this, [this] { emit gotFocus(); }, [this] { emit lostFocus(); })
{
    // The original boxes take no drops; dropped text would bypass the filter.
    setAcceptDrops(false);
    yieldWindowShortcuts(this);
    connect(this, &QLineEdit::textChanged, this, [this] { emit change(); });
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
    return m_maxLength - (int(text().size()) - selLength());
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_focus.focusIn(*event);
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_focus.focusOut(*event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        // X11 selection paste goes through the filter like any other paste.
        if (!isReadOnly() && QApplication::clipboard()->supportsSelection())
            pasteText(QApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
    } else {
        QLineEdit::mouseReleaseEvent(event);
    }
    if (rect().contains(event->position().toPoint()))
        emit click();
}

int TextBox::filterCharacter(QChar ch)
{
    int code = cp1252::codeOf(ch);
    if (code < 0)
        return 0;
    emit keyPress(code);
    return code;
}

void TextBox::insertCode(int code)
{
    if (code <= 0 || isReadOnly())
        return;
    if (code == 8) {
        backspace();
        return;
    }
    if (code < 32)
        return;
    const QChar ch = typedChar(code);
    if (ch.isNull() || room() < 1)
        return;
    insert(QString(ch));
}

void TextBox::typeText(const QString& text)
{
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            pressEnter();
            continue;
        }
        insertCode(filterCharacter(ch));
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
    emit keyDown(keyCode, shiftState(*event));

    if (event->matches(QKeySequence::Paste)) {
        pasteFiltered();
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
    const QString text = event->text();
    const bool character = !text.isEmpty() && !(event->modifiers() & Qt::ControlModifier)
        && (text.at(0).isPrint() || text.at(0) == QChar(27));
    if (character) {
        if (text.at(0) == QChar(27)) {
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
        typeText(text);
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
        int keyCode = virtualKeyCode(*event);
        emit keyUp(keyCode, shiftState(*event));
    }
    QLineEdit::keyReleaseEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Composed characters go through the filter one by one.
    QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&preeditOnly);
    typeText(committed);
    event->accept();
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard paste entry, found by its caption.
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text() == caption || action->text().startsWith(caption + QLatin1Char('\t'))) {
            action->setObjectName(QStringLiteral("edit-paste"));
            action->disconnect();
            connect(action, &QAction::triggered, this, &TextBox::pasteFiltered);
        }
    }
    menu->popup(event->globalPos());
}

void TextBox::pasteFiltered()
{
    if (isReadOnly())
        return;
    pasteText(QApplication::clipboard()->text(QClipboard::Clipboard));
}

void TextBox::pasteText(const QString& clip)
{
    // A single-line box takes the first line only.
    qsizetype end = clip.indexOf(QLatin1Char('\r'));
    const qsizetype lf = clip.indexOf(QLatin1Char('\n'));
    if (end < 0 || (lf >= 0 && lf < end))
        end = lf;
    const QString line = end < 0 ? clip : clip.left(end);

    QString accepted;
    int left = room();
    for (const QChar ch : line) {
        if (left <= 0)
            break;
        const int code = filterCharacter(ch);
        if (code < 32)
            continue;
        const QChar out = typedChar(code);
        if (out.isNull())
            continue;
        accepted.append(out);
        --left;
    }
    if (!accepted.isEmpty())
        insert(accepted);
}

}  // namespace platform
