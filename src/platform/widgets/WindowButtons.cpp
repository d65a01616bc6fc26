#include "platform/widgets/WindowButtons.h"

#include "platform/widgets/Keys.h"
#include "platform/widgets/TextBox.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

/// Room beside the title for the window's icon and the title bar's buttons
/// (minimize, maximize, close) with their margins.
constexpr int kTitleBarRoom = 120;

/// Enter or the keypad's Enter with no other modifier.
bool isPlainEnter(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

/// The Escape and Enter of one window that its controls left to it.
class WindowKeys final : public QObject {
public:
    explicit WindowKeys(QWidget& window) : QObject(&window), m_window(&window)
    {
        setObjectName(name());
        window.installEventFilter(this);
    }

    static WindowKeys& of(QWidget& window)
    {
        for (QObject* child : window.findChildren<QObject*>(name(), Qt::FindDirectChildrenOnly)) {
            if (auto* keys = dynamic_cast<WindowKeys*>(child))
                return *keys;
        }
        return *new WindowKeys(window);
    }

    static QString name() { return QStringLiteral("windowKeys"); }

    QPointer<QAbstractButton> cancel;
    QPointer<QPushButton> ok;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QAbstractButton* target = nullptr;
        if (key->key() == Qt::Key_Escape)
            target = cancel;
        else if (isPlainEnter(*key))
            target = ok;
        if (!target || !target->isEnabled() || !target->isVisible())
            return false;
        key->accept();
        // The handler may close the window; the click is the last thing done.
        target->click();
        return true;
    }

private:
    QWidget* m_window;
};

/// The keys the application handles itself, in every window, before any
/// widget or window sees them:
/// - a key held down acts once: the repeats of Enter, Escape and the keys
///   that close a form (Ctrl+F4, Ctrl+W) are dropped (see installKeyRules);
/// - Enter on the push button that has the focus presses it. Qt presses a
///   focused push button on Enter only inside a dialog (its auto-default
///   buttons); the program's windows are plain widgets, so the rule is the
///   application's own;
/// - a key with Alt or a logo key held that no access key took is the
///   rule's of Keys.h (altKeyTaken) before any control has it;
/// - such a key is no part of a letter composed with a dead key: see
///   nativeEventFilter; and a read-only box takes no composed letter.
/// One filter does all, so that a repeat never reaches the button rule,
/// whatever the order in which filters were installed.
class ApplicationKeys final : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    /// Under X, Qt's input method composes the accented letters: it takes
    /// the dead key and the letter after it before they become key events,
    /// and hands the letter to the control as the input method's text,
    /// which no key rule sees. So a key pressed with Alt or a logo key held
    /// is kept from it: what the dead key began is dropped, and while the
    /// X server's key press is handled the control takes no input method,
    /// so that the key comes as a key event, with Alt, to altKeyTaken (and
    /// an Alt let go after it is no Alt pressed alone). X's key press
    /// carries the modifiers held as it went down: Mod1 is Alt, Mod4 the
    /// logo key, as Qt reads them; AltGr is neither, and its letters and
    /// dead keys compose as before.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const bool command = (event->response_type & 0x7f) == XCB_KEY_PRESS
            && (reinterpret_cast<const xcb_key_press_event_t*>(event)->state & (XCB_MOD_MASK_1 | XCB_MOD_MASK_4));
        QInputMethod* inputMethod = QGuiApplication::inputMethod();
        if (command)
            inputMethod->reset();
        if (command != m_commandKeyDown) {
            // The control is asked again whether it takes an input method
            // (eventFilter answers no for the command key).
            m_commandKeyDown = command;
            inputMethod->update(Qt::ImEnabled);
        }
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::InputMethod) {
            // A box that takes no typing takes no letter composed with a
            // dead key either (Qt's line edit would). The program's text
            // box sees to it itself, its key handlers running as for keys.
            const auto* box = qobject_cast<const QLineEdit*>(watched);
            if (box && box->isReadOnly() && !qobject_cast<const TextBox*>(box)) {
                event->accept();
                return true;
            }
        }
        if (type == QEvent::InputMethodQuery && m_commandKeyDown) {
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            if (query->queries() == Qt::ImEnabled) {
                query->setValue(Qt::ImEnabled, false);
                query->accept();
                return true;
            }
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The key as the control that has the focus gets it, not as it goes
        // up to the control's parents.
        auto* control = qobject_cast<QWidget*>(watched);
        if (type == QEvent::KeyPress && control && control->hasFocus() && altKeyTaken(*control, *key))
            return true;
        if (!actsOnce(*key))
            return false;
        if (type == QEvent::KeyRelease) {
            m_releasedAt[key->key()] = key->timestamp();
            return false;
        }
        if (isHeldRepeat(watched, *key)) {
            // Accepted: a repeat that comes as a shortcut override first
            // runs no shortcut either.
            event->accept();
            return true;
        }
        return type == QEvent::KeyPress && pressFocusedButton(watched, *key);
    }

private:
    static bool isEnter(const QKeyEvent& key)
    {
        return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    }

    /// The keys whose repeats are dropped: Enter, Escape, and the keys that
    /// close a form (the release of F4 or W counts whatever went up first).
    static bool actsOnce(const QKeyEvent& key)
    {
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return true;
        case Qt::Key_F4:
        case Qt::Key_W:
            return key.type() == QEvent::KeyRelease || (key.modifiers() & Qt::ControlModifier);
        default:
            return false;
        }
    }

    /// A box that takes Enter for a new line.
    static bool isMultiLineBox(const QObject* target)
    {
        if (auto* plain = qobject_cast<const QPlainTextEdit*>(target))
            return !plain->isReadOnly();
        if (auto* rich = qobject_cast<const QTextEdit*>(target))
            return !rich->isReadOnly();
        return false;
    }

    /// Whether the key is a repeat the keyboard sends while the key stays
    /// down, to be dropped. The X server sends each repeat as a release and
    /// a press of the same moment; Qt marks them as repeats only when it
    /// finds both waiting together, so a press at the very moment of the
    /// key's last release is taken for one as well (a key the program makes
    /// itself carries no moment and is never taken so). Enter held in a
    /// multi-line box keeps its repeats there, for new lines.
    bool isHeldRepeat(QObject* watched, const QKeyEvent& key)
    {
        // The key goes first to the window, which hands it to its focused
        // widget.
        QObject* target = watched;
        if (auto* window = qobject_cast<QWindow*>(watched); window && window->focusObject())
            target = window->focusObject();
        const bool enter = isEnter(key);
        const bool repeat = key.isAutoRepeat()
            || (key.timestamp() != 0 && m_releasedAt.value(key.key()) == key.timestamp());
        if (!repeat) {
            if (enter && key.type() == QEvent::KeyPress)
                m_enterIn = isMultiLineBox(target) ? target : nullptr;
            return false;
        }
        return !(enter && target == m_enterIn && isMultiLineBox(target));
    }

    static bool pressFocusedButton(QObject* watched, QKeyEvent& key)
    {
        auto* button = qobject_cast<QPushButton*>(watched);
        // The key as the focused button gets it, not as it goes up to the
        // button's parents.
        if (!button || !button->hasFocus() || !isPlainEnter(key))
            return false;
        if (!button->isEnabled() || !button->isVisible())
            return false;
        key.accept();
        // The handler may close the window: the click is the last thing done.
        button->click();
        return true;
    }

    /// When each key was last released, as the keyboard stamped it.
    QHash<int, quint64> m_releasedAt;
    /// The X server's key press being handled is one with Alt or a logo key.
    bool m_commandKeyDown = false;
    /// The multi-line box that the last press of Enter went to, if any.
    QPointer<QObject> m_enterIn;
};

}  // namespace

void installKeyRules()
{
    static QPointer<ApplicationKeys> rule;
    QCoreApplication* app = QCoreApplication::instance();
    if (rule || !app)
        return;
    rule = new ApplicationKeys(app);
    app->installEventFilter(rule);
    app->installNativeEventFilter(rule);
}

void cancelOnEscape(QWidget& window, QAbstractButton* button)
{
    WindowKeys::of(window).cancel = button;
}

QAction* closeKeysAction(QWidget& holder, Qt::ShortcutContext context)
{
    auto* close = new QAction(&holder);
    close->setObjectName(QStringLiteral("closeKeys"));
    close->setShortcuts({QKeySequence(Qt::ControlModifier | Qt::Key_F4), QKeySequence(Qt::ControlModifier | Qt::Key_W)});
    close->setShortcutContext(context);
    holder.addAction(close);
    return close;
}

void closeOnKeys(QWidget& window, QAbstractButton* button)
{
    const QPointer<QAbstractButton> target(button);
    QObject::connect(closeKeysAction(window, Qt::WindowShortcut), &QAction::triggered, &window, [target] {
        // The handler may close the window: the click is the last thing done.
        if (target && target->isEnabled() && target->isVisible())
            target->click();
    });
}

void closeOnKeys(QMdiSubWindow& window)
{
    if (QMenu* menu = window.systemMenu()) {
        for (QAction* command : menu->actions()) {
            // Of the window's commands, Qt gives keys to its close only.
            if (command->shortcuts().isEmpty())
                continue;
            command->setShortcuts({});
            // The menu draws the text after a tab in its column of keys.
            command->setText(command->text() + QLatin1Char('\t')
                             + QKeySequence(Qt::ControlModifier | Qt::Key_F4).toString(QKeySequence::NativeText));
        }
    }
    QObject::connect(closeKeysAction(window, Qt::WindowShortcut), &QAction::triggered, &window, &QWidget::close);
}

void confirmOnEnter(QWidget& window, QPushButton* button)
{
    WindowKeys::of(window).ok = button;
    if (button)
        button->setDefault(true);
}

void bringForward(QWidget& window)
{
    // Restored to the state it was minimized from: a window minimized while
    // maximized comes back maximized.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

namespace {

/// Drops every key and click that reaches the program while it lives (and
/// the window manager's close requests, which come from a click too): none
/// acts, and none is kept to act later.
class InputDropped final : public QObject {
public:
    InputDropped() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            // Accepted: a key that comes as a shortcut override first runs
            // no shortcut either.
            event->accept();
            return true;
        case QEvent::Close:
            if (!event->spontaneous())
                return false;
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

/// The atom of that name on the X connection.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

/// Whether the window is minimized as the clerk minimized it. Qt also calls
/// minimized a window the window manager shows on another desktop (both are
/// iconic to X); the window manager marks only the first one hidden.
/// Without X every minimized window is.
bool minimizedByHer(const QWidget& window)
{
    if (!window.isMinimized())
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    const xcb_atom_t state = atomNamed(connection, "_NET_WM_STATE");
    const xcb_atom_t hidden = atomNamed(connection, "_NET_WM_STATE_HIDDEN");
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(window.winId()), state, XCB_ATOM_ATOM, 0,
                                                64),
                               nullptr),
        &std::free);
    if (!reply)
        return true;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, hidden) != atoms + count;
}

QPointer<QWidget>& toldOver()
{
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

bool bringForwardAndWait(QWidget& window, int ms)
{
    const bool comingBack = minimizedByHer(window);
    bringForward(window);
    const auto shown = [&window] { return window.windowHandle() && window.windowHandle()->isExposed(); };
    if (!comingBack || shown())
        return shown();
    // Only the window's coming back is waited for: the window manager shows
    // it, and a box the program shows next comes over it. What she types or
    // clicks meanwhile is dropped, not kept for that box.
    const InputDropped dropped;
    const QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (shown() || deadline.hasExpired())
            loop.quit();
    });
    check.start(10);
    loop.exec();
    return shown();
}

void bringForwardToTell(QWidget& window)
{
    if (!window.isVisible())
        return;
    toldOver() = &window;
    if (minimizedByHer(window))
        bringForwardAndWait(window);
    else if (window.isMinimized() || !window.isActiveWindow())
        bringForward(window);
}

QWidget* windowToTellOver()
{
    // A box over a window the desktop keeps minimized would be hidden with
    // it.
    QWidget* window = toldOver().data();
    return window && window->isVisible() && !window->isMinimized() ? window : nullptr;
}

int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom;
}

void fitTitle(QWidget& window)
{
    const int needed = titleBarWidth(window.windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        // A message box fixes its own size from its layout's minimum.
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
            const QMargins margins = grid->contentsMargins();
            const int inner = needed - margins.left() - margins.right();
            grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(),
                          0, 1, grid->columnCount());
        }
        return;
    }
    if (window.minimumWidth() >= needed)
        return;
    // The height its controls need stays its least height; a window not yet
    // shown takes the new width as it opens.
    const QSize least = window.minimumSizeHint();
    window.setMinimumSize(needed, std::max(least.height(), window.minimumHeight()));
}

}  // namespace platform
