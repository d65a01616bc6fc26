// A value a box refuses is never dropped without a word when its form lies
// behind another one. Education is open, then the general information
// beside it, where the clerk types a base date the box refuses; she clicks
// into education, which comes in front without the date box being left.
// What ends every form (another node of the tree, another exercise,
// Alt+F4) finds it: the general information comes in front on the box's
// page, the box tells her once, no form is closed and what wanted to end
// them does not happen. Mended, both forms end and the date is stored.
// Everything runs in the real main window with Qt's real boxes, the forms
// opened from its tree, on a virtual X display managed by a real window
// manager (openbox); the keys and clicks go through the X server (xdotool).
#include "frame/Form.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "support/ChildRun.h"
#include "support/RefusalDesk.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using frame::g;
using testing::Door;
using testing::Refusal;
using testing::stored;
using testing::waitFor;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

class TestRefusedBehindAnotherForm : public QObject, private testing::RefusalDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { QVERIFY(startRefusalDesk()); }
    void cleanup() { endRefusalDesk(); }

    void refusedValueBehindAnotherFormKeepsBoth_data();
    void refusedValueBehindAnotherFormKeepsBoth();

private:
    /// A box of `form` open to the clerk's click, shown in the main
    /// window's area where `front` does not cover it; null when none is.
    QWidget* uncoveredBox(QWidget& form, const QWidget& front) const;
};

QWidget* TestRefusedBehindAnotherForm::uncoveredBox(QWidget& form, const QWidget& front) const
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

void TestRefusedBehindAnotherForm::refusedValueBehindAnotherFormKeepsBoth_data()
{
    QTest::addColumn<int>("door");
    for (const Door door : {Door::AnotherNode, Door::ExerciseButton, Door::AltF4})
        QTest::newRow(testing::doorRow(door).tag) << int(door);
}

void TestRefusedBehindAnotherForm::refusedValueBehindAnotherFormKeepsBoth()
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

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestRefusedBehindAnotherForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_refusedbehindanotherform.moc"
