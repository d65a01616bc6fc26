#pragma once

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <Qt>

namespace testing {

/// A key held down through the X server, as the clerk's finger rests on it,
/// with the repeats asked for and no more. The tests' displays repeat no
/// key (ChildRun.h), so that no key the tests send reaches the program more
/// often than sent; the repeats of a key held on purpose are made here, as
/// the X server's own repeat makes them: the key's release and its press
/// again, of one moment, sent together to the window that has the keys.
/// Their count never depends on the machine's speed:
/// - the key goes down once the window it is meant for holds the keys;
/// - each repeat goes once the program has had the key before it (its
///   press, or the repeat before) and the keys have come where they go
///   next: to the window its first press opened, or to the one below the
///   window it closed;
/// - the key comes up once the program has had the last repeat.
/// It goes on with the program's events, in whatever event loop runs (a
/// dialog's own included), from start() on. A key still down when it ends
/// is let go.
class HeldKey final : public QObject, public QAbstractNativeEventFilter {
public:
    /// xName: the key as xdotool names it ("Return", "KP_Enter",
    /// "ctrl+F4"); key: the key as the program gets it; repeats: how many
    /// times the keyboard repeats it while it is down.
    HeldKey(const QString& xName, Qt::Key key, int repeats);
    ~HeldKey() override;
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

    /// Puts the key down, once the window it is meant for holds the keys;
    /// false, nothing sent, when it did not in time.
    bool start();
    /// The key is up again: its repeats all given, or given up (failure()).
    bool isUp() const { return m_stage == Stage::Up; }
    /// Empty while all goes as asked; otherwise what did not come, for a
    /// failure (the key is let go then).
    const QString& failure() const { return m_failure; }
    /// How many repeats the program has had (read from the X server).
    int repeatsHad() const { return m_had; }
    int repeatsAsked() const { return m_asked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    enum class Stage { NotStarted, Down, Repeating, Up };

    /// The next thing to do, when its moment has come.
    void step();
    /// The next repeat, to the window that has the keys.
    bool sendRepeat();
    /// The key comes up; `why` says why it was given up, if it was.
    void letGo(const QString& why = {});

    QString m_xName;
    Qt::Key m_key;
    int m_asked;
    Stage m_stage = Stage::NotStarted;
    /// The key's press as the program had it from the X server.
    quint8 m_keycode = 0;
    quint16 m_state = 0;
    quint32 m_lastTime = 0;
    /// The repeats sent, and the ones the program has read.
    int m_sent = 0;
    int m_had = 0;
    QString m_failure;
    QTimer m_timer;
    QDeadlineTimer m_deadline;
    bool m_stepping = false;
};

}  // namespace testing
