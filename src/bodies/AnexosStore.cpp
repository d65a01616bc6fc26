/*
 * Writes an annexed body's identification into the transaction a procedure holds open.
 * anexoInformado decides whether the row may be stored, and gravaOrgaoAnexo either inserts a new
 * body or rewrites an existing one. Each statement runs through frame::execNestedStep and the MAX
 * query through proc.run, and each helper returns false as soon as one of them does. The body key
 * comes from bodyKey() and bodyFilter(), so the globals must name the body before a call.
 */
#include "bodies/AnexosStore.h"

#include "bodies/BodyRow.h"

#include "frame/ErrorClassifier.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "frame/StoreSteps.h"
#include "platform/db/Database.h"

#include <QVariantList>

namespace bodies {

namespace {

// The key columns come from bodyKey(), then the two dates; the insert path and the rewrite path
// share this step.
bool insertFiscalYear(frame::Procedure& proc, const AnexoRow& row)
{
    return frame::execNestedStep(proc,
                             QStringLiteral("INSERT INTO OrgaoExercicioFinanceiro (CodigoMunicipio, AnoExercicio, "
                                            "CodigoTipoOrgao, SequenciaOrgao, DataInicioExercicioFinan, "
                                            "DataFinalExercicioFinan) VALUES (?, ?, ?, ?, ?, ?)"),
                             bodyKey() << row.inicioExercicio << row.finalExercicio);
}

bool insertNewBody(frame::Procedure& proc, const AnexoRow& row)
{
    if (!frame::execNestedStep(proc,
                           QStringLiteral("INSERT INTO OrgaoInformacao (CodigoMunicipio, AnoExercicio, "
                                          "CodigoTipoOrgao, SequenciaOrgao, RazaoOrgao, ObjetivoOrgao) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           bodyKey() << row.razaoOrgao << row.objetivoOrgao)) {
        return false;
    }
    if (!insertFiscalYear(proc, row))
        return false;

    // Later forms of the body find their row by its place among the body's
    // rows, so the five go in their fixed order with rising numbers, on
    // from the highest of the whole municipality and exercise.
    const frame::Globals& g = frame::g();
    // Starts at 0, which toInt also gives for a null MAX, so with no registry rows yet the
    // numbering begins at 1.
    int maxOrdem = 0;
    if (!proc.run([&] {
            maxOrdem = frame::db()
                           .scalar(QStringLiteral("SELECT MAX(NumeroOrdem) AS MaxOrdem FROM Formularios "
                                                  "WHERE CodigoMunicipio = ? AND AnoExercicio = ?"),
                                   {g.gCodigoMunicipio, g.gAnoExercicio})
                           .toInt();
        })) {
        return false;
    }
    const QStringList& titles = frame::annexedBodyRegistryTitles();
    // k runs from 1 to the number of titles, with title k-1 paired with maxOrdem + k: a highest
    // number of 12 and five titles give rows 13 to 17.
    for (int k = 1; k <= titles.size(); ++k) {
        if (!frame::execNestedStep(proc,
                               QStringLiteral("INSERT INTO Formularios (CodigoMunicipio, AnoExercicio, NumeroOrdem, "
                                              "CodigoTipoOrgao, SequenciaOrgao, NomeFormulario, FoiCarregado) "
                                              "VALUES (?, ?, ?, ?, ?, ?, 'N')"),
                               {g.gCodigoMunicipio, g.gAnoExercicio, maxOrdem + k, g.gCodigoTipoOrgao,
                                g.gSequenciaOrgao, titles.at(k - 1)})) {
            return false;
        }
    }
    return true;
}

bool rewriteBody(frame::Procedure& proc, const AnexoRow& row)
{
    // The name and objective come first to match the SET placeholders, then the key to match the
    // filter's.
    if (!frame::execNestedStep(proc,
                           QStringLiteral("UPDATE OrgaoInformacao SET RazaoOrgao = ?, ObjetivoOrgao = ?") + bodyFilter(),
                           QVariantList{row.razaoOrgao, row.objetivoOrgao} + bodyKey())) {
        return false;
    }
    // The fiscal-year row is deleted and inserted again rather than updated, so a body that had no
    // such row still ends with one.
    if (!frame::execNestedStep(proc, QStringLiteral("DELETE FROM OrgaoExercicioFinanceiro") + bodyFilter(),
                           bodyKey())) {
        return false;
    }
    return insertFiscalYear(proc, row);
}

}  // namespace

bool anexoInformado(const AnexoRow& row)
{
    return !row.razaoOrgao.trimmed().isEmpty() && !row.objetivoOrgao.trimmed().isEmpty();
}

bool gravaOrgaoAnexo(frame::Procedure& proc, const AnexoRow& row, bool novo)
{
    return novo ? insertNewBody(proc, row) : rewriteBody(proc, row);
}

}  // namespace bodies
