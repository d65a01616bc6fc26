// A form whose reading was given up stores nothing when the clerk closes it
// with Ctrl+W. Another program keeps the database file (a real second
// process: a reading kept open, so that the program reads the file and none
// of its changes commits, or an exclusive transaction, so that it cannot
// even read it). She opens a form of every family from the main window's
// tree, is asked about the file in use as the form's load meets it, and
// presses Cancelar: the form opens with what was read and she is told once
// that closing it stores nothing. The other program ends, she types in the
// form and closes it with Ctrl+W: nothing more is told, every stored row is
// as it was, and nothing she typed is stored.
#include "support/GivenUpLoadDesk.h"

#include <QTest>

using testing::Ending;

class TestGivenUpLoadCtrlW : public QObject, private testing::GivenUpLoadDesk {
    Q_OBJECT

private slots:
    void cleanup() { endProgram(); }

    void givenUpLoadStoresNothing_data();
    void givenUpLoadStoresNothing() { GivenUpLoadDesk::givenUpLoadStoresNothing(); }
};

void TestGivenUpLoadCtrlW::givenUpLoadStoresNothing_data()
{
    givenUpColumns();
    // Every form, closed with Ctrl+W.
    for (const testing::GivenUpLoad& form : testing::givenUpLoads())
        givenUpRow(form.tag, Ending::CtrlW);
}

QTEST_MAIN(TestGivenUpLoadCtrlW)
#include "tst_givenuploadctrlw.moc"
