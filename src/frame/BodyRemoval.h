#pragma once

namespace frame {

/// Removes the current annexed body (gCodigoTipoOrgao, gSequenciaOrgao) of
/// the current municipality and exercise: every row of it, the shared
/// addresses, e-mail records and telephones of the body and its
/// authorities, and its registry rows and open issues, in one transaction.
/// Returns true when the removal was committed.
bool ExcluiInfOrgao();

}  // namespace frame
