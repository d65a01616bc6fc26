/*
 * Reads from the database what the main window needs about the current municipality. The queries
 * filter by the municipality held in the globals and, where relevant, by the exercise year and
 * body type. Each read goes through readThrough under the caller's Procedure, so the caller gets a
 * value only when the read ran to its end. An empty optional means no result, not an empty result.
 */
#include "frame/MainWindowStore.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"

namespace frame {

namespace {

/// Runs `read` through the procedure; its result only when it ran whole. A
/// statement passed over gives nothing either: the value it would have
/// read is not known, and none is made up in its place.
template <typename T, typename Read>
std::optional<T> readThrough(Procedure& proc, Read read)
{
    // This stays empty unless the procedure actually invoked the lambda and read returned.
    std::optional<T> value;
    proc.run([&] { value = read(); });
    return value;
}

}  // namespace

std::optional<QString> readMunicipalityName(Procedure& proc)
{
    return readThrough<QString>(proc, [] {
        platform::RecordSet rs = db().query(QStringLiteral("SELECT NomeMunicipio FROM Municipios "
                                                           "WHERE CodigoMunicipio = ?"),
                                            {g().gCodigoMunicipio});
        // When no row matches the code, the name already held in the globals is returned instead.
        return rs.eof() ? g().gNomeMunicipio : rs.text(QStringLiteral("NomeMunicipio"));
    });
}

std::optional<QList<StoredBody>> readAnnexedBodies(Procedure& proc)
{
    // CodigoTipoOrgao is compared as text, so '03' orders correctly against other two-digit codes
    // such as '10'. The rows come back ordered by sequence.
    return readThrough<QList<StoredBody>>(proc, [] {
        QList<StoredBody> bodies;
        platform::RecordSet rs = db().query(QStringLiteral("SELECT * FROM OrgaoInformacao "
                                                           "WHERE CodigoMunicipio = ? "
                                                           "AND AnoExercicio = ? "
                                                           "AND CodigoTipoOrgao >= '03' "
                                                           "ORDER BY SequenciaOrgao"),
                                            {g().gCodigoMunicipio, g().gAnoExercicio});
        for (; !rs.eof(); rs.moveNext()) {
            bodies.append({rs.text(QStringLiteral("CodigoTipoOrgao")), rs.text(QStringLiteral("SequenciaOrgao")),
                           rs.text(QStringLiteral("RazaoOrgao"))});
        }
        return bodies;
    });
}

std::optional<int> readLastBodySequence(Procedure& proc)
{
    return readThrough<int>(proc, [] {
        const QVariant maximo =
            db().scalar(QStringLiteral("SELECT MAX(SequenciaOrgao) AS Maximo FROM OrgaoInformacao "
                                       "WHERE CodigoMunicipio = ? "
                                       "AND AnoExercicio = ? "
                                       "AND CodigoTipoOrgao = ?"),
                        {g().gCodigoMunicipio, g().gAnoExercicio, g().gCodigoTipoOrgao});
        // MAX over no rows is NULL, which gives 0. A stored "005" gives 5.
        return maximo.isNull() ? 0 : maximo.toString().toInt();
    });
}

std::optional<bool> readGeneralDataStored(Procedure& proc)
{
    return readThrough<bool>(proc, [] {
        platform::RecordSet rs = db().query(QStringLiteral("SELECT * FROM DadosGerais "
                                                           "WHERE CodigoMunicipio = ? "
                                                           "AND AnoExercicio = ?"),
                                            {g().gCodigoMunicipio, g().gAnoExercicio});
        // An empty result has both bof and eof set, so this is true as soon as any row exists for
        // the municipality and exercise.
        return !(rs.bof() && rs.eof());
    });
}

}  // namespace frame
