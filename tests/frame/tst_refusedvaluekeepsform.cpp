// A value a box refuses is never dropped without a word when its form
// ends. Whatever ends the form (Ctrl+F4 and Ctrl+W from the box or from the
// navigation tree, its close box, its window's own menu, another node of the
// tree, a command of the tool bar or the menus that closes the forms,
// another exercise, a back-up or a restore, the program's end by Alt+F4, by
// the main window's close box or by its menu), a date the date box refuses,
// a date the date picker refuses and a C.N.P.J. that is none are told once,
// with the box's own message; the form stays open, in front, on that box's
// page with the clerk in the box and what she typed in it; nothing of it is
// stored, no other form is closed and what wanted to end it does not
// happen. She then mends the value or empties it and ends the form the same
// way: what she gave is stored and the command goes on. Everything runs in
// the real main window with Qt's real boxes, the forms opened from its tree,
// on a virtual X display managed by a real window manager (openbox); the
// keys and clicks go through the X server (xdotool).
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
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FocusMoves.h"
#include "support/MainWindowClicks.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <memory>

using frame::FormManager;
using frame::g;
using testing::keysGoTo;
using testing::waitFor;
using testing::WindowManager;

namespace {

const QSize kScreen(1366, 768);
const QString kNull = QStringLiteral("<Null>");

/// A box whose leave rule refuses a value, as the clerk reaches it from the
/// tree, and what she does there.
struct Refusal {
    const char* tag;
    const char* node;
    const char* form;
    const char* box;
    int page;              // from 0
    const char* keys;      // what she types
    const char* shown;     // how the box shows it
    const char* message;   // the box's own refusal
    const char* storedSql;
    const char* mend;      // what she types over it next
    const char* mended;    // what is stored then
    const char* empty;     // the key that empties the box
    const char* emptied;   // what is stored then; null: the date the picker held before she typed
};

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

/// The ways a clerk ends a form.
enum class Door {
    CtrlF4,
    CtrlW,
    CtrlF4FromTheTree,
    CloseBox,
    WindowMenuClose,
    AnotherNode,
    PrintButton,
    GenerateFileMenu,
    OpenIssuesButton,
    ExerciseButton,
    BackupMenu,
    RestoreButton,
    AltF4,
    MainCloseBox,
    ExitMenu,
};

const QString kLeaveQuestion = QStringLiteral("message: Deseja sair do sistema?");
const QString kExercisePicker = QStringLiteral("modal: frmExercicio");
const QString kCopyWindow = QStringLiteral("modal: frmCopiaRestauracao");

/// A way of ending a form and what it does once the form has ended.
struct DoorRow {
    const char* tag;
    Door door;
    QString shownAfter;  // what the program shows then (each closed or answered as the clerk does)
    bool anyShownAfter;  // it may show anything
    const char* opens;   // the form it opens then
};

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

/// What she does once the box refused her value.
enum class Next { Mends, Empties };

/// What a box shows: a picker its text as typed, a text box its text.
QString shownIn(QWidget* box)
{
    if (auto* picker = qobject_cast<platform::DatePicker*>(box))
        return picker->findChild<QLineEdit*>()->text();
    return box->property("text").toString();
}

QString stored(const char* sql)
{
    const QVariant value = frame::db().scalar(QString::fromUtf8(sql));
    return value.isNull() ? kNull : value.toString();
}

}  // namespace

Q_DECLARE_METATYPE(Next)

class TestRefusedValueKeepsForm : public QObject, private testing::DeskFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedValueKeepsTheForm_data();
    void refusedValueKeepsTheForm();
    void refusedValueBehindAnotherFormKeepsBoth_data();
    void refusedValueBehindAnotherFormKeepsBoth();
    void windowMenuShowsTheCloseKey();

private:
    /// The form of the row opened from the tree, the box's page shown and
    /// the clerk in the box, as with Tab; false (after the failed check)
    /// otherwise.
    bool openAtTheBox(const Refusal& refusal);
    QMdiSubWindow* windowOf(const QWidget* form) const
    {
        return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    }
    /// She ends the form she is in as the door does; false when the click
    /// or key did not reach the program.
    bool endTheForm(Door door);
    /// Waits until the program has had all of what she did and has the
    /// keys again, every box answered and every window it opened closed.
    bool settled();
    /// She reads the box told, and goes on: what is shown from then on is
    /// recorded afresh, and her next click is no second click of a double
    /// click.
    void readsTheBox()
    {
        m_dialogs->shown.clear();
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
    /// The form is open in front, on the box's page, the clerk in the box
    /// with what she typed; nothing of it is stored.
    void keptInTheBox(QWidget* form, QWidget* box, int page, const QString& shown);
    /// A box of `form` open to the clerk's click, shown in the main
    /// window's area where `front` does not cover it; null when none is.
    QWidget* uncoveredBox(QWidget& form, const QWidget& front) const;
    QStringList openForms() const
    {
        QStringList names = FormManager::instance().openForms();
        names.sort();
        return names;
    }

    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<testing::BoxAnswerer> m_boxes;
    std::unique_ptr<testing::WindowEscaper> m_windows;
    QPointer<frame::Form> m_form;
    QPointer<QWidget> m_box;
};

void TestRefusedValueKeepsForm::initTestCase()
{
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
    QVERIFY(platform::installQtTranslations().isEmpty());
}

void TestRefusedValueKeepsForm::init()
{
    QVERIFY(startDesk());
    // The general information stored once, which the other nodes ask for,
    // and the city hall with its C.N.P.J.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {g().gCodigoMunicipio, g().gAnoExercicio});
    frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                                    "SequenciaOrgao, CNPJ) VALUES (?, ?, '01', '001', ?)"),
                     {g().gCodigoMunicipio, g().gAnoExercicio, kStoredCnpj});
    m_window->MDIForm_Activate();
    // She reads every box and presses Enter; a window a command opens she
    // closes with Escape.
    m_boxes = std::make_unique<testing::BoxAnswerer>();
    m_windows = std::make_unique<testing::WindowEscaper>();
}

void TestRefusedValueKeepsForm::cleanup()
{
    m_boxes.reset();
    m_windows.reset();
    endDesk();
}

bool TestRefusedValueKeepsForm::openAtTheBox(const Refusal& refusal)
{
    [&] {
        m_form = testing::openThroughNodeOnScreen(*m_window, QString::fromLatin1(refusal.node),
                                                   QString::fromLatin1(refusal.form));
        QVERIFY(m_form);
        auto* pages = m_form->findChild<platform::TabControl*>();
        QVERIFY(pages);
        if (pages->currentPage() != refusal.page) {
            QVERIFY(testing::clickOn(*pages->tabBar(), platform::tabRectOf(pages->tabBar(), refusal.page).center()));
            QVERIFY(waitFor([&] { return pages->currentPage() == refusal.page; }, 10000));
        }
        m_box = m_form->findChild<QWidget*>(QString::fromLatin1(refusal.box));
        QVERIFY2(m_box, refusal.box);
        QVERIFY(testing::focusInto(m_box));
        QVERIFY(waitFor([&] { return keysGoTo(*m_window); }, 10000));
    }();
    return !QTest::currentTestFailed();
}

bool TestRefusedValueKeepsForm::endTheForm(Door door)
{
    const auto menu = [this](std::initializer_list<const char*> path) {
        QStringList names;
        for (const char* name : path)
            names << QString::fromLatin1(name);
        return testing::clickMenuCommand(*m_window, names);
    };
    const auto toolButton = [this](const char* name) {
        return testing::clickToolButton(*m_window, QString::fromLatin1(name));
    };
    QMdiSubWindow* window = windowOf(m_form);
    switch (door) {
    case Door::CtrlF4:
        return testing::pressKey(QStringLiteral("ctrl+F4"));
    case Door::CtrlW:
        return testing::pressKey(QStringLiteral("ctrl+w"));
    case Door::CtrlF4FromTheTree: {
        // A click on a blank of the tree first, below its nodes.
        platform::TreeView* tree = m_window->tree();
        const QPoint blank(tree->viewport()->width() / 2, tree->viewport()->height() - 4);
        return !tree->indexAt(blank).isValid() && testing::clickOn(*tree->viewport(), blank)
            && waitFor([tree] { return tree->hasFocus(); }, 10000) && testing::pressKey(QStringLiteral("ctrl+F4"));
    }
    case Door::CloseBox:
        return window && testing::clickTitleBarButton(*window, QStyle::SC_TitleBarCloseButton);
    case Door::WindowMenuClose: {
        QMenu* commands = window ? testing::openWindowMenu(*window) : nullptr;
        // Fechar is the last of the window's commands.
        return commands && testing::clickMenuEntry(*commands, commands->actions().constLast());
    }
    case Door::AnotherNode:
        return testing::clickNodeOnScreen(*m_window->tree(), QStringLiteral("F012"));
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
        return testing::pressKey(QStringLiteral("alt+F4"));
    case Door::MainCloseBox:
        return testing::clickFrameCloseBox(*m_window);
    case Door::ExitMenu:
        return menu({"mnuFormulario", "mnuFormSair"});
    }
    return false;
}

bool TestRefusedValueKeepsForm::settled()
{
    // A command's box or window comes and goes within the wait; the Shift
    // the wait ends with comes to the program after all of it.
    const bool back = waitFor([] {
        return !QApplication::activeModalWidget() && QApplication::activeWindow()
            && keysGoTo(*QApplication::activeWindow());
    }, 30000);
    const bool handled = back && testing::inputHandled() && !QApplication::activeModalWidget();
    testing::letEventsRun();
    return handled;
}

void TestRefusedValueKeepsForm::keptInTheBox(QWidget* form, QWidget* box, int page, const QString& shown)
{
    QVERIFY2(form && form->isVisible(), "the form was closed");
    QCOMPARE(m_window->findChild<QMdiArea*>()->activeSubWindow(), windowOf(form));
    QCOMPARE(form->findChild<platform::TabControl*>()->currentPage(), page);
    QVERIFY(waitFor([this] { return keysGoTo(*m_window); }, 10000));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused && box->isAncestorOf(focused),
             qPrintable(QStringLiteral("the focus is in %1").arg(focused ? focused->objectName() : QStringLiteral("nothing"))));
    QCOMPARE(shownIn(box), shown);
}

QWidget* TestRefusedValueKeepsForm::uncoveredBox(QWidget& form, const QWidget& front) const
{
    const auto onScreen = [](const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint()), widget.size()); };
    const QRect area = onScreen(*m_window->findChild<QMdiArea*>()->viewport());
    const QRect covered = onScreen(front);
    for (auto* box : form.findChildren<QLineEdit*>()) {
        const QPoint centre = onScreen(*box).center();
        if (box->isVisible() && box->isEnabled() && area.contains(centre) && !covered.contains(centre))
            return box;
    }
    return nullptr;
}

// ---- one form, every way of ending it ---------------------------------------

void TestRefusedValueKeepsForm::refusedValueKeepsTheForm_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("door");
    QTest::addColumn<Next>("next");
    // Every refusing box through every door; she mends the value through
    // half of them and empties it through the others, each door seeing both.
    for (int r = 0; r < int(std::size(kRefusals)); ++r) {
        for (int d = 0; d < int(std::size(kDoors)); ++d) {
            const Next next = (r + d) % 2 == 0 ? Next::Mends : Next::Empties;
            QTest::addRow("%s, %s, then %s", kRefusals[r].tag, kDoors[d].tag,
                          next == Next::Mends ? "mended" : "emptied")
                << r << d << next;
        }
    }
}

void TestRefusedValueKeepsForm::refusedValueKeepsTheForm()
{
    QFETCH(int, refusal);
    QFETCH(int, door);
    QFETCH(Next, next);
    const Refusal& r = kRefusals[refusal];
    const DoorRow& d = kDoors[door];

    QVERIFY(openAtTheBox(r));
    const QString storedBefore = stored(r.storedSql);
    auto* picker = qobject_cast<platform::DatePicker*>(m_box.data());
    const QString heldBefore = picker ? picker->valueText() : QString();
    QVERIFY(testing::typeText(QString::fromLatin1(r.keys)) && testing::inputHandled());
    QCOMPARE(shownIn(m_box), QString::fromLatin1(r.shown));
    QCOMPARE(m_dialogs->shownText(), QString());

    // She ends the form: the box tells her once, and keeps her.
    QVERIFY(endTheForm(d.door));
    QVERIFY(settled());
    QCOMPARE(m_dialogs->shownText(), QStringLiteral("message: ") + QString::fromUtf8(r.message));
    keptInTheBox(m_form, m_box, r.page, QString::fromLatin1(r.shown));
    if (QTest::currentTestFailed())
        return;
    // Nothing else happened: no form opened or closed, the exercise and
    // the program as they were, nothing stored.
    QCOMPARE(openForms(), QStringList{QString::fromLatin1(r.form)});
    QCOMPARE(g().gAnoExercicio, QStringLiteral("2008"));
    QCOMPARE(m_env->endCount(), 0);
    QVERIFY(m_window->isVisible());
    QCOMPARE(stored(r.storedSql), storedBefore);

    // She mends the value or empties the box, and ends the form again.
    readsTheBox();
    if (next == Next::Mends)
        QVERIFY(testing::typeText(QString::fromLatin1(r.mend)));
    else
        QVERIFY(testing::pressKey(QString::fromLatin1(r.empty)));
    QVERIFY(testing::inputHandled());
    QVERIFY(endTheForm(d.door));
    QVERIFY(settled());
    QVERIFY2(!m_form, qPrintable(QStringLiteral("the form is still open; shown: ") + m_dialogs->shownText()));
    if (!d.anyShownAfter)
        QCOMPARE(m_dialogs->shownText(), d.shownAfter);
    if (d.opens)
        QVERIFY2(FormManager::instance().isOpen(QString::fromLatin1(d.opens)), d.opens);
    QCOMPARE(m_env->endCount(), 0);
    const QString emptied = r.emptied ? QString::fromUtf8(r.emptied) : heldBefore;
    QCOMPARE(stored(r.storedSql), next == Next::Mends ? QString::fromLatin1(r.mended) : emptied);
}

// ---- a form behind another one ------------------------------------------------

void TestRefusedValueKeepsForm::refusedValueBehindAnotherFormKeepsBoth_data()
{
    QTest::addColumn<int>("door");
    for (const Door door : {Door::AnotherNode, Door::ExerciseButton, Door::AltF4}) {
        for (int d = 0; d < int(std::size(kDoors)); ++d) {
            if (kDoors[d].door != door)
                continue;
            QTest::newRow(kDoors[d].tag) << d;
        }
    }
}

void TestRefusedValueKeepsForm::refusedValueBehindAnotherFormKeepsBoth()
{
    // Education open, then the general information beside it, where she
    // types a base date; then she clicks into education, which comes in
    // front: the date box is not left. What ends every form finds it.
    QFETCH(int, door);
    const DoorRow& d = kDoors[door];
    const Refusal& r = kRefusals[0];
    QPointer<frame::Form> education =
        testing::openThroughNodeOnScreen(*m_window, QStringLiteral("F013"), QStringLiteral("frmEducacao"));
    QVERIFY(education);
    QVERIFY(openAtTheBox(r));
    QVERIFY(testing::typeText(QString::fromLatin1(r.keys)) && testing::inputHandled());
    QWidget* uncovered = uncoveredBox(*education, *windowOf(m_form));
    QVERIFY2(uncovered, "the general information covers every box of education");
    QVERIFY(testing::clickOn(*uncovered));
    // Education comes in front, its activation placing her in its first box.
    QVERIFY(waitFor([&] { return education->isAncestorOf(QApplication::focusWidget()); }, 10000));
    QCOMPARE(m_window->findChild<QMdiArea*>()->activeSubWindow(), windowOf(education));
    QCOMPARE(m_dialogs->shownText(), QString());
    const QStringList both{QStringLiteral("frmEducacao"), QStringLiteral("frmInformacoesGerais")};
    QCOMPARE(openForms(), both);

    // The general information comes in front on its page 5, the box tells
    // her once, and no form is closed.
    QVERIFY(endTheForm(d.door));
    QVERIFY(settled());
    QCOMPARE(m_dialogs->shownText(), QStringLiteral("message: ") + QString::fromUtf8(r.message));
    keptInTheBox(m_form, m_box, r.page, QString::fromLatin1(r.shown));
    QCOMPARE(openForms(), both);
    QCOMPARE(g().gAnoExercicio, QStringLiteral("2008"));
    QCOMPARE(m_env->endCount(), 0);
    QCOMPARE(stored(r.storedSql), kNull);

    // Mended, both forms end and the date is stored.
    readsTheBox();
    QVERIFY(testing::typeText(QString::fromLatin1(r.mend)) && testing::inputHandled());
    QVERIFY(endTheForm(d.door));
    QVERIFY(settled());
    QVERIFY(!m_form);
    QVERIFY(!education);
    QCOMPARE(m_dialogs->shownText(), d.shownAfter);
    QCOMPARE(stored(r.storedSql), QString::fromLatin1(r.mended));
}

// ---- the window's own menu ------------------------------------------------------

void TestRefusedValueKeepsForm::windowMenuShowsTheCloseKey()
{
    // The menu of a form's window shows the key that closes it beside its
    // Fechar, in its column of keys; the key stays the form's own (no
    // second command answers it).
    m_form = testing::openThroughNodeOnScreen(*m_window, QStringLiteral("F011"),
                                               QStringLiteral("frmInformacoesGerais"));
    QVERIFY(m_form);
    QMenu* commands = testing::openWindowMenu(*windowOf(m_form));
    QVERIFY(commands);
    QVERIFY(testing::saveScreenshot(*commands, QStringLiteral("menu-da-janela-do-formulario.png")));
    QAction* close = commands->actions().constLast();
    const QStringList captionAndKey = close->text().split(u'\t');
    QCOMPARE(captionAndKey.value(0), QStringLiteral("Fe&char"));
    QCOMPARE(captionAndKey.value(1), QStringLiteral("Ctrl+F4"));
    QVERIFY(close->shortcuts().isEmpty());
    QVERIFY(testing::pressKey(QStringLiteral("Escape")));
    QVERIFY(waitFor([&] { return !commands->isVisible(); }, 10000));
    QVERIFY(m_form);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestRefusedValueKeepsForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_refusedvaluekeepsform.moc"
