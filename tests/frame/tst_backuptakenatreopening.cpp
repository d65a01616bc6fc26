// The back-up and the restore waited for when another program takes the
// database as the program opens it again at the end of the copy: the
// opening waits for it as a statement does, then asks the clerk to close it
// and repeat; the program is never left without its database unless she
// says so, and then she is told plainly that it must be closed and opened
// again, and every form refuses in Portuguese.
#include "frame/Connection.h"
#include "frame/Globals.h"
#include "frame/FormManager.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "support/BackupDesk.h"
#include "support/FileBytes.h"
#include "support/OtherProgramLock.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TakenAtReopening.h"
#include "support/TreeClick.h"

#include <QDir>
#include <QTest>

using platform::MsgResult;

namespace {

/// What the clerk answers when the database, taken by another program at
/// the end of the copy, does not open again.
enum class Reopening {
    RepeatOnceEnded,  // Repetir once she has closed the other program
    RepeatWhileHeld,  // Repetir at once (it still holds it), then once it ended
    Cancel,           // Cancelar
};

}  // namespace

Q_DECLARE_METATYPE(Reopening)

class TestBackupTakenAtReopening : public QObject, private testing::BackupDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void takenByAnotherProgramAtTheReopeningIsWaitedFor_data();
    void takenByAnotherProgramAtTheReopeningIsWaitedFor();
};

void TestBackupTakenAtReopening::takenByAnotherProgramAtTheReopeningIsWaitedFor_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<int>("kind");
    QTest::addColumn<Reopening>("answered");
    for (const bool backup : {true, false}) {
        const char* operation = backup ? "back-up" : "restore";
        for (const auto& lock : testing::OtherProgramLock::blockingReads()) {
            QTest::addRow("%s, %s, Repetir once it ends", operation, lock.name)
                << backup << int(lock.kind) << Reopening::RepeatOnceEnded;
            QTest::addRow("%s, %s, Repetir while it still holds it, then once it ends", operation, lock.name)
                << backup << int(lock.kind) << Reopening::RepeatWhileHeld;
            QTest::addRow("%s, %s, Cancelar", operation, lock.name) << backup << int(lock.kind) << Reopening::Cancel;
        }
    }
}

void TestBackupTakenAtReopening::takenByAnotherProgramAtTheReopeningIsWaitedFor()
{
    // The copy is made; as the program opens its database again, another
    // program (a second copy of the program, a database browser) takes it.
    // The opening waits for it as a statement does, then asks the clerk to
    // close it and repeat: the program is never left without its database
    // unless she says so, and then she is told plainly that it must be
    // closed and opened again, and every form refuses in Portuguese.
    QFETCH(bool, backup);
    QFETCH(int, kind);
    QFETCH(Reopening, answered);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    std::unique_ptr<frame::MdiZUVO> window = windowWithCopy(backup, copy);
    QVERIFY(window);
    const QString database = m_env->databasePath();
    testing::OtherProgramAtReopening taking(backup ? copy : database, database,
                                            testing::OtherProgramLock::Kind(kind));

    const int repeats = answered == Reopening::RepeatWhileHeld ? 2 : 1;
    int asked = 0;
    bool released = false;
    m_env->dialogs().clear();
    m_env->dialogs().onBox([&](const testing::RecordedBox& shown) {
        if (shown.buttons != platform::MsgButtons::RetryCancel || ++asked < repeats || answered == Reopening::Cancel)
            return;
        released = taking.other() && taking.other()->release();  // before the last Repetir
    });
    for (int i = 0; i < repeats; ++i)
        m_env->dialogs().answerMessage(answered == Reopening::Cancel ? MsgResult::Cancel : MsgResult::Retry);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    copyFromMenu(*window, backup, {copy});
    m_env->dialogs().onBox({});
    QVERIFY2(taking.other(), "the other program never took the database");
    QVERIFY2(taking.other()->error().isEmpty(), qPrintable(taking.other()->error()));

    const QString inUse = QStringLiteral(
        "O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os dados não podem ser lidos "
        "enquanto ele o usar.\r\rFeche o programa que está usando o arquivo e escolha Repetir para abrir o "
        "banco de dados de novo, ou escolha Cancelar para desistir de abri-lo agora (sem ele o sistema terá de ser "
        "fechado e aberto novamente); os dados já gravados continuam como estavam.");
    const QString done =
        backup ? QStringLiteral("Cópia concluída com êxito!") : QStringLiteral("Restauração concluída com êxito!");
    QStringList expected(repeats, inUse);
    if (answered == Reopening::Cancel) {
        expected << done
                + QStringLiteral("\r\nO banco de dados \"ZUVOM.MDB\" não foi aberto novamente: o arquivo está em uso "
                                 "por outro programa.\r\nPasta: ")
                + QDir::toNativeSeparators(m_env->folder())
                + QStringLiteral("\r\nSem o banco de dados o sistema não pode continuar: feche o programa que está "
                                 "usando o arquivo, depois feche o sistema e abra-o novamente.");
    } else {
        expected << done;
    }
    QCOMPARE(m_env->dialogs().messageTexts(), expected);
    const QList<testing::RecordedBox>& boxes = m_env->dialogs().boxes();
    const testing::RecordedBox* box = m_env->dialogs().messageBox(inUse);
    QVERIFY(box);
    QCOMPARE(box->buttons, platform::MsgButtons::RetryCancel);
    QCOMPARE(box->title, QStringLiteral("ZUVO - Mensagem de Erro"));
    QCOMPARE(m_env->endCount(), 0);
    const QString kept = backup ? QStringLiteral("ANTES") : QStringLiteral("DA CÓPIA");
    if (answered != Reopening::Cancel) {
        // Opened again once the other program ended: the session goes on.
        QVERIFY(released);
        QCOMPARE(boxes.last().icon, platform::MsgIcon::Information);
        QVERIFY(frame::isConnectionOpen());
        QCOMPARE(answer(), kept);
        formOpensAndStores(*window);
        return;
    }
    QCOMPARE(boxes.last().icon, platform::MsgIcon::Critical);
    QVERIFY(!frame::isConnectionOpen());
    // Every form refuses in Portuguese, and nothing opens half.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    testing::clickNode(*window->tree(), QStringLiteral("F011"));
    testing::letEventsRun();
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("O banco de dados não está aberto. Feche o sistema e abra-o novamente; se o "
                                        "problema continuar, restaure a cópia de segurança.")});
    QVERIFY(frame::FormManager::instance().openForms().isEmpty());
    QCOMPARE(m_env->endCount(), 0);
    // Nothing was lost: the other program closed, the program opened again
    // finds the database as the copy left it, and the back-up whole.
    QVERIFY(taking.other()->release());
    QVERIFY(frame::AbreConexao(database));
    QCOMPARE(answer(), kept);
    if (backup) {
        auto stored = platform::Database::open(copy, platform::Database::configuredKey());
        QCOMPARE(stored->scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString(),
                 QStringLiteral("ANTES"));
    }
}

QTEST_MAIN(TestBackupTakenAtReopening)
#include "tst_backuptakenatreopening.moc"
