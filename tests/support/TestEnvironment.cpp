#include "support/TestEnvironment.h"

#include "frame/Connection.h"
#include "frame/DatabaseBuilder.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseJournal.h"

#include <QDir>
#include <QFile>

#include <exception>

namespace testing {

namespace {

void resetGlobals()
{
    frame::g() = frame::Globals{};
    // A new run: no database file known, no journal set aside untold.
    frame::forgetDatabaseFile();
    platform::takeJournalsSetAside();
}

int g_programsOwnLockWaits = 0;

}  // namespace

ProgramsOwnLockWait::ProgramsOwnLockWait()
    : m_before(platform::Database::busyTimeoutMs())
{
    ++g_programsOwnLockWaits;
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
    if (!ProgramsOwnLockWait::living())
        platform::Database::setBusyTimeoutMs(kTestsLockWait);
    resetGlobals();
    frame::Globals& globals = frame::g();
    globals.dialogs = &m_dialogs;
    globals.gProgramFolder = m_dir.path();
    globals.gVersao = frame::versionText();
    globals.gArquivoParametros = m_dir.filePath(QStringLiteral("ZUVO.INI"));
    globals.gArquivoAjuda = m_dir.filePath(QStringLiteral("ZUVO.CHM"));
    globals.endProgramHook = [this](int) { ++m_endCount; };
    globals.today = [] { return QDate(2009, 3, 15); };
    if (withDatabase) {
        frame::DatabaseBuilder::createFile(databasePath(), platform::Database::configuredKey());
        globals.gConexao = platform::Database::open(databasePath(), platform::Database::configuredKey());
    }
}

TestEnvironment::~TestEnvironment()
{
    resetGlobals();
    platform::Database::setBusyTimeoutMs(m_lockWaitBefore);
}

QString TestEnvironment::databasePath() const
{
    return m_dir.filePath(QStringLiteral("ZUVOM.MDB"));
}

bool TestEnvironment::moveDatabaseTo(const QString& folder)
{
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
    const QString text = QStringLiteral("[ZUVO]\r\nMunicipio=%1\r\nExercicio=%2\r\n")
                             .arg(frame::g().gCodigoMunicipio, frame::g().gAnoExercicio);
    return ini.write(text.toLatin1()) == text.size();
}

QString outputDir()
{
    const QString dir = QStringLiteral(ZUVO_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    return dir;
}

}  // namespace testing
