/*
 * Shows a report file in a preview form, prints it on a shared printer as often as asked, and
 * deletes the file when the form unloads. The caller sets CaminhoArquivo before the form is used.
 * Each click on the print button reads that file afresh and builds a heading from the global
 * municipality name, exercise year and today's date. It then hands the lines to ReportPrinter over
 * a LinePrinter on impressora(). A printer error becomes a warning and leaves the form open, while
 * any other failure goes to proc.run; printing and setup share one QPrinter, so a setup made here
 * holds for the next print.
 */
#include "printing/FrmPreviewRelatorio.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/dialogs/DialogService.h"
#include "platform/errors/RunTimeError.h"
#include "platform/files/FileError.h"
#include "platform/files/TextFile.h"
#include "platform/print/LinePrinter.h"
#include "platform/widgets/RichTextBox.h"
#include "printing/ReportPrinter.h"
#include "platform/widgets/WindowButtons.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace printing {

namespace {

const QString kFormName = QStringLiteral("frmPreviewRelatorio");

/// A printer that cannot take the job: the clerk is told and may set up
/// another one or try again; the preview stays open.
void avisaImpressoraIndisponivel(const platform::RunTimeError& failure)
{
    // The parts of the message are joined with "\r\r", and the printer's detail is added only when
    // the error carries one.
    QString text = QStringLiteral("Não foi possível imprimir o relatório: a impressora não está "
                                  "disponível ou não está pronta.");
    if (!failure.detail().isEmpty())
        text += QStringLiteral("\r\rImpressora: ") + failure.detail();
    text += QStringLiteral("\r\rVerifique a impressora ou escolha outra em \"Configurar impressora...\" "
                           "e imprima de novo.");
    frame::dialogs().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                             platform::applicationTitle());
}

}  // namespace

FrmPreviewRelatorio::FrmPreviewRelatorio(QWidget* parent) : frame::Form(kFormName, parent)
{
    // A window of its own, owned by the window given (the main window): the
    // desktop keeps it in front of its owner.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    rtfRelatorio = new platform::RichTextBox(this);
    rtfRelatorio->setObjectName(QStringLiteral("rtfRelatorio"));
    sscmdOk = new QPushButton(QStringLiteral("&Imprimir"), this);
    sscmdOk->setObjectName(QStringLiteral("sscmdOk"));
    sscmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    sscmdCancelar->setObjectName(QStringLiteral("sscmdCancelar"));
    sscmdConfigurar = new QPushButton(QStringLiteral("Con&figurar impressora..."), this);
    sscmdConfigurar->setObjectName(QStringLiteral("sscmdConfigurar"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sscmdOk);
    buttons->addWidget(sscmdCancelar);
    buttons->addStretch();
    buttons->addWidget(sscmdConfigurar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rtfRelatorio, 1);
    layout->addLayout(buttons);
    // Eighty columns of the report and a good part of a page.
    const int columns = rtfRelatorio->fontMetrics().horizontalAdvance(QString(92, QLatin1Char('M')));
    resize(columns + 40, 640);

    connectHandlers();
}

void FrmPreviewRelatorio::connectHandlers()
{
    connect(sscmdOk, &QPushButton::clicked, this, &FrmPreviewRelatorio::sscmdOk_Click);
    connect(sscmdCancelar, &QPushButton::clicked, this, &FrmPreviewRelatorio::sscmdCancelar_Click);
    // Escape, Ctrl+F4 and Ctrl+W close the preview through "Cancelar", as
    // its click does.
    platform::cancelOnEscape(*this, sscmdCancelar);
    platform::closeOnKeys(*this, sscmdCancelar);
    connect(sscmdConfigurar, &QPushButton::clicked, this, &FrmPreviewRelatorio::sscmdConfigurar_Click);
}

QPrinter& FrmPreviewRelatorio::impressora()
{
    if (frame::MdiZUVO* window = frame::MdiZUVO::instance())
        return window->printer();
    // This printer is created on first use while there is no main window and lasts for the rest of
    // the program, so a setup made on it holds for later previews.
    static QPrinter own(QPrinter::HighResolution);
    return own;
}

void FrmPreviewRelatorio::sscmdOk_Click()
{
    const frame::CommandScope printing(frame::Command::Print);
    frame::Procedure proc(kFormName);
    QStringList lines;
    // All lines are read before any printer is touched; when proc.run reports the read as failed,
    // the click ends here and nothing is printed.
    if (!proc.run([&] { lines = platform::TextFile::readLines(CaminhoArquivo); }))
        return;
    const frame::Globals& globals = frame::g();
    const ReportPrinter::Heading heading{globals.gNomeMunicipio, globals.gAnoExercicio, frame::today()};
    proc.run([&] {
        try {
            // The printer is built inside the try, so a PrinterError raised while building it or
            // while printing gets the same warning.
            platform::LinePrinter printer(impressora());
            ReportPrinter(printer, heading).print(lines);
        } catch (const platform::RunTimeError& failure) {
            // Only the printer error becomes a warning; any other run-time error is rethrown to
            // proc.run.
            if (failure.number() != platform::RunTimeError::PrinterError)
                throw;
            avisaImpressoraIndisponivel(failure);
        }
    });
}

void FrmPreviewRelatorio::sscmdCancelar_Click()
{
    unloadForm();
}

void FrmPreviewRelatorio::sscmdConfigurar_Click()
{
    frame::dialogs().printerSetup(impressora());
}

void FrmPreviewRelatorio::formUnload()
{
    // Nothing is deleted when no file was given; a failed delete is handed to proc.run instead of
    // escaping the unload.
    if (CaminhoArquivo.isEmpty())
        return;
    frame::Procedure proc(kFormName);
    proc.run([&] { apagaArquivoRelatorio(CaminhoArquivo); });
}

void apagaArquivoRelatorio(const QString& path)
{
    QFile file(path);
    // A file that is already gone is not an error; a file that exists but cannot be removed throws
    // with Qt's error text and the path.
    if (file.exists() && !file.remove())
        throw platform::FileError(platform::FileError::PermissionDenied, file.errorString(), path);
}

}  // namespace printing
