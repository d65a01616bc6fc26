#include "frame/Globals.h"

#include "frame/Connection.h"
#include "frame/RunningCopy.h"

#include <cstdlib>

namespace frame {

Globals& g()
{
    static Globals globals;
    return globals;
}

platform::Database& db()
{
    if (!g().gConexao) {
        throw platform::DbError(platform::ErrorNumbers::ObjectInvalid,
                                QStringLiteral("a conexão com o banco de dados não está aberta"));
    }
    return *g().gConexao;
}

platform::DialogService& dialogs()
{
    Q_ASSERT(g().dialogs);
    return *g().dialogs;
}

QDate today()
{
    return g().today ? g().today() : QDate::currentDate();
}

void endProgram(int exitCode)
{
    if (g().gConexao)
        g().gConexao->rollbackAll();
    // No later start may roll the journal of a file that is gone into the
    // file then at the name.
    setAsideJournalAtEnd();
    // The exit below skips every destructor: the socket file goes now.
    RunningCopy::stop();
    if (g().endProgramHook) {
        g().endProgramHook(exitCode);
        return;
    }
    g().gConexao.reset();
    std::exit(exitCode);
}

QString versionText()
{
    return QStringLiteral("%1.%2").arg(ZUVO_VERSION_MAJOR).arg(ZUVO_VERSION_MINOR);
}

QString versionDigits()
{
    return QStringLiteral("%1%2").arg(ZUVO_VERSION_MAJOR).arg(ZUVO_VERSION_MINOR);
}

}  // namespace frame
