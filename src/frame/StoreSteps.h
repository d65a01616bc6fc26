#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform {
class RecordSet;
}

/// The reading steps that the questionnaire forms' loads share, each under
/// the form's procedure, so that every statement goes to the error
/// classifier and a "leave" stops the load at once.
namespace frame {

class Procedure;

/// Opens `select` with `params` into `rs`. When it finds no row, runs
/// `insert` once for each parameter list of `inserts` in one transaction of
/// the procedure, commits it and opens `select` again. False when the
/// procedure was told to leave (the transaction it opened rolled back).
/// At a form's opening that writing records the opening, as
/// marcaFormulario's does: given up, the form does not open.
bool openCreating(Procedure& proc, std::optional<platform::RecordSet>& rs, const QString& select,
                  const QVariantList& params, const QString& insert,
                  const QList<QVariantList>& inserts);

/// Opens `select` with `params` into `rs`; false when the procedure was
/// told to leave.
bool openRows(Procedure& proc, std::optional<platform::RecordSet>& rs, const QString& select,
              const QVariantList& params);

/// Runs one writing statement with its bound values as a step of the
/// procedure; false when the procedure was told to leave.
bool execStep(Procedure& proc, const QString& sql, const QVariantList& params);
/// Runs one writing statement in a transaction of its own, nested in the
/// one the procedure holds and committed into it at once: a statement that
/// fails and is passed over ("go on") takes nothing else with it. False
/// when the procedure was told to leave.
bool execNestedStep(Procedure& proc, const QString& sql, const QVariantList& params);

/// Runs `read` on every row of `rs`, each reading and each move to the next
/// row a step of its own. False when the procedure was told to leave.
bool forEachRow(Procedure& proc, std::optional<platform::RecordSet>& rs,
                const std::function<void(const platform::RecordSet&)>& read);

}  // namespace frame
