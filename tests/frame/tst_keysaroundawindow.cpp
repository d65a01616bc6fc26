// A key sent through the X server right after a window of the program closed,
// or right after one opened, reaches the window that takes the keys next, on
// however busy a machine: the window manager is held still (as a loaded
// machine holds it) while the window closes or opens, and let go only once
// the key is on its way. The key waits until that window holds the keys;
// sent at once, it would go to the window that had them, or to none.
// A test killed while it holds the window manager still leaves it running.
// Everything runs in the real main window with Qt's real windows, on a
// virtual X display managed by a real window manager (openbox).
#include "frame/MdiZUVO.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/ShowWindow.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

const QSize kScreen(1366, 768);
const QString kCopyWindow = QStringLiteral("frmCopiaRestauracao");
/// Set in the environment of the run of a test function that must fail.
constexpr char kFailingRun[] = "ZUVO_TEST_FAILING_RUN";
/// Set, to the window manager's process, in the environment of a run that
/// holds it still until it is killed.
constexpr char kHoldingRun[] = "ZUVO_TEST_HOLDING_RUN";

/// Whether a process is stopped (its state in /proc is "T").
bool stopped(qint64 process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the name may hold blanks and parentheses.
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 1).trimmed().startsWith('T');
}

/// The window manager held still while it lives: it frames, activates and
/// lets go of no window until it is let go, as on a machine too busy to
/// run it. A small shell of its own holds it and lets it go on as soon as
/// its input ends: when this lets it go, and whatever ends the test, killed
/// at its bound included (the test's end closes that input), so that no
/// window manager is left stopped.
class HeldStill {
public:
    explicit HeldStill(qint64 process)
    {
        m_holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_holder.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("kill -STOP \"$1\" && echo held; cat >/dev/null; kill -CONT \"$1\""),
                        QStringLiteral("sh"), QString::number(process)});
        m_held = m_holder.waitForStarted() && m_holder.waitForReadyRead(testing::kWindowDeadline)
            && m_holder.readLine().trimmed() == "held";
        // The stop is sent; it takes hold once the process is next scheduled.
        const QDeadlineTimer deadline(testing::kWindowDeadline);
        while (m_held && !stopped(process) && !deadline.hasExpired())
            QThread::msleep(1);
        m_held = m_held && stopped(process);
    }
    ~HeldStill() { letGo(); }
    HeldStill(const HeldStill&) = delete;
    HeldStill& operator=(const HeldStill&) = delete;

    /// Whether the window manager was stopped.
    bool held() const { return m_held; }
    /// Let go as soon as the program's events run again: once a key the
    /// test sends is on its way, or waits for its window.
    void letGoOnceEventsRun()
    {
        QTimer::singleShot(0, &m_holder, [this] { m_holder.closeWriteChannel(); });
    }
    /// Let go now: the window manager runs again once this returns.
    void letGo()
    {
        if (m_holder.state() == QProcess::NotRunning)
            return;
        m_holder.closeWriteChannel();
        m_holder.waitForFinished(testing::kWindowDeadline);
    }

private:
    QProcess m_holder;
    bool m_held = false;
};

}  // namespace

class TestKeysAroundAWindow : public QObject, private testing::DeskFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keyRightAfterAWindowClosedReachesTheOneBelow();
    void keyRightAfterAWindowOpenedReachesIt();
    void aStepNotReadyInTimeNamesItselfAndTheKeys();
    void windowManagerGoesOnWhenTheTestHoldingItIsKilled();

private:
    /// Whether the copy window is up and holds the keys.
    static bool copyWindowTakesKeys() { return testing::modalTakingKeys(kCopyWindow) != nullptr; }

    std::unique_ptr<testing::WindowManager> m_windowManager;
};

void TestKeysAroundAWindow::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
}

void TestKeysAroundAWindow::init()
{
    QVERIFY(startDesk());
    // The main window at its first size, the pointer resting on the
    // desktop beside it: a key sent to no window in particular is lost
    // there, as it is on her desk.
    m_window.reset();
    m_window = testing::mainWindowAtFirstSize();
    QVERIFY(m_window);
    QVERIFY(testing::waitFor([this] { return testing::keysGoTo(*m_window); }, testing::kWindowDeadline));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint desktop = screen.bottomRight() - QPoint(2, 2);
    // Placed by the window manager once it has framed it.
    QVERIFY2(testing::waitFor([&] { return !m_window->frameGeometry().contains(desktop); }, testing::kWindowDeadline),
             "the main window covers the whole screen");
    QVERIFY(testing::pointAt(desktop));
}

void TestKeysAroundAWindow::cleanup()
{
    endDesk();
}

void TestKeysAroundAWindow::keyRightAfterAWindowClosedReachesTheOneBelow()
{
    // Ctrl+G opens the back-up window; Escape closes it while the window
    // manager stands still, so that it has not yet given the keys back to
    // the main window when Ctrl+G comes again, as each row of a table does
    // with the window the row before closed.
    QVERIFY(testing::pressKey(QStringLiteral("ctrl+g")));
    testing::Steps steps;
    steps.when(QStringLiteral("the back-up window taking the keys"), copyWindowTakesKeys, [this] {
        const auto held = std::make_unique<HeldStill>(m_windowManager->processId());
        QVERIFY(held->held());
        QVERIFY(testing::pressKey(QStringLiteral("Escape")));
        QVERIFY(testing::waitFor([] { return !QApplication::activeModalWidget(); }, testing::kWindowDeadline));
        // The copy window is gone from the program; the window manager has
        // not yet given the keys to the main window.
        QVERIFY(!testing::keysGoTo(*m_window));
        held->letGoOnceEventsRun();
        QVERIFY(testing::pressKey(QStringLiteral("ctrl+g")));
    });
    steps.when(QStringLiteral("the back-up window again, taking the keys"), copyWindowTakesKeys,
               [] { QVERIFY(testing::pressKey(QStringLiteral("Escape"))); });
    steps.when(QStringLiteral("the back-up window closed"), [] { return !QApplication::activeModalWidget(); });
    QVERIFY(steps.waitOver());
    QVERIFY2(steps.allTaken(), qPrintable(steps.waitingFor()));
    QCOMPARE(m_dialogs->shownText(), QStringLiteral("modal: %1 | modal: %1").arg(kCopyWindow));
}

void TestKeysAroundAWindow::keyRightAfterAWindowOpenedReachesIt()
{
    // The window manager stands still as Ctrl+G opens the back-up window:
    // the program shows it, but the window manager has neither framed it
    // nor given it the keys when she presses Escape in it.
    auto held = std::make_shared<HeldStill>(m_windowManager->processId());
    QVERIFY(held->held());
    QVERIFY(testing::pressKey(QStringLiteral("ctrl+g")));
    testing::Steps steps;
    steps.when(QStringLiteral("the back-up window shown by the program"),
               [] {
                   const QWidget* modal = QApplication::activeModalWidget();
                   return modal && modal->objectName() == kCopyWindow && modal->isVisible();
               },
               [held] {
                   QVERIFY(!copyWindowTakesKeys());
                   held->letGoOnceEventsRun();
                   QVERIFY(testing::pressKey(QStringLiteral("Escape")));
               });
    steps.when(QStringLiteral("the back-up window closed by its Escape"),
               [] { return !QApplication::activeModalWidget(); });
    QVERIFY(steps.waitOver());
    QVERIFY2(steps.allTaken(), qPrintable(steps.waitingFor()));
    QCOMPARE(m_dialogs->shownText(), QStringLiteral("modal: %1").arg(kCopyWindow));
}

void TestKeysAroundAWindow::aStepNotReadyInTimeNamesItselfAndTheKeys()
{
    // The same window opened twice, the second time never: the step that
    // waits for it out of its bound names itself by its number, so that it
    // is told apart from the first, and says where the keys were. The
    // second step waits for another opening of the window: the first one,
    // its Escape not yet handled on a busy machine, is not it.
    if (qEnvironmentVariableIsSet(kFailingRun)) {
        QPointer<QWidget> first;
        testing::Steps steps(2000);
        steps.when(QStringLiteral("%1, taking the keys").arg(kCopyWindow),
                   [&] { return (first = testing::modalTakingKeys(kCopyWindow)); },
                   [] { QVERIFY(testing::pressKey(QStringLiteral("Escape"))); });
        steps.when(QStringLiteral("%1, taking the keys").arg(kCopyWindow), [&] {
            return copyWindowTakesKeys() && (!first || !first->isVisible());
        });
        QVERIFY(testing::pressKey(QStringLiteral("ctrl+g")));
        // What it says once the step ran out of time, as its header says.
        if (!steps.waitOver())
            qWarning("waitOver: false");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFailingRun), QStringLiteral("1"));
    const testing::ChildRun run =
        testing::runTestFunction(QString::fromLatin1(QTest::currentTestFunction()), env);
    QVERIFY2(!run.passed, qPrintable(run.output));
    const QString told = QStringLiteral(
        "waiting for step 2 of 2: frmCopiaRestauracao, taking the keys, not ready 2 s after the step before; the "
        "keys were with: the program's active window mdiZUVO \"ZUVO v7.0");
    QVERIFY2(run.output.contains(told), qPrintable(run.output));
    QCOMPARE(run.output.count(QStringLiteral("FAIL!")), 1);
    QVERIFY2(run.output.contains(QStringLiteral("waitOver: false")), qPrintable(run.output));
}

void TestKeysAroundAWindow::windowManagerGoesOnWhenTheTestHoldingItIsKilled()
{
    // A test killed while it holds the window manager still (as ctest kills
    // one at its bound) leaves it running: the next program on the display
    // finds a window manager that frames its windows and answers.
    if (qEnvironmentVariableIsSet(kHoldingRun)) {
        HeldStill held(qEnvironmentVariable(kHoldingRun).toLongLong());
        QVERIFY(held.held());
        std::puts("holding");
        std::fflush(stdout);
        QDeadlineTimer notKilled(2 * testing::kWindowDeadline);
        while (!notKilled.hasExpired())
            QThread::msleep(100);
        QFAIL("not killed");
    }
    const qint64 manager = m_windowManager->processId();
    // Whatever this test ends with, the window manager runs on for the
    // next one.
    const auto goesOn = qScopeGuard([manager] { ::kill(pid_t(manager), SIGCONT); });
    QProcess holding;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kHoldingRun), QString::number(manager));
    holding.setProcessEnvironment(env);
    holding.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holding.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
    QByteArray said;
    QVERIFY2(testing::waitFor(
                 [&] {
                     said += holding.readAllStandardOutput();
                     return said.contains("holding\n") || holding.state() == QProcess::NotRunning;
                 },
                 2 * testing::kWindowDeadline),
             said.constData());
    QVERIFY2(said.contains("holding\n") && stopped(manager), said.constData());
    holding.kill();
    QVERIFY(holding.waitForFinished(testing::kWindowDeadline));
    QVERIFY2(testing::waitFor([manager] { return !stopped(manager); }, testing::kWindowDeadline),
             "the window manager is still stopped after the test holding it was killed");
    QVERIFY(testing::WindowManager::settle());
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestKeysAroundAWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keysaroundawindow.moc"
