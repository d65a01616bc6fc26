/*
 * Opens the economic-financial row of the current municipality and exercise, inserting a row
 * holding only the two keys when the query finds none and then reading it again.
 */
#include "questionnaire/economic/EconomicRow.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"

namespace economic {

namespace {

const QString kSelect = QStringLiteral(
    "SELECT * FROM AspectoEconFinanceiro WHERE CodigoMunicipio = ? AND AnoExercicio = ?");
const QString kInsert = QStringLiteral(
    "INSERT INTO AspectoEconFinanceiro (CodigoMunicipio, AnoExercicio) VALUES (?, ?)");

QVariantList key()
{
    return {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
}

bool read(frame::Procedure& proc, std::optional<platform::RecordSet>& rs)
{
    // Reset first so that a failed query leaves the holder empty rather than holding the previous
    // result.
    rs.reset();
    return proc.run([&] { rs.emplace(frame::db().query(kSelect, key())); });
}

}  // namespace

bool abreAspectoEconFinanceiro(frame::Procedure& proc, std::optional<platform::RecordSet>& rs)
{
    if (!read(proc, rs))
        return false;
    // An unset holder means the query did not run; a non-empty result needs no insert.
    if (!rs || !rs->isEmpty())
        return true;
    rs.reset();
    if (!proc.transaction([&] { return proc.run([&] { frame::db().exec(kInsert, key()); }); }))
        return false;
    return read(proc, rs);
}

}  // namespace economic
