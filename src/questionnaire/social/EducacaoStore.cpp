/*
 * Moves the education row between the form and two tables: Educacao for the fund law and
 * transfers, and EducacaoMunicipio for one row per network. The load creates the main row when it
 * is missing, then walks the networks of the Responsavel lookup table. It fills each network's
 * boxes from its stored row, or with zeros when there is none. The save works inside one
 * transaction: it updates the main row, replaces every network row with one insert per code from
 * RedeMunicipio to RedeFilantropica, and then commits.
 */
#include "questionnaire/social/EducacaoStore.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/Globals.h"
#include "frame/StoreSteps.h"
#include "platform/db/Database.h"
#include "platform/errors/RunTimeError.h"
#include "platform/format/Format.h"
#include "questionnaire/social/EducacaoRow.h"
#include "questionnaire/social/Redes.h"

#include <optional>

namespace social {

namespace {

using frame::screenNumberParam;
using frame::storedDecimal;
using frame::storedWhole;
using platform::RecordSet;

const QString kKey = QStringLiteral(" WHERE CodigoMunicipio = ? AND AnoExercicio = ?");

/// The enrolment columns in the order of the rows on the screen.
const std::array<QString, EducacaoRow::kMatriculas>& colunasMatriculas()
{
    // This static is built once, on first use, and index m here matches matriculas[m].
    static const std::array<QString, EducacaoRow::kMatriculas> columns = {
        QStringLiteral("QtdeMatrEdInfantilCreche"), QStringLiteral("QtdeMatrEdInfantilPreEscola"),
        QStringLiteral("QtdeMatrEnsFundamental"),   QStringLiteral("QtdeMatrEnsMedio"),
        QStringLiteral("QtdeMatrSuperior"),         QStringLiteral("QtdeMatrEspecial"),
        QStringLiteral("QtdeMatrSupletivo1Grau"),   QStringLiteral("QtdeMatrSupletivo2Grau"),
    };
    return columns;
}

QVariantList key()
{
    return {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
}

QDate primeiroDeJaneiro()
{
    // This is the default date. It is used before anything is read, and again whenever the stored
    // date is Null or unreadable.
    return QDate(frame::g().gAnoExercicio.toInt(), 1, 1);
}

/// A stored date column: a date value, or a date text as the program
/// writes it; none for Null and for what reads as no date.
std::optional<QDate> storedDate(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    // A date-time value keeps only its date part.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    if (const auto dateTime = platform::fmt::parseDateTime(value.toString().trimmed()))
        return dateTime->date();
    return std::nullopt;
}

/// Fills the boxes of network element e from its stored row, or with
/// zeros when the network has no row.
void leRede(EducacaoRow& row, int e, const RecordSet* rs)
{
    // With no stored row, both helpers format a Null, which shows zero in the screen's pattern.
    const auto whole = [rs](const QString& column) {
        return rs ? storedWhole(rs->value(column)) : storedWhole(QVariant());
    };
    const auto decimal = [rs](const QString& column) {
        return rs ? storedDecimal(rs->value(column)) : storedDecimal(QVariant());
    };
    for (int m = 0; m < EducacaoRow::kMatriculas; ++m)
        row.matriculas[m][e] = whole(colunasMatriculas()[m]);
    row.unidEscolar[e] = whole(QStringLiteral("QtdeUnidEscolar"));
    // Element 4 (code 5) stops here: the fifth network has enrolments and units but no rates or
    // staff, and those arrays hold only four elements.
    if (e >= EducacaoRow::kRedesTaxas)
        return;
    row.percentAprovacao[e] = decimal(QStringLiteral("PercentAprovacao"));
    row.percentEvasao[e] = decimal(QStringLiteral("PercentEvasao"));
    row.percentReprovacao[e] = decimal(QStringLiteral("PercentReprovacao"));
    row.pesOcupDocente[e] = whole(QStringLiteral("QtdePesOcupDocente"));
    row.pesOcupAdmApoio[e] = whole(QStringLiteral("QtdePesOcupAdmApoio"));
}

}  // namespace

bool carregaEducacao(frame::Procedure& proc, EducacaoRow& row)
{
    // The date is set before any read, so it has a value even when the load leaves early or finds
    // no row.
    row.dataLeiFundoMunicipal = primeiroDeJaneiro();

    std::optional<RecordSet> rs;
    if (!frame::openCreating(proc, rs, QStringLiteral("SELECT * FROM Educacao") + kKey, key(),
                             QStringLiteral("INSERT INTO Educacao (CodigoMunicipio, AnoExercicio) "
                                            "VALUES (?, ?)"),
                             {key()})) {
        return false;
    }
    if (rs && !rs->eof()) {
        if (!proc.run([&] {
                row.leiFundoMunicipal = storedWhole(rs->value(QStringLiteral("LeiFundoMunicipal")));
                row.transfParaOutrasRedes = storedWhole(rs->value(QStringLiteral("TransfParaOutrasRedes")));
                row.transfDeOutrasRedes = storedWhole(rs->value(QStringLiteral("TransfDeOutrasRedes")));
                // A Null or unreadable stored date falls back to 1 January of the exercise.
                row.dataLeiFundoMunicipal = storedDate(rs->value(QStringLiteral("DataLeiFundoMunicipal")))
                                                .value_or(primeiroDeJaneiro());
            })) {
            return false;
        }
    }

    // The networks are those of the lookup table, in the order it gives them.
    std::optional<RecordSet> redes;
    // A network missing from the lookup table is never filled, so its boxes stay as empty text.
    if (!frame::openRows(proc, redes, QStringLiteral("SELECT CodigoResponsavel FROM Responsavel"), {}))
        return false;
    return frame::forEachRow(proc, redes, [&](const RecordSet& r) {
        const int codigo = r.value(QStringLiteral("CodigoResponsavel")).toInt();
        // A code outside the network range throws instead of indexing past the arrays.
        if (codigo < RedeMunicipio || codigo > RedeFilantropica)
            throw platform::RunTimeError(platform::RunTimeError::SubscriptOutOfRange);
        // Each listed network costs one direct query on the database, outside the procedure's open
        // helpers.
        RecordSet rede = frame::db().query(QStringLiteral("SELECT * FROM EducacaoMunicipio") + kKey
                                               + QStringLiteral(" AND CodigoResponsavel = ?"),
                                           {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio, codigo});
        // eof means the network has no stored row, so leRede writes zeros instead of reading
        // columns.
        leRede(row, codigo - 1, rede.eof() ? nullptr : &rede);
    });
}

bool gravaEducacao(frame::Procedure& proc, const EducacaoRow& row)
{
    platform::Database& db = frame::db();
    // Each statement runs through proc.run, so a failing statement makes exec return false and the
    // save stops before the commit.
    const auto exec = [&](const QString& sql, const QVariantList& params) {
        return proc.run([&] { db.exec(sql, params); });
    };
    const QString m = frame::g().gCodigoMunicipio;
    const QString y = frame::g().gAnoExercicio;

    if (!proc.begin())
        return false;
    // The law date is bound as a date value, while the number boxes are converted from screen
    // text.
    if (!exec(QStringLiteral("UPDATE Educacao SET LeiFundoMunicipal = ?, DataLeiFundoMunicipal = ?, "
                             "TransfParaOutrasRedes = ?, TransfDeOutrasRedes = ?")
                  + kKey,
              {screenNumberParam(row.leiFundoMunicipal), row.dataLeiFundoMunicipal,
               screenNumberParam(row.transfParaOutrasRedes), screenNumberParam(row.transfDeOutrasRedes),
               m, y})) {
        return false;
    }
    // Network rows are deleted and then reinserted for every code, whether or not the lookup table
    // lists that code.
    if (!exec(QStringLiteral("DELETE FROM EducacaoMunicipio") + kKey, {m, y}))
        return false;
    const QString insert = QStringLiteral(
        "INSERT INTO EducacaoMunicipio (CodigoMunicipio, AnoExercicio, CodigoResponsavel, "
        "QtdeMatrEdInfantilCreche, QtdeMatrEdInfantilPreEscola, QtdeMatrEnsFundamental, "
        "QtdeMatrEnsMedio, QtdeMatrSuperior, QtdeMatrEspecial, QtdeMatrSupletivo1Grau, "
        "QtdeMatrSupletivo2Grau, PercentAprovacao, PercentEvasao, PercentReprovacao, "
        "QtdeUnidEscolar, QtdePesOcupDocente, QtdePesOcupAdmApoio) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int codigo = RedeMunicipio; codigo <= RedeFilantropica; ++codigo) {
        const int e = codigo - 1;
        QVariantList params = {m, y, codigo};
        for (int r = 0; r < EducacaoRow::kMatriculas; ++r)
            params << screenNumberParam(row.matriculas[r][e]);
        // The fifth network has neither rates nor staff on the screen.
        const bool taxas = e < EducacaoRow::kRedesTaxas;
        // For the fifth network (e = 4), rates and staff are stored as 0. The ternary never reads
        // column[4] from the four-element arrays.
        const auto rate = [&](const auto& column) { return taxas ? screenNumberParam(column[e]) : QVariant(0); };
        // This order must match the column list of the insert: the three rates, then units, then
        // the two staff counts.
        params << rate(row.percentAprovacao) << rate(row.percentEvasao) << rate(row.percentReprovacao)
               << screenNumberParam(row.unidEscolar[e]) << rate(row.pesOcupDocente)
               << rate(row.pesOcupAdmApoio);
        if (!exec(insert, params))
            return false;
    }
    // Only the commit makes the update, the delete and all five inserts take effect, and its
    // result becomes the save's result.
    return proc.commit();
}

}  // namespace social
