// The box of a failure the clerk can put right (another program holding
// the database, a disk failing to read it) names what she asked for: what
// Repetir does again and what Cancelar gives up are the words of her
// command, and only a save speaks of saving. Another program's lock is
// told by what it refused: the data cannot be read (it holds the file
// whole), or cannot be written (it keeps a reading open, and a writing
// waits for it).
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
#include "support/RepeatDesk.h"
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
using testing::Asked;
using testing::Obstacle;

namespace {

/// The whole box of the failure, with the words of a command; for a file
/// another program holds, what it refused ("lidos" or "gravados"); first
/// what could not be done, where the box says it.
QString boxText(Obstacle obstacle, const QString& refused, const QString& again, const QString& givenUp,
                const QString& notDone)
{
    // The cause depends only on the obstacle. A failing disk gets the fixed input/output text and
    // ignores `refused`. Either lock gets the in-use text with `refused` ("lidos" or "gravados")
    // put in place of %1. Each part's sentences are split by two carriage returns, as the box
    // shows them.
    const QString cause = obstacle == Obstacle::FailingDisk
        ? QStringLiteral("Erro de E/S do dispositivo: o disco falhou ao gravar ou ler os dados.\r\rVerifique o disco ou "
                         "a unidade de rede")
        : QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os dados não podem "
                         "ser %1 enquanto ele o usar.\r\rFeche o programa que está usando o arquivo")
              .arg(refused);
    // The full text is the not-done prefix, then the cause, then the Repetir/Cancelar sentence.
    // For example, the save row under a reading lock gives "...não podem ser gravados enquanto ele
    // o usar...e escolha Repetir para gravar de novo, ou escolha Cancelar para desistir desta
    // gravação; ...". The prefix is empty on every row except the first opening of a form.
    return notDone + cause
        + QStringLiteral(" e escolha Repetir para %1, ou escolha Cancelar para %2; os dados já gravados continuam como "
                         "estavam.")
              .arg(again, givenUp);
}

}  // namespace

// The desk's state and steps (m_env, m_window, m_obstacle, m_takenAtBox, m_notInTheWay,
// putInTheWay, putRight, press, askForReading, inTheWayThen) come from the private base
// testing::RepeatDesk.
class TestRepeatWords : public QObject, private testing::RepeatDesk {
    Q_OBJECT

private slots:
    // Each data row starts a desk of its own and ends it, so no lock, mark or open form carries
    // over from one row to the next.
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void boxNamesWhatTheClerkAskedFor_data();
    void boxNamesWhatTheClerkAskedFor();

private:
    QString stored(const QString& column);
};

// Reads one column of the general data for municipality 1001 in exercise 2009. The save rows use
// it to see what the form actually stored.
QString TestRepeatWords::stored(const QString& column)
{
    return frame::db()
        .scalar(QStringLiteral("SELECT %1 FROM DadosGerais WHERE CodigoMunicipio = '1001' AND AnoExercicio = '2009'")
                    .arg(column))
        .toString();
}

// Each row pairs a command with an obstacle. It also gives the word for what the lock refused and
// the phrases Repetir and Cancelar must carry in the box.
void TestRepeatWords::boxNamesWhatTheClerkAskedFor_data()
{
    QTest::addColumn<Asked>("asked");
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("refused");  // what another program's lock refused; empty for the disk
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("givenUp");
    const QString read = QStringLiteral("lidos");
    const QString written = QStringLiteral("gravados");
    // Opening, printing and the re-reads after a restore or a back-up each share one pair of
    // phrases across their rows.
    const QString openAgain = QStringLiteral("ler de novo os dados do formulário");
    const QString openGivenUp = QStringLiteral("abri-lo sem os dados que não puderam ser lidos");
    const QString printAgain = QStringLiteral("ler de novo os dados a imprimir");
    const QString printGivenUp = QStringLiteral("desistir desta impressão");
    const QString reReadAgain = QStringLiteral("ler de novo os dados do banco de dados");
    const QString reReadGivenUp = QStringLiteral("seguir sem os dados que não puderam ser lidos");
    // A form opened before only reads at its opening: only the first one
    // writes (its mark, which records the opening), and waits for a reading
    // kept open. Nothing was left unread: Cancelar gives the opening up.
    QTest::newRow("the first opening of a form, another program reading")
        << Asked::FirstOpeningOfAForm << Obstacle::Reading << written
        << QStringLiteral("abrir o formulário de novo") << QStringLiteral("desistir de abri-lo");
    // A form opened before only reads, so an exclusive lock refuses reading ("lidos"), unlike the
    // first opening above.
    QTest::newRow("opening a form, another program holding it")
        << Asked::OpeningAForm << Obstacle::Exclusive << read << openAgain << openGivenUp;
    // Disk rows pass an empty `refused`, because boxText leaves it out of the failing-disk cause.
    QTest::newRow("opening a form, the disk failing to read")
        << Asked::OpeningAForm << Obstacle::FailingDisk << QString() << openAgain << openGivenUp;
    QTest::newRow("Ctrl+P, another program holding it")
        << Asked::PrintingByKey << Obstacle::Exclusive << read << printAgain << printGivenUp;
    QTest::newRow("Ctrl+P, the disk failing to read")
        << Asked::PrintingByKey << Obstacle::FailingDisk << QString() << printAgain << printGivenUp;
    QTest::newRow("a part of the print menu, another program holding it")
        << Asked::PrintingAPart << Obstacle::Exclusive << read << printAgain << printGivenUp;
    QTest::newRow("the exercise change, another program holding it")
        << Asked::ExerciseChange << Obstacle::Exclusive << read
        << QStringLiteral("ler de novo os dados do exercício escolhido")
        << QStringLiteral("seguir no exercício escolhido sem os dados que não puderam ser lidos");
    QTest::newRow("the start, another program holding it")
        << Asked::Start << Obstacle::Exclusive << read << QStringLiteral("ler de novo os dados da abertura do sistema")
        << QStringLiteral("abrir o sistema sem os dados que não puderam ser lidos");
    QTest::newRow("the reading after a restore, another program holding it")
        << Asked::AfterRestore << Obstacle::Exclusive << read << reReadAgain << reReadGivenUp;
    QTest::newRow("the reading after a back-up, another program holding it")
        << Asked::AfterBackup << Obstacle::Exclusive << read << reReadAgain << reReadGivenUp;
    // A save writes, so both a reading kept open and an exclusive hold refuse it as "gravados".
    for (const auto& [name, obstacle] :
         {std::pair{"the save, another program reading", Obstacle::Reading},
          std::pair{"the save, another program holding it", Obstacle::Exclusive}}) {
        QTest::newRow(name) << Asked::Save << obstacle << written << QStringLiteral("gravar de novo")
                            << QStringLiteral("desistir desta gravação");
    }
    // The command is Ctrl+P, but the failure hits the save of the open form, so the box must use
    // the save's words and not the printing's.
    QTest::newRow("the save of a form left open, Ctrl+P, another program holding it")
        << Asked::SaveBeforePrinting << Obstacle::Exclusive << written << QStringLiteral("gravar de novo")
        << QStringLiteral("desistir desta gravação");
    QTest::newRow("the submission file, another program holding it")
        << Asked::SubmissionFile << Obstacle::Exclusive << read << QStringLiteral("gerar o arquivo de envio de novo")
        << QStringLiteral("desistir da geração do arquivo");
    QTest::newRow("the open-issue check, another program holding it")
        << Asked::OpenIssueCheck << Obstacle::Exclusive << read << QStringLiteral("verificar as pendências de novo")
        << QStringLiteral("desistir da verificação");
    // Removing a body writes, so it is tried under both kinds of lock, like the save.
    for (const auto& [name, obstacle] : {std::pair{"the removal of a body, another program reading", Obstacle::Reading},
                                         std::pair{"the removal of a body, another program holding it",
                                                   Obstacle::Exclusive}}) {
        QTest::newRow(name) << Asked::BodyRemoval << obstacle << written << QStringLiteral("excluir o órgão de novo")
                            << QStringLiteral("desistir da exclusão");
    }
    QTest::newRow("any other reading (after \"Sobre\"), another program holding it")
        << Asked::AboutBox << Obstacle::Exclusive << read << QStringLiteral("ler os dados de novo")
        << QStringLiteral("desistir desta leitura");
}

// Each case drives its command through the real window. The obstacle is set up just before the
// step that must meet it, and the box handler puts things right and answers Repetir.
void TestRepeatWords::boxNamesWhatTheClerkAskedFor()
{
    // The clerk gives a command while the database fails under it; she is
    // asked, in the words of that command, to put it right and repeat. She
    // does, presses Repetir, and the command goes on to its end.
    QFETCH(Asked, asked);
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, refused);
    QFETCH(QString, again);
    QFETCH(QString, givenUp);
    // This is set before any putInTheWay call below, so this row's obstacle is the one the desk
    // raises.
    m_obstacle = obstacle;
    testing::ScriptedDialogs& dialogs = m_env->dialogs();
    // The removal row needs a body in the tree before the window is taken. The clicked node below
    // belongs to it.
    if (asked == Asked::BodyRemoval)
        testing::pendency::addBody(QStringLiteral("03"), QStringLiteral("001"), testing::kAnnexName);
    // The Start row takes no window here. Its case reads m_window only after askForReading.
    if (asked != Asked::Start) {
        m_window = testing::activeMainWindow();
        QVERIFY(m_window);
    }
    // Boxes nobody scripted are answered OK, so success and warning boxes along the way do not
    // stall the command.
    dialogs.clear();
    dialogs.allowUnscriptedOk();

    QStringList repeatBoxes;
    bool rightBeforeRepetir = true;
    // Only message boxes count. A Retry/Cancel box is recorded, the obstacle is put right and
    // Repetir is answered. The box named in m_takenAtBox raises the obstacle, so the failure comes
    // at that point and not earlier.
    dialogs.onBox([&](const testing::RecordedBox& shown) {
        if (shown.kind != u"message")
            return;
        if (shown.buttons == MsgButtons::RetryCancel) {
            repeatBoxes << shown.text;
            // putRight is called first, so it runs for every box even after an earlier failure.
            // Once the flag is false it stays false.
            rightBeforeRepetir = putRight() && rightBeforeRepetir;
            dialogs.answerMessage(MsgResult::Retry);
        } else if (!m_takenAtBox.isEmpty() && shown.text == m_takenAtBox) {
            putInTheWay();
        }
    });
    // This folder receives the back-up copy and the submission file, away from the program folder.
    QTemporaryDir elsewhere;

    switch (asked) {
    case Asked::OpeningAForm:
    case Asked::FirstOpeningOfAForm: {
        // Marking the form as never opened makes this opening write its mark, which is the write a
        // reading lock refuses.
        if (asked == Asked::FirstOpeningOfAForm)
            testing::pendency::markNeverOpened(1);
        // The obstacle comes before the click, so the form's own opening meets it.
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
    // The print menu is opened before the obstacle, so only the reading of the chosen part at Ok
    // meets it.
    case Asked::PrintingAPart: {
        press(Qt::Key_P);
        frame::Form* menu = frame::FormManager::instance().find(QStringLiteral("frmMenuImpressao"));
        QVERIFY(menu);
        menu->findChild<platform::CheckBox*>(QStringLiteral("chkParteQuestionario_0"))->setValue(1);
        QList<testing::printfixture::ShownPreview> previews;
        testing::printfixture::expectPreview(dialogs, previews);
        putInTheWay();
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        // A single preview holding the general-data heading shows the printing went on after
        // Repetir.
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
    // The obstacle waits for the success box of the copy, so it hits the reading that follows the
    // back-up and not the copy itself.
    case Asked::AfterBackup: {
        m_takenAtBox = QStringLiteral("Cópia concluída com êxito!");
        testing::copyFromMenu(dialogs, *m_window, true, {QDir(elsewhere.path()).filePath(QStringLiteral("BKPZUVOM.MDB"))});
        QVERIFY(dialogs.messageBox(m_takenAtBox));
        break;
    }
    // The obstacle comes after the typing, so only the save that closing (or Ctrl+P) triggers
    // meets it. The stored 2222 shows Repetir wrote it.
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
        // `taken` makes sure the obstacle is put in place once, the first time the label reads
        // "Exportando tabelas...", so the failure falls on the reading of the tables.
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
    // The obstacle is set before Ctrl+Z, so the open-issue check reads under it. Its final "none
    // found" box shows the check went on.
    case Asked::OpenIssueCheck:
        putInTheWay();
        press(Qt::Key_Z);
        QVERIFY(dialogs.messageBox(QStringLiteral("Nenhuma pendência foi verificada nas informações preenchidas!")));
        break;
    case Asked::BodyRemoval:
        putInTheWay();
        // The Yes is scripted before the click, so the confirmation box is answered and the
        // removal's write meets the lock.
        dialogs.answerMessage(MsgResult::Yes);  // "Deseja realmente excluir ...?"
        testing::clickNode(*m_window->tree(), QStringLiteral("F04311030018"));
        QVERIFY(dialogs.messageBox(QStringLiteral("Órgão removido com sucesso!")));
        QVERIFY(!m_window->tree()->exists(QStringLiteral("F0431103001")));
        break;
    case Asked::AboutBox:
        // The modal box, shown from the Sobre menu, puts the obstacle in the way and is closed
        // with 0. The reading after it is the one that fails.
        dialogs.answerModal(inTheWayThen([](QWidget&) { return 0; }));
        testing::triggerMenu(*m_window, "mnuAjudaSobre");
        break;
    }
    // The handler is dropped here, so boxes shown while the desk ends are neither recorded nor
    // answered.
    dialogs.onBox({});
    // Whatever the desk left in m_notInTheWay is printed as the reason the obstacle was not in
    // place.
    QVERIFY2(m_notInTheWay.isEmpty(), qPrintable(m_notInTheWay));

    // One box, in the command's own words; only a save speaks of saving.
    // The recording of an opening says first that it was not done.
    const QString notDone = asked == Asked::FirstOpeningOfAForm
        ? QStringLiteral("A abertura do formulário não pôde ser registrada. ")
        : QString();
    // Exactly one Repetir box: a second one would mean Repetir did not get past the obstacle.
    QCOMPARE(repeatBoxes, QStringList{boxText(obstacle, refused, again, givenUp, notDone)});
    // Commands that do not save must not mention saving in any form.
    if (asked != Asked::Save && asked != Asked::SaveBeforePrinting) {
        QVERIFY2(!repeatBoxes.first().contains(QStringLiteral("gravar de novo"))
                     && !repeatBoxes.first().contains(QStringLiteral("gravação")),
                 qPrintable(repeatBoxes.first()));
    }
    // putRight must have succeeded at every box, and no scripted answer may be left unused. An end
    // count of 0 means the program itself never ended.
    QVERIFY(rightBeforeRepetir);
    QVERIFY(dialogs.scriptUsed());
    QCOMPARE(m_env->endCount(), 0);
}

QTEST_MAIN(TestRepeatWords)
#include "tst_repeatwords.moc"

