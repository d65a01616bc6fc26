/*
 * Qt Test suite that drives the database back-up and restore through the copy form, opened either
 * by frame::abreCopiaSeguranca or by the main window's menu actions, and checks what the clerk is
 * told and what happens to the files. Each test queues scripted answers on m_env->dialogs() (modal
 * handler, file dialog answer, message box result) before the call that opens the form, because
 * the form runs modally and pulls those answers while it is open. Results are judged from the
 * recorded box texts and icons, the bytes of the database, copy and journal files, and the stored
 * answer read through answer()/setAnswer(). Fault helpers such as SmallDisk, WriteFault,
 * ReadFault, FolderSyncFault and ImmutableFile act only while they are alive, so tests reset them
 * or close their scope before a retry.
 */
#include "app/FormCatalog.h"
#include "frame/BackupForm.h"
#include "frame/Connection.h"
#include "frame/DatabaseCheck.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseJournal.h"
#include "platform/files/FileReplace.h"
#include "support/BackupDesk.h"
#include "support/CopyMenu.h"
#include "support/CountingEventPump.h"
#include "support/FileBytes.h"
#include "support/FolderSyncFault.h"
#include "support/FormTyping.h"
#include "support/GivenUpSave.h"
#include "support/ImmutableFile.h"
#include "support/JournalAside.h"
#include "support/KeyDriver.h"
#include "support/ReadFault.h"
#include "support/ShowWindow.h"
#include "support/SmallDisk.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WriteFault.h"

#include <QAction>
#include <QApplication>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::MsgResult;
using testing::dumpOf;
using testing::dumpOfFile;

namespace {

// Builds the journal path by appending "-journal" to the database path, the same name the refusal
// texts quote: "/p/ZUVOM.MDB" gives "/p/ZUVOM.MDB-journal". Used to prove that no journal is left
// beside the database after a rollback or restore.
QString journalOf(const QString& database)
{
    return database + QStringLiteral("-journal");
}

}  // namespace

// The tests use m_env, m_backupDir, answer(), setAnswer() and the copy-from-menu helpers without
// declaring them, so these come from the private BackupDesk base. init() and cleanup() bracket
// every test row, so each row starts from a fresh desk and scripted dialogs do not leak between
// rows.
class TestBackup : public QObject, private testing::BackupDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void backupThenRestoreGivesBackTheAnswers();
    void backupReplacesAnExistingCopy();
    void progressIsPaintedBeforeTheWork_data();
    void progressIsPaintedBeforeTheWork();
    void chosenName_data();
    void chosenName();
    void cancelledDialogKeepsFormOpenAndConnection();
    void failedBackupSaysWhyInPortuguese_data();
    void failedBackupSaysWhyInPortuguese();
    void failedRestoreLeavesDatabaseAsItWas_data();
    void failedRestoreLeavesDatabaseAsItWas();
    void fullDiskSaysSoAndKeepsTheOldFile_data();
    void fullDiskSaysSoAndKeepsTheOldFile();
    void restoreAfterACancelledSaveIsExactlyTheCopy();
    void backupAfterACancelledSaveIsWholeOrNotReported_data();
    void backupAfterACancelledSaveIsWholeOrNotReported();
    void doneButUnconfirmedOnTheDiskSaysItIsDone_data();
    void doneButUnconfirmedOnTheDiskSaysItIsDone();
    void refusedForAnInterruptedChangeSaysSoOnce_data();
    void refusedForAnInterruptedChangeSaysSoOnce();
    void backupWithNoDatabaseToCopySaysSoAndTheRestoreWorks_data();
    void backupWithNoDatabaseToCopySaysSoAndTheRestoreWorks();
    void backupOverAMovedInDatabaseLeavesBothFilesAlone();
    void freshCopyTheDiskCannotReadBackIsNamedSo();
    void restoreTheDiskCannotReadNamesTheCopy_data();
    void restoreTheDiskCannotReadNamesTheCopy();
    void copyWindowOpensWithItsStartButtonFocused_data();
    void copyWindowOpensWithItsStartButtonFocused();

private:
    /// The clerk's save of the general information fails on the protected
    /// database file and she gives it up: its journal stays beside the file.
    void leaveAnInterruptedSave(frame::MdiZUVO& window);
    /// Presses the start button of the copy form; the file dialog answers
    /// with file (or is cancelled when empty).
    void runCopy(bool backup, const QString& file, bool pressAgain = false);
    // Written by runCopy's modal handler while the copy form is open and compared after the form
    // returns; it is how the test learns which mode the form opened in.
    QString m_startCaption;
};

// The modal handler and the file answer must be queued before abreCopiaSeguranca, which blocks in
// the modal form and calls the handler from inside it. An empty file becomes std::nullopt, which
// the dialog script treats as a cancelled file dialog. With pressAgain, the start button is
// clicked a second time only while the form is still visible, checking that a repeated press on a
// form that stayed open is harmless.
void TestBackup::runCopy(bool backup, const QString& file, bool pressAgain)
{
    m_env->dialogs().answerModal([&](QWidget& window) {
        // sscmdOk is the start button in both modes; Q_ASSERT stops the run at once if the form
        // was built without it, since the click below would otherwise dereference null.
        auto* start = window.findChild<QPushButton*>(QStringLiteral("sscmdOk"));
        Q_ASSERT(start);
        m_startCaption = start->text();
        QTest::mouseClick(start, Qt::LeftButton);
        if (pressAgain && window.isVisible())
            QTest::mouseClick(start, Qt::LeftButton);
        // Zero is the result returned to the code that opened the modal form; the test does not
        // inspect it.
        return 0;
    });
    m_env->dialogs().answerFile(file.isEmpty() ? std::nullopt : std::optional<QString>(file));
    frame::abreCopiaSeguranca(backup);
    // The caption proves the form opened in the requested mode: "Iniciar Cópia" for a back-up,
    // "Iniciar Restauração" for a restore.
    QCOMPARE(m_startCaption, backup ? QStringLiteral("Iniciar Cópia") : QStringLiteral("Iniciar Restauração"));
}

// The back-up is taken while the stored answer is "ANTES", the value every test expects from a
// freshly started desk. The answer is then changed to "DEPOIS" and the copy restored, so reading
// "ANTES" again proves the database was really replaced by the copy.
void TestBackup::backupThenRestoreGivesBackTheAnswers()
{
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    // One Ok is queued for the success box; without it the message box would have no scripted
    // result to return.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(true, copy);
    QVERIFY(QFile::exists(copy));
    QCOMPARE(m_env->dialogs().messageTexts().last(), QStringLiteral("Cópia concluída com êxito!"));
    // The first recorded box belongs to this back-up, so its title checks the heading shown for a
    // saved copy.
    QCOMPARE(m_env->dialogs().boxes().at(0).title, QStringLiteral("Gravação da cópia de segurança"));

    setAnswer(QStringLiteral("DEPOIS"));
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(false, copy);
    QCOMPARE(m_env->dialogs().messageTexts().last(), QStringLiteral("Restauração concluída com êxito!"));
    QVERIFY(frame::g().gConexao);
    QCOMPARE(answer(), QStringLiteral("ANTES"));
}

// A five-byte file "velha" stands in the way. Afterwards the size equals that of the live
// database, showing the old file was replaced whole rather than appended to or left alone.
void TestBackup::backupReplacesAnExistingCopy()
{
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    QFile old(copy);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("velha");
    old.close();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(true, copy);
    QCOMPARE(QFileInfo(copy).size(), QFileInfo(m_env->databasePath()).size());
}

// The back-up paints two action labels in order (compacting, then writing); a restore paints only
// one. The test compares exact lists, so an extra or reordered paint fails the row.
void TestBackup::progressIsPaintedBeforeTheWork_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QStringList>("painted");
    QTest::newRow("backup")
        << true << QStringList{"Compactando banco de dados... Aguarde!", "Gravando arquivo... "};
    QTest::newRow("restore") << false << QStringList{"Restaurando arquivo..."};
}

void TestBackup::progressIsPaintedBeforeTheWork()
{
    QFETCH(bool, backup);
    QFETCH(QStringList, painted);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    // A restore needs a copy to restore, so one is made first. It is made before the pump below is
    // created, so the labels painted by this preparatory back-up are not collected.
    if (!backup) {
        m_env->dialogs().answerMessage(MsgResult::Ok);
        runCopy(true, copy);
    }
    // What the action label says each time the program lets the window
    // system paint.
    QStringList shown;
    // The callback runs each time the program lets events through; it records the text of every
    // visible label named lblAction at that moment. A label set but never painted before the work
    // would therefore be missing from shown.
    testing::CountingEventPump pump([&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* label = qobject_cast<QLabel*>(widget);
                label && label->isVisible() && label->objectName() == u"lblAction")
                shown << label->text();
        }
    });
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(backup, copy);
    QCOMPARE(shown, painted);
}

void TestBackup::chosenName_data()
{
    // Rows check that the file name is compared without regard to case, and that any other name is
    // refused.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("lower case accepted") << "bkpzuvom.mdb" << true;
    QTest::newRow("other name refused") << "COPIA.MDB" << false;
}

void TestBackup::chosenName()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // The copy is started with the chosen name inside the back-up folder, so only the name differs
    // between rows.
    runCopy(true, m_backupDir.filePath(name));
    const QString expected = accepted ? QStringLiteral("Cópia concluída com êxito!")
                                      : QStringLiteral("O nome do arquivo não deve ser alterado!\r\nProcedimento cancelado.");
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{expected});
    // Even when "bkpzuvom.mdb" is chosen, the copy is expected under the upper-case name; when the
    // name is refused, nothing is written under either name.
    QCOMPARE(QFile::exists(m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"))), accepted);
    QVERIFY(!QFile::exists(m_backupDir.filePath(QStringLiteral("COPIA.MDB"))));
    // The refusal and the accepted copy both leave the live answers untouched.
    QCOMPARE(answer(), QStringLiteral("ANTES"));
}

// No message answer is queued here, because a cancelled file dialog is expected to show no box at
// all; an unexpected box would show up in messageTexts.
void TestBackup::cancelledDialogKeepsFormOpenAndConnection()
{
    bool stillOpen = false;
    m_env->dialogs().answerModal([&](QWidget& window) {
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        // Read straight after the click, while the form is still in its modal loop: cancelling the
        // file dialog must leave the copy form open.
        stillOpen = window.isVisible();
        return 0;
    });
    m_env->dialogs().answerFile(std::nullopt);
    frame::abreCopiaSeguranca(true);
    QVERIFY(stillOpen);
    QVERIFY(m_env->dialogs().messageTexts().isEmpty());
    QCOMPARE(answer(), QStringLiteral("ANTES"));
}

void TestBackup::failedBackupSaysWhyInPortuguese_data()
{
    // Tests run as the administrator: a folder made read-only would still
    // take the copy, so the refusals come from places no one may write to.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason");
    // "removida" is never created, so the folder does not exist.
    QTest::newRow("folder gone") << QStringLiteral("removida")
                                 << QStringLiteral("ERRO! Nº 76 - Caminho não encontrado");
    // "arquivo.txt" is created as a plain file by the test, so a folder below it cannot exist.
    QTest::newRow("folder under a file") << QStringLiteral("arquivo.txt/pasta")
                                         << QStringLiteral("ERRO! Nº 76 - Caminho não encontrado");
    // Being absolute, "/sys" makes QDir::filePath below return "/sys/BKPZUVOM.MDB" unchanged
    // instead of joining it to the back-up folder.
    QTest::newRow("write-protected") << QStringLiteral("/sys")
                                     << QStringLiteral("ERRO! Nº 70 - Permissão negada");
}

void TestBackup::failedBackupSaysWhyInPortuguese()
{
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    QFile plain(m_backupDir.filePath(QStringLiteral("arquivo.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // For "removida" the target is "<backup>/removida/BKPZUVOM.MDB", and the "Pasta:" line of the
    // message must show "<backup>/removida".
    const QString target = QDir(m_backupDir.path()).filePath(folder + QStringLiteral("/BKPZUVOM.MDB"));
    bool closedAfter = false;
    m_env->dialogs().answerModal([&](QWidget& window) {
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        closedAfter = !window.isVisible();
        return 0;
    });
    m_env->dialogs().answerFile(target);
    m_env->dialogs().answerMessage(MsgResult::Ok);
    frame::abreCopiaSeguranca(true);

    // The message is the heading, the reason line, then "Pasta: " and the absolute folder of the
    // target, joined with CRLF breaks.
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("A cópia de segurança não foi gravada.\r\n") + reason
                         + QStringLiteral("\r\nPasta: ") + QFileInfo(target).absolutePath()});
    QCOMPARE(m_env->dialogs().boxes().last().icon, platform::MsgIcon::Critical);
    // Unlike a cancelled dialog, a failed write closes the copy form.
    QVERIFY(closedAfter);
    QVERIFY(!QFile::exists(target));
    // Neither the copy nor its ".tmp" working file may be left behind after the failure.
    QVERIFY(!QFile::exists(target + QStringLiteral(".tmp")));
    QVERIFY(frame::g().gConexao);
    QCOMPARE(answer(), QStringLiteral("ANTES"));
}

void TestBackup::failedRestoreLeavesDatabaseAsItWas_data()
{
    // Each row damages, replaces or removes the copy in its own way and gives the exact reason
    // expected; an empty reason means only the heading is checked.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    const QString notADatabase = QStringLiteral(
        "O arquivo não abre com a senha do sistema: não é um banco de dados do sistema ou está "
        "danificado.");
    QTest::newRow("not a database") << "text" << notADatabase;
    // With no file at all, the wording after the heading is not pinned, only that the restore is
    // refused.
    QTest::newRow("missing copy") << "missing" << QString();
    // A zero-byte file is what a failed copy leaves, and it has its own reason text.
    QTest::newRow("zero bytes, as a failed copy leaves it")
        << "empty" << "O arquivo está vazio (0 bytes).";
    QTest::newRow("copy cut off halfway") << "truncated" << "O arquivo está danificado ou incompleto.";
    // Opens with the system key but lacks the system tables, so a key check alone would not reject
    // it.
    QTest::newRow("other database with the password")
        << "foreign" << "O arquivo não contém as tabelas do sistema.";
    QTest::newRow("one data page damaged") << "page" << "O arquivo está danificado.";
}

void TestBackup::failedRestoreLeavesDatabaseAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    // The foreign database is created with the configured key and a single unrelated table, so it
    // opens but is not the system's database.
    if (fault == u"foreign") {
        auto foreign = platform::Database::create(copy, platform::Database::configuredKey());
        foreign->exec(QStringLiteral("CREATE TABLE Clientes (Codigo INTEGER, Nome TEXT)"));
    } else if (fault != u"missing") {
        // A good back-up first, then spoilt as a failed copy or a bad disk
        // would leave it.
        m_env->dialogs().answerMessage(MsgResult::Ok);
        runCopy(true, copy);
        // Clears the boxes of the preparatory back-up, so the count below sees only the restore's
        // box.
        m_env->dialogs().clear();
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // Pages are taken as 1024 bytes for the damaged-page row.
        constexpr int pageSize = 1024;
        if (fault == u"text")
            bytes = QByteArrayLiteral("isto não é um banco");
        else if (fault == u"empty")
            bytes.clear();
        else if (fault == u"truncated")
            bytes.truncate(bytes.size() / 2);
        else if (fault == u"page")
            bytes[bytes.size() / pageSize / 2 * pageSize + 200] ^= 0x5a;
        // Truncate is needed so that a shorter replacement leaves no tail of the good copy behind
        // it.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The live database is set to "DEPOIS", so a restore that wrongly went through would show
    // "ANTES" from the copy.
    setAnswer(QStringLiteral("DEPOIS"));
    // The connection is closed while the bytes are read, so the snapshot is the file as stored,
    // then reopened so the restore starts from a live connection as in normal use.
    const QByteArray before = [&] {
        frame::g().gConexao.reset();
        QFile file(m_env->databasePath());
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        frame::g().gConexao = platform::Database::open(m_env->databasePath(), platform::Database::configuredKey());
        return bytes;
    }();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(false, copy);
    // Exactly one box: the refusal, with no success or second error after it.
    QCOMPARE(m_env->dialogs().messageTexts().size(), 1);
    const QString text = m_env->dialogs().messageTexts().at(0);
    if (reason.isEmpty())
        QVERIFY2(text.startsWith(QStringLiteral("A cópia de segurança não foi restaurada.\r\n")), qPrintable(text));
    else
        QCOMPARE(text, QStringLiteral("A cópia de segurança não foi restaurada.\r\n") + reason);
    QCOMPARE(m_env->dialogs().boxes().last().icon, platform::MsgIcon::Critical);
    QVERIFY(frame::g().gConexao);
    // The refused restore must leave the answer the live database held, not the copy's.
    QCOMPARE(answer(), QStringLiteral("DEPOIS"));
    frame::g().gConexao.reset();
    QFile file(m_env->databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte-for-byte equality with the snapshot, read with the connection closed again, proves
    // nothing was written into the database.
    QCOMPARE(file.readAll(), before);
    // Neither the ".restaurar" nor the ".tmp" working file may be left in the program folder.
    QVERIFY(QDir(m_env->folder()).entryList({QStringLiteral("*.restaurar"), QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
}

void TestBackup::fullDiskSaysSoAndKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("backup");
    // Bytes left free: none, or less than the copy, which then fills the
    // disk in the middle of its writing.
    QTest::addColumn<qint64>("room");
    // Zero room means the first write already fails; 32 KiB lets the writing start and fail
    // part-way.
    QTest::newRow("back-up onto a full disk keeps the old copy") << true << qint64(0);
    QTest::newRow("restore onto a full disk keeps the database") << false << qint64(0);
    QTest::newRow("back-up onto a disk with less room than the copy") << true << qint64(32 * 1024);
    QTest::newRow("restore onto a disk with less room than the copy") << false << qint64(32 * 1024);
}

void TestBackup::fullDiskSaysSoAndKeepsTheOldFile()
{
    // The clerk sees "ERRO! Nº 61 - Disco cheio" and the folder to free
    // space in; the file that was there (the old copy, or the database with
    // its answers) stays byte for byte as it was.
    QFETCH(bool, backup);
    QFETCH(qint64, room);
    // The small disk must be ready before anything is placed on it; otherwise the reason is
    // reported and the row fails.
    testing::SmallDisk disk;
    QVERIFY2(disk.ok(), qPrintable(disk.error()));
    const QString elsewhere = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    QString kept;  // the file the full disk must leave alone
    if (backup) {
        // In a back-up the kept file is the old copy sitting at the target on the small disk.
        kept = disk.filePath(QStringLiteral("BKPZUVOM.MDB"));
        QVERIFY(testing::writeBytes(kept, QByteArray("cópia antiga, de ontem")));
    } else {
        // The program folder is on the small disk; the copy to restore,
        // holding other answers, elsewhere.
        setAnswer(QStringLiteral("DA CÓPIA"));
        // The connection is closed so that QFile::copy copies a complete file.
        frame::g().gConexao.reset();
        QVERIFY(QFile::copy(m_env->databasePath(), elsewhere));
        QVERIFY(QFile::copy(m_env->databasePath(), disk.filePath(QStringLiteral("ZUVOM.MDB"))));
        // The program folder is moved onto the small disk, so the restore has to write its
        // database there.
        frame::g().gProgramFolder = disk.path();
        frame::g().gConexao = platform::Database::open(disk.filePath(QStringLiteral("ZUVOM.MDB")),
                                                       platform::Database::configuredKey());
        // The answer "ANTES" is written into the database on the small disk, so it differs from
        // the copy to be restored.
        setAnswer(QStringLiteral("ANTES"));
        frame::g().gConexao.reset();
        kept = disk.filePath(QStringLiteral("ZUVOM.MDB"));
        frame::g().gConexao = platform::Database::open(kept, platform::Database::configuredKey());
    }
    // The disk is filled only after the setup, so the setup's own writes still fit.
    QVERIFY(disk.fill(room));
    const QByteArray before = [&] {
        frame::g().gConexao.reset();
        const QByteArray bytes = testing::bytesOf(kept);
        // For a back-up the connection goes back to the desk's database; for a restore, to the
        // kept database on the small disk.
        frame::g().gConexao = platform::Database::open(backup ? m_env->databasePath() : kept,
                                                       platform::Database::configuredKey());
        return bytes;
    }();
    QVERIFY(!before.isEmpty());

    m_env->dialogs().answerMessage(MsgResult::Ok);
    // A back-up targets the kept old copy on the small disk; a restore reads the copy kept
    // elsewhere.
    runCopy(backup, backup ? kept : elsewhere);

    const QString heading = backup ? QStringLiteral("A cópia de segurança não foi gravada.")
                                   : QStringLiteral("A cópia de segurança não foi restaurada.");
    // The message gives heading, the "Disco cheio" error number, the small disk's path as the
    // folder and the advice to free space, on separate CRLF lines.
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{heading + QStringLiteral("\r\nERRO! Nº 61 - Disco cheio\r\nPasta: ") + disk.path()
                         + QStringLiteral("\r\nLibere espaço no disco e tente novamente.")});
    QCOMPARE(m_env->dialogs().boxes().last().icon, platform::MsgIcon::Critical);
    QVERIFY(frame::g().gConexao);
    // "ANTES" in both modes: the back-up never changed the answers, and the failed restore must
    // not replace them with "DA CÓPIA".
    QCOMPARE(answer(), QStringLiteral("ANTES"));
    frame::g().gConexao.reset();
    QCOMPARE(testing::bytesOf(kept), before);
    // The working ".tmp" file beside the kept file must be gone too.
    QVERIFY(!QFile::exists(kept + QStringLiteral(".tmp")));
}

void TestBackup::restoreAfterACancelledSaveIsExactlyTheCopy()
{
    // The copy: other answers and many more rows than the database will
    // have, so that any page of the old database played into it shows.
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    // The copy gets a different answer and 3000 newspaper rows that the live database will not
    // have.
    setAnswer(QStringLiteral("DA CÓPIA"));
    {
        // All rows go into one transaction, committed once, instead of one commit per row.
        platform::Transaction many(frame::db());
        for (int code = 1; code <= 3000; ++code) {
            testing::storeRow(frame::db(), QStringLiteral("Jornais"),
                              {{QStringLiteral("CodigoMunicipio"), QStringLiteral("0002")},
                               {QStringLiteral("AnoExercicio"), QStringLiteral("2008")},
                               {QStringLiteral("CodigoJornal"), code},
                               {QStringLiteral("NomeJornal"), QStringLiteral("JORNAL %1").arg(code)}});
        }
        many.commit();
    }
    // The connection is closed so that the file copy and dump see the committed state.
    frame::g().gConexao.reset();
    QVERIFY(QFile::copy(m_env->databasePath(), copy));
    const auto copied = dumpOfFile(copy);
    frame::g().gConexao = platform::Database::open(m_env->databasePath(), platform::Database::configuredKey());
    // The live database is emptied and compacted, making it much smaller than the copy, so any
    // page of it that leaked into the restored file would change the dump.
    frame::db().exec(QStringLiteral("DELETE FROM Jornais"));
    frame::db().exec(QStringLiteral("VACUUM"));
    setAnswer(QStringLiteral("ANTES"));

    // The clerk types in the general information; the database file stops
    // taking writing; closing the form fails, she cancels and gives up.
    app::registerAllForms();
    // The main window is needed because the restore here runs from its menu, as the clerk would
    // use it.
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    // The interrupted save leaves the journal of the old database; the
    // protection is lifted.
    leaveAnInterruptedSave(*window);
    // Giving up the save shows exactly two boxes; a different count means the interruption did not
    // happen as scripted.
    QCOMPARE(m_env->dialogs().boxes().size(), 2);

    // In the same session the clerk restores the copy.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerModal([&](QWidget& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        return 0;
    });
    m_env->dialogs().answerFile(copy);
    // Triggering the menu action opens the copy form in restore mode, which consumes the modal
    // handler and file answer queued above.
    window->findChild<QAction*>(QStringLiteral("mnuFerrRestaurar"))->trigger();
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Restauração concluída com êxito!")});

    // The database is the copy, every row of it, and nothing else.
    QVERIFY(!QFile::exists(journalOf(m_env->databasePath())));
    QVERIFY(frame::g().gConexao);
    QCOMPARE(answer(), QStringLiteral("DA CÓPIA"));
    // The full dump must equal the copy's dump: every row of it, and no row of the old database.
    QCOMPARE(dumpOf(frame::db()), copied);
    QCOMPARE(frame::db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // The session goes on: the form opens, stores and closes.
    formOpensAndStores(*window);
    QVERIFY(!QFile::exists(journalOf(m_env->databasePath())));
}

void TestBackup::backupAfterACancelledSaveIsWholeOrNotReported_data()
{
    // Rows differ only in whether the database file takes writing again before the back-up.
    QTest::addColumn<bool>("lifted");
    QTest::newRow("the file takes writing again") << true;
    QTest::newRow("the file still takes no writing") << false;
}

void TestBackup::backupAfterACancelledSaveIsWholeOrNotReported()
{
    // The clerk's save fails half-way and she gives it up: the disk took
    // the first page of it, so the database file is half-written, and its
    // journal holds the pages as they were.
    QFETCH(bool, lifted);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    // An older copy is put at the target, so a refused back-up can be seen to leave it as it was.
    QVERIFY(testing::writeBytes(copy, testing::kOlderBackup));
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    const QByteArray beforeTheSave = testing::bytesOf(m_env->databasePath());
    // A failing disk takes part of the save: the check below that the bytes changed proves the
    // file really is half-written.
    testing::giveUpASave(m_env->dialogs(), *window, m_env->databasePath(), testing::SaveFault::FailingDisk);
    const QByteArray halfWritten = testing::bytesOf(m_env->databasePath());
    QVERIFY(halfWritten != beforeTheSave);
    std::unique_ptr<testing::WriteFault> fault;
    if (!lifted) {
        // The read-only fault keeps the journal from being played back, so the half-written file
        // cannot be made whole.
        fault = std::make_unique<testing::WriteFault>(testing::WriteFault::ReadOnlyFile, m_env->databasePath());
        QVERIFY2(fault->error().isEmpty(), qPrintable(fault->error()));
    }

    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    m_env->dialogs().answerModal([&](QWidget& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        return 0;
    });
    m_env->dialogs().answerFile(copy);
    // The back-up runs from the menu, consuming the modal handler and file answer queued above.
    window->findChild<QAction*>(QStringLiteral("mnuFerrSegurancaGravar"))->trigger();
    // One box, and none of the main window after it.
    const QStringList texts = m_env->dialogs().messageTexts();
    // Exactly one box: the main window must not add its own box after the copy form's.
    QCOMPARE(texts.size(), 1);
    QVERIFY(frame::g().gConexao);

    if (lifted) {
        // The copy is the database as it was last stored, whole: the
        // journal went back into the file before it was copied.
        QCOMPARE(texts.at(0), QStringLiteral("Cópia concluída com êxito!"));
        QVERIFY(!QFile::exists(journalOf(m_env->databasePath())));
        // The copy equals the database after rollback and differs from the half-written bytes, so
        // the copy holds the database as it was last stored, not the half-written file.
        QCOMPARE(testing::bytesOf(copy), testing::bytesOf(m_env->databasePath()));
        QVERIFY(testing::bytesOf(copy) != halfWritten);
        // An empty reason from checkDatabaseFile means the copy passes the file check.
        QCOMPARE(frame::checkDatabaseFile(copy).reason, QString());
        auto stored = platform::Database::open(copy, platform::Database::configuredKey());
        QCOMPARE(stored->scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString(),
                 QStringLiteral("ANTES"));
        QCOMPARE(stored->scalar(QStringLiteral("SELECT DistanciaCapital FROM DadosGerais")).toString(),
                 frame::db().scalar(QStringLiteral("SELECT DistanciaCapital FROM DadosGerais")).toString());
    } else {
        // No copy of the half-written file; the older copy stays, and the
        // clerk is told what to do.
        QVERIFY2(texts.at(0).startsWith(QStringLiteral("A cópia de segurança não foi gravada.\r\n"
                                                       "Uma gravação interrompida do banco de dados")),
                 qPrintable(texts.at(0)));
        // The icon is read from the box whose text is the refusal, not from whichever box came
        // last.
        const auto refusal = std::find_if(m_env->dialogs().boxes().begin(), m_env->dialogs().boxes().end(),
                                          [&](const testing::RecordedBox& box) { return box.text == texts.at(0); });
        QVERIFY(refusal != m_env->dialogs().boxes().end());
        QCOMPARE(refusal->icon, platform::MsgIcon::Critical);
        QCOMPARE(testing::bytesOf(copy), testing::kOlderBackup);
        // Once the file takes writing, nothing of the stored answers is lost.
        fault.reset();
        // With the file writable, the stored answer reads "ANTES" and no journal remains, so the
        // answers kept by the journal were not lost.
        QCOMPARE(answer(), QStringLiteral("ANTES"));
        QVERIFY(!QFile::exists(journalOf(m_env->databasePath())));
    }
    // Both rows end with an intact database.
    QCOMPARE(frame::db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void TestBackup::doneButUnconfirmedOnTheDiskSaysItIsDone_data()
{
    QTest::addColumn<bool>("backup");
    QTest::newRow("back-up") << true;
    QTest::newRow("restore") << false;
}

void TestBackup::doneButUnconfirmedOnTheDiskSaysItIsDone()
{
    // The new file has taken its name; only the sync of the folder's list
    // of names fails. The clerk is told it was done, not that her older
    // copy or her database is still there.
    QFETCH(bool, backup);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    if (backup) {
        // The back-up row replaces an older copy already in place.
        QVERIFY(testing::writeBytes(copy, testing::kOlderBackup));
    } else {
        // The restore row first takes a back-up holding "DA CÓPIA", then changes the live answer
        // to "DEPOIS", so the restore's effect can be seen.
        setAnswer(QStringLiteral("DA CÓPIA"));
        m_env->dialogs().answerMessage(MsgResult::Ok);
        runCopy(true, copy);
        m_env->dialogs().clear();
        setAnswer(QStringLiteral("DEPOIS"));
    }
    // The sync fault is placed on the folder that receives the new file: the back-up folder for a
    // back-up, the program folder for a restore.
    const QString folder = backup ? m_backupDir.path() : m_env->folder();
    testing::FolderSyncFault fault(folder);
    QVERIFY2(fault.error().isEmpty(), qPrintable(fault.error()));
    m_env->dialogs().answerMessage(MsgResult::Ok);
    runCopy(backup, copy);
    // struck() confirms the sync failure really happened during this run, so the row is not
    // passing by chance.
    QVERIFY(fault.struck());

    const QString heading = backup
        ? QStringLiteral("A cópia de segurança foi gravada, mas o disco não confirmou a gravação.")
        : QStringLiteral("A cópia de segurança foi restaurada: o banco de dados já é a cópia, mas o disco não "
                         "confirmou a gravação.");
    const QStringList texts = m_env->dialogs().messageTexts();
    QCOMPARE(texts.size(), 1);
    // After the heading comes error number 57; the rest of that line is not pinned.
    QVERIFY2(texts.at(0).startsWith(heading + QStringLiteral("\r\nERRO! Nº 57 - ")), qPrintable(texts.at(0)));
    QVERIFY2(texts.at(0).contains(QStringLiteral("\r\nPasta: ") + folder + QStringLiteral("\r\nVerifique o disco")),
             qPrintable(texts.at(0)));
    // Exclamation, not Critical: the work was done and only the confirmation failed.
    QCOMPARE(m_env->dialogs().boxes().last().icon, platform::MsgIcon::Exclamation);
    QVERIFY(frame::g().gConexao);
    if (backup) {
        // The copy on disk opens and holds the answers of the database at back-up time.
        auto stored = platform::Database::open(copy, platform::Database::configuredKey());
        QCOMPARE(stored->scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString(),
                 QStringLiteral("ANTES"));
    } else {
        QCOMPARE(answer(), QStringLiteral("DA CÓPIA"));
    }
}

// The protected-file fault leaves the journal beside the database, which later back-ups and
// restores must deal with.
void TestBackup::leaveAnInterruptedSave(frame::MdiZUVO& window)
{
    testing::giveUpASave(m_env->dialogs(), window, m_env->databasePath(), testing::SaveFault::ProtectedFile);
}

void TestBackup::refusedForAnInterruptedChangeSaysSoOnce_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("advice");
    // Each pair is a row name and the advice line expected at the end of the refusal.
    const QList<std::pair<const char*, QString>> obstacles{
        {"database file protected",
         QStringLiteral("O arquivo \"ZUVOM.MDB\" não aceita gravação (somente leitura ou protegido contra "
                        "gravação): libere-o para gravação e tente novamente.")},
        {"journal protected",
         QStringLiteral("O arquivo \"ZUVOM.MDB-journal\" não aceita gravação (somente leitura ou protegido contra "
                        "gravação) e por isso não pode ser removido: libere-o para gravação e tente novamente.")},
        {"folder protected",
         QStringLiteral("A pasta não aceita gravação (somente leitura ou protegida contra gravação) e por isso o "
                        "arquivo \"ZUVOM.MDB-journal\" não pode ser removido dela: libere a pasta para gravação e "
                        "tente novamente.")},
        {"disk failing to write",
         QStringLiteral("O disco falhou ao gravar no arquivo \"ZUVOM.MDB\" (Nº 57 - Erro de E/S do dispositivo): "
                        "verifique o disco e tente novamente.")},
    };
    // Every obstacle is tried in both modes, giving eight rows named like "restore, journal
    // protected".
    for (const bool backup : {true, false}) {
        for (const auto& [obstacle, advice] : obstacles) {
            QTest::addRow("%s, %s", backup ? "back-up" : "restore", obstacle)
                << backup << QString::fromLatin1(obstacle) << advice;
        }
    }
}

void TestBackup::refusedForAnInterruptedChangeSaysSoOnce()
{
    // A save given up on the protected file leaves its journal; something
    // still keeps it from being rolled back. The clerk is told once, by the
    // copy window, what is in the way; no box of the main window follows.
    QFETCH(bool, backup);
    QFETCH(QString, obstacle);
    QFETCH(QString, advice);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    // windowWithCopy supplies the main window and prepares the copy file this row restores or
    // replaces.
    std::unique_ptr<frame::MdiZUVO> window = windowWithCopy(backup, copy);
    QVERIFY(window);
    const QByteArray copyBefore = testing::bytesOf(copy);
    leaveAnInterruptedSave(*window);

    const QString database = m_env->databasePath();
    std::unique_ptr<testing::WriteFault> fault;
    std::unique_ptr<testing::ImmutableFile> immutable;
    // Each branch sets exactly one of fault or immutable, so the error read below always comes
    // from the helper in use.
    if (obstacle == u"database file protected")
        fault = std::make_unique<testing::WriteFault>(testing::WriteFault::ReadOnlyFile, database);
    else if (obstacle == u"disk failing to write")
        fault = std::make_unique<testing::WriteFault>(testing::WriteFault::FailingWrites, database);
    else if (obstacle == u"journal protected")
        immutable = std::make_unique<testing::ImmutableFile>(platform::journalPathOf(database));
    else
        immutable = std::make_unique<testing::ImmutableFile>(m_env->folder());
    // An error here means the obstacle could not be put in place, and the row is failed instead of
    // running without it.
    const QString notInPlace = fault ? fault->error() : immutable->error();
    QVERIFY2(notInPlace.isEmpty(), qPrintable(notInPlace));

    // A back-up is refused before any folder is chosen; a restore once the
    // clerk has chosen the copy, before anything is touched.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // A back-up is given no file answer, since it must be refused before its dialog; a restore is
    // given the copy, since it is refused only after the choice.
    copyFromMenu(*window, backup, backup ? QList<std::optional<QString>>{} : QList<std::optional<QString>>{copy});
    const QString heading = backup ? QStringLiteral("A cópia de segurança não foi gravada.")
                                   : QStringLiteral("A cópia de segurança não foi restaurada.");
    // The message is heading, the fixed explanation of the interrupted change, the program folder
    // in native separators, then the row's advice, separated by CRLF.
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{heading
                         + QStringLiteral("\r\nUma gravação interrompida do banco de dados ainda não pôde ser desfeita "
                                          "(o arquivo \"ZUVOM.MDB-journal\" continua na pasta e guarda as respostas "
                                          "como estavam antes dela).\r\nPasta: ")
                         + QDir::toNativeSeparators(m_env->folder()) + QStringLiteral("\r\n") + advice});
    // A plain Ok box: the clerk is told, not asked.
    QCOMPARE(m_env->dialogs().boxes().last().buttons, platform::MsgButtons::Ok);
    QCOMPARE(m_env->dialogs().boxes().last().icon, platform::MsgIcon::Critical);
    // The interrupted change must still be there: the refusal did not discard the journal.
    QVERIFY(platform::hasInterruptedChange(database));
    QCOMPARE(testing::bytesOf(copy), copyBefore);
    QVERIFY(frame::g().gConexao);

    // Put right as the box says, the same menu entry does it.
    fault.reset();
    immutable.reset();
    copyFromMenuSucceeds(*window, backup, copy);
}

void TestBackup::backupWithNoDatabaseToCopySaysSoAndTheRestoreWorks_data()
{
    QTest::addColumn<QString>("fault");
    // %1 is filled with the program folder in native separators.
    QTest::addColumn<QString>("told");   // after the heading; %1 is the program folder
    QTest::addColumn<bool>("chooses");  // whether the clerk gets to choose the folder first
    const QString missing = QStringLiteral("Não há banco de dados para copiar: o arquivo \"ZUVOM.MDB\" não está mais "
                                           "na pasta do sistema.\r\nPasta: %1\r\nRestaure a cópia de segurança para "
                                           "voltar a trabalhar.");
    QTest::newRow("database removed") << "removed" << missing << false;
    // Beside a journal the text is the same; only the set-aside note below is added.
    QTest::newRow("database removed beside an interrupted change") << "removed beside a journal" << missing << false;
    // A file cut in half still exists, so the clerk reaches the folder choice before being
    // refused.
    QTest::newRow("database cut short")
        << "cut short"
        << QStringLiteral("O banco de dados \"ZUVOM.MDB\" não pode ser copiado: o arquivo está danificado ou "
                          "incompleto.\r\nPasta: %1\r\nRestaure a cópia de segurança.")
        << true;
}

void TestBackup::backupWithNoDatabaseToCopySaysSoAndTheRestoreWorks()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    QFETCH(bool, chooses);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    // makeCopyToRestore prepares the copy file; its bytes are kept to prove the refused back-up
    // leaves it as it was.
    makeCopyToRestore(copy);
    const QByteArray olderCopy = testing::bytesOf(copy);
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    const QString database = m_env->databasePath();
    if (fault == u"removed beside a journal")
        leaveAnInterruptedSave(*window);
    if (fault == u"cut short") {
        QFile file(database);
        // Halving the size leaves an incomplete database file in place.
        QVERIFY(file.resize(file.size() / 2));
    } else {
        QVERIFY(QFile::remove(database));
    }

    // One box says there is nothing to copy and what to do; the older copy
    // stays as it was.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // Read before the back-up: an empty result means there was no journal to set aside.
    const QByteArray journal = testing::bytesOf(platform::journalPathOf(database));
    copyFromMenu(*window, true, chooses ? QList<std::optional<QString>>{copy} : QList<std::optional<QString>>{});
    // The journal of the file that is gone is set aside, never removed, and
    // the same box says where.
    const QStringList setAside = testing::journalsSetAsideIn(m_env->folder());
    // One journal set aside if one existed, none otherwise.
    QCOMPARE(setAside.size(), journal.isEmpty() ? 0 : 1);
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("A cópia de segurança não foi gravada.\r\n")
                         + told.arg(QDir::toNativeSeparators(m_env->folder()))
                         + (setAside.isEmpty() ? QString() : testing::setAsideNote(setAside.first()))});
    if (!setAside.isEmpty())
        QCOMPARE(testing::bytesOf(setAside.first()), journal);
    QCOMPARE(m_env->dialogs().boxes().last().icon, platform::MsgIcon::Critical);
    QCOMPARE(testing::bytesOf(copy), olderCopy);

    // The remedy it names: the clerk opens the restore, looks at the file
    // dialog and cancels it (nothing is said), then restores the copy.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // The first file answer cancels the dialog, which shows no box; the second restores the copy.
    copyFromMenu(*window, false, {std::nullopt, copy});
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Restauração concluída com êxito!")});
    QVERIFY(frame::g().gConexao);
    QCOMPARE(answer(), QStringLiteral("DA CÓPIA"));
    // After the restore no journal remains next to the database.
    QVERIFY(!QFile::exists(platform::journalPathOf(database)));
    QCOMPARE(frame::db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    formOpensAndStores(*window);
}

void TestBackup::backupOverAMovedInDatabaseLeavesBothFilesAlone()
{
    // Another database, with other answers, is moved over the program's
    // file while the program runs.
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    QVERIFY(testing::writeBytes(copy, testing::kOlderBackup));
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    const QString database = m_env->databasePath();
    // OUTRO.MDB is made from the live database and then given a different answer, so the two files
    // can be told apart.
    const QString other = m_env->folder() + QStringLiteral("/OUTRO.MDB");
    QVERIFY(QFile::copy(database, other));
    platform::Database::open(other, platform::Database::configuredKey())
        ->exec(QStringLiteral("UPDATE DadosGerais SET RespPreenchimento = 'OUTRO'"));
    // ::rename replaces the open database's file under its name; QFile::encodeName gives the path
    // in the form the C call expects. The call returns 0 on success.
    QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(database).constData()), 0);
    // The bytes and the folder listing are recorded so that no later write or extra file goes
    // unnoticed.
    const QByteArray movedIn = testing::bytesOf(database);
    const QStringList files = QDir(m_env->folder()).entryList(QDir::Files);

    // The back-up says what the forms say, before any folder is chosen.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // No file answers are queued: the back-up must be refused before any folder is chosen.
    copyFromMenu(*window, true);
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("A cópia de segurança não foi gravada.\r\nO arquivo de banco de dados "
                                        "\"ZUVOM.MDB\" da pasta do sistema foi removido ou substituído enquanto o "
                                        "sistema estava aberto. Feche o sistema e abra-o novamente.")});
    QCOMPARE(m_env->dialogs().boxes().last().icon, platform::MsgIcon::Critical);
    QCOMPARE(testing::bytesOf(copy), testing::kOlderBackup);

    // The clerk goes on: the form she opens says the same, and nothing ever
    // reaches the file moved in.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // Clicking node F011 in the tree opens a form, which must report the same replaced database.
    testing::clickNode(*window->tree(), QStringLiteral("F011"));
    // Events are let through so that the form's box appears before the check.
    testing::letEventsRun();
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{frame::databaseReplacedText()});
    // The moved-in file and the folder listing are unchanged, so nothing was written or created.
    QCOMPARE(testing::bytesOf(database), movedIn);
    QCOMPARE(QDir(m_env->folder()).entryList(QDir::Files), files);
}

void TestBackup::freshCopyTheDiskCannotReadBackIsNamedSo()
{
    // The copy is written whole, but the disk fails to read it back for
    // its check: it is thrown away, and named as unread, not as damaged.
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    QVERIFY(testing::writeBytes(copy, testing::kOlderBackup));
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    {
        // The read fault sits on the temporary name the new copy is written under before it
        // replaces the target, so the failure falls on the read-back check. The block scope lifts
        // the fault before the retry.
        testing::ReadFault fault(platform::replaceTemporary(copy));
        m_env->dialogs().clear();
        m_env->dialogs().answerMessage(MsgResult::Ok);
        copyFromMenu(*window, true, {copy});
        QVERIFY(fault.struck());
    }
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("A cópia de segurança não foi gravada.\r\nA cópia feita não pôde ser lida de "
                                        "volta do disco e foi descartada (Nº 57 - Erro de E/S do dispositivo); a "
                                        "cópia anterior continua como estava.\r\nVerifique o disco e grave a cópia "
                                        "novamente.")});
    // The old copy survives byte for byte, and the unread temporary is removed.
    QCOMPARE(testing::bytesOf(copy), testing::kOlderBackup);
    QVERIFY(!QFile::exists(platform::replaceTemporary(copy)));

    // The disk put right, the same menu entry makes the copy.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    copyFromMenu(*window, true, {copy});
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Cópia concluída com êxito!")});
    // After the retry the new copy passes the file check.
    QVERIFY(frame::checkDatabaseFile(copy).usable());
}

void TestBackup::restoreTheDiskCannotReadNamesTheCopy_data()
{
    // Which file the disk fails to read: the copy the clerk chose, or the
    // copy of it made in the program folder, read back for its check.
    QTest::addColumn<bool>("readBack");
    // %1 is filled with the chosen copy's path in native separators.
    QTest::addColumn<QString>("told");  // %1: the chosen copy
    QTest::newRow("the copy read back from the program folder")
        << true
        << QStringLiteral("A cópia \"%1\" foi copiada para a pasta do sistema, mas não pôde ser lida de volta do "
                          "disco (Nº 57 - Erro de E/S do dispositivo) e foi descartada; o banco de dados continua "
                          "como estava.\r\nVerifique o disco e restaure a cópia novamente.");
    QTest::newRow("the chosen copy")
        << false
        << QStringLiteral("A cópia \"%1\" não pôde ser lida do disco (Nº 57 - Erro de E/S do dispositivo); o banco "
                          "de dados continua como estava.\r\nVerifique o disco e restaure a cópia novamente.");
}

void TestBackup::restoreTheDiskCannotReadNamesTheCopy()
{
    QFETCH(bool, readBack);
    QFETCH(QString, told);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    makeCopyToRestore(copy);
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    const QString database = m_env->databasePath();
    const QByteArray before = testing::bytesOf(database);
    {
        // The braces end the fault before the retry below.
        testing::ReadFault fault(readBack ? platform::replaceTemporary(database) : copy);
        m_env->dialogs().clear();
        m_env->dialogs().answerMessage(MsgResult::Ok);
        copyFromMenu(*window, false, {copy});
        QVERIFY(fault.struck());
    }
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("A cópia de segurança não foi restaurada.\r\n")
                         + told.arg(QDir::toNativeSeparators(copy))});
    // A refused restore leaves the database bytes, temporaries, connection and answer as they
    // were.
    QCOMPARE(testing::bytesOf(database), before);
    QVERIFY(!QFile::exists(platform::replaceTemporary(database)));
    QVERIFY(frame::g().gConexao);
    QCOMPARE(answer(), QStringLiteral("ANTES"));

    // The disk put right, the same menu entry restores the copy.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    // With the disk put right, the same entry restores the copy and its "DA CÓPIA" answer.
    copyFromMenu(*window, false, {copy});
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Restauração concluída com êxito!")});
    QCOMPARE(answer(), QStringLiteral("DA CÓPIA"));
    formOpensAndStores(*window);
}

void TestBackup::copyWindowOpensWithItsStartButtonFocused_data()
{
    QTest::addColumn<bool>("backup");
    QTest::newRow("back-up") << true;
    QTest::newRow("restore") << false;
}

void TestBackup::copyWindowOpensWithItsStartButtonFocused()
{
    // Opened from the menu, the window has its start button focused, and
    // shows it: the button is painted with its focus frame, as it is after
    // a Tab. Tab goes on to "Cancelar", Shift+Tab back, and the key the
    // clerk presses on the start button starts the work (its file dialog
    // comes).
    QFETCH(bool, backup);
    app::registerAllForms();
    std::unique_ptr<frame::MdiZUVO> window = testing::activeMainWindow();
    QVERIFY(window);
    QString focused;
    QString tabbedTo;
    bool focusShown = false;
    bool started = false;
    m_env->dialogs().clear();
    // The file dialog is cancelled, so pressing start must not go on to copy anything.
    m_env->dialogs().answerFile(std::nullopt);
    // The callback sets started when a save dialog (back-up) or an open dialog (restore) is
    // recorded, which is how the key press on the start button is shown to have worked.
    m_env->dialogs().onBox([&](const testing::RecordedBox& box) {
        started = started || box.kind == (backup ? u"save" : u"open");
    });
    m_env->dialogs().answerModal([&](QWidget& dialog) {
        auto* start = dialog.findChild<QPushButton*>(QStringLiteral("sscmdOk"));
        // showActive must succeed before focus can be read; otherwise only the Cancelar click runs
        // and the checks below fail.
        if (testing::showActive(dialog)) {
            if (QWidget* has = testing::KeyDriver::focused())
                focused = has->objectName();
            // Image of the start button at opening: if the focus frame is drawn, it disappears
            // when Tab moves focus away, and the two images differ.
            const QImage atOpening = start->grab().toImage();
            testing::KeyDriver::press(Qt::Key_Tab);
            if (QWidget* has = testing::KeyDriver::focused())
                tabbedTo = has->objectName();
            focusShown = start->grab().toImage() != atOpening;
            testing::KeyDriver::press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
            // Shift+Tab returns focus to the start button; Space on it starts the work, whose file
            // dialog is cancelled by the script.
            testing::KeyDriver::press(Qt::Key_Space, QStringLiteral(" "));
        }
        // Clicking Cancelar closes the form, so the modal call returns.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
        return 0;
    });
    window->findChild<QAction*>(backup ? QStringLiteral("mnuFerrSegurancaGravar") : QStringLiteral("mnuFerrRestaurar"))
        ->trigger();
    // The callback is cleared because it captures locals of this function that go out of scope
    // when it returns.
    m_env->dialogs().onBox({});
    QCOMPARE(focused, QStringLiteral("sscmdOk"));
    QVERIFY(focusShown);
    QCOMPARE(tabbedTo, QStringLiteral("sscmdCancelar"));
    QVERIFY(started);
    // scriptUsed confirms the queued answers were consumed; with no boxes recorded, the cancelled
    // start said nothing.
    QVERIFY(m_env->dialogs().scriptUsed());
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{});
}

// QTEST_MAIN makes the QApplication the widget tests need and runs every private slot. The moc
// include below is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
