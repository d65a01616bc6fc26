// A form whose reading was given up stores nothing however else it ends:
// Ctrl+F4, its close box, another node of the tree, or the main window
// closed as Alt+F4 closes it, she leaving the program. Another program
// keeps the database file (a real second process: a reading kept open, so
// that the program reads the file and none of its changes commits, or an
// exclusive transaction, so that it cannot even read it). The clerk opens a
// form of every family from the main window's tree, is asked about the
// file in use as the form's load meets it, and presses Cancelar: the form
// opens with what was read and she is told once that closing it stores
// nothing. The other program ends, she types in the form and ends it:
// nothing more is told, every stored row is as it was, and nothing she
// typed is stored. A load stopped half-way by a fault of the program is
// given up the same way: told once, and its form's closing saves nothing.
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "support/GivenUpLoadDesk.h"
#include "support/TestEnvironment.h"

#include <QPointer>
#include <QTest>

#include <stdexcept>

using testing::Ending;

namespace {

/// A form that stores its answers and whose load stops with an exception
/// half-way, as a fault of the program would stop it; it counts its saves.
class LoadStoppedForm final : public frame::Form {
public:
    explicit LoadStoppedForm(int& saves) : frame::Form(QStringLiteral("frmCargaInterrompida")), m_saves(saves) {}

protected:
    void formLoad() override { throw std::runtime_error("a reading stopped half-way"); }
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& /*proc*/) override
    {
        ++m_saves;
        return true;
    }

private:
    int& m_saves;
};

}  // namespace

class TestGivenUpLoadOtherEnds : public QObject, private testing::GivenUpLoadDesk {
    Q_OBJECT

private slots:
    void cleanup() { endProgram(); }

    void givenUpLoadStoresNothing_data();
    void givenUpLoadStoresNothing() { GivenUpLoadDesk::givenUpLoadStoresNothing(); }
    void loadStoppedByAnExceptionStoresNothing();
};

void TestGivenUpLoadOtherEnds::givenUpLoadStoresNothing_data()
{
    givenUpColumns();
    // Every form ended one other way: by the program's end where that ends
    // it, the others by Ctrl+F4, its close box and another node of the tree
    // in turn, so that each way meets forms of several families.
    givenUpRow("general information", Ending::MainWindowClose);
    givenUpRow("public services", Ending::CtrlF4);
    givenUpRow("education", Ending::MainWindowClose);
    givenUpRow("health", Ending::CloseBox);
    givenUpRow("economic aspects up to 2008", Ending::AnotherNode);
    givenUpRow("economic aspects from 2009", Ending::MainWindowClose);
    givenUpRow("administrative aspects", Ending::CtrlF4);
    givenUpRow("mayor", Ending::MainWindowClose);
    givenUpRow("council's board", Ending::CloseBox);
    givenUpRow("city hall's address", Ending::AnotherNode);
    givenUpRow("annexed body's name", Ending::MainWindowClose);
    givenUpRow("annexed body's address", Ending::CtrlF4);
    givenUpRow("annexed body's heads", Ending::CloseBox);
    givenUpRow("annexed body's servants", Ending::AnotherNode);
    givenUpRow("city hall's bidding", Ending::MainWindowClose);
    givenUpRow("city hall's servants", Ending::CtrlF4);
}

void TestGivenUpLoadOtherEnds::loadStoppedByAnExceptionStoresNothing()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    int saves = 0;
    frame::FormManager::instance().registerForm(QStringLiteral("frmCargaInterrompida"),
                                                [&saves] { return new LoadStoppedForm(saves); });
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    QPointer<frame::Form> opened = frame::FormManager::instance().form(QStringLiteral("frmCargaInterrompida"));
    QVERIFY(opened);
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{testing::kNotAllRead});
    QVERIFY(!opened->loadFinished());
    QVERIFY(opened->unloadForm());
    QCOMPARE(saves, 0);
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
}

QTEST_MAIN(TestGivenUpLoadOtherEnds)
#include "tst_givenuploadotherends.moc"
