// The end of a form not read whole tells the clerk the truth. Another
// program holds the database file (a real second process) as she opens a
// form from the main window's tree; she answers Cancelar and the form opens
// with what was read, told once that its closing stores nothing. Once she
// has typed, ticked or chosen anything in it, however the form ends (its
// keys, its close box, another node of the tree, a command of the tool bar
// or the menus, the program's end), she is told once more, as it ends, that
// nothing of it was stored, and nothing is; a form she only moved through,
// or where she took back what she typed, ends quietly. Everything runs in
// the real main window with Qt's real boxes, the forms opened from its
// tree, on a virtual X display managed by a real window manager (openbox);
// the keys and clicks go through the X server (xdotool).
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "support/ChildRun.h"
#include "support/GivenUpDesk.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QTest>

using testing::Door;
using testing::givenup::message;
using testing::givenup::said;
namespace givenup = testing::givenup;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

class TestGivenUpClosing : public QObject, private testing::GivenUpDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { QVERIFY(startGivenUpDesk()); }
    void cleanup() { endGivenUpDesk(); }

    void endOfAGivenUpFormTellsWhatWasNotStored_data();
    void endOfAGivenUpFormTellsWhatWasNotStored();
};

void TestGivenUpClosing::endOfAGivenUpFormTellsWhatWasNotStored_data()
{
    QTest::addColumn<int>("form");  // of givenUpForms()
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("changes");  // what she does changes a value
    QTest::addColumn<Door>("door");
    const auto row = [](const char* form, const char* what, QStringList actions, bool changes, Door door) {
        QTest::addRow("%s, %s, %s", form, what, testing::doorRow(door).tag)
            << testing::givenUpFormOf(form) << actions << changes << door;
    };
    // Typed, ticked, chosen: she is told once as it ends.
    row("general information", "typed", {"click txtAreaUrbana", "type 2222"}, true, Door::CtrlF4);
    row("public services", "a box ticked", {"tick chkServicoPublico_1"}, true, Door::CtrlW);
    row("education", "a date typed", {"click dtpckrDataLeiFundoMunicipal", "type 15/03/2005"}, true,
        Door::CloseBox);
    row("health", "typed", {"click txtLeiFundoMunicipal", "type 456"}, true, Door::AnotherNode);
    row("economic aspects", "typed", {"click txtValorDespesaFixada", "type 2000"}, true, Door::ExerciseButton);
    row("administrative aspects", "an option chosen",
        {"page optRegimeJuridicoServidores_2", "tick optRegimeJuridicoServidores_2"}, true, Door::BackupMenu);
    row("mayor", "typed", {"click txtNome_0", "type ana lima"}, true, Door::PrintButton);
    row("city hall's address", "a list's choice changed by keys", {"click cmbTipoTelefone", "keys Down Down Return"},
        true, Door::GenerateFileMenu);
    row("annexed body's name", "typed", {"click txtObjetivoOrgao", "type agua"}, true, Door::OpenIssuesButton);
    row("city hall's servants", "typed", {"click txtQtdeServidorAtivo", "type 12"}, true, Door::AltF4);
    row("city hall's bidding", "a box ticked", {"page chkRHEfetivos", "tick chkRHEfetivos"}, true,
        Door::MainCloseBox);
    row("annexed body's heads", "typed", {"click txtNome_0", "type bia"}, true, Door::CtrlF4FromTheTree);
    // Moved through, or what she typed taken back: the form ends quietly.
    row("general information", "moved through with Tab", {"click txtAreaUrbana", "keys Tab Tab Tab"}, false,
        Door::CtrlW);
    row("general information", "a digit typed and taken back", {"click txtAreaUrbana", "type 5", "keys BackSpace"},
        false, Door::CtrlF4);
    row("education", "moved through with clicks", {"click dtpckrDataLeiFundoMunicipal", "click txtLeiFundoMunicipal"},
        false, Door::ExitMenu);
    row("mayor", "untouched", {}, false, Door::AnotherNode);
    row("public services", "moved through with Tab", {"click txtQtdeUnidHabEstado", "keys Tab Tab"}, false,
        Door::OpenIssuesButton);
    row("administrative aspects", "the option chosen clicked again",
        {"page optRegimeJuridicoServidores_1", "tick optRegimeJuridicoServidores_1"}, false, Door::RestoreButton);
}

void TestGivenUpClosing::endOfAGivenUpFormTellsWhatWasNotStored()
{
    QFETCH(int, form);
    QFETCH(QStringList, actions);
    QFETCH(bool, changes);
    QFETCH(Door, door);
    const testing::DoorRow& d = testing::doorRow(door);

    QVERIFY(setUpDesk());
    QVERIFY(openGivenUp(testing::givenUpForms()[form]));
    const testing::DatabaseDump before = testing::dumpOf(frame::db());
    QVERIFY(act(actions));
    QCOMPARE(m_dialogs->shownText(), QString());

    QVERIFY(endTheForm(door));
    QVERIFY(settled());
    QVERIFY2(!m_form, qPrintable(QStringLiteral("the form is still open; shown: ") + m_dialogs->shownText()));
    // Told once, first, when she changed something; then what the door
    // shows as it goes on.
    const QStringList told = changes ? QStringList{message(givenup::kNothingStoredAtItsEnd)} : QStringList();
    if (d.anyShownAfter) {
        QCOMPARE(m_dialogs->shown.mid(0, told.size()), told);
        QCOMPARE(m_dialogs->shown.count(message(givenup::kNothingStoredAtItsEnd)), told.size());
    } else {
        const QStringList after = d.shownAfter.isEmpty() ? QStringList() : QStringList{d.shownAfter};
        QCOMPARE(m_dialogs->shownText(), said(told + after));
    }
    if (d.opens)
        QVERIFY2(frame::FormManager::instance().isOpen(QString::fromLatin1(d.opens)), d.opens);
    QCOMPARE(m_env->endCount(), 0);
    // Nothing of the form was stored. Public services, which another node
    // opens, marks its registry row and makes its own rows; the open-issue
    // check writes its list.
    QStringList apart;
    if (door == Door::AnotherNode)
        apart << QStringLiteral("Formularios") << QStringLiteral("ServicoPublico");
    if (door == Door::OpenIssuesButton)
        apart << QStringLiteral("Pendencias");
    storedAsBefore(before, apart);
    QCOMPARE(frame::db().transactionDepth(), 0);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestGivenUpClosing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_givenupclosing.moc"
