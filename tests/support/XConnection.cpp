#include "support/XConnection.h"

#include "support/ChildRun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace testing::xserver {

namespace {

/// How often a wait looks again at what it waits for when no event came.
constexpr int kLookAgain = 5;  // ms

/// A reply of xcb, freed with it.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* answer)
{
    return Reply<T>(answer, &std::free);
}

class Connection {
public:
    ~Connection() { close(); }

    /// The connection, opened (again) when it is not; null when no X
    /// server answers.
    xcb_connection_t* get()
    {
        if (m_connection && xcb_connection_has_error(m_connection))
            close();
        if (!m_connection)
            open();
        return m_connection;
    }

    xcb_window_t root() const { return m_root; }

    /// Whether the display was made to repeat no key through this connection.
    bool repeatOff() const { return m_repeatOff; }
    void setRepeatOff() { m_repeatOff = true; }

    /// The X server's time now: a property of a window of this connection's
    /// own (never shown) changed, and the moment of its change read back.
    /// The events that come meanwhile (the root window's property changes)
    /// are let go, as drain() lets them go.
    std::optional<quint32> serverTime()
    {
        if (!get())
            return std::nullopt;
        if (m_clock == XCB_NONE) {
            m_clock = xcb_generate_id(m_connection);
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_create_window(m_connection, 0, m_clock, m_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                              XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        }
        const xcb_atom_t clock = atom(QStringLiteral("_ZUVO_TEST_CLOCK"));
        xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_clock, clock, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(m_connection);
        while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
            std::optional<quint32> time;
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (changed->window == m_clock && changed->atom == clock)
                    time = changed->time;
            }
            std::free(event);
            if (time)
                return time;
        }
        return std::nullopt;
    }

    xcb_atom_t atom(const QString& name)
    {
        if (const auto known = m_atoms.constFind(name); known != m_atoms.cend())
            return *known;
        const QByteArray latin = name.toLatin1();
        auto answer = reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(latin.size()), latin.constData()), nullptr));
        if (!answer)
            return XCB_ATOM_NONE;
        m_atoms.insert(name, answer->atom);
        m_names.insert(answer->atom, name);
        return answer->atom;
    }

    QString atomName(xcb_atom_t atom)
    {
        if (const auto known = m_names.constFind(atom); known != m_names.cend())
            return *known;
        auto answer = reply(xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr));
        if (!answer)
            return QString::number(atom);
        const QString name =
            QString::fromLatin1(xcb_get_atom_name_name(answer.get()), xcb_get_atom_name_name_length(answer.get()));
        m_atoms.insert(name, atom);
        m_names.insert(atom, name);
        return name;
    }

    /// The events that came (the root window's property changes), read
    /// and let go; whether there were any.
    bool drain()
    {
        bool any = false;
        while (m_connection) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
            if (!event)
                break;
            std::free(event);
            any = true;
        }
        return any;
    }

    /// Wakes the program's event loop as an event comes to the connection
    /// (made once, in the thread of the program's events).
    void watch()
    {
        if (m_notifier || !m_connection || QThread::currentThread() != qApp->thread())
            return;
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, qApp);
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { drain(); });
    }

private:
    void open()
    {
        int screen = 0;
        xcb_connection_t* connection = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return;
        }
        xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screen && roots.rem > 1; ++i)
            xcb_screen_next(&roots);
        m_connection = connection;
        m_root = roots.data->root;
        // The window manager tells its state in the root window's properties.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
        xcb_flush(m_connection);
    }

    void close()
    {
        delete m_notifier;
        m_notifier = nullptr;
        if (m_connection)
            xcb_disconnect(m_connection);
        m_connection = nullptr;
        m_root = 0;
        m_clock = XCB_NONE;
        m_repeatOff = false;
        m_atoms.clear();
        m_names.clear();
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_clock = XCB_NONE;
    bool m_repeatOff = false;
    QHash<QString, xcb_atom_t> m_atoms;
    QHash<xcb_atom_t, QString> m_names;
    // The application's: gone with it.
    QPointer<QSocketNotifier> m_notifier;
};

Connection& shared()
{
    static Connection connection;
    return connection;
}

/// The strings a property of 8 bits holds, as xprop quotes them.
QString quotedStrings(const Property& found)
{
    QStringList strings;
    for (const QByteArray& part : found.data.split('\0'))
        strings << QLatin1Char('"') + QString::fromUtf8(part) + QLatin1Char('"');
    if (found.data.endsWith('\0'))
        strings.removeLast();
    return strings.join(QStringLiteral(", "));
}

}  // namespace

QList<quint32> Property::items() const
{
    QList<quint32> values;
    if (format != 32)
        return values;
    for (qsizetype at = 0; at + 4 <= data.size(); at += 4) {
        quint32 value = 0;
        std::memcpy(&value, data.constData() + at, sizeof value);
        values << value;
    }
    return values;
}

std::optional<Property> property(quint64 window, const QString& name)
{
    Connection& x = shared();
    xcb_connection_t* connection = x.get();
    if (!connection)
        return std::nullopt;
    const xcb_atom_t atom = x.atom(name);
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const xcb_window_t which = window == 0 ? x.root() : xcb_window_t(window);
    // Long enough for any property the window manager keeps (in items of 32 bits).
    constexpr uint32_t kLongest = 1 << 16;
    auto answer = reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, which, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, kLongest), nullptr));
    if (!answer || answer->type == XCB_ATOM_NONE)
        return std::nullopt;
    Property found;
    found.type = x.atomName(answer->type);
    found.format = answer->format;
    found.data = QByteArray(static_cast<const char*>(xcb_get_property_value(answer.get())),
                            xcb_get_property_value_length(answer.get()));
    return found;
}

QList<quint32> items(quint64 window, const QString& name)
{
    const std::optional<Property> found = property(window, name);
    return found ? found->items() : QList<quint32>();
}

QStringList atomNames(quint64 window, const QString& name)
{
    QStringList names;
    const std::optional<Property> found = property(window, name);
    if (!found || found->type != u"ATOM")
        return names;
    for (const quint32 atom : found->items())
        names << shared().atomName(atom);
    return names;
}

QString printed(quint64 window, const QString& name)
{
    const std::optional<Property> found = property(window, name);
    if (!found) {
        // A window that is gone (or no X server) prints nothing, as xprop
        // fails then; a property the window lacks is told so.
        xcb_connection_t* connection = shared().get();
        if (!connection)
            return {};
        if (window != 0) {
            auto attributes = reply(xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, xcb_window_t(window)), nullptr));
            if (!attributes)
                return {};
        }
        return name + QStringLiteral(":  not found.\n");
    }
    const QString head = name + QLatin1Char('(') + found->type + QLatin1Char(')');
    QStringList values;
    if (found->format == 8)
        return head + QStringLiteral(" = ") + quotedStrings(*found) + QLatin1Char('\n');
    for (const quint32 item : found->items()) {
        if (found->type == u"WINDOW")
            values << QStringLiteral("0x") + QString::number(item, 16);
        else if (found->type == u"ATOM")
            values << shared().atomName(item);
        else
            values << QString::number(item);
    }
    if (found->type == u"WINDOW")
        return head + QStringLiteral(": window id # ") + values.join(QStringLiteral(", ")) + QLatin1Char('\n');
    return head + QStringLiteral(" = ") + values.join(QStringLiteral(", ")) + QLatin1Char('\n');
}

bool askWindowManager(quint64 window, const QString& type, const std::array<quint32, 5>& items)
{
    Connection& x = shared();
    xcb_connection_t* connection = x.get();
    if (!connection)
        return false;
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window == 0 ? x.root() : xcb_window_t(window);
    request.type = x.atom(type);
    std::memcpy(request.data.data32, items.data(), sizeof request.data.data32);
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, x.root(),
                                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                           reinterpret_cast<const char*>(&request)));
    const bool sent = !error;
    std::free(error);
    return sent;
}

std::optional<QPoint> positionOnScreen(quint64 window)
{
    Connection& x = shared();
    xcb_connection_t* connection = x.get();
    if (!connection)
        return std::nullopt;
    auto answer = reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, xcb_window_t(window), x.root(), 0, 0), nullptr));
    if (!answer)
        return std::nullopt;
    return QPoint(answer->dst_x, answer->dst_y);
}

std::optional<QPoint> pointerOnScreen()
{
    Connection& x = shared();
    xcb_connection_t* connection = x.get();
    if (!connection)
        return std::nullopt;
    auto answer = reply(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, x.root()), nullptr));
    if (!answer)
        return std::nullopt;
    return QPoint(answer->root_x, answer->root_y);
}

std::optional<quint64> inputFocus()
{
    xcb_connection_t* connection = shared().get();
    if (!connection)
        return std::nullopt;
    auto answer = reply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!answer)
        return std::nullopt;
    return quint64(answer->focus);
}

bool sync()
{
    xcb_connection_t* connection = shared().get();
    return connection && reply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool keyRepeatOff()
{
    Connection& x = shared();
    xcb_connection_t* connection = x.get();
    if (!connection)
        return false;
    if (x.repeatOff())
        return true;
    const uint32_t mode = XCB_AUTO_REPEAT_MODE_OFF;
    xcb_change_keyboard_control(connection, XCB_KB_AUTO_REPEAT_MODE, &mode);
    auto control =
        reply(xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr));
    if (!control || control->global_auto_repeat != XCB_AUTO_REPEAT_MODE_OFF)
        return false;
    x.setRepeatOff();
    return true;
}

std::optional<quint32> serverTime()
{
    return shared().serverTime();
}

bool sendKeyRepeat(quint64 window, quint8 keycode, quint16 state, quint32 time)
{
    Connection& x = shared();
    xcb_connection_t* connection = x.get();
    if (!connection)
        return false;
    xcb_key_press_event_t key = {};
    key.detail = keycode;
    key.time = time;
    key.root = x.root();
    key.event = xcb_window_t(window);
    key.child = XCB_NONE;
    key.state = state;
    key.same_screen = 1;
    // No event mask: the event goes to the program that made the window,
    // as the keys the X server sends it do. The X server may hand the two
    // over apart: a program that reads the release before its press has
    // come still tells the repeat by the press's moment, the release's.
    for (const uint8_t type : {XCB_KEY_RELEASE, XCB_KEY_PRESS}) {
        key.response_type = type;
        xcb_send_event(connection, 0, xcb_window_t(window), XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&key));
    }
    return sync();
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    Connection& x = shared();
    // Off an X display, only the program's events and the time wake it.
    const bool onX = onXDisplay() && x.get();
    if (onX)
        x.watch();
    QTimer lookAgain;
    lookAgain.start(kLookAgain);
    for (;;) {
        if (onX)
            x.drain();
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        // A change that came while `done` was looked at is looked at at once.
        if (onX && x.drain())
            continue;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace testing::xserver
