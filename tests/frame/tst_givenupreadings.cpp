// The lists and the readings of a form not read whole, and the main
// window's readings, make up nothing. Another program holds the database
// file (a real second process) as the clerk opens a form from the main
// window's tree, or takes it as the program reads; she answers Cancelar.
// - Every list of a form not read whole (the telephones of an authority,
//   of a body's head and of an address, the general information's lists)
//   refuses its Adicionar, Alterar and Remover with a box, keeps its lines,
//   and nothing of the form is stored.
// - A list of the general information read again after an Alterar, its
//   reading given up, makes the form store nothing as it ends, its open
//   issues included (a municipality "without banks" among them).
// - A reading of the main window passed over keeps what it knew: the tree
//   is not locked by it, "Nova..." gives no sequence in use; the general
//   information's presence given up in another exercise opens nothing on
//   the word of the one before.
// - The general information's first opening in an exercise with no
//   registry stops where the registry's seeding was refused.
// Everything runs in the real main window with Qt's real boxes, on a
// virtual X display managed by a real window manager (openbox); the keys
// and clicks go through the X server (xdotool).
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/GivenUpDesk.h"
#include "support/MainWindowClicks.h"
#include "support/OtherProgramAtStatement.h"
#include "support/OtherProgramLock.h"
#include "support/PassedOverReading.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using testing::Door;
using testing::OtherProgramLock;
using testing::givenup::message;
using testing::givenup::said;
namespace givenup = testing::givenup;

namespace {

const QSize kScreen(1366, 768);

const QString kLocked = QStringLiteral("Este quadro permanecerá bloqueado enquanto o quadro "
                                       "'Informações Gerais' não tenha sido aberto.");
const QString kNewBodyUnread =
    QStringLiteral("Os órgãos já incluídos não puderam ser lidos: nenhum órgão foi incluído. Tente novamente.");

/// What the main window is asked to read while the clerk acts.
enum class Reading {
    PresencePassedOver,         // whether the general information is stored, passed over as "Sobre" closes
    LastSequencePassedOver,     // the last sequence of the bodies of a type, passed over as "Nova..." asks it
    PresenceOfAnotherExercise,  // whether the general information is stored, given up as another exercise is chosen
};

/// A newspaper and a bank of the general information.
void storeNewspaperAndBank()
{
    testing::insertKeyedRow(frame::db(), QStringLiteral("Jornais"),
                            {{QStringLiteral("CodigoJornal"), 1},
                             {QStringLiteral("CodigoPeriodicidade"), 1},
                             {QStringLiteral("NomeJornal"), QStringLiteral("GAZETA")}});
    testing::insertKeyedRow(frame::db(), QStringLiteral("DadosGeraisBanco"),
                            {{QStringLiteral("CodigoBanco"), 1}, {QStringLiteral("QtdeAgencias"), 2}});
}

}  // namespace

Q_DECLARE_METATYPE(Reading)

class TestGivenUpReadings : public QObject, private testing::GivenUpDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { QVERIFY(startGivenUpDesk()); }
    void cleanup() { endGivenUpDesk(); }

    void listsOfAGivenUpFormRefuseEdits_data();
    void listsOfAGivenUpFormRefuseEdits();
    void listReadAgainGivenUpStoresNothing_data();
    void listReadAgainGivenUpStoresNothing();
    void mainWindowMakesUpNoValue_data();
    void mainWindowMakesUpNoValue();
    void firstOpeningStopsAtTheRegistryRefused_data();
    void firstOpeningStopsAtTheRegistryRefused();
};

void TestGivenUpReadings::listsOfAGivenUpFormRefuseEdits_data()
{
    QTest::addColumn<int>("form");  // of givenUpForms()
    QTest::addColumn<QString>("atStatement");  // where the other program takes the file; empty: before the click
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QStringList>("actions");  // what she does before the button
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("typed");  // she typed into the entry
    // The lines of the persons' telephones are read one person after the
    // other: taken at the second person's, the first one's are shown.
    const QString secondPerson = QStringLiteral("SELECT Endereco.*");
    // The general information's lists are read in turn, the holidays last.
    const QString holidays = QStringLiteral("FROM Feriados WHERE");
    const auto row = [](const char* tag, const char* form, const QString& atStatement, int occurrence,
                        const QStringList& actions, const char* button, const char* list, bool typed) {
        QTest::newRow(tag) << testing::givenUpFormOf(form) << atStatement << occurrence << actions << button << list
                           << typed;
    };
    const QStringList aNumber{"click txtTelefone_0", "type 32221234"};
    row("mayor's telephones, Adicionar", "mayor", {}, 0, aNumber, "cmdAdicionarFone_0", "lstTelefone_0", true);
    row("mayor's telephones, Remover", "mayor", secondPerson, 2, {"line lstTelefone_0:0"}, "cmdRemoverFone_0",
        "lstTelefone_0", false);
    row("annexed body's head's telephones, Adicionar", "annexed body's heads", {}, 0, aNumber, "cmdAdicionarFone_0",
        "lstTelefone_0", true);
    row("annexed body's head's telephones, Remover", "annexed body's heads", secondPerson, 2,
        {"line lstTelefone_0:0"}, "cmdRemoverFone_0", "lstTelefone_0", false);
    row("city hall's telephones, Adicionar", "city hall's address", {}, 0, {"click txtTelefone", "type 32221234"},
        "cmdAdicionarFone", "lstTelefone", true);
    const QStringList aNewspaper{"page lstJornais", "line lstJornais:0"};
    const QStringList aBank{"page lstBancos", "line lstBancos:0"};
    row("newspapers, Alterar", "general information", holidays, 1, aNewspaper, "cmdAlterarJornal", "lstJornais", false);
    row("newspapers, Remover", "general information", holidays, 1, aNewspaper, "cmdRemoverJornal", "lstJornais", false);
    row("banks, Alterar", "general information", holidays, 1, aBank, "cmdAlterarBancos", "lstBancos", false);
    row("banks, Remover", "general information", holidays, 1, aBank, "cmdRemoverBancos", "lstBancos", false);
}

void TestGivenUpReadings::listsOfAGivenUpFormRefuseEdits()
{
    QFETCH(int, form);
    QFETCH(QString, atStatement);
    QFETCH(int, occurrence);
    QFETCH(QStringList, actions);
    QFETCH(QString, button);
    QFETCH(QString, list);
    QFETCH(bool, typed);

    QVERIFY(setUpDesk());
    // The persons of the mayor's form and of the autarchy's heads, the
    // first one with a telephone; a newspaper and a bank.
    const auto person = [](const char* tipo, const char* codigo, const char* nome) {
        testing::insertKeyedRow(frame::db(), QStringLiteral("AutoridadeInformacao"),
                                {{QStringLiteral("CodigoTipoOrgao"), QLatin1String(tipo)},
                                 {QStringLiteral("SequenciaOrgao"), QStringLiteral("001")},
                                 {QStringLiteral("CodigoAutoridade"), QLatin1String(codigo)},
                                 {QStringLiteral("SequenciaAutoridade"), QStringLiteral("001")},
                                 {QStringLiteral("Nome"), QLatin1String(nome)},
                                 {QStringLiteral("Sexo"), QStringLiteral("F")}});
    };
    const auto telephone = [](const char* tipo, const char* codigo, int code) {
        testing::insertKeyedRow(frame::db(), QStringLiteral("Telefones"),
                                {{QStringLiteral("CodigoTelefone"), code},
                                 {QStringLiteral("CodigoTipoTelefone"), 1},
                                 {QStringLiteral("DDD"), QStringLiteral("11")},
                                 {QStringLiteral("Telefone"), QStringLiteral("3222-1234")},
                                 {QStringLiteral("ComplementoTelefone"), QString(20, u' ')}});
        testing::insertKeyedRow(frame::db(), QStringLiteral("AutoridadeTelefone"),
                                {{QStringLiteral("CodigoTipoOrgao"), QLatin1String(tipo)},
                                 {QStringLiteral("SequenciaOrgao"), QStringLiteral("001")},
                                 {QStringLiteral("CodigoAutoridade"), QLatin1String(codigo)},
                                 {QStringLiteral("SequenciaAutoridade"), QStringLiteral("001")},
                                 {QStringLiteral("CodigoTelefone"), code},
                                 {QStringLiteral("CodigoTipoTelefone"), 1}});
    };
    person("01", "01", "ANA LIMA");
    person("01", "02", "RUI COSTA");
    telephone("01", "01", 1);
    person("03", "19", "BIA SOUZA");
    person("03", "20", "LIA MATOS");
    telephone("03", "19", 2);
    storeNewspaperAndBank();

    QVERIFY(openGivenUp(testing::givenUpForms()[form], atStatement, occurrence));
    const testing::DatabaseDump before = testing::dumpOf(frame::db());
    auto* lines = m_form->findChild<QListWidget*>(list);
    QVERIFY(lines);
    const auto linesShown = [lines] {
        QStringList texts;
        for (int i = 0; i < lines->count(); ++i)
            texts << lines->item(i)->text();
        return texts;
    };
    QVERIFY(act(actions));
    const QStringList shownBefore = linesShown();
    auto* pressed = m_form->findChild<QPushButton*>(button);
    QVERIFY(pressed);
    QVERIFY2(pressed->isEnabled(), qPrintable(button));

    // She presses the button: told that nothing is written in this form,
    // and the list is as it was.
    QVERIFY(act({QStringLiteral("click ") + button}));
    QCOMPARE(m_dialogs->shownText(), message(givenup::kNothingWrittenHere));
    QCOMPARE(linesShown(), shownBefore);
    storedAsBefore(before);

    // Closed, it stores nothing; what she typed is told lost.
    readsTheBox();
    QVERIFY(endTheForm(Door::CtrlW));
    QVERIFY(settled());
    QVERIFY(!m_form);
    QCOMPARE(m_dialogs->shownText(), typed ? message(givenup::kNothingStoredAtItsEnd) : QString());
    storedAsBefore(before);
}

// ---- a list read again, its reading given up ------------------------------------------

void TestGivenUpReadings::listReadAgainGivenUpStoresNothing_data()
{
    QTest::addColumn<QStringList>("actions");  // up to the Alterar that reads the list again
    QTest::addColumn<QString>("reading");      // the list's reading
    QTest::newRow("banks") << QStringList{"page lstBancos", "line lstBancos:0", "click cmdAlterarBancos"}
                           << "DadosGeraisBanco dgb";
    QTest::newRow("newspapers") << QStringList{"page lstJornais", "line lstJornais:0", "click cmdAlterarJornal"}
                                << "FROM Jornais j";
}

void TestGivenUpReadings::listReadAgainGivenUpStoresNothing()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, reading);

    QVERIFY(setUpDesk());
    storeNewspaperAndBank();
    const auto stored = [] {
        return testing::queryRows(QStringLiteral("SELECT AreaUrbana FROM DadosGerais"))
            + testing::queryRows(QStringLiteral("SELECT Form, Descricao FROM Pendencias"));
    };
    const QStringList storedBefore = stored();

    // The general information read whole; she types an area.
    m_form =
        testing::openThroughNodeOnScreen(*m_window, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
    QVERIFY(m_form);
    QVERIFY(settled());
    QVERIFY(m_form->loadFinished());
    QVERIFY(act({"click txtAreaUrbana", "type 2222"}));

    // She alters a line; another program takes the file as the list is read
    // again, and she gives that reading up: she is told the form stores
    // nothing now.
    m_otherAt = std::make_unique<testing::OtherProgramAtStatement>(m_env->databasePath(), OtherProgramLock::Exclusive,
                                                                  reading);
    m_dialogs->shown.clear();
    QVERIFY(act(actions));
    QVERIFY(settled());
    QVERIFY2(m_otherAt->other(), "no other program took the file");
    askedOnceThenToldNotAllRead();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(!m_form->loadFinished());
    QVERIFY(m_otherAt->other()->release());
    m_otherAt.reset();

    // She closes it: told nothing was stored, and nothing was, the open
    // issue of a municipality without banks included.
    readsTheBox();
    QVERIFY(endTheForm(Door::CtrlW));
    QVERIFY(settled());
    QVERIFY(!m_form);
    QCOMPARE(m_dialogs->shownText(), message(givenup::kNothingStoredAtItsEnd));
    QCOMPARE(stored(), storedBefore);
}

// ---- the main window's readings ------------------------------------------------

void TestGivenUpReadings::mainWindowMakesUpNoValue_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::newRow("the general information's presence passed over")
        << Reading::PresencePassedOver;
    QTest::newRow("the last body sequence passed over") << Reading::LastSequencePassedOver;
    QTest::newRow("the general information's presence in another exercise given up")
        << Reading::PresenceOfAnotherExercise;
}

void TestGivenUpReadings::mainWindowMakesUpNoValue()
{
    QFETCH(Reading, reading);
    QVERIFY(setUpDesk());
    frame::FormManager& manager = frame::FormManager::instance();
    const auto clickNode = [this](const QString& key) {
        return testing::clickNodeOnScreen(*m_window->tree(), key) && settled();
    };

    switch (reading) {
    case Reading::PresencePassedOver: {
        // Whether the general information is stored cannot be read as
        // "Sobre" closes, nor as she clicks the annex: it was, and the
        // annex opens.
        const testing::PassedOverReading passedOver(QStringLiteral("DadosGerais"));
        QVERIFY(testing::clickMenuCommand(*m_window, {"mnuAjuda", "mnuAjudaSobre"}));
        QVERIFY(settled());
        QVERIFY(passedOver.failures() > 0);
        QVERIFY(clickNode(QStringLiteral("P04")));
        QCOMPARE(m_dialogs->shownText(), QStringLiteral("modal: frmApresentacao"));
        QVERIFY(manager.isOpen(QStringLiteral("frmMenuAnexo")));
        break;
    }
    case Reading::LastSequencePassedOver: {
        // She asks for a new autarchy (Sim) while the last sequence cannot
        // be read: she is told, and no body is opened on a sequence in use.
        m_readBoxes.reset();
        const QString question = QStringLiteral("Deseja incluir");
        const testing::ModalAnswers yes(
            [&](const QWidget& modal) { return testing::boxSaying(modal, question); },
            [](QWidget& box) { testing::clickOn(*static_cast<QMessageBox&>(box).button(QMessageBox::Yes)); });
        const testing::ModalAnswers ok(
            [&](const QWidget& modal) {
                return testing::boxSaying(modal, QString()) && !testing::boxSaying(modal, question);
            },
            [](QWidget&) { testing::pressKey(QStringLiteral("Return")); });
        {
            const testing::PassedOverReading passedOver(QStringLiteral("OrgaoInformacao"));
            QVERIFY(clickNode(QStringLiteral("F04311")));
            QVERIFY(passedOver.failures() > 0);
        }
        QCOMPARE(m_dialogs->shownText(),
                 said({message(QStringLiteral("Deseja incluir uma nova Autarquia?")), message(kNewBodyUnread)}));
        QVERIFY(!manager.isOpen(QStringLiteral("frmAnexos")));
        // Read, the next sequence is given.
        readsTheBox();
        QVERIFY(clickNode(QStringLiteral("F04311")));
        QVERIFY(manager.isOpen(QStringLiteral("frmAnexos")));
        QCOMPARE(frame::g().gSequenciaOrgao, QStringLiteral("002"));
        QVERIFY(frame::g().gNovoOrgao);
        break;
    }
    case Reading::PresenceOfAnotherExercise: {
        // She chooses another exercise, where no general information is
        // stored; another program takes the file as the main window asks
        // whether it is, and she gives that up, and the same at her click
        // on the annex: the annex stays locked.
        m_windows.reset();
        // The exercise before the one in force.
        const testing::ModalAnswers choose(
            [](const QWidget& modal) { return modal.objectName() == u"frmExercicio"; },
            [](QWidget&) { testing::pressKeys({QStringLiteral("Down"), QStringLiteral("Return")}); });
        m_otherAt = std::make_unique<testing::OtherProgramAtStatement>(
            m_env->databasePath(), OtherProgramLock::Exclusive, QStringLiteral("FROM DadosGerais WHERE"));
        QVERIFY(testing::clickToolButton(*m_window, QStringLiteral("MudarExercicio")));
        QVERIFY(settled());
        QCOMPARE(frame::g().gAnoExercicio, QStringLiteral("2007"));
        QVERIFY2(m_otherAt->other(), "no other program took the file");
        QVERIFY(clickNode(QStringLiteral("P04")));
        QVERIFY(!manager.isOpen(QStringLiteral("frmMenuAnexo")));
        QCOMPARE(m_dialogs->shown.count(), 4);
        QCOMPARE(m_dialogs->shown.at(0), QStringLiteral("modal: frmExercicio"));
        QVERIFY2(m_dialogs->shown.at(1).contains(givenup::kInUse), qPrintable(m_dialogs->shown.at(1)));
        QVERIFY2(m_dialogs->shown.at(2).contains(givenup::kInUse), qPrintable(m_dialogs->shown.at(2)));
        QCOMPARE(m_dialogs->shown.at(3), message(kLocked));
        break;
    }
    }
    QCOMPARE(m_env->endCount(), 0);
}

// ---- the first opening of the general information ------------------------------------

void TestGivenUpReadings::firstOpeningStopsAtTheRegistryRefused_data()
{
    // Another program takes the whole file as the registry is read; else
    // the registry's reading is passed over.
    QTest::addColumn<bool>("otherProgram");
    QTest::newRow("another program holding the file at the registry's reading") << true;
    QTest::newRow("the registry's reading passed over") << false;
}

void TestGivenUpReadings::firstOpeningStopsAtTheRegistryRefused()
{
    // No registry yet in the exercise: the general information's first
    // opening makes it, once it has read whether it is made. Another
    // program holding the whole file keeps that reading from her (she gives
    // it up), or the reading is passed over. The form reads nothing more,
    // and no registry row is written.
    QFETCH(bool, otherProgram);
    QVERIFY(setUpDesk(false));
    frame::db().exec(QStringLiteral("DELETE FROM Formularios"));
    frame::db().exec(QStringLiteral("UPDATE DadosGerais SET AreaUrbana = ?"), {1111.0});
    const testing::GivenUpForm& general = testing::givenUpForms()[testing::givenUpFormOf("general information")];
    if (otherProgram) {
        QVERIFY(openGivenUp(general));
    } else {
        const testing::PassedOverReading passedOver(QStringLiteral("Formularios"));
        m_form = testing::openThroughNodeOnScreen(*m_window, general.node, QString::fromLatin1(general.form));
        QVERIFY(m_form);
        QVERIFY(settled());
        QCOMPARE(passedOver.failures(), 1);
        QCOMPARE(m_dialogs->shownText(), message(givenup::kNotAllRead));
        QVERIFY(!m_form->loadFinished());
    }
    QCOMPARE(frame::db().scalar(QStringLiteral("SELECT count(*) FROM Formularios")).toInt(), 0);
    // Nothing more was read: the area stored is not shown.
    auto* area = m_form->findChild<QLineEdit*>(QStringLiteral("txtAreaUrbana"));
    QVERIFY(area);
    QCOMPARE(area->text(), QString());
    QCOMPARE(m_env->endCount(), 0);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestGivenUpReadings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_givenupreadings.moc"
