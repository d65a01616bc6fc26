// Every window a clerk opens, as he meets it on the most common laptop
// screen (1366x768) with the main window maximized: each form of the tree
// and of the menus, of both kinds of exercise and of every kind of body,
// opens inside the main window's area with no scroll bar there, and every
// page of it shows its boxes, captions and column headers whole; the
// pickers, the back-up form, the print preview and the open-issue report
// open inside the screen, whole. The telephone list shows its columns and
// nothing to scroll to. Everything runs on a real (virtual) X display with
// a 1366x768 screen; the pictures of each page go to the test output folder.
#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "frame/NavigationRoutes.h"
#include "frame/NavigationTree.h"
#include "platform/db/Database.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TreeView.h"
#include "support/AnnexedBody.h"
#include "support/ChildRun.h"
#include "support/ClerkView.h"
#include "support/FocusMoves.h"
#include "support/KeyDriver.h"
#include "support/PendencyFixture.h"
#include "support/Screenshot.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

using frame::Form;
using frame::FormManager;

namespace {

const QSize kLaptopScreen(1366, 768);
const QSize kFirstSize(1024, 720);
/// What a desktop takes of the laptop screen: a task bar below, and a title
/// bar above each window. The virtual display has no window manager: the
/// test gives a maximized window the room one would leave inside its frame.
constexpr int kTaskBar = 40;
constexpr int kTitleBar = 30;
const QRect kMaximizedRoom(0, kTitleBar, 1366, 768 - kTaskBar - kTitleBar);

/// A body of each annexed kind, by its node key.
QString bodyKey(const frame::AnnexKind& kind)
{
    return kind.newBodyKey + kind.codigoTipoOrgao + QStringLiteral("001");
}

/// How a window is opened and what it is.
struct Opening {
    QString tag;
    QString how;     // a node of the tree, a menu entry, or a button of a form
    QString window;  // its design name
    QString exercise;
};

/// Every node of the navigation tree that opens a form, with the bodies of
/// each annexed kind; the questionnaire's parts in both kinds of exercise
/// (the forms of the bodies are laid out alike in every exercise); then
/// what the menus and the forms' buttons open.
QList<Opening> openings()
{
    platform::TreeView tree;
    frame::addFixedNodes(tree);
    for (const frame::AnnexKind& kind : frame::annexKinds())
        frame::addBodyNodes(tree, kind.parentKey, bodyKey(kind), kind.kindName);
    // Each node with the part of the tree (its top node) it lies in.
    QList<std::pair<QString, QString>> nodes;
    std::function<void(const QString&, const QString&)> walk = [&](const QString& key, const QString& part) {
        for (const QString& child : tree.childKeys(key)) {
            nodes.append({child, part.isEmpty() ? child : part});
            walk(child, part.isEmpty() ? child : part);
        }
    };
    walk(QString(), QString());

    QList<Opening> all;
    for (const QString& exercise : {QStringLiteral("2008"), QStringLiteral("2009")}) {
        for (const auto& [key, part] : nodes) {
            if (exercise != u"2008" && part == u"P04")
                continue;
            QString form;
            if (const frame::Route* route = frame::routeOf(key)) {
                form = QString::fromUtf16(route->form);
                if (key == u"P02" && exercise.toInt() > 2008)
                    form = QStringLiteral("frmEconomicoFinanceiroApos2009");
            } else if (key.size() == 12 && key.right(1).toInt() >= 1 && key.right(1).toInt() <= 7) {
                form = frame::bodyChildForm(key.right(1).toInt());
            }
            if (!form.isEmpty()) {
                const QString parent = tree.text(tree.parentKey(key));
                const QString path =
                    parent.isEmpty() ? tree.text(key) : parent + QStringLiteral(" / ") + tree.text(key);
                all << Opening{exercise + QLatin1Char(' ') + key + QLatin1Char(' ') + path, key, form, exercise};
            }
        }
    }
    // What the menus and the forms' buttons open: its tag, how, the window.
    for (const auto& [tag, how, window] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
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
         }) {
        all << Opening{QString::fromUtf8(tag), QString::fromUtf8(how), QString::fromUtf8(window),
                       QStringLiteral("2008")};
    }
    return all;
}

/// A name fit for a picture file.
QString pictureName(const QString& tag)
{
    QString name = tag;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    return name;
}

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

/// What is not whole of a window of its own: it lies on the screen, and
/// with the title bar a desktop gives it, it is no larger than the screen
/// above the task bar (where the desktop then places it is its own).
QStringList unseenOnTheDesktop(QWidget& window)
{
    QStringList unseen;
    const QRect screen = window.screen()->availableGeometry();
    if (!screen.contains(window.frameGeometry()))
        unseen << QStringLiteral("the window %1 on the screen %2").arg(testing::rectText(window.frameGeometry()), testing::rectText(screen));
    const QSize framed = window.frameGeometry().size() + QSize(0, kTitleBar);
    const QSize desktop = kLaptopScreen - QSize(0, kTaskBar);
    if (framed.width() > desktop.width() || framed.height() > desktop.height())
        unseen << QStringLiteral("the window %1x%2 with its title bar, the desktop %3x%4")
                      .arg(framed.width())
                      .arg(framed.height())
                      .arg(desktop.width())
                      .arg(desktop.height());
    return unseen + testing::unseenOnForm(&window);
}

/// A widget's place in another it lies in.
QRect placeIn(const QWidget* w, const QWidget* in)
{
    return QRect(w->mapTo(in, QPoint(0, 0)), w->size());
}

}  // namespace

class TestFormsWholeMaximized : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyFormIsLookedAt();
    void windowShowsWhole_data();
    void windowShowsWhole();
    void addressFormShowsPostcodeAndCloseBox_data();
    void addressFormShowsPostcodeAndCloseBox();
    void economicHeaderShowsWhole_data();
    void economicHeaderShowsWhole();
    void telephoneListShowsItsColumnsOnly_data();
    void telephoneListShowsItsColumnsOnly();

private:
    /// The main window of an exercise with general data and a body of each
    /// annexed kind, maximized (or at its first size), made the active one.
    bool openMainWindow(const QString& exercise, bool maximized = true);
    /// A form opened from its node of the tree; null when none opened.
    Form* openNode(const QString& key, const QString& form);
    QMdiArea* area() const { return m_window->findChild<QMdiArea*>(QStringLiteral("mdiArea")); }
    /// What is not whole of a form hosted in the area, page by page; the
    /// pictures of its pages are saved under the tag's name.
    QStringList unseenInTheArea(Form* form, const QString& tag);

    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

void TestFormsWholeMaximized::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
}

void TestFormsWholeMaximized::cleanup()
{
    m_window.reset();
    FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

bool TestFormsWholeMaximized::openMainWindow(const QString& exercise, bool maximized)
{
    m_env->selectMunicipality(QStringLiteral("1001"), exercise);
    app::registerAllForms();
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    for (const frame::AnnexKind& kind : frame::annexKinds())
        testing::addAnnexedBody(kind.codigoTipoOrgao, QStringLiteral("001"),
                                kind.kindName.toUpper() + QStringLiteral(" MUNICIPAL DE ÁGUAS CLARAS"));
    // The advice some forms give on entering a page is answered OK.
    m_env->dialogs().allowUnscriptedOk();
    m_window.reset(frame::MdiZUVO::open());
    if (maximized) {
        [&] {
            QVERIFY(m_window->isMaximized());
            QCOMPARE(m_window->screen()->size(), kLaptopScreen);
        }();
        m_window->setGeometry(kMaximizedRoom);
    } else {
        m_window->showNormal();
        m_window->resize(kFirstSize);
        m_window->move(0, 0);
    }
    if (!testing::showActive(*m_window))
        return false;
    QApplication::processEvents();
    [&] { QCOMPARE(m_window->size(), maximized ? kMaximizedRoom.size() : kFirstSize); }();
    return !QTest::currentTestFailed();
}

Form* TestFormsWholeMaximized::openNode(const QString& key, const QString& form)
{
    testing::clickNode(*m_window->tree(), key);
    QApplication::processEvents();
    Form* opened = FormManager::instance().find(form);
    return opened && opened->isVisible() ? opened : nullptr;
}

QStringList TestFormsWholeMaximized::unseenInTheArea(Form* form, const QString& tag)
{
    QStringList unseen;
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub)
        return {QStringLiteral("not inside the main window")};
    QWidget* viewport = area()->viewport();
    if (!viewport->rect().contains(sub->geometry()))
        unseen << QStringLiteral("the window %1 in the area %2").arg(testing::rectText(sub->geometry()), testing::rectText(viewport->rect()));
    if (area()->horizontalScrollBar()->isVisible())
        unseen << QStringLiteral("the area scrolls sideways");
    if (area()->verticalScrollBar()->isVisible())
        unseen << QStringLiteral("the area scrolls up and down");
    unseen << testing::unseenOnForm(form);

    auto* tabs = form->findChild<QTabWidget*>();
    const int pages = tabs ? tabs->count() : 1;
    for (int page = 0; page < pages; ++page) {
        if (tabs)
            tabs->setCurrentIndex(page);
        QApplication::processEvents();
        const QString picture = QStringLiteral("inteiro-%1-%2x%3-pagina%4.png")
                                    .arg(pictureName(tag))
                                    .arg(m_window->width())
                                    .arg(m_window->height())
                                    .arg(page + 1);
        if (!testing::saveScreenshot(*m_window, picture))
            unseen << QStringLiteral("no picture of page %1").arg(page + 1);
    }
    if (tabs)
        tabs->setCurrentIndex(0);
    return unseen;
}

void TestFormsWholeMaximized::everyFormIsLookedAt()
{
    app::registerAllForms();
    QStringList looked;
    for (const Opening& opening : openings())
        looked << opening.window;
    for (const QString& form : FormManager::instance().registeredForms())
        QVERIFY2(looked.contains(form), qPrintable(form));
}

void TestFormsWholeMaximized::windowShowsWhole_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("exercise");
    for (const Opening& opening : openings())
        QTest::newRow(qPrintable(opening.tag)) << opening.how << opening.window << opening.exercise;
}

void TestFormsWholeMaximized::windowShowsWhole()
{
    QFETCH(QString, how);
    QFETCH(QString, window);
    QFETCH(QString, exercise);
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    QVERIFY(openMainWindow(exercise));
    // An issue for the open-issue report to list.
    testing::pendency::addIssue(QStringLiteral("frmSaude"), QStringLiteral("A"), QStringLiteral("00"),
                                QStringLiteral("000"), 1, QStringLiteral("1.4.1"), QStringLiteral("Saúde"),
                                QStringLiteral("Informe o número de leitos."), QStringLiteral("Saúde"));

    // A window of its own (a picker, the back-up form, a preview): read
    // while it is up, then closed as the clerk closes it.
    QStringList unseen;
    QString seen;
    m_env->dialogs().answerModal([&](QWidget& w) {
        if (!QTest::qWaitForWindowExposed(&w, testing::kWindowDeadline))
            unseen << QStringLiteral("never shown");
        QApplication::processEvents();
        seen = w.objectName();
        unseen << unseenOnTheDesktop(w);
        if (!testing::saveScreenshot(w, QStringLiteral("inteiro-%1.png").arg(pictureName(tag))))
            unseen << QStringLiteral("no picture");
        if (auto* cancel = w.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")))
            QTest::mouseClick(cancel, Qt::LeftButton);
        return 0;
    });

    if (how.startsWith(u'F') || how.startsWith(u'P')) {
        Form* opened = openNode(how, window);
        QVERIFY2(opened, qPrintable(window));
        seen = window;
        unseen = unseenInTheArea(opened, tag);
    } else if (how.startsWith(u"mnu")) {
        auto* action = m_window->findChild<QAction*>(how);
        QVERIFY2(action, qPrintable(how));
        action->trigger();
        QApplication::processEvents();
        if (Form* opened = FormManager::instance().find(window)) {
            seen = window;
            unseen = unseenInTheArea(opened, tag);
        }
    } else if (how == u"frmMunicipios") {
        FormManager::instance().showModal(FormManager::instance().form(how));
    } else if (how == u"cmdListaBancos") {
        Form* general = openNode(QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
        QVERIFY(general);
        auto* button = general->findChild<QPushButton*>(how);
        QVERIFY(button);
        auto* tabs = general->findChild<QTabWidget*>();
        for (int page = 0; page < tabs->count() && !button->isVisible(); ++page)
            tabs->setCurrentIndex(page);
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (how == u"sscmdOk") {
        // The print menu's first part, previewed.
        m_window->findChild<QAction*>(QStringLiteral("mnuFormImprimir"))->trigger();
        Form* menu = FormManager::instance().find(QStringLiteral("frmMenuImpressao"));
        QVERIFY(menu);
        menu->findChild<platform::CheckBox*>(QStringLiteral("chkParteQuestionario_0"))->setValue(1);
        QTest::mouseClick(menu->findChild<QPushButton*>(how), Qt::LeftButton);
    }
    if (window == u"dtrptPendencias") {
        // The report is a window beside the main window.
        QWidget* report = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == window && top->isVisible())
                report = top;
        }
        QVERIFY2(report, qPrintable(m_env->dialogs().messageTexts().join(u'\n')));
        QVERIFY(QTest::qWaitForWindowExposed(report, testing::kWindowDeadline));
        QApplication::processEvents();
        seen = window;
        unseen << unseenOnTheDesktop(*report);
        QVERIFY(testing::saveScreenshot(*report, QStringLiteral("inteiro-%1.png").arg(pictureName(tag))));
        report->close();
    }
    QCOMPARE(seen, window);
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
}

void TestFormsWholeMaximized::addressFormShowsPostcodeAndCloseBox_data()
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

void TestFormsWholeMaximized::addressFormShowsPostcodeAndCloseBox()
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

void TestFormsWholeMaximized::economicHeaderShowsWhole_data()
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

void TestFormsWholeMaximized::economicHeaderShowsWhole()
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

void TestFormsWholeMaximized::telephoneListShowsItsColumnsOnly_data()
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

void TestFormsWholeMaximized::telephoneListShowsItsColumnsOnly()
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
    if (!testing::wholeRunOnX(argv, kLaptopScreen))
        return 1;
    QApplication app(argc, argv);
    TestFormsWholeMaximized test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formswholemaximized.moc"
