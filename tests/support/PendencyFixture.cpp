/*
 * Writes registry (Formularios) and open-issue (Pendencias) rows through the program's database
 * connection, each keyed by the global municipality code and exercise year, so rows land under
 * whatever those globals hold at the call. seedRegistry has CriaFormularios create the registry
 * rows, then sets the opened flag on all of them; the other helpers add or change one row each.
 */
#include "support/PendencyFixture.h"

#include "support/AnnexedBody.h"

#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"

namespace testing::pendency {

namespace {

// The leading bound values of every statement here; callers append the rest with << in placeholder
// order.
QVariantList key()
{
    return {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio};
}

const QString kInsertPendencia = QStringLiteral(
    "INSERT INTO Pendencias (CodigoMunicipio, AnoExercicio, Ordem, CodigoTipoOrgao, "
    "SequenciaOrgao, Form, Item, Descricao, Mensagem, Formulario) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

}  // namespace

void seedRegistry(bool opened)
{
    frame::CriaFormularios();
    // The flag is bound first and the key after it, matching the placeholders' order in the
    // statement.
    frame::db().exec(QStringLiteral("UPDATE Formularios SET FoiCarregado = ? "
                                    "WHERE CodigoMunicipio = ? AND AnoExercicio = ?"),
                     QVariantList{opened ? QStringLiteral("S") : QStringLiteral("N")} + key());
}

void addRegistryRow(int numeroOrdem, const QString& nomeFormulario)
{
    // Type '00' and sequence '000' are fixed in the statement; only the order number and name
    // vary.
    frame::db().exec(QStringLiteral("INSERT INTO Formularios (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, "
                                    "SequenciaOrgao, NumeroOrdem, NomeFormulario, FoiCarregado) "
                                    "VALUES (?, ?, '00', '000', ?, ?, 'N')"),
                     key() << numeroOrdem << nomeFormulario);
}

void markNeverOpened(int numeroOrdem)
{
    frame::db().exec(QStringLiteral("UPDATE Formularios SET FoiCarregado = 'N' "
                                    "WHERE CodigoMunicipio = ? AND AnoExercicio = ? AND NumeroOrdem = ?"),
                     key() << numeroOrdem);
}

void addBody(const QString& tipo, const QString& seq, const QString& nome)
{
    addAnnexedBody(tipo, seq, nome);
}

void addIssue(const QString& form, const QString& letter, const QString& tipo, const QString& seq,
              int rule, const QString& item, const QString& descricao, const QString& mensagem,
              const QString& formulario)
{
    // Ordem is the letter, type and sequence followed by the rule padded to two digits: letter
    // "A", type "01", sequence "001" and rule 3 give "A0100103"; a rule above 99 gives three
    // digits.
    const QString ordem = letter + tipo + seq + QStringLiteral("%1").arg(rule, 2, 10, QLatin1Char('0'));
    frame::db().exec(kInsertPendencia,
                     key() << ordem << tipo << seq << form << item << descricao << mensagem << formulario);
}

void addDadosOk(const QString& form, const QString& tipo, const QString& seq, const QString& formulario)
{
    // Ordem is fixed at "99999999", and item and message are a single space each.
    frame::db().exec(kInsertPendencia, key() << QStringLiteral("99999999") << tipo << seq << form
                                             << QStringLiteral(" ") << QStringLiteral("Dados OK")
                                             << QStringLiteral(" ") << formulario);
}

}  // namespace testing::pendency
