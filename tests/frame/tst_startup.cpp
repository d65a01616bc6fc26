/*
 * Drives the program's start-up from end to end in a fresh test environment and checks what the
 * clerk sees: the message boxes, the pickers, the parameter file left behind, and whether the main
 * window appears or the program ends. Each test writes ZUVO.INI and may spoil, lock or move the
 * database. It then queues scripted answers in the environment's dialog service, runs the start-up
 * and reads back the recorded boxes and the end count. init points ZUVO_PROGRAM_FOLDER at a new
 * folder and sets the splash interval to zero. cleanup clears the step observer before the
 * environment goes, because the test lambdas capture locals by reference.
 */
#include "app/FormCatalog.h"
#include "frame/Connection.h"
#include "frame/FormManager.h"
#include "frame/FrmApresentacao.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "frame/RunningCopy.h"
#include "frame/Startup.h"
#include "frame/StartupWork.h"
#include "platform/db/DatabaseJournal.h"
#include "support/ImmutableFile.h"
#include "support/OtherProgramLock.h"
#include "support/PickerScript.h"
#include "support/ShowWindow.h"
#include "support/SmallDisk.h"
#include "support/SpoiltSchema.h"
#include "support/StartUp.h"
#include "support/TestEnvironment.h"
#include "support/UnreadableDisk.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocalSocket>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using testing::OtherProgramLock;
using testing::shownSplash;

namespace {

/// A splash longer than any test: the tests end it themselves.
constexpr int kLongSplashMs = 60 * 60 * 1000;

/// Watches the paint events of a widget; when blocking, keeps them from it,
/// as if it had not been drawn on the screen yet.
class PaintWatch : public QObject {
public:
    // The filter is installed when the watch is built, so paints that happened before construction
    // are not counted.
    PaintWatch(QWidget* widget, bool blocking) : m_blocking(blocking) { widget->installEventFilter(this); }
    // Set by the first paint event and never cleared, whether the event was passed on or
    // swallowed.
    bool painted = false;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        // All other events pass through untouched; only paint events are recorded and possibly
        // swallowed.
        if (event->type() != QEvent::Paint)
            return false;
        painted = true;
        // Returning true consumes the paint event, so a blocking watch leaves the widget undrawn
        // while still recording that a paint was asked for.
        return m_blocking;
    }

private:
    // Fixed at construction: false only observes, true also suppresses painting.
    bool m_blocking;
};

}  // namespace

// Every slot runs against the TestEnvironment made in init; the private helpers act on that
// environment's folder and database.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingParameterFileStops();
    void unreadableParameterFileStops();
    void selection_data();
    void selection();
    void declinedSelectionEndsWithoutRewriting();
    void failedConnectionEnds_data();
    void failedConnectionEnds();
    void unusableDatabaseEndsWithItsReason_data();
    void unusableDatabaseEndsWithItsReason();
    void databaseInUseAtStartAsksToRepeat_data();
    void databaseInUseAtStartAsksToRepeat();
    void workIsDoneWhileTheSplashIsShown_data();
    void workIsDoneWhileTheSplashIsShown();
    void timerEndingFirstWaitsForTheWork();
    void socketFileGoesAtTheEnd();
    void aboutBoxClosesItselfWithoutNewSelection();
    void laterCopyBringsRunningWindowForward();

private:
    void writeParameters(const QByteArray& content);
    QByteArray parameters() const;
    /// Spoils the database file: "missing", "garbage" (not a database),
    /// "empty", "page" (one data page damaged) or "no tables".
    void spoilDatabase(const QString& fault);
    /// Runs the start-up and waits until the splash form has gone.
    bool start();
    // Owns the folder, database, scripted dialogs and end counter of the current test; it is
    // recreated in init and destroyed last in cleanup.
    std::unique_ptr<testing::TestEnvironment> m_env;
};

void TestStartup::init()
{
    // A new environment for each test gives a fresh folder and database and an empty dialog
    // script.
    m_env = std::make_unique<testing::TestEnvironment>();
    // The start-up finds its folder through this variable; tests that move the files to another
    // disk overwrite it and set it back afterwards.
    qputenv("ZUVO_PROGRAM_FOLDER", m_env->folder().toUtf8());
    // With a zero interval the splash ends as soon as the event loop runs; the splash tests raise
    // it to an hour themselves.
    frame::FrmApresentacao::setTimerInterval(0);
    app::registerAllForms();
}

void TestStartup::cleanup()
{
    // Observers are lambdas that capture a finished test's locals by reference; clearing the
    // observer first keeps a later step from calling into a dead frame.
    frame::StartupWork::setStepObserver(nullptr);
    testing::endRun();
    qunsetenv("ZUVO_PROGRAM_FOLDER");
    // Reset last, once the variable naming its folder is gone.
    m_env.reset();
}

void TestStartup::writeParameters(const QByteArray& content)
{
    QFile file(m_env->folder() + QStringLiteral("/ZUVO.INI"));
    // A failed QVERIFY here records the failure and returns from this helper only; the calling
    // test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray TestStartup::parameters() const
{
    QFile file(m_env->folder() + QStringLiteral("/ZUVO.INI"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Any fault name not handled below reads the file and writes its own bytes back unchanged.
void TestStartup::spoilDatabase(const QString& fault)
{
    const QString database = m_env->databasePath();
    QFile file(database);
    if (fault == u"missing") {
        QVERIFY(file.remove());
        return;
    }
    if (fault == u"no tables") {
        QVERIFY(file.remove());
        // The file is recreated with the configured key, and a table is made and dropped, so it is
        // a valid database that holds no tables.
        auto db = platform::Database::create(database, platform::Database::configuredKey());
        db->execScript(QStringLiteral("CREATE TABLE Rascunho (x INTEGER); DROP TABLE Rascunho;"));
        return;
    }
    // The remaining faults read the whole file, change the bytes in memory and write them back
    // over it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Worked numbers for a 41000-byte file: "page" flips byte 20680 (page 20 of 1024-byte pages,
    // offset 200), "cut halfway" keeps 20500 bytes and "cut at a page" keeps 20480; "garbage" is
    // 4096 'x' bytes whatever the size.
    if (fault == u"empty")
        bytes.clear();
    else if (fault == u"page")
        bytes[bytes.size() / 1024 / 2 * 1024 + 200] ^= 0x5a;
    else if (fault == u"garbage")
        bytes = QByteArray(4096, 'x');
    else if (fault == u"cut halfway")
        bytes.truncate(bytes.size() / 2);
    else if (fault == u"cut at a page")
        bytes.truncate(bytes.size() / 1024 / 2 * 1024);
    // Truncate makes sure a shorter result, such as the empty file, leaves none of the old bytes
    // behind.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

bool TestStartup::start()
{
    return testing::runStartUp();
}

void TestStartup::missingParameterFileStops()
{
    // No parameter file exists, so the one box it raises is answered Ok and Main is expected to
    // fail before any main window is made.
    m_env->dialogs().answerMessage(MsgResult::Ok);
    QVERIFY(!frame::Main());
    const auto& boxes = m_env->dialogs().boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).text, QStringLiteral("Arquivo de parâmetros não encontrado."));
    QCOMPARE(boxes.at(0).title, QStringLiteral("ZUVO 7.0"));
    QCOMPARE(boxes.at(0).icon, MsgIcon::Critical);
    QVERIFY(!frame::MdiZUVO::instance());
}

void TestStartup::unreadableParameterFileStops()
{
    // A folder where the parameter file should be: it exists but cannot be read.
    QVERIFY(QDir(m_env->folder()).mkdir(QStringLiteral("ZUVO.INI")));
    m_env->dialogs().answerMessage(MsgResult::Ok);
    QVERIFY(!frame::Main());
    // Opening a directory as the file gives the access error text, under a different title from
    // the missing-file box.
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("Erro: 75 -> Erro de acesso a caminho/arquivo")});
    QCOMPARE(m_env->dialogs().boxes().at(0).title, QStringLiteral("ZUVO"));
    QVERIFY(!frame::MdiZUVO::instance());
}

// Actions of the user, in order: "M:name" picks a municipality and
// confirms, "E:year" picks an exercise, "C" cancels a picker, "Y" answers
// yes to going on with the selection.
void TestStartup::selection_data()
{
    // Each row holds the parameter bytes, the scripted actions, the names of the modal pickers
    // expected in order, the file expected afterwards and the tail of the main window's title.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("pickers");
    QTest::addColumn<QByteArray>("rewritten");
    QTest::addColumn<QString>("title");

    // The exercise is on the first line and the municipality code on the second; both are expected
    // trimmed and anything after the second line dropped.
    QTest::newRow("both known, blanks and extra lines dropped")
        << QByteArray(" 2008 \r\n 1001 \r\nmais uma linha\r\n") << QStringList{} << QStringList{}
        << QByteArray("2008\r\n1001\r\n") << QStringLiteral("ÁGUAS CLARAS - Exercício: 2008");
    QTest::newRow("empty file: municipality first, then exercise")
        << QByteArray() << QStringList{"M:ALTO BONITO", "E:2005"}
        << QStringList{"frmMunicipios", "frmExercicio"} << QByteArray("2005\r\n1002\r\n")
        << QStringLiteral("ALTO BONITO - Exercício: 2005");
    QTest::newRow("only the exercise missing")
        << QByteArray("\r\n1003\r\n") << QStringList{"E:2007"} << QStringList{"frmExercicio"}
        << QByteArray("2007\r\n1003\r\n") << QStringLiteral("BOA ESPERANÇA DO SUL - Exercício: 2007");
    // "2004" alone is a valid exercise but gives no municipality. After the municipality is picked
    // the exercise picker still appears, and cancelling it keeps 2004.
    QTest::newRow("municipality missing: exercise asked too, cancel keeps the year")
        << QByteArray("2004\r\n") << QStringList{"M:CAMPO VERDE", "C"}
        << QStringList{"frmMunicipios", "frmExercicio"} << QByteArray("2004\r\n1004\r\n")
        << QStringLiteral("CAMPO VERDE - Exercício: 2004");
    QTest::newRow("values not of four digits are asked for")
        << QByteArray("20O8\r\n10a1\r\n") << QStringList{"M:CERRO AZUL", "E:2006"}
        << QStringList{"frmMunicipios", "frmExercicio"} << QByteArray("2006\r\n1005\r\n")
        << QStringLiteral("CERRO AZUL - Exercício: 2006");
    QTest::newRow("unknown municipality code is asked for, cancel keeps the year")
        << QByteArray("2008\r\n9999\r\n") << QStringList{"M:CERRO AZUL", "C"}
        << QStringList{"frmMunicipios", "frmExercicio"} << QByteArray("2008\r\n1005\r\n")
        << QStringLiteral("CERRO AZUL - Exercício: 2008");
    QTest::newRow("code of no municipality is asked for")
        << QByteArray("2007\r\n0000\r\n") << QStringList{"M:ALTO BONITO", "E:2006"}
        << QStringList{"frmMunicipios", "frmExercicio"} << QByteArray("2006\r\n1002\r\n")
        << QStringLiteral("ALTO BONITO - Exercício: 2006");
    // Both pickers are cancelled and going on is answered Yes; both pickers are then shown again
    // and answered, four pickers in all.
    QTest::newRow("declined once, then going on asks again")
        << QByteArray() << QStringList{"C", "C", "Y", "M:LAGOA DOURADA", "E:2003"}
        << QStringList{"frmMunicipios", "frmExercicio", "frmMunicipios", "frmExercicio"}
        << QByteArray("2003\r\n1006\r\n") << QStringLiteral("LAGOA DOURADA - Exercício: 2003");
}

void TestStartup::selection()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, pickers);
    QFETCH(QByteArray, rewritten);
    QFETCH(QString, title);

    writeParameters(ini);
    testing::ScriptedDialogs& dialogs = m_env->dialogs();
    // All answers are queued before the start-up runs, in the order the pickers and boxes are
    // expected.
    for (const QString& action : actions) {
        if (action.startsWith(u"M:")) {
            dialogs.answerModal(testing::chooseMunicipality(action.mid(2)));
            // Picking a municipality is followed by a message box, answered Yes.
            dialogs.answerMessage(MsgResult::Yes);
        } else if (action.startsWith(u"E:")) {
            dialogs.answerModal(testing::chooseExercise(action.mid(2).toInt()));
        } else if (action == u"C") {
            dialogs.answerModal(testing::cancelPicker());
        } else if (action == u"Y") {
            dialogs.answerMessage(MsgResult::Yes);
        }
    }

    QVERIFY(start());
    QStringList shown;
    // Only modal entries are kept; for them the recorded text is compared with window names such
    // as frmMunicipios.
    for (const auto& box : dialogs.boxes()) {
        if (box.kind == u"modal")
            shown << box.text;
    }
    QCOMPARE(shown, pickers);
    QVERIFY(dialogs.scriptUsed());
    QCOMPARE(parameters(), rewritten);
    QVERIFY(frame::MdiZUVO::instance());
    QVERIFY(frame::MdiZUVO::instance()->isVisible());
    // The title joins a fixed prefix with the municipality and exercise, e.g. "ZUVO v7.0 -
    // [PREFEITURA] - ALTO BONITO - Exercício: 2005".
    QCOMPARE(frame::MdiZUVO::instance()->windowTitle(), QStringLiteral("ZUVO v7.0 - [PREFEITURA] - ") + title);
    // No end was requested, so the program keeps running.
    QCOMPARE(m_env->endCount(), 0);
}

void TestStartup::declinedSelectionEndsWithoutRewriting()
{
    // A blank exercise line and no municipality line mean both pickers are shown.
    writeParameters("\r\n");
    m_env->dialogs().answerModal(testing::cancelPicker());
    m_env->dialogs().answerModal(testing::cancelPicker());
    // Answering No to going on ends the program.
    m_env->dialogs().answerMessage(MsgResult::No);

    // start returns once the splash has gone even when the program then ends, so the outcome is
    // read from endCount and the absent main window.
    QVERIFY(start());
    const auto& last = m_env->dialogs().boxes().last();
    QCOMPARE(last.text, QStringLiteral("O município e o exercício devem ser selecionados. Deseja continuar?"));
    QCOMPARE(last.title, QStringLiteral("ZUVO 7.0"));
    QCOMPARE(last.icon, MsgIcon::Question);
    QCOMPARE(m_env->endCount(), 1);
    QVERIFY(!frame::MdiZUVO::instance());
    // The file keeps its "\r\n" when the clerk declines.
    QCOMPARE(parameters(), QByteArray("\r\n"));
}

void TestStartup::failedConnectionEnds_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("remedy");  // %1: the program folder
    // Shared by the rows where the file opens as something other than the database or with another
    // password.
    const QString refused = QStringLiteral("Erro: 3031 -> Senha inválida ou arquivo que não é um banco de dados");
    // A missing database names the remedy a damaged one names.
    QTest::newRow("missing database")
        << QStringLiteral("missing")
        << QStringLiteral("Erro: 3024 -> Não foi possível encontrar o arquivo de banco de dados (%1)")
        << QStringLiteral("\rRestaure uma cópia de segurança: copie o arquivo \"BKPZUVOM.MDB\" para a pasta \"%1\" "
                          "com o nome \"ZUVOM.MDB\".");
    QTest::newRow("not a database") << QStringLiteral("garbage") << refused << QString();
    // The "password" fault changes no file; it only sets ZUVO_DB_PASSWORD for this run.
    QTest::newRow("wrong password") << QStringLiteral("password") << refused << QString();
    // The file is there: the disk fails to read it, and the box says so as a
    // failing disk is named when the program runs, not as a missing file.
    QTest::newRow("disk failing to read it")
        << QStringLiteral("unreadable") << QStringLiteral("Erro: 57 -> Erro de E/S do dispositivo (disk I/O error)")
        << QString();
}

void TestStartup::failedConnectionEnds()
{
    QFETCH(QString, fault);
    QFETCH(QString, expected);
    QFETCH(QString, remedy);

    // Read before anything changes, so the messages can be checked not to contain it.
    const QString key = platform::Database::configuredKey();
    writeParameters("2008\r\n1001\r\n");
    // Drops any connection left from earlier, so the start-up must open the database itself.
    frame::g().gConexao.reset();
    std::unique_ptr<testing::UnreadableDisk> badDisk;
    QString folder = m_env->folder();
    if (fault == u"password") {
        qputenv("ZUVO_DB_PASSWORD", "Errada99");
    } else if (fault == u"unreadable") {
        // The unreadable disk holds copies of the parameter file and the database whose reads
        // fail, and the program folder is pointed at it.
        badDisk = std::make_unique<testing::UnreadableDisk>(
            QStringList{folder + QStringLiteral("/ZUVO.INI"), m_env->databasePath()});
        QVERIFY2(badDisk->ok(), qPrintable(badDisk->error()));
        folder = badDisk->path();
        qputenv("ZUVO_PROGRAM_FOLDER", folder.toUtf8());
    } else {
        spoilDatabase(fault);
    }
    // Boxes with no scripted answer are answered Ok, so the two error boxes do not block the run.
    m_env->dialogs().allowUnscriptedOk();

    const bool started = start();
    // The environment is restored before the first check, so a failing check cannot leave a wrong
    // password or folder set for the rest of the run.
    qunsetenv("ZUVO_DB_PASSWORD");
    qputenv("ZUVO_PROGRAM_FOLDER", m_env->folder().toUtf8());
    QVERIFY(started);
    const QStringList texts = m_env->dialogs().messageTexts();
    // The first box is the connection error; the second is the closing box, which carries a remedy
    // only for a missing database.
    QCOMPARE(texts.size(), 2);
    // For "missing" the first text names the database path, filled into "%1".
    QCOMPARE(texts.at(0), expected.contains(QLatin1String("%1")) ? expected.arg(m_env->databasePath()) : expected);
    // The remedy is filled with the environment's folder in native separators; an empty remedy
    // adds nothing to the text.
    QCOMPARE(texts.at(1), QStringLiteral("Não foi possível abrir o banco de dados \"ZUVOM.MDB\".")
                              + remedy.arg(QDir::toNativeSeparators(m_env->folder()))
                              + QStringLiteral("\rO sistema será encerrado."));
    for (const QString& text : texts)
        QVERIFY(!text.contains(key));
    QCOMPARE(m_env->endCount(), 1);
    QVERIFY(!frame::MdiZUVO::instance());
    // The parameter file is left exactly as it was written.
    QCOMPARE(parameters(), QByteArray("2008\r\n1001\r\n"));
}

void TestStartup::unusableDatabaseEndsWithItsReason_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // The advice may hold "%1", which is filled with the folder in use.
    QTest::addColumn<QString>("advice");
    const QString readOnly = QStringLiteral(
        "O arquivo ou a sua pasta não aceita gravação (somente leitura ou protegido contra gravação).");
    const QString restore = QStringLiteral("Restaure uma cópia de segurança: copie o arquivo \"BKPZUVOM.MDB\" "
                                           "para a pasta \"%1\" com o nome \"ZUVOM.MDB\".");
    const QString makeWritable =
        QStringLiteral("Libere o arquivo e a sua pasta para gravação e abra o sistema novamente.");
    QTest::newRow("zero bytes") << "empty" << "O arquivo está vazio (0 bytes)." << restore;
    QTest::newRow("no tables") << "no tables" << "O arquivo não contém as tabelas do sistema." << restore;
    QTest::newRow("one data page damaged") << "page" << "O arquivo está danificado." << restore;
    // The password opens its first page: a file cut short is damaged, not
    // one of another password (which still says 3031).
    QTest::newRow("cut short halfway through a page")
        << "cut halfway" << "O arquivo está danificado ou incompleto." << restore;
    QTest::newRow("cut short at the end of a page")
        << "cut at a page" << "O arquivo está danificado ou incompleto." << restore;
    // The password opens its first page, but its list of tables is spoilt.
    QTest::newRow("list of tables spoilt") << "schema" << "O arquivo está danificado ou incompleto." << restore;
    QTest::newRow("read-only file") << "immutable" << readOnly << makeWritable;
    QTest::newRow("read-only folder") << "read-only mount" << readOnly << makeWritable;
    QTest::newRow("full disk") << "full disk"
                               << "Não há espaço no disco para gravar no arquivo (Nº 61 - Disco cheio)."
                               << "Libere espaço no disco e abra o sistema novamente.";
    // The file opens, its first pages read: the disk fails on the later ones,
    // which the check reads. Its contents are not damaged, and no copy would
    // put the disk right.
    QTest::newRow("disk failing half-way through it")
        << "unreadable half" << "O disco falhou ao ler o arquivo (Nº 57 - Erro de E/S do dispositivo)."
        << "Verifique o disco e abra o sistema novamente.";
}

void TestStartup::unusableDatabaseEndsWithItsReason()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QFETCH(QString, advice);

    writeParameters("2008\r\n1001\r\n");
    frame::g().gConexao.reset();
    const QString database = m_env->databasePath();
    // These four kinds are made by spoilDatabase and "schema" by spoilSchema; the remaining kinds
    // set up a disk or a file attribute below.
    if (fault == u"empty" || fault == u"page" || fault == u"no tables" || fault.startsWith(u"cut "))
        spoilDatabase(fault);
    if (fault == u"schema")
        QVERIFY(testing::spoilSchema(database, platform::Database::configuredKey(), testing::SchemaFault::Page));
    // Root writes through permission bits: the file system itself refuses.
    std::unique_ptr<testing::ImmutableFile> immutable;
    std::unique_ptr<testing::SmallDisk> otherDisk;
    std::unique_ptr<testing::UnreadableDisk> badDisk;
    QString folder = m_env->folder();
    // What of the file can be read, to see that the start-up wrote nothing.
    qint64 readable = QFileInfo(database).size();
    if (fault == u"unreadable half") {
        // A table of the clerk's own fills the file's last pages: the list
        // of tables, which the opening reads, lies before them.
        const QString key = platform::Database::configuredKey();
        platform::Database::open(database, key)->exec(QStringLiteral("CREATE TABLE Anotacoes (Dados BLOB)"));
        // Rounded up to a whole 4096-byte block: a 20481-byte file gives 24576, while one of 20480
        // bytes stays at 20480.
        readable = (QFileInfo(database).size() + 4095) / 4096 * 4096;
        // 300 rows of 1000 random bytes each push the file well past that boundary, so its later
        // pages lie beyond what can be read.
        platform::Database::open(database, key)
            ->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "INSERT INTO Anotacoes (Dados) SELECT randomblob(?) FROM n"),
                   {300, 1000});
        // At least 64 KiB must lie past the readable part, so the start-up check reaches pages the
        // disk fails on.
        QVERIFY(QFileInfo(database).size() > readable + 64 * 1024);
        badDisk = std::make_unique<testing::UnreadableDisk>(
            QStringList{folder + QStringLiteral("/ZUVO.INI"), database}, readable);
        QVERIFY2(badDisk->ok(), qPrintable(badDisk->error()));
        folder = badDisk->path();
        qputenv("ZUVO_PROGRAM_FOLDER", folder.toUtf8());
        QFile cut(folder + QStringLiteral("/ZUVOM.MDB"));
        QVERIFY(cut.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QCOMPARE(cut.size(), QFileInfo(database).size());
        QVERIFY(cut.seek(readable));
        char byte = 0;
        // Confirms the setup: the copy reports its full size, yet a read at the boundary fails.
        QCOMPARE(cut.read(&byte, 1), qint64(-1));
    } else if (fault == u"immutable") {
        immutable = std::make_unique<testing::ImmutableFile>(database);
        QVERIFY2(immutable->error().isEmpty(), qPrintable(immutable->error()));
    } else if (fault == u"read-only mount" || fault == u"full disk") {
        // A small separate disk takes copies of the database and parameter file, then is either
        // filled or made read-only.
        otherDisk = std::make_unique<testing::SmallDisk>(8 * 1024);
        QVERIFY2(otherDisk->ok(), qPrintable(otherDisk->error()));
        for (const QString& name : {QStringLiteral("ZUVOM.MDB"), QStringLiteral("ZUVO.INI")})
            QVERIFY(QFile::copy(m_env->folder() + QLatin1Char('/') + name, otherDisk->filePath(name)));
        if (fault == u"full disk")
            QVERIFY(otherDisk->fill());
        else
            QVERIFY2(otherDisk->makeReadOnly(), qPrintable(otherDisk->error()));
        folder = otherDisk->path();
        qputenv("ZUVO_PROGRAM_FOLDER", folder.toUtf8());
    }
    // Reads only the first `readable` bytes, unbuffered, which the failing disk can still serve; a
    // file that cannot be opened gives empty bytes.
    const auto contents = [&] {
        QFile f(folder + QStringLiteral("/ZUVOM.MDB"));
        return f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? f.read(readable) : QByteArray();
    };
    const QByteArray before = contents();
    // A short read here would make the later before-and-after comparison meaningless.
    QCOMPARE(before.size(), readable);
    const qint64 sizeBefore = QFileInfo(folder + QStringLiteral("/ZUVOM.MDB")).size();

    m_env->dialogs().allowUnscriptedOk();
    QVERIFY(start());

    // The box names the file in the folder actually used, which is the substituted disk's path
    // when there is one.
    const QString shown = QDir::toNativeSeparators(folder + QStringLiteral("/ZUVOM.MDB"));
    // Exactly one message is expected: path, reason, advice and closing line joined by \r, with
    // any "%1" in the advice filled with the native folder.
    QCOMPARE(m_env->dialogs().messageTexts(),
             QStringList{QStringLiteral("O banco de dados \"%1\" não pode ser usado.\r%2\r%3\r"
                                        "O sistema será encerrado.")
                             .arg(shown, reason,
                                  advice.contains(QLatin1String("%1"))
                                      ? advice.arg(QDir::toNativeSeparators(folder))
                                      : advice)});
    QCOMPARE(m_env->dialogs().boxes().last().icon, MsgIcon::Critical);
    QCOMPARE(m_env->dialogs().boxes().last().title, QStringLiteral("ZUVO 7.0"));
    QCOMPARE(m_env->endCount(), 1);
    // The failed check leaves no open connection behind.
    QVERIFY(!frame::g().gConexao);
    QVERIFY(!frame::MdiZUVO::instance());
    // Unchanged contents and size, and no journal file, show that the start-up wrote nothing to
    // the file.
    QCOMPARE(contents(), before);
    QCOMPARE(QFileInfo(folder + QStringLiteral("/ZUVOM.MDB")).size(), sizeBefore);
    QVERIFY(!QFile::exists(platform::journalPathOf(folder + QStringLiteral("/ZUVOM.MDB"))));
    // Only the disk cases moved the folder, so only they point the variable back.
    if (otherDisk || badDisk)
        qputenv("ZUVO_PROGRAM_FOLDER", m_env->folder().toUtf8());
}

// Another program holds the database as the clerk starts ZUVO (a second
// copy on the same folder, a database browser): the box says that the file
// is in use, never that it is damaged (its remedy, the back-up copied over
// the file, would lose every answer since), and asks Repetir or Cancelar.
// Repetir once she has closed the other program gives the main window;
// Repetir while it still holds the file asks again; Cancelar ends the
// program. Nothing of the file is changed by the start.
void TestStartup::databaseInUseAtStartAsksToRepeat_data()
{
    // Holds an OtherProgramLock::Kind as an int so it can be a test data column.
    QTest::addColumn<int>("kind");
    // Her answer to each box in turn: "Repetir" with the other program still
    // holding the file, "fecha e Repetir" once she has closed it, "Cancelar".
    QTest::addColumn<QStringList>("answers");
    // What the box says the other program refuses: the data "lidos" or "gravados".
    QTest::addColumn<QString>("refused");

    const QStringList closesThenRepeats{QStringLiteral("fecha e Repetir")};
    const QString read = QStringLiteral("lidos");
    // Two rows for each kind of lock that blocks reading, named after the lock.
    for (const auto& [name, kind] : OtherProgramLock::blockingReads()) {
        QTest::addRow("%s, closed, Repetir", name) << int(kind) << closesThenRepeats << read;
        QTest::addRow("%s, Repetir asks again, closed, Repetir", name)
            << int(kind) << QStringList{QStringLiteral("Repetir"), QStringLiteral("fecha e Repetir")} << read;
    }
    QTest::newRow("exclusive transaction, Cancelar")
        << int(OtherProgramLock::Exclusive) << QStringList{QStringLiteral("Cancelar")} << read;
    QTest::newRow("exclusive transaction, Repetir asks again, Cancelar")
        << int(OtherProgramLock::Exclusive) << QStringList{QStringLiteral("Repetir"), QStringLiteral("Cancelar")}
        << read;
    // The file is read, but the check's change cannot be written.
    const QString written = QStringLiteral("gravados");
    QTest::newRow("change being written, closed, Repetir")
        << int(OtherProgramLock::Writing) << closesThenRepeats << written;
    QTest::newRow("change being written, Repetir asks again, Cancelar")
        << int(OtherProgramLock::Writing) << QStringList{QStringLiteral("Repetir"), QStringLiteral("Cancelar")}
        << written;
}

void TestStartup::databaseInUseAtStartAsksToRepeat()
{
    QFETCH(int, kind);
    QFETCH(QStringList, answers);
    QFETCH(QString, refused);

    writeParameters("2008\r\n1001\r\n");
    frame::g().gConexao.reset();
    const QString database = m_env->databasePath();
    const auto contents = [&] {
        QFile file(database);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = contents();
    OtherProgramLock other(database, OtherProgramLock::Kind(kind));
    QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));

    testing::ScriptedDialogs& dialogs = m_env->dialogs();
    for (const QString& answer : answers)
        dialogs.answerMessage(answer.endsWith(u"Repetir") ? MsgResult::Retry : MsgResult::Cancel);
    int asked = 0;
    bool released = true;
    // Called for each box as it is shown, before its answer is given; asked counts the boxes so
    // each is matched to its answer in order.
    dialogs.onBox([&](const testing::RecordedBox&) {
        // She closes the other program before she answers, as the box says.
        if (asked < answers.size() && answers.at(asked++).startsWith(u"fecha"))
            released = other.release();
    });
    const bool started = start();
    // Cleared right after the run, because the callback captures this test's locals.
    dialogs.onBox({});
    QVERIFY(started);
    // Stays true unless a release the script asked for failed.
    QVERIFY(released);
    QVERIFY(dialogs.scriptUsed());

    const QString inUse = QStringLiteral(
        "O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os dados não podem ser %1 enquanto "
        "ele o usar.\r\rFeche o programa que está usando o arquivo e escolha Repetir para abrir o banco de dados de "
        "novo, ou escolha Cancelar para encerrar o sistema; os dados já gravados continuam como estavam.")
                                .arg(refused);
    // One identical box per answer: Repetir while the file is still locked brings up the same box
    // again.
    QCOMPARE(dialogs.messageTexts(), QStringList(answers.size(), inUse));
    for (const testing::RecordedBox& box : dialogs.boxes()) {
        QCOMPARE(box.buttons, MsgButtons::RetryCancel);
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        QCOMPARE(box.title, QStringLiteral("ZUVO - Mensagem de Erro"));
    }

    if (answers.last() == u"Cancelar") {
        QCOMPARE(m_env->endCount(), 1);
        QVERIFY(!frame::MdiZUVO::instance());
        QVERIFY(!frame::g().gConexao);
        // Nothing of the file was changed by the start, and the other
        // program's change was rolled back as it ended.
        QVERIFY(other.release());
        QCOMPARE(contents(), before);
    } else {
        QCOMPARE(m_env->endCount(), 0);
        QVERIFY(frame::MdiZUVO::instance());
        QVERIFY(frame::MdiZUVO::instance()->isVisible());
        QCOMPARE(frame::MdiZUVO::instance()->windowTitle(),
                 QStringLiteral("ZUVO v7.0 - [PREFEITURA] - ÁGUAS CLARAS - Exercício: 2008"));
        QCOMPARE(parameters(), QByteArray("2008\r\n1001\r\n"));
        // Nothing the other program had pending reached the opened database: there is no schema
        // entry named outro_programa.
        QCOMPARE(frame::db().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"),
                                    {QStringLiteral("outro_programa")}),
                 QVariant(qlonglong(0)));
    }
}

void TestStartup::workIsDoneWhileTheSplashIsShown_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told");  // part of the last box, empty for none

    QTest::newRow("usable database") << "none" << QString();
    QTest::newRow("missing database") << "missing" << "Não foi possível abrir o banco de dados";
    QTest::newRow("one data page damaged") << "page" << "O arquivo está danificado.";
}

void TestStartup::workIsDoneWhileTheSplashIsShown()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);

    writeParameters("2008\r\n1001\r\n");
    frame::g().gConexao.reset();
    if (fault != u"none")
        spoilDatabase(fault);
    m_env->dialogs().allowUnscriptedOk();
    // An hour-long splash, so the test decides when it ends.
    frame::FrmApresentacao::setTimerInterval(kLongSplashMs);
    std::unique_ptr<PaintWatch> paints;
    bool drawnFirst = true;
    bool finished = false;
    // Runs at each step of the start-up work; every step must come after the splash was painted,
    // and done marks the last step.
    frame::StartupWork::setStepObserver([&](bool done) {
        // paints is set only after Main returns, so a step run inside Main finds it null and fails
        // the check.
        drawnFirst = drawnFirst && paints && paints->painted;
        finished = done;
    });

    QVERIFY(frame::Main());
    frame::FrmApresentacao* splash = shownSplash();
    QVERIFY(splash);
    // Non-blocking: it records the first paint without hiding it.
    paints = std::make_unique<PaintWatch>(splash, false);
    QVERIFY(QTest::qWaitFor([&] { return finished; }, testing::kWindowDeadline));

    QVERIFY(drawnFirst);
    QCOMPARE(shownSplash(), splash);
    QVERIFY(splash->timer()->isActive());
    QCOMPARE(splash->timer()->interval(), kLongSplashMs);
    // The file with a damaged page still opens; only the missing file leaves no connection.
    QCOMPARE(frame::g().gConexao != nullptr, fault != u"missing");
    const platform::Database* opened = frame::g().gConexao.get();
    // Errors found during the work are held back, so no box appears until the splash ends.
    QVERIFY(m_env->dialogs().boxes().isEmpty());
    QCOMPARE(m_env->endCount(), 0);
    QVERIFY(!frame::MdiZUVO::instance());

    // The splash's time is over.
    splash->timer()->start(0);
    QVERIFY(QTest::qWaitFor([] { return !shownSplash(); }, testing::kWindowDeadline));
    if (told.isEmpty()) {
        QVERIFY(m_env->dialogs().boxes().isEmpty());
        QCOMPARE(m_env->endCount(), 0);
        QVERIFY(frame::MdiZUVO::instance());
        QVERIFY(frame::MdiZUVO::instance()->isVisible());
        // The connection opened behind the splash is the same one the main window goes on with.
        QCOMPARE(frame::g().gConexao.get(), opened);
    } else {
        QVERIFY(!m_env->dialogs().boxes().isEmpty());
        const QString last = m_env->dialogs().boxes().last().text;
        // The reason held back is shown in the last box, after the splash.
        QVERIFY2(last.contains(told), qPrintable(last));
        QVERIFY(last.endsWith(QStringLiteral("O sistema será encerrado.")));
        QCOMPARE(m_env->endCount(), 1);
        QVERIFY(!frame::MdiZUVO::instance());
        QVERIFY(!frame::g().gConexao);
    }
}

// The splash's time may be over before the work is done (here the splash
// was never drawn, so the work has not even begun): the work is done then,
// and the pickers and the main window come after it.
void TestStartup::timerEndingFirstWaitsForTheWork()
{
    // With the municipality missing, the municipality and exercise pickers must follow the splash.
    writeParameters("2008\r\n");
    m_env->dialogs().answerModal(testing::chooseMunicipality(QStringLiteral("ALTO BONITO")));
    m_env->dialogs().answerMessage(MsgResult::Yes);
    m_env->dialogs().answerModal(testing::chooseExercise(2005));
    frame::FrmApresentacao::setTimerInterval(kLongSplashMs);
    // A snapshot taken at each work step.
    struct Seen {
        bool timerOver;
        bool connection;
        bool mainWindow;
        qsizetype boxes;
    };
    QList<Seen> steps;
    // Each step records whether the splash's timer was over, whether a connection existed, whether
    // the main window existed and how many boxes had been recorded.
    frame::StartupWork::setStepObserver([&](bool) {
        const frame::FrmApresentacao* splash = shownSplash();
        steps.append({splash && !splash->timer()->isActive(), frame::g().gConexao != nullptr,
                      frame::MdiZUVO::instance() != nullptr, m_env->dialogs().boxes().size()});
    });

    QVERIFY(frame::Main());
    frame::FrmApresentacao* splash = shownSplash();
    QVERIFY(splash);
    // Installed before the timer is restarted, so no paint ever reaches the splash.
    PaintWatch blocked(splash, true);
    // Ends the splash's time at once, before any paint has happened.
    splash->timer()->start(0);
    QVERIFY(QTest::qWaitFor([] { return !shownSplash(); }, testing::kWindowDeadline));

    QVERIFY(!steps.isEmpty());
    // Every step came after the timer ended and before any picker or main window, so the work ran
    // first.
    for (const Seen& seen : steps) {
        QVERIFY(seen.timerOver);
        QVERIFY(seen.connection);
        QVERIFY(!seen.mainWindow);
        QCOMPARE(seen.boxes, 0);
    }
    QVERIFY(m_env->dialogs().scriptUsed());
    QVERIFY(frame::MdiZUVO::instance());
    QVERIFY(frame::MdiZUVO::instance()->isVisible());
    // The picked municipality and exercise are written back as "2005\r\n1002\r\n".
    QCOMPARE(parameters(), QByteArray("2005\r\n1002\r\n"));
}

void TestStartup::socketFileGoesAtTheEnd()
{
    writeParameters("2008\r\n1001\r\n");
    QVERIFY(start());
    // Set by the running copy once it has started.
    const QString socket = frame::RunningCopy::socketFile();
    QVERIFY(!socket.isEmpty());
    QVERIFY(QFileInfo::exists(socket));
    // The end skips every destructor, so it removes the file itself.
    frame::endProgram(0);
    QCOMPARE(m_env->endCount(), 1);
    QVERIFY(!QFileInfo::exists(socket));
    // The recorded name is cleared along with the file.
    QVERIFY(frame::RunningCopy::socketFile().isEmpty());
}

void TestStartup::aboutBoxClosesItselfWithoutNewSelection()
{
    writeParameters("2008\r\n1001\r\n");
    QVERIFY(start());
    // Kept to show that the about box does not reopen the database.
    const platform::Database* connection = frame::g().gConexao.get();
    bool workRan = false;
    // Becomes true if any start-up work step runs while the about box is up.
    frame::StartupWork::setStepObserver([&](bool) { workRan = true; });
    QString modulo;
    QString version;
    bool closedItself = false;
    m_env->dialogs().answerModal([&](QWidget& about) {
        modulo = about.findChild<QLabel*>(QStringLiteral("lblModulo"))->text();
        version = about.findChild<QLabel*>(QStringLiteral("Label4"))->text();
        // The scripted handler only watches: the box must hide itself within the deadline.
        closedItself = QTest::qWaitFor([&] { return !about.isVisible(); }, testing::kWindowDeadline);
        return 0;
    });
    frame::MdiZUVO::instance()->findChild<QAction*>(QStringLiteral("mnuAjudaSobre"))->trigger();

    QVERIFY(closedItself);
    QVERIFY(!workRan);
    QCOMPARE(modulo, QStringLiteral("PREFEITURA"));
    QCOMPARE(version, QStringLiteral("Versão 7.0"));
    QVERIFY(!frame::g().gInicio);
    QCOMPARE(frame::g().gConexao.get(), connection);
    // The about box is the only box recorded.
    QCOMPARE(m_env->dialogs().boxes().size(), 1);
    QVERIFY(frame::MdiZUVO::instance()->isVisible());
}

void TestStartup::laterCopyBringsRunningWindowForward()
{
    writeParameters("2008\r\n1001\r\n");
    QVERIFY(start());
    // Minimized first, so its restoring can be seen afterwards.
    frame::MdiZUVO::instance()->showMinimized();

    QLocalSocket later;
    // Acts as a later copy of the program, reaching the running one through its local server name.
    later.connectToServer(frame::RunningCopy::serverName());
    QTRY_VERIFY(later.state() == QLocalSocket::ConnectedState);
    // The request is one newline-ended line; the reply is one line holding the main window's
    // title.
    later.write("ATIVAR\n");
    QTRY_VERIFY(later.canReadLine());
    QCOMPARE(QString::fromUtf8(later.readLine()).trimmed(), frame::MdiZUVO::instance()->windowTitle());
    // The request brought the window back from being minimized.
    QVERIFY(!frame::MdiZUVO::instance()->isMinimized());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
