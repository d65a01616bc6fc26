/*
 * Loads the health form's row from the tables Saude, SaudeMunicipio, Seguranca and
 * SaudeAssistenciaSocial for the current municipality and year, and saves it back. carregaSaude
 * opens Saude and Seguranca through openCreating, which is also given an insert of the bare key,
 * reads the first row of each, and fills the network and area arrays in between. The first step
 * that returns false stops the load, leaving the fields already read in the row. gravaSaude runs
 * inside one transaction begun on the Procedure: it updates the two single-row tables and replaces
 * the per-network and per-area rows by delete then insert, committing only after every statement
 * succeeds. Stored values become box text through the frame helpers and go back through
 * screenNumberParam and screenDateParam.
 */
#include "questionnaire/social/SaudeStore.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/Globals.h"
#include "frame/StoreSteps.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"
#include "questionnaire/social/SaudeRow.h"

#include <functional>
#include <optional>

namespace social {

namespace {

using frame::screenDateParam;
using frame::screenNumberParam;
using platform::RecordSet;

// Every statement using this filter must bind the municipality first and the year second, as key()
// and the explicit {m, y} lists do.
const QString kKey = QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ?");

QVariantList key()
{
    return {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
}

double numberOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return platform::fmt::parseNumber(value.toString()).value_or(0.0);
    return value.toDouble();
}

QString inteiro(const RecordSet& rs, const QString& column)
{
    return frame::storedWhole(rs.value(column));
}

// A coefficient shows "#,##0.00", but a Null one shows "0".
QString coeficiente(const RecordSet& rs, const QString& column)
{
    const QVariant v = rs.value(column);
    return v.isNull() ? QStringLiteral("0") : frame::storedDecimal(v);
}

// Sources and base dates show their stored text; Null shows nothing.
QString texto(const RecordSet& rs, const QString& column)
{
    return rs.text(column);
}

// The first row of a record set, when it has one.
bool readFirst(frame::Procedure& proc, const std::optional<RecordSet>& rs,
               const std::function<void(const RecordSet&)>& read)
{
    // No record set, or an empty one, is not an error: the row keeps the texts it already had and
    // the load goes on.
    if (!rs || rs->eof())
        return true;
    // The read runs inside proc.run, and its result decides whether the load continues.
    return proc.run([&] { read(*rs); });
}

// Fills the network arrays one lookup row at a time, querying SaudeMunicipio once per code. An
// element whose code is not listed in Responsavel is never touched and keeps whatever text the row
// already held.
bool carregaRedes(frame::Procedure& proc, SaudeRow& row)
{
    // The networks listed in the lookup table decide which elements are
    // filled; a network the form does not show (code 4, or a code outside
    // 1 to 5) is passed over.
    std::optional<RecordSet> redes;
    if (!frame::openRows(proc, redes, QStringLiteral("SELECT * FROM Responsavel"), {}))
        return false;
    return frame::forEachRow(proc, redes, [&](const RecordSet& rede) {
        const QVariant code = rede.value(QStringLiteral("CodigoResponsavel"));
        // For example, a stored code 5 gives element 3, while code 4 gives -1 and the network is
        // skipped.
        const int e = elementoRede(static_cast<int>(numberOf(code)));
        if (e < 0)
            return;
        // The code is bound through numberParam, so a code stored as text such as "5" still binds
        // as the number 5.
        RecordSet rs = frame::db().query(QStringLiteral("SELECT * FROM SaudeMunicipio") + kKey
                                             + QStringLiteral(" AND CodigoResponsavel = ?"),
                                         {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio,
                                          frame::numberParam(numberOf(code))});
        // A shown network with no stored row gets 0 in each count box and empty source and
        // base-date texts, so the form shows zeros rather than blanks.
        if (rs.eof()) {
            for (auto* column : {&row.qtdeUnidHospital, &row.qtdeLeitoDisponivel, &row.qtdeLeitoOcupado,
                                 &row.qtdeConsultaAmbulatorial, &row.qtdeInternacao, &row.qtdePessoalTecnico,
                                 &row.qtdePessoalApoio}) {
                (*column)[e] = QStringLiteral("0");
            }
            row.fonteHospital[e].clear();
            row.dataBaseHospital[e].clear();
            row.fontePessoal[e].clear();
            return;
        }
        row.qtdeUnidHospital[e] = inteiro(rs, QStringLiteral("QtdeUnidHospital"));
        row.qtdeLeitoDisponivel[e] = inteiro(rs, QStringLiteral("QtdeLeitoDisponivel"));
        row.qtdeLeitoOcupado[e] = inteiro(rs, QStringLiteral("QtdeLeitoOcupado"));
        row.fonteHospital[e] = texto(rs, QStringLiteral("FonteHospital"));
        row.dataBaseHospital[e] = texto(rs, QStringLiteral("DataBaseHospital"));
        row.qtdeConsultaAmbulatorial[e] = inteiro(rs, QStringLiteral("QtdeConsultaAmbulatorial"));
        row.qtdeInternacao[e] = inteiro(rs, QStringLiteral("QtdeInternacao"));
        row.qtdePessoalTecnico[e] = inteiro(rs, QStringLiteral("QtdePessoalTecnico"));
        row.qtdePessoalApoio[e] = inteiro(rs, QStringLiteral("QtdePessoalApoio"));
        row.fontePessoal[e] = texto(rs, QStringLiteral("FontePessoal"));
    });
}

// Fills the area arrays from SaudeAssistenciaSocial. Because elementoArea folds every code outside
// 1 to 5 into element 5, several such rows land on the same element, and each later row replaces
// the texts of the one before.
bool carregaAreas(frame::Procedure& proc, SaudeRow& row)
{
    std::optional<RecordSet> rs;
    if (!frame::openRows(proc, rs, QStringLiteral("SELECT * FROM SaudeAssistenciaSocial") + kKey, key()))
        return false;
    // This path is taken only when an opened set has no rows. The hidden element 2 is filled as
    // well, even though the save never writes it.
    if (rs && rs->isEmpty()) {
        // No area stored at all: every box shows 0, the one out of sight too.
        row.qtdeAssistSocial.fill(QStringLiteral("0"));
        row.capacidadeAssistSocial.fill(QStringLiteral("0"));
        return true;
    }
    // Areas without a row keep their text (empty, or "SEM USO" out of sight).
    return frame::forEachRow(proc, rs, [&](const RecordSet& r) {
        // For example, code 3 lands in element 2, the one out of sight, while codes 6 and 9 both
        // land in element 5.
        const int k = elementoArea(static_cast<int>(numberOf(r.value(QStringLiteral("CodigoAreaAssistSocial")))));
        row.qtdeAssistSocial[k] = inteiro(r, QStringLiteral("QtdeAssistSocial"));
        row.capacidadeAssistSocial[k] = inteiro(r, QStringLiteral("CapacidadeAssistSocial"));
    });
}

}  // namespace

// Fills row in place, in table order: Saude, the networks, Seguranca, then the areas. Fields of a
// table whose set is absent or empty keep their prior values.
bool carregaSaude(frame::Procedure& proc, SaudeRow& row)
{
    // This insert text carries only the key columns; it is handed to openCreating for both Saude
    // and Seguranca.
    const QString keyOnly = QStringLiteral(" (CodigoMunicipio, AnoExercicio) VALUES (?, ?)");
    std::optional<RecordSet> rs;

    if (!frame::openCreating(proc, rs, QStringLiteral("SELECT * FROM Saude") + kKey, key(),
                      QStringLiteral("INSERT INTO Saude") + keyOnly, {key()})) {
        return false;
    }
    if (!readFirst(proc, rs, [&](const RecordSet& r) {
            row.leiFundoMunicipal = inteiro(r, QStringLiteral("LeiFundoMunicipal"));
            // The date is read as text and then parsed. A Null or unparseable value becomes an
            // invalid QDate, which SaudeRow treats as no stored date.
            row.dataLeiFundoMunicipal =
                platform::fmt::parseDate(r.text(QStringLiteral("DataLeiFundoMunicipal"))).value_or(QDate());
            row.qtdeCasoDoenca = inteiro(r, QStringLiteral("QtdeCasoDoenca"));
            row.qtdeHabitanteDoenca = inteiro(r, QStringLiteral("QtdeHabitanteDoenca"));
            row.coeficienteDoenca = coeficiente(r, QStringLiteral("CoeficienteDoenca"));
            row.qtdeObito = inteiro(r, QStringLiteral("QtdeObito"));
        })) {
        return false;
    }

    if (!carregaRedes(proc, row))
        return false;

    // The same rs holder is passed again, now for the Seguranca query.
    if (!frame::openCreating(proc, rs, QStringLiteral("SELECT * FROM Seguranca") + kKey, key(),
                      QStringLiteral("INSERT INTO Seguranca") + keyOnly, {key()})) {
        return false;
    }
    if (!readFirst(proc, rs, [&](const RecordSet& r) {
            row.quadroAprovadoGuarda = inteiro(r, QStringLiteral("QuadroAprovadoGuarda"));
            row.quadroOcupadoGuarda = inteiro(r, QStringLiteral("QuadroOcupadoGuarda"));
            row.qtdeUnidPrisional = inteiro(r, QStringLiteral("QtdeUnidPrisional"));
            row.capacidadeUnidPrisional = inteiro(r, QStringLiteral("CapacidadeUnidPrisional"));
            row.ocupacaoMedia = inteiro(r, QStringLiteral("OcupacaoMedia"));
            row.fonteUnidPrisional = texto(r, QStringLiteral("FonteUnidPrisional"));
            row.dataBaseUnidPrisional = texto(r, QStringLiteral("DataBaseUnidPrisional"));
            row.qtdeOcupadoCivil = inteiro(r, QStringLiteral("QtdeOcupadoCivil"));
            row.fonteOcupadoCivil = texto(r, QStringLiteral("FonteOcupadoCivil"));
            row.dataBaseOcupadoCivil = texto(r, QStringLiteral("DataBaseOcupadoCivil"));
            row.qtdeOcupadoMilitar = inteiro(r, QStringLiteral("QtdeOcupadoMilitar"));
            row.fonteOcupadoMilitar = texto(r, QStringLiteral("FonteOcupadoMilitar"));
            row.dataBaseOcupadoMilitar = texto(r, QStringLiteral("DataBaseOcupadoMilitar"));
        })) {
        return false;
    }

    return carregaAreas(proc, row);
}

// Writes in a fixed order: Saude, SaudeMunicipio, Seguranca, SaudeAssistenciaSocial. Any failing
// step returns false before the commit. Saude and Seguranca are written with UPDATE, so their rows
// must already exist, as the load's openCreating calls provide; an UPDATE matching no row changes
// nothing.
bool gravaSaude(frame::Procedure& proc, const SaudeRow& row)
{
    // The key is read once, so every statement in the transaction binds the same municipality and
    // year.
    const QString m = frame::g().gCodigoMunicipio;
    const QString y = frame::g().gAnoExercicio;

    // If begin fails, nothing is written.
    if (!proc.begin())
        return false;

    // The law number is a whole number: a decimal part typed is rounded away
    // as the box does on leaving.
    if (!frame::execStep(proc, QStringLiteral("UPDATE Saude SET LeiFundoMunicipal = ?, DataLeiFundoMunicipal = ?, "
                             "QtdeCasoDoenca = ?, QtdeHabitanteDoenca = ?, CoeficienteDoenca = ?, "
                             "QtdeObito = ?")
                  + kKey,
              {frame::numberParam(frame::FormataNumeroPonto(row.leiFundoMunicipal, 0)),
               row.dataLeiFundoMunicipal, screenNumberParam(row.qtdeCasoDoenca),
               screenNumberParam(row.qtdeHabitanteDoenca), screenNumberParam(row.coeficienteDoenca),
               screenNumberParam(row.qtdeObito), m, y})) {
        return false;
    }

    // Network 4, or any other stored network, does not come back.
    if (!frame::execStep(proc, QStringLiteral("DELETE FROM SaudeMunicipio") + kKey, {m, y}))
        return false;
    // All four elements are inserted on every save, as codes 1, 2, 3 and 5 from codigoRede, so a
    // network left with empty boxes still gets a row.
    for (int e = 0; e < SaudeRow::kRedes; ++e) {
        // The parameters must follow the column list: sources are bound as their raw text, base
        // dates through screenDateParam, and counts through screenNumberParam.
        if (!frame::execStep(proc, QStringLiteral("INSERT INTO SaudeMunicipio (CodigoMunicipio, AnoExercicio, "
                                 "CodigoResponsavel, QtdeUnidHospital, QtdeLeitoDisponivel, "
                                 "QtdeLeitoOcupado, FonteHospital, DataBaseHospital, "
                                 "QtdeConsultaAmbulatorial, QtdeInternacao, QtdePessoalTecnico, "
                                 "QtdePessoalApoio, FontePessoal) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {m, y, codigoRede(e), screenNumberParam(row.qtdeUnidHospital[e]),
                   screenNumberParam(row.qtdeLeitoDisponivel[e]), screenNumberParam(row.qtdeLeitoOcupado[e]),
                   row.fonteHospital[e], screenDateParam(row.dataBaseHospital[e]),
                   screenNumberParam(row.qtdeConsultaAmbulatorial[e]), screenNumberParam(row.qtdeInternacao[e]),
                   screenNumberParam(row.qtdePessoalTecnico[e]), screenNumberParam(row.qtdePessoalApoio[e]),
                   row.fontePessoal[e]})) {
            return false;
        }
    }

    // Seguranca's single row is updated in place under the same key filter as Saude.
    if (!frame::execStep(proc, QStringLiteral("UPDATE Seguranca SET QuadroAprovadoGuarda = ?, QuadroOcupadoGuarda = ?, "
                             "QtdeUnidPrisional = ?, CapacidadeUnidPrisional = ?, OcupacaoMedia = ?, "
                             "FonteUnidPrisional = ?, DataBaseUnidPrisional = ?, QtdeOcupadoCivil = ?, "
                             "FonteOcupadoCivil = ?, DataBaseOcupadoCivil = ?, QtdeOcupadoMilitar = ?, "
                             "FonteOcupadoMilitar = ?, DataBaseOcupadoMilitar = ?")
                  + kKey,
              {screenNumberParam(row.quadroAprovadoGuarda), screenNumberParam(row.quadroOcupadoGuarda),
               screenNumberParam(row.qtdeUnidPrisional), screenNumberParam(row.capacidadeUnidPrisional),
               screenNumberParam(row.ocupacaoMedia), row.fonteUnidPrisional,
               screenDateParam(row.dataBaseUnidPrisional), screenNumberParam(row.qtdeOcupadoCivil),
               row.fonteOcupadoCivil, screenDateParam(row.dataBaseOcupadoCivil),
               screenNumberParam(row.qtdeOcupadoMilitar), row.fonteOcupadoMilitar,
               screenDateParam(row.dataBaseOcupadoMilitar), m, y})) {
        return false;
    }

    // The area out of sight (3) is never written; any other stored area
    // goes with the delete, and "Outros" is written as 6.
    if (!frame::execStep(proc, QStringLiteral("DELETE FROM SaudeAssistenciaSocial") + kKey, {m, y}))
        return false;
    // Elements 0, 1, 3, 4 and 5 are written as codes 1, 2, 4, 5 and 6; for example, k = 5 gives
    // code 6.
    for (int k = 0; k < SaudeRow::kAreas; ++k) {
        if (k == SaudeRow::kAreaSemUso)
            continue;
        if (!frame::execStep(proc, QStringLiteral("INSERT INTO SaudeAssistenciaSocial (CodigoMunicipio, AnoExercicio, "
                                 "CodigoAreaAssistSocial, QtdeAssistSocial, CapacidadeAssistSocial) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {m, y, codigoArea(k), screenNumberParam(row.qtdeAssistSocial[k]),
                   screenNumberParam(row.capacidadeAssistSocial[k])})) {
            return false;
        }
    }
    // The commit comes only after every statement has succeeded, and its result is the result of
    // the save.
    return proc.commit();
}

}  // namespace social
