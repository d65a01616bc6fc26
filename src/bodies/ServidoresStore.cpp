/*
 * Reads, stores and checks the staff totals of the current body and, when that body is the council
 * (type code "02"), its member count. The load fills a ServidoresRow from the body row that
 * readBodyRow returns and, for the council, from OrgaoVereadores. The save runs as one transaction
 * of the procedure: the body's key row through ensureBodyRow, then the council's row inserted or
 * updated after a count, then the two staff columns of OrgaoInformacao. Every statement appends
 * the bodyKey() parameters to the kBodyKey filter, so the two must stay in step.
 */
#include "bodies/ServidoresStore.h"

#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"

namespace bodies {

namespace {

// The filter every statement here ends with; its placeholders are filled by the values of
// bodyKey(), appended after any other parameters. Built once, at static initialisation.
const QString kBodyKey = bodyFilter();

// A stored count as the boxes show it: "#,##0", nothing for Null.
QString shown(const QVariant& stored)
{
    // Null is a figure never stored, so the box stays empty rather than showing 0.
    if (stored.isNull())
        return {};
    // Text that does not read as a screen number is shown as 0.
    const double value = stored.typeId() == QMetaType::QString
        ? frame::screenNumber(stored.toString()).value_or(0.0)
        : stored.toDouble();
    return platform::fmt::formatNumber(value, QStringLiteral("#,##0"));
}

}  // namespace

bool isCouncil()
{
    return frame::g().gCodigoTipoOrgao == u"02";
}

bool carregaServidores(frame::Procedure& proc, BodyRow& body, ServidoresRow& row)
{
    // Emptied first, so a failed read or a body without a row leaves every box blank.
    row = ServidoresRow{};
    if (!readBodyRow(proc, body))
        return false;
    // No body row yet is not a failure: there is nothing to show, and the council's count is not
    // read either.
    if (!body.found)
        return true;
    row.qtdeServidorAtivo = shown(body.qtdeServidorAtivo);
    row.qtdeServidorInativo = shown(body.qtdeServidorInativo);
    if (!isCouncil())
        return true;
    // A council without its members' row keeps an empty count; the run's result is the load's
    // result.
    return proc.run([&] {
        platform::RecordSet rs =
            frame::db().query(QStringLiteral("SELECT * FROM OrgaoVereadores") + kBodyKey, bodyKey());
        if (!rs.eof())
            row.qtdeVereadores = shown(rs.value(QStringLiteral("QtdeVereadores")));
    });
}

bool gravaServidores(frame::Procedure& proc, const BodyRow& body, const ServidoresRow& row)
{
    platform::Database& db = frame::db();
    // Each statement runs under proc.run, so a failed one makes its step return false and gives
    // the transaction up.
    const auto exec = [&](const QString& sql, const QVariantList& params) {
        return proc.run([&] { db.exec(sql, params); });
    };
    // One transaction for the three steps: a save given up leaves the body
    // as it was.
    return proc.transaction([&] {
        if (!ensureBodyRow(proc, body))
            return false;
        if (isCouncil()) {
            bool exists = false;
            // The count of rows with the body's key chooses between the UPDATE and the INSERT
            // below.
            if (!proc.run([&] {
                    exists = !db.scalar(QStringLiteral("SELECT count(*) FROM OrgaoVereadores") + kBodyKey,
                                        bodyKey())
                                  .toInt()
                              == 0;
                })) {
                return false;
            }
            // The count is the number the box shows ("1.000" is 1000),
            // stored as a number on the first save as on every later one.
            const QVariant vereadores = frame::screenNumberParam(row.qtdeVereadores);
            if (exists) {
                if (!exec(QStringLiteral("UPDATE OrgaoVereadores SET QtdeVereadores = ?") + kBodyKey,
                          QVariantList{vereadores} + bodyKey())) {
                    return false;
                }
            } else if (!exec(QStringLiteral("INSERT INTO OrgaoVereadores (CodigoMunicipio, AnoExercicio, "
                                            "CodigoTipoOrgao, SequenciaOrgao, QtdeVereadores) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                             bodyKey() << vereadores)) {
                return false;
            }
        }
        // Runs for every body, the council included; its result is the transaction's result.
        return exec(QStringLiteral("UPDATE OrgaoInformacao SET QtdeServidorAtivo = ?, QtdeServidorInativo = ?")
                        + kBodyKey,
                    QVariantList{frame::screenNumberParam(row.qtdeServidorAtivo),
                                 frame::screenNumberParam(row.qtdeServidorInativo)}
                        + bodyKey());
    });
}

QList<frame::OpenIssue> verificaServidores(const ServidoresRow& row)
{
    QList<frame::OpenIssue> failed;
    // A count that does not read as a number counts as 0, so an empty, non-numeric, zero or
    // negative count fails alike.
    if (isCouncil() && frame::screenNumber(row.qtdeVereadores).value_or(0.0) <= 0) {
        failed.append({3, QStringLiteral("4"), QStringLiteral("Quantidade de Vereadores"),
                       QStringLiteral("Dado obrigatório não informado.")});
    }
    return failed;
}

}  // namespace bodies
