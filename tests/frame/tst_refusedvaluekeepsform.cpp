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
#include "support/ChildRun.h"
#include "support/MainWindowClicks.h"
#include "support/RefusalDesk.h"
#include "support/Screenshot.h"
#include "support/ShowWindow.h"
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

using frame::g;
using testing::Door;
using testing::Next;
using testing::Refusal;
using testing::stored;
using testing::waitFor;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

Q_DECLARE_METATYPE(Next)

class TestRefusedValueKeepsForm : public QObject, private testing::RefusalDesk {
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
    /// A box of `form` open to the clerk's click, shown in the main
    /// window's area where `front` does not cover it; null when none is.
    QWidget* uncoveredBox(QWidget& form, const QWidget& front) const;
};

void TestRefusedValueKeepsForm::initTestCase()
{
    QVERIFY(manageDesktop());
}

void TestRefusedValueKeepsForm::init()
{
    QVERIFY(startRefusalDesk());
}

void TestRefusedValueKeepsForm::cleanup()
{
    endRefusalDesk();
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
    const auto refusals = testing::refusals();
    const auto doors = testing::doors();
    for (int r = 0; r < int(refusals.size()); ++r) {
        for (int d = 0; d < int(doors.size()); ++d) {
            const Next next = (r + d) % 2 == 0 ? Next::Mends : Next::Empties;
            QTest::addRow("%s, %s, then %s", refusals[r].tag, doors[d].tag,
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
    const Refusal& r = testing::refusals()[refusal];
    const Door d = testing::doors()[door].door;

    QVERIFY(openAtTheBox(r));
    const QString storedBefore = stored(r.storedSql);
    const QString heldBefore = heldByPicker();
    QVERIFY(testing::typeText(QString::fromLatin1(r.keys)) && testing::inputHandled());
    QCOMPARE(testing::shownIn(m_box), QString::fromLatin1(r.shown));
    QCOMPARE(m_dialogs->shownText(), QString());

    // She ends the form: the box tells her once, and keeps her.
    QVERIFY(endTheForm(d));
    QVERIFY(settled());
    QVERIFY(refusedOnce(r, storedBefore));

    // She mends the value or empties the box, and ends the form again.
    QVERIFY(mendsOrEmpties(r, next, d, heldBefore));
}

// ---- a form behind another one ------------------------------------------------

void TestRefusedValueKeepsForm::refusedValueBehindAnotherFormKeepsBoth_data()
{
    QTest::addColumn<int>("door");
    for (const Door door : {Door::AnotherNode, Door::ExerciseButton, Door::AltF4})
        QTest::newRow(testing::doorRow(door).tag) << int(door);
}

void TestRefusedValueKeepsForm::refusedValueBehindAnotherFormKeepsBoth()
{
    // Education open, then the general information beside it, where she
    // types a base date; then she clicks into education, which comes in
    // front: the date box is not left. What ends every form finds it.
    QFETCH(int, door);
    const testing::DoorRow& d = testing::doorRow(Door(door));
    const Refusal& r = testing::refusals()[0];
    QPointer<frame::Form> education =
        testing::openThroughNodeOnScreen(*m_window, QStringLiteral("F013"), QStringLiteral("frmEducacao"));
    QVERIFY(education);
    QVERIFY(openAtTheBox(r));
    QVERIFY(testing::typeText(QString::fromLatin1(r.keys)) && testing::inputHandled());
    QWidget* uncovered = uncoveredBox(*education, *windowOf(m_form));
    QVERIFY2(uncovered, "the general information covers every box of education");
    QVERIFY(testing::clickOn(*uncovered));
    // Education comes in front, its activation placing her in its first box.
    QVERIFY(waitFor([&] { return education->isAncestorOf(QApplication::focusWidget()); }, testing::kWindowDeadline));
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
    QCOMPARE(stored(r.storedSql), testing::storedNull());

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
    QVERIFY(waitFor([&] { return !commands->isVisible(); }, testing::kWindowDeadline));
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
