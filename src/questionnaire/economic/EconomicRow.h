#pragma once

#include "platform/db/Database.h"

#include <optional>

namespace frame {
class Procedure;
}

/// The economic-financial row (table AspectoEconFinanceiro): one row per
/// municipality and exercise, shared by both economic-financial forms and
/// the administrative form, each of which reads and writes its own columns.
namespace economic {

/// Opens the economic-financial row of the current municipality and
/// exercise into `rs`, its row current. When there is none, the key-only
/// row (municipality, exercise) is inserted and committed in a transaction
/// of its own and the row is read again. The keys are bound values. False
/// when the procedure was told to leave; `rs` then holds what was read, if
/// anything (a creation left half-way is rolled back by the procedure).
bool abreAspectoEconFinanceiro(frame::Procedure& proc, std::optional<platform::RecordSet>& rs);

}  // namespace economic
