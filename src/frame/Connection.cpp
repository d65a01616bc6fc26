#include "frame/Connection.h"

#include "frame/DatabaseCheck.h"
#include "frame/Globals.h"
#include "platform/db/DatabaseJournal.h"
#include "platform/dialogs/DialogService.h"
#include "platform/errors/RunTimeError.h"
#include "platform/files/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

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

/// The system's error number of the last journal of another file that
/// could not be set aside and still lies beside the database's name.
std::optional<int>& journalNotSetAside()
{
    static std::optional<int> failure;
    return failure;
}

/// The number of the cause of a failure to set the journal aside.
int causeNumber(int failure)
{
    return platform::fileSystemError(failure, platform::journalPathOf(databaseFilePath())).number();
}

/// "Nº 70 - Permissão negada": the cause of a failure to set the journal aside.
QString causeShown(int failure)
{
    const int number = causeNumber(failure);
    return QStringLiteral("Nº %1 - %2").arg(number).arg(platform::RunTimeError::kindOf(number));
}

/// What the clerk does about a journal of another file that could not be
/// set aside: put right what kept it in place, or move it away herself.
QString journalNotSetAsideAdvice(int failure)
{
    QString remedy;
    switch (causeNumber(failure)) {
    case platform::RunTimeError::PermissionDenied:
        remedy = QStringLiteral("Libere a pasta para gravação");
        break;
    case platform::RunTimeError::DiskFull:
        remedy = QStringLiteral("Libere espaço no disco");
        break;
    default:
        remedy = QStringLiteral("Verifique o disco");
        break;
    }
    return remedy
        + QStringLiteral(", ou mova o arquivo \"%1\" para outra pasta,")
              .arg(QFileInfo(platform::journalPathOf(databaseFilePath())).fileName());
}

/// Whether the system refuses writing to path: a protected or read-only
/// file or folder.
bool refusesWriting(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) != 0
        && platform::writeFailureNumber(errno) == platform::RunTimeError::PermissionDenied;
}

/// What takes no writing of what rolling a journal back into the database
/// file writes: the file, the journal (removed once played back) or their
/// folder; None when each of them does.
enum class SettlingRefusedBy { None, File, Journal, Folder };

SettlingRefusedBy settlingRefusedBy(const QString& database)
{
    const QString journal = platform::journalPathOf(database);
    if (refusesWriting(database))
        return SettlingRefusedBy::File;
    if (QFileInfo::exists(journal) && refusesWriting(journal))
        return SettlingRefusedBy::Journal;
    if (refusesWriting(QFileInfo(database).absolutePath()))
        return SettlingRefusedBy::Folder;
    return SettlingRefusedBy::None;
}

/// What keeps an interrupted change from being rolled back into the
/// database, as the clerk can put it right: the database file, its journal
/// or the folder that takes no writing, or the disk itself (failure: the
/// engine's refusal, when it gave one).
QString unsettledAdvice(const std::optional<platform::DbError>& failure)
{
    const QString database = databaseFilePath();
    const QString databaseName = QFileInfo(database).fileName();
    const QString journalName = QFileInfo(platform::journalPathOf(database)).fileName();
    switch (settlingRefusedBy(database)) {
    case SettlingRefusedBy::File:
        return QStringLiteral("O arquivo \"%1\" não aceita gravação (somente leitura ou protegido contra "
                              "gravação): libere-o para gravação e tente novamente.")
            .arg(databaseName);
    case SettlingRefusedBy::Journal:
        return QStringLiteral("O arquivo \"%1\" não aceita gravação (somente leitura ou protegido contra "
                              "gravação) e por isso não pode ser removido: libere-o para gravação e tente "
                              "novamente.")
            .arg(journalName);
    case SettlingRefusedBy::Folder:
        return QStringLiteral("A pasta não aceita gravação (somente leitura ou protegida contra gravação) e por "
                              "isso o arquivo \"%1\" não pode ser removido dela: libere a pasta para gravação e "
                              "tente novamente.")
            .arg(journalName);
    case SettlingRefusedBy::None:
        break;
    }
    switch (failure ? failure->number() : 0) {
    case platform::RunTimeError::DeviceIo:
        return QStringLiteral("O disco falhou ao gravar no arquivo \"%1\" (Nº %2 - %3): verifique o disco e "
                              "tente novamente.")
            .arg(databaseName)
            .arg(platform::RunTimeError::DeviceIo)
            .arg(platform::RunTimeError::kindOf(platform::RunTimeError::DeviceIo));
    case platform::RunTimeError::DiskFull:
        return QStringLiteral("Não há espaço no disco para desfazê-la (Nº %1 - %2): libere espaço no disco e "
                              "tente novamente.")
            .arg(platform::RunTimeError::DiskFull)
            .arg(platform::RunTimeError::kindOf(platform::RunTimeError::DiskFull));
    default:
        return QStringLiteral("Libere o arquivo \"%1\" e a sua pasta para gravação e tente novamente.")
            .arg(databaseName);
    }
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
    if (ownFile && platform::hasInterruptedChange(path)
        && settlingRefusedBy(path) != SettlingRefusedBy::None) {
        // The engine would write the old pages back into the file and then
        // fail to remove the journal: the file would no longer be the one
        // the journal was written down for. It is left as it is until the
        // clerk frees what takes no writing.
        return platform::DbError(platform::RunTimeError::PermissionDenied, {});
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

QString interruptedChangeText(const std::optional<platform::DbError>& failure, const QString& newLine)
{
    return QStringLiteral("Uma gravação interrompida do banco de dados ainda não pôde ser desfeita "
                          "(o arquivo \"%1\" continua na pasta e guarda as respostas como estavam antes dela).")
               .arg(QFileInfo(platform::journalPathOf(databaseFilePath())).fileName())
        + newLine + QStringLiteral("Pasta: ") + folderShown(databaseFilePath()) + newLine + unsettledAdvice(failure);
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
    dialogs().message(databaseReplacedText(what) + journalSetAsideText() + journalNotSetAsideNote(),
                      platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                      QStringLiteral("ZUVO - Mensagem de Erro"));
}

void forgetDatabaseFile()
{
    knownDatabaseFile().reset();
    journalNotSetAside().reset();
    platform::forgetJournalRecords();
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
    int failure = 0;
    const std::optional<platform::FileIdentity> atName = platform::fileIdentityOf(path, &failure);
    // A name the system cannot look at for a moment is no proof of another file.
    if (!atName)
        return platform::isAbsence(failure);
    if (g().gConexao && absolute(g().gConexao->path()) == path && g().gConexao->fileReplaced())
        return true;
    const std::optional<KnownFile>& known = knownDatabaseFile();
    return known && known->path == path && known->identity != *atName;
}

bool keepJournalFromOtherFiles(int* failure)
{
    const QString database = databaseFilePath();
    journalNotSetAside().reset();
    bool another = false;
    switch (platform::journalOwnerOf(database)) {
    case platform::JournalOwner::NoJournal:
    case platform::JournalOwner::ItsFile:
    case platform::JournalOwner::CannotTell:
        // No journal, or the file it was written for (wherever the disk now
        // shows it), or no proof of another: it stays for the engine.
        break;
    case platform::JournalOwner::NotItsFile:
        another = true;
        break;
    case platform::JournalOwner::NotRecorded:
        // Known by where the file is only. An empty file is not the one the
        // journal was written for either: the engine would remove the
        // journal beside it.
        another = isOtherDatabaseFile() || (QFileInfo::exists(database) && QFileInfo(database).size() == 0);
        break;
    }
    if (!another)
        return true;
    int refused = 0;
    if (!platform::setJournalAside(database, &refused).isEmpty())
        return true;
    journalNotSetAside() = refused;
    if (failure)
        *failure = refused;
    return false;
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

QString journalNotSetAsideNote(const QString& newLine)
{
    const std::optional<int> failure = journalNotSetAside();
    if (!failure)
        return {};
    const QString journal = platform::journalPathOf(databaseFilePath());
    return newLine
        + QStringLiteral("O arquivo \"%1\", que guarda as respostas do banco de dados removido ou substituído "
                         "como estavam antes de uma gravação interrompida, não foi aplicado a nenhum outro arquivo, "
                         "mas não pôde ser guardado à parte (%2) e continua na pasta com esse nome.")
              .arg(QFileInfo(journal).fileName(), causeShown(*failure))
        + newLine + QStringLiteral("Pasta: ") + folderShown(journal) + newLine + journalNotSetAsideAdvice(*failure)
        + QStringLiteral(" antes de abrir o sistema novamente.");
}

void reportJournalOfAnotherFile()
{
    const std::optional<int> failure = journalNotSetAside();
    const QString database = databaseFilePath();
    const QString journal = platform::journalPathOf(database);
    const int cause = failure.value_or(0);
    dialogs().message(QStringLiteral("O banco de dados \"%1\" não foi aberto, porque o arquivo \"%2\" ao lado dele "
                                     "seria aplicado a ele: esse arquivo guarda as respostas de outro banco de dados "
                                     "como estavam antes de uma gravação interrompida, e não pôde ser guardado à "
                                     "parte (%3).\rPasta: %4\r")
                              .arg(QFileInfo(database).fileName(), QFileInfo(journal).fileName(), causeShown(cause),
                                   folderShown(journal))
                          + journalNotSetAsideAdvice(cause)
                          + QStringLiteral(" e abra o sistema novamente.\rO sistema será encerrado."),
                      platform::MsgButtons::Ok, platform::MsgIcon::Critical, QStringLiteral("ZUVO ") + g().gVersao);
}

void tellJournalSetAsideAtStart()
{
    const QString told = journalSetAsideText();
    if (told.isEmpty())
        return;
    dialogs().message(QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" da pasta do sistema não é aquele em "
                                     "que uma gravação foi interrompida.")
                          + told,
                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("ZUVO ") + g().gVersao);
}

void tellInterruptedSavePutBack()
{
    dialogs().message(QStringLiteral("A última gravação de respostas não foi concluída: o sistema foi interrompido "
                                     "durante ela (fechado à força ou por falta de energia) ou não conseguiu "
                                     "terminá-la. O banco de dados \"ZUVOM.MDB\" voltou a ficar como estava antes "
                                     "dessa gravação.\rAbra o último formulário que foi fechado antes da interrupção "
                                     "e confira as respostas dele; digite de novo as que faltarem."),
                      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("ZUVO ") + g().gVersao);
}

QString journalRecordUnwrittenNote(const QString& newLine)
{
    const QString database = databaseFilePath();
    const int failure = platform::unwrittenJournalRecord(database);
    if (failure == 0)
        return {};
    const QString record = QFileInfo(platform::journalRecordPathOf(database)).fileName();
    const platform::RunTimeError cause = platform::fileSystemError(failure, record);
    return newLine
        + QStringLiteral("O arquivo \"%1\", que guarda as respostas como estavam antes da gravação interrompida, "
                         "ficou na pasta, mas não foi possível anotar no arquivo \"%2\" em qual banco de dados ela "
                         "foi interrompida (Nº %3 - %4).")
              .arg(QFileInfo(platform::journalPathOf(database)).fileName(), record)
              .arg(cause.number())
              .arg(platform::RunTimeError::kindOf(cause.number()))
        + newLine + QStringLiteral("Pasta: ") + folderShown(database) + newLine
        + QStringLiteral("Não coloque outro arquivo no lugar de \"%1\" antes de abrir o sistema novamente: ao ser "
                         "aberto, ele desfaz a gravação interrompida no arquivo que tiver esse nome.")
              .arg(QFileInfo(database).fileName());
}

void reportUnreadableJournalRecord()
{
    const QString database = databaseFilePath();
    const QString journal = QFileInfo(platform::journalPathOf(database)).fileName();
    const QString record = QFileInfo(platform::journalRecordPathOf(database)).fileName();
    const QString name = QFileInfo(database).fileName();
    dialogs().message(QStringLiteral("O banco de dados \"%1\" não foi aberto, porque o arquivo \"%2\", que diz em "
                                     "qual banco de dados foi interrompida a gravação guardada no arquivo \"%3\", "
                                     "não pôde ser lido ou está danificado: não se pode saber se \"%1\" é esse banco "
                                     "de dados.\rPasta: %4\rSe o arquivo \"%1\" não foi trocado por outro desde a "
                                     "gravação interrompida, remova o arquivo \"%2\"; se foi, mova o arquivo \"%3\" "
                                     "para outra pasta. Depois abra o sistema novamente.\rO sistema será encerrado.")
                          .arg(name, record, journal, folderShown(database)),
                      platform::MsgButtons::Ok, platform::MsgIcon::Critical, QStringLiteral("ZUVO ") + g().gVersao);
}

void setAsideJournalAtEnd()
{
    // A run that never had the database open told at its start what it
    // found beside it; the next start looks again.
    if (!isConnectionOpen() && !knownDatabaseFile())
        return;
    keepJournalFromOtherFiles();
    // A record the disk refused before may be taken now: the next start
    // then knows the file the journal was written for.
    platform::writeJournalRecordAgain(databaseFilePath());
    const QString told = journalSetAsideText() + journalNotSetAsideNote();
    const QString unwritten = journalRecordUnwrittenNote();
    if (!told.isEmpty()) {
        dialogs().message(QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" da pasta do sistema foi removido "
                                         "ou substituído enquanto o sistema estava aberto.")
                              + told,
                          platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                          QStringLiteral("ZUVO - Mensagem de Erro"));
    } else if (!unwritten.isEmpty()) {
        dialogs().message(QStringLiteral("Uma gravação do banco de dados foi interrompida e ainda não foi desfeita.")
                              + unwritten,
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                          QStringLiteral("ZUVO - Mensagem de Erro"));
    }
}

}  // namespace frame
