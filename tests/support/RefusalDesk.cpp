/*
 * Drives one test about a value a box refuses: the tables of boxes (kRefusals) and doors (kDoors),
 * helpers that read what a box shows and what the database holds, and the RefusalDesk steps. A
 * test calls manageDesktop() once, then startRefusalDesk() before each case and endRefusalDesk()
 * after it. Within a case it calls openAtTheBox(), types the row's keys, then endTheForm() and
 * settled(), then refusedOnce(), then mendsOrEmpties(). m_form and m_box are QPointers set by
 * openAtTheBox(), so each becomes null once its widget is destroyed, and the later steps rely on
 * that.
 */
#include "support/RefusalDesk.h"

#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/dialogs/Translations.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TabStrip.h"
#include "platform/widgets/TreeView.h"
#include "support/FocusMoves.h"
#include "support/MainWindowClicks.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <iterator>

namespace testing {

namespace {

// One row per box, indexed by int from refusedValueRow(). In the date box row the clerk types
// "5/10/08" on page 4 and the box shows "05/10/08". Typing "5/10/2008" over it stores
// "05/10/2008", and BackSpace leaves "<Null>" stored. In the picker row emptied is nullptr, so
// mendsOrEmpties() expects the date the picker held before she typed.
const Refusal kRefusals[] = {
    {"date box", "F011", "frmInformacoesGerais", "txtDataBasePopulacaoUrbana", 4, "5/10/08", "05/10/08",
     "A data deve estar no formato: DD/MM/AAAA", "SELECT DataBasePopulacaoUrbana FROM DadosGerais", "5/10/2008",
     "05/10/2008", "BackSpace", "<Null>"},
    {"date picker", "F013", "frmEducacao", "dtpckrDataLeiFundoMunicipal", 0, "31/02/2008", "31/02/2008",
     "Data inválida !", "SELECT DataLeiFundoMunicipal FROM Educacao", "15/03/2005", "15/03/2005", "Escape",
     nullptr},
    {"C.N.P.J.", "F0411", "frmEndereco", "txtCNPJ", 0, "11222333000182", "11222333000182",
     "Nº do C.N.P.J. inválido!", "SELECT CNPJ FROM OrgaoInformacao WHERE CodigoTipoOrgao = '01'", "11444777000161",
     "11444777000161", "BackSpace", ""},
};

/// The C.N.P.J. of the city hall stored before the clerk opens its address.
const QString kStoredCnpj = QStringLiteral("11222333000181");

// What the three doors that leave the program must show afterwards, compared as the whole of
// shownText() by mendsOrEmpties().
const QString kLeaveQuestion = QStringLiteral("message: Deseja sair do sistema?");
// What the Exercício door must show afterwards.
const QString kExercisePicker = QStringLiteral("modal: frmExercicio");
// Shown afterwards by both the backup door and the restore door.
const QString kCopyWindow = QStringLiteral("modal: frmCopiaRestauracao");

// One row for each of the 15 Door values, each value appearing once, so doorRow() always finds a
// row. An empty shownAfter means nothing may be shown after the form ends. The Pendências row sets
// anyShownAfter, so its shown text goes unchecked. opens names a form that must be open
// afterwards.
const DoorRow kDoors[] = {
    {"Ctrl+F4", Door::CtrlF4, {}, false, nullptr},
    {"Ctrl+W", Door::CtrlW, {}, false, nullptr},
    {"Ctrl+F4 from the tree", Door::CtrlF4FromTheTree, {}, false, nullptr},
    {"its close box", Door::CloseBox, {}, false, nullptr},
    {"Fechar of its window's menu", Door::WindowMenuClose, {}, false, nullptr},
    {"another node of the tree", Door::AnotherNode, {}, false, "frmServicosPublicos"},
    {"Imprimir of the tool bar", Door::PrintButton, {}, false, "frmMenuImpressao"},
    {"Gerar arquivo of the menu", Door::GenerateFileMenu, {}, false, "frmExportaTXT"},
    {"Pendências of the tool bar", Door::OpenIssuesButton, {}, true, nullptr},
    {"Exercício of the tool bar", Door::ExerciseButton, kExercisePicker, false, nullptr},
    {"Gravar cópia of the menu", Door::BackupMenu, kCopyWindow, false, nullptr},
    {"Restaurar cópia of the tool bar", Door::RestoreButton, kCopyWindow, false, nullptr},
    {"Alt+F4", Door::AltF4, kLeaveQuestion, false, nullptr},
    {"the main window's close box", Door::MainCloseBox, kLeaveQuestion, false, nullptr},
    {"Sair of the menu", Door::ExitMenu, kLeaveQuestion, false, nullptr},
};

// Marker returned by stored() for a NULL column, so that a missing value compares differently from
// an empty string.
const QString kNull = QStringLiteral("<Null>");

}  // namespace

// Spans the whole array. The row index a data row carries must be below its size of 3.
std::span<const Refusal> refusals()
{
    return kRefusals;
}

// Spans all 15 rows, in the order in which the tests list the doors.
std::span<const DoorRow> doors()
{
    return kDoors;
}

// Linear search by enumerator value. Every Door has a row in kDoors, so the assertion holds for
// any valid value.
const DoorRow& doorRow(Door door)
{
    const auto row = std::find_if(std::begin(kDoors), std::end(kDoors), [door](const DoorRow& d) { return d.door == door; });
    Q_ASSERT(row != std::end(kDoors));
    return *row;
}

// For a DatePicker, reads the text of its inner line edit: what was typed, not the value it holds
// (see heldByPicker()). Any other widget is read through its "text" property, which gives an empty
// string when the widget has none.
QString shownIn(QWidget* box)
{
    if (auto* picker = qobject_cast<platform::DatePicker*>(box))
        return picker->findChild<QLineEdit*>()->text();
    return box->property("text").toString();
}

// Runs a query that reads one value. A NULL result becomes "<Null>", and anything else is
// converted with toString().
QString stored(const char* sql)
{
    const QVariant value = frame::db().scalar(QString::fromUtf8(sql));
    return value.isNull() ? kNull : value.toString();
}

QString storedNull()
{
    return kNull;
}

RefusalDesk::RefusalDesk() = default;
RefusalDesk::~RefusalDesk() = default;

// QVERIFY returns from the function it appears in, so the checks run in a lambda that returns
// void. The method then reports the result through QTest::currentTestFailed(). The later bool
// methods follow the same pattern.
bool RefusalDesk::manageDesktop()
{
    [&] {
        m_windowManager = std::make_unique<WindowManager>();
        QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
        QVERIFY(platform::installQtTranslations().isEmpty());
    }();
    return !QTest::currentTestFailed();
}

// startDesk() must succeed before the INSERTs. The rows use the current municipality and exercise
// from g(), so that queries filtered by them find these rows.
bool RefusalDesk::startRefusalDesk()
{
    if (!startDesk())
        return false;
    // The general information stored once, which the other nodes ask for,
    // and the city hall with its C.N.P.J.
    using frame::g;
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {g().gCodigoMunicipio, g().gAnoExercicio});
    frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                                    "SequenciaOrgao, CNPJ) VALUES (?, ?, '01', '001', ?)"),
                     {g().gCodigoMunicipio, g().gAnoExercicio, kStoredCnpj});
    m_window->MDIForm_Activate();
    // She reads every box and presses Enter; a window a command opens she
    // closes with Escape.
    m_boxes = std::make_unique<BoxAnswerer>();
    m_windows = std::make_unique<WindowEscaper>();
    return true;
}

// The answerer and the escaper are destroyed before endDesk() tears the desk down.
void RefusalDesk::endRefusalDesk()
{
    m_boxes.reset();
    m_windows.reset();
    endDesk();
}

// showNormal() is called only when a normal window is wanted. The wait ends once Qt's state, the
// window manager's state and keyboard focus all agree.
bool RefusalDesk::mainWindowIn(bool maximized)
{
    [&] {
        // It opens maximized.
        if (!maximized)
            m_window->showNormal();
        QVERIFY2(waitFor([&] {
                     return m_window->isMaximized() == maximized && maximizedByWindowManager(*m_window) == maximized
                         && keysGoTo(*m_window);
                 }, kWindowDeadline),
                 maximized ? "the main window is not maximized" : "the main window is still maximized");
    }();
    return !QTest::currentTestFailed();
}

// When the box's page is not current, its tab is clicked and the code waits for the page to
// change. The box is then found by object name, and the code waits until keys reach the main
// window.
bool RefusalDesk::openAtTheBox(const Refusal& refusal)
{
    [&] {
        m_form = openThroughNodeOnScreen(*m_window, QString::fromLatin1(refusal.node),
                                          QString::fromLatin1(refusal.form));
        QVERIFY(m_form);
        auto* pages = m_form->findChild<platform::TabControl*>();
        QVERIFY(pages);
        if (pages->currentPage() != refusal.page) {
            QVERIFY(clickOn(*pages->tabBar(), platform::tabRectOf(pages->tabBar(), refusal.page).center()));
            QVERIFY(waitFor([&] { return pages->currentPage() == refusal.page; }, kWindowDeadline));
        }
        m_box = m_form->findChild<QWidget*>(QString::fromLatin1(refusal.box));
        QVERIFY2(m_box, refusal.box);
        QVERIFY(focusInto(m_box));
        QVERIFY(waitFor([&] { return keysGoTo(*m_window); }, kWindowDeadline));
    }();
    return !QTest::currentTestFailed();
}

// valueText() is the date the picker keeps when its text is emptied. It is recorded before typing
// and passed as heldBefore.
QString RefusalDesk::heldByPicker() const
{
    auto* picker = qobject_cast<platform::DatePicker*>(m_box.data());
    return picker ? picker->valueText() : QString();
}

// A form shown in the MDI area has a QMdiSubWindow as its parent. A null form, or a form with any
// other parent, gives nullptr.
QMdiSubWindow* RefusalDesk::windowOf(const QWidget* form)
{
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

// Each Door maps to one key, click or menu path. Nothing here waits for the effect, which
// settled() does. When the form has no subwindow, CloseBox and WindowMenuClose return false.
bool RefusalDesk::endTheForm(Door door)
{
    const auto menu = [this](std::initializer_list<const char*> path) {
        QStringList names;
        for (const char* name : path)
            names << QString::fromLatin1(name);
        return clickMenuCommand(*m_window, names);
    };
    const auto toolButton = [this](const char* name) { return clickToolButton(*m_window, QString::fromLatin1(name)); };
    QMdiSubWindow* window = windowOf(m_form);
    switch (door) {
    case Door::CtrlF4:
        return pressKey(QStringLiteral("ctrl+F4"));
    case Door::CtrlW:
        return pressKey(QStringLiteral("ctrl+w"));
    case Door::CtrlF4FromTheTree: {
        // A click on a blank of the tree first, below its nodes.
        platform::TreeView* tree = m_window->tree();
        // Horizontal centre, 4 px above the bottom of the viewport. A 200×300 viewport gives (100,
        // 296). If a node sits there, the step fails before clicking, so a node is never selected
        // by mistake.
        const QPoint blank(tree->viewport()->width() / 2, tree->viewport()->height() - 4);
        return !tree->indexAt(blank).isValid() && clickOn(*tree->viewport(), blank)
            && waitFor([tree] { return tree->hasFocus(); }, kWindowDeadline) && pressKey(QStringLiteral("ctrl+F4"));
    }
    case Door::CloseBox:
        return window && clickTitleBarButton(*window, QStyle::SC_TitleBarCloseButton);
    case Door::WindowMenuClose: {
        QMenu* commands = window ? openWindowMenu(*window) : nullptr;
        // Fechar is the last of the window's commands.
        return commands && clickMenuEntry(*commands, commands->actions().constLast());
    }
    case Door::AnotherNode:
        // Clicks node F012, which the kDoors row expects to open frmServicosPublicos.
        return clickNodeOnScreen(*m_window->tree(), QStringLiteral("F012"));
    case Door::PrintButton:
        return toolButton("ImprimirDados");
    case Door::GenerateFileMenu:
        return menu({"mnuFormulario", "mnuFormGerarArquivo"});
    case Door::OpenIssuesButton:
        return toolButton("VerificarPendencia");
    case Door::ExerciseButton:
        return toolButton("MudarExercicio");
    case Door::BackupMenu:
        return menu({"mnuFerramentas", "mnuFerrSeguranca", "mnuFerrSegurancaGravar"});
    case Door::RestoreButton:
        return toolButton("RestaurarCopia");
    case Door::AltF4:
        return pressKey(QStringLiteral("alt+F4"));
    case Door::MainCloseBox:
        return clickFrameCloseBox(*m_window);
    case Door::ExitMenu:
        return menu({"mnuFormulario", "mnuFormSair"});
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// The first wait needs no modal widget and an active window that takes the keys. inputHandled()
// then confirms that the trailing input arrived, and the modal check is repeated in case a box
// opened meanwhile. letEventsRun() runs after the result is fixed and does not change it.
bool RefusalDesk::settled()
{
    // A command's box or window comes and goes within the wait; the Shift
    // the wait ends with comes to the program after all of it.
    const bool back = waitFor([] {
        return !QApplication::activeModalWidget() && QApplication::activeWindow()
            && keysGoTo(*QApplication::activeWindow());
    }, kWindowDeadline);
    const bool handled = back && inputHandled() && !QApplication::activeModalWidget();
    letEventsRun();
    return handled;
}

void RefusalDesk::readsTheBox()
{
    // Clearing the record makes the later shownText() hold only what appears after this step.
    // Waiting past the double-click interval keeps the next click from pairing with the previous
    // one.
    m_dialogs->shown.clear();
    waitPastDoubleClick();
}

// A failed check returns from this function only, so callers must check
// QTest::currentTestFailed(). The focus may sit in a child of the box, such as a picker's line
// edit.
void RefusalDesk::keptInTheBox(QWidget* form, QWidget* box, int page, const QString& shown)
{
    QVERIFY2(form, "the form was closed");
    QVERIFY2(!windowOf(form)->isMinimized(), "the form's window is still minimized");
    QVERIFY2(form->isVisible(), "the form was closed");
    QCOMPARE(m_window->findChild<QMdiArea*>()->activeSubWindow(), windowOf(form));
    QCOMPARE(form->findChild<platform::TabControl*>()->currentPage(), page);
    QVERIFY(waitFor([this] { return keysGoTo(*m_window); }, kWindowDeadline));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused && box->isAncestorOf(focused),
             qPrintable(QStringLiteral("the focus is in %1").arg(focused ? focused->objectName() : QStringLiteral("nothing"))));
    QCOMPARE(shownIn(box), shown);
}

bool RefusalDesk::refusedOnce(const Refusal& refusal, const QString& storedBefore)
{
    [&] {
        // The record was empty before the door was used, so an exact match means this one message
        // was shown, and shown once.
        QCOMPARE(m_dialogs->shownText(), QStringLiteral("message: ") + QString::fromUtf8(refusal.message));
        keptInTheBox(m_form, m_box, refusal.page, QString::fromLatin1(refusal.shown));
        // Failures inside keptInTheBox() do not stop this lambda, so the remaining checks are
        // skipped here.
        if (QTest::currentTestFailed())
            return;
        // Nothing else happened: no form opened or closed, the exercise and
        // the program as they were, nothing stored.
        QCOMPARE(openForms(), QStringList{QString::fromLatin1(refusal.form)});
        QCOMPARE(frame::g().gAnoExercicio, QStringLiteral("2008"));
        QCOMPARE(m_env->endCount(), 0);
        QVERIFY(m_window->isVisible());
        QCOMPARE(stored(refusal.storedSql), storedBefore);
    }();
    return !QTest::currentTestFailed();
}

// readsTheBox() clears the record and breaks any double click. The clerk types the mend or presses
// the empty key, then ends the form through the same door. The form must then be gone (m_form
// null), and the row's shown text, opened form, program state and stored value must all match.
bool RefusalDesk::mendsOrEmpties(const Refusal& refusal, Next next, Door door, const QString& heldBefore)
{
    [&] {
        const DoorRow& d = doorRow(door);
        readsTheBox();
        if (next == Next::Mends)
            QVERIFY(typeText(QString::fromLatin1(refusal.mend)));
        else
            QVERIFY(pressKey(QString::fromLatin1(refusal.empty)));
        QVERIFY(inputHandled());
        QVERIFY(endTheForm(door));
        QVERIFY(settled());
        QVERIFY2(!m_form, qPrintable(QStringLiteral("the form is still open; shown: ") + m_dialogs->shownText()));
        if (!d.anyShownAfter)
            QCOMPARE(m_dialogs->shownText(), d.shownAfter);
        if (d.opens)
            QVERIFY2(frame::FormManager::instance().isOpen(QString::fromLatin1(d.opens)), d.opens);
        QCOMPARE(m_env->endCount(), 0);
        // A null emptied marks the picker row, which keeps its held date. For example, if the
        // picker held 15/03/2005 before typing, that value is expected.
        const QString emptied = refusal.emptied ? QString::fromUtf8(refusal.emptied) : heldBefore;
        QCOMPARE(stored(refusal.storedSql), next == Next::Mends ? QString::fromLatin1(refusal.mended) : emptied);
    }();
    return !QTest::currentTestFailed();
}

// Sorted so that comparisons do not depend on the order in which forms were opened.
QStringList RefusalDesk::openForms() const
{
    QStringList names = frame::FormManager::instance().openForms();
    names.sort();
    return names;
}

}  // namespace testing
