// The report and preview windows as a clerk meets them on a desktop. The
// open-issue report (from the submission form and from "Pendências") is a
// window of its own beside the main window: it comes in front, readable and
// taking the keys, when it opens (also after a refused generation); whatever
// the clerk opens next (a form from the tree or the menus, a picker, a
// question, a modal window) comes in front of it and takes the keys; a
// click on either window brings that one forward; a modal window is never
// hidden behind it. The questionnaire's print preview is modal, in front of
// the main window; a modal window goes down with the main window minimized
// and comes back with it, still open until the clerk closes it (the next
// part's preview only then). Everything runs in the real main window on a virtual X
// display of a laptop's size (1366x768) managed by a real window manager
// (openbox); clicks and keys go through the X server, as the window manager
// and the program meet the clerk's, and the stacking and the active window
// are read as the window manager keeps them. Pictures of the windows in
// front go to the test output folder.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "frame/RunningCopy.h"
#include "platform/dialogs/QtDialogService.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/TreeView.h"
#include "printing/FrmPreviewRelatorio.h"
#include "printing/ReportPreview.h"
#include "submission/PendencyListing.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/NextModal.h"
#include "support/Screenshot.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QMenuBar>
#include <QTreeWidgetItem>

#include <memory>
#include <optional>

using frame::Form;
using frame::FormManager;
using platform::MsgIcon;
using testing::WindowManager;

namespace {

const QSize kLaptopScreen(1366, 768);
const QString kReport = QStringLiteral("dtrptPendencias");
const QString kPreview = QStringLiteral("frmPreviewRelatorio");
const QString kCancelada = QStringLiteral("Geração do arquivo de envio ao KOLMA cancelada!");
const QString kAviso = QStringLiteral("ATENÇÃO: Para sua ciência, o relatório a seguir exibe as pendências "
                                      "verificadas apenas nas telas acessadas até o momento!");

/// The stacking and the active window as the window manager shows them,
/// the program's windows named.
QString shownText(const QList<quint64>& order, quint64 active, const QList<const QWidget*>& named)
{
    auto name = [&](quint64 id) {
        for (const QWidget* window : named) {
            if (id == testing::windowId(*window))
                return window->objectName();
        }
        return QStringLiteral("0x%1").arg(id, 0, 16);
    };
    QStringList names;
    for (const quint64 window : order)
        names << name(window);
    return QStringLiteral("bottom to top: %1; active: %2").arg(names.join(QStringLiteral(", ")), name(active));
}

/// Whether the window manager keeps `front` above every window of `behind`
/// and has made it the active window (the one the keys go to); what it
/// shows otherwise.
std::optional<QString> notInFrontAndActiveNow(const QWidget& front, const QList<const QWidget*>& behind)
{
    const QList<quint64> order = WindowManager::stacking();
    const quint64 active = WindowManager::activeWindow();
    const quint64 id = testing::windowId(front);
    const qsizetype level = order.indexOf(id);
    const bool above = level >= 0 && std::all_of(behind.begin(), behind.end(), [&](const QWidget* other) {
                           const qsizetype under = order.indexOf(testing::windowId(*other));
                           return under >= 0 && under < level;
                       });
    if (above && active == id)
        return std::nullopt;
    return QStringLiteral("%1 not in front and active (%2)")
        .arg(front.objectName(), shownText(order, active, QList<const QWidget*>{&front} + behind));
}

/// Waits, letting the program run, until the window manager keeps `front`
/// in front and active, and has kept it so for a few reads in a row (what
/// the program asked of the window manager just before is done by then: a
/// passing state on the way to another is not taken for the end); what it
/// showed otherwise, once the deadline passed.
std::optional<QString> notInFrontAndActive(const QWidget& front, const QList<const QWidget*>& behind)
{
    std::optional<QString> fault;
    QElapsedTimer held;
    const QDeadlineTimer deadline(testing::kWindowDeadline);
    do {
        QCoreApplication::processEvents();
        fault = notInFrontAndActiveNow(front, behind);
        if (fault)
            held.invalidate();
        else if (!held.isValid())
            held.start();
        else if (held.elapsed() >= 300)
            return std::nullopt;
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return fault ? fault : QStringLiteral("%1 in front and active only for a moment").arg(front.objectName());
}

/// A click through the X server on a point of a widget, as the clerk's.
bool clickOn(const QWidget& widget, QPoint point)
{
    return testing::clickOnScreen(widget.mapToGlobal(point));
}

/// The clerk's click on a node of the tree, through the X server: its
/// branch expanded and scrolled into view, as she finds it.
bool clickNodeOnScreen(platform::TreeView& tree, const QString& key)
{
    QTreeWidgetItem* item = tree.node(key);
    if (!item)
        return false;
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree.scrollToItem(item);
    QCoreApplication::processEvents();
    return clickOn(*tree.viewport(), tree.visualItemRect(item).center());
}

/// A click on the empty part of the main window's area, where nothing
/// reacts to it: its bottom left corner, below the forms (which open at its
/// top left) and beside the report (which stands at its right).
bool clickMainWindow(frame::MdiZUVO& window)
{
    QWidget* area = window.findChild<QMdiArea*>(QStringLiteral("mdiArea"))->viewport();
    return clickOn(*area, QPoint(30, area->height() - 30));
}

/// A click on the report's page count, where nothing reacts to it.
bool clickReport(printing::ReportPreview& report)
{
    auto* pages = report.findChild<QLabel*>(QStringLiteral("lblPaginas"));
    return clickOn(*pages, pages->rect().center());
}

/// A click through the X server where nothing in the window reacts to it.
bool clickWindow(QWidget& window)
{
    if (auto* main = qobject_cast<frame::MdiZUVO*>(&window))
        return clickMainWindow(*main);
    if (auto* report = qobject_cast<printing::ReportPreview*>(&window))
        return clickReport(*report);
    return clickOn(window, window.rect().center());
}

/// What the scripted dialogs do, except that modal windows (and, when
/// asked, message boxes) are shown as the program shows them, in a real
/// modal loop, to be read and closed from inside.
class RealModals final : public platform::DialogService {
public:
    RealModals(testing::ScriptedDialogs& scripted, bool realMessages)
        : m_scripted(scripted), m_realMessages(realMessages)
    {
    }

    platform::MsgResult message(const QString& text, platform::MsgButtons buttons, MsgIcon icon,
                                const QString& title, int defaultButton) override
    {
        if (m_realMessages)
            return m_real.message(text, buttons, icon, title, defaultButton);
        return m_scripted.message(text, buttons, icon, title, defaultButton);
    }
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override
    {
        return m_scripted.input(prompt, title, defaultText);
    }
    std::optional<QString> chooseFolder(const QString& title, const QString& startDir) override
    {
        return m_scripted.chooseFolder(title, startDir);
    }
    std::optional<QString> chooseOpenFile(const QString& title, const QString& startDir,
                                          const QString& filter) override
    {
        return m_scripted.chooseOpenFile(title, startDir, filter);
    }
    std::optional<QString> chooseSaveFile(const QString& title, const QString& startDir,
                                          const QString& filter) override
    {
        return m_scripted.chooseSaveFile(title, startDir, filter);
    }
    bool printerSetup(QPrinter& printer) override { return m_scripted.printerSetup(printer); }
    void showHelp(const QString& helpFile, int topic, platform::HelpAnswer answered) override
    {
        m_scripted.showHelp(helpFile, topic, std::move(answered));
    }
    int execModal(QWidget& window) override { return m_real.execModal(window); }

private:
    testing::ScriptedDialogs& m_scripted;
    bool m_realMessages;
    platform::QtDialogService m_real;
};

/// What the clerk opens next with the report in front.
enum class Next { TreeForm, NewBody, MenuForm, Picker, Question, BackUp };

/// A modal window the clerk has up when she minimizes the main window.
enum class Modal { Preview, TwoPreviews, Picker, Question };

}  // namespace

Q_DECLARE_METATYPE(Next)
Q_DECLARE_METATYPE(Modal)

class TestReportsInFront : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void reportInFrontReadableAndFocused_data();
    void reportInFrontReadableAndFocused();
    void clickBringsEachWindowForward();
    void nextWindowComesForward_data();
    void nextWindowComesForward();
    void printPreviewIsModalInFront();
    void modalWindowComesBackWithTheMainWindow_data();
    void modalWindowComesBackWithTheMainWindow();
    void reportGoesWithTheMainWindow();
    void submissionFormFreedWhenTheClerkComesBack_data();
    void submissionFormFreedWhenTheClerkComesBack();
    void changedSelectionClosesTheReport_data();
    void changedSelectionClosesTheReport();
    void reportOpensOverTheWorkArea();
    void laterCopyKeepsTheWindowMaximized();

private:
    /// Exercise 2009 of the first municipality in the main window, maximized
    /// and active; "Informações Gerais" opened from the tree and closed, so
    /// its open issues are recorded.
    bool openMainWindowWithOpenIssues();
    /// The report opened from "Pendências", in front and active; null
    /// (after the failed check) otherwise.
    printing::ReportPreview* openReport();
    /// What is wrong with a modal window as it opens: not in front of the
    /// main window and of `others`, or not the active one; or no longer so
    /// after a click on the window `clicked` behind it.
    QStringList modalFaults(QWidget& modal, QWidget& clicked, QList<const QWidget*> others = {});
    /// What keeps a report's page from being read: not fitted to the view's
    /// width, or "+" and "-" not zooming from there.
    static QStringList readingFaults(QWidget& report);

    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

void TestReportsInFront::initTestCase()
{
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
}

void TestReportsInFront::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
}

void TestReportsInFront::cleanup()
{
    frame::g().dialogs = &m_env->dialogs();
    submission::FechaRelatorioPendencias();
    m_window.reset();
    FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

bool TestReportsInFront::openMainWindowWithOpenIssues()
{
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2009"));
    app::registerAllForms();
    // The advice some forms give on entering a page, and the list of the
    // forms never opened, are answered OK.
    m_env->dialogs().allowUnscriptedOk();
    m_window.reset(frame::MdiZUVO::open());
    if (!testing::showActive(*m_window))
        return false;
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isMaximized(), testing::kWindowDeadline);
        QCOMPARE(m_window->screen()->size(), kLaptopScreen);
    }();
    if (QTest::currentTestFailed())
        return false;
    Form* general = testing::openThroughNode(*m_window, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
    if (!general)
        return false;
    testing::letEventsRun();
    [&] { QVERIFY(testing::closeHostWindow(*general)); }();
    testing::letEventsRun();
    [&] { QVERIFY(!FormManager::instance().isOpen(QStringLiteral("frmInformacoesGerais"))); }();
    m_env->dialogs().clear();
    return !QTest::currentTestFailed();
}

printing::ReportPreview* TestReportsInFront::openReport()
{
    m_window->findChild<QAction*>(QStringLiteral("mnuFormPendencias"))->trigger();
    QPointer<printing::ReportPreview> report = submission::RelatorioPendencias();
    [&] {
        QVERIFY(report && report->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(report, testing::kWindowDeadline));
        if (const std::optional<QString> fault = notInFrontAndActive(*report, {m_window.get()}))
            QFAIL(qPrintable(*fault));
    }();
    return QTest::currentTestFailed() ? nullptr : report.data();
}

QStringList TestReportsInFront::modalFaults(QWidget& modal, QWidget& clicked, QList<const QWidget*> others)
{
    QStringList faults;
    if (!QTest::qWaitForWindowExposed(&modal, testing::kWindowDeadline))
        return {QStringLiteral("%1 never shown").arg(modal.objectName())};
    others << m_window.get();
    if (&clicked != m_window.get())
        others << &clicked;
    if (const std::optional<QString> fault = notInFrontAndActive(modal, others))
        faults << QStringLiteral("as shown: ") + *fault;
    if (QApplication::activeModalWidget() != &modal)
        faults << QStringLiteral("%1 is not the modal window").arg(modal.objectName());
    if (QApplication::activeWindow() != &modal)
        faults << QStringLiteral("the keys go to %1").arg(QApplication::activeWindow()
                                                             ? QApplication::activeWindow()->objectName()
                                                             : QStringLiteral("no window"));
    // The clerk clicks the window behind, which takes no input while the
    // modal one is up: once the window manager has handled the click, the
    // modal window is in front and keeps the keys.
    if (!clickWindow(clicked))
        return faults << QStringLiteral("xdotool failed");
    if (!WindowManager::settle())
        return faults << QStringLiteral("the window manager did not answer");
    if (const std::optional<QString> fault = notInFrontAndActive(modal, others))
        faults << QStringLiteral("after a click on %1: ").arg(clicked.objectName()) + *fault;
    return faults;
}

QStringList TestReportsInFront::readingFaults(QWidget& report)
{
    QStringList faults;
    auto* preview = report.findChild<QPrintPreviewWidget*>(QStringLiteral("prvwRelatorio"));
    auto* view = preview ? preview->findChild<QGraphicsView*>() : nullptr;
    if (!view)
        return {QStringLiteral("no page view")};
    if (preview->zoomMode() != QPrintPreviewWidget::FitToWidth)
        faults << QStringLiteral("zoom mode %1, not fitted to the width").arg(int(preview->zoomMode()));
    // A page at its actual size, in the view's pixels (zoom 1 shows the
    // paper at the screen's resolution).
    auto* owner = qobject_cast<printing::ReportPreview*>(&report);
    const qreal paperInches = owner->printer().pageLayout().fullRect(QPageLayout::Inch).width();
    const qreal shown = paperInches * view->logicalDpiX() * preview->zoomFactor();
    // The page fills the view's width (less the view's margins around it),
    // and its text is no smaller than three quarters of its size on paper.
    if (shown < view->viewport()->width() * 0.85 || shown > view->viewport()->width())
        faults << QStringLiteral("the page %1 pixels wide in a view %2 pixels wide")
                      .arg(qRound(shown))
                      .arg(view->viewport()->width());
    if (preview->zoomFactor() < 0.75)
        faults << QStringLiteral("zoom factor %1").arg(preview->zoomFactor());
    const qreal fitted = preview->zoomFactor();
    QTest::mouseClick(report.findChild<QPushButton*>(QStringLiteral("cmdAumentar")), Qt::LeftButton);
    if (!(preview->zoomFactor() > fitted))
        faults << QStringLiteral("\"+\" did not zoom in from %1").arg(fitted);
    const qreal larger = preview->zoomFactor();
    QTest::mouseClick(report.findChild<QPushButton*>(QStringLiteral("cmdDiminuir")), Qt::LeftButton);
    QTest::mouseClick(report.findChild<QPushButton*>(QStringLiteral("cmdDiminuir")), Qt::LeftButton);
    if (!(preview->zoomFactor() < fitted && preview->zoomFactor() < larger))
        faults << QStringLiteral("\"-\" did not zoom out from %1").arg(larger);
    return faults;
}

void TestReportsInFront::reportInFrontReadableAndFocused_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("submission form") << "mnuFormGerarArquivo";
    QTest::newRow("open issues") << "mnuFormPendencias";
}

void TestReportsInFront::reportInFrontReadableAndFocused()
{
    QFETCH(QString, how);
    QVERIFY(openMainWindowWithOpenIssues());
    QTemporaryDir destination;
    QVERIFY(destination.isValid());

    auto* action = m_window->findChild<QAction*>(how);
    QVERIFY2(action, qPrintable(how));
    action->trigger();
    testing::letEventsRun();
    if (how == u"mnuFormGerarArquivo") {
        Form* form = FormManager::instance().find(QStringLiteral("frmExportaTXT"));
        QVERIFY(form && form->isVisible());
        m_env->dialogs().answerFolder(destination.path());
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("dlbDriveDestino")), Qt::LeftButton);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        // The list of forms never opened, the warning, and last the box
        // that says the generation was cancelled, all answered OK.
        QCOMPARE(m_env->dialogs().messageTexts().last(), kCancelada);
        QVERIFY(QDir(destination.path()).isEmpty());
    }
    QVERIFY2(m_env->dialogs().messageTexts().contains(kAviso),
             qPrintable(m_env->dialogs().messageTexts().join(u'\n')));

    QPointer<printing::ReportPreview> report = submission::RelatorioPendencias();
    QVERIFY(report && report->isVisible());
    QCOMPARE(report->objectName(), kReport);
    QCOMPARE(report->windowTitle(), QStringLiteral("ZUVO - Pendências Verificadas"));
    // Not modal: nothing blocks the main window.
    QVERIFY(!report->isModal());
    QCOMPARE(report->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // In front of the main window, and the window the keys go to, once
    // everything the generation does is over and the window manager has
    // handled what the program asked of it.
    QVERIFY(QTest::qWaitForWindowExposed(report, testing::kWindowDeadline));
    QVERIFY(WindowManager::settle());
    if (const std::optional<QString> fault = notInFrontAndActive(*report, {m_window.get()}))
        QFAIL(qPrintable(*fault));
    QCOMPARE(QApplication::activeWindow(), report.data());
    const QString picture = QStringLiteral("relatorio-na-frente-%1.png")
                                .arg(how == u"mnuFormPendencias" ? QStringLiteral("pendencias")
                                                                 : QStringLiteral("envio"));
    QVERIFY(testing::saveScreenshot(*m_window, picture));

    const QStringList unread = readingFaults(*report);
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(u'\n')));

    // The clerk's Escape, through the X server, reaches the report and
    // closes it; the main window stays, and takes the keys again.
    QVERIFY(testing::pressKey(QStringLiteral("Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(!report, testing::kWindowDeadline);
    QVERIFY(!submission::RelatorioPendencias());
    QVERIFY(m_window->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(WindowManager::activeWindow(), testing::windowId(*m_window), testing::kWindowDeadline);
}

void TestReportsInFront::clickBringsEachWindowForward()
{
    QVERIFY(openMainWindowWithOpenIssues());
    QPointer<printing::ReportPreview> report = openReport();
    QVERIFY(report);

    // A click on the main window brings it forward, as with any other
    // program's window beside it; the report stays open behind it, and the
    // window manager's Alt+Tab brings it back, taking the keys again.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(clickMainWindow(*m_window));
        if (const std::optional<QString> fault = notInFrontAndActive(*m_window, {report}))
            QFAIL(qPrintable(QStringLiteral("after a click on the main window: ") + *fault));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), m_window.get(), testing::kWindowDeadline);
        QVERIFY(report && report->isVisible());
        QVERIFY(testing::pressKey(QStringLiteral("alt+Tab")));
        if (const std::optional<QString> fault = notInFrontAndActive(*report, {m_window.get()}))
            QFAIL(qPrintable(QStringLiteral("after Alt+Tab: ") + *fault));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), report.data(), testing::kWindowDeadline);
    }
}

void TestReportsInFront::nextWindowComesForward_data()
{
    QTest::addColumn<Next>("next");
    QTest::newRow("Saúde from the tree") << Next::TreeForm;
    QTest::newRow("new autarchy, answered Sim") << Next::NewBody;
    QTest::newRow("print menu from the menu") << Next::MenuForm;
    QTest::newRow("exercise picker") << Next::Picker;
    QTest::newRow("question of a new autarchy") << Next::Question;
    QTest::newRow("back-up") << Next::BackUp;
}

void TestReportsInFront::nextWindowComesForward()
{
    QFETCH(Next, next);
    QVERIFY(openMainWindowWithOpenIssues());
    QPointer<printing::ReportPreview> report = openReport();
    QVERIFY(report);

    // A form opened in the main window: the main window comes in front of
    // the report and takes the keys, the form's box focused.
    auto hostedInFront = [&](const QString& name) {
        Form* form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = FormManager::instance().find(name)) && form->isVisible(),
                                 testing::kWindowDeadline);
        testing::letEventsRun();
        if (const std::optional<QString> fault = notInFrontAndActive(*m_window, {report}))
            QFAIL(qPrintable(*fault));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), m_window.get(), testing::kWindowDeadline);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused && form->isAncestorOf(focused),
                 qPrintable(focused ? focused->objectName() : QStringLiteral("no widget focused")));
        QVERIFY(report && report->isVisible());
        QVERIFY(testing::saveScreenshot(*m_window, QStringLiteral("na-frente-do-relatorio-%1.png").arg(name)));
    };
    // A modal window: in front of the report and the main window, taking
    // the keys, also after a click on the report; closed from inside.
    auto modalInFront = [&](const std::function<void()>& open, const QString& closeButton) {
        RealModals modals(m_env->dialogs(), next == Next::Question);
        frame::g().dialogs = &modals;
        QStringList faults;
        QString seen;
        testing::NextModal inside([&](QWidget& modal) {
            seen = modal.objectName().isEmpty() ? QString::fromLatin1(modal.metaObject()->className())
                                                : modal.objectName();
            faults << modalFaults(modal, *report);
            if (!testing::saveScreenshot(*m_window, QStringLiteral("modal-na-frente-do-relatorio-%1.png")
                                                        .arg(int(next))))
                faults << QStringLiteral("no picture");
            // A question is answered "Não"; a window closes by its button.
            auto* box = qobject_cast<QMessageBox*>(&modal);
            QAbstractButton* close = box ? box->button(QMessageBox::No)
                                         : modal.findChild<QAbstractButton*>(closeButton);
            if (!close) {
                faults << QStringLiteral("no %1 in %2").arg(closeButton, seen);
                modal.close();
                return;
            }
            QTest::mouseClick(close, Qt::LeftButton);
        });
        open();
        // A click through the X server opens it once the program has it.
        (void)QTest::qWaitFor([&] { return inside.seen(); }, testing::kWindowDeadline);
        frame::g().dialogs = &m_env->dialogs();
        QVERIFY(inside.seen());
        QVERIFY2(faults.isEmpty(), qPrintable(seen + QStringLiteral(": ") + faults.join(u'\n')));
        QVERIFY(report && report->isVisible());
    };
    auto trigger = [&](const char* name) {
        return [this, name] { m_window->findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    };

    switch (next) {
    case Next::TreeForm:
        QVERIFY(clickNodeOnScreen(*m_window->tree(), QStringLiteral("F014")));
        hostedInFront(QStringLiteral("frmSaude"));
        break;
    case Next::NewBody:
        m_env->dialogs().answerMessage(platform::MsgResult::Yes);
        QVERIFY(clickNodeOnScreen(*m_window->tree(), QStringLiteral("F04311")));
        hostedInFront(QStringLiteral("frmAnexos"));
        QCOMPARE(FormManager::instance().find(QStringLiteral("frmAnexos"))->windowTitle(),
                 QStringLiteral("Razão Social"));
        break;
    case Next::MenuForm:
        trigger("mnuFormImprimir")();
        hostedInFront(QStringLiteral("frmMenuImpressao"));
        break;
    case Next::Picker:
        modalInFront(trigger("mnuFormExercicio"), QStringLiteral("sscmdCancelar"));
        break;
    case Next::Question:
        modalInFront([&] { QVERIFY(clickNodeOnScreen(*m_window->tree(), QStringLiteral("F04311"))); }, {});
        break;
    case Next::BackUp:
        modalInFront(trigger("mnuFerrSegurancaGravar"), QStringLiteral("sscmdCancelar"));
        break;
    }
}

void TestReportsInFront::printPreviewIsModalInFront()
{
    QVERIFY(openMainWindowWithOpenIssues());
    RealModals modals(m_env->dialogs(), false);
    frame::g().dialogs = &modals;

    m_window->findChild<QAction*>(QStringLiteral("mnuFormImprimir"))->trigger();
    testing::letEventsRun();
    Form* menu = FormManager::instance().find(QStringLiteral("frmMenuImpressao"));
    QVERIFY(menu && menu->isVisible());
    auto* part = menu->findChild<platform::CheckBox*>(QStringLiteral("chkParteQuestionario_0"));
    QVERIFY(part);
    QTest::mouseClick(part, Qt::LeftButton, {}, QPoint(8, part->height() / 2));
    QVERIFY(part->value());

    QStringList faults;
    QString seen;
    testing::NextModal inside([&](QWidget& preview) {
        seen = preview.objectName();
        faults << modalFaults(preview, *m_window);
        if (!testing::saveScreenshot(*m_window, QStringLiteral("previa-na-frente.png")))
            faults << QStringLiteral("no picture");
        QTest::mouseClick(preview.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
    });
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
    frame::g().dialogs = &m_env->dialogs();
    QVERIFY(inside.seen());
    QCOMPARE(seen, kPreview);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    testing::letEventsRun();
    QVERIFY(!FormManager::instance().find(kPreview));
    QVERIFY(m_window->isVisible());
}

void TestReportsInFront::modalWindowComesBackWithTheMainWindow_data()
{
    QTest::addColumn<Modal>("modal");
    // How the clerk brings the main window back: from the task bar (the
    // window activated), or as a program maps it again.
    QTest::addColumn<QString>("back");
    QTest::newRow("print preview, activated") << Modal::Preview << "windowactivate";
    QTest::newRow("print preview, mapped") << Modal::Preview << "windowmap";
    QTest::newRow("print previews of two parts") << Modal::TwoPreviews << "windowactivate";
    QTest::newRow("exercise picker") << Modal::Picker << "windowactivate";
    QTest::newRow("question box") << Modal::Question << "windowactivate";
}

void TestReportsInFront::modalWindowComesBackWithTheMainWindow()
{
    // The clerk minimizes the main window with a modal window up: the
    // modal window goes down with it, and comes back with it, in front and
    // taking the keys, still open; only her own closing ends it (a preview
    // then removes its file, and the next part's preview comes).
    QFETCH(Modal, modal);
    QFETCH(QString, back);
    QVERIFY(openMainWindowWithOpenIssues());
    RealModals modals(m_env->dialogs(), modal == Modal::Question);
    frame::g().dialogs = &modals;
    const auto restoreDialogs = qScopeGuard([this] { frame::g().dialogs = &m_env->dialogs(); });
    // A window left open by a failed check is closed, so that the run goes on.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [] {
        if (QWidget* left = QApplication::activeModalWidget(); left && QTest::currentTestFailed())
            left->close();
    });
    closer.start(200);

    const QString name = modal == Modal::Picker ? QStringLiteral("frmExercicio")
                         : modal == Modal::Question ? QString()
                                                    : kPreview;
    const auto modalUp = [&] {
        return modal == Modal::Question ? testing::modalTakingKeys<QMessageBox>()
                                        : testing::modalTakingKeys(name);
    };
    const auto previewFile = [](QWidget* window) {
        auto* preview = qobject_cast<printing::FrmPreviewRelatorio*>(window);
        return preview ? preview->CaminhoArquivo : QString();
    };
    QPointer<QWidget> first;
    QString firstFile;
    testing::Steps steps;
    steps.when(QStringLiteral("the modal window, taking the keys"), [&] { return (first = modalUp()); }, [&] {
        firstFile = previewFile(first);
        if (modal == Modal::Preview || modal == Modal::TwoPreviews)
            QVERIFY2(QFile::exists(firstFile), qPrintable(firstFile));
        // The clerk minimizes the main window once she finds the window in
        // front of it, as the window manager keeps it.
        if (const std::optional<QString> fault = notInFrontAndActive(*first, {m_window.get()}))
            QFAIL(qPrintable(*fault));
        QVERIFY(testing::windowCommand(QStringLiteral("windowminimize"), *m_window));
    });
    // A window of the main window's own (the preview, a question) goes down
    // with it; a window of its own (a picker) stays up.
    const auto owned = [&] { return first && first->parentWidget() == m_window.get(); };
    steps.when(QStringLiteral("the main window minimized, the modal window down with it"),
               [&] {
                   return testing::hiddenByWindowManager(*m_window) && m_window->isMinimized()
                       && (!first || !first->isVisible() || !owned() || testing::hiddenByWindowManager(*first));
               },
               [&] { QVERIFY(WindowManager::settle()); });
    steps.when(QStringLiteral("the program's answer to it"), [] { return true; }, [&] {
        // Still open, and still the one the program waits for; no file
        // removed, no other window opened over the minimized main window.
        QVERIFY2(first && first->isVisible() && QApplication::activeModalWidget() == first.data(),
                 qPrintable(QStringLiteral("the modal window closed when the main window was minimized; "
                                           "up now: %1")
                                .arg(QApplication::activeModalWidget()
                                         ? QApplication::activeModalWidget()->objectName()
                                         : QStringLiteral("nothing"))));
        if (!firstFile.isEmpty())
            QVERIFY2(QFile::exists(firstFile), "the preview's file was removed");
        QVERIFY(m_window->isMinimized());
        QCOMPARE(testing::hiddenByWindowManager(*first), owned());
        // She brings the main window back.
        QVERIFY(testing::windowCommand(back, *m_window));
    });
    steps.when(QStringLiteral("the main window back, the modal window in front of it, taking the keys"),
               [&] {
                   return !testing::hiddenByWindowManager(*m_window) && !m_window->isMinimized() && first
                       && modalUp() == first.data() && !notInFrontAndActiveNow(*first, {m_window.get()});
               },
               [&] {
                   if (!firstFile.isEmpty())
                       QVERIFY(QFile::exists(firstFile));
                   // She closes it herself.
                   QVERIFY(testing::pressKey(QStringLiteral("Escape")));
               });
    QPointer<QWidget> second;
    if (modal == Modal::TwoPreviews) {
        steps.when(QStringLiteral("the second part's preview, taking the keys"),
                   [&] {
                       QWidget* up = modalUp();
                       return up && up != first.data() && (second = up);
                   },
                   [&] {
                       // Over the main window as she left it, the first
                       // preview closed and its file removed.
                       QVERIFY(!first || !first->isVisible());
                       QVERIFY(!QFile::exists(firstFile));
                       QVERIFY(!m_window->isMinimized() && !testing::hiddenByWindowManager(*m_window));
                       if (const std::optional<QString> fault = notInFrontAndActive(*second, {m_window.get()}))
                           QFAIL(qPrintable(*fault));
                       QVERIFY(QFile::exists(previewFile(second)));
                       QVERIFY(testing::pressKey(QStringLiteral("Escape")));
                   });
    }
    steps.when(QStringLiteral("no modal window left"), [] { return !QApplication::activeModalWidget(); });

    switch (modal) {
    case Modal::Preview:
    case Modal::TwoPreviews: {
        m_window->findChild<QAction*>(QStringLiteral("mnuFormImprimir"))->trigger();
        testing::letEventsRun();
        Form* menu = FormManager::instance().find(QStringLiteral("frmMenuImpressao"));
        QVERIFY(menu && menu->isVisible());
        for (int part = 0; part < (modal == Modal::TwoPreviews ? 2 : 1); ++part) {
            auto* box = menu->findChild<platform::CheckBox*>(QStringLiteral("chkParteQuestionario_%1").arg(part));
            QVERIFY(box);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            QVERIFY(box->value());
        }
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        break;
    }
    case Modal::Picker:
        m_window->findChild<QAction*>(QStringLiteral("mnuFormExercicio"))->trigger();
        break;
    case Modal::Question:
        m_window->findChild<QAction*>(QStringLiteral("mnuFormSair"))->trigger();
        break;
    }
    const bool over = steps.waitOver();
    QVERIFY2(over && steps.allTaken(), qPrintable(steps.waitingFor()));
    testing::letEventsRun();
    QVERIFY(!FormManager::instance().find(kPreview));
    if (!firstFile.isEmpty())
        QVERIFY(!QFile::exists(firstFile));
    // Escape answered the question "Não", and cancelled the picker.
    QCOMPARE(m_env->endCount(), 0);
    QCOMPARE(frame::g().gAnoExercicio, QStringLiteral("2009"));
    QVERIFY(m_window->isVisible() && !m_window->isMinimized());
}

void TestReportsInFront::reportGoesWithTheMainWindow()
{
    QVERIFY(openMainWindowWithOpenIssues());
    QPointer<printing::ReportPreview> report = openReport();
    QVERIFY(report);
    QCOMPARE(report->parentWidget(), m_window.get());

    // The main window going away takes its report with it; nothing is left
    // to close, and closing the report then does nothing.
    m_window.reset();
    testing::letEventsRun();
    QVERIFY(!report);
    QVERIFY(!submission::RelatorioPendencias());
    submission::FechaRelatorioPendencias();

    // A new main window shows a new report, in front of it.
    m_window.reset(frame::MdiZUVO::open());
    QVERIFY(testing::showActive(*m_window));
    report = openReport();
    QVERIFY(report);
    QCOMPARE(report->parentWidget(), m_window.get());
}

void TestReportsInFront::submissionFormFreedWhenTheClerkComesBack_data()
{
    // How the clerk comes back to the form from the report shown by a
    // refused generation.
    QTest::addColumn<QString>("how");
    QTest::newRow("report closed with Escape") << "Escape";
    QTest::newRow("click on the form") << "click";
    QTest::newRow("Alt+Tab") << "alt+Tab";
}

void TestReportsInFront::submissionFormFreedWhenTheClerkComesBack()
{
    QFETCH(QString, how);
    QVERIFY(openMainWindowWithOpenIssues());
    QTemporaryDir destination;
    QTemporaryDir other;
    QVERIFY(destination.isValid() && other.isValid());

    m_window->findChild<QAction*>(QStringLiteral("mnuFormGerarArquivo"))->trigger();
    testing::letEventsRun();
    QPointer<Form> form = FormManager::instance().find(QStringLiteral("frmExportaTXT"));
    QVERIFY(form && form->isVisible());
    auto* procurar = form->findChild<QPushButton*>(QStringLiteral("dlbDriveDestino"));
    auto* pasta = form->findChild<QLineEdit*>(QStringLiteral("dlbPastaSelecionada"));
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("sscmdOk"));
    auto* status = form->findChild<QWidget*>(QStringLiteral("txtStatus"));
    QVERIFY(procurar && pasta && ok && status);
    m_env->dialogs().answerFolder(destination.path());
    QVERIFY(clickOn(*procurar, procurar->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(pasta->text(), destination.path(), testing::kWindowDeadline);
    QVERIFY(clickOn(*ok, ok->rect().center()));
    // The generation is refused for the open issues; the report comes in
    // front of the form.
    QTRY_VERIFY_WITH_TIMEOUT(m_env->dialogs().messageTexts().contains(kCancelada), testing::kWindowDeadline);
    QPointer<printing::ReportPreview> report = submission::RelatorioPendencias();
    QVERIFY(report);
    if (const std::optional<QString> fault = notInFrontAndActive(*report, {m_window.get()}))
        QFAIL(qPrintable(*fault));

    if (how == u"click") {
        // The left part of the status box, beside the report.
        const QPoint point = status->mapTo(m_window.get(), QPoint(12, status->height() / 2));
        QVERIFY2(!report->frameGeometry().contains(m_window->mapToGlobal(point)),
                 "the report covers the form's status box");
        QVERIFY(clickOn(*status, QPoint(12, status->height() / 2)));
    } else {
        QVERIFY(testing::pressKey(how));
    }
    if (const std::optional<QString> fault = notInFrontAndActive(*m_window, {}))
        QFAIL(qPrintable(QStringLiteral("after %1: ").arg(how) + *fault));
    QVERIFY(form);
    // Back in the form, the clerk may choose another folder and generate
    // again.
    QTRY_VERIFY2_WITH_TIMEOUT(procurar->isEnabled(), "\"Procurar...\" stays disabled", testing::kWindowDeadline);
    QVERIFY(pasta->isEnabled());
    QVERIFY(ok->isEnabled());
    QCOMPARE(report.isNull(), how == u"Escape");
    m_env->dialogs().clear();
    m_env->dialogs().answerFolder(other.path());
    QVERIFY(clickOn(*procurar, procurar->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(pasta->text(), other.path(), testing::kWindowDeadline);
    QVERIFY(m_env->dialogs().scriptUsed());
}

void TestReportsInFront::changedSelectionClosesTheReport_data()
{
    // How the clerk leaves the exercise picker opened with the report
    // shown for 2009; the picker offers the year before today's first.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("exercise");  // the exercise afterwards
    QTest::newRow("2025 chosen") << "sscmdOk" << "2025";
    QTest::newRow("picker cancelled") << "sscmdCancelar" << "2009";
}

void TestReportsInFront::changedSelectionClosesTheReport()
{
    QFETCH(QString, button);
    QFETCH(QString, exercise);
    QVERIFY(openMainWindowWithOpenIssues());
    frame::g().today = [] { return QDate(2026, 2, 10); };
    QPointer<printing::ReportPreview> report = openReport();
    QVERIFY(report);

    QString offered;
    m_env->dialogs().answerModal([&](QWidget& picker) {
        offered = picker.findChild<QLineEdit*>(QStringLiteral("txtAnoExercicio"))->text();
        QTest::mouseClick(picker.findChild<QPushButton*>(button), Qt::LeftButton);
        return 0;
    });
    m_window->findChild<QAction*>(QStringLiteral("mnuFormExercicio"))->trigger();
    QVERIFY(m_env->dialogs().scriptUsed());
    QCOMPARE(offered, QStringLiteral("2025"));
    QCOMPARE(frame::g().gAnoExercicio, exercise);
    testing::letEventsRun();
    if (exercise == u"2009") {
        // The report still shows the exercise in force.
        QVERIFY(report && report->isVisible());
        QCOMPARE(submission::RelatorioPendencias(), report.data());
        return;
    }
    // The report of 2009 no longer stands beside the main window of 2025.
    QTRY_VERIFY2_WITH_TIMEOUT(!report, "the report of 2009 stays open", testing::kWindowDeadline);
    QVERIFY(!submission::RelatorioPendencias());
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("Exercício: 2025")));
    // "Pendências" now tells of 2025, which has no open issue recorded.
    m_env->dialogs().clear();
    m_env->dialogs().allowUnscriptedOk();
    m_window->findChild<QAction*>(QStringLiteral("mnuFormPendencias"))->trigger();
    testing::letEventsRun();
    QVERIFY(m_env->dialogs().messageTexts().contains(
        QStringLiteral("Nenhuma pendência foi verificada nas informações preenchidas!")));
    QVERIFY(!submission::RelatorioPendencias());
}

void TestReportsInFront::reportOpensOverTheWorkArea()
{
    QVERIFY(openMainWindowWithOpenIssues());
    QPointer<printing::ReportPreview> report = openReport();
    QVERIFY(report);
    QVERIFY(WindowManager::settle());
    testing::letEventsRun();
    auto global = [](const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); };
    const QRect area = global(*m_window->findChild<QMdiArea*>(QStringLiteral("mdiArea")));
    auto* bar = m_window->findChild<QToolBar*>();
    const QRect tools = global(*bar);
    const QRect menu = global(*m_window->menuBar());
    const QRect frame = report->frameGeometry();
    QVERIFY(testing::saveScreenshot(*m_window, QStringLiteral("relatorio-na-area.png")));
    const QString where = QStringLiteral("report %1,%2 %3x%4; work area %5,%6 %7x%8; tool bar %9,%10 %11x%12")
                              .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                              .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())
                              .arg(tools.x()).arg(tools.y()).arg(tools.width()).arg(tools.height());
    QVERIFY2(area.contains(frame), qPrintable(where));
    QVERIFY2(!frame.intersects(tools) && !frame.intersects(menu), qPrintable(where));
    QVERIFY(readingFaults(*report).isEmpty());

    // A click on "Gravar cópia" reaches the tool bar: the back-up opens in
    // front of both windows.
    QWidget* gravar = bar->widgetForAction(bar->findChild<QAction*>(QStringLiteral("GravarCopia")));
    QVERIFY(gravar && gravar->isEnabled());
    RealModals modals(m_env->dialogs(), false);
    frame::g().dialogs = &modals;
    QString seen;
    QStringList faults;
    testing::NextModal inside([&](QWidget& modal) {
        seen = modal.objectName();
        faults << modalFaults(modal, *report);
        QTest::mouseClick(modal.findChild<QAbstractButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
    });
    QVERIFY(clickOn(*gravar, gravar->rect().center()));
    (void)QTest::qWaitFor([&] { return inside.seen(); }, testing::kWindowDeadline);
    frame::g().dialogs = &m_env->dialogs();
    QVERIFY2(inside.seen(), "the click did not reach \"Gravar cópia\"");
    QCOMPARE(seen, QStringLiteral("frmCopiaRestauracao"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestReportsInFront::laterCopyKeepsTheWindowMaximized()
{
    QVERIFY(openMainWindowWithOpenIssues());
    frame::RunningCopy::listen();
    // The window's own area: the frame around it is the window manager's,
    // which, bringing a window back on a busy machine, may leave its border
    // drawn around a maximized window.
    const QRect maximized = m_window->geometry();
    const quint64 id = testing::windowId(*m_window);
    auto state = [&] { return testing::windowProperty(id, QStringLiteral("_NET_WM_STATE")); };
    // Twice: the window stays maximized each time it comes back.
    for (int round = 0; round < 2; ++round) {
        // The clerk minimizes the maximized main window (the window
        // manager's own minimize), then starts the program again.
        QVERIFY(testing::windowCommand(QStringLiteral("windowminimize"), *m_window));
        QTRY_VERIFY_WITH_TIMEOUT(state().contains(u"_NET_WM_STATE_HIDDEN"), testing::kWindowDeadline);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isMinimized(), testing::kWindowDeadline);

        QLocalSocket later;
        later.connectToServer(frame::RunningCopy::serverName());
        QTRY_VERIFY_WITH_TIMEOUT(later.state() == QLocalSocket::ConnectedState, testing::kWindowDeadline);
        later.write("ATIVAR\n");
        QTRY_VERIFY_WITH_TIMEOUT(later.canReadLine(), testing::kWindowDeadline);
        QCOMPARE(QString::fromUtf8(later.readLine()).trimmed(), m_window->windowTitle());

        if (const std::optional<QString> fault = notInFrontAndActive(*m_window, {}))
            QFAIL(qPrintable(*fault));
        QVERIFY(WindowManager::settle());
        testing::letEventsRun();
        const QString shown = state();
        QVERIFY2(!shown.contains(u"_NET_WM_STATE_HIDDEN"), qPrintable(shown));
        QVERIFY2(shown.contains(u"_NET_WM_STATE_MAXIMIZED_VERT") && shown.contains(u"_NET_WM_STATE_MAXIMIZED_HORZ"),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(shown)));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isMaximized() && !m_window->isMinimized(), testing::kWindowDeadline);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->geometry(), maximized, testing::kWindowDeadline);
    }
    QVERIFY(testing::saveScreenshot(*m_window, QStringLiteral("segunda-copia-maximizada.png")));
    frame::RunningCopy::stop();
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kLaptopScreen))
        return 1;
    QApplication app(argc, argv);
    TestReportsInFront test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reportsinfront.moc"
