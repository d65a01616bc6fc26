/*
 * Removes every row of the current annexed body inside one transaction of a Procedure. The tables
 * in kBodyTables are cleared in array order for the body's four key values. For link tables, each
 * linked row and the shared record it points to are deleted first, one code at a time. Every
 * DELETE goes through step, its own nested begin/commit. The first failing step or query makes the
 * lambda return false, and no success message is shown.
 */
#include "frame/BodyRemoval.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/Events.h"

#include <QStringList>

namespace frame {

namespace {

// One table to clear; sharedTable and codeColumn are both set for link tables and both null
// otherwise.
struct BodyTable {
    const char* table;
    const char* sharedTable;  // shared record deleted with each linked row
    const char* codeColumn;
};

// Order of deletion.
constexpr BodyTable kBodyTables[] = {
    {"OrgaoExercicioFinanceiro", nullptr, nullptr},
    {"OrgaoVereadores", nullptr, nullptr},
    {"ProcedimentoLicitatorio", nullptr, nullptr},
    {"OrgaoEndereco", "Endereco", "CodigoEndereco"},
    {"AutoridadeEndereco", "Endereco", "CodigoEndereco"},
    {"OrgaoTelefone", "Telefones", "CodigoTelefone"},
    {"AutoridadeTelefone", "Telefones", "CodigoTelefone"},
    {"OrgaoInternet", "Internet", "CodigoInternet"},
    {"AutoridadeInternet", "Internet", "CodigoInternet"},
    {"SistemaUtilizado", nullptr, nullptr},
    {"AmbienteUtilizado", nullptr, nullptr},
    {"AreaInformatica", nullptr, nullptr},
    {"AutoridadeInformacao", nullptr, nullptr},
    {"OrgaoInformacao", nullptr, nullptr},
};

// The parameters are bound by position, so body must list municipality, exercise, body type and
// sequence in this order.
const QString kBodyConditions = QStringLiteral(
    " WHERE CodigoMunicipio = ? AND AnoExercicio = ? AND CodigoTipoOrgao = ? AND SequenciaOrgao = ?");

}  // namespace

bool ExcluiInfOrgao()
{
    Procedure proc(QStringLiteral("ExcluiInfOrgao"));
    const QVariantList body = {g().gCodigoMunicipio, g().gAnoExercicio, g().gCodigoTipoOrgao,
                               g().gSequenciaOrgao};

    // Each statement runs in a level of its own inside the outer transaction.
    const auto step = [&](const QString& sql, const QVariantList& params) {
        return proc.begin() && proc.run([&] { db().exec(sql, params); }) && proc.commit();
    };

    // One transaction: a failed writing the clerk repeats (Repetir) runs
    // the whole removal again, since the engine may have undone all of it.
    const bool removed = proc.transaction([&] {
        for (const BodyTable& entry : kBodyTables) {
            const QString table = QString::fromLatin1(entry.table);
            if (entry.sharedTable) {
                const QString codeColumn = QString::fromLatin1(entry.codeColumn);
                // All codes are read in full before any delete starts.
                QList<QVariant> codes;
                if (!proc.run([&] {
                        platform::RecordSet rs =
                            db().query(QStringLiteral("SELECT * FROM ") + table + kBodyConditions, body);
                        while (!rs.eof()) {
                            codes << rs.value(codeColumn);
                            rs.moveNext();
                        }
                    })) {
                    return false;
                }
                for (const QVariant& code : codes) {
                    if (!step(QStringLiteral("DELETE FROM ") + table + kBodyConditions
                                  + QStringLiteral(" AND ") + codeColumn + QStringLiteral(" = ?"),
                              body + QVariantList{code})) {
                        return false;
                    }
                    // The shared table is keyed by municipality, exercise and code only, not by
                    // body type or sequence.
                    if (!step(QStringLiteral("DELETE FROM ") + QString::fromLatin1(entry.sharedTable)
                                  + QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ? AND ")
                                  + codeColumn + QStringLiteral(" = ?"),
                              {g().gCodigoMunicipio, g().gAnoExercicio, code})) {
                        return false;
                    }
                }
            }
            // This is the only delete for a plain table; for a link table it clears whatever rows
            // of the body remain after the per-code deletes.
            if (!step(QStringLiteral("DELETE FROM ") + table + kBodyConditions, body))
                return false;
        }
        // This compares strings lexically: "03" > "02" is true and "02" is not, so only body types
        // after "02" in PREFEITURA mode lose their Formularios and Pendencias rows.
        if (g().gCodigoTipoOrgao > u"02" && g().gModo == u"PREFEITURA") {
            if (!step(QStringLiteral("DELETE FROM Formularios") + kBodyConditions, body))
                return false;
            if (!step(QStringLiteral("DELETE FROM Pendencias") + kBodyConditions, body))
                return false;
        }
        return true;
    });
    // False when any query or step failed inside the transaction.
    if (!removed)
        return false;
    // Success is told only once the removal is durable.
    dialogs().message(QStringLiteral("Órgão removido com sucesso!"), platform::MsgButtons::Ok,
                      platform::MsgIcon::Information, platform::applicationTitle());
    platform::doEvents();
    return true;
}

}  // namespace frame
