/*
 * Loads and saves the administrative form's row across two tables, both keyed by the municipality
 * code and exercise year from the globals. Loading reads the general-data row first, then refills
 * the same record-set holder with the economic-financial row, which abreAspectoEconFinanceiro
 * creates when it is missing. Each step runs under the procedure, and a false result ends the
 * chain at once. Saving updates both rows inside one procedure transaction, the general data
 * first.
 */
#include "questionnaire/economic/AdministrativoStore.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"
#include "questionnaire/economic/AdministrativoRow.h"
#include "questionnaire/economic/EconomicRow.h"

#include <optional>

namespace administrative {

namespace {

// Shared WHERE suffix; its two placeholders take the values of key(), in that order.
const QString kKey = QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ?");

QVariantList key()
{
    return {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
}

// A stored count as its box shows it: "#,##0", "0" for Null.
QString count(const platform::RecordSet& rs, const QString& column)
{
    const QVariant v = rs.value(column);
    if (v.isNull())
        return QStringLiteral("0");
    // A text column is parsed as a screen number and becomes 0 when that fails; any other type is
    // read as a double. The value is then grouped by thousands, so 1234 shows with a separator and
    // no decimals.
    const double value = v.typeId() == QMetaType::QString ? frame::screenNumber(v.toString()).value_or(0.0)
                                                          : v.toDouble();
    return platform::fmt::formatNumber(value, QStringLiteral("#,##0"));
}

}  // namespace

bool carregaAdministrativo(frame::Procedure& proc, AdministrativoRow& row)
{
    std::optional<platform::RecordSet> rs;
    // A failed query returns false at once; a successful one that left the holder unset is covered
    // by the check below.
    if (!proc.run([&] { rs.emplace(frame::db().query(QStringLiteral("SELECT * FROM DadosGerais") + kKey, key())); }))
        return false;
    // With no general-data row the responsible-person fields keep the values they came in with.
    if (rs && !rs->eof()) {
        if (!proc.run([&] {
                row.respPreenchimento = rs->text(QStringLiteral("RespPreenchimento"));
                row.cargoRespPreenchimento = rs->text(QStringLiteral("CargoRespPreenchimento"));
                row.ddd = rs->text(QStringLiteral("DDD"));
                row.fone1 = rs->text(QStringLiteral("Fone1"));
                row.fone2 = rs->text(QStringLiteral("Fone2"));
                row.fax = rs->text(QStringLiteral("Fax"));
                // A date text that does not parse leaves an invalid QDate.
                row.dataPreenchimento =
                    platform::fmt::parseDate(rs->text(QStringLiteral("DataPreenchimento"))).value_or(QDate());
            })) {
            return false;
        }
    }

    // The same holder is reset and refilled with the economic-financial row, which is inserted
    // first when absent.
    if (!economic::abreAspectoEconFinanceiro(proc, rs))
        return false;
    // Success with nothing to read leaves the eight figures as they came in.
    if (!rs || rs->eof())
        return true;
    return proc.run([&] {
        row.qtdeOrgaosAdmDireta = count(*rs, QStringLiteral("QtdeOrgaosAdmDireta"));
        row.qtdeServidorAtivoAdmDireta = count(*rs, QStringLiteral("QtdeServidorAtivoAdmDireta"));
        row.qtdeServAtivoAdmDirEfetivo = count(*rs, QStringLiteral("QtdeServAtivoAdmDirEfetivo"));
        row.qtdeServAtivoAdmDirComissao = count(*rs, QStringLiteral("QtdeServAtivoAdmDirComissao"));
        // Null or unknown codes fall back to Estatutário and Não through the option functions.
        row.regime = regimeOption(rs->text(QStringLiteral("RegimeJuridicoServidor")));
        row.previdencia = previdenciaOption(rs->text(QStringLiteral("SistemaPrevidenciarioProprio")));
        row.qtdeOrgaosAdmIndireta = count(*rs, QStringLiteral("QtdeOrgaosAdmIndireta"));
        row.qtdeServidorAtivoAdmIndireta = count(*rs, QStringLiteral("QtdeServidorAtivoAdmIndireta"));
    });
}

bool gravaAdministrativo(frame::Procedure& proc, const AdministrativoRow& row)
{
    platform::Database& db = frame::db();
    // Each statement runs under the procedure; false means the procedure stopped it.
    const auto exec = [&](const QString& sql, const QVariantList& params) {
        return proc.run([&] { db.exec(sql, params); });
    };
    using frame::screenNumberParam;
    // If the first update fails, the lambda returns false to the transaction and the second update
    // never runs.
    return proc.transaction([&] {
        // Without a general-data row this changes nothing.
        if (!exec(QStringLiteral("UPDATE DadosGerais SET RespPreenchimento = ?, CargoRespPreenchimento = ?, "
                                 "DataPreenchimento = ?, DDD = ?, Fone1 = ?, Fone2 = ?, Fax = ?")
                      + kKey,
                  QVariantList{row.respPreenchimento, row.cargoRespPreenchimento, row.dataPreenchimento, row.ddd,
                               row.fone1, row.fone2, row.fax}
                      + key())) {
            return false;
        }
        // Regime and pension go in as their letter codes, and the counts go through
        // screenNumberParam, in the same order as the SET list, followed by the two key values.
        return exec(QStringLiteral("UPDATE AspectoEconFinanceiro SET QtdeOrgaosAdmDireta = ?, "
                                   "QtdeServidorAtivoAdmDireta = ?, QtdeServAtivoAdmDirEfetivo = ?, "
                                   "QtdeServAtivoAdmDirComissao = ?, RegimeJuridicoServidor = ?, "
                                   "SistemaPrevidenciarioProprio = ?, QtdeOrgaosAdmIndireta = ?, "
                                   "QtdeServidorAtivoAdmIndireta = ?")
                        + kKey,
                    QVariantList{screenNumberParam(row.qtdeOrgaosAdmDireta),
                                 screenNumberParam(row.qtdeServidorAtivoAdmDireta),
                                 screenNumberParam(row.qtdeServAtivoAdmDirEfetivo),
                                 screenNumberParam(row.qtdeServAtivoAdmDirComissao), regimeCode(row.regime),
                                 previdenciaCode(row.previdencia), screenNumberParam(row.qtdeOrgaosAdmIndireta),
                                 screenNumberParam(row.qtdeServidorAtivoAdmIndireta)}
                        + key());
    });
}

}  // namespace administrative
