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
#include <QInputMethodEvent>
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
#include <deque>
#include <memory>
#include <vector>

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

/// The letters composed with a dead key, in their place among the keys.
/// Under X, Qt's input method composes a letter from a dead key and the
/// key after it while Qt reads the X server's events, and hands it to the
/// control that has the focus there and then, whereas every other key read
/// with it waits in Qt's queue and reaches its control later, in order. So
/// when the program reads several keys at once (it was busy a moment, or
/// she types fast), the accented letter would overtake the keys typed
/// before it ("JOSE", then ´ and E, gave "ÉJOSE") and land in the box they
/// were leaving. Here the X server's key presses and releases are noted as
/// Qt reads them; a letter composed while Qt handles one of them takes that
/// key's place (the key makes no key event of its own), and is handed over
/// once every key read before it has been delivered, to the control that
/// has the focus then, as the letter's own key would have been. The
/// controls see it as before, as the input method's text. Without X,
/// nothing is noted and every letter goes at once.
class ComposedLetters final : public QObject {
public:
    /// Every event of the X server, as Qt reads it, before Qt handles it.
    void read(const xcb_generic_event_t& event)
    {
        const quint8 type = event.response_type & 0x7f;
        m_inKeyPress = type == XCB_KEY_PRESS;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return;
        const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
        m_read.push_back({type, key.detail, key.time, m_passes, nullptr, nullptr});
        // Beyond what anyone types ahead of the program, the oldest key is
        // forgotten (its event, if it comes, finds nothing to match); the
        // letters wait for their turn.
        if (m_read.size() > kMostRead) {
            const auto oldest =
                std::find_if(m_read.begin(), m_read.end(), [](const Read& read) { return !read.letter; });
            if (oldest != m_read.end())
                m_read.erase(oldest);
        }
        askPass();
    }

    /// Any event Qt delivers from the window system: Qt has done with the X
    /// event it was handling.
    void xEventOver() { m_inKeyPress = false; }

    /// A text the input method hands `receiver`. True when it is a letter
    /// held back, to be handed over after the keys read before it.
    bool held(QObject* receiver, const QInputMethodEvent& letter)
    {
        if (!m_inKeyPress || letter.commitString().isEmpty())
            return false;
        // The key press Qt is handling made the letter and makes no key
        // event: the letter takes its place.
        if (!m_read.empty() && m_read.back().type == XCB_KEY_PRESS)
            m_read.pop_back();
        // Nothing read before it is waiting: the letter goes at once.
        if (m_read.empty())
            return false;
        m_read.push_back({0, 0, 0, m_passes, std::unique_ptr<QInputMethodEvent>(letter.clone()), receiver});
        askPass();
        return true;
    }

    /// A key event delivered from the X server: every key read before it
    /// has been delivered, or never will be, and the letters held among
    /// them are handed over before it goes on.
    void delivered(const QKeyEvent& key)
    {
        const quint8 type = key.type() == QEvent::KeyRelease ? XCB_KEY_RELEASE : XCB_KEY_PRESS;
        const auto its = std::find_if(m_read.begin(), m_read.end(), [&](const Read& read) {
            return read.type == type && read.code == key.nativeScanCode() && read.time == quint32(key.timestamp());
        });
        // A key the program sends itself, or one forgotten: nothing to do.
        if (its == m_read.end())
            return;
        std::vector<Read> over(std::make_move_iterator(m_read.begin()), std::make_move_iterator(its));
        m_read.erase(m_read.begin(), std::next(its));
        handOver(over);
    }

private:
    /// An X server's key read (type, keycode and moment as the X server
    /// gave them), or a letter composed in its place (type 0).
    struct Read {
        quint8 type;
        quint8 code;
        quint32 time;
        /// The pass of the event loop it was read in.
        quint64 pass;
        std::unique_ptr<QInputMethodEvent> letter;
        /// The control the input method gave the letter to.
        QPointer<QObject> receiver;
    };

    /// More keys than anyone types ahead of the program.
    static constexpr std::size_t kMostRead = 256;

    /// The letters among `over`, in order, each to the control that has the
    /// focus now (the one the input method chose while none has it).
    void handOver(std::vector<Read>& over)
    {
        for (Read& read : over) {
            if (!read.letter)
                continue;
            QObject* target = QGuiApplication::focusObject();
            if (!target)
                target = read.receiver;
            if (target)
                QCoreApplication::sendEvent(target, read.letter.get());
        }
    }

    /// Once the event loop has delivered the keys read: a key read a whole
    /// pass ago whose event has not come never will (its window took none,
    /// or the input method took it for a letter), and a letter with nothing
    /// before it is handed over.
    void pass()
    {
        m_passAsked = false;
        m_inKeyPress = false;
        ++m_passes;
        std::vector<Read> over;
        while (!m_read.empty() && (m_read.front().letter || m_read.front().pass + 1 < m_passes)) {
            over.push_back(std::move(m_read.front()));
            m_read.pop_front();
        }
        if (!m_read.empty())
            askPass();
        handOver(over);
    }

    void askPass()
    {
        if (m_passAsked)
            return;
        m_passAsked = true;
        QMetaObject::invokeMethod(this, &ComposedLetters::pass, Qt::QueuedConnection);
    }

    std::deque<Read> m_read;
    /// Qt is handling an X server's key press (a letter handed over here
    /// comes when it is not, and goes through).
    bool m_inKeyPress = false;
    bool m_passAsked = false;
    quint64 m_passes = 0;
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
/// - such a key, and a key with Ctrl held, is no part of a letter composed
///   with a dead key: see nativeEventFilter; and a read-only box takes no
///   composed letter;
/// - a letter composed with a dead key keeps its place among the keys typed
///   before and after it (ComposedLetters).
/// One filter does all, so that a repeat never reaches the button rule,
/// whatever the order in which filters were installed.
class ApplicationKeys final : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    /// Under X, Qt's input method composes the accented letters: it takes
    /// the dead key and the letter after it before they become key events,
    /// and hands the letter to the control as the input method's text,
    /// which no key rule sees; it reads the letter's key whatever the
    /// modifiers held with it (a dead key, then Ctrl+U, gave "Ú"). So a key
    /// pressed with Ctrl, Alt or a logo key held is kept from it: what the
    /// dead key began is dropped, and while the X server's key press is
    /// handled the control takes no input method, so that the key comes as
    /// a key event, with its modifiers, and does what it does without a
    /// dead key: a window's command (Ctrl+E, Ctrl+A), the box's copy, cut
    /// or paste, nothing for the other Ctrl+letters, altKeyTaken's rule
    /// with Alt (and an Alt let go after it is no Alt pressed alone). X's
    /// key press carries the modifiers held as it went down: Control is
    /// Ctrl, Mod1 Alt, Mod4 the logo key, as Qt reads them; AltGr is none of
    /// them, and its letters and dead keys compose as before.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        m_composed.read(*event);
        constexpr uint16_t commandModifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
        const bool command = (event->response_type & 0x7f) == XCB_KEY_PRESS
            && (reinterpret_cast<const xcb_key_press_event_t*>(event)->state & commandModifiers);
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
        if (event->spontaneous())
            m_composed.xEventOver();
        if (type == QEvent::InputMethod && m_composed.held(watched, *static_cast<QInputMethodEvent*>(event))) {
            event->accept();
            return true;
        }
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
        if (event->spontaneous()) {
            // The letters composed before the key go first; one may close
            // the window the key was going to.
            const QPointer<QObject> alive(watched);
            m_composed.delivered(*key);
            if (!alive)
                return true;
        }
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
    /// The X server's key press being handled is one with Ctrl, Alt or a
    /// logo key.
    bool m_commandKeyDown = false;
    /// The multi-line box that the last press of Enter went to, if any.
    QPointer<QObject> m_enterIn;
    ComposedLetters m_composed;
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
