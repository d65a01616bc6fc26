// The box of a failure the clerk can put right (another program holding
// the database, a disk failing to read it) names what she asked for: what
// Repetir does again and what Cancelar gives up are the words of her
// command, and only a save speaks of saving.
#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/FrmApresentacao.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/TreeView.h"
#include "submission/PendencyListing.h"
#include "support/CopyMenu.h"
#include "support/CountingEventPump.h"
#include "support/FormTyping.h"
#include "support/OtherProgramLock.h"
#include "support/PendencyFixture.h"
#include "support/PickerScript.h"
#include "support/PrintFixture.h"
#include "support/ReadFault.h"
#include "support/ShowWindow.h"
#include "support/StartUp.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::MsgButtons;
using platform::MsgResult;

namespace {

/// What the clerk asks for when the database fails under her.
enum class Asked {
    OpeningAForm,       // a node of the tree opens the general information
    PrintingByKey,      // Ctrl+P opens the print menu
    PrintingAPart,      // the print menu's OK prints its first part
    ExerciseChange,     // Ctrl+E, another exercise chosen
    Start,              // the program started with no exercise chosen yet
    AfterRestore,       // the main window reads the database after a restore
    AfterBackup,        // the main window reads the database after a back-up
    Save,               // the general information closed with a new answer
    SaveBeforePrinting, // Ctrl+P with the general information open with a new answer
    SubmissionFile,     // Ctrl+A, the file generated
    OpenIssueCheck,     // Ctrl+Z
    BodyRemoval,        // the "Excluir" node of an annexed body
    AboutBox,           // the main window reads the database after "Sobre"
};

/// What stands in the way, and goes once the clerk has put it right.
enum class Obstacle {
    Reading,      // another program keeps a reading open: nothing commits
    Exclusive,    // another program holds the file in an exclusive transaction
    FailingDisk,  // every read of the database file fails on the disk
};

/// The whole box of the failure, with the words of a command.
QString boxText(Obstacle obstacle, const QString& again, const QString& givenUp)
{
    const QString cause = obstacle == Obstacle::FailingDisk
        ? QStringLiteral("Erro de E/S do dispositivo: o disco falhou ao gravar ou ler os dados.\r\rVerifique o disco ou "
                         "a unidade de rede")
        : QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os dados não podem "
                         "ser gravados nem lidos enquanto ele o usar.\r\rFeche o programa que está usando o arquivo");
    return cause
        + QStringLiteral(" e escolha Repetir para %1, ou escolha Cancelar para %2; os dados já gravados continuam como "
                         "estavam.")
              .arg(again, givenUp);
}

const QString kAnnex = QStringLiteral("AUTARQUIA DE ÁGUAS");

/// The clerk's next step once the other program has ended.
enum class NextStep {
    TreeClick,    // a click on the bodies' kind in the tree
    AboutClosed,  // "Sobre" opened and closed: the main window active again
};

}  // namespace

Q_DECLARE_METATYPE(Asked)
Q_DECLARE_METATYPE(Obstacle)
Q_DECLARE_METATYPE(NextStep)

class TestRepeatWords : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boxNamesWhatTheClerkAskedFor_data();
    void boxNamesWhatTheClerkAskedFor();

    void treeGivenUpIsReadAtHerNextStep_data();
    void treeGivenUpIsReadAtHerNextStep();

private:
    /// The obstacle is put in the way of the program.
    void putInTheWay();
    /// A modal window's answer that puts the obstacle in the way first.
    std::function<int(QWidget&)> inTheWayThen(std::function<int(QWidget&)> action);
    /// She asks for a command that reads the main window's data again (a
    /// restore, the exercise change to 2008, the start with no exercise
    /// chosen), and the obstacle is put in the way as the reading begins:
    /// at the restore's last box, or in the exercise picker. False (after
    /// the failed check) when the command did not run so.
    bool askForReading(Asked asked);
    /// The clerk closes the other program or mends the disk; true when it
    /// is out of the way.
    bool putRight();
    /// The keys of a command of the main window's menus, pressed in it.
    void press(Qt::Key key);
    QString stored(const QString& column);

    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    Obstacle m_obstacle = Obstacle::Exclusive;
    std::unique_ptr<testing::OtherProgramLock> m_other;
    std::unique_ptr<testing::ReadFault> m_fault;
    QString m_notInTheWay;
    QString m_takenAtBox;  // the box at which the obstacle is put in the way, if any
    int m_splashInterval = 0;
};

void TestRepeatWords::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2009"));
    frame::g().gNomeMunicipio = QStringLiteral("ÁGUAS CLARAS");
    // Every form opened once, the general information stored: nothing is
    // locked and nothing stands between the questionnaire and its file.
    testing::pendency::seedRegistry(true);
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio, AreaUrbana) "
                                    "VALUES ('1001', '2009', 1111)"));
    app::registerAllForms();
    m_notInTheWay.clear();
    m_takenAtBox.clear();
    m_splashInterval = frame::FrmApresentacao::timerInterval();
}

void TestRepeatWords::cleanup()
{
    m_env->dialogs().onBox({});
    m_other.reset();
    m_fault.reset();
    submission::FechaRelatorioPendencias();
    m_window.reset();
    testing::endRun();
    qunsetenv("ZUVO_PROGRAM_FOLDER");
    frame::FrmApresentacao::setTimerInterval(m_splashInterval);
    m_env.reset();
}

void TestRepeatWords::putInTheWay()
{
    if (m_obstacle == Obstacle::FailingDisk) {
        m_fault = std::make_unique<testing::ReadFault>(m_env->databasePath());
        return;
    }
    m_other = std::make_unique<testing::OtherProgramLock>(m_env->databasePath(),
                                                          m_obstacle == Obstacle::Reading
                                                              ? testing::OtherProgramLock::Reading
                                                              : testing::OtherProgramLock::Exclusive);
    if (!m_other->error().isEmpty())
        m_notInTheWay = m_other->error();
}

std::function<int(QWidget&)> TestRepeatWords::inTheWayThen(std::function<int(QWidget&)> action)
{
    return [this, action](QWidget& window) {
        putInTheWay();
        return action(window);
    };
}

bool TestRepeatWords::askForReading(Asked asked)
{
    [&] {
        testing::ScriptedDialogs& dialogs = m_env->dialogs();
        switch (asked) {
        case Asked::AfterRestore: {
            QTemporaryDir elsewhere;
            const QString copy = QDir(elsewhere.path()).filePath(QStringLiteral("BKPZUVOM.MDB"));
            testing::copyFromMenu(dialogs, *m_window, true, {copy});
            QVERIFY(QFile::exists(copy));
            m_takenAtBox = QStringLiteral("Restauração concluída com êxito!");
            testing::copyFromMenu(dialogs, *m_window, false, {copy});
            QVERIFY(dialogs.messageBox(m_takenAtBox));
            break;
        }
        case Asked::ExerciseChange:
            dialogs.answerModal(inTheWayThen(testing::chooseExercise(2008)));
            press(Qt::Key_E);
            QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("Exercício: 2008")));
            break;
        case Asked::Start: {
            QFile parameters(QDir(m_env->folder()).filePath(QStringLiteral("ZUVO.INI")));
            QVERIFY(parameters.open(QIODevice::WriteOnly));
            parameters.write("\r\n1001\r\n");  // the exercise never chosen
            parameters.close();
            qputenv("ZUVO_PROGRAM_FOLDER", m_env->folder().toUtf8());
            frame::FrmApresentacao::setTimerInterval(0);
            dialogs.answerModal(inTheWayThen(testing::chooseExercise(2008)));
            QVERIFY(testing::runStartUp());
            m_window.reset(frame::MdiZUVO::instance());
            QVERIFY(m_window);
            break;
        }
        default:
            QFAIL("not a command that reads the main window's data");
        }
    }();
    return !QTest::currentTestFailed();
}

bool TestRepeatWords::putRight()
{
    if (m_fault) {
        m_fault.reset();
        return true;
    }
    return m_other && m_other->release();
}

void TestRepeatWords::press(Qt::Key key)
{
    QVERIFY(testing::makeActive(*m_window));
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : m_window.get(), key, Qt::ControlModifier);
    testing::letEventsRun();
}

QString TestRepeatWords::stored(const QString& column)
{
    return frame::db()
        .scalar(QStringLiteral("SELECT %1 FROM DadosGerais WHERE CodigoMunicipio = '1001' AND AnoExercicio = '2009'")
                    .arg(column))
        .toString();
}

void TestRepeatWords::boxNamesWhatTheClerkAskedFor_data()
{
    QTest::addColumn<Asked>("asked");
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("givenUp");
    const QString openAgain = QStringLiteral("ler de novo os dados do formulário");
    const QString openGivenUp = QStringLiteral("abri-lo sem os dados que não puderam ser lidos");
    const QString printAgain = QStringLiteral("ler de novo os dados a imprimir");
    const QString printGivenUp = QStringLiteral("desistir desta impressão");
    const QString reReadAgain = QStringLiteral("ler de novo os dados do banco de dados");
    const QString reReadGivenUp = QStringLiteral("seguir sem os dados que não puderam ser lidos");
    QTest::newRow("opening a form, another program reading")
        << Asked::OpeningAForm << Obstacle::Reading << openAgain << openGivenUp;
    QTest::newRow("opening a form, another program holding it")
        << Asked::OpeningAForm << Obstacle::Exclusive << openAgain << openGivenUp;
    QTest::newRow("opening a form, the disk failing to read")
        << Asked::OpeningAForm << Obstacle::FailingDisk << openAgain << openGivenUp;
    QTest::newRow("Ctrl+P, another program holding it")
        << Asked::PrintingByKey << Obstacle::Exclusive << printAgain << printGivenUp;
    QTest::newRow("Ctrl+P, the disk failing to read")
        << Asked::PrintingByKey << Obstacle::FailingDisk << printAgain << printGivenUp;
    QTest::newRow("a part of the print menu, another program holding it")
        << Asked::PrintingAPart << Obstacle::Exclusive << printAgain << printGivenUp;
    QTest::newRow("the exercise change, another program holding it")
        << Asked::ExerciseChange << Obstacle::Exclusive << QStringLiteral("ler de novo os dados do exercício escolhido")
        << QStringLiteral("seguir no exercício escolhido sem os dados que não puderam ser lidos");
    QTest::newRow("the start, another program holding it")
        << Asked::Start << Obstacle::Exclusive << QStringLiteral("ler de novo os dados da abertura do sistema")
        << QStringLiteral("abrir o sistema sem os dados que não puderam ser lidos");
    QTest::newRow("the reading after a restore, another program holding it")
        << Asked::AfterRestore << Obstacle::Exclusive << reReadAgain << reReadGivenUp;
    QTest::newRow("the reading after a back-up, another program holding it")
        << Asked::AfterBackup << Obstacle::Exclusive << reReadAgain << reReadGivenUp;
    QTest::newRow("the save, another program holding it")
        << Asked::Save << Obstacle::Exclusive << QStringLiteral("gravar de novo")
        << QStringLiteral("desistir desta gravação");
    QTest::newRow("the save of a form left open, Ctrl+P, another program holding it")
        << Asked::SaveBeforePrinting << Obstacle::Exclusive << QStringLiteral("gravar de novo")
        << QStringLiteral("desistir desta gravação");
    QTest::newRow("the submission file, another program holding it")
        << Asked::SubmissionFile << Obstacle::Exclusive << QStringLiteral("gerar o arquivo de envio de novo")
        << QStringLiteral("desistir da geração do arquivo");
    QTest::newRow("the open-issue check, another program holding it")
        << Asked::OpenIssueCheck << Obstacle::Exclusive << QStringLiteral("verificar as pendências de novo")
        << QStringLiteral("desistir da verificação");
    for (const auto& [name, obstacle] : {std::pair{"the removal of a body, another program reading", Obstacle::Reading},
                                         std::pair{"the removal of a body, another program holding it",
                                                   Obstacle::Exclusive}}) {
        QTest::newRow(name) << Asked::BodyRemoval << obstacle << QStringLiteral("excluir o órgão de novo")
                            << QStringLiteral("desistir da exclusão");
    }
    QTest::newRow("any other reading (after \"Sobre\"), another program holding it")
        << Asked::AboutBox << Obstacle::Exclusive << QStringLiteral("ler os dados de novo")
        << QStringLiteral("desistir desta leitura");
}

void TestRepeatWords::boxNamesWhatTheClerkAskedFor()
{
    // The clerk gives a command while the database fails under it; she is
    // asked, in the words of that command, to put it right and repeat. She
    // does, presses Repetir, and the command goes on to its end.
    QFETCH(Asked, asked);
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, again);
    QFETCH(QString, givenUp);
    m_obstacle = obstacle;
    testing::ScriptedDialogs& dialogs = m_env->dialogs();
    if (asked == Asked::BodyRemoval)
        testing::pendency::addBody(QStringLiteral("03"), QStringLiteral("001"), kAnnex);
    if (asked != Asked::Start) {
        m_window = testing::activeMainWindow();
        QVERIFY(m_window);
    }
    dialogs.clear();
    dialogs.allowUnscriptedOk();

    QStringList repeatBoxes;
    bool rightBeforeRepetir = true;
    dialogs.onBox([&](const testing::RecordedBox& shown) {
        if (shown.kind != u"message")
            return;
        if (shown.buttons == MsgButtons::RetryCancel) {
            repeatBoxes << shown.text;
            rightBeforeRepetir = putRight() && rightBeforeRepetir;
            dialogs.answerMessage(MsgResult::Retry);
        } else if (!m_takenAtBox.isEmpty() && shown.text == m_takenAtBox) {
            putInTheWay();
        }
    });
    QTemporaryDir elsewhere;

    switch (asked) {
    case Asked::OpeningAForm: {
        putInTheWay();
        testing::clickNode(*m_window->tree(), QStringLiteral("F011"));
        QVERIFY(frame::FormManager::instance().isOpen(QStringLiteral("frmInformacoesGerais")));
        break;
    }
    case Asked::PrintingByKey:
        putInTheWay();
        press(Qt::Key_P);
        QVERIFY(frame::FormManager::instance().isOpen(QStringLiteral("frmMenuImpressao")));
        break;
    case Asked::PrintingAPart: {
        press(Qt::Key_P);
        frame::Form* menu = frame::FormManager::instance().find(QStringLiteral("frmMenuImpressao"));
        QVERIFY(menu);
        menu->findChild<platform::CheckBox*>(QStringLiteral("chkParteQuestionario_0"))->setValue(1);
        QList<testing::printfixture::ShownPreview> previews;
        testing::printfixture::expectPreview(dialogs, previews);
        putInTheWay();
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        QCOMPARE(previews.size(), 1);
        QVERIFY2(previews.first().text.contains(QStringLiteral("DADOS GERAIS DO MUNICÍPIO")),
                 qPrintable(previews.first().text.left(400)));
        break;
    }
    case Asked::ExerciseChange:
    case Asked::AfterRestore:
        QVERIFY(askForReading(asked));
        break;
    case Asked::Start:
        QVERIFY(askForReading(asked));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("ZUVO v7.0 - [PREFEITURA] - ÁGUAS CLARAS - Exercício: 2008"));
        break;
    case Asked::AfterBackup: {
        m_takenAtBox = QStringLiteral("Cópia concluída com êxito!");
        testing::copyFromMenu(dialogs, *m_window, true, {QDir(elsewhere.path()).filePath(QStringLiteral("BKPZUVOM.MDB"))});
        QVERIFY(dialogs.messageBox(m_takenAtBox));
        break;
    }
    case Asked::Save:
    case Asked::SaveBeforePrinting: {
        QPointer<frame::Form> form =
            testing::openThroughNode(*m_window, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
        QVERIFY(form);
        testing::typeInto(form, QStringLiteral("txtAreaUrbana"), QStringLiteral("2222"));
        putInTheWay();
        if (asked == Asked::Save) {
            QVERIFY(testing::closeHostWindow(*form));
            testing::letEventsRun();
        } else {
            // The printing closes the open forms first: each one's save is a save.
            press(Qt::Key_P);
            QVERIFY(frame::FormManager::instance().isOpen(QStringLiteral("frmMenuImpressao")));
        }
        QVERIFY(!form);
        QCOMPARE(stored(QStringLiteral("AreaUrbana")), QStringLiteral("2222"));
        break;
    }
    case Asked::SubmissionFile: {
        press(Qt::Key_A);
        frame::Form* form = frame::FormManager::instance().find(QStringLiteral("frmExportaTXT"));
        QVERIFY(form);
        dialogs.answerFolder(elsewhere.path());
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("dlbDriveDestino")), Qt::LeftButton);
        // Taken once the file's tables are being read.
        auto* action = form->findChild<QLabel*>(QStringLiteral("lblAction"));
        bool taken = false;
        testing::CountingEventPump pump([&] {
            if (!taken && action->text() == QStringLiteral("Exportando tabelas...")) {
                taken = true;
                putInTheWay();
            }
        });
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        testing::letEventsRun();
        QVERIFY(taken);
        QVERIFY(dialogs.messageBox(QStringLiteral("Arquivo de envio gerado com sucesso!")));
        break;
    }
    case Asked::OpenIssueCheck:
        putInTheWay();
        press(Qt::Key_Z);
        QVERIFY(dialogs.messageBox(QStringLiteral("Nenhuma pendência foi verificada nas informações preenchidas!")));
        break;
    case Asked::BodyRemoval:
        putInTheWay();
        dialogs.answerMessage(MsgResult::Yes);  // "Deseja realmente excluir ...?"
        testing::clickNode(*m_window->tree(), QStringLiteral("F04311030018"));
        QVERIFY(dialogs.messageBox(QStringLiteral("Órgão removido com sucesso!")));
        QVERIFY(!m_window->tree()->exists(QStringLiteral("F0431103001")));
        break;
    case Asked::AboutBox:
        dialogs.answerModal(inTheWayThen([](QWidget&) { return 0; }));
        testing::triggerMenu(*m_window, "mnuAjudaSobre");
        break;
    }
    dialogs.onBox({});
    QVERIFY2(m_notInTheWay.isEmpty(), qPrintable(m_notInTheWay));

    // One box, in the command's own words; only a save speaks of saving.
    QCOMPARE(repeatBoxes, QStringList{boxText(obstacle, again, givenUp)});
    if (asked != Asked::Save && asked != Asked::SaveBeforePrinting) {
        QVERIFY2(!repeatBoxes.first().contains(QStringLiteral("gravar de novo"))
                     && !repeatBoxes.first().contains(QStringLiteral("gravação")),
                 qPrintable(repeatBoxes.first()));
    }
    QVERIFY(rightBeforeRepetir);
    QVERIFY(dialogs.scriptUsed());
    QCOMPARE(m_env->endCount(), 0);
}

void TestRepeatWords::treeGivenUpIsReadAtHerNextStep_data()
{
    QTest::addColumn<Asked>("asked");
    QTest::addColumn<QStringList>("givenUp");  // the readings given up, a box each
    QTest::addColumn<NextStep>("next");
    const QString bodies = QStringLiteral("the bodies");
    const QString generalInformation = QStringLiteral("whether the general information is stored");
    const QStringList reading{bodies, generalInformation};
    const QStringList start{QStringLiteral("the municipality's name"), bodies, generalInformation};
    QTest::newRow("the reading after a restore, then a click in the tree")
        << Asked::AfterRestore << reading << NextStep::TreeClick;
    QTest::newRow("the reading after a restore, then \"Sobre\" closed")
        << Asked::AfterRestore << reading << NextStep::AboutClosed;
    QTest::newRow("the exercise change, then a click in the tree")
        << Asked::ExerciseChange << reading << NextStep::TreeClick;
    QTest::newRow("the start, then a click in the tree") << Asked::Start << start << NextStep::TreeClick;
    QTest::newRow("the start, then \"Sobre\" closed") << Asked::Start << start << NextStep::AboutClosed;
}

void TestRepeatWords::treeGivenUpIsReadAtHerNextStep()
{
    // Another program holds the database while the main window reads its
    // tree, and she answers Cancelar to each box: each asked once, nothing
    // asks again by itself. The other program ends; her next step, a click
    // in the tree or back in the main window from another window, reads
    // what was given up: her bodies are back, each once, and the
    // municipality's name in the title, with no box.
    QFETCH(Asked, asked);
    QFETCH(QStringList, givenUp);
    QFETCH(NextStep, next);
    m_obstacle = Obstacle::Exclusive;
    testing::ScriptedDialogs& dialogs = m_env->dialogs();
    // The body in both exercises: the one read again and the one chosen.
    for (const QString& exercicio : {QStringLiteral("2008"), QStringLiteral("2009")}) {
        m_env->selectMunicipality(QStringLiteral("1001"), exercicio);
        testing::pendency::addBody(QStringLiteral("03"), QStringLiteral("001"), kAnnex);
    }
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2009"));
    const QString body = QStringLiteral("F0431103001");
    if (asked == Asked::Start) {
        frame::g().gNomeMunicipio.clear();
    } else {
        m_window = testing::activeMainWindow();
        QVERIFY(m_window);
        QVERIFY(m_window->tree()->exists(body));
    }
    dialogs.clear();
    dialogs.allowUnscriptedOk();
    QStringList cancelled;
    dialogs.onBox([&](const testing::RecordedBox& shown) {
        if (shown.kind != u"message")
            return;
        if (shown.buttons == MsgButtons::RetryCancel) {
            cancelled << shown.text;
            dialogs.answerMessage(MsgResult::Cancel);
        } else if (!m_takenAtBox.isEmpty() && shown.text == m_takenAtBox) {
            putInTheWay();
        }
    });
    QVERIFY(askForReading(asked));
    QVERIFY2(m_notInTheWay.isEmpty(), qPrintable(m_notInTheWay));
    // One box for each reading given up, and the tree without the body.
    QCOMPARE(cancelled.size(), givenUp.size());
    QVERIFY(!m_window->tree()->exists(body));
    QCOMPARE(m_window->windowTitle().contains(QStringLiteral("ÁGUAS CLARAS")), asked != Asked::Start);
    testing::letEventsRun();
    QCOMPARE(cancelled.size(), givenUp.size());

    // The other program ends, and she goes on.
    QVERIFY(putRight());
    if (next == NextStep::TreeClick) {
        testing::clickNode(*m_window->tree(), QStringLiteral("F0431"));
    } else {
        dialogs.answerModal([](QWidget&) { return 0; });
        testing::triggerMenu(*m_window, "mnuAjudaSobre");
    }
    testing::letEventsRun();
    QCOMPARE(cancelled.size(), givenUp.size());
    QCOMPARE(m_window->tree()->childKeys(QStringLiteral("F0431")), (QStringList{QStringLiteral("F04311"), body}));
    QCOMPARE(m_window->tree()->text(body), kAnnex);
    QVERIFY2(m_window->windowTitle().contains(QStringLiteral(" - ÁGUAS CLARAS - ")), qPrintable(m_window->windowTitle()));
    QCOMPARE(m_env->endCount(), 0);
}

QTEST_MAIN(TestRepeatWords)
#include "tst_repeatwords.moc"

