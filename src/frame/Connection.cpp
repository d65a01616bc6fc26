#include "frame/Connection.h"

#include "frame/DatabaseCheck.h"
#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"

#include <QDir>
#include <QFileInfo>

namespace frame {

std::optional<platform::DbError> openConnection(const QString& path)
{
    g().gConexao.reset();
    try {
        g().gConexao = platform::Database::open(path, platform::Database::configuredKey());
        return std::nullopt;
    } catch (const platform::DbError& e) {
        return e;
    }
}

bool AbreConexao(const QString& path)
{
    if (const std::optional<platform::DbError> failure = openConnection(path)) {
        MostraErro(*failure);
        return false;
    }
    return true;
}

void MostraErro(const platform::RunTimeError& error)
{
    dialogs().message(QStringLiteral("Erro: %1 -> %2").arg(error.number()).arg(error.description()),
                      platform::MsgButtons::Ok, platform::MsgIcon::None, platform::applicationTitle());
}

bool ConfereBancoDeDados(const DatabaseCheck& check)
{
    if (check.usable())
        return true;
    const QString path = db().path();
    FechaConexao();
    reportUnusableDatabase(path, check);
    return false;
}

void reportUnusableDatabase(const QString& path, const DatabaseCheck& check)
{
    QString advice;
    switch (check.problem) {
    case DatabaseProblem::ReadOnly:
        advice = QStringLiteral("Libere o arquivo e a sua pasta para gravação e abra o sistema novamente.");
        break;
    case DatabaseProblem::DiskFull:
        advice = QStringLiteral("Libere espaço no disco e abra o sistema novamente.");
        break;
    case DatabaseProblem::DeviceError:
        advice = QStringLiteral("Verifique o disco e abra o sistema novamente.");
        break;
    case DatabaseProblem::InUse:
        advice = QStringLiteral("Feche o programa que está usando o arquivo e abra o sistema novamente.");
        break;
    default:
        advice = QStringLiteral("Restaure uma cópia de segurança: copie o arquivo \"BKPZUVOM.MDB\" "
                                "para a pasta \"%1\" com o nome \"ZUVOM.MDB\".")
                     .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        break;
    }
    dialogs().message(QStringLiteral("O banco de dados \"%1\" não pode ser usado.\r%2\r%3\r"
                                     "O sistema será encerrado.")
                          .arg(QDir::toNativeSeparators(path), check.reason, advice),
                      platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                      QStringLiteral("ZUVO ") + g().gVersao);
}

void FechaConexao()
{
    if (g().gConexao)
        g().gConexao->rollbackAll();
    g().gConexao.reset();
}

bool isConnectionOpen()
{
    return g().gConexao != nullptr;
}

QString noConnectionText(NoConnection what)
{
    const QString lost = what == NoConnection::ChangesLost
        ? QStringLiteral(" As alterações feitas neste formulário não foram gravadas.")
        : QString();
    return QStringLiteral("O banco de dados não está aberto.") + lost
        + QStringLiteral(" Feche o sistema e abra-o novamente; se o problema continuar, "
                         "restaure a cópia de segurança.");
}

void reportNoConnection(NoConnection what)
{
    dialogs().message(noConnectionText(what), platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                      platform::applicationTitle());
}

QString databaseFilePath()
{
    return QDir(g().gProgramFolder).filePath(QStringLiteral("ZUVOM.MDB"));
}

bool isDatabaseReplaced()
{
    return g().gConexao && g().gConexao->fileReplaced();
}

QString databaseReplacedText(NoConnection what)
{
    const QString lost = what == NoConnection::ChangesLost
        ? QStringLiteral(" As respostas deste formulário não foram gravadas.")
        : QString();
    return QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" da pasta do sistema foi removido ou "
                          "substituído enquanto o sistema estava aberto.")
        + lost + QStringLiteral(" Feche o sistema e abra-o novamente.");
}

void reportDatabaseReplaced(NoConnection what)
{
    dialogs().message(databaseReplacedText(what), platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                      QStringLiteral("ZUVO - Mensagem de Erro"));
}

}  // namespace frame
