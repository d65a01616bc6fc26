// The forms as a clerk meets them at the main window's first size: each
// opens whole at the top left of the window area (the area scrolls to what
// does not fit), every box is wide enough for its longest value, nothing is
// cut or covered, and the pickers open centred on the main window, inside
// the screen. Everything runs on a real (virtual) X display.
#include "frame/Form.h"
#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/widgets/LogBox.h"
#include "platform/widgets/TreeView.h"
#include "support/ClerkView.h"
#include "support/ChildRun.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using frame::Form;
using frame::FormManager;
using frame::MdiZUVO;

namespace {

// The window size that openAtFirstSize() sets; mainWindowOpensMaximizedFromItsFirstSize expects
// the same size when the window leaves maximized.
const QSize kFirstSize(1024, 720);

}  // namespace

class TestFormsFit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindowOpensMaximizedFromItsFirstSize();
    void formOpensWholeAtTheTopLeftOfTheArea_data();
    void formOpensWholeAtTheTopLeftOfTheArea();
    void longestValueShowsWhole_data();
    void longestValueShowsWhole();
    void submissionStatusLinesShowWhole();
    void pickerOpensCentredOnTheMainWindow_data();
    void pickerOpensCentredOnTheMainWindow();
    void publicServicesAtTheFirstSizeOnARealDisplay();

private:
    /// The main window shown at its first size, not maximized.
    MdiZUVO* openAtFirstSize();
    void clickNode(const QString& key);
    void openByUser(const QString& how);
    // Looks the area up by its object name "mdiArea" on every call.
    QMdiArea* area() const { return m_window->findChild<QMdiArea*>(QStringLiteral("mdiArea")); }

    std::unique_ptr<testing::TestEnvironment> m_env;
    // Owned by the test: created through MdiZUVO::open() and deleted in cleanup().
    MdiZUVO* m_window = nullptr;
};

void TestFormsFit::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    // Registered anew for each test, because cleanup() resets the FormManager singleton.
    app::registerAllForms();
}

void TestFormsFit::cleanup()
{
    // The window goes first, then the manager's forms, then the widgets queued for deferred
    // deletion, and the environment last.
    delete m_window;
    m_window = nullptr;
    FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

MdiZUVO* TestFormsFit::openAtFirstSize()
{
    m_window = MdiZUVO::open();
    // open() shows the window maximized, so it is returned to normal before it is sized and placed
    // at 0,0.
    m_window->showNormal();
    m_window->resize(kFirstSize);
    m_window->move(0, 0);
    // A window that is not exposed within the deadline gives nullptr, which the callers' QVERIFY
    // turns into a failure.
    if (!QTest::qWaitForWindowExposed(m_window, testing::kWindowDeadline))
        return nullptr;
    // Lets pending layout and show events run before anything is measured.
    QApplication::processEvents();
    return m_window;
}

void TestFormsFit::clickNode(const QString& key)
{
    testing::clickNode(*m_window->tree(), key);
}

// A node of the tree ("F012"), or a menu entry by its name.
void TestFormsFit::openByUser(const QString& how)
{
    // Names starting with "mnu" are QAction object names on the window and are triggered directly;
    // anything else is a tree node key.
    if (how.startsWith(u"mnu")) {
        auto* action = m_window->findChild<QAction*>(how);
        QVERIFY2(action, qPrintable(how));
        action->trigger();
        return;
    }
    // The general information unlocks the other nodes.
    if (how != u"F011")
        clickNode(QStringLiteral("F011"));
    clickNode(how);
}

void TestFormsFit::mainWindowOpensMaximizedFromItsFirstSize()
{
    m_window = MdiZUVO::open();
    // MdiZUVO::open() shows the window maximized, and showNormal() must bring back kFirstSize.
    QVERIFY(m_window->isMaximized());
    m_window->showNormal();
    QCOMPARE(m_window->size(), kFirstSize);
}

void TestFormsFit::formOpensWholeAtTheTopLeftOfTheArea_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("form");
    QTest::newRow("general information") << "F011" << "frmInformacoesGerais";
    QTest::newRow("public services") << "F012" << "frmServicosPublicos";
    QTest::newRow("submission file") << "mnuFormGerarArquivo" << "frmExportaTXT";
    QTest::newRow("print menu") << "mnuFormImprimir" << "frmMenuImpressao";
}

void TestFormsFit::formOpensWholeAtTheTopLeftOfTheArea()
{
    QFETCH(QString, how);
    QFETCH(QString, form);
    QVERIFY(openAtFirstSize());
    openByUser(how);
    QPointer<Form> opened = FormManager::instance().find(form);
    QVERIFY2(opened, qPrintable(form));
    QApplication::processEvents();
    // Each form sits in a QMdiSubWindow, whose position and size are what the area lays out and
    // scrolls.
    auto* sub = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
    QVERIFY(sub);

    // Whole: at least the size its controls ask for.
    QVERIFY2(opened->width() >= opened->minimumSizeHint().width()
                 && opened->height() >= opened->minimumSizeHint().height(),
             qPrintable(testing::rectText(opened->geometry())));
    // At the top left of the area; what the area cannot show it scrolls to.
    QWidget* viewport = area()->viewport();
    QCOMPARE(sub->pos(), QPoint(0, 0));
    // The amount by which the subwindow exceeds the viewport: a subwindow 1100 wide in a viewport
    // 1000 wide gives 100, so a horizontal bar must show with a maximum of at least 100.
    const int wider = sub->width() - viewport->width();
    const int taller = sub->height() - viewport->height();
    if (wider > 0) {
        QVERIFY2(area()->horizontalScrollBar()->isVisible(), qPrintable(testing::rectText(sub->geometry())));
        QVERIFY(area()->horizontalScrollBar()->maximum() >= wider);
    }
    if (taller > 0) {
        QVERIFY2(area()->verticalScrollBar()->isVisible(), qPrintable(testing::rectText(sub->geometry())));
        QVERIFY(area()->verticalScrollBar()->maximum() >= taller);
    }
    // Lists whatever on the form is cut off or covered; each entry goes on its own line of the
    // failure message.
    const QStringList unseen = testing::unseenOnForm(opened);
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
}

void TestFormsFit::longestValueShowsWhole_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    // The longest money value a box must show whole.
    const QString money = QStringLiteral("12.345.678.901,23");
    QTest::newRow("investment") << "F012" << "txtInvestObrasAmpliacoes_0" << money;
    QTest::newRow("water tariff") << "F012" << "txtTarifaUnica_0" << money;
    QTest::newRow("sewage tariff") << "F012" << "txtTarifaUnica_1" << money;
    QTest::newRow("first band value") << "F012" << "txtValorFaixaInicial" << money;
    QTest::newRow("treated") << "F012" << "txtPercentTratado_1" << "100,00";
    QTest::newRow("destination") << "F012" << "txtServPubDestLixoPercentual_5" << "100,00";
    QTest::newRow("share of water") << "F012" << "txtPercentConsumoAgua" << "100,00";
    QTest::newRow("connections") << "F012" << "txtQtdeLigResidencial_0" << "9.999.999";
    QTest::newRow("first band") << "F012" << "txtFaixaInicialConsumo" << "9.999";
    QTest::newRow("housing") << "F012" << "txtQtdeUnidHabMunicipal" << "9.999.999";
    QTest::newRow("population") << "F011" << "txtPopulacaoUrbana" << "9.999.999";
    QTest::newRow("base date") << "F011" << "txtDataBasePopulacaoUrbana" << "29/02/2008";
    QTest::newRow("voters' date") << "F011" << "txtDataBasePopulacaoEleitoral" << "99/99/9999";
    QTest::newRow("source") << "F011" << "txtFonteIndustrial" << "SECRETARIA DA FAZENDA ESTADUAL";
    QTest::newRow("internal-control officer's postcode") << "F0415" << "txtCEP_0" << "12345-678";
    QTest::newRow("body's postcode") << "F0411" << "txtCEP" << "12345-678";
}

void TestFormsFit::longestValueShowsWhole()
{
    QFETCH(QString, node);
    QFETCH(QString, box);
    QFETCH(QString, value);
    QVERIFY(openAtFirstSize());
    openByUser(node);
    // openByUser clicks F011 before any other node, yet exactly one form must be open afterwards,
    // so that form belongs to the node just clicked.
    const QStringList open = FormManager::instance().openForms();
    QCOMPARE(open.size(), 1);
    Form* form = FormManager::instance().find(open.first());
    auto* field = form->findChild<QLineEdit*>(box);
    QVERIFY2(field, qPrintable(box));
    // As the load shows a stored value.
    field->setText(value);
    QApplication::processEvents();
    // pixelsShort gives how many pixels the box lacks to show the value; 0 means it shows whole.
    QCOMPARE(testing::pixelsShort(field, value), 0);
}

void TestFormsFit::submissionStatusLinesShowWhole()
{
    QVERIFY(openAtFirstSize());
    openByUser(QStringLiteral("mnuFormGerarArquivo"));
    Form* form = FormManager::instance().find(QStringLiteral("frmExportaTXT"));
    QVERIFY(form);
    QApplication::processEvents();
    // A floppy destination is refused with the longest lines of the box.
    form->findChild<QLineEdit*>(QStringLiteral("dlbPastaSelecionada"))->setText(QStringLiteral("A:\\DADOS"));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
    QApplication::processEvents();
    auto* status = form->findChild<platform::LogBox*>(QStringLiteral("txtStatus"));
    QVERIFY(status->lineCount() >= 2);
    // A maximum of 0 means no line needs horizontal scrolling.
    QCOMPARE(status->horizontalScrollBar()->maximum(), 0);
    // Each line whole within the box, its margins kept.
    const QFontMetrics metrics(status->font());
    // Each line's width plus the text margin on both sides must fit in the viewport.
    for (int line = 0; line < status->lineCount(); ++line)
        QVERIFY2(metrics.horizontalAdvance(status->line(line)) + 2 * platform::LogBox::kTextMargin
                     <= status->viewport()->width(),
                 qPrintable(status->line(line)));
    // The status lines must also fit without vertical scrolling.
    QVERIFY(status->verticalScrollBar()->maximum() == 0);
}

void TestFormsFit::pickerOpensCentredOnTheMainWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("picker");
    // An empty how shows the picker modally through FormManager instead of through a user action.
    QTest::newRow("municipality") << "" << "frmMunicipios";
    QTest::newRow("exercise") << "mnuFormExercicio" << "frmExercicio";
    QTest::newRow("bank") << "cmdListaBancos" << "frmBancos";
    QTest::newRow("back-up") << "mnuFerrSegurancaGravar" << "frmCopiaRestauracao";
}

void TestFormsFit::pickerOpensCentredOnTheMainWindow()
{
    QFETCH(QString, how);
    QFETCH(QString, picker);
    QVERIFY(openAtFirstSize());
    QString seen;
    QRect placed;
    QRect screen;
    QStringList unseen;
    bool exposed = false;
    // Runs when the picker is shown modally: records its name, frame, screen and uncovered parts,
    // then closes it with Cancelar and returns 0.
    m_env->dialogs().answerModal([&](QWidget& w) {
        exposed = QTest::qWaitForWindowExposed(&w, testing::kWindowDeadline);
        QApplication::processEvents();
        seen = w.objectName();
        placed = w.frameGeometry();
        screen = w.screen()->availableGeometry();
        unseen = testing::unseenOnPage(&w);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
        return 0;
    });
    if (how.isEmpty()) {
        FormManager::instance().showModal(FormManager::instance().form(picker));
    } else if (how == u"cmdListaBancos") {
        openByUser(QStringLiteral("F011"));
        Form* general = FormManager::instance().find(QStringLiteral("frmInformacoesGerais"));
        QVERIFY(general);
        auto* tabs = general->findChild<QTabWidget*>(QStringLiteral("tbstrpInfoGerais"));
        // Switches to the tab at index 2 before cmdListaBancos is clicked.
        tabs->setCurrentIndex(2);
        QTest::mouseClick(general->findChild<QPushButton*>(how), Qt::LeftButton);
    } else {
        // The menu-opened pickers are preceded by a message box, answered OK in advance.
        m_env->dialogs().answerMessage(platform::MsgResult::Ok);
        openByUser(how);
    }
    QCOMPARE(seen, picker);
    QVERIFY(exposed);
    // The picker's frame must lie inside the screen's available area.
    QVERIFY2(screen.contains(placed), qPrintable(testing::rectText(placed) + QStringLiteral(" on ") + testing::rectText(screen)));
    // Compares frame centres; a Manhattan length of at most 2 allows the pixel lost when an odd
    // size is halved on each axis.
    const QPoint offset = placed.center() - m_window->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(testing::rectText(placed) + QStringLiteral(" on ") + testing::rectText(m_window->frameGeometry())));
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
}

void TestFormsFit::publicServicesAtTheFirstSizeOnARealDisplay()
{
    // The old picture is removed first, so a file left by an earlier run cannot pass for this
    // run's picture.
    const QString picture = QDir(testing::outputDir()).filePath(QStringLiteral("servicos-publicos-na-janela.png"));
    QFile::remove(picture);
    QVERIFY(openAtFirstSize());
    openByUser(QStringLiteral("F012"));
    Form* form = FormManager::instance().find(QStringLiteral("frmServicosPublicos"));
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form, testing::kWindowDeadline));
    QApplication::processEvents();
    // Page 1 and its first row captions are in the visible part of the area.
    QWidget* viewport = area()->viewport();
    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("tbstrpServPublicos"));
    QCOMPARE(tabs->currentIndex(), 0);
    // The first tab's rectangle in viewport coordinates, so it can be checked against the visible
    // part of the area.
    const QRect tab(tabs->tabBar()->mapTo(viewport, tabs->tabBar()->tabRect(0).topLeft()),
                    tabs->tabBar()->tabRect(0).size());
    QVERIFY2(viewport->rect().contains(tab), qPrintable(testing::rectText(tab)));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Página &1"));
    for (const QString& caption : {QStringLiteral("Água"), QStringLiteral("Esgoto")}) {
        QLabel* row = nullptr;
        // Scans the first page for a label with that exact text, keeping the last match.
        for (QLabel* label : tabs->widget(0)->findChildren<QLabel*>()) {
            if (label->text() == caption)
                row = label;
        }
        QVERIFY2(row, qPrintable(caption));
        const QRect shown(row->mapTo(viewport, QPoint(0, 0)), row->size());
        QVERIFY2(viewport->rect().contains(shown), qPrintable(caption + testing::rectText(shown)));
    }
    // The saved picture records how the window looked at its first size.
    QVERIFY(m_window->grab().save(picture));
}

int main(int argc, char* argv[])
{
    // The forms are measured as a real display draws them (its fonts, the
    // main window's frame), all rows on one display: each makes its own
    // main window.
    if (!testing::wholeRunOnX(argv, QSize(1280, 800)))
        return 1;
    // The QApplication is built only after the display check has passed.
    QApplication app(argc, argv);
    TestFormsFit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_formsfit.moc"
