#include "submission/PendencyListing.h"

#include "frame/Connection.h"
#include "frame/ErrorClassifier.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/dialogs/DialogService.h"
#include "platform/errors/RunTimeError.h"
#include "platform/widgets/WindowButtons.h"
#include "printing/ReportPreview.h"
#include "submission/PendencyReport.h"

#include <QPointer>
#include <QWindow>

namespace submission {

using platform::MsgButtons;
using platform::MsgIcon;

QStringList formulariosNaoAcessados()
{
    const frame::Globals& g = frame::g();
    QStringList lines;
    platform::RecordSet rs = frame::db().query(
        QStringLiteral("SELECT f.NomeFormulario, o.RazaoOrgao FROM Formularios f "
                       "LEFT JOIN OrgaoInformacao o ON o.CodigoMunicipio = f.CodigoMunicipio "
                       "AND o.AnoExercicio = f.AnoExercicio AND o.CodigoTipoOrgao = f.CodigoTipoOrgao "
                       "AND o.SequenciaOrgao = f.SequenciaOrgao "
                       "WHERE f.CodigoMunicipio = ? AND f.AnoExercicio = ? AND f.FoiCarregado = 'N' "
                       "ORDER BY f.CodigoTipoOrgao, f.SequenciaOrgao, f.NumeroOrdem"),
        {g.gCodigoMunicipio, g.gAnoExercicio});
    while (!rs.eof()) {
        const QString title = rs.text(QStringLiteral("NomeFormulario"));
        if (rs.isNull(QStringLiteral("RazaoOrgao")))
            lines << title;
        else
            lines << rs.text(QStringLiteral("RazaoOrgao")) + QStringLiteral(" - ") + title;
        rs.moveNext();
    }
    return lines;
}

namespace {

QPointer<printing::ReportPreview>& janelaRelatorio()
{
    static QPointer<printing::ReportPreview> window;
    return window;
}

/// The main window's work area on the screen, where the report stands;
/// empty without a main window shown.
QRect areaDeTrabalho()
{
    frame::MdiZUVO* main = frame::MdiZUVO::instance();
    QWidget* area = main ? main->workArea() : nullptr;
    if (!area || !area->isVisible())
        return {};
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

/// Places the report, its frame included, inside the main window's work
/// area, clear of the main window's menu and tool bar: at the area's top
/// and right, so the form that opened it (at the area's top left) stays in
/// view beside it as far as there is room, and no taller or wider than
/// the area. `frame` is the room the window manager's frame takes around it.
void colocaNaAreaDeTrabalho(QWidget& report, const QMargins& frame)
{
    const QRect area = areaDeTrabalho();
    if (area.isEmpty())
        return;
    const QSize room = area.size().shrunkBy(frame);
    const QSize size = report.size().boundedTo(room).expandedTo(report.minimumSize());
    report.resize(size);
    // A window's position is that of its frame.
    report.move(area.right() + 1 - (size.width() + frame.left() + frame.right()), area.top());
}

/// Puts the report right once the window manager has framed it (its frame
/// is known only then), the first time it is shown.
class PlacedOnceFramed final : public QObject {
public:
    explicit PlacedOnceFramed(QWidget& report) : QObject(&report), m_report(report)
    {
        report.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_report.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            colocaNaAreaDeTrabalho(m_report, m_report.windowHandle()->frameMargins());
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_report;
};

/// Shows the report built anew from the rows of this moment, as a window of
/// its own over the main window's work area, in front and taking the keys,
/// so the clerk reads it at once and Escape closes it; it is not modal, and
/// what the clerk opens next in the main window comes in front of it. It
/// goes away with the main window.
void mostraRelatorio(printing::BandedReport report)
{
    FechaRelatorioPendencias();
    frame::MdiZUVO* main = frame::MdiZUVO::instance();
    auto* preview = new printing::ReportPreview(std::move(report), PendencyReport::caption(), main);
    preview->setObjectName(QStringLiteral("dtrptPendencias"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    janelaRelatorio() = preview;
    // Framed as the main window is framed, until its own frame is known.
    QMargins frame;
    if (main && main->windowHandle())
        frame = main->windowHandle()->frameMargins();
    colocaNaAreaDeTrabalho(*preview, frame);
    preview->winId();
    new PlacedOnceFramed(*preview);
    platform::bringForward(*preview);
}

/// What the check finds in the database, read before anything is shown.
struct Levantamento {
    QStringList naoAcessados;
    int abertas = 0;
    QList<PendencyReport::Group> grupos;
};

/// Every reading of the check, so that one repeated after the database was
/// in use shows nothing twice.
Levantamento levantaPendencias()
{
    const frame::Globals& g = frame::g();
    Levantamento lido;
    lido.naoAcessados = formulariosNaoAcessados();
    lido.abertas = frame::db()
                       .scalar(QStringLiteral("SELECT count(*) FROM Pendencias "
                                              "WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                                              "AND Descricao <> 'Dados OK'"),
                               {g.gCodigoMunicipio, g.gAnoExercicio})
                       .toInt();
    // The report owns copies of the rows, so closing it releases nothing
    // anyone else uses.
    if (lido.abertas > 0)
        lido.grupos = PendencyReport::read(frame::db(), g.gCodigoMunicipio, g.gAnoExercicio);
    return lido;
}

/// Tells what the check found: the forms never opened, then the report of
/// the open issues or that there is none. True when nothing is left.
bool mostraPendencias(const Levantamento& lido)
{
    const frame::Globals& g = frame::g();
    if (!lido.naoAcessados.isEmpty()) {
        QString text;
        for (const QString& line : lido.naoAcessados)
            text += line + QStringLiteral("\r\n");
        frame::dialogs().message(
            text, MsgButtons::Ok, MsgIcon::Information,
            QStringLiteral("Relação das telas de preenchimento obrigatório ainda não acessadas"));
    }
    if (lido.abertas > 0) {
        frame::dialogs().message(
            QStringLiteral("ATENÇÃO: Para sua ciência, o relatório a seguir exibe as pendências "
                           "verificadas apenas nas telas acessadas até o momento!"),
            MsgButtons::Ok, MsgIcon::Exclamation);
        mostraRelatorio(PendencyReport::build(lido.grupos, g.gNomeMunicipio, g.gAnoExercicio, frame::today()));
    } else {
        FechaRelatorioPendencias();
        frame::dialogs().message(
            QStringLiteral("Nenhuma pendência foi verificada nas informações preenchidas!"),
            MsgButtons::Ok, MsgIcon::Information);
    }
    return lido.naoAcessados.isEmpty() && lido.abertas == 0;
}

}  // namespace

printing::ReportPreview* RelatorioPendencias()
{
    return janelaRelatorio().data();
}

bool TrazRelatorioPendenciasParaFrente()
{
    printing::ReportPreview* window = janelaRelatorio().data();
    if (!window)
        return false;
    platform::bringForward(*window);
    return true;
}

void FechaRelatorioPendencias()
{
    if (printing::ReportPreview* window = janelaRelatorio().data()) {
        // Forgotten first, so that nothing reaches it once it is closed; the
        // event loop deletes it once whatever runs now (its own handlers
        // among them) has let go of it.
        janelaRelatorio() = nullptr;
        window->close();
        window->deleteLater();
    }
}

Verificacao verificaPendencias()
{
    // A value refused in an open form keeps the forms open, and nothing is
    // listed: the box has told the clerk.
    if (!frame::DescarregaFormularios())
        return Verificacao::Recusada;
    Levantamento lido;
    try {
        if (!frame::repeatWhileInUse([&] { lido = levantaPendencias(); }, frame::Command::OpenIssueCheck))
            return Verificacao::EmUso;
    } catch (const platform::DbError& e) {
        // Without the listing nothing can be said to be complete. A
        // database replaced under the program is named as everywhere else,
        // with the journal of its interrupted save set aside and told.
        if (e.number() == platform::ErrorNumbers::FileReplaced)
            frame::reportDatabaseReplaced();
        else
            frame::dialogs().message(platform::errorStatusLine(e), MsgButtons::Ok, MsgIcon::Critical);
        return Verificacao::Falhou;
    }
    return mostraPendencias(lido) ? Verificacao::Completa : Verificacao::Pendente;
}

bool VisualizaPendencias()
{
    return verificaPendencias() == Verificacao::Completa;
}

}  // namespace submission
