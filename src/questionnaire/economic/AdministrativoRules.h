#pragma once

#include "frame/FormRegistry.h"

#include <QList>
#include <QString>

namespace administrative {

struct AdministrativoRow;

/// The form's open issues: the responsible person's name, job title and
/// area code, and at least one telephone (the fax does not count).
QList<frame::OpenIssue> verificaAdministrativo(const AdministrativoRow& row);

/// A telephone box's text on leaving it: a whole number is written
/// "####-####" (the last four digits after the hyphen, no leading zeros:
/// "01234567" gives "123-4567"); a text that is no whole number stays as it
/// is; a result without a digit ("0", nothing) becomes empty.
QString formataFone(const QString& text);

}  // namespace administrative
