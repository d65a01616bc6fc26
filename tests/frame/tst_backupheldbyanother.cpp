// The back-up and the restore refused while another program (a second copy
// of the program, a database browser) holds the database in a change of
// its own, held from the start or taken while the clerk chooses the copy:
// nothing is written, she is told why and what to do, and once the other
// program ends the same menu entry does it.
#include "frame/Globals.h"
#include "frame/FormManager.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "support/BackupDesk.h"
#include "support/FileBytes.h"
#include "support/OtherProgramLock.h"
#include "support/StoredRows.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QTest>

using platform::MsgResult;
using testing::dumpOf;

class TestBackupHeldByAnother : public QObject, private testing::BackupDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void heldByAnotherProgramIsRefusedUntilItEnds_data();
    void heldByAnotherProgramIsRefusedUntilItEnds();
};

void TestBackupHeldByAnother::heldByAnotherProgramIsRefusedUntilItEnds_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("whileChoosing");  // the other program takes the file while the clerk chooses the copy
    const struct {
        const char* name;
        testing::OtherProgramLock::Kind kind;
    } locks[] = {
        {"exclusive transaction", testing::OtherProgramLock::Exclusive},
        {"change being written", testing::OtherProgramLock::Writing},
    };
    for (const bool backup : {true, false}) {
        const char* operation = backup ? "back-up" : "restore";
        for (const auto& lock : locks) {
            for (const bool whileChoosing : {false, true}) {
                QTest::addRow("%s, %s, %s", operation, lock.name,
                              whileChoosing ? "taken while the copy is chosen" : "held from the start")
                    << backup << int(lock.kind) << whileChoosing;
            }
        }
        // Part of the other program's change is in the file already, and
        // its journal beside it looks like an interrupted change.
        QTest::addRow("%s, change half written into the file, held from the start", operation)
            << backup << int(testing::OtherProgramLock::Spilled) << false;
    }
}

void TestBackupHeldByAnother::heldByAnotherProgramIsRefusedUntilItEnds()
{
    // Another program (a second copy of the program, a database browser)
    // holds the database in a change of its own: a copy taken now could be
    // half of it, and a restore would take the file from under it. Nothing
    // is written, the clerk is told why and what to do, and once the other
    // program ends the same menu entry does it.
    QFETCH(bool, backup);
    QFETCH(int, kind);
    QFETCH(bool, whileChoosing);
    const QString copy = m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB"));
    std::unique_ptr<frame::MdiZUVO> window = windowWithCopy(backup, copy);
    QVERIFY(window);
    const QString database = m_env->databasePath();
    const QByteArray databaseBefore = testing::bytesOf(database);
    const testing::DatabaseDump answersBefore = dumpOf(frame::db());
    const QByteArray copyBefore = testing::bytesOf(copy);
    const QStringList filesBefore = QDir(m_env->folder()).entryList(QDir::Files);

    std::unique_ptr<testing::OtherProgramLock> other;
    const auto otherProgramStarts = [&] {
        other = std::make_unique<testing::OtherProgramLock>(database, testing::OtherProgramLock::Kind(kind));
    };
    if (!whileChoosing)
        otherProgramStarts();
    // What the file holds while the other program has it (a change too
    // large for its cache is partly written into it).
    const QByteArray databaseHeld = testing::bytesOf(database);
    bool chosen = false;
    m_env->dialogs().clear();
    m_env->dialogs().onBox([&](const testing::RecordedBox& shown) {
        if (shown.kind != u"save" && shown.kind != u"open")
            return;
        chosen = true;
        if (!other)
            otherProgramStarts();
    });
    m_env->dialogs().answerMessage(MsgResult::Ok);
    copyFromMenu(*window, backup, {copy});
    m_env->dialogs().onBox({});
    QVERIFY(other);
    QVERIFY2(other->error().isEmpty(), qPrintable(other->error()));

    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{(backup ? QStringLiteral("A cópia de segurança não foi gravada.\r\nO banco de dados "
                                                  "\"ZUVOM.MDB\" não pode ser copiado")
                                 : QStringLiteral("A cópia de segurança não foi restaurada.\r\nO banco de dados "
                                                  "\"ZUVOM.MDB\" não pode ser substituído pela cópia"))
                         + QStringLiteral(": o arquivo está em uso por outro programa.\r\nPasta: ")
                         + QDir::toNativeSeparators(m_env->folder())
                         + QStringLiteral("\r\nFeche o programa que está usando o arquivo e tente novamente.")});
    QCOMPARE(m_env->dialogs().boxes().last().icon, platform::MsgIcon::Critical);
    // Held from the start, the clerk is told before she chooses a folder.
    QCOMPARE(chosen, whileChoosing);
    QCOMPARE(testing::bytesOf(copy), copyBefore);
    QCOMPARE(testing::bytesOf(database), databaseHeld);
    QVERIFY(frame::g().gConexao);

    // The other program ends, its change rolled back: the file holds what
    // it held (the pages a change had already written are put back
    // encrypted anew, so in other bytes), and the connection the program
    // kept does the back-up or the restore.
    QVERIFY(other->release());
    if (kind != testing::OtherProgramLock::Spilled)
        QCOMPARE(testing::bytesOf(database), databaseBefore);
    QCOMPARE(dumpOf(frame::db()), answersBefore);
    QCOMPARE(QDir(m_env->folder()).entryList(QDir::Files), filesBefore);
    copyFromMenuSucceeds(*window, backup, copy);
}

QTEST_MAIN(TestBackupHeldByAnother)
#include "tst_backupheldbyanother.moc"
