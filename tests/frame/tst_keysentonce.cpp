// A key the tests send once reaches the program once, however long its
// sender is held off the CPU between the key's press and its release (on a
// busy machine, longer than the keyboard's repeat delay): the tests'
// displays repeat no key. A key held on purpose reaches it with the repeats
// asked for and no more, each flagged as a repeat, however slow the program
// is to take them. Each row types into a box of its own window, on a virtual
// X display managed by a real window manager (openbox); the keys go through
// the X server.
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/HeldKey.h"
#include "support/ShowWindow.h"
#include "support/WindowManager.h"
#include "support/Xdotool.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace {

const QSize kScreen(800, 600);

/// The presses of one key that reach the program's windows, each counted
/// once, at its first offer (to the window, or to the focused box asked
/// whether it takes a shortcut); a program slow to take each key when told.
/// A repeat is a press of the same moment as the key's release before it,
/// as the X server gives it (Qt flags it as one when it finds both
/// together).
class Presses final : public QObject {
public:
    explicit Presses(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int slowMs = 0)
        : m_key(key), m_modifiers(modifiers), m_slowMs(slowMs)
    {
        qApp->installEventFilter(this);
    }

    int all() const { return m_all; }
    int repeats() const { return m_repeats; }
    /// The presses with each of these modifiers held.
    int withModifiers() const { return m_withModifiers; }
    /// "11 presses, 10 of them repeats, 11 with the modifiers".
    QString said() const
    {
        return QStringLiteral("%1 presses, %2 of them repeats, %3 with the modifiers")
            .arg(m_all)
            .arg(m_repeats)
            .arg(m_withModifiers);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool window = watched->isWindowType();
        if (type == QEvent::KeyRelease && window && static_cast<QKeyEvent*>(event)->key() == m_key)
            m_releasedAt = static_cast<QKeyEvent*>(event)->timestamp();
        if (type != QEvent::ShortcutOverride && (type != QEvent::KeyPress || !window))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != m_key || key->timestamp() == m_countedAt)
            return false;
        m_countedAt = key->timestamp();
        ++m_all;
        m_repeats += key->isAutoRepeat() || key->timestamp() == m_releasedAt ? 1 : 0;
        m_withModifiers += (key->modifiers() & m_modifiers) == m_modifiers ? 1 : 0;
        if (m_slowMs > 0)
            QThread::msleep(m_slowMs);
        return false;
    }

private:
    Qt::Key m_key;
    Qt::KeyboardModifiers m_modifiers;
    int m_slowMs;
    quint64 m_countedAt = 0;
    quint64 m_releasedAt = 0;
    int m_all = 0;
    int m_repeats = 0;
    int m_withModifiers = 0;
};

/// A window of its own with a box, the box focused and the window holding
/// the keys.
class BoxWindow {
public:
    BoxWindow()
    {
        m_window.setWindowTitle(QStringLiteral("Teclas"));
        m_box = new QLineEdit(&m_window);
        m_box->setObjectName(QStringLiteral("txtTeclas"));
        (new QVBoxLayout(&m_window))->addWidget(m_box);
        m_window.resize(300, 80);
    }
    bool open()
    {
        if (!testing::showActive(m_window))
            return false;
        m_box->setFocus();
        return testing::waitFor([this] { return testing::keysGoTo(m_window) && m_box->hasFocus(); },
                                testing::kWindowDeadline);
    }
    QString text() const { return m_box->text(); }

private:
    QWidget m_window;
    QLineEdit* m_box;
};

}  // namespace

class TestKeySentOnce : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void keyHeldPastTheRepeatDelayArrivesOnce_data();
    void keyHeldPastTheRepeatDelayArrivesOnce();
    void heldKeyGivesTheRepeatsAsked_data();
    void heldKeyGivesTheRepeatsAsked();

private:
    std::unique_ptr<testing::WindowManager> m_windowManager;
};

void TestKeySentOnce::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
}

void TestKeySentOnce::keyHeldPastTheRepeatDelayArrivesOnce_data()
{
    QTest::addColumn<QStringList>("sent");  // xdotool's commands, in one run
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");  // what the box holds then
    // The sender held off the CPU 1.5 s between the press and the release,
    // past the repeat's delay (660 ms) and more than twenty of its
    // intervals (40 ms).
    QTest::newRow("a letter")
        << QStringList{QStringLiteral("keydown"), QStringLiteral("a"), QStringLiteral("sleep"), QStringLiteral("1.5"),
                       QStringLiteral("keyup"), QStringLiteral("a")}
        << int(Qt::Key_A) << QStringLiteral("a");
    // As xdotool gives a key with Ctrl and Alt: they come up first, the key
    // last, so that its repeats would come bare, typing a "-" each. (The
    // box of this window types the one "-" of Ctrl+Alt+minus itself.)
    QTest::newRow("Ctrl+Alt+minus, the minus let go last")
        << QStringList{QStringLiteral("keydown"), QStringLiteral("ctrl+alt+minus"), QStringLiteral("keyup"),
                       QStringLiteral("ctrl+alt"),  QStringLiteral("sleep"),          QStringLiteral("1.5"),
                       QStringLiteral("keyup"),     QStringLiteral("minus")}
        << int(Qt::Key_Minus) << QStringLiteral("-");
}

void TestKeySentOnce::keyHeldPastTheRepeatDelayArrivesOnce()
{
    QFETCH(QStringList, sent);
    QFETCH(int, key);
    QFETCH(QString, typed);
    BoxWindow window;
    QVERIFY(window.open());
    const Presses presses{Qt::Key(key)};
    QVERIFY(testing::keysThereFor(sent.join(u' ')));
    QVERIFY(testing::xdotool(sent));
    QVERIFY(testing::inputHandled());
    QVERIFY2(presses.all() == 1, qPrintable(presses.said()));
    QCOMPARE(window.text(), typed);
}

void TestKeySentOnce::heldKeyGivesTheRepeatsAsked_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("slowMs");  // how long the program takes over each press
    QTest::addColumn<QString>("typed");
    QTest::newRow("a letter, ten repeats")
        << QStringLiteral("a") << int(Qt::Key_A) << Qt::KeyboardModifiers() << 10 << 0 << QString(11, u'a');
    // Slower than the keyboard's repeat delay over each key: the repeats
    // wait for it, none is added.
    QTest::newRow("a letter, the program slow over each key")
        << QStringLiteral("a") << int(Qt::Key_A) << Qt::KeyboardModifiers() << 3 << 800 << QString(4, u'a');
    // The modifier held with it goes with each repeat.
    QTest::newRow("Ctrl+W, five repeats")
        << QStringLiteral("ctrl+w") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier) << 5 << 0
        << QString();
    QTest::newRow("no repeat") << QStringLiteral("a") << int(Qt::Key_A) << Qt::KeyboardModifiers() << 0 << 0
                               << QStringLiteral("a");
}

void TestKeySentOnce::heldKeyGivesTheRepeatsAsked()
{
    QFETCH(QString, held);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, repeats);
    QFETCH(int, slowMs);
    QFETCH(QString, typed);
    BoxWindow window;
    QVERIFY(window.open());
    const Presses presses{Qt::Key(key), modifiers, slowMs};
    testing::HeldKey heldKey(held, Qt::Key(key), repeats);
    QVERIFY(heldKey.start());
    QVERIFY(testing::waitFor([&] { return heldKey.isUp(); }, 3 * testing::kWindowDeadline));
    QVERIFY2(heldKey.failure().isEmpty(), qPrintable(heldKey.failure()));
    QVERIFY(testing::inputHandled());
    QCOMPARE(heldKey.repeatsHad(), repeats);
    QVERIFY2(presses.all() == 1 + repeats && presses.repeats() == repeats && presses.withModifiers() == 1 + repeats,
             qPrintable(presses.said()));
    QCOMPARE(window.text(), typed);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestKeySentOnce test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keysentonce.moc"
