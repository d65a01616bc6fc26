#pragma once

#include "frame/Form.h"
#include "submission/SubmissionWriter.h"

#include <QElapsedTimer>
#include <QByteArray>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class LogBox;
}

namespace submission {

/// Generation of the submission file for KOLMA: the user picks the
/// destination folder and presses OK; the destination is tested, the
/// listing of open issues must find nothing, the file is written into the
/// folder "Envio" of the program folder and copied into the destination.
/// Every step is reported in the status box and the action line.
class FrmExportaTXT final : public frame::Form {
    Q_OBJECT

public:
    explicit FrmExportaTXT(QWidget* parent = nullptr);

    static QString caption() { return QStringLiteral("Geração do arquivo de envio ao KOLMA"); }
    /// The program folder's "Envio" folder, with its trailing separator.
    static QString pastaEnvio();

    QString mPastaSelecionada;
    QString mPastaDestino;
    QString mNomeArquivo;

    /// Writes the submission file into "Envio"; true when it is complete.
    bool ExportaTabelas();
    bool ValidaDestino();
    bool TestaUnidadeDestino(const QString& pasta);
    void VerificaPastaEnvio();
    void GeraArquivoEnvio();

    void dlbDriveDestino_Click();
    void dlbPastaSelecionada_Change(const QString& path);
    void sscmdOk_Click();
    void sscmdCancelar_Click();

protected:
    void formLoad() override;
    void formActivate() override;
    /// Runs the activation each time the form becomes the active window:
    /// its window becoming active again (the clerk coming back from the
    /// open-issue report or another window) with the form the active one in
    /// it.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectHandlers();
    void gera();
    /// The generation stops: why and that it was cancelled, in the status
    /// box and in a box.
    void cancela(const QString& motivo);
    void appendStatus(const QString& text);
    void queueLines(const QByteArray& lines);
    void showQueuedStatus();
    void appendLine(const QString& line);
    void clearStatus();
    void setAction(const QString& text);
    static QString defaultFolder();

    QLabel* lblMensagem = nullptr;
    QPushButton* dlbDriveDestino = nullptr;
    QLabel* lblMensagem2 = nullptr;
    QLineEdit* dlbPastaSelecionada = nullptr;
    platform::LogBox* txtStatus = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblAction = nullptr;
    QPushButton* sscmdOk = nullptr;
    QPushButton* sscmdCancelar = nullptr;
    QLabel* Picture2 = nullptr;

    SubmissionWriter::Result m_resultado = SubmissionWriter::Result::NoData;
    std::optional<platform::RunTimeError> m_falha;
    bool m_ocupado = false;          // OK's work is running (it lets events run)
    bool m_fecharAoTerminar = false;  // the user closed the window meanwhile
    bool m_ativando = false;          // the activation is running (it lets events run)
    /// The writer's status text not shown yet, and since when the box was
    /// last filled: the box takes the lines in batches, not table by table.
    QList<QByteArray> m_statusQueued;
    QElapsedTimer m_statusShown;
};

}  // namespace submission
