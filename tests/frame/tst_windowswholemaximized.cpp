// The other windows a clerk opens, as he meets them on the most common
// laptop screen (1366x768) with the main window maximized: the pickers, the
// back-up form, the print menu and preview, the submission form and the
// open-issue report open inside the screen or the main window's area,
// whole, and every form the program has is looked at here or among the
// tree's forms (tst_formswholemaximized); the address form shows its postcode and its close box at either
// size of the main window, the economic form's headers show whole, and the
// telephone list shows its columns and nothing to scroll to. Everything
// runs on a real (virtual) X display with a 1366x768 screen; the pictures
// go to the test output folder.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/MdiZUVO.h"
#include "frame/NavigationRoutes.h"
#include "frame/NavigationTree.h"
#include "platform/widgets/ListBox.h"
#include "support/ChildRun.h"
#include "support/ClerkView.h"
#include "support/FocusMoves.h"
#include "support/KeyDriver.h"
#include "support/MaximizedDesk.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using frame::Form;
using testing::bodyKey;
using testing::pictureName;
using testing::placeIn;

namespace {

/// The close box of a form's window, where its title bar shows it.
QRect closeBox(QMdiSubWindow* sub)
{
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.text = sub->windowTitle();
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    option.subControls = QStyle::SC_All;
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
    option.rect = QRect(0, 0, sub->width(), height);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, sub);
}

/// What the menus and the forms' buttons open: its tag, how, the window.
const struct {
    const char* tag;
    const char* how;
    const char* window;
} kOtherWindows[] = {
    {"municipality picker", "frmMunicipios", "frmMunicipios"},
    {"exercise picker", "mnuFormExercicio", "frmExercicio"},
    {"bank picker", "cmdListaBancos", "frmBancos"},
    {"print menu", "mnuFormImprimir", "frmMenuImpressao"},
    {"print preview", "sscmdOk", "frmPreviewRelatorio"},
    {"submission file", "mnuFormGerarArquivo", "frmExportaTXT"},
    {"open-issue report", "mnuFormPendencias", "dtrptPendencias"},
    {"back-up", "mnuFerrSegurancaGravar", "frmCopiaRestauracao"},
    {"restore", "mnuFerrRestaurar", "frmCopiaRestauracao"},
    {"about", "mnuAjudaSobre", "frmApresentacao"},
};

}  // namespace

class TestWindowsWholeMaximized : public QObject, private testing::MaximizedDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void everyFormIsLookedAt();
    void windowShowsWhole_data();
    void windowShowsWhole();
    void addressFormShowsPostcodeAndCloseBox_data();
    void addressFormShowsPostcodeAndCloseBox();
    void economicHeaderShowsWhole_data();
    void economicHeaderShowsWhole();
    void telephoneListShowsItsColumnsOnly_data();
    void telephoneListShowsItsColumnsOnly();
};

void TestWindowsWholeMaximized::everyFormIsLookedAt()
{
    app::registerAllForms();
    QStringList looked;
    for (const testing::WindowOpening& opening : testing::treeOpenings())
        looked << opening.window;
    for (const auto& other : kOtherWindows)
        looked << QLatin1String(other.window);
    for (const QString& form : frame::FormManager::instance().registeredForms())
        QVERIFY2(looked.contains(form), qPrintable(form));
}

void TestWindowsWholeMaximized::windowShowsWhole_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("window");
    for (const auto& other : kOtherWindows)
        QTest::newRow(other.tag) << other.how << other.window;
}

void TestWindowsWholeMaximized::windowShowsWhole()
{
    QFETCH(QString, how);
    QFETCH(QString, window);
    MaximizedDesk::windowShowsWhole(how, window);
}

void TestWindowsWholeMaximized::addressFormShowsPostcodeAndCloseBox_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("maximized");
    for (const bool maximized : {true, false}) {
        const QString size = maximized ? QStringLiteral(", maximized") : QStringLiteral(", first size");
        QTest::newRow(qPrintable(QStringLiteral("city hall") + size)) << "F0411" << maximized;
        QTest::newRow(qPrintable(QStringLiteral("council") + size)) << "F0421" << maximized;
        for (const frame::AnnexKind& kind : frame::annexKinds())
            QTest::newRow(qPrintable(kind.kindName + size)) << bodyKey(kind) + QLatin1Char('2') << maximized;
    }
}

void TestWindowsWholeMaximized::addressFormShowsPostcodeAndCloseBox()
{
    QFETCH(QString, node);
    QFETCH(bool, maximized);
    QVERIFY(openMainWindow(QStringLiteral("2008"), maximized));
    Form* form = openNode(node, QStringLiteral("frmEndereco"));
    QVERIFY(form);
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QVERIFY(sub);
    QWidget* viewport = area()->viewport();
    auto* cep = form->findChild<QLineEdit*>(QStringLiteral("txtCEP"));
    QVERIFY(cep);
    QVERIFY2(viewport->rect().contains(placeIn(cep, viewport)), qPrintable(testing::rectText(placeIn(cep, viewport))));
    const QRect close = closeBox(sub).translated(sub->pos());
    QVERIFY2(close.isValid() && viewport->rect().contains(close),
             qPrintable(testing::rectText(close) + QStringLiteral(" in ") + testing::rectText(viewport->rect())));
}

void TestWindowsWholeMaximized::economicHeaderShowsWhole_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("nth");
    for (const bool maximized : {false, true}) {
        const QString size = maximized ? QStringLiteral("maximized") : QStringLiteral("first size");
        QTest::newRow(qPrintable(QStringLiteral("result rate, ") + size)) << maximized << 6 << "Resultado\n(%)" << 0;
        QTest::newRow(qPrintable(QStringLiteral("third exercise, ") + size)) << maximized << 17 << "Exercício" << 2;
        QTest::newRow(qPrintable(QStringLiteral("first exercise, ") + size)) << maximized << 17 << "Exercício" << 0;
    }
}

void TestWindowsWholeMaximized::economicHeaderShowsWhole()
{
    QFETCH(bool, maximized);
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(int, nth);
    QVERIFY(openMainWindow(QStringLiteral("2008"), maximized));
    Form* form = openNode(QStringLiteral("P02"), QStringLiteral("frmEconomicoFinanceiro"));
    QVERIFY(form);
    auto* tabs = form->findChild<QTabWidget*>();
    QVERIFY(tabs);
    tabs->setCurrentIndex(page - 1);
    QApplication::processEvents();
    // The captions of that text, left to right.
    QList<QLabel*> headers;
    for (QLabel* label : tabs->widget(page - 1)->findChildren<QLabel*>()) {
        if (label->text() == caption && label->isVisible())
            headers << label;
    }
    std::sort(headers.begin(), headers.end(), [tabs](QLabel* a, QLabel* b) {
        return a->mapTo(tabs, QPoint(0, 0)).x() < b->mapTo(tabs, QPoint(0, 0)).x();
    });
    QVERIFY2(headers.size() > nth, qPrintable(QString::number(headers.size())));
    const QStringList cut = testing::captionFaults(headers.at(nth));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestWindowsWholeMaximized::telephoneListShowsItsColumnsOnly_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("opening");
    // The box whose value opens the telephones: the street of a body, the
    // name of a person.
    QTest::newRow("city hall address") << "F0411" << "frmEndereco" << "" << "txtEndereco";
    QTest::newRow("mayor") << "F0412" << "frmPrefeituraPrefeito" << "_0" << "txtNome";
    QTest::newRow("internal control") << "F0415" << "frmResponsavelControleInterno" << "_1" << "txtNome";
}

void TestWindowsWholeMaximized::telephoneListShowsItsColumnsOnly()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, page);
    QFETCH(QString, opening);
    QVERIFY(openMainWindow(QStringLiteral("2008")));
    Form* opened = openNode(node, form);
    QVERIFY(opened);
    const auto control = [&](const QString& name) { return opened->findChild<QWidget*>(name + page); };
    if (auto* tabs = opened->findChild<QTabWidget*>(); tabs && !page.isEmpty()) {
        tabs->setCurrentIndex(page.mid(1).toInt());
        QApplication::processEvents();
    }
    QVERIFY(testing::focusInto(control(opening)));
    QVERIFY(testing::KeyDriver::type(QStringLiteral("RUA FULANO DE TAL")));
    // The clerk adds a telephone with the longest complement.
    QVERIFY(testing::focusInto(control(QStringLiteral("cmbTipoTelefone"))));
    QVERIFY(testing::KeyDriver::press(Qt::Key_Down));
    QVERIFY(testing::focusInto(control(QStringLiteral("txtDDD"))));
    QVERIFY(testing::KeyDriver::type(QStringLiteral("11")));
    QVERIFY(testing::focusInto(control(QStringLiteral("txtTelefone"))));
    QVERIFY(testing::KeyDriver::type(QStringLiteral("32145678")));
    QVERIFY(testing::focusInto(control(QStringLiteral("txtComplementoTelefone"))));
    QVERIFY(testing::KeyDriver::type(QStringLiteral("RAMAL 2345 SALA 9876")));
    QTest::mouseClick(control(QStringLiteral("cmdAdicionarFone")), Qt::LeftButton);
    auto* list = qobject_cast<platform::ListBox*>(control(QStringLiteral("lstTelefone")));
    QVERIFY(list);
    QCOMPARE(list->listCount(), 1);
    const QString line = list->list(0);
    QVERIFY2(line.startsWith(QStringLiteral("11 3214-5678 ")) && line.mid(17, 20) == u"RAMAL 2345 SALA 9876"
                 && line.at(99).isDigit() && line.at(99) != u'0',
             qPrintable(line));
    QApplication::processEvents();

    // The shown columns (area code to complement, 1 to 37) fit the list;
    // the row drawn holds them and not the type code in column 100.
    const QFontMetrics metrics(list->font());
    QWidget* viewport = list->viewport();
    const QRect row = list->visualItemRect(list->item(0));
    QVERIFY2(metrics.horizontalAdvance(line.left(37)) <= row.width(), qPrintable(testing::rectText(row)));
    QVERIFY2(viewport->rect().contains(row), qPrintable(testing::rectText(row) + QStringLiteral(" in ") + testing::rectText(viewport->rect())));
    QVERIFY2(row.width() <= metrics.horizontalAdvance(line.left(99)), qPrintable(testing::rectText(row)));
    // Nothing to scroll to sideways, by the bar or by the keys.
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QVERIFY(testing::focusInto(list));
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Right, Qt::Key_Right})
        QVERIFY(testing::KeyDriver::press(key));
    QCOMPARE(list->horizontalScrollBar()->value(), 0);
    const QString picture =
        QStringLiteral("inteiro-telefones-%1.png").arg(pictureName(QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(testing::saveScreenshot(*m_window, picture));
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, testing::kLaptopScreen))
        return 1;
    QApplication app(argc, argv);
    TestWindowsWholeMaximized test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowswholemaximized.moc"
