/*
 * Inserts, for the municipality and exercise selected in the frame's globals, an OrgaoInformacao
 * row for the body and one Formularios row per annexed-body registry title, each with FoiCarregado
 * set to 'N'.
 */
#include "support/AnnexedBody.h"

#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"

namespace testing {

void addAnnexedBody(const QString& tipo, const QString& sequencia, const QVariant& razao)
{
    const QString municipio = frame::g().gCodigoMunicipio;
    const QString exercicio = frame::g().gAnoExercicio;
    frame::db().exec(QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, "
                                    "CodigoTipoOrgao, SequenciaOrgao, RazaoOrgao) VALUES (?, ?, ?, ?, ?)"),
                     {municipio, exercicio, tipo, sequencia, razao});
    // Form numbers continue after the highest already used for this municipality and exercise: if
    // that is 12, the first new row gets 13.
    const int first = frame::db()
                          .scalar(QStringLiteral("SELECT max(NumeroOrdem) FROM Formularios "
                                                 "WHERE CodigoMunicipio = ? AND AnoExercicio = ?"),
                                  {municipio, exercicio})
                          .toInt()
        + 1;
    const QStringList titles = frame::annexedBodyRegistryTitles();
    // Titles keep the registry's order, so with first at 13 and three titles they get 13, 14 and
    // 15.
    for (int k = 0; k < titles.size(); ++k) {
        frame::db().exec(QStringLiteral("INSERT INTO Formularios (CodigoMunicipio, AnoExercicio, NumeroOrdem, "
                                        "CodigoTipoOrgao, SequenciaOrgao, NomeFormulario, FoiCarregado) "
                                        "VALUES (?, ?, ?, ?, ?, ?, 'N')"),
                         {municipio, exercicio, first + k, tipo, sequencia, titles[k]});
    }
}

}  // namespace testing
