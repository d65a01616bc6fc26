#pragma once

#include <QStringList>

namespace printing {
class ReportPreview;
}

namespace submission {

/// Lines of the registered forms of the current municipality and exercise
/// never opened: the body's name, " - " and the form's title, or the title
/// alone when the body has no name; by body type, sequence and order.
QStringList formulariosNaoAcessados();

/// What the check of the questionnaire found.
enum class Verificacao {
    Completa,  // no form left unopened, no open issue recorded
    Pendente,  // forms never opened or open issues, told and shown
    EmUso,     // another program held the database and the clerk gave the check up
    Falhou,    // the database could not be read; the box said why
    Recusada,  // a value a box refused kept the forms open; the box said so
};

/// What still stands between the questionnaire and its submission: closes
/// every questionnaire form (so each saves and rewrites its open issues),
/// reads what is left, lists the forms never opened, and shows the
/// open-issue report in a window of its own (not modal), built anew each
/// time. While another program holds the database the clerk is asked to
/// close it and repeat (frame::repeatWhileInUse); nothing is shown of a
/// check given up. Recusada, with nothing listed, when a value a box
/// refused kept the forms open.
Verificacao verificaPendencias();
/// True only when verificaPendencias found it complete.
bool VisualizaPendencias();

/// The open-issue report window while it is open (its caption is
/// "ZUVO - Pendências Verificadas"), otherwise null.
printing::ReportPreview* RelatorioPendencias();
/// Brings the open-issue report window forward, the one the keys go to;
/// false when it is not open.
bool TrazRelatorioPendenciasParaFrente();
/// Closes the open-issue report window if it is open.
void FechaRelatorioPendencias();

}  // namespace submission
