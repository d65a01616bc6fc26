#pragma once

#include <QStringList>

namespace submission {

/// Lines of the registered forms of the current municipality and exercise
/// never opened: the body's name, " - " and the form's title, or the title
/// alone when the body has no name; by body type, sequence and order.
QStringList formulariosNaoAcessados();

/// What still stands between the questionnaire and its submission: closes
/// every questionnaire form (so each saves and rewrites its open issues),
/// lists the forms never opened, and shows the open-issue report. True only
/// when no form is left unopened and no open issue is recorded.
bool VisualizaPendencias();

}  // namespace submission
