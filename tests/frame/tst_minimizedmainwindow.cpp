// The main window minimized with a form inside whose box holds a value it
// refuses, and the program ended from outside it: the window manager's
// close request, as a task bar's "Fechar" sends it to the minimized main
// window, she left at the empty desktop or gone on in another program. The
// box's refusal is told once over the main window, which comes back as it
// was before it was minimized (maximized or normal) and takes the keys,
// the form in front on the box's page, its window brought back from
// minimized too, and the clerk in the box; the program does not end. She
// mends or empties the value and ends the program again: what she gave is
// stored, and the program asks whether to leave. Everything runs in the
// real main window on a virtual X display managed by a real window manager
// (openbox); the keys, clicks and requests go through the X server.
// With no value refused, the same close request asks "Deseja sair do
// sistema?" over the main window come back as it was; "Não" leaves her in
// it, active, and "Sim" ends the program with what she typed stored.
#include "frame/Form.h"
#include "frame/MdiZUVO.h"
#include "support/ChildRun.h"
#include "support/MainWindowClicks.h"
#include "support/RefusalDesk.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <memory>

using testing::Door;
using testing::Next;
using testing::Refusal;
using testing::stored;
using testing::waitFor;

namespace {

const QSize kScreen(1366, 768);

/// Saúde's base date of the municipal hospitals: a date that does not exist.
const Refusal kBaseDate = {"Saúde's base date", "F014", "frmSaude", "txtDataBaseHospital_0", 0, "31/02/2005",
                           "31/02/2005", "Data inválida !",
                           "SELECT DataBaseHospital FROM SaudeMunicipio WHERE CodigoResponsavel = 1", "15/03/2005",
                           "15/03/2005", "BackSpace", "<Null>"};

/// The boxes tried: Saúde's base date, and a date picker and a C.N.P.J. box
/// of other forms.
const Refusal& boxOf(int box)
{
    return box == 0 ? kBaseDate : testing::refusals()[box];
}

}  // namespace

Q_DECLARE_METATYPE(Next)

class TestMinimizedMainWindow : public QObject, private testing::RefusalDesk {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closeRequestBringsTheMainWindowBack_data();
    void closeRequestBringsTheMainWindowBack();

    void closeRequestAsksOverTheMainWindow_data();
    void closeRequestAsksOverTheMainWindow();

private:
    /// The main window back as it was before it was minimized: shown by
    /// the window manager, maximized or normal as it was.
    void backAsItWas(bool maximized);
    /// The main window back as it was, and the box that takes the keys
    /// shown over it, as its own.
    void toldOverIt(bool maximized);
    /// She minimizes the main window through the window manager; false
    /// (after the failed check) when it was not minimized.
    bool minimizeTheMainWindow();
};

void TestMinimizedMainWindow::initTestCase()
{
    QVERIFY(manageDesktop());
}

void TestMinimizedMainWindow::init()
{
    QVERIFY(startRefusalDesk());
}

void TestMinimizedMainWindow::cleanup()
{
    endRefusalDesk();
}

void TestMinimizedMainWindow::backAsItWas(bool maximized)
{
    QVERIFY2(!m_window->isMinimized(), "the main window is still minimized");
    QVERIFY2(!testing::hiddenByWindowManager(*m_window), "the window manager still hides the main window");
    QCOMPARE(m_window->isMaximized(), maximized);
    QCOMPARE(testing::maximizedByWindowManager(*m_window), maximized);
}

void TestMinimizedMainWindow::toldOverIt(bool maximized)
{
    backAsItWas(maximized);
    if (QTest::currentTestFailed())
        return;
    QWidget* told = QApplication::activeModalWidget();
    QCOMPARE(told->parentWidget(), static_cast<QWidget*>(m_window.get()));
    const QList<quint64> stacking = testing::WindowManager::stacking();
    QVERIFY2(stacking.indexOf(testing::windowId(*m_window)) >= 0
                 && stacking.indexOf(testing::windowId(*told)) > stacking.indexOf(testing::windowId(*m_window)),
             "the box is not over the main window");
}

bool TestMinimizedMainWindow::minimizeTheMainWindow()
{
    [&] {
        QVERIFY(testing::windowCommand(QStringLiteral("windowminimize"), *m_window));
        QVERIFY2(waitFor([this] { return m_window->isMinimized() && testing::hiddenByWindowManager(*m_window); },
                         30000),
                 "the main window was not minimized");
    }();
    return !QTest::currentTestFailed();
}

void TestMinimizedMainWindow::closeRequestBringsTheMainWindowBack_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("formMinimized");
    QTest::addColumn<bool>("elsewhere");
    QTest::addColumn<Next>("next");
    QTest::addColumn<Door>("again");
    // Each state the main window was minimized from, the form minimized in
    // it first or not, she left at the empty desktop or gone on in another
    // program; she mends or empties the value and ends the program again by
    // its keys or its frame's close box. Saúde's base date throughout; a
    // date picker and a C.N.P.J. box, whose refusals speak otherwise, once.
    QTest::newRow("maximized, the form minimized, mended, then Alt+F4")
        << 0 << true << true << false << Next::Mends << Door::AltF4;
    QTest::newRow("maximized, the form minimized, emptied, then the close box")
        << 0 << true << true << false << Next::Empties << Door::MainCloseBox;
    QTest::newRow("normal, the form minimized, mended, then the close box")
        << 0 << false << true << false << Next::Mends << Door::MainCloseBox;
    QTest::newRow("normal, the form minimized, emptied, then Alt+F4")
        << 0 << false << true << false << Next::Empties << Door::AltF4;
    QTest::newRow("maximized, the form open, emptied, then Alt+F4")
        << 0 << true << false << false << Next::Empties << Door::AltF4;
    QTest::newRow("normal, the form open, mended, then the close box")
        << 0 << false << false << false << Next::Mends << Door::MainCloseBox;
    QTest::newRow("maximized, the form minimized, another program in front, emptied, then Alt+F4")
        << 0 << true << true << true << Next::Empties << Door::AltF4;
    QTest::newRow("normal, the form open, another program in front, mended, then Alt+F4")
        << 0 << false << false << true << Next::Mends << Door::AltF4;
    QTest::newRow("date picker, maximized, the form minimized, mended, then the close box")
        << 1 << true << true << false << Next::Mends << Door::MainCloseBox;
    QTest::newRow("C.N.P.J., normal, the form minimized, another program in front, emptied, then the close box")
        << 2 << false << true << true << Next::Empties << Door::MainCloseBox;
}

void TestMinimizedMainWindow::closeRequestBringsTheMainWindowBack()
{
    QFETCH(int, box);
    QFETCH(bool, maximized);
    QFETCH(bool, formMinimized);
    QFETCH(bool, elsewhere);
    QFETCH(Next, next);
    QFETCH(Door, again);

    QVERIFY(mainWindowIn(maximized));
    const Refusal& refusal = boxOf(box);
    QVERIFY(openAtTheBox(refusal));
    const QString storedBefore = stored(refusal.storedSql);
    const QString heldBefore = heldByPicker();
    QVERIFY(testing::typeText(QString::fromLatin1(refusal.keys)) && testing::inputHandled());
    QMdiSubWindow* formWindow = windowOf(m_form);
    QVERIFY(formWindow);

    // She minimizes the form, then the main window, through the window
    // manager: nothing ends, nothing is told.
    if (formMinimized) {
        QVERIFY(testing::clickTitleBarButton(*formWindow, QStyle::SC_TitleBarMinButton));
        QVERIFY2(waitFor([formWindow] { return formWindow->isMinimized(); }, testing::kWindowDeadline),
                 "the form's window was not minimized");
        QVERIFY(testing::inputHandled());
    }
    QVERIFY(minimizeTheMainWindow());
    std::unique_ptr<testing::OtherProgramWindow> otherProgram;
    if (elsewhere) {
        otherProgram = std::make_unique<testing::OtherProgramWindow>();
        QVERIFY2(otherProgram->failure().isEmpty(), qPrintable(otherProgram->failure()));
    }
    QCOMPARE(m_dialogs->shownText(), QString());

    // The task bar's close: the box shows over the main window come back as
    // it was, the form in front, before she answers it.
    m_boxes.reset();
    testing::Steps steps;
    steps.when(QStringLiteral("the refusal's box taking the keys"),
               [] { return testing::modalTakingKeys<QMessageBox>() != nullptr; }, [&] {
                   [&] {
                       toldOverIt(maximized);
                       if (QTest::currentTestFailed())
                           return;
                       QVERIFY2(!formWindow->isMinimized(), "the form's window is still minimized");
                       QCOMPARE(m_window->findChild<QMdiArea*>()->activeSubWindow(), formWindow);
                   }();
                   // She reads it and presses Enter, whatever it showed over.
                   testing::pressKey(QStringLiteral("Return"));
               });
    QVERIFY(testing::closeRequest(*m_window));
    QVERIFY2(steps.waitOver(), qPrintable(steps.waitingFor()));
    m_boxes = std::make_unique<testing::BoxAnswerer>();
    if (QTest::currentTestFailed())
        return;

    // Told once; she is in the box, the main window as it was and active.
    QVERIFY(settled());
    QVERIFY(refusedOnce(refusal, storedBefore));
    backAsItWas(maximized);
    QCOMPARE(testing::WindowManager::activeWindow(), testing::windowId(*m_window));

    // She mends or empties the date and ends the program again: what she
    // gave is stored, and the program asks whether to leave.
    QVERIFY(mendsOrEmpties(refusal, next, again, heldBefore));
    backAsItWas(maximized);
}

void TestMinimizedMainWindow::closeRequestAsksOverTheMainWindow_data()
{
    QTest::addColumn<bool>("formOpen");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("leaves");
    // Nothing open, or Saúde open with a good base date typed and left with
    // Tab; the main window minimized from maximized or from its normal
    // size; she answers "Não" (Enter) or "Sim".
    QTest::newRow("no form, maximized, Não") << false << true << false;
    QTest::newRow("no form, normal, Não") << false << false << false;
    QTest::newRow("no form, normal, Sim") << false << false << true;
    QTest::newRow("a good date typed, maximized, Sim") << true << true << true;
    QTest::newRow("a good date typed, maximized, Não") << true << true << false;
    QTest::newRow("a good date typed, normal, Não") << true << false << false;
}

void TestMinimizedMainWindow::closeRequestAsksOverTheMainWindow()
{
    QFETCH(bool, formOpen);
    QFETCH(bool, maximized);
    QFETCH(bool, leaves);

    QVERIFY(mainWindowIn(maximized));
    const QString typed = QString::fromLatin1(kBaseDate.mend);
    if (formOpen) {
        QVERIFY(openAtTheBox(kBaseDate));
        QVERIFY(testing::typeText(typed) && testing::pressKey(QStringLiteral("Tab")) && testing::inputHandled());
        QCOMPARE(m_dialogs->shownText(), QString());
    }
    const QPointer<QWidget> focused = QApplication::focusWidget();
    QVERIFY(focused);
    QVERIFY(minimizeTheMainWindow());

    // The task bar's close: the question shows over the main window come
    // back as it was, before she answers it.
    m_boxes.reset();
    testing::Steps steps;
    steps.when(QStringLiteral("the question taking the keys"),
               [] { return testing::modalTakingKeys<QMessageBox>() != nullptr; }, [&] {
                   toldOverIt(maximized);
                   // She reads it and answers.
                   testing::pressKey(leaves ? QStringLiteral("s") : QStringLiteral("Return"));
               });
    QVERIFY(testing::closeRequest(*m_window));
    QVERIFY2(steps.waitOver(), qPrintable(steps.waitingFor()));
    m_boxes = std::make_unique<testing::BoxAnswerer>();
    if (QTest::currentTestFailed())
        return;

    if (leaves) {
        QVERIFY2(waitFor([this] { return m_env->endCount() == 1 && !m_window->isVisible(); }, testing::kWindowDeadline),
                 "the program did not end");
    } else {
        // She is back in the main window, as it was and active.
        QVERIFY(settled());
        backAsItWas(maximized);
        QCOMPARE(testing::WindowManager::activeWindow(), testing::windowId(*m_window));
        QCOMPARE(m_env->endCount(), 0);
        // Where she was, unless it was in the form the question closed.
        if (!formOpen)
            QCOMPARE(QApplication::focusWidget(), focused.data());
    }
    QCOMPARE(m_dialogs->shownText(), QStringLiteral("message: Deseja sair do sistema?"));
    if (formOpen)
        QCOMPARE(stored(kBaseDate.storedSql), typed);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestMinimizedMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_minimizedmainwindow.moc"
