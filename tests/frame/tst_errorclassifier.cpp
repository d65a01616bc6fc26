/*
 * Checks how frame::TrataErro turns an error number into an action and a message box, and how
 * frame::Procedure acts on that action around each statement it runs. The actions are repeating
 * the statement, going on to the next one, rolling back and leaving, or ending the program. init
 * gives every test a new testing::TestEnvironment holding an empty one-column table Teste. Each
 * test queues dialog answers with answerMessage before the failure, then reads back what happened:
 * the boxes recorded (text, title, icon, buttons), how often the program was ended, the shared
 * frame::g().gAcaoErro, and the rows left in Teste.
 */
#include "frame/Connection.h"
#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/db/DbError.h"
#include "platform/files/FileError.h"
#include "platform/files/TextFile.h"
#include "support/CountingEventPump.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <stdexcept>

using frame::Procedure;
using platform::DbError;

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows for the slot of
// the same name without it.
class TestErrorClassifier : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void actionPerNumber_data();
    void actionPerNumber();
    void diskBoxesHaveTheirOwnTitleAndText_data();
    void diskBoxesHaveTheirOwnTitleAndText();
    void failedWritingAsksToRepeatOrCancel_data();
    void failedWritingAsksToRepeatOrCancel();
    void failedWritingInATransactionRunsItAgainWholeOrRollsBack_data();
    void failedWritingInATransactionRunsItAgainWholeOrRollsBack();
    void failedWritingRepeatsAsLongAsTheClerkAsks();
    void unknownNumberShowsGeneralFailureBox();
    void failureInSaveRollsBackAndEnds();
    void nextGoesOnWithFollowingStatement();
    void leaveRollsBackWhatTheProcedureOpened();
    void lostConnectionIsToldAndLeaves();
    void replacedDatabaseIsToldAndNothingIsRepeated_data();
    void replacedDatabaseIsToldAndNothingIsRepeated();
    void repeatIsBounded_data();
    void repeatIsBounded();
    void repeatRunsTheStatementAgain();
    void fileFailureKeepsItsNumber();
    void generalBoxDescribesTheFailureInPortuguese_data();
    void generalBoxDescribesTheFailureInPortuguese();

private:
    void createTable();
    int rows();
    std::unique_ptr<testing::TestEnvironment> m_env;
};

// Runs before every case: a new environment first, then the table in its database, so every count
// of rows starts from an empty Teste.
void TestErrorClassifier::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    createTable();
}

// Releasing the environment after each case lets the next init build its own from nothing.
void TestErrorClassifier::cleanup()
{
    m_env.reset();
}

// Teste has one INTEGER column, Valor; the cases count its rows to see what a rollback or a repeat
// left behind.
void TestErrorClassifier::createTable()
{
    frame::db().execScript(QStringLiteral("CREATE TABLE Teste (Valor INTEGER);"));
}

// Number of rows in Teste as an int; each case compares it with how many inserts should have
// survived.
int TestErrorClassifier::rows()
{
    return frame::db().scalar(QStringLiteral("SELECT count(*) FROM Teste")).toInt();
}

// Each row gives a number, the action TrataErro must return compared as an int (0, 1, 2 and 3, as
// the row names call them: repeat, next, end, leave), and how many boxes it must show; 3061 is the
// one row that expects 4.
void TestErrorClassifier::actionPerNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("boxes");
    QTest::newRow("62 repeat silently") << 62 << 0 << 0;
    QTest::newRow("5701 repeat silently") << 5701 << 0 << 0;
    QTest::newRow("-1605 next") << -1605 << 1 << 0;
    QTest::newRow("-1612 next") << -1612 << 1 << 0;
    QTest::newRow("-1613 next") << -1613 << 1 << 0;
    QTest::newRow("91 next") << 91 << 1 << 0;
    QTest::newRow("2627 next") << 2627 << 1 << 0;
    QTest::newRow("3021 next") << 3021 << 1 << 0;
    QTest::newRow("3420 next while connected") << 3420 << 1 << 0;
    QTest::newRow("426 end silently") << 426 << 2 << 0;
    QTest::newRow("547 end silently") << 547 << 2 << 0;
    QTest::newRow("3343 leave") << 3343 << 3 << 0;
    QTest::newRow("3061 leave") << 3061 << 4 << 0;
    QTest::newRow("3043 leave, told") << 3043 << 3 << 1;
    QTest::newRow("-1606 unknown") << -1606 << 2 << 1;
    QTest::newRow("0 unknown") << 0 << 2 << 1;
}

void TestErrorClassifier::actionPerNumber()
{
    QFETCH(int, number);
    QFETCH(int, action);
    QFETCH(int, boxes);
    // An Ok answer is queued only for rows that expect a box, so the scripted dialogs hold exactly
    // the answers the row uses.
    if (boxes)
        m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // The pump counts only the turns made after it is created, so every turn it reports comes from
    // the TrataErro call below.
    testing::CountingEventPump pump;
    // TrataErro takes the number, a description and the form name; its result is cast to int and
    // compared with the row's action.
    QCOMPARE(int(frame::TrataErro(number, QStringLiteral("desc"), QStringLiteral("frmX"))), action);
    QCOMPARE(m_env->dialogs().boxes().size(), boxes);
    // Every box is followed by one turn of the program's event pump.
    QCOMPARE(pump.count(), boxes);
}

// The disk prompt for 52 uses the error title and an exclamation icon, unlike the general failure
// box, whose title is plain ZUVO.
void TestErrorClassifier::diskBoxesHaveTheirOwnTitleAndText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("52") << 52 << QStringLiteral("Insira o disquete na unidade especificada !");
}

void TestErrorClassifier::diskBoxesHaveTheirOwnTitleAndText()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // Even with an empty description, 52 yields action 0 after its single Ok box.
    QCOMPARE(int(frame::TrataErro(number, QString(), QStringLiteral("frmX"))), 0);
    const auto& box = m_env->dialogs().boxes().at(0);
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, QStringLiteral("ZUVO - Mensagem de Erro"));
    QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
}

// Each of the four writing failures gives two rows. Retry must yield action 0 and Cancel action 3,
// and both rows show the same text: the failure's own sentence, a blank line written as \r\r, then
// the shared closing sentence.
void TestErrorClassifier::failedWritingAsksToRepeatOrCancel_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<platform::MsgResult>("answer");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    // This closing sentence is appended to all four texts, so changing it changes every row.
    const QString tail = QStringLiteral(" e escolha Repetir para gravar de novo, ou escolha Cancelar para desistir "
                                        "desta gravação; os dados já gravados continuam como estavam.");
    const struct {
        const char* name;
        int number;
        QString text;
    } failures[] = {
        {"61 disk full", 61, QStringLiteral("Disco cheio: não há espaço para gravar os dados.\r\r"
                                            "Libere espaço no disco") + tail},
        {"70 write-protected", 70,
         QStringLiteral("O arquivo ou a sua pasta não aceita gravação (somente leitura ou protegido contra "
                        "gravação): os dados não podem ser gravados.\r\r"
                        "Libere o arquivo e a sua pasta para gravação") + tail},
        {"57 device failing", 57,
         QStringLiteral("Erro de E/S do dispositivo: o disco falhou ao gravar ou ler os dados.\r\r"
                        "Verifique o disco ou a unidade de rede") + tail},
        {"3045 held by another program", 3045,
         QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os dados não "
                        "podem ser gravados enquanto ele o usar.\r\r"
                        "Feche o programa que está usando o arquivo") + tail},
    };
    for (const auto& failure : failures) {
        QTest::addRow("%s, Repetir repeats", failure.name)
            << failure.number << platform::MsgResult::Retry << 0 << failure.text;
        QTest::addRow("%s, Cancelar leaves", failure.name)
            << failure.number << platform::MsgResult::Cancel << 3 << failure.text;
    }
}

void TestErrorClassifier::failedWritingAsksToRepeatOrCancel()
{
    QFETCH(int, number);
    QFETCH(platform::MsgResult, answer);
    QFETCH(int, action);
    QFETCH(QString, text);
    // The queued answer alone picks the action. In both cases the box must offer Retry and Cancel,
    // and exactly one pump turn must follow it.
    m_env->dialogs().answerMessage(answer);
    testing::CountingEventPump pump;
    QCOMPARE(int(frame::TrataErro(number, QStringLiteral("desc"), QStringLiteral("frmX"))), action);
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    const auto& box = m_env->dialogs().boxes().at(0);
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, QStringLiteral("ZUVO - Mensagem de Erro"));
    QCOMPARE(box.buttons, platform::MsgButtons::RetryCancel);
    QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
    QCOMPARE(pump.count(), 1);
}

// For each number, Retry must rerun the first statement as well, leaving rows 0, 1 and 2 (3 rows).
// Cancel must roll everything back, leaving only the 0 inserted before the transaction (1 row).
void TestErrorClassifier::failedWritingInATransactionRunsItAgainWholeOrRollsBack_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<platform::MsgResult>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("firstStatementRuns");
    QTest::addColumn<int>("storedRows");
    for (const int number : {61, 70, 57, 3045}) {
        QTest::addRow("%d, Repetir runs the whole transaction again", number)
            << number << platform::MsgResult::Retry << true << 2 << 3;
        QTest::addRow("%d, Cancelar rolls it back", number) << number << platform::MsgResult::Cancel << false << 1 << 1;
    }
}

void TestErrorClassifier::failedWritingInATransactionRunsItAgainWholeOrRollsBack()
{
    // The second statement of a save fails to write once. The engine may
    // have undone the first one with it, so repeating only the failing
    // statement would store half a save.
    QFETCH(int, number);
    QFETCH(platform::MsgResult, answer);
    QFETCH(bool, saved);
    QFETCH(int, firstStatementRuns);
    QFETCH(int, storedRows);
    // This row is inserted outside the transaction, so it must outlast a rollback; it is counted
    // in storedRows.
    frame::db().exec(QStringLiteral("INSERT INTO Teste VALUES (0)"));
    m_env->dialogs().answerMessage(answer);
    int firstRuns = 0;
    bool failing = true;
    Procedure proc(QStringLiteral("frmX"));
    // The two run calls are chained with &&, so the second statement runs only when the first one
    // succeeded.
    const bool done = proc.transaction([&] {
        return proc.run([&] {
                   ++firstRuns;
                   frame::db().exec(QStringLiteral("INSERT INTO Teste VALUES (1)"));
               })
            && proc.run([&] {
                   // std::exchange returns true once and clears failing, so only the first try of
                   // the second statement throws; the rerun after Retry inserts 2.
                   if (std::exchange(failing, false))
                       throw DbError(number, QStringLiteral("disk I/O error"));
                   frame::db().exec(QStringLiteral("INSERT INTO Teste VALUES (2)"));
               });
    });
    // On Cancel the procedure reports the write as cancelled with its number; on Retry it reports
    // false and 0. Either way no transaction is left open and the program is not ended.
    QCOMPARE(done, saved);
    QCOMPARE(proc.writeCancelled(), !saved);
    QCOMPARE(proc.cancelledFailure(), saved ? 0 : number);
    QCOMPARE(firstRuns, firstStatementRuns);
    QCOMPARE(rows(), storedRows);
    QVERIFY(!frame::db().inTransaction());
    QCOMPARE(m_env->endCount(), 0);
}

void TestErrorClassifier::failedWritingRepeatsAsLongAsTheClerkAsks()
{
    // A place that stays unwritable a while: the clerk keeps pressing
    // Repetir until it is put right; the program never gives up for him.
    const int failures = Procedure::kMaxPromptedRepeats + 2;
    // One Retry answer for each of kMaxPromptedRepeats + 2 failures, more than the bound on
    // prompted repeats, so a pass shows that Retry answers are not cut off by that bound.
    for (int i = 0; i < failures; ++i)
        m_env->dialogs().answerMessage(platform::MsgResult::Retry);
    int attempts = 0;
    Procedure proc(QStringLiteral("frmX"));
    QVERIFY(proc.run([&] {
        if (++attempts <= failures)
            throw DbError(70, QStringLiteral("attempt to write a readonly database"));
        frame::db().exec(QStringLiteral("INSERT INTO Teste VALUES (1)"));
    }));
    // Each failing attempt shows one box, and the attempt after the last failure inserts. So with
    // failures = 4 there are 5 attempts, 4 boxes and 1 row.
    QCOMPARE(attempts, failures + 1);
    QCOMPARE(m_env->dialogs().boxes().size(), failures);
    QCOMPARE(rows(), 1);
    QCOMPARE(m_env->endCount(), 0);
}

void TestErrorClassifier::unknownNumberShowsGeneralFailureBox()
{
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    // An unknown number yields action 2 and the general box. Its text puts the form, the number
    // and the description on lines separated by \r, after a header and blank lines.
    QCOMPARE(int(frame::TrataErro(-2147467259, QStringLiteral("Falha geral"), QStringLiteral("ValidaData"))), 2);
    const auto& box = m_env->dialogs().boxes().at(0);
    QCOMPARE(box.text, QStringLiteral("*** ATENÇÃO ***\r\rOcorreu um erro inesperado !\r\r\r"
                                      "Formulário : ValidaData\rNº do Erro : -2147467259\r"
                                      "Descrição  : Falha geral"));
    QCOMPARE(box.title, QStringLiteral("ZUVO"));
    QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
}

void TestErrorClassifier::failureInSaveRollsBackAndEnds()
{
    // One row is stored before the procedure, so rows() == 1 at the end shows that the DELETE
    // inside its transaction was rolled back.
    frame::db().exec(QStringLiteral("INSERT INTO Teste VALUES (1)"));
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    bool reachedAfter = false;
    {
        // The braces end the procedure's life before any of the checks below.
        Procedure proc(QStringLiteral("frmServicosPublicos"));
        QVERIFY(proc.begin());
        QVERIFY(proc.run([] { frame::db().exec(QStringLiteral("DELETE FROM Teste")); }));
        // Falta does not exist, so this insert fails and run returns false; with action 2 set, the
        // next run executes nothing and returns false.
        QVERIFY(!proc.run([] { frame::db().exec(QStringLiteral("INSERT INTO Falta VALUES (1)")); }));
        reachedAfter = proc.run([] { frame::db().exec(QStringLiteral("INSERT INTO Teste VALUES (2)")); });
    }
    QVERIFY(!reachedAfter);
    // The program is ended once, gAcaoErro holds 2, no transaction is left open, and the box names
    // the form given to the procedure.
    QCOMPARE(m_env->endCount(), 1);
    QCOMPARE(frame::g().gAcaoErro, quint8(2));
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(rows(), 1);
    QVERIFY(m_env->dialogs().boxes().at(0).text.contains(QStringLiteral("Formulário : frmServicosPublicos\r")));
}

void TestErrorClassifier::nextGoesOnWithFollowingStatement()
{
    Procedure proc(QStringLiteral("frmInformacoesGerais"));
    int afterEmptyRead = 0;
    QVERIFY(proc.run([] {
        // Teste is empty, so rs has no current row and reading Valor fails. The action is next:
        // run still returns true, the following statement runs, and no box is shown.
        auto rs = frame::db().query(QStringLiteral("SELECT * FROM Teste"));
        rs.value(QStringLiteral("Valor"));  // no current row: 3021
    }));
    QVERIFY(proc.run([&] { afterEmptyRead = 1; }));
    QCOMPARE(afterEmptyRead, 1);
    QCOMPARE(frame::g().gAcaoErro, quint8(1));
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    QCOMPARE(m_env->endCount(), 0);
}

void TestErrorClassifier::leaveRollsBackWhatTheProcedureOpened()
{
    Procedure proc(QStringLiteral("frmX"));
    // begin opens a transaction owned by the procedure; the leave action for 3343 must roll it
    // back, so the 7 inserted inside it is gone.
    QVERIFY(proc.begin());
    QVERIFY(proc.run([] { frame::db().exec(QStringLiteral("INSERT INTO Teste VALUES (7)")); }));
    QVERIFY(!proc.run([] { throw DbError(3343, QStringLiteral("banco não reconhecido")); }));
    QVERIFY(proc.left());
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(rows(), 0);
    QCOMPARE(m_env->endCount(), 0);
}

void TestErrorClassifier::lostConnectionIsToldAndLeaves()
{
    // The connection is gone (a back-up whose reopening failed): the
    // statements would all fail with 3420 and nothing typed would be kept.
    frame::FechaConexao();
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    bool reachedAfter = false;
    Procedure proc(QStringLiteral("frmInformacoesGerais"));
    // With no connection, begin fails at once and sets the leave action, and run then returns
    // false.
    QVERIFY(!proc.begin());
    QVERIFY(proc.left());
    reachedAfter = proc.run([&] { reachedAfter = true; });
    QVERIFY(!reachedAfter);
    QCOMPARE(frame::g().gAcaoErro, quint8(frame::ActionLeave));
    // A single critical box titled ZUVO tells the clerk to restart and, failing that, restore the
    // back-up; the program is not ended.
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("O banco de dados não está aberto. Feche o sistema e abra-o novamente; "
                                        "se o problema continuar, restaure a cópia de segurança.")});
    QCOMPARE(m_env->dialogs().boxes().at(0).icon, platform::MsgIcon::Critical);
    QCOMPARE(m_env->dialogs().boxes().at(0).title, QStringLiteral("ZUVO"));
    QCOMPARE(m_env->endCount(), 0);
}

// In both rows, the file at the database path is no longer the one the open connection opened.
void TestErrorClassifier::replacedDatabaseIsToldAndNothingIsRepeated_data()
{
    QTest::addColumn<bool>("movedOver");
    QTest::newRow("file removed") << false;
    QTest::newRow("another database moved over it") << true;
}

// The program's database file is taken away, or another is moved into its
// place, under the open connection: the save's writing fails with its own
// number, the box says so with nothing to repeat, the procedure leaves
// having rolled back, and the program goes on.
void TestErrorClassifier::replacedDatabaseIsToldAndNothingIsRepeated()
{
    QFETCH(bool, movedOver);
    const QString path = m_env->databasePath();
    // The copy is made first and then renamed over the path, so the path holds another file while
    // the connection keeps the one it had; rename returns 0 on success.
    if (movedOver) {
        const QString other = m_env->folder() + QStringLiteral("/OUTRO.MDB");
        QVERIFY(QFile::copy(path, other));
        QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    } else {
        QVERIFY(QFile::remove(path));
    }
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    int tries = 0;
    Procedure proc(QStringLiteral("frmInformacoesGerais"));
    // One insert in a transaction: it must fail without being retried (tries stays 1), and
    // transaction must return false.
    QVERIFY(!proc.transaction([&] {
        return proc.run([&] {
            ++tries;
            frame::db().exec(QStringLiteral("INSERT INTO Teste VALUES (1)"));
        });
    }));
    QCOMPARE(tries, 1);
    QVERIFY(proc.left());
    QVERIFY(proc.writeCancelled());
    // The recorded failure is FileReplaced, not the engine's own number. The only box offers Ok
    // and reads databaseReplacedText(ChangesLost); nothing is stored, and isDatabaseReplaced stays
    // true afterwards.
    QCOMPARE(proc.cancelledFailure(), platform::ErrorNumbers::FileReplaced);
    QCOMPARE(frame::g().gAcaoErro, quint8(frame::ActionLeave));
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{frame::databaseReplacedText(frame::NoConnection::ChangesLost)});
    QCOMPARE(m_env->dialogs().boxes().at(0).buttons, platform::MsgButtons::Ok);
    QCOMPARE(frame::db().transactionDepth(), 0);
    QCOMPARE(rows(), 0);
    QCOMPARE(m_env->endCount(), 0);
    QVERIFY(frame::isDatabaseReplaced());
}

// 62 and 5701 repeat silently, kMaxRepeats + 1 tries in all, with no disk box. 52 shows a box on
// each of its kMaxPromptedRepeats + 1 tries. In every row a general box follows when the tries run
// out.
void TestErrorClassifier::repeatIsBounded_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("tries");
    QTest::addColumn<int>("diskBoxes");
    QTest::newRow("62 silent") << 62 << Procedure::kMaxRepeats + 1 << 0;
    QTest::newRow("5701 silent") << 5701 << Procedure::kMaxRepeats + 1 << 0;
    QTest::newRow("52 disk never inserted") << 52 << Procedure::kMaxPromptedRepeats + 1
                                            << Procedure::kMaxPromptedRepeats + 1;
}

void TestErrorClassifier::repeatIsBounded()
{
    QFETCH(int, number);
    QFETCH(int, tries);
    QFETCH(int, diskBoxes);
    // diskBoxes + 1 Ok answers are queued: one for each disk prompt plus one for the closing
    // general box.
    for (int i = 0; i <= diskBoxes; ++i)
        m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    int attempts = 0;
    testing::CountingEventPump pump;
    Procedure proc(QStringLiteral("frmX"));
    QVERIFY(!proc.run([&] {
        ++attempts;
        throw DbError(number, QStringLiteral("falha que não passa"));
    }));
    // Every box, disk or general, brings one pump turn. Running out of tries ends the program
    // once, and the last box names the number.
    QCOMPARE(attempts, tries);
    QCOMPARE(pump.count(), diskBoxes + 1);
    QCOMPARE(m_env->endCount(), 1);
    const QStringList texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), diskBoxes + 1);
    QVERIFY(texts.last().contains(QStringLiteral("Nº do Erro : %1\r").arg(number)));
}

void TestErrorClassifier::repeatRunsTheStatementAgain()
{
    // 52 throws only on the first try; after the single Ok box the second try succeeds and run
    // returns true.
    int tries = 0;
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    Procedure proc(QStringLiteral("frmX"));
    QVERIFY(proc.run([&] {
        if (++tries == 1)
            throw DbError(52, QStringLiteral("Nome ou número de arquivo inválido"));
    }));
    QCOMPARE(tries, 2);
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
}

void TestErrorClassifier::fileFailureKeepsItsNumber()
{
    // A write-protected file or folder is told and the write tried again,
    // not taken for an unexpected failure that ends the program.
    int tries = 0;
    m_env->dialogs().answerMessage(platform::MsgResult::Retry);
    // The statement runs inside a Save command scope. The PermissionDenied file error is reported
    // with writeFailureText(70), and the Retry answer makes run try once more instead of ending
    // the program.
    const frame::CommandScope saving(frame::Command::Save);
    Procedure proc(QStringLiteral("frmX"));
    QVERIFY(proc.run([&] {
        if (++tries == 1)
            throw platform::FileError(platform::FileError::PermissionDenied, QStringLiteral("Permissão negada"));
    }));
    QCOMPARE(tries, 2);
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{frame::writeFailureText(70)});
    QCOMPARE(m_env->endCount(), 0);
}

// What a clerk reads in the general failure box: the program's or the
// engine's kind of failure in Portuguese; what the engine itself said only
// follows it in parentheses.
void TestErrorClassifier::generalBoxDescribesTheFailureInPortuguese_data()
{
    // Each row gives the kind of failure to cause and the text the general box must end with after
    // its form line.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("tail");
    QTest::newRow("table missing in the database")
        << QStringLiteral("table")
        << QStringLiteral("Nº do Erro : -2147467259\rDescrição  : Erro não especificado (no such table: Falta)");
    QTest::newRow("field unknown to the record set")
        << QStringLiteral("field")
        << QStringLiteral("Nº do Erro : 3265\rDescrição  : Item não encontrado nesta coleção (NaoExiste)");
    QTest::newRow("file missing")
        << QStringLiteral("file")
        << QStringLiteral("Nº do Erro : 53\rDescrição  : Arquivo não encontrado");
    QTest::newRow("failure of no known kind")
        << QStringLiteral("unexpected")
        << QStringLiteral("Nº do Erro : 51\rDescrição  : Erro interno (vector::_M_range_check)");
}

void TestErrorClassifier::generalBoxDescribesTheFailureInPortuguese()
{
    QFETCH(QString, failure);
    QFETCH(QString, tail);
    // A new temporary folder, so nada.txt inside it does not exist and reading it fails.
    QTemporaryDir dir;
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    Procedure proc(QStringLiteral("frmX"));
    QVERIFY(!proc.run([&] {
        // A missing table yields -2147467259 with the engine's message in parentheses; an unknown
        // field yields 3265 naming the field; a missing file yields 53 with no parentheses; any
        // other std exception yields 51 followed by its what() text.
        if (failure == u"table") {
            frame::db().exec(QStringLiteral("INSERT INTO Falta VALUES (1)"));
        } else if (failure == u"field") {
            frame::db().exec(QStringLiteral("INSERT INTO Teste VALUES (1)"));
            // A row is inserted first so the query has a current row; otherwise reading would fail
            // for the empty set instead of for the unknown NaoExiste.
            frame::db().query(QStringLiteral("SELECT * FROM Teste")).value(QStringLiteral("NaoExiste"));
        } else if (failure == u"file") {
            platform::TextFile::readLines(dir.filePath(QStringLiteral("nada.txt")));
        } else {
            throw std::out_of_range("vector::_M_range_check");
        }
    }));
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    const QString text = m_env->dialogs().boxes().at(0).text;
    // Every kind here is a general failure: exactly one box whose text ends with the form line and
    // the row's tail, and the program ended once.
    QVERIFY2(text.endsWith(QStringLiteral("Formulário : frmX\r") + tail), qPrintable(text));
    QCOMPARE(m_env->endCount(), 1);
}

// QTEST_MAIN supplies main, which creates the application object and runs every test slot of
// TestErrorClassifier.
QTEST_MAIN(TestErrorClassifier)
#include "tst_errorclassifier.moc"
