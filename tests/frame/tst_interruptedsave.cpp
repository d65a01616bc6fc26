// A save the disk interrupted leaves the engine's journal beside the
// database: the pages as they were before the save, the only record that
// makes the half-written file whole again. It is rolled back only into the
// file it was written for, known by what it holds as well as by where it
// is. When no file bears the database's name, or another one does (moved
// there, copied over it in place, emptied and filled again), the journal is
// set aside in the same folder under a name of its own, never rolled into
// that file and never removed, and the clerk is told once where it is; one
// that cannot be set aside is named, with what to do, until it is. The
// program's own file seen on a disk put back in, every byte as it was, keeps
// its journal. The restore changes no file before the clerk has chosen the
// copy. Each case runs as the clerk meets it, and one step further: the main
// window and its menus, the program closed and started again, a file copied
// by hand. The disk's failure is real to the engine (its writes of the
// database file fail part of the way through the save, or the file is
// write-protected), and files are compared byte for byte.
#include "app/FormCatalog.h"
#include "frame/Connection.h"
#include "frame/Form.h"
#include "frame/DatabaseBuilder.h"
#include "frame/FormManager.h"
#include "frame/FrmApresentacao.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "frame/RunningCopy.h"
#include "frame/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseJournal.h"
#include "support/ChildRun.h"
#include "support/CopyMenu.h"
#include "support/DiskWriteFault.h"
#include "support/FileBytes.h"
#include "support/FolderSyncFault.h"
#include "support/FormTyping.h"
#include "support/GivenUpSave.h"
#include "support/ImmutableFile.h"
#include "support/OtherProgramLock.h"
#include "support/RenameHook.h"
#include "support/JournalAside.h"
#include "support/RemovableDisk.h"
#include "support/SpoiltSchema.h"
#include "support/StoredRows.h"
#include "support/StartUp.h"
#include "support/SystemTool.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <memory>

#include <unistd.h>

using platform::MsgResult;
using testing::DatabaseDump;

namespace {

const QString kMunicipio = QStringLiteral("1001");
const QString kExercicio = QStringLiteral("2008");

/// Every file of a folder with its bytes.
QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files))
        files.insert(name, testing::bytesOf(dir.filePath(name)));
    return files;
}

bool renameFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

/// What a database file holding these bytes holds.
DatabaseDump dumpOfBytes(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZUVOM.MDB"));
    if (!testing::writeBytes(path, bytes))
        return {};
    return testing::dumpOfFile(path);
}

const QString kReplaced = QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" da pasta do sistema foi "
                                         "removido ou substituído enquanto o sistema estava aberto.");
const QString kReopen = QStringLiteral(" Feche o sistema e abra-o novamente.");
/// What the start that puts an interrupted save back tells.
const QString kSavePutBack = QStringLiteral(
    "A última gravação de respostas não foi concluída: o sistema foi interrompido durante ela (fechado à força ou por "
    "falta de energia) ou não conseguiu terminá-la. O banco de dados \"ZUVOM.MDB\" voltou a ficar como estava antes "
    "dessa gravação.\rAbra o último formulário que foi fechado antes da interrupção e confira as respostas dele; "
    "digite de novo as que faltarem.");

/// How another file takes the place of the database file, in place: the
/// name keeps its inode.
enum class InPlace {
    CopiedOver,          // the back-up copied over it with cp
    RefilledWithCopy,    // emptied (truncate), then filled with the back-up's bytes
    RefilledAsBefore,    // emptied, then filled with its bytes as they were before the save, the
                         // modification time put back: the same size and time as the engine left
};

/// Where the clerk next meets the database after it was replaced.
enum class NextStep { Form, Report, Backup, Start };

/// What happens to the program folder between a run that was killed and
/// the next start.
enum class BeforeTheStart {
    Nothing,
    DatabaseRemoved,       // the database file deleted
    ReadByAnotherProgram,  // another program opens the database and reads it (the engine rolls the journal in)
};

/// Why an opening of the database at the start fails once the engine has
/// rolled the journal into the file.
enum class FailedOpening { WrongKey, DamagedFile };

/// How the disk refuses the record of the journal's file.
enum class RecordRefusal {
    Writing,     // the record's own writing fails (a failing disk)
    FolderSync,  // the record takes its name, but the folder's list of names is not put on the disk
};

// A run of this test program that is to be killed while it writes the
// record works in the program folder this setting names.
constexpr const char* kKilledRunFolder = "ZUVO_KILLED_RUN_FOLDER";

}  // namespace

Q_DECLARE_METATYPE(testing::SaveFault)
Q_DECLARE_METATYPE(InPlace)
Q_DECLARE_METATYPE(NextStep)
Q_DECLARE_METATYPE(BeforeTheStart)
Q_DECLARE_METATYPE(FailedOpening)
Q_DECLARE_METATYPE(RecordRefusal)
Q_DECLARE_METATYPE(platform::MsgResult)

class TestInterruptedSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void restoreCancelledInItsFileDialogTouchesNoFile();
    void programClosedWithAnotherFileAtTheName_data();
    void programClosedWithAnotherFileAtTheName();
    void startUpWithTheJournalAloneNamesTheRemedy_data();
    void startUpWithTheJournalAloneNamesTheRemedy();
    void restoreAfterTheDatabaseWasRenamedKeepsItsJournal();
    void journalThatCannotBeSetAsideStopsTheRestore();
    void fileReplacedInPlaceNeverTakesTheJournal_data();
    void fileReplacedInPlaceNeverTakesTheJournal();
    void ownFileOnADiskPutBackKeepsItsJournal();
    void journalThatCannotBeSetAsideIsNamedUntilItIs();
    void ownJournalBehindAProtectedFolderAtStart();
    void replacedWhileOpenIsNeverWrittenDownAsTheJournalsFile_data();
    void replacedWhileOpenIsNeverWrittenDownAsTheJournalsFile();
    void recordThatTellsOfNoFileIsNoProofOfAnother_data();
    void recordThatTellsOfNoFileIsNoProofOfAnother();
    void recordTheDiskRefusesIsTold_data();
    void recordTheDiskRefusesIsTold();
    void noOtherProgramWritesDuringTheCopy_data();
    void noOtherProgramWritesDuringTheCopy();
    void programKilledWhileTheRecordIsWritten_data();
    void programKilledWhileTheRecordIsWritten();
    void saveCutByAKillIsToldOnceAtTheNextStart_data();
    void saveCutByAKillIsToldOnceAtTheNextStart();
    void openingThatFailsAfterTheRollBackLeavesNoRecord_data();
    void openingThatFailsAfterTheRollBackLeavesNoRecord();
    void anotherProgramsChangeIsNeverWrittenDown();
    void rollBackTheDiskBreaksOffAtTheStart_data();
    void rollBackTheDiskBreaksOffAtTheStart();

private:
    QString database() const { return frame::databaseFilePath(); }
    QString journal() const { return platform::journalPathOf(database()); }
    QString copy() const { return m_backupDir.filePath(QStringLiteral("BKPZUVOM.MDB")); }
    QString answer() const;
    /// The clerk's save of many rows is interrupted: the disk takes the
    /// first pages of the database file, then fails, also when the engine
    /// tries to put the old pages back; then the disk is put right. The
    /// file is half written, and only its journal holds the data as last
    /// committed (m_committed).
    void interruptASave();
    /// Whether the database file at path holds the data as last committed
    /// before the interrupted save, whole (a journal beside it is rolled
    /// back first).
    bool holdsCommitted(const QString& path) const;
    /// A database of another municipality's installation, with its own
    /// answers, moved over the program's file while the program runs.
    DatabaseDump moveAnotherDatabaseOver();
    /// That database, made beside the program's file (anotherDatabase()).
    DatabaseDump makeAnotherDatabase();
    QString anotherDatabase() const { return m_env->folder() + QStringLiteral("/OUTRO.MDB"); }
    /// The run killed: the program started in folder, the clerk gives a
    /// save up, and the program is killed the moment the record of the
    /// journal's file, written whole under its temporary name, would take
    /// its own: at the save, or (atTheEnd) when the program's end writes
    /// it again after the disk refused it at the save.
    void runUntilKilledAtTheRecord(const QString& folder, bool atTheEnd);
    /// The run killed: the program started in folder, the clerk types into
    /// the general information and closes it, and the program is killed
    /// once the disk has taken the first page its save writes to the file.
    void runUntilKilledInTheSave(const QString& folder);
    /// The current row of this test function run again as a run of the
    /// program that is killed, in a program folder of its own made in
    /// scratch as a copy of this one (stored: what its database held). The
    /// folder as the killed run left it, the journal of its save beside the
    /// database; empty (the test failed) when the run was not killed so.
    QString runKilled(const QTemporaryDir& scratch, DatabaseDump& stored);
    /// After the killed run: what happens in its folder before the next
    /// start, as the row asks.
    void beforeTheNextStart(BeforeTheStart before, const QString& folder);
    /// The clerk restores her copy from the menu: it is done, the journal
    /// (oldJournal) is set aside and the box that ends the restore says
    /// where. The path it was set aside at; empty (the test failed) when
    /// not so.
    QString restoreSettingTheJournalAside(const QByteArray& oldJournal);
    /// The clerk leaves through the menu and answers "Sim"; with
    /// `toldAtTheEnd`, a box follows and she answers it.
    void closeTheProgram(bool toldAtTheEnd);
    /// The program is started again in its folder, as the clerk starts it;
    /// true once the start-up is over (the main window shown or the
    /// program ended).
    /// `answers`: her answers to the boxes of the start, in turn.
    bool startAgain(const QList<MsgResult>& answers = {});
    /// The program runs, on a database holding what `holds` holds, whole.
    void worksOn(const DatabaseDump& holds);
    /// The start just run found another database at the name: it set the
    /// journal (holding oldJournal) aside, said so once with where, and
    /// works on that database (holding what `holds` holds).
    void startSetTheJournalAside(const QByteArray& oldJournal, const DatabaseDump& holds);
    /// Another file takes the database's place under the same inode: the
    /// clerk's back-up (or, with RefilledAsBefore, the file's bytes as they
    /// were before the save, beforeTheSave, with its modification time put
    /// back with `touch -r`). The bytes now at the name; empty (the test
    /// failed) when they could not be put there.
    QByteArray putInPlace(InPlace replacement, const QByteArray& beforeTheSave);
    QString record() const { return journal() + QStringLiteral("-origem"); }
    QString recordTemporary() const { return record() + QStringLiteral(".tmp"); }

    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    QTemporaryDir m_backupDir;
    DatabaseDump m_committed;
};

void TestInterruptedSave::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
    m_env->selectMunicipality(kMunicipio, kExercicio);
    frame::FrmApresentacao::setTimerInterval(0);
    qputenv("ZUVO_PROGRAM_FOLDER", m_env->folder().toUtf8());
    QVERIFY(testing::writeBytes(m_env->folder() + QStringLiteral("/ZUVO.INI"), "2008\r\n1001\r\n"));
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio, RespPreenchimento) "
                                    "VALUES (?, ?, 'DA CÓPIA')"),
                     {kMunicipio, kExercicio});
    // The clerk's back-up, then a session of work after it, as the program
    // opens its database: newspapers enough for a save to span many pages
    // of the file.
    frame::FechaConexao();
    QFile::remove(copy());
    QVERIFY(QFile::copy(database(), copy()));
    QVERIFY(!frame::openConnection(database()));
    platform::Database& work = frame::db();
    {
        platform::Transaction many(work);
        for (int code = 1; code <= 1500; ++code) {
            testing::storeRow(work, QStringLiteral("Jornais"),
                              {{QStringLiteral("CodigoMunicipio"), kMunicipio},
                               {QStringLiteral("AnoExercicio"), kExercicio},
                               {QStringLiteral("CodigoJornal"), code},
                               {QStringLiteral("NomeJornal"), QStringLiteral("JORNAL %1").arg(code)}});
        }
        many.commit();
    }
    work.exec(QStringLiteral("UPDATE DadosGerais SET RespPreenchimento = 'ANTES'"));
    app::registerAllForms();
    m_window = testing::activeMainWindow();
    QVERIFY(m_window);
}

void TestInterruptedSave::cleanup()
{
    m_window.reset();
    testing::endRun();
    qunsetenv("ZUVO_PROGRAM_FOLDER");
    m_env.reset();
}

QString TestInterruptedSave::answer() const
{
    return frame::db().scalar(QStringLiteral("SELECT RespPreenchimento FROM DadosGerais")).toString();
}

void TestInterruptedSave::interruptASave()
{
    platform::Database& db = frame::db();
    m_committed = testing::dumpOf(db);
    db.begin();
    db.exec(QStringLiteral("UPDATE Jornais SET NomeJornal = NomeJornal || ' - EDIÇÃO EXTRA DE DOMINGO'"));
    bool failed = false;
    {
        testing::DiskWriteFault fault(database(), 4);
        try {
            db.commit();
        } catch (const platform::DbError&) {
            failed = true;
        }
        db.rollbackAll();
        QVERIFY(fault.refusals() > 0);
    }
    QVERIFY(failed);
    QVERIFY(platform::hasInterruptedChange(database()));
    // The file alone is not the data last committed.
    QTemporaryDir alone;
    const QString half = alone.filePath(QStringLiteral("ZUVOM.MDB"));
    QVERIFY(QFile::copy(database(), half));
    QVERIFY(!holdsCommitted(half));
}

bool TestInterruptedSave::holdsCommitted(const QString& path) const
{
    if (testing::integrityOfFile(path) != u"ok")
        return false;
    try {
        return testing::dumpOfFile(path) == m_committed;
    } catch (const platform::DbError&) {
        return false;
    }
}

DatabaseDump TestInterruptedSave::makeAnotherDatabase()
{
    frame::DatabaseBuilder::createFile(anotherDatabase(), platform::Database::configuredKey());
    auto db = platform::Database::open(anotherDatabase(), platform::Database::configuredKey());
    db->exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio, RespPreenchimento) "
                            "VALUES (?, ?, 'OUTRO')"),
             {kMunicipio, kExercicio});
    return testing::dumpOf(*db);
}

DatabaseDump TestInterruptedSave::moveAnotherDatabaseOver()
{
    const DatabaseDump dump = makeAnotherDatabase();
    [&] { QVERIFY(renameFile(anotherDatabase(), database())); }();
    return dump;
}

QString TestInterruptedSave::restoreSettingTheJournalAside(const QByteArray& oldJournal)
{
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    testing::copyFromMenu(m_env->dialogs(), *m_window, false, {copy()});
    const QStringList setAside = testing::journalsSetAsideIn(m_env->folder());
    bool done = false;
    [&] {
        QCOMPARE(setAside.size(), 1);
        QCOMPARE(testing::bytesOf(setAside.first()), oldJournal);
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Restauração concluída com êxito!")
                                                              + testing::setAsideNote(setAside.first())});
        QCOMPARE(answer(), QStringLiteral("DA CÓPIA"));
        done = true;
    }();
    return done ? setAside.first() : QString();
}

void TestInterruptedSave::closeTheProgram(bool toldAtTheEnd)
{
    m_env->dialogs().answerMessage(MsgResult::Yes);
    if (toldAtTheEnd)
        m_env->dialogs().answerMessage(MsgResult::Ok);
    frame::MdiZUVO::instance()->findChild<QAction*>(QStringLiteral("mnuFormSair"))->trigger();
    testing::letEventsRun();
    QCOMPARE(m_env->endCount(), 1);
}

void TestInterruptedSave::worksOn(const DatabaseDump& holds)
{
    QVERIFY(frame::MdiZUVO::instance());
    QCOMPARE(testing::dumpOf(frame::db()), holds);
    QCOMPARE(frame::db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void TestInterruptedSave::startSetTheJournalAside(const QByteArray& oldJournal, const DatabaseDump& holds)
{
    const QStringList setAside = testing::journalsSetAsideIn(m_env->folder());
    QCOMPARE(setAside.size(), 1);
    QCOMPARE(testing::bytesOf(setAside.first()), oldJournal);
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" da pasta do sistema não é aquele em "
                                        "que uma gravação foi interrompida.")
                         + testing::setAsideNote(setAside.first())});
    worksOn(holds);
}

bool TestInterruptedSave::startAgain(const QList<MsgResult>& answers)
{
    // What a new run of the program starts from: no window, no connection.
    m_window.reset();
    testing::endRun();
    frame::g().gConexao.reset();
    m_env->dialogs().clear();
    for (const MsgResult answer : answers)
        m_env->dialogs().answerMessage(answer);
    app::registerAllForms();
    return testing::runStartUp();
}

QByteArray TestInterruptedSave::putInPlace(InPlace replacement, const QByteArray& beforeTheSave)
{
    const std::optional<platform::FileIdentity> inode = platform::fileIdentityOf(database());
    QByteArray placed = testing::bytesOf(copy());
    bool done = false;
    [&] {
        QVERIFY(inode);
        if (replacement == InPlace::CopiedOver) {
            QVERIFY(testing::runSystemTool(QStringLiteral("cp"), {copy(), database()}));
        } else {
            // What the file was like as the engine left it: its size, and its
            // times kept on a file of their own for touch -r.
            const QString times = m_backupDir.filePath(QStringLiteral("horario"));
            QVERIFY(testing::writeBytes(times, {}));
            QVERIFY(testing::runSystemTool(QStringLiteral("touch"), {QStringLiteral("-r"), database(), times}));
            const QFileInfo halfWritten(database());
            if (replacement == InPlace::RefilledAsBefore) {
                placed = beforeTheSave;
                QCOMPARE(qint64(placed.size()), halfWritten.size());
                QVERIFY(placed != testing::bytesOf(database()));
            }
            QVERIFY(testing::runSystemTool(QStringLiteral("truncate"),
                                           {QStringLiteral("-s"), QStringLiteral("0"), database()}));
            QFile file(database());
            QVERIFY(file.open(QIODevice::Append));
            QCOMPARE(file.write(placed), qint64(placed.size()));
            file.close();
            if (replacement == InPlace::RefilledAsBefore) {
                QVERIFY(testing::runSystemTool(QStringLiteral("touch"), {QStringLiteral("-r"), times, database()}));
                QCOMPARE(QFileInfo(database()).lastModified(), halfWritten.lastModified());
            }
        }
        QCOMPARE(platform::fileIdentityOf(database()), inode);
        QCOMPARE(testing::bytesOf(database()), placed);
        done = true;
    }();
    return done ? placed : QByteArray();
}

void TestInterruptedSave::restoreCancelledInItsFileDialogTouchesNoFile()
{
    interruptASave();
    moveAnotherDatabaseOver();
    const QMap<QString, QByteArray> before = filesIn(m_env->folder());
    QVERIFY(before.contains(QStringLiteral("ZUVOM.MDB-journal")));

    // The clerk opens the restore, starts it, looks at the file dialog and
    // cancels it: nothing is said, and no file of the folder changed.
    m_env->dialogs().clear();
    testing::copyFromMenu(m_env->dialogs(), *m_window, false, {std::nullopt});
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{});
    QCOMPARE(filesIn(m_env->folder()), before);

    // Then she restores the copy: the old journal is set aside, and the box
    // that ends the restore says where.
    QVERIFY(!restoreSettingTheJournalAside(before.value(QStringLiteral("ZUVOM.MDB-journal"))).isEmpty());
    QVERIFY(!QFile::exists(journal()));
    QCOMPARE(testing::dumpOf(frame::db()), testing::dumpOfFile(copy()));
    testing::formOpensAndStores(m_env->dialogs(), *m_window);
}

void TestInterruptedSave::programClosedWithAnotherFileAtTheName_data()
{
    QTest::addColumn<bool>("movedOver");
    QTest::addColumn<bool>("opensAForm");  // before leaving, the clerk opens a form
    QTest::newRow("another database moved over it") << true << false;
    QTest::newRow("another database moved over it, a form opened") << true << true;
    QTest::newRow("removed, then the back-up copied in its place by hand") << false << false;
}

void TestInterruptedSave::programClosedWithAnotherFileAtTheName()
{
    QFETCH(bool, movedOver);
    QFETCH(bool, opensAForm);
    interruptASave();
    const QByteArray oldJournal = testing::bytesOf(journal());
    DatabaseDump atTheName;
    if (movedOver)
        atTheName = moveAnotherDatabaseOver();
    else
        QVERIFY(QFile::remove(database()));
    const QString replaced = QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" da pasta do sistema foi "
                                            "removido ou substituído enquanto o sistema estava aberto.");

    // The journal is set aside when the program first names the replaced
    // database (the form she opens, or her leaving the program), and she is
    // told there, once, where it is.
    m_env->dialogs().clear();
    QStringList told;
    if (opensAForm) {
        m_env->dialogs().answerMessage(MsgResult::Ok);
        testing::clickNode(*m_window->tree(), QStringLiteral("F011"));
        testing::letEventsRun();
        told << replaced + QStringLiteral(" Feche o sistema e abra-o novamente.");
    }
    closeTheProgram(!opensAForm);
    const QStringList setAside = testing::journalsSetAsideIn(m_env->folder());
    QCOMPARE(setAside.size(), 1);
    QCOMPARE(testing::bytesOf(setAside.first()), oldJournal);
    QVERIFY(!QFile::exists(journal()));
    told << QStringLiteral("Deseja sair do sistema?");
    if (opensAForm)
        told.first() += testing::setAsideNote(setAside.first());
    else
        told << replaced + testing::setAsideNote(setAside.first());
    QCOMPARE(m_env->dialogs().messageTexts(), told);

    if (!movedOver) {
        // She follows the start-up's own advice by hand.
        QVERIFY(QFile::copy(copy(), database()));
        atTheName = testing::dumpOfFile(copy());
    }

    // The next start opens the file at the name as it is, with no box.
    QVERIFY(startAgain());
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{});
    worksOn(atTheName);
    QCOMPARE(testing::journalsSetAsideIn(m_env->folder()), setAside);
}

void TestInterruptedSave::startUpWithTheJournalAloneNamesTheRemedy_data()
{
    QTest::addColumn<bool>("emptied");
    QTest::newRow("database removed") << false;
    QTest::newRow("database emptied (0 bytes)") << true;
}

void TestInterruptedSave::startUpWithTheJournalAloneNamesTheRemedy()
{
    // The database is removed or emptied, and the program ends without
    // closing (a power cut): its journal is left in the folder.
    QFETCH(bool, emptied);
    interruptASave();
    const QByteArray oldJournal = testing::bytesOf(journal());
    QVERIFY(emptied ? testing::writeBytes(database(), {}) : QFile::remove(database()));
    m_window.reset();
    frame::g().gConexao.reset();
    QCOMPARE(testing::bytesOf(journal()), oldJournal);

    // The next start names what is wrong, the remedy, and where the journal
    // was set aside; then the program ends.
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(startAgain());
    const QStringList setAside = testing::journalsSetAsideIn(m_env->folder());
    QCOMPARE(setAside.size(), 1);
    QCOMPARE(testing::bytesOf(setAside.first()), oldJournal);
    const QString folder = QDir::toNativeSeparators(m_env->folder());
    const QString remedy = QStringLiteral("Restaure uma cópia de segurança: copie o arquivo \"BKPZUVOM.MDB\" para a "
                                          "pasta \"%1\" com o nome \"ZUVOM.MDB\".")
                               .arg(folder);
    const QString end = testing::setAsideNote(setAside.first(), QStringLiteral("\r"))
        + QStringLiteral("\rO sistema será encerrado.");
    const QStringList told = emptied
        ? QStringList{QStringLiteral("O banco de dados \"%1\" não pode ser usado.\rO arquivo está vazio (0 bytes).\r")
                          .arg(QDir::toNativeSeparators(database()))
                      + remedy + end}
        : QStringList{QStringLiteral("Erro: 3024 -> Não foi possível encontrar o arquivo de banco de dados (%1)")
                          .arg(database()),
                      QStringLiteral("Não foi possível abrir o banco de dados \"ZUVOM.MDB\".\r") + remedy + end};
    QCOMPARE(m_env->dialogs().messageTexts(), told);
    QCOMPARE(m_env->endCount(), 1);
    QVERIFY(!frame::MdiZUVO::instance());

    // She does what the box says, and starts again: the copy is her
    // database, as it was copied.
    QFile::remove(database());
    QVERIFY(QFile::copy(copy(), database()));
    const DatabaseDump copied = testing::dumpOfFile(copy());
    QVERIFY(startAgain());
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{});
    QVERIFY(frame::MdiZUVO::instance());
    QCOMPARE(testing::dumpOf(frame::db()), copied);
    QCOMPARE(answer(), QStringLiteral("DA CÓPIA"));
}

void TestInterruptedSave::restoreAfterTheDatabaseWasRenamedKeepsItsJournal()
{
    // The half-written database is renamed away while the program runs,
    // then the clerk restores her copy.
    interruptASave();
    const QByteArray oldJournal = testing::bytesOf(journal());
    const QString renamed = m_env->folder() + QStringLiteral("/ZUVOM-ANTIGO.MDB");
    QVERIFY(renameFile(database(), renamed));
    const QString setAside = restoreSettingTheJournalAside(oldJournal);
    QVERIFY(!setAside.isEmpty());

    // The renamed file is whole only with the journal set aside for it: put
    // beside it as its journal, it rolls back to the data last committed.
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.filePath(QStringLiteral("ZUVOM.MDB"));
    QVERIFY(QFile::copy(renamed, moved));
    QVERIFY(!holdsCommitted(moved));
    QVERIFY(QFile::remove(moved));
    QVERIFY(QFile::copy(renamed, moved));
    QVERIFY(QFile::copy(setAside, platform::journalPathOf(moved)));
    QVERIFY(holdsCommitted(moved));
    testing::formOpensAndStores(m_env->dialogs(), *m_window);
}

void TestInterruptedSave::journalThatCannotBeSetAsideStopsTheRestore()
{
    // The database is removed while the program runs, and its folder takes
    // no writing: the journal cannot be set aside, so the restore stops
    // before it puts the copy where the journal would be rolled into it.
    interruptASave();
    const QByteArray oldJournal = testing::bytesOf(journal());
    QVERIFY(QFile::remove(database()));
    {
        testing::ImmutableFile folder(m_env->folder());
        QVERIFY2(folder.error().isEmpty(), qPrintable(folder.error()));
        m_env->dialogs().clear();
        m_env->dialogs().answerMessage(MsgResult::Ok);
        testing::copyFromMenu(m_env->dialogs(), *m_window, false, {copy()});
        QCOMPARE(m_env->dialogs().messageTexts(),
                 QStringList{QStringLiteral("A cópia de segurança não foi restaurada.\r\nO arquivo de banco de dados "
                                            "\"ZUVOM.MDB\" da pasta do sistema foi removido ou substituído, e o arquivo "
                                            "\"ZUVOM.MDB-journal\", que guarda as respostas dele como estavam antes de "
                                            "uma gravação interrompida, não pôde ser guardado à parte (Nº 70 - Permissão "
                                            "negada).\r\nPasta: ")
                             + QDir::toNativeSeparators(m_env->folder())
                             + QStringLiteral("\r\nLibere a pasta para gravação e tente novamente.")});
        QCOMPARE(testing::bytesOf(journal()), oldJournal);
        QVERIFY(!QFile::exists(database()));
    }

    // The folder freed as the box says, the same menu entry restores.
    const QString setAside = restoreSettingTheJournalAside(oldJournal);
    QVERIFY(!setAside.isEmpty());
}

void TestInterruptedSave::fileReplacedInPlaceNeverTakesTheJournal_data()
{
    QTest::addColumn<testing::SaveFault>("fault");
    QTest::addColumn<InPlace>("replacement");
    QTest::addColumn<NextStep>("next");
    using testing::SaveFault;
    QTest::newRow("protected file, the back-up copied over it with cp, the next form")
        << SaveFault::ProtectedFile << InPlace::CopiedOver << NextStep::Form;
    QTest::newRow("protected file, the back-up copied over it with cp, the open-issue report")
        << SaveFault::ProtectedFile << InPlace::CopiedOver << NextStep::Report;
    QTest::newRow("protected file, emptied and filled with the back-up, a back-up")
        << SaveFault::ProtectedFile << InPlace::RefilledWithCopy << NextStep::Backup;
    QTest::newRow("failing disk, the back-up copied over it with cp, a back-up")
        << SaveFault::FailingDisk << InPlace::CopiedOver << NextStep::Backup;
    QTest::newRow("failing disk, emptied and filled as before the save (same size and time), the next form")
        << SaveFault::FailingDisk << InPlace::RefilledAsBefore << NextStep::Form;
    QTest::newRow("failing disk, the back-up copied over it with cp once the program ended, the next start")
        << SaveFault::FailingDisk << InPlace::CopiedOver << NextStep::Start;
}

void TestInterruptedSave::fileReplacedInPlaceNeverTakesTheJournal()
{
    // The clerk's save is refused by the disk and she gives it up; the
    // fault is lifted. Then another file takes the database's place under
    // the same inode, while the program runs or once it has ended.
    QFETCH(testing::SaveFault, fault);
    QFETCH(InPlace, replacement);
    QFETCH(NextStep, next);
    const QByteArray beforeTheSave = testing::bytesOf(database());
    testing::giveUpASave(m_env->dialogs(), *m_window, database(), fault);
    const QByteArray oldJournal = testing::bytesOf(journal());
    const QByteArray olderCopy = testing::bytesOf(copy());
    m_env->dialogs().clear();
    if (next == NextStep::Start) {
        // Her own file: the journal stays for the engine, with no box.
        closeTheProgram(false);
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Deseja sair do sistema?")});
        QCOMPARE(testing::bytesOf(journal()), oldJournal);
        m_env->dialogs().clear();
    }
    const QByteArray placed = putInPlace(replacement, beforeTheSave);
    QVERIFY(!placed.isEmpty());
    const DatabaseDump placedHolds = dumpOfBytes(placed);
    QVERIFY(!placedHolds.isEmpty());

    // Where she next meets the database, the journal is set aside and she
    // is told where; neither the file at the name nor her back-up changed.
    if (next == NextStep::Start)
        m_env->dialogs().allowUnscriptedOk();
    else
        m_env->dialogs().answerMessage(MsgResult::Ok);
    if (next == NextStep::Form) {
        testing::clickNode(*m_window->tree(), QStringLiteral("F011"));
        testing::letEventsRun();
    } else if (next == NextStep::Report) {
        m_window->findChild<QAction*>(QStringLiteral("mnuFormPendencias"))->trigger();
        testing::letEventsRun();
    } else if (next == NextStep::Backup) {
        testing::copyFromMenu(m_env->dialogs(), *m_window, true, {copy()});
    } else {
        QVERIFY(startAgain());
    }
    const QStringList setAside = testing::journalsSetAsideIn(m_env->folder());
    QCOMPARE(setAside.size(), 1);
    QCOMPARE(testing::bytesOf(setAside.first()), oldJournal);
    QVERIFY(!QFile::exists(journal()));
    const QString note = testing::setAsideNote(setAside.first());
    QString told = kReplaced + kReopen + note;
    if (next == NextStep::Backup)
        told = QStringLiteral("A cópia de segurança não foi gravada.\r\n") + told;
    else if (next == NextStep::Start)
        told = QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" da pasta do sistema não é aquele em que uma "
                              "gravação foi interrompida.")
            + note;
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{told});
    QCOMPARE(testing::bytesOf(copy()), olderCopy);
    if (next != NextStep::Start) {
        QCOMPARE(testing::bytesOf(database()), placed);
        // She leaves and starts the program again, as the box says.
        m_env->dialogs().clear();
        closeTheProgram(false);
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList{QStringLiteral("Deseja sair do sistema?")});
        QVERIFY(startAgain());
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList{});
    }

    // The program works on the file she put there, whole, as she put it.
    worksOn(placedHolds);
    QCOMPARE(testing::journalsSetAsideIn(m_env->folder()), setAside);
}

void TestInterruptedSave::ownFileOnADiskPutBackKeepsItsJournal()
{
    // The program folder is on a removable disk: the database and the
    // parameter file are copied there, and the program started there.
    testing::RemovableDisk disk;
    QVERIFY2(disk.ok(), qPrintable(disk.error()));
    frame::FechaConexao();
    for (const QString& name : {QStringLiteral("ZUVOM.MDB"), QStringLiteral("ZUVO.INI")})
        QVERIFY(QFile::copy(QDir(m_env->folder()).filePath(name), QDir(disk.path()).filePath(name)));
    qputenv("ZUVO_PROGRAM_FOLDER", disk.path().toUtf8());
    QVERIFY(startAgain());
    QVERIFY(frame::MdiZUVO::instance());
    QCOMPARE(database(), QDir(disk.path()).filePath(QStringLiteral("ZUVOM.MDB")));

    // A save is interrupted half-way; the disk is pulled out, then put back
    // in: the same bytes under another device number.
    interruptASave();
    const QByteArray halfWritten = testing::bytesOf(database());
    const QByteArray oldJournal = testing::bytesOf(journal());
    const std::optional<platform::FileIdentity> before = platform::fileIdentityOf(database());
    QVERIFY2(disk.takeOut(), qPrintable(disk.error()));
    QVERIFY2(disk.putBack(), qPrintable(disk.error()));
    const std::optional<platform::FileIdentity> after = platform::fileIdentityOf(database());
    QVERIFY(before && after && before->device != after->device);
    QCOMPARE(testing::bytesOf(database()), halfWritten);
    QCOMPARE(testing::bytesOf(journal()), oldJournal);

    // The file the program held went with the disk: a form she opens says
    // so; the journal stays beside its own file, and so it does when she
    // leaves.
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Ok);
    testing::clickNode(*frame::MdiZUVO::instance()->tree(), QStringLiteral("F011"));
    testing::letEventsRun();
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kReplaced + kReopen});
    closeTheProgram(false);
    QCOMPARE(testing::journalsSetAsideIn(disk.path()), QStringList{});
    QCOMPARE(testing::bytesOf(journal()), oldJournal);
    QCOMPARE(testing::bytesOf(database()), halfWritten);

    // The next start rolls it into its file and tells her so: the data as
    // last committed, whole.
    QVERIFY(startAgain({MsgResult::Ok}));
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kSavePutBack});
    QVERIFY(!QFile::exists(journal()));
    worksOn(m_committed);
    QCOMPARE(testing::journalsSetAsideIn(disk.path()), QStringList{});
    testing::endRun();
    frame::FechaConexao();
}

void TestInterruptedSave::journalThatCannotBeSetAsideIsNamedUntilItIs()
{
    // Another database is moved over the half-written one while the program
    // runs, and the folder takes no writing: the journal cannot be set aside.
    interruptASave();
    const QByteArray oldJournal = testing::bytesOf(journal());
    const DatabaseDump other = moveAnotherDatabaseOver();
    const QByteArray otherBytes = testing::bytesOf(database());
    const QString folder = QDir::toNativeSeparators(m_env->folder());
    {
        testing::ImmutableFile protectedFolder(m_env->folder());
        QVERIFY2(protectedFolder.error().isEmpty(), qPrintable(protectedFolder.error()));

        // The box of the replaced database names the journal, where it stays
        // and what to do; so does the end of the program.
        const QString kept =
            QStringLiteral("\r\nO arquivo \"ZUVOM.MDB-journal\", que guarda as respostas do banco de dados removido ou "
                           "substituído como estavam antes de uma gravação interrompida, não foi aplicado a nenhum "
                           "outro arquivo, mas não pôde ser guardado à parte (Nº 70 - Permissão negada) e continua na "
                           "pasta com esse nome.\r\nPasta: ")
            + folder
            + QStringLiteral("\r\nLibere a pasta para gravação, ou mova o arquivo \"ZUVOM.MDB-journal\" para outra "
                             "pasta, antes de abrir o sistema novamente.");
        m_env->dialogs().clear();
        m_env->dialogs().answerMessage(MsgResult::Ok);
        testing::clickNode(*m_window->tree(), QStringLiteral("F011"));
        testing::letEventsRun();
        closeTheProgram(true);
        const QStringList told{kReplaced + kReopen + kept, QStringLiteral("Deseja sair do sistema?"), kReplaced + kept};
        QCOMPARE(m_env->dialogs().messageTexts(), told);
        QCOMPARE(testing::bytesOf(journal()), oldJournal);
        QCOMPARE(testing::bytesOf(database()), otherBytes);

        // Started again with the folder still protected, the program does
        // not open the database, says why and what to do, and ends.
        m_env->dialogs().allowUnscriptedOk();
        QVERIFY(startAgain());
        QCOMPARE(m_env->dialogs().messageTexts(),
                 QStringList{QStringLiteral("O banco de dados \"ZUVOM.MDB\" não foi aberto, porque o arquivo "
                                            "\"ZUVOM.MDB-journal\" ao lado dele seria aplicado a ele: esse arquivo "
                                            "guarda as respostas de outro banco de dados como estavam antes de uma "
                                            "gravação interrompida, e não pôde ser guardado à parte (Nº 70 - Permissão "
                                            "negada).\rPasta: ")
                             + folder
                             + QStringLiteral("\rLibere a pasta para gravação, ou mova o arquivo \"ZUVOM.MDB-journal\" "
                                              "para outra pasta, e abra o sistema novamente.\rO sistema será "
                                              "encerrado.")});
        QCOMPARE(m_env->endCount(), 2);
        QVERIFY(!frame::MdiZUVO::instance());
        QCOMPARE(testing::bytesOf(journal()), oldJournal);
        QCOMPARE(testing::bytesOf(database()), otherBytes);
    }

    // The folder freed, the next start sets the journal aside, says where,
    // and opens the database moved there as it was.
    QVERIFY(startAgain());
    startSetTheJournalAside(oldJournal, other);
}

void TestInterruptedSave::ownJournalBehindAProtectedFolderAtStart()
{
    // The program ends with its own save interrupted; the folder then takes
    // no writing, so the engine cannot remove the journal once it has
    // rolled it back.
    interruptASave();
    closeTheProgram(false);
    const QByteArray oldJournal = testing::bytesOf(journal());
    {
        testing::ImmutableFile protectedFolder(m_env->folder());
        QVERIFY2(protectedFolder.error().isEmpty(), qPrintable(protectedFolder.error()));

        // One box says what keeps the database closed and what to do, in
        // the clerk's words; the program ends and the journal stays.
        m_env->dialogs().allowUnscriptedOk();
        QVERIFY(startAgain());
        QCOMPARE(m_env->dialogs().messageTexts(),
                 QStringList{QStringLiteral("Não foi possível abrir o banco de dados \"ZUVOM.MDB\".\rUma gravação "
                                            "interrompida do banco de dados ainda não pôde ser desfeita (o arquivo "
                                            "\"ZUVOM.MDB-journal\" continua na pasta e guarda as respostas como "
                                            "estavam antes dela).\rPasta: ")
                             + QDir::toNativeSeparators(m_env->folder())
                             + QStringLiteral("\rA pasta não aceita gravação (somente leitura ou protegida contra "
                                              "gravação) e por isso o arquivo \"ZUVOM.MDB-journal\" não pode ser "
                                              "removido dela: libere a pasta para gravação e tente novamente.\rO "
                                              "sistema será encerrado.")});
        QVERIFY(!frame::MdiZUVO::instance());
        QCOMPARE(testing::bytesOf(journal()), oldJournal);
    }

    // The folder freed, the next start rolls the journal into its own file
    // and tells her so: the answers are those last stored.
    QVERIFY(startAgain({MsgResult::Ok}));
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kSavePutBack});
    QVERIFY(!QFile::exists(journal()));
    worksOn(m_committed);
}

void TestInterruptedSave::replacedWhileOpenIsNeverWrittenDownAsTheJournalsFile_data()
{
    QTest::addColumn<testing::SaveFault>("fault");
    QTest::addColumn<InPlace>("replacement");
    QTest::addColumn<bool>("whileTheBoxIsUp");   // replaced while "Repetir" or "Cancelar" is asked
    QTest::addColumn<platform::MsgResult>("answer");
    QTest::addColumn<bool>("opensAForm");        // before leaving, the clerk opens a form
    using platform::MsgResult;
    using testing::SaveFault;
    QTest::newRow("protected file, given up, the back-up copied over it with cp, the program closed by its close box")
        << SaveFault::ProtectedFile << InPlace::CopiedOver << false << MsgResult::Cancel << false;
    QTest::newRow("failing disk, given up, refilled as before with its time put back, the program closed")
        << SaveFault::FailingDisk << InPlace::RefilledAsBefore << false << MsgResult::Cancel << false;
    QTest::newRow("protected file, copied over with cp while the box asks, Cancelar, the next form")
        << SaveFault::ProtectedFile << InPlace::CopiedOver << true << MsgResult::Cancel << true;
    QTest::newRow("protected file, copied over with cp while the box asks, Cancelar, the program closed")
        << SaveFault::ProtectedFile << InPlace::CopiedOver << true << MsgResult::Cancel << false;
    QTest::newRow("failing disk, copied over with cp while the box asks, Repetir")
        << SaveFault::FailingDisk << InPlace::CopiedOver << true << MsgResult::Retry << false;
    QTest::newRow("failing disk, refilled as before with its time put back while the box asks, Repetir")
        << SaveFault::FailingDisk << InPlace::RefilledAsBefore << true << MsgResult::Retry << false;
}

void TestInterruptedSave::replacedWhileOpenIsNeverWrittenDownAsTheJournalsFile()
{
    // The clerk's save is refused by the disk; another file takes the
    // database's place under the same inode while the program is still
    // open: after she gave the save up, or while the program asks her
    // whether to repeat it. Whatever she does next (repeat, cancel, another
    // form, leaving), the journal is never written down as the new file's:
    // it is set aside and she is told once where; the file at the name is
    // never touched, and the next start opens it whole.
    QFETCH(testing::SaveFault, fault);
    QFETCH(InPlace, replacement);
    QFETCH(bool, whileTheBoxIsUp);
    QFETCH(platform::MsgResult, answer);
    QFETCH(bool, opensAForm);
    const QByteArray beforeTheSave = testing::bytesOf(database());
    QByteArray oldJournal;
    QByteArray placed;
    m_env->dialogs().clear();
    if (whileTheBoxIsUp) {
        QList<platform::MsgResult> answers{answer};
        if (answer == platform::MsgResult::Retry)
            answers << platform::MsgResult::Ok;  // the database replaced
        answers << platform::MsgResult::Yes;     // the form closed, losing what was typed
        testing::failASaveWhileTheBoxIsUp(m_env->dialogs(), *m_window, database(), fault,
                                          [&](const std::function<void()>& lift) {
                                              lift();
                                              oldJournal = testing::bytesOf(journal());
                                              placed = putInPlace(replacement, beforeTheSave);
                                          },
                                          answers);
    } else {
        testing::giveUpASave(m_env->dialogs(), *m_window, database(), fault);
        oldJournal = testing::bytesOf(journal());
        placed = putInPlace(replacement, beforeTheSave);
    }
    QVERIFY(!placed.isEmpty());
    QVERIFY(!oldJournal.isEmpty());
    const DatabaseDump placedHolds = dumpOfBytes(placed);
    QVERIFY(!placedHolds.isEmpty());

    // Where she next meets the database (her repeated save, a form, the
    // program's end), the journal is set aside and she is told once where.
    if (opensAForm) {
        m_env->dialogs().answerMessage(platform::MsgResult::Ok);
        testing::clickNode(*m_window->tree(), QStringLiteral("F011"));
        testing::letEventsRun();
    }
    const bool toldAtTheEnd = !opensAForm && answer != platform::MsgResult::Retry;
    const auto toldWhere = [&](const QStringList& setAside) {
        const QString note = testing::setAsideNote(setAside.value(0));
        if (answer == platform::MsgResult::Retry)
            return kReplaced + QStringLiteral(" As respostas deste formulário não foram gravadas.") + kReopen + note;
        return toldAtTheEnd ? kReplaced + note : kReplaced + kReopen + note;
    };
    if (!toldAtTheEnd) {
        const QStringList setAside = testing::journalsSetAsideIn(m_env->folder());
        QCOMPARE(setAside.size(), 1);
        QVERIFY2(m_env->dialogs().messageTexts().contains(toldWhere(setAside)),
                 qPrintable(m_env->dialogs().messageTexts().join(QStringLiteral(" | "))));
    }
    m_env->dialogs().answerMessage(platform::MsgResult::Yes);
    if (toldAtTheEnd)
        m_env->dialogs().answerMessage(platform::MsgResult::Ok);
    m_window->close();
    testing::letEventsRun();
    QCOMPARE(m_env->endCount(), 1);
    const QStringList told = m_env->dialogs().messageTexts();
    const QStringList setAside = testing::journalsSetAsideIn(m_env->folder());
    QCOMPARE(setAside.size(), 1);
    QCOMPARE(testing::bytesOf(setAside.first()), oldJournal);
    QVERIFY(!QFile::exists(journal()));
    QVERIFY(!QFile::exists(record()));
    QCOMPARE(told.filter(testing::setAsideNote(setAside.first())).size(), 1);
    QVERIFY2(told.contains(toldWhere(setAside)), qPrintable(told.join(QStringLiteral(" | "))));
    QCOMPARE(told.indexOf(QStringLiteral("Deseja sair do sistema?")) < told.indexOf(toldWhere(setAside)),
             toldAtTheEnd);
    // Her save never reached the file at the name, nor did the old pages.
    QCOMPARE(testing::bytesOf(database()), placed);

    // The next start opens the file she put there, whole, as she put it.
    QVERIFY(startAgain());
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{});
    worksOn(placedHolds);
    QCOMPARE(testing::journalsSetAsideIn(m_env->folder()), setAside);
}

void TestInterruptedSave::recordThatTellsOfNoFileIsNoProofOfAnother_data()
{
    QTest::addColumn<QString>("spoilt");
    QTest::newRow("one byte of the record changed") << QStringLiteral("byte");
    QTest::newRow("the record cut short") << QStringLiteral("short");
    QTest::newRow("the record cannot be read (a folder bears its name)") << QStringLiteral("unreadable");
}

void TestInterruptedSave::recordThatTellsOfNoFileIsNoProofOfAnother()
{
    // The program ends with its save interrupted; then the record of the
    // journal's file is spoilt. The start cannot tell whose the journal is:
    // it neither sets it aside nor rolls it into the file, and says what to
    // do; nothing in the folder changes. She does it, and the next start
    // makes her file whole.
    QFETCH(QString, spoilt);
    interruptASave();
    closeTheProgram(false);
    QVERIFY(QFile::exists(record()));
    const QByteArray written = testing::bytesOf(record());
    if (spoilt == u"byte") {
        QByteArray changed = written;
        const qsizetype at = changed.indexOf("arquivo ") + 8;
        changed[at] = changed.at(at) == '1' ? '2' : '1';
        QVERIFY(testing::writeBytes(record(), changed));
    } else if (spoilt == u"short") {
        QVERIFY(testing::writeBytes(record(), written.left(written.size() / 2)));
    } else {
        QVERIFY(QFile::remove(record()));
        QVERIFY(QDir().mkdir(record()));
    }
    const QMap<QString, QByteArray> before = filesIn(m_env->folder());

    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(startAgain());
    const QString folder = QDir::toNativeSeparators(m_env->folder());
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("O banco de dados \"ZUVOM.MDB\" não foi aberto, porque o arquivo "
                                        "\"ZUVOM.MDB-journal-origem\", que diz em qual banco de dados foi interrompida "
                                        "a gravação guardada no arquivo \"ZUVOM.MDB-journal\", não pôde ser lido ou "
                                        "está danificado: não se pode saber se \"ZUVOM.MDB\" é esse banco de dados.\r"
                                        "Pasta: ")
                         + folder
                         + QStringLiteral("\rSe o arquivo \"ZUVOM.MDB\" não foi trocado por outro desde a gravação "
                                          "interrompida, remova o arquivo \"ZUVOM.MDB-journal-origem\"; se foi, mova o "
                                          "arquivo \"ZUVOM.MDB-journal\" para outra pasta. Depois abra o sistema "
                                          "novamente.\rO sistema será encerrado.")});
    QCOMPARE(m_env->endCount(), 2);
    QVERIFY(!frame::MdiZUVO::instance());
    QCOMPARE(filesIn(m_env->folder()), before);
    QCOMPARE(testing::journalsSetAsideIn(m_env->folder()), QStringList{});

    // The file is hers: she removes the record, as the box says.
    if (spoilt == u"unreadable")
        QVERIFY(QDir().rmdir(record()));
    else
        QVERIFY(QFile::remove(record()));
    QVERIFY(startAgain({MsgResult::Ok}));
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kSavePutBack});
    QVERIFY(!QFile::exists(journal()));
    worksOn(m_committed);
}

void TestInterruptedSave::recordTheDiskRefusesIsTold_data()
{
    QTest::addColumn<RecordRefusal>("refusal");
    QTest::addColumn<bool>("freedBeforeTheEnd");
    QTest::newRow("the disk put right before the end, a back-up copied in by hand after it")
        << RecordRefusal::Writing << true;
    QTest::newRow("the disk still failing at the end") << RecordRefusal::Writing << false;
    QTest::newRow("the folder's names not put on the disk, put right before the end, a back-up copied in by hand "
                  "after it")
        << RecordRefusal::FolderSync << true;
    QTest::newRow("the folder's names still not put on the disk at the end") << RecordRefusal::FolderSync << false;
}

void TestInterruptedSave::recordTheDiskRefusesIsTold()
{
    // The clerk's save is refused (the file protected), and the disk fails
    // writing the record of the journal's file too, or takes the record but
    // not the folder's list of names that gives it its name (a power cut
    // would take the name back). She is told in the box of the failed save;
    // the end tries again, and tells her again when it still cannot.
    QFETCH(RecordRefusal, refusal);
    QFETCH(bool, freedBeforeTheEnd);
    // Writes to the database and its journal are let through (the file's
    // own protection refuses the save).
    std::unique_ptr<testing::DiskWriteFault> writeFault;
    std::unique_ptr<testing::FolderSyncFault> syncFault;
    if (refusal == RecordRefusal::Writing) {
        writeFault = std::make_unique<testing::DiskWriteFault>(
            m_env->folder(), QStringList{QStringLiteral("ZUVOM.MDB"), QStringLiteral("ZUVOM.MDB-journal")});
    } else {
        syncFault = std::make_unique<testing::FolderSyncFault>(m_env->folder());
        QVERIFY2(syncFault->error().isEmpty(), qPrintable(syncFault->error()));
    }
    const auto putRight = [&] {
        writeFault.reset();
        syncFault.reset();
    };
    m_env->dialogs().clear();
    testing::giveUpASave(m_env->dialogs(), *m_window, database(), testing::SaveFault::ProtectedFile);
    const QString folder = QDir::toNativeSeparators(m_env->folder());
    const QString unwritten =
        QStringLiteral("O arquivo \"ZUVOM.MDB-journal\", que guarda as respostas como estavam antes da gravação "
                       "interrompida, ficou na pasta, mas não foi possível anotar no arquivo "
                       "\"ZUVOM.MDB-journal-origem\" em qual banco de dados ela foi interrompida (Nº 57 - Erro de E/S do "
                       "dispositivo).\rPasta: ")
        + folder
        + QStringLiteral("\rNão coloque outro arquivo no lugar de \"ZUVOM.MDB\" antes de abrir o sistema novamente: ao "
                         "ser aberto, ele desfaz a gravação interrompida no arquivo que tiver esse nome.");
    const QStringList told = m_env->dialogs().messageTexts();
    QCOMPARE(told.size(), 2);
    QVERIFY2(told.first().endsWith(QStringLiteral("\r\r") + unwritten), qPrintable(told.first()));
    QVERIFY(writeFault ? writeFault->refusals() > 0 : syncFault->struck());
    // A record the disk took under its name is there for this run only.
    QCOMPARE(QFile::exists(record()), refusal == RecordRefusal::FolderSync);
    const QByteArray oldJournal = testing::bytesOf(journal());

    if (freedBeforeTheEnd)
        putRight();
    m_env->dialogs().clear();
    closeTheProgram(!freedBeforeTheEnd);
    QStringList atTheEnd{QStringLiteral("Deseja sair do sistema?")};
    if (!freedBeforeTheEnd) {
        atTheEnd << QStringLiteral("Uma gravação do banco de dados foi interrompida e ainda não foi desfeita.\r\n")
                + QString(unwritten).replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
    }
    QCOMPARE(m_env->dialogs().messageTexts(), atTheEnd);
    QCOMPARE(QFile::exists(record()), freedBeforeTheEnd || refusal == RecordRefusal::FolderSync);
    QCOMPARE(testing::bytesOf(journal()), oldJournal);
    putRight();

    if (freedBeforeTheEnd) {
        // The record written at the end tells the next start that the
        // back-up she copies in by hand is another file.
        QVERIFY(testing::runSystemTool(QStringLiteral("cp"), {copy(), database()}));
        const DatabaseDump copied = testing::dumpOfFile(copy());
        m_env->dialogs().allowUnscriptedOk();
        QVERIFY(startAgain());
        startSetTheJournalAside(oldJournal, copied);
    } else {
        // As she was told, she changed nothing: the next start makes her
        // own file whole with the journal, and tells her so.
        QVERIFY(startAgain({MsgResult::Ok}));
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kSavePutBack});
        QVERIFY(!QFile::exists(journal()));
        QCOMPARE(testing::journalsSetAsideIn(m_env->folder()), QStringList{});
        QCOMPARE(frame::db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
}

void TestInterruptedSave::noOtherProgramWritesDuringTheCopy_data()
{
    QTest::addColumn<bool>("backup");
    QTest::newRow("back-up") << true;
    QTest::newRow("restore") << false;
}

void TestInterruptedSave::noOtherProgramWritesDuringTheCopy()
{
    // While the database is copied (or replaced by the copy), another
    // program tries to begin a change of its own in it: at the moment the
    // copy takes its name, the end of the copy, a real second program is
    // still kept out.
    QFETCH(bool, backup);
    QStringList tries;
    QString error;
    {
        testing::RenameHook atTheEnd([&](const QString& from, const QString&) {
            if (!from.endsWith(QStringLiteral(".tmp")) || from.contains(QStringLiteral("-origem")))
                return;
            tries << (testing::OtherProgramLock::otherProgramWrites(database(), &error) ? QStringLiteral("wrote")
                                                                                       : QStringLiteral("refused"));
        });
        m_env->dialogs().clear();
        m_env->dialogs().answerMessage(MsgResult::Ok);
        testing::copyFromMenu(m_env->dialogs(), *m_window, backup, {copy()});
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(tries, QStringList{QStringLiteral("refused")});
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{backup ? QStringLiteral("Cópia concluída com êxito!")
                                : QStringLiteral("Restauração concluída com êxito!")});
    // Once the copy is done, the other program is let in again.
    QVERIFY(testing::OtherProgramLock::otherProgramWrites(database(), &error));
}

void TestInterruptedSave::programKilledWhileTheRecordIsWritten_data()
{
    QTest::addColumn<bool>("atTheEnd");  // killed when the end writes the record again, not at the save
    QTest::addColumn<BeforeTheStart>("before");
    QTest::newRow("killed at the record of the save given up, then the next start")
        << false << BeforeTheStart::Nothing;
    QTest::newRow("killed at the record the end writes again, then the next start")
        << true << BeforeTheStart::Nothing;
    QTest::newRow("killed at the record of the save given up, the database deleted before the next start")
        << false << BeforeTheStart::DatabaseRemoved;
    QTest::newRow("killed at the record of the save given up, another program reads the database before the next "
                  "start")
        << false << BeforeTheStart::ReadByAnotherProgram;
}

void TestInterruptedSave::programKilledWhileTheRecordIsWritten()
{
    // A run of the program is killed (the task manager, a power cut) while
    // it puts the record of the journal's file on the disk: the record is
    // written whole under its temporary name and not yet renamed. The next
    // start leaves nothing of it in the folder, whether the journal is
    // rolled into the file, set aside, or already gone.
    QFETCH(bool, atTheEnd);
    QFETCH(BeforeTheStart, before);
    if (const QString folder = qEnvironmentVariable(kKilledRunFolder); !folder.isEmpty()) {
        runUntilKilledAtTheRecord(folder, atTheEnd);
        return;
    }
    QTemporaryDir scratch;
    DatabaseDump stored;
    const QString folder = runKilled(scratch, stored);
    QVERIFY(!folder.isEmpty());
    // Stopped between the record's writing and its renaming: the journal of
    // the save, and the record under its temporary name only.
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("ZUVOM.MDB-journal-origem.tmp"))));
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("ZUVOM.MDB-journal-origem"))));

    beforeTheNextStart(before, folder);
    const bool putBack = before == BeforeTheStart::Nothing;
    QVERIFY(startAgain(putBack ? QList<MsgResult>{MsgResult::Ok} : QList<MsgResult>{}));
    QCOMPARE(database(), QDir(folder).filePath(QStringLiteral("ZUVOM.MDB")));
    QVERIFY(!QFile::exists(recordTemporary()));
    QVERIFY(!QFile::exists(record()));
    QVERIFY(!QFile::exists(journal()));
    if (before == BeforeTheStart::DatabaseRemoved) {
        QCOMPARE(testing::journalsSetAsideIn(folder).size(), 1);
        QCOMPARE(m_env->endCount(), 1);
        return;
    }
    // Her answers as she last stored them, whole; the start that put the
    // save back told her so.
    QCOMPARE(m_env->dialogs().messageTexts(), putBack ? QStringList{kSavePutBack} : QStringList{});
    const DatabaseDump opened = testing::dumpOf(frame::db());
    for (const QString& table : {QStringLiteral("DadosGerais"), QStringLiteral("Jornais")})
        QCOMPARE(opened.value(table), stored.value(table));
    QCOMPARE(frame::db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(testing::journalsSetAsideIn(folder), QStringList{});
    testing::endRun();
    frame::FechaConexao();
}

void TestInterruptedSave::saveCutByAKillIsToldOnceAtTheNextStart_data()
{
    QTest::addColumn<BeforeTheStart>("before");
    QTest::newRow("killed in the middle of a save, then the next start") << BeforeTheStart::Nothing;
    QTest::newRow("killed in the middle of a save, another program reads the database before the next start")
        << BeforeTheStart::ReadByAnotherProgram;
}

void TestInterruptedSave::saveCutByAKillIsToldOnceAtTheNextStart()
{
    // A run of the program is killed (the task manager, a power cut) in the
    // middle of a save of a form: the disk has taken part of it. The start
    // that puts the database back as it was before that save tells her so,
    // once: the start after it says nothing. Where another program put it
    // back first, the start has nothing to tell.
    QFETCH(BeforeTheStart, before);
    if (const QString folder = qEnvironmentVariable(kKilledRunFolder); !folder.isEmpty()) {
        runUntilKilledInTheSave(folder);
        return;
    }
    QTemporaryDir scratch;
    DatabaseDump stored;
    const QString folder = runKilled(scratch, stored);
    QVERIFY(!folder.isEmpty());
    beforeTheNextStart(before, folder);
    const bool putBack = before == BeforeTheStart::Nothing;

    for (const bool first : {true, false}) {
        QVERIFY(startAgain(putBack && first ? QList<MsgResult>{MsgResult::Ok} : QList<MsgResult>{}));
        QVERIFY(frame::MdiZUVO::instance());
        QCOMPARE(m_env->dialogs().messageTexts(), putBack && first ? QStringList{kSavePutBack} : QStringList{});
        // Her answers as she stored them before the save, whole.
        QVERIFY(!QFile::exists(journal()));
        const DatabaseDump opened = testing::dumpOf(frame::db());
        for (const QString& table : {QStringLiteral("DadosGerais"), QStringLiteral("Jornais")})
            QCOMPARE(opened.value(table), stored.value(table));
        QCOMPARE(frame::db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    testing::endRun();
    frame::FechaConexao();
}

QString TestInterruptedSave::runKilled(const QTemporaryDir& scratch, DatabaseDump& stored)
{
    // The program folder as this run left it, for the run to be killed;
    // whatever else that run leaves stays in the scratch folder.
    const QString folder = scratch.filePath(QStringLiteral("programa"));
    bool killed = false;
    [&] {
        QVERIFY(QDir().mkpath(folder));
        frame::FechaConexao();
        for (const QString& name : {QStringLiteral("ZUVOM.MDB"), QStringLiteral("ZUVO.INI")})
            QVERIFY(QFile::copy(QDir(m_env->folder()).filePath(name), QDir(folder).filePath(name)));
        const QString killedDatabase = QDir(folder).filePath(QStringLiteral("ZUVOM.MDB"));
        stored = testing::dumpOfFile(killedDatabase);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kKilledRunFolder), folder);
        env.insert(QStringLiteral("TMPDIR"), scratch.path());
        const testing::ChildRun run = testing::runTestFunction(QString::fromLatin1(QTest::currentTestFunction()),
                                                               env, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(!run.passed, qPrintable(run.output));
        QVERIFY2(platform::hasInterruptedChange(killedDatabase), qPrintable(run.output));
        killed = true;
    }();
    return killed ? folder : QString();
}

void TestInterruptedSave::beforeTheNextStart(BeforeTheStart before, const QString& folder)
{
    const QString killedDatabase = QDir(folder).filePath(QStringLiteral("ZUVOM.MDB"));
    if (before == BeforeTheStart::DatabaseRemoved) {
        QVERIFY(QFile::remove(killedDatabase));
        m_env->dialogs().allowUnscriptedOk();
    } else if (before == BeforeTheStart::ReadByAnotherProgram) {
        testing::OtherProgramLock reader(killedDatabase, testing::OtherProgramLock::Reading);
        QVERIFY2(reader.error().isEmpty(), qPrintable(reader.error()));
        QVERIFY(reader.release());
        QVERIFY(!platform::hasInterruptedChange(killedDatabase));
    }
    qputenv("ZUVO_PROGRAM_FOLDER", folder.toUtf8());
}

void TestInterruptedSave::runUntilKilledAtTheRecord(const QString& folder, bool atTheEnd)
{
    qputenv("ZUVO_PROGRAM_FOLDER", folder.toUtf8());
    QVERIFY(startAgain());
    frame::MdiZUVO* window = frame::MdiZUVO::instance();
    QVERIFY(window);
    testing::RenameHook kill([](const QString& from, const QString&) {
        if (from.endsWith(QStringLiteral("ZUVOM.MDB-journal-origem.tmp")))
            ::kill(::getpid(), SIGKILL);
    });
    if (atTheEnd) {
        {
            // The disk refuses the record at the save (the file itself
            // protected); it is put right before the end.
            testing::DiskWriteFault recordRefused(
                folder, QStringList{QStringLiteral("ZUVOM.MDB"), QStringLiteral("ZUVOM.MDB-journal")});
            testing::giveUpASave(m_env->dialogs(), *window, database(), testing::SaveFault::ProtectedFile);
        }
        m_env->dialogs().clear();
        closeTheProgram(false);
    } else {
        testing::giveUpASave(m_env->dialogs(), *window, database(), testing::SaveFault::FailingDisk);
    }
    QFAIL("the program was not stopped while it wrote the record");
}

void TestInterruptedSave::runUntilKilledInTheSave(const QString& folder)
{
    qputenv("ZUVO_PROGRAM_FOLDER", folder.toUtf8());
    QVERIFY(startAgain());
    frame::MdiZUVO* window = frame::MdiZUVO::instance();
    QVERIFY(window);
    QPointer<frame::Form> form =
        testing::openThroughNode(*window, QStringLiteral("F011"), QStringLiteral("frmInformacoesGerais"));
    QVERIFY(form);
    testing::typeInto(form, QStringLiteral("txtDistanciaCapital"), QStringLiteral("320"));
    testing::DiskWriteFault stop(database(), 1);
    stop.atFirstRefusal([] { ::kill(::getpid(), SIGKILL); });
    QVERIFY(testing::closeHostWindow(*form));
    testing::letEventsRun();
    QFAIL("the program was not stopped in the middle of the save");
}

void TestInterruptedSave::openingThatFailsAfterTheRollBackLeavesNoRecord_data()
{
    QTest::addColumn<FailedOpening>("failure");
    QTest::newRow("another password set") << FailedOpening::WrongKey;
    QTest::newRow("a damaged list of tables") << FailedOpening::DamagedFile;
}

void TestInterruptedSave::openingThatFailsAfterTheRollBackLeavesNoRecord()
{
    // The program ends with its save interrupted, the record of the
    // journal's file beside the journal. The next start fails to open the
    // database: the engine rolls the journal into its file, then finds the
    // password wrong or the file damaged. The journal is settled, and no
    // record of it is left or written anew.
    QFETCH(FailedOpening, failure);
    if (failure == FailedOpening::DamagedFile) {
        // Another program spoils a statement of the list of tables; the
        // program keeps the list it read at its opening.
        QVERIFY(testing::spoilSchema(database(), platform::Database::configuredKey(),
                                     testing::SchemaFault::Statement));
    }
    interruptASave();
    closeTheProgram(false);
    QVERIFY(QFile::exists(record()));
    const QByteArray setKey = qgetenv("ZUVO_DB_PASSWORD");
    if (failure == FailedOpening::WrongKey)
        qputenv("ZUVO_DB_PASSWORD", "OUTRA-SENHA");
    m_env->dialogs().allowUnscriptedOk();
    const bool started = startAgain();
    if (setKey.isEmpty())
        qunsetenv("ZUVO_DB_PASSWORD");
    else
        qputenv("ZUVO_DB_PASSWORD", setKey);
    QVERIFY(started);
    QVERIFY(!frame::MdiZUVO::instance());
    QCOMPARE(m_env->dialogs().messageTexts().size(), failure == FailedOpening::WrongKey ? 2 : 1);
    QVERIFY(!QFile::exists(journal()));
    QVERIFY(!QFile::exists(record()));
    QVERIFY(!QFile::exists(recordTemporary()));
    QCOMPARE(testing::journalsSetAsideIn(m_env->folder()), QStringList{});
    if (failure == FailedOpening::WrongKey) {
        // The password put back, the program opens her answers as last stored.
        m_env->dialogs().allowUnscriptedOk(false);
        QVERIFY(startAgain());
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList{});
        worksOn(m_committed);
    }
}

void TestInterruptedSave::anotherProgramsChangeIsNeverWrittenDown()
{
    // Another program holds the database in a change of its own, part of it
    // already written into the file, its journal beside it. The clerk meets
    // it in the program (the open-issue check, given up), then leaves, and
    // starts the program while the other still holds the file: that journal
    // is never written down as one of a save the program gave up, neither
    // at the failed reading nor at the failed opening.
    const DatabaseDump stored = testing::dumpOf(frame::db());
    testing::OtherProgramLock other(database(), testing::OtherProgramLock::Spilled);
    QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
    QVERIFY(platform::hasInterruptedChange(database()));
    m_env->dialogs().clear();
    m_env->dialogs().answerMessage(MsgResult::Cancel);
    m_window->findChild<QAction*>(QStringLiteral("mnuFormPendencias"))->trigger();
    testing::letEventsRun();
    QVERIFY(m_env->dialogs().scriptUsed());
    QVERIFY(!QFile::exists(record()));
    QVERIFY(!QFile::exists(recordTemporary()));
    closeTheProgram(false);
    QVERIFY(!QFile::exists(record()));

    // The start asks her to close the other program and repeat; she gives
    // the start up.
    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(startAgain({MsgResult::Cancel}));
    QVERIFY(m_env->dialogs().scriptUsed());
    QVERIFY(!frame::MdiZUVO::instance());
    QVERIFY(!QFile::exists(record()));
    QVERIFY(!QFile::exists(recordTemporary()));

    // The other program lets go, undoing its change: the program opens the
    // database as she left it.
    QVERIFY(other.release());
    QVERIFY(!platform::hasInterruptedChange(database()));
    m_env->dialogs().allowUnscriptedOk(false);
    QVERIFY(startAgain());
    QCOMPARE(m_env->dialogs().messageTexts(), QStringList{});
    worksOn(stored);
}

void TestInterruptedSave::rollBackTheDiskBreaksOffAtTheStart_data()
{
    QTest::addColumn<bool>("anotherMovedThere");
    QTest::newRow("the disk fails part of the way through the roll-back, then is put right") << false;
    QTest::newRow("the disk fails at the roll-back's first page, another database moved to the name meanwhile")
        << true;
}

void TestInterruptedSave::rollBackTheDiskBreaksOffAtTheStart()
{
    // The program ends with its save interrupted. At the next start the disk
    // fails again while the engine puts the old pages back into the file:
    // the start fails and the journal stays. What is written down of the
    // journal's file is then the file as the engine left it, and only when
    // that file still bears the name.
    QFETCH(bool, anotherMovedThere);
    interruptASave();
    closeTheProgram(false);
    const QByteArray oldJournal = testing::bytesOf(journal());
    const QByteArray halfWritten = testing::bytesOf(database());
    const DatabaseDump other = anotherMovedThere ? makeAnotherDatabase() : DatabaseDump{};
    {
        testing::DiskWriteFault fault(database(), anotherMovedThere ? 0 : 2);
        if (anotherMovedThere)
            fault.atFirstRefusal([&] { QVERIFY(renameFile(anotherDatabase(), database())); });
        m_env->dialogs().allowUnscriptedOk();
        QVERIFY(startAgain());
        QVERIFY(fault.refusals() > 0);
    }
    QVERIFY(!frame::MdiZUVO::instance());
    QCOMPARE(m_env->dialogs().messageTexts().size(), 1);
    QCOMPARE(testing::bytesOf(journal()), oldJournal);
    // Part of the old pages went back: the file is no longer as the save
    // left it.
    if (!anotherMovedThere)
        QVERIFY(testing::bytesOf(database()) != halfWritten);

    m_env->dialogs().clear();
    QVERIFY(startAgain(anotherMovedThere ? QList<MsgResult>{} : QList<MsgResult>{MsgResult::Ok}));
    if (!anotherMovedThere) {
        // The journal still makes it whole, and she is told so.
        QCOMPARE(m_env->dialogs().messageTexts(), QStringList{kSavePutBack});
        QVERIFY(!QFile::exists(journal()));
        worksOn(m_committed);
        return;
    }
    // The database moved there is not the journal's: the journal is set
    // aside, and the program works on that database as it was made.
    startSetTheJournalAside(oldJournal, other);
}

QTEST_MAIN(TestInterruptedSave)
#include "tst_interruptedsave.moc"
