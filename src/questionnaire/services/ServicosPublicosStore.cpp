/*
 * Moves the public-services row between the form and five tables keyed by municipality and
 * exercise. The load opens each table in turn through the procedure, creates the rows the save
 * later updates, and turns stored numbers into screen text. Any failing step ends the load early.
 * The save runs in one transaction: it updates the rows the load created, deletes and reinserts
 * the service and destination rows, and then commits. Elements 0 and 1 of the sanitation arrays
 * are stored as codes 1 and 2 in one table and as codes 4 and 5 in the other.
 */
#include "questionnaire/services/ServicosPublicosStore.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/Globals.h"
#include "frame/StoreSteps.h"
#include "platform/db/Database.h"
#include "platform/errors/RunTimeError.h"
#include "platform/format/Format.h"
#include "questionnaire/services/ServicosPublicosRow.h"

#include <optional>

namespace services {

namespace {

using frame::forEachRow;
using frame::openCreating;
using frame::openRows;
using frame::screenNumberParam;
using platform::RecordSet;

// This is the shared WHERE clause, and both key() overloads put their first two parameters in the
// same order it expects.
const QString kKey = QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ?");

QVariantList key()
{
    return {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
}

// Gives the key plus a service code, as the parameters of one insert that creates a required row.
QVariantList key(const QVariant& code)
{
    return {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio, code};
}

// A code column may arrive as text or as a number. Text is parsed by the platform number format,
// and text that does not parse counts as 0, which the service loop then skips.
double numberOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return platform::fmt::parseNumber(value.toString()).value_or(0.0);
    return value.toDouble();
}

// Whole numbers show "#,##0" and decimals "#,##0.00"; a Null column shows
// zero in the same pattern.
QString inteiro(const RecordSet& rs, const QString& column)
{
    return frame::storedWhole(rs.value(column));
}

QString decimal(const RecordSet& rs, const QString& column)
{
    return frame::storedDecimal(rs.value(column));
}

// The element of a screen column that a stored code names; a code without
// a column is a run-time error that goes to the classifier.
int element(const QVariant& code, int first, int count)
{
    // Maps a stored code onto an array element. With first 4 and count 2, code 4 gives 0 and code
    // 5 gives 1, while code 6 gives 2 and throws.
    const int e = code.toInt() - first;
    if (e < 0 || e >= count)
        throw platform::RunTimeError(platform::RunTimeError::SubscriptOutOfRange);
    return e;
}

}  // namespace

bool carregaServicosPublicos(frame::Procedure& proc, ServicosPublicosRow& row)
{
    // One record set is reused for each table in turn.
    std::optional<RecordSet> rs;

    // Main row: the housing units.
    if (!openCreating(proc, rs, QStringLiteral("SELECT * FROM ServicoPublico") + kKey, key(),
                      QStringLiteral("INSERT INTO ServicoPublico (CodigoMunicipio, AnoExercicio) "
                                     "VALUES (?, ?)"),
                      {key()})) {
        return false;
    }
    // The counts are filled only when the open left a row to read; otherwise they keep their empty
    // defaults.
    if (rs && !rs->eof()) {
        // The reads run through proc.run, so an error goes to the procedure. A false result ends
        // the load with what was read so far.
        if (!proc.run([&] {
                row.qtdeUnidHabEstado = inteiro(*rs, QStringLiteral("QtdeUnidHabEstado"));
                row.qtdeUnidHabMunicipal = inteiro(*rs, QStringLiteral("QtdeUnidHabMunicipal"));
            })) {
            return false;
        }
    }

    // The services of item 1.11; their rows first appear with the first save.
    if (!openRows(proc, rs, QStringLiteral("SELECT * FROM ServicoPublicoInteresseLocal") + kKey, key()))
        return false;
    if (!forEachRow(proc, rs, [&](const RecordSet& r) {
            // Codes outside 1 to 7 are skipped rather than used as an index; for example, code 0
            // (from unparsable text) is skipped.
            const int c = static_cast<int>(numberOf(r.value(QStringLiteral("CodigoTipoServPub"))));
            if (c < 1 || c > ServicosPublicosRow::kServices)
                return;
            const int first = ServicosPublicosRow::kWays * (c - 1);
            // Any stored value other than exactly "N" reads back as ticked.
            row.servico[first] = r.text(QStringLiteral("PrestacaoDireta")) != u"N";
            row.servico[first + 1] = r.text(QStringLiteral("Concessao")) != u"N";
            row.servico[first + 2] = r.text(QStringLiteral("Permissao")) != u"N";
            // Only services marked here later set their detail group on the form.
            row.servicoLido[c - 1] = true;
        })) {
        return false;
    }

    // Water (1) and sewage (2).
    const QString insertAguaEsgoto = QStringLiteral(
        "INSERT INTO ServicoPublicoAguaEsgoto (CodigoMunicipio, AnoExercicio, CodigoTipoServPub) "
        "VALUES (?, ?, ?)");
    // Rows 1 and 2 are created when missing because the save only updates them and never inserts
    // them.
    if (!openCreating(proc, rs, QStringLiteral("SELECT * FROM ServicoPublicoAguaEsgoto") + kKey, key(),
                      insertAguaEsgoto, {key(1), key(2)})) {
        return false;
    }
    if (!forEachRow(proc, rs, [&](const RecordSet& r) {
            const QVariant code = r.value(QStringLiteral("CodigoTipoServPub"));
            // Code 1 maps to element 0 and code 2 to element 1. Any other code throws from inside
            // the row callback.
            const int e = element(code, 1, 2);
            row.percentTratado[e] = decimal(r, QStringLiteral("PercentTratado"));
            row.percentNaoTratado[e] = decimal(r, QStringLiteral("PercentNaoTratado"));
            row.investObrasAmpliacoes[e] = decimal(r, QStringLiteral("InvestObrasAmpliacoes"));
            row.investReformas[e] = decimal(r, QStringLiteral("InvestReformas"));
            row.investMaqEquipto[e] = decimal(r, QStringLiteral("InvestMaqEquipto"));
            row.tarifaUnica[e] = decimal(r, QStringLiteral("TarifaUnica"));
            row.extensaoRedeKm[e] = inteiro(r, QStringLiteral("ExtensaoRedeKm"));
            row.qtdeLigResidencial[e] = inteiro(r, QStringLiteral("QtdeLigResidencial"));
            row.qtdeLigComercial[e] = inteiro(r, QStringLiteral("QtdeLigComercial"));
            row.qtdeLigIndustrial[e] = inteiro(r, QStringLiteral("QtdeLigIndustrial"));
            row.qtdeLigImovelPublic[e] = inteiro(r, QStringLiteral("QtdeLigImovelPublic"));
            // Code 2 is the only other code that gets this far, so the else branch belongs to
            // sewage.
            if (code.toInt() == 1) {
                row.faixaInicialConsumo = inteiro(r, QStringLiteral("FaixaInicialConsumo"));
                row.valorFaixaInicial = decimal(r, QStringLiteral("ValorFaixaInicial"));
            } else {
                row.percentConsumoAgua = decimal(r, QStringLiteral("PercentConsumoAgua"));
            }
        })) {
        return false;
    }

    // Garbage collection (4) and street sweeping (5).
    const QString insertLixoRuas = QStringLiteral(
        "INSERT INTO ServicoPublicoLixoRuas (CodigoMunicipio, AnoExercicio, CodigoTipoServPub) "
        "VALUES (?, ?, ?)");
    // Garbage collection and street sweeping are stored under codes 4 and 5, not 3 and 4 as in
    // item 1.11. That is why element() is given 4 as its first code.
    if (!openCreating(proc, rs, QStringLiteral("SELECT * FROM ServicoPublicoLixoRuas") + kKey, key(),
                      insertLixoRuas, {key(4), key(5)})) {
        return false;
    }
    if (!forEachRow(proc, rs, [&](const RecordSet& r) {
            const int e = element(r.value(QStringLiteral("CodigoTipoServPub")), 4, 2);
            row.percentAdmDireta[e] = decimal(r, QStringLiteral("PercentAdmDireta"));
            row.percentEmpresaAutarquia[e] = decimal(r, QStringLiteral("PercentEmpresaAutarquia"));
            row.percentEmpresaPrivada[e] = decimal(r, QStringLiteral("PercentEmpresaPrivada"));
            row.percentPopNaoAtendida[e] = decimal(r, QStringLiteral("PercentPopNaoAtendida"));
        })) {
        return false;
    }

    // Final destinations; their rows first appear with the first save.
    if (!openRows(proc, rs, QStringLiteral("SELECT * FROM ServicoPublicoDestinoLixo") + kKey, key()))
        return false;
    // Before the first save this table has no rows, so all six destinations show zero in the
    // "0.00" pattern and the load ends here successfully.
    if (rs && rs->isEmpty()) {
        row.destinoLixo.fill(platform::fmt::formatNumber(0.0, QStringLiteral("0.00")));
        return true;
    }
    return forEachRow(proc, rs, [&](const RecordSet& r) {
        const int d = r.value(QStringLiteral("CodigoServPubDestLixo")).toInt();
        // Codes 1 to 5 take their own element. Code 6 and any unknown code all land in element 5,
        // and the last row read wins. For example, code 9 fills element 5.
        const int e = (d >= 1 && d <= 5) ? d - 1 : 5;
        row.destinoLixo[e] = decimal(r, QStringLiteral("Percentual"));
    });
}

bool gravaServicosPublicos(frame::Procedure& proc, const ServicosPublicosRow& row)
{
    const QString m = frame::g().gCodigoMunicipio;
    const QString y = frame::g().gAnoExercicio;

    // Every step from here to the commit belongs to one transaction. Any step that returns false
    // leaves before the commit is reached.
    if (!proc.begin())
        return false;

    // The housing counts are stored as numbers, whatever grouping they show.
    if (!frame::execStep(proc, QStringLiteral("UPDATE ServicoPublico SET QtdeUnidHabEstado = ?, "
                             "QtdeUnidHabMunicipal = ?")
                  + kKey,
              {screenNumberParam(row.qtdeUnidHabEstado), screenNumberParam(row.qtdeUnidHabMunicipal), m, y})) {
        return false;
    }

    // Deleting first means the table ends up holding exactly the seven service rows written below.
    if (!frame::execStep(proc, QStringLiteral("DELETE FROM ServicoPublicoInteresseLocal") + kKey, {m, y}))
        return false;
    // Stored as "S" or "N"; the load reads anything but "N" back as ticked.
    const auto flag = [](bool ticked) { return ticked ? QStringLiteral("S") : QStringLiteral("N"); };
    for (int c = 1; c <= ServicosPublicosRow::kServices; ++c) {
        const int first = ServicosPublicosRow::kWays * (c - 1);
        // Each code gets the three boxes starting at 3 × (code − 1); for example, code 3 writes
        // boxes 6, 7 and 8 as its three flags.
        if (!frame::execStep(proc, QStringLiteral("INSERT INTO ServicoPublicoInteresseLocal (CodigoMunicipio, "
                                 "AnoExercicio, CodigoTipoServPub, PrestacaoDireta, Concessao, "
                                 "Permissao) VALUES (?, ?, ?, ?, ?, ?)"),
                  {m, y, c, flag(row.servico[first]), flag(row.servico[first + 1]),
                   flag(row.servico[first + 2])})) {
            return false;
        }
    }

    // Water, garbage collection, sewage, street sweeping.
    for (int e = 0; e < 2; ++e) {
        // The SET list grows per element. Water adds its consumption tier and sewage adds its
        // share of water consumed, giving 13 and 12 values before the key.
        QString sql = QStringLiteral(
            "UPDATE ServicoPublicoAguaEsgoto SET PercentTratado = ?, PercentNaoTratado = ?, "
            "ExtensaoRedeKm = ?, QtdeLigResidencial = ?, QtdeLigComercial = ?, "
            "QtdeLigIndustrial = ?, QtdeLigImovelPublic = ?, InvestObrasAmpliacoes = ?, "
            "InvestReformas = ?, InvestMaqEquipto = ?, TarifaUnica = ?");
        QVariantList params = {
            screenNumberParam(row.percentTratado[e]),        screenNumberParam(row.percentNaoTratado[e]),
            screenNumberParam(row.extensaoRedeKm[e]),   screenNumberParam(row.qtdeLigResidencial[e]),
            screenNumberParam(row.qtdeLigComercial[e]), screenNumberParam(row.qtdeLigIndustrial[e]),
            screenNumberParam(row.qtdeLigImovelPublic[e]), screenNumberParam(row.investObrasAmpliacoes[e]),
            screenNumberParam(row.investReformas[e]),        screenNumberParam(row.investMaqEquipto[e]),
            screenNumberParam(row.tarifaUnica[e]),
        };
        if (e == 0) {
            sql += QStringLiteral(", FaixaInicialConsumo = ?, ValorFaixaInicial = ?");
            params << screenNumberParam(row.faixaInicialConsumo) << screenNumberParam(row.valorFaixaInicial);
        } else {
            sql += QStringLiteral(", PercentConsumoAgua = ?");
            params << screenNumberParam(row.percentConsumoAgua);
        }
        sql += kKey + QStringLiteral(" AND CodigoTipoServPub = ?");
        // The key parameters come after the SET values: municipality, exercise, then code e + 1 (1
        // for water, 2 for sewage).
        params << m << y << e + 1;
        if (!frame::execStep(proc, sql, params))
            return false;

        // This writes the same element into the other table under code e + 4: element 0 is garbage
        // collection (4) and element 1 is street sweeping (5).
        if (!frame::execStep(proc, QStringLiteral("UPDATE ServicoPublicoLixoRuas SET PercentAdmDireta = ?, "
                                 "PercentEmpresaAutarquia = ?, PercentEmpresaPrivada = ?, "
                                 "PercentPopNaoAtendida = ?")
                      + kKey + QStringLiteral(" AND CodigoTipoServPub = ?"),
                  {screenNumberParam(row.percentAdmDireta[e]), screenNumberParam(row.percentEmpresaAutarquia[e]),
                   screenNumberParam(row.percentEmpresaPrivada[e]), screenNumberParam(row.percentPopNaoAtendida[e]), m, y,
                   e + 4})) {
            return false;
        }
    }

    // Destinations are rewritten as six rows, codes 1 to 6 taken from elements 0 to 5, which is
    // the mapping the load reverses.
    if (!frame::execStep(proc, QStringLiteral("DELETE FROM ServicoPublicoDestinoLixo") + kKey, {m, y}))
        return false;
    for (int d = 1; d <= ServicosPublicosRow::kDestinations; ++d) {
        if (!frame::execStep(proc, QStringLiteral("INSERT INTO ServicoPublicoDestinoLixo (CodigoMunicipio, "
                                 "AnoExercicio, CodigoServPubDestLixo, Percentual) "
                                 "VALUES (?, ?, ?, ?)"),
                  {m, y, d, screenNumberParam(row.destinoLixo[d - 1])})) {
            return false;
        }
    }
    // Only the commit makes all the steps above take effect together, and its result becomes the
    // save's result.
    return proc.commit();
}

}  // namespace services
