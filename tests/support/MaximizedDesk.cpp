/*
 * Builds a test desk at the laptop screen's size and reports what of each window a clerk opens is
 * not whole on screen, saving a picture of each page. startDesk makes the program's test
 * environment. openMainWindow fills it with general data and one body of each annexed kind, then
 * opens the main window maximized or at its first size. openNode clicks a tree node;
 * unseenInTheArea and unseenOnTheDesktop gather the complaints that the row checks. treeOpenings
 * builds the rows from a tree made apart from any window.
 */
#include "support/MaximizedDesk.h"

#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "frame/NavigationRoutes.h"
#include "frame/NavigationTree.h"
#include "platform/db/Database.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/TreeView.h"
#include "support/AnnexedBody.h"
#include "support/ClerkView.h"
#include "support/PendencyFixture.h"
#include "support/Screenshot.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <utility>

using frame::Form;
using frame::FormManager;

namespace testing {

namespace {

/// What is not whole of a window of its own: it lies on the screen, and
/// with the title bar a desktop gives it, it is no larger than the screen
/// above the task bar (where the desktop then places it is its own).
QStringList unseenOnTheDesktop(QWidget& window)
{
    QStringList unseen;
    const QRect screen = window.screen()->availableGeometry();
    if (!screen.contains(window.frameGeometry()))
        unseen << QStringLiteral("the window %1 on the screen %2").arg(rectText(window.frameGeometry()), rectText(screen));
    // The frame gets a title bar's height added because the display has no window manager to draw
    // one. A 1366x700 frame becomes 1366x730, over the 1366x728 desktop, so it is reported.
    const QSize framed = window.frameGeometry().size() + QSize(0, kTitleBar);
    const QSize desktop = kLaptopScreen - QSize(0, kTaskBar);
    if (framed.width() > desktop.width() || framed.height() > desktop.height())
        unseen << QStringLiteral("the window %1x%2 with its title bar, the desktop %3x%4")
                      .arg(framed.width())
                      .arg(framed.height())
                      .arg(desktop.width())
                      .arg(desktop.height());
    // The form-level checks of unseenOnForm follow the window's own.
    return unseen + unseenOnForm(&window);
}

/// An issue for the open-issue report to list.
void addAnIssue()
{
    pendency::addIssue(QStringLiteral("frmSaude"), QStringLiteral("A"), QStringLiteral("00"), QStringLiteral("000"), 1,
                       QStringLiteral("1.4.1"), QStringLiteral("Saúde"), QStringLiteral("Informe o número de leitos."),
                       QStringLiteral("Saúde"));
}

}  // namespace

QString bodyKey(const frame::AnnexKind& kind)
{
    // The body code "001" is the one openMainWindow stores for each kind, so the node key built
    // here names a body the database holds.
    return kind.newBodyKey + kind.codigoTipoOrgao + QStringLiteral("001");
}

QList<WindowOpening> treeOpenings()
{
    // A tree that no window shows, filled as the main window fills its own, only to list its keys
    // and captions.
    platform::TreeView tree;
    frame::addFixedNodes(tree);
    for (const frame::AnnexKind& kind : frame::annexKinds())
        frame::addBodyNodes(tree, kind.parentKey, bodyKey(kind), kind.kindName);
    // Each node with the part of the tree (its top node) it lies in.
    QList<std::pair<QString, QString>> nodes;
    // Each node gets the top node it descends from. At the top level `part` is empty, so a top
    // node is its own part and passes itself down to its children.
    std::function<void(const QString&, const QString&)> walk = [&](const QString& key, const QString& part) {
        for (const QString& child : tree.childKeys(key)) {
            nodes.append({child, part.isEmpty() ? child : part});
            walk(child, part.isEmpty() ? child : part);
        }
    };
    walk(QString(), QString());

    QList<WindowOpening> all;
    for (const QString& exercise : {QStringLiteral("2008"), QStringLiteral("2009")}) {
        for (const auto& [key, part] : nodes) {
            // The P04 part is listed only for the first exercise.
            if (exercise != u"2008" && part == u"P04")
                continue;
            QString form;
            if (const frame::Route* route = frame::routeOf(key)) {
                form = QString::fromUtf16(route->form);
                // P02 opens another form in the exercises after the first.
                if (key == u"P02" && exercise.toInt() > 2008)
                    form = QStringLiteral("frmEconomicoFinanceiroApos2009");
            } else if (key.size() == 12 && key.right(1).toInt() >= 1 && key.right(1).toInt() <= 7) {
                // A 12-character key with no route, ending in a digit from 1 to 7, is a body's
                // child node: a key ending in 3 opens bodyChildForm(3).
                form = frame::bodyChildForm(key.right(1).toInt());
            }
            if (!form.isEmpty()) {
                const QString parent = tree.text(tree.parentKey(key));
                const QString path =
                    parent.isEmpty() ? tree.text(key) : parent + QStringLiteral(" / ") + tree.text(key);
                // Nodes that open no form are skipped. A tag reads "exercise key parent /
                // caption", or "exercise key caption" for a top node.
                all << WindowOpening{exercise + QLatin1Char(' ') + key + QLatin1Char(' ') + path, key, form, exercise};
            }
        }
    }
    return all;
}

QString pictureName(const QString& tag)
{
    QString name = tag;
    // Each run of other characters becomes one hyphen: "x P02 A / B" gives "x-P02-A-B".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    return name;
}

QRect placeIn(const QWidget* w, const QWidget* in)
{
    // Qt's mapTo needs `in` to be an ancestor of `w`.
    return QRect(w->mapTo(in, QPoint(0, 0)), w->size());
}

MaximizedDesk::MaximizedDesk() = default;
MaximizedDesk::~MaximizedDesk() = default;

void MaximizedDesk::startDesk()
{
    m_env = std::make_unique<TestEnvironment>();
}

void MaximizedDesk::endDesk()
{
    // Window and forms go first, and their deferred deletions run before the environment is
    // dropped. Clearing the exercise keeps mainWindowKeptFor from reusing anything.
    m_window.reset();
    FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
    m_exercise.clear();
}

bool MaximizedDesk::mainWindowKeptFor(const QString& exercise)
{
    // Same exercise: the window is only made active again, and no second issue is added.
    if (m_window && m_exercise == exercise)
        return showActive(*m_window);
    endDesk();
    startDesk();
    if (!openMainWindow(exercise))
        return false;
    addAnIssue();
    return true;
}

void MaximizedDesk::closeForms()
{
    FormManager& manager = FormManager::instance();
    // Unloads work through deferred deletions, which are run here. A form still open after that
    // ends the whole desk.
    for (const QString& name : manager.openForms())
        manager.unload(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!manager.openForms().isEmpty())
        endDesk();
}

bool MaximizedDesk::openMainWindow(const QString& exercise, bool maximized)
{
    m_env->selectMunicipality(QStringLiteral("1001"), exercise);
    app::registerAllForms();
    // The general-data row takes the municipality and exercise held in the program's globals.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    for (const frame::AnnexKind& kind : frame::annexKinds())
        addAnnexedBody(kind.codigoTipoOrgao, QStringLiteral("001"),
                                kind.kindName.toUpper() + QStringLiteral(" MUNICIPAL DE ÁGUAS CLARAS"));
    // The advice some forms give on entering a page is answered OK.
    m_env->dialogs().allowUnscriptedOk();
    m_window.reset(frame::MdiZUVO::open());
    if (maximized) {
        [&] {
            QVERIFY(m_window->isMaximized());
            QCOMPARE(m_window->screen()->size(), kLaptopScreen);
        }();
        // The room inside a frame: 1366x698 starting 30 pixels down, above the 40-pixel task bar.
        m_window->setGeometry(kMaximizedRoom);
    } else {
        m_window->showNormal();
        m_window->resize(kFirstSize);
        m_window->move(0, 0);
    }
    m_exercise = exercise;
    if (!showActive(*m_window))
        return false;
    QApplication::processEvents();
    [&] { QCOMPARE(m_window->size(), maximized ? kMaximizedRoom.size() : kFirstSize); }();
    return !QTest::currentTestFailed();
}

Form* MaximizedDesk::openNode(const QString& key, const QString& form)
{
    clickNode(*m_window->tree(), key);
    QApplication::processEvents();
    // Only a form that is both found and visible counts as opened.
    Form* opened = FormManager::instance().find(form);
    return opened && opened->isVisible() ? opened : nullptr;
}

QStringList MaximizedDesk::unseenInTheArea(Form* form, const QString& tag)
{
    QStringList unseen;
    // A form hosted in the area has a sub-window as its parent; a form without one is reported and
    // not checked further.
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub)
        return {QStringLiteral("not inside the main window")};
    QWidget* viewport = area()->viewport();
    if (!viewport->rect().contains(sub->geometry()))
        unseen << QStringLiteral("the window %1 in the area %2").arg(rectText(sub->geometry()), rectText(viewport->rect()));
    if (area()->horizontalScrollBar()->isVisible())
        unseen << QStringLiteral("the area scrolls sideways");
    if (area()->verticalScrollBar()->isVisible())
        unseen << QStringLiteral("the area scrolls up and down");
    unseen << unseenOnForm(form);

    auto* tabs = form->findChild<QTabWidget*>();
    // A form without tabs counts as one page. Each page is made current and events run so it
    // paints before its picture, for example "inteiro-tag-1366x698-pagina1.png". The first page is
    // selected again afterwards.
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
        if (!saveScreenshot(*m_window, picture))
            unseen << QStringLiteral("no picture of page %1").arg(page + 1);
    }
    if (tabs)
        tabs->setCurrentIndex(0);
    return unseen;
}

QMdiArea* MaximizedDesk::area() const
{
    // Found by object name; null when the window has no such area.
    return m_window->findChild<QMdiArea*>(QStringLiteral("mdiArea"));
}

void MaximizedDesk::treeFormShowsWhole(const QString& node, const QString& form)
{
    Form* opened = openNode(node, form);
    QVERIFY2(opened, qPrintable(form));
    const QStringList unseen = unseenInTheArea(opened, QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
}

void MaximizedDesk::windowShowsWhole(const QString& how, const QString& window)
{
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    // Always a fresh 2008 main window with an open issue, never the kept one.
    QVERIFY(openMainWindow(QStringLiteral("2008")));
    addAnIssue();

    // A window of its own (a picker, the back-up form, a preview): read
    // while it is up, then closed as the clerk closes it.
    QStringList unseen;
    QString seen;
    // Runs when the window opens as a modal. It waits until the window is exposed, records its
    // name and checks, saves a picture, then closes it with its cancel button when it has one.
    m_env->dialogs().answerModal([&](QWidget& w) {
        if (!QTest::qWaitForWindowExposed(&w, kWindowDeadline))
            unseen << QStringLiteral("never shown");
        QApplication::processEvents();
        seen = w.objectName();
        unseen << unseenOnTheDesktop(w);
        if (!saveScreenshot(w, QStringLiteral("inteiro-%1.png").arg(pictureName(tag))))
            unseen << QStringLiteral("no picture");
        if (auto* cancel = w.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")))
            QTest::mouseClick(cancel, Qt::LeftButton);
        return 0;
    });

    // A menu entry whose form lands in the area is checked here, and that check replaces anything
    // gathered so far. The other ways only open a modal, which the handler above checks.
    if (how.startsWith(u"mnu")) {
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
        // Pages are turned until the button shows, from the first page on.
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
        // The last visible top-level window with the report's name is the one checked.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == window && top->isVisible())
                report = top;
        }
        QVERIFY2(report, qPrintable(m_env->dialogs().messageTexts().join(u'\n')));
        QVERIFY(QTest::qWaitForWindowExposed(report, kWindowDeadline));
        QApplication::processEvents();
        seen = window;
        unseen << unseenOnTheDesktop(*report);
        QVERIFY(saveScreenshot(*report, QStringLiteral("inteiro-%1.png").arg(pictureName(tag))));
        report->close();
    }
    // Whichever path saw the window must have recorded its name, so a window that never opened
    // fails here.
    QCOMPARE(seen, window);
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
}

}  // namespace testing
