/*
 * Runs the given-up-load test. It starts the program with stored answers and has a second process
 * hold the database file while the clerk clicks a form's node. It then checks the boxes she is
 * shown and that nothing she types afterwards reaches the database. givenUpColumns() and
 * givenUpRow() store an index into the table of forms, and givenUpLoadStoresNothing() fetches it
 * and runs startProgram(), openUnderLock(), the row's ending and storedAsBefore() in turn. m_env,
 * m_window and m_other are shared by these steps, and endProgram() frees them with the lock first
 * and the environment last.
 */
#include "support/GivenUpLoadDesk.h"

#include "app/FormCatalog.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "support/AnnexedBody.h"
#include "support/FormTyping.h"
#include "support/KeyDriver.h"
#include "support/OtherProgramLock.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <iterator>

namespace testing {

namespace {

// The last message the MainWindowClose ending must have shown, read from messageTexts().last().
const QString kLeaveQuestion = QStringLiteral("Deseja sair do sistema?");

// Every row selects this municipality, whatever its exercise.
const QString kMunicipio = QStringLiteral("1001");

/// The annexed body stored before the clerk opens its forms: an autarchy,
/// whose node's key ends in its type and sequence.
const QString kBodyNode = QStringLiteral("F0431103001");

// Rows are addressed by index (givenUpRow stores it), so appending keeps existing rows valid while
// inserting shifts them. Each typed value differs from what startProgram() stores in that column,
// so storedSql tells whether the typing was written. For example, AreaUrbana is stored as 1111 and
// typed as 2222.
const GivenUpLoad kForms[] = {
    {"general information", "2008", "F011", "frmInformacoesGerais", "txtAreaUrbana", "2222", false,
     "SELECT AreaUrbana FROM DadosGerais"},
    {"public services", "2008", "F012", "frmServicosPublicos", "txtQtdeUnidHabEstado", "45", false,
     "SELECT QtdeUnidHabEstado FROM ServicoPublico"},
    {"education", "2008", "F013", "frmEducacao", "txtLeiFundoMunicipal", "789", false,
     "SELECT LeiFundoMunicipal FROM Educacao"},
    {"health", "2008", "F014", "frmSaude", "txtLeiFundoMunicipal", "456", false, "SELECT LeiFundoMunicipal FROM Saude"},
    {"economic aspects up to 2008", "2008", "P02", "frmEconomicoFinanceiro", "txtValorDespesaFixada", "2000", false,
     "SELECT ValorDespesaFixada FROM AspectoEconFinanceiro"},
    {"economic aspects from 2009", "2009", "P02", "frmEconomicoFinanceiroApos2009", "txtValorCredAdicSuplementar",
     "3000", false, "SELECT ValorCredAdicSuplementar FROM AspectoEconFinanceiro"},
    {"administrative aspects", "2008", "P03", "frmAdministrativo", "txtCargoRespPreenchimento", "contador", false,
     "SELECT CargoRespPreenchimento FROM DadosGerais"},
    {"mayor", "2008", "F0412", "frmPrefeituraPrefeito", "txtNome_0", "ana lima", false,
     "SELECT Nome FROM AutoridadeInformacao WHERE CodigoTipoOrgao = '01'"},
    {"council's board", "2008", "F0422", "frmCamaraMesaAtual", "txtNome_0", "rui", false,
     "SELECT Nome FROM AutoridadeInformacao WHERE CodigoTipoOrgao = '02'"},
    {"city hall's address", "2008", "F0411", "frmEndereco", "txtCNPJ", "11444777000161", false,
     "SELECT CNPJ FROM OrgaoInformacao WHERE CodigoTipoOrgao = '01'"},
    {"annexed body's name", "2008", kBodyNode + QLatin1Char('1'), "frmAnexos", "txtObjetivoOrgao", "agua", true,
     "SELECT ObjetivoOrgao FROM OrgaoInformacao WHERE CodigoTipoOrgao = '03'"},
    {"annexed body's address", "2008", kBodyNode + QLatin1Char('2'), "frmEndereco", "txtCNPJ", "11444777000161", false,
     "SELECT CNPJ FROM OrgaoInformacao WHERE CodigoTipoOrgao = '03'"},
    {"annexed body's heads", "2008", kBodyNode + QLatin1Char('3'), "frmAnexosDirigente", "txtNome_0", "bia", false,
     "SELECT Nome FROM AutoridadeInformacao WHERE CodigoTipoOrgao = '03'"},
    {"annexed body's servants", "2008", kBodyNode + QLatin1Char('4'), "frmServidores", "txtQtdeServidorAtivo", "12",
     false, "SELECT QtdeServidorAtivo FROM OrgaoInformacao WHERE CodigoTipoOrgao = '03'"},
    {"city hall's bidding", "2008", "F0417", "frmProcedimentosLicitatorios", "txtProcLicitatoriosQtde_0", "3", false,
     "SELECT Qtde FROM ProcedimentoLicitatorio WHERE CodigoTipoOrgao = '01' AND CodigoItemLicitatorio = 1"},
    {"city hall's servants", "2008", "F0414", "frmServidores", "txtQtdeServidorAtivo", "30", false,
     "SELECT QtdeServidorAtivo FROM OrgaoInformacao WHERE CodigoTipoOrgao = '01'"},
};

}  // namespace

// The array converts to a span over all 16 rows.
std::span<const GivenUpLoad> givenUpLoads()
{
    return kForms;
}

// Linear search by tag with qstrcmp; for example "health" gives 3. An unknown tag stops the test
// binary with qFatal instead of returning an index, so kForms[which] is never read out of range.
int givenUpLoadOf(const char* tag)
{
    for (int i = 0; i < int(std::size(kForms)); ++i) {
        if (qstrcmp(kForms[i].tag, tag) == 0)
            return i;
    }
    qFatal("no form %s", tag);
}

// Defaulted here, where the types the unique_ptr members hold are complete, since the header only
// forward-declares them.
GivenUpLoadDesk::GivenUpLoadDesk() = default;
GivenUpLoadDesk::~GivenUpLoadDesk() = default;

bool GivenUpLoadDesk::startProgram(const QString& exercise)
{
    // QVERIFY returns from the function it is in, so the checks sit in a lambda that absorbs that
    // return. The outcome is then read from currentTestFailed(), which also reports failures from
    // earlier in the same test function.
    [&] {
        m_env = std::make_unique<TestEnvironment>();
        m_env->selectMunicipality(kMunicipio, exercise);
        // Her answers of earlier sessions: the general information (which
        // frees the other nodes), the city hall with its C.N.P.J. and an
        // autarchy, every form registered for the exercise.
        frame::CriaFormularios();
        // Stored general information whose AreaUrbana (1111) and CargoRespPreenchimento differ
        // from what the rows type.
        insertKeyedRow(frame::db(), QStringLiteral("DadosGerais"),
                       {{QStringLiteral("AreaUrbana"), 1111.0},
                        {QStringLiteral("AreaRural"), 250.0},
                        {QStringLiteral("RespPreenchimento"), QStringLiteral("JOANA")},
                        {QStringLiteral("CargoRespPreenchimento"), QStringLiteral("SECRETARIA")}});
        // The city hall, type '01', with a C.N.P.J. and a servant count (20) that differ from the
        // typed 11444777000161 and 30.
        insertKeyedRow(frame::db(), QStringLiteral("OrgaoInformacao"),
                       {{QStringLiteral("CodigoTipoOrgao"), QStringLiteral("01")},
                        {QStringLiteral("SequenciaOrgao"), QStringLiteral("001")},
                        {QStringLiteral("CNPJ"), QStringLiteral("11222333000181")},
                        {QStringLiteral("QtdeServidorAtivo"), 20}});
        // The autarchy, type '03' sequence '001'; the UPDATE gives it an objective and a servant
        // count (7) that differ from the typed "agua" and 12.
        addAnnexedBody(QStringLiteral("03"), QStringLiteral("001"), QStringLiteral("SAAE"));
        frame::db().exec(QStringLiteral("UPDATE OrgaoInformacao SET ObjetivoOrgao = 'SANEAMENTO', "
                                        "QtdeServidorAtivo = 7 WHERE CodigoTipoOrgao = '03'"));
        app::registerAllForms();
        // m_window takes ownership of what open() returns; the QVERIFY rejects a null window.
        m_window.reset(frame::MdiZUVO::open());
        QVERIFY(m_window);
        QVERIFY(makeActive(*m_window));
    }();
    return !QTest::currentTestFailed();
}

void GivenUpLoadDesk::endProgram()
{
    // The lock goes first so the file is free, then the window and the managed forms. The posted
    // deferred deletes are then flushed, so widgets scheduled with deleteLater are gone before the
    // environment is destroyed.
    m_other.reset();
    m_window.reset();
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

frame::Form* GivenUpLoadDesk::openUnderLock(const GivenUpLoad& row, platform::MsgResult answer)
{
    // A load given up has a reading refused: the other program holds the
    // file whole. Beside one that only reads, only the recording of a first
    // opening waits, and giving that up opens nothing.
    const bool refusesReading = row.exclusive || answer != platform::MsgResult::Retry;
    m_other = std::make_unique<OtherProgramLock>(
        m_env->databasePath(), refusesReading ? OtherProgramLock::Exclusive : OtherProgramLock::Reading);
    // A non-empty error means the second process could not take its lock; the message is shown in
    // the failure.
    [&] { QVERIFY2(m_other->error().isEmpty(), qPrintable(m_other->error())); }();
    if (QTest::currentTestFailed())
        return nullptr;
    // Repetir is pressed once the clerk has closed the other program.
    if (answer == platform::MsgResult::Retry) {
        // When the Retry/Cancel box comes up, the lock is released, so pressing Retry then finds
        // the file free; boxes with other buttons leave it held.
        m_env->dialogs().onBox([this](const RecordedBox& shown) {
            if (shown.buttons == platform::MsgButtons::RetryCancel)
                m_other->release();
        });
    }
    // The answer is scripted before the click, so it is ready for the box shown during the load.
    m_env->dialogs().answerMessage(answer);
    clickNode(*m_window->tree(), row.node);
    letEventsRun();
    // Looked up by form name; null when the click opened none.
    frame::Form* opened = frame::FormManager::instance().find(row.form);
    [&] {
        QVERIFY2(opened, qPrintable(row.form));
        QVERIFY(opened->isVisible());
    }();
    return QTest::currentTestFailed() ? nullptr : opened;
}

void GivenUpLoadDesk::askedAboutTheFileInUse(const RecordedBox& box)
{
    // The box must offer Retry/Cancel, and its text must contain "em uso".
    QCOMPARE(box.buttons, platform::MsgButtons::RetryCancel);
    QVERIFY2(box.text.contains(QStringLiteral("em uso")), qPrintable(box.text));
}

bool GivenUpLoadDesk::closeWithCtrlW(frame::Form* form)
{
    // The QPointer becomes null once the form is deleted, which is how its closing is seen.
    QPointer<frame::Form> closing = form;
    [&] {
        // Ctrl+W is sent to the focused widget, so the focus must be inside the form first.
        QVERIFY(closing && closing->isAncestorOf(KeyDriver::focused()));
        // The key goes up where the form was: nothing has the focus then.
        KeyDriver::press(Qt::Key_W, {}, Qt::ControlModifier);
        letEventsRun();
        QVERIFY2(!closing, "Ctrl+W left the form open");
    }();
    return !QTest::currentTestFailed();
}

void GivenUpLoadDesk::storedAsBefore(const DatabaseDump& before)
{
    const DatabaseDump now = dumpOf(frame::db());
    // Both dumps must hold the same table names. Then each table's rows are compared, and QVERIFY2
    // returns at the first table that differs, naming it.
    QCOMPARE(now.keys(), before.keys());
    for (auto table = before.constBegin(); table != before.constEnd(); ++table)
        QVERIFY2(now.value(table.key()) == table.value(), qPrintable(table.key() + QStringLiteral(" changed")));
}

void GivenUpLoadDesk::givenUpColumns()
{
    // An index into kForms, so QFETCH reads a plain int and the row is taken from the table.
    QTest::addColumn<int>("which");  // of givenUpLoads()
    QTest::addColumn<int>("ending");
}

void GivenUpLoadDesk::givenUpRow(const char* form, Ending ending)
{
    // Anything not listed, which here is only MainWindowClose, reads as the program's end.
    const char* way = ending == Ending::CtrlW      ? "Ctrl+W"
                    : ending == Ending::CtrlF4     ? "Ctrl+F4"
                    : ending == Ending::CloseBox   ? "its close box"
                    : ending == Ending::AnotherNode ? "another node of the tree"
                                                    : "the program's end";
    // For example, givenUpRow("health", Ending::CtrlF4) adds the row "health, Ctrl+F4" with which
    // 3 and ending 1.
    QTest::addRow("%s, %s", form, way) << givenUpLoadOf(form) << int(ending);
}

void GivenUpLoadDesk::givenUpLoadStoresNothing()
{
    QFETCH(int, which);
    QFETCH(int, ending);
    // which is in range, because givenUpLoadOf() only returns valid indices.
    const GivenUpLoad& f = kForms[which];

    QVERIFY(startProgram(QString::fromLatin1(f.exercise)));
    // Both snapshots are taken after startProgram() stored its rows and before the load meets the
    // lock.
    const DatabaseDump before = dumpOf(frame::db());
    const QVariant storedBefore = frame::db().scalar(f.storedSql);
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // Cancel gives the load up, and for any row that makes openUnderLock() hold the file
    // exclusively.
    QPointer<frame::Form> opened = openUnderLock(f, platform::MsgResult::Cancel);
    QVERIFY(opened);

    // Asked once about the file in use, then told once that the form does
    // not show all that is stored.
    const QList<RecordedBox> boxes = m_env->dialogs().boxes();
    // Exactly two boxes: the file in use, then the form not read whole.
    QCOMPARE(boxes.size(), 2);
    askedAboutTheFileInUse(boxes.at(0));
    QCOMPARE(boxes.at(1).text, kNotAllRead);
    QCOMPARE(boxes.at(1).buttons, platform::MsgButtons::Ok);
    // The form is open and visible, but its load is not finished.
    QVERIFY(!opened->loadFinished());

    // The other program ends; she types in the form and ends it.
    QVERIFY(m_other->release());
    typeInto(opened, f.box, f.keys);
    // typeInto()'s own failed checks only return from typeInto, so the failure is checked again
    // here.
    QVERIFY(!QTest::currentTestFailed());
    // She typed in it: its end tells her once that none of it was stored.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    switch (Ending(ending)) {
    case Ending::CtrlW:
        QVERIFY(closeWithCtrlW(opened));
        break;
    case Ending::CtrlF4:
        QVERIFY(opened->isAncestorOf(KeyDriver::focused()));
        KeyDriver::press(Qt::Key_F4, {}, Qt::ControlModifier);
        letEventsRun();
        QVERIFY2(!opened, "Ctrl+F4 left the form open");
        break;
    case Ending::CloseBox: {
        // The form's parent must be its MDI subwindow, whose close box is pressed.
        auto* window = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
        QVERIFY(window);
        QVERIFY(pressCloseBox(*window));
        letEventsRun();
        QVERIFY2(!opened, "the close box left the form open");
        break;
    }
    case Ending::AnotherNode:
        // "Anexo - Órgãos Municipais": a menu of nodes, no answers to load.
        clickNode(*m_window->tree(), QStringLiteral("P04"));
        letEventsRun();
        QVERIFY2(!opened, "another node left the form open");
        break;
    case Ending::MainWindowClose:
        // Yes answers the leave question; endCount() of 1 shows the program ended exactly once.
        m_env->dialogs().answerMessage(platform::MsgResult::Yes);
        QVERIFY(m_window->close());
        letEventsRun();
        QVERIFY(!opened);
        QCOMPARE(m_env->dialogs().messageTexts().last(), kLeaveQuestion);
        QCOMPARE(m_env->endCount(), 1);
        break;
    }

    // Told that nothing of it was stored, nothing more, and every stored
    // row is as it was.
    const QList<RecordedBox> told = m_env->dialogs().boxes();
    // Two earlier boxes plus the nothing-stored box make 3; leaving the program adds the leave
    // question, making 4.
    QCOMPARE(told.size(), Ending(ending) == Ending::MainWindowClose ? 4 : 3);
    QCOMPARE(told.at(2).text, kNothingStoredAtItsEnd);
    QCOMPARE(told.at(2).buttons, platform::MsgButtons::Ok);
    QVERIFY(m_env->dialogs().scriptUsed());
    // No transaction is left open by the given-up load or the ending.
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(frame::db().scalar(f.storedSql), storedBefore);
    storedAsBefore(before);
}

}  // namespace testing
