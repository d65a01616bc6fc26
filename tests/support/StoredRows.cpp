#include "support/StoredRows.h"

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

}  // namespace testing
