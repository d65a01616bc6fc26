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

/// What still stands between the questionnaire and its submission: closes
/// every questionnaire form (so each saves and rewrites its open issues),
/// lists the forms never opened, and shows the open-issue report in a
/// window of its own (not modal), built anew each time. True only
/// when no form is left unopened and no open issue is recorded. False,
/// with nothing listed, when a value a box refused kept the forms open.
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
