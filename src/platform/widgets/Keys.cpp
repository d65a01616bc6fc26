#include "platform/widgets/Keys.h"

#include "platform/widgets/DatePicker.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

namespace platform {

void sendTab(QWidget* from)
{
    if (!from)
        return;
    const QPointer<QWidget> window = from->window();
    const QPointer<QWidget> origin = from;
    QTimer::singleShot(0, window, [window, origin] {
        if (!window)
            return;
        // The keystroke goes to whatever holds the focus when it is handled.
        QWidget* target = window->focusWidget();
        if (!target)
            target = origin ? origin.data() : window.data();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(target, &tab);
    });
}

QWidget* formHolding(QWidget* control)
{
    QWidget* widget = control;
    while (widget && !widget->isWindow()) {
        if (qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
            return widget;
        widget = widget->parentWidget();
    }
    return widget;
}

bool pressDefaultButton(QWidget* from)
{
    QWidget* form = from ? formHolding(from) : nullptr;
    if (!form)
        return false;
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

bool enterPressesDefault(QWidget* from, QKeyEvent& event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (!enter || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!pressDefaultButton(from))
        return false;
    event.accept();
    return true;
}

bool wheelChangesValue(QWidget* control, QWheelEvent& event)
{
    if (control->hasFocus())
        return true;
    event.ignore();
    return false;
}

void takeNoFocusFromWheel(QWidget& control)
{
    control.setFocusPolicy(Qt::StrongFocus);
}

namespace {

/// Leaves to the window the keys its actions hold (see yieldWindowShortcuts).
class ShortcutYield final : public QObject {
public:
    explicit ShortcutYield(QWidget* field) : QObject(field), m_field(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_field || event->type() != QEvent::ShortcutOverride)
            return false;
        if (!windowActionHolds(m_field, *static_cast<QKeyEvent*>(event)))
            return false;
        // Not accepted: the shortcut map hands the key to the action.
        event->ignore();
        return true;
    }

private:
    QWidget* m_field;
};

}  // namespace

void yieldWindowShortcuts(QWidget* field)
{
    if (field)
        field->installEventFilter(new ShortcutYield(field));
}

bool windowActionHolds(const QWidget* field, const QKeyEvent& event)
{
    if (!field)
        return false;
    const int key = event.key();
    switch (key) {
    case 0: case Qt::Key_unknown: case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt:
    case Qt::Key_Meta: case Qt::Key_AltGr:
        return false;
    default: break;
    }
    // A character typed is always the field's.
    const Qt::KeyboardModifiers commandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!(event.modifiers() & commandModifiers) && !event.text().isEmpty() && event.text().at(0).isPrint())
        return false;
    const QKeySequence pressed(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(key)));
    for (const QAction* action : field->window()->findChildren<QAction*>()) {
        if (!action->isEnabled())
            continue;
        const Qt::ShortcutContext context = action->shortcutContext();
        if (context != Qt::WindowShortcut && context != Qt::ApplicationShortcut)
            continue;
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                return true;
        }
    }
    return false;
}

QMenu* fieldMenu(QWidget* field)
{
    auto* menu = new QMenu(field);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

void addKeyEntry(QMenu* menu, QWidget* field, const char* name, const QString& caption, bool enabled,
                 QKeyCombination key)
{
    const QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    const QString shown = windowActionHolds(field, press)
        ? caption
        : caption + QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* action = menu->addAction(shown);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, field, [field, key] { pressKeyIn(field, key); });
}

namespace {

/// While it lives, a key sent to the field is the field's own: Qt offers
/// a key sent to a widget to the window's shortcuts first (a shortcut
/// override), and the override is taken here, so that no command of the
/// window runs for it (the main window's Ctrl+A, for "Selecionar tudo").
class OwnKey final : public QObject {
public:
    explicit OwnKey(QWidget* field) : m_field(field) { field->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_field || event->type() != QEvent::ShortcutOverride)
            return false;
        event->accept();
        return true;
    }

private:
    QWidget* m_field;
};

}  // namespace

void pressKeyIn(QWidget* field, QKeyCombination key)
{
    const OwnKey own(field);
    const QPointer<QWidget> alive(field);
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QCoreApplication::sendEvent(field, &press);
    if (!alive)
        return;
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QCoreApplication::sendEvent(field, &release);
}

namespace {

// Punctuation keys by the key they sit on in the US layout.
int punctuationKey(int key)
{
    switch (key) {
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

int keypadKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

}  // namespace

int virtualKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int code = keypadKey(key))
            return code;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: break;
    }
    if (const int code = punctuationKey(key))
        return code;
    // Letters with diacritics and other keys of the layout: the upper-case
    // character itself, when it fits one byte.
    if (key >= 0xC0 && key <= 0xFF)
        return key;
    return 0;
}

int shiftState(const QKeyEvent& event)
{
    int state = 0;
    if (event.modifiers() & Qt::ShiftModifier)
        state |= 1;
    if (event.modifiers() & Qt::ControlModifier)
        state |= 2;
    if (event.modifiers() & Qt::AltModifier)
        state |= 4;
    return state;
}

bool withAltOrLogo(const QKeyEvent& event)
{
    return (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != Qt::NoModifier;
}

bool opensDropDown(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::AltModifier && (event.key() == Qt::Key_Down || event.key() == Qt::Key_Up);
}

namespace {

/// Keys that only change the meaning of the next one, or switch a state of
/// the keyboard: pressed with Alt held they are no command.
bool modifiesTheNextKey(int key)
{
    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_Hyper_L: case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

/// Whether a key writes a character: a letter, a digit, a sign, the space.
bool writesACharacter(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis)
        return true;
    // A key beyond Latin-1 (a letter of another script).
    const QList<uint> text = event.text().toUcs4();
    return !text.isEmpty() && QChar::isPrint(text.constFirst());
}

}  // namespace

bool altKeyTaken(QWidget& control, QKeyEvent& event)
{
    if (!withAltOrLogo(event) || modifiesTheNextKey(event.key()))
        return false;
    // A menu's own access keys.
    if (qobject_cast<QMenu*>(&control) || qobject_cast<QMenuBar*>(&control))
        return false;
    if (!writesACharacter(event)) {
        // A list or a calendar open over a control keeps its keys.
        if (control.window()->windowType() == Qt::Popup)
            return false;
        if (opensDropDown(event)) {
            // Qt's combo box opens on Alt+Down only, and takes Alt+Up for
            // the item above; a date picker opens its calendar itself.
            if (auto* combo = qobject_cast<QComboBox*>(&control)) {
                combo->showPopup();
                event.accept();
                return true;
            }
            if (qobject_cast<DatePicker*>(&control))
                return false;
        }
    }
    event.accept();
    return true;
}

}  // namespace platform
