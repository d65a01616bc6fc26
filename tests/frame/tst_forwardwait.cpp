// The program asks or tells something over its main window while the clerk
// is at work in another program on another desktop, and the window manager
// declines to bring a program in the background to her (focus-stealing
// prevention): the window manager's close request, from the task bar. The
// box comes at once over the main window, which waits for her on its
// desktop; her input is never held for a while before it.
// Everything runs in the real main window on a virtual X display managed by
// a real window manager (openbox); the keys, clicks and requests go through
// the X server.
#include "frame/Form.h"
#include "frame/MdiZUVO.h"
#include "support/ChildRun.h"
#include "support/RefusalDesk.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <memory>

using testing::Refusal;
using testing::stored;
using testing::waitFor;

namespace {

const QSize kScreen(1366, 768);

const QString kLeaveQuestion = QStringLiteral("message: Deseja sair do sistema?");

/// Sees the close requests the window manager sends a window, as the
/// window gets them.
class CloseRequests final : public QObject {
public:
    explicit CloseRequests(QWidget& window) { window.installEventFilter(this); }

    int taken = 0;

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Close && event->spontaneous())
            ++taken;
        return false;
    }
};

/// The message box the program shows now, when it is shown.
QMessageBox* shownBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

}  // namespace

class TestForwardWait : public QObject, private testing::RefusalDesk {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void askedAtOnceOverTheMainWindowElsewhere_data();
    void askedAtOnceOverTheMainWindowElsewhere();
};

void TestForwardWait::initTestCase()
{
    QVERIFY(manageDesktop());
}

void TestForwardWait::init()
{
    QVERIFY(startRefusalDesk());
}

void TestForwardWait::cleanup()
{
    // Back to the main window's desktop whatever the test left.
    testing::goToDesktop(0);
    endRefusalDesk();
}

void TestForwardWait::askedAtOnceOverTheMainWindowElsewhere_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("refused");
    // The main window maximized or normal; nothing open, so the program
    // asks whether to leave, or a form open with a date it refuses, which
    // it tells first.
    QTest::newRow("maximized, the question") << true << false;
    QTest::newRow("normal, the question") << false << false;
    QTest::newRow("maximized, a refused date") << true << true;
    QTest::newRow("normal, a refused date") << false << true;
}

void TestForwardWait::askedAtOnceOverTheMainWindowElsewhere()
{
    QFETCH(bool, maximized);
    QFETCH(bool, refused);

    QVERIFY(mainWindowIn(maximized));
    const Refusal& refusal = testing::refusals()[0];
    QString storedBefore;
    if (refused) {
        QVERIFY(openAtTheBox(refusal));
        storedBefore = stored(refusal.storedSql);
        QVERIFY(testing::typeText(QString::fromLatin1(refusal.keys)) && testing::inputHandled());
    }

    // She goes to another desktop and works in another program there: the
    // window manager declines to bring the main window to her.
    QVERIFY(testing::goToDesktop(1));
    auto otherProgram = std::make_unique<testing::OtherProgramWindow>();
    QVERIFY2(otherProgram->failure().isEmpty(), qPrintable(otherProgram->failure()));
    QCOMPARE(m_dialogs->shownText(), QString());

    // The task bar's close. The first moment the program could take any
    // other step of hers, the box is already up over the main window; she
    // then goes to its desktop, finds it there with the keys and answers.
    m_boxes.reset();
    const CloseRequests requests(*m_window);
    testing::Steps steps;
    steps.when(QStringLiteral("the program having her close request"), [&] { return requests.taken > 0; }, [&] {
        QMessageBox* box = shownBox();
        QVERIFY2(box, "the box did not come at once: her input was held first");
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(m_window.get()));
        QVERIFY(testing::goToDesktop(0));
    });
    steps.when(QStringLiteral("the box taking the keys"),
               [] { return testing::modalTakingKeys<QMessageBox>() != nullptr; },
               [] { testing::pressKey(QStringLiteral("Return")); });
    QVERIFY(testing::closeRequest(*m_window));
    QVERIFY2(steps.waitOver(), qPrintable(steps.waitingFor()));
    m_boxes = std::make_unique<testing::BoxAnswerer>();
    otherProgram.reset();
    if (QTest::currentTestFailed())
        return;

    // Told once; she is back in the main window as it was, nothing ended.
    QVERIFY(settled());
    QCOMPARE(requests.taken, 1);
    QCOMPARE(m_env->endCount(), 0);
    QCOMPARE(m_window->isMaximized(), maximized);
    QCOMPARE(testing::WindowManager::activeWindow(), testing::windowId(*m_window));
    if (refused)
        QVERIFY(refusedOnce(refusal, storedBefore));
    else
        QCOMPARE(m_dialogs->shownText(), kLeaveQuestion);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestForwardWait test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_forwardwait.moc"
