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

/// Every row of every table of a database, by table: two files with the
/// same dump hold the same data.
using DatabaseDump = QMap<QString, QList<QVariantList>>;
DatabaseDump dumpOf(platform::Database& db);
/// The dump of the database file at path, opened with the database
/// password (the engine rolls a journal beside it back first).
DatabaseDump dumpOfFile(const QString& path);
/// The engine's integrity check of the database file at path, opened with
/// the database password: "ok", or what it found (also when it does not
/// open).
QString integrityOfFile(const QString& path);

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
