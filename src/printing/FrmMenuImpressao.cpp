/*
 * Builds the print menu, fills its four annex lists from OrgaoInformacao by body type code, and on
 * OK sends each checked part and each selected body through imprimeRelatorio. imprimeRelatorio
 * opens the report file in the program folder, hands a ReportWriter over it to the part's writer,
 * closes the file and shows it in a modal preview, returning only once the preview has closed.
 * Each step runs inside a frame::Procedure, and a failing step ends that report. The Incompleto
 * choice and a cancellation while the database was in use decide whether a half-written file is
 * deleted instead of shown.
 */
#include "printing/FrmMenuImpressao.h"

#include "frame/ErrorClassifier.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/RichTextBox.h"
#include "printing/AdministrativeReport.h"
#include "printing/BodyReport.h"
#include "printing/EconomicReport.h"
#include "printing/FrmPreviewRelatorio.h"
#include "printing/GeneralDataReport.h"
#include "printing/ReportWriter.h"
#include "platform/widgets/WindowButtons.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace printing {

FrmMenuImpressao::FrmMenuImpressao(QWidget* parent) : frame::Form(QStringLiteral("frmMenuImpressao"), parent)
{
    setWindowTitle(caption());

    // Indices 0 to 2 are the three questionnaire parts, 3 the Prefeitura (type 01) and 4 the
    // Câmara (type 02). sscmdOk_Click tests them by these indices.
    const QStringList parts = {
        QStringLiteral("1 - Dados Gerais"),
        QStringLiteral("2 - Aspectos Econômico-Financeiros"),
        QStringLiteral("3 - Aspectos Administrativos"),
        QStringLiteral("Prefeitura"),
        QStringLiteral("Câmara Municipal"),
    };
    for (int index = 0; index < parts.size(); ++index)
        chkParteQuestionario.add(index, new platform::CheckBox(parts.at(index), this));

    const auto list = [this](const char* name) {
        auto* box = new platform::ListBox(this);
        box->setObjectName(QLatin1String(name));
        // Several bodies of one type can be chosen, and each chosen body gets its own report.
        box->setMultiSelect(true);
        return box;
    };
    const auto label = [this](const char* name, const QString& text) {
        auto* caption = new QLabel(text, this);
        caption->setObjectName(QLatin1String(name));
        return caption;
    };
    Label2 = label("Label2", QStringLiteral("Anexo I - Autarquias"));
    lstAutarquia = list("lstAutarquia");
    Label3 = label("Label3", QStringLiteral("Anexo II - Economias Mistas"));
    lstSociedade = list("lstSociedade");
    Label4 = label("Label4", QStringLiteral("Anexo II - Empresas Públicas"));
    lstEmpresa = list("lstEmpresa");
    Label5 = label("Label5", QStringLiteral("Anexo II - Fundações"));
    lstFundacao = list("lstFundacao");
    Label2->setBuddy(lstAutarquia);
    Label3->setBuddy(lstSociedade);
    Label4->setBuddy(lstEmpresa);
    Label5->setBuddy(lstFundacao);
    sscmdOk = new QPushButton(QStringLiteral("&OK"), this);
    sscmdOk->setObjectName(QStringLiteral("sscmdOk"));
    sscmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    sscmdCancelar->setObjectName(QStringLiteral("sscmdCancelar"));

    auto* grid = new QGridLayout;
    for (int index = 0; index < 3; ++index)
        grid->addWidget(chkParteQuestionario[index], index, 0);
    grid->addWidget(chkParteQuestionario[3], 0, 1);
    grid->addWidget(chkParteQuestionario[4], 1, 1);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(lstAutarquia, 4, 0);
    grid->addWidget(Label4, 3, 1);
    grid->addWidget(lstEmpresa, 4, 1);
    grid->addWidget(Label3, 5, 0);
    grid->addWidget(lstSociedade, 6, 0);
    grid->addWidget(Label5, 5, 1);
    grid->addWidget(lstFundacao, 6, 1);
    grid->setRowMinimumHeight(2, 8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sscmdOk);
    buttons->addWidget(sscmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Room for a body's whole name (50 characters) in each list.
    const int nameWidth = lstAutarquia->fontMetrics().horizontalAdvance(QString(52, QLatin1Char('M')));
    for (platform::ListBox* box : {lstAutarquia, lstSociedade, lstEmpresa, lstFundacao})
        box->setMinimumWidth(nameWidth);

    connectHandlers();
}

void FrmMenuImpressao::connectHandlers()
{
    connect(sscmdOk, &QPushButton::clicked, this, &FrmMenuImpressao::sscmdOk_Click);
    connect(sscmdCancelar, &QPushButton::clicked, this, &FrmMenuImpressao::sscmdCancelar_Click);
    // Escape works as the Cancel button.
    platform::cancelOnEscape(*this, sscmdCancelar);
}

void FrmMenuImpressao::formLoad()
{
    // The four lists are one reading: a failure is told once, and a menu
    // whose reading was given up while another program held the database
    // would offer only part of the bodies, so it does not open.
    frame::Procedure proc(formName());
    // Each list is filled only for its own body type code, and the same codes are paired with the
    // lists again in sscmdOk_Click.
    preencheLista(proc, lstAutarquia, QStringLiteral("03"));
    preencheLista(proc, lstSociedade, QStringLiteral("04"));
    preencheLista(proc, lstFundacao, QStringLiteral("05"));
    preencheLista(proc, lstEmpresa, QStringLiteral("06"));
    // Only a cancellation with the database in use closes the menu; after any other failure it
    // stays open with what was read.
    if (proc.cancelledFailure() == platform::ErrorNumbers::FileInUse)
        unloadForm();
}

void FrmMenuImpressao::preencheLista(frame::Procedure& proc, platform::ListBox* list, const QString& codigoTipoOrgao)
{
    const frame::Globals& globals = frame::g();
    proc.run([&] {
        platform::RecordSet rs = frame::db().query(QStringLiteral("SELECT * FROM OrgaoInformacao "
                                                                  "WHERE OrgaoInformacao.CodigoMunicipio = ? "
                                                                  "AND OrgaoInformacao.AnoExercicio = ? "
                                                                  "AND OrgaoInformacao.CodigoTipoOrgao = ?"),
                                                   {globals.gCodigoMunicipio, globals.gAnoExercicio, codigoTipoOrgao});
        // Each item keeps SequenciaOrgao as an integer; printing pads it back to three digits.
        for (; !rs.eof(); rs.moveNext()) {
            // A body stored without a name is an empty entry.
            list->addItem(rs.text(QStringLiteral("RazaoOrgao")),
                          rs.text(QStringLiteral("SequenciaOrgao")).toInt());
        }
    });
}

void FrmMenuImpressao::sscmdOk_Click()
{
    const frame::CommandScope printing(frame::Command::Print);
    if (chkParteQuestionario[0]->value())
        ImprimeDadosGerais();
    if (chkParteQuestionario[1]->value())
        ImprimeEconomicoFinanceiro();
    if (chkParteQuestionario[2]->value())
        ImprimeAdministrativo();
    // The Prefeitura and the Câmara are always printed with sequence 001.
    if (chkParteQuestionario[3]->value())
        ImprimeOrgao(QStringLiteral("01"), QStringLiteral("001"));
    if (chkParteQuestionario[4]->value())
        ImprimeOrgao(QStringLiteral("02"), QStringLiteral("001"));
    // Bodies print in this order (autarquias, economias mistas, fundações, empresas), not in the
    // order the lists are laid out.
    const std::pair<platform::ListBox*, QString> annex[] = {
        {lstAutarquia, QStringLiteral("03")},
        {lstSociedade, QStringLiteral("04")},
        {lstFundacao, QStringLiteral("05")},
        {lstEmpresa, QStringLiteral("06")},
    };
    for (const auto& [list, codigoTipoOrgao] : annex) {
        for (int index = 0; index < list->listCount(); ++index) {
            // The menu may have been closed from a preview's wake.
            if (isUnloaded())
                return;
            if (list->selected(index))
                ImprimeOrgao(codigoTipoOrgao, QStringLiteral("%1").arg(list->itemData(index), 3, 10, QLatin1Char('0')));
        }
    }
}

void FrmMenuImpressao::sscmdCancelar_Click()
{
    unloadForm();
}

void FrmMenuImpressao::ImprimeDadosGerais()
{
    imprimeRelatorio(QStringLiteral("ZUVO - Dados Gerais.txt"), GravaDadosGerais);
}

void FrmMenuImpressao::ImprimeEconomicoFinanceiro()
{
    // Up to 2008 the full part; from 2009 the shorter one of its own form.
    imprimeRelatorio(QStringLiteral("ZUVO - Economico.txt"), frame::g().gAnoExercicio.toInt() <= 2008
                                                                 ? GravaEconomicoFinanceiro
                                                                 : GravaEconomicoFinanceiroApos2009);
}

void FrmMenuImpressao::ImprimeAdministrativo()
{
    imprimeRelatorio(QStringLiteral("ZUVO - Administrativo.txt"), GravaAdministrativo);
}

void FrmMenuImpressao::ImprimeOrgao(const QString& codigoTipoOrgao, const QString& sequenciaOrgao)
{
    // A body report left early is not shown: the next body follows.
    imprimeRelatorio(
        QStringLiteral("ZUVO - Anexos.txt"),
        [&](ReportWriter& out) { GravaOrgao(out, codigoTipoOrgao, sequenciaOrgao); }, Incompleto::Apaga);
}

void FrmMenuImpressao::imprimeRelatorio(const QString& fileName, const std::function<void(ReportWriter&)>& writer,
                                        Incompleto incompleto)
{
    // Every body report reuses the same file name, which works because each one is previewed and
    // closed before the next is written.
    const QString path = QDir(frame::g().gProgramFolder).filePath(fileName);
    frame::Procedure proc(formName());
    platform::TextFile file;
    // A report that is not shown leaves no file behind for a later preview.
    const auto apaga = [&] {
        if (incompleto != Incompleto::Apaga)
            return;
        frame::Procedure cleanup(formName());
        cleanup.run([&] { file.close(); });
        cleanup.run([&] { apagaArquivoRelatorio(path); });
    };
    // A file that failed to open is still cleaned up when Apaga was asked for.
    if (!proc.run([&] { file.open(path, platform::TextFile::Mode::Output); })) {
        apaga();
        return;
    }
    QString title;
    bool left = false;
    {
        // A part whose writer leaves keeps what it wrote: the file is still
        // shown.
        frame::Procedure writing(formName());
        ReportWriter out(file, writing);
        writer(out);
        // The caption and the left-early state are read while the writer still exists; the caption
        // becomes the preview title.
        title = out.caption();
        left = out.left();
        // Given up while another program held the database, it holds only
        // what was read before: half a report, never shown.
        if (writing.cancelledFailure() == platform::ErrorNumbers::FileInUse)
            incompleto = Incompleto::Apaga;
    }
    // A writer that left early under Mostra goes on to be closed and shown with its partial lines.
    if (left && incompleto == Incompleto::Apaga) {
        apaga();
        return;
    }
    // A failed close deletes the file only under Apaga; otherwise the report is simply not shown.
    if (!proc.run([&] { file.close(); })) {
        apaga();
        return;
    }
    // Owned by the main window, the preview stays in front of it.
    auto* preview = new FrmPreviewRelatorio(frame::MdiZUVO::instance());
    // The preview is loaded before its title and file path are set.
    preview->ensureLoaded();
    preview->setWindowTitle(title);
    // The preview uses this path to delete the file when it closes.
    preview->CaminhoArquivo = path;
    if (!proc.run([&] { preview->relatorio()->loadFile(path); })) {
        // A preview that could not load the file is unloaded without being shown.
        preview->unloadForm();
        return;
    }
    // The modal preview blocks, so the next chosen report waits until this one is closed.
    frame::FormManager::instance().showModal(preview);
}

}  // namespace printing
