#pragma once

namespace frame {
class Procedure;
}

namespace administrative {

struct AdministrativoRow;

/// Reads the general-data row (never created here: without it page 2 stays
/// empty) and the economic-financial row (created with its keys when
/// missing). False when the procedure was told to leave.
bool carregaAdministrativo(frame::Procedure& proc, AdministrativoRow& row);
/// Stores the seven fields of the responsible person and the eight figures
/// of the administration, the counts as numbers ("1.234" is 1234), in one
/// transaction of the procedure.
bool gravaAdministrativo(frame::Procedure& proc, const AdministrativoRow& row);

}  // namespace administrative
