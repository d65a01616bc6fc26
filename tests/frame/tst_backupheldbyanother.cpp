// The back-up and the restore beside another program (a second copy of the
// program, a database browser) that uses the database: a back-up waits
// only for a change of its own or the whole file held, a restore for any
// use of the file, a reading kept open included. The clerk is asked to
// close it and repeat, before anything is written, by a box that says what
// keeps the operation from the file (a back-up beside a change being
// written is refused for that change, the file still being readable);
// Cancelar leaves the database and the copies as they were, Repetir once
// it let go does it.
#include "frame/Globals.h"
#include "frame/FormManager.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseJournal.h"
#include "support/BackupDesk.h"
#include "support/FileBytes.h"
#include "support/OtherProgramLock.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QTest>

using platform::MsgResult;
using testing::dumpOf;
using testing::OtherProgramLock;

namespace {

/// What the box says keeps the operation from the database file.
enum class Said {
    Unreadable,    // the other program holds the whole file: the data cannot be read
    Unwritable,    // it uses the file, if only to read it: the data cannot be written
    BeingChanged,  // it is changing the file: a back-up cannot be made until it ends
};

/// The box that asks the clerk to close the other program: what it keeps
/// from the operation and what the box's buttons do.
QString inUseBox(bool backup, Said said)
{
    const QString cause = said == Said::BeingChanged
        ? QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" está sendo alterado por outro programa: a cópia "
                         "de segurança não pode ser feita enquanto ele o altera.")
        : (backup ? QStringLiteral("A cópia de segurança ainda não foi gravada:")
                  : QStringLiteral("A cópia de segurança ainda não foi restaurada:"))
            + QStringLiteral(" o arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa, e os dados "
                             "não podem ser ")
            + (said == Said::Unreadable ? QStringLiteral("lidos") : QStringLiteral("gravados"))
            + QStringLiteral(" enquanto ele o usar.");
    return cause + QStringLiteral("\r\rFeche o programa que está usando o arquivo e escolha Repetir para ")
        + (backup ? QStringLiteral("gravar a cópia de novo, ou escolha Cancelar para desistir da cópia; o banco de "
                                   "dados e a cópia anterior continuam como estavam.")
                  : QStringLiteral("restaurar a cópia de novo, ou escolha Cancelar para desistir da restauração; o "
                                   "banco de dados continua como estava."));
}

}  // namespace

Q_DECLARE_METATYPE(Said)

class TestBackupHeldByAnother : public QObject, private testing::BackupDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void otherProgramIsAskedAboutUntilItLetsGo_data();
    void otherProgramIsAskedAboutUntilItLetsGo();
    void backupGoesOnBesideAReader();
};

void TestBackupHeldByAnother::otherProgramIsAskedAboutUntilItLetsGo_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("whileChoosing");  // the other program takes the file while the clerk chooses the copy
    QTest::addColumn<bool>("repeat");         // she closes the other program and answers Repetir, or Cancelar
    QTest::addColumn<Said>("said");           // what the box says keeps the operation from the file
    const struct {
        const char* name;
        OtherProgramLock::Kind kind;
        bool backupWaits;  // a back-up, which only reads, waits for it too
        Said backupSays;
        Said restoreSays;
    } locks[] = {
        // The program cannot even read the file beside it.
        {"exclusive transaction", OtherProgramLock::Exclusive, true, Said::Unreadable, Said::Unreadable},
        // Read beside it, the file would be copied without the change it
        // is writing; a restore cannot write it.
        {"change being written", OtherProgramLock::Writing, true, Said::BeingChanged, Said::Unwritable},
        {"reading kept open", OtherProgramLock::Reading, false, Said::Unwritable, Said::Unwritable},
    };
    for (const bool backup : {true, false}) {
        const char* operation = backup ? "back-up" : "restore";
        for (const auto& lock : locks) {
            if (backup && !lock.backupWaits)
                continue;
            for (const bool whileChoosing : {false, true}) {
                for (const bool repeat : {false, true}) {
                    QTest::addRow("%s, %s, %s, %s", operation, lock.name,
                                  whileChoosing ? "taken while the copy is chosen" : "held from the start",
                                  repeat ? "Repetir once it ends" : "Cancelar")
                        << backup << int(lock.kind) << whileChoosing << repeat
                        << (backup ? lock.backupSays : lock.restoreSays);
                }
            }
        }
        // Part of the other program's change is in the file already, and
        // its journal beside it looks like an interrupted change: it holds
        // the whole file while it writes there.
        for (const bool repeat : {false, true}) {
            QTest::addRow("%s, change half written into the file, held from the start, %s", operation,
                          repeat ? "Repetir once it ends" : "Cancelar")
                << backup << int(OtherProgramLock::Spilled) << false << repeat << Said::Unreadable;
        }
    }
}

void TestBackupHeldByAnother::otherProgramIsAskedAboutUntilItLetsGo()
{
    QFETCH(bool, backup);
    QFETCH(int, kind);
    QFETCH(bool, whileChoosing);
    QFETCH(bool, repeat);
    QFETCH(Said, said);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    std::unique_ptr<frame::MdiZUVO> window = windowWithCopy(backup, copy);
    QVERIFY(window);
    const QString database = m_env->databasePath();
    const QByteArray databaseBefore = testing::bytesOf(database);
    const std::optional<platform::FileIdentity> fileBefore = platform::fileIdentityOf(database);
    QVERIFY(fileBefore);
    const testing::DatabaseDump answersBefore = dumpOf(frame::db());
    const QByteArray copyBefore = testing::bytesOf(copy);
    const QStringList filesBefore = QDir(m_env->folder()).entryList(QDir::Files);

    std::unique_ptr<OtherProgramLock> other;
    const auto otherProgramStarts = [&] {
        other = std::make_unique<OtherProgramLock>(database, OtherProgramLock::Kind(kind));
    };
    if (!whileChoosing)
        otherProgramStarts();
    // What the file holds while the other program has it (a change too
    // large for its cache is partly written into it).
    const QByteArray databaseHeld = testing::bytesOf(database);
    bool chosen = false;
    bool chosenBeforeAsked = false;
    bool released = false;
    m_env->dialogs().clear();
    m_env->dialogs().onBox([&](const testing::RecordedBox& shown) {
        if (shown.kind == u"save" || shown.kind == u"open") {
            chosen = true;
            if (!other)
                otherProgramStarts();
            return;
        }
        if (shown.buttons != platform::MsgButtons::RetryCancel)
            return;
        chosenBeforeAsked = chosen;
        // While she is asked, nothing was written.
        if (testing::bytesOf(database) != databaseHeld || platform::fileIdentityOf(database) != fileBefore
            || testing::bytesOf(copy) != copyBefore)
            QFAIL("the database or the copy changed before the other program let go");
        // She closes the other program, then answers Repetir.
        if (repeat)
            released = other && other->release();
    });
    m_env->dialogs().answerMessage(repeat ? MsgResult::Retry : MsgResult::Cancel);
    if (repeat)
        m_env->dialogs().answerMessage(MsgResult::Ok);
    copyFromMenu(*window, backup, {copy});
    m_env->dialogs().onBox({});
    QVERIFY(other);
    QVERIFY2(other->error().isEmpty(), qPrintable(other->error()));

    const QString asked = inUseBox(backup, said);
    const QList<testing::RecordedBox>& boxes = m_env->dialogs().boxes();
    const auto askedBox = std::find_if(boxes.begin(), boxes.end(),
                                       [](const testing::RecordedBox& box) { return box.kind == u"message"; });
    QVERIFY(askedBox != boxes.end());
    QCOMPARE(askedBox->text, asked);
    QCOMPARE(askedBox->buttons, platform::MsgButtons::RetryCancel);
    QCOMPARE(askedBox->icon, platform::MsgIcon::Exclamation);
    // Held from the start, the clerk is asked before she chooses a folder.
    QCOMPARE(chosenBeforeAsked, whileChoosing);
    QVERIFY(frame::g().gConexao);

    if (repeat) {
        // Once the other program let go, Repetir does it.
        QVERIFY(released);
        QCOMPARE(m_env->dialogs().messageTexts(),
                 (QStringList{asked, backup ? QStringLiteral("Cópia concluída com êxito!")
                                            : QStringLiteral("Restauração concluída com êxito!")}));
        QVERIFY(!QFile::exists(platform::journalPathOf(database)));
        if (backup) {
            auto stored = platform::Database::open(copy, platform::Database::configuredKey());
            QCOMPARE(stored->scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString(),
                     QStringLiteral("ANTES"));
        } else {
            QCOMPARE(answer(), QStringLiteral("DA CÓPIA"));
        }
        formOpensAndStores(*window);
        return;
    }

    // Cancelar: the database is the same file with the same bytes, the
    // copy as it was, and no file was added beside them.
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{asked});
    QCOMPARE(platform::fileIdentityOf(database), fileBefore);
    QCOMPARE(testing::bytesOf(database), databaseHeld);
    QCOMPARE(testing::bytesOf(copy), copyBefore);

    // The other program ends, its change rolled back: the file holds what
    // it held (the pages a change had already written are put back
    // encrypted anew, so in other bytes), and the connection the program
    // kept does the back-up or the restore.
    QVERIFY(other->release());
    if (kind != OtherProgramLock::Spilled)
        QCOMPARE(testing::bytesOf(database), databaseBefore);
    QCOMPARE(dumpOf(frame::db()), answersBefore);
    QCOMPARE(QDir(m_env->folder()).entryList(QDir::Files), filesBefore);
    copyFromMenuSucceeds(*window, backup, copy);
}

void TestBackupHeldByAnother::backupGoesOnBesideAReader()
{
    // A back-up only reads: another program that keeps a reading open, and
    // changes nothing, does not stand in its way, and goes on reading.
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    std::unique_ptr<frame::MdiZUVO> window = windowWithCopy(true, copy);
    QVERIFY(window);
    const QByteArray databaseBefore = testing::bytesOf(m_env->databasePath());
    OtherProgramLock reader(m_env->databasePath(), OtherProgramLock::Reading);
    QVERIFY2(reader.error().isEmpty(), qPrintable(reader.error()));
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    copyFromMenu(*window, true, {copy});
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Cópia concluída com êxito!")});
    QCOMPARE(testing::bytesOf(m_env->databasePath()), databaseBefore);
    auto stored = platform::Database::open(copy, platform::Database::configuredKey());
    QCOMPARE(stored->scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString(),
             QStringLiteral("ANTES"));
    QVERIFY(reader.release());
}

QTEST_MAIN(TestBackupHeldByAnother)
#include "tst_backupheldbyanother.moc"
