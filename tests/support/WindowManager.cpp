#include "support/WindowManager.h"

#include "support/ShowWindow.h"
#include "support/XConnection.h"
#include "support/Xdotool.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPoint>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace testing {

namespace {

/// How long the window manager may take to start, or to answer a request,
/// on a loaded machine.
constexpr int kAnswerDeadline = 60000;  // ms
/// How long a request goes unanswered before it is sent again: the same
/// request again changes nothing, and it wakes a window manager that holds
/// the first one unread (askForDesktops).
constexpr int kAskAgainAfter = 50;  // ms

/// An xdotool of its own for one command, for the window manager's
/// commands on a window.
bool xdotoolProcess(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(kAnswerDeadline) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

/// Ends a program the desk started, as the desktop's end asks it to end,
/// and for good when it does not.
void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(10000);
}

/// Openbox's configuration as the desktop has it (the user's, or else the
/// system's), written into `folder` with the animation of a window going
/// down to the task bar or coming back from it turned off: while it runs,
/// the window is neither where it was nor where it goes, so that a click
/// aimed at it lands beside it; the clerk waits for its end with her eyes,
/// which nothing the window manager tells shows. Empty when openbox finds
/// no configuration (it runs on its own defaults then) or it cannot be
/// written.
QString configWithoutAnimation(const QTemporaryDir& folder)
{
    QFile found(QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("openbox/rc.xml")));
    if (found.fileName().isEmpty() || !found.open(QIODevice::ReadOnly))
        return {};
    QString config = QString::fromUtf8(found.readAll());
    static const QRegularExpression animation(QStringLiteral("<animateIconify>[^<]*</animateIconify>"));
    const QString off = QStringLiteral("<animateIconify>no</animateIconify>");
    if (config.contains(animation))
        config.replace(animation, off);
    else
        config.replace(QStringLiteral("<theme>"), QStringLiteral("<theme>") + off);
    QFile written(folder.filePath(QStringLiteral("rc.xml")));
    const QByteArray bytes = config.toUtf8();
    if (!folder.isValid() || !written.open(QIODevice::WriteOnly) || written.write(bytes) != bytes.size())
        return {};
    return written.fileName();
}

/// The number of desktops the window manager keeps; 0 before it has set it.
int desktopCount()
{
    const QList<quint32> count = xserver::items(0, QStringLiteral("_NET_NUMBER_OF_DESKTOPS"));
    return count.isEmpty() ? 0 : int(count.first());
}

/// Asks the window manager for that number of desktops, as a pager does
/// (_NET_NUMBER_OF_DESKTOPS to the root window), until it has made them.
/// The request is sent again while it goes unanswered: openbox reads the
/// events that come while it starts into a queue of its own and then
/// sleeps until the next event comes, so a request read then is handled
/// only once another one arrives. False when it was not met by the
/// deadline.
bool askForDesktops(int wanted, const QDeadlineTimer& deadline)
{
    while (!deadline.hasExpired()) {
        if (!xserver::askWindowManager(0, QStringLiteral("_NET_NUMBER_OF_DESKTOPS"), {quint32(wanted), 0, 0, 0, 0}))
            return false;
        if (xserver::waitFor([&] { return desktopCount() == wanted; }, kAskAgainAfter))
            return true;
    }
    return false;
}

}  // namespace

WindowManager::WindowManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) {
        m_failure = QStringLiteral("openbox is not installed (tools/install-deps.sh installs it)");
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        m_failure = QStringLiteral("xdotool is not installed (tools/install-deps.sh installs it)");
        return;
    }
    QStringList arguments{QStringLiteral("--sm-disable")};
    if (const QString config = configWithoutAnimation(m_config); !config.isEmpty())
        arguments << QStringLiteral("--config-file") << config;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(openbox, arguments);
    if (!m_process.waitForStarted()) {
        m_failure = QStringLiteral("openbox did not start: ") + m_process.errorString();
        return;
    }
    // The window manager announces itself on the root window once it
    // manages, naming a window of its own (the one an earlier window manager
    // named is gone).
    const auto managing = [] {
        const quint64 own = windowNamed(0, QStringLiteral("_NET_SUPPORTING_WM_CHECK"));
        const std::optional<xserver::Property> name =
            own == 0 ? std::nullopt : xserver::property(own, QStringLiteral("_NET_WM_NAME"));
        return name && name->data.contains("Openbox");
    };
    if (!xserver::waitFor(managing, kAnswerDeadline)) {
        m_failure = QStringLiteral("openbox did not take the display within 60 s");
        return;
    }
    // It announces itself before it has finished starting. A window mapped
    // from then until it handles events is read at its start and left
    // unhandled, never framed nor activated, until some other event reaches
    // it: no window is shown before it answers a request.
    if (!xserver::waitFor([] { return desktopCount() > 0; }, kAnswerDeadline) || !settle())
        m_failure = QStringLiteral("openbox took the display but answered no request within 60 s");
}

WindowManager::~WindowManager()
{
    endProcess(m_process);
}

QList<quint64> WindowManager::stacking()
{
    QList<quint64> windows;
    for (const quint32 window : xserver::items(0, QStringLiteral("_NET_CLIENT_LIST_STACKING")))
        windows << window;
    return windows;
}

quint64 WindowManager::activeWindow()
{
    return windowNamed(0, QStringLiteral("_NET_ACTIVE_WINDOW"));
}

bool WindowManager::running()
{
    // It names a window of its own on the root window, which names itself
    // the same way (the window an ended one named is gone).
    const quint64 own = windowNamed(0, QStringLiteral("_NET_SUPPORTING_WM_CHECK"));
    return own != 0 && windowNamed(own, QStringLiteral("_NET_SUPPORTING_WM_CHECK")) == own;
}

bool WindowManager::settle()
{
    const QDeadlineTimer deadline(kAnswerDeadline);
    const int before = desktopCount();
    return before > 0 && askForDesktops(before + 1, deadline) && askForDesktops(before, deadline);
}

bool goToDesktop(int desktop)
{
    static const QRegularExpression current(QStringLiteral("= (\\d+)"));
    const auto there = [desktop] {
        return current.match(windowProperty(0, QStringLiteral("_NET_CURRENT_DESKTOP"))).captured(1)
            == QString::number(desktop);
    };
    const QDeadlineTimer deadline(kAnswerDeadline);
    if (desktopCount() < 2 && !askForDesktops(2, deadline))
        return false;
    return xdotool({QStringLiteral("set_desktop"), QString::number(desktop)}) && xserver::waitFor(there, kAnswerDeadline);
}

OtherProgramWindow::OtherProgramWindow()
{
    const QString xmessage = QStandardPaths::findExecutable(QStringLiteral("xmessage"));
    if (xmessage.isEmpty()) {
        m_failure = QStringLiteral("xmessage is not installed (tools/install-deps.sh installs x11-utils)");
        return;
    }
    const quint64 before = WindowManager::activeWindow();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(xmessage, {QStringLiteral("-center"), QStringLiteral("Outro programa")});
    if (!m_process.waitForStarted()) {
        m_failure = QStringLiteral("xmessage did not start: ") + m_process.errorString();
        return;
    }
    // The window manager gives a new window the keys once it shows it; the
    // program's windows lose them.
    const auto inFront = [before] {
        const quint64 active = WindowManager::activeWindow();
        return active != 0 && active != before && !QApplication::activeWindow();
    };
    if (!xserver::waitFor(inFront, kWindowDeadline))
        m_failure = QStringLiteral("the other program's window did not take the keys in time");
}

OtherProgramWindow::~OtherProgramWindow()
{
    endProcess(m_process);
}

QString windowProperty(quint64 window, const QString& name)
{
    return xserver::printed(window, name);
}

quint64 windowNamed(quint64 window, const QString& name)
{
    const std::optional<xserver::Property> named = xserver::property(window, name);
    const QList<quint32> windows = named && named->type == u"WINDOW" ? named->items() : QList<quint32>();
    return windows.isEmpty() ? 0 : windows.first();
}

quint64 windowId(const QWidget& window)
{
    return quint64(window.window()->winId());
}

bool windowCommand(const QString& command, const QWidget& window)
{
    return xdotoolProcess({command, QString::number(windowId(window))});
}

bool hiddenByWindowManager(const QWidget& window)
{
    return xserver::atomNames(windowId(window), QStringLiteral("_NET_WM_STATE")).contains(u"_NET_WM_STATE_HIDDEN");
}

bool maximizedByWindowManager(const QWidget& window)
{
    const QStringList state = xserver::atomNames(windowId(window), QStringLiteral("_NET_WM_STATE"));
    return state.contains(u"_NET_WM_STATE_MAXIMIZED_VERT") && state.contains(u"_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool closeRequest(const QWidget& window)
{
    // xdotool has no such request (its "windowclose" destroys the window
    // without asking the program); it goes through a connection of its
    // own to the X server, as another client's would.
    return xserver::askWindowManager(windowId(window), QStringLiteral("_NET_CLOSE_WINDOW"),
                                     {XCB_CURRENT_TIME, 2 /* asked by a pager or a task bar, on the user's behalf */,
                                      0, 0, 0});
}

namespace {

/// A window of the program by its name, its kind and its title.
QString described(const QWindow* window)
{
    if (!window)
        return QStringLiteral("none");
    const QObject* named = window;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            named = widget;
    }
    const QString name = named->objectName().isEmpty() ? QString::fromLatin1(named->metaObject()->className())
                                                       : named->objectName();
    return QStringLiteral("%1 \"%2\"%3").arg(name, window->title(),
                                             window->isVisible() ? QString() : QStringLiteral(" (hidden)"));
}

/// A window of the display by its title, as the window manager knows it.
QString described(quint64 window)
{
    if (window == 0)
        return QStringLiteral("none");
    if (window == 1)
        return QStringLiteral("the window under the pointer");
    for (QWindow* ours : QGuiApplication::topLevelWindows()) {
        if (ours->handle() && quint64(ours->winId()) == window)
            return described(ours);
    }
    const std::optional<xserver::Property> title = xserver::property(window, QStringLiteral("_NET_WM_NAME"));
    return QStringLiteral("0x%1 \"%2\" (not the program's)")
        .arg(QString::number(window, 16), title ? QString::fromUtf8(title->data) : QString());
}

/// Whether the window manager frames a window of this kind when the program
/// shows it: not a menu, a list or a tooltip, which the program places
/// itself.
bool framedKind(const QWindow& window)
{
    const Qt::WindowType type = window.type();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::ForeignWindow
        && !window.flags().testFlag(Qt::X11BypassWindowManagerHint) && window.handle();
}

/// Whether the window manager may take one of these keys (X names) as its
/// own: openbox binds keys with Alt or the logo key (Alt+F4 closes the
/// active window, Alt+Tab goes to the next one) and Print.
bool maybeWindowManagers(const QStringList& keys)
{
    static const QRegularExpression itsOwn(QStringLiteral("(^|\\+)(alt|super|Alt_[LR]|Super_[LR])(\\+|$)|^Print$"));
    return std::any_of(keys.cbegin(), keys.cend(), [](const QString& key) { return itsOwn.match(key).hasMatch(); });
}

/// Once keys sent through the X server have been handled by the window
/// manager, when it may take them as its own: it acts on them in its own
/// time (a close request sent to the window, another window activated),
/// while a key sent after them goes straight to the program. False when it
/// did not answer.
bool windowManagerHadKeys(const QStringList& keys)
{
    return !maybeWindowManagers(keys) || !WindowManager::running() || WindowManager::settle();
}

/// Since the last click sent (invalid when none was).
QElapsedTimer g_sinceLastClick;

/// xdotool's commands of a click of a button at a point of the screen. (Its
/// "click" otherwise idles a tenth of a second once done, which
/// clickHandled's round trip makes needless: the button's press and
/// release go as they do then.)
QStringList clickCommands(const QPoint& global, Qt::MouseButton button)
{
    // X numbers the buttons left to right, the wheel's press being the middle one.
    const char* xButton = button == Qt::MiddleButton ? "2" : button == Qt::RightButton ? "3" : "1";
    // (Not "mousemove --sync": it waits for ever when the pointer is there
    // already.)
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
            QStringLiteral("click"), QStringLiteral("--delay"), QStringLiteral("0"), QString::fromLatin1(xButton)};
}

/// Once the window manager, if one runs, has handled a click sent: it holds
/// a click on a window it manages until it has made that window the active
/// one and raised it, and only then lets it through to the window, while
/// the keys go on meanwhile, so that a key sent after the click could
/// reach the program before it. Takes note of the click's time too (the X
/// server's then, or earlier). False when the click was not sent, or the
/// window manager did not answer.
bool clickHandled(bool sent)
{
    if (!sent)
        return false;
    g_sinceLastClick.start();
    return !WindowManager::running() || WindowManager::settle();
}

}  // namespace

QString keysNotSettled()
{
    const QWidget* active = QApplication::activeWindow();
    if (!active)
        return QStringLiteral("no window of the program holds the keys");
    const QWindow* activeWindow = active->windowHandle();
    if (!active->isVisible() || !activeWindow)
        return QStringLiteral("the program's active window is hidden");
    if (const QWindow* modal = QGuiApplication::modalWindow(); modal && modal->isVisible() && modal != activeWindow)
        return QStringLiteral("the modal window %1 does not hold the keys yet").arg(described(modal));
    const quint64 id = quint64(activeWindow->winId());
    if (xserver::inputFocus() != std::optional<quint64>(id))
        return QStringLiteral("the X server does not send the keys to the program's active window yet");
    if (!WindowManager::running())
        return {};
    if (WindowManager::activeWindow() != id)
        return QStringLiteral("the window manager does not hold the program's active window active yet");
    // The window manager has had every window the program shows or hides.
    const QList<quint32> framed = xserver::items(0, QStringLiteral("_NET_CLIENT_LIST"));
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!framedKind(*window) || window->isVisible() == framed.contains(quint32(window->winId())))
            continue;
        return window->isVisible() ? QStringLiteral("the window manager has not framed %1 yet").arg(described(window))
                                   : QStringLiteral("the window manager still frames %1").arg(described(window));
    }
    return {};
}

QString keysHolder()
{
    const QWidget* active = QApplication::activeWindow();
    const std::optional<quint64> focus = xserver::inputFocus();
    return QStringLiteral("the keys were with: the program's active window %1, its modal window %2, the window "
                          "manager's active window %3, the X server's input focus %4")
        .arg(described(active ? active->windowHandle() : nullptr), described(QGuiApplication::modalWindow()),
             WindowManager::running() ? described(WindowManager::activeWindow()) : QStringLiteral("(none runs)"),
             focus ? described(*focus) : QStringLiteral("(no answer)"));
}

bool keysThereFor(const QString& input)
{
    if (!xserver::keyRepeatOff()) {
        qWarning("%s was not sent: the X server did not turn its key repeat off", qPrintable(input));
        return false;
    }
    if (xserver::waitFor([] { return keysNotSettled().isEmpty(); }, kWindowDeadline))
        return true;
    qWarning("%s was not sent: in %d s the keys did not come where it was meant to go (%s); %s",
             qPrintable(input), kWindowDeadline / 1000, qPrintable(keysNotSettled()), qPrintable(keysHolder()));
    return false;
}

bool clickOnScreen(const QPoint& global, Qt::MouseButton button)
{
    return keysThereFor(QStringLiteral("a click")) && pointAt(global)
        && clickHandled(xdotool(clickCommands(global, button)));
}

bool pressKeysWhileHeld(const QString& held, const QStringList& keys)
{
    // In one run of xdotool's, so that nothing comes between them.
    return keysThereFor(QStringLiteral("the keys ") + held + u'+' + keys.join(u' '))
        && xdotool(QStringList{QStringLiteral("keydown"), held, QStringLiteral("key")} + keys
                   + QStringList{QStringLiteral("keyup"), held})
        && windowManagerHadKeys(QStringList{held} + keys);
}

bool clickOnScreenWhileHeld(const QString& held, const QPoint& global)
{
    if (!keysThereFor(QStringLiteral("a click with ") + held + QStringLiteral(" held")))
        return false;
    // The key comes up once the click has reached the window; only the
    // window manager is asked something meanwhile, no input comes between.
    const bool down = pointAt(global)
        && xdotool(QStringList{QStringLiteral("keydown"), held} + clickCommands(global, Qt::LeftButton));
    const bool handled = clickHandled(down);
    const bool up = xdotool({QStringLiteral("keyup"), held});
    return handled && up;
}

void waitPastDoubleClick()
{
    // The X server's clock, which stamps the clicks, goes as this one.
    constexpr int kMargin = 100;  // ms
    const qint64 apart = QApplication::doubleClickInterval() + kMargin;
    if (g_sinceLastClick.isValid() && !g_sinceLastClick.hasExpired(apart))
        xserver::waitFor([] { return false; }, int(apart - g_sinceLastClick.elapsed()));
}

bool pointAt(const QPoint& global)
{
    // xdotool now and then leaves the pointer where it was (and a click
    // that follows lands there): the move is asked again until the X
    // server shows the pointer at the point.
    constexpr int kMoveAgainAfter = 500;  // ms
    const QDeadlineTimer deadline(kAnswerDeadline);
    // A point past the screen's edge: the X server keeps the pointer at the edge.
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    const QPoint reached(std::clamp(global.x(), screen.left(), screen.right()),
                         std::clamp(global.y(), screen.top(), screen.bottom()));
    const auto there = [&] { return xserver::pointerOnScreen() == std::optional<QPoint>(reached); };
    while (!deadline.hasExpired()) {
        if (!xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())}))
            return false;
        if (xserver::waitFor(there, kMoveAgainAfter))
            return true;
    }
    return false;
}

bool pressKey(const QString& key)
{
    return keysThereFor(QStringLiteral("the key ") + key) && xdotool({QStringLiteral("key"), key})
        && windowManagerHadKeys({key});
}

bool pressKeys(const QStringList& keys)
{
    return keysThereFor(QStringLiteral("the keys ") + keys.join(u' '))
        && xdotool(QStringList{QStringLiteral("key")} + keys) && windowManagerHadKeys(keys);
}

bool typeText(const QString& text)
{
    return keysThereFor(QStringLiteral("the text \"") + text + u'"') && xdotoolType(text);
}

namespace {

/// Where a point of a widget is on the screen, read where the program
/// believes its window is: once the window manager has done what it was
/// asked (a window just brought out of maximized is moved a moment after
/// its state changed) and the program has heard where the window is now.
/// Input aimed by its old place lands beside it, on the desktop, taking
/// the keys from it. None when the window manager did not answer.
std::optional<QPoint> aimedAt(const QWidget& widget, const QPoint& at)
{
    const QWidget& window = *widget.window();
    const quint64 id = windowId(window);
    if (WindowManager::running() && !WindowManager::settle())
        return std::nullopt;
    xserver::waitFor(
        [&] {
            const std::optional<QPoint> shown = xserver::positionOnScreen(id);
            return !shown || *shown == window.mapToGlobal(QPoint(0, 0));
        },
        kWindowDeadline);
    return widget.mapToGlobal(at);
}

}  // namespace

bool clickOn(const QWidget& widget, const QPoint& at, Qt::MouseButton button)
{
    const std::optional<QPoint> global = aimedAt(widget, at);
    return global && clickOnScreen(*global, button);
}

bool turnWheelOnScreen(const QPoint& global, int notches)
{
    if (notches == 0)
        return true;
    // X gives the wheel's notches as presses of buttons 4 (away) and 5 (towards).
    const QString button = notches > 0 ? QStringLiteral("4") : QStringLiteral("5");
    return keysThereFor(QStringLiteral("the wheel")) && pointAt(global)
        && xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(std::abs(notches)),
                    QStringLiteral("--delay"), QStringLiteral("0"), button})
        && (!WindowManager::running() || WindowManager::settle());
}

bool turnWheelOn(const QWidget& widget, const QPoint& at, int notches)
{
    const std::optional<QPoint> global = aimedAt(widget, at);
    return global && turnWheelOnScreen(*global, notches);
}

bool clickOn(const QWidget& widget)
{
    return clickOn(widget, widget.rect().center());
}

}  // namespace testing
