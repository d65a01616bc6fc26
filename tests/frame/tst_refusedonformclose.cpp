// A value a box refuses is never dropped without a word when the clerk
// ends its form herself: Ctrl+F4 and Ctrl+W from the box or from the
// navigation tree, its close box, Fechar of its window's own menu, another
// node of the tree. A date the date box refuses, a date the date picker
// refuses and a C.N.P.J. that is none are told once, with the box's own
// message; the form stays open, in front, on that box's page with the
// clerk in the box and what she typed in it; nothing of it is stored. She
// then mends the value or empties it and ends the form the same way: what
// she gave is stored. The window's menu shows its close key beside Fechar.
// Everything runs in the real main window with Qt's real boxes, the forms
// opened from its tree, on a virtual X display managed by a real window
// manager (openbox); the keys and clicks go through the X server (xdotool).
#include "frame/Form.h"
#include "frame/MdiZUVO.h"
#include "support/ChildRun.h"
#include "support/MainWindowClicks.h"
#include "support/RefusedValueDesk.h"
#include "support/Screenshot.h"
#include "support/ShowWindow.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <iterator>

using testing::Door;
using testing::waitFor;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

class TestRefusedOnFormClose : public QObject, private testing::RefusedValueDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { QVERIFY(startRefusalDesk()); }
    void cleanup() { endRefusalDesk(); }

    void refusedValueKeepsTheForm_data();
    void refusedValueKeepsTheForm() { RefusedValueDesk::refusedValueKeepsTheForm(); }
    void windowMenuShowsTheCloseKey();
};

void TestRefusedOnFormClose::refusedValueKeepsTheForm_data()
{
    refusedValueColumns();
    // Every refusing box through each way she ends the form herself, mended
    // through one and emptied through the next, in turn from box to box.
    const Door doors[] = {Door::CtrlF4,   Door::CtrlW,           Door::CtrlF4FromTheTree,
                          Door::CloseBox, Door::WindowMenuClose, Door::AnotherNode};
    for (int r = 0; r < int(testing::refusals().size()); ++r) {
        for (int d = 0; d < int(std::size(doors)); ++d)
            refusedValueRow(r, doors[d], (r + d) % 2 == 0);
    }
}

void TestRefusedOnFormClose::windowMenuShowsTheCloseKey()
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
    TestRefusedOnFormClose test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_refusedonformclose.moc"
