#include "support/WindowManager.h"

#include "support/ShowWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPoint>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace testing {

namespace {

/// How long the window manager may take to start, or to answer a request,
/// on a loaded machine.
constexpr int kAnswerDeadline = 60000;  // ms
/// How long a request goes unanswered before it is sent again.
constexpr int kAskAgainAfter = 1000;  // ms

bool xdotool(const QStringList& arguments)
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

/// The number of desktops the window manager keeps; 0 before it has set it.
int desktopCount()
{
    static const QRegularExpression count(QStringLiteral("= (\\d+)"));
    return count.match(windowProperty(0, QStringLiteral("_NET_NUMBER_OF_DESKTOPS"))).captured(1).toInt();
}

/// Asks the window manager for that number of desktops until it has made
/// them. The request is sent again while it goes unanswered: openbox reads
/// the events that come while it starts into a queue of its own and then
/// sleeps until the next event comes, so a request read then is handled
/// only once another one arrives. False when it was not met by the
/// deadline.
bool askForDesktops(int wanted, const QDeadlineTimer& deadline)
{
    while (!deadline.hasExpired()) {
        if (!xdotool({QStringLiteral("set_num_desktops"), QString::number(wanted)}))
            return false;
        if (QTest::qWaitFor([&] { return desktopCount() == wanted; }, kAskAgainAfter))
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
    for (const auto& [tool, package] : {std::pair{"xprop", "x11-utils"}, std::pair{"xdotool", "xdotool"}}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_failure = QStringLiteral("%1 is not installed (tools/install-deps.sh installs %2)")
                            .arg(QString::fromLatin1(tool), QString::fromLatin1(package));
            return;
        }
    }
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(openbox, {QStringLiteral("--sm-disable")});
    if (!m_process.waitForStarted()) {
        m_failure = QStringLiteral("openbox did not start: ") + m_process.errorString();
        return;
    }
    // The window manager announces itself on the root window once it
    // manages, naming a window of its own (the one an earlier window manager
    // named is gone).
    const auto managing = [] {
        const quint64 own = windowNamed(0, QStringLiteral("_NET_SUPPORTING_WM_CHECK"));
        return own != 0 && windowProperty(own, QStringLiteral("_NET_WM_NAME")).contains(u"Openbox");
    };
    if (!QTest::qWaitFor(managing, kAnswerDeadline)) {
        m_failure = QStringLiteral("openbox did not take the display within 60 s");
        return;
    }
    // It announces itself before it has finished starting. A window mapped
    // from then until it handles events is read at its start and left
    // unhandled, never framed nor activated, until some other event reaches
    // it: no window is shown before it answers a request.
    if (!QTest::qWaitFor([] { return desktopCount() > 0; }, kAnswerDeadline) || !settle())
        m_failure = QStringLiteral("openbox took the display but answered no request within 60 s");
}

WindowManager::~WindowManager()
{
    endProcess(m_process);
}

QList<quint64> WindowManager::stacking()
{
    QList<quint64> windows;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& match :
         id.globalMatch(windowProperty(0, QStringLiteral("_NET_CLIENT_LIST_STACKING")))) {
        windows << match.captured().toULongLong(nullptr, 16);
    }
    return windows;
}

quint64 WindowManager::activeWindow()
{
    return windowNamed(0, QStringLiteral("_NET_ACTIVE_WINDOW"));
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
    return xdotool({QStringLiteral("set_desktop"), QString::number(desktop)}) && QTest::qWaitFor(there, kAnswerDeadline);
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
    if (!QTest::qWaitFor(inFront, kWindowDeadline))
        m_failure = QStringLiteral("the other program's window did not take the keys in time");
}

OtherProgramWindow::~OtherProgramWindow()
{
    endProcess(m_process);
}

QString windowProperty(quint64 window, const QString& name)
{
    QProcess xprop;
    const QStringList which = window == 0 ? QStringList{QStringLiteral("-root")}
                                          : QStringList{QStringLiteral("-id"), QString::number(window)};
    xprop.start(QStringLiteral("xprop"), which + QStringList{name});
    if (!xprop.waitForFinished(kAnswerDeadline) || xprop.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

quint64 windowNamed(quint64 window, const QString& name)
{
    // "_NET_ACTIVE_WINDOW(WINDOW): window id # 0x1a00007"
    const QString said = windowProperty(window, name);
    const qsizetype hash = said.indexOf(u'#');
    return hash < 0 ? 0 : said.mid(hash + 1).trimmed().toULongLong(nullptr, 16);
}

quint64 windowId(const QWidget& window)
{
    return quint64(window.window()->winId());
}

bool windowCommand(const QString& command, const QWidget& window)
{
    return xdotool({command, QString::number(windowId(window))});
}

bool hiddenByWindowManager(const QWidget& window)
{
    return windowProperty(windowId(window), QStringLiteral("_NET_WM_STATE")).contains(u"_NET_WM_STATE_HIDDEN");
}

bool maximizedByWindowManager(const QWidget& window)
{
    const QString state = windowProperty(windowId(window), QStringLiteral("_NET_WM_STATE"));
    return state.contains(u"_NET_WM_STATE_MAXIMIZED_VERT") && state.contains(u"_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool closeRequest(const QWidget& window)
{
    // xdotool has no such request (its "windowclose" destroys the window
    // without asking the program); it goes through the program's own
    // connection to the X server, as another client's would.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    static const char name[] = "_NET_CLOSE_WINDOW";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(windowId(window));
    request.type = atom->atom;
    std::free(atom);
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = 2;  // asked by a pager or a task bar, on the user's behalf
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, root,
                                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                           reinterpret_cast<const char*>(&request)));
    const bool sent = !error;
    std::free(error);
    return sent;
}

namespace {

/// xdotool's commands of a click of a button at a point of the screen.
QStringList clickCommands(const QPoint& global, Qt::MouseButton button)
{
    // X numbers the buttons left to right, the wheel's press being the middle one.
    const char* xButton = button == Qt::MiddleButton ? "2" : button == Qt::RightButton ? "3" : "1";
    // (Not "mousemove --sync": it waits for ever when the pointer is there
    // already.)
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
            QStringLiteral("click"), QString::fromLatin1(xButton)};
}

/// xdotool's commands run while a key is held down, in one run, so that
/// nothing comes between them.
bool whileHeld(const QString& held, const QStringList& commands)
{
    return xdotool(QStringList{QStringLiteral("keydown"), held} + commands
                   + QStringList{QStringLiteral("keyup"), held});
}

}  // namespace

bool clickOnScreen(const QPoint& global, Qt::MouseButton button)
{
    return xdotool(clickCommands(global, button));
}

bool pressKeysWhileHeld(const QString& held, const QStringList& keys)
{
    return whileHeld(held, QStringList{QStringLiteral("key")} + keys);
}

bool clickOnScreenWhileHeld(const QString& held, const QPoint& global)
{
    return whileHeld(held, clickCommands(global, Qt::LeftButton));
}

bool pointAt(const QPoint& global)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

bool pressKey(const QString& key)
{
    return xdotool({QStringLiteral("key"), key});
}

bool pressKeys(const QStringList& keys)
{
    return xdotool(QStringList{QStringLiteral("key")} + keys);
}

bool typeText(const QString& text)
{
    return xdotool({QStringLiteral("type"), text});
}

bool clickOn(const QWidget& widget, const QPoint& at, Qt::MouseButton button)
{
    return clickOnScreen(widget.mapToGlobal(at), button);
}

bool clickOn(const QWidget& widget)
{
    return clickOn(widget, widget.rect().center());
}

}  // namespace testing
