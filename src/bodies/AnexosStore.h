#pragma once

#include <QDate>
#include <QString>

namespace frame {
class Procedure;
}

/// The store of an annexed body's identification: its row, its own fiscal
/// year and, for a body that does not exist yet, its five registry rows.
namespace bodies {

/// What the annexed body form stores: the name and objective as typed
/// (untrimmed) and the first and last day of the body's fiscal year.
struct AnexoRow {
    QString razaoOrgao;
    QString objetivoOrgao;
    QDate inicioExercicio;
    QDate finalExercicio;
};

/// Whether the row may be stored: a name and an objective that are not
/// blank once trimmed.
bool anexoInformado(const AnexoRow& row);

/// Stores the current body (municipality, exercise, body type and sequence
/// of the globals) inside the transaction the procedure holds open, each
/// statement nested in a transaction of its own. A new body gets its row,
/// its fiscal-year row and its five registry rows, numbered on from the
/// highest of the municipality and exercise in the order of
/// frame::annexedBodyRegistryTitles(); an existing body gets its name and
/// objective rewritten and its fiscal-year row replaced. False when the
/// procedure was told to leave.
bool gravaOrgaoAnexo(frame::Procedure& proc, const AnexoRow& row, bool novo);

}  // namespace bodies
