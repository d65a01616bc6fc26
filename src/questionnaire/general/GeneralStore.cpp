/*
 * Reads and writes the general data of the current municipality and exercise, and its bank,
 * newspaper and holiday lists. Every statement is keyed by the municipality code and exercise year
 * held in the globals. Each database step goes through the caller's Procedure: run wraps a step
 * and returns false when it fails, and begin, commit and transaction frame the writes.
 * carregaDadosGerais fetches the main row, creating it on first use, and gravaDadosGerais saves it
 * whole in updateRowSql's column order. Each list edit goes through writeList, which commits one
 * statement on its own and reports a duplicate key as Refused.
 */
#include "questionnaire/general/GeneralStore.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <functional>

namespace general::store {

namespace {

// Keeps three cases apart: a NULL column gives no value, a convertible value gives its number, and
// one that does not convert gives 0 rather than no value.
std::optional<double> numberField(const platform::RecordSet& rs, const QString& name)
{
    const QVariant v = rs.value(name);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::optional<double>(0.0);
}

QVariant number(const std::optional<double>& value)
{
    // An unset field is sent through numberParam as 0.0, so here it is not told apart from an
    // explicit zero.
    return frame::numberParam(value.value_or(0.0));
}

// The municipality-and-exercise key, in the order the row and list statements expect these two
// parameters.
QVariantList key()
{
    return {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
}

// The same key with a third value appended, for statements that also filter on a list item's own
// column, such as CodigoBanco or DataFeriado.
QVariantList key(const QVariant& value)
{
    return {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio, value};
}

// Reads every row of a query in one step of the procedure; on a failure
// the rows read so far stay.
bool readRows(frame::Procedure& proc, const QString& sql, const QVariantList& params,
              const std::function<void(const platform::RecordSet&)>& read)
{
    return proc.run([&] {
        // Query and loop run inside one step, so read is called once per row in the query's order
        // until the end or a failure.
        platform::RecordSet rs = frame::db().query(sql, params);
        for (; !rs.eof(); rs.moveNext())
            read(rs);
    });
}

bool exists(frame::Procedure& proc, const QString& sql, const QVariantList& params, bool& found)
{
    // found is cleared before the step, so a failed query leaves it false.
    found = false;
    // Only whether any row came back matters; the selected column is never read.
    return proc.run([&] { found = !frame::db().query(sql, params).isEmpty(); });
}

// One statement in a transaction of its own; a duplicate is rolled back.
ListWrite writeList(frame::Procedure& proc, const QString& sql, const QVariantList& params)
{
    // If the transaction cannot begin, the statement is not run and Left is returned.
    if (!proc.begin())
        return ListWrite::Left;
    bool refused = false;
    if (!proc.run([&] {
            try {
                frame::db().exec(sql, params);
            } catch (const platform::DbError& e) {
                // Only a duplicate key is caught; any other database error is rethrown out of the
                // step, which then counts as failed.
                if (e.number() != platform::ErrorNumbers::DuplicateKey)
                    throw;
                refused = true;
            }
        })) {
        return ListWrite::Left;
    }
    // A refused statement's transaction is rolled back instead of committed, and Refused lets the
    // caller tell a duplicate apart from a failure.
    if (refused) {
        proc.rollbackOwn();
        return ListWrite::Refused;
    }
    // A failed commit also reports Left.
    return proc.commit() ? ListWrite::Written : ListWrite::Left;
}

}  // namespace

QString selectRowSql()
{
    // Fetches the exercise's single row by its two-part key; readRow picks the columns by name, so
    // SELECT * is enough.
    return QStringLiteral("SELECT * FROM DadosGerais WHERE CodigoMunicipio = ? AND AnoExercicio = ?");
}

QString insertRowSql()
{
    // Only the key columns are given; every other column holds the table's default until the first
    // save.
    return QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)");
}

QString updateRowSql()
{
    // The order of these 34 columns is the order of the values from updateParams. A column added
    // here needs its value at the same position there, or every later value lands in the wrong
    // column.
    static const char* const columns[] = {
        "AreaRural", "AreaUrbana", "DistanciaCapital", "DistanciaSedeTC_UR", "CodigoAtivEconomica",
        "QtdeEstabelecIndustrial", "QtdeEmpregadoIndustrial", "FonteIndustrial",
        "QtdeEstabelecComercial", "QtdeEmpregadoComercial", "FonteComercial",
        "QtdeEstabelecServico", "QtdeEmpregadoServico", "FonteServico",
        "PopulacaoUrbana", "FontePopulacaoUrbana", "DataBasePopulacaoUrbana",
        "PopulacaoRural", "FontePopulacaoRural", "DataBasePopulacaoRural",
        "PopulacaoInfantil", "FontePopulacaoInfantil", "DataBasePopulacaoInfantil",
        "QtdeEleitores16a17Anos", "QtdeEleitores18a30Anos", "QtdeEleitores31a40Anos",
        "QtdeEleitores41a50Anos", "QtdeEleitores51a60Anos", "QtdeEleitores61a70Anos",
        "QtdeEleitoresAcima70Anos", "QtdeNaoEleitores",
        "TotalEleitores", "FontePopulacaoEleitoral", "DataBasePopulacaoEleitoral",
    };
    QStringList assignments;
    // Each column becomes " Name = ?", joined by commas: "UPDATE DadosGerais SET AreaRural = ?,
    // AreaUrbana = ?, ..." followed by the key filter.
    for (const char* column : columns)
        assignments << QStringLiteral(" %1 = ?").arg(QLatin1String(column));
    return QStringLiteral("UPDATE DadosGerais SET") + assignments.join(QLatin1Char(','))
        + QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ?");
}

DadosGeraisRow readRow(const platform::RecordSet& rs)
{
    // Only the columns the form shows are read; the elector age-band counts and QtdeNaoEleitores
    // stay out of the row.
    DadosGeraisRow r;
    r.areaRural = numberField(rs, QStringLiteral("AreaRural"));
    r.areaUrbana = numberField(rs, QStringLiteral("AreaUrbana"));
    r.distanciaCapital = numberField(rs, QStringLiteral("DistanciaCapital"));
    r.distanciaSedeTC_UR = numberField(rs, QStringLiteral("DistanciaSedeTC_UR"));
    // The activity code is kept as text; the rules later take its integer value.
    r.codigoAtivEconomica = rs.text(QStringLiteral("CodigoAtivEconomica"));
    r.qtdeEstabelecIndustrial = numberField(rs, QStringLiteral("QtdeEstabelecIndustrial"));
    r.qtdeEmpregadoIndustrial = numberField(rs, QStringLiteral("QtdeEmpregadoIndustrial"));
    r.fonteIndustrial = rs.text(QStringLiteral("FonteIndustrial"));
    r.qtdeEstabelecComercial = numberField(rs, QStringLiteral("QtdeEstabelecComercial"));
    r.qtdeEmpregadoComercial = numberField(rs, QStringLiteral("QtdeEmpregadoComercial"));
    r.fonteComercial = rs.text(QStringLiteral("FonteComercial"));
    r.qtdeEstabelecServico = numberField(rs, QStringLiteral("QtdeEstabelecServico"));
    r.qtdeEmpregadoServico = numberField(rs, QStringLiteral("QtdeEmpregadoServico"));
    r.fonteServico = rs.text(QStringLiteral("FonteServico"));
    r.populacaoUrbana = numberField(rs, QStringLiteral("PopulacaoUrbana"));
    r.fontePopulacaoUrbana = rs.text(QStringLiteral("FontePopulacaoUrbana"));
    r.dataBasePopulacaoUrbana = rs.text(QStringLiteral("DataBasePopulacaoUrbana"));
    r.populacaoRural = numberField(rs, QStringLiteral("PopulacaoRural"));
    r.fontePopulacaoRural = rs.text(QStringLiteral("FontePopulacaoRural"));
    r.dataBasePopulacaoRural = rs.text(QStringLiteral("DataBasePopulacaoRural"));
    r.populacaoInfantil = numberField(rs, QStringLiteral("PopulacaoInfantil"));
    r.fontePopulacaoInfantil = rs.text(QStringLiteral("FontePopulacaoInfantil"));
    r.dataBasePopulacaoInfantil = rs.text(QStringLiteral("DataBasePopulacaoInfantil"));
    r.totalEleitores = numberField(rs, QStringLiteral("TotalEleitores"));
    r.fontePopulacaoEleitoral = rs.text(QStringLiteral("FontePopulacaoEleitoral"));
    r.dataBasePopulacaoEleitoral = rs.text(QStringLiteral("DataBasePopulacaoEleitoral"));
    return r;
}

QVariantList updateParams(const DadosGeraisRow& r, const QString& municipio, const QString& exercicio)
{
    // Sent for the seven elector age-band columns and QtdeNaoEleitores, so every save sets those
    // eight columns to 0.
    const QVariant zero(qlonglong(0));
    // 34 values in updateRowSql's column order, then municipality and exercise for its WHERE, 36
    // parameters in all; the four base dates go through screenDateParam.
    return {
        number(r.areaRural), number(r.areaUrbana), number(r.distanciaCapital),
        number(r.distanciaSedeTC_UR), r.codigoAtivEconomica,
        number(r.qtdeEstabelecIndustrial), number(r.qtdeEmpregadoIndustrial), r.fonteIndustrial,
        number(r.qtdeEstabelecComercial), number(r.qtdeEmpregadoComercial), r.fonteComercial,
        number(r.qtdeEstabelecServico), number(r.qtdeEmpregadoServico), r.fonteServico,
        number(r.populacaoUrbana), r.fontePopulacaoUrbana, frame::screenDateParam(r.dataBasePopulacaoUrbana),
        number(r.populacaoRural), r.fontePopulacaoRural, frame::screenDateParam(r.dataBasePopulacaoRural),
        number(r.populacaoInfantil), r.fontePopulacaoInfantil, frame::screenDateParam(r.dataBasePopulacaoInfantil),
        zero, zero, zero, zero, zero, zero, zero, zero,
        number(r.totalEleitores), r.fontePopulacaoEleitoral, frame::screenDateParam(r.dataBasePopulacaoEleitoral),
        municipio, exercicio,
    };
}

// Fills row and returns true when the exercise's row exists. Otherwise it inserts a key-only row
// in a transaction of its own and reads again, so row then holds the new row's default values.
bool carregaDadosGerais(frame::Procedure& proc, DadosGeraisRow& row)
{
    bool found = false;
    const auto read = [&] {
        platform::RecordSet rs = frame::db().query(selectRowSql(), key());
        // When no row is found, row keeps whatever the caller passed in.
        found = !rs.isEmpty();
        if (found)
            row = readRow(rs);
    };
    if (!proc.run(read))
        return false;
    if (found)
        return true;
    // The exercise's row is made at the form's first opening, which it
    // records as the registry's mark does: given up, the form does not
    // open; repeated, the whole writing runs again.
    const frame::CommandScope recording(frame::Command::OpeningRecord);
    // The insert runs while recording holds the OpeningRecord command, until the function returns;
    // a failed transaction returns false with row unchanged.
    if (!proc.transaction([&] { return proc.run([&] { frame::db().exec(insertRowSql(), key()); }); }))
        return false;
    // The second read picks up the defaults of the row just inserted.
    return proc.run(read);
}

bool gravaDadosGerais(frame::Procedure& proc, const DadosGeraisRow& row)
{
    // Unlike writeList, nothing is caught here: the update either commits or returns false.
    if (!proc.begin())
        return false;
    if (!proc.run([&] {
            // carregaDadosGerais must have created the row first, since an UPDATE that matches no
            // row changes nothing yet still succeeds.
            frame::db().exec(updateRowSql(),
                             updateParams(row, frame::g().gCodigoMunicipio, frame::g().gAnoExercicio));
        })) {
        return false;
    }
    return proc.commit();
}

// Fills the three region captions with one query each, in the listed order. It stops at the first
// failed step, and captions set before that failure keep their new text.
bool leRegioes(frame::Procedure& proc, Regioes& regioes)
{
    struct Lookup {
        QString* target;
        const char* sql;
    };
    const Lookup lookups[] = {
        {&regioes.administrativa,
         "SELECT ra.DescRegiaoAdm FROM Municipios m INNER JOIN RegioesAdm ra "
         "ON m.CodigoRegiaoAdm = ra.CodigoRegiaoAdm WHERE m.CodigoMunicipio = ?"},
        {&regioes.governo,
         "SELECT rg.DescRegiaoGov FROM Municipios m INNER JOIN RegioesGoverno rg "
         "ON m.CodigoRegiaoGov = rg.CodigoRegiaoGov WHERE m.CodigoMunicipio = ?"},
        {&regioes.sedeComarca,
         "SELECT sc.DescSedeComarca FROM Municipios m INNER JOIN SedeComarca sc "
         "ON m.CodigoSedeComarca = sc.CodigoSedeComarca WHERE m.CodigoMunicipio = ?"},
    };
    for (const Lookup& lookup : lookups) {
        if (!proc.run([&] {
                platform::RecordSet rs =
                    frame::db().query(QString::fromLatin1(lookup.sql), {frame::g().gCodigoMunicipio});
                *lookup.target = rs.value(0).toString();
            })) {
            return false;
        }
    }
    return true;
}

bool leAtividadesEconomicas(frame::Procedure& proc, QList<CodedText>& atividades)
{
    // Each list reader clears its output first, so after a failure the list holds only the rows
    // read before it.
    atividades.clear();
    return readRows(proc, QStringLiteral("SELECT * FROM AtividadesEconomicas ORDER BY CodigoAtivEconomica"), {},
                    [&](const platform::RecordSet& rs) {
                        atividades.append({rs.text(QStringLiteral("DescAtivEconomica")),
                                           rs.text(QStringLiteral("CodigoAtivEconomica")).toInt()});
                    });
}

bool lePeriodicidades(frame::Procedure& proc, QList<CodedText>& periodicidades)
{
    periodicidades.clear();
    return readRows(proc, QStringLiteral("SELECT * FROM Periodicidade ORDER BY CodigoPeriodicidade"), {},
                    [&](const platform::RecordSet& rs) {
                        periodicidades.append({rs.text(QStringLiteral("Periodicidade")),
                                               rs.value(QStringLiteral("CodigoPeriodicidade")).toInt()});
                    });
}

bool leBancos(frame::Procedure& proc, QList<CodedText>& bancos)
{
    bancos.clear();
    return readRows(proc, QStringLiteral("SELECT * FROM Bancos ORDER BY NomeBanco"), {},
                    [&](const platform::RecordSet& rs) {
                        bancos.append({rs.text(QStringLiteral("NomeBanco")),
                                       static_cast<int>(rs.value(QStringLiteral("CodigoBanco")).toLongLong())});
                    });
}

bool leBancosMunicipio(frame::Procedure& proc, QList<BancoMunicipio>& bancos)
{
    bancos.clear();
    return readRows(
        proc,
        QStringLiteral("SELECT dgb.QtdeAgencias, dgb.CodigoBanco, b.NomeBanco "
                       "FROM DadosGeraisBanco dgb INNER JOIN Bancos b ON dgb.CodigoBanco = b.CodigoBanco "
                       "WHERE dgb.CodigoMunicipio = ? AND dgb.AnoExercicio = ? ORDER BY b.NomeBanco"),
        key(), [&](const platform::RecordSet& rs) {
            // QtdeAgencias is kept as text, not converted to a number.
            bancos.append({rs.value(QStringLiteral("CodigoBanco")).toInt(), rs.text(QStringLiteral("NomeBanco")),
                           rs.text(QStringLiteral("QtdeAgencias"))});
        });
}

bool leJornais(frame::Procedure& proc, QList<Jornal>& jornais)
{
    jornais.clear();
    return readRows(proc,
                    QStringLiteral("SELECT j.CodigoJornal, j.NomeJornal, p.Periodicidade FROM Jornais j "
                                   "INNER JOIN Periodicidade p ON j.CodigoPeriodicidade = p.CodigoPeriodicidade "
                                   "WHERE j.CodigoMunicipio = ? AND j.AnoExercicio = ? ORDER BY j.NomeJornal"),
                    key(), [&](const platform::RecordSet& rs) {
                        // The periodicity comes as its description through the join, not as its
                        // code.
                        jornais.append({rs.value(QStringLiteral("CodigoJornal")).toInt(),
                                        rs.text(QStringLiteral("NomeJornal")),
                                        rs.text(QStringLiteral("Periodicidade"))});
                    });
}

bool leFeriados(frame::Procedure& proc, QList<Feriado>& feriados)
{
    feriados.clear();
    // Sorted by the stored day-then-month text, so "0212" (2 December) comes before "0709" (7
    // September), and "0709" before "1503": the list goes by day first, not by date.
    return readRows(proc,
                    QStringLiteral("SELECT * FROM Feriados WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                                   "ORDER BY DataFeriado"),
                    key(), [&](const platform::RecordSet& rs) {
                        feriados.append({rs.text(QStringLiteral("DataFeriado")),
                                         rs.text(QStringLiteral("DescFeriado"))});
                    });
}

bool existeBanco(frame::Procedure& proc, int codigoBanco, bool& found)
{
    // found is true when this bank is already listed for the municipality and exercise.
    return exists(proc,
                  QStringLiteral("SELECT QtdeAgencias FROM DadosGeraisBanco WHERE CodigoMunicipio = ? "
                                 "AND AnoExercicio = ? AND CodigoBanco = ?"),
                  key(codigoBanco), found);
}

bool existeFeriado(frame::Procedure& proc, const QString& dataFeriado, bool& found)
{
    return exists(proc,
                  QStringLiteral("SELECT DescFeriado FROM Feriados WHERE CodigoMunicipio = ? "
                                 "AND AnoExercicio = ? AND DataFeriado = ?"),
                  key(dataFeriado), found);
}

bool existeJornal(frame::Procedure& proc, const QString& nomeJornal, bool& found)
{
    // A newspaper is matched by its exact name, not by its code.
    return exists(proc,
                  QStringLiteral("SELECT NomeJornal FROM Jornais WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                                 "AND NomeJornal = ?"),
                  key(nomeJornal), found);
}

bool proximoCodigoJornal(frame::Procedure& proc, qlonglong& code)
{
    // The next newspaper code is one above the highest in the whole table, across every
    // municipality and exercise.
    return proc.run([&] {
        const QVariant highest = frame::db().scalar(QStringLiteral("SELECT MAX(CodigoJornal) AS CodJornal FROM Jornais"));
        // MAX over an empty table is NULL, giving 1; a highest code of 41 gives 42.
        code = highest.isNull() ? 1 : highest.toLongLong() + 1;
    });
}

ListWrite insereBanco(frame::Procedure& proc, int codigoBanco, int qtdeAgencias)
{
    // Parameters are municipality, exercise, bank code, then the agency count.
    return writeList(proc,
                     QStringLiteral("INSERT INTO DadosGeraisBanco (CodigoMunicipio, AnoExercicio, CodigoBanco, "
                                    "QtdeAgencias) VALUES (?, ?, ?, ?)"),
                     key(codigoBanco) << qtdeAgencias);
}

ListWrite alteraBanco(frame::Procedure& proc, int codigoBanco, int qtdeAgencias)
{
    // Here the count comes first, matching its SET before the WHERE key.
    return writeList(proc,
                     QStringLiteral("UPDATE DadosGeraisBanco SET QtdeAgencias = ? WHERE CodigoMunicipio = ? "
                                    "AND AnoExercicio = ? AND CodigoBanco = ?"),
                     QVariantList{qtdeAgencias} + key(codigoBanco));
}

ListWrite removeBanco(frame::Procedure& proc, int codigoBanco)
{
    return writeList(proc,
                     QStringLiteral("DELETE FROM DadosGeraisBanco WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                                    "AND CodigoBanco = ?"),
                     key(codigoBanco));
}

ListWrite insereFeriado(frame::Procedure& proc, const QString& dataFeriado, const QString& descFeriado)
{
    return writeList(proc,
                     QStringLiteral("INSERT INTO Feriados (CodigoMunicipio, AnoExercicio, DataFeriado, DescFeriado) "
                                    "VALUES (?, ?, ?, ?)"),
                     key(dataFeriado) << descFeriado);
}

ListWrite alteraFeriado(frame::Procedure& proc, const Feriado& antigo, const Feriado& novo)
{
    // A holiday has no code of its own, so the old date and description together pick the row. An
    // update that breaks a unique key comes back Refused, just as an insert does.
    return writeList(proc,
                     QStringLiteral("UPDATE Feriados SET DataFeriado = ?, DescFeriado = ? WHERE CodigoMunicipio = ? "
                                    "AND AnoExercicio = ? AND DataFeriado = ? AND DescFeriado = ?"),
                     QVariantList{novo.dataFeriado, novo.descFeriado} + key(antigo.dataFeriado)
                         << antigo.descFeriado);
}

ListWrite removeFeriado(frame::Procedure& proc, const Feriado& feriado)
{
    // Both date and description must match the stored text exactly for the row to go.
    return writeList(proc,
                     QStringLiteral("DELETE FROM Feriados WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                                    "AND DataFeriado = ? AND DescFeriado = ?"),
                     key(feriado.dataFeriado) << feriado.descFeriado);
}

ListWrite insereJornal(frame::Procedure& proc, qlonglong codigoJornal, const QVariant& codigoPeriodicidade,
                       const QString& nomeJornal)
{
    // codigoJornal is taken as given; an insert that clashes on a unique key comes back Refused.
    return writeList(proc,
                     QStringLiteral("INSERT INTO Jornais (CodigoMunicipio, AnoExercicio, CodigoJornal, "
                                    "CodigoPeriodicidade, NomeJornal) VALUES (?, ?, ?, ?, ?)"),
                     key(codigoJornal) << codigoPeriodicidade << nomeJornal);
}

ListWrite alteraJornal(frame::Procedure& proc, int codigoJornal, const QVariant& codigoPeriodicidade,
                       const QString& nomeJornal)
{
    // The newspaper is found by its code, so its name and periodicity may both change here.
    return writeList(proc,
                     QStringLiteral("UPDATE Jornais SET CodigoPeriodicidade = ?, NomeJornal = ? WHERE CodigoMunicipio = ? "
                                    "AND AnoExercicio = ? AND CodigoJornal = ?"),
                     QVariantList{codigoPeriodicidade, nomeJornal} + key(codigoJornal));
}

ListWrite removeJornal(frame::Procedure& proc, int codigoJornal)
{
    // Removal goes by code alone within the municipality and exercise.
    return writeList(proc,
                     QStringLiteral("DELETE FROM Jornais WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                                    "AND CodigoJornal = ?"),
                     key(codigoJornal));
}

}  // namespace general::store
