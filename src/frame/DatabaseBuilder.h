#pragma once

#include <QString>

namespace platform {
class Database;
}

namespace frame {

/// Creates every table and loads the reference lists from the files kept
/// with the program (data/schema/*.sql and data/reference/<Table>.tsv,
/// compiled in as resources).
class DatabaseBuilder {
public:
    /// Builds the schema and the reference data into an empty database,
    /// in one transaction.
    static void build(platform::Database& db);
    /// Creates every table, without the reference data.
    static void buildSchema(platform::Database& db);
    /// Creates a new keyed database file at path with schema and data.
    static void createFile(const QString& path, const QString& key);
};

}  // namespace frame
