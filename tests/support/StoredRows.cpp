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

void storeRow(platform::Database& db, const QString& table, const QVariantMap& values)
{
    QStringList marks;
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
