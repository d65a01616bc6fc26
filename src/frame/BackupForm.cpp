#include "frame/BackupForm.h"

#include "frame/Connection.h"
#include "frame/DatabaseCheck.h"
#include "frame/ErrorClassifier.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseJournal.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/FileError.h"
#include "platform/files/FileReplace.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/WindowButtons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <cerrno>
#include <unistd.h>

namespace frame {

namespace {

/// A staged copy that cannot serve as the program's database, and why.
struct NotABackup {
    QString reason;
};

/// "ERRO! Nº n - description", then where the clerk must act.
QString failureText(const platform::RunTimeError& error)
{
    return (QStringList{platform::errorStatusLine(error)} + platform::errorAdvice(error))
        .join(QStringLiteral("\r\n"));
}

/// How a replacement of one file by another ended.
struct CopyOutcome {
    enum class Kind {
        Done,
        Failed,       // the destination is as it was
        Unconfirmed,  // the destination is the new file, not confirmed on the disk
    };
    Kind kind = Kind::Done;
    QString text;  // what failed, for the clerk
};

/// What the clerk is told when the disk failed to read the copy she chose
/// to restore, or the copy of it made in the program folder when it was
/// read back for its check: the database was not touched.
QString unreadCopyText(const QString& copy, bool readBack)
{
    const QString kind = QStringLiteral("Nº %1 - %2")
                             .arg(platform::RunTimeError::DeviceIo)
                             .arg(platform::RunTimeError::kindOf(platform::RunTimeError::DeviceIo));
    return (readBack ? QStringLiteral("A cópia \"%1\" foi copiada para a pasta do sistema, mas não pôde ser lida de "
                                      "volta do disco (%2) e foi descartada; ")
                     : QStringLiteral("A cópia \"%1\" não pôde ser lida do disco (%2); "))
               .arg(QDir::toNativeSeparators(copy), kind)
        + QStringLiteral("o banco de dados continua como estava.\r\nVerifique o disco e restaure a cópia novamente.");
}

/// Replaces destination by source, as the check of the staged copy allows.
/// With restoring, source is the clerk's copy: a disk that fails to read
/// it is told as such.
CopyOutcome copyOver(const QString& source, const QString& destination,
                     const std::function<void(const QString&)>& check = {}, bool restoring = false)
{
    try {
        platform::replaceFile(source, destination, check);
        return {};
    } catch (const NotABackup& e) {
        return {CopyOutcome::Kind::Failed, e.reason};
    } catch (const platform::ReplacedUnconfirmed& e) {
        return {CopyOutcome::Kind::Unconfirmed, failureText(e)};
    } catch (const platform::RunTimeError& e) {
        if (restoring && e.number() == platform::RunTimeError::DeviceIo
            && QFileInfo(e.path()).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
            return {CopyOutcome::Kind::Failed, unreadCopyText(source, false)};
        return {CopyOutcome::Kind::Failed, failureText(e)};
    }
}

/// The first words of every box of the operation that was not done.
QString notDone(bool backup)
{
    return backup ? QStringLiteral("A cópia de segurança não foi gravada.")
                  : QStringLiteral("A cópia de segurança não foi restaurada.");
}

QString programFolderShown()
{
    return QDir::toNativeSeparators(QFileInfo(databaseFilePath()).absolutePath());
}

/// A sentence as the middle of another: its first letter in lower case.
QString continuing(const QString& sentence)
{
    return sentence.isEmpty() ? sentence : sentence.at(0).toLower() + sentence.mid(1);
}

/// The staged file, as a connection to it sees it, must be a whole
/// database of the program. A journal left beside the staged name by an
/// earlier attempt is never played into it.
DatabaseCheck checkStaged(const QString& staged)
{
    QFile::remove(platform::journalPathOf(staged));
    const DatabaseCheck check = checkDatabaseFile(staged);
    QFile::remove(platform::journalPathOf(staged));
    return check;
}

/// What the clerk is told when the journal of a database file that is
/// gone or replaced could not be set aside (the system's error number).
QString journalNotSetAsideText(int failure)
{
    const QString journal = QFileInfo(platform::journalPathOf(databaseFilePath())).fileName();
    const int number = platform::fileSystemError(failure, journal).number();
    return QStringLiteral("O arquivo de banco de dados \"%1\" da pasta do sistema foi removido ou substituído, e o "
                          "arquivo \"%2\", que guarda as respostas dele como estavam antes de uma gravação "
                          "interrompida, não pôde ser guardado à parte (Nº %3 - %4).\r\nPasta: %5\r\nLibere a "
                          "pasta para gravação e tente novamente.")
        .arg(QFileInfo(databaseFilePath()).fileName(), journal, QString::number(number),
             platform::RunTimeError::kindOf(number), programFolderShown());
}

/// Brings the database file to its last committed state before it is
/// copied or replaced. A save that failed and was given up while the file
/// took no writing leaves its journal, which the engine plays back into
/// whatever file next bears the database's name: it must go back into the
/// database it belongs to, never into a restored copy or a file moved in,
/// and a back-up must not copy the half-written file without it. The
/// journal of a file that is gone or replaced is set aside. Empty when the
/// file is settled; otherwise why it is not.
QString settleDatabase()
{
    const QString database = databaseFilePath();
    int moveFailure = 0;
    if (!keepJournalFromOtherFiles(&moveFailure))
        return journalNotSetAsideText(moveFailure);
    std::optional<platform::DbError> failure;
    if (isConnectionOpen() && !isDatabaseReplaced()) {
        db().rollbackAll();
        // Once the file takes writing again, the connection's next read
        // rolls the interrupted change back into the file and removes the
        // journal.
        try {
            db().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (const platform::DbError& e) {
            // Still refused: the journal stays, and is told.
            failure = e;
        }
        if (!platform::hasInterruptedChange(database))
            return {};
    } else if (platform::settleInterruptedChange(database, platform::Database::configuredKey(), &failure)) {
        // The file at the name is the one the program opened: the journal
        // is settled into it by a connection of its own.
        return {};
    }
    return interruptedChangeText(failure);
}

/// What the check found of a back-up's fresh copy, which is thrown away.
QString discardedCopyText(const DatabaseCheck& check)
{
    switch (check.problem) {
    case DatabaseProblem::DeviceError:
        return QStringLiteral("A cópia feita não pôde ser lida de volta do disco e foi descartada (Nº %1 - %2); a "
                              "cópia anterior continua como estava.\r\nVerifique o disco e grave a cópia "
                              "novamente.")
            .arg(platform::RunTimeError::DeviceIo)
            .arg(platform::RunTimeError::kindOf(platform::RunTimeError::DeviceIo));
    case DatabaseProblem::Damaged:
        return QStringLiteral("A cópia feita ficou danificada e foi descartada; a cópia anterior continua como "
                              "estava.");
    default:
        return QStringLiteral("A cópia feita ficou danificada e foi descartada (%1); a cópia anterior continua "
                              "como estava.")
            .arg(check.reason);
    }
}

/// What a database that is there but cannot be used (copied, or opened
/// again) needs.
QString unusableDatabaseText(const DatabaseCheck& check,
                             const QString& refused = QStringLiteral("não pode ser copiado"))
{
    return QStringLiteral("O banco de dados \"%1\" %2: %3\r\nPasta: %4\r\n")
               .arg(QFileInfo(databaseFilePath()).fileName(), refused, continuing(check.reason),
                    programFolderShown())
        + (check.problem == DatabaseProblem::DeviceError ? QStringLiteral("Verifique o disco e tente novamente.")
           : check.problem == DatabaseProblem::InUse
               ? QStringLiteral("Feche o programa que está usando o arquivo e tente novamente.")
               : QStringLiteral("Restaure a cópia de segurança."));
}

/// Why another program's use of the database file keeps a back-up or a
/// restore from it, as its box says it. A program that holds the whole file
/// keeps the data from being read. A back-up, which only reads, is kept
/// only by a change the other program is writing: the file can still be
/// read, but a copy taken then would not hold that change, or only half
/// of it. A restore, which writes the file, is kept by any use of it, if
/// only a reading.
QString copyRefusedCause(bool backup, platform::Database::OtherUse use)
{
    if (backup && use == platform::Database::OtherUse::Changing)
        return QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" está sendo alterado por outro programa: a "
                              "cópia de segurança não pode ser feita enquanto ele o altera.");
    return QStringLiteral("%1 o arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa, e os dados não "
                          "podem ser %2 enquanto ele o usar.")
        .arg(backup ? QStringLiteral("A cópia de segurança ainda não foi gravada:")
                    : QStringLiteral("A cópia de segurança ainda não foi restaurada:"),
             use == platform::Database::OtherUse::Whole ? QStringLiteral("lidos") : QStringLiteral("gravados"));
}

/// The box of a back-up or a restore that another program keeps from the
/// database file, before anything is written: why, what to do, and what
/// Repetir and Cancelar do. True when the clerk answers Repetir.
bool askToRepeatCopy(bool backup, platform::Database::OtherUse use)
{
    const QString text =
        QStringLiteral("%1\r\r%2 e escolha Repetir para %3, ou escolha Cancelar para %4.")
            .arg(copyRefusedCause(backup, use), writeFailureAdvice(platform::ErrorNumbers::FileInUse),
                 backup ? QStringLiteral("gravar a cópia de novo") : QStringLiteral("restaurar a cópia de novo"),
                 backup ? QStringLiteral("desistir da cópia; o banco de dados e a cópia anterior continuam como "
                                         "estavam")
                        : QStringLiteral("desistir da restauração; o banco de dados continua como estava"));
    const bool repeat = dialogs().message(text, platform::MsgButtons::RetryCancel, platform::MsgIcon::Exclamation,
                                          QStringLiteral("ZUVO - Mensagem de Erro"))
        == platform::MsgResult::Retry;
    platform::doEvents();
    return repeat;
}

/// Waits, asking the clerk, until no other program keeps the database file
/// from the operation: a back-up only reads, and is kept from it only by a
/// change of another program (a copy taken then could hold half of it) or
/// by the whole file held; a restore puts another file in its place, and
/// is kept from it by any other use of the file, a reading kept open
/// included (that program would go on reading the old, removed file).
/// Nothing of the file is read or written meanwhile. False when she gives
/// the operation up.
bool otherProgramsLetGo(bool backup)
{
    for (;;) {
        const platform::Database::OtherUse use = platform::Database::otherProgramUse(databaseFilePath());
        if (use == platform::Database::OtherUse::None || (backup && use == platform::Database::OtherUse::Reading))
            return true;
        if (!askToRepeatCopy(backup, use))
            return false;
    }
}

/// What the clerk is told when she gave up opening the database again while
/// another program held it: without it the program cannot go on.
QString notReopenedText()
{
    return QStringLiteral("O banco de dados \"%1\" não foi aberto novamente: %2\r\nPasta: %3\r\nSem o banco de dados o "
                          "sistema não pode continuar: feche o programa que está usando o arquivo, depois feche o "
                          "sistema e abra-o novamente.")
        .arg(QFileInfo(databaseFilePath()).fileName(), continuing(inUseCheck().reason), programFolderShown());
}

/// How the opening of the database after the copy ended.
struct Reopening {
    std::optional<platform::DbError> failure;  // why it did not open, other than in use
    bool givenUp = false;                      // the clerk gave it up while another program held it
};

/// Opens the connection again on the database after the copy or the
/// restore. Another program that took the file meanwhile is waited for as a
/// statement waits for it (openConnection), and then the clerk is asked, as
/// a form's save asks her, to close it and repeat: the program is left
/// without its database only when she gives the opening up (Cancelar).
Reopening reopenDatabase(const QString& database)
{
    Reopening reopening;
    try {
        reopening.givenUp = !repeatWhileInUse(
            [&] {
                if (std::optional<platform::DbError> refused = openConnection(database))
                    throw *refused;
            },
            Command::Reopening);
    } catch (const platform::DbError& e) {
        reopening.failure = e;
    }
    return reopening;
}

/// Keeps every other program from changing the database file while it is
/// copied, and from using it at all while it is replaced: a connection of
/// its own holds the file's write lock (exclusive, for a restore) until it
/// is released. Another program that holds the file (the engine waited for
/// it a moment) is asked about (askToRepeatCopy) until it lets go or the
/// clerk gives the operation up (givenUp). Null without givenUp when the
/// file does not open, which the copy or restore tells as before.
std::unique_ptr<platform::Database> holdAgainstOtherPrograms(bool backup, bool& givenUp)
{
    givenUp = false;
    for (;;) {
        platform::Database::OtherUse use = platform::Database::OtherUse::Whole;
        try {
            std::unique_ptr<platform::Database> hold =
                platform::Database::open(databaseFilePath(), platform::Database::configuredKey());
            if (backup)
                hold->begin();
            else
                hold->beginExclusive();
            return hold;
        } catch (const platform::DbError& e) {
            if (e.number() != platform::ErrorNumbers::FileInUse)
                return nullptr;
            // The opening, which reads the file, is refused only while
            // another program holds it whole; the write lock a back-up
            // takes only by another program's change (a restore's
            // exclusive one by any use, which its box tells alike).
            if (e.refused() == platform::Access::Write)
                use = platform::Database::OtherUse::Changing;
        }
        if (!askToRepeatCopy(backup, use)) {
            givenUp = true;
            return nullptr;
        }
    }
}

/// Why a back-up has nothing of the clerk's to copy, before anything is
/// touched; empty when it has. The file in the program folder is gone, or
/// is another file than the one the program works on (copying it would
/// put a stranger's file over the clerk's older copy), or does not open.
/// Without a connection, one is opened on the file when it serves.
QString nothingToCopy()
{
    const QString database = databaseFilePath();
    if (!QFileInfo(database).isFile()) {
        keepJournalFromOtherFiles();
        return QStringLiteral("Não há banco de dados para copiar: o arquivo \"%1\" não está mais na pasta do "
                              "sistema.\r\nPasta: %2\r\nRestaure a cópia de segurança para voltar a trabalhar.")
                   .arg(QFileInfo(database).fileName(), programFolderShown())
            + journalSetAsideText();
    }
    if (isDatabaseReplaced() || isOtherDatabaseFile()) {
        keepJournalFromOtherFiles();
        return databaseReplacedText() + journalSetAsideText() + journalNotSetAsideNote();
    }
    if (!isConnectionOpen()) {
        if (const std::optional<platform::DbError> failure = openConnection(database))
            return unusableDatabaseText(checkOfOpenFailure(*failure));
    }
    return {};
}

}  // namespace

BackupForm::BackupForm(QWidget* parent) : Form(QStringLiteral("frmCopiaRestauracao"), parent)
{
    setWindowFlag(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);

    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    Picture1 = new QLabel(SSFrame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(40, 40);
    Label1 = new QLabel(QStringLiteral("Ação:"), SSFrame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblAction = new QLabel(SSFrame1);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    lblAction->setMinimumWidth(260);

    auto* frameLayout = new QHBoxLayout(SSFrame1);
    frameLayout->addWidget(Picture1);
    frameLayout->addWidget(Label1);
    frameLayout->addWidget(lblAction, 1);

    sscmdOk = new QPushButton(this);
    sscmdOk->setObjectName(QStringLiteral("sscmdOk"));
    sscmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    sscmdCancelar->setObjectName(QStringLiteral("sscmdCancelar"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sscmdOk);
    buttons->addWidget(sscmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSFrame1);
    layout->addLayout(buttons);

    connectHandlers();
}

void BackupForm::connectHandlers()
{
    connect(sscmdOk, &QPushButton::clicked, this, &BackupForm::sscmdOk_Click);
    connect(sscmdCancelar, &QPushButton::clicked, this, &BackupForm::sscmdCancelar_Click);
    platform::cancelOnEscape(*this, sscmdCancelar);
}

bool BackupForm::isBackup() const
{
    return g().gOperacaoCopia == u"G";
}

void BackupForm::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    activateForm();
}

void BackupForm::formActivate()
{
    const QString icon = isBackup() ? QStringLiteral("Backup.ico") : QStringLiteral("Drive-A2.ico");
    const QString iconPath = QDir(g().gProgramFolder).filePath(icon);
    // A missing icon file leaves the picture empty.
    if (QFileInfo::exists(iconPath))
        Picture1->setPixmap(QIcon(iconPath).pixmap(32, 32));
    else
        Picture1->clear();
    sscmdOk->setText(isBackup() ? QStringLiteral("Iniciar Cópia")
                                : QStringLiteral("Iniciar Restauração"));
    // The window opens ready to start: its start button has the focus, and
    // shows it from the first moment as after a Tab, so that the clerk sees
    // which button the keyboard presses.
    sscmdOk->setFocus(Qt::OtherFocusReason);
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void BackupForm::ExibeAvisoCompactacao()
{
    lblAction->setText(QStringLiteral("Compactando banco de dados... Aguarde!"));
    platform::doEvents();
    lblAction->clear();
}

void BackupForm::tell(const QString& text, platform::MsgIcon icon)
{
    dialogs().message(text, platform::MsgButtons::Ok, icon, platform::applicationTitle());
}

void BackupForm::sscmdOk_Click()
{
    const bool backup = isBackup();
    // Another program holding the database may be changing it, or reading
    // the file a restore would replace: nothing is copied or replaced
    // until it lets go, and the connection stays as it is. Its own journal
    // beside the file is no interrupted change of the program's.
    if (!otherProgramsLetGo(backup)) {
        unloadForm();
        return;
    }
    if (backup) {
        ExibeAvisoCompactacao();
        // What stands in the way of a back-up is told once, before a folder
        // is chosen: the connection and every file stay as they were.
        QString refused = nothingToCopy();
        if (refused.isEmpty())
            refused = settleDatabase();
        if (!refused.isEmpty()) {
            tell(notDone(backup) + QStringLiteral("\r\n") + refused, platform::MsgIcon::Critical);
            unloadForm();
            return;
        }
    }

    // A restore changes no file before the clerk has chosen the copy.
    const QString database = databaseFilePath();
    const QString start = QDir(g().gProgramFolder).filePath(copyName());
    const QString filter = QStringLiteral("(*.mdb) (%1)").arg(copyName());
    const std::optional<QString> chosen =
        backup ? dialogs().chooseSaveFile(QStringLiteral("Gravar cópia de segurança na pasta"), start, filter)
               : dialogs().chooseOpenFile(QStringLiteral("Restaurar cópia de segurança da pasta"), start, filter);

    const QString fileName = chosen ? QFileInfo(*chosen).fileName().toUpper() : QString();
    if (fileName.isEmpty())
        return;  // the form stays open
    if (fileName != copyName()) {
        tell(QStringLiteral("O nome do arquivo não deve ser alterado!\r\nProcedimento cancelado."),
             platform::MsgIcon::Critical);
        unloadForm();
        return;
    }
    if (!backup) {
        if (!otherProgramsLetGo(backup)) {
            unloadForm();
            return;
        }
        // The journal of an interrupted change goes back into its own file,
        // or is set aside when that file no longer bears the name, before
        // the copy takes the name.
        if (const QString refused = settleDatabase(); !refused.isEmpty()) {
            tell(notDone(backup) + QStringLiteral("\r\n") + refused + journalSetAsideText(),
                 platform::MsgIcon::Critical);
            unloadForm();
            return;
        }
    }

    // The copy always carries its fixed name; a restore reads the file the
    // user picked, whatever the letter case of its name on this system.
    const QString copyPath = backup ? QFileInfo(*chosen).absoluteDir().filePath(copyName())
                                    : QFileInfo(*chosen).absoluteFilePath();
    lblAction->setText(backup ? QStringLiteral("Gravando arquivo... ")
                              : QStringLiteral("Restaurando arquivo..."));
    platform::doEvents();

    // No other program changes the file from here until it is copied, nor
    // uses it until it is replaced; one that got it first, and that the
    // clerk would not wait for, leaves the connection as it is.
    bool givenUp = false;
    std::unique_ptr<platform::Database> hold = holdAgainstOtherPrograms(backup, givenUp);
    if (givenUp) {
        lblAction->clear();
        unloadForm();
        return;
    }

    // The file is copied whole and closed.
    const bool wasOpen = isConnectionOpen();
    FechaConexao();
    CopyOutcome outcome;
    bool databaseUnusable = false;
    std::optional<platform::DbError> unsettled;
    if (!platform::settleInterruptedChange(database, platform::Database::configuredKey(), &unsettled)) {
        // No journal of the old file may sit beside the name the copy takes.
        outcome = {CopyOutcome::Kind::Failed, interruptedChangeText(unsettled)};
    } else if (backup) {
        // The copy is checked as the database it will have to be on the day
        // it is restored; a damaged one never replaces the older copy.
        outcome = copyOver(database, copyPath, [&](const QString& staged) {
            const DatabaseCheck check = checkStaged(staged);
            if (check.usable())
                return;
            // A database that does not open or is damaged itself is named:
            // no copy of it could be better.
            const DatabaseCheck source = checkDatabaseFile(database);
            databaseUnusable = !source.usable();
            throw NotABackup{databaseUnusable ? unusableDatabaseText(source) : discardedCopyText(check)};
        });
    } else if (!QFileInfo(copyPath).isFile()) {
        outcome = {CopyOutcome::Kind::Failed, QStringLiteral("O arquivo %1 não foi encontrado.").arg(copyPath)};
    } else {
        // The staged copy must pass the engine's own checks before it may
        // replace the database; otherwise the database stays as it was.
        outcome = copyOver(
            copyPath, database,
            [&](const QString& staged) {
                const DatabaseCheck check = checkStaged(staged);
                if (check.problem == DatabaseProblem::DeviceError)
                    throw NotABackup{unreadCopyText(copyPath, true)};
                if (!check.usable())
                    throw NotABackup{check.reason};
            },
            true);
    }
    hold.reset();
    lblAction->clear();
    if (!backup && outcome.kind != CopyOutcome::Kind::Failed)
        recordDatabaseFile();

    // Opened again before the clerk is told, so that one box says all.
    const Reopening reopening = reopenDatabase(database);
    // Without a connection there is nothing of the database to read again.
    if (m_done)
        *m_done = outcome.kind != CopyOutcome::Kind::Failed && isConnectionOpen();
    QString text;
    platform::MsgIcon icon = platform::MsgIcon::Information;
    switch (outcome.kind) {
    case CopyOutcome::Kind::Failed:
        text = notDone(backup) + QStringLiteral("\r\n") + outcome.text;
        icon = platform::MsgIcon::Critical;
        break;
    case CopyOutcome::Kind::Unconfirmed:
        // The file already bears its name: telling the clerk that nothing
        // was done would hide that her database (or her older copy) is gone.
        text = (backup ? QStringLiteral("A cópia de segurança foi gravada, mas o disco não confirmou a gravação.\r\n")
                       : QStringLiteral("A cópia de segurança foi restaurada: o banco de dados já é a cópia, mas o "
                                        "disco não confirmou a gravação.\r\n"))
            + outcome.text
            + (backup ? QStringLiteral("\r\nVerifique o disco e grave a cópia novamente.")
                      : QStringLiteral("\r\nVerifique o disco."));
        icon = platform::MsgIcon::Exclamation;
        break;
    case CopyOutcome::Kind::Done:
        text = (backup ? QStringLiteral("Cópia ") : QStringLiteral("Restauração "))
            + QStringLiteral("concluída com êxito!");
        break;
    }
    // A database that was open and no longer opens is told in the same box;
    // one the clerk gave up opening, whether or not it was open before.
    if (reopening.givenUp) {
        text += QStringLiteral("\r\n") + notReopenedText();
        icon = platform::MsgIcon::Critical;
    } else if (reopening.failure && wasOpen && !databaseUnusable) {
        text += QStringLiteral("\r\n")
            + unusableDatabaseText(checkOfOpenFailure(*reopening.failure),
                                   QStringLiteral("não pôde ser aberto novamente"));
    }
    tell(text + journalSetAsideText(), icon);
    unloadForm();
}

void BackupForm::sscmdCancelar_Click()
{
    unloadForm();
}

}  // namespace frame

namespace frame {

bool abreCopiaSeguranca(bool backup)
{
    // The copy holds every answer, and a restore would be overwritten by a
    // form still open: neither runs while typed values wait to be stored.
    if (!closeFormsOrTell(notDone(backup)))
        return false;
    g().gOperacaoCopia = backup ? QStringLiteral("G") : QStringLiteral("R");
    auto* form = new BackupForm;
    form->setWindowTitle(backup ? QStringLiteral("Gravação da cópia de segurança")
                                : QStringLiteral("Restauração da cópia de segurança"));
    bool done = false;
    form->m_done = &done;
    QPointer<BackupForm> guard(form);
    execModal(*form);
    if (guard) {
        guard->m_done = nullptr;
        guard->unloadForm();
    }
    return done;
}

}  // namespace frame
