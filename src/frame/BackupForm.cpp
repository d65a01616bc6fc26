#include "frame/BackupForm.h"

#include "frame/Connection.h"
#include "frame/DatabaseCheck.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseJournal.h"
#include "platform/dialogs/DialogService.h"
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

/// Replaces destination by source, as the check of the staged copy allows.
CopyOutcome copyOver(const QString& source, const QString& destination,
                     const std::function<void(const QString&)>& check = {})
{
    try {
        platform::replaceFile(source, destination, check);
        return {};
    } catch (const NotABackup& e) {
        return {CopyOutcome::Kind::Failed, e.reason};
    } catch (const platform::ReplacedUnconfirmed& e) {
        return {CopyOutcome::Kind::Unconfirmed, failureText(e)};
    } catch (const platform::RunTimeError& e) {
        return {CopyOutcome::Kind::Failed, failureText(e)};
    }
}

/// The staged file, as a connection to it sees it, must be a whole
/// database of the program. A journal left beside the staged name by an
/// earlier attempt is never played into it.
void checkStaged(const QString& staged, const QString& damaged)
{
    QFile::remove(platform::journalPathOf(staged));
    const DatabaseCheck check = checkDatabaseFile(staged);
    QFile::remove(platform::journalPathOf(staged));
    if (!check.usable())
        throw NotABackup{damaged.isEmpty() ? check.reason : damaged.arg(check.reason)};
}

/// What the clerk is told when an interrupted change of the database could
/// not be rolled back into it.
QString unsettledText()
{
    const QString database = databaseFilePath();
    return QStringLiteral("Uma gravação interrompida do banco de dados ainda não pôde ser desfeita "
                          "(o arquivo \"%1\" continua na pasta e guarda as respostas como estavam antes dela).\r\n"
                          "Pasta: %2\r\n"
                          "Libere o arquivo \"%3\" e a sua pasta para gravação e tente novamente.")
        .arg(QFileInfo(platform::journalPathOf(database)).fileName(),
             QDir::toNativeSeparators(QFileInfo(database).absolutePath()),
             QFileInfo(database).fileName());
}

/// Brings the database file to its last committed state before it is
/// copied or replaced. A save that failed and was given up while the file
/// took no writing leaves its journal, which the engine plays back into
/// whatever file next bears the database's name: it must go back into the
/// database it belongs to, never into a restored copy, and a back-up must
/// not copy the half-written file without it. Empty when the file is
/// settled; otherwise why it is not.
QString settleDatabase()
{
    const QString database = databaseFilePath();
    if (!isConnectionOpen())
        return platform::settleInterruptedChange(database, platform::Database::configuredKey()) ? QString()
                                                                                               : unsettledText();
    db().rollbackAll();
    // Once the file takes writing again, the connection's next read rolls
    // the interrupted change back into the file and removes the journal.
    try {
        db().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const platform::DbError&) {
        // Still refused: the journal stays, and is told.
    }
    return platform::hasInterruptedChange(database) ? unsettledText() : QString();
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
}

void BackupForm::ExibeAvisoCompactacao()
{
    lblAction->setText(QStringLiteral("Compactando banco de dados... Aguarde!"));
    platform::doEvents();
    lblAction->clear();
}

void BackupForm::finish()
{
    AbreConexao(databaseFilePath());
    unloadForm();
}

void BackupForm::sscmdOk_Click()
{
    const bool backup = isBackup();
    if (backup)
        ExibeAvisoCompactacao();
    // The database keeps its connection, and the interrupted change its
    // journal, until the file takes writing again.
    if (const QString unsettled = settleDatabase(); !unsettled.isEmpty()) {
        dialogs().message((backup ? QStringLiteral("A cópia de segurança não foi gravada.")
                                  : QStringLiteral("A cópia de segurança não foi restaurada."))
                              + QStringLiteral("\r\n") + unsettled,
                          platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                          platform::applicationTitle());
        if (!isConnectionOpen())
            AbreConexao(databaseFilePath());
        unloadForm();
        return;
    }
    FechaConexao();

    const QString database = databaseFilePath();
    const QString start = QDir(g().gProgramFolder).filePath(copyName());
    const QString filter = QStringLiteral("(*.mdb) (%1)").arg(copyName());
    const std::optional<QString> chosen =
        backup ? dialogs().chooseSaveFile(QStringLiteral("Gravar cópia de segurança na pasta"), start, filter)
               : dialogs().chooseOpenFile(QStringLiteral("Restaurar cópia de segurança da pasta"), start, filter);

    const QString fileName = chosen ? QFileInfo(*chosen).fileName().toUpper() : QString();
    if (fileName.isEmpty()) {
        AbreConexao(database);
        return;  // the form stays open
    }
    if (fileName != copyName()) {
        dialogs().message(QStringLiteral("O nome do arquivo não deve ser alterado!\r\nProcedimento cancelado."),
                          platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                          platform::applicationTitle());
        finish();
        return;
    }

    // The copy always carries its fixed name; a restore reads the file the
    // user picked, whatever the letter case of its name on this system.
    const QString copyPath = backup ? QFileInfo(*chosen).absoluteDir().filePath(copyName())
                                    : QFileInfo(*chosen).absoluteFilePath();
    lblAction->setText(backup ? QStringLiteral("Gravando arquivo... ")
                              : QStringLiteral("Restaurando arquivo..."));
    platform::doEvents();

    CopyOutcome outcome;
    if (!platform::settleInterruptedChange(database, platform::Database::configuredKey())) {
        // No journal of the old file may sit beside the name the copy takes.
        outcome = {CopyOutcome::Kind::Failed, unsettledText()};
    } else if (backup) {
        // The copy is checked as the database it will have to be on the day
        // it is restored; a damaged one never replaces the older copy.
        outcome = copyOver(database, copyPath, [](const QString& staged) {
            checkStaged(staged, QStringLiteral("A cópia feita ficou danificada e foi descartada (%1); "
                                               "a cópia anterior continua como estava."));
        });
    } else if (!QFileInfo(copyPath).isFile()) {
        outcome = {CopyOutcome::Kind::Failed, QStringLiteral("O arquivo %1 não foi encontrado.").arg(copyPath)};
    } else {
        // The staged copy must pass the engine's own checks before it may
        // replace the database; otherwise the database stays as it was.
        outcome = copyOver(copyPath, database, [](const QString& staged) { checkStaged(staged, {}); });
    }
    lblAction->clear();

    if (outcome.kind == CopyOutcome::Kind::Failed) {
        dialogs().message((backup ? QStringLiteral("A cópia de segurança não foi gravada.")
                                  : QStringLiteral("A cópia de segurança não foi restaurada."))
                              + QStringLiteral("\r\n") + outcome.text,
                          platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                          platform::applicationTitle());
        finish();
        return;
    }
    if (outcome.kind == CopyOutcome::Kind::Unconfirmed) {
        // The file already bears its name: telling the clerk that nothing
        // was done would hide that her database (or her older copy) is gone.
        dialogs().message((backup ? QStringLiteral("A cópia de segurança foi gravada, mas o disco não confirmou "
                                                   "a gravação.\r\n")
                                  : QStringLiteral("A cópia de segurança foi restaurada: o banco de dados já é a "
                                                   "cópia, mas o disco não confirmou a gravação.\r\n"))
                              + outcome.text
                              + (backup ? QStringLiteral("\r\nVerifique o disco e grave a cópia novamente.")
                                        : QStringLiteral("\r\nVerifique o disco.")),
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                          platform::applicationTitle());
        finish();
        return;
    }
    dialogs().message((backup ? QStringLiteral("Cópia ") : QStringLiteral("Restauração "))
                          + QStringLiteral("concluída com êxito!"),
                      platform::MsgButtons::Ok, platform::MsgIcon::Information,
                      platform::applicationTitle());
    finish();
}

void BackupForm::sscmdCancelar_Click()
{
    unloadForm();
}

}  // namespace frame

namespace frame {

void abreCopiaSeguranca(bool backup)
{
    // The copy holds every answer, and a restore would be overwritten by a
    // form still open: neither runs while typed values wait to be stored.
    if (!closeFormsOrTell(backup ? QStringLiteral("A cópia de segurança não foi gravada.")
                                 : QStringLiteral("A cópia de segurança não foi restaurada.")))
        return;
    g().gOperacaoCopia = backup ? QStringLiteral("G") : QStringLiteral("R");
    auto* form = new BackupForm;
    form->setWindowTitle(backup ? QStringLiteral("Gravação da cópia de segurança")
                                : QStringLiteral("Restauração da cópia de segurança"));
    QPointer<BackupForm> guard(form);
    execModal(*form);
    if (guard)
        guard->unloadForm();
}

}  // namespace frame
