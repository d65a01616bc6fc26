// The report and preview windows as a clerk meets them on a desktop: the
// open-issue report (from the submission form and from "Pendências") and the
// questionnaire's print preview stay in front of the main window while they
// are open, whatever brings the main window forward; the open-issue report
// is not modal (the clerk works in the main window beside it), the print
// preview is; a report's pages open at a size the clerk reads. Everything
// runs in the real main window on a virtual X display of a laptop's size
// (1366x768) managed by a real window manager (openbox), and the stacking
// is read as the window manager keeps it. Pictures of the windows in front
// go to the test output folder.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/dialogs/QtDialogService.h"
#include "platform/widgets/CheckBox.h"
#include "printing/ReportPreview.h"
#include "submission/PendencyListing.h"
#include "support/ChildRun.h"
#include "support/NextModal.h"
#include "support/Screenshot.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGraphicsView>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using frame::Form;
using frame::FormManager;
using platform::MsgIcon;

namespace {

const QSize kLaptopScreen(1366, 768);
const QString kReport = QStringLiteral("dtrptPendencias");
const QString kPreview = QStringLiteral("frmPreviewRelatorio");
const QString kCancelada = QStringLiteral("Geração do arquivo de envio ao KOLMA cancelada!");
const QString kAviso = QStringLiteral("ATENÇÃO: Para sua ciência, o relatório a seguir exibe as pendências "
                                      "verificadas apenas nas telas acessadas até o momento!");

/// A property of the root window as xprop prints it; empty when xprop failed.
QString rootProperty(const QString& name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), name});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

/// The windows the window manager manages, from the bottom of its stacking
/// order to the top.
QList<quint64> stacking()
{
    QList<quint64> windows;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& match :
         id.globalMatch(rootProperty(QStringLiteral("_NET_CLIENT_LIST_STACKING")))) {
        windows << match.captured().toULongLong(nullptr, 16);
    }
    return windows;
}

/// Where a window lies in the stacking order (0 at the bottom); -1 while the
/// window manager does not manage it.
int levelOf(const QList<quint64>& order, const QWidget& window)
{
    return int(order.indexOf(quint64(window.winId())));
}

QString stackingText(const QList<quint64>& order, const QWidget& front, const QWidget& behind)
{
    QStringList names;
    for (const quint64 window : order) {
        if (window == quint64(front.winId()))
            names << front.objectName();
        else if (window == quint64(behind.winId()))
            names << behind.objectName();
        else
            names << QStringLiteral("0x%1").arg(window, 0, 16);
    }
    return QStringLiteral("bottom to top: ") + names.join(QStringLiteral(", "));
}

/// Waits, letting the program run, until the window manager manages both
/// windows and keeps `front` above `behind`; what it showed otherwise.
std::optional<QString> notInFront(const QWidget& front, const QWidget& behind)
{
    QList<quint64> order;
    const QDeadlineTimer deadline(10000);
    do {
        QCoreApplication::processEvents();
        order = stacking();
        const int top = levelOf(order, front);
        const int bottom = levelOf(order, behind);
        if (top >= 0 && bottom >= 0 && top > bottom)
            return std::nullopt;
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return stackingText(order, front, behind);
}

/// What the scripted dialogs do, except that modal windows are shown as the
/// program shows them (a real modal loop), to be read and closed from inside.
class RealModals final : public platform::DialogService {
public:
    explicit RealModals(testing::ScriptedDialogs& scripted) : m_scripted(scripted) {}

    platform::MsgResult message(const QString& text, platform::MsgButtons buttons, MsgIcon icon,
                                const QString& title, int defaultButton) override
    {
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
    platform::QtDialogService m_real;
};

}  // namespace

class TestReportsInFront : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void reportStaysInFrontAndReadable_data();
    void reportStaysInFrontAndReadable();
    void printPreviewIsModalInFront();
    void reportGoesWithTheMainWindow();

private:
    /// Exercise 2009 of the first municipality in the main window, maximized
    /// and active; "Informações Gerais" opened from the tree and closed, so
    /// its open issues are recorded.
    bool openMainWindowWithOpenIssues();
    /// What is wrong with a window of the main window's: not in front of the
    /// main window, or no longer so once the main window is brought forward
    /// and activated (as a click on it or a form coming forward does).
    QStringList inFrontFaults(QWidget& window);
    /// What keeps a report's page from being read: not fitted to the view's
    /// width, or "+" and "-" not zooming from there.
    static QStringList readingFaults(QWidget& report);

    QProcess m_windowManager;
    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

void TestReportsInFront::initTestCase()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    QVERIFY2(!openbox.isEmpty(), "openbox is not installed (tools/install-deps.sh installs it)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty(),
             "xprop is not installed (tools/install-deps.sh installs x11-utils)");
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(openbox, {QStringLiteral("--sm-disable")});
    QVERIFY2(m_windowManager.waitForStarted(), qPrintable(m_windowManager.errorString()));
    // The window manager announces itself on the root window once it manages.
    QTRY_VERIFY_WITH_TIMEOUT(rootProperty(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).contains(u"window id"),
                             20000);
}

void TestReportsInFront::cleanupTestCase()
{
    if (m_windowManager.state() != QProcess::NotRunning) {
        m_windowManager.terminate();
        if (!m_windowManager.waitForFinished(5000))
            m_windowManager.kill();
        m_windowManager.waitForFinished(5000);
    }
}

void TestReportsInFront::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
}

void TestReportsInFront::cleanup()
{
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
        QTRY_VERIFY(m_window->isMaximized());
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

QStringList TestReportsInFront::inFrontFaults(QWidget& window)
{
    QStringList faults;
    if (!QTest::qWaitForWindowExposed(&window))
        return {QStringLiteral("%1 never shown").arg(window.objectName())};
    if (const std::optional<QString> order = notInFront(window, *m_window))
        faults << QStringLiteral("%1 not in front of the main window as shown (%2)").arg(window.objectName(), *order);
    m_window->raise();
    m_window->activateWindow();
    // The window manager takes the main window forward (and its own windows
    // with it); what it keeps then is what the clerk sees.
    QTest::qWait(300);
    if (const std::optional<QString> order = notInFront(window, *m_window))
        faults << QStringLiteral("%1 behind the main window brought forward (%2)").arg(window.objectName(), *order);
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

void TestReportsInFront::reportStaysInFrontAndReadable_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("submission form") << "mnuFormGerarArquivo";
    QTest::newRow("open issues") << "mnuFormPendencias";
}

void TestReportsInFront::reportStaysInFrontAndReadable()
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

    const QStringList faults = inFrontFaults(*report);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    const QString picture = QStringLiteral("relatorio-na-frente-%1.png")
                                .arg(how == u"mnuFormPendencias" ? QStringLiteral("pendencias")
                                                                 : QStringLiteral("envio"));
    QVERIFY(testing::saveScreenshot(*m_window, picture));

    const QStringList unread = readingFaults(*report);
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(u'\n')));

    // The clerk goes on in the main window with the report beside it: a
    // click on the tree opens the general information, the report stays
    // open and in front.
    Form* general = testing::openThroughNode(*m_window, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
    QVERIFY(general);
    testing::letEventsRun();
    QVERIFY(general->isVisible());
    QVERIFY(report && report->isVisible());
    if (const std::optional<QString> order = notInFront(*report, *m_window))
        QFAIL(qPrintable(*order));

    // Closed by its own button, the report goes away; the main window stays.
    QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("cmdFechar")), Qt::LeftButton);
    testing::letEventsRun();
    QVERIFY(!report);
    QVERIFY(!submission::RelatorioPendencias());
    QVERIFY(m_window->isVisible());
}

void TestReportsInFront::printPreviewIsModalInFront()
{
    QVERIFY(openMainWindowWithOpenIssues());
    RealModals modals(m_env->dialogs());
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
        faults << inFrontFaults(preview);
        // Modal: while it is up, the main window takes no input.
        if (QApplication::activeModalWidget() != &preview || !preview.isModal())
            faults << QStringLiteral("the preview is not modal");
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

void TestReportsInFront::reportGoesWithTheMainWindow()
{
    QVERIFY(openMainWindowWithOpenIssues());
    m_window->findChild<QAction*>(QStringLiteral("mnuFormPendencias"))->trigger();
    QPointer<printing::ReportPreview> report = submission::RelatorioPendencias();
    QVERIFY(report && report->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(report));
    QCOMPARE(report->parentWidget(), m_window.get());

    // The main window going away takes its report with it; nothing is left
    // to close, and closing the report then does nothing.
    m_window.reset();
    testing::letEventsRun();
    QVERIFY(!report);
    QVERIFY(!submission::RelatorioPendencias());
    submission::FechaRelatorioPendencias();

    // A new main window shows a new report, owned by it.
    m_window.reset(frame::MdiZUVO::open());
    QVERIFY(testing::showActive(*m_window));
    m_window->findChild<QAction*>(QStringLiteral("mnuFormPendencias"))->trigger();
    report = submission::RelatorioPendencias();
    QVERIFY(report && report->isVisible());
    QCOMPARE(report->parentWidget(), m_window.get());
    const QStringList faults = inFrontFaults(*report);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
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
