/*
 * Runs the setup, the teardown and the shared steps of the back-up and restore tests around one
 * TestEnvironment held in m_env. startDesk must run before any other member, because they all
 * reach the database or the dialogs through the environment it creates; endDesk releases that
 * environment last. The helpers either prepare the copy a test works on, or drive the menu and
 * then check which side holds ANTES and which holds DA CÓPIA.
 */
#include "support/BackupDesk.h"

#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseJournal.h"
#include "support/CopyMenu.h"
#include "support/FileBytes.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QFile>
#include <QTest>

namespace testing {

BackupDesk::BackupDesk() = default;
BackupDesk::~BackupDesk() = default;

void BackupDesk::startDesk()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->selectMunicipality(QStringLiteral("0001"), QStringLiteral("2008"));
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES ('0001', '2008')"));
    setAnswer(QStringLiteral("ANTES"));
    // Removes any back-up left by an earlier test, so each test starts with no BKPZUVOM.MDB in the
    // folder.
    QFile::remove(m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB")));
}

void BackupDesk::endDesk()
{
    // Forms are reset and queued deferred deletions are flushed while the environment still
    // exists, and only then is the environment destroyed.
    frame::FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

QString BackupDesk::answer()
{
    return frame::db().scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString();
}

void BackupDesk::setAnswer(const QString& value)
{
    frame::db().exec(QStringLiteral("UPDATE DadosGerais SET RespPreenchimento = ?"), {value});
}

void BackupDesk::copyFromMenu(frame::MdiZUVO& window, bool backup, const QList<std::optional<QString>>& files)
{
    testing::copyFromMenu(m_env->dialogs(), window, backup, files);
}

void BackupDesk::makeCopyToRestore(const QString& copy)
{
    setAnswer(QStringLiteral("DA CÓPIA"));
    // The connection is closed during the copy, so the copied file is the database holding DA
    // CÓPIA; after reopening, ANTES goes back into the live database only.
    frame::g().gConexao.reset();
    QVERIFY(QFile::copy(m_env->databasePath(), copy));
    frame::g().gConexao = platform::Database::open(m_env->databasePath(), platform::Database::configuredKey());
    setAnswer(QStringLiteral("ANTES"));
}

void BackupDesk::formOpensAndStores(frame::MdiZUVO& window)
{
    testing::formOpensAndStores(m_env->dialogs(), window);
}

std::unique_ptr<frame::MdiZUVO> BackupDesk::windowWithCopy(bool backup, const QString& copy)
{
    // qVerify is called directly because QVERIFY's bare return does not compile in a function that
    // returns a pointer. The check afterwards turns a failure here, or one inside
    // makeCopyToRestore, into nullptr.
    if (backup)
        QTest::qVerify(writeBytes(copy, kOlderBackup), "writeBytes(copy, kOlderBackup)", "", __FILE__, __LINE__);
    else
        makeCopyToRestore(copy);
    if (QTest::currentTestFailed())
        return nullptr;
    app::registerAllForms();
    return activeMainWindow();
}

void BackupDesk::copyFromMenuSucceeds(frame::MdiZUVO& window, bool backup, const QString& copy)
{
    m_env->dialogs().clear();
    // The recorded texts are cleared first and one Ok answer is queued for the single completion
    // box, so only that box's text is compared.
    m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    copyFromMenu(window, backup, {copy});
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{backup ? QStringLiteral("Cópia concluída com êxito!")
                                : QStringLiteral("Restauração concluída com êxito!")});
    QVERIFY(!QFile::exists(platform::journalPathOf(m_env->databasePath())));
    if (backup) {
        auto stored = platform::Database::open(copy, platform::Database::configuredKey());
        QCOMPARE(stored->scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString(),
                 QStringLiteral("ANTES"));
    } else {
        QCOMPARE(answer(), QStringLiteral("DA CÓPIA"));
    }
    formOpensAndStores(window);
}

}  // namespace testing
