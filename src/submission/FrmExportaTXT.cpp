#include "submission/FrmExportaTXT.h"

#include "frame/ErrorClassifier.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "platform/db/DbError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/FileError.h"
#include "platform/files/FileReplace.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/Keys.h"
#include "platform/widgets/LogBox.h"
#include "submission/PendencyListing.h"
#include "submission/SubmissionTables.h"
#include "platform/widgets/WindowButtons.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>

#include <utility>

namespace submission {

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kCancelada = QStringLiteral("Geração do arquivo de envio ao KOLMA cancelada!");
const QString kEmUso = QStringLiteral("O arquivo de envio não foi gerado: o banco de dados \"ZUVOM.MDB\" está em uso "
                                      "por outro programa.");

/// How long the writer's lines may wait before the status box shows them.
constexpr qint64 kStatusBatchMs = 200;

/// The same folder, as the file system names it.
bool sameFolder(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

}  // namespace

FrmExportaTXT::FrmExportaTXT(QWidget* parent) : frame::Form(QStringLiteral("frmExportaTXT"), parent)
{
    setWindowTitle(caption());

    lblMensagem = new QLabel(QStringLiteral("Selecione a unidade de destino:"), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    // One folder chooser stands for the drive and folder lists here.
    lblMensagem->setVisible(false);
    dlbDriveDestino = new QPushButton(QStringLiteral("&Procurar..."), this);
    dlbDriveDestino->setObjectName(QStringLiteral("dlbDriveDestino"));
    lblMensagem2 = new QLabel(QStringLiteral("Selecione a pasta de destino:"), this);
    lblMensagem2->setObjectName(QStringLiteral("lblMensagem2"));
    dlbPastaSelecionada = new QLineEdit(this);
    dlbPastaSelecionada->setObjectName(QStringLiteral("dlbPastaSelecionada"));
    dlbPastaSelecionada->setReadOnly(true);
    platform::yieldWindowShortcuts(dlbPastaSelecionada);
    txtStatus = new platform::LogBox(this);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    platform::yieldWindowShortcuts(txtStatus);
    Label1 = new QLabel(QStringLiteral("Ação:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblAction = new QLabel(this);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    sscmdOk = new QPushButton(QStringLiteral("&OK"), this);
    sscmdOk->setObjectName(QStringLiteral("sscmdOk"));
    sscmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    sscmdCancelar->setObjectName(QStringLiteral("sscmdCancelar"));
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblMensagem, 0, 0, 1, 2);
    grid->addWidget(lblMensagem2, 1, 0, 1, 2);
    grid->addWidget(dlbPastaSelecionada, 2, 0);
    grid->addWidget(dlbDriveDestino, 2, 1);
    grid->addWidget(txtStatus, 3, 0, 1, 2);
    auto* action = new QHBoxLayout;
    action->addWidget(Label1);
    action->addWidget(lblAction, 1);
    grid->addLayout(action, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Picture2);
    buttons->addStretch();
    buttons->addWidget(sscmdOk);
    buttons->addWidget(sscmdCancelar);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setRowStretch(3, 1);
    resize(520, 420);

    connectHandlers();
}

void FrmExportaTXT::connectHandlers()
{
    connect(dlbDriveDestino, &QPushButton::clicked, this, &FrmExportaTXT::dlbDriveDestino_Click);
    connect(dlbPastaSelecionada, &QLineEdit::textChanged, this,
            &FrmExportaTXT::dlbPastaSelecionada_Change);
    connect(sscmdOk, &QPushButton::clicked, this, &FrmExportaTXT::sscmdOk_Click);
    connect(sscmdCancelar, &QPushButton::clicked, this, &FrmExportaTXT::sscmdCancelar_Click);
    platform::cancelOnEscape(*this, sscmdCancelar);
}

QString FrmExportaTXT::pastaEnvio()
{
    return QDir(frame::g().gProgramFolder).filePath(QStringLiteral("Envio")) + QLatin1Char('/');
}

QString FrmExportaTXT::defaultFolder()
{
    // The clerk's home folder: a folder she can write to, and where she
    // finds the file again.
    return QDir::homePath();
}

void FrmExportaTXT::formLoad()
{
    dlbPastaSelecionada->setText(defaultFolder());
    FechaRelatorioPendencias();
}

bool FrmExportaTXT::event(QEvent* event)
{
    const bool handled = frame::Form::event(event);
    // The window that hosts the form became the active one (the form gets
    // its window's activation). Only the active sub-window of the main
    // window's area is the active form there.
    if (event->type() == QEvent::WindowActivate && isLoaded() && !isUnloaded()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        const bool activeForm = sub && sub->mdiArea() ? sub->mdiArea()->activeSubWindow() == sub : isActiveWindow();
        if (activeForm)
            activateForm();
    }
    return handled;
}

void FrmExportaTXT::formActivate()
{
    // OK's work keeps its controls as it set them; the activation runs
    // again when it lets events run (its boxes, the report).
    if (m_ocupado || m_ativando)
        return;
    const QScopedValueRollback running(m_ativando, true);
    PreencheTabelas();
    setAction(QStringLiteral("Compactando banco de dados... Aguarde!"));
    platform::doEvents();
    setAction(QString());
    dlbDriveDestino->setEnabled(true);
    dlbPastaSelecionada->setEnabled(true);
    sscmdOk->setEnabled(true);
    platform::doEvents();
}

void FrmExportaTXT::closeEvent(QCloseEvent* event)
{
    // OK's work lets the events run (testing the destination, the boxes of
    // the listing, between tables): the window closes once it has ended.
    if (m_ocupado) {
        m_fecharAoTerminar = true;
        event->ignore();
        return;
    }
    frame::Form::closeEvent(event);
}

void FrmExportaTXT::appendStatus(const QString& text)
{
    // The status box takes the lines as the program writes them, and shows
    // where they end, the last line appended in view.
    txtStatus->appendText(text);
    txtStatus->scrollToEnd();
}

void FrmExportaTXT::queueLines(const QByteArray& lines)
{
    // Thousands of lines come from the writer: the box shows them a few
    // times a second, as many as have come, rather than after every table.
    // They stay in the file's bytes, read as text only where shown.
    m_statusQueued.append(lines);
    if (m_statusShown.hasExpired(kStatusBatchMs))
        showQueuedStatus();
}

void FrmExportaTXT::showQueuedStatus()
{
    if (!m_statusQueued.isEmpty()) {
        for (const QByteArray& lines : std::exchange(m_statusQueued, {}))
            txtStatus->appendCp1252(lines);
        txtStatus->scrollToEnd();
    }
    m_statusShown.start();
}

void FrmExportaTXT::appendLine(const QString& line)
{
    appendStatus(line + QStringLiteral("\r\n"));
}

void FrmExportaTXT::clearStatus()
{
    txtStatus->clear();
}

void FrmExportaTXT::setAction(const QString& text)
{
    lblAction->setText(text);
}

void FrmExportaTXT::dlbDriveDestino_Click()
{
    const std::optional<QString> chosen =
        frame::dialogs().chooseFolder(lblMensagem2->text(), mPastaSelecionada);
    if (!chosen)
        return;
    // A folder that cannot be read falls back to the first folder, silently.
    const QFileInfo info(*chosen);
    if (!info.isDir() || !info.isReadable())
        dlbPastaSelecionada->setText(defaultFolder());
    else
        dlbPastaSelecionada->setText(QDir::cleanPath(*chosen));
}

void FrmExportaTXT::dlbPastaSelecionada_Change(const QString& path)
{
    // Kept as the file system spells it: its names are case-sensitive here,
    // so the checks below ignore case instead.
    mPastaSelecionada = path;
}

void FrmExportaTXT::sscmdCancelar_Click()
{
    close();
}

void FrmExportaTXT::sscmdOk_Click()
{
    if (m_ocupado)
        return;
    m_ocupado = true;
    m_fecharAoTerminar = false;
    try {
        gera();
    } catch (const platform::RunTimeError& e) {
        // The connection itself failed (closed, unreadable): said where the
        // steps are reported.
        appendLine(platform::errorStatusLine(e));
    }
    m_ocupado = false;
    if (m_fecharAoTerminar && !isUnloaded())
        unloadForm();
}

void FrmExportaTXT::gera()
{
    // Whatever of the generation meets another program holding the
    // database, its check of the open issues included, asks in the words
    // of the file she asked for.
    const frame::CommandScope generation(frame::Command::SubmissionFile);
    if (!ValidaDestino())
        return;
    // The open forms store what was typed before the check; a value a box
    // refuses keeps them open, and that box alone speaks.
    if (!frame::DescarregaFormularios()) {
        appendLine(kCancelada);
        return;
    }
    appendLine(QStringLiteral("Verificando as informações preenchidas..."));
    switch (verificaPendencias()) {
    case Verificacao::Completa:
        VerificaPastaEnvio();
        GeraArquivoEnvio();
        break;
    case Verificacao::Pendente:
        cancela(QStringLiteral("Existem pendências que devem ser corrigidas."));
        break;
    case Verificacao::EmUso:
        cancela(kEmUso);
        break;
    case Verificacao::Falhou:
        cancela(QStringLiteral("As informações preenchidas não puderam ser verificadas."));
        break;
    case Verificacao::Recusada:
        appendLine(kCancelada);
        break;
    }
    if (!isUnloaded()) {
        // In front of the main window's other forms; the open-issue report
        // shown by the check stays in front of the main window, where the
        // clerk reads what to correct.
        raise();
        if (!TrazRelatorioPendenciasParaFrente())
            activateWindow();
    }
}

bool FrmExportaTXT::ValidaDestino()
{
    clearStatus();
    if (mPastaSelecionada.left(3).compare(QStringLiteral("A:\\"), Qt::CaseInsensitive) == 0) {
        const QString first = QStringLiteral("O KOLMA não está mais recebendo as informações do ZUVO em disquete.");
        appendLine(first);
        appendLine(kCancelada);
        frame::dialogs().message(first + QStringLiteral("\r") + kCancelada, MsgButtons::Ok,
                                 MsgIcon::Critical);
        return false;
    }
    if (!TestaUnidadeDestino(mPastaSelecionada)) {
        frame::dialogs().message(kCancelada, MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    // A root keeps its single separator; any deeper folder gets one.
    mPastaDestino = mPastaSelecionada.endsWith(QLatin1Char('/')) || mPastaSelecionada.endsWith(QLatin1Char('\\'))
        ? mPastaSelecionada
        : mPastaSelecionada + QLatin1Char('/');
    sscmdOk->setEnabled(true);
    return true;
}

bool FrmExportaTXT::TestaUnidadeDestino(const QString& pasta)
{
    setAction(QStringLiteral("Verificando a unidade selecionada..."));
    platform::doEvents();
    appendLine(QStringLiteral("Acessando a unidade selecionada..."));
    const QString teste = QDir(pasta).filePath(QStringLiteral("temp.xxx"));
    try {
        platform::TextFile::write(teste, {QStringLiteral("teste")});
        if (!QFile::remove(teste))
            throw platform::FileError(platform::FileError::PermissionDenied, {}, teste);
    } catch (const platform::FileError& e) {
        // The test file never stays on the clerk's medium, whatever made
        // the test fail (a full pen drive leaves it created but empty).
        QFile::remove(teste);
        using platform::FileError;
        switch (e.number()) {
        case 52:
        case FileError::PathNotFound:  // the folder (or the medium it was on) is gone
            appendLine(QStringLiteral("ERRO! Possível causa: Disquete não inserido na unidade"));
            break;
        case FileError::DeviceIo:
            appendLine(QStringLiteral("ERRO! Possível causa: Problema na unidade de destino"));
            break;
        case FileError::PermissionDenied:
            appendLine(QStringLiteral("ERRO! Possível causa: destino protegido contra gravação"));
            break;
        default:
            appendLine(platform::errorStatusLine(e));
            break;
        }
        return false;
    }
    dlbDriveDestino->setEnabled(false);
    return true;
}

void FrmExportaTXT::cancela(const QString& motivo)
{
    appendLine(motivo);
    appendLine(kCancelada);
    frame::dialogs().message(kCancelada, MsgButtons::Ok, MsgIcon::Critical);
}

void FrmExportaTXT::VerificaPastaEnvio()
{
    if (QFileInfo(pastaEnvio()).isDir()) {
        appendLine(QStringLiteral("Pasta 'Envio' encontrada"));
        return;
    }
    appendLine(QStringLiteral("Pasta 'Envio' não encontrada"));
    QDir().mkpath(pastaEnvio());
    appendLine(QStringLiteral("Pasta 'Envio' criada em '") + frame::g().gProgramFolder);
}

bool FrmExportaTXT::ExportaTabelas()
{
    const frame::Globals& g = frame::g();
    SubmissionWriter writer(frame::db(), gTabelas,
                            {[this](const QString& text) { setAction(text); },
                             [this](const QString& text) {
                                 // The control and error lines follow the
                                 // table lines queued before them.
                                 showQueuedStatus();
                                 appendStatus(text);
                             },
                             [this](const QByteArray& lines) { queueLines(lines); }});
    m_statusShown.start();
    try {
        m_resultado = writer.write(pastaEnvio(), g.gCodigoMunicipio, g.gAnoExercicio);
    } catch (...) {
        showQueuedStatus();
        throw;
    }
    // Every line the writer gave stands in the box when it returns.
    showQueuedStatus();
    mNomeArquivo = writer.fileName();
    m_falha = writer.error();
    return m_resultado == SubmissionWriter::Result::Written || m_resultado == SubmissionWriter::Result::Unconfirmed;
}

void FrmExportaTXT::GeraArquivoEnvio()
{
    clearStatus();
    dlbDriveDestino->setEnabled(false);
    sscmdOk->setEnabled(false);
    bool gerado = ExportaTabelas();
    // Another program took the database while the tables were read: no
    // file was made (the writer leaves none behind a failure). The clerk
    // closes it and the whole file is written again, or gives it up.
    while (!gerado && m_resultado == SubmissionWriter::Result::Failed && m_falha
           && m_falha->number() == platform::ErrorNumbers::FileInUse) {
        if (!frame::askToRepeatInUse(frame::Command::SubmissionFile, m_falha->refused())) {
            cancela(kEmUso);
            return;
        }
        clearStatus();
        gerado = ExportaTabelas();
    }

    if (!gerado) {
        if (m_resultado == SubmissionWriter::Result::Overflow) {
            // A file too large for its control number is no empty file.
            frame::dialogs().message(
                QStringLiteral("O número de controle do arquivo de envio ultrapassou o limite "
                               "permitido; o arquivo não foi gerado.\r")
                    + kCancelada,
                MsgButtons::Ok, MsgIcon::Critical);
        } else if (m_resultado == SubmissionWriter::Result::Failed && m_falha) {
            // A failed generation is no lack of data: the box says it failed,
            // why, and where the clerk must act.
            const QStringList linhas = QStringList{QStringLiteral("O arquivo de envio não foi gerado."),
                                                   platform::errorStatusLine(*m_falha)}
                + platform::errorAdvice(*m_falha) + QStringList{kCancelada};
            frame::dialogs().message(linhas.join(QLatin1Char('\r')), MsgButtons::Ok, MsgIcon::Critical);
        } else {
            frame::dialogs().message(QStringLiteral("Nenhum dado a exportar!"), MsgButtons::Ok,
                                     MsgIcon::Exclamation);
        }
        return;
    }

    // The file the clerk is given is whole and bears its name; whether the
    // disk confirmed that name is told when it did not.
    std::optional<platform::RunTimeError> naoConfirmado;
    if (m_resultado == SubmissionWriter::Result::Unconfirmed)
        naoConfirmado = m_falha;
    if (!sameFolder(mPastaDestino, pastaEnvio())) {
        setAction(QStringLiteral("Copiando arquivo para o disquete..."));
        clearStatus();
        platform::doEvents();
        const QString origem = pastaEnvio() + mNomeArquivo;
        const QString destino = QDir(mPastaDestino).filePath(mNomeArquivo);
        // A file of the same name there is replaced in one step, so a
        // failed copy leaves it as it was. The copy is what the clerk
        // delivers: what the disk confirmed of the one in "Envio" no
        // longer matters once it is made.
        QString erro;
        naoConfirmado.reset();
        try {
            try {
                platform::replaceFile(origem, destino);
            } catch (const platform::ReplacedUnconfirmed& e) {
                naoConfirmado = e;
            }
            if (!QFile::remove(origem))
                erro = QStringLiteral("o arquivo não pôde ser removido da pasta 'Envio'");
        } catch (const platform::RunTimeError& e) {
            erro = e.description();
        }
        if (!erro.isEmpty()) {
            // No success message: the file stays in "Envio", the status box
            // says what failed.
            appendLine(QStringLiteral("ERRO! Não foi possível copiar o arquivo para a pasta %1: %2")
                           .arg(mPastaDestino, erro));
            return;
        }
    }
    if (naoConfirmado) {
        const QStringList linhas =
            QStringList{QStringLiteral("O arquivo de envio foi gerado, mas o disco não confirmou a gravação."),
                        platform::errorStatusLine(*naoConfirmado)}
            + platform::errorAdvice(*naoConfirmado)
            + QStringList{QStringLiteral("Verifique o disco e gere o arquivo novamente.")};
        frame::dialogs().message(linhas.join(QLatin1Char('\r')), MsgButtons::Ok, MsgIcon::Exclamation);
    } else {
        frame::dialogs().message(QStringLiteral("Arquivo de envio gerado com sucesso!"), MsgButtons::Ok,
                                 MsgIcon::Information);
    }
    unloadForm();
}

}  // namespace submission
