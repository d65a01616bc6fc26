/*
 * Gives each test a fresh program folder. TestEnvironment resets the globals and points them at a
 * temporary folder, its scripted dialogs, a counting end hook and a fixed date. When asked, it
 * copies a database built once per key and opens it as the program's connection. Both classes
 * change the engine's busy timeout: TestEnvironment sets a short wait unless a ProgramsOwnLockWait
 * lives. Each object saves the timeout in force when it is made and restores it when it ends.
 */
#include "support/TestEnvironment.h"

#include "frame/Connection.h"
#include "frame/DatabaseBuilder.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <exception>

namespace testing {

namespace {

/// The database a fresh program folder starts with, built with that key
/// from the shipped schema and reference files once a run and copied into
/// every folder: copying it takes a fraction of building it.
QString builtDatabase(const QString& key)
{
    // Maps each key to the path of its built file. The folder is made once and deleted by a post
    // routine when the application ends, since the static pointer is never freed otherwise.
    static QHash<QString, QString> built;
    static QTemporaryDir* folder = [] {
        auto* made = new QTemporaryDir;
        qAddPostRoutine([] { delete folder; });
        return made;
    }();
    if (const auto known = built.constFind(key); known != built.cend())
        return *known;
    // The file name uses the count of files built so far: the first key gets built0.mdb, the
    // second built1.mdb, so two keys never share a file.
    const QString path = folder->filePath(QStringLiteral("built%1.mdb").arg(built.size()));
    frame::DatabaseBuilder::createFile(path, key);
    built.insert(key, path);
    return path;
}

void resetGlobals()
{
    // Assigning a default Globals clears every field, including the dialogs pointer and the end
    // hook that point into a TestEnvironment.
    frame::g() = frame::Globals{};
    // A new run: no database file known, no journal set aside untold.
    frame::forgetDatabaseFile();
    platform::takeJournalsSetAside();
}

// Number of ProgramsOwnLockWait objects alive. Nesting is allowed, and living() stays true while
// any one of them exists.
int g_programsOwnLockWaits = 0;

}  // namespace

ProgramsOwnLockWait::ProgramsOwnLockWait()
    : m_before(platform::Database::busyTimeoutMs())
{
    ++g_programsOwnLockWaits;
    // Nested objects restore their saved timeouts in reverse order, so the first saved value
    // returns only when the outermost one ends.
    platform::Database::setBusyTimeoutMs(platform::Database::kBusyTimeoutMs);
}

ProgramsOwnLockWait::~ProgramsOwnLockWait()
{
    --g_programsOwnLockWaits;
    platform::Database::setBusyTimeoutMs(m_before);
}

bool ProgramsOwnLockWait::living()
{
    return g_programsOwnLockWaits > 0;
}

TestEnvironment::TestEnvironment(bool withDatabase)
    : m_lockWaitBefore(platform::Database::busyTimeoutMs())
{
    // An environment made while a ProgramsOwnLockWait lives keeps the longer wait. Either way, the
    // timeout saved in m_lockWaitBefore returns in the destructor.
    if (!ProgramsOwnLockWait::living())
        platform::Database::setBusyTimeoutMs(kTestsLockWait);
    resetGlobals();
    frame::Globals& globals = frame::g();
    globals.dialogs = &m_dialogs;
    globals.gProgramFolder = m_dir.path();
    globals.gVersao = frame::versionText();
    globals.gArquivoParametros = m_dir.filePath(QStringLiteral("ZUVO.INI"));
    globals.gArquivoAjuda = m_dir.filePath(QStringLiteral("ZUVO.CHM"));
    // The exit code is ignored: a test sees only how many times the program tried to end.
    globals.endProgramHook = [this](int) { ++m_endCount; };
    // A fixed date, so results that depend on today's date are the same on every run.
    globals.today = [] { return QDate(2009, 3, 15); };
    if (withDatabase) {
        const QString key = platform::Database::configuredKey();
        // QFile::copy fails when the target exists or the source cannot be read. The database is
        // then built in place, which is slower but gives the same content.
        if (!QFile::copy(builtDatabase(key), databasePath()))
            frame::DatabaseBuilder::createFile(databasePath(), key);
        globals.gConexao = platform::Database::open(databasePath(), platform::Database::configuredKey());
    }
}

TestEnvironment::~TestEnvironment()
{
    // Clears the globals again so that no dialogs pointer or end hook capturing this object
    // outlives it. After that, the lock wait in force before the environment is restored.
    resetGlobals();
    platform::Database::setBusyTimeoutMs(m_lockWaitBefore);
}

QString TestEnvironment::databasePath() const
{
    return m_dir.filePath(QStringLiteral("ZUVOM.MDB"));
}

bool TestEnvironment::moveDatabaseTo(const QString& folder)
{
    // The old connection is released before copying. If the copy or the open fails, gConexao stays
    // empty.
    frame::g().gConexao.reset();
    const QString moved = QDir(folder).filePath(QStringLiteral("ZUVOM.MDB"));
    if (!QFile::copy(databasePath(), moved))
        return false;
    try {
        frame::g().gConexao = platform::Database::open(moved, platform::Database::configuredKey());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TestEnvironment::selectMunicipality(const QString& code, const QString& exercise)
{
    frame::g().gCodigoMunicipio = code;
    frame::g().gAnoExercicio = exercise;
}

bool TestEnvironment::recordSelectionInParameterFile()
{
    QFile ini(frame::g().gArquivoParametros);
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    // Lines end in CRLF and are written as Latin-1, one byte per character, so a full write
    // returns exactly text.size() bytes.
    const QString text = QStringLiteral("[ZUVO]\r\nMunicipio=%1\r\nExercicio=%2\r\n")
                             .arg(frame::g().gCodigoMunicipio, frame::g().gAnoExercicio);
    return ini.write(text.toLatin1()) == text.size();
}

QString outputDir()
{
    // The folder comes from a build-time macro and is created with its parents when absent. The
    // result of mkpath is not checked.
    const QString dir = QStringLiteral(ZUVO_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    return dir;
}

}  // namespace testing
