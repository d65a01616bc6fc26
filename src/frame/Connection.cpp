#include "frame/Connection.h"

#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"

#include <QDir>

namespace frame {

bool AbreConexao(const QString& path)
{
    g().gConexao.reset();
    try {
        g().gConexao = platform::Database::open(path, platform::Database::configuredKey());
        return true;
    } catch (const platform::DbError& e) {
        MostraErro(e);
        return false;
    }
}

void MostraErro(const platform::RunTimeError& error)
{
    dialogs().message(QStringLiteral("Erro: %1 -> %2").arg(error.number()).arg(error.description()),
                      platform::MsgButtons::Ok, platform::MsgIcon::None, platform::applicationTitle());
}

void FechaConexao()
{
    if (g().gConexao)
        g().gConexao->rollbackAll();
    g().gConexao.reset();
}

QString databaseFilePath()
{
    return QDir(g().gProgramFolder).filePath(QStringLiteral("ZUVOM.MDB"));
}

}  // namespace frame
