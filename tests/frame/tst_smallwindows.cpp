#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/dialogs/QtDialogService.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/TreeView.h"
#include "support/ChildRun.h"
#include "support/FramedWindows.h"
#include "support/WindowManager.h"
#include "support/FileBytes.h"
#include "support/KeyDriver.h"
#include "support/NextModal.h"
#include "support/PendencyFixture.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

using frame::g;
using platform::MsgResult;
using testing::triggerMenu;

namespace {

/// A paint engine that keeps the texts drawn, not their pixels.
class TextsDrawn final : public QPaintEngine {
public:
    TextsDrawn() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QStringList texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
};

/// A surface of the screen's resolution that keeps the texts painted on it.
class TextSurface final : public QPaintDevice {
public:
    explicit TextSurface(const QSize& size) : m_size(size) {}
    QStringList texts() const { return m_engine.texts; }

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX:
        case PdmPhysicalDpiX: return qRound(screen->logicalDotsPerInchX());
        case PdmDpiY:
        case PdmPhysicalDpiY: return qRound(screen->logicalDotsPerInchY());
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
    mutable TextsDrawn m_engine;
};

/// The texts a form's sub-window paints in its frame, as the main window's
/// work area shows it: its title, whole or cut short. (Only a painter whose
/// transformation scales takes the painting itself rather than a picture of
/// it; a scale of 1.000001 keeps every length.)
QStringList titlePainted(QMdiSubWindow& sub)
{
    TextSurface surface(sub.size());
    QPainter painter(&surface);
    painter.scale(1.000001, 1.000001);
    sub.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    painter.end();
    return surface.texts();
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

/// How a small window is opened from the main window, as the clerk does.
struct Opening {
    const char* tag;
    const char* window;  // the window's object name
    bool modal;          // shown through the dialog service
    std::function<void(frame::MdiZUVO&)> open;
};

void clickToolButton(frame::MdiZUVO& main, const QString& name)
{
    auto* bar = main.findChild<QToolBar*>();
    QVERIFY(bar);
    auto* action = bar->findChild<QAction*>(name);
    QVERIFY2(action, qPrintable(name));
    QWidget* button = bar->widgetForAction(action);
    QVERIFY2(button && button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

/// The general information form, opened from the tree when not yet open.
frame::Form* generalInformation(frame::MdiZUVO& main)
{
    if (frame::Form* open = frame::FormManager::instance().find(QStringLiteral("frmInformacoesGerais")))
        return open;
    return testing::openThroughNode(main, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
}

void openBankList(frame::MdiZUVO& main)
{
    frame::Form* form = generalInformation(main);
    QVERIFY(form);
    auto* button = form->findChild<QPushButton*>(QStringLiteral("cmdListaBancos"));
    QVERIFY(button);
    button->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(button, Qt::LeftButton);
}

const QList<Opening>& openings()
{
    static const QList<Opening> rows = {
        {"exercise picker, menu", "frmExercicio", true, [](frame::MdiZUVO& m) { triggerMenu(m, "mnuFormExercicio"); }},
        {"exercise picker, tool bar", "frmExercicio", true,
         [](frame::MdiZUVO& m) { clickToolButton(m, QStringLiteral("MudarExercicio")); }},
        {"municipality picker", "frmMunicipios", true,
         [](frame::MdiZUVO&) {
             // As the start-up shows it when no municipality is known.
             frame::FormManager& manager = frame::FormManager::instance();
             manager.showModal(manager.form(QStringLiteral("frmMunicipios")));
         }},
        {"bank list", "frmBancos", true, openBankList},
        {"back-up", "frmCopiaRestauracao", true, [](frame::MdiZUVO& m) { triggerMenu(m, "mnuFerrSegurancaGravar"); }},
        {"restore", "frmCopiaRestauracao", true, [](frame::MdiZUVO& m) { triggerMenu(m, "mnuFerrRestaurar"); }},
        {"print menu", "frmMenuImpressao", false, [](frame::MdiZUVO& m) { triggerMenu(m, "mnuFormImprimir"); }},
        {"submission", "frmExportaTXT", false, [](frame::MdiZUVO& m) { triggerMenu(m, "mnuFormGerarArquivo"); }},
    };
    return rows;
}

}  // namespace

class TestSmallWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void escapeDoesWhatCancelDoes_data();
    void escapeDoesWhatCancelDoes();
    void escapeClosesTheOpenIssueReport();
    void enterOnAChosenRowConfirms_data();
    void enterOnAChosenRowConfirms();
    void helpWithoutAFileThatShowsSaysSo_data();
    void helpWithoutAFileThatShowsSaysSo();
    void helpSaysWhatTheDesktopAnswered_data();
    void helpSaysWhatTheDesktopAnswered();
    void helpAskedOnceWhileTheDesktopAnswers_data();
    void helpAskedOnceWhileTheDesktopAnswers();
    void exercisePickerShowsWhereTheFocusIs();
    void smallWindowsHoldTheirTitles_data();
    void smallWindowsHoldTheirTitles();
    void listOfFormsNeverOpenedHoldsItsTitle();

private:
    struct State {
        QByteArray parameters;
        QByteArray database;
        QString exercise;
        QString municipality;
        QString bankName;
        QStringList bankRows;
    };
    State state() const;
    void addBank();
    /// The row of openings() for the current data row.
    const Opening& opening();

    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

void TestSmallWindows::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    QVERIFY(m_env->recordSelectionInParameterFile());
    app::registerAllForms();
    m_window = testing::activeMainWindow();
    QVERIFY(m_window);
}

void TestSmallWindows::cleanup()
{
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

TestSmallWindows::State TestSmallWindows::state() const
{
    State now;
    now.parameters = bytesOf(g().gArquivoParametros);
    now.database = bytesOf(m_env->databasePath());
    now.exercise = g().gAnoExercicio;
    now.municipality = g().gCodigoMunicipio + QLatin1Char('/') + g().gNomeMunicipio;
    if (frame::Form* general = frame::FormManager::instance().find(QStringLiteral("frmInformacoesGerais"))) {
        now.bankName = general->findChild<platform::TextBox*>(QStringLiteral("txtNomeBanco"))->text();
        auto* rows = general->findChild<QListWidget*>(QStringLiteral("lstBancos"));
        for (int i = 0; rows && i < rows->count(); ++i)
            now.bankRows << rows->item(i)->text();
    }
    return now;
}

const Opening& TestSmallWindows::opening()
{
    QFETCH(int, row);
    return openings().at(row);
}

void TestSmallWindows::escapeDoesWhatCancelDoes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("escape");
    for (int i = 0; i < openings().size(); ++i) {
        QTest::addRow("%s, Escape", openings().at(i).tag) << i << true;
        QTest::addRow("%s, the button", openings().at(i).tag) << i << false;
    }
}

void TestSmallWindows::escapeDoesWhatCancelDoes()
{
    // The clerk moves inside the window (another year, another row), then
    // leaves it with Escape or with its own button: either way the window
    // closes through that button and nothing changes.
    const Opening& how = opening();
    QFETCH(bool, escape);
    frame::FormManager& manager = frame::FormManager::instance();
    if (QLatin1String(how.window) == u"frmBancos")
        QVERIFY(generalInformation(*m_window));  // the bank list's form
    m_env->dialogs().clear();
    m_env->dialogs().allowUnscriptedOk();
    const State before = state();

    QString focusedIn;
    bool closedThere = false;
    const auto leave = [&](QWidget& window) {
        const QPointer<frame::Form> form = qobject_cast<frame::Form*>(&window);
        QVERIFY(form);
        QCOMPARE(form->objectName(), QLatin1String(how.window));
        QVERIFY(testing::showActive(window));
        QWidget* focused = testing::KeyDriver::focused();
        QVERIFY(focused && (focused == &window || window.isAncestorOf(focused)));
        focusedIn = focused->objectName();
        testing::KeyDriver::press(Qt::Key_Down);
        if (escape) {
            testing::KeyDriver::press(Qt::Key_Escape);
        } else {
            auto* button = window.findChild<QPushButton*>(QStringLiteral("sscmdCancelar"));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        testing::letEventsRun();
        // Closed by the key or the button itself, not by the end of the visit.
        closedThere = !form || form->isUnloaded();
    };
    bool left = false;
    if (how.modal) {
        m_env->dialogs().answerModal([&](QWidget& window) {
            leave(window);
            left = true;
            return 0;
        });
    }
    how.open(*m_window);
    if (!how.modal) {
        QPointer<frame::Form> form = manager.find(QLatin1String(how.window));
        QVERIFY(form);
        leave(*form);
        left = true;
    }
    testing::letEventsRun();
    QVERIFY(left);
    QVERIFY2(closedThere, qPrintable(focusedIn));
    QVERIFY(m_env->dialogs().scriptUsed());
    QVERIFY2(!manager.isOpen(QLatin1String(how.window)), qPrintable(focusedIn));
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList());

    const State after = state();
    QCOMPARE(after.exercise, before.exercise);
    QCOMPARE(after.municipality, before.municipality);
    QCOMPARE(after.bankName, before.bankName);
    QCOMPARE(after.bankRows, before.bankRows);
    QVERIFY(after.parameters == before.parameters);
    QVERIFY(after.database == before.database);
}

void TestSmallWindows::escapeClosesTheOpenIssueReport()
{
    // The open-issue report opens beside the main window with its "Fechar".
    testing::pendency::seedRegistry(true);
    testing::pendency::addIssue(QStringLiteral("frmInformacoesGerais"), QStringLiteral("A"), QStringLiteral("01"),
                                QStringLiteral("001"), 1, QStringLiteral("Item"), QStringLiteral("Descrição"),
                                QStringLiteral("Mensagem"), QStringLiteral("Informações gerais"));
    m_env->dialogs().allowUnscriptedOk();
    triggerMenu(*m_window, "mnuFormPendencias");
    testing::letEventsRun();
    QPointer<QWidget> report = m_window->findChild<QWidget*>(QStringLiteral("dtrptPendencias"));
    QVERIFY(report);
    QVERIFY(testing::showActive(*report));
    bool closedByTheButton = false;
    connect(report->findChild<QPushButton*>(QStringLiteral("cmdFechar")), &QPushButton::clicked, this,
            [&] { closedByTheButton = true; });
    testing::KeyDriver::press(Qt::Key_Escape);
    testing::letEventsRun();
    QVERIFY(closedByTheButton);
    QVERIFY(!report || !report->isVisible());
}

void TestSmallWindows::enterOnAChosenRowConfirms_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("downs");     // Down keys from the first row; -1: no row chosen
    QTest::addColumn<bool>("onCancel"); // the focus moved to "Cancelar" before Enter
    QTest::addColumn<QString>("chosen"); // the name taken, empty: none
    QTest::newRow("municipality, third row") << "frmMunicipios" << 2 << false << "BOA ESPERANÇA DO SUL";
    QTest::newRow("municipality, first row") << "frmMunicipios" << 0 << false << "ÁGUAS CLARAS";
    QTest::newRow("municipality, focus on Cancelar") << "frmMunicipios" << 2 << true << "";
    QTest::newRow("bank, a row chosen") << "frmBancos" << 3 << false << "*";
    QTest::newRow("bank, no row chosen") << "frmBancos" << -1 << false << "";
    QTest::newRow("bank, focus on Cancelar") << "frmBancos" << 3 << true << "";
}

void TestSmallWindows::enterOnAChosenRowConfirms()
{
    QFETCH(QString, window);
    QFETCH(int, downs);
    QFETCH(bool, onCancel);
    QFETCH(QString, chosen);
    const bool bank = window == u"frmBancos";
    frame::FormManager& manager = frame::FormManager::instance();
    g().gCodigoMunicipio.clear();
    g().gNomeMunicipio.clear();
    if (bank)
        QVERIFY(generalInformation(*m_window));
    m_env->dialogs().clear();

    QString rowName;
    bool stillOpenAfterEnter = false;
    const auto choose = [&](QWidget& picker) {
        QVERIFY(testing::showActive(picker));
        auto* list = picker.findChild<QTreeWidget*>(bank ? QStringLiteral("lstvwBancos")
                                                         : QStringLiteral("lstvwMunicipios"));
        QVERIFY(list);
        list->setFocus(Qt::MouseFocusReason);
        if (downs < 0) {
            list->clearSelection();
            list->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
        } else {
            if (!list->currentItem() || !list->currentItem()->isSelected())
                testing::KeyDriver::press(Qt::Key_Down);  // the first row
            for (int i = 0; i < downs; ++i)
                testing::KeyDriver::press(Qt::Key_Down);
            rowName = list->currentItem()->text(bank ? 1 : 0);
        }
        if (onCancel)
            picker.findChild<QPushButton*>(QStringLiteral("sscmdCancelar"))->setFocus(Qt::TabFocusReason);
        int okClicks = 0;
        connect(picker.findChild<QPushButton*>(QStringLiteral("sscmdOk")), &QPushButton::clicked, &picker,
                [&okClicks] { ++okClicks; });
        testing::KeyDriver::press(Qt::Key_Return);
        // Enter is OK's click, once; on a focused "Cancelar" it is that button's.
        QCOMPARE(okClicks, onCancel ? 0 : 1);
        testing::letEventsRun();
        stillOpenAfterEnter = manager.isOpen(window);
        if (stillOpenAfterEnter)
            testing::KeyDriver::press(Qt::Key_Escape);
    };
    m_env->dialogs().answerModal([&](QWidget& picker) {
        choose(picker);
        if (manager.isOpen(window))
            picker.close();  // a failed check left it open
        return 0;
    });
    if (!bank && !chosen.isEmpty())
        m_env->dialogs().answerMessage(MsgResult::Yes);
    if (bank) {
        openBankList(*m_window);
    } else {
        manager.showModal(manager.form(window));
    }
    testing::letEventsRun();
    QVERIFY(m_env->dialogs().scriptUsed());
    QVERIFY(!manager.isOpen(window));
    // OK with no row chosen keeps the bank list open; with one, it closes.
    QCOMPARE(stillOpenAfterEnter, bank && downs < 0);

    if (chosen == u"*")
        chosen = rowName;
    if (bank) {
        const State now = state();
        QCOMPARE(now.bankName, chosen);
    } else {
        QCOMPARE(g().gNomeMunicipio, chosen);
        if (!chosen.isEmpty()) {
            QCOMPARE(rowName, chosen);
            QCOMPARE(m_env->dialogs().messageTexts(),
                     QStringList{QStringLiteral("Foi escolhido o Município de\r\r") + chosen
                                 + QStringLiteral("\r\rConfirma?")});
            QVERIFY(!g().gCodigoMunicipio.isEmpty());
        } else {
            QVERIFY(g().gCodigoMunicipio.isEmpty());
            QCOMPARE(m_env->dialogs().messageTexts(), QStringList());
        }
    }
}

void TestSmallWindows::helpWithoutAFileThatShowsSaysSo_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("file");  // "none", "folder", "unshowable" or "shown"
    for (const char* way : {"menu", "F1", "tool bar"}) {
        for (const char* file : {"none", "folder", "unshowable", "shown"})
            QTest::addRow("%s, %s", way, file) << QString::fromLatin1(way) << QString::fromLatin1(file);
    }
}

void TestSmallWindows::helpWithoutAFileThatShowsSaysSo()
{
    QFETCH(QString, way);
    QFETCH(QString, file);
    const QString folder = QDir::toNativeSeparators(m_env->folder());
    const QString help = QDir(m_env->folder()).filePath(QStringLiteral("ZUVO.CHM"));
    if (file == u"folder") {
        QVERIFY(QDir().mkpath(help));
    } else if (file != u"none") {
        QFile chm(help);
        QVERIFY(chm.open(QIODevice::WriteOnly));
        chm.write("ITSF");
    }
    m_env->dialogs().allowUnscriptedOk();
    m_env->dialogs().clear();
    if (file == u"unshowable")
        m_env->dialogs().answerHelp(platform::HelpRefusal::NoViewer);

    if (way == u"menu") {
        triggerMenu(*m_window, "mnuAjudaConteudo");
    } else if (way == u"F1") {
        QVERIFY(testing::showActive(*m_window));
        QVERIFY(testing::KeyDriver::press(Qt::Key_F1));
    } else {
        clickToolButton(*m_window, QStringLiteral("Ajuda"));
    }
    testing::letEventsRun();
    QVERIFY(m_env->dialogs().scriptUsed());

    QStringList expected;
    if (file == u"none") {
        expected << QStringLiteral("O arquivo de ajuda ZUVO.CHM não foi encontrado na pasta %1.").arg(folder);
    } else if (file == u"folder") {
        expected << QStringLiteral("O arquivo de ajuda ZUVO.CHM não pôde ser aberto: na pasta %1, ZUVO.CHM é uma "
                                   "pasta, não o arquivo de ajuda.")
                        .arg(folder);
    } else if (file == u"unshowable") {
        expected << QStringLiteral("O arquivo de ajuda ZUVO.CHM, da pasta %1, não pôde ser aberto: não há neste "
                                   "computador um programa que mostre arquivos de ajuda desse tipo.")
                        .arg(folder);
    }
    QCOMPARE(m_env->dialogs().messageTexts(), expected);
    QStringList helps;
    for (const testing::RecordedBox& box : m_env->dialogs().boxes()) {
        if (box.kind == u"help")
            helps << box.text;
    }
    // The file is asked to be shown only when it is there.
    QCOMPARE(helps, file == u"none" || file == u"folder" ? QStringList() : QStringList{QFileInfo(help).absoluteFilePath() + "#0"});
    if (!expected.isEmpty()) {
        const testing::RecordedBox& box = m_env->dialogs().boxes().last();
        QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
        QCOMPARE(box.title, platform::applicationTitle());
    }
}

void TestSmallWindows::helpSaysWhatTheDesktopAnswered_data()
{
    // The desktop's opener (xdg-open) as this computer may have it: none, or
    // one that ends as xdg-open does (1: its command line refused; 2: the
    // file not found; 3: no program for the file's kind; 4: the action
    // failed, also where the desktop's own opener found no program for it;
    // 0: shown), or one still waiting for the viewer it started when the
    // answer is due (the file is being shown). An opener that ends at once
    // answers by its end, however long a loaded machine takes to start it;
    // the one still showing the file waits until the test lets it end ($0
    // is the opener itself).
    QTest::addColumn<QString>("opener");  // the opener's shell commands, empty for none
    QTest::addColumn<QString>("why");     // what the box says after the colon, empty for no box
    QTest::newRow("no opener") << QString()
                               << "falta neste computador o programa que abre os arquivos pelo seu tipo (xdg-open)";
    QTest::newRow("no program for its kind")
        << "exit 3" << "não há neste computador um programa que mostre arquivos de ajuda desse tipo";
    QTest::newRow("file not found")
        << "exit 2" << "o programa que abre os arquivos pelo seu tipo (xdg-open) não encontrou o arquivo";
    QTest::newRow("action failed") << "exit 4" << "nenhum programa deste computador conseguiu mostrá-lo";
    QTest::newRow("command line refused")
        << "exit 1" << "o programa que abre os arquivos pelo seu tipo (xdg-open) falhou";
    QTest::newRow("shown") << "exit 0" << QString();
    QTest::newRow("viewer still showing it")
        << "while [ ! -e \"$0.ended\" ]; do /bin/sleep 0.1; done; exit 4" << QString();
}

void TestSmallWindows::helpSaysWhatTheDesktopAnswered()
{
    QFETCH(QString, opener);
    QFETCH(QString, why);
    const QString help = QDir(m_env->folder()).filePath(QStringLiteral("ZUVO.CHM"));
    QVERIFY(testing::writeBytes(help, QByteArray("ITSF")));
    // This test's own opener stands first on the search path; without one,
    // the path holds no opener at all.
    QTemporaryDir bin;
    const QString asked = bin.filePath(QStringLiteral("asked"));
    if (!opener.isEmpty()) {
        const QString script = bin.filePath(QStringLiteral("xdg-open"));
        QVERIFY(testing::writeBytes(script, QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1\"\n%2\n")
                                                .arg(asked, opener)
                                                .toUtf8()));
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The search path and the help's service as they were, whatever fails.
    const auto restore = qScopeGuard([this, path = qgetenv("PATH")] {
        qputenv("PATH", path);
        m_env->dialogs().showHelpThrough(nullptr);
    });
    qputenv("PATH", bin.path().toUtf8());
    // The answer is due a second after the opener started when it waits
    // for the test; an opener that ends at once answers first.
    const bool stillShowing = opener.contains(u"$0.ended");
    platform::QtDialogService desktop(stillShowing ? 1000 : 120000);
    m_env->dialogs().showHelpThrough(&desktop);
    m_env->dialogs().clear();
    m_env->dialogs().allowUnscriptedOk();

    triggerMenu(*m_window, "mnuAjudaConteudo");
    QTRY_COMPARE_WITH_TIMEOUT(m_env->dialogs().helpAnswers(), 1, 60000);
    if (stillShowing)
        QVERIFY(testing::writeBytes(bin.filePath(QStringLiteral("xdg-open.ended")), QByteArray()));

    QCOMPARE(m_env->dialogs().messageTexts(),
             why.isEmpty() ? QStringList()
                           : QStringList{QStringLiteral("O arquivo de ajuda ZUVO.CHM, da pasta %1, não pôde ser "
                                                        "aberto: %2.")
                                             .arg(QDir::toNativeSeparators(m_env->folder()), why)});
    // An opener that ends after the answer was due says nothing more.
    QTRY_VERIFY_WITH_TIMEOUT(!qApp->findChild<QObject*>(QStringLiteral("helpRequest"), Qt::FindDirectChildrenOnly),
                             60000);
    testing::letEventsRun();
    QCOMPARE(m_env->dialogs().messageTexts().size(), why.isEmpty() ? 0 : 1);
    // The opener was asked for the help file itself.
    if (!opener.isEmpty())
        QCOMPARE(QString::fromUtf8(testing::bytesOf(asked)), QFileInfo(help).absoluteFilePath());
}

void TestSmallWindows::helpAskedOnceWhileTheDesktopAnswers_data()
{
    // How the clerk asks for the help again and again while the desktop's
    // opener has not answered yet.
    QTest::addColumn<QString>("way");
    QTest::newRow("F1 pressed five times") << "F1";
    QTest::newRow("F1 held down") << "held";
    QTest::newRow("menu chosen five times") << "menu";
}

void TestSmallWindows::helpAskedOnceWhileTheDesktopAnswers()
{
    QFETCH(QString, way);
    const QString help = QDir(m_env->folder()).filePath(QStringLiteral("ZUVO.CHM"));
    QVERIFY(testing::writeBytes(help, QByteArray("ITSF")));
    // An opener that writes a line for each start and answers, a second
    // later, that no program shows files of its kind.
    QTemporaryDir bin;
    const QString started = bin.filePath(QStringLiteral("started"));
    const QString script = bin.filePath(QStringLiteral("xdg-open"));
    QVERIFY(testing::writeBytes(
        script, QStringLiteral("#!/bin/sh\necho \"$1\" >> \"%1\"\n/bin/sleep 1\nexit 3\n").arg(started).toUtf8()));
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The search path and the help's service as they were, whatever fails.
    const auto restore = qScopeGuard([this, path = qgetenv("PATH")] {
        qputenv("PATH", path);
        m_env->dialogs().showHelpThrough(nullptr);
    });
    qputenv("PATH", bin.path().toUtf8());
    // The opener answers by its end, however loaded the machine.
    platform::QtDialogService desktop(120000);
    m_env->dialogs().showHelpThrough(&desktop);
    m_env->dialogs().clear();
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(testing::showActive(*m_window));
    auto startsSeen = [&] {
        QFile file(started);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    };
    auto ask = [&] {
        if (way == u"F1") {
            for (int i = 0; i < 5; ++i)
                QVERIFY(testing::KeyDriver::press(Qt::Key_F1));
        } else if (way == u"held") {
            // The keyboard repeats the key while it is held down.
            QWidget* focused = testing::KeyDriver::focused();
            QVERIFY(focused);
            for (int i = 0; i < 5; ++i)
                QTest::simulateEvent(focused, true, Qt::Key_F1, Qt::NoModifier, QString(), i > 0);
            QTest::simulateEvent(focused, false, Qt::Key_F1, Qt::NoModifier, QString(), false);
        } else {
            for (int i = 0; i < 5; ++i)
                triggerMenu(*m_window, "mnuAjudaConteudo");
        }
    };
    const QString box = QStringLiteral("O arquivo de ajuda ZUVO.CHM, da pasta %1, não pôde ser aberto: não há neste "
                                       "computador um programa que mostre arquivos de ajuda desse tipo.")
                            .arg(QDir::toNativeSeparators(m_env->folder()));
    // Each round of asking: one opener more, one answer more, one box more.
    // The second round comes once the desktop has answered the first.
    for (int round = 1; round <= 2; ++round) {
        ask();
        QTRY_COMPARE_WITH_TIMEOUT(m_env->dialogs().helpAnswers(), round, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(
            !qApp->findChild<QObject*>(QStringLiteral("helpRequest"), Qt::FindDirectChildrenOnly), 60000);
        testing::letEventsRun();
        QCOMPARE(startsSeen(), round);
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList(round, box));
    }
}

void TestSmallWindows::exercisePickerShowsWhereTheFocusIs()
{
    // The exercise picker as the clerk meets it on a desktop: the control
    // that has the focus shows it from the moment the picker opens, and
    // Tab then Enter does what the focus mark shows.
    if (testing::ranOnXDisplay())
        return;
    const testing::WindowManager manager;
    QVERIFY2(manager.failure().isEmpty(), qPrintable(manager.failure()));
    QVERIFY(testing::showActive(*m_window));
    // The picker offers 2010 first, another exercise than 2008.
    g().today = [] { return QDate(2011, 5, 2); };
    platform::QtDialogService real;
    g().dialogs = &real;

    auto picture = [](QWidget& window) {
        testing::letEventsRun();
        QTest::qWait(200);
        testing::letEventsRun();
        return window.screen()->grabWindow(0, window.frameGeometry().x(), window.frameGeometry().y(),
                                           window.frameGeometry().width(), window.frameGeometry().height())
            .toImage();
    };
    // The pixels along a control's edge, inside it, in the window's picture.
    auto edge = [](const QImage& shot, QWidget& window, QWidget& control) {
        const QPoint at = control.mapToGlobal(QPoint(0, 0)) - window.frameGeometry().topLeft();
        QList<QRgb> pixels;
        const QRect r(at, control.size());
        for (int x = r.left(); x <= r.right(); ++x)
            pixels << shot.pixel(x, r.top()) << shot.pixel(x, r.top() + 1) << shot.pixel(x, r.bottom())
                   << shot.pixel(x, r.bottom() - 1);
        for (int y = r.top(); y <= r.bottom(); ++y)
            pixels << shot.pixel(r.left(), y) << shot.pixel(r.left() + 1, y) << shot.pixel(r.right(), y)
                   << shot.pixel(r.right() - 1, y);
        return pixels;
    };
    QStringList faults;
    QPointer<QWidget> first;
    QPointer<QWidget> second;
    QString firstName;
    QString secondName;
    testing::NextModal inside([&](QWidget& picker) {
        if (!QTest::qWaitForWindowExposed(&picker, testing::kWindowDeadline) || !testing::activeOnScreen(picker)) {
            faults << QStringLiteral("the picker is not shown active");
            picker.close();
            return;
        }
        first = QApplication::focusWidget();
        const QImage opened = picture(picker);
        opened.save(testing::outputDir() + QStringLiteral("/exercicio-ao-abrir.png"));
        if (!testing::pressKey(QStringLiteral("Tab")))
            faults << QStringLiteral("xdotool failed");
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() != first; }, 5000);
        second = QApplication::focusWidget();
        firstName = first ? first->objectName() : QString();
        secondName = second ? second->objectName() : QString();
        const QImage tabbed = picture(picker);
        tabbed.save(testing::outputDir() + QStringLiteral("/exercicio-depois-do-tab.png"));
        if (!first || !second || first == second || !picker.isAncestorOf(first) || !picker.isAncestorOf(second)) {
            faults << QStringLiteral("the focus did not move from one control of the picker to another");
        } else {
            // The control that has the focus shows it along its edge, and
            // stops showing it once the focus leaves.
            if (edge(opened, picker, *first) == edge(tabbed, picker, *first))
                faults << QStringLiteral("%1 shows no focus mark when the picker opens").arg(first->objectName());
            if (edge(opened, picker, *second) == edge(tabbed, picker, *second))
                faults << QStringLiteral("%1 shows no focus mark after Tab").arg(second->objectName());
        }
        if (!testing::pressKey(QStringLiteral("Return")))
            faults << QStringLiteral("xdotool failed");
        if (!QTest::qWaitFor([&] { return !picker.isVisible(); }, testing::kWindowDeadline)) {
            faults << QStringLiteral("Enter did not close the picker");
            picker.close();
        }
    });
    clickToolButton(*m_window, QStringLiteral("MudarExercicio"));
    g().dialogs = &m_env->dialogs();
    QVERIFY(inside.seen());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(firstName, QStringLiteral("UpDown1"));
    // Enter did what the button marked with the focus does.
    QCOMPARE(secondName, QStringLiteral("sscmdOk"));
    QCOMPARE(g().gAnoExercicio, QStringLiteral("2010"));
}

void TestSmallWindows::smallWindowsHoldTheirTitles_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < openings().size(); ++i)
        QTest::addRow("%s", openings().at(i).tag) << i;
}

void TestSmallWindows::smallWindowsHoldTheirTitles()
{
    // Each small window as the clerk opens it on a virtual display: a window
    // of its own framed by a real window manager, a form inside the main
    // window framed by its work area. Either way its title shows whole.
    if (testing::ranOnXDisplay())
        return;
    const testing::WindowManager manager;
    QVERIFY2(manager.failure().isEmpty(), qPrintable(manager.failure()));
    const Opening& how = opening();
    const QString name = QLatin1String(how.window);
    if (name == u"frmBancos")
        QVERIFY(generalInformation(*m_window));
    m_env->dialogs().allowUnscriptedOk();
    QString title;
    QImage bar;           // a window of its own: its title bar on the screen
    QStringList painted;  // a form inside the main window: the texts its frame paints
    int frameWidth = 0;
    const auto look = [&](QWidget& window) {
        QVERIFY(testing::showActive(window));
        title = window.windowTitle();
        bar = testing::titleBarOnScreen(window);
    };
    const auto cancel = [](QWidget& form) {
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
    };
    if (how.modal) {
        m_env->dialogs().answerModal([&](QWidget& window) {
            look(window);
            cancel(window);
            return 0;
        });
    }
    how.open(*m_window);
    if (!how.modal) {
        frame::Form* form = frame::FormManager::instance().find(name);
        QVERIFY(form);
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        QVERIFY(sub);
        QVERIFY(QTest::qWaitForWindowExposed(sub, testing::kWindowDeadline));
        title = sub->windowTitle();
        frameWidth = sub->width();
        painted = titlePainted(*sub);
        cancel(*form);
    }
    testing::letEventsRun();
    QVERIFY(m_env->dialogs().scriptUsed());
    QVERIFY(!title.isEmpty());
    if (how.modal) {
        const std::optional<QString> cut = testing::titleNotWhole(name, title, bar);
        QVERIFY2(!cut, qPrintable(cut.value_or(QString())));
    } else {
        // The texts of the frame are its title (twice where it has a shadow).
        const bool whole = !painted.isEmpty() && painted.count(title) == painted.size();
        painted.removeDuplicates();
        QVERIFY2(whole, qPrintable(QStringLiteral("%1 \"%2\": its frame, %3 px wide, paints \"%4\"")
                                       .arg(name, title)
                                       .arg(frameWidth)
                                       .arg(painted.join(QStringLiteral("\", \"")))));
    }
}

void TestSmallWindows::listOfFormsNeverOpenedHoldsItsTitle()
{
    // The real box the clerk reads, framed by a real window manager on a
    // virtual display: its forms never opened, and its title whole.
    if (testing::ranOnXDisplay())
        return;
    const testing::WindowManager manager;
    QVERIFY2(manager.failure().isEmpty(), qPrintable(manager.failure()));
    platform::QtDialogService real;
    g().dialogs = &real;
    QString title;
    QImage bar;
    QStringList lines;
    std::unique_ptr<testing::NextModal> more;
    testing::NextModal box([&](QWidget& shown) {
        more = std::make_unique<testing::NextModal>([](QWidget& next) { next.close(); });
        if (auto* message = qobject_cast<QMessageBox*>(&shown)) {
            title = message->windowTitle();
            lines = message->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (testing::showActive(shown))
                bar = testing::titleBarOnScreen(shown);
        }
        shown.close();
    });
    // A fresh exercise: every form is still to be opened.
    testing::pendency::seedRegistry(false);
    triggerMenu(*m_window, "mnuFormPendencias");
    g().dialogs = &m_env->dialogs();
    QVERIFY(box.seen());
    QCOMPARE(title, QStringLiteral("Relação das telas de preenchimento obrigatório ainda não acessadas"));
    QVERIFY(!lines.isEmpty());
    if (QWidget* report = m_window->findChild<QWidget*>(QStringLiteral("dtrptPendencias")))
        report->close();
    const std::optional<QString> cut = testing::titleNotWhole(QStringLiteral("formsNeverOpened"), title, bar);
    QVERIFY2(!cut, qPrintable(cut.value_or(QString())));
}

QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
