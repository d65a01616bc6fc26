#include "frame/BackupForm.h"

#include "frame/Connection.h"
#include "frame/DatabaseCheck.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/FileReplace.h"
#include "platform/widgets/Events.h"

#include <QDir>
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

/// A restore's copy that cannot serve as the program's database, and why.
struct NotABackup {
    QString reason;
};

/// "ERRO! Nº n - description", then where the clerk must act.
QString failureText(const platform::RunTimeError& error)
{
    return (QStringList{platform::errorStatusLine(error)} + platform::errorAdvice(error))
        .join(QStringLiteral("\r\n"));
}

/// Replaces destination by source; the text of what failed, or empty.
QString copyOver(const QString& source, const QString& destination,
                 const std::function<void(const QString&)>& check = {})
{
    try {
        platform::replaceFile(source, destination, check);
        return {};
    } catch (const NotABackup& e) {
        return e.reason;
    } catch (const platform::RunTimeError& e) {
        return failureText(e);
    }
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

    QString error;
    if (backup) {
        error = copyOver(database, copyPath);
    } else if (!QFileInfo(copyPath).isFile()) {
        error = QStringLiteral("O arquivo %1 não foi encontrado.").arg(copyPath);
    } else {
        // The staged copy must pass the engine's own checks before it may
        // replace the database; otherwise the database stays as it was.
        error = copyOver(copyPath, database, [](const QString& staged) {
            const DatabaseCheck check = checkDatabaseFile(staged);
            if (!check.usable())
                throw NotABackup{check.reason};
        });
    }
    lblAction->clear();

    if (!error.isEmpty()) {
        dialogs().message((backup ? QStringLiteral("A cópia de segurança não foi gravada.")
                                  : QStringLiteral("A cópia de segurança não foi restaurada."))
                              + QStringLiteral("\r\n") + error,
                          platform::MsgButtons::Ok, platform::MsgIcon::Critical,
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
