#include "frame/Connection.h"

#include "frame/DatabaseCheck.h"
#include "frame/Globals.h"
#include "platform/db/DatabaseJournal.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/FileError.h"

#include <QDir>
#include <QFileInfo>

namespace frame {

namespace {

/// A file the program opened at a name in this run, or put there.
struct KnownFile {
    QString path;
    platform::FileIdentity identity;
};

/// The file at the database's name that the program opened in this run,
/// or put there by a restore; none before the first opening.
std::optional<KnownFile>& knownDatabaseFile()
{
    static std::optional<KnownFile> known;
    return known;
}

QString absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

QString folderShown(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

}  // namespace

std::optional<platform::DbError> openConnection(const QString& path)
{
    g().gConexao.reset();
    const bool ownFile = absolute(path) == absolute(databaseFilePath());
    int failure = 0;
    if (ownFile && !keepJournalFromOtherFiles(&failure)) {
        // Opening would roll the journal of the file that is gone into the
        // file now at the name.
        return platform::DbError(platform::ErrorNumbers::FileReplaced,
                                 platform::fileSystemError(failure, platform::journalPathOf(path)).description());
    }
    try {
        g().gConexao = platform::Database::open(path, platform::Database::configuredKey());
    } catch (const platform::DbError& e) {
        return e;
    }
    if (ownFile)
        recordDatabaseFile();
    return std::nullopt;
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
        advice = restoreByHandAdvice(path);
        break;
    }
    dialogs().message(QStringLiteral("O banco de dados \"%1\" não pode ser usado.\r%2\r%3")
                              .arg(QDir::toNativeSeparators(path), check.reason, advice)
                          + journalSetAsideText(QStringLiteral("\r")) + QStringLiteral("\rO sistema será encerrado."),
                      platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                      QStringLiteral("ZUVO ") + g().gVersao);
}

QString restoreByHandAdvice(const QString& path)
{
    return QStringLiteral("Restaure uma cópia de segurança: copie o arquivo \"BKPZUVOM.MDB\" para a pasta \"%1\" "
                          "com o nome \"ZUVOM.MDB\".")
        .arg(folderShown(path));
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
    keepJournalFromOtherFiles();
    dialogs().message(databaseReplacedText(what) + journalSetAsideText(), platform::MsgButtons::Ok,
                      platform::MsgIcon::Critical, QStringLiteral("ZUVO - Mensagem de Erro"));
}

void forgetDatabaseFile()
{
    knownDatabaseFile().reset();
}

void recordDatabaseFile()
{
    const QString path = absolute(databaseFilePath());
    if (const std::optional<platform::FileIdentity> atName = platform::fileIdentityOf(path))
        knownDatabaseFile() = KnownFile{path, *atName};
    else
        knownDatabaseFile().reset();
}

bool isOtherDatabaseFile()
{
    const QString path = absolute(databaseFilePath());
    const std::optional<platform::FileIdentity> atName = platform::fileIdentityOf(path);
    if (!atName)
        return true;
    if (g().gConexao && absolute(g().gConexao->path()) == path && g().gConexao->fileReplaced())
        return true;
    const std::optional<KnownFile>& known = knownDatabaseFile();
    return known && known->path == path && known->identity != *atName;
}

bool keepJournalFromOtherFiles(int* failure)
{
    const QString database = databaseFilePath();
    if (!platform::hasInterruptedChange(database))
        return true;
    // An empty file is not the one the journal was written for either: the
    // engine would remove the journal beside it.
    if (!isOtherDatabaseFile() && QFileInfo(database).size() > 0)
        return true;
    return !platform::setJournalAside(database, failure).isEmpty();
}

QString journalSetAsideText(const QString& newLine)
{
    QString text;
    for (const QString& path : platform::takeJournalsSetAside()) {
        text += newLine
            + QStringLiteral("O arquivo \"%1\", que guarda as respostas do banco de dados removido ou substituído "
                             "como estavam antes de uma gravação interrompida, não foi aplicado a nenhum outro "
                             "arquivo: foi guardado à parte com o nome \"%2\".")
                  .arg(QFileInfo(platform::journalPathOf(databaseFilePath())).fileName(), QFileInfo(path).fileName())
            + newLine + QStringLiteral("Pasta: ") + folderShown(path);
    }
    return text;
}

void setAsideJournalAtEnd()
{
    keepJournalFromOtherFiles();
    const QString told = journalSetAsideText();
    if (told.isEmpty())
        return;
    dialogs().message(QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" da pasta do sistema foi removido ou "
                                     "substituído enquanto o sistema estava aberto.")
                          + told,
                      platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                      QStringLiteral("ZUVO - Mensagem de Erro"));
}

}  // namespace frame
