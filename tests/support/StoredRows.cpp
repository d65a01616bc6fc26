/*
 * Reads and writes rows for tests through platform::Database. storedRows and dumpOf turn query
 * results into lists of QVariant rows that can be compared. dumpOfFile and integrityOfFile first
 * open a file with the configured key. storeRow and insertKeyedRow build a bound INSERT. queryRows
 * flattens the rows of the program's connection, frame::db(), into text.
 */
#include "support/StoredRows.h"

#include "frame/Globals.h"
#include "platform/db/Database.h"

namespace testing {

QList<QVariantList> storedRows(platform::Database& db, const QString& table)
{
    QList<QVariantList> rows;
    // Table names come from the tests, never from input.
    platform::RecordSet rs = db.query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1, 2, 3"));
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << rs.value(c);
        rows << row;
    }
    return rows;
}

DatabaseDump dumpOf(platform::Database& db)
{
    DatabaseDump dump;
    QStringList tables;
    // Names starting with sqlite_ belong to the engine itself and are left out. The QMap sorts the
    // dump by table name in any case.
    platform::RecordSet rs = db.query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (; !rs.eof(); rs.moveNext())
        tables << rs.text(QStringLiteral("name"));
    for (const QString& table : tables) {
        // Table names come from the file's own catalogue.
        QList<QVariantList> rows;
        // Rows come in rowid order, so two files give equal lists only when they hold the same
        // rows under the same rowids.
        for (platform::RecordSet all = db.query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
             !all.eof(); all.moveNext()) {
            QVariantList row;
            for (int c = 0; c < all.fieldCount(); ++c)
                row << all.value(c);
            rows << row;
        }
        dump.insert(table, rows);
    }
    return dump;
}

DatabaseDump dumpOfFile(const QString& path)
{
    // An error from open or from a query is not caught here and reaches the caller, unlike in
    // integrityOfFile.
    auto db = platform::Database::open(path, platform::Database::configuredKey());
    return dumpOf(*db);
}

QString integrityOfFile(const QString& path)
{
    try {
        auto db = platform::Database::open(path, platform::Database::configuredKey());
        QStringList found;
        // The integrity check returns the single row "ok" when it finds nothing, otherwise one row
        // per problem, which are joined with "; ".
        for (platform::RecordSet rs = db->query(QStringLiteral("PRAGMA integrity_check")); !rs.eof(); rs.moveNext())
            found << rs.value(0).toString();
        return found.join(QStringLiteral("; "));
    } catch (const platform::DbError& e) {
        return e.description();
    }
}

void storeRow(platform::Database& db, const QString& table, const QVariantMap& values)
{
    QStringList marks;
    // One "?" per value. QVariantMap gives keys() and values() in the same key order, so the i-th
    // column is bound to the i-th value. For example, {"B":2,"A":1} gives "INSERT INTO T (A, B)
    // VALUES (?, ?)" bound with [1, 2].
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    // Table and column names come from the tests, never from input.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, values.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values.values());
}

void insertKeyedRow(platform::Database& db, const QString& table, const QMap<QString, QVariant>& values)
{
    QVariantMap row = values;
    // These two inserts replace any CodigoMunicipio or AnoExercicio the caller put in values.
    row.insert(QStringLiteral("CodigoMunicipio"), frame::g().gCodigoMunicipio);
    row.insert(QStringLiteral("AnoExercicio"), frame::g().gAnoExercicio);
    storeRow(db, table, row);
}

QStringList queryRows(const QString& sql, const QVariantList& params)
{
    QStringList result;
    platform::RecordSet rs = frame::db().query(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList columns;
        for (int c = 0; c < rs.fieldCount(); ++c)
            columns << (rs.value(c).isNull() ? QStringLiteral("NULL") : rs.value(c).toString());
        result << columns.join(QLatin1Char('|'));
    }
    return result;
}

}  // namespace testing
