#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace platform {
class Database;
}

namespace testing {

/// Every stored row of a table, every column, in a fixed order: compared
/// before and after a failure, it shows that nothing stored changed.
QList<QVariantList> storedRows(platform::Database& db, const QString& table);

/// Stores one row of a table: the columns named in `values` (keys
/// included), every value bound.
void storeRow(platform::Database& db, const QString& table, const QVariantMap& values);

/// Inserts one row into a table: the current municipality and exercise as
/// its first two columns, then each column given with its value, bound.
void insertKeyedRow(platform::Database& db, const QString& table, const QMap<QString, QVariant>& values);

/// Every row of a query on the program's connection, its columns joined by
/// "|" (a Null column as "NULL"): what a test compares with a short list.
QStringList queryRows(const QString& sql, const QVariantList& params = {});

}  // namespace testing
