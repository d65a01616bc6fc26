// A value a box refuses is never dropped without a word when a command of
// the tool bar or the menus closes the forms (Imprimir, Gerar arquivo,
// Pendências, another exercise, a back-up or a restore). A date the date
// box refuses, a date the date picker refuses and a C.N.P.J. that is none
// are told once, with the box's own message; the form stays open, in
// front, on that box's page with the clerk in the box and what she typed in
// it; nothing of it is stored, no other form is closed and the command does
// not happen. She then mends the value or empties it and gives the command
// again: what she gave is stored and the command goes on. Everything runs
// in the real main window with Qt's real boxes, the forms opened from its
// tree, on a virtual X display managed by a real window manager (openbox);
// the keys and clicks go through the X server (xdotool).
#include "support/ChildRun.h"
#include "support/RefusedValueDesk.h"

#include <QApplication>
#include <QTest>

#include <iterator>

using testing::Door;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

class TestRefusedOnCommand : public QObject, private testing::RefusedValueDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { QVERIFY(startRefusalDesk()); }
    void cleanup() { endRefusalDesk(); }

    void refusedValueKeepsTheForm_data();
    void refusedValueKeepsTheForm() { RefusedValueDesk::refusedValueKeepsTheForm(); }
};

void TestRefusedOnCommand::refusedValueKeepsTheForm_data()
{
    refusedValueColumns();
    // Every refusing box through each command of the tool bar and the menus,
    // mended through one and emptied through the next, in turn from box to box.
    const Door doors[] = {Door::PrintButton, Door::GenerateFileMenu, Door::OpenIssuesButton,
                          Door::ExerciseButton, Door::BackupMenu, Door::RestoreButton};
    for (int r = 0; r < int(testing::refusals().size()); ++r) {
        for (int d = 0; d < int(std::size(doors)); ++d)
            refusedValueRow(r, doors[d], (r + d) % 2 == 0);
    }
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestRefusedOnCommand test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_refusedoncommand.moc"
