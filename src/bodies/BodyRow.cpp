/*
 * Reads the OrgaoInformacao row of the current body and, when it is missing, inserts it holding
 * only its key. The key is the four global values that bodyKey binds, in the order bodyFilter
 * names them. readBodyRow fills a BodyRow under the caller's procedure. ensureBodyRow then uses
 * that row's found flag to decide whether insertBodyRowKey must run before a save writes anything
 * of the body.
 */
#include "bodies/BodyRow.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"

namespace bodies {

QVariantList bodyKey()
{
    const frame::Globals& g = frame::g();
    // The order must match the four placeholders of bodyFilter.
    return {g.gCodigoMunicipio, g.gAnoExercicio, g.gCodigoTipoOrgao, g.gSequenciaOrgao};
}

QString bodyFilter()
{
    return QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                          "AND CodigoTipoOrgao = ? AND SequenciaOrgao = ?");
}

bool readBodyRow(frame::Procedure& proc, BodyRow& row)
{
    // row is cleared first, so a procedure told to leave leaves it not found. The read goes into a
    // local copy and reaches row only when the run succeeds.
    row = BodyRow{};
    BodyRow read;
    const bool ok = proc.run([&] {
        read = BodyRow{};
        platform::RecordSet rs = frame::db().query(
            QStringLiteral("SELECT * FROM OrgaoInformacao") + bodyFilter(),
            bodyKey());
        if (rs.eof())
            return;
        read.found = true;
        read.cnpj = rs.text(QStringLiteral("CNPJ"));
        read.razaoOrgao = rs.text(QStringLiteral("RazaoOrgao"));
        read.objetivoOrgao = rs.text(QStringLiteral("ObjetivoOrgao"));
        read.qtdeServidorAtivo = rs.value(QStringLiteral("QtdeServidorAtivo"));
        read.qtdeServidorInativo = rs.value(QStringLiteral("QtdeServidorInativo"));
    });
    if (ok)
        row = read;
    return ok;
}

bool insertBodyRowKey(frame::Procedure& proc)
{
    return proc.transaction([&] {
        return proc.run([&] {
            frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, "
                                            "AnoExercicio, CodigoTipoOrgao, SequenciaOrgao) "
                                            "VALUES (?, ?, ?, ?)"),
                             bodyKey());
        });
    });
}

bool ensureBodyRow(frame::Procedure& proc, const BodyRow& row)
{
    // The || short-circuits, so no insert runs when the load found the row.
    return row.found || insertBodyRowKey(proc);
}

}  // namespace bodies
